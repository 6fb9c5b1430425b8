/*
 * Builds and runs the change-mobile screen for a logged-in user. viewDidLoad draws three divider
 * lines and three rows: the old number read from the user defaults, the new-number field with its
 * SmsCodeButton, and the code field. The mobile-change config sends a code only to a number the
 * service reports as unregistered. sureBtn checks the new number's length and the code held by the
 * button, then sends "modifyStudentUserInfo" with the stored user id. On success the new number is
 * saved through LoginStore and the screen pops after backDelayMs.
 */
#include "account/ChangeMobileVC.h"

#include "account/AccountForm.h"
#include "account/LoginStore.h"
#include "account/SmsCodeButton.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {
// Delay in milliseconds, 1.6 s, before the screen pops after a successful change.
constexpr qint64 backDelayMs = 1600;
}

ChangeMobileVC::ChangeMobileVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ChangeMobileVC"));
}

void ChangeMobileVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("更换手机号"), [this]() { returnBtn(); });

    const qreal W = Geometry::screenWidth();
    // One hairline at each of y 124, 184 and 244, spanning the full screen width.
    for (qreal y : {124.0, 184.0, 244.0})
        UIKongJian::addLineSV(this, Look::lineGrey(), QRectF(0, y, W, 0.5));

    // Labels sit at x 6 with width 63; fields are built with keyboardReturn as their return
    // callback.
    auto label = [this](const QString &text, qreal y) {
        AccountForm::addLabel(this, text, 15, QRectF(6, y, 63, 30));
    };
    auto field = [this](const QString &placeholder, const QString &name) {
        return AccountForm::addField(this, placeholder, name, 15, [this]() { keyboardReturn(); });
    };

    label(QStringLiteral("原手机号"), 79);
    // The key is the current user id followed by "STRTELPHONE". When nothing is stored, the
    // QVariant is invalid and the label shows empty text.
    const QVariant stored =
        UIKongJian::takeDataForUesrdefaults(UIKongJian::huoquUserid() + QStringLiteral("STRTELPHONE"));
    m_oldPhone = UIKongJian::creatLabeleText(stored.isValid() ? stored.toString() : QString(), Look::textGrey(), 15);
    m_oldPhone->setParent(this);
    m_oldPhone->setObjectName(QStringLiteral("oldPhone"));
    Geometry::setFrame(m_oldPhone, 83, 79, 200, 30);

    label(QStringLiteral("新手机号"), 139);
    m_newPhone = field(QStringLiteral("请输入新手机号"), QStringLiteral("newPhone"));
    m_newPhone->setKeyboardType(TextField::KeyboardType::PhonePad);
    // Width W - 175 ends the field at W - 100, which leaves a 10-point gap before the 80-wide code
    // button at W - 90.
    Geometry::setFrame(m_newPhone, 75, 136, W - 175, 36);

    m_getMaBtn = new SmsCodeButton(SmsCodeButton::Config::mobileChange(), this);
    m_getMaBtn->setObjectName(QStringLiteral("getMaBtn"));
    Geometry::setFrame(m_getMaBtn, W - 90, 136, 80, 36);

    label(QStringLiteral("验 证 码"), 199);
    m_yanZhengMa = field(QStringLiteral("请输入你收到的验证码"), QStringLiteral("yanZhengMa"));
    m_yanZhengMa->setKeyboardType(TextField::KeyboardType::NumbersAndPunctuation);
    // Width W - 85 ends the code field at W - 10, the same right edge as the code button (W - 90 +
    // 80).
    Geometry::setFrame(m_yanZhengMa, 75, 196, W - 85, 36);

    // The button reads the number from the new-number field at each tap, and takes focus from both
    // fields first.
    m_getMaBtn->setNumberField(m_newPhone);
    m_getMaBtn->setFieldsToResign({m_newPhone, m_yanZhengMa});

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定修改"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    Geometry::setFrame(sure, 20, 280, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &ChangeMobileVC::sureBtn);
    m_sureBtn = sure;
}

void ChangeMobileVC::returnBtn()
{
    // The HUD is hidden before the pop so that a notice does not stay over the previous screen.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

void ChangeMobileVC::sendValidation()
{
    m_getMaBtn->sendValidation();
}

void ChangeMobileVC::sureBtn()
{
    // When the guard does not grant the send, the tap does nothing at all.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    for (TextField *f : {m_newPhone, m_yanZhengMa})
        f->clearFocus();
    const QString number = m_newPhone->text();
    // Only the length is tested: exactly 11 characters.
    if (number.size() != 11) {
        UIKongJian::showMessage(QStringLiteral("请输入正确的手机号,并获取验证码!"));
        return;
    }
    // With no code held, checkCode returns Wrong, so this shows the wrong-code message.
    switch (m_getMaBtn->checkCode(number, m_yanZhengMa->text())) {
    case SmsCodeButton::CodeCheck::OtherNumber:
        UIKongJian::showMessage(QStringLiteral("手机号与获取验证码的手机号不符"));
        return;
    case SmsCodeButton::CodeCheck::Wrong:
        UIKongJian::showMessage(QStringLiteral("你输入的验证码有误"));
        return;
    case SmsCodeButton::CodeCheck::Matches:
        break;
    }

    QPointer<ChangeMobileVC> self(this);
    // The user id is read from UIKongJian at the time of sending.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserInfo"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("telephone"), number}},
        [self, number](const DataModel &) {
            // The new number is saved as the login number even if the screen has closed; only the
            // timed pop needs the screen.
            HudNotice::hideHUD();
            LoginStore::saveTelephone(number);
            HudNotice::showSuccess(QStringLiteral("修改成功!"));
            if (self)
                Scheduler::after(self, backDelayMs, [self, sending = SendGuard::current()]() {
                    if (self)
                        self->returnBtn();
                });
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("修改失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void ChangeMobileVC::mousePressEvent(QMouseEvent *event)
{
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
