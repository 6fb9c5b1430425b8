/*
 * Shows a followed position's row: the title on top, a location line with the distance, a line of
 * dates, and the wage right-aligned in red. setPosModel fills the labels from the model and
 * formats the dates and pay through the static timeText and moneyText. It marks the pay's unit
 * smaller and grey. It then lays the row out again, because the place, distance and time labels
 * are sized to their text. Before the cell has a size, layout uses the screen width and rowHeight.
 */
#include "profile/AttentionPositionCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "widgets/AttributedLabel.h"

#include <QLabel>

namespace {

const QColor wageRed(240, 67, 57);
constexpr qreal iconSide = 12;

QLabel *label(QWidget *parent, const QColor &colour, qreal size, const char *name)
{
    QLabel *l = UIKongJian::creatLabeleText(QString(), colour, size);
    l->setParent(parent);
    // Plain text keeps strings from the model from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

ImageView *icon(QWidget *parent, const char *image, const char *name)
{
    auto *view = new ImageView(parent);
    view->setImageNamed(QString::fromLatin1(image));
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

qreal textWidth(const QLabel *l)
{
    // One point of slack is added to the measured width of the label's current text.
    return Geometry::textSize(l->text(), l->font()).width() + 1;
}

// The date from its sixth character on ("MM-dd" of "yyyy-MM-dd").
QString monthAndDay(const QString &date)
{
    // Texts shorter than 5 characters come back whole; a text of exactly 5 characters gives an
    // empty string.
    return date.size() >= 5 ? date.mid(5) : date;
}

}  // namespace

AttentionPositionCell::AttentionPositionCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *c = contentView();
    m_titleLab = label(c, Look::textGrey(), 14, "titleLab");
    m_locationImg = icon(c, "icons-smallcity", "locationImg");
    m_locationLab = label(c, Look::grey120(), 12, "locationLab");
    m_distanceLab = label(c, Look::grey120(), 12, "distanceLab");
    m_timeImg = icon(c, "icons-time", "timeImg");
    m_timeLab = label(c, Look::grey120(), 12, "timeLab");
    m_moneyLab = new AttributedLabel(c);
    m_moneyLab->setObjectName(QStringLiteral("moneyLab"));
    m_moneyLab->setFont(Geometry::systemFont(16));
    m_moneyLab->setTextColor(wageRed);
    m_moneyLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line = UIKongJian::addLineSV(c, Look::lineGrey(), QRectF(0, rowHeight - 0.5, Geometry::screenWidth(), 0.5));
    m_line->setObjectName(QStringLiteral("bottomLine"));
    layoutSubviews();
}

QString AttentionPositionCell::timeText(const QString &start, const QString &end)
{
    // If either end is missing, the row reads "永久"; otherwise both ends are shortened by
    // monthAndDay and joined with "~".
    if (start.isEmpty() || end.isEmpty())
        return QStringLiteral("永久");
    return QStringLiteral("%1~%2").arg(monthAndDay(start), monthAndDay(end));
}

QString AttentionPositionCell::moneyText(const QString &salary, const QString &salarytype)
{
    // Type 1 means per hour and 3 per order; any other value falls to per day. For example, salary
    // "150" with type "1" gives "150元/时".
    switch (TextValue::intValue(salarytype)) {
    case 1:
        return QStringLiteral("%1元/时").arg(salary);
    case 3:
        return QStringLiteral("%1元/单").arg(salary);
    default:
        return QStringLiteral("%1元/天").arg(salary);
    }
}

void AttentionPositionCell::setPosModel(const PositionModel &model)
{
    m_posModel = model;
    m_titleLab->setText(model.jobname);
    m_locationLab->setText(model.areaName.isEmpty() ? QStringLiteral("任意") : model.areaName);
    m_timeLab->setText(timeText(model.jobstartdate, model.jobenddate));

    const QString money = moneyText(model.salary, model.salarytype);
    m_moneyLab->setText(money);
    // The unit, from its "/" on, small and grey.
    AttributedLabel::Span unit;
    // Every text from moneyText ends in "/" and one character, so the span is the last two
    // characters: "150元/时" has 6 characters, so start 4 covers "/时".
    unit.start = int(money.size()) - 2;
    unit.length = 2;
    unit.color = Look::grey120();
    unit.font = Geometry::systemFont(12);
    unit.hasFont = true;
    m_moneyLab->addSpan(unit);

    m_distanceLab->setText(model.XiangJu);
    // Laying out again is needed because the widths of the place, distance and time labels follow
    // their new texts.
    layoutSubviews();
}

void AttentionPositionCell::layoutSubviews()
{
    const qreal W = width() > 0 ? width() : Geometry::screenWidth();
    const qreal H = height() > 0 ? height() : rowHeight;
    Geometry::setFrame(m_titleLab, 10, 10, W - 16, 16);

    // placeY = 32: the title's top of 10, plus its 16-point height, plus a 6-point gap.
    const qreal placeY = 10 + 16 + 6;
    Geometry::setFrame(m_locationImg, 10, placeY, iconSide, iconSide);
    // The texts start 6 points after the 12-point icon, at x = 28; the time text reuses this x, so
    // both lines align.
    const qreal locationX = 10 + iconSide + 6;
    const qreal locationWidth = textWidth(m_locationLab);
    Geometry::setFrame(m_locationLab, locationX, placeY, locationWidth, iconSide);
    // The distance follows 10 points after the location text's measured width.
    Geometry::setFrame(m_distanceLab, locationX + locationWidth + 10, placeY, textWidth(m_distanceLab), iconSide);

    // timeY = 47, 3 points under the location line.
    const qreal timeY = placeY + iconSide + 3;
    Geometry::setFrame(m_timeImg, 10, timeY, iconSide, iconSide);
    Geometry::setFrame(m_timeLab, locationX, timeY, textWidth(m_timeLab), iconSide);

    // Right-aligned in a strip up to the title's middle, 10 points from the right edge.
    const qreal moneyWidth = W / 2;
    // The wage's strip starts at y = 29; with W = 375 it runs from x = 177.5 and is 187.5 points
    // wide.
    Geometry::setFrame(m_moneyLab, W - 10 - moneyWidth, 10 + 16 + 3, moneyWidth, 20);
    Geometry::setFrame(m_line, 0, H - 1.0, W, 0.5);  // the last whole pixel row
}
