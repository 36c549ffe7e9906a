// Hostile and broken inputs from tests/data/bad: each reader of outside input
// either loads what the list of expected outcomes says or ends with a Czech
// message that names its source; never a crash, a hang or a stray row.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "import/VlozText.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "NacteniVstupu.h"

namespace {

const QString Korpus = QStringLiteral(VELMORA_TESTDATA "/bad");

struct Pripad
{
    QString soubor;
    QString cteni;
    int radku = -1; // -1: not checked
    QString vysledek;
    QString podrobnost;
    QString vada; // a known fault: the case is expected to fail
};

QList<Pripad> NactiSeznam()
{
    QList<Pripad> pripady;
    const QString text = QString::fromUtf8(Precti(Korpus + QStringLiteral("/ocekavani.txt")));
    for (const QString &radek : text.split(u'\n')) {
        if (radek.trimmed().isEmpty() || radek.startsWith(u'#'))
            continue;
        const QStringList pole = radek.split(u'\t');
        if (pole.size() < 4)
            qFatal("bad line in ocekavani.txt: %s", qPrintable(radek));
        pripady.append(Pripad{pole[0], pole[1], pole[2] == u"-" ? -1 : pole[2].toInt(), pole[3],
                              pole.value(4), pole.value(5)});
    }
    return pripady;
}

QString Hodnota(const TINI &ini, const QString &klic)
{
    if (klic == u"NazevBanky") return ini.NazevBanky;
    if (klic == u"Adresa") return ini.Adresa;
    if (klic == u"NazevKlienta") return ini.NazevKlienta;
    if (klic == u"CisloUctu") return ini.CisloUctu;
    if (klic == u"SmerovyKod") return ini.SmerovyKod;
    if (klic == u"DruhDat") return QString::number(ini.DruhDat);
    if (klic == u"ZpravaProPrijemce") return ini.ZpravaProPrijemce ? QStringLiteral("1") : QStringLiteral("0");
    qFatal("unknown key %s", qPrintable(klic));
}

// Whatever a reader let through must still be a sound table: amounts in
// the normal form, nothing read from outside the file.
void OverTabulku(const TabulkaPlateb &tabulka)
{
    static const QRegularExpression castka(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const TPolozka p = tabulka.Polozka(r);
        QVERIFY2(p.Castka.isEmpty() || castka.match(p.Castka).hasMatch(), qPrintable(p.Castka));
        for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s)
            QVERIFY(!p.Pole(s).contains(QLatin1String("root:")));
    }
}

// Loads the settings from `slozka`, saves them and loads them again; a
// second record, full of what a writer might get wrong, must survive too.
void OverNastaveni(const QString &slozka, TINI &nactene)
{
    const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);
    nactene = NactiNastaveni(slozka);
    UlozNastaveni(slozka, nactene);
    const QByteArray ulozeno = Precti(cesta);
    QCOMPARE(NactiNastaveni(slozka), nactene);
    UlozNastaveni(slozka, nactene);
    QCOMPARE(Precti(cesta), ulozeno); // saving the same values changes nothing

    // A zero-width no-break space in front must not pass for a byte-order mark.
    const TINI jine{QStringLiteral(" \"Banka\" "), QStringLiteral("Dlouhá 1\tPraha ="),
                    QStringLiteral("\uFEFF'Žluťoučký kůň'"), QStringLiteral("[Konfigurace]"), QStringLiteral(";0800"),
                    -7, false};
    UlozNastaveni(slozka, jine);
    QCOMPARE(NactiNastaveni(slozka), jine);
}

} // namespace

