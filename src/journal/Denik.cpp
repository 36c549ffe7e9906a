#include "journal/Denik.h"

#include "journal/StrazDavek.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

// Fingerprints and orders are stored as the machine holds them; every
// platform the program runs on is little-endian.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

namespace {
constexpr qint64 DenMs = 24LL * 60 * 60 * 1000;

// The columns every listing reads, in this order.
constexpr auto SloupceDavky = "d.id, d.cas, d.zpusob, d.stav, d.soubor, d.cislo_davky, d.kod_odpovedi, d.splatnost, "
                              "d.prikazu, d.celkem";

const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS davky ("
    " id INTEGER PRIMARY KEY,"
    " cas INTEGER NOT NULL,"            // milliseconds since the epoch, UTC
    " zpusob INTEGER NOT NULL,"         // 0 saved to a file, 1 sent to the bank
    " stav INTEGER NOT NULL,"           // ZaznamDeniku::Stav
    " soubor TEXT,"
    " cislo_davky TEXT,"
    " kod_odpovedi INTEGER,"
    " splatnost TEXT,"                  // yyyy-MM-dd
    " prikazu INTEGER NOT NULL,"
    " celkem INTEGER NOT NULL,"         // hellers
    " sha256 BLOB NOT NULL)",
    "CREATE INDEX IF NOT EXISTS davky_cas ON davky(cas)",
    "CREATE INDEX IF NOT EXISTS davky_sha256 ON davky(sha256)",
    // Apart from the list, so that listing ten thousand batches reads no blob.
    "CREATE TABLE IF NOT EXISTS obsah_davek ("
    " davka INTEGER PRIMARY KEY REFERENCES davky(id) ON DELETE CASCADE,"
    " otisky BLOB NOT NULL,"            // sorted 64-bit fingerprints
    " prikazy BLOB NOT NULL)",          // ZhustenePrikazy of the orders in row order
    "CREATE TABLE IF NOT EXISTS pouziti_tokenu ("
    " otisk BLOB PRIMARY KEY,"          // SHA-256 of the token
    " cas INTEGER NOT NULL)",
};

ZaznamDeniku CtiZaznam(const QSqlQuery &q)
{
    ZaznamDeniku z;
    z.id = q.value(0).toLongLong();
    z.cas = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong()).toLocalTime();
    z.zpusob = q.value(2).toInt() == 1 ? ZaznamDeniku::Zpusob::Odeslani : ZaznamDeniku::Zpusob::Ulozeni;
    z.stav = ZaznamDeniku::Stav(std::clamp(q.value(3).toInt(), 0, int(ZaznamDeniku::Stav::Nejiste)));
    z.soubor = q.value(4).toString();
    z.cisloDavky = q.value(5).toString();
    z.kodOdpovedi = q.value(6).isNull() ? -1 : q.value(6).toInt();
    z.splatnost = QDate::fromString(q.value(7).toString(), Qt::ISODate);
    z.prikazu = q.value(8).toLongLong();
    z.celkemHalere = q.value(9).toLongLong();
    return z;
}

template <typename T>
QByteArray Blob(const std::vector<T> &v)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(v.data()), qsizetype(v.size() * sizeof(T)));
}

std::uint64_t Otisk(const char *data, std::size_t i)
{
    std::uint64_t o;
    std::memcpy(&o, data + i * sizeof o, sizeof o);
    return o;
}
} // namespace

Denik::Denik(const QString &cesta) : m_cesta(cesta)
{
    static std::atomic<int> citac{0};
    m_spojeni = QStringLiteral("velmora-denik-%1").arg(++citac);
    m_otevren = Otevri();
}

Denik::~Denik()
{
    if (QSqlDatabase::contains(m_spojeni)) {
        QSqlDatabase::database(m_spojeni, false).close();
        QSqlDatabase::removeDatabase(m_spojeni);
    }
}

QString Denik::VychoziCesta()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/denik.sqlite");
}

bool Denik::Selhani(const QString &text)
{
    m_chyba = text;
    return false;
}

