#pragma once
// The help window: a Czech guide to the program in one page of HTML bundled
// with it (no network). It names the settings file in use and the folder of
// the example files, which are the very files the help shows. Not modal, so
// that it can stay open beside the main window.

#include <QDialog>

class QTextBrowser;

class Tnapoveda : public QDialog
{
    Q_OBJECT

public:
    // `souborNastaveni`: the settings file in use, named in the help.
    Tnapoveda(const QString &titulek, const QString &souborNastaveni, QWidget *vlastnik = nullptr);

    // The help's HTML as bundled, before the file names are filled in.
    static QString Zdroj();
    QTextBrowser *Prohlizec() const { return m_prohlizec; }

private:
    void OtevriOdkaz(const QUrl &adresa);

    QTextBrowser *m_prohlizec = nullptr;
};
