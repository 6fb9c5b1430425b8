/*
 * Collects a cooperation request: an intended city chosen in CitySelectView and a reason typed in
 * a NoteTextView. The choice is stored as province and city codes plus a "province-city" label on
 * the select button. sureBtn checks the reason and then the city before sending
 * "applyCooperation". Success closes the screen only while it is still the top of the navigation
 * stack.
 */
#include "profile/JionOursVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "profile/FeedBackVC.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/CitySelectView.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>

#include <cmath>

JionOursVC::JionOursVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("JionOursVC"));
}

QLabel *JionOursVC::label() const
{
    // Before viewDidLoad there is no text view, so this returns null.
    return m_textView ? m_textView->placeholderLabel() : nullptr;
}

void JionOursVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("加入我们"), [this]() { returnBtn(); });

    const QString caption = QStringLiteral("意向合作城市");
    QLabel *cityCaption = UIKongJian::creatLabeleText(caption, Look::textGrey(), 15);
    cityCaption->setParent(this);
    cityCaption->setObjectName(QStringLiteral("cityCaption"));
    // The caption's width is measured and rounded up. The select button then fills the rest: it
    // starts at L + 16 and is W - L - 26 wide, so its right edge lands 10 points from the screen
    // edge.
    const qreal L = std::ceil(Geometry::textSize(caption, Geometry::systemFont(15)).width());
    Geometry::setFrame(cityCaption, 10, 74, L, 36);

    m_selectBtn = new Button(this);
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setCornerRadius(8);
    m_selectBtn->setBorder(1, Look::lineGrey());
    const qreal buttonWidth = W - L - 26;
    Geometry::setFrame(m_selectBtn, L + 16, 74, buttonWidth, 36);
    connect(m_selectBtn, &QAbstractButton::clicked, this, &JionOursVC::selectCity);

    m_leftLab = UIKongJian::creatLabeleText(QStringLiteral("--请选择城市--"), Look::grey80(), 15);
    m_leftLab->setParent(m_selectBtn);
    m_leftLab->setObjectName(QStringLiteral("leftLab"));
    // The label and the arrow let clicks pass through to the button beneath.
    m_leftLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label leaves 20 points at the right for the arrow. The arrow is 10 × 12 and centred
    // vertically at (36 - 12) / 2 = 12.
    Geometry::setFrame(m_leftLab, 5, 0, buttonWidth - 5 - 20, 36);

    auto *arrow = new ImageView(m_selectBtn);
    arrow->setImageNamed(QStringLiteral("icon-down"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(arrow, buttonWidth - 5 - 10, (36 - 12) / 2.0, 10, 12);

    m_textView = new NoteTextView(QStringLiteral("请输入申请理由..."), 0.8, this);
    m_textView->setObjectName(QStringLiteral("textView"));
    Geometry::setFrame(m_textView, 10, 130, W - 20, W / 2);

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    // The button sits 20 points below the text view, which spans y 130 to 130 + W/2.
    Geometry::setFrame(sure, 20, W / 2 + 150, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &JionOursVC::sureBtn);
    m_sureBtn = sure;
}

void JionOursVC::mousePressEvent(QMouseEvent *event)
{
    // A press anywhere on the screen takes focus from the text view.
    if (m_textView)
        m_textView->clearFocus();
    Screen::mousePressEvent(event);
}

void JionOursVC::selectCity()
{
    m_textView->clearFocus();
    QPointer<JionOursVC> self(this);
    CitySelectView::showCityView(this, 2, [self](const QString &text) {
        if (self)
            self->cityChosen(text);
    });
}

void JionOursVC::cityChosen(const QString &text)
{
    // For text "P,11,C,1101" the label reads "P-C" and the codes become 11 and 1101.
    const QStringList parts = text.split(QLatin1Char(','));
    // province name, province code, city name, city code
    if (parts.size() < 4)
        return;
    m_leftLab->setText(QStringLiteral("%1-%2").arg(parts.at(0), parts.at(2)));
    m_provinceid = parts.at(1);
    m_cityid = parts.at(3);
}

void JionOursVC::returnBtn()
{
    HudNotice::hideHUD();
    // The pop happens only when this screen is on top, so another screen above it is never popped.
    if (NavigationController *nav = navigationController(); nav && nav->topScreen() == this)
        nav->popScreen(true);
}

void JionOursVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    m_textView->clearFocus();
    const QString reason = m_textView->text();
    // The reason is checked before the city, so with both missing only the reason prompt shows.
    if (reason.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入申请理由"));
        return;
    }
    if (m_provinceid.isEmpty() || m_cityid.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请选择意向城市"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在提交..."));
    // The console's diagnostic line names the chosen place only: the reason is the
    // student's own text and, like the user id, stays out of the log.
    qInfo().noquote() << QStringLiteral("applyCooperation: cooperateProvince=%1 cooperateCity=%2")
                             .arg(m_provinceid, m_cityid);
    QPointer<JionOursVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("applyCooperation"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("cooperateProvince"), m_provinceid},
         {QStringLiteral("cooperateCity"), m_cityid},
         {QStringLiteral("applyReason"), reason}},
        [self](const DataModel &) {
            // Each of the three outcomes hides the progress display. Success also pops the screen,
            // but only if it is still on top.
            HudNotice::hideHUD();
            HudNotice::showSuccess(QStringLiteral("提交成功!"));
            if (self && self->navigationController() && self->navigationController()->topScreen() == self)
                self->navigationController()->popScreen(true);
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("申请失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}
