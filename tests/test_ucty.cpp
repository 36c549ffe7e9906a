/*
 * Exercises the account-number helpers with QTest data-driven slots: each `*_data` slot builds
 * rows with `newRow`, and its twin slot fetches and compares each row in turn. Normalization must
 * give, for every row here, a 17-code-point "prefix-base" form with the dash at position 7. The
 * digit check turns such a string into one report line. The append helpers must match their
 * returning counterparts. The table report numbers one line per row, leaves the cells untouched
 * and reads an account the way the ABO composer writes it.
 */
#include "abo/VytvorABO.h"
#include "accounts/CisloUctu.h"
#include "accounts/KontrolaUctu.h"
#include "accounts/PripojText.h"
#include "table/TabulkaPlateb.h"
#include "common/TextoveFunkce.h"
#include "DoplneniTextu.h"

#include <QTest>

// QTest runs each private slot in declaration order, and a slot named X_data supplies the rows for
// slot X, which then runs once per row.
class TestUcty : public QObject
{
    Q_OBJECT

private slots:
    void normalizace_data()
    {
        QTest::addColumn<QString>("vstup");
        QTest::addColumn<QString>("vysledek");

        // The prefix is padded on the left to six digits and the base to ten: "35" becomes
        // "000035", and "1234567899" already has ten.
        QTest::newRow("predcisli a zaklad") << "35-1234567899" << "000035-1234567899";
        QTest::newRow("jen zaklad") << "1234567899" << "000000-1234567899";
        QTest::newRow("kratky zaklad") << "123" << "000000-0000000123";
        QTest::newRow("prazdny") << "" << "000000-0000000000";
        QTest::newRow("jen pomlcka") << "-" << "000000-0000000000";
        // The bank code after "/" is dropped before padding, so only the prefix and base reach the
        // result.
        QTest::newRow("kod banky za plnym zakladem") << "35-1234567899/0800" << "000035-1234567899";
        QTest::newRow("lomitko za kratkym zakladem") << "35-123/0800" << "000035-0000000123";
        // Without a dash, the 11 digits before "/" are split so that the base keeps the last ten:
        // the leading "1" becomes the prefix "000001" and "2345678990" the base.
        QTest::newRow("lomitko za cislem bez pomlcky") << "12345678990/0800" << "000001-2345678990";
        // Only the first dash splits the number; later dashes stay in the base, which is then
        // padded to ten characters: "2-3" becomes "00000002-3".
        QTest::newRow("dalsi pomlcky v zakladu") << "1-2-3" << "000001-00000002-3";
        // A prefix longer than six keeps its first six characters: "1234567" becomes "123456" and
        // the trailing "7" is lost.
        QTest::newRow("dlouhe predcisli oriznuto zleva") << "1234567-1" << "123456-0000000001";
        QTest::newRow("priklad 19-123457") << "19-123457" << "000019-0000123457";
        QTest::newRow("priklad 123456789") << "123456789" << "000000-0123456789";
        // Prefix and base written without "-": the base is the last ten digits.
        QTest::newRow("11 cislic") << "35123456789" << "000003-5123456789";
        // Sixteen digits split into the first six as prefix ("190000") and the last ten as base
        // ("1234567899").
        QTest::newRow("16 cislic") << "1900001234567899" << "190000-1234567899";
        QTest::newRow("16 cislic s nulami") << "0000001234567899" << "000000-1234567899";
        QTest::newRow("bez pomlcky s kodem banky") << "1234567899/0800" << "000000-1234567899";
        // Padding counts code points, not UTF-16 units: each emoji fills one place, so the prefix
        // gets five zeros and the base nine.
        QTest::newRow("znaky mimo BMP") << "😀-😀" << "00000😀-000000000😀";
    }

    void normalizace()
    {
        QFETCH(QString, vstup);
        QFETCH(QString, vysledek);
        const QString normalni = NormalizujCisloUctu(vstup);
        QCOMPARE(normalni, vysledek);
        // Both callers rely on the shape whatever the input.
        QCOMPARE(QStringView(normalni).toUcs4().size(), 17);
        // Counting in code points, index 6 is always the separator, so the prefix occupies exactly
        // the first six places.
        QCOMPARE(QStringView(normalni).toUcs4().at(6), U'-');
    }

