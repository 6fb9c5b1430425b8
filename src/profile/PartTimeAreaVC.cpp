/*
 * Lets the student pick a work area, either a distance button or a district button, and saves the
 * pick. viewDidLoad decides from the stored codes whether to build the buttons at once or to
 * locate the phone first. Locating runs through startLocating, didChangeAuthorizationStatus and
 * placemarksFound, which fill m_array2 with districts and call CreatView. CreatView rebuilds the
 * whole content each time and marks at most one stored or earlier choice; ClickChoose moves the
 * mark and m_selectTag, and sureBtn submits it.
 */
#include "profile/PartTimeAreaVC.h"

#include "profile/ChoiceLook.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/UrlOpener.h"
#include "profile/ProfileForm.h"
#include "store/RegionQuery.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QUrl>

using ChoiceLook::showChosen;

namespace {

// The dynamic property under which each choice button keeps its code; buttonWithTag finds the
// marked button by it.
const char *const tagProperty = "choiceTag";
// The alert that offers the location settings comes once in a run of the app.
bool g_settingsAlertShown = false;

// Queried anew on each call, for lookups that fail or find no city.
QList<Areas> fallbackAreas()
{
    return RegionQuery::queryAreabyCityName(QString::fromUtf8(PartTimeAreaVC::fallbackCity));
}

}  // namespace

PartTimeAreaVC::PartTimeAreaVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("PartTimeAreaVC"));
}

void PartTimeAreaVC::viewDidLoad()
{
    // While m_onece1 is true no button shows as chosen, so the first tap only marks and has
    // nothing to unmark.
    m_onece1 = true;
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("兼职区域"), [this]() { returnBtn(); });

    const int W = Geometry::screenWidth();
    m_scrollView = ProfileForm::scrollBelowBar(this);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // Holds the scroll view until CreatView puts the real content in; it stays when nothing gets
    // built.
    auto *placeholder = new QWidget;
    placeholder->resize(W, 212);
    m_scrollView->setWidget(placeholder);

    m_selectTag = 0;
    m_array2.clear();

    if (!m_distarea.isEmpty()) {
        // A stored distance: the districts follow from where the phone is.
        m_onece1 = false;
        m_selectTag = TextValue::integerValue(m_distarea);
        startLocating();
    } else if (m_xzarea.length() >= 3) {
        // A stored district: the districts of its city, without locating.
        m_onece1 = false;
        m_selectTag = TextValue::integerValue(m_xzarea);
        m_array2 = RegionQuery::queryAreabyCityName(RegionQuery::queryCityByAreasCode(m_xzarea));
        CreatView();
    } else if (m_xzarea.isEmpty()) {
        startLocating();
    }
}

// ---- locating ----

void PartTimeAreaVC::startLocating()
{
    LocationService &location = LocationService::instance();
    // With location services off only the alerts appear and no buttons are built. Every such call
    // shows the "知道了" alert; the first in a run also shows the one whose second button opens the
    // location settings.
    if (!location.servicesEnabled()) {
        const QString title = QStringLiteral("定位服务已关闭");
        const QString message =
            QStringLiteral("请在“设置”>“隐私”中打开“定位服务”来允许应用获取您当前的位置");
        if (!g_settingsAlertShown) {
            g_settingsAlertShown = true;
            AlertView::show(title, message, {QStringLiteral("取消"), QStringLiteral("设置")},
                            [](int index) {
                                if (index == 1)
                                    UrlOpener::open(QUrl(QStringLiteral("prefs:root=LOCATION_SERVICES")));
                            },
                            1000);
        }
        AlertView::show(title, message, {QStringLiteral("知道了")}, {}, 1001);
        return;
    }
    // Reports that come before this are ignored by didChangeAuthorizationStatus.
    m_locating = true;
    // UniqueConnection keeps a second call from adding a second connection and so a doubled
    // report.
    connect(&location, &LocationService::authorizationChanged, this, &PartTimeAreaVC::didChangeAuthorizationStatus,
            Qt::UniqueConnection);
    location.requestWhenInUseAuthorization();
    // The screen's own updates, which end at the latest when it goes.
    location.startUpdatingLocation(this);
    // The current status is reported once the screen listens, unless a change came first.
    QPointer<PartTimeAreaVC> self(this);
    // The queued call runs after the current event is handled; the QPointer drops it if the screen
    // is gone by then.
    QMetaObject::invokeMethod(
        this,
        [self]() {
            if (self && !self->m_reported)
                self->didChangeAuthorizationStatus(LocationService::instance().authorizationStatus());
        },
        Qt::QueuedConnection);
}

