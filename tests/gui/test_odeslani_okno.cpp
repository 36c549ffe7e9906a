// The export window's upload to the bank, against the stand-in server on
// 127.0.0.1: the window's send part gets a client for that server, and the
// token store is in memory.

#include "abo/EditorABO.h"
#include "abo/OdeslaniDoBanky.h"
#include "abo/Texportabo.h"
#include "common/FormatCisel.h"
#include "journal/Denik.h"
#include "journal/DenikVOkne.h"
#include "journal/DialogStrazeDavek.h"
#include "gui/PomocnikDialogu.h"
#include "net/KlientFio.h"
#include "net/OmezeniTokenu.h"
#include "settings/UlozisteTokenuPamet.h"
#include "table/TabulkaPlateb.h"

#include "net/OdpovediBanky.h"
#include "net/PomocnikOdeslani.h"
#include "net/ZastupnyServer.h"
#include "PomocnikTabulky.h"

#include <QFile>
#include <QInputDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

namespace {
// The same header is used for every window, including the second one built in odpocet.
TINI Hlavicka()
{
    TINI ini;
    ini.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    ini.CisloUctu = QStringLiteral("2900123456");
    ini.SmerovyKod = QStringLiteral("2010");
    return ini;
}

// qFatal stops the whole run when a button is missing, so a renamed button fails loudly instead of
// crashing on a null pointer.
QPushButton *Tlacitko(QWidget *okno, const char *nazev)
{
    auto *t = okno->findChild<QPushButton *>(QLatin1String(nazev));
    if (!t)
        qFatal("%s chybí", nazev);
    return t;
}

// The window's send to the bank, which tests point at their own server.
OdeslaniDoBanky *Odeslani(Texportabo &okno)
{
    // The lookup uses no name, so it returns the first OdeslaniDoBanky found among the window's
    // children.
    auto *odeslani = okno.findChild<OdeslaniDoBanky *>();
    if (!odeslani)
        qFatal("okno nemá odeslání");
    return odeslani;
}

// If the file cannot be read, a marker is returned instead, so a comparison fails with visible
// text rather than matching an empty array.
QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nelze číst>");
}
} // namespace

class TestOdeslaniOkno : public QObject
{
    Q_OBJECT

private:
    // A window over the two-row example, sending to the stand-in server.
    struct Sestava
    {
        // Members are built in declaration order and destroyed in reverse. omezeni needs hodiny,
        // denik needs slozkaDeniku, and klient needs server and omezeni. okno comes last, so it is
        // destroyed before the client and journal it points to.
        TabulkaPlateb tabulka;
        ZastupnyServer server;
        HodinyTestu hodiny;
        // The limit reads time from HodinyTestu, so the tests move the clock with Posun instead of
        // waiting the real 30 s.
        OmezeniTokenu omezeni{hodiny.Funkce()};
        QTemporaryDir slozkaDeniku;
        // A journal of its own: a batch sent by one test is no repeat in the next.
        Denik denik{slozkaDeniku.filePath(QStringLiteral("denik.sqlite"))};
        std::unique_ptr<KlientFio> klient;
        std::unique_ptr<Texportabo> okno;

        Sestava()
        {
            // The amounts 1500,00 and 250,50 add up to the 1 750,50 CZK that odesleBajtyUlozeni
            // expects in the result message.
            PridejPolozku(tabulka, TPolozka{"123456789", "0800", "1500,00", "2026001", "308", "", "Faktura č. 2026001"});
            PridejPolozku(tabulka, TPolozka{"19-123457", "0100", "250,50", "", "", "77", ""});
            klient = std::make_unique<KlientFio>(CilOdeslani(server.Adresa()), omezeni);
            okno = NoveOkno();
        }

        // The client and journal are set before show. The window is shown because tests check
        // visibility, geometry and key input.
        std::unique_ptr<Texportabo> NoveOkno()
        {
            auto o = std::make_unique<Texportabo>(nullptr, QDate(2026, 12, 13), Hlavicka(), tabulka);
            Odeslani(*o)->NastavKlienta(klient.get());
            o->NastavDenik(&denik);
            o->show();
            return o;
        }

