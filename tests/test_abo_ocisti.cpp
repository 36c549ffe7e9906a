/*
 * Checks the ABO message field's character rule. The local Ocisti replaces each UTF-16 unit for
 * which JeZakazanyZnak is true with a space, and the slots compare its output with fixed strings,
 * with the ZakazaneZnaky table and with every other BMP unit. NahradRidiciZnaky, which changes
 * control and line-break characters, is tested separately in place.
 */
#include "abo/OcistiText.h"

#include <QSet>
#include <QTest>

namespace {

// The message field's rule as the composer applies it, character by character.
QString Ocisti(QString text)
{
    // Works on single UTF-16 units, so the length never changes and a surrogate pair is judged as
    // two units, which is why "a😀!" keeps its emoji.
    for (QChar &c : text)
        if (JeZakazanyZnak(c.unicode()))
            c = u' ';
    return text;
}

} // namespace

class TestAboOcisti : public QObject
{
    Q_OBJECT

private slots:
    void tabulka()
    {
        // The table has 31 entries but only 30 distinct values, so one value appears twice, and
        // both counts are fixed here.
        QCOMPARE(ZakazaneZnaky.size(), std::size_t(31));
        const QSet<char16_t> ruzne(ZakazaneZnaky.begin(), ZakazaneZnaky.end());
        QCOMPARE(ruzne.size(), 30);
    }

    void ocisti_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vysledek");

        QTest::newRow("zavorky") << "Platba (záloha) č. 12/2026" << "Platba  záloha  č. 12/2026";
        QTest::newRow("dvojtecka strednik procento") << "Fa: 123; DPH 21%" << "Fa  123  DPH 21 ";
        QTest::newRow("uvozovky") << "'a' \"b\"" << " a   b ";
        QTest::newRow("povolena interpunkce") << "a-b.c,d/e_f\\g~h^i$j k" << "a-b.c,d/e_f\\g~h^i$j k";
        QTest::newRow("pismena s diakritikou") << "řŘŇÝšžôĺ" << "řŘŇÝšžôĺ";
        // Eight spacing diacritic marks become eight spaces, while a combining caron after a
        // letter (next row) is kept.
        QTest::newRow("samostatne diakriticke znamenko")
            << QString::fromUtf16(u"\u02D8\u02D9\u00B0`\u00A8\u02DD\u00B4\u02C7") << "        ";
        QTest::newRow("kombinujici znamenko zustane") << "c\u030C" << "c\u030C";
        QTest::newRow("prazdny") << "" << "";
        QTest::newRow("znak mimo BMP") << "a😀!" << "a😀 ";
    }

    void ocisti()
    {
        QFETCH(QString, text);
        QFETCH(QString, vysledek);
        QCOMPARE(Ocisti(text), vysledek);
    }

    void celaSadaNaMezery()
    {
        QString vse;
        for (const char16_t znak : ZakazaneZnaky)
            vse += QChar(znak);
        // The duplicate entry is included, so the 31 units become 31 spaces.
        QCOMPARE(Ocisti(vse), QString(31, u' '));
        // Nothing else changes: every other BMP unit stays where it was.
        QString ostatni;
        // Every unit from 1 to 0xFFFF that is not in the table, lone surrogates included, must
        // pass through unchanged.
        for (char32_t u = 1; u < 0x10000; ++u)
            if (std::find(ZakazaneZnaky.begin(), ZakazaneZnaky.end(), char16_t(u)) == ZakazaneZnaky.end())
                ostatni += QChar(char16_t(u));
        QCOMPARE(Ocisti(ostatni), ostatni);
    }

    void ridiciZnaky()
    {
        QString text = QString::fromUtf16(u"a\tb\nc\rd\u007Fe\u0085f\u2028g\u2029h\u00A0i");
        NahradRidiciZnaky(text);
        // Tab, LF, CR, DEL, NEL and the line and paragraph separators each become one space. The
        // no-break space U+00A0 stays.
        QCOMPARE(text, QString::fromUtf16(u"a b c d e f g h\u00A0i"));
    }
};

QTEST_GUILESS_MAIN(TestAboOcisti)
#include "test_abo_ocisti.moc"
