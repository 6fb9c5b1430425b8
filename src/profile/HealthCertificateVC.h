#pragma once

#include "platform/Screen.h"

// The health certificate: its picture, uploaded and kept with the student.
class HealthCertificateVC final : public Screen
{
    Q_OBJECT

public:
    explicit HealthCertificateVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setImageurlStr(const QString &value) { m_imageurlStr = value; }
    QString imageurlStr() const { return m_imageurlStr; }

protected:
    void viewDidLoad() override;

private:
    QString m_imageurlStr;
};
