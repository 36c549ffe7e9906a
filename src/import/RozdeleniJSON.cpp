/*
 * Splits a large JSON order file at a comma between two objects near its middle and parses both
 * parts at once with nlohmann's SAX parser, both reading through one shared file object. The first
 * part is the bytes before the comma followed by "]"; the second is "[" followed by the bytes
 * after it. Rows reach the table only when both parts succeed, the first part's before the
 * second's.
 */
#include "import/RozdeleniJSON.h"

#include "import/CtenarJSON.h"
#include "import/NaDvouJadrech.h"
#include "import/ProudSouboru.h"
#include "import/SdilenySoubor.h"
#include "import/UsekySouboru.h"

#include <QFile>

#include <istream>

namespace {

// For a 10 MiB file, the search looks at bytes from 5 MiB to 6 MiB.
constexpr qint64 Okno = qint64(1) << 20; // bytes looked at for the meeting point

bool Mezera(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the text begins, after a byte-order mark and white space, with "[".
bool ZacinaPolem(SdilenySoubor &soubor, qint64 velikost)
{
    // Only the first 4096 bytes are checked, so a "[" after more leading white space than that
    // fails here.
    QByteArray zacatek(qMin<qint64>(velikost, 4096), Qt::Uninitialized);
    if (soubor.Precti(0, zacatek.data(), zacatek.size()) != zacatek.size())
        return false;
    qsizetype i = zacatek.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < zacatek.size() && Mezera(zacatek[i]))
        ++i;
    return i < zacatek.size() && zacatek[i] == '[';
}

// A comma between "}" and "{" from the middle on; 0 when there is none near it.
qint64 NajdiStred(SdilenySoubor &soubor, qint64 velikost)
{
    const qint64 od = velikost / 2;
    QByteArray okno(qMin(Okno, velikost - od), Qt::Uninitialized);
    if (soubor.Precti(od, okno.data(), okno.size()) != okno.size())
        return 0;
    // The search starts at index 1 so that `i - 1` is never negative.
    for (qsizetype i = okno.indexOf(',', 1); i > 0; i = okno.indexOf(',', i + 1)) {
        qsizetype pred = i - 1;
        while (pred > 0 && Mezera(okno[pred]))
            --pred;
        qsizetype po = i + 1;
        while (po < okno.size() && Mezera(okno[po]))
            ++po;
        if (okno[pred] == '}' && po < okno.size() && okno[po] == '{')
            return od + i;
    }
    return 0;
}

// Reads one text; false if anything went wrong in it.
bool Cti(CtenarJSON &ctenar, SdilenySoubor &soubor, std::vector<UsekySouboru::Usek> useky) noexcept
{
    try {
        UsekySouboru zarizeni(soubor, std::move(useky));
        ProudSouboru proud(zarizeni);
        std::istream vstup(&proud);
        const bool platny = nlohmann::json::sax_parse(vstup, &ctenar);
        // A part counts only if the parse is valid, no read failed, PoziceNuly() is negative and
        // no record raised an error.
        return platny && !proud.ChybaCteni() && proud.PoziceNuly() < 0 && !ctenar.ChybaZaznamu();
    } catch (...) {
        return false;
    }
}

} // namespace

bool NactiJSONNaDvakrat(QFile &f, const QString &soubor, TabulkaPlateb &tabulka)
{
    const qint64 velikost = f.size();
    SdilenySoubor sdileny(f);
    if (!ZacinaPolem(sdileny, velikost))
        return false;
    const qint64 carka = NajdiStred(sdileny, velikost);
    // A failed window read also gives 0 here.
    if (carka == 0)
        return false;

    CtenarJSON prvni(soubor);
    CtenarJSON druhy(soubor);
    if (!NaDvouJadrech([&] { return Cti(prvni, sdileny, {{0, carka, {}}, {0, 0, "]"}}); },
                       [&] { return Cti(druhy, sdileny, {{0, 0, "["}, {carka + 1, velikost - carka - 1, {}}}); }))
        return false;
    // Both parts have finished by now, so a failure above has appended nothing.
    prvni.Radky().PredejDo(tabulka);
    druhy.Radky().PredejDo(tabulka);
    return true;
}
