/*
 * Runs the earnest-money payment screen. viewDidLoad sets up the two channels with the first one
 * chosen, the summary texts and a non-scrolling two-section table. Tapping a channel button calls
 * ClickChoose, which marks exactly that channel and stores its index in m_way. ClickSure passes
 * the matching channel code to threeWayPay. That method chains two requests, first the order and
 * then a charge for its code, and hands the charge to the payment kit. A success adds 50 to the
 * stored earnest money and returns after two seconds.
 */
#include "wallet/PayVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/PaymentKit.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/PayVCCell.h"
#include "wallet/WalletUi.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

namespace {

// A summary row: the title on the left, the value on the right.
class SummaryCell final : public TableViewCell
{
public:
    // Grey title on the left, black right-aligned value, and no selection highlight.
    SummaryCell()
    {
        m_title = WalletUi::label(contentView(), QString(), Look::grey80(), 15, QRectF());
        m_title->setObjectName(QStringLiteral("textLabel"));
        m_value = WalletUi::label(contentView(), QString(), Qt::black, 14, QRectF());
        m_value->setObjectName(QStringLiteral("detailTextLabel"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setSelectionStyle(SelectionStyle::None);
    }
    void fill(const QString &title, const QString &value)
    {
        m_title->setText(title);
        m_value->setText(value);
    }

protected:
    // Each label takes half the width, with a 15-point outer margin. With a width of 375 the title
    // spans 15–187.5 and the value 187.5–360.
    void layoutSubviews() override
    {
        const QRectF f = Geometry::frame(contentView());
        Geometry::setFrame(m_title, 15, 0, f.width() / 2 - 15, f.height());
        Geometry::setFrame(m_value, f.width() / 2, 0, f.width() / 2 - 15, f.height());
    }

private:
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
};

// Indexed by m_way: 0 is Alipay, 1 is WeChat. The order must match m_payArray.
const QString channelCodes[] = {QStringLiteral("alipay"), QStringLiteral("wx")};

}  // namespace

PayVC::PayVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("PayVC"));
}

void PayVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    // Index 0 matches the first channel, whose state is "1", so Alipay starts chosen.
    m_way = 0;
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("支付"), [this]() { returnBtn(); });

    m_payArray = {PayVCClass::initWithDictionary({{QStringLiteral("Logo"), QStringLiteral("alipay")},
                                                  {QStringLiteral("mainTitle"), QStringLiteral("支付宝")},
                                                  {QStringLiteral("viceTitle"), QStringLiteral("推荐支付宝用户使用")},
                                                  {QStringLiteral("state"), QStringLiteral("1")}}),
                  PayVCClass::initWithDictionary({{QStringLiteral("Logo"), QStringLiteral("wxpaylogo")},
                                                  {QStringLiteral("mainTitle"), QStringLiteral("微信支付")},
                                                  {QStringLiteral("viceTitle"), QStringLiteral("推荐有微信客户端的用户使用")},
                                                  {QStringLiteral("state"), QStringLiteral("0")}})};
    // Labels and values of the three summary rows, paired by row index. The "50.00" here is only
    // shown; the request sends its own fixed "50".
    m_ary1 = {QStringLiteral("交易内容:"), QStringLiteral("交易类型:"), QStringLiteral("交易额(元):")};
    m_ary2 = {QStringLiteral("充值诚意金"), QStringLiteral("充值"), QStringLiteral("50.00")};

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setScrollEnabled(false);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerClass<SummaryCell>(QStringLiteral("Cell1"));
    m_tableView->registerClass<PayVCCell>(QStringLiteral("Cell2"));
    m_tableView->setDataSource(this);
    // Scrolling is off, so the 292-point frame must hold all rows. The confirm button sits 26
    // points below the table.
    Geometry::setFrame(m_tableView, 0, 64, W, 292);
    m_tableView->show();

    m_sureBtn = WalletUi::mainButton(this, QStringLiteral("确认支付"), QRectF(20, 64 + 292 + 26, W - 40, 44),
                                     QStringLiteral("sureBtn"));
    connect(m_sureBtn, &QAbstractButton::clicked, this, &PayVC::ClickSure);
    m_tableView->reloadData();
}

void PayVC::returnBtn()
{
    WalletUi::popScreen(this);
}

int PayVC::numberOfSections(const TableView *) const
{
    return 2;
}

int PayVC::numberOfRows(const TableView *, int section) const
{
    // Section 0 holds the three summary rows, section 1 the two channels.
    return section == 1 ? 2 : 3;
}

qreal PayVC::heightForRow(const TableView *, const IndexPath &path) const
{
    return path.section == 0 ? 40 : 70;
}

QWidget *PayVC::viewForHeader(TableView *, int section)
{
    // Only the channel section gets a header widget; the other headers stay empty.
    if (section != 1)
        return nullptr;
    auto *header = new QWidget;
    WalletUi::label(header, QStringLiteral("请选择支付方式:"), Look::grey80(), 15, QRectF(15, 7, 200, 16));
    return header;
}

qreal PayVC::heightForHeader(const TableView *, int section) const
{
    return section == 1 ? 30 : 1;
}

qreal PayVC::heightForFooter(const TableView *, int) const
{
    return 1;
}

