/*
 * Sets up a monospaced, unwrapped plain-text editor with a line-number margin drawn by a child
 * widget. The viewport keeps room on its left sized to the digit count of the line count. The
 * margin follows scrolling and repaints through updateRequest, and its painting is done by
 * KresliOkraj. Edits mark each touched block with a user state that the margin shows as a green
 * bar. NastavText raises a flag so that loading text marks nothing.
 */
#include "abo/EditorABO.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {
constexpr int ZmenenyStav = 1;
constexpr int SirkaZnacky = 5;
} // namespace

// The margin is a plain widget that asks its editor to paint it.
class OkrajEditoru : public QWidget
{
public:
    explicit OkrajEditoru(EditorABO *editor) : QWidget(editor), m_editor(editor) {}
    // The width comes from the editor; the height is 0 because resizeEvent sets the real geometry.
    QSize sizeHint() const override { return {m_editor->SirkaOkraje(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->KresliOkraj(event); }

private:
    EditorABO *m_editor;
};

EditorABO::EditorABO(QWidget *parent) : QPlainTextEdit(parent), m_okraj(new OkrajEditoru(this))
{
    QFont pismo(QStringLiteral("Courier New"));
    pismo.setStyleHint(QFont::TypeWriter);
    pismo.setFixedPitch(true);
    // QFontInfo checks the font actually matched, not the one asked for.
    if (!QFontInfo(pismo).fixedPitch()) // no Courier New here: the system's fixed font
        pismo = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    pismo.setPixelSize(13);
    pismo.setStyleStrategy(QFont::NoAntialias);
    setFont(pismo);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(false);

    // A line count that crosses a power of ten changes the digit count, so the room left for the
    // margin is recomputed.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
        setViewportMargins(SirkaOkraje(), 0, 0, 0);
    });
    connect(this, &QPlainTextEdit::updateRequest, this, &EditorABO::AktualizujOkraj);
    connect(document(), &QTextDocument::contentsChange, this, &EditorABO::OznacZmenu);
    setViewportMargins(SirkaOkraje(), 0, 0, 0);
}

void EditorABO::NastavText(const QString &text)
{
    // setPlainText emits contentsChange; the flag keeps OznacZmenu from marking the loaded text,
    // and new blocks start with user state -1.
    m_nastavuje = true;
    setPlainText(text);
    m_nastavuje = false;
    m_okraj->update();
}

QStringList EditorABO::Radky() const
{
    QStringList radky;
    radky.reserve(document()->blockCount());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        radky.append(b.text());
    return radky;
}

int EditorABO::SirkaOkraje() const
{
    int cislic = 1;
    // 1 to 9 lines give one digit, 10 to 99 two, and 100 to 999 three; at least two are reserved.
    // For example, 250 lines with an 8-pixel '9' give 8 + 24 + 5 + 4 = 41.
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++cislic;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(cislic, 2) + SirkaZnacky + 4;
}

void EditorABO::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    // Lays the margin over the left strip of contentsRect, the space kept free by
    // setViewportMargins.
    m_okraj->setGeometry(QRect(r.left(), r.top(), SirkaOkraje(), r.height()));
}

void EditorABO::OznacZmenu(int pozice, int /*odebrano*/, int pridano)
{
    if (m_nastavuje)
        return;
    // Marks every block from the one holding pozice through the one holding pozice + pridano. A
    // pure deletion (pridano 0) marks just the block where it happened.
    QTextBlock b = document()->findBlock(pozice);
    const QTextBlock posledni = document()->findBlock(pozice + pridano);
    while (b.isValid()) {
        b.setUserState(ZmenenyStav);
        if (b == posledni)
            break;
        b = b.next();
    }
    m_okraj->update();
}

void EditorABO::AktualizujOkraj(const QRect &oblast, int posun)
{
    // On a scroll the margin's pixels move by the same amount; otherwise only the strip level with
    // the requested area repaints.
    if (posun)
        m_okraj->scroll(0, posun);
    else
        m_okraj->update(0, oblast.y(), m_okraj->width(), oblast.height());
}

void EditorABO::KresliOkraj(QPaintEvent *event)
{
    QPainter p(m_okraj);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setFont(font());
    const int sirka = m_okraj->width();
    QTextBlock b = firstVisibleBlock();
    int cislo = b.blockNumber();
    // Tops are in viewport coordinates, and each following block starts where the previous one
    // ended.
    int horni = qRound(blockBoundingGeometry(b).translated(contentOffset()).top());
    int dolni = horni + qRound(blockBoundingRect(b).height());
    while (b.isValid() && horni <= event->rect().bottom()) {
        if (b.isVisible() && dolni >= event->rect().top()) {
            p.setPen(palette().color(QPalette::PlaceholderText));
            // Right-aligned, numbered from 1, leaving room for the marker.
            p.drawText(0, horni, sirka - SirkaZnacky - 6, fontMetrics().height(), Qt::AlignRight,
                       QString::number(cislo + 1));
            if (b.userState() == ZmenenyStav)
                p.fillRect(sirka - SirkaZnacky - 2, horni, SirkaZnacky, fontMetrics().height(),
                           QColor(0, 160, 0));
        }
        b = b.next();
        horni = dolni;
        dolni = horni + qRound(blockBoundingRect(b).height());
        ++cislo;
    }
}
