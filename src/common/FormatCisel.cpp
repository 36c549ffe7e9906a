#include "common/FormatCisel.h"

#include <QLocale>

#include <cmath>
#include <charconv>

namespace {
// Czech defaults until someone fills the format.
QChar g_desetinny = u',';
QChar g_tisice = QChar(0x00A0);
}

QChar FormatCisel::Desetinny() { return g_desetinny; }

void FormatCisel::Nastav(QChar desetinny, QChar tisice)
{
    g_desetinny = desetinny;
    g_tisice = tisice;
}

void FormatCisel::NastavZLocale(const QLocale &locale)
{
    // Single-character separators only; a locale with a longer one (rare)
    // keeps the first character.
    const QString des = locale.decimalPoint();
    const QString tis = locale.groupSeparator();
    Nastav(des.isEmpty() ? QChar(u',') : des.front(), tis.isEmpty() ? QChar(u' ') : tis.front());
}

QString FormatCisel::Formatuj(double hodnota, bool seskupit)
{
    if (!std::isfinite(hodnota))
        hodnota = 0;
    // to_chars, not printf: the C library's locale follows the environment
    // and would bring its own decimal mark.
    char buf[400]; // the longest finite double with two decimals has 312 characters
    const auto vysledek = std::to_chars(buf, buf + sizeof buf, hodnota, std::chars_format::fixed, 2);
    QString text = QString::fromLatin1(buf, vysledek.ptr - buf);
    if (text.startsWith(u'-') && text.mid(1).count(u'0') == text.size() - 2)
        text.remove(0, 1); // no "-0,00"

    const bool zaporne = text.startsWith(u'-');
    const qsizetype tecka = text.indexOf(u'.');
    QString cela = text.mid(zaporne ? 1 : 0, tecka - (zaporne ? 1 : 0));
    if (seskupit)
        for (qsizetype i = cela.size() - 3; i > 0; i -= 3)
            cela.insert(i, g_tisice);
    return (zaporne ? QStringLiteral("-") : QString()) + cela + g_desetinny + text.mid(tecka + 1);
}

QString FormatCisel::FormatujHalere(qint64 halere, bool seskupit)
{
    // Digits of the magnitude, at least "0" before the two decimals; the
    // smallest qint64 has no positive counterpart, so work unsigned.
    const bool zaporne = halere < 0;
    quint64 velikost = zaporne ? 0 - quint64(halere) : quint64(halere);
    QString cifry = QString::number(velikost);
    if (cifry.size() < 3)
        cifry = QString(3 - cifry.size(), u'0') + cifry;
    QString cela = cifry.first(cifry.size() - 2);
    if (seskupit)
        for (qsizetype i = cela.size() - 3; i > 0; i -= 3)
            cela.insert(i, g_tisice);
    return (zaporne ? QStringLiteral("-") : QString()) + cela + g_desetinny + cifry.last(2);
}
