/*
 * Builds the recommendation form. viewDidLoad lays out two labelled numeric fields for pay per day
 * and per hour, the declaration and the confirm button, then getInfoMsg fetches the stored pair.
 * When both stored values come back non-empty, the form locks: the fields become read-only and
 * unfocusable, and the button reads "修改" and is selected. isLocked reads that selected flag.
 * sureBtn either unlocks and empties the form, or checks both values and hands them to
 * ProfileForm::submit, which runs returnBtn after a success. Pressing the keyboard's return key,
 * or pressing anywhere else on the screen, ends editing.
 */
#include "profile/ApplyForRecommendVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "profile/ProfileForm.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

ApplyForRecommendVC::ApplyForRecommendVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ApplyForRecommendVC"));
}

void ApplyForRecommendVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("申请保送"), [this]() { returnBtn(); });

    const qreal screenW = Geometry::screenWidth();
    const QFont font14 = Geometry::systemFont(14);
    // Both captions share one width, measured from a single caption in the 14-point font, so the
    // two fields line up at the same x.
    const qreal W = Geometry::textSize(QStringLiteral("期望薪资(元/时)"), font14).width();

    // Each label starts at x = 20 and each field 8 points after it; a field's width of screenW - W
    // - 48 makes it end 20 points from the right edge. A label sits 8 points below its field's
    // top, which centres the 20-point label in the 36-point field.
    auto row = [this, W, screenW](const QString &text, const QString &name, qreal labelY, qreal fieldY) {
        QLabel *label = UIKongJian::creatLabeleText(text, Look::textGrey(), 14);
        label->setParent(this);
        Geometry::setFrame(label, 20, labelY, W, 20);
        auto *field = new TextField(this);
        field->setObjectName(name);
        field->setLeftMargin(8);
        field->setFont(Geometry::systemFont(14));
        field->setTextColor(Look::textGrey());
        field->setKeyboardType(TextField::KeyboardType::NumbersAndPunctuation);
        field->setCornerRadius(8);
        field->setBorder(1, QColor(204, 204, 204));
        // Pressing return in either field ends editing rather than moving to the other field.
        connect(field, &TextField::shouldReturn, this, &ApplyForRecommendVC::keyboardReturn);
        Geometry::setFrame(field, W + 28, fieldY, screenW - W - 48, 36);
        return field;
    };
    m_moneyTxtDay = row(QStringLiteral("期望薪资(元/天)"), QStringLiteral("moneyTxtDay"), 94, 86);
    m_moneyTxtHours = row(QStringLiteral("期望薪资(元/时)"), QStringLiteral("moneyTxtHours"), 150, 142);

    const QString declaration = QStringLiteral(
        "声明:\n1、上报自己要求的薪资标准;\n2、当有企业希望本平台帮助招兼职人员时,本平台首先保证“申请保送人员上岗”。");
    QLabel *note = UIKongJian::creatLabeleText(declaration, Look::grey120(), 12);
    note->setParent(this);
    note->setObjectName(QStringLiteral("declaration"));
    note->setWordWrap(true);
    // The declaration wraps within screenW - 40, and its measured height decides where the button
    // goes.
    const qreal H = Geometry::textSize(declaration, font14, screenW - 40).height();
    Geometry::setFrame(note, 20, 198, screenW - 40, H);

    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 16);
    m_sureBtn->setParent(this);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setCornerRadius(8);
    // H + 218 is the declaration's top (198), plus its height, plus a 20-point gap.
    Geometry::setFrame(m_sureBtn, 20, H + 218, screenW - 40, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &ApplyForRecommendVC::sureBtn);

    // The stored pair is fetched only after the fields exist, because the reply writes into them.
    getInfoMsg();
}

bool ApplyForRecommendVC::isLocked() const
{
    return m_sureBtn && m_sureBtn->isSelected();
}

void ApplyForRecommendVC::setLocked(bool locked)
{
    for (TextField *field : {m_moneyTxtDay, m_moneyTxtHours}) {
        field->setReadOnly(locked);
        field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
    m_sureBtn->setTitle(locked ? QStringLiteral("修改") : QStringLiteral("确定"));
    m_sureBtn->setSelected(locked);
}

void ApplyForRecommendVC::getInfoMsg()
{
    // The QPointer lets the reply find out whether the screen was destroyed while the request was
    // running.
    QPointer<ApplyForRecommendVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getBsInfo"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            HudNotice::hideHUD();
            // The HUD is hidden even when the screen is gone; a reply with no records leaves the
            // fields empty and unlocked.
            if (!self || model.recordCount() < 1)
                return;
            const QJsonObject record = model.record(0);
            self->m_moneyTxtDay->setText(TextValue::text(record, QStringLiteral("expectsalaryday")));
            self->m_moneyTxtHours->setText(TextValue::text(record, QStringLiteral("expectsalaryhour")));
            // The form locks only when both values are present; with just one, that value is shown
            // and stays editable.
            if (!self->m_moneyTxtDay->text().isEmpty() && !self->m_moneyTxtHours->text().isEmpty())
                self->setLocked(true);
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("获取失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void ApplyForRecommendVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // A press while locked means "修改": it unlocks the form and empties both fields, and nothing is
    // sent.
    if (isLocked()) {
        setLocked(false);
        m_moneyTxtDay->clear();
        m_moneyTxtHours->clear();
        return;
    }
    // Editing is ended before the texts are read below.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    const QString day = m_moneyTxtDay->text();
    const QString hour = m_moneyTxtHours->text();
    const QString pattern = QString::fromLatin1(payPattern);
    // Both texts must match payPattern: "12" and "12.5" pass, while ".5", "12.", "-3" and an empty
    // text fail.
    if (!UIKongJian::judgeSelectionExpression(pattern, day) || !UIKongJian::judgeSelectionExpression(pattern, hour)) {
        HudNotice::showError(QStringLiteral("格式错误!"));
        return;
    }
    const float dayPay = day.toFloat();
    const float hourPay = hour.toFloat();
    // The limits are strict: a day pay of exactly 1000 or an hour pay of exactly 200 passes, but
    // 1200 per day is refused.
    if (dayPay > maxDayPay || hourPay > maxHourPay) {
        AlertView::show(QStringLiteral("提示"),
                        QStringLiteral("请输入正常的工资水平,你输入的不切实际,无法申请平台保送!"),
                        {QStringLiteral("确定")});
        return;
    }
    // An equal pair is refused as well: 100 and 100 fail, while 150 per day and 20 per hour pass.
    if (hourPay >= dayPay) {
        AlertView::show(QStringLiteral("提示"), QStringLiteral("小时工资不能大于每天的工资!"),
                        {QStringLiteral("确定")});
        return;
    }

    // The two keys are sent as the texts typed, not as the parsed floats. After a success,
    // returnBtn runs once backAfterSuccessMs (1800 ms) has passed.
    HudNotice::showMessage(QStringLiteral("提交申请..."));
    ProfileForm::submit(this, {{QStringLiteral("expectsalaryday"), day}, {QStringLiteral("expectsalaryhour"), hour}},
                        QStringLiteral("提交失败!"), backAfterSuccessMs, [this]() { returnBtn(); });
}

void ApplyForRecommendVC::keyboardReturn()
{
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
}

void ApplyForRecommendVC::returnBtn()
{
    // Hiding the HUD first stops a message from staying on screen after leaving.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

// A press anywhere outside the fields ends editing, then the base class still gets the event.
void ApplyForRecommendVC::mousePressEvent(QMouseEvent *event)
{
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    Screen::mousePressEvent(event);
}
