#include "cli/ProgramABO.h"

#include "abo/KontrolaExportu.h"
#include "abo/VarovaniExportu.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "accounts/KontrolaUctu.h"
#include "accounts/PodrobnostiUctu.h"
#include "accounts/SeznamKoduBank.h"
#include "table/TabulkaPlateb.h"
#include "cli/CteniTokenu.h"
#include "cli/DenikProgramu.h"
#include "cli/ZahozenyVystup.h"
#include "cli/Volby.h"
#include "common/DuvodChyby.h"
#include "common/VerzeProgramu.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "journal/OtiskDavky.h"
#include "net/KlientFio.h"
#include "net/OmezeniTokenu.h"
#include "net/PravidlaFio.h"
#include "settings/Nastaveni.h"
#include "settings/UmisteniNastaveni.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr auto StandardniVstup = u"standardní vstup";

// Standard input is read into a temporary file so that it takes the same
// road through the readers as a named file.
class VstupniSoubor
{
public:
    VstupniSoubor(const QString &vstup, QIODevice &standardni)
    {
        if (vstup != u"-") {
            m_cesta = vstup;
            return;
        }
        errno = 0;
        if (!m_docasny.open()) {
            const int cislo = errno;
            throw VelmoraChyba(QStringLiteral("Nelze vytvořit dočasný soubor pro standardní vstup: %1.")
                                   .arg(DuvodChybyZapisu(m_docasny, cislo)));
        }
        for (;;) {
            const QByteArray kus = standardni.read(1 << 20); // blocks until data or the end
            if (kus.isEmpty())
                break;
            errno = 0;
            if (m_docasny.write(kus) != kus.size()) {
                const int cislo = errno;
                throw VelmoraChyba(QStringLiteral("Standardní vstup nelze uložit do dočasného souboru: %1.")
                                       .arg(DuvodChybyZapisu(m_docasny, cislo)));
            }
        }
        m_docasny.flush();
        m_cesta = m_docasny.fileName();
    }

    const QString &Cesta() const { return m_cesta; }

    // Messages about the temporary file speak of standard input.
    QString Popis(QString zprava) const
    {
        if (m_docasny.isOpen())
            zprava.replace(m_docasny.fileName(), QString::fromUtf16(StandardniVstup));
        return zprava;
    }

private:
    QString m_cesta;
    QTemporaryFile m_docasny;
};

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}
} // namespace

ProgramABO::ProgramABO(QIODevice &vstup, QIODevice &vystup, QIODevice &chyby)
    : ProgramABO(vstup, vystup, chyby, CilOdeslani(), OmezeniTokenu::Spolecne())
{
}

ProgramABO::ProgramABO(QIODevice &vstup, QIODevice &vystup, QIODevice &chyby, const CilOdeslani &cil,
                       OmezeniTokenu &omezeni)
    : m_vstup(vstup), m_vystup(vystup), m_chyby(chyby), m_cil(cil), m_omezeni(omezeni)
{
}

ProgramABO::~ProgramABO() = default;

void ProgramABO::Hlaseni(const QString &text)
{
    m_chyby.write(Utf8(text.endsWith(u'\n') ? text : text + u'\n'));
}

int ProgramABO::Vypis(const QString &text)
{
    const QByteArray bajty = Utf8(text);
    errno = 0;
    if (m_vystup.write(bajty) == bajty.size())
        return Hotovo;
    const int cislo = errno;
    Hlaseni(QStringLiteral("Na standardní výstup nelze zapisovat: %1.").arg(DuvodChybyZapisu(m_vystup, cislo)));
    return Chyba;
}

