#pragma once

#include "platform/TableView.h"
#include "work/PingLunModel.h"

#include <optional>

class ImageView;
class QLabel;

// One comment on a job: the commenter's picture, name, stars and time, and the text below.
class WorkPJCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit WorkPJCell(QWidget *parent = nullptr);

    void setModel(const PingLunModel &model);
    const std::optional<PingLunModel> &model() const { return m_model; }

    // The row's height for a comment: its text in the system font of 14 wrapped at
    // the screen width less 24, plus 80.
    static qreal rowHeight(const PingLunModel &model);

    ImageView *touXiangImg() const { return m_touXiangImg; }
    QWidget *diView() const { return m_diView; }
    QLabel *titleLab() const { return m_titleLab; }
    QLabel *timeLab() const { return m_timeLab; }
    ImageView *startImg() const { return m_startImg; }
    QLabel *detailMsgLab() const { return m_detailMsgLab; }
    QString starName() const { return m_starName; }

protected:
    void layoutSubviews() override;

private:
    std::optional<PingLunModel> m_model;
    ImageView *m_touXiangImg = nullptr;
    QWidget *m_diView = nullptr;
    QLabel *m_titleLab = nullptr;
    QLabel *m_timeLab = nullptr;
    ImageView *m_startImg = nullptr;
    QLabel *m_detailMsgLab = nullptr;
    QString m_starName;
};
