/*
 * Lets the student pick any number of part-time job kinds and saves them. viewDidLoad sizes a
 * white page and calls getInfoMsg, whose reply fills m_dataAry and calls buildButtons.
 * buildButtons lays the kinds out three per line and marks those whose ids appear in the stored
 * m_yiXiangCode, seeding m_selectIDAry with them. ClickChoose toggles a kind in and out of
 * m_selectIDAry, and sureBtn sends the list joined with commas as "jobintension".
 */
#include "profile/PartTimeJobIntentionVC.h"

#include "profile/ChoiceLook.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "profile/ProfileForm.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

using ChoiceLook::showChosen;

namespace {

// The dynamic property holding each kind button's numeric id; tagOf reads it.
const char *const tagProperty = "kindTag";

qint64 tagOf(const Button *button)
{
    return button->property(tagProperty).toLongLong();
}

}  // namespace

PartTimeJobIntentionVC::PartTimeJobIntentionVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("PartTimeJobIntentionVC"));
}

void PartTimeJobIntentionVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("兼职意向"), [this]() { returnBtn(); });

    const int W = Geometry::screenWidth();
    m_scrollView = ProfileForm::scrollBelowBar(this);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    m_content = ProfileForm::whitePage();
    // Fills the screen below the bar until buildButtons resizes it to its buttons.
    m_content->resize(W, Geometry::screenHeight() - 64);
    m_scrollView->setWidget(m_content);

    getInfoMsg();
}

void PartTimeJobIntentionVC::getInfoMsg()
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    // The reply may come after the screen has gone; each handler checks the QPointer before
    // touching it.
    QPointer<PartTimeJobIntentionVC> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("loadJobPostList"), {{QStringLiteral("jobtype"), QStringLiteral("1")}},
        [self](const DataModel &model) {
            if (!self)
                return;
            // Kinds are appended in reply order, which becomes the order of the buttons.
            for (const QJsonValue &value : model.successDataAry) {
                const JobIntentionModel kind = JobIntentionModel::initWithDictionary(value.toObject());
                // A kind without an id can be neither shown chosen nor saved.
                if (kind.hasPostid())
                    self->m_dataAry.append(kind);
            }
            self->buildButtons();
        },
        [self](const QString &) {
            // The HUD is hidden whether or not the screen is still there; the error shows only
            // while it is.
            HudNotice::hideHUD();
            if (self)
                HudNotice::showError(QStringLiteral("获取兼职列表失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void PartTimeJobIntentionVC::buildButtons()
{
    const qreal W = Geometry::screenWidth();
    const qreal slotW = (W - 32) / 3;
    // With W = 375, slotW is about 114.3 and i = 3 starts the second line at (8, 52).
    auto slotFrame = [slotW](qsizetype i) {
        const qsizetype column = i % 3;
        const qsizetype row = i / 3;
        return QRectF(8 + column * (slotW + 8), 8 + row * 44, slotW, 36);
    };
    auto kindButton = [this](const QString &title) {
        Button *button = UIKongJian::creatBtnTitle(title, QString(), QString(), Qt::white, Look::textGrey(), 14);
        button->setParent(m_content);
        button->setCornerRadius(6);
        button->setBorder(0.8, Look::lineGrey());
        return button;
    };

    // Empty pieces (",3,,7") name no kind.
    const QStringList stored = m_yiXiangCode.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < m_dataAry.size(); ++i) {
        const JobIntentionModel &kind = m_dataAry.at(i);
        Button *button = kindButton(kind.postname);
        const qint64 tag = TextValue::integerValue(kind.postid);
        button->setObjectName(QStringLiteral("kindBtn%1").arg(kind.postid));
        button->setProperty(tagProperty, tag);
        Geometry::setFrame(button, slotFrame(i));
        connect(button, &QAbstractButton::clicked, this, [this, button]() { ClickChoose(button); });
        for (const QString &piece : stored) {
            // Matching is by number, so a stored "07" marks the kind with id "7"; the kind's own
            // id text is what enters m_selectIDAry.
            if (TextValue::integerValue(piece) == tag) {
                showChosen(button, true, 0);
                m_selectIDAry.append(kind.postid);
            }
        }
        button->show();
        m_selectBtn = button;
    }

    // A typed kind of our own is not offered: the button stays hidden.
    m_otherBtn = kindButton(QStringLiteral("其他"));
    m_otherBtn->setObjectName(QStringLiteral("otherBtn"));
    // Its code is the count of kinds and its slot the one after the last kind.
    m_otherBtn->setProperty(tagProperty, qint64(m_dataAry.size()));
    Geometry::setFrame(m_otherBtn, slotFrame(m_dataAry.size()));
    m_otherBtn->hide();

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(m_content);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    // 50 below the last kind's top, which is 14 below that button's bottom; 50 from the top when
    // no kind came.
    const qreal sureY = m_selectBtn ? Geometry::frame(m_selectBtn).y() + 50 : 50;
    Geometry::setFrame(sure, 20, sureY, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &PartTimeJobIntentionVC::sureBtn);
    sure->show();
    m_sureBtn = sure;

    // At least the viewport's height, so the white page fills the screen when there are few kinds.
    m_content->resize(int(W), int(qMax<qreal>(sureY + 75, m_scrollView->viewport()->height())));
}

void PartTimeJobIntentionVC::ClickChoose(Button *button)
{
    const QString id = QString::number(tagOf(button));
    // Toggles by the button's selected state; removeAll drops every copy of the id.
    if (button->isSelected()) {
        showChosen(button, false, chooseAnimationMs);
        m_selectIDAry.removeAll(id);
    } else {
        showChosen(button, true, chooseAnimationMs);
        m_selectIDAry.append(id);
    }
}

void PartTimeJobIntentionVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // The button stays disabled for sureDisabledMs, also when nothing is chosen, so taps in that
    // time do nothing.
    m_sureBtn->setEnabled(false);
    Scheduler::after(this, sureDisabledMs, [this]() { enabledYES(); });
    if (m_selectIDAry.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在提交..."));
    // Ids join in the order they entered the list: ["3", "7"] sends "3,7".
    ProfileForm::submit(this, {{QStringLiteral("jobintension"), m_selectIDAry.join(QLatin1Char(','))}},
                        QStringLiteral("修改失败!"), backAfterSuccessMs, [this]() { returnBtn(); });
}

void PartTimeJobIntentionVC::enabledYES()
{
    if (m_sureBtn)
        m_sureBtn->setEnabled(true);
}

void PartTimeJobIntentionVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
