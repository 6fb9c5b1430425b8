#pragma once

#include "platform/Screen.h"

class Button;
class QLabel;

// The earnest-money screen "诚意金": the amount stored for the student, what the
// deposit is for, "提现" (the whole earnest money back to the balance) and "充值"
// (the payment screen). It is built afresh from the stored amount each time it
// comes into view.
class SincerityGoldVC final : public Screen
{
    Q_OBJECT

public:
    explicit SincerityGoldVC(QWidget *parent = nullptr);

    QString chengYiJin() const { return m_chengYiJin; }
    QLabel *goldMoney() const { return m_goldMoney; }

    void tiXianBtn();
    void chongZhiBtn();
    void returnBtn();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void build();
    void sendEtob();

    QString m_chengYiJin;
    QLabel *m_goldMoney = nullptr;
    Button *m_tiXianBtn = nullptr;
    Button *m_chongZhiBtn = nullptr;
    bool m_freshlyBuilt = false;
};
