/*
 * Shows the invitation record as a table of InvitationRecord rows. viewDidLoad builds the table
 * below the top bar and calls getInviteRecord with the student's id as referrer. Each returned
 * record becomes an InvitationModel in m_dataAry, which numberOfRows and cellForRow read.
 */
#include "wallet/ShareRecord.h"

#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "util/HudNotice.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/InvitationRecord.h"
#include "wallet/WalletUi.h"

#include <QPointer>

ShareRecord::ShareRecord(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ShareRecord"));
}

void ShareRecord::viewDidLoad()
{
    TopBar::add(this, QStringLiteral("邀请记录"), [this]() { returnback(); });
    setBackgroundColor(Qt::white);
    m_tabView = new TableView(TableView::Style::Plain, this);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The identifier registered here must match the one cellForRow dequeues, because the
    // static_cast there assumes an InvitationRecord.
    m_tabView->registerClass<InvitationRecord>(QStringLiteral("InvitationRecord"));
    m_tabView->setDataSource(this);
    Geometry::setFrame(m_tabView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    m_tabView->show();
    getInfoMsg();
}

void ShareRecord::getInfoMsg()
{
    HudNotice::showMessage(QStringLiteral("邀请记录..."));
    QPointer<ShareRecord> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getInviteRecord"), {{QStringLiteral("referrer"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            // The empty notice and the hiding of the HUD happen even if the screen has gone.
            // Records are appended to those already held, and then the table reloads.
            if (model.recordCount() == 0)
                UIKongJian::showMessage(QStringLiteral("暂时没有邀请记录"));
            HudNotice::hideHUD();
            if (!self)
                return;
            for (int i = 0; i < model.recordCount(); ++i)
                self->m_dataAry.append(InvitationModel::initWithDic(model.record(i)));
            self->m_tabView->reloadData();
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            UIKongJian::showMessage(msg);
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void ShareRecord::returnback()
{
    WalletUi::popScreen(this);
}

int ShareRecord::numberOfRows(const TableView *, int) const
{
    return int(m_dataAry.size());
}

TableViewCell *ShareRecord::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<InvitationRecord *>(table->dequeueReusableCell(QStringLiteral("InvitationRecord"), path));
    // value() yields a default model for a row outside the list instead of failing.
    cell->setIrmodel(m_dataAry.value(path.row));
    return cell;
}
