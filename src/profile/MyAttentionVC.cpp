#include "profile/MyAttentionVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

MyAttentionVC::MyAttentionVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MyAttentionVC"));
}

void MyAttentionVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("我的关注"), {});
}
