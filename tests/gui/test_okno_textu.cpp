// The text window (the account report among others) is walked by keyboard
// as any read-only text view.
#include "common/Zpravy.h"
#include "gui/PomocnikDialogu.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// Builds ten thousand numbered lines joined by CRLF, queues a handler for the next dialog and then
// calls ZobrazText, whose window that handler drives by key clicks on its read-only
// QPlainTextEdit. The handler must be queued before ZobrazText, and the final QVERIFY(hotovo)
// relies on it having run to its end while the text was shown. Ctrl+End must land on block 9999
// with the scroll bar at a nonzero maximum, and Ctrl+Home must return to block 0 with the bar at
// 0. One PageDown must move past block 3, and PageUp must come back to block 0. Two Shift+Down
// select the first two lines, each followed by a paragraph separator. Typing "x" and Delete must
// leave 10000 blocks and the first line as it was. The scope guard closes the window even when a
// check returns early.
class TestOknoTextu : public QObject
{
    Q_OBJECT

private slots:
    void klavesnice()
    {
        QStringList radky;
        for (int i = 1; i <= 10000; ++i)
            radky << QStringLiteral("%1. Účet 000000-1234567899 je OK").arg(i);
        const QString text = radky.join(QStringLiteral("\r\n"));

        bool hotovo = false;
        PriDalsimDialogu([&](QWidget *okno) {
            const auto zavrit = qScopeGuard([okno] { okno->close(); }); // also after a failed check
            auto *memo = okno->findChild<QPlainTextEdit *>();
            QVERIFY(memo);
            QVERIFY(memo->isReadOnly());
            QScrollBar *posuvnik = memo->verticalScrollBar();
            memo->setFocus();

            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(memo->textCursor().blockNumber(), 9999);
            QCOMPARE(memo->textCursor().block().text(), radky.last());
            QCOMPARE(posuvnik->value(), posuvnik->maximum());
            QVERIFY(posuvnik->maximum() > 0);

            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(memo->textCursor().blockNumber(), 0);
            QCOMPARE(posuvnik->value(), 0);

            QTest::keyClick(memo, Qt::Key_PageDown);
            const int poStrance = memo->textCursor().blockNumber();
            QVERIFY(poStrance > 3);
            QVERIFY(posuvnik->value() > 0);
            QTest::keyClick(memo, Qt::Key_PageUp);
            QCOMPARE(memo->textCursor().blockNumber(), 0);

            // Shift selects, for copying; typing changes nothing.
            QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
            QCOMPARE(memo->textCursor().selectedText(), radky[0] + QChar::ParagraphSeparator + radky[1]
                                                            + QChar::ParagraphSeparator);
            QTest::keyClicks(memo, QStringLiteral("x"));
            QTest::keyClick(memo, Qt::Key_Delete);
            QCOMPARE(memo->document()->blockCount(), 10000);
            QCOMPARE(memo->document()->firstBlock().text(), radky[0]);
            hotovo = true;
        });
        ZobrazText(QStringLiteral("Kontrola čísla účtů"), text);
        QVERIFY(hotovo);
    }
};

QTEST_MAIN(TestOknoTextu)
#include "test_okno_textu.moc"
