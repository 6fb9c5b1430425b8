#pragma once

#include <QString>

class ProgressHud;
class QWidget;

// The busy, success and error displays on the key window (or a given view).
// Each show adds a display on top; each hide removes the topmost one.
class HudNotice final
{
public:
    // Busy display (spinner and text) until hidden.
    static ProgressHud *showMessage(const QString &text);
    static ProgressHud *showMessage(const QString &text, QWidget *toView);
    // Icon displays that hide themselves after 1.8 s.
    static void showSuccess(const QString &text);
    static void showSuccess(const QString &text, QWidget *toView);
    static void showError(const QString &text);
    static void showError(const QString &text, QWidget *toView);
    static void show(const QString &text, const QString &icon, QWidget *view);
    // Hides the topmost display (a fading one counts); nothing when none is shown.
    static void hideHUD();
    static void hideHUDForView(QWidget *view);

    static constexpr qint64 iconDisplayMs = 1800;
};
