#include "import/NormalizujCastku.h"

#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"
#include "common/TextUtf8.h"
#include "table/TvarCastky.h"

#include <QVarLengthArray>

#include <string>

namespace {

using Znaky = QVarLengthArray<char16_t, 64>;

// Rounds the decimal text -?digits[.digits] to two decimals, half away from
// zero, on the digits themselves: no binary rounding, no limit of length.
void ZaokrouhliNaSetiny(QStringView cislo, char16_t oddelovac, Znaky &vysledek)
{
    const bool zaporne = cislo.startsWith(u'-');
    if (zaporne)
        cislo = cislo.sliced(1);
    const qsizetype tecka = cislo.indexOf(QChar(oddelovac));
    const QStringView cela = tecka < 0 ? cislo : cislo.first(tecka);
    const QStringView zlomek = tecka < 0 ? QStringView() : cislo.sliced(tecka + 1);

    // Room for a carry, the whole part without leading zeros (at least one
    // digit), two decimals.
    qsizetype nuly = 0;
    while (nuly < cela.size() && cela[nuly] == u'0')
        ++nuly;
    Znaky cifry;
    cifry.append(u'0');
    for (const QChar c : cela.sliced(nuly))
        cifry.append(c.unicode());
    if (nuly == cela.size())
        cifry.append(u'0');
    for (qsizetype i = 0; i < 2; ++i)
        cifry.append(i < zlomek.size() ? zlomek[i].unicode() : u'0');
    if (zlomek.size() > 2 && zlomek[2] >= u'5') {
        qsizetype i = cifry.size();
        while (cifry[i - 1] == u'9')
            cifry[--i] = u'0';
        ++cifry[i - 1];
    }
    qsizetype prvni = 0;
    while (prvni < cifry.size() - 3 && cifry[prvni] == u'0')
        ++prvni;
    bool nula = true;
    for (qsizetype i = prvni; i < cifry.size(); ++i)
        nula = nula && cifry[i] == u'0';

    if (zaporne && !nula)
        vysledek.append(u'-');
    vysledek.append(cifry.data() + prvni, cifry.size() - prvni - 2);
    vysledek.append(oddelovac);
    vysledek.append(cifry.data() + cifry.size() - 2, 2);
}

void Nula(char16_t oddelovac, Znaky &vysledek)
{
    const char16_t nula[] = {u'0', oddelovac, u'0', u'0'};
    vysledek.append(nula, 4);
}

// The digits of a form's value ("-?digits[.digits]") as the normal form.
void ZCisla(const std::string &cislo, char16_t oddelovac, Znaky &vysledek)
{
    Znaky siroke;
    for (const char c : cislo)
        siroke.append(c == '.' ? oddelovac : char16_t(c));
    ZaokrouhliNaSetiny(QStringView(siroke.data(), siroke.size()), oddelovac, vysledek);
}

// Whether the tolerant reading finds no number in a trimmed text that has
// no amount's form: such a text becomes 0,00, any other stays as written.
bool BezCisla(QStringView text, char16_t oddelovac)
{
    // Either mark reads as the decimal one; spaces go.
    Znaky castka;
    for (const QChar znak : text) {
        const char16_t c = znak.unicode();
        if (c == u'.' || c == u',')
            castka.append(oddelovac);
        else if (c != u' ')
            castka.append(c);
    }
    return TextNaCislo(QStringView(castka.data(), castka.size())) == 0;
}

enum class Vysledek { Normalni, JakBylo };

// The normal form of a trimmed text into `vysledek`, or that the text stays
// as it was written.
template <typename Text>
Vysledek Normalizuj(Text text, ZdrojCastky zdroj, char16_t oddelovac, Znaky &vysledek)
{
    std::string cislo;
    const TvarCastky tvar = PrectiTvarCastky(text, cislo);
    if (tvar == TvarCastky::Cislo || (tvar == TvarCastky::Nejednoznacna && zdroj == ZdrojCastky::Soubor)) {
        // Hundreds of digits are beyond a double: no number to the tolerant
        // reading, so that the table's reading and this one agree.
        if (cislo.size() > 300 && TextNaCislo(text) == 0)
            Nula(oddelovac, vysledek);
        else
            ZCisla(cislo, oddelovac, vysledek);
        return Vysledek::Normalni;
    }
    if (tvar == TvarCastky::Jine) {
        bool nula = false;
        if constexpr (std::is_same_v<Text, QStringView>)
            nula = BezCisla(text, oddelovac);
        else
            nula = BezCisla(TextZUtf8(text), oddelovac);
        if (nula) {
            Nula(oddelovac, vysledek);
            return Vysledek::Normalni;
        }
    }
    return Vysledek::JakBylo;
}

bool MensiNez33(char c)
{
    return uchar(c) < 33;
}

// Whether the text is the normal form but perhaps for its decimal mark: "0"
// or digits without a leading zero, "," or "." and two decimals, as
// "1500,00". An order file usually writes every amount so: the general
// reading would give the same text back, with the process's separator (an
// ASCII one) for the mark.
bool JeNormalniTvar(QByteArrayView text, char16_t oddelovac)
{
    const qsizetype delka = text.size();
    if (delka < 4 || delka > 18 || (oddelovac != u',' && oddelovac != u'.'))
        return false;
    const auto cislice = [](char c) { return c >= '0' && c <= '9'; };
    const char *p = text.data();
    if ((p[delka - 3] != ',' && p[delka - 3] != '.') || !cislice(p[delka - 2]) || !cislice(p[delka - 1]))
        return false;
    if (p[0] == '0')
        return delka == 4;
    for (qsizetype i = 0; i < delka - 3; ++i)
        if (!cislice(p[i]))
            return false;
    return true;
}

} // namespace

