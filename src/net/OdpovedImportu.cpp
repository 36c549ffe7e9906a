/*
 * Reads the bank's XML import answer into an OdpovedImportu with QXmlStreamReader. It walks
 * responseImport to `result`, which holds the code, batch number, status, message and sums. It
 * also walks to ordersDetails, then each detail, then its message elements. Each Cti* function
 * reads one element through its end tag and skips unknown children, so the caller's
 * readNextStartElement loop goes on at the next sibling. The document is then read to its end, and
 * the answer is refused on an XML error or a missing errorCode.
 */
#include "net/OdpovedImportu.h"

#include <QXmlStreamReader>

namespace {
// Only the numbers the bank's codes are; anything else is no code.
int CtiKod(const QString &text)
{
    // The text is trimmed first. Example: " 12 " gives 12, while "-3" and "abc" give -1, the same
    // value as a missing code, which CtiOdpovedImportu refuses.
    bool ok = false;
    const int kod = text.trimmed().toInt(&ok);
    return ok && kod >= 0 ? kod : -1;
}

void CtiSoucet(QXmlStreamReader &xml, OdpovedImportu &odpoved)
{
    OdpovedImportu::Soucet soucet;
    // The `id` attribute is tried first; an `id` child is used only when the attribute is absent
    // or blank.
    soucet.mena = xml.attributes().value(QLatin1String("id")).toString().trimmed();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"sumDebet")
            soucet.debet = xml.readElementText().trimmed();
        else if (xml.name() == u"sumCredit")
            soucet.kredit = xml.readElementText().trimmed();
        else if (xml.name() == u"id" && soucet.mena.isEmpty())
            soucet.mena = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // Every `sum` element adds an entry, even when its fields are empty.
    odpoved.souctu.append(soucet);
}

void CtiVysledek(QXmlStreamReader &xml, OdpovedImportu &odpoved)
{
    while (xml.readNextStartElement()) {
        const auto jmeno = xml.name();
        if (jmeno == u"errorCode") {
            // A repeated errorCode overwrites the earlier one.
            odpoved.kodChyby = CtiKod(xml.readElementText());
        } else if (jmeno == u"idInstruction") {
            odpoved.cisloDavky = xml.readElementText().trimmed();
        } else if (jmeno == u"status") {
            odpoved.stav = xml.readElementText().trimmed();
        } else if (jmeno == u"message") {
            odpoved.zprava = xml.readElementText().trimmed();
        } else if (jmeno == u"sums") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"sum")
                    CtiSoucet(xml, odpoved);
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
}

// One message element: status and errorCode as attributes or children, the
// text as its content or a text/message child.
void CtiZpravu(QXmlStreamReader &xml, const QString &idPrikazu, OdpovedImportu &odpoved)
{
    OdpovedImportu::ZpravaPrikazu zprava;
    zprava.idPrikazu = idPrikazu;
    // Attributes are read first, and child elements of the same name override them below.
    zprava.stav = xml.attributes().value(QLatin1String("status")).toString().trimmed();
    zprava.kodChyby = xml.attributes().value(QLatin1String("errorCode")).toString().trimmed();
    QString text;
    // A manual loop, because a message may mix text with child elements. readElementText consumes
    // each child's own end tag, so the first EndElement seen here is the message's own.
    while (!xml.atEnd()) {
        const auto druh = xml.readNext();
        if (druh == QXmlStreamReader::Characters) {
            // Direct text and text/message children are joined in document order. simplified()
            // then collapses the whitespace between them.
            text += xml.text();
        } else if (druh == QXmlStreamReader::StartElement) {
            const auto jmeno = xml.name();
            const QString obsah = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (jmeno == u"status")
                zprava.stav = obsah;
            else if (jmeno == u"errorCode")
                zprava.kodChyby = obsah;
            else if (jmeno == u"text" || jmeno == u"message")
                text += obsah;
        } else if (druh == QXmlStreamReader::EndElement) {
            break;
        }
    }
    zprava.text = text.simplified();
    odpoved.prikazy.append(zprava);
}

void CtiDetail(QXmlStreamReader &xml, OdpovedImportu &odpoved)
{
    const QString id = xml.attributes().value(QLatin1String("id")).toString().trimmed();
    // The count before this detail shows below whether any message was added for it.
    const qsizetype pred = odpoved.prikazy.size();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"messages") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"message")
                    CtiZpravu(xml, id, odpoved);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == u"message") {
            CtiZpravu(xml, id, odpoved);
        } else {
            xml.skipCurrentElement();
        }
    }
    // A detail with no message is still listed, with only its id, so that every order the bank
    // names appears.
    if (odpoved.prikazy.size() == pred)
        odpoved.prikazy.append({id, {}, {}, {}});
}
} // namespace

std::optional<OdpovedImportu> CtiOdpovedImportu(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    OdpovedImportu odpoved;
    // The root element must be responseImport; anything else is no answer.
    if (!xml.readNextStartElement() || xml.name() != u"responseImport")
        return std::nullopt;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"result") {
            CtiVysledek(xml, odpoved);
        } else if (xml.name() == u"ordersDetails") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"detail")
                    CtiDetail(xml, odpoved);
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Read to the end, so that a cut or malformed document is no answer.
    while (!xml.atEnd())
        xml.readNext();
    // kodChyby below zero means result/errorCode was missing or not a non-negative number.
    if (xml.hasError() || odpoved.kodChyby < 0)
        return std::nullopt;
    return odpoved;
}
