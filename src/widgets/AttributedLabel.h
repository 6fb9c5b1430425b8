#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include "platform/TextFit.h"

// A label whose text is plain (never read as markup) with ranges drawn in their
// own colour, font or background: a title with one marked character, an amount
// with a smaller grey unit. Wraps over any number of lines, or shrinks its fonts
// to fit its width on one line.
class AttributedLabel : public QWidget, public FittingText, public DrawnLines
{
    Q_OBJECT

public:
    struct Span
    {
        int start = 0;
        int length = 0;
        QColor color;       // invalid: the label's colour
        QFont font;         // used when hasFont
        bool hasFont = false;
        QColor background;  // invalid: none
    };

    explicit AttributedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);  // drops the spans
    QString text() const { return m_text; }
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    void setAlignment(Qt::Alignment alignment);
    // Wrap over any number of lines (otherwise one line, cut at the edge).
    void setWordWrap(bool wrap);
    // One line whose fonts shrink (to half at most) until the text fits the width.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    void addSpan(const Span &span);
    const QList<Span> &spans() const { return m_spans; }

    // The height the text takes when laid out at the width.
    qreal textHeight(qreal width) const;
    qreal fittingHeight(qreal width) const override { return textHeight(width); }
    Qt::Alignment fittingAlignment() const override { return m_alignment; }
    // The text when it is drawn on one line (it neither wraps nor shrinks).
    QList<Line> drawnLines() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal scaleForWidth(qreal width) const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wrap = false;
    bool m_adjusts = false;
    QList<Span> m_spans;
};
