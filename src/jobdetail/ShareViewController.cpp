/*
 * Builds and runs the share sheet. viewDidLoad prepares the content for the chosen share type,
 * lays a full-screen veil over the screen with the panel just below the bottom edge, and after a
 * short delay slides the panel up while the veil darkens. Each target button passes its tag to
 * ClickShare, which maps the tag to a share-kit platform and shares the prepared parameters. The
 * kit's report, the cancel button and a tap outside all call removeSelfAction, which slides the
 * panel out and dismisses the sheet once. One animation handle is shared, so each new slide
 * cancels the one running.
 */
#include "jobdetail/ShareViewController.h"

#include "jobdetail/ShareButton.h"
#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Images.h"
#include "platform/SheetVeil.h"
#include "util/UIKongJian.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QUrlQuery>

namespace {

// One share target: the tag its button carries, its picture name, its shown name and the share-kit
// platform it maps to.
struct Target
{
    int tag;
    const char *image;
    const char *title;
    ShareKit::Platform platform;
};

// The order here is the left-to-right order of the buttons. Tags need to be distinct because
// platformForTag returns the first match.
const Target targets[] = {
    {1000, "qq", "QQ", ShareKit::Platform::QQFriends},
    {1001, "qqkongjian", "QQ空间", ShareKit::Platform::QZone},
    {1002, "weixin", "微信", ShareKit::Platform::WeChatChat},
    {1003, "pengyouquan", "朋友圈", ShareKit::Platform::WeChatMoments},
};

const QString referralText =
    QStringLiteral("我在玩Plok,里面有自由职业、公益、兼职、实习、推广等等,我们一起来吧");
const QString slogan = QStringLiteral("课余时间的好帮手");

// The picture used when a job has no logo and for every referral share, resolved against the
// service host.
QUrl defaultPicture()
{
    return ServiceConfig::hostUrl(QStringLiteral("/images/ht-qgzximg/logo1.png"));
}

// The service's page for a shared job. The values are percent-encoded as a whole
// so that nothing in them can add or change a parameter.
QUrl shareJobUrl(const QString &userId, const QString &jobCode)
{
    QUrl url = ServiceConfig::studentUrl(QStringLiteral("studentUser.h8"));
    QUrlQuery query;
    auto add = [&query](const QString &key, const QString &value) {
        // Encoding the value first turns, for example, "a&b" into "a%26b", so the ampersand cannot
        // start a new parameter.
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("reqCode"), QStringLiteral("toShareJob"));
    add(QStringLiteral("userid"), userId);
    add(QStringLiteral("jobcode"), jobCode);
    url.setQuery(query);
    return url;
}

// Takes characters 5 to 9 of each date, the MM-dd of a "yyyy-MM-dd" value. If either date is
// shorter than ten characters, the whole part says the dates are open.
QString datePart(const ShareJobFields &job)
{
    if (job.jobstartdate.size() >= 10 && job.jobenddate.size() >= 10)
        return QStringLiteral("%1~%2").arg(UIKongJian::changeWu(job.jobstartdate.mid(5, 5)),
                                           UIKongJian::changeWu(job.jobenddate.mid(5, 5)));
    return QStringLiteral("日期不限");
}

QString timePart(const ShareJobFields &job)
{
    // Keeps the first five characters (hours and minutes) of each time. If either time is shorter
    // than five characters, the whole part says the time is open.
    if (job.jobstarttime.size() >= 5 && job.jobendtime.size() >= 5)
        return QStringLiteral("%1~%2").arg(job.jobstarttime.left(5), job.jobendtime.left(5));
    return QStringLiteral("时间不限");
}

}  // namespace

ShareViewController::ShareViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ShareViewController"));
    // The opener stays visible behind the sheet.
    setPresentationStyle(PresentationStyle::OverFullScreen);
}

QImage ShareViewController::imageWithColor(const QColor &color)
{
    return Images::solid(color);
}

std::optional<ShareKit::Platform> ShareViewController::platformForTag(int tag)
{
    // Searches the four targets in order, so a tag outside 1000 to 1003 gives nothing.
    for (const Target &t : targets) {
        if (t.tag == tag)
            return t.platform;
    }
    return std::nullopt;
}

