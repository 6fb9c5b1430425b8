#pragma once

#include "platform/Screen.h"

class Button;
class NoteTextView;
class QLabel;

// The cooperation request "加入我们": a city chosen on the region picker (province
// and city wheels) and a reason, sent with studentUser "applyCooperation". The form
// closes as soon as the request is accepted.
class JionOursVC final : public Screen
{
    Q_OBJECT

public:
    explicit JionOursVC(QWidget *parent = nullptr);

    void selectCity();
    // The picker's answer: "province,provinceCode,city,cityCode".
    void cityChosen(const QString &text);
    void sureBtn();
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    Button *selectBtn() const { return m_selectBtn; }
    QLabel *leftLab() const { return m_leftLab; }
    NoteTextView *textView() const { return m_textView; }
    QLabel *label() const;
    QString provinceid() const { return m_provinceid; }
    QString cityid() const { return m_cityid; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Button *m_selectBtn = nullptr;
    Button *m_sureBtn = nullptr;
    QLabel *m_leftLab = nullptr;
    NoteTextView *m_textView = nullptr;
    QString m_provinceid;
    QString m_cityid;
};
