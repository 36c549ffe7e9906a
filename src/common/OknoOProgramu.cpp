#include "common/OknoOProgramu.h"

#include "common/ObsahOkna.h"
#include "common/Odkazy.h"
#include "common/Zpravy.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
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

QLabel *Popisek(QWidget *okno, const char *nazev, const QString &text)
{
    auto *la = new QLabel(text, okno);
    la->setObjectName(QLatin1String(nazev));
    la->setTextFormat(Qt::PlainText);
    la->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

    // Two columns 140 apart, rows 24 apart below a title row of 56: the
    // drawn arrangement at the default font. A larger font widens the left
    // column and heightens the rows, and the window with them.
    auto *obsah = new QWidget(&okno);
    obsah->setObjectName(QStringLiteral("Obsah"));
    auto *mrizka = new QGridLayout(obsah);
    mrizka->setContentsMargins(LevySloupec, 16, 24, 24);
    mrizka->setHorizontalSpacing(0);
    mrizka->setVerticalSpacing(0);
    mrizka->setColumnMinimumWidth(0, PravySloupec - LevySloupec);
    mrizka->setColumnStretch(1, 1);

    QLabel *nadpis = Popisek(obsah, "La_Titul", titul);
    QFont pismo = nadpis->font();
    pismo.setPointSize(24);
    pismo.setBold(true);
    pismo.setItalic(true);
    nadpis->setFont(pismo);
    QPalette barvaNadpisu = nadpis->palette();
    barvaNadpisu.setColor(QPalette::WindowText, QColor(0, 0, 128));
    nadpis->setPalette(barvaNadpisu);
    mrizka->addWidget(nadpis, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    mrizka->setRowMinimumHeight(0, 56);

    int radek = 1;
    auto radekOkna = [&](const char *levy, const QString &popis, const char *pravy, const QString &hodnota) {
        QLabel *la = Popisek(obsah, levy, popis);
        la->setContentsMargins(0, 0, 8, 0); // a long caption keeps its distance from the value
        mrizka->addWidget(la, radek, 0, Qt::AlignLeft | Qt::AlignTop);
        QLabel *vpravo = Popisek(obsah, pravy, hodnota);
        mrizka->addWidget(vpravo, radek, 1, Qt::AlignLeft | Qt::AlignTop);
        mrizka->setRowMinimumHeight(radek++, 24);
        return vpravo;
    };
    radekOkna("La_VerzeProgramu", QStringLiteral("Verze programu:"), "La_CisloVerze", verze);
    radekOkna("La_AutorProgramu", QStringLiteral("Autor programu:"), "La_Autor", Autor);
    radekOkna("La_HotLine", QStringLiteral("HotLine:"), "La_Telefon", Podpora);
    // The year is read now, so a window opened after New Year shows the new one.
    radekOkna("La_Copyright", QStringLiteral("Copyright:"), "La_AutorskaPrava",
              QStringLiteral("%1-%2 %3").arg(PrvniRok).arg(QDate::currentDate().year()).arg(DrzitelPrav));
    QLabel *odkaz = radekOkna("La_DomovskaStranka", QStringLiteral("Domovská stránka:"), "La_URL",
                              Odkazy::WebVyrobce());

    odkaz->setCursor(Qt::PointingHandCursor);
    QFont pismoOdkazu = odkaz->font();
    pismoOdkazu.setUnderline(true);
    odkaz->setFont(pismoOdkazu);
    QPalette barvaOdkazu = odkaz->palette();
    barvaOdkazu.setColor(QPalette::WindowText, QColor(128, 0, 0));
    odkaz->setPalette(barvaOdkazu);
    odkaz->installEventFilter(new ChovaniOdkazu(odkaz));

    mrizka->setRowMinimumHeight(radek++, 20);
    auto *ok = new QPushButton(QStringLiteral("Ok"), obsah);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->setMinimumSize(75, 25);
    ok->setDefault(true);
    // Esc rejects the dialog too, which is the same as this button.
    QObject::connect(ok, &QPushButton::clicked, &okno, &QDialog::reject);
    // At x = 380 as drawn; a wider button grows to the right.
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addSpacing(380 - LevySloupec);
    tlacitka->addWidget(ok);
    tlacitka->addStretch(1);
    mrizka->addLayout(tlacitka, radek++, 0, 1, 2);
    ok->setFocus();

    ObsahOkna::Usad(&okno, obsah, QSize(550, 261), true);
    okno.exec();
}
