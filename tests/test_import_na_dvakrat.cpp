// Large JSON files are read in two halves at once. Whatever the document, the
// result must be the one of reading it whole: the same rows and the same
// message. The halves must really be taken where the document allows it, and
// refused where the meeting point lies in a string or a nested value.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiJSON.h"
#include "import/RozdeleniJSON.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "PomocnikImportu.h"

namespace {

constexpr qint64 VzdyNaDvakrat = 0;
constexpr qint64 NikdyNaDvakrat = std::numeric_limits<qint64>::max();

struct Vysledek
{
    Radky radky;
    QString chyba;
    bool operator==(const Vysledek &) const = default;
};

char *toString(const Vysledek &v)
{
    return QTest::toString(QStringLiteral("%1 rows, first %2, last %3, error \"%4\"")
                               .arg(v.radky.size())
                               .arg(v.radky.isEmpty() ? QString() : v.radky.first().join(u'|'),
                                    v.radky.isEmpty() ? QString() : v.radky.last().join(u'|'), v.chyba));
}

Vysledek Nacti(const QString &cesta, qint64 naDvakratOd)
{
    TabulkaPlateb tabulka;
    Vysledek v;
    try {
        NactiJSON(cesta, tabulka, naDvakratOd);
    } catch (const VelmoraChyba &chyba) {
        v.chyba = chyba.Zprava();
    }
    v.radky = Obsah(tabulka);
    return v;
}

QByteArray Cislo(int i)
{
    return QByteArray::number(i);
}

// ---- JSON documents ----

QByteArray ObjektJson(int i, const QByteArray &navic = {})
{
    return "{\"CisloUctu\": \"19-" + Cislo(1000000000 + i) + "\", \"Castka\": " + Cislo(i)
           + ".5, \"KonstantniSymbol\": 308, \"Zprava\": \"Platba č. " + Cislo(i) + "\"" + navic + '}';
}

// `stred` stands as an element of its own in the middle of the array.
QByteArray Json(int prvku, const QByteArray &stred = {}, const QByteArray &oddelovac = ",\n  ")
{
    QByteArray json = "[\n  ";
    for (int i = 0; i < prvku; ++i) {
        if (i > 0)
            json += oddelovac;
        if (i == prvku / 2 && !stred.isEmpty())
            json += stred + oddelovac;
        json += ObjektJson(i);
    }
    return json + "\n]\n";
}

} // namespace

class TestImportNaDvakrat : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

    QString Zapis(const QString &nazev, const QByteArray &obsah) { return ZapisDo(m_slozka, nazev, obsah); }

    // Generated documents and whether the halves must be taken.
    void Dokumenty()
    {
        QTest::addColumn<QString>("cesta");
        QTest::addColumn<bool>("naDvakrat");
        auto json = [&](const char *nazev, const QByteArray &obsah, bool naDvakrat) {
            QTest::newRow(nazev) << Zapis(QLatin1String(nazev) + QLatin1String(".json"), obsah) << naDvakrat;
        };
        const QByteArray dlouhy(3000, 'x');

        json("json prosty", Json(200), true);
        json("json bom", "\xEF\xBB\xBF" + Json(200), true);
        json("json bez mezer", Json(200, {}, ","), true);
        json("json carka v retezci", Json(4, ObjektJson(-1, ", \"Jine\": \"" + dlouhy + "}, {" + dlouhy + "\"")), false);
        {
            QByteArray vnorene = ", \"Jine\": [";
            for (int i = 0; i < 300; ++i)
                vnorene += "{\"a\": 1}, ";
            json("json carka ve vnorenem poli", Json(4, ObjektJson(-1, vnorene + "{\"b\": 2}]")), false);
        }
        json("json prvek cislo ve druhe pulce", Json(200).replace("\n]", ",\n  5\n]"), false);
        json("json null ve druhe pulce",
             Json(200).replace("\"Castka\": 150.5", "\"Castka\": null"), false);
        json("json chyba syntaxe na konci", Json(200).replace("\n]", ",\n]"), false);
        json("json nula za dokumentem", Json(200) + '\0' + Json(2), false);
        json("json objekt", "{\"zaznamy\": " + Json(200) + "}", false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void rozdeleni_data() { Dokumenty(); }

    void rozdeleni()
    {
        QFETCH(QString, cesta);
        QFETCH(bool, naDvakrat);
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TabulkaPlateb tabulka;
        const bool vysledek = NactiJSONNaDvakrat(f, cesta, tabulka);
        QCOMPARE(vysledek, naDvakrat);
        if (naDvakrat)
            QCOMPARE(Obsah(tabulka), Nacti(cesta, NikdyNaDvakrat).radky);
        else
            QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // Every fixture, broken ones included, and the generated documents.
    void shodaSCelym_data()
    {
        Dokumenty();
        for (const QString &slozka : {QStringLiteral(VELMORA_TESTDATA "/import"), QStringLiteral(VELMORA_TESTDATA "/bad"),
                                      QStringLiteral(VELMORA_EXAMPLES)}) {
            const QDir dir(slozka);
            for (const QString &nazev : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
                QTest::newRow(qPrintable(dir.dirName() + u'/' + nazev)) << dir.filePath(nazev) << false;
        }
    }

    void shodaSCelym()
    {
        QFETCH(QString, cesta);
        const Vysledek cely = Nacti(cesta, NikdyNaDvakrat);
        QCOMPARE(Nacti(cesta, VzdyNaDvakrat), cely);
    }
};

QTEST_GUILESS_MAIN(TestImportNaDvakrat)
#include "test_import_na_dvakrat.moc"
