/*
 * Message boxes, a warning with two choices, a fixed-size text window and opening a link. Each
 * modal box is built on the stack, owned by the active modal window or else the active window,
 * shown with exec and destroyed on return. Texts are shown as plain text, so markup characters
 * appear as written.
 */
#include "common/Zpravy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QWidget *Vlastnik()
{
    // A modal dialog that is open is preferred, so the new box is owned by the topmost dialog
    // rather than the window beneath it.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void Zprava(QMessageBox::Icon ikona, const QString &titulek, const QString &text)
{
    QMessageBox box(ikona, titulek.isEmpty() ? TitulekAplikace() : titulek, text, QMessageBox::Ok,
                    Vlastnik());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

QString TitulekAplikace()
{
    // No title of our own: the program file's name without its extension.
    const QString soubor = QCoreApplication::applicationFilePath();
    // completeBaseName drops only the last suffix, so "a.b.exe" gives "a.b"; with no file path
    // known, the application name is used.
    return soubor.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(soubor).completeBaseName();
}

void ZobrazZpravu(const QString &text)
{
    Zprava(QMessageBox::NoIcon, QString(), text);
}

void ZobrazZpravu(const QString &titulek, const QString &text)
{
    Zprava(QMessageBox::NoIcon, titulek, text);
}

void ZpravaChyba(const QString &titulek, const QString &text)
{
    Zprava(QMessageBox::Critical, titulek, text);
}

void ZpravaVarovani(const QString &titulek, const QString &text)
{
    Zprava(QMessageBox::Warning, titulek, text);
}

void ZpravaChyba(const QString &text)
{
    Zprava(QMessageBox::Critical, QString(), text);
}

bool ZpravaVarovaniSVolbou(const QString &titulek, const QString &text, const QString &pokracovat,
                           const QString &zpet)
{
    QMessageBox box(QMessageBox::Warning, titulek.isEmpty() ? TitulekAplikace() : titulek, text,
                    QMessageBox::NoButton, Vlastnik());
    box.setTextFormat(Qt::PlainText);
    QPushButton *dal = box.addButton(pokracovat, QMessageBox::AcceptRole);
    dal->setObjectName(QStringLiteral("Pokracovat"));
    QPushButton *zpatky = box.addButton(zpet, QMessageBox::RejectRole);
    zpatky->setObjectName(QStringLiteral("Zpet"));
    // Both default and escape point to zpet, and the result is true only for a click on dal; any
    // other ending gives false.
    box.setDefaultButton(zpatky);
    box.setEscapeButton(zpatky);
    box.exec();
    return box.clickedButton() == dal;
}

void ZobrazText(const QString &titulek, const QString &text)
{
    QDialog okno(Vlastnik(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                 | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    okno.setObjectName(QStringLiteral("OknoTextu"));
    okno.setWindowTitle(titulek.isEmpty() ? TitulekAplikace() : titulek);
    // The window is fixed at 450 by 250, so long texts scroll vertically and wrap at the width,
    // breaking even a word too long for one line.
    okno.setFixedSize(450, 250);

    auto *pole = new QPlainTextEdit(&okno);
    pole->setObjectName(QStringLiteral("Memo"));
    pole->setReadOnly(true);
    // Read-only, but walked by keyboard as any text view: Ctrl+Home/End,
    // PageUp/Down, and selection with Shift for copying.
    pole->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pole->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pole->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pole->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pole->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QString obsah = text;
    // Windows line ends become plain newlines and one trailing newline is dropped, so the view has
    // no empty last line.
    obsah.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (obsah.endsWith(u'\n'))
        obsah.chop(1);
    pole->setPlainText(obsah);

    auto *rozvrzeni = new QVBoxLayout(&okno);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->addWidget(pole);
    okno.exec();
}

bool OtevriOdkaz(const QString &adresa)
{
    // An empty address returns false without asking the desktop to open anything.
    if (adresa.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl(adresa));
}
