#include "import/RadkyObjednavky.h"

#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"
#include "import/NormalizujCastku.h"

RadkyObjednavky::RadkyObjednavky(TabulkaPlateb &tabulka, Zdroj zdroj, QString popis)
    : m_tabulka(tabulka), m_davka(tabulka), m_zdroj(zdroj), m_popis(std::move(popis))
{
}

void RadkyObjednavky::Pridej(QStringView kus)
{
    if (kus.isEmpty())
        return;
    m_nejakyZnak = true;
    qsizetype i = 0;
    if (m_crNaKonci) {
        m_crNaKonci = false;
        if (kus[0] == u'\n')
            i = 1;
    }
    const char16_t *znaky = kus.utf16();
    const qsizetype delka = kus.size();
    while (i < delka) {
        qsizetype j = i;
        while (j < delka && znaky[j] != u'\n' && znaky[j] != u'\r')
            ++j;
        if (j == delka) {
            m_zbytek += kus.sliced(i);
            return;
        }
        if (m_zbytek.isEmpty()) {
            ZpracujRadek(kus.sliced(i, j - i));
        } else {
            m_zbytek += kus.sliced(i, j - i);
            ZpracujRadek(m_zbytek);
            m_zbytek.clear();
        }
        if (znaky[j] == u'\r') {
            if (j + 1 == delka)
                m_crNaKonci = true;
            else if (znaky[j + 1] == u'\n')
                ++j;
        }
        i = j + 1;
    }
}

void RadkyObjednavky::Dokonci()
{
    if (!m_zbytek.isEmpty()) {
        const QString radek = std::exchange(m_zbytek, QString());
        ZpracujRadek(radek);
    }
}

void RadkyObjednavky::ZpracujRadek(QStringView radek)
{
    ++m_cisloRadku;
    if (m_cisloRadku == 1 && radek.contains(u"CisloUctu"))
        return;
    radek = OrizniPohled(radek);
    if (radek.isEmpty())
        return;

    // Fields by position; the treated ones need a text of their own.
    std::array<QStringView, TabulkaPlateb::PocetSloupcu> pole{};
    std::array<QString, TabulkaPlateb::PocetSloupcu> upravene;
    int sloupec = 0;
    qsizetype zacatek = 0;
    bool navic = false;
    for (;;) {
        const qsizetype tab = radek.indexOf(u'\t', zacatek);
        const qsizetype konec = tab < 0 ? radek.size() : tab;
        if (sloupec == TabulkaPlateb::PocetSloupcu) {
            navic = true;
            break;
        }
        const auto i = std::size_t(sloupec++);
        pole[i] = UpravPole(sloupec, radek.sliced(zacatek, konec - zacatek), upravene[i]);
        if (tab < 0)
            break;
        zacatek = tab + 1;
    }
    // A line with an eighth field keeps its first seven, then fails.
    m_tabulka.PridejRadek(pole);
    if (navic)
        throw VelmoraChyba(QStringLiteral("%1, řádek %2: řádek má víc než %3 polí oddělených tabulátorem.")
                               .arg(m_popis)
                               .arg(m_cisloRadku)
                               .arg(TabulkaPlateb::PocetSloupcu));
}

QStringView RadkyObjednavky::UpravPole(int sloupec, QStringView pole, QString &upravene) const
{
    if (sloupec == 3)
        upravene = NormalizujCastku(pole);
    else if (m_zdroj == Zdroj::Schranka && sloupec == 1)
        upravene = pole.toString().remove(u' ');
    else if (m_zdroj == Zdroj::Schranka && sloupec == 7)
        upravene = OdstranDiakritiku(pole.toString());
    else
        return pole;
    return upravene;
}