void PartTimeAreaVC::didChangeAuthorizationStatus(LocationService::Authorization status)
{
    // Each report from here on places the position again and ends either in a CreatView rebuild or
    // in a return without one.
    if (!m_locating)
        return;
    m_reported = true;
    LocationService &location = LocationService::instance();
    // While the right is undecided the updates go on: a desktop decides it from the first position.
    if (status != LocationService::Authorization::NotDetermined)
        location.stopUpdatingLocation(this);
    const std::optional<GeoPosition> position = location.currentPosition();
    if (!position) {
        // Nothing to place counts as a failed lookup.
        placemarksFound({}, true, status);
        return;
    }
    // The answer comes back with the status of this report, which placemarksFound checks.
    Geocoder::instance().reverseGeocode(position->latitude, position->longitude, this,
                                        [this, status](const QList<Placemark> &places, bool failed) {
                                            placemarksFound(places, failed, status);
                                        });
}

void PartTimeAreaVC::placemarksFound(const QList<Placemark> &places, bool failed,
                                     LocationService::Authorization status)
{
    using A = LocationService::Authorization;
    // A failed lookup falls back to the fallback city's districts whatever the status.
    if (failed) {
        m_array2 = fallbackAreas();
        CreatView();
        return;
    }
    // "Always" serves as well as "while in use".
    if (status != A::WhenInUse && status != A::Always)
        return;
    // A denied or undecided status has returned above, leaving the buttons as they were. A
    // locality of at most one character counts as no city: the error shows and the fallback
    // districts are used.
    const QString city = UIKongJian::replaceNull(places.isEmpty() ? QString() : places.first().locality);
    if (city.length() > 1) {
        m_array2 = RegionQuery::queryAreabyCityName(city);
    } else {
        HudNotice::showError(QStringLiteral("获取城市失败!"));
        m_array2 = fallbackAreas();
    }
    CreatView();
}

// ---- the buttons ----

Button *PartTimeAreaVC::choiceButton(const QString &title, qint64 tag, const QString &name)
{
    // Each button's code is its "choiceTag" property; the list holds QPointers, so buttons that
    // went with an earlier content read as null.
    auto *button = new Button(m_content);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Look::textGrey());
    button->setFont(Geometry::systemFont(14));
    button->setCornerRadius(6);
    button->setBorder(0.8, Look::lineGrey());
    button->setProperty(tagProperty, tag);
    connect(button, &QAbstractButton::clicked, this, [this, button]() { ClickChoose(button); });
    m_choiceButtons.append(button);
    return button;
}

Button *PartTimeAreaVC::buttonWithTag(qint64 tag) const
{
    // The first live button with that code, or null when none has it, as for a selectTag of 0 or a
    // district of another city.
    for (const QPointer<Button> &button : m_choiceButtons) {
        if (button && button->property(tagProperty).toLongLong() == tag)
            return button;
    }
    return nullptr;
}

