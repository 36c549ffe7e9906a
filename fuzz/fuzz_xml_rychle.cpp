// The fast road through an XML order file against expat's, on any bytes:
// whatever the fast road takes, expat's road takes too and makes the same
// rows of it; whatever expat's road refuses, the fast road hands over.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/CtenarXML.h"
#include "import/RychleCteniXML.h"
#include "import/SestavovacZaznamuXML.h"
#include "import/ZadrzeneRadky.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

using namespace PomocnikFuzz;

namespace {

// How much of the input the fast road took, printed at the end: a corpus
// it never takes tests nothing.
struct Pocty
{
    long vstupu = 0;
    long prijato = 0;
    ~Pocty() { std::fprintf(stderr, "fast road took %ld of %ld inputs\n", prijato, vstupu); }
} pocty;

// An input that starts with byte 1 is a recipe for a document built of
// pieces, elements kept balanced, so that most are well-formed and the
// rows of both roads get compared; now and then a byte of the recipe goes in
// as it is. Raw input covers the rest. Any other input is the file itself.
QByteArray Dokument(const std::uint8_t *data, std::size_t velikost)
{
    static const char *const jmena[] = {"zaznam", "CisloUctu", "SmerovyKod", "Castka", "VariabilniSymbol",
                                        "KonstantniSymbol", "SpecifickySymbol", "Zprava", "p:zaznam", "b", "Zaznam"};
    static const char *const texty[] = {"35-1234567899", "0800", "1 234,50", " 12.5 Kč ", "abc", " ", "\n  ",
                                        "\r\n", "\r", "&#13;", "&#xD;&#10;", "&#x10D;&#269;", "&#x1F600;",
                                        "&amp;&lt;&gt;&quot;&apos;", "]]", "]", ">", "\xC4\x8D\xC5\xBE",
                                        "\xF0\x9F\x98\x80", "\t", "-", "1,-", "CZK"};
    static const char *const ostatni[] = {"<!-- c -->", "<!---->", "<![CDATA[<b>&amp;\r\n]]]]>", "<![CDATA[]]>",
                                          "<e/>", "<e a='1'/>", "<!-- - -->"};
    static const char *const atributy[] = {" id=\"1\"", " a='&amp;&#x3C;'", " b = \"x\"\t", " xmlns:p='u'",
                                           " c=\"&gt;]]>\"", "\n d='\r\n'"};
    static const char *const uvody[] = {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='no' ?>",
                                        "<!-- uvod -->\r\n", "<?xml version=\"1.0\"?>"};
    auto z = [](const auto &pole, std::size_t i) { return pole[i % std::size(pole)]; };
    QByteArray xml = z(uvody, velikost > 1 ? data[1] : 0);
    xml += "<platby>";
    std::vector<std::string> otevrene;
    for (std::size_t i = 2; i < velikost; ++i) {
        const std::uint8_t b = data[i];
        const std::size_t co = b >> 3;
        switch (b & 7) {
        case 0:
        case 1:
            otevrene.emplace_back(z(jmena, co));
            // Up to two attributes, now and then the same one twice.
            xml += '<' + QByteArray(otevrene.back().c_str()) + (co & 16 ? z(atributy, co) : "")
                   + (co & 8 ? z(atributy, co >> 2) : "") + '>';
            break;
        case 2:
            if (!otevrene.empty()) {
                xml += "</" + QByteArray(otevrene.back().c_str()) + (co & 1 ? " >" : ">");
                otevrene.pop_back();
            }
            break;
        case 3:
        case 4:
        case 5:
            xml += z(texty, co);
            break;
        case 6:
            xml += z(ostatni, co);
            break;
        default:
            if (co == 0 && i + 1 < velikost)
                xml += char(data[++i]);
            else
                xml += z(texty, co);
            break;
        }
    }
    while (!otevrene.empty()) {
        xml += "</" + QByteArray(otevrene.back().c_str()) + '>';
        otevrene.pop_back();
    }
    return xml + "</platby>\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QByteArray dokument = velikost > 0 && data[0] == 1 ? Dokument(data, velikost) : QByteArray();
    const QString cesta = dokument.isNull() ? ZapisSoubor("vstup.xml", data, velikost)
                                            : ZapisSoubor("vstup.xml", reinterpret_cast<const std::uint8_t *>(
                                                                           dokument.constData()),
                                                          std::size_t(dokument.size()));
    ++pocty.vstupu;
    // Whole files are far smaller than a block: small blocks cut them at
    // every place a block's end may fall.
    const qsizetype maly = qsizetype(1 + (velikost * 7 + (velikost ? data[0] : 0)) % 48);
    for (const qsizetype blok : {qsizetype(1) << 20, maly}) {
        TabulkaPlateb rychle;
        {
            QFile f(cesta);
            Over(f.open(QIODevice::ReadOnly), "the input cannot be opened");
            ZadrzeneRadky radky;
            SestavovacZaznamuXML sestavovac(radky);
            if (!PrectiXmlRychle(f, cesta, sestavovac, blok))
                continue;
            radky.PredejDo(rychle);
        }
        if (blok == qsizetype(1) << 20)
            ++pocty.prijato;
        OverShodu(rychle, QString(), [&](TabulkaPlateb &pomalu) {
            QFile f(cesta);
            Over(f.open(QIODevice::ReadOnly), "the input cannot be opened again");
            CtenarXML ctenar(cesta);
            ctenar.CtiPresExpat(f);
            ctenar.Radky().PredejDo(pomalu);
        });
    }
    return 0;
}
