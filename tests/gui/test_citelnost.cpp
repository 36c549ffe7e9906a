// Every window readable under the desktop's font: the application font is
// set as a desktop sets it, before any window exists (the default, then
// DejaVu Sans at 16 and 20 points), and every window is walked: the main
// window with 30 rows, every dialog or window that an action of its menus
// opens, and every dialog that a push button of those opens in turn. The
// windows are found, not listed, so a new one is walked without a new test.
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/PrekladQt.h"
#include "gui/ProchazkaOken.h"
#include "import/NormalizujCastku.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
TINI Odesilatel()
{
    TINI ini;
    ini.NazevBanky = QStringLiteral("Fio banka, a.s.");
    ini.Adresa = QStringLiteral("V Celnici 1028/10, Praha 1");
    ini.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    ini.CisloUctu = QStringLiteral("2900123456");
    ini.SmerovyKod = QStringLiteral("2010");
    return ini;
}

// 30 rows cycled from the example order file, amounts as a load writes them.
void Napln(TabulkaPlateb &tabulka)
{
    QFile soubor(QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv"));
    QVERIFY(soubor.open(QIODevice::ReadOnly));
    QList<QStringList> vzory;
    const QList<QByteArray> radky = soubor.readAll().split('\n');
    for (qsizetype i = 1; i < radky.size(); ++i) {
        const QString radek = QString::fromUtf8(radky[i]).trimmed();
        if (!radek.isEmpty())
            vzory << radek.split(u'\t');
    }
    QVERIFY(!vzory.isEmpty());
    for (int i = 0; i < 30; ++i) {
        QStringList p = vzory[i % vzory.size()];
        while (p.size() < 7)
            p << QString();
        PridejPolozku(tabulka, TPolozka{p[0], p[1], NormalizujCastku(p[2]), p[3], p[4], p[5], p[6]});
    }
}

// Every entry of the window's menus, submenus included.
void AkceMenu(QMenu *menu, QStringList &nazvy)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            AkceMenu(a->menu(), nazvy);
        else if (!a->isSeparator() && !a->objectName().isEmpty())
            nazvy << a->objectName();
    }
}
} // namespace

class TestCitelnost : public QObject
{
    Q_OBJECT

    // A short path: the file dialogs open here, and their folder selector
    // shows it (a deep folder's path is wider than an 800-pixel screen
    // allows at 20 points, and the selector shows its start).
    QTemporaryDir m_slozka{QDir::tempPath() + QStringLiteral("/vXXXXXX")};
    QFont m_puvodni;
    QStringList m_chyby;
    QStringList m_prohlednuta;
    QSet<QString> m_stisknuta;
    QList<QWidget *> m_vRuce; // dialogs being walked, innermost last
    bool m_noveStisknuto = false;

public slots:
    // Stands in for the browser.
    void Otevri(const QUrl &) {}

private:
    void Zapis(QWidget *okno)
    {
        m_prohlednuta << ProchazkaOken::Jmeno(okno);
        for (const QString &chyba : ProchazkaOken::Zkontroluj(okno))
            m_chyby << chyba;
    }

    // A push button that belongs to the window itself (not a dialog's
    // standard box, which only closes it): pressing it may open another.
    QList<QPushButton *> VlastniTlacitka(QWidget *okno)
    {
        QList<QPushButton *> tlacitka;
        for (QPushButton *tl : okno->findChildren<QPushButton *>()) {
            if (!tl->isVisibleTo(okno) || !tl->isEnabled() || tl->window() != okno)
                continue;
            bool veStandardnim = false;
            for (QWidget *p = tl->parentWidget(); p && p != okno; p = p->parentWidget())
                veStandardnim = veStandardnim || qobject_cast<QDialogButtonBox *>(p);
            if (!veStandardnim)
                tlacitka << tl;
        }
        return tlacitka;
    }

