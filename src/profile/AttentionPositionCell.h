#pragma once

#include "platform/TableView.h"
#include "profile/PositionModel.h"

class AttributedLabel;
class ImageView;
class QLabel;

// A compact followed-job row: the title, the district with the distance, the
// working days and the wage on the right.
class AttentionPositionCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit AttentionPositionCell(QWidget *parent = nullptr);

    void setPosModel(const PositionModel &model);
    const PositionModel &posModel() const { return m_posModel; }

    // "MM-dd~MM-dd" of two "yyyy-MM-dd" dates (each from its sixth character on; a
    // shorter text is taken whole); "永久" unless both are given.
    static QString timeText(const QString &start, const QString &end);
    // The wage with its unit: per hour for "1", per piece for "3", per day otherwise.
    static QString moneyText(const QString &salary, const QString &salarytype);

    QLabel *titleLab() const { return m_titleLab; }
    ImageView *locationImg() const { return m_locationImg; }
    QLabel *locationLab() const { return m_locationLab; }
    QLabel *distanceLab() const { return m_distanceLab; }
    ImageView *timeImg() const { return m_timeImg; }
    QLabel *timeLab() const { return m_timeLab; }
    AttributedLabel *moneyLab() const { return m_moneyLab; }

    static constexpr qreal rowHeight = 70;

protected:
    void layoutSubviews() override;

private:
    PositionModel m_posModel;
    QLabel *m_titleLab = nullptr;
    ImageView *m_locationImg = nullptr;
    QLabel *m_locationLab = nullptr;
    QLabel *m_distanceLab = nullptr;
    ImageView *m_timeImg = nullptr;
    QLabel *m_timeLab = nullptr;
    AttributedLabel *m_moneyLab = nullptr;
    QWidget *m_line = nullptr;
};
