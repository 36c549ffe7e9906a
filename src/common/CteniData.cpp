/*
 * Turns the display format into an anchored regular expression with one capture group per day,
 * month or year part, remembers the order of those parts, matches the typed text and maps each
 * group back to its part. A month name goes through CisloMesice against the locale's names. The
 * text then either does not fit the format yet (Neuplne), names a day that does not exist
 * (Nemozne, with the nearest day where the month is real), or is a valid date (Platne).
 */
#include "common/CteniData.h"

#include <QRegularExpression>

namespace {
enum class Cast { Den, Mesic, NazevMesice, Rok };

// Gives the month 1 to 12 whose short, long or standalone name in `jazyk` matches, ignoring letter
// case and one trailing full stop on either side; the first matching month wins, 0 when none does.
int CisloMesice(const QString &nazev, const QLocale &jazyk)
{
    auto stejne = [&nazev](const QString &jiny) {
        QString a = nazev;
        QString b = jiny;
        if (a.endsWith(u'.'))
            a.chop(1);
        if (b.endsWith(u'.'))
            b.chop(1);
        // A locale name that is empty after the chop never matches, so "." alone picks no month.
        return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (int m = 1; m <= 12; ++m)
        for (QLocale::FormatType druh : {QLocale::ShortFormat, QLocale::LongFormat})
            if (stejne(jazyk.monthName(m, druh)) || stejne(jazyk.standaloneMonthName(m, druh)))
                return m;
    return 0;
}
} // namespace

TypovaneDatum CtiTypovaneDatum(const QString &text, const QString &format, const QLocale &jazyk)
{
    // The format becomes a pattern with one group per part, in its order.
    QString vzor = QStringLiteral("^\\s*");
    QList<Cast> casti;
    // Runs of one character are taken together: "dd.MM.yyyy" gives dd, ".", MM, ".", yyyy, that is
    // three groups with escaped dots between them.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        if (c == u'd' && n <= 2) {
            vzor += QStringLiteral("(\\d{1,2})");
            casti << Cast::Den;
        } else if (c == u'M' && n <= 2) {
            vzor += QStringLiteral("(\\d{1,2})");
            casti << Cast::Mesic;
        } else if (c == u'M') {
            vzor += QStringLiteral("(\\p{L}+\\.?)");
            casti << Cast::NazevMesice;
        } else if (c == u'y' && (n == 2 || n == 4)) {
            // yy and yyyy share this pattern, so either accepts a two-digit or a four-digit year.
            vzor += QStringLiteral("(\\d{4}|\\d{2})");
            casti << Cast::Rok;
        } else if (c.isLetter()) {
            // Also "ddd" or "yyy": a run of an unknown length gives Neuplne.
            return {}; // a part this reading does not know (weekday, time)
        } else {
            vzor += QRegularExpression::escape(format.mid(i, n));
        }
        i += n;
    }
    vzor += QStringLiteral("\\s*$");

    const QRegularExpressionMatch shoda = QRegularExpression(vzor).match(text);
    if (!shoda.hasMatch())
        return {};
    int den = -1;
    int mesic = -1;
    int rok = -1;
    for (int k = 0; k < casti.size(); ++k) {
        // Group 0 is the whole match, so part k is group k + 1.
        const QString cast = shoda.captured(k + 1);
        switch (casti[k]) {
        case Cast::Den:
            den = cast.toInt();
            break;
        case Cast::Mesic:
            mesic = cast.toInt();
            break;
        case Cast::NazevMesice:
            mesic = CisloMesice(cast, jazyk);
            if (mesic == 0)
                return {};
            break;
        case Cast::Rok:
            // "24" gives 2024.
            rok = cast.size() == 2 ? 2000 + cast.toInt() : cast.toInt();
            break;
        }
    }
    // A format without one of the three parts never gives a date.
    if (den < 0 || mesic < 0 || rok < 0)
        return {};
    const QDate datum(rok, mesic, den);
    // 31.02.2025: the first of February is valid and February 2025 has 28 days, so nejblizsi is
    // 28.02.2025; month 13 or day 0 leaves nejblizsi invalid.
    if (!datum.isValid()) {
        const QDate prvni(rok, mesic, 1);
        return {TypovaneDatum::Stav::Nemozne, {},
                prvni.isValid() && den > 0 ? QDate(rok, mesic, qMin(den, prvni.daysInMonth())) : QDate()};
    }
    return {TypovaneDatum::Stav::Platne, datum};
}
