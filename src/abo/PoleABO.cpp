#include "abo/PoleABO.h"

namespace {

bool Cislice(char c)
{
    return c >= '0' && c <= '9';
}

bool JenCislice(QByteArrayView text, qsizetype nejmene, qsizetype nejvic)
{
    if (text.size() < nejmene || text.size() > nejvic)
        return false;
    for (const char c : text)
        if (!Cislice(c))
            return false;
    return true;
}

// Two bank codes of 1 to 4 digits, compared as padded to four with zeros.
bool StejnyKod(QByteArrayView a, QByteArrayView b)
{
    while (a.size() < b.size() && b.front() == '0')
        b = b.sliced(1);
    while (b.size() < a.size() && a.front() == '0')
        a = a.sliced(1);
    return a == b;
}

} // namespace

TvarUctu ZkontrolujUcet(QByteArrayView ucet, QByteArrayView kodBanky, CastiUctu *casti)
{
    // One pass: the digits of the prefix (before "-"), of the number, and of
    // the bank code after "/".
    ucet = OriznutePole(ucet);
    qsizetype predcisli = -1; // digits before "-", or -1 without one
    qsizetype cislic = 0;
    qsizetype lomitko = -1;
    quint64 hodnota = 0; // of the digits so far (a form too long is refused)
    quint64 hodnotaPredcisli = 0;
    for (qsizetype i = 0; i < ucet.size(); ++i) {
        const char c = ucet[i];
        if (Cislice(c)) {
            ++cislic;
            hodnota = hodnota * 10 + quint64(c - '0');
        } else if (c == '-' && predcisli < 0) {
            predcisli = cislic;
            hodnotaPredcisli = hodnota;
            hodnota = 0;
            cislic = 0;
        } else if (c == '/') {
            lomitko = i;
            break;
        } else {
            return TvarUctu::Chybny;
        }
    }
    const bool dobry = predcisli < 0 ? cislic >= 1 && cislic <= 16
                                     : predcisli >= 1 && predcisli <= 6 && cislic >= 1 && cislic <= 10;
    if (!dobry)
        return TvarUctu::Chybny;
    if (lomitko >= 0) {
        const QByteArrayView kod = ucet.sliced(lomitko + 1);
        if (!JenCislice(kod, 1, 4))
            return TvarUctu::Chybny;
        kodBanky = OriznutePole(kodBanky);
        if (JenCislice(kodBanky, 1, 4) && !StejnyKod(kod, kodBanky))
            return TvarUctu::JinyKod;
    }
    if (casti) {
        // 11 to 16 digits without "-" are prefix and base written together.
        *casti = predcisli < 0 ? CastiUctu{quint32(hodnota / 10'000'000'000ULL), hodnota % 10'000'000'000ULL}
                               : CastiUctu{quint32(hodnotaPredcisli), hodnota};
    }
    return TvarUctu::Dobry;
}
