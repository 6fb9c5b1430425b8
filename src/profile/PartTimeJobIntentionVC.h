#pragma once

#include "platform/Screen.h"

// The job intention: the kinds of post the student would like.
class PartTimeJobIntentionVC final : public Screen
{
    Q_OBJECT

public:
    explicit PartTimeJobIntentionVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setYiXiangCode(const QString &value) { m_yiXiangCode = value; }
    QString yiXiangCode() const { return m_yiXiangCode; }

protected:
    void viewDidLoad() override;

private:
    QString m_yiXiangCode;
};
