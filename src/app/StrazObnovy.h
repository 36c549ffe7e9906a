#pragma once
#include "table/SouborObnovy.h"

#include <QDate>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class TabulkaPlateb;

// Keeps the window's table in a recovery file of its own in the user's data
// folder, written a moment after the last change (not on every keystroke of
// a large table), removed when the table is empty or saved and when the
// window ends normally. A lock beside the file tells every other start that
// the window is alive; a file whose lock is free is left over from a window
// that died, and the next start offers it.
class StrazObnovy : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProdlevaMs = 2000;

    // `datum` gives the payment date to keep; `ulozeno` whether the table
    // is as saved (nothing to recover then).
    StrazObnovy(TabulkaPlateb &tabulka, std::function<QDate()> datum, std::function<bool()> ulozeno,
                QObject *parent = nullptr);
    ~StrazObnovy() override;

    // The folder of the recovery files.
    static QString Slozka();
    // This window's file.
    QString Soubor() const { return m_soubor; }

    // Something changed: the file is written (or removed) after the pause.
    void Zmena();
    // Writes (or removes) the file now.
    void ZapisHned();
    // The window ends without having asked about its changes (a logout that
    // allows no question): the file is written and stays for the next start.
    void Zachovej();

    // At start: offers the files left by windows that died, newest first,
    // until one is taken. `obnov` gets the content taken; the files refused
    // are removed. True when one was taken.
    bool NabidniObnovu(const std::function<void(SouborObnovy::Obsah &&)> &obnov);

private:
    TabulkaPlateb &m_tabulka;
    std::function<QDate()> m_datum;
    std::function<bool()> m_ulozeno;
    QTimer *m_casovac = nullptr;
    QString m_soubor;
    std::unique_ptr<QLockFile> m_zamek;
    bool m_zachovat = false;
};
