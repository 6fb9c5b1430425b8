/*
 * Builds and runs the registration screen. viewDidLoad adds the top bar, then the shared number,
 * code and password rows from AccountForm, then the confirm button, the agreement tick and the
 * agreement link. A confirm tap runs sureButtonClick, which checks the fields against the code
 * held by the SmsCodeButton and only then calls registerNewUser. If the reply carries a user id,
 * the login data is stored through LoginStore and the success screen is presented over this one.
 * Each tick tap inverts m_agree through agree(), which also enables or greys out the confirm
 * button.
 */
#include "account/CJRegisterViewController.h"

#include "account/AccountForm.h"
#include "account/CJRegisterSuccessViewController.h"
#include "account/LoginStore.h"
#include "account/SmsCodeButton.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "net/ServiceConfig.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/WebVC.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>

namespace {
}

CJRegisterViewController::CJRegisterViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJRegisterViewController"));
}

void CJRegisterViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    setTopView();
    setBackGroundView();
    setNextButton();
}

void CJRegisterViewController::setTopView()
{
    TopBar::add(this, QStringLiteral("注册"), [this]() { backButtonClick(); });
}

void CJRegisterViewController::setBackGroundView()
{
    // The rows use the registration SMS config: the code button asks for a code only when the
    // service reports the number as unregistered, sends type "1", and keyBoardDown is the fields'
    // return callback.
    const AccountForm::CodeRows rows = AccountForm::addCodeRows(
        this, SmsCodeButton::Config::registration(),
        {QStringLiteral("phoneText"), QStringLiteral("codeText"), QStringLiteral("密码"), 34,
         QStringLiteral("请输入密码"), QStringLiteral("pwdText")},
        [this]() { keyBoardDown(); });
    // The row widgets are kept as members because sureButtonClick and registerNewUser read them on
    // later taps.
    m_phoneText = rows.number;
    m_codeText = rows.code;
    m_pwdText = rows.password;
    m_codeBtn = rows.codeButton;
}

void CJRegisterViewController::setNextButton()
{
    const qreal W = Geometry::screenWidth();
    // The confirm button starts blue and enabled, which matches the tick's starting
    // "icon-agree-yes" image and m_agree being false.
    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("确认注册"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 18);
    m_sureBtn->setParent(this);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setCornerRadius(5);
    Geometry::setFrame(m_sureBtn, 15, 257, W - 30, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &CJRegisterViewController::sureButtonClick);

    // The tick starts on, with m_agree false; the first tap turns it off.
    m_agreeBtn = new Button(this);
    m_agreeBtn->setObjectName(QStringLiteral("agreeBtn"));
    m_agreeBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-yes"));
    Geometry::setFrame(m_agreeBtn, 15, 323, 16, 16);
    connect(m_agreeBtn, &QAbstractButton::clicked, this, &CJRegisterViewController::agreementBooL);

    QLabel *text = UIKongJian::creatLabeleText(QStringLiteral("点击注册,即代表同意相关"), Look::textGrey(), 14);
    text->setParent(this);
    // The label is one point wider than its measured text. The link starts 3 points after it: if
    // textW is 160, the link's x is 35.5 + 160 + 3 = 198.5.
    const qreal textW = Geometry::textSize(text->text(), text->font()).width() + 1;
    Geometry::setFrame(text, 35.5, 323, textW, 16);

    auto *link = new Button(this);
    link->setObjectName(QStringLiteral("agreementLink"));
    link->setTitle(QStringLiteral("«用户协议»"));
    link->setTitleColor(Look::accentBlue());
    link->setTitleColor(Look::pressedBlue(), Button::Highlighted);
    link->setFont(Geometry::systemFont(14));
    const qreal linkW = Geometry::textSize(link->title(), link->font()).width() + 2;
    Geometry::setFrame(link, 35.5 + textW + 3, 323, linkW, 16);
    connect(link, &QAbstractButton::clicked, this, &CJRegisterViewController::userAgreeBook);
}

void CJRegisterViewController::backButtonClick()
{
    // Not animated, like the other dismissals and presentations on this screen.
    dismissScreen(false);
}

void CJRegisterViewController::sendValidation()
{
    // Only delegates: the number test, the registration check and the countdown all live in the
    // code button.
    m_codeBtn->sendValidation();
}

