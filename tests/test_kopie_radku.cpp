// Copying cells of the payment table as order lines, and reading whole
// copied rows back through the paste.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "import/KopieRadku.h"
#include "import/VlozText.h"

#include <QTest>

#include "PomocnikImportu.h"
#include "PomocnikTabulky.h"

namespace {
// One bit per column, bit 0 being column 1: 0x7F selects all seven, 0x04 only the amount in column
// 3, and 0x06 the code and amount in columns 2 and 3.
constexpr quint8 CelyRadek = 0x7F;

// Each table column s takes field s-1 of the row, and value() gives an empty string where a row is
// shorter.
void Vypln(TabulkaPlateb &tabulka, const Radky &radky)
{
    for (const QStringList &r : radky) {
        TPolozka p;
        for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s)
            p.Pole(s) = r.value(s - 1);
        PridejPolozku(tabulka, p);
    }
}

// Rows as the paste leaves them: accounts without spaces, amounts
// normalised, messages without the accents it replaces.
const Radky PoVlozeni{
    {"19-1803729684", "0800", "12500,00", "2024105", "0308", "", "Faktura c. 2024105, kancelarske potreby"},
    {"35-3707634174", "2010", "899,90", "77120045", "0558", "1001", "Servis tiskarny"},
    {"8452341718", "0300", "15000,00", "", "", "", ""},
    {"6754793745", "5500", "0,00", "3321", "", "", "Zprava ô"},
};
} // namespace

class TestKopieRadku : public QObject
{
    Q_OBJECT

private slots:
    void init() { FormatCisel::Nastav(u',', u' '); }

    void text_data()
    {
        // Rows are numbered from 1, matching PocetZaznamu below.
        QTest::addColumn<QList<int>>("radky");  // row numbers
        QTest::addColumn<QList<int>>("pole");   // their field masks
        QTest::addColumn<QString>("text");

        QTest::newRow("cely radek") << QList<int>{2} << QList<int>{CelyRadek}
                                    << "35-3707634174\t2010\t899,90\t77120045\t0558\t1001\tServis tiskarny\n";
        QTest::newRow("jedna bunka") << QList<int>{1} << QList<int>{0x04} << "12500,00\n";
        QTest::newRow("obdelnik") << QList<int>{1, 3} << QList<int>{0x06, 0x06}
                                  << "0800\t12500,00\n0300\t15000,00\n";
        // Fields keep their columns: what one row lacks stays an empty field.
        QTest::newRow("nesouvisly vyber") << QList<int>{1, 4} << QList<int>{0x01, 0x04}
                                          << "19-1803729684\t\t\n\t\t0,00\n";
        // Empty trailing fields are still separated by tabs, so each copied line keeps every
        // selected column.
        QTest::newRow("prazdne pole na konci") << QList<int>{3} << QList<int>{CelyRadek}
                                               << "8452341718\t0300\t15000,00\t\t\t\t\n";
        // A mask with no bits yields an empty string, not even a newline.
        QTest::newRow("nic") << QList<int>{1} << QList<int>{0} << "";
    }

    void text()
    {
        QFETCH(QList<int>, radky);
        QFETCH(QList<int>, pole);
        QFETCH(QString, text);
        TabulkaPlateb tabulka;
        Vypln(tabulka, PoVlozeni);
        std::vector<VybranyRadek> vyber;
        for (int i = 0; i < radky.size(); ++i)
            vyber.push_back({radky[i], quint8(pole[i])});
        QCOMPARE(RadkyProSchranku(tabulka, vyber), text);
    }

    void bunkaSeZlomemZustaneNaRadku()
    {
        TabulkaPlateb tabulka;
        // A tab, CRLF, LF and CR inside the message each become spaces in the copy, with CRLF
        // giving two, as in "radky  a".
        Vypln(tabulka, {{"123", "0800", "1,00", "", "", "", "dva\tradky\r\na\nkonec\r"}});
        const QString text = RadkyProSchranku(tabulka, {{1, CelyRadek}});
        QCOMPARE(text, QStringLiteral("123\t0800\t1,00\t\t\t\tdva radky  a konec \n"));
        // The text is pasted into a table that already holds row 1, so the pasted row becomes row
        // 2, where the trailing space from the final CR is gone and the amount is unchanged.
        VlozText(text, tabulka);
        QCOMPARE(tabulka.Polozka(2).Zprava, QStringLiteral("dva radky  a konec"));
        QCOMPARE(tabulka.Polozka(2).Castka, QStringLiteral("1,00"));
    }

    void celeRadkyZpetVlozenim()
    {
        TabulkaPlateb tabulka;
        Vypln(tabulka, PoVlozeni);
        std::vector<VybranyRadek> vyber;
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
            vyber.push_back({r, CelyRadek});
        // The test expects VlozText to return false here and the table to hold the four rows
        // twice, so copying whole rows and pasting them back reproduces each row exactly.
        QVERIFY(!VlozText(RadkyProSchranku(tabulka, vyber), tabulka));
        QCOMPARE(Obsah(tabulka), PoVlozeni + PoVlozeni);
    }
};

QTEST_GUILESS_MAIN(TestKopieRadku)
#include "test_kopie_radku.moc"
