/*
 * Updates the list of bank codes. Spust starts one GET through PrenosHttp. Skonceno turns the
 * transfer's end into a result, and Zpracuj parses, checks, writes and installs a downloaded list.
 * Each path, the refused address included, ends in a single Dokonceno signal. m_prenos is set only
 * while a download runs, and that is what Bezi reports.
 */
#include "net/AktualizaceKoduBank.h"

#include "net/PrenosHttp.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace {
// The bank's file is some 4 kB; anything near this is not it.
constexpr qint64 NejvetsiSeznam = 1024 * 1024;

// Writes the bytes atomically to `slozka`; the reason in Czech when it
// cannot.
QString Zapis(const QString &slozka, const QByteArray &bajty, QString &cesta)
{
    // An empty folder fails at once, so the caller moves on to the other folder.
    if (slozka.isEmpty())
        return QStringLiteral("složka není známa");
    if (!QDir().mkpath(slozka))
        return QStringLiteral("složku „%1“ nelze vytvořit").arg(QDir::toNativeSeparators(slozka));
    // Both folders use the same file name, SeznamKoduBank::NazevSouboru.
    cesta = QDir(slozka).filePath(QString::fromLatin1(SeznamKoduBank::NazevSouboru));
    QSaveFile soubor(cesta);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an earlier list file as it was.
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(bajty) != bajty.size() || !soubor.commit())
        return soubor.errorString();
    return {};
}

// Builds "0100 (name), 0800 (name)" for the summary of changes.
QString Kody(const std::vector<const SeznamKoduBank::Banka *> &banky)
{
    QStringList texty;
    for (const SeznamKoduBank::Banka *b : banky)
        texty << QStringLiteral("%1 (%2)").arg(b->kod, b->nazev);
    return texty.join(QStringLiteral(", "));
}
} // namespace

// The list's own fixed https address, trusted through the system's store alone.
AktualizaceKoduBank::AktualizaceKoduBank(const QString &slozkaProgramu, const QString &slozkaDat, QObject *rodic)
    : AktualizaceKoduBank(CilOdeslani(QUrl(QString::fromLatin1(AdresaSeznamuKoduBank))), slozkaProgramu, slozkaDat,
                          rodic)
{
}

AktualizaceKoduBank::AktualizaceKoduBank(const CilOdeslani &cil, const QString &slozkaProgramu,
                                         const QString &slozkaDat, QObject *rodic)
    : QObject(rodic), m_cil(cil), m_slozkaProgramu(slozkaProgramu), m_slozkaDat(slozkaDat)
{
}

AktualizaceKoduBank::~AktualizaceKoduBank()
{
    // Disconnecting first keeps the transfer's signals from reaching this object while it is being
    // destroyed.
    if (m_prenos)
        m_prenos->disconnect(this);
}

bool AktualizaceKoduBank::Spust()
{
    if (Bezi())
        return false;
    if (!m_cil.Povolena()) {
        // Queued, so the failure comes from the event loop after Spust has returned true, like
        // every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { emit Dokonceno(Selhani(QStringLiteral("adresa seznamu není zabezpečená"))); },
            Qt::QueuedConnection);
        return true;
    }
    // NejvetsiSeznam (1 MiB) is passed as the transfer's response limit; a larger body ends as
    // PrilisVelkaOdpoved.
    m_prenos = new PrenosHttp(m_cil.Adresa(), m_cil.DalsiAutority(), m_casovyLimitMs, NejvetsiSeznam, this);
    connect(m_prenos, &PrenosHttp::Skonceno, this, [this](PrenosHttp::Konec konec) { Skonceno(int(konec)); });
    m_prenos->Stahni({"Accept: text/csv, text/plain, */*", "User-Agent: VelmoraFIO"});
    return true;
}

void AktualizaceKoduBank::Zrus()
{
    if (m_prenos)
        m_prenos->Zrus();
}

VysledekAktualizace AktualizaceKoduBank::Selhani(const QString &duvod) const
{
    return {false,
            QStringLiteral("Seznam kódů bank se nepodařilo aktualizovat: %1. Platí dál %2.")
                .arg(duvod, SeznamKoduBank::Platny().Popis()),
            {}};
}

