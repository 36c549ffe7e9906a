#include "cli/ProgramABO.h"

#include "abo/KontrolaExportu.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "accounts/KontrolaUctu.h"
#include "table/TabulkaPlateb.h"
#include "cli/Volby.h"
#include "common/VerzeProgramu.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "settings/Nastaveni.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>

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
        if (!m_docasny.open())
            throw VelmoraChyba(QStringLiteral("Nelze vytvořit dočasný soubor pro standardní vstup: %1")
                                   .arg(m_docasny.errorString()));
        for (;;) {
            const QByteArray kus = standardni.read(1 << 20); // blocks until data or the end
            if (kus.isEmpty())
                break;
            if (m_docasny.write(kus) != kus.size())
                throw VelmoraChyba(QStringLiteral("Standardní vstup nelze uložit do dočasného souboru: %1")
                                       .arg(m_docasny.errorString()));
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
    : m_vstup(vstup), m_vystup(vystup), m_chyby(chyby)
{
}

void ProgramABO::Hlaseni(const QString &text)
{
    m_chyby.write(Utf8(text.endsWith(u'\n') ? text : text + u'\n'));
}

int ProgramABO::Vypis(const QString &text)
{
    const QByteArray bajty = Utf8(text);
    if (m_vystup.write(bajty) == bajty.size())
        return Hotovo;
    Hlaseni(QStringLiteral("Na standardní výstup nelze zapisovat: %1").arg(m_vystup.errorString()));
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

    TabulkaPlateb tabulka;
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
        return Chyba;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při čtení vstupu."));
        return Chyba;
    }

    if (volby.prikaz == Volby::Prikaz::KontrolaUctu) {
        if (tabulka.PocetZaznamu() == 0) {
            Hlaseni(QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co kontrolovat."));
            return Odmitnuto;
        }
        QString zprava = ZpravaKontrolyUctu(tabulka);
        zprava.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return Vypis(zprava);
    }

    TINI ini;
    try {
        // A settings file named on the command line that is not there means
        // the defaults, as a missing VelmoraFIO.ini does; one that is there
        // but cannot be read stops the export rather than use wrong details.
        if (volby.nastaveni.isEmpty())
            ini = NactiNastaveni(QCoreApplication::applicationDirPath() + u'/');
        else if (QFileInfo(volby.nastaveni).exists())
            ini = NactiNastaveniZeSouboru(volby.nastaveni);
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Chyba;
    }

    const VysledekKontroly kontrola = ZkontrolujExport(tabulka, ini);
    if (kontrola.druh != VysledekKontroly::Druh::VsePoradku) {
        Hlaseni(kontrola.text);
        return Odmitnuto;
    }

    const QDate datum = volby.datum.isValid() ? volby.datum : QDate::currentDate();
    auto sestav = [&](ZapisovacABO &zapisovac) { ZapisABO(datum, ini, tabulka, zapisovac); };
    try {
        if (volby.vystup.isEmpty()) {
            ZapisovacABO zapisovac(m_vystup, QString::fromUtf16(u"standardní výstup"));
            sestav(zapisovac);
            zapisovac.Dokonci();
        } else {
            UlozABOAtomicky(volby.vystup, sestav);
        }
    } catch (const VelmoraChyba &chyba) {
        Hlaseni(chyba.Zprava());
        return Chyba;
    } catch (const std::bad_alloc &) {
        Hlaseni(QStringLiteral("Nedostatek paměti při sestavování souboru ABO."));
        return Chyba;
    }
    return Hotovo;
}
