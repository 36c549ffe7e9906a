#include "abo/KontrolaExportu.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "settings/TINI.h"

#include <QTest>

using Druh = VysledekKontroly::Druh;

class TestKontrolaExportu : public QObject
{
    Q_OBJECT

private slots:
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void prazdnaTabulka()
    {
        TabulkaPlateb tabulka;
        const VysledekKontroly v = ZkontrolujExport(tabulka, TINI());
        QCOMPARE(v.druh, Druh::Zprava);
        QCOMPARE(v.titulek, QString());
        QCOMPARE(v.text, QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat."));
    }

    void radky_data()
    {
        QTest::addColumn<QChar>("desetinny");
        QTest::addColumn<QStringList>("radky"); // "ucet|kod|castka" per row
        QTest::addColumn<int>("druhDat");
        QTest::addColumn<QString>("varovani");   // empty: everything passes

        const QChar c = u',';
        const QString ok = QStringLiteral("19-123457|0800|1500,00");
        const QString velkyCelek = QStringLiteral("Součet částek je příliš velký. Soubor ABO pojme nejvýše "
                                                  "9 999 999 999 999,99 Kč. Rozdělte platby do více souborů.");
        const QString druhDat = QStringLiteral("V Nastavení je neplatný druh finanční operace (%1). Zvolte v "
                                               "Nastavení „Platby 1501“ nebo „Inkasa 1502“ a export opakujte.");

        QTest::newRow("tri radky projdou") << c << QStringList{ok, ok, ok} << 0 << "";
        QTest::newRow("inkasa projdou") << c << QStringList{ok} << 1 << "";
        QTest::newRow("prvni chyba vyhrava") << c << QStringList{"1|0800|abc", "|0800|1,00"} << 0
                                             << "V záznamu 1 je chybně uvedená částka!";
        QTest::newRow("druhy radek bez uctu") << c << QStringList{ok, "|0800|1,00"} << 0
                                              << "V záznamu 2 schází číslo účtu!";
        QTest::newRow("bez uctu i kodu") << c << QStringList{"||1,00"} << 0 << "V záznamu 1 schází číslo účtu!";
        QTest::newRow("ucet z mezer") << c << QStringList{" \t |0800|1,00"} << 0 << "V záznamu 1 schází číslo účtu!";
        QTest::newRow("kod z mezer") << c << QStringList{ok, "1|  |1,00"} << 0
                                     << "V záznamu 2 schází číslo směrový kód!";
        for (const char *spatna : {"0", "0,00", "-5,00", "abc", "", "0,001", "1,2,3"})
            QTest::newRow(qPrintable(QStringLiteral("castka '%1'").arg(QString::fromUtf8(spatna))))
                << c << QStringList{ok, QStringLiteral("1|0800|") + QString::fromUtf8(spatna)} << 0
                << "V záznamu 2 je chybně uvedená částka!";
        for (const char *dobra : {"1500,00", "1 500,00", "Kč 15,50", "1500", "0,005", "9999999999999,99"})
            QTest::newRow(qPrintable(QStringLiteral("castka '%1'").arg(QString::fromUtf8(dobra))))
                << c << QStringList{QStringLiteral("1|0800|") + QString::fromUtf8(dobra)} << 0 << "";
        QTest::newRow("desetinna tecka") << QChar(u'.') << QStringList{"1|0800|1,500.00", "1|0800|0.50"} << 0 << "";
        QTest::newRow("desetinna tecka, nula") << QChar(u'.') << QStringList{"1|0800|0.00"} << 0
                                               << "V záznamu 1 je chybně uvedená částka!";

        // What the 15-digit fields of the file cannot hold.
        QTest::newRow("castka 10^13") << c << QStringList{ok, "1|0800|10000000000000,00"} << 0
                                      << "V záznamu 2 je příliš velká částka. Soubor ABO pojme nejvýše "
                                         "9 999 999 999 999,99 Kč.";
        QTest::newRow("castka 10^13 po zaokrouhleni") << c << QStringList{"1|0800|9999999999999,995"} << 0
                                                      << "V záznamu 1 je příliš velká částka. Soubor ABO pojme "
                                                         "nejvýše 9 999 999 999 999,99 Kč.";
        QTest::newRow("velky soucet") << c << QStringList{"1|0800|6000000000000", "1|0800|4000000000000"} << 0
                                      << velkyCelek;
        QTest::newRow("radek ma prednost pred souctem")
            << c << QStringList{"1|0800|6000000000000", "1|0800|6000000000000", "|0800|1"} << 0
            << "V záznamu 3 schází číslo účtu!";
        QTest::newRow("druh dat 2") << c << QStringList{ok} << 2 << druhDat.arg(2);
        QTest::newRow("druh dat -1") << c << QStringList{ok} << -1 << druhDat.arg(-1);
        QTest::newRow("radek ma prednost pred nastavenim") << c << QStringList{"1|0800|0"} << 5
                                                           << "V záznamu 1 je chybně uvedená částka!";
    }

    void radky()
    {
        QFETCH(QChar, desetinny);
        QFETCH(QStringList, radky);
        QFETCH(int, druhDat);
        QFETCH(QString, varovani);
        FormatCisel::Nastav(desetinny, desetinny == u',' ? QChar(0x00A0) : QChar(u','));

        TabulkaPlateb tabulka;
        for (const QString &radek : radky) {
            const QStringList pole = radek.split(u'|');
            const int r = tabulka.PridejRadek();
            for (int s = 0; s < pole.size(); ++s)
                tabulka.NastavBunku(s + 1, r, pole[s]);
        }
        TINI nastaveni;
        nastaveni.DruhDat = druhDat;

        const VysledekKontroly v = ZkontrolujExport(tabulka, nastaveni);
        if (varovani.isEmpty()) {
            QCOMPARE(v.druh, Druh::VsePoradku);
            QCOMPARE(v.text, QString());
        } else {
            QCOMPARE(v.druh, Druh::Varovani);
            QCOMPARE(v.titulek, QStringLiteral("Pozor"));
            QCOMPARE(v.text, varovani);
        }
    }
};

QTEST_GUILESS_MAIN(TestKontrolaExportu)
#include "test_kontrola_exportu.moc"
