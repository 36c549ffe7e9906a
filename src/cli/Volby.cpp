/*
 * Turns the command-line arguments into a Volby value, or throws VelmoraChyba with a pointer to
 * --help. Precti reads the first argument as the command through CtiPrikaz and then walks the rest
 * once: switches go to PrectiPrepinac, options with a value go to NastavHodnotu, and the one bare
 * argument becomes the input file. Each option is checked against the command already read, so the
 * command must come first. ZkontrolujCelek then checks the combinations that no single option
 * shows, and UrciFormat picks the reader from the file's extension when --format is absent.
 */
#include "cli/Volby.h"

#include "common/VelmoraChyba.h"
#include "help/SlozkaPrikladu.h"

#include <QFileInfo>

namespace {
// Every usage error in this file ends here, so each message carries the same hint to the help
// text; callers rely on this never returning.
[[noreturn]] void Chyba(const QString &text)
{
    throw VelmoraChyba(text + QStringLiteral("\nNápovědu vypíše: velmora-abo --help"));
}

// Case does not matter, so "XML", "Json" and "csv" are all accepted, while the error message
// quotes the value as typed.
Volby::Format CtiFormat(const QString &text)
{
    const QString f = text.toLower();
    if (f == u"xml")
        return Volby::Format::XML;
    if (f == u"json")
        return Volby::Format::JSON;
    if (f == u"csv")
        return Volby::Format::CSV;
    // No return follows because Chyba never returns.
    Chyba(QStringLiteral("Neznámý formát „%1“: povolené jsou xml, json a csv.").arg(text));
}

// The first argument: what to do.
Volby::Prikaz CtiPrikaz(const QString &prikaz)
{
    // Commands are matched exactly and case-sensitively, unlike formats. Only the first argument
    // is tried here, so "export --help" reaches --help through the option loop in Precti instead.
    if (prikaz == u"--help" || prikaz == u"-h")
        return Volby::Prikaz::Napoveda;
    if (prikaz == u"--version")
        return Volby::Prikaz::Verze;
    if (prikaz == u"export")
        return Volby::Prikaz::Export;
    if (prikaz == u"upload")
        return Volby::Prikaz::Odeslani;
    if (prikaz == u"check-accounts")
        return Volby::Prikaz::KontrolaUctu;
    if (prikaz == u"print")
        return Volby::Prikaz::Tisk;
    Chyba(QStringLiteral("Neznámý příkaz „%1“.").arg(prikaz));
}

// Export and upload share the options that guard the written or sent batch, namely --strict and
// --journal.
bool Exportovaci(Volby::Prikaz prikaz)
{
    return prikaz == Volby::Prikaz::Export || prikaz == Volby::Prikaz::Odeslani;
}

// A switch without a value that `v`'s command takes; false for any other
// option.
bool PrectiPrepinac(Volby &v, const QString &arg)
{
    // A switch given to a command that does not take it returns false and goes down the value
    // path. There it either fails as missing a value, or takes the next argument and is refused in
    // NastavHodnotu.
    if (arg == u"--strict" && Exportovaci(v.prikaz)) {
        v.prisne = true;
        return true;
    }
    if (arg == u"--details" && v.prikaz == Volby::Prikaz::KontrolaUctu) {
        v.podrobnosti = true;
        return true;
    }
    return false;
}

// An option with its value; `prikaz` is the command as typed, for the message.
void NastavHodnotu(Volby &v, const QString &arg, const QString &hodnota, const QString &prikaz)
{
    // --format needs no command check, because every command that gets here reads an input file;
    // the other options depend on the command.
    const bool exportovaci = Exportovaci(v.prikaz);
    // An upload composes the same bytes as an export, and the printout
    // shows them, so they take the same options.
    const bool sestavujici = exportovaci || v.prikaz == Volby::Prikaz::Tisk;
    if (arg == u"--format") {
        v.format = CtiFormat(hodnota);
    } else if (arg == u"--date" && sestavujici) {
        // Both checks must pass: a real calendar day, and exactly the ten characters of
        // RRRR-MM-DD, such as 2026-12-13. A date like 2026-02-30 fails isValid.
        v.datum = QDate::fromString(hodnota, QStringLiteral("yyyy-MM-dd"));
        if (!v.datum.isValid() || hodnota.size() != 10)
            Chyba(QStringLiteral("Neplatné datum „%1“: očekává se RRRR-MM-DD, například 2026-12-13.").arg(hodnota));
    } else if (arg == u"--settings" && sestavujici) {
        // An empty value, as from "--settings=", is refused here with its own message.
        if (hodnota.isEmpty())
            Chyba(QStringLiteral("Volba --settings potřebuje název souboru."));
        v.nastaveni = hodnota;
    } else if (arg == u"--token-file" && v.prikaz == Volby::Prikaz::Odeslani) {
        // The value "-" names standard input; its clash with an input file of "-" is checked only
        // after all arguments are read.
        if (hodnota.isEmpty())
            Chyba(QStringLiteral("Volba --token-file potřebuje název souboru (nebo „-“ pro standardní vstup)."));
        v.tokenSoubor = hodnota;
    } else if (arg == u"--journal" && exportovaci) {
        if (hodnota.isEmpty())
            Chyba(QStringLiteral("Volba --journal potřebuje název souboru."));
        v.denik = hodnota;
    } else if (arg == u"--output" && (v.prikaz == Volby::Prikaz::Export || v.prikaz == Volby::Prikaz::Tisk)) {
        if (hodnota.isEmpty())
            Chyba(QStringLiteral("Volba --output potřebuje název souboru."));
        v.vystup = hodnota;
    } else {
        // Reached both by unknown names and by known options given to a command that does not take
        // them, for example --token-file with export.
        Chyba(QStringLiteral("Neznámá volba %1 pro příkaz %2.").arg(arg, prikaz));
    }
}

// What no single option shows: options that need each other or exclude
// each other.
void ZkontrolujCelek(const Volby &v)
{
    // Upload cannot run without a token file. "-" cannot be used for both token and batch, because
    // both would read the same standard input.
    if (v.prikaz == Volby::Prikaz::Odeslani) {
        if (v.tokenSoubor.isEmpty())
            Chyba(QStringLiteral("Příkaz upload potřebuje volbu --token-file se souborem, ve kterém je token pro API."));
        if (v.tokenSoubor == u"-" && v.vstup == u"-")
            Chyba(QStringLiteral("Ze standardního vstupu lze číst buď token, nebo dávku, ne obojí."));
    }
    // PDF is no text for a terminal or a pipe.
    if (v.prikaz == Volby::Prikaz::Tisk && v.vystup.isEmpty())
        Chyba(QStringLiteral("Příkaz print potřebuje volbu --output se souborem PDF."));
    // Reached when neither --format nor a known extension decides, for example with input "-" or
    // "platby.dat"; check-accounts needs a reader too.
    if (v.UrciFormat() == Volby::Format::PodlePripony)
        Chyba(QStringLiteral("Formát souboru „%1“ nelze určit z přípony: zadejte --format xml, json nebo csv.")
                  .arg(v.vstup));
}
} // namespace

