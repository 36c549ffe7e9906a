/*
 * Sends ABO bytes to Fio bank through the KlientFio given to NastavKlienta, and drives the
 * progress bar, the cancel button and the send button. Odesli asks the journal to permit the batch
 * by its fingerprint, gets a token and then starts the client. The journal is told when the
 * request leaves and again when Skoncilo ends it. A one-second timer counts down the seconds the
 * client's limit still blocks, shown in the send button's text. NastavKlienta must come before
 * Odesli or Zrus.
 */
#include "abo/OdeslaniDoBanky.h"

#include "common/Zpravy.h"
#include "journal/DenikVOkne.h"
#include "net/KlientFio.h"
#include "net/OmezeniTokenu.h"
#include "settings/UlozisteTokenu.h"
#include "settings/ZadaniTokenu.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

OdeslaniDoBanky::OdeslaniDoBanky(QWidget *okno, DenikVOkne &denik, const Ovladace &ovladace)
    : QObject(okno), m_okno(okno), m_denik(denik), m_ovladace(ovladace)
{
    m_ovladace.prubeh->setRange(0, 0); // busy until the first progress report
    m_ovladace.prubeh->setFormat(QStringLiteral("Odesílám…"));
    m_ovladace.prubeh->setTextVisible(true);
    m_ovladace.prubeh->hide();
    m_ovladace.zrusit->hide();
    connect(m_ovladace.zrusit, &QPushButton::clicked, this, &OdeslaniDoBanky::Zrus);
    m_odpocet = new QTimer(this);
    m_odpocet->setInterval(1000);
    connect(m_odpocet, &QTimer::timeout, this, &OdeslaniDoBanky::ObnovOdpocet);

    // The countdown's text is the longest the send button shows.
    QPushButton *odeslat = m_ovladace.odeslat;
    const QString text = odeslat->text();
    odeslat->setText(QStringLiteral("Odeslat do Fio banky (30 s)"));
    // Sized while the countdown text is shown, at least 200 pixels, then the text is put back, so
    // later text changes do not resize the button.
    odeslat->setMinimumWidth(qMax(200, odeslat->sizeHint().width()));
    odeslat->setText(text);
}

void OdeslaniDoBanky::NastavKlienta(KlientFio *klient)
{
    // Cuts the old client's signals to this object, so a replaced client's reports no longer
    // arrive here.
    if (m_klient)
        m_klient->disconnect(this);
    m_klient = klient;
    connect(m_klient, &KlientFio::Dokonceno, this, &OdeslaniDoBanky::Skoncilo);
    // Recorded before the first byte leaves, so that a crash or a lost
    // answer still counts as a batch the bank may have.
    connect(m_klient, &KlientFio::PozadavekOdchazi, this, [this] {
        // Only a send started by Odesli sets m_odesilana, so other requests are not journaled.
        if (m_odesilana)
            m_denik.OdeslaniZacina(*m_odesilana);
    });
    connect(m_klient, &KlientFio::Prubeh, this, [this](qint64 odeslano, qint64 celkem) {
        if (celkem > 0) {
            QProgressBar *prubeh = m_ovladace.prubeh;
            prubeh->setRange(0, 1000);
            // Per mille, e.g. 250 of 1000 bytes sent gives 250; once every byte is sent, the bar
            // shows that the bank's answer is awaited.
            prubeh->setValue(int(odeslano * 1000 / celkem));
            prubeh->setFormat(odeslano < celkem ? QStringLiteral("Odesílám… %p %") : QStringLiteral("Čekám na banku…"));
        }
    });
    // Shows at once any wait the new client's limit still imposes.
    ObnovOdpocet();
}

bool OdeslaniDoBanky::Bezi() const
{
    return m_klient && m_klient->Bezi();
}

void OdeslaniDoBanky::Odesli(const QByteArray &bajty)
{
    // A second send while one runs is ignored.
    if (Bezi())
        return;
    OtiskDavky otisk = OtiskZBajtu(bajty);
    if (!m_denik.Povol(otisk, true, Titulek()))
        return;
    const QString token = ZadaniTokenu::Ziskej(m_okno);
    // With no token nothing is sent and no state changes.
    if (token.isEmpty())
        return;
    // Held until Skoncilo, so the journal can record both the start and the end of this batch.
    m_odesilana = std::move(otisk);
    m_odesilanyToken = token;
    UkazOdesilani(true);
    m_klient->Odesli(bajty, token);
}

void OdeslaniDoBanky::Zrus()
{
    m_klient->Zrus();
}

void OdeslaniDoBanky::UkazOdesilani(bool bezi)
{
    // Back to busy until the first progress report of the next send switches the range to 0–1000.
    m_ovladace.prubeh->setRange(0, 0);
    m_ovladace.prubeh->setFormat(QStringLiteral("Odesílám…"));
    emit Probiha(bezi);
    m_ovladace.prubeh->setVisible(bezi);
    m_ovladace.zrusit->setVisible(bezi);
    m_ovladace.odeslat->setEnabled(!bezi);
    if (!bezi)
        ObnovOdpocet();
}

void OdeslaniDoBanky::Skoncilo(const VysledekOdeslani &vysledek)
{
    UkazOdesilani(false);
    // Only a batch started by Odesli is journaled, and only once.
    if (m_odesilana) {
        m_denik.OdeslaniSkoncilo(vysledek);
        m_odesilana.reset();
    }
    // The bank does not know the token: one kept only for this session is
    // forgotten, so the next send asks for it again.
    if (vysledek.stavHttp == 500 && !m_odesilanyToken.isEmpty() && UlozisteTokenu::TokenRelace() == m_odesilanyToken)
        UlozisteTokenu::TokenRelace().clear();
    m_odesilanyToken.clear();
    switch (vysledek.druh) {
    case VysledekOdeslani::Druh::Prijato:
        emit Prijato();
        ZobrazZpravu(Titulek(), vysledek.text);
        break;
    case VysledekOdeslani::Druh::OdmitnutoPredem:
    case VysledekOdeslani::Druh::OdmitnutoBankou:
    case VysledekOdeslani::Druh::Neodeslano:
    case VysledekOdeslani::Druh::Zruseno:
        ZpravaVarovani(Titulek(), vysledek.text);
        break;
    case VysledekOdeslani::Druh::ChybaSpojeni:
        ZpravaChyba(Titulek(), vysledek.text);
        break;
    }
}

void OdeslaniDoBanky::ObnovOdpocet()
{
    QPushButton *odeslat = m_ovladace.odeslat;
    // Without a client there is no wait.
    const int zbyva = m_klient ? m_klient->Omezeni().ZbyvaSekundPoslednimu() : 0;
    if (zbyva > 0) {
        odeslat->setText(QStringLiteral("Odeslat do Fio banky (%1 s)").arg(zbyva));
        odeslat->setEnabled(false);
        if (!m_odpocet->isActive())
            m_odpocet->start();
    } else {
        odeslat->setText(QStringLiteral("Odeslat do Fio banky"));
        // Enabled only when no send is running.
        odeslat->setEnabled(!Bezi());
        m_odpocet->stop();
    }
}
