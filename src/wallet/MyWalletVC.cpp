/*
 * Runs the wallet screen. viewDidLoad builds the blue balance band, the two-by-two entry grid and
 * the bottom withdraw button, and every viewWillAppear calls getInfoMsg. While that request runs
 * the screen is disabled. handleAccount then reads record 0 as the account and the later records
 * as bound accounts, shows the balance and writes the four per-user values to the user defaults in
 * one call. A grid tap pushes the matching screen, prefilling the bind forms from the parsed
 * accounts.
 */
#include "wallet/MyWalletVC.h"

#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/BinDingWeiXinVC.h"
#include "wallet/BinDingZhiFuBaoVC.h"
#include "wallet/SincerityGoldVC.h"
#include "wallet/TransactionDetails.h"
#include "wallet/WalletUi.h"
#include "wallet/WithdrawalVC.h"
#include "widgets/MyCell.h"

#include <QLabel>
#include <QPointer>

MyWalletVC::MyWalletVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MyWalletVC"));
}

void MyWalletVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setBackgroundColor(Look::backgroundGrey());
    // Item height is half the width divided by 1.25. With W = 375 each item is 187.5 × 150, so the
    // two rows need 300.
    m_gao = W * 0.5 / 1.25;
    TopBar::add(this, QStringLiteral("我的钱包"), [this]() { returnBtn(); });

    // Icons and titles are parallel lists indexed by grid item 0–3. Their order must match the
    // cases in didSelectItem.
    m_qbimgAry = {QStringLiteral("qbzhifubao"), QStringLiteral("qbweixin"), QStringLiteral("qbchengyijin"),
                  QStringLiteral("qbjilu")};
    m_qbTitery = {QStringLiteral("支付宝绑定"), QStringLiteral("微信绑定"), QStringLiteral("诚意金"),
                  QStringLiteral("交易明细")};

    // With W = 375 the band is 150 high and starts at 64, below the top bar, so the grid starts at
    // 214.
    const qreal bandHeight = W / 2.5;
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setAutoFillBackground(true);
    QPalette pal = m_bgView->palette();
    pal.setColor(QPalette::Window, Look::accentBlue());
    m_bgView->setPalette(pal);
    Geometry::setFrame(m_bgView, 0, 64, W, bandHeight);
    // The caption sits just above the band's middle and the 40-point balance just below it.
    // "00.00" stays until an answer arrives.
    QLabel *caption = WalletUi::label(m_bgView, QStringLiteral("余额(元)"), Qt::white, 16,
                                      QRectF(0, bandHeight / 2 - 20 - 11, W, 22), true);
    caption->setAlignment(Qt::AlignCenter);
    m_yuEMoney = WalletUi::label(m_bgView, QStringLiteral("00.00"), Qt::white, 40,
                                 QRectF(0, bandHeight / 2 - 5, W, 40));
    m_yuEMoney->setObjectName(QStringLiteral("yuEMoney"));
    m_yuEMoney->setAlignment(Qt::AlignCenter);

    m_collectionView = new GridView(this);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setItemSize(QSizeF(W / 2, m_gao));
    m_collectionView->setMinimumLineSpacing(0);
    m_collectionView->setMinimumInteritemSpacing(0);
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<MyCell>(QStringLiteral("QIANBAOCELL"));
    m_collectionView->setDataSource(this);
    // On a window too short for band, grid and button, the grid ends above the
    // button and scrolls.
    const qreal gridHeight = qMin(2 * m_gao, H - 44 - (bandHeight + 64));
    m_collectionView->setScrollEnabled(gridHeight < 2 * m_gao);
    Geometry::setFrame(m_collectionView, 0, bandHeight + 64, W, gridHeight);
    // The two divider lines are raised over the cells. One runs horizontally at m_gao, one
    // vertically at W / 2, and together they split the grid into four tiles.
    UIKongJian::addLineSV(m_collectionView->contentView(), Look::lineGrey(), QRectF(0, m_gao - 0.4, W, 0.8))->raise();
    UIKongJian::addLineSV(m_collectionView->contentView(), Look::lineGrey(), QRectF(W / 2 - 0.4, 0, 0.8, 2 * m_gao))
        ->raise();

    m_tiXian = UIKongJian::creatBtnTitle(QStringLiteral("提现"), QString(), QStringLiteral("btnhighLightImg"),
                                         Look::accentBlue(), Qt::white, 16);
    m_tiXian->setParent(this);
    m_tiXian->setObjectName(QStringLiteral("tiXian"));
    m_tiXian->setFont(Geometry::boldSystemFont(16));
    // The button is pinned to the last 44 points of the window; the grid height above leaves room
    // for it.
    Geometry::setFrame(m_tiXian, 0, H - 44, W, 44);
    connect(m_tiXian, &QAbstractButton::clicked, this, &MyWalletVC::tiXiaBtn);
}

