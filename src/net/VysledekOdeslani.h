#pragma once
#include "net/OdpovedImportu.h"

#include <QMetaType>
#include <QString>
#include <optional>

// How an upload ended, with the Czech text the user reads.
struct VysledekOdeslani
{
    enum class Druh {
        Prijato,           // the bank took the batch: it waits for the user's signature
        OdmitnutoPredem,   // our own checks stopped it: nothing was sent
        OdmitnutoBankou,   // the bank answered with a refusal
        ChybaSpojeni,      // the request may have reached the bank: timeout, dropped connection, an odd answer
        Neodeslano,        // nothing left this machine: no DNS, refused connection, TLS refused, cancelled early
        Zruseno,           // the user cancelled while it ran
    };

    Druh druh = Druh::ChybaSpojeni;
    QString text;
    int stavHttp = 0;                       // 0: no HTTP answer
    std::optional<OdpovedImportu> odpoved;  // when the bank's XML could be read

    bool Prijato() const { return druh == Druh::Prijato; }
    // The request may have reached the bank (it answered, or the outcome is unknown).
    bool MohloDojit() const { return druh != Druh::OdmitnutoPredem && druh != Druh::Neodeslano; }
};
Q_DECLARE_METATYPE(VysledekOdeslani)

// The outcome of an HTTP answer from the bank: its status and body.
VysledekOdeslani VysledekZOdpovedi(int stavHttp, const QByteArray &telo);
// A transport failure after the request may have left: the text says to look
// in internet banking before sending again, as the bank has no duplicate check.
VysledekOdeslani VysledekChybySpojeni(const QString &popis);
// A failure before the request left: "Dávka nebyla odeslána".
VysledekOdeslani VysledekNeodeslano(const QString &text);
// Our own refusal before anything left.
VysledekOdeslani VysledekOdmitnutiPredem(const QString &text);

// A batch over the bank's 2 MB, refused before it leaves: how to go on.
QString TextPrilisVelkeDavky();

// Appended to every text where the batch may have reached the bank.
QString RadaPredOpakovanim();
