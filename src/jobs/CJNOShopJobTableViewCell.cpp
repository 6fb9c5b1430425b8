/*
 * Builds the placeholder row for a job list with no jobs: a centred picture above a centred grey
 * line of text, both placed against the screen width rather than the cell's own width.
 */
#include "jobs/CJNOShopJobTableViewCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/UIKongJian.h"

#include <QLabel>

CJNOShopJobTableViewCell::CJNOShopJobTableViewCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setObjectName(QStringLiteral("CJNOShopJobTableViewCell"));
    auto *picture = new ImageView(contentView());
    picture->setObjectName(QStringLiteral("noshopjob"));
    picture->setImageNamed(QStringLiteral("noshopjob"));
    m_picture = picture;
    m_text = UIKongJian::creatLabeleText(QStringLiteral("很遗憾！没有找到查询结果"), QColor(102, 102, 102), 15);
    m_text->setParent(contentView());
    m_text->setAlignment(Qt::AlignCenter);
}

void CJNOShopJobTableViewCell::layoutSubviews()
{
    const qreal W = Geometry::screenWidth();
    // With a screen width of 375 the 150-wide picture starts at 112.5, so it is centred. The text
    // spans the full width and ends at 200, the row's height.
    Geometry::setFrame(m_picture, W / 2 - 75, 10, 150, 150);
    Geometry::setFrame(m_text, 0, 160, W, 40);
}
