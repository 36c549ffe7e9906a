/*
 * Data-driven Qt tests of IniSoubor, which is built from raw bytes with ZObsahu, read by section
 * and key, and written back as the exact bytes Obsah returns. Every reading case is also
 * re-encoded as UTF-16 LE with a byte-order mark and must give the same optional result, and
 * reading must leave the bytes untouched. Writing cases check that foreign lines, comments, line
 * endings and the file's encoding are kept. They also pin where new keys and sections go and how
 * values are quoted so they read back the same. Encoding cases cover byte-order marks, the
 * windows-1250 fallback and truncated trailing characters.
 */
#include "settings/IniSoubor.h"

#include <QStringEncoder>
#include <QTest>

namespace {
// The section every case reads and writes; the rows "velka pismena" and "mala pismena" show the
// lookup ignores the case of section and key names.
const QString K = QStringLiteral("Konfigurace");

// Writes each UTF-16 code unit as two bytes with no mark, low byte first when le is set: 'A'
// (0x0041) gives 41 00, else 00 41. Characters outside the BMP arrive as two surrogate units
// because QString is iterated by code unit.
QByteArray Utf16(const QString &text, bool le)
{
    QByteArray bajty;
    for (const QChar c : text) {
        const char nizsi = char(c.unicode() & 0xFF);
        const char vyssi = char(c.unicode() >> 8);
        bajty.append(le ? nizsi : vyssi);
        bajty.append(le ? vyssi : nizsi);
    }
    return bajty;
}

// The line ending expected when the file starts empty and has no ending of its own to copy: CRLF
// on Windows, LF elsewhere.
QByteArray NovyRadek()
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}
} // namespace

