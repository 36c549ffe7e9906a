#pragma once
#include "journal/OtiskDavky.h"
#include "journal/ZaznamDeniku.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QSqlQuery;
struct NalezStraze;

// The SQLite journal of saved and sent batches (Qt SQL, QSQLITE), shared by
// the window and velmora-abo: WAL, so both can use it at once, and a busy
// timeout for the moment the other one writes. Every statement binds its
// values. A journal that cannot be opened, read or written never stops a
// save or a send: each call reports failure (nullopt or false) and Chyba()
// says why, in Czech.
class Denik
{
public:
    // Opens (and creates) the journal at `cesta`.
    explicit Denik(const QString &cesta);
    ~Denik();
    Denik(const Denik &) = delete;
    Denik &operator=(const Denik &) = delete;

    // The user's data folder: denik.sqlite in QStandardPaths::AppDataLocation.
    static QString VychoziCesta();

    bool Otevren() const { return m_otevren; }
    const QString &Chyba() const { return m_chyba; }
    const QString &Cesta() const { return m_cesta; }

    // After the file is in place; `soubor` empty for standard output.
    std::optional<qint64> ZapisUlozeni(const OtiskDavky &otisk, const QString &soubor);
    // Before the first byte leaves: state "odesílá se".
    std::optional<qint64> ZacniOdeslani(const OtiskDavky &otisk);
    // The bank's answer, or what is known of the outcome.
    bool DokonciOdeslani(qint64 id, ZaznamDeniku::Stav stav, const QString &cisloDavky, int kodOdpovedi);

    // The guard: orders of `otisk` in batches of the last `dni` days, and
    // sends of the same bytes the bank took or may have taken, at any time.
    std::optional<NalezStraze> Zkontroluj(const OtiskDavky &otisk, int dni = 14);

    // Every batch, newest first, without their orders.
    std::optional<QList<ZaznamDeniku>> Zaznamy();
    std::optional<std::vector<PrikazDavky>> PrikazyDavky(qint64 id);

    // The bank's 30-second rule across processes: the last use of a token,
    // by its hash (never the token), in milliseconds since the epoch.
    std::optional<qint64> PosledniPouzitiTokenu(const QByteArray &otiskTokenu);
    // The last use of any token.
    std::optional<qint64> PosledniPouzitiTokenu();
    bool ZaznamenejPouzitiTokenu(const QByteArray &otiskTokenu, qint64 casMs);

    static constexpr int VerzeSchematu = 2;

    // Tests only: milliseconds since the epoch for the records' times.
    void NastavHodiny(std::function<qint64()> hodiny);
    qint64 Ted() const;

private:
    bool Otevri();
    bool PrevedPrikazyVerze1();
    bool Selhani(const QSqlQuery &dotaz);
    // Writes `bajty` into the blob room of column `sloupec` of the batch's content row.
    bool ZapisDoBlobu(qint64 davka, const char *sloupec, QByteArrayView bajty);
    bool Selhani(const QString &text);
    bool Zacni();
    bool Potvrd();
    void Vrat();
    std::optional<qint64> Zapis(const OtiskDavky &otisk, ZaznamDeniku::Zpusob zpusob, ZaznamDeniku::Stav stav,
                                const QString &soubor);

    QString m_cesta;
    QString m_spojeni;
    bool m_otevren = false;
    QString m_chyba;
    std::function<qint64()> m_hodiny;
};
