// Account numbers: the normal form always has 17 characters with "-" at
// position 7, the appending form gives the same text, and the check line
// names its input and ends in one of its verdicts.
#include "PomocnikFuzz.h"

#include "accounts/CisloUctu.h"
#include "common/TextoveFunkce.h"

#include <QStringList>

using namespace PomocnikFuzz;

namespace {

// The five endings KontrolaCislaUctu can put after the number. The order matters: the test below
// reads index 0 as the length verdict, 1 as the missing separator and 2 as forbidden characters.
const QStringList Verdikty{QStringLiteral(" neodpovídá počet znaků, musí být 17"),
                           QStringLiteral(" nebyl nalezen znak oddělující oba členy čísla účtu"),
                           QStringLiteral(" obsahuje nepovolené znaky"), QStringLiteral(" je OK"),
                           QStringLiteral(" je CHYBNÝ")};

// Requires the line to be exactly "Účet " plus the number plus one listed verdict, and returns
// that verdict so the caller can judge it.
QString OverKontrolu(const QString &cislo)
{
    const QString radek = KontrolaCislaUctu(cislo);
    const QString zacatek = QStringLiteral("Účet ") + cislo;
    Over(radek.startsWith(zacatek), "the check line does not begin with the number", radek);
    const QString verdikt = radek.mid(zacatek.size());
    Over(Verdikty.contains(verdikt), "the check line has no verdict", radek);
    return verdikt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    if (velikost < 1)
        return 0;
    // The lowest bit of the first byte picks how the rest is read: odd bytes go through JakoUtf16,
    // even ones as UTF-8. This feeds the functions text from both decodings.
    const QString cislo = data[0] & 1 ? JakoUtf16(data + 1, velikost - 1)
                                      : QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(velikost - 1));

    const QString normalni = NormalizujCisloUctu(cislo);
    Over(PocetZnaku(normalni) == 17, "normal form not 17 characters", cislo + QStringLiteral(" -> ") + normalni);
    Over(PrvniZnaky(normalni, 7).endsWith(u'-'), "no \"-\" at position 7", cislo + QStringLiteral(" -> ") + normalni);

    // A non-empty prefix checks that the appending form keeps what is already there and adds
    // exactly the normal form after it.
    QString pripojeno = QStringLiteral("2 ");
    PripojCisloUctu(pripojeno, cislo);
    Over(pripojeno == QStringLiteral("2 ") + normalni, "the appending form differs", pripojeno);

    OverKontrolu(cislo);
    // The normal form must pass the length and "-" tests. Whether it is then OK, CHYBNÝ or has
    // forbidden characters is left open.
    const QString verdikt = OverKontrolu(normalni);
    Over(verdikt != Verdikty[0] && verdikt != Verdikty[1], "a normal form failed the length or \"-\" test",
         normalni + verdikt);

    // Plain digits are read, never refused as characters.
    bool cislice = !cislo.isEmpty();
    for (const QChar c : cislo)
        cislice = cislice && c >= u'0' && c <= u'9';
    // Only up to 16 digits are tested. For example, "123" must never come back as " obsahuje
    // nepovolené znaky".
    if (cislice && cislo.size() <= 16)
        Over(verdikt != Verdikty[2], "digits refused as characters", cislo);
    return 0;
}
