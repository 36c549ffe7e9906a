// velmora-abo print: the printout as PDF without a display, read back with
// poppler-utils.

#include "print/PomocnikPdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The outcome of one run of the program: stav is the exit code, stays -1 when the run did not
// finish within the wait, and is -2 when the process crashed; chyby holds its standard error read
// as UTF-8.
struct Beh
{
    int stav = -1;
    QString chyby;
};

// Runs VELMORA_ABO with the given arguments and waits up to 120 s; on a timeout it returns a
// default Beh, so stav is -1 and chyby is empty. Standard output is not kept: the tests judge a
// run only by its exit status, its error text and the files it leaves.
Beh Spust(const QStringList &argumenty, const QProcessEnvironment &prostredi = QProcessEnvironment::systemEnvironment())
{
    QProcess proces;
    QProcessEnvironment p = prostredi;
    // Inserted after the copy, so the Czech locale overrides whatever the passed environment
    // holds, including the one bezDispleje builds; the Czech messages the tests compare depend on
    // it.
    p.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    proces.setProcessEnvironment(p);
    proces.start(QStringLiteral(VELMORA_ABO), argumenty);
    if (!proces.waitForFinished(120000))
        return {};
    Beh beh;
    // A crash maps to -2, which none of the expected codes 0, 1 and 2 can equal, nor the -1 of a
    // timeout.
    beh.stav = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -2;
    beh.chyby = QString::fromUtf8(proces.readAllStandardError());
    return beh;
}

QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    // An unreadable or missing file gives an empty array, so a comparison with expected content
    // fails instead of aborting the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Zapis(const QString &cesta, const QByteArray &data)
{
    QFile f(cesta);
    // QVERIFY and QCOMPARE here return from this helper only; the failure is still recorded, and
    // the calling test continues.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QString Data(const QString &nazev)
{
    // The test-data folder comes from the VELMORA_TESTDATA string literal, joined by literal
    // concatenation.
    return QStringLiteral(VELMORA_TESTDATA "/") + nazev;
}

// Groups the whole part of a CSV amount in threes, as the printout shows it: "7856111,97" has cela
// "7856111"; a space goes in at 4, then at 1, giving "7 856 111,97". The amount must contain a
// comma.
QString Seskup(const QString &castka)
{
    const qsizetype carka = castka.indexOf(u',');
    QString cela = castka.first(carka);
    // Walking from the right keeps the positions still to visit valid after each insertion; i > 0
    // stops a leading space, so "250,50" stays as it is.
    for (qsizetype i = cela.size() - 3; i > 0; i -= 3)
        cela.insert(i, u' ');
    return cela + castka.sliced(carka);
}
} // namespace

class TestCliTisk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    // Every print and export run in this class uses this one settings file, which supplies the
    // payer.
    QString m_nastaveni = Data(QStringLiteral("cli/priklad.ini"));

