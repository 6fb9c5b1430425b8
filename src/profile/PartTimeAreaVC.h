#pragma once

#include "platform/Screen.h"

// The preferred work area: a district of the city or a distance from here.
class PartTimeAreaVC final : public Screen
{
    Q_OBJECT

public:
    explicit PartTimeAreaVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setXzarea(const QString &value) { m_xzarea = value; }
    QString xzarea() const { return m_xzarea; }
    void setDistarea(const QString &value) { m_distarea = value; }
    QString distarea() const { return m_distarea; }

protected:
    void viewDidLoad() override;

private:
    QString m_xzarea;
    QString m_distarea;
};
