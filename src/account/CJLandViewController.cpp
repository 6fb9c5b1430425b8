/*
 * Implements the login screen and its keyboard shift. viewDidLoad builds the widgets and fills
 * them in: the number from the stored defaults, and the password later from LoginStore. loadAction
 * checks both fields, sends "login", and if the first returned record is a login record it stores
 * it and goes to the main screen. For the keyboard, textFieldDidBeginEditing records the edited
 * field's bottom edge and keyboardFrameChange compares it with the keyboard's top. moveViewTo then
 * animates the whole screen up, and ending editing or pressing return animates it back to 0, so
 * the recorded edge must be set before the keyboard's frame notice arrives.
 */
#include "account/CJLandViewController.h"

#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/LoginStore.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Animator.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/KeyboardObserver.h"
#include "platform/TextField.h"
#include "util/CJTool.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
// This is the length in milliseconds of each vertical shift animation.
constexpr qint64 shiftMs = 260;
}

CJLandViewController::CJLandViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJLandViewController"));
}

void CJLandViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    creatlogionUI();
    // The screen connects to keyboard changes only after its fields exist, because the handler
    // relies on m_textFieldY set from them.
    connect(&KeyboardObserver::instance(), &KeyboardObserver::keyboardWillChangeFrame, this,
            &CJLandViewController::keyboardFrameChange);
}

void CJLandViewController::creatlogionUI()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    QLabel *title = UIKongJian::creatLabeleText(QStringLiteral("Plok登录"), Look::textGrey(), 18);
    title->setParent(this);
    title->setObjectName(QStringLiteral("titleLabel"));
    // The title is made 2 points wider than its measured text and is centred horizontally.
    const qreal titleW = Geometry::textSize(title->text(), title->font()).width() + 2;
    Geometry::setFrame(title, (W - titleW) / 2, 35, titleW, 19);

    UIKongJian::addLineSV(this, Look::groupTableBackground(), QRectF(0, 65, W, 0.8));

    auto *logo = new ImageView(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setImageNamed(QStringLiteral("imglogo"));
    Geometry::setFrame(logo, (W - 80) / 2, 114, 80, 80);

    // Rows fall at 114 + 80 + 53 = 247 for the number and 247 + 44 = 291 for the password.
    const qreal nameLabelY = 114 + 80 + 53;
    QLabel *nameLabel = UIKongJian::creatLabeleText(QStringLiteral("手机号"), Look::textGrey(), 16);
    nameLabel->setParent(this);
    Geometry::setFrame(nameLabel, 16, nameLabelY, 50, 16);

    m_nameText = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), QStringLiteral("请输入手机号"), 16);
    m_nameText->setParent(this);
    m_nameText->setObjectName(QStringLiteral("nameText"));
    m_nameText->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_nameText->setBorder(0, Qt::transparent);
    Geometry::setFrame(m_nameText, 16 + 50 + 36, nameLabelY + 8 - 15, W - 16 - (16 + 50 + 36), 30);
    // An invalid value means nothing is stored, and the field is then left showing its
    // placeholder.
    const QVariant storedPhone = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NStelephone"));
    if (storedPhone.isValid())
        m_nameText->setText(storedPhone.toString());

    UIKongJian::addLineSV(this, Look::groupTableBackground(), QRectF(16, 277, W - 16, 0.8));

    const qreal pwdLabelY = nameLabelY + 16 + 28;
    QLabel *pwdLabel = UIKongJian::creatLabeleText(QStringLiteral("密码"), Look::textGrey(), 16);
    pwdLabel->setParent(this);
    Geometry::setFrame(pwdLabel, 16, pwdLabelY, 36, 16);

    m_pwdText = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), QStringLiteral("请输入密码"), 16);
    m_pwdText->setParent(this);
    m_pwdText->setObjectName(QStringLiteral("pwdText"));
    m_pwdText->setSecureTextEntry(true);
    Geometry::setFrame(m_pwdText, 16 + 36 + 50, pwdLabelY + 8 - 15, W - 16 - (16 + 36 + 50), 30);
    // The stored password comes from the secret store, possibly a moment later.
    QPointer<TextField> pwdGuard(m_pwdText);
    // The password may arrive after the user has already typed or focused the field. It is written
    // only into an empty, unfocused field, and the QPointer skips it if the field has been
    // deleted.
    LoginStore::readPassword(this, [pwdGuard](const QString &password) {
        if (pwdGuard && pwdGuard->text().isEmpty() && !pwdGuard->hasFocus())
            pwdGuard->setText(password);
    });

    UIKongJian::addLineSV(this, Look::groupTableBackground(), QRectF(16, 320, W - 16, 0.8));

    m_loginBtn = UIKongJian::creatBtnTitle(QStringLiteral("登录"), QString(), QStringLiteral("btnhighLightImg"),
                                           Look::accentBlue(), Qt::white, 18);
    m_loginBtn->setParent(this);
    m_loginBtn->setObjectName(QStringLiteral("loginBtn"));
    m_loginBtn->setCornerRadius(5);
    // The login button top is 291 + 16 + 45 = 352, and the "forgot" link sits at 352 + 44 + 23 =
    // 419.
    const qreal loginY = pwdLabelY + 16 + 45;
    Geometry::setFrame(m_loginBtn, 15, loginY, W - 30, 44);
    connect(m_loginBtn, &QAbstractButton::clicked, this, &CJLandViewController::loadAction);

    auto makeLink = [this](const QString &text, const QString &name) {
        auto *link = new Button(this);
        link->setObjectName(name);
        link->setTitle(text);
        link->setTitleColor(Look::accentBlue());
        link->setTitleColor(Look::pressedBlue(), Button::Highlighted);
        link->setFont(Geometry::systemFont(14));
        return link;
    };
    Button *forgot = makeLink(QStringLiteral("忘记密码?"), QStringLiteral("getPwdBtn"));
    Geometry::setFrame(forgot, 25, loginY + 44 + 23, 69, 14);
    connect(forgot, &QAbstractButton::clicked, this, &CJLandViewController::getPwdAction);

    Button *signUp = makeLink(QStringLiteral("立即注册"), QStringLiteral("registerBtn"));
    // The register link is centred 37 points above the bottom, and the arrow sits 7 points to its
    // right; both call registerAction.
    Geometry::setFrame(signUp, (W - 60) / 2, H - 20 - 17, 60, 17);
    connect(signUp, &QAbstractButton::clicked, this, &CJLandViewController::registerAction);

    auto *arrow = new Button(this);
    arrow->setObjectName(QStringLiteral("registerArrow"));
    arrow->setBackgroundImageNamed(QStringLiteral("jiantou"));
    Geometry::setFrame(arrow, (W - 60) / 2 + 60 + 7, H - 19.5 - 18, 18, 18);
    connect(arrow, &QAbstractButton::clicked, this, &CJLandViewController::registerAction);

    for (TextField *field : {m_nameText, m_pwdText}) {
        connect(field, &TextField::didBeginEditing, this, [this, field]() { textFieldDidBeginEditing(field); });
        connect(field, &TextField::didEndEditing, this, [this, field]() { textFieldDidEndEditing(field); });
        // Return clears focus and moves the view back to 0; keyBoardDown does nothing.
        connect(field, &TextField::shouldReturn, this, [this, field]() {
            textFieldShouldReturn(field);
            keyBoardDown();
        });
    }
}

