/*
 * Reads the bank code list from semicolon-separated text of code, name and optional BIC, decoded
 * as UTF-8 or else windows-1250. Each of the 10000 possible codes has an index slot pointing into
 * the list of banks, so a lookup is one array access. Nacti picks the newest usable file from the
 * program folder and the user's data folder, falling back to the list built into the resources.
 * The list in force lives in static state: Platny loads it on first use, while NactiPlatny and
 * NastavPlatny replace it and keep the replaced lists alive.
 */
#include "accounts/SeznamKoduBank.h"

#include "common/ObycejnySoubor.h"
#include "common/RidiciZnaky.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <memory>

namespace {
// Codes run 0 to 9999, one index slot each.
constexpr int PocetKodu = 10000;
// Files larger than this are refused rather than parsed.
constexpr qint64 NejvetsiSoubor = 1024 * 1024;
const QDate DatumVestavenehoSeznamu(2026, 1, 4);

QString DatumCesky(const QDate &datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("d. M. yyyy")) : QStringLiteral("neznámý");
}

// A field without blanks at its ends and without the quotes a spreadsheet
// may put around it.
QStringView Pole(QStringView pole)
{
    // Quotes are removed only when both ends carry one, so a lone `"` stays, and the text inside
    // is trimmed again.
    pole = pole.trimmed();
    if (pole.size() >= 2 && pole.front() == u'"' && pole.back() == u'"')
        pole = pole.sliced(1, pole.size() - 2).trimmed();
    return pole;
}

std::optional<int> Kod(QStringView text)
{
    // Exactly 1 to 4 ASCII digits: "0042" gives 42, while "", "12345" or "4a" give no value;
    // callers trim first.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int kod = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        kod = kod * 10 + (c.unicode() - u'0');
    }
    return kod;
}

// A bit of a line for a message: short, on one line.
QString Ukazka(QStringView text)
{
    // At most 40 UTF-16 units are kept, control characters become spaces, and an ellipsis marks a
    // cut.
    QString u = text.left(40).toString();
    for (QChar &c : u)
        if (c < u' ')
            c = u' ';
    return text.size() > 40 ? u + QStringLiteral("…") : u;
}

struct StavPlatneho
{
    // Null until the first Platny or Nastav call.
    std::unique_ptr<SeznamKoduBank> seznam;
    // Replaced lists stay alive: a caller may still hold a reference.
    std::vector<std::unique_ptr<SeznamKoduBank>> predchozi;
    QStringList varovani;
};

StavPlatneho &Stav()
{
    static StavPlatneho stav;
    return stav;
}

void Nastav(NacteniSeznamuKoduBank &&nacteni)
{
    StavPlatneho &stav = Stav();
    // The old list moves to `predchozi` instead of being destroyed, so earlier references stay
    // valid.
    if (stav.seznam)
        stav.predchozi.push_back(std::move(stav.seznam));
    stav.seznam = std::make_unique<SeznamKoduBank>(std::move(nacteni.seznam));
    // Warnings are replaced, not merged, so they always belong to the list just set.
    stav.varovani = std::move(nacteni.varovani);
}
} // namespace

// Every slot starts at −1, which Najdi reads as no bank for that code.
SeznamKoduBank::SeznamKoduBank() : m_index(PocetKodu, -1) {}

