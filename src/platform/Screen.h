#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class NavigationController;
class TabBarController;

// What a tab shows for its screen in the tab bar.
struct TabItem
{
    QString title;
    QImage image;          // drawn as a template in the bar's normal colour
    QImage selectedImage;  // drawn in its own colours when the tab is selected
};

// The base of every screen: a full-window widget with appearance hooks, a place in
// a navigation stack or tab bar, child screens and modal presentation.
//
// The view is built once, in viewDidLoad(), when the screen is first installed
// (pushed, presented, made root or added as a child); inputs set before that are
// therefore seen by viewDidLoad().
class Screen : public QWidget
{
    Q_OBJECT

public:
    enum class PresentationStyle {
        FullScreen,      // covers the screen below, which disappears
        OverFullScreen,  // the screen below stays visible behind it
    };
    enum class TransitionStyle {
        CoverVertical,   // slides up from the bottom
        CrossDissolve,   // fades in
    };

    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    // Containers
    Screen *parentScreen() const { return m_parentScreen; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    // Pushes the next screen onto this screen's navigation stack (animated). A screen
    // outside any stack has nowhere to lead: the next screen is deleted and false returned.
    bool pushOnward(Screen *next);

    // Child screens: the child's widget becomes a child of this screen's widget,
    // filling it, above what is there.
    void addChildScreen(Screen *child);
    QList<Screen *> childScreens() const;

    // Modal presentation on the key window. A screen inside a container (a tab, a
    // navigation stack, a parent screen) presents from the container that fills the window.
    // Animated presentations and dismissals are transitions (ClickGate) of
    // presentationMs.
    void presentScreen(Screen *screen, bool animated, std::function<void()> completion = {});
    // Dismisses the screen presented by this one, or this screen when it was presented.
    // Everything presented above it goes too. Dismissed screens are deleted.
    void dismissScreen(bool animated, std::function<void()> completion = {});
    Screen *presentingScreen() const { return m_presenting; }
    Screen *presentedScreen() const { return m_presented; }
    void setPresentationStyle(PresentationStyle style) { m_presentationStyle = style; }
    PresentationStyle presentationStyle() const { return m_presentationStyle; }
    void setTransitionStyle(TransitionStyle style) { m_transitionStyle = style; }
    TransitionStyle transitionStyle() const { return m_transitionStyle; }
    static constexpr qint64 presentationMs = 300;

    TabItem &tabItem() { return m_tabItem; }
    const TabItem &tabItem() const { return m_tabItem; }

    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }

    void setBackgroundColor(const QColor &color);

    // True between viewWillAppear and viewWillDisappear.
    bool isAppeared() const { return m_appeared; }

    // Called by containers and the window to run the appearance hooks; forwarded
    // to the visible child screens.
    enum class Appearance { WillAppear, DidAppear, WillDisappear, DidDisappear };
    void notifyAppearance(Appearance phase);

    // For containers: the screen that holds this one.
    void setParentScreen(Screen *parent) { m_parentScreen = parent; }

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // The child screens that are on screen when this one is.
    virtual QList<Screen *> visibleChildScreens() const;

private:
    void removePresentedChain(bool animated, std::function<void()> completion);

    bool m_viewLoaded = false;
    bool m_appeared = false;
    bool m_hidesBottomBar = false;
    QPointer<Screen> m_parentScreen;
    QPointer<Screen> m_presenting;
    QPointer<Screen> m_presented;
    QList<QPointer<Screen>> m_children;
    PresentationStyle m_presentationStyle = PresentationStyle::FullScreen;
    TransitionStyle m_transitionStyle = TransitionStyle::CoverVertical;
    TabItem m_tabItem;
};
