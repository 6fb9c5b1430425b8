#pragma once

#include "jobdetail/PeopleNumModel.h"
#include "platform/TableView.h"

class ImageView;
class QLabel;

// One hired student: the round picture, the name and school beside it, the
// registration time at the right.
class CumulativePeopleNumCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit CumulativePeopleNumCell(QWidget *parent = nullptr);

    void setNumMdl(const PeopleNumModel &model);

    ImageView *touXiangImg() const { return m_touXiangImg; }
    QLabel *nameLab() const { return m_nameLab; }
    QLabel *schoolLab() const { return m_schoolLab; }
    QLabel *timeLab() const { return m_timeLab; }

    static constexpr const char *identifier = "CellNum";
    static constexpr qreal rowHeight = 60;

protected:
    void layoutSubviews() override;

private:
    ImageView *m_touXiangImg = nullptr;
    QLabel *m_nameLab = nullptr;
    QLabel *m_schoolLab = nullptr;
    QLabel *m_timeLab = nullptr;
};
