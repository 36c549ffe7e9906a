/*
 * Keeps a masked line edit and a calendar button as one date field. The format is split twice:
 * RozlozFormat turns it into the input mask, and NastavFormat records where the day, month and
 * year stand, as m_casti. Reading goes from displayText through CistyText, which strips the mask's
 * blanks, to CtiTypovaneDatum. PrevzateDatum rewrites the line in full only when a date exists.
 * The event filter on the line selects a part on click, takes the date on Enter and on leaving the
 * line, and opens the calendar popup.
 */
#include "app/DatumDavky.h"

#include "common/CteniData.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString VychoziFormat = QStringLiteral("dd.MM.yyyy");
constexpr QChar Prazdne = u'_'; // an empty place of the mask

// The parts of `format` (dd, MM, yyyy) and what stands between them; false
// for a format the mask cannot show.
bool RozlozFormat(const QString &format, QString &maska)
{
    // Each dd or MM becomes "00" and yyyy becomes "0000", which are digit places of the mask. Any
    // other character is escaped as a literal. So "dd.MM.yyyy" gives "00\.00\.0000".
    maska.clear();
    int dnu = 0, mesicu = 0, roku = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        // Only these exact run lengths are accepted. A single d, a yy or a MMM falls to the letter
        // branch below and rejects the format.
        if ((c == u'd' && n == 2) || (c == u'M' && n == 2) || (c == u'y' && n == 4)) {
            maska += QString(n, u'0');
            (c == u'd' ? dnu : c == u'M' ? mesicu : roku) += 1;
        } else if (c.isLetterOrNumber() || c.isSpace()) {
            return false;
        } else {
            for (qsizetype k = 0; k < n; ++k)
                maska += u'\\' + QString(c);
        }
        i += n;
    }
    // Each part must appear exactly once. "dd.MM.dd" fails here even though every run has a valid
    // length.
    return dnu == 1 && mesicu == 1 && roku == 1;
}
} // namespace

DatumDavky::DatumDavky(QWidget *parent) : QWidget(parent)
{
    m_pole = new QLineEdit(this);
    m_pole->setObjectName(QStringLiteral("DT_Datum_Text"));
    m_pole->setAcceptDrops(false); // a file dropped here opens as anywhere in the window
    m_pole->installEventFilter(this);
    m_kalendar = new QToolButton(this);
    m_kalendar->setObjectName(QStringLiteral("DT_Datum_Kalendar"));
    m_kalendar->setArrowType(Qt::DownArrow);
    m_kalendar->setFocusPolicy(Qt::NoFocus);
    m_kalendar->setToolTip(QStringLiteral("Vybrat datum v kalendáři (Alt+šipka dolů)"));
    connect(m_kalendar, &QToolButton::clicked, this, &DatumDavky::OtevriKalendar);

    auto *rozvrzeni = new QHBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(1);
    rozvrzeni->addWidget(m_pole, 1);
    rozvrzeni->addWidget(m_kalendar);
    setFocusProxy(m_pole);
    setFocusPolicy(Qt::StrongFocus);
    NastavFormat(VychoziFormat);
}

QString DatumDavky::FormatSystemu()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The lookarounds widen only lone letters, so "d.M.yy" becomes "dd.MM.yyyy" while runs of
    // other lengths are left alone. A result that RozlozFormat then rejects, such as one with
    // spaces, makes NastavFormat fall back to dd.MM.yyyy.
    format.replace(QRegularExpression(QStringLiteral("(?<!d)d(?!d)")), QStringLiteral("dd"));
    format.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MM"));
    format.replace(QRegularExpression(QStringLiteral("(?<!y)yy(?!y)")), QStringLiteral("yyyy"));
    return format;
}

void DatumDavky::NastavFormat(const QString &format)
{
    // The date is read under the old format before m_format changes, so that a date already shown
    // is written again in the new order.
    const std::optional<QDate> datum = ZobrazeneDatum();
    QString maska;
    m_format = format;
    if (!RozlozFormat(m_format, maska)) {
        m_format = VychoziFormat;
        RozlozFormat(m_format, maska);
    }
    // This walk repeats RozlozFormat's run splitting. Every format character shows as exactly one
    // place in the line, so these format positions are also display positions.
    m_casti.clear();
    for (int i = 0; i < m_format.size();) {
        const QChar c = m_format[i];
        int n = 1;
        while (i + n < m_format.size() && m_format[i + n] == c)
            ++n;
        if (c == u'd' || c == u'M' || c == u'y')
            m_casti.push_back({i, n});
        i += n;
    }
    m_pole->setInputMask(maska + u';' + Prazdne);
    if (datum)
        NastavDatum(*datum);
    updateGeometry();
}

