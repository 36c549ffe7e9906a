#include "import/CtenarXML.h"

#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/JednobajtoveKodovani.h"
#include "import/PopisChybyXML.h"
#include "import/RychleCteniXML.h"
#include "import/SestavovacZaznamuXML.h"

#include <QFile>

// The library is built with DTD support (Debian's is, and entities need it);
// its header declares the expansion guard's setters only when told so.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>

static_assert(sizeof(XML_Char) == 1, "the rows are built from the parser's UTF-8");

namespace {

// Bytes handed to the parser at a time, read straight into its buffer.
constexpr int Blok = 1 << 20;

// Expat's guard against entity expansion ("billion laughs"), which covers
// text and attribute values alike. Once the parser has produced more than
// ZesileniOd bytes, the bytes it produced (the file's own plus every entity's
// replacement text, nested ones included) may be at most NejvyssiZesileni
// times the bytes of the file read so far; past that the load ends. Ten times
// (the library's default is 100) keeps what a hostile file may cost near ten
// times its size, while an ordinary document that uses an entity for a
// repeated text stays far below: a message entity of 240 characters in each
// of 40,000 records is 2.4 times the file. A 300 KB attribute of 70,000
// references to a 4 KB entity is stopped within the first 8 MiB.
constexpr float NejvyssiZesileni = 10.0f;
constexpr unsigned long long ZesileniOd = 8ull << 20;

// A byte-order mark or the first character '<' in either byte order.
bool JeUtf16(const char *zacatek)
{
    const QByteArrayView dva(zacatek, 2);
    return dva == "\xFF\xFE" || dva == "\xFE\xFF" || dva == QByteArrayView("<\0", 2) || dva == QByteArrayView("\0<", 2);
}

// One parse of one file: the parser, its handlers and what they gather.
class Zpracovani
{
public:
    Zpracovani(const QString &soubor, ZadrzeneRadky &radky);
    ~Zpracovani() { XML_ParserFree(m_parser); }
    Zpracovani(const Zpracovani &) = delete;
    Zpracovani &operator=(const Zpracovani &) = delete;

    void Cti(QFile &f);

private:
    static void XMLCALL ZacatekPrvku(void *data, const XML_Char *nazev, const XML_Char **atributy);
    static void XMLCALL KonecPrvku(void *data, const XML_Char *nazev);
    static void XMLCALL Text(void *data, const XML_Char *text, int delka);
    static void XMLCALL DeklaraceEntity(void *data, const XML_Char *nazev, int parametricka, const XML_Char *hodnota,
                                        int delka, const XML_Char *zaklad, const XML_Char *systemId,
                                        const XML_Char *publicId, const XML_Char *notace);
    static void XMLCALL ZacatekDtd(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int);
    static void XMLCALL KonecDtd(void *data);
    static void XMLCALL OstatniVDtd(void *data, const XML_Char *text, int delka);
    static void XMLCALL VynechanaEntita(void *data, const XML_Char *nazev, int parametricka);
    static int XMLCALL ExterniEntita(XML_Parser parser, const XML_Char *kontext, const XML_Char *zaklad,
                                     const XML_Char *systemId, const XML_Char *publicId);
    static int XMLCALL NezmameKodovani(void *data, const XML_Char *nazev, XML_Encoding *info);

    bool LichyBajtZaDokumentem(qint64 precteno) const;
    // Ends the parse from inside a handler with a message of the reader's own.
    void Odmitni(const QString &duvod);
    [[noreturn]] void HlasChybu();
    QString Poloha() const;
    QString NazevNedeklarovaneEntity() const;

    QString m_soubor;
    XML_Parser m_parser;

    SestavovacZaznamuXML m_sestavovac;
    bool m_utf16 = false;