Volby Volby::Precti(const QStringList &argumenty)
{
    Volby v;
    if (argumenty.isEmpty())
        Chyba(QStringLiteral("Chybí příkaz (export, upload, check-accounts nebo print)."));
    const QString &prikaz = argumenty.front();
    v.prikaz = CtiPrikaz(prikaz);
    // Help and version return at once without reading further arguments, so "velmora-abo --version
    // extra" succeeds.
    if (v.prikaz == Prikaz::Napoveda || v.prikaz == Prikaz::Verze)
        return v;

    // vstupZadan guards the single positional argument. konecVoleb, set by "--", makes every later
    // argument a file name even when it starts with "--".
    bool vstupZadan = false;
    bool konecVoleb = false;
    for (qsizetype i = 1; i < argumenty.size(); ++i) {
        QString arg = argumenty[i];
        // Only the first "--" ends the options; a second one is then taken as the input file name.
        if (!konecVoleb && arg == u"--") {
            konecVoleb = true;
            continue;
        }
        // A single dash, as in "-" for standard input, does not start with "--" and so reaches the
        // file branch.
        if (!konecVoleb && arg.startsWith(QStringLiteral("--"))) {
            // Switches are tried first and only by exact name, so "--strict=yes" goes down the
            // value path, where NastavHodnotu refuses it.
            if (PrectiPrepinac(v, arg))
                continue;
            QString hodnota;
            // --name=value splits at the first '='. The value may be empty or hold further '='
            // signs: "--output=a=b.abo" gives --output with "a=b.abo".
            const qsizetype rovnitko = arg.indexOf(u'=');
            if (rovnitko >= 0) {
                hodnota = arg.mid(rovnitko + 1);
                arg.truncate(rovnitko);
            } else if (arg == u"--help") {
                v.prikaz = Prikaz::Napoveda;
                return v;
            } else if (arg == u"--resend" && v.prikaz == Prikaz::Odeslani) {
                v.znovu = true;
                continue;
            } else {
                // Otherwise the next argument is the value whatever it looks like, so "--output
                // --strict" stores "--strict" as the output file.
                if (i + 1 >= argumenty.size())
                    Chyba(QStringLiteral("Volba %1 potřebuje hodnotu.").arg(arg));
                hodnota = argumenty[++i];
            }
            NastavHodnotu(v, arg, hodnota, prikaz);
            continue;
        }
        // A second bare argument is refused, including any argument after "--" once a file has
        // been named.
        if (vstupZadan)
            Chyba(QStringLiteral("Zadejte jen jeden vstupní soubor (navíc: „%1“).").arg(arg));
        // An empty argument, such as a quoted variable that holds nothing, is refused instead of
        // becoming a file name.
        if (arg.isEmpty())
            Chyba(QStringLiteral("Název vstupního souboru je prázdný."));
        v.vstup = arg;
        vstupZadan = true;
    }
    // Checked only after the loop, so options may come before or after the input file.
    if (!vstupZadan)
        Chyba(QStringLiteral("Chybí vstupní soubor (nebo „-“ pro standardní vstup)."));
    // Combination checks run last because they need every option and the input file in place.
    ZkontrolujCelek(v);
    return v;
}

