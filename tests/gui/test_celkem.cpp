// The total below the grid is the group total of the ABO file for the same
// table, after every kind of change a user makes, under either decimal mark.

#include "abo/VytvorABO.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "gui/PomocnikDialogu.h"
#include "gui/PomocnikMrizky.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString Popisek(Thlavni &okno)
{
    return okno.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"))->text();
}

// The label the composer's group total calls for: the total field of the
// group header, or the out-of-range text when the composer refuses.
QString OcekavanyPopisek(Thlavni &okno)
{
    QStringList radky;
    try {
        VytvorABO(QDate(2026, 12, 13), okno.Ini(), okno.Tabulka(), [&](const QString &r) { radky << r; });
    } catch (const VelmoraChyba &) {
        return QStringLiteral("Částka celkem: příliš velká pro soubor ABO");
    }
    QString pole = radky.at(2).mid(20, 15);
    while (pole.size() > 1 && pole.front() == u'0')
        pole.remove(0, 1);
    bool ok = false;
    const qint64 halere = pole.toLongLong(&ok);
    return ok ? QStringLiteral("Částka celkem: ") + FormatCisel::FormatujHalere(halere, true)
              : QStringLiteral("(pole součtu nelze přečíst: %1)").arg(radky.at(2));
}

} // namespace

class TestCelkem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(m_slozka.isValid());
    }

    void kazdaZmena_data()
    {
        QTest::addColumn<QChar>("oddelovac");
        QTest::addColumn<QChar>("tisice");
        QTest::newRow("carka") << QChar(u',') << QChar(0x00A0);
        QTest::newRow("tecka") << QChar(u'.') << QChar(u',');
    }

    void kazdaZmena()
    {
        QFETCH(QChar, oddelovac);
        QFETCH(QChar, tisice);
        FormatCisel::Nastav(oddelovac, tisice);
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));

        // A load: amounts with either mark, unreadable, empty, negative.
        const QString soubor = m_slozka.filePath(QStringLiteral("davka.csv"));
        {
            QFile f(soubor);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("123\t0800\t1500.50\n"
                    "123\t0800\t250,25\n"
                    "123\t0800\tabc\n"
                    "123\t0800\t\n"
                    "123\t0800\t-12,5\n"
                    "123\t0800\t10.125\n");
        }
        OtevriVDialogu(QStringLiteral("Dokument CSV (*.csv)"), soubor);
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 6);
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
        const QString poNacteni = Popisek(okno);

        // Typing into an amount cell, each keystroke, with either mark.
        QLineEdit *editor = OtevriEditorCastky(okno, 4);
        QVERIFY(editor);
        for (const QString &klavesy : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("."),
                                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}) {
            QTest::keyClicks(editor, klavesy);
            QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
        }
        QCOMPARE(okno.Tabulka().Bunka(3, 4), QStringLiteral("10.125"));
        // Typed, 10.125 is ambiguous (10125 or 10,13?): the total leaves it
        // out. 10.1250 is 10,13 Kč in the file, so the label says so too.
        QCOMPARE(Popisek(okno), poNacteni);
        QTest::keyClicks(editor, QStringLiteral("0"));
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
        QVERIFY2(Popisek(okno) != poNacteni, qPrintable(Popisek(okno)));
        // Esc restores the empty cell and the total after the load.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(okno.Tabulka().Bunka(3, 4), QString());
        QCOMPARE(Popisek(okno), poNacteni);

        editor = OtevriEditorCastky(okno, 5);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("-1,5"));
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
        QTest::keyClick(editor, Qt::Key_Return);

        // An amount the file cannot hold, and back.
        editor = OtevriEditorCastky(okno, 3);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("10000000000000"));
        QCOMPARE(Popisek(okno), QStringLiteral("Částka celkem: příliš velká pro soubor ABO"));
        QCOMPARE(OcekavanyPopisek(okno), Popisek(okno));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
        QTest::keyClick(editor, Qt::Key_Return);

        // A paste appends rows.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t0100\t0.005\n2\t0100\t1 000,995\n"));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 8);
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));

        // Emptying shows its fixed zero text, whatever the separators; the
        // next refresh follows the system again.
        okno.Akce_VyprazdnitTabulku->trigger();
        QCOMPARE(Popisek(okno), QStringLiteral("Částka celkem: 0,00"));
        okno.ObnovCastkuCelkem();
        QCOMPARE(Popisek(okno), OcekavanyPopisek(okno));
    }

    // Decimal rounding of the file, not binary: 10,1250 is 10,13 (10,125
    // alone would be ambiguous).
    void polovinaOdNuly()
    {
        FormatCisel::Nastav(u',', QChar(0x00A0));
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("10,1250")});
        okno.ObnovCastkuCelkem();
        QCOMPARE(Popisek(okno), QStringLiteral("Částka celkem: 10,13"));
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("0.285")});
        okno.ObnovCastkuCelkem();
        QCOMPARE(Popisek(okno), QStringLiteral("Částka celkem: 10,42"));
        QCOMPARE(OcekavanyPopisek(okno), Popisek(okno));
    }

private:
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestCelkem)
#include "test_celkem.moc"
