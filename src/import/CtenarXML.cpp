#include "import/CtenarXML.h"

#include "table/TPolozka.h"
#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/NormalizujCastku.h"

#include <QXmlStreamReader>

#include <array>

namespace {

// Field elements in the order of the table's columns 1..7.
int SloupecPole(QStringView nazev)
{
    static const std::array<QString, TPolozka::PocetPoli> nazvy{
        QStringLiteral("CisloUctu"),        QStringLiteral("SmerovyKod"),
        QStringLiteral("Castka"),           QStringLiteral("VariabilniSymbol"),
        QStringLiteral("KonstantniSymbol"), QStringLiteral("SpecifickySymbol"),
        QStringLiteral("Zprava")};
    for (std::size_t i = 0; i < nazvy.size(); ++i)
        if (nazev == nazvy[i])
            return int(i) + 1;
    return 0;
}

// What the parser would let through but this reader refuses.
[[noreturn]] void Chyba(const QString &soubor, const QXmlStreamReader &xml, const QString &detail)
{
    throw VelmoraChyba(QStringLiteral("%1 nelze načíst (řádek %2, sloupec %3): %4")
                           .arg(ChybaSouboru::Nazev(soubor))
                           .arg(xml.lineNumber())
                           .arg(xml.columnNumber())
                           .arg(ChybaSouboru::Zkrat(detail)));
}

// External entities are never loaded, and the stream reader would drop a
// reference to one without a trace; a value must not lose text silently, so
// such a declaration refuses the document.
void OdmitniExterniEntity(const QString &soubor, const QXmlStreamReader &xml)
{
    for (const QXmlStreamEntityDeclaration &entita : xml.entityDeclarations())
        if (!entita.systemId().isEmpty() || !entita.publicId().isEmpty())
            Chyba(soubor, xml,
                  QStringLiteral("dokument deklaruje externí entitu „%1“; externí entity se nenačítají.")
                      .arg(entita.name().toString()));
}

} // namespace

void CtenarXML::Cti(QIODevice &zarizeni)
{
    QXmlStreamReader xml(&zarizeni);
    // The texts of the record being read; kept allocated from one record to
    // the next.
    std::array<QString, TPolozka::PocetPoli> texty;
    std::array<bool, TPolozka::PocetPoli> nalezeno{};
    int hloubka = 0;       // 1 = the document element
    bool vZaznamu = false; // inside a `zaznam` child of the document element
    int pole = 0;          // column of the field whose text is being read, 0 none
    // The stream reader bounds each entity's expansion, not their sum: a few
    // kB of references could still grow into gigabytes of text.
    qint64 textu = 0;

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++hloubka;
            if (hloubka == 2) {
                vZaznamu = xml.qualifiedName() == u"zaznam";
                if (vZaznamu) {
                    for (QString &text : texty)
                        text.resize(0);
                    nalezeno.fill(false);
                }
            } else if (hloubka == 3 && vZaznamu) {
                // The first element of each name counts.
                const int s = SloupecPole(xml.qualifiedName());
                if (s > 0 && !nalezeno[std::size_t(s - 1)]) {
                    nalezeno[std::size_t(s - 1)] = true;
                    pole = s;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (hloubka == 3) {
                pole = 0;
            } else if (hloubka == 2 && vZaznamu) {
                // A missing amount leaves its cell empty; an empty one is zero.
                const QString castka = nalezeno[2] ? NormalizujCastku(texty[2]) : QString();
                ZadrzeneRadky::Bunky bunky;
                for (std::size_t i = 0; i < bunky.size(); ++i)
                    bunky[i] = i == 2 ? QStringView(castka) : QStringView(texty[i]);
                m_radky.Pridej(bunky);
                vZaznamu = false;
            }
            --hloubka;
            break;
        case QXmlStreamReader::Characters:
            // CDATA included; comments and processing instructions are
            // tokens of their own and never reach here.
            textu += xml.text().size();
            if (textu > m_nejviceTextu)
                Chyba(m_soubor, xml, QStringLiteral("entity dokumentu se rozvinou do příliš dlouhého textu."));
            if (pole > 0)
                texty[std::size_t(pole - 1)] += xml.text();
            break;
        case QXmlStreamReader::EntityReference:
            if (pole > 0)
                Chyba(m_soubor, xml,
                      QStringLiteral("odkaz na entitu „%1“, kterou nelze rozvinout.").arg(xml.name().toString()));
            break;
        case QXmlStreamReader::DTD:
            OdmitniExterniEntity(m_soubor, xml);
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        m_chybaDokumentu = QStringLiteral("%1 není platný dokument XML (řádek %2, sloupec %3): %4")
                               .arg(ChybaSouboru::Nazev(m_soubor))
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(ChybaSouboru::Zkrat(xml.errorString()));
}

void CtenarXML::HlasChybuDokumentu() const
{
    if (!m_chybaDokumentu.isEmpty())
        throw VelmoraChyba(m_chybaDokumentu);
}
