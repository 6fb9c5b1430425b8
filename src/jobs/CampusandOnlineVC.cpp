/*
 * Builds the query of a campus or online job list before the inherited list setup runs. Every
 * request carries the user id, and the title picks the publisher value: "1" for campus, "3" for
 * online. An online list also adds the stored city code when one exists.
 */
#include "jobs/CampusandOnlineVC.h"

#include "jobdetail/MSGDetailsVC.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

namespace {
const QString campus = QStringLiteral("校内兼职");
const QString online = QStringLiteral("在线兼职");
}  // namespace

CampusandOnlineVC::CampusandOnlineVC(QWidget *parent) : JobListVC(parent)
{
    setObjectName(QStringLiteral("CampusandOnlineVC"));
}

void CampusandOnlineVC::viewDidLoad()
{
    m_jobParam.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    // Any other title leaves the query holding only the user id.
    if (m_txtTitle == campus) {
        m_jobParam.insert(QStringLiteral("publisher"), QStringLiteral("1"));
    } else if (m_txtTitle == online) {
        m_jobParam.insert(QStringLiteral("publisher"), QStringLiteral("3"));
        const QString city = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
        if (!city.isEmpty())
            m_jobParam.insert(QStringLiteral("city"), city);
    }
    setUpList(m_txtTitle, 64);
}

void CampusandOnlineVC::loadMoreRefused(const QString &msg)
{
    // Redrawing after the error lets the rows still loaded show as they were.
    HudNotice::showError(msg);
    if (m_tableView)
        m_tableView->reloadData();
}

void CampusandOnlineVC::prepareDetail(MSGDetailsVC *detail)
{
    // A campus job's company has no page to open.
    if (m_txtTitle == campus)
        Q_UNUSED(detail); // PENDING-DETAIL
}
