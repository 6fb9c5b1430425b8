#pragma once

#include <QString>

#include <functional>

class Button;
class QLabel;
class QWidget;

// The standard top bar of a screen: white, 64 points high, a back button with the
// image "arrow", the title in grey 40 at 18 points centred, a thin line at the bottom.
struct TopBar
{
    QWidget *bar = nullptr;
    Button *backButton = nullptr;
    QLabel *titleLabel = nullptr;

    // Adds the bar to the top of `screen`. The back button covers (0, 20, backWidth, 44);
    // without a back action there is no back button (the tabs' root screens).
    static TopBar add(QWidget *screen, const QString &title, std::function<void()> onBack, qreal backWidth = 44);
};