// An explicit --format always wins. Otherwise the extension decides without regard to case, and
// .tsv and .txt are read as CSV. A return of PodlePripony means undecided, which ZkontrolujCelek
// turns into an error.
Volby::Format Volby::UrciFormat() const
{
    if (format != Format::PodlePripony)
        return format;
    const QString pripona = QFileInfo(vstup).suffix().toLower();
    if (pripona == u"xml")
        return Format::XML;
    if (pripona == u"json")
        return Format::JSON;
    if (pripona == u"csv" || pripona == u"tsv" || pripona == u"txt")
        return Format::CSV;
    return Format::PodlePripony;
}

// The examples folder path fills %1. When SlozkaPrikladu returns an empty string, a general
// description of the examples folder shipped with the program is shown instead.
QString Volby::Napoveda()
{
    const QString priklady = SlozkaPrikladu();
    return QStringLiteral(
        "velmora-abo: dávka příkazů k úhradě do formátu ABO bez okna programu Velmora FIO\n"
        "\n"
        "Použití:\n"
        "  velmora-abo export [--format xml|json|csv] [--date RRRR-MM-DD] [--settings SOUBOR]\n"
        "                     [--strict] [--journal SOUBOR] [--output SOUBOR] VSTUP\n"
        "  velmora-abo upload [--format xml|json|csv] [--date RRRR-MM-DD] [--settings SOUBOR]\n"
        "                     [--strict] [--journal SOUBOR] [--resend] --token-file SOUBOR VSTUP\n"
        "  velmora-abo check-accounts [--format xml|json|csv] [--details] VSTUP\n"
        "  velmora-abo print [--format xml|json|csv] [--date RRRR-MM-DD] [--settings SOUBOR]\n"
        "                    --output SOUBOR.pdf VSTUP\n"
        "  velmora-abo --help | --version\n"
        "\n"
        "Příkazy:\n"
        "  export           načte soubor s příkazy, zkontroluje je stejně jako okno programu\n"
        "                   a zapíše soubor ABO (kódová stránka 1250, řádky CR LF)\n"
        "  upload           zkontroluje a sestaví dávku stejně jako export a odešle ji do Fio\n"
        "                   banky (API bankovnictví); banka ji zaplatí až po podpisu\n"
        "                   v internetovém bankovnictví. Nikdy se neopakuje samo.\n"
        "  check-accounts   vypíše kontrolu čísla účtu pro každý řádek dávky\n"
        "  print            zkontroluje dávku stejně jako export a zapíše její tisk ke schválení\n"
        "                   (příkaz k úhradě – hromadný) do souboru PDF; okno programu nepotřebuje\n"
        "\n"
        "Export a upload před zapsáním či odesláním vypíší na standardní chybový výstup\n"
        "varování, jeden řádek na záznam: účet s chybnými kontrolními číslicemi, kód banky,\n"
        "který není v seznamu kódů bank ČNB, a platbu, která opakuje dřívější záznam dávky\n"
        "(stejný účet, kód banky, částka i variabilní symbol). Dávku přesto zpracují.\n"
        "\n"
        "Volby:\n"
        "  --format F       čtečka vstupu: xml, json nebo csv (text oddělený tabulátory);\n"
        "                   bez volby rozhodne přípona .xml, .json, .csv, .tsv nebo .txt\n"
        "  --date D         datum splatnosti dávky ve tvaru RRRR-MM-DD; bez volby dnešní datum\n"
        "  --settings S     soubor nastavení (INI); chybějící soubor znamená výchozí hodnoty;\n"
        "                   bez volby VelmoraFIO.ini ve složce programu, a nelze-li do ní\n"
        "                   zapisovat, ve složce nastavení uživatele (jako okno programu)\n"
        "  --output O       kam zapsat soubor ABO; bez volby na standardní výstup;\n"
        "                   u příkazu print soubor PDF (povinná)\n"
        "  --strict         při jakémkoli varování nic nezapisovat ani neodesílat (kód 1)\n"
        "  --details        za řádek kontroly účtu připojí (za tabulátor) název banky podle\n"
        "                   seznamu kódů bank a u platného účtu jeho IBAN\n"
        "  --journal J      deník uložených a odeslaných dávek (SQLite); bez volby deník\n"
        "                   v datové složce uživatele, společný s oknem programu\n"
        "  --resend         odešle i dávku, kterou banka podle deníku už přijala nebo mohla\n"
        "                   přijmout (bez volby ji upload odmítne s kódem 1)\n"
        "  --token-file T   soubor s tokenem pro API, který smí číst jen jeho vlastník\n"
        "                   (chmod 600), nebo „-“ pro token ze standardního vstupu\n"
        "  --help           vypíše tuto nápovědu\n"
        "  --version        vypíše verzi programu\n"
        "  VSTUP            soubor s příkazy, nebo „-“ pro standardní vstup\n"
        "\n"
        "Vstupní soubory (podrobně s ukázkami v okně programu: Nápověda → Nápověda k programu, F1):\n"
        "  xml    kořenový prvek s prvky <zaznam>, v každém prvky <CisloUctu>, <SmerovyKod>,\n"
        "         <Castka>, <VariabilniSymbol>, <KonstantniSymbol>, <SpecifickySymbol>, <Zprava>\n"
        "  json   pole objektů se stejnými klíči:\n"
        "         [{\"CisloUctu\": \"19-1803729684\", \"SmerovyKod\": \"0800\", \"Castka\": 12500}]\n"
        "  csv    řádek na příkaz, pole oddělená tabulátorem v pořadí CisloUctu, SmerovyKod,\n"
        "         Castka, VariabilniSymbol, KonstantniSymbol, SpecifickySymbol, Zprava;\n"
        "         první řádek s textem CisloUctu je záhlaví\n"
        "  Povinné je číslo účtu, kód banky a částka větší než nula (1500, 1 500,50, 1500.50).\n"
        "  Ukázky: %1\n"
        "\n"
        "Desetinný oddělovač částek se řídí národním prostředím (proměnné LC_ALL, LC_NUMERIC, LANG).\n"
        "\n"
        "Návratový kód:\n"
        "  0  hotovo\n"
        "  0  u příkazu upload: banka dávku přijala a dávka čeká na podpis\n"
        "  1  dávka je prázdná nebo neprošla kontrolou před exportem (s --strict i varováním);\n"
        "     u upload ji odmítla banka, banka ji podle deníku už přijala (bez --resend), nebo\n"
        "     token nelze použít dřív než za 30 sekund od posledního použití\n"
        "Příkazy, které podle deníku už byly v posledních 14 dnech uloženy nebo odeslány, vypíše\n"
        "program jako varování (s --strict kód 1). Deník, který nelze použít, je jen varování.\n"
        "  2  chybné použití, nebo soubor nelze přečíst či zpracovat; u upload chyba spojení\n"
        "     či zabezpečení (pak se před dalším odesláním podívejte do internetového bankovnictví)\n"
        "Při jakékoli chybě se výstupní soubor nevytvoří ani nezmění.\n")
        .arg(priklady.isEmpty() ? QStringLiteral("složka examples dodaná s programem") : priklady);
}
