/*
 * Builds and runs the account-binding screen that both binding forms share, driven by the Texts
 * each subclass passes in. viewDidLoad lays out the top bar, two divider lines, the captions, the
 * two fields, a note and the confirm button. It fills the account from the stored wallet value and
 * the name from namePrefill(). sureBtn checks both fields, then posts "bindingAccount" with the
 * student id, the two texts and the form type; on success it pops the screen after 1.6 s.
 */
#include "wallet/BindingForm.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/WalletUi.h"

#include <QLabel>
#include <QPointer>

BindingForm::BindingForm(Texts texts, QWidget *parent) : Screen(parent), m_texts(std::move(texts)) {}

void BindingForm::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar::add(this, m_texts.title, [this]() { returnBtn(); });
    for (qreal y : {124.0, 184.0})
        UIKongJian::addLineSV(this, Look::lineGrey(), QRectF(0, y, W, m_texts.lineHeight));

    WalletUi::label(this, m_texts.accountCaption, Look::textGrey(), 15, QRectF(10, 79, 64, 30));
    WalletUi::label(this, m_texts.nameCaption, Look::textGrey(), 15, QRectF(10, m_texts.captionTop, 64, 30));

    // Return in either field first calls the keyboardReturn hook, so a subclass can react before
    // the field drops focus.
    auto field = [this, W](const QString &placeholder, const QString &name, qreal y) {
        TextField *f = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), placeholder, 15);
        f->setParent(this);
        f->setObjectName(name);
        Geometry::setFrame(f, 76, y, W - 80, 36);
        connect(f, &TextField::shouldReturn, this, [this, f]() {
            keyboardReturn();
            f->clearFocus();
        });
        f->show();
        return f;
    };
    m_zhangHao = field(m_texts.accountPlaceholder, QStringLiteral("zhangHao"), m_texts.fieldTop);
    m_name = field(m_texts.namePlaceholder, QStringLiteral("name"), m_texts.fieldTop + 60);
    // The account is filled only when the wallet holds a value under the form's key; the name
    // always takes namePrefill(), which may be empty.
    if (WalletKeys::isStored(m_texts.storedIdSuffix))
        m_zhangHao->setText(WalletKeys::text(m_texts.storedIdSuffix));
    m_name->setText(namePrefill());

    QLabel *note = WalletUi::label(this,
                                   QStringLiteral("提示:\n此账号信息仅用于提现，请正确填写，以保证我们能及时给您汇款"),
                                   Look::grey80(), 13, QRectF(20, 200, W - 40, 66));
    note->setWordWrap(true);

    Button *sure = WalletUi::mainButton(this, QStringLiteral("确定绑定"), QRectF(20, 300, W - 40, 44),
                                        QStringLiteral("sureBtn"));
    connect(sure, &QAbstractButton::clicked, this, &BindingForm::sureBtn);
    m_sureBtn = sure;
}

void BindingForm::keyboardReturn() {}

void BindingForm::mousePressEvent(QMouseEvent *event)
{
    // Ending editing hides the keyboard; touchedOutside then lets a subclass close its overlays
    // before the base handles the press.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    touchedOutside();
    Screen::mousePressEvent(event);
}

void BindingForm::returnBtn()
{
    WalletUi::popScreen(this);
}

void BindingForm::sureBtn()
{
    // When the guard on the confirm button evaluates false, the tap is dropped and nothing below
    // runs.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    m_zhangHao->clearFocus();
    m_name->clearFocus();
    if (m_zhangHao->text().isEmpty()) {
        UIKongJian::showMessage(m_texts.noAccount);
        return;
    }
    if (m_name->text().isEmpty()) {
        UIKongJian::showMessage(m_texts.noName);
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在绑定..."));
    // The screen may close before the reply arrives; the QPointer lets the success handler skip
    // the delayed pop once the screen is gone.
    QPointer<BindingForm> self(this);
    NetworkRequestObj::ACCOUNTRequestWithURL(
        QStringLiteral("bindingAccount"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("accountid"), m_zhangHao->text()},
         {QStringLiteral("accountname"), m_name->text()},
         {QStringLiteral("type"), m_texts.type}},
        [self](const DataModel &) {
            HudNotice::showSuccess(QStringLiteral("绑定成功!"));
            if (self)
                Scheduler::after(self.data(), 1600, [self, sending = SendGuard::current()]() { self->returnBtn(); });
        },
        [](const QString &) { HudNotice::showError(QStringLiteral("绑定失败!")); }, [](const QString &) {});
}
