// The settings file on any bytes: loading never fails, and what was loaded
// survives a save and a second load, as do values made from the input that
// are saved into the same file.
#include "PomocnikFuzz.h"

#include "common/VelmoraChyba.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>

#include <cstring>

using namespace PomocnikFuzz;

namespace {

QByteArray Precti(const QString &cesta)
{
    QFile f(cesta);
    Over(f.open(QIODevice::ReadOnly), "cannot read the saved file", cesta);
    return f.readAll();
}

void Uloz(const QString &slozka, const TINI &ini)
{
    try {
        UlozNastaveni(slozka, ini);
    } catch (const VelmoraChyba &chyba) {
        Over(false, "saving failed", chyba.Zprava());
    }
}

QString Popis(const TINI &ini)
{
    return QStringList{ini.NazevBanky, ini.Adresa, ini.NazevKlienta, ini.CisloUctu, ini.SmerovyKod,
                       QString::number(ini.DruhDat), QString::number(ini.ZpravaProPrijemce)}
        .join(QStringLiteral(" | "));
}

// Values from the input: a line break can never be kept (it would split
// the line), every other character must be.
TINI Hodnoty(const QByteArray &vstup)
{
    QStringList casti = QString::fromUtf8(vstup).split(u'\x1f');
    while (casti.size() < 5)
        casti.append(QString());
    TINI ini;
    ini.NazevBanky = casti[0];
    ini.Adresa = casti[1];
    ini.NazevKlienta = casti[2];
    ini.CisloUctu = casti[3];
    ini.SmerovyKod = casti[4];
    std::memcpy(&ini.DruhDat, vstup.leftJustified(4, '\0').constData(), 4);
    ini.ZpravaProPrijemce = vstup.size() % 3 == 0;
    return ini;
}

TINI BezZlomu(TINI ini)
{
    for (QString *t : {&ini.NazevBanky, &ini.Adresa, &ini.NazevKlienta, &ini.CisloUctu, &ini.SmerovyKod})
        t->replace(u'\r', u' ').replace(u'\n', u' ');
    return ini;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    const QByteArray vstup(reinterpret_cast<const char *>(data), qsizetype(velikost));
    static const QString slozka = [] {
        const QString s = Slozka() + QStringLiteral("ini/");
        QDir().mkpath(s);
        return s;
    }();
    const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);
    static const QByteArray nazev = QByteArray("ini/") + NazevSouboruNastaveni;
    ZapisSoubor(nazev.constData(), data, velikost);

    const TINI nactene = NactiNastaveni(slozka);
    Uloz(slozka, nactene);
    const QByteArray ulozeno = Precti(cesta);
    const TINI znovu = NactiNastaveni(slozka);
    Over(znovu == nactene, "values changed by a save", Popis(nactene) + QStringLiteral("  ->  ") + Popis(znovu));
    Uloz(slozka, nactene);
    Over(Precti(cesta) == ulozeno, "saving the same values changed the file");

    const TINI jine = Hodnoty(vstup);
    Uloz(slozka, jine);
    const TINI prectene = NactiNastaveni(slozka);
    Over(prectene == BezZlomu(jine), "saved values read back otherwise",
         Popis(BezZlomu(jine)) + QStringLiteral("  ->  ") + Popis(prectene));
    return 0;
}
