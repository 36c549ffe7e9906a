#include "import/NactiCSV.h"

#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/RadkyObjednavky.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr qint64 VelikostKusu = qint64(1) << 20;

// How many bytes at the start of UTF-16 `data` decode now: half a character,
// or a high surrogate, at the end waits for the next piece, so that each
// piece can be decoded on its own.
qsizetype CelychBajtuUtf16(const QByteArray &data, QStringConverter::Encoding kodovani)
{
    qsizetype hotovo = data.size() & ~qsizetype(1);
    if (hotovo >= 2) {
        const bool le = kodovani == QStringConverter::Utf16LE;
        const uchar vyssi = uchar(data[hotovo - (le ? 1 : 2)]);
        if (vyssi >= 0xD8 && vyssi <= 0xDB) // a high surrogate waits for its pair
            hotovo -= 2;
    }
    return hotovo;
}

} // namespace

bool NactiCSV(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);
    return NactiCSV(f, soubor, tabulka);
}

bool NactiCSV(QIODevice &zdroj, const QString &soubor, TabulkaPlateb &tabulka)
{
    RadkyObjednavky radky(tabulka, RadkyObjednavky::Zdroj::Soubor, ChybaSouboru::Nazev(soubor));
    QStringConverter::Encoding kodovani = QStringConverter::Utf8;
    // The mark, once dropped, is never looked for again: a U+FEFF later on
    // is a character of the text.
    QStringDecoder dekoder;
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray kus(VelikostKusu, Qt::Uninitialized);
    QByteArray data;
    bool prvni = true;
    for (;;) {
        // A read error anywhere leaves the table as it was: the rows read so
        // far are held by `radky` and dropped with it.
        const qint64 n = zdroj.read(kus.data(), kus.size());
        const auto *souborovy = qobject_cast<const QFileDevice *>(&zdroj);
        if (n < 0 || (souborovy && souborovy->error() != QFileDevice::NoError))
            ChybaSouboru::NelzeCist(soubor, zdroj);
        const bool konec = n == 0;
        QByteArrayView novy(kus.constData(), n);
        if (prvni) {
            data += novy;
            if (data.size() < 3 && !konec)
                continue;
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
            novy = {};
        }
        if (kodovani == QStringConverter::Utf8) {
            // The bytes go on as they are; lines are checked one by one.
            if (!data.isEmpty()) {
                radky.Pridej(data);
                data.clear();
            }
            radky.Pridej(novy);
        } else {
            data += novy;
            // UTF-16 that ends in half a character is a damaged file: the
            // lines before stay, the unfinished one is not guessed at.
            const bool lichy = konec && data.size() % 2 != 0;
            const qsizetype hotovo = lichy ? data.size() - 1 : konec ? data.size() : CelychBajtuUtf16(data, kodovani);
            const QString text = dekoder.decode(QByteArrayView(data).first(hotovo));
            radky.Pridej(QByteArray(koder.encode(text)));
            data.remove(0, hotovo);
            if (lichy) {
                radky.PredejHotove();
                throw VelmoraChyba(QStringLiteral("%1 je v kódování UTF-16, ale má lichý počet bajtů: "
                                                  "poslední znak je neúplný.")
                                       .arg(ChybaSouboru::Nazev(soubor)));
            }
        }
        if (konec)
            break;
    }
    radky.Dokonci();
    return radky.ZadnyRadek();
}