bool Denik::Selhani(const QSqlQuery &dotaz)
{
    const QSqlError e = dotaz.lastError();
    return Selhani(e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

bool Denik::Otevri()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Selhani(QStringLiteral("chybí ovladač SQLite pro Qt (QSQLITE)"));
    const QFileInfo info(m_cesta);
    if (!QDir().mkpath(info.absolutePath()))
        return Selhani(QStringLiteral("složku „%1“ nelze vytvořit").arg(QDir::toNativeSeparators(info.absolutePath())));
    // SQLite does not wait while a new file is switched to WAL: a second
    // process setting up the same journal at that moment would find it
    // locked. The setup goes one process at a time; without the lock (a
    // folder that cannot be written) SQLite itself says what is wrong.
    QLockFile zamek(m_cesta + QStringLiteral(".zamek"));
    zamek.tryLock(10000);
    const bool novy = !info.exists();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_spojeni);
    db.setDatabaseName(m_cesta);
    // The window and the command line may write at the same moment.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        return Selhani(db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText());
    if (novy)
        QFile::setPermissions(m_cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QSqlQuery q(db);
    // Large pages and a mapped file: a million-row batch is two blobs of
    // megabytes, read and written in milliseconds. The page size counts only
    // for a new file, before the first table.
    if (novy)
        q.exec(QStringLiteral("PRAGMA page_size=65536"));
    q.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
    // A file that is no database fails here.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))
        || !q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return Selhani(q);
    int verze = q.value(0).toInt();
    // A statement left open holds a read snapshot, which cannot become a
    // write without failing at once.
    q.finish();
    if (verze > VerzeSchematu)
        return Selhani(QStringLiteral("deník založila novější verze programu"));
    if (verze == VerzeSchematu)
        return true;
    if (!Zacni())
        return false;
    // Another process may have created it meanwhile.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        Vrat();
        return Selhani(q);
    }
    verze = q.value(0).toInt();
    q.finish();
    if (verze >= VerzeSchematu) {
        Vrat();
        return verze == VerzeSchematu || Selhani(QStringLiteral("deník založila novější verze programu"));
    }
    if (verze == 1 && !PrevedPrikazyVerze1()) {
        Vrat();
        return false;
    }
    if (verze == 0) {
        for (const char *prikaz : Schema) {
            if (!q.exec(QString::fromLatin1(prikaz))) {
                Selhani(q);
                Vrat();
                return false;
            }
        }
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(VerzeSchematu))) {
        Selhani(q);
        Vrat();
        return false;
    }
    return Potvrd();
}

bool Denik::PrevedPrikazyVerze1()
{
    // Version 1 kept each order as its 32-byte record; they are packed in
    // place, one batch at a time, inside the opening's write transaction.
    const QSqlDatabase db = QSqlDatabase::database(m_spojeni, false);
    QSqlQuery davky(db);
    davky.setForwardOnly(true);
    if (!davky.exec(QStringLiteral("SELECT davka FROM obsah_davek")))
        return Selhani(davky);
    std::vector<qint64> id;
    while (davky.next())
        id.push_back(davky.value(0).toLongLong());
    davky.finish();
    QSqlQuery cteni(db);
    QSqlQuery zapis(db);
    cteni.prepare(QStringLiteral("SELECT prikazy FROM obsah_davek WHERE davka = ?"));
    zapis.prepare(QStringLiteral("UPDATE obsah_davek SET prikazy = ? WHERE davka = ?"));
    for (const qint64 davka : id) {
        cteni.addBindValue(davka);
        if (!cteni.exec() || !cteni.next())
            return Selhani(cteni);
        const QByteArray stare = cteni.value(0).toByteArray();
        cteni.finish();
        if (stare.size() % qsizetype(sizeof(PrikazDavky)) != 0)
            return Selhani(QStringLiteral("příkazy dávky jsou v deníku poškozené"));
        std::vector<PrikazDavky> prikazy(std::size_t(stare.size()) / sizeof(PrikazDavky));
        if (!prikazy.empty())
            std::memcpy(static_cast<void *>(prikazy.data()), stare.constData(), std::size_t(stare.size()));
        zapis.addBindValue(ZhustenePrikazy(prikazy));
        zapis.addBindValue(davka);
        if (!zapis.exec())
            return Selhani(zapis);
    }
    return true;
}

