#pragma once

#include <QString>

class ProgressHud;
class QWidget;

// The busy, success and error displays on the key window (or a given view).
// There is one busy display per place: showing it again replaces its text (and
// brings it to the top), so one hide ends it. Each success or error display is a
// display of its own. A hide removes the topmost display.
class HudNotice final
{
public:
    // Busy display (spinner and text) until hidden; the one on show when there is one.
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
