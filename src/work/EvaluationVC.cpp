/*
 * Builds the rating screen: a text view with a placeholder label, a five-star control and a
 * confirm button. Typing hides the placeholder, Return or a tap on the background ends editing,
 * and each star change stores its text in m_starNum. sureBtn checks the comment and the stars,
 * then sends them with jobCode and applyCode; on success it returns after WorkBack::delayMs.
 * jobCode and applyCode are read only when sending, so they must be set before the screen is
 * pushed.
 */
#include "work/EvaluationVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/StarRatingView.h"
#include "platform/TextView.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "work/WorkBack.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <cstdio>

EvaluationVC::EvaluationVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("EvaluationVC"));
}

QString EvaluationVC::starText(double share)
{
    char buffer[64];
    // share is the filled part of all five stars. For example, 0.6 gives 3.0000000000000004,
    // printed "3", and 0.2 gives 1, printed "1".
    std::snprintf(buffer, sizeof buffer, "%.0f", share * 5);
    return QString::fromLatin1(buffer);
}

void EvaluationVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("评论"), [this]() { returnBtn(); });
    const qreal W = Geometry::screenWidth();
    // m_starNum starts empty and takes a value only through scoreChanged.
    m_starNum = QString();

    m_txtView = new TextView(this);
    m_txtView->setObjectName(QStringLiteral("txtView"));
    m_txtView->setBorderWidth(0.8);
    // The filter lets eventFilter see Return before the text view inserts a line break.
    m_txtView->installEventFilter(this);
    Geometry::setFrame(m_txtView, 10, 74, W - 20, W / 2);

    m_tishiLab = UIKongJian::creatLabeleText(QStringLiteral("请输入对当前工作的评价"), QColor(199, 199, 205), 15);
    // As a child of the viewport, the placeholder sits inside the text area. Because it ignores
    // the mouse, clicks on it reach the editor underneath.
    m_tishiLab->setParent(m_txtView->viewport());
    m_tishiLab->setObjectName(QStringLiteral("tishiLab"));
    m_tishiLab->setEnabled(false);
    m_tishiLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(m_tishiLab, 5, 8, W - 20, 18);
    // The placeholder shows exactly while the text is empty, whether text is typed or deleted.
    connect(m_txtView, &QPlainTextEdit::textChanged, this,
            [this]() { m_tishiLab->setVisible(m_txtView->toPlainText().isEmpty()); });

    QLabel *score = UIKongJian::creatLabeleText(QStringLiteral("评分:"), Look::textGrey(), 14);
    score->setParent(this);
    Geometry::setFrame(score, 10, W / 2 + 89, 46, 18);

    m_stars = new StarRatingView(5, this);
    m_stars->setObjectName(QStringLiteral("starRateView"));
    m_stars->setScore(0);
    Geometry::setFrame(m_stars, 66, W / 2 + 89, 120, 18);
    // The score is kept only as text and turned back into a number when sureBtn checks it.
    connect(m_stars, &StarRatingView::scoreChanged, this, [this](qreal share) { m_starNum = starText(share); });

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    // Every position below the text view is offset from W / 2. With W 375, the text view ends at
    // 74 + 187.5 = 261.5, the stars sit at 276.5, and the button spans 317.5 to 361.5.
    Geometry::setFrame(sure, 20, W / 2 + 130, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &EvaluationVC::sureBtn);
    m_sureBtn = sure;
}

bool EvaluationVC::eventFilter(QObject *watched, QEvent *event)
{
    // Return ends editing and adds no line break.
    if (watched == m_txtView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The keypad's Enter is treated the same way as Return.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_txtView->clearFocus();
            // Returning true consumes the key, so the editor never receives it.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void EvaluationVC::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the screen itself, rather than a child, ends editing.
    if (m_txtView)
        m_txtView->clearFocus();
    Screen::mousePressEvent(event);
}

void EvaluationVC::returnBtn()
{
    WorkBack::returnBtn(this);
}

void EvaluationVC::sureBtn()
{
    // The guard is tied to the confirm button and lives until this method returns. If it converts
    // to false, the tap stops here.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // Focus is cleared before the text is read, so any editing in progress ends first.
    m_txtView->clearFocus();
    const QString content = m_txtView->toPlainText();
    // Only a completely empty comment is refused; text made only of spaces is sent.
    if (content.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入评论内容!"));
        return;
    }
    // Any level below 1 is refused. For example, a share of 0.05 gives 0.25, printed "0", and is
    // stopped here.
    if (TextValue::doubleValue(m_starNum) < 1) {
        UIKongJian::showMessage(QStringLiteral("请给当前工作评分1"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("提交评价..."));
    // The reply may come after the screen is gone. The QPointer lets the success path skip
    // returning in that case.
    QPointer<EvaluationVC> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("addJobComment"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("level"), m_starNum},
         {QStringLiteral("jobcode"), jobCode},
         {QStringLiteral("content"), content},
         {QStringLiteral("registerid"), applyCode}},
        [self](const DataModel &model) {
            // The busy notice is hidden on both outcomes before the result is shown.
            HudNotice::hideHUD();
            HudNotice::showSuccess(model.msg);
            // Only success schedules the return; an error leaves the screen open so the user can
            // send again.
            if (self)
                WorkBack::returnLater(self, WorkBack::delayMs);
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            HudNotice::showError(msg);
        },
        [](const QString &) {});
}
