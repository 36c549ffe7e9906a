/*
 * Tests JeRidiciZnak, a predicate on single code points, and NahradRidiciZnaky, which rewrites a
 * QString in place. The replacement turns each flagged code point into one space, so a character
 * outside the BMP shrinks from two units to one. A string that needs no change keeps sharing its
 * data with the copy taken beforehand.
 */
#include "common/RidiciZnaky.h"

#include <QTest>

class TestRidiciZnaky : public QObject
{
    Q_OBJECT

private slots:
    void predikat_data()
    {
        QTest::addColumn<uint>("znak");
        QTest::addColumn<bool>("ridici");

        // Flagged: C0 and C1 controls with DEL, the line and paragraph separators, U+FDD0 to
        // U+FDEF, and the last two code points of a plane; the next list holds their unflagged
        // neighbours.
        for (const uint z : {0x00u, 0x09u, 0x0Au, 0x0Du, 0x1Fu, 0x7Fu, 0x80u, 0x85u, 0x9Fu, 0x2028u, 0x2029u,
                             0xFDD0u, 0xFDD1u, 0xFDEFu, 0xFFFEu, 0xFFFFu, 0x1FFFEu, 0x1FFFFu, 0x10FFFEu, 0x10FFFFu})
            QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(z, 4, 16, QLatin1Char('0')))) << z << true;
        for (const uint z : {0x20u, 0x7Eu, 0xA0u, 0x2027u, 0x202Au, 0xFDCFu, 0xFDF0u, 0xFEFFu, 0xFFFDu, 0x1FFFDu,
                             0x20000u})
            QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(z, 4, 16, QLatin1Char('0')))) << z << false;
    }

    void predikat()
    {
        QFETCH(uint, znak);
        QFETCH(bool, ridici);
        QCOMPARE(JeRidiciZnak(char32_t(znak)), ridici);
    }

    void nahrada_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vysledek");

        QTest::newRow("zadny") << QStringLiteral("Účet 123-456 😀") << QStringLiteral("Účet 123-456 😀");
        // CR and LF each become one space, so a CRLF pair gives two.
        QTest::newRow("zalomeni") << QStringLiteral("a\r\nb\tc") << QStringLiteral("a  b c");
        QTest::newRow("oddelovace") << QString::fromUtf16(u"a\u2028b\u2029c\u0085d") << QStringLiteral("a b c d");
        QTest::newRow("neznaky") << QString::fromUtf16(u"a\uFDD0b\uFDD1c\uFFFEd\uFFFF")
                                  << QStringLiteral("a b c d ");
        // One character outside the BMP, one space: the count of characters stays.
        QTest::newRow("neznak mimo BMP") << QString::fromUcs4(U"a\U0001FFFEb\U0010FFFF😀")
                                          << QStringLiteral("a b 😀");
        // A lone high surrogate is no code point and stays as it is; only the newline after it is
        // replaced.
        QTest::newRow("osamely surrogat zustane") << QString(QChar(0xD800)) + u'\n' << QString(QChar(0xD800)) + u' ';
    }

    void nahrada()
    {
        QFETCH(QString, text);
        QFETCH(QString, vysledek);
        const QString puvodni = text;
        NahradRidiciZnaky(text);
        QCOMPARE(text, vysledek);
        // Equal text alone would not show that nothing was detached, so the data pointers are
        // compared as well.
        if (puvodni == vysledek) // nothing to replace: the shared copy is not detached
            QCOMPARE(text.constData(), puvodni.constData());
    }
};

QTEST_GUILESS_MAIN(TestRidiciZnaky)
#include "test_ridici_znaky.moc"
