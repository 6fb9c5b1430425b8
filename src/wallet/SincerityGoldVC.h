#pragma once

#include "platform/Screen.h"

// The earnest-money screen "诚意金".
class SincerityGoldVC final : public Screen
{
    Q_OBJECT

public:
    explicit SincerityGoldVC(QWidget *parent = nullptr);

    void returnBtn();

protected:
    void viewDidLoad() override;
};