    void Hlidej()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && !m_vRuce.contains(w))
            Obsluz(w);
    }

    // Walks a dialog that has just opened modally; from the first level,
    // presses its buttons one by one, each once in the whole run.
    void Obsluz(QWidget *dialog)
    {
        m_vRuce << dialog;
        QPointer<QWidget> hlidany(dialog);
        QTest::qWait(150); // file dialogs list their folder in another thread
        if (hlidany)
            Zapis(dialog);
        if (hlidany && m_vRuce.size() <= 2) {
            for (QPushButton *tl : VlastniTlacitka(dialog)) {
                const QString klic = ProchazkaOken::Jmeno(tl) + u'|' + tl->text();
                if (m_stisknuta.contains(klic))
                    continue;
                m_stisknuta << klic;
                m_noveStisknuto = true;
                // A timer does not fire inside its own timeout: the dialog the
                // button opens is watched for by one of its own.
                QTimer vnorena;
                vnorena.setInterval(20);
                connect(&vnorena, &QTimer::timeout, this, &TestCitelnost::Hlidej);
                vnorena.start();
                tl->click();
                vnorena.stop();
                if (!hlidany || !hlidany->isVisible())
                    break;
            }
        }
        m_vRuce.removeAll(dialog);
        if (hlidany && hlidany->isVisible()) {
            // The payer's warnings stand before the export window: going on
            // past them, every time, is the way to that window.
            if (auto *dal = hlidany->findChild<QPushButton *>(QStringLiteral("Tl_PrestoExportovat")))
                dal->click();
            else if (auto *d = qobject_cast<QDialog *>(hlidany.data()))
                d->reject();
            else
                hlidany->close();
        }
    }

    // Runs `akce`, walking every modal dialog it opens and every window it
    // leaves open.
    void Spust(const std::function<void()> &akce)
    {
        QSet<QWidget *> pred;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                pred << w;
        QTimer hlidka;
        hlidka.setInterval(20);
        connect(&hlidka, &QTimer::timeout, this, &TestCitelnost::Hlidej);
        hlidka.start();
        akce();
        QTest::qWait(50);
        hlidka.stop();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !pred.contains(w) && !qobject_cast<QMenu *>(w)
                && !w->inherits("QTipLabel")) {
                Zapis(w);
                w->close();
            }
        }
    }

    std::unique_ptr<Thlavni> NoveOkno()
    {
        auto okno = std::make_unique<Thlavni>(m_slozka.path());
        okno->Ini() = Odesilatel();
        // The file dialogs start in the folder of the last order file.
        okno->Slozky().ZapamatujObjednavku(m_slozka.filePath(QStringLiteral("objednavka.csv")));
        Napln(okno->Tabulka());
        okno->ObnovPocitadlo();
        okno->ObnovCastkuCelkem();
        okno->show();
        if (!QTest::qWaitForWindowExposed(okno.get()))
            return nullptr;
        return okno;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // Something for the file dialogs' columns to show: a folder and files
        // of every kind the dialogs offer.
        QVERIFY(QDir(m_slozka.path()).mkdir(QStringLiteral("Archiv plateb")));
        for (const char *nazev : {"2026-12-13.abo", "objednavka.xml", "objednavka.json", "objednavka.csv"}) {
            QFile f(m_slozka.filePath(QLatin1String(nazev)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1500, 'x'));
        }
        FormatCisel::Nastav(u',', QChar(0x00A0));
        m_puvodni = QApplication::font();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Otevri");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Otevri");
        NactiPrekladQt(*qApp); // Qt's own dialogs in Czech, as the program shows them
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void cleanup()
    {
        QApplication::setFont(m_puvodni);
    }

    void vseCitelne_data()
    {
        QTest::addColumn<qreal>("body");
        QTest::newRow("vychozi pismo") << 0.0;
        QTest::newRow("DejaVu Sans 16 bodu") << 16.0;
        QTest::newRow("DejaVu Sans 20 bodu") << 20.0;
    }

    void vseCitelne()
    {
        QFETCH(qreal, body);
        if (body > 0) {
            QFont pismo(QStringLiteral("DejaVu Sans"));
            pismo.setPointSizeF(body);
            QApplication::setFont(pismo);
        }
        m_chyby.clear();
        m_prohlednuta.clear();
        m_stisknuta.clear();

        QStringList akce;
        {
            std::unique_ptr<Thlavni> okno = NoveOkno();
            QVERIFY(okno);
            Zapis(okno.get());
            for (QAction *a : okno->menuBar()->actions())
                if (a->menu())
                    AkceMenu(a->menu(), akce);
        }
        QVERIFY(akce.size() >= 9);

        // Each action on a fresh window with the same rows, again while it
        // brings a button not pressed yet.
        for (const QString &nazev : std::as_const(akce)) {
            for (int kolo = 0; kolo < 12; ++kolo) {
                std::unique_ptr<Thlavni> okno = NoveOkno();
                QVERIFY(okno);
                QAction *a = okno->findChild<QAction *>(nazev);
                QVERIFY2(a, qPrintable(nazev));
                m_noveStisknuto = false;
                Spust([a] { a->trigger(); });
                if (!m_noveStisknuto)
                    break;
            }
        }

        for (const char *ocekavane : {"nastaveni", "exportabo", "OProgramu", "OknoTextu"})
            QVERIFY2(m_prohlednuta.contains(QLatin1String(ocekavane)),
                     qPrintable(QStringLiteral("neprošlo: %1 (prošlo: %2)")
                                    .arg(QLatin1String(ocekavane), m_prohlednuta.join(QStringLiteral(", ")))));
        m_chyby.removeDuplicates();
        for (const QString &chyba : std::as_const(m_chyby))
            qWarning().noquote() << chyba;
        QVERIFY2(m_chyby.isEmpty(), qPrintable(QStringLiteral("%1 nečitelných míst").arg(m_chyby.size())));
    }
};

QTEST_MAIN(TestCitelnost)
#include "test_citelnost.moc"