QString NormalizujCastku(const QString &text, ZdrojCastky zdroj)
{
    return NormalizujCastku(QStringView(text), zdroj);
}

QString NormalizujCastku(QStringView text, ZdrojCastky zdroj)
{
    Znaky vysledek;
    if (Normalizuj(OrizniPohled(text), zdroj, FormatCisel::Desetinny().unicode(), vysledek) == Vysledek::JakBylo)
        return text.toString();
    return QString(reinterpret_cast<const QChar *>(vysledek.data()), vysledek.size());
}

bool JeNormalizovanaCastka(QByteArrayView utf8)
{
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    return JeNormalniTvar(utf8, oddelovac) && utf8[utf8.size() - 3] == char(oddelovac);
}

void NormalizujCastku(QByteArrayView utf8, std::string &vysledek, ZdrojCastky zdroj)
{
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    if (JeNormalniTvar(utf8, oddelovac)) {
        vysledek.assign(utf8.data(), std::size_t(utf8.size()));
        vysledek[vysledek.size() - 3] = char(oddelovac);
        return;
    }
    vysledek.clear();
    QByteArrayView oriznuty = utf8;
    while (!oriznuty.isEmpty() && MensiNez33(oriznuty.front()))
        oriznuty = oriznuty.sliced(1);
    while (!oriznuty.isEmpty() && MensiNez33(oriznuty.back()))
        oriznuty.chop(1);
    Znaky znaky;
    if (Normalizuj(oriznuty, zdroj, oddelovac, znaky) == Vysledek::JakBylo) {
        // As the text reads it: a sequence that is no UTF-8 as U+FFFD.
        QByteArray opravene;
        const QByteArrayView platne = PlatneUtf8(utf8, opravene);
        vysledek.assign(platne.data(), std::size_t(platne.size()));
        return;
    }
    // The normal form is ASCII but for a separator outside it.
    for (const char16_t c : znaky) {
        if (c < 0x80) {
            vysledek.push_back(char(c));
        } else {
            char bajty[4];
            vysledek.append(bajty, std::size_t(ZnakDoUtf8(c, bajty)));
        }
    }
}