bool Denik::Zacni()
{
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    // Takes the write lock at once, so two writers never deadlock on an upgrade.
    return q.exec(QStringLiteral("BEGIN IMMEDIATE")) || Selhani(q);
}

bool Denik::Potvrd()
{
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    Selhani(q);
    Vrat();
    return false;
}

void Denik::Vrat()
{
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

void Denik::NastavHodiny(std::function<qint64()> hodiny)
{
    m_hodiny = std::move(hodiny);
}

qint64 Denik::Ted() const
{
    return m_hodiny ? m_hodiny() : QDateTime::currentMSecsSinceEpoch();
}

std::optional<qint64> Denik::Zapis(const OtiskDavky &otisk, ZaznamDeniku::Zpusob zpusob, ZaznamDeniku::Stav stav,
                                   const QString &soubor)
{
    if (!m_otevren || !Zacni())
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.prepare(QStringLiteral("INSERT INTO davky (cas, zpusob, stav, soubor, splatnost, prikazu, celkem, sha256) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(Ted());
    q.addBindValue(int(zpusob));
    q.addBindValue(int(stav));
    q.addBindValue(soubor.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(soubor));
    q.addBindValue(otisk.splatnost.isValid() ? QVariant(otisk.splatnost.toString(Qt::ISODate))
                                             : QVariant(QMetaType(QMetaType::QString)));
    q.addBindValue(otisk.Prikazu());
    q.addBindValue(qint64(otisk.celkemHalere));
    q.addBindValue(otisk.sha256);
    if (!q.exec()) {
        Selhani(q);
        Vrat();
        return std::nullopt;
    }
    const qint64 id = q.lastInsertId().toLongLong();
    // The blobs go in as room of their size first and are then written into
    // it: bound as values, SQLite would first copy both into one record (tens
    // of MB for a large batch) before writing them.
    const QByteArray otisky = Blob(otisk.otisky);
    const QByteArray prikazy = ZhustenePrikazy(otisk.prikazy);
    QSqlQuery obsah(QSqlDatabase::database(m_spojeni, false));
    // Room for both blobs' pages in the cache until the commit: a smaller one
    // would write the empty room out first, then every page again.
    obsah.exec(QStringLiteral("PRAGMA cache_size=-%1").arg((otisky.size() + prikazy.size()) / 1024 + 2000));
    const auto zpet = qScopeGuard([&obsah] { obsah.exec(QStringLiteral("PRAGMA cache_size=-2000")); });
    obsah.prepare(QStringLiteral("INSERT INTO obsah_davek (davka, otisky, prikazy) VALUES (?, zeroblob(?), zeroblob(?))"));
    obsah.addBindValue(id);
    obsah.addBindValue(qint64(otisky.size()));
    obsah.addBindValue(qint64(prikazy.size()));
    if (!obsah.exec()) {
        Selhani(obsah);
        Vrat();
        return std::nullopt;
    }
    if (!ZapisDoBlobu(id, "otisky", otisky) || !ZapisDoBlobu(id, "prikazy", prikazy)) {
        Vrat();
        return std::nullopt;
    }
    if (!Potvrd())
        return std::nullopt;
    return id;
}

bool Denik::ZapisDoBlobu(qint64 davka, const char *sloupec, QByteArrayView bajty)
{
    if (bajty.isEmpty())
        return true;
    if (bajty.size() > std::numeric_limits<int>::max())
        return Selhani(QStringLiteral("dávka je pro deník příliš velká"));
    const QVariant handle = QSqlDatabase::database(m_spojeni, false).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        return Selhani(QStringLiteral("ovladač databáze nedává přístup k SQLite"));
    sqlite3 *const db = *static_cast<sqlite3 *const *>(handle.data());
    sqlite3_blob *blob = nullptr;
    int stav = sqlite3_blob_open(db, "main", "obsah_davek", sloupec, davka, 1, &blob);
    if (stav == SQLITE_OK)
        stav = sqlite3_blob_write(blob, bajty.data(), int(bajty.size()), 0);
    const QString chyba = stav == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    if (sqlite3_blob_close(blob) != SQLITE_OK && stav == SQLITE_OK)
        return Selhani(QString::fromUtf8(sqlite3_errmsg(db)));
    return stav == SQLITE_OK || Selhani(chyba);
}

std::optional<qint64> Denik::ZapisUlozeni(const OtiskDavky &otisk, const QString &soubor)
{
    return Zapis(otisk, ZaznamDeniku::Zpusob::Ulozeni, ZaznamDeniku::Stav::Ulozeno, soubor);
}

std::optional<qint64> Denik::ZacniOdeslani(const OtiskDavky &otisk)
{
    return Zapis(otisk, ZaznamDeniku::Zpusob::Odeslani, ZaznamDeniku::Stav::OdesilaSe, {});
}

bool Denik::DokonciOdeslani(qint64 id, ZaznamDeniku::Stav stav, const QString &cisloDavky, int kodOdpovedi)
{
    if (!m_otevren)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.prepare(QStringLiteral("UPDATE davky SET stav = ?, cislo_davky = ?, kod_odpovedi = ? WHERE id = ?"));
    q.addBindValue(int(stav));
    q.addBindValue(cisloDavky.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cisloDavky));
    q.addBindValue(kodOdpovedi < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(kodOdpovedi));
    q.addBindValue(id);
    return q.exec() || Selhani(q);
}

std::optional<NalezStraze> Denik::Zkontroluj(const OtiskDavky &otisk, int dni)
{
    if (!m_otevren)
        return std::nullopt;
    NalezStraze nalez;
    QSqlDatabase db = QSqlDatabase::database(m_spojeni, false);

    QSqlQuery stejne(db);
    stejne.setForwardOnly(true);
    stejne.prepare(QStringLiteral("SELECT %1 FROM davky d WHERE d.sha256 = ? AND d.zpusob = 1 AND d.stav IN (?, ?, ?) "
                                  "ORDER BY d.cas DESC, d.id DESC")
                       .arg(QLatin1String(SloupceDavky)));
    stejne.addBindValue(otisk.sha256);
    stejne.addBindValue(int(ZaznamDeniku::Stav::OdesilaSe));
    stejne.addBindValue(int(ZaznamDeniku::Stav::Prijato));
    stejne.addBindValue(int(ZaznamDeniku::Stav::Nejiste));
    if (!stejne.exec())
        return Selhani(stejne), std::nullopt;
    while (stejne.next())
        nalez.stejneBajty << CtiZaznam(stejne);

    if (otisk.otisky.empty())
        return nalez;
    // For each of the batch's sorted fingerprints, the newest earlier batch
    // that held it (-1: none). Batches come newest first.
    const std::vector<std::uint64_t> &moje = otisk.otisky;
    std::vector<int> nejnovejsi;
    QList<ZaznamDeniku> davky;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, o.otisky FROM davky d JOIN obsah_davek o ON o.davka = d.id "
                             "WHERE d.cas >= ? AND (d.zpusob = 0 OR d.stav IN (?, ?, ?)) "
                             "ORDER BY d.cas DESC, d.id DESC")
                  .arg(QLatin1String(SloupceDavky)));
    q.addBindValue(Ted() - qint64(dni) * DenMs);
    q.addBindValue(int(ZaznamDeniku::Stav::OdesilaSe));
    q.addBindValue(int(ZaznamDeniku::Stav::Prijato));
    q.addBindValue(int(ZaznamDeniku::Stav::Nejiste));
    if (!q.exec())
        return Selhani(q), std::nullopt;
    bool nejaka = false;
    while (q.next()) {
        const QByteArray blob = q.value(10).toByteArray();
        const std::size_t pocet = std::size_t(blob.size()) / sizeof(std::uint64_t);
        const char *data = blob.constData();
        const int index = int(davky.size());
        bool shoda = false;
        std::size_t i = 0, j = 0;
        while (i < moje.size() && j < pocet) {
            const std::uint64_t b = Otisk(data, j);
            if (moje[i] < b) {
                ++i;
            } else if (b < moje[i]) {
                ++j;
            } else {
                if (nejnovejsi.empty())
                    nejnovejsi.assign(moje.size(), -1);
                if (nejnovejsi[i] < 0)
                    nejnovejsi[i] = index;
                shoda = true;
                ++i; // a repeated fingerprint of this batch matches the same one
            }
        }
        // Only batches that matched are kept for the message.
        davky << (shoda ? CtiZaznam(q) : ZaznamDeniku{});
        nejaka = nejaka || shoda;
    }
    if (q.lastError().isValid())
        return Selhani(q), std::nullopt;
    if (!nejaka)
        return nalez;

    // The fingerprints seen before, each once with its newest batch. Every
    // readable row has one entry in `moje`, so their count is the count of
    // rows.
    std::vector<std::pair<std::uint64_t, int>> videne;
    for (std::size_t i = 0; i < moje.size(); ++i) {
        if (nejnovejsi[i] < 0)
            continue;
        ++nalez.shodCelkem;
        if (videne.empty() || videne.back().first != moje[i])
            videne.emplace_back(moje[i], nejnovejsi[i]);
    }
    // Back to the rows, in their order, until the ones named are found.
    for (std::size_t r = 0; r < otisk.prikazy.size() && nalez.shody.size() < std::min<qint64>(nalez.shodCelkem, NalezStraze::NejvicePojmenovanych); ++r) {
        const PrikazDavky &p = otisk.prikazy[r];
        if (!p.citelny)
            continue;
        const std::uint64_t o = p.Otisk();
        const auto it = std::lower_bound(videne.begin(), videne.end(), o,
                                         [](const std::pair<std::uint64_t, int> &a, std::uint64_t b) { return a.first < b; });
        if (it != videne.end() && it->first == o)
            nalez.shody << NalezStraze::Shoda{int(r + 1), p, davky[it->second]};
    }
    return nalez;
}