    void kontrola_data()
    {
        QTest::addColumn<QString>("vstup");
        QTest::addColumn<QString>("radek");

        // A well-formed 17-character number is echoed as given, followed by "je OK" or "je CHYBNÝ"
        // according to the digit check of the prefix and the base.
        QTest::newRow("bez predcisli OK") << "000000-1234567899" << "Účet 000000-1234567899 je OK";
        QTest::newRow("s predcislim OK") << "000035-1234567899" << "Účet 000035-1234567899 je OK";
        QTest::newRow("chybne predcisli") << "000036-1234567899" << "Účet 000036-1234567899 je CHYBNÝ";
        QTest::newRow("chybny zaklad") << "000000-1234567890" << "Účet 000000-1234567890 je CHYBNÝ";
        // A base of all zeros is reported as CHYBNÝ, with or without a prefix.
        QTest::newRow("nulovy zaklad") << "000000-0000000000" << "Účet 000000-0000000000 je CHYBNÝ";
        QTest::newRow("nulovy zaklad s predcislim") << "000035-0000000000" << "Účet 000035-0000000000 je CHYBNÝ";
        // The length is checked first, against 17 code points. The input is echoed unchanged, even
        // when it is empty, which leaves two spaces in the line.
        QTest::newRow("kratky") << "12345" << "Účet 12345 neodpovídá počet znaků, musí být 17";
        QTest::newRow("prazdny") << "" << "Účet  neodpovídá počet znaků, musí být 17";
        // A 17-character number with no dash anywhere gets the missing-separator message.
        QTest::newRow("bez pomlcky") << "00000001234567899"
                                     << "Účet 00000001234567899 nebyl nalezen znak oddělující oba členy čísla účtu";
        QTest::newRow("mezera v zakladu") << "000000-12345 7899" << "Účet 000000-12345 7899 obsahuje nepovolené znaky";
        QTest::newRow("pismeno v predcisli") << "00003a-1234567899" << "Účet 00003a-1234567899 obsahuje nepovolené znaky";
        QTest::newRow("lomitko") << "000035-00123/0800" << "Účet 000035-00123/0800 obsahuje nepovolené znaky";
        QTest::newRow("pomlcka jinde nez na 7") << "000001-00000002-3" << "Účet 000001-00000002-3 obsahuje nepovolené znaky";
        // A dash that is present but not at position 7 is reported as forbidden characters, not as
        // a missing separator.
        QTest::newRow("cislice misto pomlcky") << "0000001-234567899" << "Účet 0000001-234567899 obsahuje nepovolené znaky";
        // Only ASCII digits are allowed, so a digit from another script in the last place is
        // rejected.
        QTest::newRow("jina cislice nez ASCII") << "000000-123456789٩" << "Účet 000000-123456789٩ obsahuje nepovolené znaky";
        // A character outside the BMP counts once toward the 17, so the length check passes and
        // the character itself is rejected.
        QTest::newRow("znak mimo BMP se pocita jednou") << "000000-123456789😀" << "Účet 000000-123456789😀 obsahuje nepovolené znaky";
    }

    void kontrola()
    {
        QFETCH(QString, vstup);
        QFETCH(QString, radek);
        QCOMPARE(KontrolaCislaUctu(vstup), radek);
    }

    // The appending helpers used in large batches follow the shared ones.
    void pripojovani_data()
    {
        QTest::addColumn<QString>("text");
        // Each text is paired with every width in the loop below; the list covers empty, short,
        // whitespace-only, accented and surrogate-pair input.
        for (const char *text : {"", "7", "123", "1234567", " \t 12 \r\n", "\t\n", "Čáp", "a😀b", "😀😀😀", "\xED\xA0\x80"})
            QTest::newRow(text) << QString::fromUtf8(text);
        // The unpaired high surrogate is built from a QChar, because the UTF-8 rows above are
        // decoded by fromUtf8 and cannot yield one.
        QTest::newRow("osamely surrogat") << QString(QChar(0xD800)) + u'x';
    }

    void pripojovani()
    {
        QFETCH(QString, text);
        // Negative, zero, small and large widths are all compared, so the helpers must agree both
        // below and above each text's length.
        for (int sirka : {-1, 0, 1, 2, 3, 6, 10}) {
            // Starting from "x" checks that the Pripoj helpers append to the target's existing
            // contents and do not replace them.
            QString nuly = QStringLiteral("x");
            PripojNulyVlevo(nuly, text, sirka);
            QCOMPARE(nuly, u'x' + DoplnNulyVlevo(text, sirka));
            QString mezery = QStringLiteral("x");
            PripojMezeryVpravo(mezery, text, sirka);
            QCOMPARE(mezery, u'x' + DoplnMezeryVpravo(text, sirka));
            // The view variant must yield the same characters as the copying one for every width.
            QCOMPARE(PrvniZnakyPohled(text, sirka).toString(), PrvniZnaky(text, sirka));
        }
        QCOMPARE(OrizniPohled(text).toString(), Orizni(text));
    }

    void zprava()
    {
        TabulkaPlateb tabulka;
        // An empty table gives an empty report, with no heading and no line break.
        QCOMPARE(ZpravaKontrolyUctu(tabulka), QString());

        // Column 1 holds the account. The empty cell is normalized to all zeros and the spaces
        // around the second cell are trimmed before the check. The three equal cells each get
        // their own numbered line, with CRLF after every line.
        for (const char *ucet : {"", " \t35-1234567899  ", "1234567890", "1234567890", "1234567890"}) {
            const int r = tabulka.PridejRadek();
            tabulka.NastavBunku(1, r, QString::fromUtf8(ucet));
        }
        QCOMPARE(ZpravaKontrolyUctu(tabulka),
                 QStringLiteral("1. Účet 000000-0000000000 je CHYBNÝ\r\n"
                                "2. Účet 000035-1234567899 je OK\r\n"
                                "3. Účet 000000-1234567890 je CHYBNÝ\r\n"
                                "4. Účet 000000-1234567890 je CHYBNÝ\r\n"
                                "5. Účet 000000-1234567890 je CHYBNÝ\r\n"));
        // The report changes nothing in the table.
        QCOMPARE(tabulka.Bunka(1, 2), QStringLiteral(" \t35-1234567899  "));
    }

