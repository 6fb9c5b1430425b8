/*
 * Builds the row for one hired student: a 44-point round picture at the left, the name above the
 * school beside it, and the registration time right-aligned. The constructor creates the labels
 * with sample texts and lays them out once. setNumMdl fills them from a PeopleNumModel and lays
 * out again, since the time's width decides the name's width.
 */
#include "jobdetail/CumulativePeopleNumCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

// Plain-text format keeps names and schools from being read as rich text.
QLabel *plainLabel(const QString &sample, const QColor &colour, qreal size, QWidget *parent)
{
    QLabel *label = UIKongJian::creatLabeleText(sample, colour, size);
    label->setTextFormat(Qt::PlainText);
    label->setParent(parent);
    return label;
}

}  // namespace

CumulativePeopleNumCell::CumulativePeopleNumCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *c = contentView();

    m_touXiangImg = new ImageView(c);
    m_touXiangImg->setObjectName(QStringLiteral("touXiangImg"));
    m_touXiangImg->setCornerRadius(22);
    m_touXiangImg->setBorder(2, Look::groupTableBackground());
    m_touXiangImg->setBackgroundColor(Look::accentBlue());
    m_touXiangImg->setImageNamed(QStringLiteral("imglogo"));

    m_nameLab = plainLabel(QStringLiteral("学生姓名"), Look::textGrey(), 14, c);
    m_nameLab->setObjectName(QStringLiteral("nameLab"));
    m_schoolLab = plainLabel(QStringLiteral("学校名称"), Look::grey120(), 12, c);
    m_schoolLab->setObjectName(QStringLiteral("schoolLab"));
    // This sample time is what layoutSubviews measures before any model is set.
    m_timeLab = plainLabel(QStringLiteral("2016-01-01 00:00:00"), Look::grey80(), 12, c);
    m_timeLab->setObjectName(QStringLiteral("timeLab"));
    m_timeLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSubviews();
}

void CumulativePeopleNumCell::setNumMdl(const PeopleNumModel &model)
{
    ImageLoader::setImage(m_touXiangImg, model.logo, QStringLiteral("imglogo"));
    m_nameLab->setText(model.name);
    m_schoolLab->setText(model.schoolname);
    m_timeLab->setText(model.registertime);
    layoutSubviews();
}

void CumulativePeopleNumCell::layoutSubviews()
{
    // Before the cell has a width of its own, the screen width is used.
    const qreal W = width() > 0 ? width() : Geometry::screenWidth();
    const qreal mid = rowHeight / 2;
    Geometry::setFrame(m_touXiangImg, 10, mid - 22, 44, 44);
    const qreal textX = 10 + 44 + 6;
    const qreal timeWidth = Geometry::textSize(m_timeLab->text(), m_timeLab->font()).width() + 2;
    // Example on a 375-wide row with a time 120 wide: timeWidth is 122 and the time sits at x 247.
    // The name runs from x 60 for 187, and the school from x 60 for 255; both widths are clamped
    // at 0 on narrow rows. Vertically, with mid at 30, the picture starts at 8, the name at 11,
    // the time at 22 and the school at 33.
    Geometry::setFrame(m_timeLab, W - 6 - timeWidth, mid - 8, timeWidth, 16);
    Geometry::setFrame(m_nameLab, textX, mid - 3 - 16, qMax<qreal>(0, W - 6 - timeWidth - textX), 16);
    Geometry::setFrame(m_schoolLab, textX, mid + 3, qMax<qreal>(0, W - 60 - textX), 16);
}
