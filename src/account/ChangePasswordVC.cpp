/*
 * Builds and runs the change-password screen for a logged-in student. viewDidLoad draws three
 * divider lines and three secure-entry rows through a local helper. sureBtn checks the old
 * password against the digest StoredPassword keeps for the user, when one is kept, then checks
 * that both new entries are filled and equal. It sends "modifyStudentUserPassword" with the user
 * id and the new and old passwords. On success the stored password and user id are removed and a
 * ViewController is presented, so the student has to log in again.
 */
#include "account/ChangePasswordVC.h"

#include "account/AccountForm.h"
#include "account/LoginStore.h"
#include "account/StoredPassword.h"
#include "app/ViewController.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

ChangePasswordVC::ChangePasswordVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ChangePasswordVC"));
}

void ChangePasswordVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("修改密码"), [this]() { returnBtn(); });

    // Dividers at y 124, 184 and 244, spanning the full width.
    const qreal W = Geometry::screenWidth();
    for (qreal y : {124.0, 184.0, 244.0})
        UIKongJian::addLineSV(this, Look::lineGrey(), QRectF(0, y, W, 0.5));

    // The label sits 3 points below the row's y, which centres its 30-point height on the 36-point
    // field. For the row at y 76, the label spans 79 to 109 and the field spans 76 to 112.
    auto row = [this, W](const QString &labelText, const QString &placeholder, const QString &name, qreal y) {
        AccountForm::addLabel(this, labelText, 15, QRectF(6, y + 3, 63, 30));
        TextField *field = AccountForm::addField(this, placeholder, name, 15, [this]() { keyboardReturn(); });
        field->setSecureTextEntry(true);
        Geometry::setFrame(field, 75, y, W - 80, 36);
        return field;
    };
    m_oldPsw = row(QStringLiteral("原始密码"), QStringLiteral("请输入原密码"), QStringLiteral("oldPsw"), 76);
    m_newPsd = row(QStringLiteral("新 密 码"), QStringLiteral("请输入新密码"), QStringLiteral("newPsd"), 136);
    m_againPsd = row(QStringLiteral("确认密码"), QStringLiteral("请再次输入新密码"), QStringLiteral("againPsd"), 196);

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    Geometry::setFrame(sure, 20, 284, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &ChangePasswordVC::sureBtn);
    m_sureBtn = sure;
}

void ChangePasswordVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

void ChangePasswordVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // The user id is read once and used both for the digest lookup and for the request.
    const QString userId = UIKongJian::huoquUserid();
    for (TextField *f : {m_oldPsw, m_newPsd, m_againPsd})
        f->clearFocus();
    const QString oldPassword = m_oldPsw->text();
    // Each check stops at its first failure with its own toast, in the order old password, new
    // password, repeated password, equality.
    if (oldPassword.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入原始密码"));
        return;
    }
    // The record's password is kept only as a digest; with none kept the service judges.
    if (StoredPassword::isStoredForUser(userId) && !StoredPassword::matchesForUser(userId, oldPassword)) {
        UIKongJian::showMessage(QStringLiteral("原始密码输入错误!"));
        return;
    }
    if (m_newPsd->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入新密码"));
        return;
    }
    if (m_againPsd->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请再次输入新密码"));
        return;
    }
    // The comparison is exact text equality, so "abc" against "abd" or "abc " is refused.
    if (m_againPsd->text() != m_newPsd->text()) {
        UIKongJian::showMessage(QStringLiteral("两次密码输入不一致,请重新输入"));
        return;
    }

    HudNotice::showMessage(QStringLiteral("正在修改"));
    QPointer<ChangePasswordVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserPassword"),
        {{QStringLiteral("userid"), userId},
         {QStringLiteral("password"), m_againPsd->text()},
         {QStringLiteral("oldPassword"), oldPassword}},
        [self](const DataModel &) {
            HudNotice::hideHUD();
            // The success notice is shown before the logout steps.
            HudNotice::showSuccess(QStringLiteral("修改成功"));
            // The student is logged out whether or not the screen is still there.
            LoginStore::removePassword();
            UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
            // The login screen comes in front, over this screen or, when it has
            // been closed meanwhile, over whatever is on top.
            Screen *host = self.data();
            if (!host && AppWindow::keyWindow())
                host = AppWindow::keyWindow()->topScreen();
            if (host)
                host->presentScreen(new ViewController, false);
        },
        [](const QString &) { HudNotice::showError(QStringLiteral("修改失败!")); }, [](const QString &) {});
}

void ChangePasswordVC::mousePressEvent(QMouseEvent *event)
{
    // A tap on the background ends editing in the key window before the base class handles the
    // press.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
