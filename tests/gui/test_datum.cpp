// The date picker as the user types into it: what it shows when an action
// runs is what the action uses.
#include "abo/Texportabo.h"
#include "app/DatumDavky.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/DatumOkna.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
struct Pole
{
    DatumDavky *datum;
    QLineEdit *text;
};

// A Czech date field on 14.12.2026 with a valid batch in the table.
Pole Priprav(Thlavni &okno)
{
    PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("10,00")});
    okno.ObnovPocitadlo();
    auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
    datum->NastavFormat(QStringLiteral("dd.MM.yyyy"));
    datum->NastavDatum(QDate(2026, 12, 14));
    okno.show();
    return {datum, datum->Pole()};
}

// Clicks into the field just right of character `znak`, as a user aiming at it.
void KlikniNa(const Pole &pole, int znak)
{
    pole.datum->setFocus();
    const QFontMetrics miry = pole.text->fontMetrics();
    const int x = pole.text->contentsRect().left() + 2 + miry.horizontalAdvance(pole.text->displayText().left(znak))
                  + miry.horizontalAdvance(pole.text->displayText().mid(znak, 1)) / 2;
    QTest::mouseClick(pole.text, Qt::LeftButton, {}, QPoint(x, pole.text->height() / 2));
}

// Runs the export as `jak` says and gives the file name the export window
// proposes (the date it uses), or the warning shown instead.
QString Export(Thlavni &okno, const Pole &pole, const QString &jak)
{
    QString vysledek;
    PriDalsimDialogu([&](QWidget *w) {
        if (auto *okno = qobject_cast<Texportabo *>(w))
            vysledek = okno->NavrhovanyNazev();
        else if (auto *box = qobject_cast<QMessageBox *>(w))
            vysledek = QStringLiteral("zpráva: ") + box->text();
        qobject_cast<QDialog *>(w)->reject();
    });
    if (jak == QLatin1String("tlacitko"))
        QTest::mouseClick(okno.findChild<QToolButton *>(QStringLiteral("Tl_ExportABO")), Qt::LeftButton);
    else if (jak == QLatin1String("zkratka"))
        QTest::keyClick(pole.text, Qt::Key_E, Qt::ControlModifier);
    else
        okno.Akce_ExportABO->trigger();
    return vysledek;
}
} // namespace

