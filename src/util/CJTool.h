#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QColor;
class QObject;
class QWidget;
class Screen;
class TabBarController;

// Shared class operations: the main screen, small files, the distance text of an
// address and a view's border.
class CJTool final
{
public:
    // Builds the four-tab main screen and makes it the key window's root screen;
    // everything shown before is released. The first tab is selected. The screen
    // is built by the builder the application sets at start-up.
    static void gotoMain();
    static void setMainScreenBuilder(std::function<void()> builder);
    // Adds one tab: the screen's tab item with its normal image (a template) and its
    // selected image (its own colours), wrapped in a navigation stack without a bar.
    static void tabBar(TabBarController *tabBarController, Screen *addUIVC, const QString &andTitle,
                       const QString &imgN, const QString &imgH);

    // Small files: one dictionary per file "<name>.plist" in the Documents folder,
    // an XML property list read back with the same value types. The name is a plain
    // file name chosen by the caller ("NowCity", "searchHistory"); a name with a path
    // separator names no file. Failures are silent.
    //
    // Writes the dictionary, replacing the file atomically.
    static void saveData(const QString &name, const QVariantMap &withDict);
    // The dictionary in the file; nothing when the file is missing, unreadable or
    // holds something else than a dictionary.
    static std::optional<QVariantMap> loadData(const QString &name);
    static void deleteData(const QString &name);

    // The distance in metres between two points given in degrees, first point first
    // (the great-circle distance).
    static double distanceByLongitude(double longitude, double latitude, double toLongitude, double toLatitude);

    // The distance text from the located position (the small file "NowCity", written
    // by the home tab) to an address: "相距%0.2lfkm" with the kilometres. `block` is
    // called exactly once: with "地址不限" before this returns when the address is
    // empty; otherwise later, from the event loop, once the geocoder has answered,
    // and with "相距0km" when the address cannot be placed or no position has been
    // located yet. When `context` is destroyed first, the answer is dropped.
    static void getDistance(const QString &address, QObject *context, std::function<void(const QString &)> block);

    // Gives the view a border of width 1 in the colour.
    static void setBorderWidthTool(QWidget *view, const QColor &withColor);

    // The key of the small file holding the located position.
    static constexpr const char *nowCityFile = "NowCity";
};
