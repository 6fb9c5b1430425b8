#pragma once

#include "platform/Screen.h"

// The recommendation request: the expected pay per day and per hour.
class ApplyForRecommendVC final : public Screen
{
    Q_OBJECT

public:
    explicit ApplyForRecommendVC(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