void CJRegisterViewController::agreementBooL()
{
    // Passes the current state, so each tap inverts it. With m_agree false (tick on), agree(false)
    // takes the first branch, greys the button out and sets m_agree to true.
    agree(m_agree);
}

void CJRegisterViewController::agree(bool agreementOff)
{
    // agreementOff false means the tick is currently on, so this branch turns it off.
    if (!agreementOff) {
        m_sureBtn->setBackgroundColor(Look::lightGray());
        m_sureBtn->setEnabled(false);
        m_agreeBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-no"));
        m_agree = true;
    } else {
        m_sureBtn->setBackgroundColor(Look::accentBlue());
        m_sureBtn->setEnabled(true);
        m_agreeBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-yes"));
        m_agree = false;
    }
}

void CJRegisterViewController::userAgreeBook()
{
    // The web screen gets no parent and is presented by this screen; setIntoWay(1) is passed as it
    // stands.
    auto *web = new WebVC;
    web->setIntoWay(1);
    web->setTitleWeb(QStringLiteral("用户协议"));
    // The agreement page is addressed relative to the service host from ServiceConfig.
    web->setUrlWeb(ServiceConfig::hostUrl(QStringLiteral("/ht-qysj/yonghuxieyi.html")).toString());
    presentScreen(web, false);
}

void CJRegisterViewController::sureButtonClick()
{
    // When the guard does not grant the send, the tap does nothing at all.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // Editing ends on all three fields before their text is read.
    for (TextField *f : {m_phoneText, m_codeText, m_pwdText})
        f->clearFocus();
    const QString number = m_phoneText->text();
    // Only the length is tested: exactly 11 characters passes, so a 10-digit entry is refused
    // here.
    if (number.size() != 11) {
        UIKongJian::showMessage(QStringLiteral("请输入正确的手机号!"));
        return;
    }
    // checkCode returns Wrong while no code is held, so tapping before any code arrived shows the
    // wrong-code message, not the number mismatch.
    switch (m_codeBtn->checkCode(number, m_codeText->text())) {
    case SmsCodeButton::CodeCheck::OtherNumber:
        UIKongJian::showMessage(QStringLiteral("手机号与获取验证码的手机号不符"));
        return;
    case SmsCodeButton::CodeCheck::Wrong:
        UIKongJian::showMessage(QStringLiteral("验证码输入错误!"));
        return;
    case SmsCodeButton::CodeCheck::Matches:
        break;
    }
    // The password is only checked for being non-empty.
    if (m_pwdText->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入密码!"));
        return;
    }
    registerNewUser();
}

void CJRegisterViewController::registerNewUser()
{
    // The number and password are copied into the reply handler, so they can still be stored after
    // the screen is gone. The QPointer limits presenting the success screen to a screen that still
    // exists.
    const QString telephone = m_phoneText->text();
    const QString password = m_pwdText->text();
    QPointer<CJRegisterViewController> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("register"),
        {{QStringLiteral("telephone"), telephone}, {QStringLiteral("password"), password}},
        [self, telephone, password](const DataModel &model) {
            // Without a user id the account is not usable: nothing is stored.
            const QString userId = TextValue::text(model.record(0), QStringLiteral("uesrid"));
            // Nothing is shown here when the message is empty as well, so such a reply leaves the
            // screen silently unchanged.
            if (userId.isEmpty()) {
                if (!model.msg.isEmpty())
                    UIKongJian::showMessage(model.msg);
                return;
            }
            // The login data is stored even when this screen has been destroyed meanwhile.
            LoginStore::storeRegistration(telephone, password, userId);
            if (self)
                self->nextViewControllor();
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void CJRegisterViewController::nextViewControllor()
{
    // The success screen is created without a parent and presented over this screen without
    // animation.
    presentScreen(new CJRegisterSuccessViewController, false);
}

void CJRegisterViewController::keyBoardDown()
{
    // The return-key callback only writes a debug line.
    qDebug().noquote() << QStringLiteral("键盘弹下");
}

void CJRegisterViewController::viewWillDisappear()
{
    // Hides any busy notice so it does not stay on screen after this screen has gone.
    HudNotice::hideHUD();
}

void CJRegisterViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap on the background ends editing in the key window before the base class handles the
    // press.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
