#pragma once
#include <QTranslator>

// The few texts of Qt that its Czech translation lacks: the type column of
// the file dialogs ("Folder", "Drive") comes from a context the shipped
// qtbase_cs does not have.
class DoplnekPrekladuQt : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *kontext, const char *text, const char *upresneni = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