private slots:
    // All outputs go into this temporary folder, which is removed when the test object is
    // destroyed.
    void initTestCase() { QVERIFY(m_slozka.isValid()); }

    // The worked example: every value of the batch, the payer, the total,
    // the page number and the signature places.
    void priklad()
    {
        const QString cil = m_slozka.filePath(QStringLiteral("priklad.pdf"));
        const Beh beh = Spust({"print", "--date", "2026-12-13", "--settings", m_nastaveni, "--output", cil,
                               Data(QStringLiteral("cli/priklad.csv"))});
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);
        // Runs of blanks are collapsed, so a value's neighbours are checked regardless of
        // pdftotext's column widths.
        const QString text = BezMezer(TextPdf(cil));
        for (const char *hodnota :
             {"Příkaz k úhradě – hromadný", "Plátce: Pekárna Úsvit", "Účet plátce: 2900123456/2010 (Fio banka, a.s.)",
              "Datum splatnosti: 13. 12. 2026", "Počet příkazů: 2, celkem 1 750,50 Kč",
              // The example's first account fails the check digits: marked, not refused.
              "1. ! 123456789/0800 Česká spořitelna, a.s. 1 500,00 2026001 0308 Faktura č. 2026001\n"
              " ! číslo účtu 123456789 nesplňuje kontrolu číslic\n",
              "2. 19-123457/0100 Komerční banka, a.s. 250,50 77\n",
              "Celkem (2) 1 750,50", "Vyhotovil: Datum: Podpis:", "Schválil: Datum: Podpis:", "strana 1 z 1"})
            QVERIFY2(text.contains(QString::fromUtf8(hodnota)), hodnota);
        // pdfinfo must report exactly one page for the two orders.
        QCOMPARE(StranPdf(cil), 1);
    }

    // Sixty orders with accented, long messages: two A4 pages, each order's
    // values as the bank gets them (messages cut to the ABO's 35 characters),
    // the column titles on both pages, the fonts embedded.
    void dveStrany()
    {
        const QString vstup = Data(QStringLiteral("tisk/davka60.csv"));
        const QString cil = m_slozka.filePath(QStringLiteral("davka60.pdf"));
        const Beh beh = Spust({"print", "--date", "2026-12-14", "--settings", m_nastaveni, "--output", cil, vstup});
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);

        const QString info = InfoPdf(cil);
        // pdfinfo's field spacing is matched literally; 842 x 595 points is A4 in landscape.
        QVERIFY2(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)")), qPrintable(info));
        QCOMPARE(StranPdf(cil), 2);
        const QStringList fonty = FontyPdf(cil);
        QVERIFY(!fonty.isEmpty());
        for (const QString &font : fonty) {
            // name, type, encoding, then "emb sub uni": embedded is the first yes/no.
            const QStringList sloupce = font.simplified().split(u' ');
            // Columns are counted from the end, because a font's type can span two words ("CID
            // TrueType"), and the object ID takes two tokens; that leaves emb fifth from the end.
            QVERIFY2(sloupce.size() >= 6 && sloupce[sloupce.size() - 5] == u"yes", qPrintable(font));
        }

        const QString text = BezMezer(TextPdf(cil));
        // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after
        // the last one.
        const QStringList strany = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(strany.size(), 2);
        for (int n = 0; n < 2; ++n) {
            QVERIFY(strany[n].contains(QStringLiteral("Č. Účet příjemce Banka příjemce Částka Kč VS KS SS Zpráva pro příjemce")));
            QVERIFY(strany[n].contains(QStringLiteral("strana %1 z 2").arg(n + 1)));
        }
        QVERIFY(strany[1].contains(QStringLiteral("Vyhotovil:")));
        QVERIFY(strany[1].contains(QStringLiteral("Schválil:")));

        QFile csv(vstup);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // mid(1) skips the CSV heading line; the fields are tab-separated.
        const QStringList radky = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1);
        QCOMPARE(radky.size(), 60);
        for (int i = 0; i < radky.size(); ++i) {
            const QStringList pole = radky[i].split(u'\t');
            // The bank's name between the account and the amount, from the list.
            QString zbytek = QStringLiteral("%1 %2").arg(Seskup(pole[2]), pole[3]);
            for (const int k : {4, 5})
                if (!pole[k].isEmpty())
                    zbytek += u' ' + pole[k];
            // The message as the ABO carries it: at most 35 characters, then trimmed; the newline
            // pins it as the row's last value.
            zbytek += u' ' + pole[6].left(35).trimmed() + u'\n';
            // The row starts a line, after optional blanks, with "N. account/code"; any text on
            // that same line (the bank's name) may come before the escaped rest.
            const QRegularExpression ocekavany(
                QStringLiteral("(^|\n) *%1 [^\n]*%2")
                    .arg(QRegularExpression::escape(QStringLiteral("%1. %2/%3").arg(i + 1).arg(pole[0], pole[1])),
                         QRegularExpression::escape(zbytek)));
            QVERIFY2(text.contains(ocekavany), qPrintable(ocekavany.pattern()));
        }
        // The printed total must equal the sum of all sixty amounts, grouped in threes.
        QVERIFY(text.contains(QStringLiteral("Počet příkazů: 60, celkem 7 856 111,97 Kč")));
        QVERIFY(text.contains(QStringLiteral("Celkem (60) 7 856 111,97")));
    }

    // The payer's checks are marked on their rows, not refused.
    void varovani()
    {
        const QString cil = m_slozka.filePath(QStringLiteral("varovani.pdf"));
        const Beh beh = Spust({"print", "--date", "2026-12-14", "--settings", m_nastaveni, "--output", cil,
                               Data(QStringLiteral("tisk/varovani.csv"))});
        // Only the exit status is checked: warnings still leave it at 0.
        QCOMPARE(beh.stav, 0);
        const QString text = BezMezer(TextPdf(cil));
        for (const char *radek :
             {"2. ! 123456780/0800 Česká spořitelna, a.s. 200,00 2 spatny ucet\n ! číslo účtu 123456780 nesplňuje",
              "3. ! 19-123457/6100 neznámý kód banky 300,00 3 zruseny kod\n ! kód banky 6100 není v seznamu kódů bank",
              "4. ! 123456789/0800 Česká spořitelna, a.s. 100,00 1 znovu prvni\n ! ", "opakuje záznam 1",
              "Počet příkazů: 4, celkem 700,00 Kč"})
            QVERIFY2(text.contains(QString::fromUtf8(radek)), radek);
    }

    // A batch the export refuses is refused here with the same message, and
    // leaves the output as it was.
    void odmitnutaDavka_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QByteArray>("vstup");
        // Three refusals: an empty file, a second record without an account, and an amount that is
        // no number.
        QTest::newRow("prázdná") << "prazdna.csv" << QByteArray();
        QTest::newRow("bez účtu") << "bez-uctu.csv" << QByteArray("123\t0800\t1\n\t0800\t2\n");
        QTest::newRow("chybná částka") << "castka.csv" << QByteArray("123\t0800\tabc\n");
    }

    void odmitnutaDavka()
    {
        QFETCH(QString, nazev);
        QFETCH(QByteArray, vstup);
        const QString soubor = m_slozka.filePath(nazev);
        Zapis(soubor, vstup);
        const QString cil = m_slozka.filePath(QStringLiteral("odmitnuta.pdf"));
        // Known bytes in the output path show whether a refused run touched it.
        Zapis(cil, "puvodni");

        const Beh tisk = Spust({"print", "--settings", m_nastaveni, "--output", cil, soubor});
        // The export runs on the same input and output so that its error text can be compared with
        // print's.
        const Beh export_ = Spust({"export", "--settings", m_nastaveni, "--output", cil, soubor});
        // Status 1 marks a refused batch; misuse of the command line gives 2 (see chybnePouziti).
        QCOMPARE(tisk.stav, 1);
        QVERIFY(!tisk.chyby.isEmpty());
        QCOMPARE(tisk.chyby, export_.chyby);
        QCOMPARE(Obsah(cil), QByteArray("puvodni"));

        // Second half: with no output file present, a refused run must not create one.
        QFile::remove(cil);
        QCOMPARE(Spust({"print", "--settings", m_nastaveni, "--output", cil, soubor}).stav, 1);
        QVERIFY(!QFile::exists(cil));
    }

    void chybnePouziti_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("vZprave");
        const QString vstup = Data(QStringLiteral("cli/priklad.csv"));
        QTest::newRow("bez výstupu") << QStringList{"print", vstup} << "--output se souborem PDF";
        QTest::newRow("prázdný výstup") << QStringList{"print", "--output=", vstup} << "--output";
        QTest::newRow("token") << QStringList{"print", "--token-file", "t", "--output", "a.pdf", vstup} << "--token-file";
    }

    void chybnePouziti()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, vZprave);
        const Beh beh = Spust(argumenty);
        // Every misuse must exit with 2, and its message must name the option involved.
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(vZprave), qPrintable(beh.chyby));
    }

    // A file cannot be created where a file stands in the folder's place:
    // a Czech message naming it, nothing changed.
    void nezapisovatelnyVystup()
    {
        // A regular file takes the folder's place, so no output under it can be created.
        const QString soubor = m_slozka.filePath(QStringLiteral("misto-slozky"));
        Zapis(soubor, "x");
        const Beh beh = Spust({"print", "--settings", m_nastaveni, "--output", soubor + "/davka.pdf",
                               Data(QStringLiteral("cli/priklad.csv"))});
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("davka.pdf")), qPrintable(beh.chyby));
        // The file standing in the folder's place keeps its single byte.
        QCOMPARE(Obsah(soubor), QByteArray("x"));
    }

    // Only print starts Qt's graphical part, and always offscreen: with a
    // platform that needs a display and none there, the other commands and
    // print itself still run.
    void bezDispleje()
    {
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        // xcb with no display variables: any command that tried to open that platform would fail.
        prostredi.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        prostredi.remove(QStringLiteral("DISPLAY"));
        prostredi.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const QString vstup = Data(QStringLiteral("cli/priklad.csv"));
        const QString abo = m_slozka.filePath(QStringLiteral("bez-displeje.abo"));
        const QString pdf = m_slozka.filePath(QStringLiteral("bez-displeje.pdf"));
        QCOMPARE(Spust({"export", "--settings", m_nastaveni, "--output", abo, vstup}, prostredi).stav, 0);
        // check-accounts reads only the CSV, without settings or output.
        QCOMPARE(Spust({"check-accounts", vstup}, prostredi).stav, 0);
        const Beh tisk = Spust({"print", "--settings", m_nastaveni, "--output", pdf, vstup}, prostredi);
        // print must still produce a one-page PDF with empty standard error, whatever platform the
        // environment asks for.
        QCOMPARE(tisk.chyby, QString());
        QCOMPARE(tisk.stav, 0);
        QCOMPARE(StranPdf(pdf), 1);
    }

    // velmora-abo goes without Qt's graphical part and hands print over to
    // velmora-abo-tisk beside it; without that program, a Czech message and
    // no file. The other commands never load the graphical part.
    void pomocnikTisku()
    {
#if !defined(Q_OS_LINUX)
        // Off Linux, velmora-abo holds the printout itself, so a missing helper program cannot be
        // tested.
        QSKIP("velmora-abo holds the printout itself here");
#endif
        const QString slozka = m_slozka.filePath(QStringLiteral("samotny"));
        QVERIFY(QDir().mkpath(slozka));
        // A lone copy in a new folder, where the helper program that normally sits beside
        // VELMORA_ABO is absent.
        const QString samotny = slozka + QStringLiteral("/velmora-abo");
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_ABO), samotny));
        const QString pdf = m_slozka.filePath(QStringLiteral("bez-pomocnika.pdf"));
        QProcess proces;
        // Started directly, without Spust, so the environment is inherited unchanged.
        proces.start(samotny, {"print", "--settings", m_nastaveni, "--output", pdf, Data(QStringLiteral("cli/priklad.csv"))});
        QVERIFY(proces.waitForFinished(60000));
        QCOMPARE(proces.exitCode(), 2);
        // The whole standard error must be this one Czech line.
        QCOMPARE(QString::fromUtf8(proces.readAllStandardError()),
                 QStringLiteral("Tisk do PDF není k dispozici: program velmora-abo-tisk u tohoto programu chybí nebo "
                                "nejde spustit.\n"));
        QVERIFY(!QFile::exists(pdf));

        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(VELMORA_ABO)});
        QVERIFY(ldd.waitForFinished(60000));
        const QByteArray knihovny = ldd.readAllStandardOutput();
        // ldd lists the shared libraries: Qt Core must be linked, Qt Gui must not.
        QVERIFY2(knihovny.contains("libQt6Core") && !knihovny.contains("libQt6Gui"), knihovny.constData());
    }
};

QTEST_GUILESS_MAIN(TestCliTisk)
#include "test_cli_tisk.moc"
