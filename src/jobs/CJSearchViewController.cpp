/*
 * Runs a keyword search. Loading builds the hidden result table and the top bar with its field,
 * then focuses the field about 100 ms later, and editing puts the history panel over the results.
 * A keyword comes from the field (the return key or "搜索") or from the panel's callback. A
 * non-empty keyword is recorded in the history, the table is shown and matching jobs are requested
 * from "getJobByCondition". The panel is closed in every case. Replies are added only while the
 * row store is still at the generation read for that request, and the shared row helpers draw and
 * open the rows.
 */
#include "jobs/CJSearchViewController.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJSearchTableView.h"
#include "jobs/JobRowCells.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>

CJSearchViewController::CJSearchViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJSearchViewController"));
}

void CJSearchViewController::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setBackgroundColor(Look::backgroundGrey());

    auto *table = new TableView(TableView::Style::Plain, this);
    table->setObjectName(QStringLiteral("resultTable"));
    table->setBackgroundColor(Look::backgroundGrey());
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    JobRowCells::registerOn(table);
    table->setDataSource(this);
    // The table starts 64 from the top, under the top bar, and stays hidden until the first
    // non-empty search.
    Geometry::setFrame(table, 0, 64, W, H - 64);
    table->hide();
    m_tableView = table;
    m_searchJobs.setTableView(table);

    TopBar bar = TopBar::add(this, QString(), [this]() { backButtonClick(); });
    auto *field = new TextField(bar.bar);
    field->setObjectName(QStringLiteral("searchBar"));
    field->setPlaceholderText(QStringLiteral("|搜索你想找的工作"));
    field->setBorder(1, Look::accentBlue());
    field->setCornerRadius(15);
    field->setLeftMargin(12);
    Geometry::setFrame(field, 50, 26, W - 120, 30);
    connect(field, &TextField::didBeginEditing, this, &CJSearchViewController::searchBarTextDidBeginEditing);
    connect(field, &TextField::shouldReturn, this, &CJSearchViewController::searchButtonAction);
    m_searchBar = field;

    auto *search = new Button(bar.bar);
    search->setObjectName(QStringLiteral("searchBtn"));
    search->setTitle(QStringLiteral("搜索"));
    search->setTitleColor(Look::accentBlue());
    search->setFont(Geometry::systemFont(16));
    Geometry::setFrame(search, W - 70, 26, 50, 30);
    connect(search, &QAbstractButton::clicked, this, &CJSearchViewController::searchButtonAction);

    // The field is focused 100 ms after loading, through afterJianpan, which also makes sure the
    // panel appears.
    Scheduler::after(this, 100, [this]() { afterJianpan(); });
}

void CJSearchViewController::afterJianpan()
{
    // The field may already be gone when the delayed call runs.
    if (!m_searchBar)
        return;
    m_searchBar->setFocus(Qt::OtherFocusReason);
    // Offscreen and unfocused windows give no focus-in: the panel shows all the same.
    if (!m_searchTableView)
        searchBarTextDidBeginEditing();
}

void CJSearchViewController::searchBarTextDidBeginEditing()
{
    // One panel at a time: a new one replaces the one still shown.
    if (m_searchTableView)
        m_searchTableView->deleteLater();
    // The panel covers everything under the top bar, whether the result table is hidden or shown,
    // and raise keeps it above the table.
    auto *panel = new CJSearchTableView(QRectF(0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64), this);
    // The callback holds a guarded pointer, so a choice reported after this screen is destroyed
    // does nothing.
    QPointer<CJSearchViewController> self(this);
    panel->setSearchTableViewBlock([self](const QString &text) {
        if (self)
            self->searchFromBlock(text);
    });
    panel->show();
    panel->raise();
    m_searchTableView = panel;
}

void CJSearchViewController::closePanel()
{
    if (m_searchBar)
        m_searchBar->clearFocus();
    if (m_searchTableView) {
        // Hiding removes the panel from view at once, since deleteLater destroys it only when
        // control returns to the event loop. Clearing the pointer lets the next edit build a fresh
        // panel.
        m_searchTableView->hide();
        m_searchTableView->deleteLater();
        m_searchTableView = nullptr;
    }
}

void CJSearchViewController::searchFromBlock(const QString &text)
{
    // "关闭" sends an empty text: the field is emptied, no search runs and the panel closes, while
    // the previous results stay in the table.
    m_searchBar->setText(text);
    if (!text.isEmpty())
        saveKeyWordHistory(text);
    closePanel();
}

void CJSearchViewController::searchButtonAction()
{
    const QString text = m_searchBar->text();
    // An empty field starts no search but still closes the panel.
    if (!text.isEmpty())
        saveKeyWordHistory(text);
    closePanel();
}

void CJSearchViewController::saveKeyWordHistory(const QString &keyword)
{
    // The keyword is stored first, then the table is shown, so a first search also reveals the
    // table that was hidden since loading.
    CJSearchTableView::recordKeyword(keyword);
    m_tableView->show();
    searchWithKey(keyword);
}

void CJSearchViewController::searchWithKey(const QString &keyword)
{
    // The old rows are dropped before asking. The generation is read after this, and the reply
    // below is added only if the store is still at that generation.
    m_searchJobs.clear();
    Params params;
    params.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    params.insert(QStringLiteral("jobname"), keyword);
    // The city code comes from the stored "NOWCityCode". Without one, the search runs with no city
    // filter.
    const QString city = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
    if (!city.isEmpty())
        params.insert(QStringLiteral("city"), city);
    HudNotice::showMessage(QStringLiteral("正在查询..."));
    const JobRows::Generation asked = m_searchJobs.generation();
    QPointer<CJSearchViewController> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), params,
        [self, asked](const DataModel &model) {
            // The busy notice is hidden on success and on failure, even when the screen is already
            // gone. The third callback ignores its message.
            HudNotice::hideHUD();
            if (self && self->m_searchJobs.isCurrent(asked))
                self->m_searchJobs.addRecords(model.successDataAry);
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            UIKongJian::showMessage(msg);
        },
        [](const QString &) {});
}

void CJSearchViewController::backButtonClick()
{
    HudNotice::hideHUD();
    if (m_searchBar)
        m_searchBar->clearFocus();
    // Pops with animation. Without a navigation controller, only the notice and the focus are
    // cleared.
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

void CJSearchViewController::mousePressEvent(QMouseEvent *event)
{
    // A touch outside the controls lowers the keyboard; the panel stays.
    if (m_searchBar)
        m_searchBar->clearFocus();
    // The press still goes on to the base screen after the focus is dropped.
    Screen::mousePressEvent(event);
}

int CJSearchViewController::numberOfRows(const TableView *, int) const
{
    return JobRowCells::rowCount(m_searchJobs);
}

TableViewCell *CJSearchViewController::cellForRow(TableView *table, const IndexPath &path)
{
    // Rows, heights and details all come from the shared JobRowCells helpers fed with the same
    // store, so they stay consistent with one another.
    return JobRowCells::cellForRow(table, path, m_searchJobs, false);
}

qreal CJSearchViewController::heightForRow(const TableView *, const IndexPath &path) const
{
    return JobRowCells::heightForRow(m_searchJobs, path.row);
}

void CJSearchViewController::didSelectRow(TableView *, const IndexPath &path)
{
    // When the helper gives no detail screen for the row, the tap does nothing.
    if (MSGDetailsVC *detail = JobRowCells::detailFor(m_searchJobs, path.row))
        pushOnward(detail);
}
