/*
 * Builds a cell that cannot be selected, with a centred picture and a grey centred hint, and
 * places both by the cell's current size on each layout pass.
 */
#include "work/EmptyCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

EmptyCell::EmptyCell(QWidget *parent) : TableViewCell(parent)
{
    setObjectName(QStringLiteral("EmptyCell"));
    setSelectionStyle(SelectionStyle::None);
    m_img = new ImageView(contentView());
    m_img->setImageNamed(QStringLiteral("no-wdg-f"));
    m_img->setContentMode(ImageView::ContentMode::AspectFit);
    m_tihsi = UIKongJian::creatLabeleText(QStringLiteral("没有工作岗位,快去申请吧"), Look::textGrey(), 16);
    m_tihsi->setParent(contentView());
    m_tihsi->setAlignment(Qt::AlignCenter);
}

void EmptyCell::layoutSubviews()
{
    const qreal W = width();
    const qreal H = qreal(height());
    // The picture is 110 square, centred, and 10 from the top. The hint is a 20-high strip 10
    // above the bottom. In a row of rowHeight 160 the hint spans 130 to 150, below the picture,
    // which ends at 120.
    Geometry::setFrame(m_img, (W - 110) / 2, 10, 110, 110);
    Geometry::setFrame(m_tihsi, 0, H - 10 - 20, W, 20);
}
