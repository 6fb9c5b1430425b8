#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QStringList>

class Button;

// The settings "软件设置": five entries (mobile number, password, feedback,
// cooperation, about), one section each, and the logout button. Logging out is
// local: the stored user id goes and a new launch gate comes in front, which shows
// the login screen.
class SetVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit SetVC(QWidget *parent = nullptr);

    void logOut();
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    const QStringList &dataAry() const { return m_dataAry; }
    TableView *tableView() const { return m_tableView; }

    // Table
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    QWidget *viewForFooter(TableView *table, int section) override;
    qreal heightForFooter(const TableView *table, int section) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    QStringList m_dataAry;
    TableView *m_tableView = nullptr;
    Button *m_logOutBtn = nullptr;
};
