#pragma once
#include <QPlainTextEdit>

class QPaintEvent;

// The preview editor of the export window: fixed-pitch, editable, with a left
// margin that numbers the lines from 1 and marks every line the user changed
// since the text was last set by NastavText.
class EditorABO : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EditorABO(QWidget *parent = nullptr);

    // Replaces the text; no line counts as changed afterwards.
    void NastavText(const QString &text);
    // The editor's lines as they stand now.
    QStringList Radky() const;

    int SirkaOkraje() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class OkrajEditoru;
    void KresliOkraj(QPaintEvent *event);
    void OznacZmenu(int pozice, int odebrano, int pridano);
    void AktualizujOkraj(const QRect &oblast, int posun);

    QWidget *m_okraj;
    bool m_nastavuje = false;
};
