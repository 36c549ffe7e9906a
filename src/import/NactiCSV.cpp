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

// The file's bytes, piece by piece, handed to the order lines in UTF-8. The
// byte-order mark at the start tells UTF-8 or UTF-16; without one the file is
// UTF-8. The mark, once dropped, is never looked for again: a U+FEFF later on
// is a character of the text.
class TextSouboru
{
public:
    TextSouboru(RadkyObjednavky &radky, const QString &soubor) : m_radky(radky), m_soubor(soubor) {}

    // The next piece read; `konec` with the empty one after the last.
    void Pridej(QByteArrayView novy, bool konec)
    {
        if (m_prvni) {
            m_data += novy;
            if (m_data.size() < 3 && !konec)
                return;
            m_prvni = false;
            PrectiZnacku();
            novy = {};
        }
        if (m_kodovani == QStringConverter::Utf8)
            PridejUtf8(novy);
        else
            PridejUtf16(novy, konec);
    }

private:
    void PrectiZnacku()
    {
        if (m_data.startsWith("\xEF\xBB\xBF")) {
            m_data.remove(0, 3);
        } else if (m_data.startsWith("\xFF\xFE")) {
            m_kodovani = QStringConverter::Utf16LE;
            m_data.remove(0, 2);
        } else if (m_data.startsWith("\xFE\xFF")) {
            m_kodovani = QStringConverter::Utf16BE;
            m_data.remove(0, 2);
        }
        m_dekoder = QStringDecoder(m_kodovani,
                                   QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    }

    void PridejUtf8(QByteArrayView novy)
    {
        // The bytes go on as they are; lines are checked one by one.
        if (!m_data.isEmpty()) {
            m_radky.Pridej(m_data);
            m_data.clear();
        }
        m_radky.Pridej(novy);
    }

    void PridejUtf16(QByteArrayView novy, bool konec)
    {
        m_data += novy;
        // UTF-16 that ends in half a character is a damaged file: the lines
        // before stay, the unfinished one is not guessed at.
        const bool lichy = konec && m_data.size() % 2 != 0;
        const qsizetype hotovo = lichy   ? m_data.size() - 1
                                 : konec ? m_data.size()
                                         : CelychBajtuUtf16(m_data, m_kodovani);
        const QString text = m_dekoder.decode(QByteArrayView(m_data).first(hotovo));
        m_radky.Pridej(QByteArray(m_koder.encode(text)));
        m_data.remove(0, hotovo);
        if (lichy) {
            m_radky.PredejHotove();
            throw VelmoraChyba(QStringLiteral("%1 je v kódování UTF-16, ale má lichý počet bajtů: "
                                              "poslední znak je neúplný.")
                                   .arg(ChybaSouboru::Nazev(m_soubor)));
        }
    }

    RadkyObjednavky &m_radky;
    const QString &m_soubor;
    QStringConverter::Encoding m_kodovani = QStringConverter::Utf8;
    QStringDecoder m_dekoder;
    QStringEncoder m_koder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    QByteArray m_data; // the start before the mark is known; a cut UTF-16 character
    bool m_prvni = true;
};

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
    TextSouboru text(radky, soubor);
    const auto *souborovy = qobject_cast<const QFileDevice *>(&zdroj);
    if (souborovy && !zdroj.isSequential())
        radky.Ocekavej(zdroj.size());
    QByteArray kus(VelikostKusu, Qt::Uninitialized);
    for (;;) {
        // A read error anywhere leaves the table as it was: the rows read so
        // far are held by `radky` and dropped with it.
        const qint64 n = zdroj.read(kus.data(), kus.size());
        if (n < 0 || (souborovy && souborovy->error() != QFileDevice::NoError))
            ChybaSouboru::NelzeCist(soubor, zdroj);
        text.Pridej(QByteArrayView(kus.constData(), n), n == 0);
        if (n == 0)
            break;
    }
    radky.Dokonci();
    return radky.ZadnyRadek();
}
