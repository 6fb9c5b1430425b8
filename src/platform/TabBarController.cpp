/*
 * Hosts a set of tab screens and draws a bottom bar with one hand-painted button per tab. addTab
 * takes ownership of a screen, gives it a button that remembers its index, and wires that button's
 * click to setSelectedIndex. Switching tabs shows the new screen, hides the old one, and sends
 * appearance notifications. updateBar re-lays the bar after each tab change, resize or
 * navigation-stack change. Buttons hold no tab data of their own and read the owner's tabs(),
 * selection and tint each time they paint.
 */
#include "platform/TabBarController.h"

#include "platform/Geometry.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QPainter>
#include <QResizeEvent>

namespace {
// Icon tint and title colour of every unselected tab.
const QColor unselectedGrey(146, 146, 146);
}

// Hand-drawn tab button: the icon comes from the tab's TabItem, the title from drawnLines()
// painted through DrawnLines.
class TabBarButton final : public QAbstractButton, public DrawnLines
{
public:
    TabBarButton(TabBarController *owner, int index, QWidget *parent)
        : QAbstractButton(parent), m_owner(owner), m_index(index)
    {
        setObjectName(QStringLiteral("tab%1").arg(index));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto tabs = m_owner->tabs();
        // The index is fixed when the button is made, while tabs() skips destroyed screens, so a
        // button past the end paints nothing.
        if (m_index >= tabs.size())
            return;
        const TabItem &item = tabs[m_index]->tabItem();
        const bool selected = m_owner->selectedIndex() == m_index;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF iconSize(25, 25);
        // A 25×25 icon, centred across the button, 6 from its top; in a 100-wide button it starts
        // at x 37.5.
        const QRectF iconRect((width() - iconSize.width()) / 2, 6, iconSize.width(), iconSize.height());
        // A selected tab with its own selected image shows it as is; otherwise the plain image is
        // tinted with the tint colour or grey.
        const QImage image = selected && !item.selectedImage.isNull()
            ? item.selectedImage
            : Images::tinted(item.image, selected ? m_owner->tintColor() : unselectedGrey);
        if (!image.isNull())
            p.drawImage(iconRect, image);
        p.setPen(selected ? m_owner->tintColor() : unselectedGrey);
        drawLines(p);
    }

public:
    QList<Line> drawnLines() const override
    {
        const auto tabs = m_owner->tabs();
        if (m_index >= tabs.size())
            return {};
        // One centred title in a 14-high band starting at y 33, just below the icon.
        return {Line{tabs[m_index]->tabItem().title, Geometry::systemFont(10), QRectF(0, 33, width(), 14),
                     Qt::AlignHCenter | Qt::AlignTop}};
    }

private:
    TabBarController *m_owner;
    int m_index;
};

class TabBar final : public QWidget
{
public:
    explicit TabBar(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("tabBar"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(247, 247, 247));
        // A half-pixel grey hairline along the bar's top edge.
        p.fillRect(QRectF(0, 0, width(), 0.5), QColor(178, 178, 178));
    }
};

TabBarController::TabBarController(QWidget *parent) : Screen(parent), m_tint(0, 122, 255)
{
    m_bar = new TabBar(this);
    // The height may still be zero here; resizeEvent calls updateBar, which places the bar again.
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
}

QWidget *TabBarController::tabBar() const
{
    return m_bar;
}

void TabBarController::addTab(Screen *screen)
{
    if (!screen)
        return;
    // The new tab's position in m_tabs, captured by its button and by the click handler.
    const int index = int(m_tabs.size());
    screen->setParent(this);
    screen->setParentScreen(this);
    screen->setGeometry(rect());
    screen->hide();
    m_tabs.append(screen);
    // A navigation stack re-lays the bar whenever it changes, so the bar can hide or show for the
    // screen now on top.
    if (auto *nav = qobject_cast<NavigationController *>(screen))
        connect(nav, &NavigationController::stackChanged, this, &TabBarController::updateBar);
    auto *button = new TabBarButton(this, index, m_bar);
    connect(button, &QAbstractButton::clicked, this, [this, index]() { setSelectedIndex(index); });
    button->show();
    // The first tab added becomes the selected one; later tabs only re-lay the buttons.
    if (m_selected < 0)
        setSelectedIndex(0);
    else
        updateBar();
}

QList<Screen *> TabBarController::tabs() const
{
    QList<Screen *> list;
    // A QPointer turns null once its screen is destroyed, and such entries are left out.
    for (const auto &t : m_tabs) {
        if (t)
            list.append(t);
    }
    return list;
}

Screen *TabBarController::selectedScreen() const
{
    const auto list = tabs();
    return m_selected >= 0 && m_selected < list.size() ? list[m_selected] : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    const auto list = tabs();
    // An out-of-range index or the current index is ignored, so tapping the selected tab again
    // does nothing.
    if (index < 0 || index >= list.size() || index == m_selected)
        return;
    Screen *old = selectedScreen();
    Screen *next = list[index];
    // Appearance calls go out only while this controller has itself appeared, in the order
    // WillDisappear, WillAppear, DidDisappear, DidAppear.
    const bool live = isAppeared();
    if (live && old)
        old->notifyAppearance(Appearance::WillDisappear);
    m_selected = index;
    next->loadViewIfNeeded();
    next->setGeometry(rect());
    next->show();
    if (old)
        old->hide();
    if (live) {
        next->notifyAppearance(Appearance::WillAppear);
        if (old)
            old->notifyAppearance(Appearance::DidDisappear);
        next->notifyAppearance(Appearance::DidAppear);
    }
    updateBar();
}

void TabBarController::setTintColor(const QColor &color)
{
    m_tint = color;
    m_bar->update();
}

bool TabBarController::isTabBarHidden() const
{
    auto *nav = qobject_cast<NavigationController *>(selectedScreen());
    return nav && nav->wantsBottomBarHidden();
}

QList<Screen *> TabBarController::visibleChildScreens() const
{
    // Only the selected tab counts as visible, and its view is loaded before it is returned.
    if (Screen *s = selectedScreen()) {
        s->loadViewIfNeeded();
        return {s};
    }
    return {};
}

void TabBarController::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    for (Screen *s : tabs())
        s->setGeometry(rect());
    updateBar();
}

void TabBarController::updateBar()
{
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
    const auto buttons = m_bar->findChildren<TabBarButton *>(QString(), Qt::FindDirectChildrenOnly);
    const int count = int(buttons.size());
    for (int i = 0; i < count; ++i) {
        // Integer division spreads the remainder: width 320 with 3 buttons gives edges 0, 106, 213
        // and 320.
        const int x0 = width() * i / qMax(1, count);
        const int x1 = width() * (i + 1) / qMax(1, count);
        buttons[i]->setGeometry(x0, 0, x1 - x0, barHeight);
    }
    m_bar->setVisible(!isTabBarHidden());
    // Raised so it stays above the tab screens, which are shown after it was made.
    m_bar->raise();
    m_bar->update();
}