int ProgramABO::Spust(const QStringList &argumenty)
{
    Volby volby;
    try {
        volby = Volby::Precti(argumenty);
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Chyba;
    }
    if (volby.prikaz == Volby::Prikaz::Napoveda) {
        return Vypis(Volby::Napoveda());
    }
    if (volby.prikaz == Volby::Prikaz::Verze) {
        return Vypis(QStringLiteral("velmora-abo %1\n").arg(VerzeProgramu()));
    }

    // The token first: a refused token file stops before any work. It is held
    // in memory only and never written anywhere.
    QString token;
    if (volby.prikaz == Volby::Prikaz::Odeslani) {
        try {
            token = PrectiToken(volby.tokenSoubor, m_vstup);
        } catch (const VelmoraChyba &chyba) {
            Hlaseni(chyba.Zprava());
            return Chyba;
        }
    }

    m_tabulka = std::make_unique<TabulkaPlateb>();
    TabulkaPlateb &tabulka = *m_tabulka;
    if (!NactiVstup(volby, tabulka))
        return Chyba;
    if (volby.prikaz == Volby::Prikaz::KontrolaUctu)
        return KontrolujUcty(tabulka, volby.podrobnosti);

    const std::optional<TINI> ini = NactiIni(volby.nastaveni);
    if (!ini)
        return Chyba;

    // The warnings are found from the rows as the checks read them (the
    // printout finds its own) and told only after the checks pass.
    std::optional<HledaniVarovani> hledani;
    if (volby.prikaz != Volby::Prikaz::Tisk)
        hledani.emplace(tabulka, SeznamKoduBank::Platny());
    // The rows' hellers as the checks read them, for the composer.
    std::vector<qint64> halere;
    const VysledekKontroly kontrola = ZkontrolujExport(tabulka, *ini, &halere, hledani ? &*hledani : nullptr);
    if (kontrola.druh != VysledekKontroly::Druh::VsePoradku) {
        Hlaseni(kontrola.text);
        return Odmitnuto;
    }
    QList<VarovaniRadku> varovani;
    if (hledani) {
        varovani = hledani->Dokonci();
        hledani.reset(); // its look-up table, before the batch is composed
    }

    const QDate datum = volby.datum.isValid() ? volby.datum : QDate::currentDate();
    // The printout marks the warnings on their rows instead.
    if (volby.prikaz == Volby::Prikaz::Tisk)
        return Tiskni(volby.vystup, datum, *ini, tabulka);
    if (!VypisVarovani(varovani, volby.prisne))
        return Odmitnuto;

    DenikProgramu denik(volby.denik, [this](const QString &text) { Hlaseni(text); });
    if (volby.prikaz == Volby::Prikaz::Odeslani) {
        QByteArray abo;
        if (const int stav = SestavDavku(datum, *ini, tabulka, halere, abo); stav != Hotovo)
            return stav;
        return Odesli(abo, token, volby.znovu, volby.prisne, denik);
    }
    if (volby.prisne && DrivejsiPrikazy(datum, *ini, tabulka, halere, denik))
        return Odmitnuto;
    return Exportuj(volby.vystup, datum, *ini, std::move(halere), denik);
}

bool ProgramABO::NactiVstup(const Volby &volby, TabulkaPlateb &tabulka)
{
    std::optional<VstupniSoubor> vstup;
    try {
        vstup.emplace(volby.vstup, m_vstup);
        switch (volby.UrciFormat()) {
        case Volby::Format::XML:
            NactiXML(vstup->Cesta(), tabulka);
            break;
        case Volby::Format::JSON:
            NactiJSON(vstup->Cesta(), tabulka);
            break;
        case Volby::Format::CSV:
        case Volby::Format::PodlePripony:
            if (NactiCSV(vstup->Cesta(), tabulka))
                Hlaseni(QStringLiteral("Vybraný soubor neobsahuje žádný záznam."));
            break;
        }
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(vstup ? vstup->Popis(chyba.Zprava()) : chyba.Zprava());
        return false;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při čtení vstupu."));
        return false;
    }
    return true;
}

