/*
 * Wraps ProgressHud for the app's busy, success and error notices. hostFor picks the given view
 * or, when that is null, the key window's overlay layer, and every method places or looks up its
 * displays there. showMessage reuses a busy display that is not already hiding, show builds a
 * self-hiding icon display, and hideHUDForView hides whatever ProgressHud::topmost returns.
 */
#include "util/HudNotice.h"

#include "platform/AppWindow.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"

namespace {
QWidget *hostFor(QWidget *view)
{
    if (view)
        return view;
    AppWindow *window = AppWindow::keyWindow();
    // With no view and no key window, the host is null.
    return window ? window->overlayLayer() : nullptr;
}
}  // namespace

ProgressHud *HudNotice::showMessage(const QString &text)
{
    return showMessage(text, nullptr);
}

ProgressHud *HudNotice::showMessage(const QString &text, QWidget *toView)
{
    // One busy display per place: shown again, it takes the new text and comes to the top.
    QWidget *host = hostFor(toView);
    for (ProgressHud *shown : ProgressHud::allOn(host)) {
        // A busy display that is fading out is skipped, so the call makes a new display instead of
        // reviving the fading one.
        if (shown->mode() == ProgressHud::Mode::Indeterminate && !shown->isHiding()) {
            shown->setLabelText(text);
            shown->raise();
            return shown;
        }
    }
    ProgressHud *hud = ProgressHud::showOn(host, false);
    if (!hud)
        return nullptr;
    hud->setMode(ProgressHud::Mode::Indeterminate);
    hud->setLabelText(text);
    // Removed from its host once hidden, so a later showMessage finds no stale display.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(false);
    return hud;
}

void HudNotice::showSuccess(const QString &text)
{
    showSuccess(text, nullptr);
}

void HudNotice::showSuccess(const QString &text, QWidget *toView)
{
    show(text, QStringLiteral("success.png"), toView);
}

void HudNotice::showError(const QString &text)
{
    showError(text, nullptr);
}

void HudNotice::showError(const QString &text, QWidget *toView)
{
    show(text, QStringLiteral("error.png"), toView);
}

void HudNotice::show(const QString &text, const QString &icon, QWidget *view)
{
    ProgressHud *hud = ProgressHud::showOn(hostFor(view), true);
    if (!hud)
        return;
    hud->setLabelText(text);
    hud->setCustomImage(Images::named(icon));
    hud->setMode(ProgressHud::Mode::CustomView);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hideAfter(iconDisplayMs, true);
}

void HudNotice::hideHUD()
{
    hideHUDForView(nullptr);
}

void HudNotice::hideHUDForView(QWidget *view)
{
    if (ProgressHud *hud = ProgressHud::topmost(hostFor(view))) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true);
    }
}
