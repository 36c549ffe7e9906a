/*
 * Checks the about window shown by ZobrazOProgramu: the version string, the placement and styling
 * of its labels, three ways of closing it, and its link. Every check goes through Zobraz, which
 * queues a handler for the next dialog before showing the window, runs the given checks on it and
 * closes it if it is still open. The link test routes https URLs through QDesktopServices to the
 * test's own Otevri slot, which records each URL in m_otevreno instead of opening a browser.
 */
#include "Verze.h"
#include "common/Odkazy.h"
#include "common/OknoOProgramu.h"
#include "common/VerzeProgramu.h"
#include "gui/PomocnikDialogu.h"

#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {
// A missing child aborts the whole run through qFatal, so callers never get a null pointer to
// dereference.
template <class T>
T *Prvek(QWidget *okno, const char *nazev)
{
    auto *prvek = okno->findChild<T *>(QLatin1String(nazev));
    if (!prvek)
        qFatal("prvek %s chybí", nazev);
    return prvek;
}

QString Text(QWidget *okno, const char *nazev)
{
    return Prvek<QLabel>(okno, nazev)->text();
}

// Opens the about window, runs `akce` on it and makes sure it closes.
bool Zobraz(std::function<void(QWidget *)> akce)
{
    // This stays false when no dialog appeared, so the caller's QVERIFY fails instead of passing
    // with no checks run.
    bool probehlo = false;
    PriDalsimDialogu([&](QWidget *okno) {
        probehlo = true;
        akce(okno);
        // Closes whatever `akce` left open, as the link test does on purpose, so the next call
        // starts with no window shown.
        if (okno->isVisible())
            okno->close();
    });
    ZobrazOProgramu(QStringLiteral("Velmora FIO"), QStringLiteral("2026.3.3"));
    return probehlo;
}
} // namespace

