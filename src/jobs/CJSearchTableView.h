#pragma once

#include "platform/TableView.h"

#include <QStringList>
#include <QWidget>

#include <functional>

// The search history panel: the keywords searched before, newest first, from the
// small file "searchHistory", with "清空搜索历史" and "关闭". Its answer is a picked
// keyword, or the empty text for "关闭".
class CJSearchTableView final : public QWidget, private TableViewDataSource
{
    Q_OBJECT

public:
    explicit CJSearchTableView(const QRectF &frame, QWidget *parent = nullptr);

    void setSearchTableViewBlock(std::function<void(const QString &)> block) { m_block = std::move(block); }
    QStringList keyWord() const { return m_keyWord; }
    TableView *tableView() const { return m_tableView; }

    void clearBtnAction();
    void closeBtnAction();

    // The history file: its keywords, newest first (empty when missing).
    static QStringList loadHistory();
    // Moves the keyword to the front of the history (once) and writes it back.
    static void recordKeyword(const QString &keyword);

protected:
    // A press on the panel outside its table and buttons does nothing: it is not
    // passed on to the screen, which would take the focus from the search field.
    void mousePressEvent(QMouseEvent *event) override;

private:
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    QStringList m_keyWord;
    TableView *m_tableView = nullptr;
    std::function<void(const QString &)> m_block;
};
