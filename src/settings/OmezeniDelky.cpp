#include "settings/OmezeniDelky.h"

#include "common/TextoveFunkce.h"

#include <QLineEdit>

OmezeniDelky::OmezeniDelky(int limit, QLineEdit *pole)
    : QValidator(pole), m_limit(limit), m_delka(PocetZnaku(pole->text()))
{
    // setText() is not refused by a validator, so the length of whatever the
    // edit holds is followed here.
    connect(pole, &QLineEdit::textChanged, this, [this](const QString &text) { m_delka = PocetZnaku(text); });
}

QValidator::State OmezeniDelky::validate(QString &vstup, int &) const
{
    const qsizetype delka = PocetZnaku(vstup);
    return delka <= m_limit || delka <= m_delka ? Acceptable : Invalid;
}

void OmezeniDelky::NastavText(QLineEdit *pole, const QString &text)
{
    auto *omezeni = pole->findChild<OmezeniDelky *>(QString(), Qt::FindDirectChildrenOnly);
    if (omezeni && omezeni == pole->validator())
        omezeni->m_delka = qMax(omezeni->m_delka, PocetZnaku(text));
    pole->setText(text);
}
