/*
 * Draws one invitation row. The constructor makes the two grey labels and a bottom divider.
 * layoutSubviews gives each label half of the content width. setIrmodel keeps the model and shows
 * its phone and time.
 */
#include "wallet/InvitationRecord.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"
#include "wallet/WalletUi.h"

#include <QLabel>

InvitationRecord::InvitationRecord(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_phoneLab = WalletUi::label(contentView(), QStringLiteral("手机号"), Look::textGrey(), 15, QRectF());
    m_phoneLab->setObjectName(QStringLiteral("phoneLab"));
    m_timeLab = WalletUi::label(contentView(), QStringLiteral("邀请时间"), Look::textGrey(), 15, QRectF());
    m_timeLab->setObjectName(QStringLiteral("timeLab"));
    m_timeLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The divider sits at 44 − 0.8, the bottom edge of a 44-high row, and spans the screen width
    // rather than the cell's own width.
    m_line = UIKongJian::addLineSV(contentView(), Look::groupTableBackground(), QRectF(0, 44 - 0.8, Geometry::screenWidth(), 0.8));
    // Called once here so both labels have frames at once, before any later layout pass.
    layoutSubviews();
}

void InvitationRecord::layoutSubviews()
{
    const QRectF f = Geometry::frame(contentView());
    Geometry::setFrame(m_phoneLab, 15, f.height() / 2 - 10, f.width() / 2 - 15, 20);
    // The time label starts at the middle and keeps a 15-point right margin, matching the phone
    // label's 15-point left inset. With a width of 375 both labels are 172.5 wide.
    Geometry::setFrame(m_timeLab, f.width() / 2, f.height() / 2 - 10, f.width() / 2 - 15, 20);
}

void InvitationRecord::setIrmodel(const InvitationModel &model)
{
    m_irmodel = model;
    m_phoneLab->setText(model.phoneStr);
    m_timeLab->setText(model.timeStr);
}