int ShareViewController::targetX(int width, int index)
{
    // Spreads four 60-wide buttons over the message box (width - 20) with five equal gaps. On a
    // 375-wide screen, gap = (375 - 20 - 240) / 5 = 23, so the buttons start at 23, 106, 189 and
    // 272. Integer division drops any remainder.
    const int gap = (width - 20 - 240) / 5;
    return gap + index * (gap + 60);
}

void ShareViewController::viewDidLoad()
{
    // The screen draws no background of its own, so the opener shows through and only the veil
    // dims it.
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    // The content is prepared before the panel exists, so the type, the job and the link have to
    // be set before the sheet loads.
    prepareContent();

    m_veil = new SheetVeil(this);
    m_veil->setGeometry(0, 0, Geometry::screenWidth(), Geometry::screenHeight());
    // The veil starts clear; the opening slide raises its alpha to veilAlpha.
    m_veil->setColor(Qt::transparent);
    connect(m_veil, &SheetVeil::tappedOutside, this, &ShareViewController::removeSelfAction);

    addView();
    QPointer<ShareViewController> self(this);
    // The QPointer stops the delayed show if the sheet is destroyed within the delay.
    Scheduler::after(this, showDelayMs, [self]() {
        if (self)
            self->ShowView();
    });
}

void ShareViewController::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // Keeps the veil covering the whole screen after a resize. Before viewDidLoad there is no veil
    // yet, so the check skips it.
    if (m_veil)
        m_veil->setGeometry(rect());
}

void ShareViewController::prepareContent()
{
    // Cleared first, so an unknown type leaves the parameters empty.
    m_shareParams.clear();
    if (m_shareType == 1) {
        const QString firstLine = QStringLiteral("时间:%1 %2").arg(datePart(m_job), timePart(m_job));
        const QString place = m_job.address.isEmpty() ? QStringLiteral("工作地点不限") : m_job.address;
        const QString text = QStringLiteral("%1\n地点:%2").arg(firstLine, place);
        const QUrl link = shareJobUrl(UIKongJian::huoquUserid(), m_job.jobcode);
        m_shareUrlStr = link.toString(QUrl::FullyEncoded);
        const QString picture =
            m_job.buslogo.isEmpty() ? defaultPicture().toString(QUrl::FullyEncoded) : m_job.buslogo;
        ShareKit::setupShareParams(m_shareParams, text, {picture}, link, m_job.jobname,
                                   ShareKit::ContentType::Auto);
    } else if (m_shareType == 2) {
        m_shareUrlStr = m_zhuceUrl;
        // The title is the app's display name, a hyphen and the slogan.
        const QString title = QGuiApplication::applicationDisplayName() + QLatin1Char('-') + slogan;
        ShareKit::setupShareParams(m_shareParams, referralText, {defaultPicture().toString(QUrl::FullyEncoded)},
                                   QUrl(m_zhuceUrl), title, ShareKit::ContentType::Auto);
    }
}

void ShareViewController::addView()
{
    const int W = Geometry::screenWidth();
    const int H = Geometry::screenHeight();
    const QColor grey120(120, 120, 120);

    // The panel starts at y = H, just below the screen, and is handed to the veil as its panel.
    m_panel = new QWidget(m_veil);
    m_panel->setObjectName(QStringLiteral("sharePanel"));
    Geometry::setFrame(m_panel, 0, H, W, panelHeight);
    m_veil->setPanel(m_panel);

    m_msgView = new QWidget(m_panel);
    m_msgView->setObjectName(QStringLiteral("msgView"));
    m_msgView->setAttribute(Qt::WA_StyledBackground, true);
    m_msgView->setStyleSheet(QStringLiteral("#msgView { background: white; border-radius: 16px; }"));
    Geometry::setFrame(m_msgView, 10, 0, W - 20, 156);

    QLabel *title = UIKongJian::creatLabeleText(QStringLiteral("分  享  到"), grey120, 16);
    title->setParent(m_msgView);
    title->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(title, 0, 0, W - 20, 36);
    UIKongJian::addLineSV(m_msgView, QColor(219, 219, 223), QRectF(0, 36, W - 20, 1));

    int i = 0;
    for (const Target &t : targets) {
        auto *button = new ShareButton(QString::fromLatin1(t.image), QString::fromUtf8(t.title), m_msgView);
        button->setObjectName(QStringLiteral("share%1").arg(t.tag));
        button->setProperty("tag", t.tag);
        // The buttons sit 56 below the box top, under the 36-high title and its line at y = 36.
        Geometry::setFrame(button, targetX(W, i++), 56, 60, 90);
        const int tag = t.tag;
        // The tag is captured by value, so each button reports its own target.
        connect(button, &QAbstractButton::clicked, this, [this, tag]() { ClickShare(tag); });
    }

    m_quXiao = new Button(m_panel);
    m_quXiao->setObjectName(QStringLiteral("quXiao"));
    m_quXiao->setBackgroundColor(Qt::white);
    m_quXiao->setCornerRadius(16);
    m_quXiao->setTitle(QStringLiteral("取消"));
    m_quXiao->setFont(Geometry::boldSystemFont(16));
    m_quXiao->setTitleColor(QColor(150, 150, 150));
    m_quXiao->setTitleColor(QColor(0, 122, 255), Button::Highlighted);
    m_quXiao->setBackgroundImage(imageWithColor(QColor(235, 235, 235)), Button::Highlighted);
    // The cancel button starts at 165, 9 below the 156-high message box, and ends at 211, inside
    // the 220-high panel.
    Geometry::setFrame(m_quXiao, 10, 165, W - 20, 46);
    connect(m_quXiao, &QAbstractButton::clicked, this, &ShareViewController::removeSelfAction);

    m_panel->show();
}

