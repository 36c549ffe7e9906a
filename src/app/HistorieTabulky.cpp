/*
 * Records every change of the payment table as a step on a QUndoStack. The change is either
 * already made in the table (a cell edit) or made here just before the step is pushed. m_verze
 * holds the table version the history last agreed with, and HlidejVerzi drops the history when the
 * table moved without it. Omez trims old steps by the bytes they keep, rebuilding the stack while
 * m_bezUcinku is set.
 */
#include "app/HistorieTabulky.h"

#include "app/KrokPresunuRadku.h"
#include "app/KrokVymenyObsahu.h"
#include "app/KrokVymenyRadku.h"
#include "common/VelmoraChyba.h"

#include <QUndoStack>

#include <algorithm>
#include <memory>

HistorieTabulky::HistorieTabulky(TabulkaPlateb &tabulka, QObject *parent, int nejvicKroku, qint64 nejvicBajtu)
    : QObject(parent), m_tabulka(tabulka), m_zasobnik(new QUndoStack(this)), m_nejvicBajtu(nejvicBajtu),
      m_verze(tabulka.Verze())
{
    // The count limit is left to QUndoStack. The byte limit is enforced by Omez.
    m_zasobnik->setUndoLimit(nejvicKroku);
}

HistorieTabulky::~HistorieTabulky()
{
    // The steps hold references to the table: they go first.
    delete m_zasobnik;
}

void HistorieTabulky::ZaznamenejUpravu(const QString &nazev, int radek, QByteArray &&puvodni)
{
    // HlidejVerzi is not called here, because the cell edit has already changed the version. An
    // unchanged or vanished row records nothing but takes up the new version, so its keystrokes do
    // not count as a change made around the history.
    if (radek < 1 || radek > m_tabulka.PocetZaznamu() || m_tabulka.RadekUtf8(radek) == puvodni) {
        m_verze = m_tabulka.Verze();
        return;
    }
    std::vector<std::pair<int, QByteArray>> radky;
    radky.emplace_back(radek, std::move(puvodni));
    Vloz(new KrokVymenyRadku(m_tabulka, m_bezUcinku, nazev, std::move(radky)));
}

