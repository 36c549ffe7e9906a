// The XML order file reader: which elements are records and fields, how
// their text is taken, and that a broken document loads nothing.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiXML.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "PomocnikImportu.h"

namespace {

QByteArray Precti(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(cesta));
    return f.readAll();
}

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

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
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
        QTest::newRow("UTF-8 s BOM") << Zapis("bom.xml", "\xEF\xBB\xBF" + utf8) << OcekavaneZaznamy;
        QTest::newRow("bez zaznamu") << Data("bez_zaznamu.xml") << Radky{};
        QTest::newRow("jen korenovy prvek") << Zapis("koren.xml", "<a/>") << Radky{};
        QTest::newRow("vnitrni entita")
            << Data("vnitrni_entita.xml")
            << Radky{{"", "", "", "", "", "", "Úhrada – Velmora s.r.o."}};
        QTest::newRow("prazdne pole a bez castky")
            << Zapis("prazdne.xml", "<x><zaznam><Castka></Castka><Zprava/></zaznam>"
                                    "<zaznam><CisloUctu>1</CisloUctu></zaznam></x>")
            << Radky{{"", "", "0,00", "", "", "", ""}, {"1", "", "", "", "", "", ""}};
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
        QTest::newRow("obsah za koncem") << Zapis("za.xml", zaznamy + "<dalsi/>")
                                         << "Extra content at end of document";
        QTest::newRow("nedeklarovana entita")
            << Zapis("entita.xml", "<x><zaznam><Zprava>&nic;</Zprava></zaznam></x>") << "Entity 'nic' not declared";
        QTest::newRow("nedeklarovany prefix")
            << Zapis("prefix.xml", "<x><p:zaznam/></x>") << "není platný dokument XML";
        QTest::newRow("externi entita") << Data("externi_entita.xml") << "externí entitu „heslo“";
        QTest::newRow("expanze entit") << Data("expanze_entit.xml") << "expansion limit";
        QTest::newRow("neexistuje") << m_slozka.filePath("nic.xml") << "nelze otevřít pro čtení";
        QTest::newRow("slozka") << m_slozka.path() << "nelze otevřít pro čtení";
    }

    void chyby()
    {
        QFETCH(QString, soubor);
        QFETCH(QString, cast);
        TabulkaPlateb tabulka;
        tabulka.PridejPolozku(TPolozka{"puvodni", {}, {}, {}, {}, {}, {}});
        try {
            NactiXML(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“").arg(soubor)),
                     qPrintable(chyba.Zprava()));
            QVERIFY2(chyba.Zprava().contains(cast), qPrintable(chyba.Zprava()));
        }
        QCOMPARE(tabulka.PocetZaznamu(), 1);
        QCOMPARE(tabulka.Bunka(1, 1), QStringLiteral("puvodni"));
    }

    // An unresolvable reference inside a field is an error, not a shorter value.
    void externiDtdBezDeklarace()
    {
        const QString soubor = Zapis("dtd.xml", "<!DOCTYPE x SYSTEM 'x.dtd'><x><zaznam>"
                                                "<Castka>1&tisic;</Castka></zaznam></x>");
        TabulkaPlateb tabulka;
        try {
            NactiXML(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().contains(QStringLiteral("nelze načíst (řádek 1, sloupec 54): "
                                                            "odkaz na entitu „tisic“")),
                     qPrintable(chyba.Zprava()));
        }
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }
};

QTEST_APPLESS_MAIN(TestImportXml)
#include "test_import_xml.moc"
