#include "import/PopisChybyXML.h"

#include <expat.h>

QString PopisChybyXML(int kod, bool korenZacal)
{
    // The codes a damaged or hand-edited order file can give; the rest
    // (namespace errors, misuse of the library) cannot arise from the way the
    // reader calls the parser, and get the generic sentence with the code.
    switch (static_cast<XML_Error>(kod)) {
    case XML_ERROR_NO_MEMORY:
        // Also the parser's own bound on its allocations, which entities
        // expanded in an attribute value reach first.
        return QStringLiteral("čtení dokumentu by potřebovalo příliš mnoho paměti.");
    case XML_ERROR_SYNTAX:
        return QStringLiteral("chyba zápisu XML.");
    case XML_ERROR_NO_ELEMENTS:
        return korenZacal ? QStringLiteral("soubor končí dřív, než se uzavřely všechny prvky.")
                          : QStringLiteral("soubor neobsahuje žádný prvek.");
    case XML_ERROR_INVALID_TOKEN:
        return QStringLiteral("nepovolený znak nebo chybně zapsaná značka (nebo bajty, které v kódování "
                              "souboru nejsou platné).");
    case XML_ERROR_UNCLOSED_TOKEN:
        return QStringLiteral("soubor končí uprostřed značky.");
    case XML_ERROR_PARTIAL_CHAR:
        return QStringLiteral("soubor končí uprostřed znaku.");
    case XML_ERROR_TAG_MISMATCH:
        return QStringLiteral("koncová značka nepatří k naposledy otevřenému prvku.");
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return QStringLiteral("prvek má stejný atribut dvakrát.");
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return QStringLiteral("za koncem kořenového prvku následuje další obsah.");
    case XML_ERROR_PARAM_ENTITY_REF:
        return QStringLiteral("odkaz na parametrickou entitu na místě, kde není dovolen.");
    case XML_ERROR_UNDEFINED_ENTITY:
        return QStringLiteral("odkaz na entitu, která není deklarovaná.");
    case XML_ERROR_RECURSIVE_ENTITY_REF:
        return QStringLiteral("entita odkazuje sama na sebe.");
    case XML_ERROR_ASYNC_ENTITY:
        return QStringLiteral("entita obsahuje neúplný prvek.");
    case XML_ERROR_BAD_CHAR_REF:
        return QStringLiteral("odkaz na znak, který XML nedovoluje.");
    case XML_ERROR_BINARY_ENTITY_REF:
        return QStringLiteral("odkaz na neanalyzovanou (binární) entitu v textu.");
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF:
        return QStringLiteral("atribut odkazuje na externí entitu.");
    case XML_ERROR_MISPLACED_XML_PI:
        return QStringLiteral("deklarace XML není na začátku souboru.");
    case XML_ERROR_UNKNOWN_ENCODING:
        return QStringLiteral("dokument je v kódování, které program nezná.");
    case XML_ERROR_INCORRECT_ENCODING:
        return QStringLiteral("deklarované kódování neodpovídá obsahu souboru.");
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return QStringLiteral("sekce CDATA není uzavřená.");
    case XML_ERROR_EXTERNAL_ENTITY_HANDLING:
        return QStringLiteral("dokument odkazuje na externí entitu; externí entity se nenačítají.");
    case XML_ERROR_ENTITY_DECLARED_IN_PE:
        return QStringLiteral("entita je deklarovaná v parametrické entitě, která se nečte.");
    case XML_ERROR_INCOMPLETE_PE:
        return QStringLiteral("parametrická entita je neúplná.");
    case XML_ERROR_XML_DECL:
        return QStringLiteral("deklarace XML je chybně zapsaná.");
    case XML_ERROR_TEXT_DECL:
        return QStringLiteral("textová deklarace je chybně zapsaná.");
    case XML_ERROR_PUBLICID:
        return QStringLiteral("veřejný identifikátor (PUBLIC) obsahuje nepovolené znaky.");
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        return QStringLiteral("entity dokumentu se rozvinou do příliš dlouhého textu.");
    default:
        return QStringLiteral("čtení XML skončilo chybou číslo %1.").arg(kod);
    }
}
