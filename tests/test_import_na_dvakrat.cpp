// Large XML files are read in two halves at once. Whatever the document, the
// result must be the one of reading it whole: the same rows and the same
// message. The halves must really be taken where the document allows it, and
// refused where the meeting point lies in a comment, CDATA or a nested record.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiXML.h"
#include "import/RozdeleniXML.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "PomocnikImportu.h"

namespace {

// The lowest and highest values a qint64 can take, passed as the last argument of NactiXML;
// shodaSCelym loads every document once with each and requires the same Vysledek from both.
constexpr qint64 VzdyNaDvakrat = 0;
constexpr qint64 NikdyNaDvakrat = std::numeric_limits<qint64>::max();

// What one load leaves behind: the table's rows and the message of the VelmoraChyba it threw,
// which stays empty when none was thrown. The defaulted == compares both parts, so one QCOMPARE
// checks rows and message together.
struct Vysledek
{
    Radky radky;
    QString chyba;
    bool operator==(const Vysledek &) const = default;
};

// QTest finds this overload beside Vysledek and uses it to print both sides when a QCOMPARE of two
// Vysledek fails. It prints the row count, the first and last row joined by '|', and the message,
// with empty text in place of rows when there are none.
char *toString(const Vysledek &v)
{
    return QTest::toString(QStringLiteral("%1 rows, first %2, last %3, error \"%4\"")
                               .arg(v.radky.size())
                               .arg(v.radky.isEmpty() ? QString() : v.radky.first().join(u'|'),
                                    v.radky.isEmpty() ? QString() : v.radky.last().join(u'|'), v.chyba));
}

// Loads into a fresh table and reads the table after a failure too. A read in halves that leaves
// rows behind on a broken document therefore differs from the whole read and fails the comparison.
Vysledek Nacti(const QString &cesta, qint64 naDvakratOd)
{
    TabulkaPlateb tabulka;
    Vysledek v;
    try {
        NactiXML(cesta, tabulka, naDvakratOd);
    } catch (const VelmoraChyba &chyba) {
        v.chyba = chyba.Zprava();
    }
    v.radky = Obsah(tabulka);
    return v;
}

QByteArray Cislo(int i)
{
    return QByteArray::number(i);
}

// ---- XML documents ----

QByteArray ZaznamXml(int i, const QByteArray &zprava = {}, const QByteArray &zalomeni = "\n")
{
    // Record i gets account 19-(1000000000 + i), amount i.50 and, when zprava is empty, the
    // message "Platba č. " followed by i. For example, record 7 has account 19-1000000007 and
    // amount 7.50. zalomeni ends every record, so a CR LF document uses CR LF throughout.
    return "  <zaznam><CisloUctu>19-" + Cislo(1000000000 + i) + "</CisloUctu><Castka>" + Cislo(i)
           + ".50</Castka><Zprava>" + (zprava.isEmpty() ? "Platba č. " + Cislo(i) : zprava) + "</Zprava></zaznam>"
           + zalomeni;
}

// Parts of one generated document, which Xml joins in this order: prolog, the root start tag with
// atributy, the first half of the records, stred, the remaining records, the end tag, and konec.
struct CastiXml
{
    QByteArray prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QByteArray koren = "objednavka";
    QByteArray atributy;
    int zaznamu = 200;
    QByteArray stred; // between the two halves of the records
    QByteArray konec; // after the document element
    QByteArray zprava;
    QByteArray zalomeni = "\n";
};

QByteArray Xml(const CastiXml &c)
{
    // The root start tag is followed by zalomeni, so the records begin on a line of their own.
    QByteArray xml = c.prolog + '<' + c.koren + c.atributy + '>' + c.zalomeni;
    for (int i = 0; i < c.zaznamu; ++i) {
        // stred goes just before record zaznamu / 2: before record 100 of 200, or before record 2
        // of 4. With zaznamu 0 the loop never runs, so stred is left out.
        if (i == c.zaznamu / 2)
            xml += c.stred;
        xml += ZaznamXml(i, c.zprava, c.zalomeni);
    }
    return xml + "</" + c.koren + '>' + c.zalomeni + c.konec;
}

} // namespace

