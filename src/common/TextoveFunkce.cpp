/*
 * Counts, cuts, trims and folds text by code point: a high surrogate followed by a low one is one
 * character, and a lone surrogate is one by itself. Trimming comes as a view that copies nothing,
 * and as a QString form built on that view.
 */
#include "common/TextoveFunkce.h"

#include <array>
#include <utility>

qsizetype PocetZnaku(const QString &text)
{
    qsizetype n = text.size();
    // Each valid pair lowers the count by one, so "a😀" is 3 units but 2 characters.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

QString PrvniZnaky(const QString &text, qsizetype pocet)
{
    if (pocet <= 0)
        return {};
    qsizetype i = 0;
    // Moves one code point at a time, and a text shorter than pocet is given whole; pocet 1 on
    // "😀b" takes two units.
    for (qsizetype znaku = 0; i < text.size() && znaku < pocet; ++znaku) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
    }
    return text.left(i);
}

QString OdstranDiakritiku(const QString &text)
{
    static constexpr std::array<std::pair<char16_t, char16_t>, 40> tabulka{{
        {u'Á', u'A'}, {u'Ä', u'A'}, {u'Č', u'C'}, {u'Ç', u'C'}, {u'Ď', u'D'},
        {u'É', u'E'}, {u'Ě', u'E'}, {u'Ë', u'E'}, {u'Í', u'I'}, {u'Ň', u'N'},
        {u'Ó', u'O'}, {u'Ö', u'O'}, {u'Ř', u'R'}, {u'Š', u'S'}, {u'Ť', u'T'},
        {u'Ú', u'U'}, {u'Ů', u'U'}, {u'Ü', u'U'}, {u'Ý', u'Y'}, {u'Ž', u'Z'},
        {u'á', u'a'}, {u'ä', u'a'}, {u'č', u'c'}, {u'ç', u'c'}, {u'ď', u'd'},
        {u'é', u'e'}, {u'ě', u'e'}, {u'ë', u'e'}, {u'í', u'i'}, {u'ň', u'n'},
        {u'ó', u'o'}, {u'ö', u'o'}, {u'ř', u'r'}, {u'š', u's'}, {u'ť', u't'},
        {u'ú', u'u'}, {u'ů', u'u'}, {u'ü', u'u'}, {u'ý', u'y'}, {u'ž', u'z'},
    }};
    // All 40 letters are single UTF-16 units, so replacing unit by unit is
    // the same as replacing pair after pair.
    QString vysledek = text;
    for (QChar &c : vysledek) {
        const char16_t u = c.unicode();
        // Every letter in the table is at or above U+00C0, so lower units skip the search.
        if (u < 0xC0)
            continue;
        for (const auto &[pismeno, nahrada] : tabulka)
            if (u == pismeno) {
                c = QChar(nahrada);
                break;
            }
    }
    return vysledek;
}

QStringView OrizniPohled(QStringView text)
{
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    // The two loops stop where they meet, so an all-blank text gives an empty view.
    while (zacatek < konec && text[zacatek].unicode() < 33)
        ++zacatek;
    while (konec > zacatek && text[konec - 1].unicode() < 33)
        --konec;
    return text.sliced(zacatek, konec - zacatek);
}

QString Orizni(const QString &text)
{
    const QStringView oriznuty = OrizniPohled(text);
    // A text with nothing to trim is returned as it is, sharing its data rather than copying it.
    return oriznuty.size() == text.size() ? text : oriznuty.toString();
}
