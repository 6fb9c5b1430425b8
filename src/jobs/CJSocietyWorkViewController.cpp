/*
 * Lists the jobs of one social category. Loading fills the request parameters, builds the filter
 * bar 64 from the top, builds the list from the overlay's top, and raises the bar and the overlay
 * over the list. The filter callbacks delegate to the shared bar, passing this screen's overlay
 * frames, and the nearest-first sort reorders the loaded rows in place.
 */
#include "jobs/CJSocietyWorkViewController.h"

#include "platform/Geometry.h"
#include "util/UIKongJian.h"

CJSocietyWorkViewController::CJSocietyWorkViewController(QWidget *parent) : JobListVC(parent)
{
    setObjectName(QStringLiteral("CJSocietyWorkViewController"));
}

void CJSocietyWorkViewController::viewDidLoad()
{
    // sortType "1" and userid are always sent. jobtype is set only for the two known titles, so
    // any other title asks without a category. The city is sent only when a code is stored.
    m_jobParam.insert(QStringLiteral("sortType"), QStringLiteral("1"));
    if (m_topTitle == QStringLiteral("公益活动"))
        m_jobParam.insert(QStringLiteral("jobtype"), QStringLiteral("2"));
    else if (m_topTitle == QStringLiteral("社会兼职"))
        m_jobParam.insert(QStringLiteral("jobtype"), QStringLiteral("1"));
    m_jobParam.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    const QString city = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
    if (!city.isEmpty())
        m_jobParam.insert(QStringLiteral("city"), city);

    m_filterBar.build(this, 64, this,
                      {this, this, [this](BtnSelect *button) { clickSelectChange(button); }, &m_jobParam,
                       [this]() { getAllJobMBSHOW(true); }, [this]() { distanseSelect(); }});

    // setTopTitle has to be called before loading, because the title picks the jobtype and becomes
    // the list's title.
    setUpList(m_topTitle, JobFilterBar::overlayTop);
    m_filterBar.setTableView(m_tableView);
    // The list is built after the bar, so the bar and the overlay are raised again to stay above
    // it.
    m_filterBar.bar()->raise();
    m_filterBar.overlay()->raise();
}

QRectF CJSocietyWorkViewController::overlayFrame(bool open)
{
    const qreal top = JobFilterBar::overlayTop;
    // Both frames share the same top. Closed, the overlay is zero high; open, it reaches the
    // bottom of the screen.
    return QRectF(0, top, Geometry::screenWidth(), open ? Geometry::screenHeight() - top : 0);
}

void CJSocietyWorkViewController::clickSelectChange(BtnSelect *button)
{
    m_filterBar.toggle(button, overlayFrame(true), overlayFrame(false));
}

void CJSocietyWorkViewController::typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr)
{
    m_filterBar.choose(kind, canShu, csid, titltStr, overlayFrame(false));
}

void CJSocietyWorkViewController::requestDate(const QString &date)
{
    m_filterBar.chooseDate(date);
}

void CJSocietyWorkViewController::yueHao(const QString &title)
{
    // The month choice closes the panel through the same path as the other choices, with the
    // overlay shut.
    m_filterBar.closeAfterChoice(2, title, overlayFrame(false));
}

void CJSocietyWorkViewController::distanseSelect()
{
    JobFilterBar::sortNearest(m_rows, m_tableView);
}