        // Clicks Send and gives the message box that ends it.
        std::shared_ptr<ZachycenaZprava> Odesli(Texportabo &kde)
        {
            // The capture is armed before the click, so a box shown during the send is caught. A
            // timeout only warns and returns the unshown capture, so callers must check zobrazena
            // themselves.
            auto zprava = ZachytZpravu(&kde);
            QTest::mouseClick(Tlacitko(&kde, "Tl_OdeslatFio"), Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return zprava->zobrazena; }, 20000))
                qWarning("no message box");
            return zprava;
        }
    };

private slots:
    void init()
    {
        FormatCisel::Nastav(u',', u' ');
        // Each test gets a fresh in-memory store holding TokenTestu, installed as the default; the
        // error text from Uloz is not checked. The previous default is kept for cleanup, and the
        // session token is cleared so no test inherits one.
        m_pamet = std::make_unique<UlozisteTokenuPamet>();
        QString chyba;
        m_pamet->Uloz(TokenTestu, chyba);
        m_predchozi = &UlozisteTokenu::Vychozi();
        UlozisteTokenu::NastavVychozi(m_pamet.get());
        UlozisteTokenu::TokenRelace().clear();
    }

    void cleanup()
    {
        // Putting the previous store back matters when a test installs a local store, as
        // bezUlozisteSeZepta does, since that object dies at the test's end.
        UlozisteTokenu::NastavVychozi(m_predchozi);
        UlozisteTokenu::TokenRelace().clear();
    }

    void tlacitkoVedleUlozeni()
    {
        Sestava s;
        auto *odeslat = Tlacitko(s.okno.get(), "Tl_OdeslatFio");
        QCOMPARE(odeslat->text(), QStringLiteral("Odeslat do Fio banky"));
        QVERIFY(odeslat->isEnabled());
        // Send must sit to the right of Storno and end inside the window's width.
        QVERIFY(odeslat->geometry().left() > Tlacitko(s.okno.get(), "Tl_Storno")->geometry().right());
        QVERIFY(odeslat->geometry().right() < s.okno->width());
        // Progress and Cancel stay hidden until a send starts.
        QVERIFY(!s.okno->findChild<QProgressBar *>(QStringLiteral("PB_Odesilani"))->isVisible());
        QVERIFY(!Tlacitko(s.okno.get(), "Tl_ZrusitOdeslani")->isVisible());
    }

    // The preview as it stands, edits included: the very bytes a save writes.
    void odesleBajtyUlozeni()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        EditorABO *editor = s.okno->SynEdit1();
        // An edit that keeps the item's form (a longer message), so no
        // warning stands between.
        QTextCursor kurzor(editor->document()->findBlockByNumber(3));
        kurzor.movePosition(QTextCursor::EndOfBlock);
        kurzor.insertText(QStringLiteral("řž"));
        // The saved file's bytes are the expected payload. The request body is rebuilt from the
        // boundary in the request's own Content-Type, the token and those bytes, which shows that
        // the edited text is sent rather than something regenerated from the table.
        const QString soubor = s.okno->UlozDo(m_slozka.filePath(QStringLiteral("ulozena")));

        auto zprava = ZachytZpravu(s.okno.get());
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QCOMPARE(s.server.Pozadavky().size(), 1);
        const ZachycenyPozadavek &p = s.server.Pozadavky().front();
        QCOMPARE(p.telo, OcekavaneTelo(Hranice(p.Hlavicka("Content-Type")), TokenTestu, Obsah(soubor)));
        // The batch number comes from the Prijato answer. The total uses the comma decimal and
        // space grouping set in init.
        QVERIFY2(zprava->text.contains(QStringLiteral("číslo dávky 105804100")), qPrintable(zprava->text));
        QVERIFY(zprava->text.contains(QStringLiteral("Celkem k odepsání: 1 750,50 CZK")));
        QVERIFY(zprava->text.contains(QStringLiteral("čeká na váš podpis v internetovém bankovnictví")));
        // The token must never appear in the message.
        QVERIFY(!zprava->text.contains(TokenTestu));
        QCOMPARE(zprava->ikona, QMessageBox::NoIcon);
        QVERIFY(s.okno->isVisible());
    }

    // A preview whose items no longer add up to the group total: the same
    // warning as before a save, and going back sends nothing.
    void nesouhlasnyTextSeNeodesle()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        // BlockUnderCursor also takes the separator before the block, so the fifth line disappears
        // entirely and the item total no longer agrees.
        QTextCursor kurzor(s.okno->SynEdit1()->document()->findBlockByNumber(4));
        kurzor.select(QTextCursor::BlockUnderCursor);
        kurzor.removeSelectedText();
        auto zprava = ZachytZpravu(s.okno.get());
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY(zprava->zobrazena);
        // Every box of the send action carries its title.
        QCOMPARE(zprava->titulek, QStringLiteral("Odeslání do Fio banky"));
        QVERIFY2(zprava->text.contains(QStringLiteral("nesouhlasí")), qPrintable(zprava->text));
        // The 300 ms wait gives a stray request time to arrive before the test asserts that none
        // came.
        QTest::qWait(300);
        QVERIFY(s.server.Pozadavky().isEmpty());
        QVERIFY(!s.okno->findChild<QProgressBar *>(QStringLiteral("PB_Odesilani"))->isVisible());
    }

    // While the bank is silent: progress and Cancel shown, the window answers
    // input but will not close; Cancel ends it with the advice to look first.
    void prubehAZruseni()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Mlc);
        auto *odeslat = Tlacitko(s.okno.get(), "Tl_OdeslatFio");
        auto *zrusit = Tlacitko(s.okno.get(), "Tl_ZrusitOdeslani");
        auto *prubeh = s.okno->findChild<QProgressBar *>(QStringLiteral("PB_Odesilani"));
        QTest::mouseClick(odeslat, Qt::LeftButton);
        // These hold right after the click, with no waiting: the send state is set before the
        // request is answered.
        QVERIFY(prubeh->isVisible());
        QVERIFY(zrusit->isVisible());
        QVERIFY(!odeslat->isEnabled());
        // With Chovani::Mlc the request reaches the server and gets no answer, so the upload stays
        // running.
        QTRY_COMPARE(s.server.Pozadavky().size(), 1);

        // Responsive: typing reaches the editor while the upload runs.
        const QString pred = s.okno->SynEdit1()->toPlainText();
        QTest::keyClicks(s.okno->SynEdit1(), QStringLiteral("x"));
        QCOMPARE(s.okno->SynEdit1()->toPlainText().size(), pred.size() + 1);
        // Neither Escape nor close() may close the window while the upload runs.
        QTest::keyClick(s.okno.get(), Qt::Key_Escape);
        s.okno->close();
        QVERIFY(s.okno->isVisible());

        auto zprava = ZachytZpravu(s.okno.get());
        QTest::mouseClick(zrusit, Qt::LeftButton);
        QTRY_VERIFY(zprava->zobrazena);
        QVERIFY2(zprava->text.contains(QStringLiteral("zrušeno")), qPrintable(zprava->text));
        QVERIFY(zprava->text.contains(QStringLiteral("podívejte se do internetového bankovnictví")));
        QVERIFY(!prubeh->isVisible());
        QVERIFY(!zrusit->isVisible());
        // Cancelling sends nothing further; the server still holds only the first request.
        QCOMPARE(s.server.Pozadavky().size(), 1);
    }

    // The icon is stored as an int column. The broken-connection row has HTTP 0 because Zavri
    // gives no status at all, and it expects the Critical icon with the advice to look in the
    // bank.
    void odpovedi_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<ZastupnyServer::Chovani>("chovani");
        QTest::addColumn<int>("ikona");
        QTest::addColumn<QString>("vTextu");
        using C = ZastupnyServer::Chovani;
        QTest::newRow("chyby v prikazech") << 200 << OdpovediBanky::ChybyPrikazu << C::Odpovez
                                           << int(QMessageBox::Warning)
                                           << "Řádek 2: chyba 1019 – Chybné číslo účtu příjemce";
        QTest::newRow("varovani") << 200 << OdpovediBanky::Varovani << C::Odpovez << int(QMessageBox::NoIcon)
                                  << "Řádek 1: varování 11";
        QTest::newRow("HTTP 500") << 500 << QByteArray() << C::Odpovez << int(QMessageBox::Warning)
                                  << "právo zadávat příkazy";
        QTest::newRow("prerusene spojeni") << 0 << QByteArray() << C::Zavri << int(QMessageBox::Critical)
                                           << "podívejte se do internetového bankovnictví";
    }

    void odpovedi()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, telo);
        QFETCH(ZastupnyServer::Chovani, chovani);
        QFETCH(int, ikona);
        QFETCH(QString, vTextu);
        Sestava s;
        s.server.Nastav(chovani, http, telo);
        auto zprava = ZachytZpravu(s.okno.get());
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QVERIFY2(zprava->text.contains(vTextu), qPrintable(zprava->text));
        QCOMPARE(int(zprava->ikona), ikona);
    }

    // After a use, the button counts the bank's 30 seconds down.
    void odpocet()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        auto *odeslat = Tlacitko(s.okno.get(), "Tl_OdeslatFio");
        auto zprava = ZachytZpravu(s.okno.get());
        QTest::mouseClick(odeslat, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QCOMPARE(odeslat->text(), QStringLiteral("Odeslat do Fio banky (30 s)"));
        QVERIFY(!odeslat->isEnabled());

        // 30 − 12.3 = 17.7 seconds are left, shown as 18, so the countdown rounds up. ObnovOdpocet
        // redraws now instead of waiting for the window's timer.
        s.hodiny.Posun(12'300);
        Odeslani(*s.okno)->ObnovOdpocet();
        QCOMPARE(odeslat->text(), QStringLiteral("Odeslat do Fio banky (18 s)"));
        QTest::mouseClick(odeslat, Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(s.server.Pozadavky().size(), 1);

        // 12 300 + 17 700 = 30 000 ms, exactly the limit, so the window's timer clears the count
        // and enables the button.
        s.hodiny.Posun(17'700);
        QTRY_COMPARE(odeslat->text(), QStringLiteral("Odeslat do Fio banky")); // the window's own timer
        QVERIFY(odeslat->isEnabled());

        // A new export window shows the same countdown: the rule is per token, not per window.
        s.hodiny.Posun(-5'000);
        Texportabo dalsi(nullptr, QDate(2026, 12, 13), Hlavicka(), s.tabulka);
        Odeslani(dalsi)->NastavKlienta(s.klient.get());
        QCOMPARE(Tlacitko(&dalsi, "Tl_OdeslatFio")->text(), QStringLiteral("Odeslat do Fio banky (5 s)"));
    }

    // Without a secure store the token is asked for at sending time and kept
    // for this session only.
    void bezUlozisteSeZepta()
    {
        // The local store is installed before Sestava, so the window sees it. cleanup puts the
        // default back before this object dies.
        UlozisteTokenuPamet nedostupne(false);
        UlozisteTokenu::NastavVychozi(&nedostupne);
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        QString vyzva;
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *dialog = qobject_cast<QInputDialog *>(w);
                QVERIFY(dialog);
                vyzva = dialog->labelText();
                // The token is typed in password mode into the input dialog that appears with the
                // window as parent.
                QCOMPARE(dialog->textEchoMode(), QLineEdit::Password);
                dialog->setTextValue(TokenTestu);
                dialog->accept();
            },
            s.okno.get());
        // The capture starts empty so the QTRY loop can read zobrazena before the 300 ms timer
        // puts a real capture in its place.
        auto zprava = std::make_shared<ZachycenaZprava>();
        QTimer::singleShot(300, [&] { zprava = ZachytZpravu(s.okno.get()); });
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QVERIFY2(vyzva.contains(QStringLiteral("není dostupné")), qPrintable(vyzva));
        QVERIFY(vyzva.contains(QStringLiteral("jen do ukončení")));
        QCOMPARE(s.server.Pozadavky().size(), 1);
        // The typed token is kept only as the session token, never in the store.
        QCOMPARE(UlozisteTokenu::TokenRelace(), TokenTestu);
        QVERIFY(nedostupne.Token().isEmpty());

        // Cancelling the question sends nothing.
        UlozisteTokenu::TokenRelace().clear();
        // 60 s is well past the 30 s limit, so the button must be enabled again.
        s.hodiny.Posun(60'000);
        Odeslani(*s.okno)->ObnovOdpocet(); // else the button waits for the window's next tick
        QVERIFY(Tlacitko(s.okno.get(), "Tl_OdeslatFio")->isEnabled());
        // The same batch again: the journal's question first, then the token's.
        bool zeptal = false;
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *straz = qobject_cast<DialogStrazeDavek *>(w);
                QVERIFY(straz);
                straz->findChild<QPushButton *>(QStringLiteral("Pokracovat"))->click();
                // The second callback is registered only inside the first, so it catches the
                // dialog that follows the journal's. Rejecting it must leave the server at one
                // request.
                PriDalsimDialogu(
                    [&](QWidget *w2) {
                        zeptal = qobject_cast<QInputDialog *>(w2) != nullptr;
                        qobject_cast<QDialog *>(w2)->reject();
                    },
                    s.okno.get());
            },
            s.okno.get());
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY(zeptal);
        QTest::qWait(100);
        QCOMPARE(s.server.Pozadavky().size(), 1);
    }

    // The same batch again, after the bank took it: the stronger warning
    // naming the batch, "Zpět" by default and nothing sent; going on sends.
    void strazPredOpakovanymOdeslanim()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        // The first send is accepted, and the journal records it as Prijato with batch 105804100
        // and 2 orders, one per table row.
        const auto prijato = s.Odesli(*s.okno);
        QVERIFY(prijato->zobrazena);
        QCOMPARE(prijato->ikona, QMessageBox::NoIcon);
        const auto zaznamy = s.denik.Zaznamy();
        QVERIFY(zaznamy && zaznamy->size() == 1);
        QCOMPARE(zaznamy->front().stav, ZaznamDeniku::Stav::Prijato);
        QCOMPARE(zaznamy->front().cisloDavky, QStringLiteral("105804100"));
        QCOMPARE(zaznamy->front().prikazu, 2);

        // 31 000 ms passes the 30 s limit, so the new window's button is enabled.
        s.hodiny.Posun(31'000);
        s.okno.reset(); // one window at a time on the shared client
        auto dalsi = s.NoveOkno();
        QString text, vychozi, titulek;
        // Return presses the default button. The test reads it as "Zpět", which is why nothing
        // goes out in the next 200 ms.
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *straz = qobject_cast<DialogStrazeDavek *>(w);
                QVERIFY(straz);
                text = straz->Text();
                titulek = straz->windowTitle();
                for (const QPushButton *b : straz->findChildren<QPushButton *>())
                    if (b->isDefault())
                        vychozi = b->text();
                QTest::keyClick(straz, Qt::Key_Return);
            },
            dalsi.get());
        QTest::mouseClick(Tlacitko(dalsi.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY(!text.isEmpty());
        QCOMPARE(vychozi, QStringLiteral("Zpět"));
        QCOMPARE(titulek, QStringLiteral("Odeslání do Fio banky"));
        QVERIFY2(text.contains(QStringLiteral("banka už přijala")) && text.contains(QStringLiteral("jako dávku 105804100")),
                 qPrintable(text));
        // This line comes from the table's first item: 1500,00 to 123456789/0800 with VS 2026001.
        QVERIFY2(text.contains(QStringLiteral("Řádek 1: 1 500,00 Kč na 123456789/0800, VS 2026001 byl už odeslán")),
                 qPrintable(text));
        QTest::qWait(200);
        QCOMPARE(s.server.Pozadavky().size(), 1);

        auto zprava = std::make_shared<ZachycenaZprava>();
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *straz = qobject_cast<DialogStrazeDavek *>(w);
                QVERIFY(straz);
                straz->findChild<QPushButton *>(QStringLiteral("Pokracovat"))->click();
                // The result capture is armed inside the callback, after Pokracovat, so it waits
                // for the box that follows the guard dialog.
                zprava = ZachytZpravu(dalsi.get());
            },
            dalsi.get());
        QTest::mouseClick(Tlacitko(dalsi.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QCOMPARE(s.server.Pozadavky().size(), 2);
        QCOMPARE(s.denik.Zaznamy()->size(), 2);
    }

    // Nothing left the machine: said so, and no 30-second countdown.
    void neodeslanoBezOdpoctu()
    {
        Sestava s;
        QUrl adresa;
        {
            // The server is destroyed at the end of the inner scope, so the client gets only an
            // address with nothing behind it.
            ZastupnyServer zavreny;
            adresa = zavreny.Adresa();
        }
        // nikam shares s.omezeni, so the unchanged button text shows that a failed attempt does
        // not start the 30 s limit.
        KlientFio nikam(CilOdeslani(adresa), s.omezeni);
        Odeslani(*s.okno)->NastavKlienta(&nikam);
        const auto zprava = s.Odesli(*s.okno);
        QVERIFY(zprava->zobrazena);
        QVERIFY2(zprava->text.startsWith(QStringLiteral("Dávka nebyla odeslána")), qPrintable(zprava->text));
        QCOMPARE(zprava->titulek, QStringLiteral("Odeslání do Fio banky"));
        QCOMPARE(Tlacitko(s.okno.get(), "Tl_OdeslatFio")->text(), QStringLiteral("Odeslat do Fio banky"));
        QVERIFY(s.denik.Zaznamy()->isEmpty()); // nothing left, nothing recorded
    }

    // A token typed at sending time that the bank does not know (HTTP 500)
    // is forgotten: the next send asks again.
    void neznamyTokenSeZapomene()
    {
        UlozisteTokenuPamet nedostupne(false);
        UlozisteTokenu::NastavVychozi(&nedostupne);
        Sestava s;
        // HTTP 500 with an HTML body: the message must name the status, and the session token must
        // be empty afterwards.
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 500, QByteArray("<html>Internal</html>"));
        PriDalsimDialogu(
            [](QWidget *w) {
                auto *dialog = qobject_cast<QInputDialog *>(w);
                QVERIFY(dialog);
                dialog->setTextValue(TokenTestu);
                dialog->accept();
            },
            s.okno.get());
        auto zprava = std::make_shared<ZachycenaZprava>();
        QTimer::singleShot(300, [&] { zprava = ZachytZpravu(s.okno.get()); });
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QVERIFY2(zprava->text.contains(QStringLiteral("HTTP 500")), qPrintable(zprava->text));
        QCOMPARE(zprava->titulek, QStringLiteral("Odeslání do Fio banky"));
        QVERIFY(UlozisteTokenu::TokenRelace().isEmpty());
    }

    // A journal that cannot be used: one warning, and the batch still goes.
    void nepouzitelnyDenik()
    {
        Sestava s;
        s.server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        const QString cesta = s.slozkaDeniku.filePath(QStringLiteral("poskozeny.sqlite"));
        {
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' are no SQLite database, so Denik reports itself not open.
            f.write(QByteArray(8192, 'x'));
        }
        Denik poskozeny(cesta);
        QVERIFY(!poskozeny.Otevren());
        s.okno->NastavDenik(&poskozeny);
        // The remembered warning is reset, so this test sees the warning box. Varovano at the end
        // confirms the warning was given.
        DenikVOkne::ZapomenVarovani();
        auto varovani = ZachytZpravu(s.okno.get());
        QTest::mouseClick(Tlacitko(s.okno.get(), "Tl_OdeslatFio"), Qt::LeftButton);
        QTRY_VERIFY(varovani->zobrazena);
        QVERIFY2(varovani->text.contains(QStringLiteral("nelze použít")), qPrintable(varovani->text));
        // The result capture follows the warning's, and the send still reaches the server once.
        auto zprava = ZachytZpravu(s.okno.get());
        QTRY_VERIFY_WITH_TIMEOUT(zprava->zobrazena, 20000);
        QVERIFY2(zprava->text.contains(QStringLiteral("číslo dávky 105804100")), qPrintable(zprava->text));
        QCOMPARE(s.server.Pozadavky().size(), 1);
        QVERIFY(DenikVOkne::Varovano());
    }

private:
    // This is the folder where odesleBajtyUlozeni saves the preview.
    QTemporaryDir m_slozka;
    // init recreates this store for each test. It stays alive while installed as the default.
    std::unique_ptr<UlozisteTokenuPamet> m_pamet;
    // init sets this and cleanup restores it, so each test leaves the default store as it found
    // it.
    UlozisteTokenu *m_predchozi = nullptr;
};

QTEST_MAIN(TestOdeslaniOkno)
#include "test_odeslani_okno.moc"