void MyWalletVC::viewWillAppear()
{
    // Refetching on every appearance lets values changed on pushed screens show when the user
    // comes back.
    getInfoMsg();
}

void MyWalletVC::returnBtn()
{
    WalletUi::popScreen(this);
}

void MyWalletVC::getInfoMsg()
{
    HudNotice::showMessage(QStringLiteral("钱包信息..."));
    // Each handler below enables the screen again; on success this happens inside handleAccount.
    setEnabled(false);
    // A guarded pointer, so answers that arrive after the screen is gone do nothing with it.
    QPointer<MyWalletVC> self(this);
    NetworkRequestObj::ACCOUNTRequestWithURL(
        QStringLiteral("getAccount"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (self)
                self->handleAccount(model);
        },
        [self](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("钱包加载失败!"));
            // The notice is still hidden and the error shown even when the screen no longer
            // exists.
            if (!self)
                return;
            self->setEnabled(true);
            // The screen pops only while it is the top one, so a screen pushed in the meantime is
            // not removed.
            if (NavigationController *nav = self->navigationController(); nav && nav->topScreen() == self)
                nav->popScreen(true);
        },
        [self](const QString &) {
            // The third handler only hides the notice and enables the screen again.
            HudNotice::hideHUD();
            if (self)
                self->setEnabled(true);
        });
}

void MyWalletVC::handleAccount(const DataModel &model)
{
    HudNotice::hideHUD();
    setEnabled(true);
    // The four per-user values follow this answer: each one it does not hold is
    // removed. The store is written once, and only when a value changed.
    QVariantMap stored;
    // Each key starts mapped to an invalid QVariant. A later insert of the same key replaces that,
    // so only keys left unset stay empty.
    for (const char *suffix : {WalletKeys::chengYiJin, WalletKeys::yue, WalletKeys::zhiFuBao, WalletKeys::weiXin})
        stored.insert(WalletKeys::key(suffix), QVariant());

    // Record 0 is the account itself; records 1 and on are bound withdrawal accounts.
    const bool hasRecords = model.recordCount() > 0;
    // An empty answer locks the entries; a later answer with records opens them again.
    m_collectionView->setEnabled(hasRecords);
    m_tiXian->setEnabled(hasRecords);
    if (!hasRecords) {
        UserDefaults::standard().setObjects(stored);
        UIKongJian::showMessage(QStringLiteral("未获取到钱包信息..."));
        return;
    }

    m_yejfcyj = model.record(0);
    // The stored balance is the label's formatted text, so the user defaults and the screen show
    // the same string.
    const double balance = TextValue::doubleValue(TextValue::text(m_yejfcyj, QStringLiteral("balance")));
    m_yuEMoney->setText(WalletUi::money(balance));
    stored.insert(WalletKeys::key(WalletKeys::yue), m_yuEMoney->text());

    // Earnest money is stored in its raw JSON form, and only when it parses above zero. Zero or
    // unreadable text leaves the key empty.
    const QJsonValue earnest = m_yejfcyj.value(QStringLiteral("earnestmoney"));
    if (TextValue::doubleValue(TextValue::text(m_yejfcyj, QStringLiteral("earnestmoney"))) > 0)
        stored.insert(WalletKeys::key(WalletKeys::chengYiJin), WalletKeys::storable(earnest));

    // Both lists are rebuilt from scratch on each answer, so repeated appearances do not pile up
    // entries. The raw and the parsed lists share one order.
    m_zhanghaoAry = QJsonArray();
    m_dataAry.clear();
    for (int i = 1; i < model.recordCount(); ++i) {
        m_zhanghaoAry.append(model.successDataAry.at(i));
        m_dataAry.append(MyWalletModel::initWithDictionary(model.record(i)));
    }
    // A later record of the same type replaces an earlier one. A record with an empty account id
    // changes nothing. Example: type 1 "a" then type 1 "" leaves "a" stored.
    for (const MyWalletModel &m : std::as_const(m_dataAry)) {
        const int type = TextValue::intValue(m.type);
        if (type == 1 && !m.accountid.isEmpty())
            stored.insert(WalletKeys::key(WalletKeys::zhiFuBao), m.accountid);
        else if (type == 2 && !m.accountid.isEmpty())
            stored.insert(WalletKeys::key(WalletKeys::weiXin), m.accountid);
    }
    UserDefaults::standard().setObjects(stored);
    m_collectionView->reloadData();
}