void ShareViewController::slide(qreal fromY, qreal toY, qreal fromAlpha, qreal toAlpha, std::function<void()> done)
{
    // Cancelling first keeps two slides from moving the panel at once, for example a close started
    // while the opening slide is still running.
    m_animation.cancel();
    // The panel and the veil are watched through QPointer, so a frame that runs after either is
    // destroyed changes nothing.
    QPointer<QWidget> panel(m_panel);
    QPointer<SheetVeil> veil(m_veil);
    m_animation = Animator::animate(
        this, slideMs,
        [=](qreal t) {
            if (panel) {
                QRectF frame = Geometry::frame(panel);
                // t runs from 0 to 1. At t = 0.5, a panel moving from 667 to 447 is at 557, and a
                // veil going from alpha 0 to 0.3 is at 0.15.
                frame.moveTop(fromY + (toY - fromY) * t);
                Geometry::setFrame(panel, frame);
            }
            if (veil)
                veil->setColor(Geometry::rgb(0, 0, 0, fromAlpha + (toAlpha - fromAlpha) * t));
        },
        std::move(done));
}

void ShareViewController::ShowView()
{
    // Does nothing once closing has begun, so a late show cannot pull a closing panel back up.
    if (m_closing || !m_panel)
        return;
    const qreal H = Geometry::screenHeight();
    const qreal fromY = Geometry::frame(m_panel).top();
    // Starts from the panel's and the veil's current values, so a call made mid-slide carries on
    // smoothly.
    slide(fromY, H - panelHeight, m_veil->color().alphaF(), veilAlpha, {});
}

void ShareViewController::removeSelfAction()
{
    if (m_closing)
        return;
    // Set before the slide, so repeated taps, a kit report and cancel together close the sheet
    // only once.
    m_closing = true;
    // Without a panel there is nothing to slide, so the sheet dismisses at once.
    if (!m_panel) {
        dismissScreen(false);
        return;
    }
    const qreal H = Geometry::screenHeight();
    QPointer<ShareViewController> self(this);
    // Dismissal runs only after the slide finishes, and is skipped if the sheet is gone by then.
    slide(Geometry::frame(m_panel).top(), H, m_veil->color().alphaF(), 0.0, [self]() {
        if (self)
            self->dismissScreen(false);
    });
}

void ShareViewController::ClickShare(int tag)
{
    // Target taps are ignored while the sheet is closing.
    if (m_closing)
        return;
    if (const auto platform = platformForTag(tag))
        share(*platform);
}

void ShareViewController::share(ShareKit::Platform platform)
{
    QPointer<ShareViewController> self(this);
    // The callback closes the sheet whatever state the kit reports. Only Fail adds an alert, and
    // that alert shows even if the sheet is already gone.
    ShareKit::instance().share(platform, m_shareParams, [self](ShareKit::State state, const QString &) {
        if (self)
            self->removeSelfAction();
        if (state == ShareKit::State::Fail)
            AlertView::show(QStringLiteral("分享失败!"), QStringLiteral("Error:\n可能尚未安装客户端\n或者客户端版本过低"),
                            {QStringLiteral("确定")});
    });
}
