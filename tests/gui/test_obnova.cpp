// Recovery after a crash: a window that is killed (SIGKILL) leaves its
// recovery file, which the next start offers and restores with its date; a
// window still running keeps its file to itself; a refused file is removed,
// and a normal end leaves none.
#include "app/DatumDavky.h"
#include "app/HistorieTabulky.h"
#include "app/StrazObnovy.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/DatumOkna.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikImportu.h"

#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
// main checks for this environment variable, and poPadu sets it for the process it starts, so this
// one executable also runs as the child window that gets killed.
const char *const Dite = "VELMORA_DITE_OBNOVY";

// poPadu fills both the killed child and its reference window through this function, so the two
// sides stay equal only while it stays the same. The three rows cover a full item, a second
// account form with a message holding a tab and a line break, and an empty row. The empty row
// still counts: the recovery question must say "3 řádků".
void Napln(Thlavni &okno)
{
    okno.Historie()->Pridej(QStringLiteral("test"), [&] {
        okno.Tabulka().PridejRadek({u"19-2000145399", u"0800", u"1500,00", u"123", {}, {}, u"Nájem „březen“"});
        okno.Tabulka().PridejRadek({u"2000145399", u"0100", u"1.500", {}, {}, {}, u"\tdva\nřádky"});
        okno.Tabulka().PridejRadek({});
    });
    okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2026, 3, 15));
}

// The child: fills a window, waits for its recovery file, says so, and
// waits to be killed.
int SpustDite(int argc, char *argv[])
{
    // The child makes its own QApplication, because main branches here before creating one.
    QApplication aplikace(argc, argv);
    // This is the same number format as initTestCase sets in the parent, so both processes read
    // and write amounts alike.
    FormatCisel::Nastav(u',', u' ');
    Thlavni okno(qEnvironmentVariable("VELMORA_SLOZKA"));
    okno.show();
    Napln(okno);
    // qWait keeps the event loop turning between 50 ms polls, so the window's own delayed write of
    // the recovery file can happen.
    while (!QFile::exists(okno.Obnova()->Soubor()))
        QTest::qWait(50);
    // The path goes out as one line on stdout, which the parent reads with readLine. The fflush is
    // needed because stdout to a pipe is buffered, and the parent would otherwise see nothing
    // before the child ends.
    std::printf("%s\n", qPrintable(okno.Obnova()->Soubor()));
    std::fflush(stdout);
    // The event loop runs until poPadu kills the process; it does not return during the test.
    return aplikace.exec();
}

// Soubory lists the recovery files left in the folder, which is how the tests check that none
// remain.
QStringList Soubory()
{
    return QDir(StrazObnovy::Slozka()).entryList({QStringLiteral("*.obnova")}, QDir::Files);
}
} // namespace

