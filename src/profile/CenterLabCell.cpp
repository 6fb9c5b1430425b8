/*
 * A list row whose centred label spans the row less 44 points on each side, with a check mark
 * label at the right that setChecked shows or hides; layoutSubviews places both from the content
 * view's rect.
 */
#include "profile/CenterLabCell.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

CenterLabCell::CenterLabCell(QWidget *parent) : TableViewCell(parent)
{
    m_centerLab = UIKongJian::creatLabeleText(QStringLiteral("学历选择"), Look::textGrey(), 15);
    m_centerLab->setParent(contentView());
    m_centerLab->setObjectName(QStringLiteral("centerLab"));
    m_centerLab->setTextFormat(Qt::PlainText);
    m_centerLab->setAlignment(Qt::AlignCenter);
    m_check = new QLabel(QStringLiteral("✓"), contentView());
    m_check->setObjectName(QStringLiteral("checkMark"));
    m_check->setFont(Geometry::boldSystemFont(17));
    m_check->setStyleSheet(QStringLiteral("color: rgb(23,178,235);"));
    m_check->setAlignment(Qt::AlignCenter);
    m_check->hide();
    // Laid out once here so both labels have a frame before any later layout pass.
    layoutSubviews();
}

void CenterLabCell::setChecked(bool checked)
{
    m_checked = checked;
    m_check->setVisible(checked);
}

void CenterLabCell::layoutSubviews()
{
    const QRect r = contentView()->rect();
    // The 44-point inset on each side keeps centred text clear of the check mark at width - 40.
    // qMax keeps the width at 0 for rows narrower than 88.
    m_centerLab->setGeometry(44, 0, qMax(0, r.width() - 88), r.height());
    m_check->setGeometry(r.width() - 40, 0, 30, r.height());
}