TableViewCell *PayVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (path.section == 0) {
        auto *cell = static_cast<SummaryCell *>(table->dequeueReusableCell(QStringLiteral("Cell1"), path));
        // value() yields an empty string for a row outside the lists.
        cell->fill(m_ary1.value(path.row), m_ary2.value(path.row));
        return cell;
    }
    auto *cell = static_cast<PayVCCell *>(table->dequeueReusableCell(QStringLiteral("Cell2"), path));
    cell->setObjectName(QStringLiteral("payCell%1").arg(path.row));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    Button *button = cell->selectWayBtn();
    // Cells are reused. Dropping the button's earlier connections to this screen keeps a reused
    // cell from calling ClickChoose for an old row as well as the new one.
    button->disconnect(this);
    // The row is captured by value at setup time and becomes the channel index.
    const int tag = path.row;
    connect(button, &QAbstractButton::clicked, this, [this, tag]() { ClickChoose(tag); });
    cell->setPayClass(m_payArray.value(path.row));
    return cell;
}

void PayVC::ClickChoose(int tag)
{
    // An index outside the channel list is ignored.
    if (tag < 0 || tag >= m_payArray.size())
        return;
    // All channels are cleared before one is set, so exactly one has "1". The reload redraws the
    // check marks.
    for (PayVCClass &c : m_payArray)
        c.YESORNO = QStringLiteral("0");
    m_payArray[tag].YESORNO = QStringLiteral("1");
    m_way = tag;
    m_tableView->reloadData();
}

void PayVC::ClickSure()
{
    // When the guard on the confirm button refuses, nothing is sent.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // Only 0 and 1 index channelCodes; any other value sends nothing.
    if (m_way == 0 || m_way == 1)
        threeWayPay(channelCodes[m_way]);
}

void PayVC::threeWayPay(const QString &channel)
{
    const QString userId = UIKongJian::huoquUserid();
    QPointer<PayVC> self(this);
    HudNotice::showMessage(QStringLiteral("生成单号..."));
    // The first request creates the order: fixed price and amount "50", type "2", plus the chosen
    // channel.
    NetworkRequestObj::URLRequeset(
        QStringLiteral("studentOrder.h8?reqCode=save"),
        {{QStringLiteral("userid"), userId},
         {QStringLiteral("price"), QStringLiteral("50")},
         {QStringLiteral("type"), QStringLiteral("2")},
         {QStringLiteral("amount"), QStringLiteral("50")},
         {QStringLiteral("channel"), channel}},
        [self, userId, channel](const DataModel &order) {
            // An answer without records ends the chain with no message.
            if (order.recordCount() == 0)
                return;
            const QJsonObject record = order.record(0);
            // The order's amount is sent in hundredths with two decimals. Example: "50" becomes
            // 5000.00.
            const double amount = TextValue::doubleValue(TextValue::text(record, QStringLiteral("amount")));
            const QString orderCode = TextValue::text(record, QStringLiteral("ordercode"));
            if (orderCode.isEmpty()) {
                UIKongJian::showMessage(QStringLiteral("获取的单号为空,请重试"));
                return;
            }
            // The second request asks for a charge on the order code just received.
            NetworkRequestObj::URLRequeset(
                QStringLiteral("pingpay.h8?reqCode=pingpay"),
                {{QStringLiteral("userid"), userId},
                 {QStringLiteral("body"), QStringLiteral("诚意金充值")},
                 {QStringLiteral("subject"), QStringLiteral("诚意金充值") + userId},
                 {QStringLiteral("channel"), channel},
                 {QStringLiteral("amount"), QString::asprintf("%.2f", amount * 100.0)},
                 {QStringLiteral("order_no"), orderCode},
                 {QStringLiteral("order_type"), QStringLiteral("studentOrder")}},
                [self, userId](const DataModel &charge) {
                    // Without a charge there is nothing to pay.
                    if (charge.recordCount() == 0 || !charge.successDataAry.at(0).isObject())
                        return;
                    // The charge object goes to the payment kit with this screen and the return
                    // scheme.
                    PaymentKit::instance().createPayment(
                        charge.record(0), self.data(), QStringLiteral("tembrook"),
                        // The payment lasts until the sheet has answered.
                        [self, userId, sending = SendGuard::current()](const QString &result, const QJsonObject &) {
                            if (result != QLatin1String("success")) {
                                UIKongJian::showMessage(QStringLiteral("充值失败或已取消"));
                                return;
                            }
                            HudNotice::showSuccess(QStringLiteral("充值成功"));
                            // The stored earnest money sits under the user id followed by the
                            // earnest-money suffix.
                            const QString key = userId + QString::fromLatin1(WalletKeys::chengYiJin);
                            const QVariant stored = UIKongJian::takeDataForUesrdefaults(key);
                            // The fixed 50 is added to the previous value, or to 0 when none is
                            // stored. Example: a stored 30 saves the formatted 80.
                            const double before = stored.isValid() ? WalletKeys::amount(WalletKeys::chengYiJin) : 0;
                            UIKongJian::saveDataForUesrdefaults(WalletUi::money(before + 50), key);
                            // After 2000 ms the screen returns. The captured guard lives until
                            // then.
                            if (self)
                                Scheduler::after(self.data(), 2000, [self, sending]() { self->returnBtn(); });
                        });
                },
                [](const QString &msg) { UIKongJian::showMessage(msg); });
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); });
}