class TestDatum : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // The sender's account and bank code, which the export checks.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // A click selects the part under it; the digits typed replace it.
    void klikACislice_data()
    {
        QTest::addColumn<int>("znak");
        QTest::addColumn<QString>("psano");
        QTest::addColumn<QDate>("datum");

        QTest::newRow("den, za prvni cislici") << 0 << "28" << QDate(2026, 12, 28);
        QTest::newRow("den, za druhou cislici") << 1 << "3" << QDate(2026, 12, 3);
        QTest::newRow("mesic") << 4 << "03" << QDate(2026, 3, 14);
        QTest::newRow("rok ctyrmi cislicemi") << 8 << "2027" << QDate(2027, 12, 14);
        QTest::newRow("rok dvema cislicemi") << 9 << "26" << QDate(2026, 12, 14);
        QTest::newRow("rok 27") << 6 << "27" << QDate(2027, 12, 14);
    }

    void klikACislice()
    {
        QFETCH(int, znak);
        QFETCH(QString, psano);
        QFETCH(QDate, datum);
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, znak);
        QTest::keyClicks(pole.text, psano);
        okno.Grid1()->setFocus(); // leaving the field takes the text over
        QCOMPARE(DatumOkna(okno), datum);
        QCOMPARE(pole.text->text(), datum.toString(QStringLiteral("dd.MM.yyyy")));
    }

    // "26" typed into the year and Enter: 2026, shown in full.
    void enterPrevezmeRok()
    {
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 8);
        QTest::keyClicks(pole.text, QStringLiteral("28"));
        QCOMPARE(pole.text->text(), QStringLiteral("14.12.28"));
        QCOMPARE(DatumOkna(okno), QDate(2028, 12, 14)); // what is shown, already
        QTest::keyClick(pole.text, Qt::Key_Return);
        QCOMPARE(pole.text->text(), QStringLiteral("14.12.2028"));
        QCOMPARE(DatumOkna(okno), QDate(2028, 12, 14));
    }

    // The export right after typing uses the typed date, by any road.
    void exportPouzijeNapsane_data()
    {
        QTest::addColumn<QString>("jak");
        QTest::newRow("tlacitko") << "tlacitko";
        QTest::newRow("Ctrl+E v poli") << "zkratka";
        QTest::newRow("akce") << "akce";
    }

    void exportPouzijeNapsane()
    {
        QFETCH(QString, jak);
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 0);
        QTest::keyClicks(pole.text, QStringLiteral("01"));
        KlikniNa(pole, 3);
        QTest::keyClicks(pole.text, QStringLiteral("03"));
        KlikniNa(pole, 6);
        QTest::keyClicks(pole.text, QStringLiteral("27"));
        QCOMPARE(pole.text->text(), QStringLiteral("01.03.27"));
        QCOMPARE(Export(okno, pole, jak), QStringLiteral("2027-03-01.abo"));
        QCOMPARE(pole.text->text(), QStringLiteral("01.03.2027"));
    }

    // In February a click on the day and "31" gives 31.02. as typed (not
    // 03.01.); the export refuses it every time, and the field keeps it.
    void unor31()
    {
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        pole.datum->NastavDatum(QDate(2026, 2, 14));
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 0);
        QTest::keyClicks(pole.text, QStringLiteral("31"));
        QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        for (const QString &jak : {QStringLiteral("tlacitko"), QStringLiteral("tlacitko"), QStringLiteral("zkratka")}) {
            okno.activateWindow(); // shortcuts reach the active window only
            QVERIFY(QTest::qWaitForWindowActive(&okno));
            QCOMPARE(Export(okno, pole, jak),
                     QStringLiteral("zpráva: „31.02.2026“ není platné datum platby. Opravte datum a spusťte export "
                                    "znovu."));
            QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
            QVERIFY(!DatumOkna(okno).isValid());
        }
    }

    // 31.02. stays as typed: never 28.02. or the previous date behind the
    // user's back; the export refuses it with a message. Back in the field
    // the user sees it as typed, and mends the day.
    void nemozneDatum()
    {
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 0);
        QTest::keyClicks(pole.text, QStringLiteral("31"));
        KlikniNa(pole, 3);
        QTest::keyClicks(pole.text, QStringLiteral("02"));
        QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        QTest::keyClick(pole.text, Qt::Key_Return);
        QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        okno.Grid1()->setFocus();
        QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        QVERIFY(!DatumOkna(okno).isValid());

        for (const QString &jak : {QStringLiteral("akce"), QStringLiteral("tlacitko")}) {
            okno.Grid1()->setFocus();
            QCOMPARE(Export(okno, pole, jak),
                     QStringLiteral("zpráva: „31.02.2026“ není platné datum platby. Opravte datum a spusťte export "
                                    "znovu."));
            QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        }

        okno.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        KlikniNa(pole, 0);
        QCOMPARE(pole.text->text(), QStringLiteral("31.02.2026"));
        QTest::keyClicks(pole.text, QStringLiteral("27"));
        QCOMPARE(Export(okno, pole, QStringLiteral("akce")), QStringLiteral("2026-02-27.abo"));
    }

    // A part left half typed is no date: the export refuses it and names it
    // as the field shows it.
    void neuplneDatum()
    {
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 8);
        QTest::keyClicks(pole.text, QStringLiteral("2"));
        okno.Grid1()->setFocus();
        QCOMPARE(pole.text->displayText(), QStringLiteral("14.12.2___"));
        QVERIFY(!DatumOkna(okno).isValid());
        QCOMPARE(Export(okno, pole, QStringLiteral("akce")),
                 QStringLiteral("zpráva: „14.12.2___“ není platné datum platby. Opravte datum a spusťte export "
                                "znovu."));
    }

    // Still in the field, a click or an arrow key back to the day shows the
    // date as typed: neither the nearest one nor the date before.
    void nemozneDatumVPoli_data()
    {
        QTest::addColumn<bool>("mysi");
        QTest::newRow("klik") << true;
        QTest::newRow("sipka") << false;
    }

    void nemozneDatumVPoli()
    {
        QFETCH(bool, mysi);
        Thlavni okno(m_slozka.path());
        const Pole pole = Priprav(okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        KlikniNa(pole, 0);
        QTest::keyClicks(pole.text, QStringLiteral("30"));
        KlikniNa(pole, 3);
        QTest::keyClicks(pole.text, QStringLiteral("02"));
        QCOMPARE(pole.text->text(), QStringLiteral("30.02.2026"));
        if (mysi)
            KlikniNa(pole, 0);
        else
            QTest::keyClick(pole.text, Qt::Key_Left);
        QCOMPARE(pole.text->text(), QStringLiteral("30.02.2026"));
        QVERIFY(!DatumOkna(okno).isValid());
    }
};

QTEST_MAIN(TestDatum)
#include "test_datum.moc"
