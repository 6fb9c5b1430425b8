/*
 * NoteTextView is a text box with a grey placeholder label on its viewport that shows only while
 * the text is empty, and Return or Enter just takes the focus away. FeedBackVC lays out such a box
 * above a "确定" button. sureBtn blocks repeated taps with SendGuard, rejects empty text, sends it
 * with addFeedbackInfo and, on success, calls returnBtn after backDelayMs. Tapping anywhere else
 * on the screen takes the focus from the box.
 */
#include "profile/FeedBackVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

NoteTextView::NoteTextView(const QString &placeholder, qreal borderWidth, QWidget *parent) : TextView(parent)
{
    setBorderWidth(borderWidth);

    // The label keeps its own grey rather than the text colour of the box.
    m_label = UIKongJian::creatLabeleText(placeholder, QColor(199, 199, 205), 15);
    // Its parent is the viewport, so it sits inside the text area.
    m_label->setParent(viewport());
    m_label->setForegroundRole(QPalette::WindowText);  // its own grey, not the text colour of the view
    m_label->setObjectName(QStringLiteral("label"));
    // Clicks pass through the label to the text box.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QPlainTextEdit::textChanged, this, [this]() { m_label->setVisible(toPlainText().isEmpty()); });
}

void NoteTextView::keyPressEvent(QKeyEvent *event)
{
    // Both Return keys are accepted here, so neither one inserts a line break.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clearFocus();
        event->accept();
        return;
    }
    TextView::keyPressEvent(event);
}

void NoteTextView::resizeEvent(QResizeEvent *event)
{
    TextView::resizeEvent(event);
    // Placed at (5, 8), as wide as the box and 15 high, whenever the box is resized.
    Geometry::setFrame(m_label, 5, 8, Geometry::frame(this).width(), 15);
}

FeedBackVC::FeedBackVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FeedBackVC"));
}

QLabel *FeedBackVC::label() const
{
    // nullptr until viewDidLoad has made the text box.
    return m_textView ? m_textView->placeholderLabel() : nullptr;
}

void FeedBackVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("意见反馈"), [this]() { returnBtn(); });

    m_textView = new NoteTextView(QStringLiteral("请输入反馈意见,我们会进行改进..."), 0.5, this);
    m_textView->setObjectName(QStringLiteral("textView"));
    // The box spans y 74 to 74 + W/2, and the button below starts at W/2 + 104, which is 30 under
    // the box.
    Geometry::setFrame(m_textView, 10, 74, W - 20, W / 2);

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(this);
    sure->setObjectName(QStringLiteral("sureBtn"));
    sure->setCornerRadius(8);
    Geometry::setFrame(sure, 20, W / 2 + 104, W - 40, 44);
    connect(sure, &QAbstractButton::clicked, this, &FeedBackVC::sureBtn);
    m_sureBtn = sure;
}

void FeedBackVC::mousePressEvent(QMouseEvent *event)
{
    // The focus leaves the box before the event goes on to the base class.
    if (m_textView)
        m_textView->clearFocus();
    Screen::mousePressEvent(event);
}

void FeedBackVC::returnBtn()
{
    HudNotice::hideHUD();
    // Pops only when this screen is on top, so a delayed call never pops a screen pushed above it.
    if (NavigationController *nav = navigationController(); nav && nav->topScreen() == this)
        nav->popScreen(true);
}

void FeedBackVC::sureBtn()
{
    // When the guard does not take hold, the tap is ignored.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    m_textView->clearFocus();
    // Not trimmed: only a fully empty text is refused, so whitespace alone is sent.
    const QString content = m_textView->text();
    if (content.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入反馈内容"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在添加反馈"));
    QPointer<FeedBackVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("addFeedbackInfo"),
        {{QStringLiteral("content"), content}, {QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &) {
            HudNotice::hideHUD();
            HudNotice::showSuccess(QStringLiteral("反馈成功!"));
            // The success notice shows even if the form is already gone; only the delayed return
            // needs the screen.
            if (!self)
                return;
            // The delayed return holds SendGuard::current() in its capture until it runs.
            Scheduler::after(self, backDelayMs, [self, sending = SendGuard::current()]() {
                if (self)
                    self->returnBtn();
            });
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("添加反馈失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}
