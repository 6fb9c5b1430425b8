#pragma once

#include "jobs/WorkJianModel.h"
#include "platform/TableView.h"
#include "util/CJTool.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// The rows of a job list and how records become rows, shared by every job list:
// each record asks for the distance text of its place and enters the list (with
// that text) only when the answer comes, so rows appear one by one, in answer order.
//
// Every answer carries the list's generation at the time it was asked. clear() and
// supersede() start a new generation, so the answers of a superseded query (a
// refresh, a new filter or city, a page asked for before a refresh) never land in
// the new list. Appending reloads the table at most once per event-loop turn;
// clear() empties the table at once, so the table is never asked for a row past
// the list's end.
template <typename Record>
class JobRowsOf
{
public:
    using Generation = quint64;

    explicit JobRowsOf(TableView *table = nullptr) : m_table(table) {}
    virtual ~JobRowsOf() = default;
    JobRowsOf(const JobRowsOf &) = delete;
    JobRowsOf &operator=(const JobRowsOf &) = delete;

    void setTableView(TableView *table) { m_table = table; }
    TableView *tableView() const { return m_table; }

    const QList<Record> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const Record &at(int index) const { return m_rows.at(index); }

    Generation generation() const { return m_generation; }
    bool isCurrent(Generation generation) const { return generation == m_generation; }
    // Answers still under way are dropped; the rows stay.
    void supersede() { ++m_generation; }
    // Empties the rows (in the table too) and drops the answers under way.
    void clear()
    {
        supersede();
        m_rows.clear();
        if (m_table)
            m_table->reloadData();
    }

    // Looks up the distance of the record's place (caaDetail) and appends the
    // record with it (xiangJu) when the answer comes in this generation. An empty
    // place answers at once.
    void add(Record record)
    {
        const Generation asked = m_generation;
        const QString place = record.caaDetail;
        CJTool::getDistance(place, m_context.get(), [this, asked, record = std::move(record)](const QString &text) mutable {
            if (!isCurrent(asked))
                return;
            record.xiangJu = text;
            m_rows.append(std::move(record));
            if (m_table)
                m_table->reloadLater();
            if (m_appended)
                m_appended(int(m_rows.size()) - 1);
        });
    }

    // Called after each row enters the list, with its index.
    void setAppendedHandler(std::function<void(int)> handler) { m_appended = std::move(handler); }

    // Nearest first, by the number in each row's distance text (rows without one
    // count 0); rows of equal distance keep their order. The table is reloaded.
    void sortByDistance()
    {
        if (m_rows.size() >= 2) {
            for (int i = 1; i < m_rows.size(); ++i) {
                const float key = distanceNumber(m_rows.at(i).xiangJu);
                int low = 0;
                int high = i - 1;
                while (low <= high) {
                    const int middle = (low + high) / 2;
                    if (key < distanceNumber(m_rows.at(middle).xiangJu))
                        high = middle - 1;
                    else
                        low = middle + 1;
                }
                if (low != i)
                    m_rows.move(i, low);
            }
        }
        if (m_table)
            m_table->reloadData();
    }

    // The number in a distance text: every character but digits and "." removed,
    // read as a decimal number; 0 when nothing is left.
    static float distanceNumber(const QString &text);

protected:
    QList<Record> m_rows;

private:
    QPointer<TableView> m_table;
    Generation m_generation = 0;
    std::function<void(int)> m_appended;
    // The context of the distance answers: they are dropped when the list goes.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

namespace JobRowText {
float distanceNumber(const QString &text);
}

template <typename Record>
float JobRowsOf<Record>::distanceNumber(const QString &text)
{
    return JobRowText::distanceNumber(text);
}

// The rows of a list of jobs found by a query.
class JobRows : public JobRowsOf<WorkJianModel>
{
public:
    using JobRowsOf::JobRowsOf;

    // Builds the record and sets its application-state text: "报名结束" when the
    // window's last day is past, "未开始" when it opens later than now, "已报名"
    // when the student has applied, otherwise "报名中".
    static WorkJianModel derive(const QJsonObject &record);
    // Derives each record in order and adds it (see add()).
    void addRecords(const QJsonArray &records);
};
