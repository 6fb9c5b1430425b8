/*
 * A table row with an icon, a title, a right-aligned count and a disclosure image above a bottom
 * divider. cellWithTableView hands out reused instances, and setInfoArray fills them from a list
 * of three texts. Positions are fixed point offsets set in layoutSubviews, measured from the
 * cell's left or right edge.
 */
#include "work/CJWorkCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {
const QString identifier = QStringLiteral("WorkCell");
}

CJWorkCell::CJWorkCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_icon = new ImageView(content);
    m_icon->setContentMode(ImageView::ContentMode::AspectFit);
    m_title = UIKongJian::creatLabeleText(QString(), QColor(40, 40, 40), 16);
    m_title->setParent(content);
    m_detail = UIKongJian::creatLabeleText(QString(), QColor(142, 142, 147), 13);
    m_detail->setParent(content);
    m_detail->setObjectName(QStringLiteral("countLabel"));
    m_detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accessory = new ImageView(content);
    m_accessory->setImageNamed(QStringLiteral("disclosure"));
    m_accessory->setContentMode(ImageView::ContentMode::AspectFit);
    // The divider starts at screen width; layoutSubviews later sets it to the cell's own width.
    m_line = UIKongJian::addLineSV(content, QColor(222, 222, 222), QRectF(0, 53.2, Geometry::screenWidth(), 0.8));
}

CJWorkCell *CJWorkCell::cellWithTableView(TableView *table, const IndexPath &path)
{
    // A null result, whether because nothing is registered yet or because the cell is of another
    // class, leads to registering CJWorkCell under the identifier and asking once more.
    auto *cell = qobject_cast<CJWorkCell *>(table->dequeueReusableCell(identifier, path));
    if (!cell) {
        table->registerClass<CJWorkCell>(identifier);
        cell = qobject_cast<CJWorkCell *>(table->dequeueReusableCell(identifier, path));
    }
    return cell;
}

void CJWorkCell::setInfoArray(const QStringList &info)
{
    // value() gives an empty text for a missing entry, so a shorter list clears the fields it
    // lacks.
    m_icon->setImageNamed(info.value(0));
    m_title->setText(info.value(1));
    const QString count = info.value(2);
    // A count of "0" or "-2" hides the text, while "3" shows as it is.
    m_detail->setText(TextValue::intValue(count) >= 1 ? count : QString());
}

void CJWorkCell::layoutSubviews()
{
    const qreal W = width();
    Geometry::setFrame(m_icon, 17, 15.5, 23, 23);
    Geometry::setFrame(m_title, 55, 19, 160, 16);
    // The count ends 34 points from the right edge, leaving room for the 8-wide arrow at W - 23;
    // on a 375-wide cell it spans 195 to 341.
    Geometry::setFrame(m_detail, W - 180, 0, 146, 54);
    Geometry::setFrame(m_accessory, W - 23, 20, 8, 14);
    Geometry::setFrame(m_line, 0, 53.2, W, 0.8);
}
