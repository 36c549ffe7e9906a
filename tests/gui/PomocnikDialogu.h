#pragma once
// Window tests drive modal dialogs: the next dialog that opens is handed to a
// function (which closes it) while the code under test waits in exec().

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Calls `akce` with the first modal widget other than `krome` that appears
// within `limitMs`; gives up silently afterwards.
inline void PriDalsimDialogu(std::function<void(QWidget *)> akce, QWidget *krome = nullptr,
                             int limitMs = 10000)
{
    auto hodiny = std::make_shared<QElapsedTimer>();
    hodiny->start();
    auto casovac = new QTimer(qApp);
    QPointer<QWidget> vyjimka(krome);
    QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != vyjimka && w->isVisible()) {
            casovac->stop();
            casovac->deleteLater();
            akce(w);
        } else if (hodiny->elapsed() > limitMs) {
            casovac->stop();
            casovac->deleteLater();
        }
    });
    casovac->start(10);
}

// Closes the next message box and gives back its caption, text and icon.
struct ZachycenaZprava
{
    QString titulek;
    QString text;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    bool zobrazena = false;
};

inline std::shared_ptr<ZachycenaZprava> ZachytZpravu(QWidget *krome = nullptr)
{
    auto zprava = std::make_shared<ZachycenaZprava>();
    PriDalsimDialogu(
        [zprava](QWidget *w) {
            zprava->zobrazena = true;
            zprava->titulek = w->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                zprava->text = box->text();
                zprava->ikona = box->icon();
            }
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            else
                w->close();
        },
        krome);
    return zprava;
}

// For a step that must show no dialog: watches only while `krok` runs and
// gives whether a modal widget appeared (closing it, so the step returns).
inline bool ObjevilSeDialog(const std::function<void()> &krok)
{
    auto objevil = std::make_shared<bool>(false);
    PriDalsimDialogu(
        [objevil](QWidget *w) {
            *objevil = true;
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            else
                w->close();
        },
        nullptr, 0);
    krok();
    QTest::qWait(30); // the watch ends at its next look
    return *objevil;
}

// Types `soubor` into the file dialog `w` as a user would, under `filtr`
// when one is given, and confirms it. Typed, not selectFile(): that depends
// on the directory listing, which the dialog fills in another thread.
inline void ZadejSoubor(QWidget *w, const QString &soubor, const QString &filtr = {})
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    QVERIFY(dialog);
    if (!filtr.isEmpty())
        dialog->selectNameFilter(filtr);
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(soubor);
    static_cast<QDialog *>(dialog)->accept();
}

// Answers the next open dialog with `soubor` of the kind `filtr`.
inline void OtevriVDialogu(const QString &filtr, const QString &soubor)
{
    PriDalsimDialogu([=](QWidget *w) { ZadejSoubor(w, soubor, filtr); });
}
