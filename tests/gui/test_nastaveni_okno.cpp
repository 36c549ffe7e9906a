/*
 * Tests the settings dialog Tnastaveni: the API token goes to the token store and never to the
 * settings file, "Uložit" enables only after a change, fields have length limits and are trimmed,
 * the radio group for the kind of data behaves as checked, cancelling changes nothing, and the
 * fixed layout holds. Most tests open the dialog through the modal Tnastaveni::Uprav.
 * PriDalsimDialogu hooks the next dialog shown, so the checks run while it is open and the call
 * returns afterwards. init puts a fresh in-memory store in place of the default and clears the
 * session token, and cleanup puts the previous store back, so each test starts with no token
 * stored.
 */
#include "app/Thlavni.h"
#include "gui/PomocnikDialogu.h"
#include "settings/Tnastaveni.h"
#include "settings/UlozisteTokenuPamet.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// Finds a child widget by object name. A missing one stops the whole run through qFatal, naming
// the widget, instead of going on with a null pointer.
template <class T>
T *Prvek(QWidget *dialog, const QString &nazev)
{
    auto *prvek = dialog->findChild<T *>(nazev);
    if (!prvek)
        qFatal("prvek %s chybí", qPrintable(nazev));
    return prvek;
}

// Types `text` one character at a time, as the keyboard would (QTest's
// keyClicks takes Latin-1 only).
void Napis(QWidget *w, const QString &text)
{
    // Iterates UTF-16 units, so each QChar becomes one press and one release. Key code 0 carries
    // no special key, so only the event's text is typed.
    for (const QChar znak : text) {
        QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(w, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(w, &uvolneni);
    }
}

// The save button, captioned "Uložit", whose object name is Tl_Ok.
QPushButton *Ulozit(QWidget *dialog)
{
    return Prvek<QPushButton>(dialog, QStringLiteral("Tl_Ok"));
}

// A filled-in starting state, used where a test compares the result of saving or cancelling
// against known values.
TINI Vyplnene()
{
    TINI ini;
    ini.NazevBanky = QStringLiteral("Fio banka");
    ini.Adresa = QStringLiteral("Praha");
    ini.NazevKlienta = QStringLiteral("Novák");
    ini.CisloUctu = QStringLiteral("2400123456");
    ini.SmerovyKod = QStringLiteral("2010");
    ini.DruhDat = 0;
    ini.ZpravaProPrijemce = true;
    return ini;
}

// Opens the dialog for `ini`, runs `akce` on it while it is shown and gives
// back what Uprav returned. A failed check inside closes the dialog.
bool Spust(TINI &ini, std::function<void(QWidget *)> akce)
{
    // Records whether the hook ran. If Uprav returns without showing a dialog, only a warning is
    // printed and its result is still passed on.
    bool probehlo = false;
    PriDalsimDialogu([&](QWidget *dialog) {
        probehlo = true;
        akce(dialog);
        // Reached when akce did not close the dialog, for example when it only reads values or a
        // failed QVERIFY returned from the lambda early. Rejecting it lets the modal Uprav return
        // instead of waiting forever.
        if (dialog->isVisible())
            static_cast<QDialog *>(dialog)->reject();
    });
    // Blocks while the dialog runs; the hook fires once the dialog is shown.
    const bool vysledek = Tnastaveni::Uprav(nullptr, QStringLiteral("Nastavení"), ini);
    if (!probehlo)
        qWarning("dialog se neotevřel");
    return vysledek;
}
} // namespace

