#include "app/CislaRadku.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

CislaRadku::CislaRadku(QHeaderView *zahlavi, QAbstractItemModel *model)
    : QObject(zahlavi), m_zahlavi(zahlavi), m_model(model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, &CislaRadku::Obnov);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CislaRadku::Obnov);
    connect(model, &QAbstractItemModel::modelReset, this, &CislaRadku::Obnov);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CislaRadku::Obnov);
    Obnov();
}

int CislaRadku::Sirka(int radku) const
{
    QFont tucne = m_zahlavi->font();
    tucne.setBold(true);
    const QFontMetrics miry(tucne);
    int cislice = 0; // the widest digit, for fonts whose digits differ
    for (char16_t c = u'0'; c <= u'9'; ++c)
        cislice = qMax(cislice, miry.horizontalAdvance(QChar(c)));
    const int cifer = int(QString::number(qMax(radku, 1)).size());
    const int okraj = m_zahlavi->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_zahlavi);
    // Two margins around the text as the style draws them, and a little air.
    return qMax(NejmensiSirka, cifer * cislice + 2 * okraj + 6);
}

void CislaRadku::Obnov()
{
    const int sirka = Sirka(m_model->rowCount());
    if (m_zahlavi->minimumWidth() == sirka && m_zahlavi->maximumWidth() == sirka)
        return;
    m_zahlavi->setFixedWidth(sirka);
    // The view places its header and viewport from the header's width.
    if (QWidget *pohled = m_zahlavi->parentWidget())
        QMetaObject::invokeMethod(pohled, "updateGeometries");
}
