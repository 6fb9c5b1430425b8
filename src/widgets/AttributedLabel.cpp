/*
 * Draws a string with per-range colours, fonts and backgrounds by building a fresh QTextLayout on
 * every measure or paint instead of caching one. makeLayout turns the stored spans into format
 * ranges, and layOut stacks the lines from the top. scaleForWidth measures the unscaled text on
 * one line to find how far the fonts must shrink. textHeight, drawnLines and paintEvent all use
 * that factor, so they agree on font size and line breaking. Every setter only stores its value
 * and schedules a repaint.
 */
#include "widgets/AttributedLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace {

// Only ever shrinks. Pixel-sized fonts keep pixel units and point-sized fonts keep points, each
// floored at 1. For example, a 14 px font at scale 0.5 becomes 7 px.
QFont scaled(QFont font, qreal scale)
{
    if (scale >= 1.0)
        return font;
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    else
        font.setPointSizeF(qMax(1.0, font.pointSizeF() * scale));
    return font;
}

// Lays the text out at the width; returns the height used.
qreal layOut(QTextLayout &layout, qreal width, bool wrap)
{
    // Lines are stacked at y = 0, then below each line's height, so the return value is the sum of
    // all line heights.
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without wrapping, the column count is the text length, which forces the whole string
        // onto a single line that may run past the width.
        if (wrap)
            line.setLineWidth(width);
        else
            line.setNumColumns(layout.text().size());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

}  // namespace

AttributedLabel::AttributedLabel(QWidget *parent) : QWidget(parent)
{
    // Copies the widget's font at construction; later changes to the widget's own font are not
    // seen, because painting uses m_font.
    m_font = QWidget::font();
}

void AttributedLabel::setText(const QString &text)
{
    m_text = text;
    // Span offsets index the old string, so they are dropped with it.
    m_spans.clear();
    update();
}

void AttributedLabel::setFont(const QFont &font)
{
    m_font = font;
    update();
}

void AttributedLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void AttributedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void AttributedLabel::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    update();
}

void AttributedLabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjusts = adjusts;
    update();
}

void AttributedLabel::addSpan(const Span &span)
{
    m_spans.append(span);
    update();
}

static std::unique_ptr<QTextLayout> makeLayout(const QString &text, const QFont &font, qreal scale,
                                               const QColor &color, const QList<AttributedLabel::Span> &spans)
{
    // Spans carry their own fonts, so each one is scaled by the same factor as the base font
    // below; this keeps their sizes relative to the rest of the text.
    auto layout = std::make_unique<QTextLayout>(text, scaled(font, scale));
    QList<QTextLayout::FormatRange> ranges;
    for (const AttributedLabel::Span &s : spans) {
        QTextLayout::FormatRange r;
        r.start = s.start;
        r.length = s.length;
        // A span without a valid colour still gets a foreground, the label colour, so every range
        // is painted explicitly.
        r.format.setForeground(s.color.isValid() ? s.color : color);
        if (s.hasFont)
            r.format.setFont(scaled(s.font, scale));
        if (s.background.isValid())
            r.format.setBackground(s.background);
        ranges.append(r);
    }
    layout->setFormats(ranges);
    QTextOption option;
    // Long words with no break point are split anywhere rather than overflowing, when wrapping is
    // on.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    return layout;
}

qreal AttributedLabel::scaleForWidth(qreal width) const
{
    // Scale 1 (no change) when shrinking is off, there is nothing to measure, or the widget has no
    // width yet.
    if (!m_adjusts || m_text.isEmpty() || width <= 0)
        return 1.0;
    auto layout = makeLayout(m_text, m_font, 1.0, m_color, m_spans);
    layOut(*layout, width, false);
    // The unwrapped single line at full size gives the natural width. For example, 300 wide text
    // in a 200 wide label gives 0.667; 500 wide text gives 0.4, which is clamped to 0.5.
    const qreal natural = layout->lineCount() ? layout->lineAt(0).naturalTextWidth() : 0;
    if (natural <= width)
        return 1.0;
    return qMax(0.5, width / natural);
}

qreal AttributedLabel::textHeight(qreal width) const
{
    if (m_text.isEmpty())
        return 0;
    auto layout = makeLayout(m_text, m_font, scaleForWidth(width), m_color, m_spans);
    // Wrapping applies only when word wrap is on and shrinking is off, the same rule paintEvent
    // uses.
    return layOut(*layout, width, m_wrap && !m_adjusts);
}

QList<DrawnLines::Line> AttributedLabel::drawnLines() const
{
    // Wrapped text has no single line to report, so the list is empty.
    if (m_text.isEmpty() || (m_wrap && !m_adjusts))
        return {};
    const qreal scale = scaleForWidth(width());
    auto layout = makeLayout(m_text, m_font, scale, m_color, m_spans);
    layOut(*layout, width(), false);
    const qreal natural = layout->lineCount() ? layout->lineAt(0).naturalTextWidth() : 0;
    // The rectangle is the whole widget, and the natural width is measured at the shrunken font
    // size.
    return {Line{m_text, scaled(m_font, scale), QRectF(rect()), m_alignment, natural}};
}

void AttributedLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    const qreal width = this->width();
    auto layout = makeLayout(m_text, m_font, scaleForWidth(width), m_color, m_spans);
    QTextOption option = layout->textOption();
    // Only the horizontal bits go into the text option; vertical placement is done by hand through
    // dy below.
    option.setAlignment(m_alignment & Qt::AlignHorizontal_Mask);
    layout->setTextOption(option);
    const qreal height = layOut(*layout, width, m_wrap && !m_adjusts);
    qreal dx = 0;
    // On one line the offset is computed by hand from the natural width. It goes negative when the
    // text is wider than the label, so right alignment keeps the end visible.
    if (!(m_wrap && !m_adjusts) && layout->lineCount()) {
        const qreal natural = layout->lineAt(0).naturalTextWidth();
        if (m_alignment & Qt::AlignRight)
            dx = width - natural;
        else if (m_alignment & Qt::AlignHCenter)
            dx = (width - natural) / 2;
    }
    qreal dy = 0;
    // Centred or bottom alignment uses the laid-out height against the widget height; top
    // alignment keeps dy at 0.
    if (m_alignment & Qt::AlignVCenter)
        dy = (this->height() - height) / 2;
    else if (m_alignment & Qt::AlignBottom)
        dy = this->height() - height;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_color);
    layout->draw(&p, QPointF(dx, dy));
}
