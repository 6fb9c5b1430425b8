/*
 * Shows the screen that follows a successful registration: a logo, a message and two buttons
 * grouped around the vertical centre, plus a top bar whose back action dismisses it. "完善个人信息"
 * presents FillMyInformationVC after calling setPushWhere(1) on it, while "跳过" goes straight to
 * the main screen through CJTool.
 */
#include "account/CJRegisterSuccessViewController.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "profile/FillMyInformationVC.h"
#include "util/CJTool.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>

CJRegisterSuccessViewController::CJRegisterSuccessViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJRegisterSuccessViewController"));
}

void CJRegisterSuccessViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    setTopView();

    const qreal W = Geometry::screenWidth();
    // Everything is placed relative to half the screen height: the logo ends 90 above the centre,
    // the label fills 80 to 60 above it, and the first button starts 40 above it.
    const qreal centreY = Geometry::screenHeight() / 2.0;

    auto *logo = new ImageView(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setImageNamed(QStringLiteral("imglogo"));
    Geometry::setFrame(logo, (W - 80) / 2, centreY - 90 - 80, 80, 80);

    QLabel *label = UIKongJian::creatLabeleText(QStringLiteral("恭喜你注册成功!"), Look::textGrey(), 15);
    label->setParent(this);
    label->setObjectName(QStringLiteral("successLabel"));
    label->setAlignment(Qt::AlignCenter);
    const qreal labelW = Geometry::textSize(label->text(), label->font()).width() + 2;
    // The label is centred using its measured text width plus 2 points.
    Geometry::setFrame(label, (W - labelW) / 2, centreY - 60 - 20, labelW, 20);

    Button *perfect = UIKongJian::creatBtnTitle(QStringLiteral("完善个人信息"), QString(), QString(),
                                                Look::accentBlue(), Qt::white, 15);
    perfect->setParent(this);
    perfect->setObjectName(QStringLiteral("perfectBtn"));
    perfect->setCornerRadius(8);
    Geometry::setFrame(perfect, 30, centreY - 40, W - 60, 42);
    connect(perfect, &QAbstractButton::clicked, this, &CJRegisterSuccessViewController::perfectUserInfo);

    // The skip button reverses the colours, white with a blue title, and adds a blue border to set
    // it off from the first button.
    Button *skip = UIKongJian::creatBtnTitle(QStringLiteral("跳过"), QString(), QString(), Qt::white,
                                             Look::accentBlue(), 15);
    skip->setParent(this);
    skip->setObjectName(QStringLiteral("jumpBtn"));
    skip->setCornerRadius(8);
    skip->setBorder(0.8, Look::accentBlue());
    // It sits 20 points below the first button's bottom edge: centreY - 40 + 42 + 20.
    Geometry::setFrame(skip, 30, centreY - 40 + 42 + 20, W - 60, 42);
    connect(skip, &QAbstractButton::clicked, this, &CJRegisterSuccessViewController::jumpAction);
}

void CJRegisterSuccessViewController::setTopView()
{
    TopBar::add(this, QStringLiteral("注册成功"), [this]() { backButtonClick(); });
}

void CJRegisterSuccessViewController::backButtonClick()
{
    dismissScreen(false);
}

void CJRegisterSuccessViewController::perfectUserInfo()
{
    auto *editor = new FillMyInformationVC;
    editor->setPushWhere(1);
    presentScreen(editor, false);
}

void CJRegisterSuccessViewController::jumpAction()
{
    CJTool::gotoMain();
}