class TestOProgramu : public QObject
{
    Q_OBJECT

public slots:
    // Stands in for the browser.
    void Otevri(const QUrl &adresa) { m_otevreno << adresa.toString(); }

private slots:
    void verze()
    {
        // The version must equal the build's VELMORA_VERZE_TEXT and have three dot-separated
        // numeric parts, such as "2026.3.3".
        QCOMPARE(VerzeProgramu(), QStringLiteral(VELMORA_VERZE_TEXT));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(VerzeProgramu()).hasMatch());
    }

    void obsahARozlozeni()
    {
        QVERIFY(Zobraz([](QWidget *okno) {
            QCOMPARE(okno->windowTitle(), QStringLiteral("O programu"));
            QCOMPARE(okno->size(), QSize(550, 261));
            QCOMPARE(okno->palette().color(QPalette::Window), QColor(Qt::white));

            auto *titul = Prvek<QLabel>(okno, "La_Titul");
            QCOMPARE(titul->text(), QStringLiteral("Velmora FIO"));
            QCOMPARE(titul->pos(), QPoint(48, 16));
            QCOMPARE(titul->font().pointSize(), 24);
            QVERIFY(titul->font().bold() && titul->font().italic());
            QCOMPARE(titul->palette().color(QPalette::WindowText), QColor(0, 0, 128));

            const struct
            {
                const char *levy, *text, *pravy;
            } radky[] = {{"La_VerzeProgramu", "Verze programu:", "La_CisloVerze"},
                         {"La_AutorProgramu", "Autor programu:", "La_Autor"},
                         {"La_HotLine", "HotLine:", "La_Telefon"},
                         {"La_Copyright", "Copyright:", "La_AutorskaPrava"},
                         {"La_DomovskaStranka", "Domovská stránka:", "La_URL"}};
            // Rows start at y 72 and step 24, so the fifth row sits at 72 + 4 × 24 = 168. Left
            // labels are at x 48 and right ones at x 188.
            int vrchol = 72;
            for (const auto &r : radky) {
                QCOMPARE(Text(okno, r.levy), QString::fromUtf8(r.text));
                QCOMPARE(Prvek<QLabel>(okno, r.levy)->pos(), QPoint(48, vrchol));
                QCOMPARE(Prvek<QLabel>(okno, r.pravy)->pos(), QPoint(188, vrchol));
                QVERIFY(!Text(okno, r.pravy).isEmpty());
                vrchol += 24;
            }
            QCOMPARE(Text(okno, "La_CisloVerze"), QStringLiteral("2026.3.3"));

            // The rights text must be two four-digit years joined by a hyphen, then a space and
            // non-blank text. The second year must be the current one, and the first may not come
            // after it.
            const QRegularExpression prava(QStringLiteral("^(\\d{4})-(\\d{4}) \\S.*$"));
            const auto shoda = prava.match(Text(okno, "La_AutorskaPrava"));
            QVERIFY2(shoda.hasMatch(), qPrintable(Text(okno, "La_AutorskaPrava")));
            QCOMPARE(shoda.captured(2).toInt(), QDate::currentDate().year());
            QVERIFY(shoda.captured(1).toInt() <= shoda.captured(2).toInt());

            auto *odkaz = Prvek<QLabel>(okno, "La_URL");
            QCOMPARE(odkaz->text(), Odkazy::WebVyrobce());
            // The link shows the maker's site, which must differ from the program's own home page.
            QVERIFY(odkaz->text() != Odkazy::DomovskaStranka());
            QCOMPARE(odkaz->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            QCOMPARE(odkaz->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(odkaz->font().underline());

            auto *ok = Prvek<QPushButton>(okno, "Tl_Ok");
            QCOMPARE(ok->text(), QStringLiteral("Ok"));
            QCOMPARE(ok->pos(), QPoint(380, 212));
        }));
    }

    void zavreni_data()
    {
        // 0 clicks the Ok button, 1 presses Escape and 2 calls close().
        QTest::addColumn<int>("jak");
        QTest::newRow("Ok") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("zaviraci tlacitko") << 2;
    }

    void zavreni()
    {
        QFETCH(int, jak);
        // Twice: the second call builds a window of its own.
        for (int i = 0; i < 2; ++i) {
            bool zavreno = false;
            QVERIFY(Zobraz([&](QWidget *okno) {
                if (jak == 0)
                    QTest::mouseClick(Prvek<QPushButton>(okno, "Tl_Ok"), Qt::LeftButton);
                else if (jak == 1)
                    QTest::keyClick(okno, Qt::Key_Escape);
                else
                    okno->close();
                // This is read inside the handler, right after the chosen action, because Zobraz
                // would close the window itself afterwards.
                zavreno = !okno->isVisible();
            }));
            QVERIFY(zavreno);
            // Nothing of the window outlives the call.
            for (QWidget *w : QApplication::topLevelWidgets())
                QVERIFY(w->objectName() != QLatin1String("OProgramu"));
        }
    }

    void odkaz()
    {
        m_otevreno.clear();
        // Handlers are looked up by slot name, so Otevri has to be declared as a slot.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Otevri");
        QVERIFY(Zobraz([](QWidget *okno) {
            auto *odkaz = Prvek<QLabel>(okno, "La_URL");
            // Entering the label drops its underline and leaving restores it, as a hover effect.
            QEnterEvent vstup(QPointF(2, 2), QPointF(2, 2), odkaz->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(odkaz, &vstup);
            QVERIFY(!odkaz->font().underline());
            QEvent odchod(QEvent::Leave);
            QApplication::sendEvent(odkaz, &odchod);
            QVERIFY(odkaz->font().underline());

            QTest::mouseClick(odkaz, Qt::LeftButton);
            QVERIFY(okno->isVisible()); // opening a page leaves the window open
        }));
        // The handler is removed before the comparison, so it is gone even when the QCOMPARE fails
        // and returns early.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // A single click must open exactly one URL, the maker's site.
        QCOMPARE(m_otevreno, QStringList{Odkazy::WebVyrobce()});
    }

private:
    // Holds the URLs received by Otevri. odkaz clears it before each run.
    QStringList m_otevreno;
};

QTEST_MAIN(TestOProgramu)
#include "test_oprogramu.moc"
