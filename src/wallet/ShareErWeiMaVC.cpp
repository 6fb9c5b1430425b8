/*
 * Builds the referral screen and fills it from the server in two steps. gettuigaungErweima asks
 * getShareWay for the share link and the QR picture's address, then loadPicture downloads that
 * picture into the square image view. eventFilter detects a long press on the picture with a
 * timer; the press opens an action sheet, and its save choice goes to the photo album. The share
 * button hands the stored link to ShareViewController, and the record button pushes ShareRecord.
 */
#include "wallet/ShareErWeiMaVC.h"

#include "jobdetail/ShareViewController.h"
#include "net/NetworkRequestObj.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Http.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/PhotoAlbum.h"
#include "platform/PictureDecoding.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/ShareRecord.h"
#include "wallet/WalletUi.h"

#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ShareErWeiMaVC::ShareErWeiMaVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ShareErWeiMaVC"));
}

ShareErWeiMaVC::~ShareErWeiMaVC()
{
    // Aborting makes a pending download finish with an error, which its handler drops without
    // touching this screen.
    if (m_pictureReply)
        m_pictureReply->abort();
}

void ShareErWeiMaVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    TopBar bar = TopBar::add(this, QStringLiteral("分享给好友"), [this]() { returnBtn(); });
    auto *record = new Button(bar.bar);
    record->setObjectName(QStringLiteral("yaoqingjiluBtn"));
    record->setTitle(QStringLiteral("邀请记录"));
    record->setTitleColor(Look::grey80());
    record->setFont(Geometry::systemFont(15));
    Geometry::setFrame(record, W - 85, 30, 85, 30);
    connect(record, &QAbstractButton::clicked, this, &ShareErWeiMaVC::yaoqingjilu);
    record->show();

    setBackgroundColor(Qt::white);
    // Both addresses start empty, so sharing before the server answers passes an empty link.
    m_tgmImgurl = QString();
    m_shareUrl = QString();

    m_yaoQiu = WalletUi::label(this,
                               QStringList{QStringLiteral("1、此二维码为您在本平台专属的分享二维码"),
                                           QStringLiteral("2、通过您的分享注册过来的商家或个人，您可获得他在平台内现金消费金额10%的奖励"),
                                           QStringLiteral("3、长按二维码可保存至手机")}
                                   .join(QLatin1Char('\n')),
                               Look::textGrey(), 14, QRectF(10, 64, W - 20, 90));
    m_yaoQiu->setObjectName(QStringLiteral("yaoQiu"));
    m_yaoQiu->setWordWrap(true);

    m_erweimaImg = new ImageView(this);
    m_erweimaImg->setObjectName(QStringLiteral("erweimaImg"));
    m_erweimaImg->setUserInteractionEnabled(true);
    m_erweimaImg->setContentMode(ImageView::ContentMode::AspectFit);
    // The QR square is W - 160 wide and high, starting at y 180. On a 375-point screen it is 215
    // points and ends at 395, and the share button below starts at W + 60 = 435.
    Geometry::setFrame(m_erweimaImg, 80, 180, W - 160, W - 160);
    // Presses and releases on the picture pass through eventFilter, which runs the long-press
    // timer.
    m_erweimaImg->installEventFilter(this);
    m_erweimaImg->show();

    Button *share = UIKongJian::creatBtnTitle(QStringLiteral("点击分享"), QString(), QStringLiteral("btnhighLightImg"),
                                              Look::accentBlue(), Qt::white, 16);
    share->setParent(this);
    share->setObjectName(QStringLiteral("shareBtn"));
    share->setCornerRadius(8);
    Geometry::setFrame(share, 20, W + 60, W - 40, 44);
    connect(share, &QAbstractButton::clicked, this, &ShareErWeiMaVC::sureBtn);
    share->show();

    gettuigaungErweima();
}

void ShareErWeiMaVC::returnBtn()
{
    WalletUi::popScreen(this);
}

