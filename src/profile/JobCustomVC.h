#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QJsonObject>
#include <QStringList>

// The job-customisation hub "岗位定制": free time, health certificate, job
// intention and preferred work area, each row marked "已完成" or "未完成" from the
// service's copy of the preferences, which is fetched again whenever the hub comes
// into view. A row opens its editing screen with the value stored for it.
class JobCustomVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit JobCustomVC(QWidget *parent = nullptr);

    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    // Inspection
    TableView *tableView() const { return m_tableView; }
    QStringList wanshanAry() const { return m_wanshanAry; }
    bool youwushuju() const { return m_youwushuju; }

    // TableViewDataSource
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void loadMarks();
    // The stored value of a preference of the last reply, the empty text without one.
    QString stored(const QString &key) const;

    TableView *m_tableView = nullptr;
    const QStringList m_dataAry{QStringLiteral("空闲时间"), QStringLiteral("健康证"), QStringLiteral("兼职意向"),
                                QStringLiteral("兼职区域")};
    QStringList m_wanshanAry;  // empty until the first reply
    QJsonObject m_dicData;
    bool m_youwushuju = false;
};