void CJLandViewController::loadAction()
{
    // The guard is checked before anything else, so a refused press neither changes focus nor
    // shows a message.
    const SendGuard guard(m_loginBtn);
    if (!guard)
        return;
    // Clearing focus ends editing, which through didEndEditing also moves the view back to 0.
    m_nameText->clearFocus();
    m_pwdText->clearFocus();
    if (m_nameText->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入账号"));
        return;
    }
    if (m_pwdText->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入密码"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在登录..."));
    const Params params{{QStringLiteral("telephone"), m_nameText->text()},
                        {QStringLiteral("password"), m_pwdText->text()}};
    // If the screen closes before the reply, the login record is still stored but there is no
    // screen left to navigate from.
    QPointer<CJLandViewController> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("login"), params,
        [self](const DataModel &model) {
            // A reply without a usable student id is no login, whatever it claims.
            if (model.successDataAry.isEmpty() || !LoginStore::isLoginRecord(model.successDataAry.at(0))) {
                UIKongJian::showMessage(model.msg);
                return;
            }
            LoginStore::storeLoginRecord(model.record(0));
            if (self)
                self->nextViewControllor();
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void CJLandViewController::registerAction()
{
    presentScreen(new CJRegisterViewController, false);
}

void CJLandViewController::getPwdAction()
{
    presentScreen(new CJRetrieveViewController, false);
}

void CJLandViewController::nextViewControllor()
{
    CJTool::gotoMain();
}

void CJLandViewController::moveViewTo(qreal y)
{
    const QPoint from = pos();
    QPointer<CJLandViewController> self(this);
    // The y value runs from `from` at t = 0 to `y` at t = 1; for example from -100 to 0, t = 0.5
    // gives -50. x is always forced to 0.
    Animator::animate(this, shiftMs, [self, from, y](qreal t) {
        if (self)
            self->move(0, qRound(from.y() + (y - from.y()) * t));
    });
}

void CJLandViewController::textFieldDidBeginEditing(TextField *field)
{
    // This stores the field's bottom edge in window coordinates: its top plus the 30-point field
    // height.
    m_textFieldY = float(Geometry::frameInWindow(field).top() + 30);
}

void CJLandViewController::keyboardFrameChange(const QRectF &endFrame)
{
    // The field must end 20 points above the keyboard. For example, a bottom at 320 and a keyboard
    // top at 300 give limit 280, so the view moves to -40.
    const qreal limit = endFrame.top() - 20;
    if (m_textFieldY > limit)
        moveViewTo(-(m_textFieldY - limit));
}

// Any field returns true; the view is always reset to 0.
bool CJLandViewController::textFieldShouldReturn(TextField *field)
{
    field->clearFocus();
    moveViewTo(0);
    return true;
}

void CJLandViewController::textFieldDidEndEditing(TextField *field)
{
    Q_UNUSED(field);
    moveViewTo(0);
}

void CJLandViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the fields ends editing in the key window before the normal press handling
    // runs.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
