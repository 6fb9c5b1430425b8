/*
 * Gathers app-wide helpers that share no state except the stored main-screen builder, and gotoMain
 * only runs the callback that setMainScreenBuilder stored. Small files are dictionaries kept as
 * "<name>.plist" under Documents through PlistCodec. loadData of the "NowCity" file feeds
 * locatedPosition, which getDistance reads when it is called and then measures, through
 * distanceByLongitude, against the first geocoded place. tabBar and setBorderWidthTool set up tabs
 * and view borders.
 */
#include "util/CJTool.h"

#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "platform/Paths.h"
#include "platform/PlistCodec.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"

#include <QFile>
#include <QGeoCoordinate>

#include <cmath>
#include <memory>

namespace {

std::function<void()> &mainScreenBuilder()
{
    // Created on first use and kept for the program's life; it stays empty until
    // setMainScreenBuilder runs.
    static std::function<void()> builder;
    return builder;
}

}  // namespace

void CJTool::gotoMain()
{
    // An empty builder makes gotoMain do nothing.
    if (const std::function<void()> &build = mainScreenBuilder())
        build();
}

void CJTool::setMainScreenBuilder(std::function<void()> builder)
{
    mainScreenBuilder() = std::move(builder);
}

void CJTool::tabBar(TabBarController *tabBarController, Screen *addUIVC, const QString &andTitle,
                    const QString &imgN, const QString &imgH)
{
    addUIVC->tabItem().image = Images::named(imgN);
    addUIVC->tabItem().selectedImage = Images::named(imgH);
    addUIVC->tabItem().title = andTitle;
    auto *nav = new NavigationController(addUIVC);
    nav->setNavigationBarHidden(true);
    // Copied after the three assignments above, so the navigation stack carries the finished
    // image, selected image and title into the tab bar.
    nav->tabItem() = addUIVC->tabItem();
    tabBarController->addTab(nav);
}

namespace {

// The path of a small file, or the empty text when the name is not a plain file name.
QString smallFilePath(const QString &name)
{
    // Rejecting both separators and NUL keeps the file inside Documents; "NowCity" becomes
    // "<Documents>/NowCity.plist".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return QString();
    return Paths::documents() + QLatin1Char('/') + name + QStringLiteral(".plist");
}

// A coordinate in degrees read from a value of the "NowCity" file; nothing when it
// is missing, not a number or out of range.
std::optional<double> degrees(const QVariant &value, double limit)
{
    bool ok = false;
    // The value is read as text and trimmed, so the number 116.4 and the string " 116.4 " both
    // give 116.4. A longitude of 200 exceeds the limit of 180 and gives nothing.
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::abs(d) > limit)
        return std::nullopt;
    return d;
}

struct Position
{
    double longitude;
    double latitude;
};

// The located position kept by the home tab, or nothing when none was located.
std::optional<Position> locatedPosition()
{
    const std::optional<QVariantMap> file = CJTool::loadData(QString::fromLatin1(CJTool::nowCityFile));
    if (!file)
        return std::nullopt;
    const auto longitude = degrees(file->value(QStringLiteral("longitude")), 180.0);
    const auto latitude = degrees(file->value(QStringLiteral("latitude")), 90.0);
    if (!longitude || !latitude)
        return std::nullopt;
    return Position{*longitude, *latitude};
}

}  // namespace

void CJTool::saveData(const QString &name, const QVariantMap &withDict)
{
    const QString path = smallFilePath(name);
    if (!path.isEmpty())
        PlistCodec::writeFile(path, withDict);
}

std::optional<QVariantMap> CJTool::loadData(const QString &name)
{
    const QString path = smallFilePath(name);
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<QVariant> value = PlistCodec::readFile(path);
    // A file whose top level is an array or a scalar gives nothing, like a missing file.
    if (!value || value->metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

void CJTool::deleteData(const QString &name)
{
    const QString path = smallFilePath(name);
    if (!path.isEmpty())
        QFile::remove(path);
}

double CJTool::distanceByLongitude(double longitude, double latitude, double toLongitude, double toLatitude)
{
    // QGeoCoordinate takes latitude first, so each pair is swapped here.
    return QGeoCoordinate(latitude, longitude).distanceTo(QGeoCoordinate(toLatitude, toLongitude));
}

void CJTool::getDistance(const QString &address, QObject *context, std::function<void(const QString &)> block)
{
    if (address.isEmpty()) {
        if (block)
            block(QStringLiteral("地址不限"));
        return;
    }
    // The position is read now, when getDistance is called, not when the geocoder answers.
    const std::optional<Position> from = locatedPosition();
    // The geocoder answers once; the flag keeps it so whatever the geocoder does.
    auto answered = std::make_shared<bool>(false);
    Geocoder::instance().geocodeAddress(
        address, context, [from, answered, block = std::move(block)](const QList<Placemark> &places, bool failed) {
            if (*answered)
                return;
            *answered = true;
            QString text = QStringLiteral("相距0km");
            if (!failed && !places.isEmpty() && from) {
                const Placemark &place = places.first();
                const double metres =
                    distanceByLongitude(place.longitude, place.latitude, from->longitude, from->latitude);
                // Rounded to two decimals: 12345 metres gives "相距12.35km".
                text = QString::asprintf("相距%0.2lfkm", metres / 1000.0);
            }
            if (block)
                block(text);
        });
}

void CJTool::setBorderWidthTool(QWidget *view, const QColor &withColor)
{
    if (!view)
        return;
    // The three platform view types draw their own border, so the style sheet is used only for
    // other widgets.
    if (auto *button = qobject_cast<Button *>(view)) {
        button->setBorder(1, withColor);
    } else if (auto *image = qobject_cast<ImageView *>(view)) {
        image->setBorder(1, withColor);
    } else if (auto *field = qobject_cast<TextField *>(view)) {
        field->setBorder(1, withColor);
    } else {
        // The attribute makes a widget paint its style-sheet background and border. Each call
        // appends another border rule to the existing sheet.
        view->setAttribute(Qt::WA_StyledBackground);
        view->setStyleSheet(view->styleSheet()
                            + QStringLiteral("border: 1px solid %1;").arg(withColor.name(QColor::HexArgb)));
    }
}
