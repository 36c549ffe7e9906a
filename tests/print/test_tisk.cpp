// The printout's document and pages: what is read back from the ABO lines,
// the page breaks, and the same pages on every paged device.

#include "abo/VytvorABO.h"
#include "common/FormatCisel.h"
#include "import/NactiCSV.h"
#include "print/DokladDavky.h"
#include "print/PdfDokladu.h"
#include "print/TiskDokladu.h"
#include "print/PomocnikPdf.h"
#include "settings/Nastaveni.h"
#include "table/TabulkaPlateb.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The same settings file as the command-line tests, so the payer and account match those
// expectations.
TINI NastaveniPrikladu()
{
    return NactiNastaveniZeSouboru(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"));
}

// A document of pocet identical orders: row i pays 100 * i hellers (row 3 is 3,00 Kč), with VS
// 9000 + i and the message "Zpráva řádku i". celkemHalere is kept in step, so 45 rows total 103
// 500 hellers; with zero rows the document has none and totals 0.
DokladDavky DokladSRadky(int pocet)
{
    DokladDavky doklad;
    doklad.nazevPlatce = QStringLiteral("Pekárna Úsvit");
    doklad.ucetPlatce = QStringLiteral("2900123456");
    doklad.kodBankyPlatce = QStringLiteral("2010");
    doklad.datum = QDate(2026, 12, 14);
    for (int i = 1; i <= pocet; ++i) {
        RadekDokladu r;
        r.cislo = i;
        r.ucet = QStringLiteral("19-123457");
        r.kodBanky = QStringLiteral("0100");
        r.halere = 100 * i;
        r.variabilni = QString::number(9000 + i);
        r.zprava = QStringLiteral("Zpráva řádku %1").arg(i);
        doklad.radky.append(r);
        doklad.celkemHalere += r.halere;
    }
    return doklad;
}

// Returns the outcome instead of verifying it, so the callers wrap it in QVERIFY.
bool Zapis(const QString &cesta, const QByteArray &data)
{
    QFile f(cesta);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QSizeF PlochaA4()
{
    // The printable area of the page layout in points; PocetStran uses it to reckon the page count
    // before anything is drawn.
    return TiskDokladu::RozvrzeniStrany().paintRect(QPageLayout::Point).size();
}
} // namespace

class TestTisk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // The number format is global, so it is set once for every test here: a decimal comma and
        // U+00A0 as the grouping character.
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void castkaCesky_data()
    {
        QTest::addColumn<qint64>("halere");
        QTest::addColumn<QString>("text");
        // Rows cover zero, a sub-crown amount, the first grouping step, the largest 15-digit
        // heller value and a negative amount, whose sign comes before the grouped digits.
        QTest::newRow("nula") << qint64(0) << QStringLiteral("0,00");
        QTest::newRow("haléře") << qint64(5) << QStringLiteral("0,05");
        QTest::newRow("stovky") << qint64(25050) << QStringLiteral("250,50");
        QTest::newRow("tisíce") << qint64(175050) << QStringLiteral("1 750,50");
        QTest::newRow("milion") << qint64(100000000) << QStringLiteral("1 000 000,00");
        QTest::newRow("nejvíc") << qint64(999999999999999) << QStringLiteral("9 999 999 999 999,99");
        QTest::newRow("záporná") << qint64(-123456) << QStringLiteral("-1 234,56");
    }

    void castkaCesky()
    {
        QFETCH(qint64, halere);
        QFETCH(QString, text);
        QCOMPARE(CastkaCesky(halere), text);
    }

    // The worked example: every order as the composer writes it, the padding
    // taken off again.
    void dokladZTabulky()
    {
        TabulkaPlateb tabulka;
        NactiCSV(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.csv"), tabulka);
        const DokladDavky d = DokladZTabulky(tabulka, NastaveniPrikladu(), QDate(2026, 12, 13));
        QCOMPARE(d.nazevPlatce, QStringLiteral("Pekárna Úsvit"));
        QCOMPARE(d.ucetPlatce, QStringLiteral("2900123456"));
        QCOMPARE(d.kodBankyPlatce, QStringLiteral("2010"));
        QCOMPARE(d.datum, QDate(2026, 12, 13));
        QCOMPARE(d.celkemHalere, qint64(175050));
        QVERIFY(d.upozorneni.isEmpty());
        QCOMPARE(d.radky.size(), 2);

        const RadekDokladu &a = d.radky[0];
        QCOMPARE(a.cislo, 1);
        QVERIFY(a.maTvar);
        QCOMPARE(a.ucet, QStringLiteral("123456789"));
        QCOMPARE(a.kodBanky, QStringLiteral("0800"));
        // 150000 hellers is the example's 1 500,00 Kč.
        QCOMPARE(a.halere, qint64(150000));
        // The variable symbol loses its zero padding, while the constant one keeps its four digits
        // "0308".
        QCOMPARE(a.variabilni, QStringLiteral("2026001"));
        QCOMPARE(a.konstantni, QStringLiteral("0308"));
        QCOMPARE(a.specificky, QString());
        QCOMPARE(a.zprava, QStringLiteral("Faktura č. 2026001"));

        const RadekDokladu &b = d.radky[1];
        QCOMPARE(b.ucet, QStringLiteral("19-123457"));
        QCOMPARE(b.kodBanky, QStringLiteral("0100"));
        QCOMPARE(b.halere, qint64(25050));
        QCOMPARE(b.variabilni, QString());
        QCOMPARE(b.konstantni, QString());
        QCOMPARE(b.specificky, QStringLiteral("77"));
        QCOMPARE(b.zprava, QString());
    }

    // An edited preview: the printout says what the text says (its header's
    // account and date, the edited amount), and marks what is not an item.
    void dokladZUpravenehoTextu()
    {
        const QStringList text = {
            QStringLiteral("UHL1150127Pekarna Usvit       0000000000001001"),
            QStringLiteral("1 1501 001001 0300"),
            QStringLiteral("2 000019-0000123457 000000000175050 150127"),
            QStringLiteral("000000-0123456789 000000000160000 0002026001 0008000308   AV:Faktura č. 2026001"),
            QStringLiteral("tady byla platba"),
            QStringLiteral("3 +"),
            QStringLiteral("5 +")};
        const DokladDavky d = DokladZTextuABO(text, NastaveniPrikladu(), QDate(2026, 12, 13));
        QCOMPARE(d.ucetPlatce, QStringLiteral("19-123457"));
        QCOMPARE(d.kodBankyPlatce, QStringLiteral("0300"));
        // 150127 is read day, month, year: 15 January 2027, which takes the place of the date
        // passed in.
        QCOMPARE(d.datum, QDate(2027, 1, 15));
        QCOMPARE(d.radky.size(), 2);
        // The amount comes from the edited item line (160000), not from the header.
        QCOMPARE(d.radky[0].halere, qint64(160000));
        QVERIFY(!d.radky[1].maTvar);
        QCOMPARE(d.radky[1].varovani,
                 QStringList{QStringLiteral("Řádek 5 textu nemá tvar položky ABO: tady byla platba")});
        // Only the item that has the form counts: 160000, not the header's 175050.
        QCOMPARE(d.celkemHalere, qint64(160000));
        QCOMPARE(d.upozorneni, QStringList{QStringLiteral("Řádek 5 nemá tvar položky ABO.")});
    }

    // A text without a group header: the settings' account, no orders, and why.
    void textBezSkupiny()
    {
        // A single line with no group header: the settings supply the account and the passed date
        // stays.
        const DokladDavky d = DokladZTextuABO({QStringLiteral("nic")}, NastaveniPrikladu(), QDate(2026, 12, 13));
        QCOMPARE(d.ucetPlatce, QStringLiteral("2900123456"));
        QCOMPARE(d.datum, QDate(2026, 12, 13));
        QVERIFY(d.radky.isEmpty());
        QVERIFY(d.upozorneni.join(u'\n').contains(QStringLiteral("hlavičku skupiny")));
    }

    // Page breaks: the count reckoned beforehand is the count drawn, every
    // page says "strana N z M", and the signature places always come last.
    void strankovani_data()
    {
        QTest::addColumn<int>("radku");
        QTest::addColumn<int>("varovani");
        // Batch sizes from an empty document up to 200 rows, each without warnings; one more row
        // gives 60 rows three warnings apiece.
        for (const int n : {0, 1, 30, 33, 34, 38, 40, 60, 74, 75, 80, 200})
            QTest::addRow("%d", n) << n << 0;
        QTest::addRow("60 s varováními") << 60 << 3;
    }

    void strankovani()
    {
        QFETCH(int, radku);
        QFETCH(int, varovani);
        DokladDavky doklad = DokladSRadky(radku);
        // Warnings go on rows 0, 7, 14, …: 60 rows give 9 such rows, which is (60 + 6) / 7.
        for (qsizetype i = 0; i < doklad.radky.size(); i += 7)
            for (int v = 0; v < varovani; ++v)
                doklad.radky[i].varovani.append(QStringLiteral("Varování %1 řádku %2").arg(v).arg(i + 1));
        const QString cesta = m_slozka.filePath(QStringLiteral("strany.pdf"));
        QVERIFY(Zapis(cesta, PdfDokladu(doklad)));

        // The count reckoned from the A4 area must equal both pdfinfo's count and the pages
        // pdftotext splits by form feeds.
        const int stran = TiskDokladu(doklad).PocetStran(PlochaA4());
        QCOMPARE(StranPdf(cesta), stran);
        const QString text = BezMezer(TextPdf(cesta));
        const QStringList strany = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(strany.size(), stran);
        for (int n = 1; n <= stran; ++n)
            QVERIFY2(strany[n - 1].contains(QStringLiteral("strana %1 z %2").arg(n).arg(stran)), qPrintable(strany[n - 1]));
        QVERIFY(strany.last().contains(QStringLiteral("Vyhotovil:")));
        QVERIFY(strany.last().contains(QStringLiteral("Schválil:")));
        // The signature places appear exactly once.
        QCOMPARE(text.count(QStringLiteral("Vyhotovil:")), 1);
        // Each order once, in order; the column titles on every page with orders.
        qsizetype od = 0;
        for (int i = 1; i <= radku; ++i) {
            // The newline keeps "Zpráva řádku 1" from matching inside "Zpráva řádku 10"; the
            // search starts at the previous find, so the rows must appear in order.
            const qsizetype kde = text.indexOf(QStringLiteral("Zpráva řádku %1\n").arg(i), od);
            // Each find must lie beyond the last; only row 1 may be found at 0. A missing row
            // gives -1 and fails.
            QVERIFY2(kde > od || (i == 1 && kde >= 0), qPrintable(QString::number(i)));
            od = kde;
        }
        for (const QString &strana : strany)
            if (strana.contains(QStringLiteral("Zpráva řádku")))
                QVERIFY(strana.contains(QStringLiteral("Zpráva pro příjemce")));
        // Each warned row prints one "! Varování" line per warning: 60 rows with 3 give 9 * 3 =
        // 27.
        QCOMPARE(text.count(QStringLiteral("! Varování")), int((radku + 6) / 7) * varovani);
    }

    // What the bank gets is never cut, however wide its letters: the widest
    // message, account and amount are narrowed into their columns; only the
    // bank's name is shortened.
    void sirokeHodnotyCele()
    {
        DokladDavky doklad = DokladSRadky(1);
        RadekDokladu &r = doklad.radky[0];
        // 35 of the widest letter: the full length an ABO message can carry.
        r.zprava = QString(35, u'W');
        r.ucet = QStringLiteral("999999-9999999999");
        // The largest 15-digit heller value, printed as "9 999 999 999 999,99".
        r.halere = 999999999999999;
        r.variabilni = QStringLiteral("9999999999");
        r.konstantni = QStringLiteral("9999");
        r.specificky = QStringLiteral("9999999999");
        r.nazevBanky = QStringLiteral("Banka s velmi dlouhým názvem, který se do sloupce nevejde, a.s.");
        const QString cesta = m_slozka.filePath(QStringLiteral("siroke.pdf"));
        QVERIFY(Zapis(cesta, PdfDokladu(doklad)));
        const QString text = BezMezer(TextPdf(cesta));
        QVERIFY2(text.contains(QStringLiteral("1. 999999-9999999999/0100 Banka s velmi dlouhým")), qPrintable(text));
        // The ellipsis ends the shortened bank name just before the amount; everything after it
        // must appear in full.
        QVERIFY2(text.contains(QStringLiteral("… 9 999 999 999 999,99 9999999999 9999 9999999999 ") + QString(35, u'W')
                               + u'\n'),
                 qPrintable(text));
    }

    // The pages on a QPrinter at another resolution are the pages of the PDF
    // writer: the layout does not depend on the device.
    void stejneNaKazdemZarizeni()
    {
        const DokladDavky doklad = DokladSRadky(45);
        const QString zPdf = m_slozka.filePath(QStringLiteral("zapisovac.pdf"));
        QVERIFY(Zapis(zPdf, PdfDokladu(doklad)));

        const QString zTiskarny = m_slozka.filePath(QStringLiteral("tiskarna.pdf"));
        {
            // The resolution is set explicitly, so the pages come from a device other than
            // PdfDokladu's writer.
            QPrinter tiskarna(QPrinter::HighResolution);
            tiskarna.setOutputFormat(QPrinter::PdfFormat);
            tiskarna.setResolution(300);
            tiskarna.setOutputFileName(zTiskarny);
            tiskarna.setPageLayout(TiskDokladu::RozvrzeniStrany());
            // The block ends the printer's life before its file is read back.
            TiskDokladu(doklad).Kresli(tiskarna);
        }
        QCOMPARE(StranPdf(zTiskarny), StranPdf(zPdf));
        // The same words on the same lines of the same pages; pdftotext's
        // column spacing follows sub-point differences in glyph placement.
        QCOMPARE(BezMezer(TextPdf(zTiskarny)), BezMezer(TextPdf(zPdf)));
        // The PDF writer's pages must be A4.
        QVERIFY(InfoPdf(zPdf).contains(QStringLiteral("(A4)")));
    }
};

// QTEST_MAIN, not the guiless variant used for the command-line tests: drawing text onto
// QPdfWriter and QPrinter needs a GUI application.
QTEST_MAIN(TestTisk)
#include "test_tisk.moc"
