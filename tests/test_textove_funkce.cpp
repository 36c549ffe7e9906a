/*
 * Tests text helpers. VystupQString appends output into a QString, and Opakuj, PripojNulyVlevo and
 * PripojMezeryVpravo pad or cut a Pohled view to a width counted in characters. OdstranDiakritiku
 * maps letters through a table, and Orizni trims the ends. PlatneUtf8 returns a view of the input
 * when the bytes are valid UTF-8, and otherwise returns another view that is itself valid. The
 * tests share no state.
 */
#include "common/TextoveFunkce.h"
#include "common/TextUtf8.h"
#include "common/TextovyPohled.h"

#include <QTest>

#include <utility>

class TestTextoveFunkce : public QObject
{
    Q_OBJECT

private slots:
    void opakujZnak()
    {
        // A zero or negative count writes nothing.
        for (const auto &[pocet, vysledek] : {std::pair{3, "xxx"}, {0, ""}, {-3, ""}}) {
            QString text;
            VystupQString vystup{text};
            vystup.Opakuj('x', pocet);
            QCOMPARE(text, QString::fromLatin1(vysledek));
        }
    }

    void doplneni_data()
    {
        QTest::addColumn<bool>("vlevo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sirka");
        QTest::addColumn<QString>("vysledek");

        QTest::newRow("mezery doplni") << false << "AB" << 5 << "AB   ";
        QTest::newRow("mezery orizne") << false << "ABCDEF" << 4 << "ABCD";
        QTest::newRow("mezery z prazdneho") << false << "" << 3 << "   ";
        QTest::newRow("mezery presne") << false << "ABC" << 3 << "ABC";
        QTest::newRow("nuly doplni") << true << "123" << 6 << "000123";
        // Zero padding keeps the start and cuts the end: "1234567" at width 6 gives "123456".
        QTest::newRow("nuly necha zacatek") << true << "1234567" << 6 << "123456";
        QTest::newRow("nuly z prazdneho") << true << "" << 10 << "0000000000";
        QTest::newRow("nulova sirka") << true << "abc" << 0 << "";
        QTest::newRow("zaporna sirka") << false << "abc" << -2 << "";
        QTest::newRow("diakritika je jeden znak") << false << "Čáp" << 5 << "Čáp  ";
        // Width counts code points, so a character outside the BMP, two UTF-16 units, counts as
        // one and is never split when cutting.
        QTest::newRow("znak mimo BMP je jeden znak") << false << "a😀b" << 4 << "a😀b ";
        QTest::newRow("rez nerozdeli znak mimo BMP") << false << "😀😀😀" << 2 << "😀😀";
        QTest::newRow("nuly pred znakem mimo BMP") << true << "😀" << 3 << "00😀";
    }

    void doplneni()
    {
        QFETCH(bool, vlevo);
        QFETCH(QString, text);
        QFETCH(int, sirka);
        QFETCH(QString, vysledek);
        // The composer's padding, into a text.
        QString doplneny;
        VystupQString vystup{doplneny};
        if (vlevo)
            PripojNulyVlevo(vystup, Pohled(QStringView(text)), sirka);
        else
            PripojMezeryVpravo(vystup, Pohled(QStringView(text)), sirka);
        QCOMPARE(doplneny, vysledek);
    }

    void odstranDiakritiku()
    {
        QCOMPARE(OdstranDiakritiku(QStringLiteral("Příliš žluťoučký kůň")), QStringLiteral("Prilis zlutoucky kun"));
        const QString vsechna = QStringLiteral("ÁÄČÇĎÉĚËÍŇÓÖŘŠŤÚŮÜÝŽáäčçďéěëíňóöřšťúůüýž");
        QCOMPARE(OdstranDiakritiku(vsechna), QStringLiteral("AACCDEEEINOORSTUUUYZaaccdeeeinoorstuuuyz"));
        // Letters outside the table and decomposed forms stay.
        QCOMPARE(OdstranDiakritiku(QStringLiteral("ôľĺŕß")), QStringLiteral("ôľĺŕß"));
        // A letter with a combining mark is not normalised, so it passes through unchanged.
        QCOMPARE(OdstranDiakritiku(QStringLiteral("c\u030C")), QStringLiteral("c\u030C"));
        QCOMPARE(OdstranDiakritiku(QString()), QString());
    }

    void orizni()
    {
        // Whitespace and control characters are trimmed from both ends, while inner spaces stay.
        QCOMPARE(Orizni(QStringLiteral(" \t\r\n a b \x01\x1f")), QStringLiteral("a b"));
        // A no-break space is not trimmed.
        QCOMPARE(Orizni(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
        QCOMPARE(Orizni(QStringLiteral("   ")), QString());
    }

    // Each sequence after ASCII runs of 0 to 17 bytes, so that it falls on
    // every place of the eight-byte skip, and before a few more.
    void platneUtf8_data()
    {
        QTest::addColumn<QByteArray>("sekvence");
        QTest::addColumn<bool>("platna");
        // Each pair is a byte sequence and whether it is valid UTF-8.
        const std::pair<const char *, bool> pripady[] = {
            {"\xC3\xA1", true},          {"\xE2\x82\xAC", true},      {"\xF0\x9F\x98\x80", true},
            {"\xEF\xBF\xBE", true},      {"\xED\x9F\xBF", true},      {"\xF4\x8F\xBF\xBF", true},
            {"\xC0\x80", false},          {"\xC1\xBF", false},          {"\xE0\x9F\xBF", false},
            {"\xF0\x8F\xBF\xBF", false}, {"\xED\xA0\x80", false},     {"\xF4\x90\x80\x80", false},
            {"\xF5\x80\x80\x80", false}, {"\x80", false},              {"\xC3", false},
            {"\xE2\x82", false},          {"\xF0\x9F\x98", false},      {"\xC3\x41", false},
            {"\xE2\x28\xA1", false},      {"\xFF", false},
        };
        for (const auto &[bajty, platna] : pripady)
            QTest::addRow("%s", QByteArray(bajty).toHex(' ').constData()) << QByteArray(bajty) << platna;
    }

    void platneUtf8()
    {
        QFETCH(QByteArray, sekvence);
        QFETCH(bool, platna);
        // Prefix lengths from 0 to 17, combined with an empty, an ASCII and a multibyte suffix,
        // move the sequence across every offset.
        for (int pred = 0; pred < 18; ++pred) {
            for (const QByteArray &po : {QByteArray(), QByteArray("abcdefghij"), QByteArray("\xC5\xBE")}) {
                const QByteArray text = QByteArray(pred, 'x') + sekvence + po;
                QByteArray opravene;
                const QByteArrayView vysledek = PlatneUtf8(text, opravene);
                // Valid input comes back as a view of the text itself. Otherwise the view points
                // elsewhere, and in either case it must be valid UTF-8.
                QCOMPARE(vysledek.data() == text.constData(), platna);
                QVERIFY(vysledek.isValidUtf8());
            }
        }
    }
};

// Generates main without a GUI application for this test class.
QTEST_GUILESS_MAIN(TestTextoveFunkce)
#include "test_textove_funkce.moc"