void DatumDavky::NastavDatum(const QDate &datum)
{
    m_pole->setText(datum.toString(m_format));
}

QString DatumDavky::CistyText() const
{
    const QString zobrazeno = m_pole->displayText();
    QString text;
    int konec = 0;
    for (const Cast &c : m_casti) {
        // The separators between parts are copied as shown.
        text += zobrazeno.mid(konec, c.zacatek - konec);
        QString cast = zobrazeno.mid(c.zacatek, c.delka);
        // A part typed short keeps only its digits. The day in "5_.12.2026" gives "5". A blank
        // between digits, as in "2_26", leaves no date.
        while (cast.startsWith(Prazdne))
            cast.remove(0, 1);
        while (cast.endsWith(Prazdne))
            cast.chop(1);
        if (cast.contains(Prazdne))
            return {};
        text += cast;
        konec = c.zacatek + c.delka;
    }
    return text + zobrazeno.mid(konec);
}

std::optional<QDate> DatumDavky::ZobrazeneDatum() const
{
    // The years a date picker of Qt takes; the file holds two digits of them.
    static const QDate Nejdrive(1752, 9, 14);
    static const QDate Nejpozdeji(9999, 12, 31);
    const QString text = CistyText();
    if (text.isEmpty())
        return std::nullopt;
    const TypovaneDatum t = CtiTypovaneDatum(text, m_format, locale());
    // A parse that is not Platne, or a date outside the calendar widget's range, gives no value.
    // This is also what PrevzateDatum and the calendar's start date rely on.
    if (t.stav != TypovaneDatum::Stav::Platne || t.datum < Nejdrive || t.datum > Nejpozdeji)
        return std::nullopt;
    return t.datum;
}

std::optional<QDate> DatumDavky::PrevzateDatum()
{
    const std::optional<QDate> datum = ZobrazeneDatum();
    // The line is rewritten only when its text differs from the full form. A line that already
    // shows "14.12.2026" keeps its cursor.
    if (datum && m_pole->text() != datum->toString(m_format))
        NastavDatum(*datum);
    return datum;
}

QString DatumDavky::Text() const
{
    return m_pole->displayText();
}

const DatumDavky::Cast *DatumDavky::CastNa(int pozice) const
{
    // The end bound is inclusive, so a cursor just after the day's second digit (position 2 in
    // dd.MM.yyyy) still selects the day. Where parts touch with no separator, the earlier part
    // wins.
    for (const Cast &c : m_casti)
        if (pozice >= c.zacatek && pozice <= c.zacatek + c.delka)
            return &c;
    return nullptr;
}

