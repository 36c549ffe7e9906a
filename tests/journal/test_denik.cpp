// The journal on a temporary folder: fingerprints read from the bytes, the
// guard's lists, a journal that cannot be used, two writers at once.

#include "common/FormatCisel.h"
#include "journal/Denik.h"
#include "journal/OtiskDavky.h"
#include "journal/StrazDavek.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {
// One item line as the composer writes it.
QByteArray Polozka(const char *ucet, qint64 halere, const char *vs, const char *kod, const char *zprava = " ")
{
    // Columns counted from zero: account 0–16 (prefix, '-' at 6, base), space 17, amount in halere
    // zero-padded to 15 digits at 18–32, space 33, variable symbol padded to 10 digits at 34–43,
    // space 44, "00" at 45–46, bank code 47–50, then "0000", three spaces and the message. An
    // empty symbol becomes ten zeros.
    return QByteArray(ucet) + ' ' + QByteArray::number(halere).rightJustified(15, '0') + ' '
           + QByteArray(vs).rightJustified(10, '0') + " 00" + kod + "0000   " + zprava + "\r\n";
}

// Builds a whole batch around the given item lines; only `datum` varies the rest, so changing it
// gives different bytes for the same orders.
QByteArray Davka(const QList<QByteArray> &polozky, const char *datum = "131226")
{
    QByteArray abo = "UHL1131226Pekarna Usvit       0000000000001001\r\n1 1501 001001 2010\r\n";
    qint64 celkem = 0;
    for (const QByteArray &p : polozky)
        celkem += p.mid(18, 15).toLongLong();
    // The group line carries the sum and the date; with Najem and Mzda the sum is 125000 + 25050 =
    // 150050.
    abo += "2 000000-2900123456 " + QByteArray::number(celkem).rightJustified(15, '0') + ' ' + datum + "\r\n";
    for (const QByteArray &p : polozky)
        abo += p;
    return abo + "3 +\r\n5 +\r\n";
}

// Three sample orders: Najem with a prefix, Faktura with a message, Mzda with no variable symbol
// and bank code 0100.
const QByteArray Najem = Polozka("000019-1803729684", 125000, "2024105", "0800");
const QByteArray Faktura = Polozka("000000-0123456789", 150000, "2026001", "0800", "AV:Faktura");
const QByteArray Mzda = Polozka("000000-0000123457", 25050, "", "0100");
// Writes made by each child process in dvaProcesy; the parent expects twice this many entries.
constexpr int ZapisuNaProces = 40;

// Body of a child process: writes the same batch ZapisuNaProces times into a journal that another
// process writes at the same time, checking it after each write. Any failure prints the journal's
// reason on stderr, which the parent shows, and ends with code 1.
int ZapisujDoDeniku(const QString &cesta)
{
    const OtiskDavky davka = OtiskZBajtu(Davka({Faktura, Najem}));
    Denik denik(cesta);
    for (int i = 0; i < ZapisuNaProces; ++i)
        if (!denik.ZapisUlozeni(davka, QStringLiteral("a.abo")) || !denik.Zkontroluj(davka)) {
            fprintf(stderr, "%s\n", qPrintable(denik.Chyba()));
            return 1;
        }
    return 0;
}
// Every field of two orders' lists alike.
bool StejnePrikazy(const std::vector<PrikazDavky> &a, const std::vector<PrikazDavky> &b)
{
    // Sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](const PrikazDavky &x, const PrikazDavky &y) {
               return x.zakladUctu == y.zakladUctu && x.variabilniSymbol == y.variabilniSymbol && x.halere == y.halere
                   && x.predcisli == y.predcisli && x.kodBanky == y.kodBanky && x.citelny == y.citelny;
           });
}

