#pragma once

#include "platform/TableView.h"
#include "profile/EnterpriseModel.h"

class ImageView;
class QLabel;

// A followed company's row: its logo in a rounded square on the left and its
// full name beside it, over a thin line at the bottom.
class AttentionEnterpriseCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit AttentionEnterpriseCell(QWidget *parent = nullptr);

    void setModel(const EnterpriseModel &model);
    const EnterpriseModel &model() const { return m_model; }

    ImageView *touXiangImg() const { return m_touXiangImg; }
    QLabel *companyLab() const { return m_companyLab; }

    void prepareForReuse() override;

    static constexpr qreal rowHeight = 68;

protected:
    void layoutSubviews() override;

private:
    EnterpriseModel m_model;
    ImageView *m_touXiangImg = nullptr;
    QLabel *m_companyLab = nullptr;
    QWidget *m_line = nullptr;
};
