#pragma once

#include "platform/Scheduler.h"
#include "platform/Screen.h"

#include <QRectF>

#include <functional>

class Button;
class SheetVeil;

// The pattern the modal picker sheets share: presented over the calling screen
// with a cross-dissolve, a black veil at alpha 0.5 whose tap closes the sheet, a
// panel at the bottom that springs in with a 0.35 s key-frame scale, and a closing
// animation (0.15 s: the panel fades out while it shrinks to 0.1) before the sheet
// dismisses itself.
//
// A subclass builds its panel in buildPanel() and its buttons in showAlertView().
// Once the sheet closes, its buttons and its veil do nothing more, so a choice is
// reported at most once.
class PickerSheet : public Screen
{
    Q_OBJECT

public:
    using CancelBlock = std::function<void()>;

    explicit PickerSheet(CancelBlock cancelBlock, QWidget *parent = nullptr);

    // "取消": the cancel callback, when set, then the closing animation.
    void cancelAction();

    QWidget *operateView() const { return m_operateView; }
    SheetVeil *veil() const { return m_veil; }
    bool isClosing() const { return m_closing; }

    static constexpr qint64 showMs = 350;
    static constexpr qint64 closeMs = 150;

protected:
    // Creates the panel (a child of the veil) with its frame and contents.
    virtual QWidget *buildPanel() = 0;
    // Adds the buttons; called each time the sheet will appear.
    virtual void showAlertView() = 0;
    // A tap on the veil.
    virtual void handleTap() = 0;

    // The appearing animation of the panel.
    void shakeToShow(QWidget *view);
    // The closing animation, then the sheet dismisses itself (animated).
    void removeAlertView();
    // Dismisses at once (animated), without the closing animation.
    void dismissNow();
    // Marks the sheet closed: false when it already was.
    bool beginClosing();

    Button *createButtonWithFrame(const QRectF &frame, const QString &title, std::function<void()> action);

    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    // Takes the panel's own effect off, then dismisses the sheet (animated).
    void fadeAway();

    CancelBlock m_cancelBlock;
    SheetVeil *m_veil = nullptr;
    QWidget *m_operateView = nullptr;
    bool m_closing = false;
    Scheduler::Handle m_showAnimation;
};
