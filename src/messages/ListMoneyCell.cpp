/*
 * Lays out a wage or withdrawal row. The amount label sits just above the time at the right edge,
 * both columns are sized from sample dates, and the message text takes the remaining width on the
 * left.
 */
#include "messages/ListMoneyCell.h"

#include "messages/ListMoneyModel.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

ListMoneyCell::ListMoneyCell(QWidget *parent) : ListOtherCell(parent)
{
    // The time is top-aligned here because it starts 6 points above the centre line, below the
    // amount.
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_moneyLab = UIKongJian::creatLabeleText(QString(), Look::accentBlue(), 14);
    m_moneyLab->setParent(contentView());
    m_moneyLab->setObjectName(QStringLiteral("moneyLab"));
    m_moneyLab->setTextFormat(Qt::PlainText);
    m_moneyLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ListMoneyCell::setMoneyModel(const ListMoneyModel &moneyModel)
{
    m_moneyLab->setText(moneyModel.jine);
    // The amount is set before the base call because that call ends in layoutContent, which sizes
    // the amount label from its text.
    ListOtherCell::setMoneyModel(moneyModel);
}

void ListMoneyCell::layoutContent()
{
    const qreal w = contentView()->width();
    const qreal h = contentView()->height();
    const qreal w3 = sampleWidth(QStringLiteral("2016/05/01"));
    const qreal w4 = sampleWidth(QStringLiteral("2016/06/06"));
    const qreal centre = h / 2;

    const qreal timeWidth = w3 + 5;
    const qreal th = timeHeight(m_timeLabel->text(), timeWidth);
    Geometry::setFrame(m_timeLabel, w - 5 - timeWidth, centre - 6, timeWidth, th);

    // The amount column is never narrower than the time column and widens for a longer amount.
    const qreal moneyWidth = qMax(timeWidth, Geometry::textSize(m_moneyLab->text(), m_moneyLab->font()).width());
    // The amount's 16-point box ends 12 points above the centre, leaving a 6-point gap above the
    // time.
    Geometry::setFrame(m_moneyLab, w - 5 - moneyWidth, centre - 12 - 16, moneyWidth, 16);

    Geometry::setFrame(m_messageStr, 8, 0, w - 8 - (3 + w4), h);
    Geometry::setFrame(m_line, 0, h - 1.0, w, 0.5);
    placeMark();
}