// The widest numbers, a broken line, large and small amounts mixed.
OtiskDavky KrajniDavka()
{
    // One order with the largest value in every field, then a broken line, then five amounts
    // around 16777216 together with one and zero: seven rows in all.
    QList<QByteArray> polozky{Polozka("999999-9999999999", 999999999999999, "9999999999", "9999"), "rozbity radek\r\n"};
    for (const qint64 h : {16777216LL, 16777215LL, 1LL, 123456789012LL, 0LL})
        polozky << Polozka("000019-0123456789", h, "7", "0800");
    return OtiskZBajtu(Davka(polozky));
}
} // namespace

// Each test gets its own journal file and a clock that it controls.
class TestDenik : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Denik> NovyDenik()
    {
        // A new file name on each call (denik-1, denik-2 and so on), so no test sees entries left
        // by another.
        auto denik = std::make_unique<Denik>(m_slozka.filePath(QStringLiteral("denik-%1.sqlite").arg(++m_cislo)));
        // The journal reads the time from m_ted, so tests move time forward by adding to it; the
        // returned journal must not outlive this object.
        denik->NastavHodiny([this] { return m_ted; });
        return denik;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // Decimal comma and a space between thousands, as the expected texts such as "1 250,00 Kč"
        // need.
        FormatCisel::Nastav(u',', u' ');
    }

    void init()
    {
        // Runs before each test function, so every test starts at 10 December 2026, 10:31, the
        // time that the expected journal texts print.
        m_ted = QDateTime(QDate(2026, 12, 10), QTime(10, 31)).toMSecsSinceEpoch();
    }

    // The orders come from the item lines, in their normal form; the rows
    // count every line of the group, also one the user broke.
    void otiskZBajtu()
    {
        const QByteArray abo = Davka({Najem, "rozbity radek\r\n", Mzda});
        const OtiskDavky o = OtiskZBajtu(abo);
        QCOMPARE(o.Prikazu(), 3);
        // Only the two readable orders get fingerprints.
        QCOMPARE(o.otisky.size(), std::size_t(2));
        // 125000 + 25050; the broken line adds nothing to the total.
        QCOMPARE(o.celkemHalere, 150050);
        // The date 131226 given to Davka reads as day, month and a two-digit year.
        QCOMPARE(o.splatnost, QDate(2026, 12, 13));
        QCOMPARE(o.prikazy[0].Ucet(), QStringLiteral("19-1803729684/0800"));
        QCOMPARE(o.prikazy[0].variabilniSymbol, 2024105u);
        QVERIFY(!o.prikazy[1].citelny);
        // Leading zeros and a zero prefix are dropped: 000000-0000123457 with bank 0100 shows as
        // 123457/0100.
        QCOMPARE(o.prikazy[2].Ucet(), QStringLiteral("123457/0100"));
        QCOMPARE(o.sha256.size(), 32);
        // The byte hash covers the whole file as given, header and broken line included.
        QCOMPARE(o.sha256, QCryptographicHash::hash(abo, QCryptographicHash::Sha256));

        // The message and the symbols that do not decide where money goes
        // leave the fingerprint alone; the amount does not.
        QCOMPARE(OtiskZBajtu(Davka({Polozka("000019-1803729684", 125000, "2024105", "0800", "AV:jina zprava")}))
                     .otisky,
                 OtiskZBajtu(Davka({Najem})).otisky);
        QVERIFY(OtiskZBajtu(Davka({Polozka("000019-1803729684", 125001, "2024105", "0800")})).otisky
                != OtiskZBajtu(Davka({Najem})).otisky);
    }

    // Read as the bytes pass, in any pieces, it is the same.
    void poKusech()
    {
        QByteArray abo;
        QList<QByteArray> polozky;
        // 500 orders make a batch long enough that even the 4096-byte pieces split it several
        // times.
        for (int i = 0; i < 500; ++i)
            polozky << Polozka("000000-0123456789", 100 + i, "7", "0800");
        abo = Davka(polozky);
        const OtiskDavky celek = OtiskZBajtu(abo);
        // Pieces of 1 and 7 bytes cut through lines and line ends; the last piece is shortened to
        // whatever is left.
        for (const qsizetype kus : {1, 7, 64, 4096}) {
            SestavovacOtisku s;
            for (qsizetype i = 0; i < abo.size(); i += kus)
                s.Pridej(QByteArrayView(abo).sliced(i, std::min(kus, abo.size() - i)));
            const OtiskDavky o = s.Dokonci();
            QCOMPARE(o.sha256, celek.sha256);
            QCOMPARE(o.otisky, celek.otisky);
            QCOMPARE(o.Prikazu(), 500);
        }
        // The fingerprint list comes out sorted.
        QVERIFY(std::is_sorted(celek.otisky.begin(), celek.otisky.end()));
    }

    // A character that is no digit anywhere in the numbers that decide
    // where money goes leaves the line unreadable; the digits read whole.
    void cislaPolozky()
    {
        const QByteArray vzor = Polozka("000019-1803729684", 987654321012345, "9876543210", "0800");
        const PrikazDavky p = OtiskZBajtu(Davka({vzor})).prikazy.at(0);
        // Each field is read as a number, prefix and base apart, with their leading zeros gone.
        QCOMPARE(p.predcisli, 19u);
        QCOMPARE(p.zakladUctu, 1803729684u);
        QCOMPARE(p.halere, 987654321012345);
        QCOMPARE(p.variabilniSymbol, 9876543210u);
        QCOMPARE(p.kodBanky, 800);
        // The widest numbers of each field are kept whole, beside a broken line.
        const OtiskDavky nejvetsi = OtiskZBajtu(
            Davka({Polozka("999999-9999999999", 999999999999999, "9999999999", "9999"), "rozbity radek\r\n"}));
        const PrikazDavky &n = nejvetsi.prikazy.at(0);
        QCOMPARE(n.predcisli, 999999u);
        QCOMPARE(n.zakladUctu, 9999999999u);
        QCOMPARE(n.halere, 999999999999999);
        QCOMPARE(n.variabilniSymbol, 9999999999u);
        QCOMPARE(n.kodBanky, 9999);
        QCOMPARE(n.citelny, 1);
        // The broken line is unreadable and carries no amount.
        QCOMPARE(nejvetsi.prikazy.at(1).citelny, 0);
        QCOMPARE(nejvetsi.prikazy.at(1).halere, 0);
        // Large and small amounts mixed keep their rows.
        const QList<qint64> castky{16777216, 16777215, 999999999999999, 1, 123456789012};
        QList<QByteArray> polozky;
        for (const qint64 h : castky)
            polozky << Polozka("000000-0123456789", h, "1", "0800");
        const OtiskDavky smisena = OtiskZBajtu(Davka(polozky));
        QCOMPARE(smisena.Prikazu(), castky.size());
        for (qsizetype i = 0; i < castky.size(); ++i) {
            QCOMPARE(smisena.prikazy[std::size_t(i)].halere, castky[i]);
            QCOMPARE(smisena.prikazy[std::size_t(i)].zakladUctu, 123456789u);
        }
        // Each listed position is a digit of the prefix, base, amount, symbol or bank code, at its
        // start, middle or end; replacing it with '/', ':', a space or a letter must make the line
        // unreadable.
        for (const int pozice : {0, 5, 7, 14, 16, 18, 25, 26, 32, 34, 41, 43, 47, 50}) {
            for (const char znak : {'/', ':', ' ', 'a'}) {
                QByteArray radek = vzor;
                radek[pozice] = znak;
                QVERIFY2(!OtiskZBajtu(Davka({radek})).prikazy.at(0).citelny, qPrintable(QString::number(pozice)));
            }
        }
        // The separators and the "00" before the bank code.
        for (const int pozice : {6, 17, 33, 44, 45, 46}) {
            // Position 6 is the '-' in the account, and 17, 33 and 44 are the spaces; even a digit
            // there is refused.
            for (const char znak : {'1', 'x'}) {
                QByteArray radek = vzor;
                radek[pozice] = znak;
                QVERIFY2(!OtiskZBajtu(Davka({radek})).prikazy.at(0).citelny, qPrintable(QString::number(pozice)));
            }
        }
        // A line that ends right after the bank code reads the same.
        for (const qsizetype delka : {51, 52, 54, 55}) {
            // Length 51 cuts right after the bank code at 47–50; lengths 52 to 55 keep part of the
            // "0000" that follows it.
            const PrikazDavky kratky = OtiskZBajtu(Davka({vzor.first(delka) + "\r\n"})).prikazy.at(0);
            QCOMPARE(kratky.citelny, 1);
            QCOMPARE(kratky.halere, p.halere);
            QCOMPARE(kratky.variabilniSymbol, p.variabilniSymbol);
            QCOMPARE(kratky.zakladUctu, p.zakladUctu);
            QCOMPARE(kratky.predcisli, p.predcisli);
            QCOMPARE(kratky.kodBanky, p.kodBanky);
        }
    }

    // Sorted as a general sort sorts them: spread, repeated, all alike.
    void razeniOtisku_data()
    {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("ruznych");
        // ruznych is how many distinct base numbers repeat; the empty row never enters the loop,
        // so its 1 is never used.
        QTest::newRow("prázdné") << 0 << 1;
        QTest::newRow("málo") << 100 << 100;
        QTest::newRow("mnoho různých") << 50000 << 50000;
        // With 37 values, each fingerprint appears about 1351 times in 50000.
        QTest::newRow("mnoho opakovaných") << 50000 << 37;
        QTest::newRow("všechny stejné") << 50000 << 1;
    }
    void razeniOtisku()
    {
        QFETCH(int, pocet);
        QFETCH(int, ruznych);
        std::vector<std::uint64_t> otisky;
        for (int i = 0; i < pocet; ++i) {
            PrikazDavky p;
            // Only the base number changes, so each fingerprint depends on i % ruznych alone.
            p.zakladUctu = std::uint64_t(i % ruznych);
            otisky.push_back(p.Otisk());
        }
        std::vector<std::uint64_t> ocekavane = otisky;
        // std::sort gives the expected order, and SeradOtisky must give exactly the same.
        std::sort(ocekavane.begin(), ocekavane.end());
        SeradOtisky(otisky);
        QCOMPARE(otisky, ocekavane);
    }

    // The journal keeps the orders packed (16 bytes each, large amounts
    // apart) and gives them back whole; damaged bytes are refused.
    void prikazyVDeniku()
    {
        const OtiskDavky davka = KrajniDavka();
        const QByteArray bajty = ZhustenePrikazy(davka.prikazy);
        // 7 orders of 16 bytes, plus 8 bytes in front and 8 for each of the three amounts above
        // 16777215 (999999999999999, 16777216, 123456789012): 8 + 112 + 24 = 144.
        QCOMPARE(bajty.size(), qsizetype(8 + 16 * 7 + 8 * 3));
        auto denik = NovyDenik();
        const std::optional<qint64> id = denik->ZapisUlozeni(davka, QStringLiteral("a.abo"));
        QVERIFY2(id, qPrintable(denik->Chyba()));
        const auto zpet = denik->PrikazyDavky(*id);
        QVERIFY(zpet);
        QVERIFY(StejnePrikazy(*zpet, davka.prikazy));
        // An empty list packs to bytes that unpack to an empty list, not to a failure.
        QVERIFY(RozbalenePrikazy(ZhustenePrikazy({})));
        QCOMPARE(RozbalenePrikazy(ZhustenePrikazy({}))->size(), std::size_t(0));
        // Refused: the last 8 bytes cut off, 8 zero bytes too many, only the first 7 bytes,
        // nothing at all, and the first 8 bytes set to 0xff.
        for (const QByteArray &poskozene : {bajty.first(bajty.size() - 8), bajty + QByteArray(8, '\0'),
                                            bajty.first(7), QByteArray(), QByteArray(8, '\xff') + bajty.sliced(8)})
            QVERIFY(!RozbalenePrikazy(poskozene));
    }

    // A journal of the first version (each order a 32-byte record) is
    // packed when opened and reads the same; a damaged one stays as it was.
    void prevodPrvniVerze()
    {
        const OtiskDavky davka = KrajniDavka();
        for (const bool poskozeny : {false, true}) {
            const QString cesta = m_slozka.filePath(QStringLiteral("verze1-%1.sqlite").arg(poskozeny));
            qint64 id = 0;
            {
                // Scoped so that the journal is closed before its file is changed underneath it.
                Denik denik(cesta);
                const std::optional<qint64> zapsano = denik.ZapisUlozeni(davka, QStringLiteral("a.abo"));
                QVERIFY2(zapsano, qPrintable(denik.Chyba()));
                id = *zapsano;
            }
            // The records are written as raw PrikazDavky structs, sizeof(PrikazDavky) bytes each,
            // one after another.
            QByteArray zaznamy(reinterpret_cast<const char *>(davka.prikazy.data()),
                               qsizetype(davka.prikazy.size() * sizeof(PrikazDavky)));
            if (poskozeny)
                zaznamy.chop(1);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verze1"));
                db.setDatabaseName(cesta);
                QVERIFY(db.open());
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE obsah_davek SET prikazy = ? WHERE davka = ?"));
                q.addBindValue(zaznamy);
                q.addBindValue(id);
                QVERIFY(q.exec());
                // user_version 1 marks the file as a first-version journal.
                QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
                q.finish();
                db.close();
            }
            // The named connection is removed only after the block has destroyed its QSqlDatabase
            // and QSqlQuery, so Qt does not report it as still in use.
            QSqlDatabase::removeDatabase(QStringLiteral("verze1"));
            Denik denik(cesta);
            if (poskozeny) {
                QVERIFY(!denik.Otevren());
                QVERIFY2(denik.Chyba().contains(QStringLiteral("poškozené")), qPrintable(denik.Chyba()));
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verze1"));
                db.setDatabaseName(cesta);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
                // The version stays 1, so nothing was converted or written.
                QCOMPARE(q.value(0).toInt(), 1);
                q.finish();
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("verze1"));
                // The damaged pass ends here; only the undamaged one goes on to read the records
                // back.
                continue;
            }
            QVERIFY2(denik.Otevren(), qPrintable(denik.Chyba()));
            const auto zpet = denik.PrikazyDavky(id);
            QVERIFY(zpet);
            QVERIFY(StejnePrikazy(*zpet, davka.prikazy));
        }
    }

    void schemaAWal()
    {
        auto denik = NovyDenik();
        QVERIFY2(denik->Otevren(), qPrintable(denik->Chyba()));
        // A second connection to the journal's file reads the schema version and the journal mode.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kontrola"));
        db.setDatabaseName(denik->Cesta());
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            // user_version carries the schema version that Denik expects.
            QCOMPARE(q.value(0).toInt(), Denik::VerzeSchematu);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
            // SQLite's write-ahead log lets readers work while one writer writes.
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kontrola"));
        // Neither the group nor others may read the journal file.
        QCOMPARE(QFile::permissions(denik->Cesta()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // The guard's lists.
    void straz()
    {
        auto denik = NovyDenik();
        const OtiskDavky prvni = OtiskZBajtu(Davka({Faktura, Najem}));
        // The first batch is saved, then sent, and the bank takes it as batch 123456.
        QVERIFY(denik->ZapisUlozeni(prvni, QStringLiteral("/data/2026-12-13.abo")));
        const auto odeslani = denik->ZacniOdeslani(prvni);
        QVERIFY(odeslani);
        QVERIFY(denik->DokonciOdeslani(*odeslani, ZaznamDeniku::Stav::Prijato, QStringLiteral("123456"), 0));

        // A new batch with one of the orders again: the newest batch is named.
        m_ted += 60'000;
        // One minute later. Mzda twice and Najem: only Najem was in the sent batch, so there is
        // one match, named by its row 3 and by the batch it went in.
        const OtiskDavky druha = OtiskZBajtu(Davka({Mzda, Mzda, Najem}));
        auto nalez = denik->Zkontroluj(druha);
        QVERIFY(nalez);
        QVERIFY(!nalez->UzOdeslano());
        QCOMPARE(nalez->shodCelkem, 1);
        QCOMPARE(TextShody(nalez->shody.front()),
                 QStringLiteral("Řádek 3: 1 250,00 Kč na 19-1803729684/0800, VS 2024105 byl už odeslán 10.12.2026 "
                                "v 10:31 v dávce 123456"));

        // The same bytes the bank took: the stronger warning, at any time.
        m_ted += 400LL * 24 * 3600 * 1000;
        // Four hundred days later, the same bytes are checked again.
        nalez = denik->Zkontroluj(prvni);
        QVERIFY(nalez);
        QVERIFY(nalez->UzOdeslano());
        QCOMPARE(nalez->shodCelkem, 0); // the orders are older than 14 days
        QVERIFY2(nalez->Text(true).contains(QStringLiteral("banka už přijala 10.12.2026 v 10:31 jako dávku 123456")),
                 qPrintable(nalez->Text(true)));
    }

    void strazStarychARozhodnutych_data()
    {
        // Per row: how the entry was made (0 saved, 1 sent), its end state, how many days pass,
        // and whether an order match and a same-bytes warning are expected.
        QTest::addColumn<int>("zpusob");
        QTest::addColumn<int>("stav");
        QTest::addColumn<qint64>("starsiDni");
        QTest::addColumn<bool>("shoda");
        QTest::addColumn<bool>("stejneBajty");
        using S = ZaznamDeniku::Stav;
        // A saved batch still matches after 13 days but no longer after 15.
        QTest::newRow("ulozeni pred 13 dny") << 0 << int(S::Ulozeno) << 13LL << true << false;
        QTest::newRow("ulozeni pred 15 dny") << 0 << int(S::Ulozeno) << 15LL << false << false;
        // An accepted batch stops matching order by order after 15 days but still matches by its
        // bytes.
        QTest::newRow("prijato pred 15 dny") << 1 << int(S::Prijato) << 15LL << false << true;
        // An unknown outcome, and a send left unfinished, both match both ways and carry the
        // wording that the bank may have taken the batch.
        QTest::newRow("vysledek neznamy") << 1 << int(S::Nejiste) << 1LL << true << true;
        QTest::newRow("odesila se (program skoncil)") << 1 << int(S::OdesilaSe) << 1LL << true << true;
        // A batch that the bank refused matches neither way.
        QTest::newRow("odmitnuto bankou") << 1 << int(S::Odmitnuto) << 1LL << false << false;
    }

    void strazStarychARozhodnutych()
    {
        QFETCH(int, zpusob);
        QFETCH(int, stav);
        QFETCH(qint64, starsiDni);
        QFETCH(bool, shoda);
        QFETCH(bool, stejneBajty);
        auto denik = NovyDenik();
        const OtiskDavky davka = OtiskZBajtu(Davka({Faktura}));
        if (zpusob == 0) {
            QVERIFY(denik->ZapisUlozeni(davka, QStringLiteral("a.abo")));
        } else {
            const auto id = denik->ZacniOdeslani(davka);
            QVERIFY(id);
            // OdesilaSe is left as ZacniOdeslani wrote it, like a program that stopped in the
            // middle of sending.
            if (ZaznamDeniku::Stav(stav) != ZaznamDeniku::Stav::OdesilaSe)
                QVERIFY(denik->DokonciOdeslani(*id, ZaznamDeniku::Stav(stav), {}, -1));
        }
        // Days become milliseconds for the journal's clock.
        m_ted += starsiDni * 24 * 3600 * 1000;
        const auto nalez = denik->Zkontroluj(davka);
        QVERIFY(nalez);
        QCOMPARE(nalez->shodCelkem > 0, shoda);
        QCOMPARE(nalez->UzOdeslano(), stejneBajty);
        if (shoda && zpusob == 1)
            QVERIFY2(nalez->Text(true).contains(QStringLiteral("banka dávku mohla přijmout")), qPrintable(nalez->Text(true)));
    }

    // At most 50 orders named, then how many more.
    void nejvyse50()
    {
        auto denik = NovyDenik();
        QList<QByteArray> polozky;
        // 53 orders with amounts of 100 to 152 halere; order 50 is 149, shown as 1,49 Kč.
        for (int i = 0; i < 53; ++i)
            polozky << Polozka("000000-0123456789", 100 + i, "7", "0800");
        QVERIFY(denik->ZapisUlozeni(OtiskZBajtu(Davka(polozky)), QStringLiteral("a.abo")));
        // The same orders under another date, so the bytes differ and only the order matches
        // count.
        const auto nalez = denik->Zkontroluj(OtiskZBajtu(Davka(polozky, "141226")));
        QVERIFY(nalez);
        QCOMPARE(nalez->shodCelkem, 53);
        // All 53 are counted, but only 50 are kept for the text; the other 3 are summed up at its
        // end.
        QCOMPARE(nalez->shody.size(), 50);
        const QString text = nalez->Text(false);
        QVERIFY2(text.contains(QStringLiteral("Řádek 50: 1,49 Kč")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Řádek 51")));
        QVERIFY2(text.endsWith(QStringLiteral("… a ještě 3 další příkazy.")), qPrintable(text.right(80)));
    }

    void zaznamyAPrikazy()
    {
        auto denik = NovyDenik();
        const OtiskDavky davka = OtiskZBajtu(Davka({Faktura, Najem}));
        QVERIFY(denik->ZapisUlozeni(davka, QStringLiteral("/data/a.abo")));
        // One second later, so the sending is newer than the saving.
        m_ted += 1000;
        const auto id = denik->ZacniOdeslani(davka);
        QVERIFY(id);
        const auto zaznamy = denik->Zaznamy();
        QVERIFY(zaznamy);
        // Two entries for the one batch: the save and the send.
        QCOMPARE(zaznamy->size(), 2);
        QCOMPARE(zaznamy->front().id, *id); // newest first
        QCOMPARE(zaznamy->front().stav, ZaznamDeniku::Stav::OdesilaSe);
        QCOMPARE(zaznamy->back().soubor, QStringLiteral("/data/a.abo"));
        QCOMPARE(zaznamy->back().prikazu, 2);
        // 150000 + 125000 halere for Faktura and Najem.
        QCOMPARE(zaznamy->back().celkemHalere, 275000);
        const auto prikazy = denik->PrikazyDavky(zaznamy->back().id);
        QVERIFY(prikazy);
        QCOMPARE(prikazy->size(), std::size_t(2));
        // Orders keep their file order, so Najem is second.
        QCOMPARE(prikazy->at(1).Ucet(), QStringLiteral("19-1803729684/0800"));
    }

    void pouzitiTokenu()
    {
        auto denik = NovyDenik();
        // With no use recorded yet, the result is empty rather than zero.
        QVERIFY(!denik->PosledniPouzitiTokenu());
        QVERIFY(denik->ZaznamenejPouzitiTokenu("otisk-a", 1000));
        QVERIFY(denik->ZaznamenejPouzitiTokenu("otisk-a", 2000));
        QVERIFY(denik->ZaznamenejPouzitiTokenu("otisk-b", 1500));
        // For the same key the later time wins, and with no key named the latest of all is given.
        QCOMPARE(denik->PosledniPouzitiTokenu("otisk-a"), 2000);
        QCOMPARE(denik->PosledniPouzitiTokenu(), 2000);
        QVERIFY(!denik->PosledniPouzitiTokenu("jiny"));
    }

    // A file that is no database, a folder that cannot be written, a newer
    // schema: a Czech reason, and nothing more is tried.
    void nepouzitelnyDenik_data()
    {
        QTest::addColumn<QString>("druh");
        QTest::newRow("poskozeny") << "poskozeny";
        QTest::newRow("slozka bez prava zapisu") << "bez prava";
        QTest::newRow("novejsi schema") << "novejsi";
    }

    void nepouzitelnyDenik()
    {
        QFETCH(QString, druh);
        // A folder of its own, so that changed permissions do not touch the shared one.
        QTemporaryDir slozka;
        QString cesta = slozka.filePath(QStringLiteral("denik.sqlite"));
        if (druh == u"poskozeny") {
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' are no SQLite file.
            f.write(QByteArray(8192, 'x'));
        } else if (druh == u"bez prava") {
            QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("ro")));
            // The owner may list and enter the folder but cannot create the journal in it.
            QFile::setPermissions(slozka.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            cesta = slozka.filePath(QStringLiteral("ro/denik.sqlite"));
        } else {
            {
                // The journal is first created normally, then its version is set past what Denik
                // knows.
                Denik d(cesta);
                QVERIFY(d.Otevren());
            }
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zmena"));
            db.setDatabaseName(cesta);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("zmena"));
        }
        // Root ignores the folder's permissions, so for root this row could not make the open
        // fail.
        if (druh == u"bez prava" && ::geteuid() == 0)
            QSKIP("root writes anywhere");
        Denik denik(cesta);
        QVERIFY(!denik.Otevren());
        QVERIFY(!denik.Chyba().isEmpty());
        const OtiskDavky davka = OtiskZBajtu(Davka({Faktura}));
        // Once opening has failed, writing and checking fail too.
        QVERIFY(!denik.ZapisUlozeni(davka, QStringLiteral("a.abo")));
        QVERIFY(!denik.Zkontroluj(davka));
        if (druh == u"novejsi")
            QVERIFY2(denik.Chyba().contains(QStringLiteral("novější verze")), qPrintable(denik.Chyba()));
    }

    // Two processes writing at once, as the window and the command line do:
    // every entry lands, none waits into an error.
    void dvaProcesy()
    {
        // Both children write to this one file.
        const QString cesta = m_slozka.filePath(QStringLiteral("spolecny.sqlite"));
        QList<QProcess *> procesy;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
            // This variable sends the child into ZapisujDoDeniku in main instead of into the
            // tests.
            prostredi.insert(QStringLiteral("VELMORA_TEST_ZAPISOVATEL"), cesta);
            p->setProcessEnvironment(prostredi);
            // The test binary runs itself twice, both copies at the same time.
            p->start(QCoreApplication::applicationFilePath(), {});
            procesy << p;
        }
        for (QProcess *p : procesy) {
            // Up to two minutes each; a child stuck waiting on the other would fail here.
            QVERIFY(p->waitForFinished(120000));
            // The child's stderr carries the journal's reason when it failed.
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
        Denik denik(cesta);
        // 2 × 40 = 80 entries, none lost.
        QCOMPARE(denik.Zaznamy()->size(), 2 * ZapisuNaProces);
    }

private:
    QTemporaryDir m_slozka;
    // Counter for the file names that NovyDenik makes.
    int m_cislo = 0;
    // Milliseconds since the epoch, returned by the clock of each new journal; init resets it.
    qint64 m_ted = 0;
};

// A main of its own, so that the same binary can also run as the child process of dvaProcesy.
int main(int argc, char **argv)
{
    // The child of dvaProcesy: writes and checks its share, then ends.
    if (const QString cesta = qEnvironmentVariable("VELMORA_TEST_ZAPISOVATEL"); !cesta.isEmpty()) {
        QCoreApplication aplikace(argc, argv);
        return ZapisujDoDeniku(cesta);
    }
    QCoreApplication aplikace(argc, argv);
    TestDenik test;
    // Lets QFINDTESTDATA look for files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_denik.moc"
