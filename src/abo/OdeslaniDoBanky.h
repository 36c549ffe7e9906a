#pragma once
#include "journal/OtiskDavky.h"

#include <QObject>
#include <optional>

class DenikVOkne;
class KlientFio;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
struct VysledekOdeslani;

// The export window's send to the bank. Before the bytes leave: the
// journal's question and the token; while they go: the progress and its
// cancel button in place of the window's own; after: the bank's answer in a
// message box and the 30-second countdown on the send button.
class OdeslaniDoBanky : public QObject
{
    Q_OBJECT

public:
    // The window's controls this part drives; the window lays them out.
    struct Ovladace
    {
        QPushButton *odeslat = nullptr;
        QProgressBar *prubeh = nullptr;
        QPushButton *zrusit = nullptr;
    };

    // `denik`: the window's journal, which its saves use too.
    OdeslaniDoBanky(QWidget *okno, DenikVOkne &denik, const Ovladace &ovladace);

    // Every box of the send action carries this title.
    static QString Titulek() { return QStringLiteral("Odeslání do Fio banky"); }

    // The client the batches go through, not owned: the window's client for
    // the bank, or a test's for its stand-in server and clock.
    void NastavKlienta(KlientFio *klient);
    bool Bezi() const;
    // Sends `bajty`, exactly the file a save would write, asynchronously;
    // nothing leaves when the journal's question or the token's is declined.
    void Odesli(const QByteArray &bajty);
    void Zrus();
    // Refreshes the 30-second countdown on the send button.
    void ObnovOdpocet();

signals:
    // A send began (true) or ended (false): the window locks meanwhile
    // what may not be used.
    void Probiha(bool bezi);
    // The bank took the batch.
    void Prijato();

private:
    void UkazOdesilani(bool bezi);
    void Skoncilo(const VysledekOdeslani &vysledek);

    QWidget *m_okno;
    DenikVOkne &m_denik;
    Ovladace m_ovladace;
    QTimer *m_odpocet = nullptr;
    KlientFio *m_klient = nullptr;
    // The batch on its way, for the journal's entry as it leaves.
    std::optional<OtiskDavky> m_odesilana;
    QString m_odesilanyToken;
};
