/*
 * Lays out a grid tile with an icon over a one-line title, both centred horizontally, from the
 * cell's current size. The constructor creates both in the content view and filters that view's
 * events, so a layout request or show places them again.
 */
#include "widgets/MyCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr qreal iconWidth = 80;
constexpr qreal iconHeight = 44;
// The icon's bottom sits 9 below the cell's vertical centre and the title 8 below that: a 100 x
// 100 cell gives the icon frame (10, 15, 80, 44) and the title y 67.
constexpr qreal iconBottomBelowCentre = 9;
constexpr qreal titleGap = 8;
constexpr qreal titleHeight = 20;
}  // namespace

MyCell::MyCell(QWidget *parent) : GridCell(parent)
{
    m_tuBiaoImg = new ImageView(contentView());
    m_tuBiaoImg->setObjectName(QStringLiteral("tuBiaoImg"));
    m_tuBiaoImg->setContentMode(ImageView::ContentMode::AspectFit);

    m_msgLabel = new QLabel(contentView());
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    m_msgLabel->setTextFormat(Qt::PlainText);
    m_msgLabel->setFont(Geometry::systemFont(15));
    m_msgLabel->setAlignment(Qt::AlignCenter);
    QPalette pal = m_msgLabel->palette();
    pal.setColor(QPalette::WindowText, Look::textGrey());
    m_msgLabel->setPalette(pal);
    // The title is as wide as its text: a new text (which asks the content view for
    // a layout) lays the cell out again.
    contentView()->installEventFilter(this);
    layoutSubviews();
}

bool MyCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        layoutSubviews();
    // Events still reach the base filter.
    return GridCell::eventFilter(watched, event);
}

void MyCell::layoutSubviews()
{
    const qreal centreX = width() / 2.0;
    const qreal iconBottom = height() / 2.0 + iconBottomBelowCentre;
    Geometry::setFrame(m_tuBiaoImg, centreX - iconWidth / 2, iconBottom - iconHeight, iconWidth, iconHeight);
    // Rounded up so a fractional text width does not clip the last glyph; a long title can be
    // wider than the cell.
    const qreal textWidth = std::ceil(Geometry::textSize(m_msgLabel->text(), m_msgLabel->font()).width());
    Geometry::setFrame(m_msgLabel, centreX - textWidth / 2, iconBottom + titleGap, textWidth, titleHeight);
}
