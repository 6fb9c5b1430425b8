/*
 * Builds one row of the apply screen: a grey title label, a wrapping value label and a bottom
 * line, all inside the cell's content view. layoutSubviews sizes the title column from one fixed
 * title text so every row lines up, centres both labels vertically and pins the line to the bottom
 * edge.
 */
#include "jobdetail/ToApplyForJobCell.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

ToApplyForJobCell::ToApplyForJobCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_leftLab = UIKongJian::creatLabeleText(QStringLiteral("提示:"), Look::grey120(), 14);
    m_leftLab->setParent(contentView());
    m_leftLab->setObjectName(QStringLiteral("leftLab"));
    m_leftLab->setTextFormat(Qt::PlainText);
    m_rightLab = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 14);
    m_rightLab->setParent(contentView());
    m_rightLab->setObjectName(QStringLiteral("rightLab"));
    m_rightLab->setTextFormat(Qt::PlainText);
    m_rightLab->setWordWrap(true);
    m_line = UIKongJian::addLineSV(contentView(), Look::lineGrey(), QRectF(0, 0, 1, 0.8));
}

void ToApplyForJobCell::layoutSubviews()
{
    const QFont font = m_leftLab->font();
    // The title column is as wide as "岗位名称:" plus 3, whatever title the row actually shows.
    const qreal lw = Geometry::textSize(QStringLiteral("岗位名称:"), font).width() + 3;
    const qreal w = width();
    const qreal h = height();
    const qreal lh = Geometry::textSize(QStringLiteral("岗"), font).height();
    Geometry::setFrame(m_leftLab, 8, (h - lh) / 2, lw, lh);
    // The value starts 15 past the title column and stops 8 from the right edge. For example, a
    // 73-wide column in a 375-wide cell gives x = 88 and width 279.
    const qreal rw = w - 8 - (lw + 15);
    // This is the height of the wrapped value at that width, capped at the cell height so a long
    // text never runs past the row.
    const qreal rh = qMin(h, Geometry::textSize(m_rightLab->text(), font, rw).height());
    Geometry::setFrame(m_rightLab, lw + 15, (h - rh) / 2, rw, rh);
    Geometry::setFrame(m_line, 0, h - 0.8, w, 0.8);
}
