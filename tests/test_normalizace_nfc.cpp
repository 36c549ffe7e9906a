// Composing texts bound for code page 1250, and the quick test that skips it.
#include "abo/NormalizaceNFC.h"

#include <QTest>

class TestNormalizaceNfc : public QObject
{
    Q_OBJECT

private slots:
    void slozeni_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("staly");
        QTest::addColumn<QString>("slozeny");

        QTest::newRow("ascii") << "Faktura 123" << true << "Faktura 123";
        QTest::newRow("ceska pismena") << "Příliš žluťoučký kůň" << true << "Příliš žluťoučký kůň";
        QTest::newRow("uvozovky pomlcka euro") << "„Nájem“ – 5 €" << true << "„Nájem“ – 5 €";
        QTest::newRow("znaky mimo BMP") << "😀𝐀" << true << "😀𝐀";
        QTest::newRow("prazdny") << "" << true << "";
        QTest::newRow("rozlozene hacky z Macu") << "Platba za c\u030Cervenec, Z\u030Cd\u030Ca\u0301r"
                                                << false << "Platba za červenec, Žďár";
        QTest::newRow("samotne znamenko") << " \u0301" << false << " \u0301";
        QTest::newRow("znamenka v poradi") << "a\u0323\u0302" << false << "ậ";
        QTest::newRow("singleton ohm") << "\u2126" << false << "\u03A9";
        // Vowel signs of class 0 that still join the letter before them.
        QTest::newRow("orijske ai") << "\u0B47\u0B3E" << false << "\u0B4B";
        QTest::newRow("hangul") << "\u1100\u1161\u11A8" << false << "\uAC01";
        QTest::newRow("znamenko mimo BMP") << QString::fromUcs4(U"\U00011099\U000110BA") << false
                                           << QString::fromUcs4(U"\U0001109A");
    }

    void slozeni()
    {
        QFETCH(QString, text);
        QFETCH(bool, staly);
        QFETCH(QString, slozeny);
        QCOMPARE(text.normalized(QString::NormalizationForm_C), slozeny); // the cases mean what they say
        QCOMPARE(JeStalyVNFC(text), staly);
        QCOMPARE(JeStalyUtf8VNFC(text.toUtf8()), staly);
        QCOMPARE(SlozNFC(text), slozeny);
        if (staly && !text.isEmpty())
            QCOMPARE(SlozNFC(text).constData(), text.constData()); // skipped, not copied
    }

    // A character taken as stable never changes under NFC, alone or after a
    // letter it might join: otherwise the quick test would skip a text that
    // composing changes.
    void stabilniZnakySeNemeni()
    {
        const QString zaklady = QStringLiteral("ace\u0B47\u0BC6\u0CC6\u0D46\u1025\u1100\uAC00");
        for (char32_t u = 0; u < 0x30000; ++u) {
            if (QChar::isSurrogate(u) || !JeStalyVNFC(u))
                continue;
            const QString znak = QString::fromUcs4(&u, 1);
            QVERIFY2(znak.normalized(QString::NormalizationForm_C) == znak, qPrintable(QString::number(u, 16)));
            for (const QChar z : zaklady) {
                const QString dvojice = QString(z) + znak;
                QVERIFY2(dvojice.normalized(QString::NormalizationForm_C) == dvojice,
                         qPrintable(QString::number(u, 16)));
            }
        }
    }

    // The table looks at planes 0 to 2 and 14 only: no other plane holds a
    // combining mark or a canonical decomposition.
    void ostatniRovinyStabilni()
    {
        for (char32_t u = 0x30000; u <= 0x10FFFF; ++u) {
            if (u >= 0xE0000 && u < 0xE1000)
                continue;
            QVERIFY2(QChar::combiningClass(u) == 0 && QChar::decompositionTag(u) != QChar::Canonical,
                     qPrintable(QString::number(u, 16)));
            QVERIFY(JeStalyVNFC(u));
        }
    }

    void neplatneUtf8()
    {
        for (const QByteArray &bajty : {QByteArray("a\xC3"), QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80"),
                                        QByteArray("\xF4\x90\x80\x80"), QByteArray("\xFF"), QByteArray("a\x80")})
            QVERIFY2(!JeStalyUtf8VNFC(bajty), bajty.toHex().constData());
    }
};

QTEST_GUILESS_MAIN(TestNormalizaceNfc)
#include "test_normalizace_nfc.moc"
