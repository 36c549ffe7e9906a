#include "table/BlokyRadku.h"
#include "table/TabulkaPlateb.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {
using PoleUtf8 = std::array<QByteArrayView, TPolozka::PocetPoli>;
using PoleUtf16 = std::array<QStringView, TPolozka::PocetPoli>;

// Bytes are read past a row only where the row says they are its own.
void OverRadek(const QByteArray &radek, const QByteArray &ocekavany)
{
    QCOMPARE(radek, ocekavany);
    QCOMPARE(radek.constData()[radek.size()], '\0');
}

// The row the table makes when the fields are appended one row at a time.
QByteArray RadekTabulky(const PoleUtf16 &pole)
{
    TabulkaPlateb tabulka;
    tabulka.PridejRadek(pole);
    return tabulka.RadekUtf8(1).toByteArray();
}
} // namespace

class TestBlokyRadku : public QObject
{
    Q_OBJECT

private slots:
    // Rows of any length and of either encoding are the rows the table makes
    // one by one, also where they spill over into a new block.
    void stejneJakoJednotliveRadky_data()
    {
        QTest::addColumn<int>("delkaZpravy");
        QTest::newRow("krátké") << 10;
        QTest::newRow("přes více bloků") << 1000;
        QTest::newRow("dlouhý řádek zvlášť") << 20000;
    }
    void stejneJakoJednotliveRadky()
    {
        QFETCH(int, delkaZpravy);
        const QString zprava = QString(delkaZpravy, u'ž');
        const QByteArray zpravaUtf8 = zprava.toUtf8();
        const QString osamely(QChar(0xD800)); // no valid UTF-16: written as U+FFFD
        BlokyRadku bloky;
        std::vector<QByteArray> radky;
        for (int i = 0; i < 100; ++i) {
            const QByteArray vs = QByteArray::number(i);
            const PoleUtf8 utf8{"19-2000145399", "0800", "1500,00", vs, "", "", zpravaUtf8};
            radky.push_back(bloky.Sloz(utf8));
            OverRadek(radky.back(), TabulkaPlateb::SlozRadekUtf8(utf8));
            // The same fields as a reader finds them: one line split at its
            // tabs (copied whole), and with a field of its own in between.
            const QByteArray radek = "19-2000145399\t0800\t1500,00\t" + vs + "\t\t\t" + zpravaUtf8;
            PoleUtf8 zRadku;
            qsizetype od = 0;
            for (QByteArrayView &pole : zRadku) {
                const qsizetype tab = radek.indexOf('\t', od);
                pole = QByteArrayView(radek).sliced(od, (tab < 0 ? radek.size() : tab) - od);
                od = tab + 1;
            }
            OverRadek(bloky.Sloz(zRadku), TabulkaPlateb::SlozRadekUtf8(utf8));
            zRadku[2] = "1500,00";
            OverRadek(bloky.Sloz(zRadku), TabulkaPlateb::SlozRadekUtf8(utf8));
            const QString vs16 = QString::number(i);
            const PoleUtf16 utf16{u"2900123456", u"2010", u"1,5", vs16, osamely, u"", zprava};
            radky.push_back(bloky.Sloz(utf16));
            OverRadek(radky.back(), RadekTabulky(utf16));
        }
        // Every row is still whole after all were made.
        for (int i = 0; i < 100; ++i)
            QVERIFY(radky[std::size_t(2 * i)].contains(QByteArray::number(i) + TabulkaPlateb::OddelovacPoli));
    }

    // A row changed, appended to or dropped never touches its neighbours in
    // the block, and rows outlive the blocks' maker.
    void radkyJsouNezavisle()
    {
        auto bloky = std::make_unique<BlokyRadku>();
        const PoleUtf8 a{"1", "0800", "1,00", "", "", "", "a"};
        const PoleUtf8 b{"2", "0800", "2,00", "", "", "", "b"};
        const PoleUtf8 c{"3", "0800", "3,00", "", "", "", "c"};
        QByteArray ra = bloky->Sloz(a), rb = bloky->Sloz(b), rc = bloky->Sloz(c);
        bloky.reset();
        const QByteArray kopieB = rb;
        ra.append("xyz");
        rb.data()[0] = '9';
        rc.clear();
        OverRadek(ra, TabulkaPlateb::SlozRadekUtf8(a) + "xyz");
        QCOMPARE(rb.front(), '9');
        OverRadek(kopieB, TabulkaPlateb::SlozRadekUtf8(b));
        QVERIFY(rc.isEmpty());
        // The last row of a block may grow in place: nothing else is there.
        const QByteArray sama = std::move(ra);
        QByteArray posledni = sama;
        posledni.append(QByteArray(100, 'q'));
        OverRadek(sama, TabulkaPlateb::SlozRadekUtf8(a) + "xyz");
        QCOMPARE(posledni.size(), sama.size() + 100);
    }

    // In the table: a cell changed on one row leaves the rows made beside it.
    void vTabulce()
    {
        BlokyRadku bloky;
        std::vector<QByteArray> radky;
        for (int i = 1; i <= 3; ++i) {
            const QByteArray vs = QByteArray::number(i);
            radky.push_back(bloky.Sloz(PoleUtf8{"19-2000145399", "0800", "100,00", vs, "", "", "zpráva"}));
        }
        TabulkaPlateb tabulka;
        tabulka.PridejRadky(std::move(radky));
        tabulka.NastavBunku(4, 2, u"12345");
        tabulka.NastavBunku(7, 2, QString(500, u'x'));
        QCOMPARE(tabulka.Bunka(4, 1), QStringLiteral("1"));
        QCOMPARE(tabulka.Bunka(4, 2), QStringLiteral("12345"));
        QCOMPARE(tabulka.Bunka(7, 2), QString(500, u'x'));
        QCOMPARE(tabulka.Bunka(4, 3), QStringLiteral("3"));
        QCOMPARE(tabulka.Bunka(7, 3), QStringLiteral("zpráva"));
        QCOMPARE(tabulka.CelkemHalere(), std::optional<qint64>(30000));
    }
};

QTEST_GUILESS_MAIN(TestBlokyRadku)
#include "test_bloky_radku.moc"