int MyWalletVC::numberOfItems(const GridView *) const
{
    return 4;
}

GridCell *MyWalletVC::cellForItem(GridView *grid, int index)
{
    // The cast depends on "QIANBAOCELL" being registered as MyCell in viewDidLoad. value() gives
    // an empty string for an index outside the lists.
    auto *cell = static_cast<MyCell *>(grid->dequeueReusableCell(QStringLiteral("QIANBAOCELL"), index));
    cell->setObjectName(QStringLiteral("walletItem%1").arg(index));
    cell->tuBiaoImg()->setImageNamed(m_qbimgAry.value(index));
    cell->msgLabel()->setText(m_qbTitery.value(index));
    return cell;
}

void MyWalletVC::didSelectItem(GridView *grid, int index)
{
    grid->deselectItem(index);
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The name prefill of a bind form: the last bound account of its type.
    auto lastName = [this](int type, QString &name) {
        // With no accounts the name is cleared. Otherwise it changes only on a match, and the last
        // match wins. Example: type 1 "A", type 2 "B", type 1 "C" gives "C" for type 1; callers
        // pass an empty string, so no match leaves it empty.
        if (m_dataAry.isEmpty()) {
            name = QString();
            return;
        }
        for (const MyWalletModel &m : std::as_const(m_dataAry)) {
            if (TextValue::intValue(m.type) == type)
                name = m.accountname;
        }
    };
    switch (index) {
    case 0: {
        auto *vc = new BinDingZhiFuBaoVC;
        QString name;
        lastName(1, name);
        vc->setNamezhifubao(name);
        nav->pushScreen(vc, true);
        break;
    }
    case 1: {
        auto *vc = new BinDingWeiXinVC;
        QString name;
        lastName(2, name);
        vc->setNickName(name);
        nav->pushScreen(vc, true);
        break;
    }
    case 2:
        nav->pushScreen(new SincerityGoldVC, true);
        break;
    case 3:
        nav->pushScreen(new TransactionDetails, true);
        break;
    default:
        break;
    }
}

void MyWalletVC::tiXiaBtn()
{
    // The label holds "00.00" before any answer, which parses to 0 and is refused.
    const QString text = m_yuEMoney->text();
    // Written as a negated "> 0", so any value that is not above zero is refused, NaN included.
    if (!(TextValue::doubleValue(text) > 0)) {
        UIKongJian::showMessage(QStringLiteral("余额不足,无法提现!"));
        return;
    }
    auto *vc = new WithdrawalVC;
    vc->setYue(text);
    if (NavigationController *nav = navigationController())
        nav->pushScreen(vc, true);
}
