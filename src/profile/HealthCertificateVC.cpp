#include "profile/HealthCertificateVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

HealthCertificateVC::HealthCertificateVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("HealthCertificateVC"));
}

void HealthCertificateVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("健康证"), {});
}
