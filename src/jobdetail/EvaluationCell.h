#pragma once

#include "jobdetail/EvaluationModel.h"
#include "platform/TableView.h"

class ImageView;
class QLabel;

// One evaluation: the evaluator's picture, a box with the name, the stars and the
// time beside it, and the text under them.
class EvaluationCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit EvaluationCell(QWidget *parent = nullptr);

    void setEvaluationModel(const EvaluationModel &model);

    // The row's height for an evaluation's text on a screen `width` wide.
    static qreal heightFor(const EvaluationModel &model, qreal width);
    // The star picture's name for a level text ("star-6" for 3).
    static QString starImageName(const QString &level);

    ImageView *touXiangImg() const { return m_touXiangImg; }
    QLabel *titleLab() const { return m_titleLab; }
    QLabel *timeLab() const { return m_timeLab; }
    ImageView *startImg() const { return m_startImg; }
    QLabel *detailMsgLab() const { return m_detailMsgLab; }
    QWidget *diView() const { return m_diView; }
    QString starName() const { return m_starName; }

    static constexpr const char *identifier = "Cell";

private:
    ImageView *m_touXiangImg = nullptr;
    QLabel *m_titleLab = nullptr;
    QLabel *m_timeLab = nullptr;
    ImageView *m_startImg = nullptr;
    QLabel *m_detailMsgLab = nullptr;
    QWidget *m_diView = nullptr;
    QString m_starName;
};
