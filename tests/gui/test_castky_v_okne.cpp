// Amounts typed into a cell or pasted: a text that is no amount, or an
// ambiguous 1.500, stays as written, the total leaves it out and the export
// refuses the row, saying how to write it.

#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "gui/PomocnikMrizky.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the total label below the grid, found by its object name, as it stands when called.
QString Popisek(Thlavni &okno)
{
    return okno.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"))->text();
}

// Key by key; a letter beyond ASCII as the key event a keyboard layout gives.
void Napis(QWidget *editor, const QString &text)
{
    // Characters below 0x80 go through keyClicks, which maps them to keys; any other, such as the
    // č of "Kč", goes as a key event that carries only its text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(editor, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The label expected for a total in haléře: 160000 is 1600,00 Kč, written with the separators set
// in init.
QString Celkem(qint64 halere)
{
    return QStringLiteral("Částka celkem: ") + FormatCisel::FormatujHalere(halere, true);
}

} // namespace

class TestCastkyVOkne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Dialogs are then Qt's own widgets, which the dialog and message helpers can find and
        // answer.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(m_slozka.isValid());
        // Every window below is opened on this folder, so each starts from the same settings.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
    }

    // Runs before every row, so the labels built by Celkem use a comma and a no-break space
    // whatever an earlier row set.
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void napsana_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("varovani");

        // %2 and %3 are the two readings: 1.500 as 1500 or 1,50; 12.345 as 12345 or 12,35, the
        // third decimal rounded. The edited row is the second, hence record 2.
        const QString nejasna = QStringLiteral("V záznamu 2 je částka „%1“ nejednoznačná (%2 Kč, nebo %3 Kč?). "
                                               "Zapište ji jako %2 nebo %3.");
        QTest::newRow("1.500") << "1.500" << nejasna.arg("1.500", "1500", "1,50");
        QTest::newRow("1,500") << "1,500" << nejasna.arg("1,500", "1500", "1,50");
        QTest::newRow("12.345 Kč") << "12.345 Kč" << nejasna.arg("12.345 Kč", "12345", "12,35");
        // Texts with an operator, a letter or another currency are no number at all, so they get a
        // different message.
        for (const char *jina : {"1500+300", "2x500", "100 EUR", "1500 (záloha 50%)"})
            QTest::newRow(jina) << QString::fromUtf8(jina)
                                << QStringLiteral("V záznamu 2 není částka „%1“ zapsána jako číslo").arg(QString::fromUtf8(jina));
    }

    // Typed key by key into the grid's cell editor.
    void napsana()
    {
        QFETCH(QString, text);
        QFETCH(QString, varovani);
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        PridejPolozku(okno.Tabulka(), TPolozka{"19-123457", "0800", "1500,00"});
        PridejPolozku(okno.Tabulka(), TPolozka{"123456789", "0800", "100,00"});
        okno.ObnovCastkuCelkem();
        // 1500,00 + 100,00 is 160000 haléře.
        QCOMPARE(Popisek(okno), Celkem(160000));

        QLineEdit *editor = OtevriEditorCastky(okno, 2);
        QVERIFY(editor);
        editor->selectAll();
        Napis(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), text);
        // The text stays in the cell as typed, and the total drops the second row: 160000 − 10000
        // = 150000.
        QCOMPARE(Popisek(okno), Celkem(150000));

        // Set up before the trigger, so the warning box the export opens is caught.
        auto zprava = ZachytZpravu();
        okno.Akce_ExportABO->trigger();
        QVERIFY(zprava->zobrazena);
        QCOMPARE(zprava->ikona, QMessageBox::Warning);
        QCOMPARE(zprava->text, varovani);

        // Written plainly, the amount counts.
        editor = OtevriEditorCastky(okno, 2);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1500"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Now both rows count: 1500,00 + 1500,00 is 300000.
        QCOMPARE(Popisek(okno), Celkem(300000));
    }

    void vlozena_data() { napsana_data(); }

    // Pasted, the same text is read the same.
    void vlozena()
    {
        QFETCH(QString, text);
        QFETCH(QString, varovani);
        Thlavni okno(m_slozka.path());
        okno.show();
        // Tab-separated account, code and amount; only the second line carries the tested text.
        QGuiApplication::clipboard()->setText(QStringLiteral("19-123457\t0800\t1500,00\n123456789\t0800\t%1\n").arg(text));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 2);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), text);
        QCOMPARE(Popisek(okno), Celkem(150000));
        auto zprava = ZachytZpravu();
        okno.Akce_ExportABO->trigger();
        QVERIFY(zprava->zobrazena);
        QCOMPARE(zprava->text, varovani);
    }

    // A paste never gives a typed amount another value: 1.500,00 is 1500.
    void vlozenaSkupina()
    {
        Thlavni okno(m_slozka.path());
        // 1.500,00 and 1.500,- hold both marks and are read as 1500,00; abc is expected as 0,00,
        // so the total is 300000.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t0800\t1.500,00\n2\t0800\t1.500,-\n3\t0800\tabc\n"));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().Bunka(3, 1), QStringLiteral("1500,00"));
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QStringLiteral("1500,00"));
        QCOMPARE(okno.Tabulka().Bunka(3, 3), QStringLiteral("0,00"));
        QCOMPARE(Popisek(okno), Celkem(300000));
    }

private:
    // Shared by every test as the window's folder; removed when the test object goes.
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestCastkyVOkne)
#include "test_castky_v_okne.moc"
