/*
 * Implements the withdrawal form. viewDidLoad lays out the way picker, the amount field and the
 * confirm button at fixed positions. The sheet opened by selectBtn writes the chosen way into the
 * picker's label, and sureBtn reads that label text back as the chosen way. sureBtn checks the
 * way, the amount, the balance and the bound account for that way in that order, stopping at the
 * first failure with a message. apply then sends the request, and on success the screen pops
 * itself after a delay.
 */
#include "wallet/WithdrawalVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/WalletUi.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

WithdrawalVC::WithdrawalVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("WithdrawalVC"));
}

void WithdrawalVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("提现"), [this]() { returnBtn(); });
    // Separators under the way row and the amount row.
    for (qreal y : {124.0, 184.0})
        UIKongJian::addLineSV(this, Look::lineGrey(), QRectF(0, y, W, 0.5));
    WalletUi::label(this, QStringLiteral("提 现 至"), Look::textGrey(), 14, QRectF(8, 79, 60, 30));
    WalletUi::label(this, QStringLiteral("提现金额"), Look::textGrey(), 14, QRectF(8, 139, 60, 30));

    m_selectBtn = new Button(this);
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setCornerRadius(5);
    m_selectBtn->setBorder(0.8, QColor(204, 204, 204));
    Geometry::setFrame(m_selectBtn, 76, 78, W - 86, 32);
    connect(m_selectBtn, &QAbstractButton::clicked, this, &WithdrawalVC::selectBtn);
    auto *down = new ImageView(m_selectBtn);
    down->setImageNamed(QStringLiteral("icon-down"));
    Geometry::setFrame(down, W - 86 - 5 - 12, 10, 12, 12);
    // The placeholder contains "请选择", which sureBtn tests for to tell that no way was chosen yet.
    m_leftLab = WalletUi::label(m_selectBtn, QStringLiteral("--请选择--"), Look::textGrey(), 15, QRectF(5, 0, W - 120, 32));
    m_leftLab->setObjectName(QStringLiteral("leftLab"));
    // Transparent to the mouse so taps on the text still reach the select button.
    m_leftLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectBtn->show();

    m_jinEMoney = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), QStringLiteral("建议输入100以上的金额"), 14);
    m_jinEMoney->setParent(this);
    m_jinEMoney->setObjectName(QStringLiteral("jinEMoney"));
    m_jinEMoney->setKeyboardType(TextField::KeyboardType::NumbersAndPunctuation);
    Geometry::setFrame(m_jinEMoney, 76, 135, W - 106, 40);
    // Return runs keyboardReturn and then drops the field's focus.
    connect(m_jinEMoney, &TextField::shouldReturn, this, [this]() {
        keyboardReturn();
        m_jinEMoney->clearFocus();
    });
    m_jinEMoney->show();
    // The field ends at W − 30 (76 + W − 106), so "元" at W − 26 sits just right of it.
    WalletUi::label(this, QStringLiteral("元"), Look::textGrey(), 15, QRectF(W - 106 + 80, 140, 20, 30));
    WalletUi::label(this, QStringLiteral("正常情况下24小时内到账"), Look::grey120(), 12, QRectF(8, 184, W - 16, 50));

    m_sureBtn = WalletUi::mainButton(this, QStringLiteral("确定"), QRectF(20, 240, W - 40, 44), QStringLiteral("sureBtn"));
    connect(m_sureBtn, &QAbstractButton::clicked, this, &WithdrawalVC::sureBtn);
}

void WithdrawalVC::mousePressEvent(QMouseEvent *event)
{
    // A tap on the form's background ends editing in the key window before the normal press
    // handling.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}

void WithdrawalVC::returnBtn()
{
    WalletUi::popScreen(this);
}

void WithdrawalVC::selectBtn()
{
    // Held as a QPointer so the picker's callback skips the label if it is deleted while the sheet
    // is open.
    QPointer<QLabel> label(m_leftLab);
    // The second callback is empty, so cancelling the sheet leaves the current way unchanged.
    presentScreen(new ZhiFuHaoSelectVC(
                      [label](const QString &text) {
                          if (label)
                              label->setText(text);
                      },
                      []() {}, {QStringLiteral("支付宝"), QStringLiteral("微信")}),
                  true);
}

bool WithdrawalVC::isValidAmount(const QString &amount)
{
    // Static, so the pattern is built once. Digits with an optional one- or two-digit fraction:
    // "100", "12.5" and "0.01" pass; "12.345", ".5", "-3" and "1e2" fail. "0.00" matches the
    // pattern, but the > 0 test rejects it.
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d{1,2})?$"));
    return pattern.match(amount).hasMatch() && amount.toDouble() > 0;
}

void WithdrawalVC::sureBtn()
{
    // The guard is bound to the confirm button for the whole check; when it tests false the tap
    // does nothing.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    m_jinEMoney->clearFocus();
    const QString way = m_leftLab->text();
    const QString amount = m_jinEMoney->text();
    if (way.contains(QStringLiteral("请选择"))) {
        UIKongJian::showMessage(QStringLiteral("请选择提现方式"));
        return;
    }
    if (amount.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入提现金额"));
        return;
    }
    // Only a positive amount of whole fen is a withdrawal.
    if (!isValidAmount(amount)) {
        UIKongJian::showMessage(QStringLiteral("请输入正确的金额"));
        return;
    }
    // Compared as numbers against the balance given through setYue: with a balance of "50", "50"
    // passes and "50.01" is refused.
    if (TextValue::doubleValue(amount) > TextValue::doubleValue(m_yue)) {
        UIKongJian::showMessage(QStringLiteral("提现金额不能大于当前余额!"));
        return;
    }
    // The channel sent is "1" for Alipay and "2" for WeChat; a way text containing neither sends
    // nothing.
    if (way.contains(QStringLiteral("支付宝"))) {
        if (!WalletKeys::isStored(WalletKeys::zhiFuBao)) {
            UIKongJian::showMessage(QStringLiteral("你还未绑定支付宝,无法提现哦!"));
            return;
        }
        apply(QStringLiteral("1"));
    } else if (way.contains(QStringLiteral("微信"))) {
        if (!WalletKeys::isStored(WalletKeys::weiXin)) {
            UIKongJian::showMessage(QStringLiteral("你还未绑定微信,无法提现哦!"));
            return;
        }
        apply(QStringLiteral("2"));
    }
}

void WithdrawalVC::apply(const QString &channel)
{
    HudNotice::showMessage(QStringLiteral("申请提现..."));
    // A guarded pointer so the success callback can tell whether the screen still exists.
    QPointer<WithdrawalVC> self(this);
    // The amount is read from the field again here, when the request is built.
    NetworkRequestObj::URLRequeset(
        QStringLiteral("studentWithdraw.h8?reqCode=save"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("amount"), m_jinEMoney->text()},
         {QStringLiteral("channel"), channel}},
        [self](const DataModel &) {
            // The success notice is shown even when the screen is already gone; only the pop
            // depends on it.
            HudNotice::showSuccess(QStringLiteral("申请成功"));
            if (self)
                Scheduler::after(self.data(), 1600, [self, sending = SendGuard::current()]() { self->returnBtn(); });
        },
        [](const QString &) {});
}
