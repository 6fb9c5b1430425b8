#include "widgets/PickerSheet.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/SheetVeil.h"
#include "platform/ViewAnimation.h"

#include <QPointer>

PickerSheet::PickerSheet(CancelBlock cancelBlock, QWidget *parent)
    : Screen(parent), m_cancelBlock(std::move(cancelBlock))
{
    setTransitionStyle(TransitionStyle::CrossDissolve);
    setPresentationStyle(PresentationStyle::OverFullScreen);
}

void PickerSheet::viewDidLoad()
{
    m_veil = new SheetVeil(this);
    m_veil->setGeometry(rect());
    m_veil->setColor(QColor(0, 0, 0, 128));
    connect(m_veil, &SheetVeil::tappedOutside, this, [this]() {
        if (!m_closing)
            handleTap();
    });
    m_veil->show();
    m_operateView = buildPanel();
    if (m_operateView) {
        m_operateView->setObjectName(QStringLiteral("operateView"));
        m_veil->setPanel(m_operateView);
        m_operateView->show();
        shakeToShow(m_operateView);
    }
}

void PickerSheet::viewWillAppear()
{
    showAlertView();
}

void PickerSheet::shakeToShow(QWidget *view)
{
    m_showAnimation = ViewAnimation::scaleKeyFrames(view, showMs, {0.01, 1.05, 0.9, 1.0}, {0.0, 0.5, 0.75, 0.8});
}

bool PickerSheet::beginClosing()
{
    if (m_closing)
        return false;
    m_closing = true;
    return true;
}

void PickerSheet::removeAlertView()
{
    m_showAnimation.cancel();
    QPointer<PickerSheet> self(this);
    ViewAnimation::scaleAndFade(m_operateView, closeMs, 0.1, 0.0, [self]() {
        if (self)
            self->fadeAway();
    });
}

void PickerSheet::dismissNow()
{
    m_showAnimation.cancel();
    fadeAway();
}

void PickerSheet::fadeAway()
{
    // The sheet's fade starts fully opaque, and Qt paints a fully opaque effect
    // straight onto the window, where an effect inside it cannot open its own
    // painter: the panel leaves its scale effect behind first (hidden when it has
    // faded out already, else at its own size to fade with the sheet).
    if (m_operateView) {
        if (const TransformEffect *effect = TransformEffect::of(m_operateView, false); effect && effect->opacity() <= 0)
            m_operateView->hide();
        m_operateView->setGraphicsEffect(nullptr);
    }
    dismissScreen(true);
}

Button *PickerSheet::createButtonWithFrame(const QRectF &frame, const QString &title, std::function<void()> action)
{
    auto *button = new Button(m_operateView);
    button->setTitle(title);
    Geometry::setFrame(button, frame);
    connect(button, &QAbstractButton::clicked, this, [this, action]() {
        if (!m_closing && action)
            action();
    });
    button->show();
    return button;
}

void PickerSheet::cancelAction()
{
    if (!beginClosing())
        return;
    if (m_cancelBlock)
        m_cancelBlock();
    removeAlertView();
}
