/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output and standard error against expected bytes and Czech messages. Spust is the single path to
 * the program: it sets the locale, gives each run a fresh data folder unless the caller chose one,
 * feeds standard input and collects a Beh. The test class shares one scratch folder across all
 * slots, so each slot writes files under its own names. Exit status 0 means the file was written,
 * 1 a refused batch or settings, and 2 a usage, input or output error. In every refusal case a
 * pre-filled output file must stay unchanged.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "PomocnikSouboru.h"

namespace {
// Result of one run of the program, filled only when the process both started and finished in
// time.
struct Beh
{
    // Stays -1 when the process failed to start or ran past 60 s; Spust sets -2 when it crashed
    // instead of exiting normally.
    int stav = -1;
    // Raw standard output bytes; empty when the run redirected standard output to a file.
    QByteArray vystup;
    // Standard error decoded as UTF-8, so tests can compare whole Czech messages.
    QString chyby;
};

// `vystup`: a file to take standard output instead of the test.
Beh Spust(const QStringList &argumenty, const QByteArray &vstup = {},
          const QString &locale = QStringLiteral("cs_CZ.UTF-8"), const QString &vystup = {},
          QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment())
{
    QProcess proces;
    if (!vystup.isEmpty())
        proces.setStandardOutputFile(vystup);
    // LC_ALL decides the locale for the child; the default Czech locale matters because the tests
    // compare Czech texts, and a run under C.UTF-8 shows the output does not follow the locale.
    prostredi.insert(QStringLiteral("LC_ALL"), locale);
    // Every run a fresh data folder: the journal of an earlier run would make
    // the same batch a repeat, warned about on standard error. A data folder
    // the caller chose itself (a bank-code list in it) is kept.
    static QTemporaryDir data;
    // Counts runs for the whole test process, so each run gets its own numbered subfolder: the
    // first run uses data/1, the second data/2.
    static int cislo = 0;
    // A new folder is assigned only when the caller left XDG_DATA_HOME as inherited from the test
    // process; a caller-supplied folder differs and is passed through untouched.
    if (prostredi.value(QStringLiteral("XDG_DATA_HOME")) == qEnvironmentVariable("XDG_DATA_HOME"))
        prostredi.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QString::number(++cislo)));
    proces.setProcessEnvironment(prostredi);
    proces.start(QStringLiteral(VELMORA_ABO), argumenty);
    // Returns a default Beh with stav -1, so the following QCOMPARE on stav fails instead of the
    // test hanging.
    if (!proces.waitForStarted())
        return {};
    // Input is written before the channel closes, so a program reading "-" sees the whole batch
    // and then end of file; empty input gives an immediately closed standard input.
    proces.write(vstup);
    proces.closeWriteChannel();
    // Waits at most 60000 ms; a hung program yields stav -1, not a blocked test run.
    if (!proces.waitForFinished(60000))
        return {};
    Beh beh;
    // The exit code is read only after a normal exit, because after a crash it carries no meaning.
    beh.stav = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -2;
    beh.vystup = proces.readAllStandardOutput();
    beh.chyby = QString::fromUtf8(proces.readAllStandardError());
    return beh;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Data(const char *nazev)
{
    // Test input files live in the cli subfolder of the test data folder, reached through the
    // VELMORA_TESTDATA prefix.
    return QStringLiteral(VELMORA_TESTDATA "/cli/") + QLatin1String(nazev);
}

// The exact standard error expected for priklad.csv, whose first account fails its check digits.
const QString VarovaniPrikladu = QStringLiteral("Záznam 1: číslo účtu 123456789 nesplňuje kontrolu číslic\n");

} // namespace

