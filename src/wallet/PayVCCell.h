#pragma once

#include "platform/TableView.h"
#include "wallet/PayVCClass.h"

class Button;
class ImageView;
class QLabel;

// One payment channel row: logo, name, recommendation, the check mark, and an
// invisible button over the right part of the row that takes the tap.
class PayVCCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit PayVCCell(QWidget *parent = nullptr);

    void setPayClass(const PayVCClass &payClass);
    const PayVCClass &payClass() const { return m_payClass; }

    ImageView *logoImg() const { return m_logoImg; }
    QLabel *mainLab() const { return m_mainLab; }
    QLabel *viceLab() const { return m_viceLab; }
    Button *selectWayBtn() const { return m_selectWayBtn; }
    ImageView *hsimg() const { return m_hsimg; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_logoImg = nullptr;
    QLabel *m_mainLab = nullptr;
    QLabel *m_viceLab = nullptr;
    Button *m_selectWayBtn = nullptr;
    ImageView *m_hsimg = nullptr;
    QWidget *m_line = nullptr;
    PayVCClass m_payClass;
};
