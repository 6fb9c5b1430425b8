#pragma once

#include "platform/Screen.h"
#include "platform/TextView.h"

#include <QString>

class Button;
class QLabel;
class StarRatingView;

// The screen "评论" that rates a finished job: a comment and one to five stars,
// sent with the job's code and the application's id. 1.6 s after the service
// confirms, it goes back to where it was opened from.
class EvaluationVC final : public Screen
{
    Q_OBJECT

public:
    explicit EvaluationVC(QWidget *parent = nullptr);

    // Inputs, set before the screen is pushed.
    QString jobCode;
    QString applyCode;  // the application's registerid

    void sureBtn();
    void returnBtn();

    // The chosen stars as sent: the share of all stars times five, "%.0f".
    QString starNum() const { return m_starNum; }
    StarRatingView *starView() const { return m_stars; }
    TextView *txtView() const { return m_txtView; }
    QLabel *tishiLab() const { return m_tishiLab; }

    // "%.0f" of the share times five as the C library formats it: the nearest whole
    // number, an exact half going to the even neighbour.
    static QString starText(double share);

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_starNum;
    TextView *m_txtView = nullptr;
    QLabel *m_tishiLab = nullptr;
    StarRatingView *m_stars = nullptr;
    Button *m_sureBtn = nullptr;
};
