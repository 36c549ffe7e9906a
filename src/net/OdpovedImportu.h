#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The bank's answer to an import, as it sent it (responseImport).
struct OdpovedImportu
{
    struct Soucet
    {
        QString mena;     // sum@id, e.g. CZK
        QString debet;    // sumDebet, as the bank wrote it
        QString kredit;   // sumCredit
    };
    struct ZpravaPrikazu
    {
        QString idPrikazu; // detail@id: the order's place in the file, from 1
        QString stav;      // error, warning ...
        QString kodChyby;
        QString text;
    };

    int kodChyby = -1;     // result/errorCode; -1 when missing
    QString cisloDavky;    // result/idInstruction
    QString stav;          // result/status: ok, warning, error, fatal
    QString zprava;        // result/message
    QList<Soucet> souctu;
    QList<ZpravaPrikazu> prikazy;
};

// Reads the answer; nullopt when it is not a well-formed responseImport with
// a numeric errorCode. The document is the bank's small answer: no DTD, no
// external entities are read.
std::optional<OdpovedImportu> CtiOdpovedImportu(const QByteArray &xml);
