// The XML order file reader: which elements are records and fields, how
// their text is taken, and that a broken document loads nothing.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/CtenarXML.h"
#include "import/NactiXML.h"
#include "import/RychleCteniXML.h"
#include "import/SestavovacZaznamuXML.h"
#include "import/ZadrzeneRadky.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PomocnikImportu.h"
#include "PomocnikTabulky.h"

namespace {

QByteArray Precti(const QString &cesta)
{
    // The test run is aborted through qFatal when the fixture cannot be opened, so a missing file
    // never passes as an empty document.
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(cesta));
    return f.readAll();
}

// The rows zaznamy.xml must load into, seven columns each, with the amount third and the message
// last. The spaces around the first message are kept, and the third record yields nothing but
// empty cells.
const Radky OcekavaneZaznamy{
    {"35-1234567899", "0800", "1234,50", "2024001", "0308", "77", "  Platba za fakturu č. 15  "},
    {"19-2000145399", "", "0,00", "<12> & čx", "", "", "Nájem za březen"},
    {"", "", "", "", "", "", ""},
};

} // namespace

class TestImportXml : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

    QString Zapis(const QString &nazev, const QByteArray &obsah) { return ZapisDo(m_slozka, nazev, obsah); }

    // The fast road alone, in blocks of `blok` bytes: whether it took the
    // file, and its rows.
    static bool Rychle(const QString &soubor, qsizetype blok, TabulkaPlateb &tabulka)
    {
        QFile f(soubor);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot open %s", qPrintable(soubor));
        // Rows are held in ZadrzeneRadky and reach the table only through PredejDo, after
        // PrectiXmlRychle has taken the whole file. A file it hands over leaves the table
        // untouched.
        ZadrzeneRadky radky;
        SestavovacZaznamuXML sestavovac(radky);
        if (!PrectiXmlRychle(f, soubor, sestavovac, blok))
            return false;
        radky.PredejDo(tabulka);
        return true;
    }

    // Expat's road alone: its rows, or its message.
    static QString PresExpat(const QString &soubor, TabulkaPlateb &tabulka)
    {
        QFile f(soubor);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot open %s", qPrintable(soubor));
        try {
            // When CtiPresExpat throws, PredejDo is never reached and the table gets no rows; the
            // message is returned instead. An empty return means expat took the file.
            CtenarXML ctenar(soubor);
            ctenar.CtiPresExpat(f);
            ctenar.Radky().PredejDo(tabulka);
        } catch (const VelmoraChyba &chyba) {
            return chyba.Zprava();
        }
        return {};
    }

    // Peak resident memory (KB) of a child that loads `soubor`; -1 when the
    // load did not end as expected (refused when `odmitnout`, else loaded).
    static long SpickaPameti(const QString &soubor, bool odmitnout)
    {
        // The load runs in a forked child, so its peak memory is measured apart from the test
        // process and from the tests run before it.
        const pid_t dite = fork();
        if (dite == 0) {
            bool odmitnut = false;
            try {
                TabulkaPlateb tabulka;
                NactiXML(soubor, tabulka);
            } catch (const VelmoraChyba &chyba) {
                // Only this phrase counts as a refusal; any other error ends the child as not
                // refused.
                odmitnut = chyba.Zprava().contains(QStringLiteral("příliš dlouhého textu"));
            }
            // _exit leaves the child without running exit handlers or destructors copied from the
            // parent. Status 0 means the outcome matched odmitnout.
            _exit(odmitnut == odmitnout ? 0 : 1);
        }
        int stav = 0;
        rusage spotreba{};
        // wait4 reaps this very child and fills in its resource use. A failed fork, a failed wait,
        // a child ended by a signal, or a nonzero status all give -1.
        if (dite < 0 || wait4(dite, &stav, 0, &spotreba) != dite || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
            return -1;
        return spotreba.ru_maxrss;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // The decimal comma set here gives amounts such as "1234,50"; desetinnaTecka changes the
        // format and then restores these same values.
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // Records, fields and text: nested and differently cased names are not
    // records, attributes are never read, the first field element counts,
    // comments and processing instructions drop out of the text.
    void zaznamy_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<Radky>("radky");

        const QByteArray utf8 = Precti(Data("zaznamy.xml"));
        QByteArray deklarace16 = utf8;
        // The declaration is changed to UTF-16 before the text is encoded as UTF-16, so
        // declaration and bytes agree. The lambda adds a BOM only on request.
        deklarace16.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
        const QString text16 = QString::fromUtf8(deklarace16);
        auto utf16 = [&](QStringConverter::Encoding kodovani, bool bom) {
            QStringEncoder kodovac(kodovani, bom ? QStringConverter::Flag::WriteBom
                                                 : QStringConverter::Flag::Default);
            return QByteArray(kodovac.encode(text16));
        };

        QTest::newRow("UTF-8") << Data("zaznamy.xml") << OcekavaneZaznamy;
        QTest::newRow("UTF-16LE s BOM")
            << Zapis("le.xml", utf16(QStringConverter::Utf16LE, true)) << OcekavaneZaznamy;
        QTest::newRow("UTF-16BE s BOM")
            << Zapis("be.xml", utf16(QStringConverter::Utf16BE, true)) << OcekavaneZaznamy;
        QTest::newRow("UTF-16LE jen deklarace")
            << Zapis("le-bez-bom.xml", utf16(QStringConverter::Utf16LE, false)) << OcekavaneZaznamy;
        // Everything up to the first newline, the declaration line, is dropped and no BOM is
        // written, so nothing but the bytes themselves shows the encoding.
        QTest::newRow("UTF-16BE bez BOM a bez deklarace")
            << Zapis("be-bez-deklarace.xml",
                     QStringEncoder(QStringConverter::Utf16BE).encode(text16.sliced(text16.indexOf(u'\n') + 1)))
            << OcekavaneZaznamy;
        QTest::newRow("UTF-8 s BOM") << Zapis("bom.xml", "\xEF\xBB\xBF" + utf8) << OcekavaneZaznamy;
        // Single-byte encodings the parser does not know itself go through
        // Qt's decoder.
        for (const char *kodovani : {"windows-1250", "ISO-8859-2", "cp1250"}) {
            QByteArray deklarace = utf8;
            // Each name is written into the declaration, and Qt's encoder of the same name makes
            // the bytes, so declaration and content match.
            deklarace.replace("encoding=\"UTF-8\"", QByteArray("encoding=\"") + kodovani + '"');
            QStringEncoder kodovac(kodovani);
            QTest::newRow(kodovani) << Zapis(QLatin1String(kodovani) + QLatin1String(".xml"),
                                             kodovac.encode(QString::fromUtf8(deklarace)))
                                    << OcekavaneZaznamy;
        }
        QTest::newRow("ISO-8859-1")
            << Zapis("latin1.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><x><zaznam><Zprava>N\xE1jem \xA7 5"
                                   "</Zprava></zaznam></x>")
            << Radky{{"", "", "", "", "", "", "Nájem § 5"}};
        QTest::newRow("US-ASCII")
            << Zapis("ascii.xml", "<?xml version='1.0' encoding='US-ASCII'?><x><zaznam><Zprava>N&#xE1;jem</Zprava>"
                                  "</zaznam></x>")
            << Radky{{"", "", "", "", "", "", "Nájem"}};
        QTest::newRow("bez zaznamu") << Data("bez_zaznamu.xml") << Radky{};
        QTest::newRow("jen korenovy prvek") << Zapis("koren.xml", "<a/>") << Radky{};
        QTest::newRow("vnitrni entita")
            << Data("vnitrni_entita.xml")
            << Radky{{"", "", "", "", "", "", "Úhrada – Velmora s.r.o."}};
        // Expansion below the parser's guard is a document like any other:
        // 4 MiB of text from nested entities.
        QTest::newRow("entity do 4 MiB")
            << Data("expanze_entit.xml") << Radky{{"", "", "", "", "", "", QString(1 << 22, u'a')}};
        // An empty Castka element yields "0,00", while a record with no Castka at all leaves the
        // amount cell empty.
        QTest::newRow("prazdne pole a bez castky")
            << Zapis("prazdne.xml", "<x><zaznam><Castka></Castka><Zprava/></zaznam>"
                                    "<zaznam><CisloUctu>1</CisloUctu></zaznam></x>")
            << Radky{{"", "", "0,00", "", "", "", ""}, {"1", "", "", "", "", "", ""}};
        // Names are compared as written, prefix included, and a prefix needs
        // no declaration.
        QTest::newRow("nedeklarovany prefix")
            << Zapis("prefix.xml", "<r><x:zaznam><CisloUctu>1</CisloUctu></x:zaznam>"
                                   "<zaznam><CisloUctu>2</CisloUctu></zaznam></r>")
            << Radky{{"2", "", "", "", "", "", ""}};
        // External entities that are declared but never referenced, a parameter entity among them,
        // do not stop the load.
        QTest::newRow("nepouzita externi entita")
            << Zapis("nepouzita.xml", "<!DOCTYPE x [<!ENTITY heslo SYSTEM 'file:///etc/passwd'>"
                                      "<!ENTITY % dtd SYSTEM 'x.dtd'>]><x><zaznam><Zprava>a</Zprava></zaznam></x>")
            << Radky{{"", "", "", "", "", "", "a"}};
        // &b; expands to "A&" twice followed by the CDATA text "<c>", which gives "A&A&<c>"; the
        // reference in the id attribute is never read. &#x31; and &#50; are '1' and '2', so the
        // amount 12 becomes "12,00".
        QTest::newRow("vnitrni entita v entite a atributu")
            << Zapis("vnorena.xml", "<!DOCTYPE x [<!ENTITY a 'A&amp;'><!ENTITY b '&a;&a;<![CDATA[<c>]]>'>]>"
                                    "<x><zaznam id='&a;'><Zprava>&b;</Zprava><Castka>&#x31;&#50;</Castka></zaznam></x>")
            << Radky{{"", "", "12,00", "", "", "", "A&A&<c>"}};
        // p:zaznam is not a record and p:Castka is not a field, so only the plain zaznam counts,
        // and it yields a row of empty cells.
        QTest::newRow("prefix jmenneho prostoru")
            << Zapis("ns.xml", "<x xmlns:p='urn:p'><p:zaznam><CisloUctu>1</CisloUctu></p:zaznam>"
                               "<zaznam><p:Castka>5</p:Castka></zaznam></x>")
            << Radky{{"", "", "", "", "", "", ""}};
    }

    void zaznamy()
    {
        QFETCH(QString, soubor);
        QFETCH(Radky, radky);
        TabulkaPlateb tabulka;
        NactiXML(soubor, tabulka);
        QCOMPARE(Obsah(tabulka), radky);
    }

    void desetinnaTecka()
    {
        // The format is restored before QCOMPARE because a failing QCOMPARE returns at once and
        // would leave the dot in place for every later test. Bunka(3, 1) is the amount of the
        // first row of OcekavaneZaznamy.
        FormatCisel::Nastav(u'.', u',');
        TabulkaPlateb tabulka;
        NactiXML(Data("zaznamy.xml"), tabulka);
        FormatCisel::Nastav(u',', QChar(0x00A0));
        QCOMPARE(tabulka.Bunka(3, 1), QStringLiteral("1234.50"));
    }

    // Whatever is wrong with the file, no row reaches the table (rows that
    // were there stay) and the message names the file and the cause.
    void chyby_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("cast");

        const QByteArray zaznamy = Precti(Data("zaznamy.xml"));
        // 4096 bytes of repeatable noise: each byte is the top byte of a state that advances by a
        // fixed multiply and add from a fixed seed, so every run writes the same file.
        QByteArray smeti(4096, '\0');
        quint32 x = 12345;
        for (char &c : smeti) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }

        QTest::newRow("prazdny") << Zapis("prazdny.xml", "") << "není platný dokument XML (řádek 1";
        QTest::newRow("useknuty") << Zapis("useknuty.xml", zaznamy.left(zaznamy.indexOf("<Zaznam>")))
                                  << "není platný dokument XML";
        QTest::newRow("smeti") << Zapis("smeti.xml", smeti) << "není platný dokument XML";
        QTest::newRow("obsah za koncem")
            << Zapis("za.xml", zaznamy + "<dalsi/>")
            << "není platný dokument XML (řádek 30, sloupec 1): za koncem kořenového prvku následuje další obsah.";
        QTest::newRow("nedeklarovana entita")
            << Zapis("entita.xml", "<x><zaznam><Zprava>&nic;</Zprava></zaznam></x>")
            << "(řádek 1, sloupec 20): odkaz na entitu „nic“, která není deklarovaná.";
        // In UTF-16 the expected message names no entity, unlike the UTF-8 row above it.
        QTest::newRow("nedeklarovana entita v UTF-16")
            << Zapis("entita16.xml",
                     QStringEncoder(QStringConverter::Utf16LE).encode(u"<x><zaznam><Zprava>&nic;</Zprava></zaznam></x>"))
            << "(řádek 1, sloupec 20): odkaz na entitu, která není deklarovaná.";
        QTest::newRow("externi entita") << Data("externi_entita.xml") << "externí entitu „heslo“";
        // The external entity is reached only through an internal one, and it is still refused by
        // its name.
        QTest::newRow("externi entita v entite")
            << Zapis("v-entite.xml", "<!DOCTYPE x [<!ENTITY heslo SYSTEM 'file:///etc/passwd'><!ENTITY a 'x&heslo;'>]>"
                                     "<x><zaznam><Zprava>&a;</Zprava></zaznam></x>")
            << "externí entitu „heslo“";
        QTest::newRow("externi parametricka entita")
            << Zapis("parametricka.xml", "<!DOCTYPE x [<!ENTITY % p SYSTEM 'x.dtd'> %p;]><x/>")
            << "(řádek 1, sloupec 43): dokument odkazuje na externí entitu „p“";
        // A general entity declared inside the text of a parameter entity is reported as one that
        // cannot be expanded, and the load fails.
        QTest::newRow("entita za parametrickou")
            << Zapis("za-parametrickou.xml", "<!DOCTYPE x [<!ENTITY % p '<!ENTITY f \"F\">'> %p;]>"
                                             "<x><zaznam><Zprava>&f;</Zprava></zaznam></x>")
            << "odkaz na entitu „f“, kterou nelze rozvinout";
        {
            // Nested entities one level deeper than in the fixture that loads:
            // 64 MiB of text from 500 bytes.
            QByteArray hlubsi = Precti(Data("expanze_entit.xml"));
            // The fixture's DOCTYPE ends in "]>" and its message is "&e;", so f is added as 16
            // references to e and put in the message's place: 16 times the 4 MiB that loads fine.
            hlubsi.replace("]>", "<!ENTITY f \"" + QByteArray("&e;").repeated(16) + "\">\n]>");
            hlubsi.replace("&e;</Zprava>", "&f;</Zprava>");
            QTest::newRow("expanze entit") << Zapis("hlubsi.xml", hlubsi) << "se rozvinou do příliš dlouhého textu";
        }
        {
            // One attribute of 70,000 references to an entity of 4,090
            // characters: 300 KB that would expand to 286 MB.
            QByteArray bomba = "<!DOCTYPE r [<!ENTITY e1 \"" + QByteArray(4090, 'x') + "\">]>\n<r><zaznam a=\""
                               + QByteArray("&e1;").repeated(70'000) + "\"><CisloUctu>1</CisloUctu></zaznam></r>";
            // Attributes are never read into rows, yet expanding references inside one is still
            // refused, at the attribute's line and column.
            QTest::newRow("atributova bomba")
                << Zapis("bomba.xml", bomba) << "(řádek 2, sloupec 4): entity dokumentu se rozvinou do příliš dlouhého textu.";
        }
        // Unknown names, multi-byte encodings and encodings without ASCII each get their own
        // message. A UTF-16 declaration over single-byte text is simply invalid XML.
        QTest::newRow("nezname kodovani")
            << Zapis("x-neznamo.xml", "<?xml version='1.0' encoding='x-neznamo'?><x/>")
            << "nelze načíst (řádek 1, sloupec 31): kódování „x-neznamo“ program nezná.";
        QTest::newRow("vicebajtove kodovani")
            << Zapis("sjis.xml", "<?xml version='1.0' encoding='Shift_JIS'?><x/>")
            << "kódování „Shift_JIS“ program neumí číst";
        QTest::newRow("kodovani bez ASCII")
            << Zapis("ebcdic.xml", "<?xml version='1.0' encoding='IBM037'?><x/>") << "kódování „IBM037“ program neumí číst";
        QTest::newRow("kodovani neodpovida") << Zapis("neodpovida.xml", "<?xml version='1.0' encoding='UTF-16'?><x/>")
                                             << "není platný dokument XML";
        // A path that does not exist and the temporary directory itself both fail at opening.
        QTest::newRow("neexistuje") << m_slozka.filePath("nic.xml") << "nelze otevřít pro čtení";
        QTest::newRow("slozka") << m_slozka.path() << "nelze otevřít pro čtení";
    }

    void chyby()
    {
        QFETCH(QString, soubor);
        QFETCH(QString, cast);
        TabulkaPlateb tabulka;
        // One row is present before the load; after any error the table must still hold exactly
        // that row, unchanged.
        PridejPolozku(tabulka, TPolozka{"puvodni", {}, {}, {}, {}, {}, {}});
        try {
            NactiXML(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            // Whatever the cause, every message must begin with the file's path in quotes.
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“").arg(soubor)),
                     qPrintable(chyba.Zprava()));
            QVERIFY2(chyba.Zprava().contains(cast), qPrintable(chyba.Zprava()));
        }
        QCOMPARE(tabulka.PocetZaznamu(), 1);
        QCOMPARE(tabulka.Bunka(1, 1), QStringLiteral("puvodni"));
    }

    // A message given once as an internal entity and used by each of 40,000
    // records expands to more text than the file has: every row loads.
    void entitaVKazdemZaznamu()
    {
        constexpr int Zaznamu = 40'000;
        QByteArray zprava(240, 'z');
        // The 12 replaced bytes become the 14 UTF-8 bytes of "Úhrada č. 7 ", since Ú and č take
        // two bytes each, so the message is 242 bytes. Across 40,000 records that is 9,680,000
        // bytes of expanded message text.
        zprava.replace(0, 12, "Úhrada č. 7 ");
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE platby [<!ENTITY msg \"" + zprava
                         + "\">]>\n<platby>\n";
        for (int i = 0; i < Zaznamu; ++i)
            xml += "  <zaznam><CisloUctu>19-" + QByteArray::number(2000000000 + i)
                   + "</CisloUctu><SmerovyKod>0800</SmerovyKod><Castka>" + QByteArray::number(i)
                   + ".5</Castka><VariabilniSymbol>" + QByteArray::number(i) + "</VariabilniSymbol><Zprava>&msg;</Zprava>"
                     "</zaznam>\n";
        xml += "</platby>\n";
        TabulkaPlateb tabulka;
        NactiXML(Zapis("entita40000.xml", xml), tabulka);
        QCOMPARE(tabulka.PocetZaznamu(), Zaznamu);
        const QString ocekavana = QString::fromUtf8(zprava);
        // Row r holds record r - 1. For example, row 20000 has account 19-2000019999, amount
        // "19999,50" and symbol "19999", with i.5 shown to two decimals.
        for (const int r : {1, Zaznamu / 2, Zaznamu})
            QCOMPARE(tabulka.Polozka(r),
                     (TPolozka{QStringLiteral("19-%1").arg(2000000000 + r - 1), QStringLiteral("0800"),
                               QStringLiteral("%1,50").arg(r - 1), QString::number(r - 1), {}, {}, ocekavana}));
    }

    // The fast road takes a document of the plain common form and makes of
    // it the rows expat's road makes, also when blocks cut it anywhere;
    // anything else it hands over, and the load ends as on expat's road,
    // message and all.
    void rychlaCesta_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("rychle");

        // Rows made by bere must be taken by the fast road, and rows made by predava must be
        // handed over. zaznam wraps fields in one record inside a root element.
        auto bere = [](const char *nazev, const QByteArray &xml) { QTest::newRow(nazev) << xml << true; };
        auto predava = [](const char *nazev, const QByteArray &xml) { QTest::newRow(nazev) << xml << false; };
        auto zaznam = [](const QByteArray &pole) { return "<x><zaznam>" + pole + "</zaznam></x>"; };

        bere("prosty", Precti(Data("../../../examples/objednavka.xml")));
        bere("bez deklarace", "<platby><zaznam><CisloUctu>1</CisloUctu><Castka>1 234,5</Castka></zaznam></platby>");
        bere("BOM, utf-8 malymi, standalone",
             "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n" + zaznam("<Castka>5</Castka>"));
        bere("deklarace bez kodovani", "<?xml version = \"1.0\" standalone=\"no\"?>" + zaznam("<Castka>5</Castka>"));
        // CR, CR LF and line ends written as character references are mixed here, in text and in
        // an amount; the fast road must treat each of them exactly as expat does.
        bere("konce radku", zaznam("<Zprava>a\r\nb\rc&#13;d&#xD;&#10;\r</Zprava><Castka>\r\n1\r</Castka>"));
        // &#x10FFFF; is the highest code point, &#x1F600; needs a surrogate pair in UTF-16, and
        // leading zeros in a reference are allowed.
        bere("odkazy", zaznam("<Zprava>&amp;&lt;&gt;&quot;&apos;&#x10D;&#269;&#x1F600;&#0065;&#x0000041;&#x10FFFF;</Zprava>"));
        bere("atributy", "<x a=\"1\" b='&amp;&#x3C;\"' c = \"&gt; ]] \r\n\t\" xmlns:p='u'><zaznam\n\tid=\"7\"\n>"
                         "<Zprava p:a='&#x10D;'>z</Zprava></zaznam></x>");
        bere("]]> v atributu", "<x a=']]>'><zaznam><Zprava>z</Zprava></zaznam></x>");
        bere("prazdne prvky a mezery ve znackach",
             "<x ><zaznam><Castka/><Zprava /></zaznam ><zaznam/><zaznam><CisloUctu>1</CisloUctu\n></zaznam></x\r\n>");
        bere("CDATA", zaznam("<Zprava><![CDATA[<b>&amp;]]]]><![CDATA[>\r\n\r]]><![CDATA[]]></Zprava>"));
        // A field's text here spans child elements and a comment, a second Zprava follows the
        // first, and a zaznam sits one level deeper. Whatever expat makes of these, the fast road
        // must make the same.
        bere("vnorene, komentare, prvni vyskyt",
             "<!-- a -->\n<x><!----><zaznam><Zprava>a<b>c<Castka>1</Castka></b><!--->-->d</Zprava><Zprava>e</Zprava>"
             "<Castka>2</Castka></zaznam><x><zaznam><Zprava>hloubeji</Zprava></zaznam></x></x>\n<!-- b -->\n");
        bere("jmena s dvojteckou, teckou, pomlckou",
             "<a.b-c_d:e><zaznam><:x>1</:x><Zprava>z</Zprava><p:Zprava>q</p:Zprava></zaznam><p:zaznam/></a.b-c_d:e>");
        bere("zavorky a vetsitko v textu", zaznam("<Zprava>a]]b] ]> ]]</Zprava><Castka>]</Castka>"));
        bere("text mimo ASCII", zaznam("<Zprava>Žluťoučký kůň \xF0\x9F\x98\x80 \xC2\x85 \xEF\xBB\xBF</Zprava>"));

        // Valid documents outside the fast road's form.
        predava("DOCTYPE", "<!DOCTYPE x [<!ENTITY e 'E'>]>" + zaznam("<Zprava>&e;</Zprava>"));
        predava("instrukce", zaznam("<Zprava>a<?pi b?>c</Zprava>"));
        predava("windows-1250", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + zaznam("<Zprava>\xE8</Zprava>"));
        predava("UTF-16", QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                              .encode(QString::fromUtf8(zaznam("<Zprava>č</Zprava>"))));
        predava("jmeno mimo ASCII", zaznam("<Zpráva>z</Zpráva><Zprava>y</Zprava>"));
        predava("verze 1.1", "<?xml version=\"1.1\"?>" + zaznam("<Zprava>z</Zprava>"));
        // 2 << 20 is 2 MiB, which is more than two of the 1 MiB blocks rychlaCesta reads in.
        predava("komentar delsi nez dva bloky", "<!--" + QByteArray(2 << 20, 'k') + "-->" + zaznam("<Zprava>z</Zprava>"));
        // Errors: expat's road words them.
        predava("prazdny", "");
        predava("jen mezery", " \n");
        predava("neuzavreny", "<x><zaznam><Zprava>z</Zprava></zaznam>");
        predava("jiny konec", zaznam("<Zprava>z</Zpravy>"));
        predava("nulovy bajt", zaznam("<Zprava>z\0</Zprava>"));
        // Malformed UTF-8, an overlong form, an encoded surrogate, a noncharacter and a control
        // character are all handed over, so the message comes from expat.
        predava("neplatne UTF-8", zaznam("<Zprava>\xC3\x28</Zprava>"));
        predava("prilis dlouhy tvar", zaznam("<Zprava>\xC0\xAF</Zprava>"));
        predava("nahradni znak", zaznam("<Zprava>\xED\xA0\x80</Zprava>"));
        predava("U+FFFE", zaznam("<Zprava>\xEF\xBF\xBE</Zprava>"));
        predava("ridici znak", zaznam("<Zprava>\x01</Zprava>"));
        // References to code points XML forbids, and references of the wrong form, are handed over
        // in the same way.
        predava("odkaz na nulu", zaznam("<Zprava>&#0;</Zprava>"));
        predava("odkaz na nahradni znak", zaznam("<Zprava>&#xD800;</Zprava>"));
        predava("odkaz za U+10FFFF", zaznam("<Zprava>&#x110000;</Zprava>"));
        predava("odkaz na U+FFFF", zaznam("<Zprava>&#xFFFF;</Zprava>"));
        predava("odkaz s velkym X", zaznam("<Zprava>&#X41;</Zprava>"));
        predava("odkaz bez cislic", zaznam("<Zprava>&#x;</Zprava>"));
        predava("nedeklarovana entita", zaznam("<Zprava>&Amp;</Zprava>"));
        predava("]]> v textu", zaznam("<Zprava>a]]>b</Zprava>"));
        predava("-- v komentari", zaznam("<!-- a -- b --><Zprava>z</Zprava>"));
        predava("komentar koncici --->", zaznam("<!-- a ---><Zprava>z</Zprava>"));
        predava("opakovany atribut", "<x a='1' a='2'/>");
        predava("atributy bez mezery", "<x a='1'b='2'/>");
        predava("< v atributu", "<x a='<'/>");
        predava("atribut bez hodnoty", "<x a/>");
        predava("dalsi prvek za korenem", "<x/><y/>");
        predava("text za korenem", "<x/>t");
        predava("instrukce za korenem", "<x/><?pi?>");
        // A declaration is valid only at the very first byte, and standalone must come after
        // encoding and hold yes or no.
        predava("deklarace az za mezerou", " <?xml version=\"1.0\"?><x/>");
        predava("standalone jinak", "<?xml version=\"1.0\" standalone='maybe'?><x/>");
        predava("kodovani za standalone", "<?xml version=\"1.0\" standalone='no' encoding='UTF-8'?><x/>");
        predava("CDATA mimo koren", "<![CDATA[x]]><x/>");
    }

    void rychlaCesta()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, rychle);
        const QString soubor = Zapis("rychla.xml", xml);
        TabulkaPlateb pomalu;
        // expat's road is the reference: its rows and its message are what the fast road and the
        // whole load must reproduce.
        const QString zpravaPomalu = PresExpat(soubor, pomalu);

        TabulkaPlateb tabulka;
        // With 1 MiB blocks the result must match the row's expectation. A file the fast road
        // takes must be one that expat loads without a message, and it must give the same rows.
        QCOMPARE(Rychle(soubor, qsizetype(1) << 20, tabulka), rychle);
        if (rychle) {
            QCOMPARE(zpravaPomalu, QString());
            QCOMPARE(Obsah(tabulka), Obsah(pomalu));
        }
        // Blocks of 1 to 64 bytes cut names, references, CDATA ends and UTF-8 sequences apart. The
        // fast road may hand such a run over, but whenever it takes the file, the rows must equal
        // expat's.
        for (const qsizetype blok : {1, 3, 7, 16, 64}) {
            TabulkaPlateb poBlocich;
            if (Rychle(soubor, blok, poBlocich))
                QCOMPARE(Obsah(poBlocich), Obsah(pomalu));
        }

        // The whole load: expat's rows, or its message.
        TabulkaPlateb nactena;
        QString zprava;
        // NactiXML must end as expat did: with the same message, or none, and with the same rows.
        try {
            NactiXML(soubor, nactena);
        } catch (const VelmoraChyba &chyba) {
            zprava = chyba.Zprava();
        }
        QCOMPARE(zprava, zpravaPomalu);
        QCOMPARE(Obsah(nactena), Obsah(pomalu));
    }

    // Real blocks: a field's text of 3 MiB crosses two blocks' ends, with a
    // CR LF cut by the first and a two-byte character by the second.
    void textPresKonecBloku()
    {
        constexpr int Blok = 1 << 20;
        const QByteArray zacatek = "<x><zaznam><Zprava>";
        // zacatek and the a's fill the first block but for one byte, so the CR is the block's last
        // byte and the LF opens the second block.
        QByteArray text = QByteArray(Blok - zacatek.size() - 1, 'a') + "\r\n";
        // Up to here the file is one byte past the first block, and the Blok - 2 b's bring it to
        // one byte short of two blocks. The two bytes of č are thus split between blocks two and
        // three, and the c's carry the text past the end of the third block.
        text += QByteArray(2 * Blok - zacatek.size() - text.size() - 1, 'b') + "\xC4\x8D" + QByteArray(Blok, 'c');
        const QString soubor = Zapis("bloky.xml", zacatek + text + "</Zprava></zaznam></x>");
        TabulkaPlateb tabulka;
        QVERIFY(Rychle(soubor, Blok, tabulka));
        TabulkaPlateb pomalu;
        QCOMPARE(PresExpat(soubor, pomalu), QString());
        QCOMPARE(Obsah(tabulka), Obsah(pomalu));
        QCOMPARE(tabulka.Bunka(7, 1).size(), text.size() - 2); // one LF, one UTF-16 unit for č
    }

    // A hostile file costs about ten times its size, not a hundred: a 10 MB
    // attribute of references to a 4 KB entity is refused, and the child that
    // loaded it grew by about ten times the file (expat doubles the buffer of
    // the value it builds, so up to half as much again). Sanitizers keep
    // their own books of memory, so there the refusal alone is checked.
    void hostilniSouborStojiDesetkratVelikost()
    {
        // 10 << 18 is 2,621,440 references of four bytes each, 10 MiB of file. Fully expanded at
        // 4,090 bytes each, they would come to over 10 GB.
        const QByteArray bomba = "<!DOCTYPE r [<!ENTITY e1 \"" + QByteArray(4090, 'x') + "\">]>\n<r><zaznam a=\""
                                 + QByteArray("&e1;").repeated(10 << 18) + "\"><CisloUctu>1</CisloUctu></zaznam></r>";
        const QString velky = Zapis("bomba10.xml", bomba);
        const QString maly = Zapis("maly.xml", "<r><zaznam><CisloUctu>1</CisloUctu></zaznam></r>");
        // A child that loads a tiny file gives the baseline, which is subtracted so that only the
        // growth caused by the large file is measured.
        const long zaklad = SpickaPameti(maly, false);
        const long spicka = SpickaPameti(velky, true);
        QVERIFY2(zaklad > 0 && spicka > 0, "the child failed");
#if !defined(__SANITIZE_ADDRESS__)
        // ru_maxrss is kept in KB, hence the factor of 1024. The bound of 15 times the file is ten
        // times the file, plus half again for expat's doubling.
        const long narust = (spicka - zaklad) * 1024;
        QVERIFY2(narust <= 15 * bomba.size(),
                 qPrintable(QStringLiteral("grew by %1 bytes for a file of %2").arg(narust).arg(bomba.size())));
#endif
    }

    // A referenced external entity is refused before anything opens it: its
    // system id names a pipe, and a reader that opened it would be found
    // waiting there (the test then frees it by opening the other end).
    void externiEntitaSeNecte()
    {
        const QString roura = m_slozka.filePath(QStringLiteral("entita-roura"));
        const QByteArray nativni = QFile::encodeName(roura);
        // Opening a named pipe for reading blocks until a writer appears, so a reader that opened
        // it would stay stuck and be detectable.
        QCOMPARE(::mkfifo(nativni.constData(), 0600), 0);
        const QString soubor = Zapis("externi-roura.xml", "<!DOCTYPE x [<!ENTITY tajne SYSTEM \"file://" + nativni
                                                              + "\">]>\n<x><zaznam><Zprava>&tajne;</Zprava></zaznam></x>");
        std::atomic<bool> hotovo = false;
        QString zprava;
        int radku = -1;
        // The load runs on its own thread because opening the pipe would block it. zprava and
        // radku are read only after join, which orders the thread's writes before those reads.
        std::thread vlakno([&] {
            TabulkaPlateb tabulka;
            try {
                NactiXML(soubor, tabulka);
            } catch (const VelmoraChyba &chyba) {
                zprava = chyba.Zprava();
            }
            radku = tabulka.PocetZaznamu();
            hotovo = true;
        });
        bool cetl = false;
        while (!hotovo) {
            // Opening a FIFO for writing without blocking fails unless some process holds it open
            // for reading. A success therefore shows the loader opened it, and the same open also
            // releases that reader. The loop polls every 5 ms until the load ends.
            const int fd = ::open(nativni.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                cetl = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        vlakno.join();
        QVERIFY2(!cetl, "the external entity was opened");
        QVERIFY2(zprava.contains(QStringLiteral("(řádek 2, sloupec 20): dokument odkazuje na externí entitu „tajne“; "
                                                "externí entity se nenačítají.")),
                 qPrintable(zprava));
        QCOMPARE(radku, 0);
    }

    // An unresolvable reference inside a field is an error, not a shorter value.
    void externiDtdBezDeklarace()
    {
        // The external DTD is never read, so &tisic; stays undeclared. The load fails at column 48
        // instead of taking "1" as the amount.
        const QString soubor = Zapis("dtd.xml", "<!DOCTYPE x SYSTEM 'x.dtd'><x><zaznam>"
                                                "<Castka>1&tisic;</Castka></zaznam></x>");
        TabulkaPlateb tabulka;
        try {
            NactiXML(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().contains(QStringLiteral("nelze načíst (řádek 1, sloupec 48): "
                                                            "odkaz na entitu „tisic“")),
                     qPrintable(chyba.Zprava()));
        }
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestImportXml)
#include "test_import_xml.moc"
