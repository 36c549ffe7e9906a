#pragma once
#include "net/CilOdeslani.h"
#include "settings/TINI.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DenikProgramu;
class OmezeniTokenu;
class QDate;
class QIODevice;
class TabulkaPlateb;
struct Volby;
struct VarovaniRadku;

// velmora-abo: the window program's road from an order file to an ABO file,
// without a window. Runs one command line and gives the exit status:
// 0 done, 1 an empty batch or a failed export check (with --strict also a
// warning before export), 2 bad usage or a file
// that cannot be read, parsed or written. Messages go to `chyby` in Czech.
// `upload`: 0 accepted by the bank (waiting for the signature), 1 refused by
// the checks or the bank, 2 usage, file, network or TLS error. `print`
// writes the printout as PDF, with the exit status of `export`.
class ProgramABO
{
public:
    ProgramABO(QIODevice &vstup, QIODevice &vystup, QIODevice &chyby);
    // Tests only: uploads go to their stand-in server, under their own
    // 30-second rule. The program itself always sends to the bank.
    ProgramABO(QIODevice &vstup, QIODevice &vystup, QIODevice &chyby, const CilOdeslani &cil,
               OmezeniTokenu &omezeni);
    ~ProgramABO();

    int Spust(const QStringList &argumenty);

    // The printout as PDF (throws VelmoraChyba). Only velmora-abo-tisk, the
    // program with Qt's graphical part, sets it; without it `print` says the
    // printout is not available here.
    using TiskPdf = std::function<void(const QString &soubor, const TabulkaPlateb &tabulka, const TINI &ini,
                                       const QDate &datum)>;
    static void NastavTisk(TiskPdf tisk);

    static constexpr int Hotovo = 0;
    static constexpr int Odmitnuto = 1;
    static constexpr int Chyba = 2;

private:
    void Hlaseni(const QString &text);
    // Fills the table from the input file or standard input; false (and
    // said why) when it cannot be read.
    bool NactiVstup(const Volby &volby, TabulkaPlateb &tabulka);
    // check-accounts: one line per row to standard output.
    int KontrolujUcty(const TabulkaPlateb &tabulka, bool podrobnosti);
    // The sender's details; nothing (and said why) when the file is there
    // but cannot be read.
    std::optional<TINI> NactiIni(const QString &soubor);
    // Writes a text to standard output; Hotovo, or Chyba with a message.
    int Vypis(const QString &text);
    // Writes the printout of a checked batch as PDF.
    int Tiskni(const QString &soubor, const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka);
    // The warnings before export, one line per row, to standard error; false
    // when `prisne` and there is one.
    bool VypisVarovani(const QList<VarovaniRadku> &varovani, bool prisne);
    // With --strict: true (and said why) when the journal holds orders of
    // this batch from the last 14 days, before anything is written.
    bool DrivejsiPrikazy(const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka,
                         const std::vector<qint64> &halere, DenikProgramu &denik);
    // upload: the export's bytes in memory, refused once past what the bank
    // takes. Hotovo, or the exit status after the message.
    int SestavDavku(const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka,
                    const std::vector<qint64> &halere, QByteArray &abo);
    // export: writes the rows of m_tabulka to `soubor` (empty: standard
    // output), lets them and their hellers go, then tells the journal.
    int Exportuj(const QString &soubor, const QDate &datum, const TINI &ini, std::vector<qint64> halere,
                 DenikProgramu &denik);
    // Sends the composed batch and reports the bank's answer.
    // `znovu`: --resend; `prisne`: --strict, orders sent before refuse it.
    // The journal guards and records the send.
    int Odesli(const QByteArray &abo, const QString &token, bool znovu, bool prisne, DenikProgramu &denik);

    QIODevice &m_vstup;
    QIODevice &m_vystup;
    QIODevice &m_chyby;
    CilOdeslani m_cil;
    OmezeniTokenu &m_omezeni;
    // The last run's rows, kept until the program object goes: the command
    // line may end without handing them back one by one (main.cpp).
    std::unique_ptr<TabulkaPlateb> m_tabulka;
};