void PartTimeAreaVC::CreatView()
{
    // m_built tells a rebuild from the first build; on a rebuild a district is marked by
    // m_selectTag instead of the stored m_xzarea.
    const bool rebuild = m_built;
    m_built = true;
    const qreal W = Geometry::screenWidth();

    // A new content replaces the earlier one with all its buttons.
    m_choiceButtons.clear();
    m_content = ProfileForm::whitePage();

    auto sectionHead = [this, W](const QString &text, qreal y, qreal lineY) {
        UIKongJian::addLineSV(m_content, Look::accentBlue(), QRectF(0, y, 5, 20));
        QLabel *label = UIKongJian::creatLabeleText(text, Look::textGrey(), 15);
        label->setParent(m_content);
        label->setFont(Geometry::boldSystemFont(15));
        Geometry::setFrame(label, 12, y, 200, 20);
        UIKongJian::addLineSV(m_content, Look::lineGrey(), QRectF(0, lineY, W, 0.8));
    };
    sectionHead(QStringLiteral("距离远近划分"), 8, 35);
    UIKongJian::addLineSV(m_content, Look::backgroundGrey(), QRectF(0, 132, W, 10));
    sectionHead(QStringLiteral("行政区域划分"), 150, 178);

    // Three slots fill each line: 8 + 3·slotW + 2·8 + 8 = W. With W = 375, slotW is about 114.3,
    // and i = 4 falls in column 1, row 1, at x ≈ 130.3 and y = top + 44.
    const qreal slotW = (W - 32) / 3;
    auto slotFrame = [slotW](qsizetype i, qreal top) {
        return QRectF(8 + (i % 3) * (slotW + 8), top + (i / 3) * 44, slotW, 36);
    };

    bool shown = false;
    for (qsizetype i = 0; i < m_array1.size(); ++i) {
        const qint64 tag = i + 1;
        Button *button = choiceButton(m_array1.at(i), tag, QStringLiteral("juLiBtn%1").arg(tag));
        Geometry::setFrame(button, slotFrame(i, 44));
        // Only codes 1 to 9 can mark a distance, and the tags here run from 1 to 5.
        if (m_selectTag >= 1 && m_selectTag <= 9 && m_selectTag == tag) {
            showChosen(button, true, 0);
            m_onece1 = false;
            shown = true;
        }
        m_juLiBtn = button;
    }

    // m_Btn ends as the last district button, or null when there are none; the place and
    // visibility of "确定" follow it.
    m_Btn = nullptr;
    for (qsizetype j = 0; j < m_array2.size(); ++j) {
        const Areas &area = m_array2.at(j);
        const qint64 tag = TextValue::integerValue(area.areaCode);
        Button *button = choiceButton(area.areaName, tag, QStringLiteral("areaBtn%1").arg(area.areaCode));
        Geometry::setFrame(button, slotFrame(j, 186));
        // The stored district first; after a rebuild, the district chosen since.
        const bool chosen = m_selectTag >= 11 && (rebuild ? tag == m_selectTag : m_xzarea == area.areaCode);
        // `shown` lets at most one button appear chosen, a distance before a district; a code of 1
        // to 9 never passes the district test, which needs 11 or more.
        if (chosen && !shown) {
            showChosen(button, true, 0);
            m_onece1 = false;
            shown = true;
        }
        m_Btn = button;
    }
    // A choice that the new buttons no longer show (a district of another city) is dropped.
    if (rebuild && !shown) {
        m_selectTag = 0;
        m_onece1 = true;
    }

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(m_content);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    // Below the last district line; without districts it would sit at 142 + 56 = 198, but it is
    // hidden then.
    const qreal sureY = (m_Btn ? Geometry::frame(m_Btn).y() : 142) + 56;
    Geometry::setFrame(sure, 20, sureY, W - 40, 44);
    sure->setVisible(m_Btn != nullptr);
    connect(sure, &QAbstractButton::clicked, this, &PartTimeAreaVC::sureBtn);
    m_sureBtn = sure;

    m_content->resize(int(W), int(sureY + 75));
    m_scrollView->setWidget(m_content);  // the earlier content goes
    m_content->show();
}

void PartTimeAreaVC::ClickChoose(Button *button)
{
    const qint64 tag = button->property(tagProperty).toLongLong();
    if (m_onece1) {
        showChosen(button, true, chooseAnimationMs);
        m_selectTag = tag;
        m_onece1 = false;
        return;
    }
    // The earlier mark is found by code among the current buttons; tapping the marked button again
    // leaves it marked and changes nothing.
    Button *previous = buttonWithTag(m_selectTag);
    if (previous != button) {
        if (previous)
            showChosen(previous, false, chooseAnimationMs);
        showChosen(button, true, chooseAnimationMs);
    }
    m_selectTag = tag;
}

void PartTimeAreaVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // Codes start at 1, so 0 means nothing is chosen.
    if (m_selectTag < 1) {
        UIKongJian::showMessage(QStringLiteral("距离或行政区任选其一!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在提交"));
    // With tag 3 ("3KM") the form sends distarea = 3.
    const QString key = m_selectTag < 11 ? QStringLiteral("distarea") : QStringLiteral("xzarea");
    ProfileForm::submit(this, {{key, QString::number(m_selectTag)}}, QStringLiteral("修改失败!"),
                        backAfterSuccessMs, [this]() { returnBtn(); });
}

void PartTimeAreaVC::returnBtn()
{
    // The HUD is hidden first so a loading or error notice does not stay over the screen below.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