void DatumDavky::OtevriKalendar()
{
    // Only one popup is open at a time. m_vyber is cleared when the popup is destroyed.
    if (m_vyber)
        return;
    // A popup of its own: the calendar speaks the field's language (Czech
    // month and day names, the week from Monday) and closes on a pick,
    // Escape or a click elsewhere.
    auto *okno = new QWidget(this, Qt::Popup);
    okno->setObjectName(QStringLiteral("DT_Datum_Popup"));
    // WA_DeleteOnClose ties the popup's lifetime to close(). Closing it fires the destroyed
    // handler below.
    okno->setAttribute(Qt::WA_DeleteOnClose);
    auto *rozvrzeni = new QVBoxLayout(okno);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    m_vyber = new QCalendarWidget(okno);
    m_vyber->setObjectName(QStringLiteral("DT_Datum_Kalendar_Vyber"));
    m_vyber->setLocale(locale());
    m_vyber->setFirstDayOfWeek(locale().firstDayOfWeek());
    m_vyber->setGridVisible(true);
    m_vyber->setSelectedDate(ZobrazeneDatum().value_or(QDate::currentDate()));
    rozvrzeni->addWidget(m_vyber);
    // activated covers Enter and double-click, and clicked covers a single click. Both take the
    // date and close the popup. The popup is their context object, so they disconnect with it.
    connect(m_vyber, &QCalendarWidget::activated, okno, [this, okno](const QDate &datum) {
        NastavDatum(datum);
        okno->close();
    });
    connect(m_vyber, &QCalendarWidget::clicked, okno, [this, okno](const QDate &datum) {
        NastavDatum(datum);
        okno->close();
    });
    connect(okno, &QObject::destroyed, this, [this] {
        m_vyber = nullptr;
        // Focus goes back with PopupFocusReason, the same reason the event filter ignores on
        // FocusOut.
        m_pole->setFocus(Qt::PopupFocusReason);
    });
    okno->adjustSize();
    QPoint kde = mapToGlobal(QPoint(0, height()));
    if (const QScreen *obrazovka = screen()) {
        const QRect plocha = obrazovka->availableGeometry();
        // The popup is placed below the field and shifted left to stay on the available screen.
        // The inner qMax puts a popup wider than the screen at its left edge.
        kde.setX(qBound(plocha.left(), kde.x(), qMax(plocha.left(), plocha.right() - okno->width())));
        // When the popup would pass the bottom of the screen, it opens above the field instead.
        if (kde.y() + okno->height() > plocha.bottom())
            kde.setY(mapToGlobal(QPoint(0, 0)).y() - okno->height());
    }
    okno->move(kde);
    okno->show();
    m_vyber->setFocus(Qt::PopupFocusReason);
}

bool DatumDavky::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt != m_pole)
        return QWidget::eventFilter(objekt, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A click selects the part under it: the digits typed next replace
        // it (the mask overwrites from the cursor on).
        if (!m_pole->hasSelectedText()) {
            if (const Cast *c = CastNa(m_pole->cursorPosition()))
                m_pole->setSelection(c->zacatek, c->delka);
        }
        break;
    case QEvent::FocusOut:
        // Opening the calendar takes focus with PopupFocusReason. The date is not taken then, so a
        // half-typed line survives until the pick.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            PrevzateDatum();
        break;
    case QEvent::KeyPress: {
        auto *klavesa = static_cast<QKeyEvent *>(event);
        if (klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter) {
            PrevzateDatum();
            return false; // on to the dialog or window, as a line's Enter goes
        }
        // Alt+Down and plain F4 open the calendar and are consumed. Other keys go on to the line.
        if ((klavesa->key() == Qt::Key_Down && klavesa->modifiers() == Qt::AltModifier)
            || (klavesa->key() == Qt::Key_F4 && klavesa->modifiers() == Qt::NoModifier)) {
            OtevriKalendar();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objekt, event);
}

QSize DatumDavky::sizeHint() const
{
    // Room for the widest date of the format, not for the line's default
    // seventeen characters; in the font a style sheet gives.
    ensurePolished();
    m_pole->ensurePolished();
    m_kalendar->ensurePolished();
    const QFontMetrics miry = m_pole->fontMetrics();
    int sirka = 0;
    // The widest digit is used, because the line must fit any date, not only the digits in the
    // sample.
    for (QChar c : QStringLiteral("0123456789"))
        sirka = qMax(sirka, miry.horizontalAdvance(c));
    QString vzor = m_format;
    vzor.replace(QRegularExpression(QStringLiteral("[dMy]")), QStringLiteral("0"));
    // The width of the sample's zeros is swapped for the widest digit times their count. For
    // "00.00.0000" that is the separators plus 8 times the widest digit.
    const int textu = miry.horizontalAdvance(vzor) - miry.horizontalAdvance(QString(vzor.count(u'0'), u'0'))
        + sirka * int(vzor.count(u'0'));
    const int ramu = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pole);
    const int vyska = m_pole->sizeHint().height();
    const int pole = textu + ramu + 2 * 2 + 6; // the line's own margins, and the cursor
    // The 1 is the layout's spacing. The button is at least two thirds of the line's height wide.
    return {pole + 1 + qMax(m_kalendar->sizeHint().width(), vyska * 2 / 3), vyska};
}

QSize DatumDavky::minimumSizeHint() const
{
    // The field never shrinks below the width of a full date.
    return sizeHint();
}