    std::set<std::string> m_externiEntity;      // general ones, declared with SYSTEM or PUBLIC
    std::set<std::string> m_externiParametricke;
    QString m_kodovani;        // the encoding the parser asked us about
    QString m_chybaKodovani;
    QString m_odmitnuti;       // the reader's own message, once a handler refused
};

Zpracovani::Zpracovani(const QString &soubor, ZadrzeneRadky &radky)
    : m_soubor(soubor), m_parser(XML_ParserCreate(nullptr)), m_sestavovac(radky)
{
    if (!m_parser)
        throw VelmoraChyba(QStringLiteral("%1 nelze načíst: na čtení dokumentu nestačí paměť.")
                               .arg(ChybaSouboru::Nazev(soubor)));
    if (!XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, NejvyssiZesileni)
        || !XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, ZesileniOd)) {
        XML_ParserFree(m_parser);
        throw VelmoraChyba(QStringLiteral("%1 nelze načíst: knihovna expat nemá ochranu proti rozvinutí entit.")
                               .arg(ChybaSouboru::Nazev(soubor)));
    }
    XML_SetUserData(m_parser, this);
    // Neither the external DTD subset nor any parameter entity is read.
    // External general entities go to ExterniEntita, which refuses them; an
    // entity the parser could not see declared goes to VynechanaEntita.
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(m_parser, ExterniEntita);
    XML_SetSkippedEntityHandler(m_parser, VynechanaEntita);
    XML_SetEntityDeclHandler(m_parser, DeklaraceEntity);
    XML_SetDoctypeDeclHandler(m_parser, ZacatekDtd, KonecDtd);
    XML_SetUnknownEncodingHandler(m_parser, NezmameKodovani, this);
    XML_SetElementHandler(m_parser, ZacatekPrvku, KonecPrvku);
    // CDATA sections arrive here too; comments and processing instructions
    // have no handler and drop out of the text.
    XML_SetCharacterDataHandler(m_parser, Text);
}

void Zpracovani::Cti(QFile &f)
{
    qint64 precteno = 0;
    for (;;) {
        void *blok = XML_GetBuffer(m_parser, Blok);
        if (!blok)
            HlasChybu();
        const qint64 n = f.read(static_cast<char *>(blok), Blok);
        if (n < 0)
            ChybaSouboru::NelzeCist(m_soubor, f);
        if (precteno == 0 && n >= 2)
            m_utf16 = JeUtf16(static_cast<const char *>(blok));
        precteno += n;
        const bool posledni = n == 0;
        if (XML_ParseBuffer(m_parser, int(n), posledni) != XML_STATUS_OK) {
            if (posledni && LichyBajtZaDokumentem(precteno))
                break;
            HlasChybu();
        }
        if (posledni)
            break;
    }
    if (f.error() != QFileDevice::NoError)
        ChybaSouboru::NelzeCist(m_soubor, f);
}

void XMLCALL Zpracovani::ZacatekPrvku(void *data, const XML_Char *nazev, const XML_Char **)
{
    static_cast<Zpracovani *>(data)->m_sestavovac.Zacatek(nazev);
}

void XMLCALL Zpracovani::KonecPrvku(void *data, const XML_Char *)
{
    auto &z = *static_cast<Zpracovani *>(data);
    try {
        z.m_sestavovac.Konec();
    } catch (...) {
        z.Odmitni(QStringLiteral("na čtení dokumentu nestačí paměť."));
    }
}

void XMLCALL Zpracovani::Text(void *data, const XML_Char *text, int delka)
{
    auto &z = *static_cast<Zpracovani *>(data);
    try {
        z.m_sestavovac.Text(text, std::size_t(delka));
    } catch (...) {
        z.Odmitni(QStringLiteral("na čtení dokumentu nestačí paměť."));
    }
}

void XMLCALL Zpracovani::DeklaraceEntity(void *data, const XML_Char *nazev, int parametricka, const XML_Char *,
                                         int, const XML_Char *, const XML_Char *systemId, const XML_Char *publicId,
                                         const XML_Char *)
{
    // A declaration alone is harmless; only a reference is refused, and for
    // that the names are kept.
    if (!systemId && !publicId)
        return;
    auto &z = *static_cast<Zpracovani *>(data);
    try {
        (parametricka ? z.m_externiParametricke : z.m_externiEntity).insert(nazev);
    } catch (...) {
        z.Odmitni(QStringLiteral("na čtení dokumentu nestačí paměť."));
    }
}

