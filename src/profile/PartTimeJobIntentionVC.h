#pragma once

#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "profile/JobIntentionModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Button;
class ScrollView;

// The screen "兼职意向": the kinds of post the service lists (job "loadJobPostList",
// "jobtype" "1") as toggle buttons in a three-column grid. The stored choice
// comes in as yiXiangCode, the chosen ids joined by ","; "确定" saves the choice
// as "jobintension" and goes back after the success display.
//
// "确定" is disabled for 5 s after every tap, whatever the outcome: that is the
// guard against repeated saves.
class PartTimeJobIntentionVC final : public Screen
{
    Q_OBJECT

public:
    explicit PartTimeJobIntentionVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setYiXiangCode(const QString &value) { m_yiXiangCode = value; }
    QString yiXiangCode() const { return m_yiXiangCode; }

    // Loads the kinds and builds the buttons.
    void getInfoMsg();
    // A kind button's action.
    void ClickChoose(Button *button);
    void sureBtn();
    void enabledYES();
    void returnBtn();

    // The kinds as listed, and the chosen ids in the order they were chosen.
    const QList<JobIntentionModel> &dataAry() const { return m_dataAry; }
    const QStringList &selectIDAry() const { return m_selectIDAry; }

    static constexpr qint64 sureDisabledMs = 5000;
    static constexpr qint64 backAfterSuccessMs = 1600;
    static constexpr qint64 chooseAnimationMs = 300;

protected:
    void viewDidLoad() override;

private:
    void buildButtons();

    QString m_yiXiangCode;
    QList<JobIntentionModel> m_dataAry;
    QStringList m_selectIDAry;
    ScrollView *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QPointer<Button> m_selectBtn;
    QPointer<Button> m_otherBtn;
    QPointer<Button> m_sureBtn;
};
