/*
 * Tests the Czech account helpers. IbanUctu turns an account text and a bank code into an IBAN, or
 * into an empty string when it refuses them. IbanProTisk groups an IBAN for printing. PrectiUcet
 * splits an account into parts, and ZkontrolujCislice judges its check digits. Each data function
 * feeds rows to the test function of the same name through QFETCH, so their column names and types
 * must match. The kontrolaCislic test also requires that the QString reading and the UTF-8 reading
 * of one text give equal results.
 */
#include "accounts/CteniUctu.h"
#include "accounts/Iban.h"

#include <QTest>

class TestIban : public QObject
{
    Q_OBJECT

private slots:
    // An empty expected IBAN means IbanUctu must refuse the input; every other row expects the
    // full 24-character result.
    void iban_data()
    {
        QTest::addColumn<QString>("ucet");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("iban");

        // Published by the banks.
        QTest::newRow("Česká spořitelna") << "19-2000145399" << "0800" << "CZ6508000000192000145399";
        QTest::newRow("ČNB, registr IBAN") << "178124-4159" << "0710" << "CZ6907101781240000004159";
        // Computed once with Python's integers:
        //   bban = f"{kod:04d}{predcisli:06d}{zaklad:010d}"
        //   f"CZ{98 - int(bban + '123500') % 97:02d}{bban}"
        QTest::newRow("py 1") << "6469422005" << "8330" << "CZ0683300000006469422005";
        QTest::newRow("py 2") << "206420-8592580884" << "3030" << "CZ1030302064208592580884";
        QTest::newRow("py 3") << "72573-1458774774" << "5500" << "CZ1355000725731458774774";
        QTest::newRow("py 4") << "2953889944" << "0300" << "CZ9303000000002953889944";
        QTest::newRow("py 5") << "2309162728" << "4000" << "CZ2540000000002309162728";
        QTest::newRow("py 6") << "3949690232" << "6210" << "CZ2962100000003949690232";
        // A three-digit bank code is padded with a zero: 800 appears as 0800 in the IBAN.
        QTest::newRow("py 7 kod bez nul") << "9702225774" << "800" << "CZ2808000000009702225774";
        QTest::newRow("py 8") << "6800643626" << "4000" << "CZ1040000000006800643626";
        QTest::newRow("py 9") << "5818180645" << "8330" << "CZ3083300000005818180645";
        QTest::newRow("py 10") << "1268757869" << "4000" << "CZ0540000000001268757869";
        // Forms the composer writes alike give one IBAN.
        QTest::newRow("predcisli a zaklad dohromady") << "2064208592580884" << "3030" << "CZ1030302064208592580884";
        QTest::newRow("lomitko a mezery") << " 19-2000145399/0800 " << " 0800 " << "CZ6508000000192000145399";
        // Zeros in front are allowed only within the field widths: the prefix 000019 fits in six
        // digits, but a base written with 13 digits is refused.
        QTest::newRow("nuly vlevo") << "000019-0002000145399" << "0800" << "";
        QTest::newRow("nuly v predcisli") << "000019-2000145399" << "0800" << "CZ6508000000192000145399";

        // No IBAN for an account that is not one.
        QTest::newRow("chybne predcisli") << "18-2000145399" << "0800" << "";
        QTest::newRow("chybny zaklad") << "19-2000145398" << "0800" << "";
        QTest::newRow("zaklad z nul") << "0" << "0800" << "";
        QTest::newRow("prazdny") << "" << "0800" << "";
        QTest::newRow("pismena") << "19-20001453a9" << "0800" << "";
        // A seven-digit prefix and 17 undivided digits both go past the six and sixteen digits
        // that the form allows.
        QTest::newRow("dlouhe predcisli") << "1234567-2000145399" << "0800" << "";
        QTest::newRow("17 cislic") << "12345672000145399" << "0800" << "";
        QTest::newRow("kod z pismen") << "19-2000145399" << "08a0" << "";
        QTest::newRow("kod prazdny") << "19-2000145399" << "" << "";
        QTest::newRow("kod dlouhy") << "19-2000145399" << "08000" << "";
    }

    void iban()
    {
        QFETCH(QString, ucet);
        QFETCH(QString, kod);
        QFETCH(QString, iban);
        QCOMPARE(IbanUctu(ucet, kod), iban);
    }

    void tisk()
    {
        // The IBAN is cut into groups of four joined by single spaces; with 24 characters the last
        // group is full.
        QCOMPARE(IbanProTisk(u"CZ6508000000192000145399"), QStringLiteral("CZ65 0800 0000 1920 0014 5399"));
        QCOMPARE(IbanProTisk(u""), QString());
    }

    void kontrolaCislic_data()
    {
        QTest::addColumn<QString>("ucet");
        QTest::addColumn<int>("vysledek"); // KontrolaCislic, -1: no account form
        QTest::newRow("platny") << "35-1234567899" << int(KontrolaCislic::Plati);
        QTest::newRow("bez predcisli") << "1234567899" << int(KontrolaCislic::Plati);
        QTest::newRow("chybne predcisli") << "36-1234567899" << int(KontrolaCislic::ChybnePredcisli);
        QTest::newRow("chybny zaklad") << "1234567890" << int(KontrolaCislic::ChybnyZaklad);
        QTest::newRow("nuly") << "000000-0000000000" << int(KontrolaCislic::NulovyZaklad);
        QTest::newRow("predcisli a nuly") << "35-0" << int(KontrolaCislic::NulovyZaklad);
        // A slash and a bank code after the account do not stop the parse.
        QTest::newRow("se slovem") << "35-1234567899/0800" << int(KontrolaCislic::Plati);
        // A second dash, a dash with no prefix, a space inside the number, or a slash with no
        // account in front each give no parts.
        QTest::newRow("dvojita pomlcka") << "1-2-3" << -1;
        QTest::newRow("bez predcisli s pomlckou") << "-1234567899" << -1;
        QTest::newRow("mezera uvnitr") << "35 1234567899" << -1;
        QTest::newRow("jen lomitko") << "/0800" << -1;
    }

    void kontrolaCislic()
    {
        QFETCH(QString, ucet);
        QFETCH(int, vysledek);
        // A text that is not an account form gives no parts, which is what the -1 rows expect;
        // only parts that were read are passed to ZkontrolujCislice.
        const std::optional<CastiUctu> casti = PrectiUcet(ucet);
        QCOMPARE(casti.has_value(), vysledek >= 0);
        if (casti)
            QCOMPARE(int(ZkontrolujCislice(*casti)), vysledek);
        // The UTF-8 road reads the same.
        const QByteArray utf8 = ucet.toUtf8();
        // Comparing the two optionals checks both the empty case and the parts, so the byte
        // reading must refuse exactly what the QString reading refuses.
        QCOMPARE(PrectiUcet(Pohled(QByteArrayView(utf8))), casti);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIban)
#include "test_iban.moc"