// Inside the DTD, what no other handler takes comes to OstatniVDtd: among it
// every reference to a parameter entity, which the parser skips unread.
void XMLCALL Zpracovani::ZacatekDtd(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    XML_SetDefaultHandlerExpand(static_cast<Zpracovani *>(data)->m_parser, OstatniVDtd);
}

void XMLCALL Zpracovani::KonecDtd(void *data)
{
    XML_SetDefaultHandlerExpand(static_cast<Zpracovani *>(data)->m_parser, nullptr);
}

void XMLCALL Zpracovani::OstatniVDtd(void *data, const XML_Char *text, int delka)
{
    if (delka < 3 || text[0] != '%' || text[delka - 1] != ';')
        return;
    auto &z = *static_cast<Zpracovani *>(data);
    const std::string nazev(text + 1, std::size_t(delka - 2));
    if (z.m_externiParametricke.count(nazev))
        z.Odmitni(QStringLiteral("dokument odkazuje na externí entitu „%1“; externí entity se nenačítají.")
                      .arg(QString::fromUtf8(nazev)));
}

void XMLCALL Zpracovani::VynechanaEntita(void *data, const XML_Char *nazev, int)
{
    // Declared, if at all, where the reader does not look (an external DTD,
    // after a parameter entity): its text, or records, would be lost.
    static_cast<Zpracovani *>(data)->Odmitni(
        QStringLiteral("odkaz na entitu „%1“, kterou nelze rozvinout: není deklarovaná v tomto souboru.")
            .arg(QString::fromUtf8(nazev)));
}

int XMLCALL Zpracovani::ExterniEntita(XML_Parser parser, const XML_Char *kontext, const XML_Char *,
                                      const XML_Char *systemId, const XML_Char *)
{
    auto &z = *static_cast<Zpracovani *>(XML_GetUserData(parser));
    // The context lists the open entities, separated by form feeds: the
    // internal ones being expanded and this one, the only open external one.
    QString nazev = systemId ? QString::fromUtf8(systemId) : QString();
    const std::string otevrene = kontext ? kontext : "";
    std::size_t od = 0;
    while (od <= otevrene.size()) {
        const std::size_t konec = std::min(otevrene.find('\f', od), otevrene.size());
        const std::string jmeno = otevrene.substr(od, konec - od);
        if (z.m_externiEntity.count(jmeno)) {
            nazev = QString::fromUtf8(jmeno);
            break;
        }
        od = konec + 1;
    }
    z.Odmitni(QStringLiteral("dokument odkazuje na externí entitu „%1“; externí entity se nenačítají.").arg(nazev));
    return XML_STATUS_ERROR;
}

int XMLCALL Zpracovani::NezmameKodovani(void *data, const XML_Char *nazev, XML_Encoding *info)
{
    auto &z = *static_cast<Zpracovani *>(data);
    try {
        z.m_kodovani = QString::fromUtf8(nazev);
        const JednobajtoveKodovani kodovani(nazev);
        if (!kodovani.Chyba().isEmpty()) {
            z.m_chybaKodovani = kodovani.Chyba();
            return XML_STATUS_ERROR;
        }
        std::copy(kodovani.Znaky().begin(), kodovani.Znaky().end(), info->map);
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    } catch (...) {
        z.m_chybaKodovani = QStringLiteral("na čtení dokumentu nestačí paměť.");
        return XML_STATUS_ERROR;
    }
}

void Zpracovani::Odmitni(const QString &duvod)
{
    if (m_odmitnuti.isEmpty())
        m_odmitnuti = QStringLiteral("%1 nelze načíst (%2): %3").arg(ChybaSouboru::Nazev(m_soubor), Poloha(), duvod);
    XML_StopParser(m_parser, XML_FALSE);
}

