/*
 * Connects an export window to the journal of saved and sent batches. Before a save or a send,
 * Povol asks the journal what earlier batches held and, if anything matched, shows the guard
 * dialog. After a save, Ulozeno writes the entry. A send is bracketed by OdeslaniZacina and
 * OdeslaniSkoncilo, which keep the entry's id in m_odeslani between the two calls. Instances
 * without their own journal share one process-wide Denik, opened lazily and closed by a Qt post
 * routine. A journal failure brings a single warning per process and never blocks the action.
 */
#include "journal/DenikVOkne.h"

#include "common/Zpravy.h"
#include "journal/Denik.h"
#include "journal/DialogStrazeDavek.h"
#include "journal/OdeslaniVDeniku.h"
#include "journal/StrazDavek.h"
#include "net/OmezeniTokenu.h"
#include "net/VysledekOdeslani.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace {
// Process-wide journal, created on the first Spolecny() call and deleted by ZavriSpolecny; null
// before that and after closing.
Denik *g_spolecny = nullptr;
// Shared by every instance, so after the first warning later failures in any window stay silent
// until ZapomenVarovani.
bool g_varovano = false;

void ZavriSpolecny()
{
    // Before Qt's SQL plugins go with the application.
    PropojOmezeniSDenikem(OmezeniTokenu::Spolecne(), nullptr);
    // The token limiter is detached before the delete because its callbacks capture this pointer.
    delete g_spolecny;
    g_spolecny = nullptr;
}
} // namespace

Denik &DenikVOkne::Spolecny()
{
    if (!g_spolecny) {
        g_spolecny = new Denik(Denik::VychoziCesta());
        // The static initializer runs once per process, so reopening after ZavriSpolecnyProTesty
        // does not register the post routine twice.
        static const bool zavreniPridano = [] {
            qAddPostRoutine(ZavriSpolecny);
            return true;
        }();
        Q_UNUSED(zavreniPridano);
        // If the journal did not open, PropojOmezeniSDenikem clears the limiter's sharing instead
        // of hooking it up.
        PropojOmezeniSDenikem(OmezeniTokenu::Spolecne(), g_spolecny);
    }
    return *g_spolecny;
}

void DenikVOkne::ZavriSpolecnyProTesty()
{
    ZavriSpolecny();
}

// A null argument binds to the shared journal, opening it on the spot.
DenikVOkne::DenikVOkne(Denik *denik) : m_denik(denik ? denik : &Spolecny()) {}

bool DenikVOkne::Varovano()
{
    return g_varovano;
}

void DenikVOkne::ZapomenVarovani()
{
    g_varovano = false;
}

void DenikVOkne::Varuj(const QString &titulek)
{
    // Only the first call in the process shows the box; the path and error text are read from the
    // journal at that moment.
    if (g_varovano)
        return;
    g_varovano = true;
    ZpravaVarovani(titulek,
                   QStringLiteral("Deník uložených a odeslaných dávek „%1“ nelze použít (%2).\n\nDávky se ukládají i "
                                  "odesílají dál, ale do deníku se nezapíší a program nepozná, zda dávku už jednou "
                                  "neuložil nebo neodeslal. Do ukončení programu se toto upozornění už nezobrazí.")
                       .arg(QDir::toNativeSeparators(m_denik->Cesta()), m_denik->Chyba()));
}

bool DenikVOkne::Povol(const OtiskDavky &otisk, bool kOdeslani, const QString &titulek)
{
    const std::optional<NalezStraze> nalez = m_denik->Zkontroluj(otisk);
    // No result means the journal could not be consulted: warn once and let the action go on.
    if (!nalez) {
        Varuj(titulek);
        return true;
    }
    if (nalez->Prazdny())
        return true;
    // The dialog's owner is the topmost modal dialog when one is open, else the active window;
    // either may be null.
    QWidget *vlastnik = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                          : QApplication::activeWindow();
    return DialogStrazeDavek::Potvrd(vlastnik, *nalez, kOdeslani, titulek);
}

void DenikVOkne::Ulozeno(const OtiskDavky &otisk, const QString &cesta)
{
    if (!m_denik->ZapisUlozeni(otisk, cesta))
        Varuj(QStringLiteral("Uložení dávky"));
}

void DenikVOkne::OdeslaniZacina(const OtiskDavky &otisk)
{
    // Written before the first byte leaves; no message box here, the
    // request is on its way.
    m_odeslani = m_denik->ZacniOdeslani(otisk);
}

void DenikVOkne::OdeslaniSkoncilo(const VysledekOdeslani &vysledek)
{
    // Only a send whose start was recorded can be completed; when ZacniOdeslani gave no id,
    // zapsano stays false.
    const bool zapsano = m_odeslani && DokonciOdeslaniVDeniku(*m_denik, *m_odeslani, vysledek);
    const bool melo = vysledek.MohloDojit();
    m_odeslani.reset();
    // A warning is due only when MohloDojit() holds and the outcome was not written.
    if (melo && !zapsano)
        Varuj(QStringLiteral("Odeslání do Fio banky"));
}
