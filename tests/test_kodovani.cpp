/*
 * Tests the single-byte windows-1250 output used for ABO files. Bajt1250 maps one character to one
 * byte; SouborABO builds whole files with CRLF line ends; ZapisovacABO streams lines and raw bytes
 * to a QIODevice. Every character must become exactly one printable byte, and lines bound for a
 * file are composed before encoding. The failure cases are a device that fills up, a missing
 * target folder, a target that is a folder, and a writer callback that throws. They check the
 * Czech message carried by VelmoraChyba and that atomic saves leave the old file whole with no
 * temporary file behind.
 */
#include "abo/Kodovani1250.h"
#include "abo/UlozeniSouboru.h"
#include "abo/ZapisovacABO.h"
#include "common/VelmoraChyba.h"

#include <QBuffer>
#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "PomocnikSouboru.h"

namespace {

// A device that takes `limit` bytes and then fails, like a full disk, with
// `duvod` as its error text (none: Qt's "Unknown error").
class PlneZarizeni : public QIODevice
{
public:
    // The device opens itself when built, so the writer under test can write to it at once.
    explicit PlneZarizeni(qint64 limit, QString duvod = QStringLiteral("No space left on device"))
        : m_limit(limit), m_duvod(std::move(duvod))
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write is accepted only whole: with limit 1000 and 990 bytes taken, a 20-byte write fails
    // and is not counted. The error text is set only when duvod is not empty.
    qint64 writeData(const char *, qint64 delka) override
    {
        if (m_zapsano + delka > m_limit) {
            if (!m_duvod.isEmpty())
                setErrorString(m_duvod);
            return -1;
        }
        m_zapsano += delka;
        return delka;
    }

private:
    qint64 m_limit;
    QString m_duvod;
    // Running total of bytes accepted; writeData compares it against m_limit.
    qint64 m_zapsano = 0;
};

// Each character to its byte as it stands, not composed first ("c" +
// combining caron gives "c "); a surrogate pair is one character.
QByteArray BajtyZnaku(QStringView text)
{
    QByteArray bajty;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is joined into one code point, so Bajt1250 sees the whole character and
        // returns one byte for it. A lone surrogate goes on alone, which the row "osamely
        // surrogat" turns into a space.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bajty += char(Bajt1250(QChar::surrogateToUcs4(text[i], text[i + 1])));
            ++i;
        } else {
            bajty += char(Bajt1250(text[i].unicode()));
        }
    }
    return bajty;
}

} // namespace

