#pragma once
#include <QString>

class QWidget;

// The bank's API token at sending time: from this session's memory or the
// secure store, else asked for (masked) and kept for this session only.
class ZadaniTokenu
{
public:
    // The token; empty when the user cancelled the question.
    static QString Ziskej(QWidget *vlastnik);
};
