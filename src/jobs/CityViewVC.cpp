/*
 * Shows the cities from the region query as a table. Section 0 holds the current city, and each
 * later section holds one pinyin letter group whose title also appears in the side index.
 * Selecting a row stores the name and its looked-up code, calls the city block and pops the
 * screen. The back button hides any busy display and pops. The screen is the table's data source,
 * so m_AZ and m_AZCitys are built before the table's first reload.
 */
#include "jobs/CityViewVC.h"

#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "store/ChineseString.h"
#include "store/RegionQuery.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

const QString cellId = QStringLiteral("CELL");

// A row with the city's name.
class CityCell final : public TableViewCell
{
public:
    CityCell()
    {
        m_label = new QLabel(contentView());
        m_label->setObjectName(QStringLiteral("cityName"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(Geometry::systemFont(16));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        setSeparatorInset(15);
    }
    void setName(const QString &name) { m_label->setText(name); }

protected:
    // The label starts 15 points in and ends 30 points short of the content's right edge.
    void layoutSubviews() override { m_label->setGeometry(15, 0, contentView()->width() - 45, height()); }

private:
    QLabel *m_label;
};

}  // namespace

CityViewVC::CityViewVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CityViewVC"));
}

void CityViewVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("城市选择"), [this]() { returnBtn(); });

    QStringList cityNames;
    for (const Citys &city : RegionQuery::queryCitys())
        cityNames << city.cityName;
    // Both lists gain their section 0 here. numberOfSections counts m_AZ while rows come from
    // m_AZCitys, so the two must stay index-aligned.
    m_AZ = QStringList{QStringLiteral("当前")} + ChineseString::IndexArray(cityNames);
    // The current city is a row even when m_ctName is empty; didSelectRow ignores that row.
    m_AZCitys = QList<QStringList>{QStringList{m_ctName}} + ChineseString::LetterSortArray(cityNames);

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("cityTable"));
    m_tableView->registerClass<CityCell>(cellId);
    m_tableView->setRowHeight(44);
    m_tableView->setDataSource(this);
    // The table starts 64 points down and fills the rest of the screen, leaving the top to the bar
    // added above.
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    m_tableView->reloadData();
}

int CityViewVC::numberOfSections(const TableView *) const
{
    return int(m_AZ.size());
}

int CityViewVC::numberOfRows(const TableView *, int section) const
{
    // value() gives an empty list for a section past the end, so such a section has zero rows
    // instead of failing.
    return int(m_AZCitys.value(section).size());
}

TableViewCell *CityViewVC::cellForRow(TableView *table, const IndexPath &path)
{
    // The cast holds because cellId is registered to CityCell in viewDidLoad.
    auto *cell = static_cast<CityCell *>(table->dequeueReusableCell(cellId, path));
    cell->setName(m_AZCitys.value(path.section).value(path.row));
    return cell;
}

QWidget *CityViewVC::viewForHeader(TableView *, int section)
{
    auto *header = new QLabel;
    header->setObjectName(QStringLiteral("headView"));
    header->setTextFormat(Qt::PlainText);
    // Section 0's header gets a fuller title than its short index entry.
    header->setText(section == 0 ? QStringLiteral("当前已选城市") : m_AZ.value(section));
    header->setFont(Geometry::systemFont(15));
    header->setContentsMargins(15, 0, 0, 0);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    pal.setColor(QPalette::WindowText, Look::textGrey());
    header->setPalette(pal);
    return header;
}

qreal CityViewVC::heightForHeader(const TableView *, int) const
{
    return 40;
}

QStringList CityViewVC::sectionIndexTitles(const TableView *) const
{
    return m_AZ;
}

void CityViewVC::didSelectRow(TableView *, const IndexPath &path)
{
    const QString name = m_AZCitys.value(path.section).value(path.row);
    // An empty current city is no choice: storing it would make every later start
    // skip locating for good.
    if (name.isEmpty())
        return;
    // The code is looked up by name and stored beside the name, so later screens can read either
    // key.
    const QString code = RegionQuery::queryCityCodeBy(name);
    UIKongJian::saveDataForUesrdefaults(name, QStringLiteral("NOWCity"));
    UIKongJian::saveDataForUesrdefaults(code, QStringLiteral("NOWCityCode"));
    if (m_cityBlock)
        m_cityBlock(name, code);
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

void CityViewVC::returnBtn()
{
    // Hides any busy display still showing from this screen before leaving.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
