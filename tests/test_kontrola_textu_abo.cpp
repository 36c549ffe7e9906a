// The check of an edited ABO text before it is saved: item form, group total
// against the items, at least one item.
#include "abo/KontrolaTextuABO.h"
#include "common/FormatCisel.h"

#include <QTest>

namespace {
// A complete text that passes: file and account-file headers, a group header totalling
// 000000000175050, two items of 150000 and 25050 hundredths (1 500,00 + 250,50 = 1 750,50), then
// the group end and the file end; the second item has no AV message.
const QStringList Priklad{
    QStringLiteral("UHL1131226Pekarna Usvit       0000000000001001"),
    QStringLiteral("1 1501 001001 2010"),
    QStringLiteral("2 000000-2900123456 000000000175050 131226"),
    QStringLiteral("000000-0123456789 000000000150000 0002026001 0008000308   AV:Faktura č. 2026001"),
    QStringLiteral("000019-0000123457 000000000025050 0000000000 0001000000 0000000077  "),
    QStringLiteral("3 +"),
    QStringLiteral("5 +")};

// Takes the list by value and replaces a line given by its 1-based number, leaving Priklad
// unchanged.
QStringList Nahrad(QStringList radky, int radek, const QString &text)
{
    radky[radek - 1] = text;
    return radky;
}

// Returns a copy without the line at the 1-based number.
QStringList Bez(QStringList radky, int radek)
{
    radky.removeAt(radek - 1);
    return radky;
}
} // namespace

