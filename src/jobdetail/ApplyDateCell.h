#pragma once

#include "platform/TableView.h"

class Button;
class ImageView;
class QLabel;
struct ApplyDateModel;

// One day of the working-date sheet: a rounded frame with the date, the weekday
// and the time span; a chosen day turns blue and shows a check mark.
class ApplyDateCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit ApplyDateCell(QWidget *parent = nullptr);

    void setDateModel(const ApplyDateModel &model);

    Button *button() const { return m_button; }
    QLabel *dataLabel() const { return m_dataLabel; }
    QLabel *weekLabel() const { return m_weekLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    ImageView *duiHaoImg() const { return m_duiHaoImg; }

    static constexpr const char *identifier = "CELLDATE";

signals:
    // The frame of the row was tapped; the row it shows now.
    void buttonTapped(int row);

private:
    Button *m_button = nullptr;
    QLabel *m_dataLabel = nullptr;
    QLabel *m_weekLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    ImageView *m_duiHaoImg = nullptr;
};
