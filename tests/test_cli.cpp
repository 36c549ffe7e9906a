#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "PomocnikSouboru.h"

namespace {
struct Beh
{
    int stav = -1;
    QByteArray vystup;
    QString chyby;
};

// `vystup`: a file to take standard output instead of the test.
Beh Spust(const QStringList &argumenty, const QByteArray &vstup = {},
          const QString &locale = QStringLiteral("cs_CZ.UTF-8"), const QString &vystup = {})
{
    QProcess proces;
    if (!vystup.isEmpty())
        proces.setStandardOutputFile(vystup);
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("LC_ALL"), locale);
    proces.setProcessEnvironment(prostredi);
    proces.start(QStringLiteral(VELMORA_ABO), argumenty);
    if (!proces.waitForStarted())
        return {};
    proces.write(vstup);
    proces.closeWriteChannel();
    if (!proces.waitForFinished(60000))
        return {};
    Beh beh;
    beh.stav = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -2;
    beh.vystup = proces.readAllStandardOutput();
    beh.chyby = QString::fromUtf8(proces.readAllStandardError());
    return beh;
}

QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Data(const char *nazev)
{
    return QStringLiteral(VELMORA_TESTDATA "/cli/") + QLatin1String(nazev);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        m_nastaveni = Data("priklad.ini");
        m_priklad = Obsah(Data("priklad.abo"));
        QVERIFY(!m_priklad.isEmpty());
    }

    void prikladNaStandardniVystup()
    {
        const Beh beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, Data("priklad.csv")});
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.vystup, m_priklad);
    }

    void prikladDoSouboruAZeVstupu()
    {
        const QString cil = m_slozka.filePath(QStringLiteral("davka.abo"));
        Beh beh = Spust({"export", "--format", "csv", "--date=2026-12-13", "--settings", m_nastaveni, "--output",
                         cil, "-"},
                        Obsah(Data("priklad.csv")));
        QCOMPARE(beh.stav, 0);
        QVERIFY(beh.vystup.isEmpty());
        QCOMPARE(Obsah(cil), m_priklad);

        // The same bytes whatever the decimal separator of the environment.
        beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, Data("priklad.csv")}, {},
                    QStringLiteral("C.UTF-8"));
        QCOMPARE(beh.stav, 0);
        QCOMPARE(beh.vystup, m_priklad);
    }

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
        Beh beh = Spust({"export", "--date", "2026-12-13", "--settings", m_nastaveni, soubor});
        QCOMPARE(beh.chyby, QString());
        QCOMPARE(beh.stav, 0);
        const QList<QByteArray> radky = beh.vystup.split('\n');
        QVERIFY(radky.size() >= 7);
        QVERIFY(beh.vystup.startsWith("UHL1131226Pekarna Usvit"));
        QVERIFY(beh.vystup.endsWith("3 +\r\n5 +\r\n"));

        beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        QVERIFY(beh.vystup.startsWith(QStringLiteral("1. Účet ").toUtf8()));
        QVERIFY(!beh.vystup.contains('\r'));
        QVERIFY(!beh.vystup.contains(QStringLiteral("CHYBNÝ").toUtf8()));
    }

    void odmitnutaDavka_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QByteArray>("vstup");
        QTest::addColumn<QString>("zprava");

        QTest::newRow("prazdny soubor") << "vstup.csv" << QByteArray()
                                        << "Tabulka neobsahuje ani jeden záznam. Není co exportovat.";
        QTest::newRow("jen hlavicka") << "vstup.csv" << QByteArray("CisloUctu\tSmerovyKod\r\n")
                                      << "Tabulka neobsahuje ani jeden záznam. Není co exportovat.";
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
        QTest::newRow("VS 20 cislic") << "vstup.csv" << ok + "1\t0800\t1\t12345678901234567890\n"
                                      << "V záznamu 2 je variabilní symbol „12345678901234567890“ chybný";
        QTest::newRow("SS 11 cislic") << "vstup.csv" << ok + "1\t0800\t1\t\t\t12345678901\n"
                                      << "V záznamu 2 je specifický symbol „12345678901“ chybný";
        QTest::newRow("kod 08000") << "vstup.csv" << ok + "1\t08000\t1\n"
                                   << "V záznamu 2 je směrový kód „08000“ chybný";
        QTest::newRow("ucet s oddelovacem radku") << "vstup.csv" << ok + "19\xE2\x80\xA8-180372968\t0800\t1\n"
                                                  << "V záznamu 2 je číslo účtu „19 -180372968“ zapsáno chybně";
        QTest::newRow("ucet s jinym kodem") << "vstup.csv" << ok + "12345678990/0800\t0100\t1\n"
                                            << "V záznamu 2 uvádí číslo účtu „12345678990/0800“ jiný kód banky";
        QTest::newRow("ucet 17 cislic") << "vstup.csv" << ok + "12345678901234567\t0100\t1\n"
                                        << "V záznamu 2 je číslo účtu „12345678901234567“ zapsáno chybně";
        // Texts that are no amount: each paid its digits before.
        for (const char *castka : {"1500+300", "2x500", "100 EUR", "1500 (záloha 50%)"})
            QTest::newRow(castka) << "vstup.csv" << ok + "1\t0800\t" + castka + "\n"
                                  << QStringLiteral("V záznamu 2 není částka „%1“ zapsána jako číslo")
                                         .arg(QString::fromUtf8(castka));
        QTest::newRow("castka v JSON") << "vstup.json" << QByteArray(R"([{"CisloUctu":"1","SmerovyKod":"0800","Castka":"2x500"}])")
                                       << "V záznamu 1 není částka „2x500“ zapsána jako číslo";
    }

    // The sender's own account and bank code go into the headers.
    void odmitnutyOdesilatel_data()
    {
        QTest::addColumn<QByteArray>("nastaveni");
        QTest::addColumn<QString>("zprava");

        QTest::newRow("kod s mezerou") << QByteArray("[Konfigurace]\r\nCisloUctu=2900123456\r\nSmerovyKod=20 10\r\n")
                                       << "V Nastavení je směrový kód vaší banky „20 10“ chybný: musí mít přesně 4 "
                                          "číslice. Opravte ho v Nastavení a export opakujte.";
        QTest::newRow("bez uctu") << QByteArray("[Konfigurace]\r\nCisloUctu=\r\nSmerovyKod=2010\r\n")
                                  << "V Nastavení chybí číslo vašeho účtu. Doplňte ho v Nastavení a export opakujte.";
    }

    void odmitnutyOdesilatel()
    {
        QFETCH(QByteArray, nastaveni);
        QFETCH(QString, zprava);
        const QString ini = m_slozka.filePath(QStringLiteral("odesilatel.ini"));
        Zapis(ini, nastaveni);
        const QString cil = m_slozka.filePath(QStringLiteral("odesilatel.abo"));
        Zapis(cil, "puvodni");
        const Beh beh = Spust({"export", "--settings", ini, "--output", cil, Data("priklad.csv")});
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(zprava), qPrintable(beh.chyby));
        QCOMPARE(Obsah(cil), QByteArray("puvodni"));
    }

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
        QTest::newRow("datum u kontroly") << QStringList{"check-accounts", "--date", "2026-01-01", "a.csv"} << "--date";
        QTest::newRow("spatne datum") << QStringList{"export", "--date", "13.12.2026", "a.csv"} << "13.12.2026";
        QTest::newRow("spatny format") << QStringList{"export", "--format", "ods", "a.csv"} << "ods";
        QTest::newRow("neznama pripona") << QStringList{"export", neznama} << "davka.dat";
        QTest::newRow("bez vstupu") << QStringList{"export"} << "vstupní";
        QTest::newRow("neexistujici soubor") << QStringList{"export", m_slozka.filePath("nic.csv")} << "nic.csv";
        QTest::newRow("nespravne xml") << QStringList{"export", chybneXml} << "chybny.xml";
        // The shipped program refuses these before anything could leave the machine.
        const QString verejnyToken = m_slozka.filePath(QStringLiteral("token-pro-vsechny"));
        Zapis(verejnyToken, QByteArray(64, 'a'));
        QFile::setPermissions(verejnyToken, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QTest::newRow("upload bez tokenu") << QStringList{"upload", Data("priklad.csv")} << "--token-file";
        QTest::newRow("upload s vystupem") << QStringList{"upload", "--output", "x.abo", "--token-file", verejnyToken,
                                                          Data("priklad.csv")}
                                           << "--output";
        QTest::newRow("token citelny pro ostatni") << QStringList{"upload", "--token-file", verejnyToken, Data("priklad.csv")}
                                                   << "chmod 600";
        QTest::newRow("zarizeni") << QStringList{"export", "--format", "csv", "/dev/zero"}
                                  << "„/dev/zero“ nelze otevřít pro čtení: není to obyčejný soubor.";
    }

    void chybnePouzitiAVstup()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, vZprave);
        const Beh beh = Spust(argumenty);
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(vZprave), qPrintable(beh.chyby));
        QVERIFY(beh.vystup.isEmpty());
    }

    void nezapisovatelnyVystup()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("misto-slozky"));
        Zapis(soubor, "x");
        const Beh beh = Spust({"export", "--settings", m_nastaveni, "--output", soubor + "/davka.abo",
                               Data("priklad.csv")});
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("davka.abo")), qPrintable(beh.chyby));
        QCOMPARE(Obsah(soubor), QByteArray("x"));
    }

    // A full disk behind standard output is an error with a message, not a
    // silent success or a bare exit status.
    void plnyStandardniVystup_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::newRow("export") << QStringList{"export", "--settings", m_nastaveni, Data("priklad.csv")};
        QTest::newRow("kontrola uctu") << QStringList{"check-accounts", Data("priklad.csv")};
        QTest::newRow("napoveda") << QStringList{"--help"};
    }

    void plnyStandardniVystup()
    {
        QFETCH(QStringList, argumenty);
        const Beh beh = Spust(argumenty, {}, QStringLiteral("cs_CZ.UTF-8"), QStringLiteral("/dev/full"));
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(QStringLiteral("standardní výstup")), qPrintable(beh.chyby));
        // The reason in Czech, not the system's "No space left on device".
        QVERIFY2(beh.chyby.contains(QStringLiteral("disk je plný")), qPrintable(beh.chyby));
        QVERIFY2(!beh.chyby.contains(QStringLiteral("space")), qPrintable(beh.chyby));
    }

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
        Zapis(soubor, QString::fromUtf16(u"35-12345\u202867899\t0800\t1\n"
                                         u"12\u008534\t0800\t1\n"
                                         u"1\uFDD02\t0800\t1\n")
                          .toUtf8());
        const Beh beh = Spust({"check-accounts", soubor});
        QCOMPARE(beh.stav, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup),
                 QStringLiteral("1. Účet 000035-12345 6789 obsahuje nepovolené znaky\n"
                                "2. Účet 000000-0000012 34 obsahuje nepovolené znaky\n"
                                "3. Účet 000000-00000001 2 obsahuje nepovolené znaky\n"));
    }

    void napovedaAVerze()
    {
        Beh beh = Spust({"--help"});
        QCOMPARE(beh.stav, 0);
        const QString napoveda = QString::fromUtf8(beh.vystup);
        for (const char *volba : {"--format", "--date", "--settings", "--output", "check-accounts", "--version", "upload",
                                  "--token-file"})
            QVERIFY2(napoveda.contains(QLatin1String(volba)), volba);
        // The order files in brief, and where their examples are.
        for (const QString &vyznam : {QStringLiteral("<zaznam>"), QStringLiteral("\"CisloUctu\": "),
                                      QStringLiteral("oddělená tabulátorem"), QStringLiteral("Nápověda k programu, F1")})
            QVERIFY2(napoveda.contains(vyznam), qPrintable(vyznam));
        const QRegularExpressionMatch priklady =
            QRegularExpression(QStringLiteral("\n  Ukázky: (.+)\n")).match(napoveda);
        QVERIFY(priklady.hasMatch());
        QVERIFY2(QFileInfo(priklady.captured(1) + QStringLiteral("/dve-platby.xml")).isFile(), qPrintable(priklady.captured(1)));
        beh = Spust({"--version"});
        QCOMPARE(beh.stav, 0);
        QVERIFY(QString::fromUtf8(beh.vystup).contains(QRegularExpression(QStringLiteral("^velmora-abo \\d+\\.\\d+\\.\\d+\n$"))));
    }

private:
    QTemporaryDir m_slozka;
    QString m_nastaveni;
    QByteArray m_priklad;
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