class TestSpatnyVstup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka{SablonaSlozkyVPameti()};

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // Every file of the corpus has an expected outcome, and every outcome
    // a file.
    void seznamJeUplny()
    {
        QStringList vSeznamu;
        for (const Pripad &p : NactiSeznam()) {
            QVERIFY2(QFile::exists(Korpus + u'/' + p.soubor), qPrintable(p.soubor));
            vSeznamu << p.soubor;
        }
        QStringList soubory = QDir(Korpus).entryList(QDir::Files);
        soubory.removeAll(QStringLiteral("ocekavani.txt"));
        for (const QString &s : soubory)
            QVERIFY2(vSeznamu.contains(s), qPrintable(s + QStringLiteral(" has no expected outcome")));
    }

    void korpus_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("cteni");
        QTest::addColumn<int>("radku");
        QTest::addColumn<QString>("vysledek");
        QTest::addColumn<QString>("podrobnost");
        QTest::addColumn<QString>("vada");
        for (const Pripad &p : NactiSeznam())
            QTest::newRow(qPrintable(p.soubor))
                << p.soubor << p.cteni << p.radku << p.vysledek << p.podrobnost << p.vada;
    }

    void korpus()
    {
        QFETCH(QString, soubor);
        QFETCH(QString, cteni);
        QFETCH(int, radku);
        QFETCH(QString, vysledek);
        QFETCH(QString, podrobnost);
        QFETCH(QString, vada);
        const QString cesta = Korpus + u'/' + soubor;

        // Every way the outcome differs from the expected one, so that a
        // case with a known fault is one expected failure.
        QStringList rozdily;
        if (cteni == u"ini") {
            const QString slozka = m_slozka.filePath(soubor) + u'/';
            QVERIFY(QDir().mkpath(slozka));
            Zapis(slozka + QLatin1String(NazevSouboruNastaveni), Precti(cesta));
            TINI nactene;
            OverNastaveni(slozka, nactene);
            if (QTest::currentTestFailed())
                return;
            for (const QString &par : podrobnost.split(u'|', Qt::SkipEmptyParts)) {
                const qsizetype rovnitko = par.indexOf(u'=');
                const QString hodnota = Hodnota(nactene, par.left(rovnitko));
                if (hodnota != par.mid(rovnitko + 1))
                    rozdily << par.left(rovnitko) + QStringLiteral(" is ") + hodnota;
            }
        } else {
            TabulkaPlateb tabulka;
            const Vysledek v = Nacti(cteni, cesta, tabulka);
            const QString skutecny = v.konec == Konec::Chyba     ? QStringLiteral("chyba")
                                     : v.konec == Konec::Prazdny ? QStringLiteral("prazdny")
                                                                 : QStringLiteral("ok");
            if (skutecny != vysledek)
                rozdily << QStringLiteral("outcome %1 %2").arg(skutecny, v.zprava);
            if (v.konec == Konec::Chyba) {
                const QString zdroj = cteni == u"vloz" ? QStringLiteral("Text ze schránky") : cesta;
                if (!v.zprava.contains(podrobnost) || !v.zprava.contains(zdroj))
                    rozdily << QStringLiteral("message ") + v.zprava;
            }
            if (radku >= 0 && tabulka.PocetZaznamu() != radku)
                rozdily << QStringLiteral("%1 rows").arg(tabulka.PocetZaznamu());
            OverTabulku(tabulka);
        }
        if (!vada.isEmpty())
            QEXPECT_FAIL("", qPrintable(vada), Abort);
        QVERIFY2(rozdily.isEmpty(), qPrintable(rozdily.join(QStringLiteral("; "))));
    }

    // Settings files of random bytes, some of them behind a byte-order mark:
    // loading never fails and the values survive a save.
    void nahodneNastaveni_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QRandomGenerator nahoda(20261213);
        const QList<QByteArray> znacky{QByteArray(), "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        for (int i = 0; i < 6; ++i) {
            QByteArray obsah = znacky[i % znacky.size()];
            const int delka = int(nahoda.bounded(1, 1500));
            for (int j = 0; j < delka; ++j) {
                // Mostly the characters an INI file is made of, so that
                // sections and keys turn up among the noise.
                static const char stavebni[] = "[]=;#\"' \t\r\nKonfigurace NazevBanky DruhDat 1";
                obsah += nahoda.bounded(3) == 0 ? char(nahoda.bounded(256))
                                                : stavebni[nahoda.bounded(int(sizeof stavebni - 1))];
            }
            QTest::addRow("nahodny %d", i) << obsah;
        }
    }

    void nahodneNastaveni()
    {
        QFETCH(QByteArray, obsah);
        const QString slozka = m_slozka.filePath(QStringLiteral("nahodne-%1").arg(QTest::currentDataTag())) + u'/';
        QVERIFY(QDir().mkpath(slozka));
        Zapis(slozka + QLatin1String(NazevSouboruNastaveni), obsah);
        TINI nactene;
        OverNastaveni(slozka, nactene);
    }
};

QTEST_GUILESS_MAIN(TestSpatnyVstup)
#include "test_spatny_vstup.moc"