// Each slot starts the program through Spust and checks its status, output and messages. m_slozka
// is shared by every slot, so files written there carry distinct names per slot.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every slot; all comparisons with m_priklad rely on the reference file
    // loading here and not being empty.
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        m_nastaveni = Data("priklad.ini");
        m_priklad = Obsah(Data("priklad.abo"));
        QVERIFY(!m_priklad.isEmpty());
    }

    void prikladNaStandardniVystup()
    {
        // The date is fixed, so the output can match the stored reference byte for byte.
        const Beh beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, Data("priklad.csv")});
        // The example's first account fails its check digits: a warning, and
        // the file all the same.
        QCOMPARE(beh.chyby, VarovaniPrikladu);
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.vystup, m_priklad);
    }

    void prikladDoSouboruAZeVstupu()
    {
        const QString cil = m_slozka.filePath(QStringLiteral("davka.abo"));
        // The same table comes through standard input as "-"; with no file extension to go by,
        // --format csv names the format. This run also uses the --date=value form.
        Beh beh = Spust({"export", "--format", "csv", "--date=2026-12-13", "--settings", m_nastaveni, "--output",
                         cil, "-"},
                        Obsah(Data("priklad.csv")));
        QCOMPARE(beh.stav, 0);
        // With --output given, nothing may reach standard output.
        QVERIFY(beh.vystup.isEmpty());
        QCOMPARE(Obsah(cil), m_priklad);

        // The same bytes whatever the decimal separator of the environment.
        beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, Data("priklad.csv")}, {},
                    QStringLiteral("C.UTF-8"));
        // A C.UTF-8 run must give the same exit status and bytes as the Czech one.
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.vystup, m_priklad);
    }

    // Adds one row per file in the examples folder, so a newly shipped example is tested
    // automatically; an empty folder yields no rows.
    void priklady_data()
    {
        QTest::addColumn<QString>("soubor");
        const QDir priklady(QStringLiteral(VELMORA_EXAMPLES));
        for (const QString &nazev : priklady.entryList(QDir::Files))
            QTest::newRow(qPrintable(nazev)) << priklady.filePath(nazev);
    }

    void priklady()
    {
        QFETCH(QString, soubor);
        // A journal of its own: the examples hold the same orders, and a repeat
        // would be a warning on standard error.
        QTemporaryDir denik;
        // --journal points at a per-row temporary file, so orders repeated across examples are
        // never seen as repeats.
        Beh beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, "--journal",
                         denik.filePath(QStringLiteral("denik.sqlite")), soubor});
        // Every example must export with no warning at all.
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);
        const QList<QByteArray> radky = beh.vystup.split('\n');
        // Split on '\n' leaves an empty last element after the final newline, so 7 elements means
        // at least six written lines.
        QVERIFY(radky.size() >= 7);
        QVERIFY(beh.vystup.startsWith("UHL1131226Pekarna Usvit"));
        // The file's lines end in CRLF, checked here on the closing lines.
        QVERIFY(beh.vystup.endsWith("3 +\r\n5 +\r\n"));

        // Each example is also checked with check-accounts. Its output uses plain '\n' line ends,
        // and no account may be reported as CHYBNÝ.
        beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        QVERIFY(beh.vystup.startsWith(QStringLiteral("1. Účet ").toUtf8()));
        QVERIFY(!beh.vystup.contains('\r'));
        QVERIFY(!beh.vystup.contains(QStringLiteral("CHYBNÝ").toUtf8()));
    }

    // Each row gives the input file name, whose extension selects the format, then the file
    // content and a fragment the refusal message must contain.
    void odmitnutaDavka_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QByteArray>("vstup");
        QTest::addColumn<QString>("zprava");

        QTest::newRow("prazdny soubor") << "vstup.csv" << QByteArray()
                                        << "Tabulka neobsahuje ani jeden záznam. Není co exportovat.";
        // A header row alone counts as no records, with the same message as an empty file.
        QTest::newRow("jen hlavicka") << "vstup.csv" << QByteArray("CisloUctu\tSmerovyKod\r\n")
                                      << "Tabulka neobsahuje ani jeden záznam. Není co exportovat.";
        // In the XML case, the second record's account holds only a space and is treated as
        // missing.
        QTest::newRow("bez uctu") << "vstup.xml"
                                  << QByteArray("<d><zaznam><CisloUctu>1</CisloUctu><SmerovyKod>0800</SmerovyKod>"
                                                "<Castka>1</Castka></zaznam><zaznam><CisloUctu> </CisloUctu>"
                                                "<SmerovyKod>0800</SmerovyKod><Castka>1</Castka></zaznam></d>")
                                  << "V záznamu 2 schází číslo účtu!";
        QTest::newRow("spatna castka") << "vstup.csv" << QByteArray("123\t0800\tabc\n")
                                       << "V záznamu 1 je chybně uvedená částka!";

        // A line that starts with a tab has no account: no field moves left.
        QTest::newRow("tabulator na zacatku") << "vstup.csv"
                                              << QByteArray("19-123457\t0800\t1\n\t0600\t300\t2025006\t\t\tchybí účet\r\n")
                                              << "V záznamu 2 schází číslo účtu!";
        // Fields the file would not hold as written, the row named.
        const QByteArray ok("19-123457\t0800\t1500,00\n");
        // Each row puts a valid first record before the faulty one, so the message must name
        // record 2.
        QTest::newRow("VS 20 cislic") << "vstup.csv" << ok + "1\t0800\t1\t12345678901234567890\n"
                                      << "V záznamu 2 je variabilní symbol „12345678901234567890“ chybný";
        QTest::newRow("SS 11 cislic") << "vstup.csv" << ok + "1\t0800\t1\t\t\t12345678901\n"
                                      << "V záznamu 2 je specifický symbol „12345678901“ chybný";
        QTest::newRow("kod 08000") << "vstup.csv" << ok + "1\t08000\t1\n"
                                   << "V záznamu 2 je směrový kód „08000“ chybný";
        // The account contains U+2028 LINE SEPARATOR, and the message shows it as a space, keeping
        // the error on one line.
        QTest::newRow("ucet s oddelovacem radku") << "vstup.csv" << ok + "19\xE2\x80\xA8-180372968\t0800\t1\n"
                                                  << "V záznamu 2 je číslo účtu „19 -180372968“ zapsáno chybně";
        // The account's own /0800 suffix disagrees with the bank code column 0100, so the batch is
        // refused.
        QTest::newRow("ucet s jinym kodem") << "vstup.csv" << ok + "12345678990/0800\t0100\t1\n"
                                            << "V záznamu 2 uvádí číslo účtu „12345678990/0800“ jiný kód banky";
        QTest::newRow("ucet 17 cislic") << "vstup.csv" << ok + "12345678901234567\t0100\t1\n"
                                        << "V záznamu 2 je číslo účtu „12345678901234567“ zapsáno chybně";
        // Texts that are no amount: each paid its digits before.
        for (const char *castka : {"1500+300", "2x500", "100 EUR", "1500 (záloha 50%)"})
            QTest::newRow(castka) << "vstup.csv" << ok + "1\t0800\t" + castka + "\n"
                                  << QStringLiteral("V záznamu 2 není částka „%1“ zapsána jako číslo")
                                         .arg(QString::fromUtf8(castka));
        // The JSON reader applies the same amount check as the table reader.
        QTest::newRow("castka v JSON") << "vstup.json" << QByteArray(R"([{"CisloUctu":"1","SmerovyKod":"0800","Castka":"2x500"}])")
                                       << "V záznamu 1 není částka „2x500“ zapsána jako číslo";
    }

    // The sender's own account and bank code go into the headers.
    void odmitnutyOdesilatel_data()
    {
        QTest::addColumn<QByteArray>("nastaveni");
        QTest::addColumn<QString>("zprava");

        // Rows hold whole settings files in INI form with CRLF line ends, each with one fault in
        // the sender's data.
        QTest::newRow("kod s mezerou") << QByteArray("[Konfigurace]\r\nCisloUctu=2900123456\r\nSmerovyKod=20 10\r\n")
                                       << "V Nastavení je směrový kód vaší banky „20 10“ chybný: musí mít přesně 4 "
                                          "číslice. Opravte ho v Nastavení a export opakujte.";
        QTest::newRow("bez uctu") << QByteArray("[Konfigurace]\r\nCisloUctu=\r\nSmerovyKod=2010\r\n")
                                  << "V Nastavení chybí číslo vašeho účtu. Doplňte ho v Nastavení a export opakujte.";
    }

    // The settings file is rewritten per row, and the output is pre-filled with "puvodni" so the
    // test can show that a refused export leaves an existing file as it was.
    void odmitnutyOdesilatel()
    {
        QFETCH(QByteArray, nastaveni);
        QFETCH(QString, zprava);
        const QString ini = m_slozka.filePath(QStringLiteral("odesilatel.ini"));
        Zapis(ini, nastaveni);
        const QString cil = m_slozka.filePath(QStringLiteral("odesilatel.abo"));
        Zapis(cil, "puvodni");
        // No --date is given; the sender check must refuse the batch anyway, with exit status 1.
        const Beh beh = Spust({"export", "--settings", ini, "--output", cil, Data("priklad.csv")});
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(zprava), qPrintable(beh.chyby));
        QCOMPARE(Obsah(cil), QByteArray("puvodni"));
    }

    // Like the sender test, but for faults in the records: exit status 1, nothing on standard
    // output, and the old output file untouched.
    void odmitnutaDavka()
    {
        QFETCH(QString, nazev);
        QFETCH(QByteArray, vstup);
        QFETCH(QString, zprava);
        const QString soubor = m_slozka.filePath(nazev);
        Zapis(soubor, vstup);
        const QString cil = m_slozka.filePath(QStringLiteral("odmitnuta.abo"));
        Zapis(cil, "puvodni");

        const Beh beh = Spust({"export", "--settings", m_nastaveni, "--output", cil, soubor});
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(zprava), qPrintable(beh.chyby));
        QVERIFY(beh.vystup.isEmpty());
        QCOMPARE(Obsah(cil), QByteArray("puvodni"));
    }

    // The data function itself writes the malformed XML and the unknown-extension file into
    // m_slozka, so they exist before any row runs. Each row gives arguments and a fragment the
    // message must contain.
    void chybnePouzitiAVstup_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("vZprave");

        const QString chybneXml = m_slozka.filePath(QStringLiteral("chybny.xml"));
        Zapis(chybneXml, "<davka><zaznam><Castka>1</Castka></zaznam>");
        const QString neznama = m_slozka.filePath(QStringLiteral("davka.dat"));
        Zapis(neznama, "123\t0800\t1\n");

        QTest::newRow("bez prikazu") << QStringList{} << "příkaz";
        QTest::newRow("neznamy prikaz") << QStringList{"import", "a.csv"} << "import";
        QTest::newRow("neznama volba") << QStringList{"export", "--barva", "x", "a.csv"} << "--barva";
        // --date belongs to export only; check-accounts must refuse it.
        QTest::newRow("datum u kontroly") << QStringList{"check-accounts", "--date", "2026-01-01", "a.csv"} << "--date";
        QTest::newRow("spatne datum") << QStringList{"export", "--date", "13.12.2026", "a.csv"} << "13.12.2026";
        QTest::newRow("spatny format") << QStringList{"export", "--format", "ods", "a.csv"} << "ods";
        // The .dat extension is not recognized, and the message names the file.
        QTest::newRow("neznama pripona") << QStringList{"export", neznama} << "davka.dat";
        QTest::newRow("bez vstupu") << QStringList{"export"} << "vstupní";
        QTest::newRow("neexistujici soubor") << QStringList{"export", m_slozka.filePath("nic.csv")} << "nic.csv";
        QTest::newRow("nespravne xml") << QStringList{"export", chybneXml} << "chybny.xml";
        // The shipped program refuses these before anything could leave the machine.
        const QString verejnyToken = m_slozka.filePath(QStringLiteral("token-pro-vsechny"));
        // The token file is readable by other users, so the program must ask for chmod 600 before
        // doing anything.
        Zapis(verejnyToken, QByteArray(64, 'a'));
        QFile::setPermissions(verejnyToken, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QTest::newRow("upload bez tokenu") << QStringList{"upload", Data("priklad.csv")} << "--token-file";
        // --output is refused for upload even with a token file given.
        QTest::newRow("upload s vystupem") << QStringList{"upload", "--output", "x.abo", "--token-file", verejnyToken,
                                                          Data("priklad.csv")}
                                           << "--output";
        QTest::newRow("token citelny pro ostatni") << QStringList{"upload", "--token-file", verejnyToken, Data("priklad.csv")}
                                                   << "chmod 600";
        // /dev/zero is refused as not a regular file before any reading starts.
        QTest::newRow("zarizeni") << QStringList{"export", "--format", "csv", "/dev/zero"}
                                  << "„/dev/zero“ nelze otevřít pro čtení: není to obyčejný soubor.";
    }

    void chybnePouzitiAVstup()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, vZprave);
        const Beh beh = Spust(argumenty);
        // Every usage or input error gives exit status 2 and leaves standard output empty.
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(vZprave), qPrintable(beh.chyby));
        QVERIFY(beh.vystup.isEmpty());
    }

    void nezapisovatelnyVystup()
    {
        // A regular file stands where a folder is expected, so the output path under it cannot be
        // created.
        const QString soubor = m_slozka.filePath(QStringLiteral("misto-slozky"));
        Zapis(soubor, "x");
        const Beh beh = Spust({"export", "--settings", m_nastaveni, "--output", soubor + "/davka.abo",
                               Data("priklad.csv")});
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("davka.abo")), qPrintable(beh.chyby));
        // Exit status 2, and the blocking file keeps its content.
        QCOMPARE(Obsah(soubor), QByteArray("x"));
    }

    // A full disk behind standard output is an error with a message, not a
    // silent success or a bare exit status.
    void plnyStandardniVystup_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        // Covers export, check-accounts and help, since each writes its result to standard output.
        QTest::newRow("export") << QStringList{"export", "--settings", m_nastaveni, Data("priklad.csv")};
        QTest::newRow("kontrola uctu") << QStringList{"check-accounts", Data("priklad.csv")};
        QTest::newRow("napoveda") << QStringList{"--help"};
    }

    void plnyStandardniVystup()
    {
        QFETCH(QStringList, argumenty);
        // Standard output goes to /dev/full, where every write fails with no space left.
        const Beh beh = Spust(argumenty, {}, QStringLiteral("cs_CZ.UTF-8"), QStringLiteral("/dev/full"));
        QCOMPARE(beh.stav, 2);
        // The message must name standard output as the failed target.
        QVERIFY2(beh.chyby.contains(QStringLiteral("standardní výstup")), qPrintable(beh.chyby));
        // The reason in Czech, not the system's "No space left on device".
        QVERIFY2(beh.chyby.contains(QStringLiteral("disk je plný")), qPrintable(beh.chyby));
        QVERIFY2(!beh.chyby.contains(QStringLiteral("space")), qPrintable(beh.chyby));
    }

    // Accounts are echoed padded to a 6-digit prefix and a 10-digit number, so 35-1234567899
    // appears as 000035-1234567899. A failed check prints CHYBNÝ yet still exits 0; an empty file
    // exits 1.
    void kontrolaUctu()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("ucty.csv"));
        Zapis(soubor, "35-1234567899\t0800\t1\n1234567890\t0800\t1\n");
        Beh beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup),
                 QStringLiteral("1. Účet 000035-1234567899 je OK\n2. Účet 000000-1234567890 je CHYBNÝ\n"));

        Zapis(soubor, "");
        beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 1);
        QVERIFY(beh.chyby.contains(QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co kontrolovat.")));
    }

    // A line break, separator or noncharacter inside an account number is
    // echoed as a space: one line per row.
    void kontrolaUctuJedenRadekNaZaznam()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("ucty_zalomeni.csv"));
        // The three rows carry U+2028, U+0085 and the noncharacter U+FDD0 inside the account.
        Zapis(soubor, QString::fromUtf16(u"35-12345\u202867899\t0800\t1\n"
                                         u"12\u008534\t0800\t1\n"
                                         u"1\uFDD02\t0800\t1\n")
                          .toUtf8());
        const Beh beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        // The number part is padded to ten characters with the odd character shown as a space, so
        // 1, U+FDD0, 2 appears as 00000001 2.
        QCOMPARE(QString::fromUtf8(beh.vystup),
                 QStringLiteral("1. Účet 000035-12345 6789 obsahuje nepovolené znaky\n"
                                "2. Účet 000000-0000012 34 obsahuje nepovolené znaky\n"
                                "3. Účet 000000-00000001 2 obsahuje nepovolené znaky\n"));
    }

    // Warnings before export: one line per row on standard error, the file
    // written all the same; --strict refuses the batch instead.
    void varovaniPredExportem()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("varovani.csv"));
        // Row 2 has the unknown bank code 4000 and row 3 fails the check digits. Row 4 repeats row
        // 1 written differently (full prefix with /0800, code 800, amount 100, symbol 0001), so
        // records are normalized before the comparison.
        Zapis(soubor, "19-2000145399\t0800\t100,00\t1\n"
                      "19-2000145399\t4000\t100,00\t1\n"
                      "19-2000145398\t0800\t5,00\t2\n"
                      "000019-2000145399/0800\t800\t100\t0001\n");
        const QString varovani = QStringLiteral(
            "Záznam 2: kód banky 4000 není v seznamu kódů bank (vestavěný seznam, stav k 4. 1. 2026)\n"
            "Záznam 3: číslo účtu 19-2000145398 nesplňuje kontrolu číslic\n"
            "Záznam 4: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)\n");
        const QString cil = m_slozka.filePath(QStringLiteral("varovani.abo"));
        Beh beh = Spust({"export", "--settings", m_nastaveni, "--output", cil, soubor});
        QCOMPARE(beh.chyby, varovani);
        QCOMPARE(beh.stav, 0);
        // Warnings do not stop the export; the file is still written.
        QVERIFY(Obsah(cil).startsWith("UHL1"));

        Zapis(cil, "puvodni");
        // --strict is tried before the settings with an output file, and after them with standard
        // output; both forms must refuse.
        for (const QStringList &argumenty : {QStringList{"export", "--strict", "--settings", m_nastaveni, "--output", cil, soubor},
                                             QStringList{"export", "--settings", m_nastaveni, "--strict", soubor}}) {
            beh = Spust(argumenty);
            QCOMPARE(beh.stav, 1);
            // The summary counts the three warned records after the warnings themselves.
            QCOMPARE(beh.chyby, varovani + QStringLiteral("Dávka má varování u 3 záznamů; s volbou --strict se nic "
                                                          "nezapisuje ani neodesílá.\n"));
            QVERIFY(beh.vystup.isEmpty());
            QCOMPARE(Obsah(cil), QByteArray("puvodni"));
        }

        // Without a warning --strict changes nothing.
        Zapis(soubor, "19-2000145399\t0800\t100,00\t1\n");
        beh = Spust({"export", "--strict", "--settings", m_nastaveni, "--output", cil, soubor});
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);
        QVERIFY(Obsah(cil).startsWith("UHL1"));

        // A refusing check comes first, as without the option.
        Zapis(soubor, "19-2000145399\t4000\tabc\t1\n");
        beh = Spust({"export", "--strict", "--settings", m_nastaveni, soubor});
        QCOMPARE(beh.stav, 1);
        QCOMPARE(beh.chyby, QStringLiteral("V záznamu 1 je chybně uvedená částka!\n"));

        // The options belong to their commands.
        beh = Spust({"check-accounts", "--strict", soubor});
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("--strict")), qPrintable(beh.chyby));
        beh = Spust({"export", "--details", soubor});
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("--details")), qPrintable(beh.chyby));
    }

    // Orders saved before are a warning after the save; with --strict the
    // batch is refused before a byte is written.
    void drivejsiPrikazySeStrict()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("opakovani.csv"));
        // One journal serves all runs here, so the second identical export finds the orders saved
        // by the first.
        Zapis(soubor, "19-2000145399\t0800\t100,00\t1\n");
        const QString denik = m_slozka.filePath(QStringLiteral("opakovani.sqlite"));
        const QString cil = m_slozka.filePath(QStringLiteral("opakovani.abo"));
        const QStringList export_{"export", "--settings", m_nastaveni, "--journal", denik, "--output", cil, soubor};
        Beh beh = Spust(export_);
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);

        beh = Spust(export_);
        QCOMPARE(beh.stav, 0);
        QVERIFY2(beh.chyby.startsWith(QStringLiteral("Varování: ")), qPrintable(beh.chyby));
        QVERIFY2(beh.chyby.contains(QStringLiteral("Řádek 1: ")), qPrintable(beh.chyby));

        Zapis(cil, "puvodni");
        // An empty QString stands for the standard output variant, where --output and its value
        // are removed.
        for (const QString &vystup : {cil, QString()}) {
            QStringList argumenty = export_;
            // --strict is inserted straight after the command name at index 1.
            argumenty.insert(1, QStringLiteral("--strict"));
            if (vystup.isEmpty())
                argumenty.remove(argumenty.indexOf(QStringLiteral("--output")), 2);
            beh = Spust(argumenty);
            QCOMPARE(beh.stav, 1);
            QVERIFY2(beh.chyby.endsWith(QStringLiteral("S volbou --strict se dávka s dříve uloženými nebo "
                                                       "odeslanými příkazy nezapisuje.\n")),
                     qPrintable(beh.chyby));
            QVERIFY(beh.vystup.isEmpty());
            QCOMPARE(Obsah(cil), QByteArray("puvodni"));
        }
    }

    // check-accounts keeps its lines; --details adds the bank's name and the
    // IBAN after each, from the list in force.
    void kontrolaUctuPodrobne()
    {
        // Five rows: two valid accounts, one that fails its check, one under the unknown code
        // 4000, and one with no account or code. The trailing newline makes six elements after
        // splitting.
        const QString soubor = m_slozka.filePath(QStringLiteral("podrobne.csv"));
        Zapis(soubor, "19-2000145399\t0800\t1\n"
                      "178124-4159/0710\t710\t1\n"
                      "1234567890\t0800\t1\n"
                      "2309162728\t4000\t1\n"
                      "\t\t1\n");
        Beh beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        const QStringList bezPodrobnosti = QString::fromUtf8(beh.vystup).split(u'\n');
        QCOMPARE(bezPodrobnosti.size(), 6);

        beh = Spust({"check-accounts", "--details", soubor});
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.chyby, QString());
        const QStringList podrobne = QString::fromUtf8(beh.vystup).split(u'\n');
        QCOMPARE(podrobne.size(), 6);
        // A row that fails its check gets only the bank name and no IBAN. The row with no code
        // gets "neznámý kód banky", and the empty last element gets nothing.
        const QStringList pridane{QStringLiteral("\tČeská spořitelna, a.s.\tCZ6508000000192000145399"),
                                  QStringLiteral("\tČESKÁ NÁRODNÍ BANKA\tCZ6907101781240000004159"),
                                  QStringLiteral("\tČeská spořitelna, a.s."),
                                  QStringLiteral("\tneznámý kód banky\tCZ2540000000002309162728"),
                                  QStringLiteral("\tneznámý kód banky"),
                                  QString()};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(podrobne[i], bezPodrobnosti[i] + pridane[i]);

        // A newer list in the user's data folder is the one in force; a
        // broken one is named on standard error and left out.
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("VelmoraFIO")));
        const QString seznam = data.filePath(QStringLiteral("VelmoraFIO/kody_bank_CR.csv"));
        Zapis(seznam, "Kód platebního styku;Poskytovatel platebních služeb\r\n4000;Nová banka, a.s.\r\n");
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        prostredi.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        // An explicit XDG_DATA_HOME differs from the test's own, so Spust keeps it and does not
        // assign a fresh folder.
        beh = Spust({"check-accounts", "--details", soubor}, {}, QStringLiteral("cs_CZ.UTF-8"), {}, prostredi);
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.chyby, QString());
        QVERIFY2(QString::fromUtf8(beh.vystup).contains(QStringLiteral("\tNová banka, a.s.\tCZ2540000000002309162728\n")),
                 beh.vystup.constData());
        QVERIFY(QString::fromUtf8(beh.vystup).contains(QStringLiteral("\tneznámý kód banky\tCZ6508000000192000145399\n")));

        Zapis(seznam, "<html>\n<body>503</body>\n");
        beh = Spust({"check-accounts", "--details", soubor}, {}, QStringLiteral("cs_CZ.UTF-8"), {}, prostredi);
        QCOMPARE(beh.stav, 0);
        QVERIFY2(beh.chyby.startsWith(QStringLiteral("Seznam kódů bank „%1“ nelze použít: na řádku 2 není kód banky")
                                          .arg(seznam)),
                 qPrintable(beh.chyby));
        QVERIFY(beh.chyby.endsWith(QStringLiteral("Platí seznam kódů bank vestavěný v programu, stav k 4. 1. 2026.\n")));
        QCOMPARE(QString::fromUtf8(beh.vystup).split(u'\n'), podrobne);
    }

    void napovedaAVerze()
    {
        Beh beh = Spust({"--help"});
        QCOMPARE(beh.stav, 0);
        const QString napoveda = QString::fromUtf8(beh.vystup);
        // The help must mention every command and option, including upload, --strict and
        // --details.
        for (const char *volba : {"--format", "--date", "--settings", "--output", "check-accounts", "--version", "upload",
                                  "--token-file", "--strict", "--details"})
            QVERIFY2(napoveda.contains(QLatin1String(volba)), volba);
        // The order files in brief, and where their examples are.
        for (const QString &vyznam : {QStringLiteral("<zaznam>"), QStringLiteral("\"CisloUctu\": "),
                                      QStringLiteral("oddělená tabulátorem"), QStringLiteral("Nápověda k programu, F1")})
            QVERIFY2(napoveda.contains(vyznam), qPrintable(vyznam));
        // The help gives the examples folder on a line "  Ukázky: "; that folder must contain
        // dve-platby.xml.
        const QRegularExpressionMatch priklady =
            QRegularExpression(QStringLiteral("\n  Ukázky: (.+)\n")).match(napoveda);
        QVERIFY(priklady.hasMatch());
        QVERIFY2(QFileInfo(priklady.captured(1) + QStringLiteral("/dve-platby.xml")).isFile(), qPrintable(priklady.captured(1)));
        beh = Spust({"--version"});
        QCOMPARE(beh.stav, 0);
        // The version output is exactly one line: the program name and three dot-separated
        // numbers.
        QVERIFY(QString::fromUtf8(beh.vystup).contains(QRegularExpression(QStringLiteral("^velmora-abo \\d+\\.\\d+\\.\\d+\n$"))));
    }

private:
    // Scratch folder shared by all slots and removed when the test object is destroyed.
    QTemporaryDir m_slozka;
    // Path of the example settings file used by most exports.
    QString m_nastaveni;
    // Reference bytes that export of priklad.csv with the fixed date must reproduce.
    QByteArray m_priklad;
};

// Runs under QCoreApplication; no GUI is needed to start child processes.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
