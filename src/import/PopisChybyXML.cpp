/*
 * Maps an expat error code to a Czech sentence by a linear search of a fixed table of code and
 * sentence pairs. One code is answered apart, because its meaning depends on how far the document
 * got. Any code the table lacks falls back to a sentence that carries the bare number, so every
 * call returns some message.
 */
#include "import/PopisChybyXML.h"

#include <expat.h>

namespace {

// One table entry: the code and its sentence kept as UTF-8 bytes, turned into a QString only when
// chosen.
struct Popis
{
    XML_Error kod;
    const char *text;
};

// The codes a damaged or hand-edited order file can give, each with its
// sentence; the rest (namespace errors, misuse of the library) cannot arise
// from the way the reader calls the parser.
constexpr Popis Popisy[] = {
    // Also the parser's own bound on its allocations, which entities expanded
    // in an attribute value reach first.
    {XML_ERROR_NO_MEMORY, "čtení dokumentu by potřebovalo příliš mnoho paměti."},
    {XML_ERROR_SYNTAX, "chyba zápisu XML."},
    {XML_ERROR_INVALID_TOKEN,
     "nepovolený znak nebo chybně zapsaná značka (nebo bajty, které v kódování souboru nejsou platné)."},
    {XML_ERROR_UNCLOSED_TOKEN, "soubor končí uprostřed značky."},
    {XML_ERROR_PARTIAL_CHAR, "soubor končí uprostřed znaku."},
    {XML_ERROR_TAG_MISMATCH, "koncová značka nepatří k naposledy otevřenému prvku."},
    {XML_ERROR_DUPLICATE_ATTRIBUTE, "prvek má stejný atribut dvakrát."},
    {XML_ERROR_JUNK_AFTER_DOC_ELEMENT, "za koncem kořenového prvku následuje další obsah."},
    {XML_ERROR_PARAM_ENTITY_REF, "odkaz na parametrickou entitu na místě, kde není dovolen."},
    {XML_ERROR_UNDEFINED_ENTITY, "odkaz na entitu, která není deklarovaná."},
    {XML_ERROR_RECURSIVE_ENTITY_REF, "entita odkazuje sama na sebe."},
    {XML_ERROR_ASYNC_ENTITY, "entita obsahuje neúplný prvek."},
    {XML_ERROR_BAD_CHAR_REF, "odkaz na znak, který XML nedovoluje."},
    {XML_ERROR_BINARY_ENTITY_REF, "odkaz na neanalyzovanou (binární) entitu v textu."},
    {XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF, "atribut odkazuje na externí entitu."},
    {XML_ERROR_MISPLACED_XML_PI, "deklarace XML není na začátku souboru."},
    {XML_ERROR_UNKNOWN_ENCODING, "dokument je v kódování, které program nezná."},
    {XML_ERROR_INCORRECT_ENCODING, "deklarované kódování neodpovídá obsahu souboru."},
    {XML_ERROR_UNCLOSED_CDATA_SECTION, "sekce CDATA není uzavřená."},
    {XML_ERROR_EXTERNAL_ENTITY_HANDLING, "dokument odkazuje na externí entitu; externí entity se nenačítají."},
    {XML_ERROR_ENTITY_DECLARED_IN_PE, "entita je deklarovaná v parametrické entitě, která se nečte."},
    {XML_ERROR_INCOMPLETE_PE, "parametrická entita je neúplná."},
    {XML_ERROR_XML_DECL, "deklarace XML je chybně zapsaná."},
    {XML_ERROR_TEXT_DECL, "textová deklarace je chybně zapsaná."},
    {XML_ERROR_PUBLICID, "veřejný identifikátor (PUBLIC) obsahuje nepovolené znaky."},
    {XML_ERROR_AMPLIFICATION_LIMIT_BREACH, "entity dokumentu se rozvinou do příliš dlouhého textu."},
};

} // namespace

QString PopisChybyXML(int kod, bool korenZacal)
{
    // expat reports both a document with no element and one cut off inside its elements as
    // XML_ERROR_NO_ELEMENTS. Only the caller's korenZacal tells these apart, which is why this
    // code is kept out of the table.
    if (kod == XML_ERROR_NO_ELEMENTS)
        return korenZacal ? QStringLiteral("soubor končí dřív, než se uzavřely všechny prvky.")
                          : QStringLiteral("soubor neobsahuje žádný prvek.");
    // The table holds each code once, so the first match is the only one and the order of entries
    // does not matter.
    for (const Popis &popis : Popisy)
        if (popis.kod == kod)
            return QString::fromUtf8(popis.text);
    // Codes absent from the table still produce a message, with the number as it stands in expat's
    // enumeration.
    return QStringLiteral("čtení XML skončilo chybou číslo %1.").arg(kod);
}