std::optional<SeznamKoduBank> SeznamKoduBank::Rozeber(QByteArrayView bajty, QString *chyba)
{
    const auto selhani = [chyba](const QString &duvod) -> std::optional<SeznamKoduBank> {
        if (chyba)
            *chyba = duvod;
        return std::nullopt;
    };
    if (bajty.startsWith("\xEF\xBB\xBF"))
        bajty = bajty.sliced(3);
    QString text;
    {
        // The whole text is tried as UTF-8; any decoding error makes the whole text be decoded
        // again as windows-1250, never a mix of the two.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bajty);
        if (utf8.hasError()) {
            // The bank published the list in windows-1250 once, and a
            // spreadsheet on a Czech Windows saves it so.
            QStringDecoder w1250("windows-1250", QStringDecoder::Flag::Stateless);
            // The codec can be missing from a Qt build, which is reported rather than decoding to
            // nonsense.
            if (!w1250.isValid())
                return selhani(QStringLiteral("soubor není v UTF-8 a kódování windows-1250 není k dispozici"));
            text = w1250.decode(bajty);
        }
    }

    SeznamKoduBank seznam;
    bool prvniRadek = true;
    qsizetype cisloRadku = 0;
    // Blank lines still count, so the line numbers in messages match what an editor shows.
    for (QStringView radek : QStringTokenizer(text, u'\n')) {
        ++cisloRadku;
        // Dropping a trailing CR accepts both LF and CR LF line ends.
        if (radek.endsWith(u'\r'))
            radek.chop(1);
        if (radek.trimmed().isEmpty())
            continue;
        const QList<QStringView> pole = radek.split(u';');
        const QStringView prvni = Pole(pole.front());
        const std::optional<int> kod = Kod(prvni);
        // The header is the first line whose first column is not a code.
        if (prvniRadek && !kod) {
            prvniRadek = false;
            continue;
        }
        prvniRadek = false;
        if (!kod)
            return selhani(QStringLiteral("na řádku %1 není kód banky, ale „%2“").arg(cisloRadku).arg(Ukazka(radek)));
        if (pole.size() < 2 || Pole(pole[1]).isEmpty())
            return selhani(QStringLiteral("na řádku %1 chybí název banky").arg(cisloRadku));
        // A slot already filled means the code came before, and the whole file is refused.
        if (seznam.m_index[std::size_t(*kod)] >= 0)
            return selhani(QStringLiteral("kód %1 je v seznamu dvakrát (řádek %2)")
                               .arg(*kod, 4, 10, QLatin1Char('0'))
                               .arg(cisloRadku));
        // Duplicates are refused, so at most 10000 banks exist and every position fits in a
        // qint16.
        seznam.m_index[std::size_t(*kod)] = qint16(seznam.m_banky.size());
        // Names go into report lines: a tab or line break stays out of them.
        QString nazev = Pole(pole[1]).toString();
        QString bic = pole.size() > 2 ? Pole(pole[2]).toString() : QString();
        NahradRidiciZnaky(nazev);
        NahradRidiciZnaky(bic);
        // The code is stored zero-padded: "42" becomes "0042".
        seznam.m_banky.push_back({QStringLiteral("%1").arg(*kod, 4, 10, QLatin1Char('0')), nazev, bic});
    }
    // A file with only a header or only blank lines is refused.
    if (seznam.m_banky.empty())
        return selhani(QStringLiteral("neobsahuje žádný kód banky"));
    return seznam;
}

std::optional<SeznamKoduBank> SeznamKoduBank::NactiSoubor(const QString &cesta, Zdroj zdroj, QString *chyba)
{
    QFile soubor;
    // An empty reason means the file opened.
    if (const QString duvod = OtevriObycejnySoubor(soubor, cesta); !duvod.isEmpty()) {
        if (chyba)
            *chyba = duvod;
        return std::nullopt;
    }
    // Reading at most one byte over the limit reveals an oversized file without reading all of it.
    const QByteArray bajty = soubor.read(NejvetsiSoubor + 1);
    if (bajty.size() > NejvetsiSoubor) {
        if (chyba)
            *chyba = QStringLiteral("soubor je větší než 1 MB");
        return std::nullopt;
    }
    std::optional<SeznamKoduBank> seznam = Rozeber(bajty, chyba);
    if (seznam)
        seznam->NastavPuvod(zdroj, QFileInfo(cesta).absoluteFilePath(), QFileInfo(cesta).lastModified().date());
    return seznam;
}

const SeznamKoduBank &SeznamKoduBank::Vestaveny()
{
    // Built once on first call; a lost or unreadable resource gives an empty list, so every code
    // looks up as unknown.
    static const SeznamKoduBank vestaveny = [] {
        QFile soubor(QStringLiteral(":/data/kody_bank_CR.csv"));
        std::optional<SeznamKoduBank> s;
        if (soubor.open(QIODevice::ReadOnly))
            s = Rozeber(soubor.readAll());
        // The resource is part of the program and tested; should it be lost,
        // every code is unknown rather than the program dead.
        SeznamKoduBank seznam = s ? std::move(*s) : SeznamKoduBank();
        seznam.NastavPuvod(Zdroj::Vestaveny, {}, DatumVestavenehoSeznamu);
        return seznam;
    }();
    return vestaveny;
}

