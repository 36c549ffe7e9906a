// The help window: F1 opens it from the main window, and every example order
// file it shows is a real file in examples/, shown byte for byte, that loads
// and exports; so the help cannot drift from the program.

#include "abo/KontrolaExportu.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "help/Tnapoveda.h"
#include "import/AkceImportu.h"
#include "import/DruhObjednavky.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

namespace {
QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nelze přečíst>");
}

// The text of an example as written in the HTML: no markup inside, the four
// entities resolved.
QString Text(QString html)
{
    html.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

// The example files the help shows, with their text as shown: a <pre> as it
// is, a table of the tab-separated kind one line per row, cells joined by
// tabs.
QList<std::pair<QString, QString>> UkazkyVNapovede()
{
    const QString html = Tnapoveda::Zdroj();
    QList<std::pair<QString, QString>> ukazky;
    static const QRegularExpression pre(QStringLiteral("<pre class=\"priklad\" title=\"([^\"]+)\">(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &m : pre.globalMatch(html))
        ukazky.append({m.captured(1), Text(m.captured(2))});
    static const QRegularExpression tabulka(
        QStringLiteral("<table class=\"priklad\" title=\"([^\"]+)\"[^>]*>(.*?)</table>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression radek(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bunka(QStringLiteral("<td>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &t : tabulka.globalMatch(html)) {
        QString text;
        for (const QRegularExpressionMatch &r : radek.globalMatch(t.captured(2))) {
            QStringList bunky;
            for (const QRegularExpressionMatch &b : bunka.globalMatch(r.captured(1)))
                bunky << Text(b.captured(1));
            text += bunky.join(u'\t') + u'\n';
        }
        ukazky.append({t.captured(1), text});
    }
    return ukazky;
}

TINI Platce()
{
    TINI ini;
    ini.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    ini.CisloUctu = QStringLiteral("2900123456");
    ini.SmerovyKod = QStringLiteral("2010");
    return ini;
}
} // namespace

class TestNapoveda : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FormatCisel::Nastav(u',', u' ');
        QVERIFY(m_slozka.isValid());
    }

    // F1 opens the help from the grid (and from the menu, where it is the
    // first item); pressed again it brings the same window forward.
    void f1OtevreNapovedu()
    {
        Thlavni okno(m_slozka.path());
        QCOMPARE(okno.Akce_Napoveda->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(okno.menuBar()->actions().last()->menu()->actions().first(), okno.Akce_Napoveda);
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        QTest::keyClick(okno.Grid1(), Qt::Key_F1);
        auto *napoveda = okno.findChild<Tnapoveda *>();
        QVERIFY(napoveda);
        QTRY_VERIFY(napoveda->isVisible());
        QVERIFY(!napoveda->isModal());
        QCOMPARE(napoveda->windowTitle(), QStringLiteral("Nápověda k programu"));
        const QString text = napoveda->Prohlizec()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Soubory s příkazy")));
        QVERIFY2(text.contains(QDir::toNativeSeparators(okno.SouborNastaveni())), qPrintable(okno.SouborNastaveni()));
        QVERIFY(!text.contains(QLatin1String("{{")));

        napoveda->close();
        okno.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        QTest::keyClick(okno.Grid1(), Qt::Key_F1);
        QTRY_VERIFY(napoveda->isVisible());
        QCOMPARE(okno.findChildren<Tnapoveda *>().size(), 1);
    }

    // Every file the help shows or names is in examples/, shown as it is.
    void prikladyJsouSoubory()
    {
        const QList<std::pair<QString, QString>> ukazky = UkazkyVNapovede();
        QCOMPARE(ukazky.size(), 3);
        for (const auto &[nazev, text] : ukazky)
            QCOMPARE(text.toUtf8(), Obsah(QStringLiteral(VELMORA_EXAMPLES "/") + nazev));

        static const QRegularExpression jmeno(QStringLiteral("\\b[\\w-]+\\.(xml|json|csv)\\b"));
        const QString text = QTextDocumentFragment::fromHtml(Tnapoveda::Zdroj()).toPlainText();
        int jmen = 0;
        for (const QRegularExpressionMatch &m : jmeno.globalMatch(text)) {
            if (m.captured() == u"kody_bank_CR.csv")
                continue; // the national bank's list, named where it is kept
            ++jmen;
            QVERIFY2(QFile::exists(QStringLiteral(VELMORA_EXAMPLES "/") + m.captured()), qPrintable(m.captured()));
        }
        QVERIFY(jmen >= 6);
    }

    // Each example loads through its reader and exports; the help says the
    // three give the same ABO file.
    void prikladySeExportuji()
    {
        QByteArray prvni;
        for (const auto &[nazev, text] : UkazkyVNapovede()) {
            const QString soubor = QStringLiteral(VELMORA_EXAMPLES "/") + nazev;
            TabulkaPlateb tabulka;
            NactiObjednavku(soubor, DruhPodlePripony(soubor), tabulka);
            QCOMPARE(tabulka.PocetZaznamu(), 2);
            const VysledekKontroly kontrola = ZkontrolujExport(tabulka, Platce());
            QVERIFY2(kontrola.druh == VysledekKontroly::Druh::VsePoradku, qPrintable(nazev + u' ' + kontrola.text));
            QByteArray abo;
            QBuffer buffer(&abo);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            ZapisovacABO zapisovac(buffer);
            ZapisABO(QDate(2026, 12, 15), Platce(), tabulka, zapisovac);
            zapisovac.Dokonci();
            QVERIFY(abo.contains("000019-1803729684 000000001250000 0002024105 0008000308"));
            if (prvni.isEmpty())
                prvni = abo;
            QCOMPARE(abo, prvni);
        }
    }

    // Links lead within the page only, and each to a place that is there.
    void odkazyJenVeStrance()
    {
        const QString html = Tnapoveda::Zdroj();
        static const QRegularExpression odkaz(QStringLiteral("href=\"([^\"]*)\""));
        int odkazu = 0;
        for (const QRegularExpressionMatch &m : odkaz.globalMatch(html)) {
            ++odkazu;
            const QString cil = m.captured(1);
            QVERIFY2(cil.startsWith(u'#'), qPrintable(cil));
            QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(cil.mid(1))), qPrintable(cil));
        }
        QVERIFY(odkazu > 10);
    }

private:
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestNapoveda)
#include "test_napoveda.moc"
