/*
 * Checks the warnings raised before export: digit-check failures, unreadable fields, bank codes
 * missing from the given list, and repeated payments. Rows are filled from "ucet|kod|castka|vs"
 * strings, and each warning from NajdiVarovani becomes one text line through RadekVarovani. A
 * HledaniVarovani handed to ZkontrolujExport must yield the same lines whenever that check passes.
 * The number format is set before each test function, so amounts parse alike in every case.
 */
#include "abo/KontrolaExportu.h"
#include "abo/VarovaniExportu.h"
#include "accounts/SeznamKoduBank.h"
#include "common/FormatCisel.h"
#include "settings/TINI.h"
#include "table/TabulkaPlateb.h"

#include <QTest>

namespace {
// "ucet|kod|castka|vs" per row; the other fields stay empty.
void Napln(TabulkaPlateb &tabulka, const QStringList &radky)
{
    for (const QString &radek : radky) {
        // Fields go to columns 1 onward in order; a row with more fields, such as the message rows
        // below, fills further columns.
        const QStringList pole = radek.split(u'|');
        const int r = tabulka.PridejRadek();
        for (int s = 0; s < pole.size(); ++s)
            tabulka.NastavBunku(s + 1, r, pole[s]);
    }
}

// Formats each warning as its report line, so whole lists compare as text.
QStringList Radky(const QList<VarovaniRadku> &varovani)
{
    QStringList radky;
    for (const VarovaniRadku &v : varovani)
        radky << RadekVarovani(v);
    return radky;
}

// The source note that the built-in list adds to each unknown-code warning.
const QString Vestaveny = QStringLiteral("vestavěný seznam, stav k 4. 1. 2026");
} // namespace

