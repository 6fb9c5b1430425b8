// Wallet and payment operations of the demo world: tables "walletAccounts"
// (balance, earnest money and points of each student), "boundAccounts" (the
// withdrawal accounts), "trades" (transactions, newest first) and "invites"
// (who registered through whose referral), "walletOrders" and "walletCharges"
// (earnest-money orders and their charges, paid once the provider says so).
#include "DemoService.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace {

// Names of the tables shared by every handler below.
const QString accounts = QStringLiteral("walletAccounts");
const QString bound = QStringLiteral("boundAccounts");
const QString trades = QStringLiteral("trades");
const QString invites = QStringLiteral("invites");
const QString orders = QStringLiteral("walletOrders");
const QString charges = QStringLiteral("walletCharges");

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

double number(const QJsonObject &record, const QString &key)
{
    // A missing value or a non-numeric text gives 0.
    return record.value(key).toVariant().toDouble();
}

// Money in cents, so sums stay exact.
qint64 cents(double yuan)
{
    // Rounds to the nearest cent: 0.29 yuan times 100 is 28.999999999999996 as a double, and
    // llround gives 29 where truncation would give 28.
    return qint64(std::llround(yuan * 100.0));
}

// A money text: a positive amount with at most two decimals; -1 otherwise.
qint64 parseAmount(const QString &amount)
{
    // Digits with an optional point followed by one or two decimals, after trimming: "5", "5.5"
    // and "0.01" match; ".5", "5.", "-5" and "1e3" do not. "0" and "0.00" match but give 0 cents
    // and are refused below.
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d{1,2})?$"));
    if (!pattern.match(amount.trimmed()).hasMatch())
        return -1;
    const qint64 value = cents(amount.trimmed().toDouble());
    return value > 0 ? value : -1;
}

// The student's account row, created empty for a known student without one; -1 for a stranger.
int accountRow(DemoService &s, const QString &userId)
{
    const int i = s.find(accounts, QStringLiteral("userid"), userId);
    // An existing account wins outright; an empty id never gets a new account and returns whatever
    // the lookup found.
    if (i >= 0 || userId.isEmpty())
        return i;
    if (s.find(QStringLiteral("students"), QStringLiteral("userid"), userId) < 0)
        return -1;
    // A known student's account is created on first use with balance, earnest money and points all
    // zero; appending makes it the last row.
    s.table(accounts).append(QJsonObject{{QStringLiteral("userid"), userId},
                                         {QStringLiteral("balance"), 0},
                                         {QStringLiteral("earnestmoney"), 0},
                                         {QStringLiteral("points"), 0}});
    return int(s.table(accounts).size()) - 1;
}

