#include "common/OknoOProgramu.h"

#include "common/Odkazy.h"
#include "common/Zpravy.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// The maker's details.
const QString Autor = QStringLiteral("Velmora s.r.o.");
const QString Podpora = QStringLiteral("+420 530 501 700 (po–pá 8:00–16:00)");
constexpr int PrvniRok = 2025;
const QString DrzitelPrav = QStringLiteral("Velmora s.r.o.");

constexpr int LevySloupec = 48;
constexpr int PravySloupec = LevySloupec + 140;

// The link label: no underline while the pointer is over it, a click opens
// its own text as an address.
class ChovaniOdkazu : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *udalost) override
    {
        auto *odkaz = static_cast<QLabel *>(objekt);
        switch (udalost->type()) {
        case QEvent::Enter:
            Podtrzeni(odkaz, false);
            break;
        case QEvent::Leave:
            Podtrzeni(odkaz, true);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(udalost)->button() == Qt::LeftButton
                && odkaz->rect().contains(static_cast<QMouseEvent *>(udalost)->position().toPoint()))
                OtevriOdkaz(odkaz->text()); // nothing is shown when no browser opens
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void Podtrzeni(QLabel *odkaz, bool ano)
    {
        QFont pismo = odkaz->font();
        pismo.setUnderline(ano);
        odkaz->setFont(pismo);
    }
};

QLabel *Popisek(QWidget *okno, const char *nazev, const QString &text, int x, int y)
{
    auto *la = new QLabel(text, okno);
    la->setObjectName(QLatin1String(nazev));
    la->setTextFormat(Qt::PlainText);
    la->move(x, y);
    la->adjustSize();
    return la;
}

// The window to centre over: the active one, else the visible main window.
QWidget *Vlastnik()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    return nullptr;
}
} // namespace

void ZobrazOProgramu(const QString &titul, const QString &verze)
{
    QWidget *vlastnik = Vlastnik();
    QDialog okno(vlastnik, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    okno.setObjectName(QStringLiteral("OProgramu"));
    okno.setWindowTitle(QStringLiteral("O programu"));
    // White whatever the desktop's colours are, so the text must stay dark.
    QPalette paleta = okno.palette();
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, Qt::black);
    okno.setPalette(paleta);
    okno.setAutoFillBackground(true);

    int vrchol = 16;
    QLabel *nadpis = Popisek(&okno, "La_Titul", titul, LevySloupec, vrchol);
    QFont pismo = nadpis->font();
    pismo.setPointSize(24);
    pismo.setBold(true);
    pismo.setItalic(true);
    nadpis->setFont(pismo);
    QPalette barvaNadpisu = nadpis->palette();
    barvaNadpisu.setColor(QPalette::WindowText, QColor(0, 0, 128));
    nadpis->setPalette(barvaNadpisu);
    nadpis->adjustSize();
    vrchol += 56;

    auto radek = [&](const char *levy, const QString &popis, const char *pravy, const QString &hodnota) {
        Popisek(&okno, levy, popis, LevySloupec, vrchol);
        QLabel *la = Popisek(&okno, pravy, hodnota, PravySloupec, vrchol);
        vrchol += 24;
        return la;
    };
    radek("La_VerzeProgramu", QStringLiteral("Verze programu:"), "La_CisloVerze", verze);
    radek("La_AutorProgramu", QStringLiteral("Autor programu:"), "La_Autor", Autor);
    radek("La_HotLine", QStringLiteral("HotLine:"), "La_Telefon", Podpora);
    // The year is read now, so a window opened after New Year shows the new one.
    radek("La_Copyright", QStringLiteral("Copyright:"), "La_AutorskaPrava",
          QStringLiteral("%1-%2 %3").arg(PrvniRok).arg(QDate::currentDate().year()).arg(DrzitelPrav));
    QLabel *odkaz = radek("La_DomovskaStranka", QStringLiteral("Domovská stránka:"), "La_URL", Odkazy::WebVyrobce());

    odkaz->setCursor(Qt::PointingHandCursor);
    QFont pismoOdkazu = odkaz->font();
    pismoOdkazu.setUnderline(true);
    odkaz->setFont(pismoOdkazu);
    QPalette barvaOdkazu = odkaz->palette();
    barvaOdkazu.setColor(QPalette::WindowText, QColor(128, 0, 0));
    odkaz->setPalette(barvaOdkazu);
    odkaz->adjustSize();
    odkaz->installEventFilter(new ChovaniOdkazu(odkaz));

    auto *ok = new QPushButton(QStringLiteral("Ok"), &okno);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->setGeometry(380, vrchol + 20, 75, 25);
    ok->setDefault(true);
    // Esc rejects the dialog too, which is the same as this button.
    QObject::connect(ok, &QPushButton::clicked, &okno, &QDialog::reject);
    ok->setFocus();

    okno.setFixedSize(550, vrchol + 69);
    okno.exec();
}
