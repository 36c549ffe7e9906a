#include "app/PanelDolni.h"

#include "app/MrizkaPlateb.h"
#include "common/FormatCisel.h"
#include "table/TabulkaPlateb.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

PanelDolni::PanelDolni(TabulkaPlateb &tabulka, MrizkaPlateb *grid, QWidget *rodic)
    : QWidget(rodic), m_tabulka(tabulka), m_grid(grid)
{
    setObjectName(QStringLiteral("PanelDolni"));
    setFixedHeight(39);

    auto navigace = [this](const char *nazev, QStyle::StandardPixmap obrazek, int x, void (PanelDolni::*obsluha)()) {
        auto *tl = new QToolButton(this);
        tl->setObjectName(QLatin1String(nazev));
        tl->setIcon(style()->standardIcon(obrazek));
        tl->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tl->setFocusPolicy(Qt::NoFocus);
        tl->setGeometry(x, 4, 36, 28);
        connect(tl, &QToolButton::clicked, this, obsluha);
        return tl;
    };
    m_naZacatek = navigace("SB_NaZacatek", QStyle::SP_MediaSkipBackward, 8, &PanelDolni::NaZacatek);
    m_vzad = navigace("SB_Vzad", QStyle::SP_MediaSeekBackward, 44, &PanelDolni::Vzad);
    m_vpred = navigace("SB_Vpred", QStyle::SP_MediaSeekForward, 80, &PanelDolni::Vpred);
    m_naKonec = navigace("SB_NaKonec", QStyle::SP_MediaSkipForward, 117, &PanelDolni::NaKonec);

    m_pocitadlo = new QLabel(this);
    m_pocitadlo->setObjectName(QStringLiteral("La_Pocitadlo"));
    m_pocitadlo->move(168, 13);
    m_castkaCelkem = new QLabel(this);
    m_castkaCelkem->setObjectName(QStringLiteral("La_CastkaCelkem"));
    m_castkaCelkem->move(272, 13);
    // 39 high as drawn; a larger font's line keeps the same gaps.
    setFixedHeight(qMax(39, 13 + m_castkaCelkem->sizeHint().height() + 9));
    // Sized when first shown, under the font the window then has.
    m_castkaCelkem->setText(NulovyCelkem());
}

void PanelDolni::ObnovPocitadlo()
{
    const int pocet = m_tabulka.PocetZaznamu();
    const int radku = pocet + 1; // the title row counts in the grid's row count
    if (pocet < 1) {
        m_pocitadlo->setText(QStringLiteral("0 z 0"));
        for (QToolButton *tl : {m_naZacatek, m_vzad, m_vpred, m_naKonec})
            tl->setEnabled(false);
        m_pocitadlo->adjustSize();
        UmistiCelkem();
        return;
    }
    QModelIndex aktualni = m_grid->currentIndex();
    if (!aktualni.isValid()) {
        // After rows arrive in an empty table the first one is current.
        m_grid->setCurrentIndex(m_tabulka.index(0, 0));
        return; // the selection event calls back here
    }
    const int r = aktualni.row() + 1;
    const bool zpet = r > 1 && radku > 2;
    const bool dopredu = r + 1 < radku && radku > 2;
    m_naZacatek->setEnabled(zpet);
    m_vzad->setEnabled(zpet);
    m_vpred->setEnabled(dopredu);
    m_naKonec->setEnabled(dopredu);
    m_pocitadlo->setText(QString::number(r) + QStringLiteral(" z ") + QString::number(pocet));
    m_pocitadlo->adjustSize();
    UmistiCelkem();
}

void PanelDolni::UmistiCelkem()
{
    // The total keeps its place until a long counter would reach it.
    const int zaPocitadlem = m_pocitadlo->geometry().right() + 1 + 16;
    m_castkaCelkem->move(qMax(272, zaPocitadlem), 13);
}

void PanelDolni::ObnovCastkuCelkem()
{
    // The group total of the ABO file for this table, to the heller; where
    // the file cannot hold it, the export refuses and the label says why.
    const std::optional<qint64> halere = m_tabulka.CelkemHalere();
    m_castkaCelkem->setText(QStringLiteral("Částka celkem: ")
                            + (halere ? FormatCisel::FormatujHalere(*halere, true)
                                      : QStringLiteral("příliš velká pro soubor ABO")));
    m_castkaCelkem->adjustSize();
}

QString PanelDolni::NulovyCelkem()
{
    return QStringLiteral("Částka celkem: 0,00");
}

void PanelDolni::VynulujCastku()
{
    m_castkaCelkem->setText(NulovyCelkem());
    m_castkaCelkem->adjustSize();
}

void PanelDolni::NaZacatek()
{
    m_grid->PrejdiNaRadek(1);
}

void PanelDolni::Vzad()
{
    const int r = m_grid->currentIndex().row() + 1;
    if (r > 1)
        m_grid->PrejdiNaRadek(r - 1);
}

void PanelDolni::Vpred()
{
    const int r = m_grid->currentIndex().row() + 1;
    if (r < m_tabulka.PocetZaznamu())
        m_grid->PrejdiNaRadek(r + 1);
}

void PanelDolni::NaKonec()
{
    m_grid->PrejdiNaRadek(m_tabulka.PocetZaznamu());
}
