#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TabulkaPlateb;
struct TINI;

// One order of the printout, read back from its ABO item line: what the
// bank gets, not what the table held before composing.
struct RadekDokladu
{
    int cislo = 0;        // the order's number in the batch, from 1
    QString ucet;         // "19-2000145399": no padding zeros
    QString kodBanky;     // four digits, as sent
    QString nazevBanky;   // from the bank-code list, or that it is unknown
    qint64 halere = 0;
    QString variabilni;   // without padding zeros; empty when none
    QString konstantni;
    QString specificky;
    QString zprava;       // the message as sent (at most 35 characters)
    QStringList varovani; // the payer's checks, one text each
    // False for a line of an edited text that is not an item; `puvodni`
    // then holds it as it will be sent.
    bool maTvar = true;
    QString puvodni;
};

// The batch as it is printed for approval.
struct DokladDavky
{
    QString nazevPlatce;
    QString ucetPlatce;
    QString kodBankyPlatce;
    QString nazevBankyPlatce;
    QDate datum;
    QList<RadekDokladu> radky;
    qint64 celkemHalere = 0;  // the sum of the orders as sent
    QStringList upozorneni;   // findings about the whole text (the group total)
};

// The document from the ABO lines as they will be saved or sent (the export
// window's preview). The payer's name comes from the settings; the account,
// the bank code and the date from the text's headers, else from the settings
// and `datum`.
DokladDavky DokladZTextuABO(const QStringList &radky, const TINI &nastaveni, const QDate &datum);

// The document from the table, through the ABO composer, so that it says
// what an export of the same table would send. Throws VelmoraChyba for an
// amount the file cannot hold (the export checks refuse it first).
DokladDavky DokladZTabulky(const TabulkaPlateb &tabulka, const TINI &nastaveni, const QDate &datum);

// "1 750,50": Czech grouping with a space, a decimal comma.
QString CastkaCesky(qint64 halere);
// "14. 12. 2026"
QString DatumCesky(const QDate &datum);