class TestVarovaniExportu : public QObject
{
    Q_OBJECT

private slots:
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void varovani_data()
    {
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<QStringList>("varovani");

        // Three rows that raise no warning, reused below as the base for repeats.
        const QString a = QStringLiteral("19-2000145399|0800|1500,00|123");
        const QString b = QStringLiteral("178124-4159|0710|1500,00|123");
        const QString c = QStringLiteral("6469422005|2010|99,50|");

        QTest::newRow("bez varovani") << QStringList{a, b, c} << QStringList{};
        QTest::newRow("prazdna tabulka") << QStringList{} << QStringList{};

        // Accounts.
        QTest::newRow("chybne predcisli") << QStringList{a, "18-2000145399|0800|1,00|"}
                                          << QStringList{"Záznam 2: předčíslí účtu 18-2000145399 nesplňuje kontrolu číslic"};
        // The account cell is quoted in the warning as written, including the bank code after "/".
        QTest::newRow("chybny zaklad") << QStringList{"19-2000145398/0800|0800|1,00|"}
                                       << QStringList{"Záznam 1: číslo účtu 19-2000145398/0800 nesplňuje kontrolu číslic"};
        // Both all-zero bases, padded or short, get the zero-base warning instead of a digit-check
        // one.
        QTest::newRow("zaklad z nul") << QStringList{"0-0000000000|0800|1,00|", "35-0|0800|1,00|"}
                                      << QStringList{"Záznam 1: účet 0-0000000000 má základní číslo ze samých nul",
                                                     "Záznam 2: účet 35-0 má základní číslo ze samých nul"};
        // Twelve digits without a dash are read as prefix and base together, and they pass.
        QTest::newRow("predcisli a zaklad dohromady") << QStringList{"192000145399|0800|1,00|"} << QStringList{};
        QTest::newRow("nelze precist") << QStringList{"19-20001453x9|0800|1,00|"}
                                       << QStringList{"Záznam 1: číslo účtu „19-20001453x9“ nelze přečíst"};

        // Bank codes.
        QTest::newRow("kod bez nul") << QStringList{"19-2000145399|800|1,00|"} << QStringList{};
        // Each code missing from the built-in list gets a warning that names where the list came
        // from.
        for (const char *kod : {"4000", "6100", "2020", "8299"})
            QTest::newRow(qPrintable(QStringLiteral("zruseny kod %1").arg(QLatin1String(kod))))
                << QStringList{QStringLiteral("19-2000145399|%1|1,00|").arg(QLatin1String(kod))}
                << QStringList{QStringLiteral("Záznam 1: kód banky %1 není v seznamu kódů bank (%2)")
                                   .arg(QLatin1String(kod), Vestaveny)};
        // A short code is shown padded to four digits: "12" becomes "0012".
        QTest::newRow("nikdy neexistoval") << QStringList{"19-2000145399|12|1,00|"}
                                           << QStringList{"Záznam 1: kód banky 0012 není v seznamu kódů bank (" + Vestaveny + ")"};

        // Repeated payments, compared as the composer writes them.
        QTest::newRow("stejne ctyri pole") << QStringList{a, b, a}
                                           << QStringList{"Záznam 3: opakuje záznam 1 (stejný účet, kód banky, částka i "
                                                          "variabilní symbol)"};
        // Every later copy names the first occurrence, not the copy just before it.
        QTest::newRow("tri kopie") << QStringList{c, a, c, c}
                                   << QStringList{"Záznam 3: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)",
                                                  "Záznam 4: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)"};
        // Changing any one of the four fields is enough for two rows not to count as a repeat.
        QTest::newRow("jina castka") << QStringList{a, "19-2000145399|0800|1500,01|123"} << QStringList{};
        QTest::newRow("jiny symbol") << QStringList{a, "19-2000145399|0800|1500,00|124"} << QStringList{};
        QTest::newRow("jiny kod") << QStringList{a, "19-2000145399|0300|1500,00|123"} << QStringList{};
        QTest::newRow("jiny ucet") << QStringList{a, "178124-4159|0800|1500,00|123"} << QStringList{};
        // Keys are compared after normalizing. A padded account with a bank code, an unpadded
        // code, amounts with space or dot grouping and a currency suffix, and a symbol with
        // leading zeros or spaces all match row 1.
        QTest::newRow("stejne jinak zapsane")
            << QStringList{a, " 000019-2000145399/0800 |800|1 500,00 Kč|0000000123",
                           "192000145399|0800|1500|  123 ", "19-2000145399|0800|1.500,00|123"}
            << QStringList{"Záznam 2: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)",
                           "Záznam 3: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)",
                           "Záznam 4: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)"};
        // An empty symbol equals "0", and "99,5" equals "99,50".
        QTest::newRow("prazdny symbol a nula") << QStringList{c, "6469422005|2010|99,5|0"}
                                               << QStringList{"Záznam 2: opakuje záznam 1 (stejný účet, kód banky, "
                                                              "částka i variabilní symbol)"};
        // Two keys whose hashes share their top 32 bits: rows are compared in
        // full, each repeat names the first row of its own key.
        const QString k1 = QStringLiteral("6469422005|2010|35293,58|184932");
        const QString k2 = QStringLiteral("6469422005|2010|78177,77|487655");
        // With k2 listed first, k2 is row 1 and k1 is row 2, so row 3 repeats row 1 and row 4
        // repeats row 2.
        QTest::newRow("stejny hash, jiny klic")
            << QStringList{k2, k1, k2, k1}
            << QStringList{"Záznam 3: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)",
                           "Záznam 4: opakuje záznam 2 (stejný účet, kód banky, částka i variabilní symbol)"};
        // The message in column 7 is not part of the key.
        QTest::newRow("zprava se nepocita") << QStringList{a + "|||Faktura 1", a + "|||Faktura 2"}
                                            << QStringList{"Záznam 2: opakuje záznam 1 (stejný účet, kód banky, částka "
                                                           "i variabilní symbol)"};
        // Unreadable rows still take part in the repeat check, and all warnings for one row share
        // a single line, joined by "; ".
        QTest::newRow("opakovani necitelnych") << QStringList{"abc|x|1,00|", "abc|x|1,00|"}
                                               << QStringList{"Záznam 1: číslo účtu „abc“ nelze přečíst; kód banky „x“ nelze přečíst",
                                                              "Záznam 2: číslo účtu „abc“ nelze přečíst; kód banky „x“ nelze přečíst; "
                                                              "opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)"};

        // Everything at once, in one line of the row.
        QTest::newRow("vse v jednom radku")
            << QStringList{"36-1234567899|4000|10,00|7", "36-1234567899|4000|10|0007"}
            << QStringList{"Záznam 1: předčíslí účtu 36-1234567899 nesplňuje kontrolu číslic; kód banky 4000 není v "
                           "seznamu kódů bank (" + Vestaveny + ")",
                           "Záznam 2: předčíslí účtu 36-1234567899 nesplňuje kontrolu číslic; kód banky 4000 není v "
                           "seznamu kódů bank (" + Vestaveny + "); opakuje záznam 1 (stejný účet, kód banky, částka i "
                           "variabilní symbol)"};
    }

