/*
 * Builds and lays out a message row. The constructor creates the mark, text, time and line, and
 * setMoneyModel fills them and lays them out straight away. After that, a filter on the content
 * view lays out again when the content resizes and re-places the mark whenever the content moves
 * or resizes, so the mark follows the content as edit mode shifts it. ListMoneyCell overrides both
 * the fill and the layout.
 */
#include "messages/ListOtherCell.h"

#include "messages/ListMoneyModel.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

namespace {

QLabel *makeLabel(QWidget *parent, const QColor &color, const QString &name)
{
    // Every label is plain text and wraps words, so a long time text can wrap; timeHeight caps it
    // at two lines.
    QLabel *label = UIKongJian::creatLabeleText(QString(), color, 14);
    label->setParent(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ListOtherCell::ListOtherCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();

    // The mark belongs to the row itself: placed left of the content it would be
    // clipped by the content view.
    m_selectBtn = new Button(this);
    // The mark is a child of the row rather than of the content view, so it can sit left of the
    // content.
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-no"));
    // The mark only shows state: taps pass through it to the row, whose selection toggles the
    // mark.
    m_selectBtn->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_selectBtn->resize(20, 20);

    m_messageStr = makeLabel(content, Look::textGrey(), QStringLiteral("messageStr"));
    m_messageStr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLabel = makeLabel(content, Look::grey120(), QStringLiteral("timeLabel"));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line = UIKongJian::addLineSV(content, Look::lineGrey(), QRectF(0, 0, 1, 0.5));

    // The content view's events are watched so the layout and the mark follow its size and
    // position.
    content->installEventFilter(this);
}

qreal ListOtherCell::sampleWidth(const QString &sample)
{
    // Samples are measured in the same 14-point system font the labels use.
    return Geometry::textSize(sample, Geometry::systemFont(14)).width();
}

qreal ListOtherCell::timeHeight(const QString &text, qreal width)
{
    const QFont font = Geometry::systemFont(14);
    const qreal twoLines = QFontMetricsF(font).lineSpacing() * 2;
    // Example: a time needing three lines gets twice the line spacing, while a one-line time keeps
    // its own height.
    return qMin(Geometry::textSize(text, font, width).height(), twoLines);
}

void ListOtherCell::setMoneyModel(const ListMoneyModel &moneyModel)
{
    // The mark's image follows the record's isSelected flag each time the row is filled, so a
    // reused row never keeps an old mark.
    m_selectBtn->setBackgroundImageNamed(moneyModel.isSelected ? QStringLiteral("icon-agree-yes")
                                                               : QStringLiteral("icon-agree-no"));
    m_messageStr->setText(moneyModel.msgcontent);
    m_timeLabel->setText(moneyModel.timerStr);
    // Layout runs here as well, because new text does not resize the content view and so would not
    // reach the event filter.
    layoutContent();
}

bool ListOtherCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView()) {
        // Only a resize changes sizes, while a move only changes where the mark belongs, so a move
        // re-places the mark alone.
        if (event->type() == QEvent::Resize)
            layoutContent();
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placeMark();
    }
    // The event is never consumed here; it always goes on to the base class.
    return TableViewCell::eventFilter(watched, event);
}

void ListOtherCell::placeMark()
{
    const QRect content = contentView()->geometry();
    // The mark's left edge is 30 points left of the content's left edge, centred on the content's
    // height; with the content at x 0 it lies outside the row.
    Geometry::setFrame(m_selectBtn, content.x() - 30, content.y() + (content.height() - 20) / 2.0, 20, 20);
    // Raised so it is drawn above the content view once edit mode moves the content next to it.
    m_selectBtn->raise();
}

void ListOtherCell::layoutContent()
{
    const qreal w = contentView()->width();
    const qreal h = contentView()->height();
    const qreal w1 = sampleWidth(QStringLiteral("2016.06.01"));
    const qreal w2 = sampleWidth(QStringLiteral("2016/06/01"));
    // The text stops short of the right edge by the width of a dotted sample date plus 10 points,
    // leaving room for the time.
    Geometry::setFrame(m_messageStr, 8, 0, w - 8 - (w1 + 10), h);
    const qreal timeWidth = w2 + 5;
    const qreal th = timeHeight(m_timeLabel->text(), timeWidth);
    // The time is centred vertically using its capped height.
    Geometry::setFrame(m_timeLabel, w - 5 - timeWidth, (h - th) / 2, timeWidth, th);
    Geometry::setFrame(m_line, 0, h - 1.0, w, 0.5);
    placeMark();
}