class TestKontrolaTextuAbo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void kontrola_data()
    {
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<QString>("zprava");

        const QString polozka = Priklad[3];
        const QString bezZpravy = Priklad[4];
        QTest::newRow("priklad") << Priklad << "";
        QTest::newRow("prazdny radek za koncem") << (Priklad + QStringList{QString()}) << "";
        QTest::newRow("bez zpravy pro prijemce")
            << Nahrad(Priklad, 4, QStringLiteral("000000-0123456789 000000000150000 0002026001 0008000308    ")) << "";
        // 34 x plus "c" and a combining caron give 36 UTF-16 units but 35 characters once
        // composed, and the test expects this to pass; 36 x below is refused.
        QTest::newRow("zprava 35 znaku po slozeni")
            << Nahrad(Priklad, 4, polozka.left(56) + QStringLiteral("  AV:") + QString(34, u'x')
                                      + QString::fromUtf16(u"c\u030C"))
            << "";

        QTest::newRow("smazana polozka")
            << Bez(Priklad, 5)
            << "Celková částka skupiny na řádku 3 (1\u00A0750,50 Kč) nesouhlasí se součtem položek (1\u00A0500,00 Kč).";
        // Characters 18 to 32 hold the item amount; raising it by one hundredth makes the sum 1
        // 750,51.
        QTest::newRow("zmenena castka polozky")
            << Nahrad(Priklad, 4, QString(polozka).replace(18, 15, QStringLiteral("000000000150001")))
            << "Celková částka skupiny na řádku 3 (1\u00A0750,50 Kč) nesouhlasí se součtem položek (1\u00A0750,51 Kč).";
        // An empty text reports each missing piece on its own line, in a fixed order.
        QTest::newRow("prazdny text") << QStringList{QString()}
                                      << "Text nemá hlavičku souboru („UHL1 …“).\n"
                                         "Text nemá hlavičku účetního souboru („1 1501 …“).\n"
                                         "Text nemá řádek konce skupiny („3 +“).\n"
                                         "Text nemá řádek konce souboru („5 +“).\n"
                                         "Text nemá hlavičku skupiny (řádek „2 …“ s celkovou částkou).\n"
                                         "Text neobsahuje žádnou položku (platbu).";
        // The frame of the file: each of its lines once.
        QTest::newRow("bez hlavicky souboru") << Bez(Priklad, 1) << "Text nemá hlavičku souboru („UHL1 …“).";
        QTest::newRow("bez hlavicky ucetniho souboru")
            << Bez(Priklad, 2) << "Text nemá hlavičku účetního souboru („1 1501 …“).";
        QTest::newRow("bez konce souboru") << Bez(Priklad, 7) << "Text nemá řádek konce souboru („5 +“).";
        QTest::newRow("dvakrat hlavicka uctu") << (Priklad.mid(0, 2) + Priklad.mid(1))
                                              << "Text má víckrát hlavičku účetního souboru („1 1501 …“).";
        QTest::newRow("dvakrat hlavicka skupiny") << (Priklad.mid(0, 3) + Priklad.mid(2))
                                                 << "Text má víckrát hlavičku skupiny („2 …“).\n"
                                                    "Řádek 4 nemá tvar položky ABO.";
        QTest::newRow("dvakrat konec skupiny") << (Priklad.mid(0, 6) + Priklad.mid(5))
                                              << "Text má víckrát řádek konce skupiny („3 +“).";
        QTest::newRow("bez hlavicky skupiny") << Bez(Priklad, 3)
                                              << "Text nemá hlavičku skupiny (řádek „2 …“ s celkovou částkou).";
        QTest::newRow("bez polozek") << (Priklad.mid(0, 3) + Priklad.mid(5))
                                     << "Text neobsahuje žádnou položku (platbu).";
        // The header's amount field has 14 digits instead of 15.
        QTest::newRow("hlavicka skupiny bez tvaru")
            << Nahrad(Priklad, 3, QStringLiteral("2 000000-2900123456 00000000017505 131226"))
            << "Hlavička skupiny na řádku 3 nemá tvar ABO.";
        QTest::newRow("pismeno v castce") << Nahrad(Priklad, 5, QString(bezZpravy).replace(30, 1, QStringLiteral("O")))
                                          << "Řádek 5 nemá tvar položky ABO.";
        QTest::newRow("zkraceny radek") << Nahrad(Priklad, 4, polozka.left(40)) << "Řádek 4 nemá tvar položky ABO.";
        // An empty line between items is refused, while an empty line after the end (above)
        // passes.
        QTest::newRow("prazdny radek mezi polozkami") << (Priklad.mid(0, 4) + QStringList{QString()} + Priklad.mid(4))
                                                      << "Řádek 5 nemá tvar položky ABO.";
        QTest::newRow("zprava bez AV") << Nahrad(Priklad, 4, polozka.left(56) + QStringLiteral("  Faktura"))
                                       << "Řádek 4 nemá tvar položky ABO.";
        QTest::newRow("zprava delsi nez 35") << Nahrad(Priklad, 4, polozka.left(56) + QStringLiteral("  AV:") + QString(36, u'x'))
                                             << "Řádek 4 nemá tvar položky ABO.";
        // Character 6 is the dash between prefix and number; replacing it with a digit breaks the
        // form.
        QTest::newRow("ucet bez pomlcky") << Nahrad(Priklad, 5, QString(bezZpravy).replace(6, 1, u'0'))
                                          << "Řádek 5 nemá tvar položky ABO.";

        QStringList mnoho = Priklad.mid(0, 3);
        for (int i = 0; i < 7; ++i)
            mnoho.append(QStringLiteral("x"));
        // With 7 bad lines, the message lists the first five, then an ellipsis and the count.
        QTest::newRow("sedm spatnych radku") << mnoho + Priklad.mid(5)
                                             << "Řádky 4, 5, 6, 7, 8 … (celkem 7 řádků) nemají tvar položky ABO.";
        // Two bad lines are joined with "a"; three use commas and a final "a".
        QTest::newRow("dva spatne radky") << Nahrad(Nahrad(Priklad, 4, QStringLiteral("x")), 5, QStringLiteral("y"))
                                          << "Řádky 4 a 5 nemají tvar položky ABO.";
        QTest::newRow("tri spatne radky")
            << Priklad.mid(0, 3) + QStringList{"a", "b", "c"} + Priklad.mid(5)
            << "Řádky 4, 5 a 6 nemají tvar položky ABO.";
    }

    void kontrola()
    {
        QFETCH(QStringList, radky);
        QFETCH(QString, zprava);
        const KontrolaTextuABO kontrola = ZkontrolujTextABO(radky);
        // VPoradku must be true exactly when the message is empty.
        QCOMPARE(kontrola.Zprava(), zprava);
        QCOMPARE(kontrola.VPoradku(), zprava.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKontrolaTextuAbo)
#include "test_kontrola_textu_abo.moc"
