/*
 * Gives the fuzz targets a scratch folder per process, made on first use and deleted at exit, and
 * writes raw inputs into it as files. Broken expectations become aborts that print the reason and
 * up to 2000 characters of detail. The checks cover reader error messages, the form of amounts and
 * the absence of foreign text in a loaded table, and whether a second load repeats the first, rows
 * and message alike. It also picks the number format from an input value and turns raw byte pairs
 * into UTF-16 text.
 */
#include "PomocnikFuzz.h"

#include "table/TvarCastky.h"

#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace PomocnikFuzz {

namespace {
// Stays empty until the first Slozka call; Uklid reads it, so the folder is removed only if it was
// created.
QString g_slozka;

void Uklid()
{
    if (!g_slozka.isEmpty())
        QDir(g_slozka).removeRecursively();
}
} // namespace

QString Slozka()
{
    if (g_slozka.isEmpty()) {
        const QString koren = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        // The process id keeps parallel fuzzing processes apart, and the trailing slash lets
        // ZapisSoubor append a bare file name.
        g_slozka = QStringLiteral("%1/velmora-fuzz-%2/").arg(koren).arg(::getpid());
        if (!QDir().mkpath(g_slozka)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(g_slozka));
            std::abort();
        }
        // Registered once only, because g_slozka is no longer empty after this branch.
        std::atexit(Uklid);
    }
    return g_slozka;
}

QString ZapisSoubor(const char *nazev, const std::uint8_t *data, std::size_t velikost)
{
    const QString cesta = Slozka() + QLatin1String(nazev);
    const QByteArray nativni = QFile::encodeName(cesta);
    // Plain system calls: the file is written once per input, as cheaply as
    // it can be.
    const int fd = ::open(nativni.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool v_poradku = fd >= 0;
    // A write may take fewer bytes than asked, so the loop resumes at zapsano; a result of 0 or -1
    // stops it as a failure.
    for (std::size_t zapsano = 0; v_poradku && zapsano < velikost;) {
        const ssize_t n = ::write(fd, data + zapsano, velikost - zapsano);
        v_poradku = n > 0;
        zapsano += v_poradku ? std::size_t(n) : 0;
    }
    // Closes only a descriptor that open actually returned.
    if (fd >= 0)
        ::close(fd);
    Over(v_poradku, "cannot write the input file", cesta);
    return cesta;
}

void Over(bool podminka, const char *popis, const QString &detail)
{
    if (podminka)
        return;
    std::fprintf(stderr, "\n*** broken promise: %s\n*** %s\n", popis, qPrintable(detail.left(2000)));
    std::abort();
}

void OverZpravu(const VelmoraChyba &chyba, const QString &zdroj)
{
    const QString &zprava = chyba.Zprava();
    // A message of only whitespace counts as empty.
    Over(!zprava.trimmed().isEmpty(), "empty error message");
    Over(zprava.contains(zdroj), "error message does not name its source", zprava);
}

void OverTabulku(const TabulkaPlateb &tabulka, const QByteArray &vstup)
{
    // Optional minus, digits, one separator, exactly two decimals; the separator must also be the
    // process's own, so "12,50" passes under a decimal comma and fails under a point.
    static const QRegularExpression tvar(QStringLiteral("^-?[0-9]+[.,][0-9]{2}$"));
    const QChar oddelovac = FormatCisel::Desetinny();
    // An input that already holds "root:" may legitimately put it in the table, so the check runs
    // only when it does not.
    const bool hesla = vstup.contains("root:");
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const TPolozka p = tabulka.Polozka(r);
        // A text in no amount's form (or an ambiguous pasted one) stays as written.
        std::string cislo;
        Over(p.Castka.isEmpty() || (tvar.match(p.Castka).hasMatch() && p.Castka.at(p.Castka.size() - 3) == oddelovac)
                 || PrectiTvarCastky(QStringView(p.Castka), cislo) != TvarCastky::Cislo,
             "amount not in the normal form", p.Castka);
        if (!hesla)
            for (int s = 1; s <= TPolozka::PocetPoli; ++s)
                Over(!p.Pole(s).contains(QLatin1String("root:")), "text from outside the input", p.Pole(s));
    }
}

namespace {
// Joins the message and every cell of every row with newlines, so one string comparison covers
// both.
QString Otisk(const TabulkaPlateb &tabulka, const QString &chyba)
{
    QString otisk = chyba;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
        for (int s = 1; s <= TPolozka::PocetPoli; ++s)
            otisk += u'\n' + tabulka.Polozka(r).Pole(s);
    return otisk;
}
} // namespace

void OverShodu(const TabulkaPlateb &tabulka, const QString &zprava,
               const std::function<void(TabulkaPlateb &)> &nacti)
{
    TabulkaPlateb znovu;
    QString zpravaZnovu;
    // Only VelmoraChyba is caught; without a throw the message stays empty, to match a first load
    // that also succeeded.
    try {
        nacti(znovu);
    } catch (const VelmoraChyba &chyba) {
        zpravaZnovu = chyba.Zprava();
    }
    Over(Otisk(znovu, zpravaZnovu) == Otisk(tabulka, zprava), "the second load differs from the first", zpravaZnovu);
}

void NastavFormat(std::size_t vyber)
{
    // Even values give a decimal comma, odd ones a decimal point with a comma as the other
    // character.
    if (vyber % 2 == 0)
        FormatCisel::Nastav(u',', QChar(0x00A0));
    else
        FormatCisel::Nastav(u'.', u',');
}

QString JakoUtf16(const std::uint8_t *data, std::size_t velikost)
{
    // An odd trailing byte is dropped: five bytes give two code units.
    QString text(qsizetype(velikost / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

} // namespace PomocnikFuzz
