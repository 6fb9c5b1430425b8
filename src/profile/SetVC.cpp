#include "profile/SetVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

SetVC::SetVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("SetVC"));
}

void SetVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("软件设置"), {});
}
