/*
 * Lists the students one company has hired. viewDidLoad builds the table with a
 * CumulativePeopleNumCell per student and asks the user-job service for the company code set
 * earlier. The answer's records become PeopleNumModel entries and the table reloads. Each student
 * is a section of its own, so rows are looked up by section.
 */
#include "jobdetail/CumulativePeopleNumVC.h"

#include "jobdetail/CumulativePeopleNumCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/TopBar.h"

#include <QPointer>

CumulativePeopleNumVC::CumulativePeopleNumVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CumulativePeopleNumVC"));
}

void CumulativePeopleNumVC::viewDidLoad()
{
    m_dataArray.clear();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("累计招聘人数"), [this]() { returnBtn(); });

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("peopleTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    m_tableView->registerClass<CumulativePeopleNumCell>(QString::fromLatin1(CumulativePeopleNumCell::identifier));
    m_tableView->setDataSource(this);

    // Each callback of getInfoMsg, or its empty-code branch, hides the busy message shown here.
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    getInfoMsg();
}

void CumulativePeopleNumVC::getInfoMsg()
{
    if (m_companyCode.isEmpty()) {
        HudNotice::hideHUD();
        HudNotice::showError(QStringLiteral("查找出错!"));
        return;
    }
    QPointer<CumulativePeopleNumVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getEmployedStudentByBuscode"), {{QStringLiteral("buscode"), m_companyCode}},
        [self](const DataModel &model) {
            // The HUD is hidden before the self check, so it goes away even if the screen is gone.
            HudNotice::hideHUD();
            if (!self)
                return;
            // Records are appended without clearing, so each call of getInfoMsg adds to what is
            // already listed.
            for (int i = 0; i < model.recordCount(); ++i)
                self->m_dataArray.append(PeopleNumModel::initWithDictionary(model.record(i)));
            self->m_tableView->reloadData();
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            HudNotice::showError(msg);
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

TableViewCell *CumulativePeopleNumVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<CumulativePeopleNumCell *>(
        table->dequeueReusableCell(QString::fromLatin1(CumulativePeopleNumCell::identifier), path));
    // The lookup uses the section, not the row, because each section holds one row.
    if (path.section < m_dataArray.size())
        cell->setNumMdl(m_dataArray.at(path.section));
    return cell;
}

void CumulativePeopleNumVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