class TestKodovani : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the input text and the exact bytes expected, one per character.
    void radek_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bajty");

        QTest::newRow("ascii") << "AV:Faktura 123" << QByteArray("AV:Faktura 123");
        QTest::newRow("ceska pismena") << "Příliš žluťoučký kůň ÚŮŘ"
                                       << QByteArray("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xDA\xD9\xD8");
        QTest::newRow("dalsi pismena stranky 1250") << "ôľĺŕß€" << QByteArray("\xF4\xBE\xE5\xE0\xDF\x80");
        QTest::newRow("otaznik zustane") << "?" << QByteArray("?");
        // Not in the code page: the plain letter, else a space, one byte each.
        QTest::newRow("pismeno bez diakritiky") << "ãñĀǅ" << QByteArray("anAD");
        QTest::newRow("zakladni pismeno ze stranky") << "ḉ" << QByteArray("\xE7");
        QTest::newRow("plna sirka") << "ＡＢ" << QByteArray("AB");
        QTest::newRow("neni pismeno") << "½中→" << QByteArray("   ");
        QTest::newRow("kombinujici znamenko") << "c\u030C" << QByteArray("c ");
        // The zero-width joiner and U+FEFF each become a space rather than vanish, which keeps the
        // byte count.
        QTest::newRow("ICU vynecha, my ne") << "a\u200Db\uFEFFc" << QByteArray("a b c");
        // The emoji becomes a space, while the mathematical bold A falls back to its plain letter
        // A.
        QTest::newRow("mimo BMP jeden bajt") << "a😀b𝐀" << QByteArray("a bA");
        QTest::newRow("osamely surrogat") << QString(QChar(0xD800)) + u'x' + QChar(0xDC00) << QByteArray(" x ");
        // Tab, CR, LF, SUB, DEL, NEL and the line separator each become a space, so no line break
        // or control byte reaches the output.
        QTest::newRow("ridici znaky") << QString::fromUtf16(u"a\tb\rc\nd\u001Ae\u007Ff\u0085g\u2028h")
                                      << QByteArray("a b c d e f g h");
        QTest::newRow("prazdny") << "" << QByteArray();
    }

    void radek()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bajty);
        QCOMPARE(BajtyZnaku(text), bajty);
    }

    // Every BMP character gives exactly one byte, never a control byte and
    // never "?" for anything but "?", so no column can move.
    void kazdyZnakJedenBajt()
    {
        // Surrogates are replaced by spaces because adjacent ones (DBFF followed by DC00) would
        // pair into one character and break the rule that index equals code point.
        QString vse;
        for (char32_t u = 0; u < 0x10000; ++u)
            vse += QChar::isSurrogate(u) ? QChar(u' ') : QChar(char16_t(u));
        const QByteArray bajty = BajtyZnaku(vse);
        // Equal sizes prove that each character gave exactly one byte.
        QCOMPARE(bajty.size(), vse.size());
        for (qsizetype i = 0; i < bajty.size(); ++i) {
            const auto b = static_cast<unsigned char>(bajty[i]);
            QVERIFY2(b >= 0x20 && b != 0x7F, qPrintable(QString::number(i, 16)));
            // Since vse holds code point i at index i, the index names the character whose byte is
            // checked.
            QVERIFY2(b != '?' || i == '?', qPrintable(QString::number(i, 16)));
        }
        // What the code page holds goes back to the same character.
        QStringDecoder zpet("windows-1250");
        const QString dekodovano = zpet.decode(bajty);
        // Indexing the decoded text by code point works for the same reason: index equals code
        // point.
        for (const char16_t u : {u'č', u'Ř', u'€', u'§', u'°', u'ˇ', u'\u00A0', u'~'})
            QCOMPARE(dekodovano.at(u), QChar(u));
    }

    void soubor()
    {
        // An empty list gives no bytes, while one empty line still gives its CRLF.
        QCOMPARE(SouborABO({}), QByteArray());
        QCOMPARE(SouborABO({QStringLiteral("3 +"), QStringLiteral("5 +")}), QByteArray("3 +\r\n5 +\r\n"));
        QCOMPARE(SouborABO({QString()}), QByteArray("\r\n"));
        QCOMPARE(SouborABO({QStringLiteral("č")}), QByteArray("\xE8\r\n")); // no byte-order mark
    }

    // A line bound for the file is composed first: "c" + combining caron is
    // the one byte of "č"; a mark that joins nothing stays a space.
    void slozeniPredKodovanim_data()
    {
        QTest::addColumn<QString>("radek");
        QTest::addColumn<QByteArray>("bajty");

        QTest::newRow("hacek z Macu") << QString::fromUtf16(u"Platba za c\u030Cervenec") << QByteArray("Platba za \xE8" "ervenec");
        QTest::newRow("velka pismena") << QString::fromUtf16(u"Z\u030Cd\u030Ca\u0301r U\u030A") << QByteArray("\x8E\xEF\xE1r \xD9");
        QTest::newRow("znamenko bez pismene") << QString::fromUtf16(u"a \u0301b") << QByteArray("a  b");
        QTest::newRow("slozene zustane") << QStringLiteral("č") << QByteArray("\xE8");
        // Noncharacters, including U+1FFFF outside the BMP, each become one space.
        QTest::newRow("neznaky jako mezery") << QString::fromUcs4(U"a\uFDD0b\uFDEFc\uFFFEd\U0001FFFFe")
                                             << QByteArray("a b c d e");
    }

    void slozeniPredKodovanim()
    {
        QFETCH(QString, radek);
        QFETCH(QByteArray, bajty);
        // SouborABO and ZapisovacABO must give identical bytes for the same line.
        QCOMPARE(SouborABO({radek}), bajty + "\r\n");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ZapisovacABO zapisovac(buffer);
        zapisovac.ZapisRadek(radek);
        zapisovac.Dokonci();
        QCOMPARE(buffer.data(), bajty + "\r\n");
    }

    void zapisovacPoKouskach()
    {
        QStringList radky;
        // Many lines, each with a non-BMP character, so that the output is large and surrogate
        // pairs appear throughout.
        for (int i = 0; i < 30000; ++i)
            radky.append(QStringLiteral("%1 Zpráva č. %1 😀").arg(i));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ZapisovacABO zapisovac(buffer);
        for (const QString &r : radky) {
            zapisovac.ZapisRadek(r);
            zapisovac.ZapisBajty("x\r\n"); // bytes as they are, in order with the lines
        }
        zapisovac.Dokonci();
        QStringList sBajty;
        for (const QString &r : radky)
            sBajty << r << QStringLiteral("x");
        // Raw bytes written with ZapisBajty must keep their place between the encoded lines.
        QCOMPARE(buffer.data(), SouborABO(sBajty));
        // ZapsanoBajtu counts every byte handed to the device, raw bytes included.
        QCOMPARE(zapisovac.ZapsanoBajtu(), buffer.data().size());
    }

    void zapisovacPlneZarizeni_data()
    {
        QTest::addColumn<QString>("duvod");
        QTest::addColumn<QString>("konecZpravy");
        // The device's own English words stay out of the Czech message.
        QTest::newRow("s duvodem") << "No space left on device" << "zápis se nezdařil.";
        QTest::newRow("bez duvodu") << "" << "zápis se nezdařil.";
    }

    void zapisovacPlneZarizeni()
    {
        QFETCH(QString, duvod);
        QFETCH(QString, konecZpravy);
        // The device takes 1000 bytes, far less than 100000 twelve-byte lines, so the failure may
        // come from ZapisRadek or from Dokonci; the try block catches both.
        PlneZarizeni zarizeni(1000, duvod);
        ZapisovacABO zapisovac(zarizeni, QStringLiteral("platby.abo"));
        try {
            for (int i = 0; i < 100000; ++i)
                zapisovac.ZapisRadek(QStringLiteral("0123456789"));
            zapisovac.Dokonci();
            QFAIL("no exception");
        } catch (const VelmoraChyba &e) {
            QVERIFY2(e.Zprava().startsWith(QStringLiteral("Soubor „platby.abo“ nelze uložit: ")), qPrintable(e.Zprava()));
            // Whether or not the device gave a reason, the message ends in the same Czech words.
            QVERIFY2(e.Zprava().endsWith(konecZpravy), qPrintable(e.Zprava()));
        }
    }

    void ulozeni()
    {
        QTemporaryDir slozka;
        QVERIFY(slozka.isValid());
        const QString cesta = slozka.filePath(QStringLiteral("2026-12-13.abo"));

        // A second save must replace the existing file, not append to it.
        UlozSouborAtomicky(cesta, QByteArray("novy\r\n"));
        QCOMPARE(Precti(cesta), QByteArray("novy\r\n"));
        UlozSouborAtomicky(cesta, QByteArray("prepsany\r\n"));
        QCOMPARE(Precti(cesta), QByteArray("prepsany\r\n"));

        // UlozABOAtomicky hands a writer to the callback, and the saved file holds exactly what
        // the callback wrote.
        UlozABOAtomicky(cesta, [](ZapisovacABO &z) { z.ZapisRadek(u"5 +"); });
        QCOMPARE(Precti(cesta), QByteArray("5 +\r\n"));
    }

    void ulozeniSelze_data()
    {
        QTest::addColumn<QString>("relativni");
        QTest::newRow("chybejici slozka") << "neni/platby.abo";
        QTest::newRow("cil je slozka") << "slozka";
    }

    void ulozeniSelze()
    {
        QFETCH(QString, relativni);
        QTemporaryDir slozka;
        QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("slozka")));
        const QString cesta = slozka.filePath(relativni);
        // Both save functions go through the same path and must fail the same way, naming the path
        // with native separators.
        for (int zpusob = 0; zpusob < 2; ++zpusob) {
            try {
                if (zpusob == 0)
                    UlozSouborAtomicky(cesta, QByteArray("x"));
                else
                    UlozABOAtomicky(cesta, [](ZapisovacABO &z) { z.ZapisRadek(u"x"); });
                QFAIL("no exception");
            } catch (const VelmoraChyba &e) {
                QVERIFY2(e.Zprava().startsWith(QStringLiteral("Soubor „%1“ nelze uložit: ")
                                                   .arg(QDir::toNativeSeparators(cesta))),
                         qPrintable(e.Zprava()));
            }
        }
    }

    // A failure in the middle of writing leaves the old file whole and no
    // temporary file behind.
    void staryZustaneCely()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("platby.abo"));
        Zapis(cesta, QByteArray("stary obsah\r\n"));
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, UlozABOAtomicky(cesta, [](ZapisovacABO &z) {
            for (int i = 0; i < 200000; ++i) // more than one chunk reaches the disk
                z.ZapisRadek(u"000000-0123456789 000000000150000");
            throw VelmoraChyba(QStringLiteral("přerušeno"));
        }));
        QCOMPARE(Precti(cesta), QByteArray("stary obsah\r\n"));
        // Hidden files are listed too, so a leftover temporary dot-file would also make the check
        // fail.
        QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("platby.abo")});
    }
};

// Creates only a QCoreApplication, which is enough for files and I/O devices without a GUI.
QTEST_GUILESS_MAIN(TestKodovani)
#include "test_kodovani.moc"
