/*
 * Drives ZkontrolujExport over a TabulkaPlateb filled row by row and a TINI settings object, and
 * compares the druh, titulek and text of the returned VysledekKontroly with expected values.
 * radky_data pairs a decimal mark, pipe-separated row strings, a DruhDat value and the expected
 * warning, and radky builds the table and settings from each row. odesilatel_data varies only the
 * sender account and bank code, against a table whose single row lacks an account, so any settings
 * warning must win over the row warning. FormatCisel::Nastav is set before each test because
 * amount parsing and the formatted numbers in the messages depend on the decimal and grouping
 * characters.
 */
#include "abo/KontrolaExportu.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "settings/TINI.h"
#include "PomocnikTabulky.h"

#include <QTest>

using Druh = VysledekKontroly::Druh;

class TestKontrolaExportu : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test, and radky switches to a dot decimal with comma grouping
    // for some rows, so the comma and no-break-space format is restored here rather than carried
    // over.
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void prazdnaTabulka()
    {
        TabulkaPlateb tabulka;
        // A table with no rows gives a Zprava result with an empty title, not the Varovani with
        // the "Pozor" title that the row checks produce.
        const VysledekKontroly v = ZkontrolujExport(tabulka, TINI());
        QCOMPARE(v.druh, Druh::Zprava);
        QCOMPARE(v.titulek, QString());
        QCOMPARE(v.text, QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat."));
    }

    void radky_data()
    {
        QTest::addColumn<QChar>("desetinny");
        QTest::addColumn<QStringList>("radky"); // "ucet|kod|castka" per row
        // Values 0 and 1 pass; any other value (2, -1, 5 below) yields the druhDat message with
        // that value inserted.
        QTest::addColumn<int>("druhDat");
        QTest::addColumn<QString>("varovani");   // empty: everything passes

        const QChar c = u',';
        // A valid row used as filler ahead of a bad one, so the expected messages prove that
        // records are numbered from 1 in table order.
        const QString ok = QStringLiteral("19-123457|0800|1500,00");
        const QString velkyCelek = QStringLiteral("Součet částek je příliš velký. Soubor ABO pojme nejvýše "
                                                  "9 999 999 999 999,99 Kč. Rozdělte platby do více souborů.");
        const QString druhDat = QStringLiteral("V Nastavení je neplatný druh finanční operace (%1). Zvolte v "
                                               "Nastavení „Platby 1501“ nebo „Inkasa 1502“ a export opakujte.");

        QTest::newRow("tri radky projdou") << c << QStringList{ok, ok, ok} << 0 << "";
        QTest::newRow("inkasa projdou") << c << QStringList{ok} << 1 << "";
        // Row 1 has a bad amount and row 2 has no account, but only row 1 is reported: the check
        // stops at the first failure.
        QTest::newRow("prvni chyba vyhrava") << c << QStringList{"1|0800|abc", "|0800|1,00"} << 0
                                             << "V záznamu 1 je chybně uvedená částka!";
        QTest::newRow("druhy radek bez uctu") << c << QStringList{ok, "|0800|1,00"} << 0
                                              << "V záznamu 2 schází číslo účtu!";
        // With both account and code empty, the account is reported, so the account is checked
        // before the code.
        QTest::newRow("bez uctu i kodu") << c << QStringList{"||1,00"} << 0 << "V záznamu 1 schází číslo účtu!";
        // An account of spaces and a tab counts as missing, so fields are trimmed before the
        // emptiness test.
        QTest::newRow("ucet z mezer") << c << QStringList{" \t |0800|1,00"} << 0 << "V záznamu 1 schází číslo účtu!";
        QTest::newRow("kod z mezer") << c << QStringList{ok, "1|  |1,00"} << 0
                                     << "V záznamu 2 schází číslo směrový kód!";
        // Zero, negative, non-numeric, empty, sub-hundredth and double-comma amounts all get the
        // generic bad-amount message; "0,001" fails while "0,005" in the next loop passes, which
        // matches rounding to hundredths (0,00 versus 0,01).
        for (const char *spatna : {"0", "0,00", "-5,00", "abc", "", "0,001", "1,2,3"})
            QTest::newRow(qPrintable(QStringLiteral("castka '%1'").arg(QString::fromUtf8(spatna))))
                << c << QStringList{ok, QStringLiteral("1|0800|") + QString::fromUtf8(spatna)} << 0
                << "V záznamu 2 je chybně uvedená částka!";
        // Grouping spaces, a currency prefix, a missing decimal part and 9999999999999,99, the
        // largest value the file holds, are all accepted.
        for (const char *dobra : {"1500,00", "1 500,00", "Kč 15,50", "1500", "0,005", "9999999999999,99"})
            QTest::newRow(qPrintable(QStringLiteral("castka '%1'").arg(QString::fromUtf8(dobra))))
                << c << QStringList{QStringLiteral("1|0800|") + QString::fromUtf8(dobra)} << 0 << "";
        // A comma grouping thousands is no amount's form.
        QTest::newRow("desetinna tecka") << QChar(u'.') << QStringList{"1|0800|1 500.00", "1|0800|0.50"} << 0 << "";
        // With a dot as decimal mark a comma cannot group thousands, so "1,500.00" gets the
        // not-a-number message quoting the raw text.
        QTest::newRow("desetinna tecka, carka tisicu") << QChar(u'.') << QStringList{"1|0800|1,500.00"} << 0
                                                       << "V záznamu 1 není částka „1,500.00“ zapsána jako číslo";
        // Zero written with a dot decimal still falls to the generic bad-amount message.
        QTest::newRow("desetinna tecka, nula") << QChar(u'.') << QStringList{"1|0800|0.00"} << 0
                                               << "V záznamu 1 je chybně uvedená částka!";

        // What the 15-digit fields of the file cannot hold.
        QTest::newRow("castka 10^13") << c << QStringList{ok, "1|0800|10000000000000,00"} << 0
                                      << "V záznamu 2 je příliš velká částka. Soubor ABO pojme nejvýše "
                                         "9 999 999 999 999,99 Kč.";
        // 9 999 999 999 999,995 rounds up to 10 000 000 000 000,00, which is 16 digits in
        // hundredths, one more than the field holds, so it is refused as too large.
        QTest::newRow("castka 10^13 po zaokrouhleni") << c << QStringList{"1|0800|9999999999999,995"} << 0
                                                      << "V záznamu 1 je příliš velká částka. Soubor ABO pojme "
                                                         "nejvýše 9 999 999 999 999,99 Kč.";
        // Each amount fits on its own, but 6·10^12 + 4·10^12 = 10^13 exceeds the limit, so the
        // total message velkyCelek is expected.
        QTest::newRow("velky soucet") << c << QStringList{"1|0800|6000000000000", "1|0800|4000000000000"} << 0
                                      << velkyCelek;
        // The two rows already overflow the total, yet row 3's missing account is reported, so the
        // total is checked only after every row passes.
        QTest::newRow("radek ma prednost pred souctem")
            << c << QStringList{"1|0800|6000000000000", "1|0800|6000000000000", "|0800|1"} << 0
            << "V záznamu 3 schází číslo účtu!";
        // The value is echoed into the message through druhDat.arg.
        QTest::newRow("druh dat 2") << c << QStringList{ok} << 2 << druhDat.arg(2);
        QTest::newRow("druh dat -1") << c << QStringList{ok} << -1 << druhDat.arg(-1);
        // The settings come before the rows.
        QTest::newRow("nastaveni ma prednost pred radkem") << c << QStringList{"1|0800|0"} << 5 << druhDat.arg(5);

        // Amounts: only the forms people write are read; an ambiguous one
        // says how to write it.
        for (const char *dobra : {"1500,-", "1.500,-", "1.500,00", "1.234.567", "1 234 567,89", "+15", "15 Kč", "15Kč",
                                  "kč 15", "CZK 1 500", "1500 czk", "0,500", "1,5000", "1500.5", "12345,678"})
            QTest::newRow(qPrintable(QStringLiteral("tvar '%1'").arg(QString::fromUtf8(dobra))))
                << c << QStringList{QStringLiteral("1|0800|") + QString::fromUtf8(dobra)} << 0 << "";
        // %1 is the amount as written, %2 its reading with the dot as thousands separator and %3
        // its reading as a decimal rounded to hundredths.
        const QString nejasna = QStringLiteral("V záznamu 2 je částka „%1“ nejednoznačná (%2 Kč, nebo %3 Kč?). "
                                               "Zapište ji jako %2 nebo %3.");
        // With a comma decimal, "1.500" may group thousands or mark decimals, so it is refused
        // with both readings, 1500 and 1,50.
        QTest::newRow("1.500") << c << QStringList{ok, "1|0800|1.500"} << 0 << nejasna.arg("1.500", "1500", "1,50");
        QTest::newRow("1,500") << c << QStringList{ok, "1|0800|1,500"} << 0 << nejasna.arg("1,500", "1500", "1,50");
        // The leading space is trimmed from the quoted amount, and 12.345 read as a decimal rounds
        // to 12,35.
        QTest::newRow("12.345 Kč") << c << QStringList{ok, "1|0800| 12.345 Kč"} << 0
                                   << nejasna.arg("12.345 Kč", "12345", "12,35");
        // With a dot decimal the same text stays ambiguous, and the decimal reading is written
        // with the configured dot as "1.50".
        QTest::newRow("1.500 na tecce") << QChar(u'.') << QStringList{ok, "1|0800|1.500"} << 0
                                        << nejasna.arg("1.500", "1500", "1.50");
        // Arithmetic, multiplication, a foreign currency, remarks, stray commas or dots and two
        // currency markers are refused with the message quoting the raw text.
        for (const char *jina : {"1500+300", "2x500", "100 EUR", "1500 (záloha 50%)", "1500 300", "1500,", ",5",
                                 "1 50", "1.50.0", "1.500.5", "Kč 15 Kč", "€15"})
            QTest::newRow(qPrintable(QStringLiteral("netvar '%1'").arg(QString::fromUtf8(jina))))
                << c << QStringList{ok, QStringLiteral("1|0800|") + QString::fromUtf8(jina)} << 0
                << QStringLiteral("V záznamu 2 není částka „%1“ zapsána jako číslo").arg(QString::fromUtf8(jina));
        // The amount check of old comes first: abc, a minus, two decimal marks.
        for (const char *chybna : {"1,500,000", "1500,-5", "15.-,5"})
            QTest::newRow(qPrintable(QStringLiteral("netvar bez cisla '%1'").arg(QString::fromUtf8(chybna))))
                << c << QStringList{QStringLiteral("1|0800|") + QString::fromUtf8(chybna)} << 0
                << "V záznamu 1 je chybně uvedená částka!";
        // A leading minus triggers the generic bad-amount message before the "+300" form error is
        // considered.
        QTest::newRow("netvar zaporny") << c << QStringList{"1|0800|-1500+300"} << 0
                                        << "V záznamu 1 je chybně uvedená částka!";
        // The form check comes before the size check: this huge value is reported as not a number,
        // not as too large.
        QTest::newRow("tvar pred velikosti") << c << QStringList{"1|0800|99999999999999+1"} << 0
                                             << "V záznamu 1 není částka „99999999999999+1“ zapsána jako číslo";

        // Fields that would not reach the file as written, in column order,
        // after the amount.
        const auto pole = [](const char *ucet, const char *kod, const char *vs = "", const char *ks = "",
                             const char *ss = "") {
            // Builds a row with the fixed amount 10,00 in column 3, so that only the account, code
            // and the three symbols in columns 4 to 6 vary.
            return QStringLiteral("%1|%2|10,00|%3|%4|%5")
                .arg(QString::fromUtf8(ucet), QString::fromUtf8(kod), QString::fromUtf8(vs), QString::fromUtf8(ks),
                     QString::fromUtf8(ss));
        };
        // Accepted: a code without its leading zero, outer spaces, a 6-digit prefix with a
        // 10-digit number, up to 16 digits without a dash, and an account "/code" that matches the
        // row's code even when one drops the leading zero (800 against 0800).
        for (const auto &dobre : {pole("19-123457", "800"), pole(" 19-123457 ", " 0800 ", " 1 ", " 308 ", " 77 "),
                                  pole("123456-1234567890", "0800", "1234567890", "0308", "1234567890"),
                                  pole("1234567890123456", "0800"), pole("12345678990/0800", "0800"),
                                  pole("12345678990/800", "0800"), pole("19-123457/0800", "800"), pole("1", "1")})
            QTest::newRow(qPrintable(QStringLiteral("pole '%1'").arg(dobre))) << c << QStringList{dobre} << 0 << "";
        const QString ucet = QStringLiteral("V záznamu 1 je číslo účtu „%1“ zapsáno chybně: smí obsahovat jen číslice: "
                                            "předčíslí (nejvýše 6 číslic) s pomlčkou a číslo účtu (nejvýše 10 číslic), "
                                            "případně za lomítkem kód banky.");
        // Refused: 17 digits, a 7-digit prefix, an 11-digit number after a dash, a dash at either
        // end or surrounded by spaces, a letter, an empty, 5-digit or non-digit bank suffix, a
        // lone suffix, two dashes, U+2028 or U+0085 inside, and full-width digits; in the expected
        // message U+2028 and U+0085 appear as plain spaces.
        for (const char *spatny : {"12345678901234567", "1234567-1", "1-12345678901", "-123", "123-", "19 - 123457",
                                   "19-1234a57", "19-123457/", "19-123457/08000", "19-123457/08a0", "/0800",
                                   "1-2-3", "19\xE2\x80\xA8-180372968", "19\xC2\x85-180372968", "１２３"})
            QTest::newRow(qPrintable(QStringLiteral("ucet '%1'").arg(QString::fromUtf8(spatny))))
                << c << QStringList{pole(spatny, "0800")} << 0 << ucet.arg(QString::fromUtf8(spatny).replace(QChar(0x2028), u' ').replace(QChar(0x85), u' '));
        // A bank suffix on the account that differs from the row's code gets its own message,
        // quoting both.
        QTest::newRow("ucet s jinym kodem") << c << QStringList{pole("12345678990/0800", "0100")} << 0
                                            << "V záznamu 1 uvádí číslo účtu „12345678990/0800“ jiný kód banky než "
                                               "směrový kód „0100“.";
        // Both the account and the code are wrong, and the account is reported first.
        QTest::newRow("ucet pred kodem") << c << QStringList{pole("1a", "08000")} << 0 << ucet.arg("1a");
        const QString kod = QStringLiteral("V záznamu 1 je směrový kód „%1“ chybný: musí mít 1 až 4 číslice.");
        // Five digits, an inner space, the letter O, a trailing slash and full-width digits are
        // all refused.
        for (const char *spatny : {"08000", "08 00", "O800", "0800/", "８００"})
            QTest::newRow(qPrintable(QStringLiteral("kod '%1'").arg(QString::fromUtf8(spatny))))
                << c << QStringList{pole("19-123457", spatny)} << 0 << kod.arg(QString::fromUtf8(spatny));
        // The account's "/code" is not compared with a bank code that is none.
        QTest::newRow("kod za lomitkem a spatny kod") << c << QStringList{pole("19-123457/0800", "08000")} << 0
                                                      << kod.arg("08000");
        // %1 names the symbol and %3 states its limit: 10 digits for the variable and specific
        // symbols, 4 for the constant symbol.
        const QString symbol = QStringLiteral("V záznamu 1 je %1 „%2“ chybný: smí mít nejvýše %3 a nic jiného.");
        QTest::newRow("VS 11 cislic") << c << QStringList{pole("1", "0800", "12345678901")} << 0
                                      << symbol.arg("variabilní symbol", "12345678901", "10 číslic");
        QTest::newRow("VS 20 cislic") << c << QStringList{pole("1", "0800", "12345678901234567890")} << 0
                                      << symbol.arg("variabilní symbol", "12345678901234567890", "10 číslic");
        // Outer spaces are trimmed (" 1 " passes above), but a space inside the symbol is refused.
        QTest::newRow("VS s mezerou") << c << QStringList{pole("1", "0800", "2026 001")} << 0
                                      << symbol.arg("variabilní symbol", "2026 001", "10 číslic");
        QTest::newRow("VS s pismenem") << c << QStringList{pole("1", "0800", "FA2026")} << 0
                                       << symbol.arg("variabilní symbol", "FA2026", "10 číslic");
        // "03080" is refused although its value fits in 4 digits, so the written length is what
        // counts.
        QTest::newRow("KS 5 cislic") << c << QStringList{pole("1", "0800", "", "03080")} << 0
                                     << symbol.arg("konstantní symbol", "03080", "4 číslice");
        QTest::newRow("SS 11 cislic") << c << QStringList{pole("1", "0800", "", "", "12345678901")} << 0
                                      << symbol.arg("specifický symbol", "12345678901", "10 číslic");
        QTest::newRow("SS zaporny") << c << QStringList{pole("1", "0800", "", "", "-77")} << 0
                                    << symbol.arg("specifický symbol", "-77", "10 číslic");
        // Column order: the account before the symbols, the amount before all.
        QTest::newRow("poradi poli") << c << QStringList{pole("1", "0800", "x", "y", "z")} << 0
                                     << symbol.arg("variabilní symbol", "x", "10 číslic");
        // The account "1a" and the symbol "x" are both wrong, but the ambiguous amount is
        // reported, since the amount is checked before the other fields.
        QTest::newRow("castka pred poli") << c << QStringList{"1a|0800|1.500|x"} << 0
                                          << "V záznamu 1 je částka „1.500“ nejednoznačná (1500 Kč, nebo 1,50 Kč?). "
                                             "Zapište ji jako 1500 nebo 1,50.";
    }

    void radky()
    {
        QFETCH(QChar, desetinny);
        QFETCH(QStringList, radky);
        QFETCH(int, druhDat);
        QFETCH(QString, varovani);
        // The grouping character is chosen so that it never equals the decimal mark: a no-break
        // space with a comma, a comma with a dot.
        FormatCisel::Nastav(desetinny, desetinny == u',' ? QChar(0x00A0) : QChar(u','));

        TabulkaPlateb tabulka;
        for (const QString &radek : radky) {
            // Fields go to columns 1 onward in order, and a row with fewer fields leaves its later
            // cells as they are.
            const QStringList pole = radek.split(u'|');
            const int r = tabulka.PridejRadek();
            for (int s = 0; s < pole.size(); ++s)
                tabulka.NastavBunku(s + 1, r, pole[s]);
        }
        TINI nastaveni;
        // A valid sender account, so that in these rows the outcome depends on the rows and
        // DruhDat.
        nastaveni.CisloUctu = QStringLiteral("2900123456");
        nastaveni.DruhDat = druhDat;

        const VysledekKontroly v = ZkontrolujExport(tabulka, nastaveni);
        // An empty expectation requires VsePoradku with empty text; otherwise a Varovani titled
        // "Pozor" with exactly the expected text.
        if (varovani.isEmpty()) {
            QCOMPARE(v.druh, Druh::VsePoradku);
            QCOMPARE(v.text, QString());
        } else {
            QCOMPARE(v.druh, Druh::Varovani);
            QCOMPARE(v.titulek, QStringLiteral("Pozor"));
            QCOMPARE(v.text, varovani);
        }
    }

    // The sender's account and bank code go into the headers: checked after
    // the kind of data, before the rows.
    void odesilatel_data()
    {
        QTest::addColumn<QString>("ucet");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("varovani");

        const QString opravte = QStringLiteral(" Opravte ho v Nastavení a export opakujte.");
        // The settings code must have exactly 4 digits, stricter than the 1 to 4 digits allowed in
        // rows, so "800" is refused here.
        const QString spatnyKod = QStringLiteral("V Nastavení je směrový kód vaší banky „%1“ chybný: musí mít přesně "
                                                 "4 číslice.") + opravte;
        const QString spatnyUcet = QStringLiteral("V Nastavení je číslo vašeho účtu „%1“ zapsáno chybně: smí obsahovat "
                                                  "jen číslice: předčíslí (nejvýše 6 číslic) s pomlčkou a číslo účtu "
                                                  "(nejvýše 10 číslic).") + opravte;
        QTest::newRow("priklad") << "2900123456" << "2010" << "";
        // Outer spaces around the account are trimmed and a "/2010" suffix matching the code is
        // accepted, while a code with a trailing space (below) is refused.
        QTest::newRow("s predcislim a kodem") << " 19-2000145399/2010 " << "2010" << "";
        QTest::newRow("kod s mezerou") << "2900123456" << "20 10" << spatnyKod.arg("20 10");
        QTest::newRow("kod 3 cislice") << "2900123456" << "800" << spatnyKod.arg("800");
        QTest::newRow("kod 5 cislic") << "2900123456" << "02010" << spatnyKod.arg("02010");
        QTest::newRow("kod prazdny") << "2900123456" << "" << spatnyKod.arg("");
        QTest::newRow("kod s mezerou na konci") << "2900123456" << "2010 " << spatnyKod.arg("2010 ");
        // An empty or blank account gets the missing-account message instead of the format
        // message.
        QTest::newRow("ucet prazdny") << "" << "2010"
                                      << "V Nastavení chybí číslo vašeho účtu. Doplňte ho v Nastavení a export opakujte.";
        QTest::newRow("ucet z mezer") << "  " << "2010"
                                      << "V Nastavení chybí číslo vašeho účtu. Doplňte ho v Nastavení a export opakujte.";
        QTest::newRow("ucet s pismenem") << "29001234S6" << "2010" << spatnyUcet.arg("29001234S6");
        QTest::newRow("ucet 17 cislic") << "12345678901234567" << "2010" << spatnyUcet.arg("12345678901234567");
        // As in the rows, a bank suffix on the account must match the configured code.
        QTest::newRow("ucet s jinym kodem") << "2900123456/0800" << "2010"
                                            << "V Nastavení uvádí číslo vašeho účtu „2900123456/0800“ jiný kód banky "
                                               "než směrový kód „2010“." + opravte;
    }

    void odesilatel()
    {
        QFETCH(QString, ucet);
        QFETCH(QString, kod);
        QFETCH(QString, varovani);
        TabulkaPlateb tabulka;
        // A row the checks would refuse: the settings come first.
        PridejPolozku(tabulka, TPolozka{"", "0800", "1500,00"});
        TINI nastaveni;
        nastaveni.CisloUctu = ucet;
        nastaveni.SmerovyKod = kod;
        const VysledekKontroly v = ZkontrolujExport(tabulka, nastaveni);
        // Every case ends in Varovani: either the settings warning or, when varovani is empty, the
        // row warning, which shows that settings are checked first.
        QCOMPARE(v.druh, Druh::Varovani);
        QCOMPARE(v.text, varovani.isEmpty() ? QStringLiteral("V záznamu 1 schází číslo účtu!") : varovani);
    }
};

// Builds a main function that runs the test class under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestKontrolaExportu)
#include "test_kontrola_exportu.moc"
