#include "account/CJRetrieveViewController.h"

#include "account/SmsCodeButton.h"
#include "net/NetworkRequestObj.h"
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
constexpr qreal lineThickness = 0.8;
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
    const QColor line = Look::groupTableBackground();
    auto label = [this](const QString &text, qreal y) {
        QLabel *l = UIKongJian::creatLabeleText(text, Look::textGrey(), 16);
        l->setParent(this);
        Geometry::setFrame(l, 16, y, 50, 16);
    };
    auto field = [this](const QString &placeholder, const QString &name) {
        TextField *f = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), placeholder, 16);
        f->setParent(this);
        f->setObjectName(name);
        f->setBorder(0, Qt::transparent);
        connect(f, &TextField::shouldReturn, this, [this, f]() {
            f->clearFocus();
            keyBoardDown();
        });
        return f;
    };
    const qreal fieldX = 16 + 50 + 34;

    const qreal phoneY = 107;
    label(QStringLiteral("手机号"), phoneY);
    m_nameText = field(QStringLiteral("请输入手机号"), QStringLiteral("nameText"));
    m_nameText->setKeyboardType(TextField::KeyboardType::NumberPad);
    Geometry::setFrame(m_nameText, fieldX, phoneY + 8 - 15, W - 16 - fieldX, 30);
    UIKongJian::addLineSV(this, line, QRectF(17, 138, W - 17, lineThickness));

    const qreal codeY = phoneY + 16 + 28;
    label(QStringLiteral("验证码"), codeY);
    UIKongJian::addLineSV(this, line, QRectF(W - 96, 138, lineThickness, 42.5));
    m_codeBtn = new SmsCodeButton(SmsCodeButton::Config::passwordReset(), this);
    Geometry::setFrame(m_codeBtn, W - 96, 138, 96, 42.5);
    m_codeText = field(QStringLiteral("请输入验证码"), QStringLiteral("codeText"));
    m_codeText->setKeyboardType(TextField::KeyboardType::NamePhonePad);
    Geometry::setFrame(m_codeText, fieldX, codeY + 8 - 15, (W - 96 - 16) - fieldX, 30);
    UIKongJian::addLineSV(this, line, QRectF(16, 181, W - 16, lineThickness));

    const qreal pwdY = codeY + 16 + 28;
    label(QStringLiteral("新密码"), pwdY);
    m_paswdTxt = field(QStringLiteral("请输入新密码"), QStringLiteral("paswdTxt"));
    m_paswdTxt->setSecureTextEntry(true);
    Geometry::setFrame(m_paswdTxt, fieldX, pwdY + 8 - 15, W - 16 - fieldX, 30);
    UIKongJian::addLineSV(this, line, QRectF(16, 226, W - 16, lineThickness));

    m_codeBtn->setNumberField(m_nameText);
    m_codeBtn->setFieldsToResign({m_nameText, m_codeText, m_paswdTxt});
    // A number that is not registered gets no code, and the screen closes.
    connect(m_codeBtn, &SmsCodeButton::numberRefused, this, [this]() {
        Scheduler::after(this, closeDelayMs, [this]() { backButtonClick(); });
    });

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    Geometry::setFrame(sure, 20, 266, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &CJRetrieveViewController::sureBtn);
}

QString CJRetrieveViewController::phoneNum() const
{
    return m_codeBtn ? m_codeBtn->requestedNumber() : QString();
}

void CJRetrieveViewController::backButtonClick()
{
    dismissScreen(false);
}

void CJRetrieveViewController::getIdCodeButtonClick()
{
    m_codeBtn->sendValidation();
}

void CJRetrieveViewController::sureBtn()
{
    for (TextField *f : {m_nameText, m_codeText, m_paswdTxt})
        f->clearFocus();
    const QString number = m_nameText->text();
    if (number.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入手机号!"));
        return;
    }
    if (m_codeText->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入验证码!"));
        return;
    }
    const SmsCodeButton::CodeCheck check = m_codeBtn->checkCode(number, m_codeText->text());
    if (number != phoneNum() || check == SmsCodeButton::CodeCheck::OtherNumber) {
        UIKongJian::showMessage(QStringLiteral("手机号与获取验证码的手机号不符"));
        return;
    }
    if (check != SmsCodeButton::CodeCheck::Matches) {
        UIKongJian::showMessage(QStringLiteral("验证码不正确!"));
        return;
    }
    const QString password = m_paswdTxt->text();
    if (password.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入新密码!"));
        return;
    }

    HudNotice::showMessage(QStringLiteral("密码重置..."));
    QPointer<CJRetrieveViewController> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserIdByPhone"), {{QStringLiteral("telephone"), number}},
        [self, password](const DataModel &model) {
            if (!self)
                return;
            // No user id for the number: nothing more to do.
            const QString userId = TextValue::text(model.record(0), QStringLiteral("userid"));
            if (userId.isEmpty())
                return;
            self->m_userid = userId;
            self->changePassword(password);
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void CJRetrieveViewController::changePassword(const QString &password)
{
    HudNotice::showMessage(QStringLiteral("密码重置..."));
    QPointer<CJRetrieveViewController> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserPassword"),
        {{QStringLiteral("userid"), m_userid}, {QStringLiteral("password"), password}},
        [self](const DataModel &) {
            HudNotice::showSuccess(QStringLiteral("重置成功"));
            if (self)
                Scheduler::after(self, closeDelayMs, [self]() {
                    if (self)
                        self->backButtonClick();
                });
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

void CJRetrieveViewController::mousePressEvent(QMouseEvent *event)
{
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
