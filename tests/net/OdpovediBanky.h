/*
 * Fixed XML bodies of the import response, handed to ZastupnyServer::Nastav so the upload tests
 * can check how the client reads an accepted batch, per-order errors, warnings and arbitrary error
 * codes.
 */
#pragma once
// The bank's documented answers to an import, as the stand-in server sends them.

#include <QByteArray>

namespace OdpovediBanky {
// errorCode 0 with status ok, an instruction number and a debit sum. The empty ordersDetails means
// there are no per-order messages.
inline const QByteArray Prijato =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<responseImport xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<result><errorCode>0</errorCode><idInstruction>105804100</idInstruction><status>ok</status>"
    "<sums><sum id=\"CZK\"><sumCredit>0</sumCredit><sumDebet>1750.50</sumDebet></sum></sums></result>\n"
    "<ordersDetails/></responseImport>\n";

inline const QByteArray ChybyPrikazu =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<responseImport><result><errorCode>1</errorCode><status>error</status>"
    "<message>Chyby v příkazech</message></result>"
    "<ordersDetails><detail id=\"2\"><messages>"
    "<message status=\"error\" errorCode=\"1019\">Chybné číslo účtu příjemce</message>"
    "</messages></detail></ordersDetails></responseImport>";

// errorCode 2 still carries an instruction number. The CLI test expects this warning for detail 1
// on standard output, with exit 0.
inline const QByteArray Varovani =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<responseImport><result><errorCode>2</errorCode><idInstruction>105804101</idInstruction>"
    "<status>warning</status><sums><sum id=\"CZK\"><sumCredit>0</sumCredit><sumDebet>1750.50</sumDebet></sum>"
    "</sums></result><ordersDetails><detail id=\"1\"><messages>"
    "<message status=\"warning\" errorCode=\"11\">Datum splatnosti posunuto na pracovní den</message>"
    "</messages></detail></ordersDetails></responseImport>";

// Builds a minimal response from any code and status, with the status defaulting to "fatal". For
// example, Kod(3) yields errorCode 3, status fatal and the fixed message text.
inline QByteArray Kod(int kod, const char *stav = "fatal")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<responseImport><result><errorCode>"
           + QByteArray::number(kod) + "</errorCode><status>" + stav
           + "</status><message>Zprava banky</message></result></responseImport>";
}
} // namespace OdpovediBanky
