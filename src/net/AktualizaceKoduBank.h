#pragma once
#include "accounts/SeznamKoduBank.h"
#include "net/CilOdeslani.h"

#include <QObject>
#include <QPointer>
#include <QString>

class PrenosHttp;

// Where the Czech National Bank publishes its list of bank codes.
inline constexpr char AdresaSeznamuKoduBank[] =
    "https://www.cnb.cz/cs/platebni-styk/.galleries/ucty_kody_bank/download/kody_bank_CR.csv";

struct VysledekAktualizace
{
    bool uspech = false;
    QString text;    // what to tell the user, in Czech
    QString soubor;  // where the new list was written
};
Q_DECLARE_METATYPE(VysledekAktualizace)

// Downloads the bank's list (one GET through PrenosHttp), checks it and
// writes it atomically beside the program, or in the user's data folder where
// the program's folder cannot be written; it is then the list in force.
// Anything else leaves the old list and its file as they were. Every outcome
// arrives once through Dokonceno().
class AktualizaceKoduBank : public QObject
{
    Q_OBJECT

public:
    AktualizaceKoduBank(const QString &slozkaProgramu, const QString &slozkaDat, QObject *rodic = nullptr);
    // Tests only: the list comes from their stand-in server.
    AktualizaceKoduBank(const CilOdeslani &cil, const QString &slozkaProgramu, const QString &slozkaDat,
                        QObject *rodic = nullptr);
    ~AktualizaceKoduBank() override;

    // False when one is already running.
    bool Spust();
    void Zrus();
    bool Bezi() const { return !m_prenos.isNull(); }
    void NastavCasovyLimit(int ms) { m_casovyLimitMs = ms; }

    // The checks and the writing of a downloaded list, `dosavadni` being the
    // list in force until now (for what changed).
    VysledekAktualizace Zpracuj(const QByteArray &telo, const SeznamKoduBank &dosavadni) const;

    // A list the bank would publish: at least this many codes, the big
    // banks' among them.
    static constexpr int NejmeneKodu = 30;

signals:
    void Dokonceno(const VysledekAktualizace &vysledek);

private:
    void Skonceno(int konec);
    VysledekAktualizace Selhani(const QString &duvod) const;

    CilOdeslani m_cil;
    QString m_slozkaProgramu;
    QString m_slozkaDat;
    QPointer<PrenosHttp> m_prenos;
    int m_casovyLimitMs = 30000;
};
