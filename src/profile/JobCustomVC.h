#pragma once

#include "platform/Screen.h"

// The job-customisation hub: free time, health certificate, job intention and
// preferred work area, each with its completion mark.
class JobCustomVC final : public Screen
{
    Q_OBJECT

public:
    explicit JobCustomVC(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
