#include "import/NactiCSV.h"

#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/RadkyObjednavky.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr qint64 VelikostKusu = qint64(1) << 20;

// How many bytes at the start of `data` decode now: an incomplete sequence
// at the end waits for the next piece, so that each piece can be decoded on
// its own (a stateful decoder would drop an incomplete end of the file
// without a trace; decoded alone, it becomes U+FFFD).
qsizetype CelychBajtu(const QByteArray &data, QStringConverter::Encoding kodovani)
{
    const qsizetype n = data.size();
    if (kodovani != QStringConverter::Utf8) {
        qsizetype hotovo = n & ~qsizetype(1);
        if (hotovo >= 2) {
            const bool le = kodovani == QStringConverter::Utf16LE;
            const uchar vyssi = uchar(data[hotovo - (le ? 1 : 2)]);
            if (vyssi >= 0xD8 && vyssi <= 0xDB) // a high surrogate waits for its pair
                hotovo -= 2;
        }
        return hotovo;
    }
    for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
        const uchar c = uchar(data[n - k]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype potreba = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return potreba > k ? n - k : n;
    }
    return n;
}

} // namespace

bool NactiCSV(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);

    RadkyObjednavky radky(tabulka, RadkyObjednavky::Zdroj::Soubor, ChybaSouboru::Nazev(soubor));
    QStringConverter::Encoding kodovani = QStringConverter::Utf8;
    // The mark, once dropped, is never looked for again: a U+FEFF later on
    // is a character of the text.
    QStringDecoder dekoder;
    QByteArray data;
    bool prvni = true;
    for (;;) {
        const QByteArray kus = f.read(VelikostKusu);
        if (f.error() != QFileDevice::NoError)
            ChybaSouboru::NelzeCist(soubor, f);
        const bool konec = kus.isEmpty();
        data += kus;
        if (prvni && (data.size() >= 3 || konec)) {
            prvni = false;
            if (data.startsWith("\xEF\xBB\xBF")) {
                data.remove(0, 3);
            } else if (data.startsWith("\xFF\xFE")) {
                kodovani = QStringConverter::Utf16LE;
                data.remove(0, 2);
            } else if (data.startsWith("\xFE\xFF")) {
                kodovani = QStringConverter::Utf16BE;
                data.remove(0, 2);
            }
            dekoder = QStringDecoder(kodovani, QStringConverter::Flag::Stateless
                                                   | QStringConverter::Flag::ConvertInitialBom);
        }
        if (!prvni) {
            // UTF-16 that ends in half a character is a damaged file: the
            // lines before stay, the unfinished one is not guessed at.
            const bool lichy = konec && kodovani != QStringConverter::Utf8 && data.size() % 2 != 0;
            const qsizetype hotovo = lichy ? data.size() - 1 : konec ? data.size() : CelychBajtu(data, kodovani);
            const QString text = dekoder.decode(QByteArrayView(data).first(hotovo));
            radky.Pridej(text);
            data.remove(0, hotovo);
            if (lichy)
                throw VelmoraChyba(QStringLiteral("%1 je v kódování UTF-16, ale má lichý počet bajtů: "
                                                  "poslední znak je neúplný.")
                                       .arg(ChybaSouboru::Nazev(soubor)));
        }
        if (konec)
            break;
    }
    radky.Dokonci();
    return radky.ZadnyRadek();
}