void AktualizaceKoduBank::Skonceno(int konec)
{
    // Prevezmi returns the finished transfer for this object, or null; on null nothing is emitted.
    const PrenosHttp *prenos = PrenosHttp::Prevezmi(m_prenos, this);
    if (!prenos)
        return;

    VysledekAktualizace v;
    switch (PrenosHttp::Konec(konec)) {
    case PrenosHttp::Konec::Odpoved:
        // Only status 200 is parsed. Any other status fails, with the code in the message.
        if (prenos->StavHttp() != 200)
            v = Selhani(QStringLiteral("server ČNB odpověděl stavem HTTP %1").arg(prenos->StavHttp()));
        else
            v = Zpracuj(prenos->Telo(), SeznamKoduBank::Platny());
        break;
    case PrenosHttp::Konec::ChybaTls:
        v = Selhani(QStringLiteral("zabezpečené spojení se serverem ČNB nelze ověřit (%1)")
                        .arg(prenos->ChybyTls().isEmpty() ? prenos->Popis() : prenos->ChybyTls().front().errorString()));
        break;
    case PrenosHttp::Konec::CasVyprsel:
        v = Selhani(QStringLiteral("server ČNB neodpověděl včas"));
        break;
    case PrenosHttp::Konec::PrilisVelkaOdpoved:
        v = Selhani(QStringLiteral("odpověď serveru je příliš velká, nejde o seznam kódů bank"));
        break;
    case PrenosHttp::Konec::Zruseno:
        v = Selhani(QStringLiteral("stahování bylo zrušeno"));
        break;
    default: // the connection failed, or an answer that is no HTTP
        v = Selhani(QStringLiteral("spojení se serverem ČNB selhalo (%1)").arg(prenos->Popis()));
        break;
    }
    emit Dokonceno(v);
}

VysledekAktualizace AktualizaceKoduBank::Zpracuj(const QByteArray &telo, const SeznamKoduBank &dosavadni) const
{
    QString chyba;
    std::optional<SeznamKoduBank> novy = SeznamKoduBank::Rozeber(telo, &chyba);
    if (!novy)
        return Selhani(QStringLiteral("stažený soubor není seznam kódů bank (%1)").arg(chyba));
    // Example: a list that parses to 25 codes fails here, since 25 is below NejmeneKodu (30).
    if (novy->Pocet() < NejmeneKodu)
        return Selhani(QStringLiteral("stažený seznam má jen %1 kódů, seznam ČNB jich má přes %2")
                           .arg(novy->Pocet())
                           .arg(NejmeneKodu));
    // Codes 0100, 0800 and 2010 must all be present, or the download is rejected before anything
    // is written.
    for (const char *kod : {"0100", "0800", "2010"})
        if (!novy->Obsahuje(QString::fromLatin1(kod)))
            return Selhani(QStringLiteral("ve staženém seznamu chybí kód %1").arg(QLatin1String(kod)));

    // Beside the program where it can be written, else the user's own.
    QString cesta;
    SeznamKoduBank::Zdroj zdroj = SeznamKoduBank::Zdroj::VedleProgramu;
    // Writing starts only after every check has passed. The program folder is tried first and the
    // user's data folder only if that fails; cesta ends at whichever write succeeded.
    const QString chybaProgramu = Zapis(m_slozkaProgramu, telo, cesta);
    if (!chybaProgramu.isEmpty()) {
        zdroj = SeznamKoduBank::Zdroj::DataUzivatele;
        if (const QString chybaDat = Zapis(m_slozkaDat, telo, cesta); !chybaDat.isEmpty())
            return Selhani(QStringLiteral("soubor nelze uložit do složky programu (%1) ani do dat uživatele (%2)")
                               .arg(chybaProgramu, chybaDat));
    }
    // The origin records which folder was used, the absolute path and the written file's
    // modification date.
    novy->NastavPuvod(zdroj, QFileInfo(cesta).absoluteFilePath(), QFileInfo(cesta).lastModified().date());

    // Old and new entries are matched by the code's numeric value (toInt). A new code is one the
    // old list lacks, and a renamed one is a code whose name differs.
    std::vector<const SeznamKoduBank::Banka *> pribyly, ubyly, prejmenovane;
    for (const SeznamKoduBank::Banka &b : novy->Banky()) {
        const SeznamKoduBank::Banka *drive = dosavadni.Najdi(b.kod.toInt());
        if (!drive)
            pribyly.push_back(&b);
        else if (drive->nazev != b.nazev)
            prejmenovane.push_back(&b);
    }
    // A code in the old list that the new one lacks counts as removed.
    for (const SeznamKoduBank::Banka &b : dosavadni.Banky())
        if (!novy->ObsahujeKod(b.kod.toInt()))
            ubyly.push_back(&b);

    QString text = QStringLiteral("Seznam kódů bank je aktualizován: %1 kódů, uložen v souboru „%2“.")
                       .arg(novy->Pocet())
                       .arg(QDir::toNativeSeparators(cesta));
    // When all three lists are empty, the text says that nothing changed.
    if (pribyly.empty() && ubyly.empty() && prejmenovane.empty())
        text += QStringLiteral("\n\nOproti dosavadnímu seznamu se nic nezměnilo.");
    if (!pribyly.empty())
        text += QStringLiteral("\n\nNové kódy: %1.").arg(Kody(pribyly));
    if (!ubyly.empty())
        text += QStringLiteral("\n\nZrušené kódy: %1.").arg(Kody(ubyly));
    if (!prejmenovane.empty())
        text += QStringLiteral("\n\nNový název: %1.").arg(Kody(prejmenovane));

    // The new list comes into force only after it is written; every failure above returns before
    // this point and leaves the old list in force.
    SeznamKoduBank::NastavPlatny(*novy);
    return {true, text, cesta};
}
