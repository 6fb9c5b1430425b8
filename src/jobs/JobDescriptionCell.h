#pragma once

#include "jobs/JobSummary.h"
#include "platform/TableView.h"

#include <optional>

class AttributedLabel;
class Button;
class ImageView;
class QLabel;

// The job summary row of every job list: the company logo with the application
// state on it, the rating stars, the title with the earnest-money mark, the wage
// and its unit, the settlement mode, the district and distance, the working dates,
// the tags, and an action button (hidden) for the lists that need one.
//
// The three fillers differ only in the star picture, whether empty tags are laid
// out, where the tags start and the dates' fallback text. Each filling starts
// from the look of a new cell, so a reused cell shows only its new record.
class JobDescriptionCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit JobDescriptionCell(QWidget *parent = nullptr);

    // From a job of a job list.
    void setJianModel(const JobSummary &model);
    // From a job's detail (also a company's posted jobs).
    void setDetailModel(const JobSummary &model);
    // From an application of the Work tab.
    void setWorkListModel(const JobSummary &model);

    // The record last given to each filler.
    const std::optional<JobSummary> &jianModel() const { return m_jianModel; }
    const std::optional<JobSummary> &detailModel() const { return m_detailModel; }
    const std::optional<JobSummary> &workListModel() const { return m_workListModel; }

    // The height of a job row showing the record: the title (with " 诚" when the
    // job demands earnest money) wrapped in the system font of 16 at the screen
    // width less 170, plus 96.
    static qreal rowHeight(const JobSummary &model);
    // The star picture's name for a rating, as the list filler picks it: twice the
    // rating, formatted "%.0f" (halves go to the even neighbour: 4.25 gives "star-8").
    static QString listStarName(const QString &starNum);
    // As the other fillers pick it: twice the rating's whole part (4.5 gives "star-8").
    static QString wholeStarName(const QString &starNum);

    ImageView *touXiangImg() const { return m_touXiangImg; }
    QLabel *stateLab() const { return m_stateLab; }
    ImageView *startImg() const { return m_startImg; }
    AttributedLabel *moneyLab() const { return m_moneyLab; }
    AttributedLabel *titleLab() const { return m_titleLab; }
    ImageView *locationImg() const { return m_locationImg; }
    QLabel *locationLab() const { return m_locationLab; }
    QLabel *distanceLab() const { return m_distanceLab; }
    ImageView *timeImg() const { return m_timeImg; }
    QLabel *timeLab() const { return m_timeLab; }
    QLabel *riJieLab() const { return m_riJieLab; }
    ImageView *biaoqianImg() const { return m_biaoqianImg; }
    QWidget *arrayLab() const { return m_arrayLab; }
    Button *eventBtn() const { return m_eventBtn; }
    // The star picture's name now shown.
    QString starImageName() const { return m_starName; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    enum class Filler { Jian, Detail, WorkList };
    void fill(const JobSummary &model, Filler filler);
    void resetToNew();
    void setTitle(const QString &title, bool marked);
    void setWage(const QString &text);
    void setStar(const QString &name);
    void placeTexts();

    std::optional<JobSummary> m_jianModel;
    std::optional<JobSummary> m_detailModel;
    std::optional<JobSummary> m_workListModel;

    ImageView *m_touXiangImg = nullptr;
    QLabel *m_stateLab = nullptr;
    ImageView *m_startImg = nullptr;
    AttributedLabel *m_moneyLab = nullptr;
    AttributedLabel *m_titleLab = nullptr;
    ImageView *m_locationImg = nullptr;
    QLabel *m_locationLab = nullptr;
    QLabel *m_distanceLab = nullptr;
    ImageView *m_timeImg = nullptr;
    QLabel *m_timeLab = nullptr;
    QLabel *m_riJieLab = nullptr;
    ImageView *m_biaoqianImg = nullptr;
    QWidget *m_arrayLab = nullptr;
    Button *m_eventBtn = nullptr;
    QWidget *m_line = nullptr;
    QString m_starName;
    qreal m_tagsTopGap = 8;      // below the dates text (or the date icon)
    qreal m_tagsHeight = 0;
};