int ProgramABO::KontrolujUcty(const TabulkaPlateb &tabulka, bool podrobnosti)
{
    if (tabulka.PocetZaznamu() == 0) {
        Hlaseni(QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co kontrolovat."));
        return Odmitnuto;
    }
    QString zprava;
    if (podrobnosti) {
        const SeznamKoduBank &seznam = SeznamKoduBank::Platny();
        for (const QString &varovani : SeznamKoduBank::VarovaniPlatneho())
            Hlaseni(varovani);
        zprava = ZpravaKontrolyUctuPodrobne(tabulka, seznam);
    } else {
        zprava = ZpravaKontrolyUctu(tabulka);
    }
    zprava.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return Vypis(zprava);
}

std::optional<TINI> ProgramABO::NactiIni(const QString &soubor)
{
    try {
        // A settings file named on the command line that is not there means
        // the defaults, as a missing VelmoraFIO.ini does; one that is there
        // but cannot be read stops the export rather than use wrong details.
        if (soubor.isEmpty())
            return NactiNastaveni(UmisteniNastaveni::Urci(QCoreApplication::applicationDirPath() + u'/').Slozka());
        if (QFileInfo(soubor).exists())
            return NactiNastaveniZeSouboru(soubor);
        return TINI{};
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return std::nullopt;
    }
}

int ProgramABO::SestavDavku(const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka,
                            const std::vector<qint64> &halere, QByteArray &abo)
{
    // The very bytes an export writes.
    try {
        QBuffer buffer(&abo);
        buffer.open(QIODevice::WriteOnly);
        ZapisovacABO zapisovac(buffer, QStringLiteral("dávka"));
        // Stops at the first block past what the bank takes, rather than
        // hold a huge batch in memory only to refuse it.
        zapisovac.NastavPozorovatele([&abo](QByteArrayView) {
            if (abo.size() > NejvetsiDavkaFio)
                throw VelmoraChyba(TextPrilisVelkeDavky());
        });
        ZapisABO(datum, ini, tabulka, zapisovac, &halere);
        zapisovac.Dokonci();
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Odmitnuto;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při sestavování souboru ABO."));
        return Chyba;
    }
    return Hotovo;
}

int ProgramABO::Exportuj(const QString &soubor, const QDate &datum, const TINI &ini, std::vector<qint64> halere,
                         DenikProgramu &denik)
{
    const TabulkaPlateb &tabulka = *m_tabulka;
    // The journal reads the batch from the bytes as they are written.
    SestavovacOtisku otisk;
    auto sestav = [&](ZapisovacABO &zapisovac) {
        otisk.Ocekavej(tabulka.PocetZaznamu());
        zapisovac.NastavPozorovatele([&otisk](QByteArrayView bajty) { otisk.Pridej(bajty); });
        ZapisABO(datum, ini, tabulka, zapisovac, &halere);
    };
    try {
        if (soubor.isEmpty()) {
            ZapisovacABO zapisovac(m_vystup, QString::fromUtf16(u"standardní výstup"));
            sestav(zapisovac);
            zapisovac.Dokonci();
        } else {
            UlozABOAtomicky(soubor, sestav);
        }
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Chyba;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při sestavování souboru ABO."));
        return Chyba;
    }
    // The rows are written: the journal's part of a large batch no longer
    // shares the memory with them. It takes the room they leave in the heap,
    // rather than memory of its own that the system must first clear.
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    m_tabulka.reset();
    halere = std::vector<qint64>(); // `= {}` would keep its memory
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    // After the file is in place: what earlier batches held of it is only a
    // warning here (a file sends nothing), then the save is recorded.
    const OtiskDavky ulozena = otisk.Dokonci();
    if (const std::optional<NalezStraze> nalez = denik.Zkontroluj(ulozena); nalez && !nalez->Prazdny())
        Hlaseni(QStringLiteral("Varování: ") + nalez->Text(false));
    denik.Ulozeno(ulozena, soubor.isEmpty() ? QString() : QFileInfo(soubor).absoluteFilePath());
    return Hotovo;
}

bool ProgramABO::DrivejsiPrikazy(const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka,
                                 const std::vector<qint64> &halere, DenikProgramu &denik)
{
    // --strict writes nothing when orders were seen before, so the batch is
    // composed once into nowhere to learn its orders first.
    SestavovacOtisku otisk;
    otisk.Ocekavej(tabulka.PocetZaznamu());
    try {
        ZahozenyVystup nikam;
        ZapisovacABO zapisovac(nikam);
        zapisovac.NastavPozorovatele([&otisk](QByteArrayView bajty) { otisk.Pridej(bajty); });
        ZapisABO(datum, ini, tabulka, zapisovac, &halere);
        zapisovac.Dokonci();
    } catch (const VelmoraChyba &) {
        return false; // the real write below says what is wrong
    }
    const std::optional<NalezStraze> nalez = denik.Zkontroluj(otisk.Dokonci());
    if (!nalez || nalez->Prazdny())
        return false;
    Hlaseni(QStringLiteral("Varování: ") + nalez->Text(false));
    Hlaseni(QStringLiteral("S volbou --strict se dávka s dříve uloženými nebo odeslanými příkazy nezapisuje."));
    return true;
}

namespace {
ProgramABO::TiskPdf &Tisk()
{
    static ProgramABO::TiskPdf tisk;
    return tisk;
}
} // namespace

void ProgramABO::NastavTisk(TiskPdf tisk)
{
    Tisk() = std::move(tisk);
}

int ProgramABO::Tiskni(const QString &soubor, const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka)
{
    if (!Tisk()) {
        Hlaseni(QStringLiteral("Tisk do PDF není v tomto spuštění programu k dispozici."));
        return Chyba;
    }
    // A bank-code list file that was left out is named, as the export names it.
    for (const QString &varovani : SeznamKoduBank::VarovaniPlatneho())
        Hlaseni(varovani);
    try {
        Tisk()(soubor, tabulka, ini, datum);
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Chyba;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při sestavování tisku."));
        return Chyba;
    }
    return Hotovo;
}

bool ProgramABO::VypisVarovani(const QList<VarovaniRadku> &varovani, bool prisne)
{
    for (const QString &text : SeznamKoduBank::VarovaniPlatneho())
        Hlaseni(text);
    for (const VarovaniRadku &v : varovani)
        Hlaseni(RadekVarovani(v));
    if (!prisne || varovani.isEmpty())
        return true;
    Hlaseni(QStringLiteral("Dávka má varování u %1 %2; s volbou --strict se nic nezapisuje ani neodesílá.")
                .arg(varovani.size())
                .arg(varovani.size() == 1 ? QStringLiteral("záznamu") : QStringLiteral("záznamů")));
    return false;
}

int ProgramABO::Odesli(const QByteArray &abo, const QString &token, bool znovu, bool prisne, DenikProgramu &denik)
{
    const OtiskDavky otisk = OtiskZBajtu(abo);
    if (const std::optional<NalezStraze> nalez = denik.Zkontroluj(otisk)) {
        // The same bytes the bank took (or may have taken): refused, unless asked for.
        if (nalez->UzOdeslano() && !znovu) {
            Hlaseni(nalez->TextStejnychBajtu()
                    + QStringLiteral(" Dávka nebyla odeslána. Než ji odešlete znovu, podívejte se do internetového "
                                     "bankovnictví; odeslat ji přesto lze s volbou --resend."));
            return Odmitnuto;
        }
        if (nalez->shodCelkem > 0 || nalez->UzOdeslano()) {
            Hlaseni(QStringLiteral("Varování: ") + nalez->Text(true));
            if (prisne) {
                Hlaseni(QStringLiteral("S volbou --strict se dávka s dříve odeslanými příkazy neodesílá."));
                return Odmitnuto;
            }
        }
    }
    // The 30-second rule of every process of this user.
    denik.Propoj(m_omezeni);

    KlientFio klient(m_cil, m_omezeni);
    QObject::connect(&klient, &KlientFio::PozadavekOdchazi, &klient, [&] { denik.OdeslaniZacina(otisk); });
    VysledekOdeslani vysledek;
    bool hotovo = false;
    QEventLoop smycka;
    QObject::connect(&klient, &KlientFio::Dokonceno, &smycka, [&](const VysledekOdeslani &v) {
        vysledek = v;
        hotovo = true;
        smycka.quit();
    });
    klient.Odesli(abo, token);
    // An outcome that came at once must not leave the loop waiting for ever.
    if (!hotovo)
        smycka.exec();
    denik.OdeslaniSkoncilo(vysledek);

    switch (vysledek.druh) {
    case VysledekOdeslani::Druh::Prijato:
        return Vypis(vysledek.text.endsWith(u'\n') ? vysledek.text : vysledek.text + u'\n');
    case VysledekOdeslani::Druh::OdmitnutoPredem:
    case VysledekOdeslani::Druh::OdmitnutoBankou:
        Hlaseni(vysledek.text);
        return Odmitnuto;
    case VysledekOdeslani::Druh::ChybaSpojeni:
    case VysledekOdeslani::Druh::Neodeslano:
    case VysledekOdeslani::Druh::Zruseno:
        break;
    }
    Hlaseni(vysledek.text);
    return Chyba;
}
