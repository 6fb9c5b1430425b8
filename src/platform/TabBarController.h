#pragma once

#include "platform/Screen.h"

class NavigationController;
class TabBar;

// Tabs of screens, each normally a navigation stack, with a 49-point tab bar laid
// over the bottom of the content. Unselected items show their image as a template
// in grey; the selected item shows its selected image in its own colours and its
// title in the tint colour. The bar hides while a pushed screen asks for it.
class TabBarController final : public Screen
{
    Q_OBJECT

public:
    explicit TabBarController(QWidget *parent = nullptr);

    // Adds a tab (the screen's tabItem() is shown in the bar).
    void addTab(Screen *screen);
    QList<Screen *> tabs() const;

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    Screen *selectedScreen() const;

    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }

    bool isTabBarHidden() const;
    QWidget *tabBar() const;

    static constexpr int barHeight = 49;

protected:
    QList<Screen *> visibleChildScreens() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateBar();

    QList<QPointer<Screen>> m_tabs;
    TabBar *m_bar = nullptr;
    int m_selected = -1;
    QColor m_tint;
};
