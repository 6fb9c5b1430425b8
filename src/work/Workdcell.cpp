/*
 * One caption-and-text row of the application detail. The constructor creates the caption, the
 * wrapping value label and a hidden map button. Each setter changes one label and lays the row out
 * again at once.
 */
#include "work/Workdcell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QFontMetricsF>
#include <QLabel>

Workdcell::Workdcell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_baoming = UIKongJian::creatLabeleText(QStringLiteral("报名时间:"), Look::grey120(), 14);
    m_baoming->setParent(contentView());
    m_baoming->setObjectName(QStringLiteral("baoming"));
    m_baomingDate = UIKongJian::creatLabeleText(QStringLiteral("报名的具体日期"), Look::textGrey(), 14);
    m_baomingDate->setParent(contentView());
    m_baomingDate->setObjectName(QStringLiteral("baomingDate"));
    m_baomingDate->setTextFormat(Qt::PlainText);
    m_baomingDate->setWordWrap(true);
    m_baomingDate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_mapButton = UIKongJian::creatBtnTitle(QString(), QStringLiteral("dingwei"), QString(), Qt::transparent,
                                            Look::textGrey(), 14);
    m_mapButton->setParent(contentView());
    m_mapButton->setObjectName(QStringLiteral("mapButton"));
    m_mapButton->hide();
}

void Workdcell::setLeftStr(const QString &text)
{
    m_baoming->setText(text);
    layoutSubviews();
}

void Workdcell::setRightStr(const QString &text)
{
    m_baomingDate->setText(text);
    layoutSubviews();
}

QString Workdcell::leftStr() const
{
    return m_baoming->text();
}

QString Workdcell::rightStr() const
{
    return m_baomingDate->text();
}

qreal Workdcell::lineHeight()
{
    return qMax<qreal>(16.5, QFontMetricsF(Geometry::systemFont(14)).lineSpacing());
}

void Workdcell::prepareForReuse()
{
    m_mapButton->hide();
    // Dropping every connection of the button removes the handler the screen attached for the
    // workplace row, so a cell reused for another row cannot fire it.
    QObject::disconnect(m_mapButton, nullptr, nullptr, nullptr);
}

void Workdcell::layoutSubviews()
{
    const qreal W = width();
    // The caption is sized to its own text plus 5, and the value starts 5 further right. Example:
    // a 70-point caption text puts the value at x 90.
    const qreal captionW = Geometry::textSize(m_baoming->text(), Geometry::systemFont(14)).width() + 5;
    Geometry::setFrame(m_baoming, 10, 12, captionW, 16);
    const qreal x = 10 + captionW + 5;
    // The value takes the rest of the width and the cell's height below y 12, but never less than
    // 16, so even a short cell shows one line.
    Geometry::setFrame(m_baomingDate, x, 12, qMax<qreal>(0, W - 10 - x), qMax<qreal>(16, height() - 12));
}