    // The report reads an account as the composer writes it: the part
    // before a "/" (the bank code), so "12345678990/0800" is not reported as
    // one account and paid as another.
    void zpravaCteUcetJakoSkladac()
    {
        TabulkaPlateb tabulka;
        // The accounts are a bank code after an 11-digit number, a padded form with a prefix, and
        // a plain base. The code and amount columns are filled so that the composer writes a
        // payment line for every row.
        for (const char *ucet : {"12345678990/0800", " 19-2000145399/0800 ", "2900123456"}) {
            const int r = tabulka.PridejRadek();
            tabulka.NastavBunku(1, r, QString::fromUtf8(ucet));
            tabulka.NastavBunku(2, r, QStringLiteral("0800"));
            tabulka.NastavBunku(3, r, QStringLiteral("1,00"));
        }
        QStringList soubor;
        // The callback collects each line the composer emits, using default-constructed settings.
        VytvorABO(QDate(2026, 12, 13), TINI{}, tabulka, [&](const QString &radek) { soubor << radek; });
        // SkipEmptyParts drops the empty piece after the final CRLF, leaving one entry per row.
        const QStringList zprava = ZpravaKontrolyUctu(tabulka).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(zprava.size(), 3);
        for (int r = 1; r <= 3; ++r) {
            // In this output the payment for row r sits at index r + 2, and its first 17
            // characters are the account exactly as written.
            const QString zapsany = soubor.at(r + 2).left(17);
            QCOMPARE(zprava.at(r - 1), QStringLiteral("%1. ").arg(r) + KontrolaCislaUctu(zapsany));
        }
        // Row 1 shows the split: the first of the 11 digits becomes the prefix "000001", and the
        // bank code plays no part.
        QCOMPARE(soubor.at(3).left(17), QStringLiteral("000001-2345678990"));
        // Row 2 is trimmed and stripped of "/0800" before the check, so its report matches the
        // written account.
        QCOMPARE(zprava.at(1), QStringLiteral("2. Účet 000019-2000145399 je OK"));
    }

    // A control character inside a number is echoed as a space: each row
    // keeps one line of the report, whatever the cell holds.
    void zpravaBezZalomeni_data()
    {
        QTest::addColumn<QString>("ucet");
        QTest::addColumn<QString>("radek");

        // The base "12345\n67899" has eleven characters, so only its first ten are kept, and the
        // newline is echoed as a space: "12345 6789".
        QTest::newRow("zalomeni") << QStringLiteral("35-12345\n67899") << "1. Účet 000035-12345 6789 obsahuje nepovolené znaky";
        // CR and LF each become one space: "12345\r\n678" is ten characters and is echoed as
        // "12345  678".
        QTest::newRow("CR LF") << QStringLiteral("35-12345\r\n678") << "1. Účet 000035-12345  678 obsahuje nepovolené znaky";
        // The base "123", the line separator and "4567" make eight characters, padded to "00123
        // 4567".
        QTest::newRow("oddelovac radku") << QString::fromUtf16(u"35-123\u20284567") << "1. Účet 000035-00123 4567 obsahuje nepovolené znaky";
        // With no dash the whole text is the base: seven code points padded to "0001 2 345", with
        // each noncharacter shown as a space.
        QTest::newRow("neznaky") << QString::fromUtf16(u"1\uFDD02\uFDD1345")
                                 << "1. Účet 000000-0001 2 345 obsahuje nepovolené znaky";
        // The non-BMP noncharacter counts as one code point, so five code points are padded to
        // "0000012 34".
        QTest::newRow("neznak mimo BMP") << QString::fromUcs4(U"12\U0001FFFE34")
                                         << "1. Účet 000000-0000012 34 obsahuje nepovolené znaky";
        QTest::newRow("C1") << QString::fromUtf16(u"12\u008534") << "1. Účet 000000-0000012 34 obsahuje nepovolené znaky";
    }

    void zpravaBezZalomeni()
    {
        QFETCH(QString, ucet);
        QFETCH(QString, radek);
        TabulkaPlateb tabulka;
        for (int i = 0; i < 2; ++i)
            tabulka.NastavBunku(1, tabulka.PridejRadek(), ucet);
        QString druhy = radek;
        // Swapping only the first character works because both row numbers are a single digit.
        druhy[0] = u'2';
        QCOMPARE(ZpravaKontrolyUctu(tabulka), radek + QStringLiteral("\r\n") + druhy + QStringLiteral("\r\n"));
    }
};

// Runs the slots under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestUcty)
#include "test_ucty.moc"