std::optional<QList<ZaznamDeniku>> Denik::Zaznamy()
{
    if (!m_otevren)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM davky d ORDER BY d.cas DESC, d.id DESC").arg(QLatin1String(SloupceDavky))))
        return Selhani(q), std::nullopt;
    QList<ZaznamDeniku> zaznamy;
    while (q.next())
        zaznamy << CtiZaznam(q);
    return zaznamy;
}

std::optional<std::vector<PrikazDavky>> Denik::PrikazyDavky(qint64 id)
{
    if (!m_otevren)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.prepare(QStringLiteral("SELECT prikazy FROM obsah_davek WHERE davka = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return Selhani(q), std::nullopt;
    if (!q.next())
        return std::vector<PrikazDavky>();
    std::optional<std::vector<PrikazDavky>> prikazy = RozbalenePrikazy(q.value(0).toByteArray());
    if (!prikazy)
        Selhani(QStringLiteral("příkazy dávky jsou v deníku poškozené"));
    return prikazy;
}

std::optional<qint64> Denik::PosledniPouzitiTokenu(const QByteArray &otiskTokenu)
{
    if (!m_otevren)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.prepare(QStringLiteral("SELECT cas FROM pouziti_tokenu WHERE otisk = ?"));
    q.addBindValue(otiskTokenu);
    if (!q.exec())
        return Selhani(q), std::nullopt;
    return q.next() ? std::optional<qint64>(q.value(0).toLongLong()) : std::nullopt;
}

std::optional<qint64> Denik::PosledniPouzitiTokenu()
{
    if (!m_otevren)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    if (!q.exec(QStringLiteral("SELECT MAX(cas) FROM pouziti_tokenu")))
        return Selhani(q), std::nullopt;
    return q.next() && !q.value(0).isNull() ? std::optional<qint64>(q.value(0).toLongLong()) : std::nullopt;
}

bool Denik::ZaznamenejPouzitiTokenu(const QByteArray &otiskTokenu, qint64 casMs)
{
    if (!m_otevren)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_spojeni, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO pouziti_tokenu (otisk, cas) VALUES (?, ?)"));
    q.addBindValue(otiskTokenu);
    q.addBindValue(casMs);
    return q.exec() || Selhani(q);
}