class TestImportNaDvakrat : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

    QString Zapis(const QString &nazev, const QByteArray &obsah) { return ZapisDo(m_slozka, nazev, obsah); }

    // Generated documents and whether the halves must be taken.
    void Dokumenty()
    {
        QTest::addColumn<QString>("cesta");
        QTest::addColumn<bool>("naDvakrat");
        // Writes the document to a file named after the row, then adds a row holding its path and
        // whether the halves are expected to be taken.
        auto xml = [&](const char *nazev, const CastiXml &c, bool naDvakrat) {
            QTest::newRow(nazev) << Zapis(QLatin1String(nazev) + QLatin1String(".xml"), Xml(c)) << naDvakrat;
        };
        // With only four records, these 3000-byte runs make up most of the file. The file's middle
        // then lies inside the comment, CDATA, nested record or trailing comment below, and each
        // of these holds a "</zaznam>" or "<zaznam>" that is not a record boundary.
        const QByteArray dlouhy(3000, 'x');

        xml("xml prosty", {}, true);
        {
            CastiXml c;
            // A BOM, a comment before the root, a character beyond the BMP and a non-ASCII root
            // name must all come through the split unchanged.
            c.prolog = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- Objednávka 𝄞 -->\n";
            c.koren = "objednávka";
            c.atributy = " datum=\"14. 12. 2026\"";
            c.zprava = "Nájem 𝄞 za prosinec";
            xml("xml bom a diakritika", c, true);
        }
        {
            CastiXml c;
            // The entity is declared once in the prolog but used by every record, so records in
            // the second half expand it as well.
            c.prolog = "<!DOCTYPE objednavka [<!ENTITY firma \"Pekárna Novák\">]>\n";
            c.zprava = "&firma; &amp; syn";
            xml("xml vnitrni entita v obou pulkach", c, true);
        }
        {
            CastiXml c;
            c.koren = "o:objednavka";
            c.atributy = " xmlns:o=\"urn:objednavka\" xmlns=\"urn:vychozi\"";
            xml("xml jmenne prostory", c, true);
        }
        {
            CastiXml c;
            c.zalomeni = "\r\n";
            xml("xml crlf", c, true);
        }
        {
            CastiXml c;
            c.prolog = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n";
            // Every message holds a single byte that is not valid UTF-8. Documents in this
            // encoding, and the UTF-16 one below, are expected to be read whole.
            c.zprava = "N\xE1jem";
            xml("xml windows-1250", c, false);
        }
        {
            QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            const QByteArray obsah = utf16.encode(QString::fromUtf8(Xml({})));
            QTest::newRow("xml utf-16") << Zapis(QStringLiteral("xml utf-16.xml"), obsah) << false;
        }
        {
            CastiXml c;
            c.zaznamu = 4;
            c.stred = "<!--" + dlouhy + "</zaznam>" + dlouhy + "-->";
            xml("xml stred v komentari", c, false);
            c.stred = "<zaznam><Zprava><![CDATA[" + dlouhy + "</zaznam>" + dlouhy + "]]></Zprava></zaznam>";
            xml("xml stred v cdata", c, false);
            c.stred = "<zaznam><Zprava>" + dlouhy + "<zaznam>vnořený</zaznam>" + dlouhy + "</Zprava></zaznam>";
            xml("xml stred ve vnorenem zaznamu", c, false);
            c.stred = {};
            // konec puts 9000 bytes after the end tag, so the middle of the file falls behind the
            // document element.
            c.konec = "<!--" + dlouhy + dlouhy + "</zaznam>" + dlouhy + "-->\n";
            xml("xml stred za dokumentem", c, false);
        }
        {
            CastiXml c;
            // Each broken document is expected to be refused a split: here by content after the
            // root, below by a mismatched end tag and by an undeclared entity.
            c.konec = "<zaznam/>";
            xml("xml chyba ve druhe pulce", c, false);
            c.konec = {};
            c.stred = "<zaznam><Castka>1</Castk></zaznam>";
            xml("xml chyba uprostred", c, false);
            c.stred = "<zaznam><Zprava>&neznama;</Zprava></zaznam>";
            xml("xml neznama entita", c, false);
        }
        {
            CastiXml c;
            // A declared external entity also keeps the document from being split.
            c.prolog = "<!DOCTYPE objednavka [<!ENTITY heslo SYSTEM \"file:///etc/passwd\">]>\n";
            xml("xml externi entita", c, false);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // Fixes the number format before any load, so the whole read and the split read format
        // amounts alike.
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void rozdeleni_data() { Dokumenty(); }

    void rozdeleni()
    {
        QFETCH(QString, cesta);
        QFETCH(bool, naDvakrat);
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TabulkaPlateb tabulka;
        // The return value tells whether the halves were taken. When they were, the rows must
        // equal those of a whole read; when they were not, the table must stay empty.
        const bool vysledek = NactiXMLNaDvakrat(f, cesta, f.size() + (1 << 20), tabulka);
        QCOMPARE(vysledek, naDvakrat);
        if (naDvakrat)
            QCOMPARE(Obsah(tabulka), Nacti(cesta, NikdyNaDvakrat).radky);
        else
            QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // Every fixture, broken ones included, and the generated documents.
    void shodaSCelym_data()
    {
        Dokumenty();
        // Row names carry the directory name, so files with the same name in two directories stay
        // apart. The naDvakrat column added by Dokumenty goes unused here and is filled with
        // false.
        for (const QString &slozka : {QStringLiteral(VELMORA_TESTDATA "/import"), QStringLiteral(VELMORA_TESTDATA "/bad"),
                                      QStringLiteral(VELMORA_EXAMPLES)}) {
            const QDir dir(slozka);
            for (const QString &nazev : dir.entryList({QStringLiteral("*.xml")}, QDir::Files))
                QTest::newRow(qPrintable(dir.dirName() + u'/' + nazev)) << dir.filePath(nazev) << false;
        }
    }

    void shodaSCelym()
    {
        QFETCH(QString, cesta);
        // For a document that fails, both modes must fail with the same message; this is why the
        // broken fixtures are included.
        const Vysledek cely = Nacti(cesta, NikdyNaDvakrat);
        QCOMPARE(Nacti(cesta, VzdyNaDvakrat), cely);
    }
};

QTEST_GUILESS_MAIN(TestImportNaDvakrat)
#include "test_import_na_dvakrat.moc"