class TestObnova : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    // Its path becomes XDG_DATA_HOME for this process and, through the environment copied in
    // poPadu, for the child as well.
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        FormatCisel::Nastav(u',', u' ');
    }

    void init()
    {
        // Each test function starts with no recovery files, so a file left by an earlier function
        // is never offered or counted.
        QDir(StrazObnovy::Slozka()).removeRecursively();
    }

    void poPadu()
    {
        QProcess dite;
        // systemEnvironment is read after initTestCase's qputenv, so the child inherits the
        // temporary XDG_DATA_HOME and shares the recovery folder.
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        prostredi.insert(QLatin1String(Dite), QStringLiteral("1"));
        prostredi.insert(QStringLiteral("VELMORA_SLOZKA"), m_slozka.path());
        dite.setProcessEnvironment(prostredi);
        // Only stderr is forwarded; stdout stays on the pipe that carries the path line.
        dite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dite.start(QCoreApplication::applicationFilePath());
        QVERIFY(dite.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(dite.canReadLine(), 60000);
        const QString souborDitete = QString::fromLocal8Bit(dite.readLine()).trimmed();
        QVERIFY(QFile::exists(souborDitete));

        {
            // The child is alive: its file is not offered, not removed.
            Thlavni okno(m_slozka.path());
            // The file belongs to a running process, so NabidniObnovu must show no dialog, load no
            // rows and leave the file alone.
            QVERIFY(!ObjevilSeDialog([&] { okno.NabidniObnovu(); }));
            QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
            QVERIFY(QFile::exists(souborDitete));
        }

        // QProcess::kill sends SIGKILL on Unix. The child's destructors never run, so its file
        // stays behind as after a real crash.
        dite.kill(); // SIGKILL: nothing of the child runs after it
        QVERIFY(dite.waitForFinished());
        QCOMPARE(dite.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(souborDitete));

        Thlavni ocekavane(m_slozka.path());
        Napln(ocekavane);

        Thlavni okno(m_slozka.path());
        // The date is deliberately different from the child's 15 March, so the later date check
        // proves the date came from the file.
        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2026, 1, 1));
        QString otazka;
        // The callback is registered before NabidniObnovu, which shows the box. It keeps the
        // question and answers Yes.
        PriDalsimDialogu([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            otazka = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        okno.NabidniObnovu();
        // The question must carry a date as d. m. yyyy, a time as h:mm, and the row count, which
        // is 3 from Napln.
        QVERIFY2(QRegularExpression(QStringLiteral("^Obnovit rozpracovanou dávku z \\d{1,2}\\. \\d{1,2}\\. \\d{4} "
                                                   "\\d{1,2}:\\d\\d \\(3 řádků\\)\\?$"))
                     .match(otazka)
                     .hasMatch(),
                 qPrintable(otazka));
        QCOMPARE(Obsah(okno.Tabulka()), Obsah(ocekavane.Tabulka()));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(okno.Tabulka().RadekUtf8(r), ocekavane.Tabulka().RadekUtf8(r));
        QCOMPARE(DatumOkna(okno), QDate(2026, 3, 15));
        QCOMPARE(okno.Tabulka().CelkemHalere(), ocekavane.Tabulka().CelkemHalere());
        // A restored table counts as unsaved, and accepting it removes the child's file.
        QVERIFY(okno.NeulozeneZmeny());
        QVERIFY(!QFile::exists(souborDitete));
    }

    // "No" removes the offered file; the table stays empty.
    void odmitnuti()
    {
        TabulkaPlateb tabulka;
        tabulka.PridejRadek({u"1", u"0100", u"5,00"});
        QDir().mkpath(StrazObnovy::Slozka());
        const QString soubor = StrazObnovy::Slozka() + QStringLiteral("/davka-opustena.obnova");
        // The file is written directly with SouborObnovy::Zapis, under a name no window uses: one
        // row, dated 2 February 2026.
        SouborObnovy::Zapis(soubor, tabulka, QDate(2026, 2, 2));

        Thlavni okno(m_slozka.path());
        PriDalsimDialogu([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box && box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        okno.NabidniObnovu();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
        QVERIFY(!QFile::exists(soubor));
        QVERIFY(Soubory().isEmpty());
    }

    // The file follows the table a moment after its last change; it goes
    // when the table is saved or empty, and when the window ends normally.
    void souborSledujeTabulku()
    {
        // The path is taken outside the inner scope, so it can be checked after the window is
        // destroyed.
        QString soubor;
        {
            Thlavni okno(m_slozka.path());
            soubor = okno.Obnova()->Soubor();
            Napln(okno);
            // The write is delayed, so right after Napln there is no file yet. QTRY then waits up
            // to 10 s for it.
            QVERIFY(!QFile::exists(soubor)); // not at once
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(soubor), 10000);
            const auto obsah = SouborObnovy::Cti(soubor);
            QVERIFY(obsah);
            QCOMPARE(obsah->radky.size(), std::size_t(3));
            QCOMPARE(obsah->hlavicka.datum, QDate(2026, 3, 15));

            // Marking the history saved makes the file go. A later change brings it back, and
            // emptying the table removes it again.
            okno.Historie()->OznacUlozeno();
            QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(soubor), 10000);
            okno.Historie()->Pridej(QStringLiteral("test"), [&] { okno.Tabulka().PridejRadek({u"9"}); });
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(soubor), 10000);
            okno.Akce_VyprazdnitTabulku->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(soubor), 10000);
            okno.Akce_Zpet->trigger();
            // After undo, ZapisHned writes without the delay, so the file exists at once rather
            // than after a QTRY wait.
            okno.Obnova()->ZapisHned();
            QVERIFY(QFile::exists(soubor));
        }
        // The table was unsaved, yet the window's normal destruction still removes its file.
        QVERIFY(!QFile::exists(soubor));
        QVERIFY(Soubory().isEmpty());
    }

    // A damaged file is neither offered nor removed.
    void poskozenySoubor()
    {
        QDir().mkpath(StrazObnovy::Slozka());
        const QString soubor = StrazObnovy::Slozka() + QStringLiteral("/davka-vadna.obnova");
        QTemporaryDir pomocna;
        // The content begins with a header line, but its body is not valid recovery data.
        ZapisDo(pomocna, QStringLiteral("x"), "VelmoraFIO obnova 1\nnesmysl");
        QVERIFY(QFile::copy(pomocna.filePath(QStringLiteral("x")), soubor));
        Thlavni okno(m_slozka.path());
        QVERIFY(!ObjevilSeDialog([&] { okno.NabidniObnovu(); }));
        QVERIFY(QFile::exists(soubor));
    }
};

int main(int argc, char *argv[])
{
    // The child branch must come before this QApplication, since SpustDite makes its own.
    if (qEnvironmentVariableIsSet(Dite))
        return SpustDite(argc, argv);
    QApplication aplikace(argc, argv);
    // This fixes the DPI, so geometry stays the same across machines.
    aplikace.setAttribute(Qt::AA_Use96Dpi, true);
    TestObnova test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_obnova.moc"