NacteniSeznamuKoduBank SeznamKoduBank::Nacti(const QString &slozkaProgramu, const QString &slozkaDat)
{
    // The result starts as a copy of the built-in list and keeps it when no file is usable.
    NacteniSeznamuKoduBank nacteni{Vestaveny(), {}};
    std::optional<SeznamKoduBank> nejlepsi;
    QStringList vynechane;
    // The program folder is tried first, so with equal dates its list stays, because the data
    // folder's list replaces it only when strictly newer.
    const std::pair<QString, Zdroj> mista[] = {{slozkaProgramu, Zdroj::VedleProgramu},
                                               {slozkaDat, Zdroj::DataUzivatele}};
    for (const auto &[slozka, zdroj] : mista) {
        if (slozka.isEmpty())
            continue;
        const QString cesta = QDir(slozka).filePath(QString::fromLatin1(NazevSouboru));
        // A missing file is skipped without a warning; only a file that exists but fails gives
        // one.
        if (!QFileInfo::exists(cesta))
            continue;
        QString chyba;
        std::optional<SeznamKoduBank> seznam = NactiSoubor(cesta, zdroj, &chyba);
        if (!seznam) {
            vynechane << QStringLiteral("Seznam kódů bank „%1“ nelze použít: %2.")
                             .arg(QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath()), chyba);
            continue;
        }
        // An update writes the data folder's file; it wins over an older
        // file beside the program.
        if (!nejlepsi || seznam->Datum() > nejlepsi->Datum())
            nejlepsi = std::move(seznam);
    }
    if (nejlepsi)
        nacteni.seznam = std::move(*nejlepsi);
    // Warnings are finished after the choice, so each names the list actually in force.
    for (const QString &v : vynechane)
        nacteni.varovani << v + QStringLiteral(" Platí %1.").arg(nacteni.seznam.Popis());
    return nacteni;
}

QString SeznamKoduBank::SlozkaDat()
{
    // Can be empty, and Nacti then skips that folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

const SeznamKoduBank &SeznamKoduBank::Platny()
{
    StavPlatneho &stav = Stav();
    // The first call loads from the program's own folder and the data folder.
    if (!stav.seznam)
        Nastav(Nacti(QCoreApplication::applicationDirPath(), SlozkaDat()));
    return *stav.seznam;
}

QStringList SeznamKoduBank::VarovaniPlatneho()
{
    // Called for its side effect, so the warnings exist even before any list was asked for.
    Platny();
    return Stav().varovani;
}

QStringList SeznamKoduBank::NactiPlatny(const QString &slozkaProgramu)
{
    Nastav(Nacti(slozkaProgramu, SlozkaDat()));
    return Stav().varovani;
}

void SeznamKoduBank::NastavPlatny(const SeznamKoduBank &seznam)
{
    // The list is copied in and the warnings cleared, since no file was read.
    Nastav(NacteniSeznamuKoduBank{seznam, {}});
}

const SeznamKoduBank::Banka *SeznamKoduBank::Najdi(int kod) const
{
    // Out-of-range codes, negative or 10000 and up, give null instead of indexing past the array.
    if (kod < 0 || kod >= PocetKodu)
        return nullptr;
    const qint16 i = m_index[std::size_t(kod)];
    return i < 0 ? nullptr : &m_banky[std::size_t(i)];
}

QString SeznamKoduBank::Nazev(QStringView kod) const
{
    // "42" and " 0042 " find the same bank; an unknown or malformed code gives the empty string.
    const std::optional<int> k = Kod(kod.trimmed());
    const Banka *banka = k ? Najdi(*k) : nullptr;
    return banka ? banka->nazev : QString();
}

bool SeznamKoduBank::Obsahuje(QStringView kod) const
{
    const std::optional<int> k = Kod(kod.trimmed());
    return k && ObsahujeKod(*k);
}

void SeznamKoduBank::NastavPuvod(Zdroj zdroj, const QString &soubor, const QDate &datum)
{
    m_zdroj = zdroj;
    m_soubor = soubor;
    m_datum = datum;
}

QString SeznamKoduBank::Popis() const
{
    const QString stav = DatumCesky(m_datum);
    // The built-in list has no file path, so only it gets its own text; every file source shares
    // the text naming the file.
    switch (m_zdroj) {
    case Zdroj::Vestaveny:
        return QStringLiteral("seznam kódů bank vestavěný v programu, stav k %1").arg(stav);
    case Zdroj::VedleProgramu:
    case Zdroj::DataUzivatele:
    case Zdroj::Jiny:
        break;
    }
    return QStringLiteral("seznam kódů bank ze souboru „%1“, stav k %2")
        .arg(QDir::toNativeSeparators(m_soubor), stav);
}

QString SeznamKoduBank::KratkyPopis() const
{
    const QString stav = DatumCesky(m_datum);
    // The short text names the kind of source instead of the path.
    switch (m_zdroj) {
    case Zdroj::Vestaveny:
        return QStringLiteral("vestavěný seznam, stav k %1").arg(stav);
    case Zdroj::VedleProgramu:
        return QStringLiteral("seznam ve složce programu, stav k %1").arg(stav);
    case Zdroj::DataUzivatele:
        return QStringLiteral("aktualizovaný seznam v datech uživatele, stav k %1").arg(stav);
    case Zdroj::Jiny:
        break;
    }
    return QStringLiteral("seznam ze souboru, stav k %1").arg(stav);
}