class TestIni : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the raw file, the key looked up in K, whether it is found, and the expected value.
    // Together the rows fix the reading rules: names match ignoring case, surrounding blanks are
    // trimmed, one matching pair of quotes is stripped, the value runs from the first '=', and the
    // first match wins.
    void cteni_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("klic");
        QTest::addColumn<bool>("nalezen");
        QTest::addColumn<QString>("hodnota");

        QTest::newRow("prosta") << QByteArray("[Konfigurace]\nNazevBanky=KB\n") << "NazevBanky" << true << "KB";
        QTest::newRow("velka pismena") << QByteArray("[KONFIGURACE]\nNAZEVBANKY=KB") << "NazevBanky" << true << "KB";
        QTest::newRow("mala pismena") << QByteArray("[konfigurace]\r\nnazevbanky=KB\r\n") << "NazevBanky" << true
                                      << "KB";
        // The control bytes \x01 after the key and \x1f after the value are trimmed like spaces,
        // while the inner space in "KB a.s." stays.
        QTest::newRow("mezery a ridici znaky") << QByteArray("  [ Konfigurace ]\t\n \t NazevBanky\x01 =  \tKB a.s. \x1f\r\n")
                                               << "NazevBanky" << true << "KB a.s.";
        QTest::newRow("uvozovky") << QByteArray("[Konfigurace]\nAdresa=\"  Praha 1 \"") << "Adresa" << true
                                  << "  Praha 1 ";
        QTest::newRow("apostrofy") << QByteArray("[Konfigurace]\nAdresa= 'Brno' ") << "Adresa" << true << "Brno";
        // Quotes of different kinds do not pair up, so both stay in the value; a lone quote is
        // likewise kept as it stands.
        QTest::newRow("ruzne uvozovky") << QByteArray("[Konfigurace]\nAdresa=\"Brno'") << "Adresa" << true
                                        << "\"Brno'";
        QTest::newRow("jedna uvozovka") << QByteArray("[Konfigurace]\nAdresa=\"") << "Adresa" << true << "\"";
        QTest::newRow("prazdne uvozovky") << QByteArray("[Konfigurace]\nAdresa=\"\"") << "Adresa" << true << "";
        // Only the outer pair is removed, so the doubled quotes leave one pair around x.
        QTest::newRow("jen jedna dvojice") << QByteArray("[Konfigurace]\nAdresa=\"\"x\"\"") << "Adresa" << true
                                           << "\"x\"";
        QTest::newRow("prazdna hodnota") << QByteArray("[Konfigurace]\nNazevBanky=\nAdresa=x") << "NazevBanky"
                                         << true << "";
        QTest::newRow("rovnitko v hodnote") << QByteArray("[Konfigurace]\nAdresa=a=b; c") << "Adresa" << true
                                            << "a=b; c";
        QTest::newRow("utf-8") << QByteArray("[Konfigurace]\nAdresa=Ústí nad Labem") << "Adresa" << true
                               << "Ústí nad Labem";
        // A bare CR also ends a line; the key in [Jina] is skipped and the value comes from the
        // later K section.
        QTest::newRow("jen CR") << QByteArray("[Jina]\rAdresa=x\r[Konfigurace]\rAdresa=y\r") << "Adresa" << true
                                << "y";
        QTest::newRow("prvni vyhrava") << QByteArray("[Konfigurace]\nAdresa=a\nADRESA=b") << "Adresa" << true << "a";
        // The first K section has no Adresa, so the search goes on into the later section of the
        // same name, with other sections between them.
        QTest::newRow("druha sekce stejneho jmena")
            << QByteArray("[Konfigurace]\nA=1\n[Jina]\nAdresa=x\n[konfigurace]\nAdresa=y") << "Adresa" << true << "y";
        QTest::newRow("jina sekce") << QByteArray("[Jina]\nAdresa=x\n") << "Adresa" << false << "";
        QTest::newRow("pred sekci") << QByteArray("Adresa=x\n[Konfigurace]\nA=1") << "Adresa" << false << "";
        QTest::newRow("komentar") << QByteArray("[Konfigurace]\n;Adresa=x\n# Adresa=y") << "Adresa" << false << "";
        // A header followed by more text is not taken as the K section, so the key under it is not
        // found.
        QTest::newRow("sekce s komentarem za") << QByteArray("[Konfigurace] ;x\nAdresa=x") << "Adresa" << false << "";
        QTest::newRow("prazdny soubor") << QByteArray() << "Adresa" << false << "";
        QTest::newRow("radek bez rovnitka") << QByteArray("[Konfigurace]\nAdresa\n") << "Adresa" << false << "";
    }

    void cteni()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, klic);
        QFETCH(bool, nalezen);
        QFETCH(QString, hodnota);

        // Each row is parsed once; the checks below must all agree on the same object.
        const IniSoubor ini = IniSoubor::ZObsahu(obsah);
        const auto precteno = ini.Hodnota(K, klic);
        QCOMPARE(precteno.has_value(), nalezen);
        if (nalezen)
            QCOMPARE(*precteno, hodnota);
        // CtiText gives its default exactly when Hodnota finds nothing, so an empty found value
        // stays empty rather than "vychozi".
        QCOMPARE(ini.CtiText(K, klic, QStringLiteral("vychozi")), nalezen ? hodnota : QStringLiteral("vychozi"));
        // Reading never changes a byte.
        QCOMPARE(ini.Obsah(), obsah);

        // The same text in UTF-16 reads the same.
        const IniSoubor utf16 = IniSoubor::ZObsahu("\xFF\xFE" + Utf16(QString::fromUtf8(obsah), true));
        // The whole optional is compared, so presence and value must both match the UTF-8 reading.
        QCOMPARE(utf16.Hodnota(K, klic), precteno);
    }

    // Each row's line goes into the K section. CtiCislo accepts only a whole decimal int after
    // trimming and unquoting; "12abc", "1,5", "0x10" and 2147483648 fall back to 42. In these rows
    // CtiLogickou is true exactly when the value begins with '1' ("12abc", "1,5", "10"), so
    // "true", "-7" and 2147483647 read false, and an empty or blank value gives the default.
    void cislaALogicke_data()
    {
        QTest::addColumn<QByteArray>("radek");
        QTest::addColumn<int>("cislo");
        QTest::addColumn<bool>("logicka");

        // Defaults in this table: 42 and true.
        QTest::newRow("chybi") << QByteArray("Jiny=1") << 42 << true;
        QTest::newRow("prazdna") << QByteArray("X=") << 42 << true;
        QTest::newRow("jen mezery") << QByteArray("X=   ") << 42 << true;
        QTest::newRow("0") << QByteArray("X=0") << 0 << false;
        QTest::newRow("1") << QByteArray("X=1") << 1 << true;
        QTest::newRow("zaporne") << QByteArray("X=-7") << -7 << false;
        QTest::newRow("v uvozovkach") << QByteArray("X=\"1\"") << 1 << true;
        QTest::newRow("true") << QByteArray("X=true") << 42 << false;
        QTest::newRow("pismena") << QByteArray("X=abc") << 42 << false;
        QTest::newRow("cislo a pismena") << QByteArray("X=12abc") << 42 << true;
        QTest::newRow("desetinne") << QByteArray("X=1,5") << 42 << true;
        QTest::newRow("sestnactkove") << QByteArray("X=0x10") << 42 << false;
        QTest::newRow("nejvetsi") << QByteArray("X=2147483647") << 2147483647 << false;
        QTest::newRow("pretekle") << QByteArray("X=2147483648") << 42 << false;
        QTest::newRow("10") << QByteArray("X=10") << 10 << true;
    }

    void cislaALogicke()
    {
        QFETCH(QByteArray, radek);
        QFETCH(int, cislo);
        QFETCH(bool, logicka);

        const IniSoubor ini = IniSoubor::ZObsahu("[Konfigurace]\n" + radek + "\n");
        QCOMPARE(ini.CtiCislo(K, QStringLiteral("X"), 42), cislo);
        QCOMPARE(ini.CtiLogickou(K, QStringLiteral("X"), true), logicka);
    }

    // An existing key, here written as "  adresa = ..." with spaces and quotes, is replaced by a
    // whole new line using the key's given spelling. New keys go after the section's last key
    // line, before the comment and blank line that lead into the next section. An unknown section
    // is appended at the end after a blank line. All other lines, including the non-UTF-8 bytes in
    // [Posledni], stay byte for byte with their CRLF endings.
    void zapisZachovaCiziObsah()
    {
        const QByteArray puvodni = "; nastaveni programu\r\n"
                                   "[Jina]\r\n"
                                   "Adresa=cizi\r\n"
                                   "\r\n"
                                   "[KONFIGURACE]\r\n"
                                   "  adresa = \"stara\"  \r\n"
                                   "Vlastni=ponechat\r\n"
                                   "; komentar k dalsi sekci\r\n"
                                   "\r\n"
                                   "[Posledni]\r\n"
                                   "Neplatne=\xff\xfe\r\n";
        IniSoubor ini = IniSoubor::ZObsahu(puvodni);
        ini.ZapisText(K, QStringLiteral("Adresa"), QStringLiteral("Nová 1"));
        ini.ZapisCislo(K, QStringLiteral("DruhDat"), 1);
        ini.ZapisLogickou(K, QStringLiteral("ZpravaProPrijemce"), false);
        // A section that is not in the file, created by the same write call.
        ini.ZapisText(QStringLiteral("Uplne nova"), QStringLiteral("Klic"), QStringLiteral("x"));

        const QByteArray ocekavano = "; nastaveni programu\r\n"
                                     "[Jina]\r\n"
                                     "Adresa=cizi\r\n"
                                     "\r\n"
                                     "[KONFIGURACE]\r\n"
                                     "Adresa=Nov\xe1 1\r\n" // the file is no UTF-8: windows-1250
                                     "Vlastni=ponechat\r\n"
                                     "DruhDat=1\r\n"
                                     "ZpravaProPrijemce=0\r\n"
                                     "; komentar k dalsi sekci\r\n"
                                     "\r\n"
                                     "[Posledni]\r\n"
                                     "Neplatne=\xff\xfe\r\n"
                                     "\r\n"
                                     "[Uplne nova]\r\n"
                                     "Klic=x\r\n";
        QCOMPARE(ini.Obsah(), ocekavano);
    }

    // An empty file takes the platform ending; otherwise the file's own ending is copied. A last
    // line without an ending gets one before new lines follow, but when the keys are appended
    // inside that unterminated section, the file still ends without an ending after "B=1". Logical
    // true is written as 1.
    void zapisDoNovehoSouboru_data()
    {
        QTest::addColumn<QByteArray>("puvodni");
        QTest::addColumn<QByteArray>("ocekavano");

        const QByteArray n = NovyRadek();
        QTest::newRow("prazdny") << QByteArray() << "[Konfigurace]" + n + "A=x" + n + "B=1" + n;
        QTest::newRow("bez konce radku") << QByteArray("[Jina]\nC=3")
                                         << QByteArray("[Jina]\nC=3\n\n[Konfigurace]\nA=x\nB=1\n");
        QTest::newRow("sekce bez konce radku") << QByteArray("[Konfigurace]\nC=3")
                                               << QByteArray("[Konfigurace]\nC=3\nA=x\nB=1");
        QTest::newRow("jen hlavicka") << QByteArray("[Konfigurace]\r\n")
                                      << QByteArray("[Konfigurace]\r\nA=x\r\nB=1\r\n");
    }

    void zapisDoNovehoSouboru()
    {
        QFETCH(QByteArray, puvodni);
        QFETCH(QByteArray, ocekavano);
        IniSoubor ini = IniSoubor::ZObsahu(puvodni);
        ini.ZapisText(K, QStringLiteral("A"), QStringLiteral("x"));
        ini.ZapisLogickou(K, QStringLiteral("B"), true);
        QCOMPARE(ini.Obsah(), ocekavano);
    }

    // Columns: the value written, the exact line expected in the file, and the value read back.
    // Double quotes are added when the value has blanks at its ends or would lose its own outer
    // quotes or apostrophes on reading; a quote in the middle is written bare.
    void zapsaneSePrectouStejne_data()
    {
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<QByteArray>("radek");
        QTest::addColumn<QString>("prectena");

        QTest::newRow("prosty text") << "FIO banka" << QByteArray("X=FIO banka") << "FIO banka";
        QTest::newRow("prazdny") << "" << QByteArray("X=") << "";
        // The file is plain ASCII and so taken as UTF-8, which is why the accented letter is
        // written as its two UTF-8 bytes.
        QTest::newRow("carka") << "Praha 1, Dlouhá 5" << QByteArray("X=Praha 1, Dlouh\xc3\xa1 5")
                               << "Praha 1, Dlouhá 5";
        QTest::newRow("uvozovky kolem") << "\"ABC\"" << QByteArray("X=\"\"ABC\"\"") << "\"ABC\"";
        QTest::newRow("apostrofy kolem") << "'A'" << QByteArray("X=\"'A'\"") << "'A'";
        QTest::newRow("uvozovka uvnitr") << "A\"B" << QByteArray("X=A\"B") << "A\"B";
        QTest::newRow("mezery kolem") << " A " << QByteArray("X=\" A \"") << " A ";
        // A line break would end the line and could plant a key of its own.
        QTest::newRow("konec radku") << "A\r\nDruhDat=5" << QByteArray("X=A  DruhDat=5") << "A  DruhDat=5";
    }

    void zapsaneSePrectouStejne()
    {
        QFETCH(QString, hodnota);
        QFETCH(QByteArray, radek);
        QFETCH(QString, prectena);

        // The file uses LF, so the expected line is followed by "\n"; the round trip then checks
        // that reading undoes exactly what writing did.
        IniSoubor ini = IniSoubor::ZObsahu("[Konfigurace]\n");
        ini.ZapisText(K, QStringLiteral("X"), hodnota);
        QCOMPARE(ini.Obsah(), "[Konfigurace]\n" + radek + "\n");
        const IniSoubor znovu = IniSoubor::ZObsahu(ini.Obsah());
        QCOMPARE(znovu.CtiText(K, QStringLiteral("X"), QStringLiteral("vychozi")), prectena);
        // The text after the replaced line break must stay inside X's value, not become a key of
        // its own.
        QVERIFY(!znovu.Hodnota(K, QStringLiteral("DruhDat")).has_value());
    }

    // Columns: the bytes put in front of the text, the expected Kodovani stored as int, and the
    // codec name used to encode the text. UTF-8 with no mark is chosen because the text decodes as
    // UTF-8.
    void kodovani_data()
    {
        QTest::addColumn<QByteArray>("znacka");
        QTest::addColumn<int>("kodovani");
        QTest::addColumn<QByteArray>("nazev");

        using K = IniSoubor::Kodovani;
        QTest::newRow("UTF-8 bez znacky") << QByteArray() << int(K::Utf8) << QByteArray("UTF-8");
        QTest::newRow("UTF-8 se znackou") << QByteArray("\xEF\xBB\xBF") << int(K::Utf8) << QByteArray("UTF-8");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << int(K::Utf16LE) << QByteArray("UTF-16LE");
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << int(K::Utf16BE) << QByteArray("UTF-16BE");
        // This mark begins with the same FF FE as UTF-16 LE, so the row pins that the four-byte
        // mark is told apart. The length 4 is given because the zero bytes would otherwise end the
        // char* literal early.
        QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\x00\x00", 4) << int(K::Utf32LE) << QByteArray("UTF-32LE");
        QTest::newRow("UTF-32 BE") << QByteArray("\x00\x00\xFE\xFF", 4) << int(K::Utf32BE) << QByteArray("UTF-32BE");
        // No mark and no valid UTF-8: a file of an older Windows program.
        QTest::newRow("windows-1250") << QByteArray() << int(K::Windows1250) << QByteArray("windows-1250");
    }

    void kodovani()
    {
        QFETCH(QByteArray, znacka);
        QFETCH(int, kodovani);
        QFETCH(QByteArray, nazev);

        // nota adds a character outside the BMP, which tests surrogate pairs in every encoding
        // except windows-1250.
        const auto druh = IniSoubor::Kodovani(kodovani);
        // The code page has no musical symbol.
        const QString nota = druh == IniSoubor::Kodovani::Windows1250 ? QString() : QStringLiteral(" 𝄞");
        // Stateless keeps no state between calls, so both texts are encoded the same way and any
        // mark comes only from znacka.
        auto zakoduj = [&](const QString &text) {
            QStringEncoder koder(nazev.constData(), QStringConverter::Flag::Stateless);
            return QByteArray(koder.encode(text));
        };
        const QString text = QStringLiteral("; Účetní") + nota + QStringLiteral("\r\n[Konfigurace]\r\nAdresa=Žďár nad Sázavou\r\n");
        IniSoubor ini = IniSoubor::ZObsahu(znacka + zakoduj(text));
        // The kind is compared as int like the table column, and MaZnackuPoradi must be true
        // exactly for the rows that carry a mark.
        QCOMPARE(int(ini.KodovaniSouboru()), kodovani);
        QCOMPARE(ini.MaZnackuPoradi(), !znacka.isEmpty());
        QCOMPARE(ini.CtiText(K, QStringLiteral("Adresa"), {}), QStringLiteral("Žďár nad Sázavou"));

        // Writing must keep both the encoding and the mark: the replaced line and the appended key
        // end up in the same encoding, with the file's CRLF.
        ini.ZapisText(K, QStringLiteral("Adresa"), QStringLiteral("Čáslav"));
        ini.ZapisText(K, QStringLiteral("NazevKlienta"), QStringLiteral("Řepa") + nota);
        const QString ocekavano = QStringLiteral("; Účetní") + nota
            + QStringLiteral("\r\n[Konfigurace]\r\nAdresa=Čáslav\r\nNazevKlienta=Řepa") + nota + QStringLiteral("\r\n");
        QCOMPARE(ini.Obsah(), znacka + zakoduj(ocekavano));
    }

    // Values that replace the only bytes that were no UTF-8, written in the
    // code page as bytes that happen to be UTF-8 ("ÚŽ" is DA 8E): the file
    // becomes UTF-8 rather than be read otherwise next time.
    void windows1250KteryBySeZdalUtf8()
    {
        // The lone byte E1 is not valid UTF-8, so the file is read as windows-1250.
        IniSoubor ini = IniSoubor::ZObsahu("[Konfigurace]\r\nNazevKlienta=Nov\xE1k\r\n");
        QCOMPARE(int(ini.KodovaniSouboru()), int(IniSoubor::Kodovani::Windows1250));
        // The new value replaces the only non-UTF-8 byte, so the whole file is written as UTF-8.
        ini.ZapisText(K, QStringLiteral("NazevKlienta"), QStringLiteral("ÚŽAS"));
        QCOMPARE(ini.Obsah(), QStringLiteral("[Konfigurace]\r\nNazevKlienta=ÚŽAS\r\n").toUtf8());
        // Reading the result again must give the same text, which would fail if the code-page
        // bytes DA 8E were kept.
        QCOMPARE(IniSoubor::ZObsahu(ini.Obsah()).CtiText(K, QStringLiteral("NazevKlienta"), {}), QStringLiteral("ÚŽAS"));

        // Still bytes of the code page elsewhere: it stays windows-1250.
        IniSoubor zustane = IniSoubor::ZObsahu("[Konfigurace]\r\nNazevKlienta=Nov\xE1k\r\n[Jina]\r\nX=\xE1\r\n");
        // The E1 byte under [Jina] still rules out UTF-8, so the new value goes in as the
        // code-page bytes DA 8E.
        zustane.ZapisText(K, QStringLiteral("NazevKlienta"), QStringLiteral("ÚŽAS"));
        QCOMPARE(zustane.Obsah(), QByteArray("[Konfigurace]\r\nNazevKlienta=\xDA\x8E" "AS\r\n[Jina]\r\nX=\xE1\r\n"));
    }

    // A cut last character of UTF-32 reads as one that cannot be read, and a
    // code point beyond Unicode as well; neither stops the reading.
    void necelyZnakUtf32()
    {
        // The three trailing bytes "x\0\0" are one short of a UTF-32 unit, so the value reads as
        // "1" followed by U+FFFD.
        QStringEncoder koder("UTF-32LE", QStringConverter::Flag::Stateless);
        const QByteArray text = koder.encode(QStringLiteral("[Konfigurace]\nA=1"));
        IniSoubor ini = IniSoubor::ZObsahu(QByteArray("\xFF\xFE\x00\x00", 4) + text + QByteArray("x\0\0", 3));
        QCOMPARE(ini.CtiText(K, QStringLiteral("A"), {}), QStringLiteral("1\uFFFD"));
        ini.ZapisText(K, QStringLiteral("B"), QStringLiteral("2"));
        // After the write, the partial unit is gone: the file ends right after "B=2", with no
        // ending, just as the original had none.
        const QByteArray po = koder.encode(QStringLiteral("[Konfigurace]\nA=1\nB=2"));
        QCOMPARE(ini.Obsah(), QByteArray("\xFF\xFE\x00\x00", 4) + po);

        QStringEncoder be("UTF-32BE", QStringConverter::Flag::Stateless);
        const QByteArray zacatek = be.encode(QStringLiteral("[Konfigurace]\nA="));
        // The unit 0x00110000 lies above the largest code point 0x10FFFF, so it reads as U+FFFD.
        const IniSoubor mimo = IniSoubor::ZObsahu(QByteArray("\x00\x00\xFE\xFF", 4) + zacatek
                                                  + QByteArray("\x00\x11\x00\x00", 4));
        QCOMPARE(mimo.CtiText(K, QStringLiteral("A"), {}), QStringLiteral("\uFFFD"));
    }

    // Half a character at the end is read as one that cannot be read, not
    // dropped without a trace.
    void lichyBajtUtf16()
    {
        // The single trailing byte "x" is half of a UTF-16 unit; it reads as U+FFFD and is dropped
        // once the file is written back.
        IniSoubor ini = IniSoubor::ZObsahu("\xFF\xFE" + Utf16(QStringLiteral("[Konfigurace]\nA=1"), true) + "x");
        QCOMPARE(ini.CtiText(K, QStringLiteral("A"), {}), QStringLiteral("1\uFFFD"));
        ini.ZapisText(K, QStringLiteral("B"), QStringLiteral("2"));
        QCOMPARE(ini.Obsah(), "\xFF\xFE" + Utf16(QStringLiteral("[Konfigurace]\nA=1\nB=2"), true));
    }
};

// Runs the tests without creating any application object, since IniSoubor works only on bytes in
// memory.
QTEST_APPLESS_MAIN(TestIni)
#include "test_ini.moc"