void ShareErWeiMaVC::yaoqingjilu()
{
    if (NavigationController *nav = navigationController())
        nav->pushScreen(new ShareRecord, true);
}

void ShareErWeiMaVC::sureBtn()
{
    auto *sheet = new ShareViewController;
    sheet->setShareType(2);
    sheet->setZhuceUrl(m_shareUrl);
    presentScreen(sheet, false);
}

void ShareErWeiMaVC::gettuigaungErweima()
{
    HudNotice::showMessage(QStringLiteral("加载推广码"));
    QPointer<ShareErWeiMaVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getShareWay"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            HudNotice::hideHUD();
            // Only the first record is read; an empty answer leaves the link and the picture
            // empty. The HUD is hidden on each of the three outcomes.
            if (!self || model.recordCount() == 0)
                return;
            const QJsonObject record = model.record(0);
            self->m_shareUrl = TextValue::text(record, QStringLiteral("shareUrl"));
            self->m_tgmImgurl = TextValue::text(record, QStringLiteral("QRcodeUrl"));
            self->loadPicture();
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            UIKongJian::showMessage(msg);
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

bool ShareErWeiMaVC::isFetchable(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void ShareErWeiMaVC::loadPicture()
{
    // A new load replaces any pending one, so only the latest address's picture can land in the
    // view.
    if (m_pictureReply)
        m_pictureReply->abort();
    if (!isFetchable(m_tgmImgurl))
        return;
    // Fetched without blocking the screen, and given up after a while.
    QNetworkRequest request{QUrl(m_tgmImgurl)};
    // The transfer is given up after 15000 ms without data.
    request.setTransferTimeout(pictureTimeoutMs);
    QNetworkReply *reply = Http::manager().get(request);
    m_pictureReply = reply;
    QPointer<ShareErWeiMaVC> self(this);
    connect(reply, &QNetworkReply::finished, this, [self, reply]() {
        // Scheduled for deletion on every path, the early returns below included.
        reply->deleteLater();
        if (!self || reply->error() != QNetworkReply::NoError)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0, where no HTTP status was reported, is let through. Otherwise only 200 to 299
        // is accepted, so a 404 body is never decoded.
        if (status != 0 && (status < 200 || status > 299))
            return;
        const QImage image = pictures::decode(reply->readAll());
        // A body that does not decode to a picture leaves the previous picture in place.
        if (!image.isNull())
            self->m_erweimaImg->setImage(image);
    });
}

bool ShareErWeiMaVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_erweimaImg) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press restarts the 600 ms timer and a release cancels it, so only a hold of at
            // least 600 ms reaches handleLongPress. Both events are consumed and go no further.
            m_pressTimer.cancel();
            m_pressTimer = Scheduler::after(this, longPressMs, [this]() { handleLongPress(); });
            return true;
        case QEvent::MouseButtonRelease:
            m_pressTimer.cancel();
            return true;
        default:
            break;
        }
    }
    return Screen::eventFilter(watched, event);
}

void ShareErWeiMaVC::handleLongPress()
{
    QPointer<ShareErWeiMaVC> self(this);
    // The sheet takes its cancel first and shows it at the bottom; the choice is
    // answered as the save's index 0 and the cancel's 1.
    AlertView::showActionSheet(QString(), {QStringLiteral("取消"), QStringLiteral("保存图片到相册")}, [self](int index) {
        if (self)
            self->actionSheetClicked(index == 1 ? 0 : 1);
    });
}

void ShareErWeiMaVC::actionSheetClicked(int buttonIndex)
{
    // Any index other than 0, cancel included, does nothing.
    if (buttonIndex != 0)
        return;
    // With no picture there is nothing to save.
    PhotoAlbum::saveImage(m_erweimaImg->image(), this, [](bool saved) {
        UIKongJian::showMessage(saved ? QStringLiteral("保存成功") : QStringLiteral("保存失败!"));
    });
}