class TestNastaveniOkno : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new store for every test, so no token carries over from an earlier test.
        m_pamet = std::make_unique<UlozisteTokenuPamet>();
        // Kept so cleanup can restore the default that was in place before this test.
        m_predchozi = &UlozisteTokenu::Vychozi();
        UlozisteTokenu::NastavVychozi(m_pamet.get());
        // TokenRelace gives a reference to a shared value; clearing it stops a session token
        // leaking between tests.
        UlozisteTokenu::TokenRelace().clear();
    }

    void cleanup()
    {
        UlozisteTokenu::NastavVychozi(m_predchozi);
        UlozisteTokenu::TokenRelace().clear();
    }

    // The token goes to the secure store, never into the settings file.
    void tokenJenVUlozisti()
    {
        QTemporaryDir slozka;
        // The main window is given the temporary folder, so whatever it writes lands where the
        // scan below can look for the token.
        Thlavni okno(slozka.path());
        const QString token = QStringLiteral("Tajny0123456789Tajny0123456789Tajny0123456789Tajny012345678901");
        PriDalsimDialogu([&](QWidget *dialog) {
            auto *pole = Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI"));
            QVERIFY(pole->placeholderText().isEmpty()); // nothing stored yet
            // keyClicks is enough here because the token is plain ASCII.
            QTest::keyClicks(pole, token);
            QVERIFY(Ulozit(dialog)->isEnabled());
            // Return in the field presses the default button, so this saves and closes the dialog.
            QTest::keyClick(pole, Qt::Key_Return);
        });
        // Triggering the action opens the dialog, which runs the hook set up just above.
        okno.Akce_Nastaveni->trigger();
        QCOMPARE(m_pamet->Token(), token);
        // With a working store, the token is not also kept as a session token.
        QVERIFY(UlozisteTokenu::TokenRelace().isEmpty());
        // Nowhere in the program's folder, in any form Qt or we might write.
        int souboru = 0;
        for (QDirIterator it(slozka.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString cesta = it.next();
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray obsah = f.readAll();
            // Checks both the raw bytes and a Base64 form of the token, so neither plain nor
            // encoded storage would pass.
            QVERIFY2(!obsah.contains(token.toLatin1()) && !obsah.contains(token.toUtf8().toBase64()),
                     qPrintable(cesta));
            ++souboru;
        }
        // Makes sure the scan was not vacuous: at least one file exists to search.
        QVERIFY(souboru >= 1); // the settings were saved

        // Next time the field stays empty and says a token is stored; leaving
        // it empty keeps that token.
        PriDalsimDialogu([&](QWidget *dialog) {
            auto *pole = Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI"));
            QVERIFY(pole->text().isEmpty());
            QCOMPARE(pole->placeholderText(), QStringLiteral("uložen v systému"));
            // Another field is changed only so that "Uložit" becomes enabled; the token field is
            // left empty.
            QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa")), QStringLiteral("x"));
            QTest::mouseClick(Ulozit(dialog), Qt::LeftButton);
        });
        okno.Akce_Nastaveni->trigger();
        // Saving with an empty token field leaves the stored token as it was.
        QCOMPARE(m_pamet->Token(), token);
    }

    // A stored token can be removed, from the store and from this session.
    void odebratToken()
    {
        QString chyba;
        // Seeds the store directly; the error text is not checked.
        m_pamet->Uloz(QStringLiteral("Stary0123456789Stary0123456789Stary0123456789Stary0123456789ab"), chyba);
        // A session token is set too, to show that removing the token clears both places.
        UlozisteTokenu::TokenRelace() = QStringLiteral("relace");
        TINI ini = Vyplnene();
        Spust(ini, [](QWidget *dialog) {
            auto *odebrat = Prvek<QPushButton>(dialog, QStringLiteral("Tl_OdebratToken"));
            QCOMPARE(odebrat->text(), QStringLiteral("Odebrat token"));
            QVERIFY(odebrat->isEnabled());
            QTest::mouseClick(odebrat, Qt::LeftButton);
            // After removal the button disables itself, and the placeholder no longer says a token
            // is stored.
            QVERIFY(!odebrat->isEnabled());
            QVERIFY(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI"))->placeholderText().isEmpty());
            QVERIFY(Prvek<QLabel>(dialog, QStringLiteral("La_TokenAPINapoveda"))->text().contains(QStringLiteral("odebrán")));
        });
        // The hook never saves, so Spust rejects the dialog; the token is still gone, so removal
        // takes effect at the click, not on "Uložit".
        QVERIFY(m_pamet->Token().isEmpty());
        QVERIFY(UlozisteTokenu::TokenRelace().isEmpty());

        // Nothing stored: nothing to remove.
        Spust(ini, [](QWidget *dialog) {
            // Second run with an empty store: the button is disabled from the start.
            QVERIFY(!Prvek<QPushButton>(dialog, QStringLiteral("Tl_OdebratToken"))->isEnabled());
        });
    }

    // No secure store: the dialog says so and keeps a typed token for this
    // session only.
    void bezUloziste()
    {
        // Built with false, which the checks below treat as a store that is not available.
        UlozisteTokenuPamet nedostupne(false);
        UlozisteTokenu::NastavVychozi(&nedostupne);
        TINI ini;
        // Values are captured in the hook and checked after Uprav returns, because a failed check
        // inside the hook would only leave the lambda.
        QString napoveda, zastupny, tip;
        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            napoveda = Prvek<QLabel>(dialog, QStringLiteral("La_TokenAPINapoveda"))->text();
            zastupny = Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI"))->placeholderText();
            tip = Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI"))->toolTip();
            // Typed with surrounding spaces; the session token is expected back trimmed as "abc".
            QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI")), QStringLiteral("  abc  "));
            QTest::mouseClick(Ulozit(dialog), Qt::LeftButton);
        });
        // Uprav reports a save even though nothing could be put in the store.
        QVERIFY(ulozeno);
        QVERIFY2(napoveda.contains(QStringLiteral("Nastavení → API")), qPrintable(napoveda));
        QCOMPARE(zastupny, QStringLiteral("jen do ukončení"));
        QVERIFY2(tip.contains(QStringLiteral("není dostupné: token platí jen do ukončení programu")), qPrintable(tip));
        QCOMPARE(UlozisteTokenu::TokenRelace(), QStringLiteral("abc"));
        QVERIFY(nedostupne.Token().isEmpty());
    }

    // Cancelling keeps the stored token as it was.
    void zruseniNeulozi()
    {
        QString chyba;
        m_pamet->Uloz(QStringLiteral("puvodni"), chyba);
        TINI ini;
        // The hook never presses "Uložit", so Spust's reject is the cancel.
        Spust(ini, [&](QWidget *dialog) {
            QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_TokenAPI")), QStringLiteral("novy"));
            // Shows the typing counted as a change, so an unchanged token is due to cancelling,
            // not to a disabled button.
            QVERIFY(Ulozit(dialog)->isEnabled());
        });
        QCOMPARE(m_pamet->Token(), QStringLiteral("puvodni"));
    }

    // Hovering over the dialog tells which settings file is in use; the
    // title stays "Nastavení".
    void souborVTipu()
    {
        TINI ini;
        QString tip, titulek;
        PriDalsimDialogu([&](QWidget *dialog) {
            tip = dialog->toolTip();
            titulek = dialog->windowTitle();
            static_cast<QDialog *>(dialog)->reject();
        });
        // The fourth argument is the settings file path, which the dialog is expected to show in
        // its tooltip.
        Tnastaveni::Uprav(nullptr, QStringLiteral("Nastavení"), ini, QStringLiteral("/home/jana/.config/VelmoraFIO/VelmoraFIO.ini"));
        QCOMPARE(tip, QStringLiteral("Nastavení se ukládá do souboru /home/jana/.config/VelmoraFIO/VelmoraFIO.ini"));
        QCOMPARE(titulek, QStringLiteral("Nastavení"));
    }

    // The drawn arrangement, as the default font gives it: the drawn sizes
    // are the least, and where this font's texts are wider than the drawn
    // ones (the check box, the bank code's label) the columns widen, so the
    // right column starts further right; the rows keep their drawn places
    // but for a pixel or two of this font's taller items.
    void rozlozeni()
    {
        // Built directly and never shown; the geometry is read from the constructed dialog.
        Tnastaveni dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("nastaveni"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení"));
        QVERIFY(dialog.width() >= 385);
        // Width has only a lower bound, while height may exceed the drawn 371 by at most 4 px for
        // taller items.
        QVERIFY(dialog.height() >= 371 && dialog.height() <= 371 + 4);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // Maps a widget's top-left corner into dialog coordinates, giving its rectangle as seen in
        // the dialog.
        auto v = [&dialog](QWidget *w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };
        for (QLabel *la : dialog.findChildren<QLabel *>())
            QVERIFY2(v(la).right() < dialog.width(), qPrintable(la->objectName()));

        // The bank code field's x is taken as where the right column starts; every right-column
        // item is compared with it.
        const int pravy = v(Prvek<QLineEdit>(&dialog, QStringLiteral("Ed_SmerovyKod"))).x();
        QVERIFY(pravy >= 216);
        // Drawn rectangles: x 16 marks the left column and any other x the right one. y and height
        // must match exactly, and width must be at least the drawn width.
        const struct
        {
            const char *nazev;
            QRect misto;
        } pole[] = {{"Ed_NazevBanky", {16, 24, 336, 23}}, {"Ed_Adresa", {16, 72, 336, 23}},
                    {"Ed_NazevKlienta", {16, 120, 184, 23}}, {"Ed_CisloUctu", {16, 168, 184, 23}},
                    {"Ed_SmerovyKod", {216, 168, 80, 23}}};
        for (const auto &p : pole) {
            const QRect misto = v(Prvek<QLineEdit>(&dialog, QLatin1String(p.nazev)));
            QCOMPARE(misto.x(), p.misto.x() == 16 ? 16 : pravy);
            QCOMPARE(misto.y(), p.misto.y());
            QVERIFY2(misto.width() >= p.misto.width(), p.nazev);
            QCOMPARE(misto.height(), p.misto.height());
        }
        // The bank code field keeps exactly its drawn width even where the columns widen.
        QCOMPARE(v(Prvek<QLineEdit>(&dialog, QStringLiteral("Ed_SmerovyKod"))).width(), 80);

        const struct
        {
            const char *nazev;
            QPoint misto;
            const char *text;
        } popisky[] = {{"La_NazevBanky", {16, 8}, "Název banky (nepovinný údaj)"},
                       {"La_Adresa", {16, 56}, "Adresa (nepovinný údaj)"},
                       {"La_NazevKLienta", {16, 104}, "Zkrácený název organizace (max. 20 znaků\")"},
                       {"La_CisloUctu", {16, 152}, "Číslo účtu"},
                       {"La_SmerovyKod", {216, 152}, "Směrový kód (2010 nebo 8330)"}};
        for (const auto &p : popisky) {
            auto *la = Prvek<QLabel>(&dialog, QLatin1String(p.nazev));
            QCOMPARE(v(la).topLeft(), QPoint(p.misto.x() == 16 ? 16 : pravy, p.misto.y()));
            QCOMPARE(la->text(), QString::fromUtf8(p.text));
        }

        auto *skupina = Prvek<QGroupBox>(&dialog, QStringLiteral("RG_DruhDat"));
        QCOMPARE(skupina->title(), QStringLiteral("Druh finanční operace"));
        QCOMPARE(v(skupina), QRect(16, 208, 185, 64));
        QCOMPARE(Prvek<QRadioButton>(&dialog, QStringLiteral("RG_DruhDat_0"))->text(), QStringLiteral("Platby 1501"));
        QCOMPARE(Prvek<QRadioButton>(&dialog, QStringLiteral("RG_DruhDat_1"))->text(), QStringLiteral("Inkasa 1502"));
        auto *zprava = Prvek<QCheckBox>(&dialog, QStringLiteral("ChB_ZpravaProPrijemce"));
        QCOMPARE(zprava->text(), QStringLiteral("Připojit Zprávu pro příjemce"));
        QCOMPARE(v(zprava).topLeft(), QPoint(24, 286));

        auto *ok = Ulozit(&dialog);
        auto *storno = Prvek<QPushButton>(&dialog, QStringLiteral("Tl_Storno"));
        QCOMPARE(ok->text(), QStringLiteral("Uložit"));
        QCOMPARE(storno->text(), QStringLiteral("Zrušit"));
        // Side by side, 8 apart, at the bottom; at least their drawn size.
        QVERIFY(qAbs(v(ok).y() - 328) <= 2);
        QCOMPARE(v(storno).y(), v(ok).y());
        // right() is the last pixel column, so right() + 1 + 8 leaves an 8 px gap; an OK button at
        // x 200, 80 wide, ends at 279 and puts "Zrušit" at 288.
        QCOMPARE(v(storno).x(), v(ok).right() + 1 + 8);
        QCOMPARE(v(ok).size(), QSize(80, 30));
        QCOMPARE(v(storno).size(), QSize(80, 30));
        QVERIFY(v(storno).bottom() < dialog.height() - 8);
        QVERIFY(ok->isDefault());
        // "Odebrat token" starts the same row, left of "Uložit".
        auto *odebrat = Prvek<QPushButton>(&dialog, QStringLiteral("Tl_OdebratToken"));
        QCOMPARE(v(odebrat).y(), v(ok).y());
        QVERIFY(v(odebrat).right() < v(ok).left());
        QVERIFY(v(odebrat).left() >= 0);

        // Walks the focus chain and skips widgets without Tab focus, recording the first 12 Tab
        // stops. The do-while always moves at least once, so no stop is recorded twice in a row.
        QStringList poradi;
        QWidget *w = Prvek<QLineEdit>(&dialog, QStringLiteral("Ed_NazevBanky"));
        for (int i = 0; i < 12; ++i) {
            poradi << w->objectName();
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(poradi, QStringList({"Ed_NazevBanky", "Ed_Adresa", "Ed_NazevKlienta", "Ed_CisloUctu",
                                      "Ed_SmerovyKod", "RG_DruhDat_0", "RG_DruhDat_1", "ChB_ZpravaProPrijemce",
                                      "Ed_TokenAPI", "Tl_OdebratToken", "Tl_Ok", "Tl_Storno"}));

        // The token field sits beside the kind of data, inside the dialog's fixed size.
        auto *token = Prvek<QLineEdit>(&dialog, QStringLiteral("Ed_TokenAPI"));
        QCOMPARE(token->echoMode(), QLineEdit::Password);
        QCOMPARE(Prvek<QLabel>(&dialog, QStringLiteral("La_TokenAPI"))->text(), QStringLiteral("Token pro API"));
        auto *napoveda = Prvek<QLabel>(&dialog, QStringLiteral("La_TokenAPINapoveda"));
        QVERIFY(napoveda->text().contains(QStringLiteral("Nastavení → API")));
        QVERIFY(napoveda->text().contains(QStringLiteral("zadávat příkazy")));
        // A wrapped label whose height for its current width fits within its actual height shows
        // all of its text.
        QVERIFY(napoveda->heightForWidth(napoveda->width()) <= napoveda->height()); // nothing cut off
        QVERIFY(v(napoveda).bottom() < v(ok).top());
        QVERIFY(v(token).right() < dialog.width());
        QCOMPARE(v(token).x(), pravy);
        QCOMPARE(v(token).y(), 224);
    }

    // Each row is one kind of first change; row 4 changes a value and then puts it back.
    void ulozitPovoliPrvniZmena_data()
    {
        QTest::addColumn<int>("zmena");
        QTest::newRow("psani do nazvu banky") << 0;
        QTest::newRow("psani do smeroveho kodu") << 1;
        QTest::newRow("prepnuti druhu dat") << 2;
        QTest::newRow("zaskrtnuti zpravy") << 3;
        QTest::newRow("zmena a navrat") << 4;
    }

    void ulozitPovoliPrvniZmena()
    {
        QFETCH(int, zmena);
        TINI ini = Vyplnene();
        // What ini should hold after saving. Backspace on "2010" leaves "201", and row 4 expects
        // no change at all.
        TINI ocekavano = ini;
        switch (zmena) {
        case 0:
            ocekavano.NazevBanky += u'X';
            break;
        case 1:
            ocekavano.SmerovyKod = QStringLiteral("201");
            break;
        case 2:
            ocekavano.DruhDat = 1;
            break;
        case 3:
            ocekavano.ZpravaProPrijemce = false;
            break;
        default:
            break;
        }

        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            auto *ok = Ulozit(dialog);
            // With nothing changed yet, "Uložit" is disabled.
            QVERIFY(!ok->isEnabled());
            // Enter does nothing while "Uložit" is disabled.
            QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_NazevBanky")), Qt::Key_Return);
            QVERIFY(dialog->isVisible());

            switch (zmena) {
            case 0:
                QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_NazevBanky")), Qt::Key_End);
                QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_NazevBanky")), QStringLiteral("X"));
                break;
            case 1:
                QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_SmerovyKod")), Qt::Key_End);
                QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_SmerovyKod")), Qt::Key_Backspace);
                break;
            case 2:
                QTest::mouseClick(Prvek<QRadioButton>(dialog, QStringLiteral("RG_DruhDat_1")), Qt::LeftButton);
                break;
            case 3:
                QTest::mouseClick(Prvek<QCheckBox>(dialog, QStringLiteral("ChB_ZpravaProPrijemce")),
                                  Qt::LeftButton);
                break;
            default: {
                auto *check = Prvek<QCheckBox>(dialog, QStringLiteral("ChB_ZpravaProPrijemce"));
                QTest::mouseClick(check, Qt::LeftButton);
                QTest::mouseClick(check, Qt::LeftButton);
                break;
            }
            }
            // Once enabled it stays so, even when the value is put back.
            QVERIFY(ok->isEnabled());
            // Return in another field now presses the enabled default button, so Uprav returns
            // true and writes the values into ini.
            QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa")), Qt::Key_Return);
        });
        QVERIFY(ulozeno);
        QVERIFY(ini == ocekavano);
    }

    void limityPsani_data()
    {
        QTest::addColumn<QString>("pole");
        // A limit of -1 means the field takes all 25 typed letters.
        QTest::addColumn<int>("limit"); // -1: none
        QTest::newRow("nazev klienta") << "Ed_NazevKlienta" << 20;
        QTest::newRow("cislo uctu") << "Ed_CisloUctu" << 17;
        QTest::newRow("smerovy kod") << "Ed_SmerovyKod" << 4;
        QTest::newRow("nazev banky") << "Ed_NazevBanky" << -1;
        QTest::newRow("adresa") << "Ed_Adresa" << -1;
    }

    void limityPsani()
    {
        QFETCH(QString, pole);
        QFETCH(int, limit);
        Tnastaveni dialog;
        // Both fields are cleared so the typed letters are all they hold.
        TINI prazdne;
        prazdne.NazevBanky.clear();
        prazdne.SmerovyKod.clear();
        // Napln fills the dialog from the settings without showing it.
        dialog.Napln(prazdne);
        auto *ed = Prvek<QLineEdit>(&dialog, pole);
        // Characters, not bytes: an accented letter counts once.
        Napis(ed, QString(25, u'ř'));
        QCOMPARE(ed->text(), QString(limit < 0 ? 25 : limit, u'ř'));
        if (limit > 0) {
            // A paste that would pass the limit is refused as a whole.
            ed->clear();
            QTest::keyClicks(ed, QStringLiteral("12"));
            // The insert would make the text limit + 2 long; for the bank code that is "12" plus
            // "9999", 6 characters over a limit of 4, so the text stays "12".
            ed->insert(QString(limit, u'9'));
            QCOMPARE(ed->text(), QStringLiteral("12"));
        }
    }

    void delsiUlozenaHodnotaZustane_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<int>("limit");
        QTest::newRow("nazev klienta") << "Ed_NazevKlienta" << 20;
        QTest::newRow("cislo uctu") << "Ed_CisloUctu" << 17;
        QTest::newRow("smerovy kod") << "Ed_SmerovyKod" << 4;
    }

    void delsiUlozenaHodnotaZustane()
    {
        QFETCH(QString, pole);
        QFETCH(int, limit);
        // limit + 6 letters, for example 10 for the bank code. All three fields get it, so
        // whichever one is tested starts over its limit.
        const QString dlouha = QString(limit + 6, u'A');
        TINI ini;
        // Only the field named by the row is edited; the other two carry the same over-limit value
        // through the save.
        ini.NazevKlienta = ini.CisloUctu = ini.SmerovyKod = dlouha;

        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            auto *ed = Prvek<QLineEdit>(dialog, pole);
            QCOMPARE(ed->text(), dlouha);
            QTest::keyClick(ed, Qt::Key_End);
            QTest::keyClicks(ed, QStringLiteral("B"));
            QCOMPARE(ed->text(), dlouha); // it cannot grow
            // Backspace brings it to limit + 5, still over the limit, so the next B is refused
            // again.
            QTest::keyClick(ed, Qt::Key_Backspace);
            QTest::keyClicks(ed, QStringLiteral("B"));
            QCOMPARE(ed->text(), QString(limit + 5, u'A')); // nor grow back after a deletion
            // Shift+Left selects the last letter. B replaces it at equal length and C is refused,
            // giving limit + 4 letters and a B.
            QTest::keyClick(ed, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClicks(ed, QStringLiteral("BC"));
            QCOMPARE(ed->text(), QString(limit + 4, u'A') + u'B'); // but may change within its length
            QTest::mouseClick(Ulozit(dialog), Qt::LeftButton);
        });
        QVERIFY(ulozeno);
        const QString zmenena = QString(limit + 4, u'A') + u'B';
        // Only the edited field changes; the other two keep their over-limit values when saved.
        QCOMPARE(ini.NazevKlienta, pole == QLatin1String("Ed_NazevKlienta") ? zmenena : dlouha);
        QCOMPARE(ini.CisloUctu, pole == QLatin1String("Ed_CisloUctu") ? zmenena : dlouha);
        QCOMPARE(ini.SmerovyKod, pole == QLatin1String("Ed_SmerovyKod") ? zmenena : dlouha);
    }

    void zruseniNicNezmeni_data()
    {
        QTest::addColumn<int>("jak");
        QTest::newRow("Zrusit") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("zaviraci tlacitko") << 2;
    }

    void zruseniNicNezmeni()
    {
        QFETCH(int, jak);
        TINI ini = Vyplnene();
        const TINI puvodni = ini;
        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            // Two changes are made first, so "Uložit" is enabled and the cancel is a real choice.
            QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa")), QStringLiteral(" Brno"));
            QTest::mouseClick(Prvek<QRadioButton>(dialog, QStringLiteral("RG_DruhDat_1")), Qt::LeftButton);
            QVERIFY(Ulozit(dialog)->isEnabled());
            if (jak == 0)
                QTest::mouseClick(Prvek<QPushButton>(dialog, QStringLiteral("Tl_Storno")), Qt::LeftButton);
            else if (jak == 1)
                QTest::keyClick(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa")), Qt::Key_Escape);
            else
                dialog->close();
            // Each route must close the dialog itself, before Spust's fallback reject could.
            QVERIFY(!dialog->isVisible());
        });
        // Uprav reports no save, and ini keeps its values despite the edits.
        QVERIFY(!ulozeno);
        QVERIFY(ini == puvodni);
    }

    void textyOrezane()
    {
        TINI ini;
        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            Prvek<QLineEdit>(dialog, QStringLiteral("Ed_NazevBanky"))->setText(QStringLiteral("  Komerční banka \t"));
            // The leading control character is removed along with the outer spaces; the double
            // space inside is kept.
            Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa"))->setText(QStringLiteral("\x01 Praha 1,  Na Příkopě "));
            // A field of spaces only is saved as an empty string.
            Prvek<QLineEdit>(dialog, QStringLiteral("Ed_NazevKlienta"))->setText(QStringLiteral("   "));
            Prvek<QLineEdit>(dialog, QStringLiteral("Ed_CisloUctu"))->setText(QStringLiteral(" 19-2000145399"));
            Prvek<QLineEdit>(dialog, QStringLiteral("Ed_SmerovyKod"))->setText(QStringLiteral("0100 "));
            QTest::mouseClick(Ulozit(dialog), Qt::LeftButton);
        });
        QVERIFY(ulozeno);
        QCOMPARE(ini.NazevBanky, QStringLiteral("Komerční banka"));
        QCOMPARE(ini.Adresa, QStringLiteral("Praha 1,  Na Příkopě"));
        QCOMPARE(ini.NazevKlienta, QString());
        QCOMPARE(ini.CisloUctu, QStringLiteral("19-2000145399"));
        QCOMPARE(ini.SmerovyKod, QStringLiteral("0100"));
    }

    void druhDat_data()
    {
        QTest::addColumn<int>("ulozeny");
        // These columns give the stored value, the radio button checked on opening, the user's
        // click, and the value expected after saving.
        QTest::addColumn<int>("vybrana");  // radio item checked when the dialog opens, -1 none
        QTest::addColumn<int>("zvolit");   // item the user clicks, -1 none
        QTest::addColumn<int>("vysledek"); // DruhDat after "Uložit"

        QTest::newRow("platby") << 0 << 0 << -1 << 0;
        QTest::newRow("inkasa") << 1 << 1 << -1 << 1;
        // An out-of-range stored value checks no button and is saved unchanged unless the user
        // picks one.
        QTest::newRow("mimo rozsah zustane") << 7 << -1 << -1 << 7;
        QTest::newRow("zaporny zustane") << -1 << -1 << -1 << -1;
        QTest::newRow("mimo rozsah a volba") << 7 << -1 << 1 << 1;
        QTest::newRow("platby na inkasa") << 0 << 0 << 1 << 1;
    }

    void druhDat()
    {
        QFETCH(int, ulozeny);
        QFETCH(int, vybrana);
        QFETCH(int, zvolit);
        QFETCH(int, vysledek);
        TINI ini;
        ini.DruhDat = ulozeny;
        const bool ulozeno = Spust(ini, [&](QWidget *dialog) {
            auto *platby = Prvek<QRadioButton>(dialog, QStringLiteral("RG_DruhDat_0"));
            auto *inkasa = Prvek<QRadioButton>(dialog, QStringLiteral("RG_DruhDat_1"));
            QCOMPARE(platby->isChecked(), vybrana == 0);
            QCOMPARE(inkasa->isChecked(), vybrana == 1);
            if (zvolit >= 0)
                QTest::mouseClick(zvolit == 0 ? platby : inkasa, Qt::LeftButton);
            else
                QTest::keyClicks(Prvek<QLineEdit>(dialog, QStringLiteral("Ed_Adresa")), QStringLiteral("x"));
            QTest::mouseClick(Ulozit(dialog), Qt::LeftButton);
        });
        QVERIFY(ulozeno);
        QCOMPARE(ini.DruhDat, vysledek);
    }

private:
    // The in-memory store installed as the default for each test.
    std::unique_ptr<UlozisteTokenuPamet> m_pamet;
    // The default store from before init, restored in cleanup.
    UlozisteTokenu *m_predchozi = nullptr;
};

QTEST_MAIN(TestNastaveniOkno)
#include "test_nastaveni_okno.moc"
