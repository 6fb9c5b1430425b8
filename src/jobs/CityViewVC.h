#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <functional>

// The city choice "城市选择": every city of the region database in pinyin A-Z
// sections under the current city, with a section index. Choosing a city stores it
// as the app's city ("NOWCity", "NOWCityCode"), hands it back and goes back.
class CityViewVC final : public Screen, private TableViewDataSource
{
    Q_OBJECT

public:
    using CityBlock = std::function<void(const QString &name, const QString &code)>;

    explicit CityViewVC(QWidget *parent = nullptr);

    void setCtName(const QString &ctName) { m_ctName = ctName; }
    void setCityBlock(CityBlock block) { m_cityBlock = std::move(block); }

    // What the table lists, once the view has loaded.
    QStringList sectionTitles() const { return m_AZ; }
    QList<QStringList> sectionRows() const { return m_AZCitys; }
    TableView *tableView() const { return m_tableView; }

    void returnBtn();

protected:
    void viewDidLoad() override;

private:
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    QStringList sectionIndexTitles(const TableView *table) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    QString m_ctName;
    CityBlock m_cityBlock;
    QStringList m_AZ;
    QList<QStringList> m_AZCitys;
    TableView *m_tableView = nullptr;
};