void setMoney(DemoService &s, int row, const QString &key, qint64 valueCents)
{
    // The row is copied, changed and replaced in the table; the value is stored in yuan, e.g. 1250
    // cents as 12.5.
    QJsonObject account = s.table(accounts).at(row).toObject();
    account.insert(key, double(valueCents) / 100.0);
    s.table(accounts).replace(row, account);
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString newCode(DemoService &s, const QString &prefix, const QString &table)
{
    // Prefix, local time to the second, then the table's size plus one padded to four digits, e.g.
    // prefix W with 6 trades gives W, the time and "0007". Two codes made in the same second
    // differ only when the table grew in between.
    return prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral("%1").arg(s.table(table).size() + 1, 4, 10, QLatin1Char('0'));
}

// A new transaction goes first: the list is kept newest first.
void addTrade(DemoService &s, const QString &userId, qint64 amountCents, const QString &name, const QString &way,
              const QString &code, const QString &type, const QString &state)
{
    // The amount is stored as text with two decimals, e.g. 1250 cents as "12.50", unlike the
    // account's numeric values; prepending keeps getTradeDetails' output newest first without
    // sorting.
    s.table(trades).prepend(QJsonObject{{QStringLiteral("userid"), userId},
                                        {QStringLiteral("amounts"), QString::number(double(amountCents) / 100.0, 'f', 2)},
                                        {QStringLiteral("tradename"), name},
                                        {QStringLiteral("isdelete"), QStringLiteral("0")},
                                        {QStringLiteral("tradeway"), way},
                                        {QStringLiteral("ordercode"), code},
                                        {QStringLiteral("tradetime"), now()},
                                        {QStringLiteral("tradetype"), type},
                                        {QStringLiteral("tradestate"), state}});
}

// The QR code of a text as a PNG: black modules on white, eight pixels each.
QByteArray qrPng(const QString &content)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(2);
    // Width and height 0 leave the matrix size to the encoder.
    const ZXing::BitMatrix matrix = writer.encode(content.toStdString(), 0, 0);
    // Each module becomes an 8 by 8 block, so a 25-module matrix gives a 200-pixel square.
    const int scale = 8;
    QImage image(matrix.width() * scale, matrix.height() * scale, QImage::Format_Grayscale8);
    // Starts all white, so only dark modules are painted.
    image.fill(255);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (!matrix.get(x, y))
                continue;
            // Grayscale8 has one byte per pixel, so each of the block's eight rows is filled with
            // eight zero bytes starting at x times 8.
            for (int dy = 0; dy < scale; ++dy)
                std::fill_n(image.scanLine(y * scale + dy) + x * scale, scale, uchar(0));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// 128 random bits as hexadecimal text.
QString randomToken()
{
    quint32 words[4];
    // Four 32-bit words from the system generator make 16 bytes, which hex-encode to 32
    // characters.
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

QString shareLink(DemoService &s, const QString &userId)
{
    // The id is percent-encoded so it cannot break the query; the link opens the referral page
    // served by installShareOperations.
    return s.baseUrl() + QStringLiteral("/share/register.html?referrer=") + QString::fromLatin1(QUrl::toPercentEncoding(userId));
}

}  // namespace

void installWalletOperations(DemoService &service)
{
    const QString account = QStringLiteral("studentAccount");
    const QString user = QStringLiteral("studentUser");

    // Record 0: the account; then one record per bound withdrawal account.
    service.addOperation(account, QStringLiteral("getAccount"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // Creates the account on the first query for a known student, so such a student always
        // gets the summary record first; points are not included.
        const int row = accountRow(s, userId);
        if (row < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QJsonObject a = s.table(accounts).at(row).toObject();
        QJsonArray records{QJsonObject{{QStringLiteral("balance"), a.value(QStringLiteral("balance"))},
                                       {QStringLiteral("earnestmoney"), a.value(QStringLiteral("earnestmoney"))}}};
        // The user's bound accounts follow as stored, one per type.
        for (const QJsonValue &b : s.table(bound)) {
            if (text(b.toObject(), QStringLiteral("userid")) == userId)
                records.append(b);
        }
        return ServiceReply::ok(records);
    });

    // One account of each type: binding again replaces it.
    service.addOperation(account, QStringLiteral("bindingAccount"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString type = r.field(QStringLiteral("type"));
        const QString accountId = r.field(QStringLiteral("accountid")).trimmed();
        const QString name = r.field(QStringLiteral("accountname")).trimmed();
        // Checked before the fields, so this also creates the wallet account of a known student.
        if (accountRow(s, userId) < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // Only types 1 and 2 are accepted; the withdrawal names type 1 as Alipay and any other as
        // WeChat.
        if ((type != QLatin1String("1") && type != QLatin1String("2")) || accountId.isEmpty() || name.isEmpty())
            return ServiceReply::refused(QStringLiteral("账号信息不完整"));
        QJsonArray &rows = s.table(bound);
        const QJsonObject record{{QStringLiteral("userid"), userId},
                                 {QStringLiteral("type"), type},
                                 {QStringLiteral("accountid"), accountId},
                                 {QStringLiteral("accountname"), name}};
        // Replacing the user's account of the same type keeps one account per type; a new type is
        // appended.
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject b = rows.at(i).toObject();
            if (text(b, QStringLiteral("userid")) == userId && text(b, QStringLiteral("type")) == type) {
                rows.replace(i, record);
                return ServiceReply::ok({}, QStringLiteral("绑定成功"));
            }
        }
        rows.append(record);
        return ServiceReply::ok({}, QStringLiteral("绑定成功"));
    });

    // A withdrawal to a bound account: the balance drops at once, the transfer is pending.
    service.addOperation(QStringLiteral("studentWithdraw"), QStringLiteral("save"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString channel = r.field(QStringLiteral("channel"));
        const int row = accountRow(s, userId);
        if (row < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // Checks run in order: user, amount, a bound account of the requested channel, then the
        // balance.
        const qint64 amount = parseAmount(r.field(QStringLiteral("amount")));
        if (amount < 0)
            return ServiceReply::refused(QStringLiteral("金额有误"));
        bool hasAccount = false;
        for (const QJsonValue &b : s.table(bound)) {
            const QJsonObject o = b.toObject();
            // The channel must equal the type of one of the user's bound accounts, so only 1 or 2
            // can pass.
            hasAccount = hasAccount || (text(o, QStringLiteral("userid")) == userId && text(o, QStringLiteral("type")) == channel);
        }
        if (!hasAccount)
            return ServiceReply::refused(QStringLiteral("未绑定提现账号"));
        // Compared in cents: a balance of 12.5 and an amount of "10.00" leave 250 cents, stored as
        // 2.5.
        const qint64 balance = cents(number(s.table(accounts).at(row).toObject(), QStringLiteral("balance")));
        if (amount > balance)
            return ServiceReply::refused(QStringLiteral("余额不足"));
        // The balance drops at once; newCode is evaluated before the trade is prepended, so its
        // counter is the previous trade count plus one.
        setMoney(s, row, QStringLiteral("balance"), balance - amount);
        addTrade(s, userId, amount, channel == QLatin1String("1") ? QStringLiteral("提现到支付宝") : QStringLiteral("提现到微信"),
                 channel, newCode(s, QStringLiteral("W"), trades), QStringLiteral("2"), QStringLiteral("0"));
        return ServiceReply::ok({}, QStringLiteral("申请成功"));
    });

    // The earnest money (or part of it) moves to the balance.
    service.addOperation(QStringLiteral("studentWithdraw"), QStringLiteral("etob"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const int row = accountRow(s, userId);
        if (row < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // A malformed amount gives -1, so it is refused with the same message as an amount above
        // the earnest money.
        const qint64 amount = parseAmount(r.field(QStringLiteral("amount")));
        // a is read once; the first setMoney changes only earnestmoney, so a's balance is still
        // current for the second. Earnest 50 and amount "20" leave earnest 30 and add 20 to the
        // balance.
        const QJsonObject a = s.table(accounts).at(row).toObject();
        const qint64 earnest = cents(number(a, QStringLiteral("earnestmoney")));
        if (amount < 0 || amount > earnest)
            return ServiceReply::refused(QStringLiteral("诚意金不足"));
        setMoney(s, row, QStringLiteral("earnestmoney"), earnest - amount);
        setMoney(s, row, QStringLiteral("balance"), cents(number(a, QStringLiteral("balance"))) + amount);
        addTrade(s, userId, amount, QStringLiteral("诚意金转入余额"), QStringLiteral("3"), newCode(s, QStringLiteral("E"), trades),
                 QStringLiteral("1"), QStringLiteral("1"));
        return ServiceReply::ok({}, QStringLiteral("提现成功"));
    });

    // An earnest-money order: the service sets the amount (50 yuan).
    service.addOperation(QStringLiteral("studentOrder"), QStringLiteral("save"), [](DemoService &s, const RecordedRequest &r) {
        // The request carries no amount; every order is 50 yuan, unpaid, for channel "alipay" or
        // "wx".
        const QString userId = r.field(QStringLiteral("userid"));
        const QString channel = r.field(QStringLiteral("channel"));
        if (accountRow(s, userId) < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        if (channel != QLatin1String("alipay") && channel != QLatin1String("wx"))
            return ServiceReply::refused(QStringLiteral("不支持的支付方式"));
        const QString code = newCode(s, QStringLiteral("O"), orders);
        s.table(orders).append(QJsonObject{{QStringLiteral("ordercode"), code},
                                           {QStringLiteral("userid"), userId},
                                           {QStringLiteral("amount"), 50},
                                           {QStringLiteral("channel"), channel},
                                           {QStringLiteral("paid"), false}});
        return ServiceReply::ok({QJsonObject{{QStringLiteral("amount"), 50}, {QStringLiteral("ordercode"), code}}});
    });

    // The charge for an order, not paid yet. Its credential tells the desktop
    // payment sheet, which stands in for the payment provider, where to report the
    // payment ("webhook" below) and with what token, known only to whoever was
    // given the charge.
    service.addOperation(QStringLiteral("pingpay"), QStringLiteral("pingpay"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // An order of another user gets the same refusal as a missing one, so order codes of
        // others are not confirmed.
        const int orderIndex = s.find(orders, QStringLiteral("ordercode"), r.field(QStringLiteral("order_no")));
        if (orderIndex < 0)
            return ServiceReply::refused(QStringLiteral("订单不存在"));
        QJsonObject order = s.table(orders).at(orderIndex).toObject();
        if (text(order, QStringLiteral("userid")) != userId)
            return ServiceReply::refused(QStringLiteral("订单不存在"));
        if (order.value(QStringLiteral("paid")).toBool())
            return ServiceReply::refused(QStringLiteral("订单已支付"));
        // The amount is read in cents: for the 50-yuan order it must be 5000, since cents(50) is
        // 5000; "50" or a non-number is refused.
        const qint64 fen = std::llround(r.field(QStringLiteral("amount")).toDouble());
        if (fen != cents(number(order, QStringLiteral("amount"))))
            return ServiceReply::refused(QStringLiteral("金额与订单不符"));
        // Numbered by the charge count, "ch_demo_1" first; asking again for the same unpaid order
        // adds another charge with its own token.
        const QString chargeId = QStringLiteral("ch_demo_%1").arg(s.table(charges).size() + 1);
        // The token is stored with the charge and returned only in this reply, so the webhook can
        // tell a notice from the holder of this charge.
        const QJsonObject desktop{{QStringLiteral("notify_url"), s.baseUrl() + QStringLiteral("/student/pingpay.h8?reqCode=webhook")},
                                  {QStringLiteral("token"), randomToken()}};
        const QJsonObject charge{{QStringLiteral("id"), chargeId},
                                 {QStringLiteral("object"), QStringLiteral("charge")},
                                 {QStringLiteral("order_no"), text(order, QStringLiteral("ordercode"))},
                                 {QStringLiteral("amount"), fen},
                                 {QStringLiteral("channel"), r.field(QStringLiteral("channel"))},
                                 {QStringLiteral("currency"), QStringLiteral("cny")},
                                 {QStringLiteral("subject"), r.field(QStringLiteral("subject"))},
                                 {QStringLiteral("body"), r.field(QStringLiteral("body"))},
                                 {QStringLiteral("paid"), false},
                                 {QStringLiteral("livemode"), false},
                                 {QStringLiteral("credential"), QJsonObject{{QStringLiteral("object"), QStringLiteral("credential")},
                                                                            {QStringLiteral("desktop"), desktop}}}};
        s.table(charges).append(charge);
        return ServiceReply::ok({charge});
    });

    // The payment provider's notice that a charge was paid: the charge and its order
    // become paid and the earnest money is credited, once however often it comes.
    service.addOperation(QStringLiteral("pingpay"), QStringLiteral("webhook"), [](DemoService &s, const RecordedRequest &r) {
        // Answers with raw HTTP statuses: 404 for an unknown charge or order, 403 for a missing or
        // wrong token, 409 when the order cannot be paid.
        const int chargeIndex = s.find(charges, QStringLiteral("id"), r.field(QStringLiteral("charge")));
        if (chargeIndex < 0)
            return ServiceReply::raw(404, "no such charge", "text/plain");
        QJsonObject charge = s.table(charges).at(chargeIndex).toObject();
        const QString token = charge.value(QStringLiteral("credential")).toObject().value(QStringLiteral("desktop")).toObject()
                                  .value(QStringLiteral("token")).toString();
        // A charge whose stored token is empty gets 403 whatever the notice carries.
        if (token.isEmpty() || r.field(QStringLiteral("token")) != token)
            return ServiceReply::raw(403, "not this charge's notice", "text/plain");
        const QJsonObject paid{{QStringLiteral("id"), text(charge, QStringLiteral("id"))}, {QStringLiteral("paid"), true}};
        // A repeated notice for a paid charge gets the same success reply without crediting again.
        if (charge.value(QStringLiteral("paid")).toBool())
            return ServiceReply::json(paid);
        const int orderIndex = s.find(orders, QStringLiteral("ordercode"), text(charge, QStringLiteral("order_no")));
        if (orderIndex < 0)
            return ServiceReply::raw(404, "no such order", "text/plain");
        QJsonObject order = s.table(orders).at(orderIndex).toObject();
        const QString userId = text(order, QStringLiteral("userid"));
        const int row = accountRow(s, userId);
        // An order already paid through another charge gets 409, so several charges of one order
        // credit it once.
        if (order.value(QStringLiteral("paid")).toBool() || row < 0)
            return ServiceReply::raw(409, "the order cannot be paid", "text/plain");
        // Charge, order and account change within one request, so answer saves them together.
        charge.insert(QStringLiteral("paid"), true);
        s.table(charges).replace(chargeIndex, charge);
        order.insert(QStringLiteral("paid"), true);
        s.table(orders).replace(orderIndex, order);
        // Stored in cents: earnest 0 plus 5000 gives 50 yuan.
        const qint64 fen = charge.value(QStringLiteral("amount")).toInteger();
        const QJsonObject a = s.table(accounts).at(row).toObject();
        setMoney(s, row, QStringLiteral("earnestmoney"), cents(number(a, QStringLiteral("earnestmoney"))) + fen);
        // The trade's way is 2 for channel "wx" and 1 for any other channel.
        addTrade(s, userId, fen, QStringLiteral("充值诚意金"),
                 text(charge, QStringLiteral("channel")) == QLatin1String("wx") ? QStringLiteral("2") : QStringLiteral("1"),
                 text(order, QStringLiteral("ordercode")), QStringLiteral("2"), QStringLiteral("1"));
        return ServiceReply::json(paid);
    });

    // Transactions, newest first; with a search, those of one direction between two days.
    service.addOperation(user, QStringLiteral("getTradeDetails"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString start = r.field(QStringLiteral("startTime"));
        const QString end = r.field(QStringLiteral("endTime"));
        const QString type = r.field(QStringLiteral("tradetype"));
        QJsonArray found;
        for (const QJsonValue &t : s.table(trades)) {
            const QJsonObject o = t.toObject();
            if (text(o, QStringLiteral("userid")) != userId)
                continue;
            // Days compare as text: the first ten characters, yyyy-MM-dd, against the bounds, so
            // both bounds are inclusive and must use that format; an empty bound or type is no
            // filter.
            const QString day = text(o, QStringLiteral("tradetime")).left(10);
            if (!start.isEmpty() && day < start)
                continue;
            if (!end.isEmpty() && day > end)
                continue;
            if (!type.isEmpty() && text(o, QStringLiteral("tradetype")) != type)
                continue;
            found.append(o);
        }
        return ServiceReply::ok(found);
    });

    service.addOperation(user, QStringLiteral("getShareWay"), [](DemoService &s, const RecordedRequest &r) {
        // The QR address calls getShareQRCode through the same service path, with the id encoded
        // by QUrlQuery.
        const QString userId = r.field(QStringLiteral("userid"));
        if (s.find(QStringLiteral("students"), QStringLiteral("userid"), userId) < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("reqCode"), QStringLiteral("getShareQRCode"));
        query.addQueryItem(QStringLiteral("userid"), userId);
        return ServiceReply::ok({QJsonObject{
            {QStringLiteral("shareUrl"), shareLink(s, userId)},
            {QStringLiteral("QRcodeUrl"), s.baseUrl() + QStringLiteral("/student/studentUser.h8?") + query.toString(QUrl::FullyEncoded)}}});
    });

    // The referral QR picture (fetched with GET, the user id in the address).
    service.addOperation(user, QStringLiteral("getShareQRCode"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // The reply is a picture, so an unknown user gets a plain 404 rather than a refusal.
        if (s.find(QStringLiteral("students"), QStringLiteral("userid"), userId) < 0)
            return ServiceReply::raw(404, "not found", "text/plain");
        return ServiceReply::raw(200, qrPng(shareLink(s, userId)), "image/png");
    });

    service.addOperation(user, QStringLiteral("getInviteRecord"), [](DemoService &s, const RecordedRequest &r) {
        // The referrer is not checked against the students; records match by text, so an empty
        // referrer matches records that have none.
        const QString referrer = r.field(QStringLiteral("referrer"));
        QJsonArray found;
        for (const QJsonValue &i : s.table(invites)) {
            if (text(i.toObject(), QStringLiteral("referrer")) == referrer)
                found.append(i);
        }
        return ServiceReply::ok(found);
    });
}