void HistorieTabulky::ZmenRadky(const QString &nazev, std::vector<std::pair<int, QByteArray>> &&radky)
{
    HlidejVerzi();
    std::erase_if(radky, [this](const auto &r) {
        return r.first < 1 || r.first > m_tabulka.PocetZaznamu() || m_tabulka.RadekUtf8(r.first) == r.second;
    });
    if (radky.empty())
        return;
    // The rows are sorted by row number. VymenRadky then swaps each pair's bytes into the table,
    // so the step keeps the old rows.
    std::sort(radky.begin(), radky.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_tabulka.VymenRadky(radky); // the pairs now hold the old rows
    Vloz(new KrokVymenyRadku(m_tabulka, m_bezUcinku, nazev, std::move(radky)));
}

int HistorieTabulky::OdeberRadky(const QString &nazev, std::vector<int> radky)
{
    HlidejVerzi();
    const int pocet = m_tabulka.PocetZaznamu();
    std::erase_if(radky, [pocet](int r) { return r < 1 || r > pocet; });
    std::sort(radky.begin(), radky.end());
    // Rows {5, 2, 5, 9} in a table of 6 become {2, 5}, and 2 is returned.
    radky.erase(std::unique(radky.begin(), radky.end()), radky.end());
    if (radky.empty())
        return 0;
    std::vector<QByteArray> vyjmute = m_tabulka.VyjmiRadky(radky);
    const int odebrano = int(radky.size());
    Vloz(new KrokPresunuRadku(m_tabulka, m_bezUcinku, nazev, KrokPresunuRadku::Smer::Odebrany, std::move(radky),
                              std::move(vyjmute)));
    return odebrano;
}

void HistorieTabulky::Pridej(const QString &nazev, const std::function<void()> &pridani)
{
    HlidejVerzi();
    const int pred = m_tabulka.PocetZaznamu();
    const auto zaznamenej = [&] {
        const int po = m_tabulka.PocetZaznamu();
        if (po <= pred) {
            m_verze = m_tabulka.Verze();
            return;
        }
        // The appended rows are numbered from pred+1 to po. With 3 rows before and 5 after, they
        // are 4 and 5.
        std::vector<int> radky(std::size_t(po - pred));
        for (std::size_t i = 0; i < radky.size(); ++i)
            radky[i] = pred + 1 + int(i);
        Vloz(new KrokPresunuRadku(m_tabulka, m_bezUcinku, nazev, KrokPresunuRadku::Smer::Pridany, std::move(radky),
                                  {}));
    };
    try {
        pridani();
    } catch (...) {
        zaznamenej();
        throw;
    }
    zaznamenej();
}

void HistorieTabulky::Nahrad(const QString &nazev, const std::function<void()> &plneni)
{
    HlidejVerzi();
    TabulkaPlateb::Obsah stary;
    // Swapping with an empty Obsah empties the table and moves the old content into stary, which
    // the step keeps.
    m_tabulka.VymenObsah(stary);
    const auto zaznamenej = [&] {
        // Emptying an empty table changes nothing.
        if (stary.radky.empty() && m_tabulka.PocetZaznamu() == 0) {
            m_verze = m_tabulka.Verze();
            return;
        }
        Vloz(new KrokVymenyObsahu(m_tabulka, m_bezUcinku, nazev, std::move(stary)));
    };
    try {
        plneni();
    } catch (...) {
        zaznamenej();
        throw;
    }
    zaznamenej();
}

void HistorieTabulky::HlidejVerzi()
{
    if (m_tabulka.Verze() == m_verze)
        return;
    // Changed around the history: its row numbers may no longer hold.
    m_zasobnik->clear();
    // QUndoStack::clear leaves the stack clean. resetClean makes that state unreachable, so the
    // table counts as unsaved.
    m_zasobnik->resetClean();
    m_verze = m_tabulka.Verze();
}

void HistorieTabulky::Zpet()
{
    // A mismatch matters only when there is a step to apply. With nothing to undo, the call is a
    // no-op.
    if (m_tabulka.Verze() != m_verze && m_zasobnik->canUndo()) {
        HlidejVerzi();
        throw VelmoraChyba(QStringLiteral("Tabulka se změnila mimo historii úprav; kroky zpět už nejsou k dispozici."));
    }
    if (!m_zasobnik->canUndo())
        return;
    // The step is taken before undo so its row is known. index()-1 is the step that undo reverts.
    const auto *krok = static_cast<const KrokTabulky *>(m_zasobnik->command(m_zasobnik->index() - 1));
    m_zasobnik->undo();
    m_zmenenyRadek = krok->Radek();
    // The undo changed the table's version itself, so the history takes the new version.
    m_verze = m_tabulka.Verze();
}

void HistorieTabulky::Znovu()
{
    if (m_tabulka.Verze() != m_verze && m_zasobnik->canRedo()) {
        HlidejVerzi();
        throw VelmoraChyba(QStringLiteral("Tabulka se změnila mimo historii úprav; kroky znovu už nejsou k dispozici."));
    }
    if (!m_zasobnik->canRedo())
        return;
    const auto *krok = static_cast<const KrokTabulky *>(m_zasobnik->command(m_zasobnik->index()));
    m_zasobnik->redo();
    m_zmenenyRadek = krok->Radek();
    m_verze = m_tabulka.Verze();
}

void HistorieTabulky::OznacUlozeno()
{
    // A change made around the history drops the steps first, so the clean mark never points at
    // steps that no longer fit the table.
    HlidejVerzi();
    m_zasobnik->setClean();
}

void HistorieTabulky::OznacZmeneno()
{
    m_zasobnik->resetClean();
}

bool HistorieTabulky::JeUlozeno() const
{
    // A change that did not come through here counts as unsaved too.
    return m_tabulka.PocetZaznamu() == 0 || (m_zasobnik->isClean() && m_tabulka.Verze() == m_verze);
}

qint64 HistorieTabulky::Velikost() const
{
    qint64 bajty = 0;
    for (int i = 0; i < m_zasobnik->count(); ++i)
        bajty += static_cast<const KrokTabulky *>(m_zasobnik->command(i))->Velikost();
    return bajty;
}

void HistorieTabulky::Vloz(KrokTabulky *krok)
{
    m_zasobnik->push(krok); // its first redo does nothing: the table has changed already
    m_verze = m_tabulka.Verze();
    Omez();
}

void HistorieTabulky::Omez()
{
    // QUndoStack drops its oldest steps only by count; for memory the
    // newest steps are carried into a fresh stack.
    qint64 bajty = Velikost();
    int zahodit = 0;
    // Steps are dropped oldest first, and at least one step always stays. With a step over the
    // limit alone, the loop still stops at count-1.
    while (bajty > m_nejvicBajtu && zahodit < m_zasobnik->count() - 1)
        bajty -= static_cast<const KrokTabulky *>(m_zasobnik->command(zahodit++))->Velikost();
    if (zahodit == 0)
        return;

    const int index = m_zasobnik->index();
    const int cisty = m_zasobnik->cleanIndex();
    std::vector<KrokTabulky *> zbyle;
    for (int i = zahodit; i < m_zasobnik->count(); ++i)
        zbyle.push_back(const_cast<KrokTabulky *>(static_cast<const KrokTabulky *>(m_zasobnik->command(i)))->Presun());

    // push, and setIndex below, run each step's redo or undo. The flag is raised for the whole
    // rebuild.
    m_bezUcinku = true;
    m_zasobnik->clear();
    for (KrokTabulky *krok : zbyle)
        m_zasobnik->push(krok);
    // The clean mark is moved to the same step: 10 steps with clean 4, less 3 dropped, give clean
    // 1. The current index is then restored, or set to 0 where it lay among the dropped steps.
    if (cisty >= zahodit) {
        m_zasobnik->setIndex(cisty - zahodit);
        m_zasobnik->setClean();
    }
    m_zasobnik->setIndex(std::max(0, index - zahodit));
    // A clean step that was dropped cannot be reached any more, so the table counts as unsaved.
    if (cisty < zahodit)
        m_zasobnik->resetClean();
    m_bezUcinku = false;
}
