/*
 * Tests the list of bank codes. The checks cover the bundled list's contents, lookup by code, the
 * tolerant parsing of many file shapes by Rozeber, and the refusal of broken files with a Czech
 * reason. They also cover how Nacti and NactiPlatny choose the list in force. Nacti weighs the
 * bundled list against a file beside the program and a file in the user's data folder, and the
 * newer file by modification time wins. Each unusable file adds one warning that names its native
 * path. Platny returns the list set by NastavPlatny or NactiPlatny, while references taken earlier
 * keep the list they had.
 */
#include "accounts/SeznamKoduBank.h"

#include "PomocnikSouboru.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Header row as the bank's file writes it, with CR LF endings; cases add Bom in front or leave it
// out.
const QByteArray Hlavicka = "Kód platebního styku;Poskytovatel platebních služeb;BIC kód (SWIFT);Systém CERTIS\r\n";
// The UTF-8 byte-order mark as raw bytes.
const QByteArray Bom = "\xEF\xBB\xBF";

// A newer list of the bank's form: 0100 renamed, 4000 back, 2010 gone.
const QByteArray NovejsiSeznam = Bom + Hlavicka
                                 + "0100;Komerční banka (nový název), a.s.;KOMBCZPP;A\r\n"
                                   "0800;Česká spořitelna, a.s.;GIBACZPX;A\r\n"
                                   "4000;Nová banka, a.s.;;\r\n";

// Reads the bundled CSV from the source folder named by VELMORA_DATA, so it can be compared byte
// for byte with the resource copy. A missing file aborts the whole run.
QByteArray Vestaveny()
{
    QFile f(QStringLiteral(VELMORA_DATA "/kody_bank_CR.csv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no bundled list");
    return f.readAll();
}

// Sets a file's modification time, which Nacti uses to pick the newer list and to derive its date.
// The file is opened first because setFileTime works on an open file.
void NastavCas(const QString &cesta, const QDateTime &cas)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(cas, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(cesta));
}
} // namespace

