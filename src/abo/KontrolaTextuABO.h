#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The check of an ABO text before it is saved or sent as the user edited it:
// the item lines must have the form the composer writes, the group header's
// total must equal the sum of the items, and there must be an item at all.
// It only reports; the text is written as edited if the user wants it so.
struct KontrolaTextuABO
{
    int radekSkupiny = 0;            // the group header "2 ...", from 1; 0 when missing
    bool skupinaMaTvar = false;      // the header has its columns, the total in digits
    QList<int> radkyBezTvaru;        // item lines, from 1, without the item form
    int polozek = 0;                 // item lines, with or without the form
    std::optional<qint64> celkemSkupiny; // hellers of the header
    qint64 soucetPolozek = 0;        // hellers of the well-formed items
    // The file's frame: header, accounting header, group end, file end (and
    // the group header, when repeated), each once. Named as in Zprava().
    QStringList chybejiciRadky;
    QStringList opakovaneRadky;

    bool VPoradku() const;
    // The findings in Czech, one to a line, naming the lines and the totals;
    // empty when all is in order.
    QString Zprava() const;
};

KontrolaTextuABO ZkontrolujTextABO(const QStringList &radky);
