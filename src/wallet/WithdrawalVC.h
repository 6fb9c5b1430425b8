#pragma once

#include "platform/Screen.h"

class Button;
class QLabel;
class TextField;

// The withdrawal form "提现": the way (Alipay or WeChat, through the one-column
// picker sheet), the amount, and "确定", which applies for the withdrawal to the
// bound account of that way.
class WithdrawalVC final : public Screen
{
    Q_OBJECT

public:
    explicit WithdrawalVC(QWidget *parent = nullptr);

    // The balance as the wallet shows it, set before the form is shown.
    void setYue(const QString &yue) { m_yue = yue; }
    QString yue() const { return m_yue; }
    QLabel *leftLab() const { return m_leftLab; }
    TextField *jinEMoney() const { return m_jinEMoney; }
    Button *sureButton() const { return m_sureBtn; }

    void selectBtn();
    void sureBtn();
    void keyboardReturn() {}
    void returnBtn();

    // A withdrawal amount: a positive number with at most two decimals.
    static bool isValidAmount(const QString &amount);

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void apply(const QString &channel);

    QString m_yue;
    Button *m_selectBtn = nullptr;
    QLabel *m_leftLab = nullptr;
    TextField *m_jinEMoney = nullptr;
    Button *m_sureBtn = nullptr;
};
