#include "abo/Texportabo.h"

#include "abo/EditorABO.h"
#include "abo/Kodovani1250.h"
#include "abo/VytvorABO.h"
#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <new>

Texportabo::Texportabo(QWidget *vlastnik, const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka)
    : QDialog(vlastnik), m_datum(datum)
{
    setObjectName(QStringLiteral("exportabo"));
    setWindowTitle(QStringLiteral("Export do výměnného formátu ABO"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(48);
    m_ulozit = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("Ulozit ABO do souboru"), panel);
    m_ulozit->setObjectName(QStringLiteral("Tl_UlozitABO"));
    m_ulozit->setGeometry(8, 8, 168, 30);
    m_ulozit->setAutoDefault(false);
    connect(m_ulozit, &QPushButton::clicked, this, &Texportabo::Tl_UlozitABOClick);
    m_storno = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Zrušit"), panel);
    m_storno->setObjectName(QStringLiteral("Tl_Storno"));
    m_storno->setGeometry(184, 8, 75, 30);
    m_storno->setAutoDefault(false);
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    m_editor = new EditorABO(this);
    m_editor->setObjectName(QStringLiteral("SynEdit1"));

    auto *rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(panel);
    rozvrzeni->addWidget(m_editor, 1);

    setMinimumSize(750, 500);
    resize(750, 500);
    FormCreate(ini, tabulka);
}

void Texportabo::FormCreate(const TINI &ini, const TabulkaPlateb &tabulka)
{
    // The composer gets its own copy of the settings, as they are now.
    const TINI hlavicka = ini;
    QString text;
    text.reserve(qsizetype(tabulka.PocetZaznamu() + 5) * 110);
    VytvorABO(m_datum, hlavicka, tabulka, [&text](const QString &radek) {
        if (!text.isEmpty())
            text += u'\n';
        text += radek;
    });
    m_editor->NastavText(text);
}

QString Texportabo::NavrhovanyNazev() const
{
    return m_datum.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".abo");
}

QString Texportabo::UlozDo(const QString &soubor) const
{
    QString cesta = soubor;
    if (!QFileInfo(cesta).fileName().contains(u'.'))
        cesta += QStringLiteral(".abo");
    UlozSouborAtomicky(cesta, SouborABO(m_editor->Radky()));
    return cesta;
}

void Texportabo::Tl_UlozitABOClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("UlozitABO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Příkaz k úhradě (*.abo)"));
    dialog.setDefaultSuffix(QStringLiteral("abo"));
    if (m_slozky && !m_slozky->SlozkaABO().isEmpty())
        dialog.setDirectory(m_slozky->SlozkaABO());
    dialog.selectFile(NavrhovanyNazev());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        const QString ulozeno = UlozDo(dialog.selectedFiles().constFirst());
        if (m_slozky)
            m_slozky->ZapamatujABO(ulozeno);
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(chyba.Zprava());
    } catch (const std::bad_alloc &) {
        ZpravaChyba(QStringLiteral("Nedostatek paměti: soubor nebyl uložen."));
    } catch (const std::exception &chyba) {
        ZpravaChyba(QStringLiteral("Neočekávaná chyba, soubor nebyl uložen: %1").arg(QString::fromLocal8Bit(chyba.what())));
    }
}