class TestSeznamKoduBank : public QObject
{
    Q_OBJECT

private slots:
    // The program carries the bank's file of 4 January 2026, byte for byte.
    void vestavenySeznam()
    {
        const SeznamKoduBank &s = SeznamKoduBank::Vestaveny();
        // The bundled list holds 47 codes.
        QCOMPARE(s.Pocet(), 47);
        QCOMPARE(s.Datum(), QDate(2026, 1, 4));
        QCOMPARE(s.Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
        QCOMPARE(s.Popis(), QStringLiteral("seznam kódů bank vestavěný v programu, stav k 4. 1. 2026"));
        QFile zdroj(QStringLiteral(":/data/kody_bank_CR.csv"));
        QVERIFY(zdroj.open(QIODevice::ReadOnly));
        // The resource compiled into the program must match the data file exactly.
        QCOMPARE(zdroj.readAll(), Vestaveny());

        QCOMPARE(s.Nazev(u"0100"), QStringLiteral("Komerční banka, a.s."));
        QCOMPARE(s.Nazev(u"2010"), QStringLiteral("Fio banka, a.s."));
        QCOMPARE(s.Nazev(u"800"), QStringLiteral("Česká spořitelna, a.s.")); // padded as the composer pads it
        // Spaces around a code are trimmed before lookup.
        QCOMPARE(s.Nazev(u" 0710 "), QStringLiteral("ČESKÁ NÁRODNÍ BANKA"));
        QCOMPARE(s.Banky().front().bic, QStringLiteral("KOMBCZPP"));
        // Najdi takes the code as an integer, so 8660 needs no padding.
        QCOMPARE(s.Najdi(8660)->nazev, QStringLiteral("PAYMONT, UAB"));
    }

    void kody_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("obsahuje");
        // "100" counts as present because a three-digit code is padded to 0100.
        for (const char *k : {"0100", "0300", "0600", "0710", "0800", "2010", "3030", "5500", "6210", "8660", "100"})
            QTest::newRow(k) << QString::fromLatin1(k) << true;
        // Withdrawn since 2022.
        for (const char *k : {"2020", "2275", "3050", "4000", "6100", "8199", "8200", "8230", "8240", "8270", "8280",
                              "8293", "8299"})
            QTest::newRow(k) << QString::fromLatin1(k) << false;
        // Never existed, or no code at all.
        for (const char *k : {"0000", "1234", "9999", "", "08000", "08a0", "-800", "١٠٠"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(k)))) << QString::fromUtf8(k) << false;
    }

    void kody()
    {
        QFETCH(QString, kod);
        QFETCH(bool, obsahuje);
        const SeznamKoduBank &s = SeznamKoduBank::Vestaveny();
        QCOMPARE(s.Obsahuje(kod), obsahuje);
        QCOMPARE(s.Nazev(kod).isEmpty(), !obsahuje);
        // A default-constructed list contains no code at all.
        QVERIFY(!SeznamKoduBank().Obsahuje(kod));
    }

    // The tolerant reading: the same three banks however the file is written.
    void tvarysouboru_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        const QByteArray radky = "0100;Komerční banka, a.s.;KOMBCZPP;A\r\n0800;Česká spořitelna, a.s.;GIBACZPX;A\r\n"
                                 "2010;Fio banka, a.s.;FIOBCZPP;A\r\n";
        QByteArray lf = Hlavicka + radky;
        lf.replace("\r\n", "\n");
        // The same text in windows-1250 is invalid as UTF-8, so the parser must fall back to that
        // encoding to read it.
        QStringEncoder w1250("windows-1250");
        const QByteArray cp1250 = w1250.encode(QString::fromUtf8(Hlavicka + radky));
        QVERIFY(!w1250.hasError());
        QVERIFY(cp1250.contains(char(0xE8))); // "č" in windows-1250: not UTF-8

        QTest::newRow("s BOM, CR LF") << Bom + Hlavicka + radky;
        QTest::newRow("bez BOM") << Hlavicka + radky;
        QTest::newRow("LF") << lf;
        QTest::newRow("windows-1250") << cp1250;
        QTest::newRow("bez hlavicky") << radky;
        QTest::newRow("bez hlavicky s BOM") << Bom + radky;
        // Blank lines, a line of spaces, a trailing empty field and a last line without an ending
        // must all be read. The final line adds 2060 as a fourth bank.
        QTest::newRow("prazdne radky a bez konce radku")
            << Hlavicka + "\r\n" + radky + "\r\n\r\n" + "   \r\n" + "2060;Citfin, spořitelní družstvo;CITFCZPP;";
        QTest::newRow("tabulkovy procesor") // zeros dropped, quotes around fields
            << QByteArray("\"Kód platebního styku\";\"Poskytovatel\"\n100;\"Komerční banka, a.s.\";KOMBCZPP;A\n"
                          "800;Česká spořitelna, a.s.\n\"2010\";Fio banka, a.s.;FIOBCZPP;A\n");
        QTest::newRow("jen kod a nazev") << QByteArray("0100;Komerční banka, a.s.\n0800;Česká spořitelna, a.s.\n"
                                                       "2010;Fio banka, a.s.\n");
    }

    void tvarysouboru()
    {
        QFETCH(QByteArray, obsah);
        QString chyba;
        const std::optional<SeznamKoduBank> s = SeznamKoduBank::Rozeber(obsah, &chyba);
        QVERIFY2(s, qPrintable(chyba));
        // At least three, because some shapes carry a fourth row.
        QVERIFY(s->Pocet() >= 3);
        QCOMPARE(s->Nazev(u"0100"), QStringLiteral("Komerční banka, a.s."));
        QCOMPARE(s->Nazev(u"0800"), QStringLiteral("Česká spořitelna, a.s."));
        QCOMPARE(s->Nazev(u"2010"), QStringLiteral("Fio banka, a.s."));
        // Rows keep the order of the file.
        QCOMPARE(s->Banky().front().kod, QStringLiteral("0100"));
        // Codes of the bundled list never leak into a parsed list.
        QVERIFY(!s->Obsahuje(u"0300"));
    }

    void rozbiteSoubory_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("chyba");
        // Empty input, a lone BOM and a header alone all fail the same way: no code found.
        QTest::newRow("prazdny") << QByteArray() << "neobsahuje žádný kód banky";
        QTest::newRow("jen BOM") << Bom << "neobsahuje žádný kód banky";
        QTest::newRow("jen hlavicka") << Bom + Hlavicka << "neobsahuje žádný kód banky";
        QTest::newRow("stranka HTML")
            << QByteArray("<!DOCTYPE html>\n<html><head><title>Chyba</title></head>\n<body>Stránka nenalezena</body></html>\n")
            << "na řádku 2 není kód banky, ale „<html><head><title>Chyba</title></head>“";
        QTest::newRow("kod z pismen") << Hlavicka + "0100;Komerční banka, a.s.\r\nABCD;Nějaká banka\r\n"
                                      << "na řádku 3 není kód banky, ale „ABCD;Nějaká banka“";
        QTest::newRow("dlouhy kod") << Hlavicka + "01000;Komerční banka, a.s.\r\n"
                                    << "na řádku 2 není kód banky, ale „01000;Komerční banka, a.s.“";
        QTest::newRow("bez nazvu") << Hlavicka + "0100;Komerční banka, a.s.\r\n0800;\r\n"
                                   << "na řádku 3 chybí název banky";
        QTest::newRow("jen kod") << Hlavicka + "0100\r\n" << "na řádku 2 chybí název banky";
        // Duplicates are found after padding, so 100 clashes with 0100. The message names the
        // padded code and the later line.
        QTest::newRow("kod dvakrat") << Hlavicka + "0100;Komerční banka, a.s.\r\n100;Jiná banka\r\n"
                                     << "kód 0100 je v seznamu dvakrát (řádek 3)";
        // For binary input, only the fact of failure is checked, not the wording.
        QTest::newRow("binarni") << QByteArray("\x00\x01\x02\xFF\xFE", 5) + "\n\x00\x00;x" << "";
    }

    void rozbiteSoubory()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, chyba);
        QString duvod;
        QVERIFY(!SeznamKoduBank::Rozeber(obsah, &duvod));
        QVERIFY(!duvod.isEmpty());
        // An empty expected reason accepts any non-empty one.
        if (!chyba.isEmpty())
            QCOMPARE(duvod, chyba);
    }

    // Which list is in force: the bundled one, a file beside the program, a
    // file in the user's data folder, the newer of the two; a broken one is
    // left out with a warning that names it.
    void seznamVPlatnosti()
    {
        QTemporaryDir program, data;
        QVERIFY(program.isValid() && data.isValid());

        // With both folders empty, the bundled list applies and no warning is given.
        NacteniSeznamuKoduBank n = SeznamKoduBank::Nacti(program.path(), data.path());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
        QVERIFY(n.varovani.isEmpty());
        QVERIFY(n.seznam.Obsahuje(u"2010"));

        const QString vedle = program.filePath(QStringLiteral("kody_bank_CR.csv"));
        Zapis(vedle, NovejsiSeznam);
        // A file's list takes its date from the modification time, here 1 June 2026.
        NastavCas(vedle, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        n = SeznamKoduBank::Nacti(program.path(), data.path());
        QVERIFY(n.varovani.isEmpty());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::VedleProgramu);
        QCOMPARE(n.seznam.Pocet(), 3);
        QCOMPARE(n.seznam.Datum(), QDate(2026, 6, 1));
        QVERIFY(n.seznam.Obsahuje(u"4000"));  // a code of the replaced list
        QVERIFY(!n.seznam.Obsahuje(u"2010")); // not in it any more
        QCOMPARE(n.seznam.Nazev(u"0100"), QStringLiteral("Komerční banka (nový název), a.s."));
        // Popis names the file by its native path, followed by the date.
        QCOMPARE(n.seznam.Popis(), QStringLiteral("seznam kódů bank ze souboru „%1“, stav k 1. 6. 2026")
                                       .arg(QDir::toNativeSeparators(vedle)));

        // An update that could not write beside the program: newer, so it wins.
        const QString uzivatele = data.filePath(QStringLiteral("kody_bank_CR.csv"));
        // The user's file, dated July, is newer than the June file beside the program.
        Zapis(uzivatele, Bom + Hlavicka + "2010;Fio banka, a.s.;FIOBCZPP;A\r\n");
        NastavCas(uzivatele, QDateTime(QDate(2026, 7, 1), QTime(12, 0)));
        n = SeznamKoduBank::Nacti(program.path(), data.path());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::DataUzivatele);
        QCOMPARE(n.seznam.Pocet(), 1);
        // An older one gives way to the file beside the program.
        NastavCas(uzivatele, QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
        // Dated May, the user's file now loses to the June file.
        QCOMPARE(SeznamKoduBank::Nacti(program.path(), data.path()).seznam.Puvod(),
                 SeznamKoduBank::Zdroj::VedleProgramu);

        // A broken file beside the program is left out, named in the warning.
        Zapis(vedle, "<html>chyba</html>\r\n");
        // The broken file beside the program is skipped, and the user's May file applies. There is
        // exactly one warning, and it begins with the quoted label.
        n = SeznamKoduBank::Nacti(program.path(), data.path());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::DataUzivatele);
        QCOMPARE(n.varovani.size(), 1);
        QVERIFY2(n.varovani.front().contains(QDir::toNativeSeparators(vedle)), qPrintable(n.varovani.front()));
        QVERIFY2(n.varovani.front().startsWith(QStringLiteral("Seznam kódů bank „")), qPrintable(n.varovani.front()));

        // Both broken, or empty: the bundled list, two warnings.
        Zapis(uzivatele, QByteArray());
        // An empty file is unusable as well. The second warning gives its reason and names the
        // list that applies instead.
        n = SeznamKoduBank::Nacti(program.path(), data.path());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
        QCOMPARE(n.varovani.size(), 2);
        QCOMPARE(n.varovani.back(),
                 QStringLiteral("Seznam kódů bank „%1“ nelze použít: neobsahuje žádný kód banky. Platí seznam kódů "
                                "bank vestavěný v programu, stav k 4. 1. 2026.")
                     .arg(QDir::toNativeSeparators(uzivatele)));

        // A folder of that name, or a file too large, is no list either.
        QVERIFY(QFile::remove(vedle));
        // A folder under the file's name is refused with a warning rather than read.
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("kody_bank_CR.csv")));
        // A header plus 2 MiB of spaces passes the 1 MB limit, and the warning states that size.
        Zapis(uzivatele, Hlavicka + QByteArray(2 * 1024 * 1024, ' '));
        n = SeznamKoduBank::Nacti(program.path(), data.path());
        QCOMPARE(n.seznam.Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
        QCOMPARE(n.varovani.size(), 2);
        QVERIFY2(n.varovani.back().contains(QStringLiteral("větší než 1 MB")), qPrintable(n.varovani.back()));
    }

    // The list in force changes for later callers; earlier references stay.
    void platnySeznam()
    {
        QTemporaryDir program;
        // No file beside the program: NactiPlatny reports no warning and the bundled list stays in
        // force.
        QVERIFY(SeznamKoduBank::NactiPlatny(program.path()).isEmpty());
        const SeznamKoduBank &pred = SeznamKoduBank::Platny();
        QCOMPARE(pred.Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
        const std::optional<SeznamKoduBank> novy = SeznamKoduBank::Rozeber(NovejsiSeznam);
        QVERIFY(novy);
        // Later calls to Platny see the new list. The reference pred still shows 47 codes at the
        // next check.
        SeznamKoduBank::NastavPlatny(*novy);
        QCOMPARE(SeznamKoduBank::Platny().Pocet(), 3);
        QCOMPARE(pred.Pocet(), 47);
        // Setting a list directly leaves no warnings behind.
        QVERIFY(SeznamKoduBank::VarovaniPlatneho().isEmpty());

        // Two nonsense lines make a broken list. NactiPlatny falls back to the bundled 47 codes
        // and keeps its single warning for VarovaniPlatneho.
        Zapis(program.filePath(QStringLiteral("kody_bank_CR.csv")), "nesmysl\nnesmysl\n");
        const QStringList varovani = SeznamKoduBank::NactiPlatny(program.path());
        QCOMPARE(varovani.size(), 1);
        QCOMPARE(SeznamKoduBank::VarovaniPlatneho(), varovani);
        QCOMPARE(SeznamKoduBank::Platny().Pocet(), 47);
    }
};

// The tests need no widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestSeznamKoduBank)
#include "test_seznam_kodu_bank.moc"
