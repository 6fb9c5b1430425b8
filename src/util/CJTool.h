#pragma once

#include <QString>

class Screen;
class TabBarController;

// Shared class operations: the main screen.
class CJTool final
{
public:
    // Builds the four-tab main screen and makes it the key window's root screen;
    // everything shown before is released. The first tab is selected.
    static void gotoMain();
    // Adds one tab: the screen's tab item with its normal image (a template) and its
    // selected image (its own colours), wrapped in a navigation stack without a bar.
    static void tabBar(TabBarController *tabBarController, Screen *addUIVC, const QString &andTitle,
                       const QString &imgN, const QString &imgH);
};