QString Zpracovani::Poloha() const
{
    // Expat counts columns from 0; people and editors from 1.
    return QStringLiteral("řádek %1, sloupec %2")
        .arg(XML_GetCurrentLineNumber(m_parser))
        .arg(XML_GetCurrentColumnNumber(m_parser) + 1);
}

// The name in a reference `&name;` where the parser stopped, if the file's
// bytes there read as UTF-8; empty otherwise.
QString Zpracovani::NazevNedeklarovaneEntity() const
{
    int pozice = 0;
    int velikost = 0;
    const char *vstup = XML_GetInputContext(m_parser, &pozice, &velikost);
    if (!vstup || pozice < 0 || pozice >= velikost || vstup[pozice] != '&')
        return {};
    const QByteArrayView zbytek(vstup + pozice + 1, qMin(velikost - pozice - 1, 200));
    const qsizetype strednik = zbytek.indexOf(';');
    if (strednik <= 0)
        return {};
    const QByteArrayView nazev = zbytek.first(strednik);
    for (const char c : nazev)
        if (static_cast<unsigned char>(c) < 0x21 || c == '<' || c == '&' || c == '>')
            return {};
    const QString text = QString::fromUtf8(nazev);
    return text.contains(QChar::ReplacementCharacter) ? QString() : text;
}

// A UTF-16 file whose document is complete but which has one byte more, as
// an editor that adds a newline byte may leave it: the document is read, the
// byte that cannot be a character is not.
bool Zpracovani::LichyBajtZaDokumentem(qint64 precteno) const
{
    const XML_Error kod = XML_GetErrorCode(m_parser);
    return m_utf16 && m_sestavovac.KorenSkoncil() && m_odmitnuti.isEmpty()
           && (kod == XML_ERROR_UNCLOSED_TOKEN || kod == XML_ERROR_PARTIAL_CHAR)
           && XML_GetCurrentByteIndex(m_parser) == precteno - 1;
}

void Zpracovani::HlasChybu()
{
    if (!m_odmitnuti.isEmpty())
        throw VelmoraChyba(m_odmitnuti);
    const XML_Error kod = XML_GetErrorCode(m_parser);
    const QString nazev = ChybaSouboru::Nazev(m_soubor);
    auto nelzeNacist = [&](const QString &duvod) {
        return VelmoraChyba(QStringLiteral("%1 nelze načíst (%2): %3").arg(nazev, Poloha(), duvod));
    };
    switch (kod) {
    case XML_ERROR_UNKNOWN_ENCODING:
        throw nelzeNacist(!m_chybaKodovani.isEmpty()
                              ? m_chybaKodovani
                              : QStringLiteral("kódování „%1“ program neumí číst.").arg(m_kodovani));
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
    case XML_ERROR_NO_MEMORY:
        throw nelzeNacist(PopisChybyXML(kod, m_sestavovac.KorenZacal()));
    case XML_ERROR_UNDEFINED_ENTITY: {
        const QString entita = NazevNedeklarovaneEntity();
        if (!entita.isEmpty())
            throw VelmoraChyba(QStringLiteral("%1 není platný dokument XML (%2): odkaz na entitu „%3“, která "
                                              "není deklarovaná.")
                                   .arg(nazev, Poloha(), entita));
        break;
    }
    default:
        break;
    }
    throw VelmoraChyba(
        QStringLiteral("%1 není platný dokument XML (%2): %3").arg(nazev, Poloha(), PopisChybyXML(kod, m_sestavovac.KorenZacal())));
}

} // namespace

void CtenarXML::Cti(QFile &f)
{
    {
        SestavovacZaznamuXML sestavovac(m_radky);
        if (PrectiXmlRychle(f, m_soubor, sestavovac))
            return;
    }
    // Left to expat, which words the errors: what the fast road gathered goes.
    m_radky = ZadrzeneRadky();
    if (!f.seek(0))
        ChybaSouboru::NelzeCist(m_soubor, f);
    CtiPresExpat(f);
}

void CtenarXML::CtiPresExpat(QFile &f)
{
    Zpracovani(m_soubor, m_radky).Cti(f);
}
