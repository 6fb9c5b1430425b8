#pragma once

#include "platform/TableView.h"

#include <QStringList>

class ImageView;
class QLabel;

// A row of the Work tab: the state's icon and title on the left, its count on the
// right before the disclosure arrow, a thin line at the bottom.
class CJWorkCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit CJWorkCell(QWidget *parent = nullptr);

    // A reused cell of the identifier "WorkCell" (registered on first use).
    static CJWorkCell *cellWithTableView(TableView *table, const IndexPath &path);

    // The icon name, the title and the count text; the count shows only when its
    // integer value is 1 or more.
    void setInfoArray(const QStringList &info);

    ImageView *iconView() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *detailTextLabel() const { return m_detail; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
    ImageView *m_accessory = nullptr;
    QWidget *m_line = nullptr;
};
