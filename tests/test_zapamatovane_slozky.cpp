// The remembered folders live in the settings file's own section, written
// by the settings file's rules, and never fail anything.
#include "PomocnikSouboru.h"
#include "settings/Nastaveni.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray Puvodni = QByteArray("\xEF\xBB\xBF; nastavení účetní\r\n"
                                      "[Konfigurace]\r\n"
                                      "NazevBanky = \"FIO banka \"\r\n"
                                      "NazevKlienta=Pekárna Úsvit\r\n"
                                      "DruhDat=1\r\n"
                                      "\r\n"
                                      "[Cizi]\r\n"
                                      "klic=hodnota ; s poznámkou\r\n");
} // namespace

class TestZapamatovaneSlozky : public QObject
{
    Q_OBJECT

    QTemporaryDir m_koren;
    int m_cislo = 0;

    // A fresh program folder with the given settings file (none when null).
    QString Program(const QByteArray &ini = Puvodni)
    {
        const QString slozka = m_koren.filePath(QStringLiteral("program%1").arg(++m_cislo));
        QDir().mkpath(slozka);
        if (!ini.isNull())
            Zapis(slozka + QStringLiteral("/VelmoraFIO.ini"), ini);
        return slozka;
    }

    QString Slozka(const QString &nazev)
    {
        const QString slozka = m_koren.filePath(nazev);
        QDir().mkpath(slozka);
        return slozka;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_koren.isValid());
    }

    // Only the new section is added; every byte before it stays, the seven
    // keys read the same, and a restart finds both folders.
    void zapisBajtZaBajtem()
    {
        const QString program = Program();
        const TINI pred = NactiNastaveni(program);
        const QString objednavky = Slozka(QStringLiteral("objednávky 2027"));
        const QString abo = Slozka(QStringLiteral("abo"));
        {
            ZapamatovaneSlozky slozky(program);
            QCOMPARE(slozky.SlozkaObjednavek(), QString());
            slozky.ZapamatujObjednavku(objednavky + QStringLiteral("/březen.xml"));
            slozky.ZapamatujABO(abo + QStringLiteral("/2027-03-01.abo"));
            QCOMPARE(slozky.SlozkaObjednavek(), objednavky);
        }
        const QByteArray po = Precti(program + QStringLiteral("/VelmoraFIO.ini"));
        QCOMPARE(po, Puvodni + "\r\n[Slozky]\r\nSlozkaObjednavek=" + objednavky.toUtf8() + "\r\nSlozkaABO="
                         + abo.toUtf8() + "\r\n");
        const TINI po_ = NactiNastaveni(program);
        QCOMPARE(po_.NazevBanky, pred.NazevBanky);
        QCOMPARE(po_.NazevKlienta, pred.NazevKlienta);
        QCOMPARE(po_.DruhDat, 1);

        const ZapamatovaneSlozky poRestartu(program);
        QCOMPARE(poRestartu.SlozkaObjednavek(), objednavky);
        QCOMPARE(poRestartu.SlozkaABO(), abo);
    }

    // The same folder again writes nothing; another one replaces the line.
    void jenZmena()
    {
        const QString program = Program();
        const QString a = Slozka(QStringLiteral("a"));
        const QString b = Slozka(QStringLiteral("b"));
        ZapamatovaneSlozky slozky(program);
        slozky.ZapamatujObjednavku(a + QStringLiteral("/1.csv"));
        const QString ini = program + QStringLiteral("/VelmoraFIO.ini");
        const QDateTime cas = QFileInfo(ini).lastModified();
        QTest::qWait(20);
        ZapamatovaneSlozky(program).ZapamatujObjednavku(a + QStringLiteral("/2.csv"));
        QCOMPARE(QFileInfo(ini).lastModified(), cas);
        slozky.ZapamatujObjednavku(b + QStringLiteral("/3.csv"));
        QCOMPARE(Precti(ini), Puvodni + "\r\n[Slozky]\r\nSlozkaObjednavek=" + b.toUtf8() + "\r\n");
    }

    // A folder removed since: the dialog starts where it always did.
    void slozkaUzNeexistuje()
    {
        const QString program = Program();
        const QString pryc = Slozka(QStringLiteral("smazana"));
        ZapamatovaneSlozky(program).ZapamatujABO(pryc + QStringLiteral("/x.abo"));
        QVERIFY(QDir(pryc).removeRecursively());
        QCOMPARE(ZapamatovaneSlozky(program).SlozkaABO(), QString());
    }

    // Nothing to write to: no error, remembered for this run only.
    void nelzeZapsat()
    {
        const QString program = Program(QByteArray());
        QVERIFY(QDir(program).mkdir(QStringLiteral("VelmoraFIO.ini"))); // not even root can write there
        const QString a = Slozka(QStringLiteral("c"));
        ZapamatovaneSlozky slozky(program);
        slozky.ZapamatujObjednavku(a + QStringLiteral("/1.xml")); // no exception
        QCOMPARE(slozky.SlozkaObjednavek(), a);
        QVERIFY(QFileInfo(program + QStringLiteral("/VelmoraFIO.ini")).isDir());

        ZapamatovaneSlozky bezSlozky(m_koren.filePath(QStringLiteral("neexistuje/ani/tato")));
        bezSlozky.ZapamatujABO(a + QStringLiteral("/x.abo"));
        QCOMPARE(bezSlozky.SlozkaABO(), a);
    }

    // No settings file yet: one is made with the section alone, and the
    // settings still load their defaults. But a file of the older name,
    // waiting to be taken over at the next start, is never blocked.
    void bezSouboru()
    {
        const QString program = Program(QByteArray());
        const QString a = Slozka(QStringLiteral("d"));
        ZapamatovaneSlozky(program).ZapamatujObjednavku(a + QStringLiteral("/1.xml"));
        QCOMPARE(Precti(program + QStringLiteral("/VelmoraFIO.ini")), "[Slozky]\n" "SlozkaObjednavek=" + a.toUtf8() + "\n");
        QCOMPARE(NactiNastaveni(program).NazevBanky, QStringLiteral("FIO banka"));

        const QString stary = Program(QByteArray());
        Zapis(stary + QStringLiteral("/VelmoraExport.ini"), "[Konfigurace]\nNazevKlienta=Stará\n");
        ZapamatovaneSlozky(stary).ZapamatujObjednavku(a + QStringLiteral("/1.xml"));
        QVERIFY(!QFileInfo::exists(stary + QStringLiteral("/VelmoraFIO.ini")));
        QCOMPARE(NactiNastaveni(stary).NazevKlienta, QStringLiteral("Stará"));
    }

    // A UTF-16 file stays UTF-16 with its byte-order mark.
    void utf16()
    {
        QByteArray ini("\xFF\xFE", 2);
        for (QChar c : QStringLiteral("[Konfigurace]\r\nNazevKlienta=Úsvit\r\n"))
            ini.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        const QString program = Program(ini);
        const QString a = Slozka(QStringLiteral("e"));
        ZapamatovaneSlozky(program).ZapamatujObjednavku(a + QStringLiteral("/1.xml"));
        const QByteArray po = Precti(program + QStringLiteral("/VelmoraFIO.ini"));
        QVERIFY(po.startsWith(ini));
        QCOMPARE(ZapamatovaneSlozky(program).SlozkaObjednavek(), a);
        QCOMPARE(NactiNastaveni(program).NazevKlienta, QStringLiteral("Úsvit"));
    }
};

QTEST_MAIN(TestZapamatovaneSlozky)
#include "test_zapamatovane_slozky.moc"