    void varovani()
    {
        QFETCH(QStringList, radky);
        QFETCH(QStringList, varovani);
        TabulkaPlateb tabulka;
        Napln(tabulka, radky);
        QCOMPARE(Radky(NajdiVarovani(tabulka, SeznamKoduBank::Vestaveny())), varovani);

        // Found from what the export checks read, where they pass, the same.
        TINI nastaveni;
        // The own account and bank code are filled in so that the export check can pass.
        nastaveni.CisloUctu = QStringLiteral("2900123456");
        nastaveni.SmerovyKod = QStringLiteral("2010");
        HledaniVarovani hledani(tabulka, SeznamKoduBank::Vestaveny());
        // The check feeds hledani as it reads the rows, and Dokonci is called only after that
        // pass; when the check fails, this comparison is skipped.
        if (ZkontrolujExport(tabulka, nastaveni, nullptr, &hledani).druh == VysledekKontroly::Druh::VsePoradku)
            QCOMPARE(Radky(hledani.Dokonci()), varovani);
    }

    // Codes are looked up in the list given: a replaced list knows 4000 and
    // no longer 2010.
    void nahrazenySeznam()
    {
        // A list parsed from "code;name" lines holds just these two codes.
        std::optional<SeznamKoduBank> seznam =
            SeznamKoduBank::Rozeber("0800;Česká spořitelna, a.s.\n4000;Nová banka\n");
        QVERIFY(seznam);
        // The origin is set as beside the program, so the warning names this source and its date
        // instead of the built-in one.
        seznam->NastavPuvod(SeznamKoduBank::Zdroj::VedleProgramu, QStringLiteral("/x/kody_bank_CR.csv"),
                            QDate(2026, 6, 1));
        TabulkaPlateb tabulka;
        Napln(tabulka, {"19-2000145399|4000|1,00|", "19-2000145399|2010|2,00|"});
        const QList<VarovaniRadku> v = NajdiVarovani(tabulka, *seznam);
        // Only row 2 is reported. Row numbers start at 1, and the text carries no "Záznam" prefix,
        // which RadekVarovani adds.
        QCOMPARE(v.size(), 1);
        QCOMPARE(v.front().radek, 2);
        QCOMPARE(v.front().text,
                 QStringLiteral("kód banky 2010 není v seznamu kódů bank (seznam ve složce programu, stav k 1. 6. 2026)"));
    }

    // A line break inside a field never splits the row's line.
    void jedenRadek()
    {
        TabulkaPlateb tabulka;
        Napln(tabulka, {QStringLiteral("1\n2|0800|1,00|")});
        const QList<VarovaniRadku> v = NajdiVarovani(tabulka, SeznamKoduBank::Vestaveny());
        QCOMPARE(v.size(), 1);
        // The one warning for this cell contains no newline, even though the cell does.
        QVERIFY(!v.front().text.contains(u'\n'));
    }

    // Many rows: the hash table grows past its first size and still finds
    // every repeat, far apart too.
    void mnohoRadku()
    {
        TabulkaPlateb tabulka;
        {
            // The batch is scoped so that it ends before the table is read.
            TabulkaPlateb::Davka davka(tabulka);
            // The amount repeats every 5000 rows but the symbol i is unique, so no key repeats
            // among these 20000 rows.
            for (int i = 0; i < 20000; ++i)
                Napln(tabulka, {QStringLiteral("6469422005|2010|%1,00|%2").arg(i % 5000 + 1).arg(i)});
            // Amount 1,00 with symbol 0 equals row 1 (i = 0 gives amount 1,00 and symbol 0), so
            // the repeat lies 20000 rows apart at row 20001.
            Napln(tabulka, {QStringLiteral("6469422005|2010|1,00|0")});
        }
        const QList<VarovaniRadku> v = NajdiVarovani(tabulka, SeznamKoduBank::Vestaveny());
        QCOMPARE(v.size(), 1);
        QCOMPARE(v.front().radek, 20001);
        QCOMPARE(v.front().text, QStringLiteral("opakuje záznam 1 (stejný účet, kód banky, částka i variabilní symbol)"));

        TINI nastaveni;
        nastaveni.CisloUctu = QStringLiteral("2900123456");
        nastaveni.SmerovyKod = QStringLiteral("2010");
        HledaniVarovani hledani(tabulka, SeznamKoduBank::Vestaveny());
        // The export pass over the same large table must also pass and give the same warnings.
        QCOMPARE(ZkontrolujExport(tabulka, nastaveni, nullptr, &hledani).druh, VysledekKontroly::Druh::VsePoradku);
        QCOMPARE(Radky(hledani.Dokonci()), Radky(v));
    }
};

// Runs the slots under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestVarovaniExportu)
#include "test_varovani_exportu.moc"
