// The bank-code list as downloaded or dropped beside the program: any bytes
// give a list or a Czech reason, never a crash; a list holds codes of four
// digits, each once, with a name of one line, and answers for them.
#include "PomocnikFuzz.h"

#include "accounts/Iban.h"
#include "accounts/SeznamKoduBank.h"

#include <set>

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    const QByteArrayView bajty(reinterpret_cast<const char *>(data), qsizetype(velikost));
    QString chyba;
    const std::optional<SeznamKoduBank> seznam = SeznamKoduBank::Rozeber(bajty, &chyba);
    if (!seznam) {
        Over(!chyba.isEmpty(), "a refused list without a reason");
        return 0;
    }
    Over(seznam->Pocet() > 0, "a list of no codes");
    std::set<QString> kody;
    for (const SeznamKoduBank::Banka &b : seznam->Banky()) {
        Over(b.kod.size() == 4 && b.kod.toInt() >= 0 && b.kod.toInt() <= 9999, "a code not of four digits", b.kod);
        Over(kody.insert(b.kod).second, "a code twice", b.kod);
        Over(!b.nazev.isEmpty(), "a bank without a name", b.kod);
        Over(!b.nazev.contains(u'\n') && !b.nazev.contains(u'\r') && !b.nazev.contains(u'\t'),
             "a name over more than one column or line", b.nazev);
        Over(seznam->Nazev(b.kod) == b.nazev, "the name of a listed code differs", b.kod);
        Over(seznam->Najdi(b.kod.toInt()) == &b, "a listed code not found", b.kod);
    }
    // The account and the code from the input too: an IBAN is 24 characters or none.
    const QString text = QString::fromUtf8(bajty.first(qMin<qsizetype>(bajty.size(), 40)));
    const QString iban = IbanUctu(text, text.right(4));
    Over(iban.isEmpty() || (iban.size() == 24 && iban.startsWith(QStringLiteral("CZ"))), "an IBAN of another form", iban);
    return 0;
}
