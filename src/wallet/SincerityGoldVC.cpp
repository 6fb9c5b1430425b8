/*
 * Builds the earnest-money screen from the stored amount and lets the student withdraw it to the
 * balance or open the payment screen. viewDidLoad builds once and marks that it has done so;
 * viewWillAppear rebuilds on every later appearance, so a payment made on PayVC shows up. A
 * withdrawal runs tiXianBtn's checks and a confirmation alert, then sendEtob's etob request. On
 * success the stored amount is removed and the screen closes after a delay.
 */
#include "wallet/SincerityGoldVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/PayVC.h"
#include "wallet/WalletUi.h"

#include <QLabel>
#include <QPointer>

namespace {
const QStringList explanation = {
    QStringLiteral("诚意金说明:"),
    QStringLiteral("1、在没有工作岗位时,诚意金可以随时取出;"),
    QStringLiteral("2、缴纳诚意金的用户,平台免费赠送一份意外险,用于保障通过本平台兼职的用户;"),
    QStringLiteral("3、有部分企业在发布岗位时规定,仅限缴纳了诚意金的用户报名;"),
    QStringLiteral("4、缴纳诚意金的用户,会增加专属标签,更容易被商家录用;"),
    QStringLiteral("5、被录用后,若不能前往,请及时和企业沟通,尽量避免恶意爽约,否则本平台有权利扣除部分诚意金用于补偿企业,若有疑问可随时联系客服;"),
    QStringLiteral("6、诚意金金额为50元。"),
};
// Tag given to the withdrawal confirmation alert.
constexpr int confirmTag = 100;
}  // namespace

SincerityGoldVC::SincerityGoldVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("SincerityGoldVC"));
}

void SincerityGoldVC::viewDidLoad()
{
    build();
    // Marks the first appearance after loading, so viewWillAppear does not build the same content
    // a second time.
    m_freshlyBuilt = true;
}

void SincerityGoldVC::viewWillAppear()
{
    // The amount may have changed while another screen was on top (a payment).
    if (!m_freshlyBuilt) {
        // Every direct child, the top bar included, is deleted so build can add everything again
        // from scratch.
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        build();
    }
    m_freshlyBuilt = false;
}

void SincerityGoldVC::build()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("诚意金"), [this]() { returnBtn(); });

    auto *band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band->setPalette(pal);
    Geometry::setFrame(band, 0, 64, W, 60);
    band->show();
    WalletUi::label(band, QStringLiteral("诚意金:"), Look::textGrey(), 15, QRectF(8, 20, 54, 20));

    // Without a stored amount the screen shows "0.00".
    m_chengYiJin = WalletKeys::isStored(WalletKeys::chengYiJin) ? WalletKeys::text(WalletKeys::chengYiJin)
                                                                 : QStringLiteral("0.00");
    m_goldMoney = WalletUi::label(band, WalletUi::money(TextValue::doubleValue(m_chengYiJin)) + QStringLiteral("元"),
                                  Look::textGrey(), 15, QRectF(8 + 54 + 5, 20, W - 75, 20));
    m_goldMoney->setObjectName(QStringLiteral("goldMoney"));

    QLabel *text = WalletUi::label(this, explanation.join(QLatin1Char('\n')), Look::grey120(), 14, QRectF());
    text->setObjectName(QStringLiteral("explanation"));
    text->setWordWrap(true);
    // The explanation's height is measured at the label's width and rounded up so no line is cut.
    // The buttons go 40 points below it: a 200-point text puts them at 144 + 200 + 40 = 384.
    const qreal textHeight = std::ceil(Geometry::textSize(text->text(), text->font(), W - 16).height());
    Geometry::setFrame(text, 8, 144, W - 16, textHeight);

    const qreal buttonTop = 144 + textHeight + 40;
    // Two buttons of W / 2 - 30 each with a 20-point gap: on a 375-point screen each is 157.5
    // wide, at x 20 and x 197.5.
    m_tiXianBtn = WalletUi::mainButton(this, QStringLiteral("提现"), QRectF(20, buttonTop, W / 2 - 10 - 20, 44),
                                       QStringLiteral("tiXianBtn"));
    connect(m_tiXianBtn, &QAbstractButton::clicked, this, &SincerityGoldVC::tiXianBtn);
    m_chongZhiBtn = WalletUi::mainButton(this, QStringLiteral("充值"), QRectF(W / 2 + 10, buttonTop, W / 2 - 10 - 20, 44),
                                         QStringLiteral("chongZhiBtn"));
    connect(m_chongZhiBtn, &QAbstractButton::clicked, this, &SincerityGoldVC::chongZhiBtn);
}

void SincerityGoldVC::returnBtn()
{
    WalletUi::popScreen(this);
}

void SincerityGoldVC::chongZhiBtn()
{
    if (NavigationController *nav = navigationController())
        nav->pushScreen(new PayVC, true);
}

void SincerityGoldVC::tiXianBtn()
{
    if (!WalletKeys::isStored(WalletKeys::chengYiJin)) {
        UIKongJian::showMessage(QStringLiteral("你还未充值诚意金!"));
        return;
    }
    // The stored text's integer value must be at least 1 before a withdrawal is offered.
    if (TextValue::integerValue(WalletKeys::text(WalletKeys::chengYiJin)) < 1) {
        UIKongJian::showMessage(QStringLiteral("金额不足!"));
        return;
    }
    QPointer<SincerityGoldVC> self(this);
    AlertView::show(QStringLiteral("提示"), QStringLiteral("诚意金提现后会立即发放到你的账户余额,是否继续?"),
                    {QStringLiteral("取消"), QStringLiteral("继续")},
                    [self](int index) {
                        // Index 1 is 继续; cancelling does nothing.
                        if (self && index == 1)
                            self->sendEtob();
                    },
                    confirmTag);
}

void SincerityGoldVC::sendEtob()
{
    // If the guard on the withdraw button does not take hold, the method returns without sending.
    const SendGuard guard(m_tiXianBtn);
    if (!guard)
        return;
    const QString userId = UIKongJian::huoquUserid();
    QPointer<SincerityGoldVC> self(this);
    // The amount sent is the text read when the screen was last built.
    NetworkRequestObj::URLRequeset(
        QStringLiteral("studentWithdraw.h8?reqCode=etob"),
        {{QStringLiteral("userid"), userId}, {QStringLiteral("amount"), m_chengYiJin}},
        [self, userId](const DataModel &) {
            // The moved amount is no longer earnest money: it must not be shown or moved again.
            UIKongJian::removeDataForUesrdefaults(userId + QString::fromLatin1(WalletKeys::chengYiJin));
            HudNotice::showSuccess(QStringLiteral("提现成功!"));
            if (!self)
                return;
            // The label is set to zero at once, and the screen pops 1600 ms later.
            if (self->m_goldMoney)
                self->m_goldMoney->setText(QStringLiteral("0.00元"));
            Scheduler::after(self, 1600, [self, sending = SendGuard::current()]() { self->returnBtn(); });
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); });
}
