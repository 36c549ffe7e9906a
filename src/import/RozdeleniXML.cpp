#include "import/RozdeleniXML.h"

#include "import/CtenarXML.h"
#include "import/NaDvouJadrech.h"
#include "import/SdilenySoubor.h"
#include "import/UsekySouboru.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>

namespace {

constexpr qint64 Okno = qint64(1) << 20; // bytes looked at for the prolog and for the meeting point

struct Prolog
{
    QByteArray koren; // the document element's name, UTF-8
    qint64 konec = 0; // bytes up to and including the end of its start tag
};

// The prolog and the document element's start tag, if they are plain UTF-8
// within the first bytes of the file.
std::optional<Prolog> NajdiProlog(SdilenySoubor &soubor, qint64 velikost)
{
    QByteArray zacatek(qMin(velikost, Okno), Qt::Uninitialized);
    if (soubor.Precti(0, zacatek.data(), zacatek.size()) != zacatek.size())
        return std::nullopt;
    // UTF-16 and other encodings are left to the whole read.
    if (zacatek.startsWith("\xFE\xFF") || zacatek.startsWith("\xFF\xFE") || zacatek.contains('\0'))
        return std::nullopt;
    QXmlStreamReader xml;
    xml.addData(zacatek);
    QString kodovani; // as the declaration names it, told with its token only
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement)
        if (xml.isStartDocument())
            kodovani = xml.documentEncoding().toString();
    if (!xml.isStartElement())
        return std::nullopt;
    if (!kodovani.isEmpty() && kodovani.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        return std::nullopt;

    // The reader counts UTF-16 units; find the byte where as many end.
    const qint64 znaku = xml.characterOffset();
    const qint64 bom = zacatek.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qint64 jednotek = 0;
    qint64 i = bom;
    while (jednotek < znaku && i < zacatek.size()) {
        const auto b = static_cast<unsigned char>(zacatek[i]);
        const int delka = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        jednotek += delka == 4 ? 2 : 1;
        i += delka;
    }
    if (i > zacatek.size()) // a broken sequence at the window's end
        return std::nullopt;
    // Proved, not trusted: the bytes decode cleanly to exactly that text,
    // which ends with the start tag's '>'.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(QByteArrayView(zacatek).sliced(bom, i - bom));
    if (utf8.hasError() || jednotek != znaku || text.size() != znaku || !text.endsWith(u'>'))
        return std::nullopt;
    return Prolog{xml.qualifiedName().toUtf8(), i};
}

// Right after the first `</zaznam>` from the middle on; 0 when there is none
// near it.
qint64 NajdiStred(SdilenySoubor &soubor, qint64 velikost)
{
    const qint64 od = velikost / 2;
    QByteArray okno(qMin(Okno, velikost - od), Qt::Uninitialized);
    if (soubor.Precti(od, okno.data(), okno.size()) != okno.size())
        return 0;
    static constexpr char Konec[] = "</zaznam>";
    const qsizetype i = okno.indexOf(Konec);
    return i < 0 ? 0 : od + i + qsizetype(sizeof Konec - 1);
}

// Reads one half; false if anything went wrong in it.
bool Cti(CtenarXML &ctenar, SdilenySoubor &soubor, std::vector<UsekySouboru::Usek> useky) noexcept
{
    try {
        UsekySouboru zarizeni(soubor, std::move(useky));
        ctenar.Cti(zarizeni);
        return !zarizeni.ChybaCteni() && ctenar.Platny();
    } catch (...) {
        return false;
    }
}

} // namespace

bool NactiXMLNaDvakrat(QFile &f, const QString &soubor, qint64 nejviceTextu, TabulkaPlateb &tabulka)
{
    const qint64 velikost = f.size();
    SdilenySoubor sdileny(f);
    const std::optional<Prolog> prolog = NajdiProlog(sdileny, velikost);
    if (!prolog)
        return false;
    const qint64 stred = NajdiStred(sdileny, velikost);
    if (stred <= prolog->konec)
        return false;

    CtenarXML prvni(soubor, nejviceTextu);
    CtenarXML druhy(soubor, nejviceTextu);
    if (!NaDvouJadrech(
            [&] { return Cti(prvni, sdileny, {{0, stred, {}}, {0, 0, "</" + prolog->koren + '>'}}); },
            [&] { return Cti(druhy, sdileny, {{0, prolog->konec, {}}, {stred, velikost - stred, {}}}); }))
        return false;
    prvni.Radky().PredejDo(tabulka);
    druhy.Radky().PredejDo(tabulka);
    return true;
}
