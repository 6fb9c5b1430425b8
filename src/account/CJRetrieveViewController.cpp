/*
 * Builds and runs the password-reset screen, which resets the password in two requests. The shared
 * rows come from AccountForm with the reset SMS config, whose code button sends a code only to a
 * registered number and otherwise emits numberRefused; that signal closes this screen after
 * closeDelayMs. sureBtn checks the fields against the number and code held by the SmsCodeButton,
 * then asks "getStudentUserIdByPhone" for the user id. On success it keeps the id in m_userid and
 * calls changePassword, which sends "modifyStudentUserPassword" and closes the screen after the
 * same delay.
 */
#include "account/CJRetrieveViewController.h"

#include "account/AccountForm.h"
#include "account/SmsCodeButton.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {
// Delay in milliseconds, 1.6 s, before the screen closes after a refused number or a successful
// reset.
constexpr qint64 closeDelayMs = 1600;
}

CJRetrieveViewController::CJRetrieveViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJRetrieveViewController"));
}

void CJRetrieveViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    setTopView();
    setBackGroundView();
}

void CJRetrieveViewController::setTopView()
{
    TopBar::add(this, QStringLiteral("密码重置"), [this]() { backButtonClick(); });
}

void CJRetrieveViewController::setBackGroundView()
{
    const qreal W = Geometry::screenWidth();
    const AccountForm::CodeRows rows = AccountForm::addCodeRows(
        this, SmsCodeButton::Config::passwordReset(),
        {QStringLiteral("nameText"), QStringLiteral("codeText"), QStringLiteral("新密码"), 50,
         QStringLiteral("请输入新密码"), QStringLiteral("paswdTxt")},
        [this]() { keyBoardDown(); });
    m_nameText = rows.number;
    m_codeText = rows.code;
    m_paswdTxt = rows.password;
    m_codeBtn = rows.codeButton;
    // The keyboard types are set on the fields after AccountForm has built them.
    m_nameText->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_codeText->setKeyboardType(TextField::KeyboardType::NamePhonePad);

    // A number that is not registered gets no code, and the screen closes.
    connect(m_codeBtn, &SmsCodeButton::numberRefused, this, [this]() {
        Scheduler::after(this, closeDelayMs, [this]() { backButtonClick(); });
    });

    // The confirm button runs sureBtn; it is kept in m_sureBtn so that SendGuard can be given it.
    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    Geometry::setFrame(sure, 20, 266, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &CJRetrieveViewController::sureBtn);
    m_sureBtn = sure;
}

QString CJRetrieveViewController::phoneNum() const
{
    // Returns empty text while the code button does not exist yet, before viewDidLoad has built
    // the rows.
    return m_codeBtn ? m_codeBtn->requestedNumber() : QString();
}

void CJRetrieveViewController::backButtonClick()
{
    dismissScreen(false);
}

void CJRetrieveViewController::getIdCodeButtonClick()
{
    // Delegates to the code button, the same path a tap on the button takes.
    m_codeBtn->sendValidation();
}

void CJRetrieveViewController::sureBtn()
{
    // When the guard does not grant the send, the tap does nothing at all.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    for (TextField *f : {m_nameText, m_codeText, m_paswdTxt})
        f->clearFocus();
    const QString number = m_nameText->text();
    // Only emptiness is tested here; the pattern test ran in the code button when the code was
    // asked for.
    if (number.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入手机号!"));
        return;
    }
    if (m_codeText->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入验证码!"));
        return;
    }
    const SmsCodeButton::CodeCheck check = m_codeBtn->checkCode(number, m_codeText->text());
    // The number mismatch is tested before the code. If a code came for A and a later code request
    // was made with B in the field, phoneNum() is B, so typing A again fails here even though the
    // code was sent to A.
    if (number != phoneNum() || check == SmsCodeButton::CodeCheck::OtherNumber) {
        UIKongJian::showMessage(QStringLiteral("手机号与获取验证码的手机号不符"));
        return;
    }
    // What remains is Wrong, which includes the case where no code is held at all.
    if (check != SmsCodeButton::CodeCheck::Matches) {
        UIKongJian::showMessage(QStringLiteral("验证码不正确!"));
        return;
    }
    const QString password = m_paswdTxt->text();
    if (password.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入新密码!"));
        return;
    }

    // changePassword shows the same busy text again before the second request.
    HudNotice::showMessage(QStringLiteral("密码重置..."));
    QPointer<CJRetrieveViewController> self(this);
    // The new password is copied into the handler; only the number is sent in this first request.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserIdByPhone"), {{QStringLiteral("telephone"), number}},
        [self, password](const DataModel &model) {
            // If the screen has gone, neither the id is kept nor the password sent.
            if (!self)
                return;
            // No user id for the number: nothing more to do.
            const QString userId = TextValue::text(model.record(0), QStringLiteral("userid"));
            if (userId.isEmpty())
                return;
            // The id is stored before changePassword runs because that method sends m_userid;
            // userid() also exposes it.
            self->m_userid = userId;
            self->changePassword(password);
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void CJRetrieveViewController::changePassword(const QString &password)
{
    HudNotice::showMessage(QStringLiteral("密码重置..."));
    QPointer<CJRetrieveViewController> self(this);
    // Sends the id found for the number together with the new password; no old password is part of
    // this request.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserPassword"),
        {{QStringLiteral("userid"), m_userid}, {QStringLiteral("password"), password}},
        [self](const DataModel &) {
            // The success notice is shown even when the screen is gone; the timed close is only
            // scheduled when it still exists.
            HudNotice::showSuccess(QStringLiteral("重置成功"));
            if (self)
                Scheduler::after(self, closeDelayMs, [self, sending = SendGuard::current()]() {
                    if (self)
                        self->backButtonClick();
                });
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

void CJRetrieveViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap on the background ends editing in the key window before the base class handles the
    // press.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
