#include "platform/LocationService.h"

#include "platform/Replaceable.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

namespace {
using Slot = Replaceable<LocationService, DesktopLocationService>;
}

LocationService &LocationService::instance()
{
    return Slot::instance();
}

void LocationService::setInstance(std::unique_ptr<LocationService> service)
{
    Slot::set(std::move(service));
}

// The system's positioning source, made on first use.
class DesktopLocationService::Source final
{
public:
    QGeoPositionInfoSource *source = nullptr;
};

DesktopLocationService::DesktopLocationService(QObject *parent)
    : LocationService(parent), m_source(std::make_unique<Source>())
{
    m_fixed = parsePosition(qEnvironmentVariable("PLOK_POSITION"));
    if (!m_fixed) {
        m_source->source = QGeoPositionInfoSource::createDefaultSource(this);
        if (m_source->source) {
            connect(m_source->source, &QGeoPositionInfoSource::positionUpdated, this,
                    [this](const QGeoPositionInfo &info) {
                        if (info.coordinate().isValid())
                            found({info.coordinate().latitude(), info.coordinate().longitude()});
                    });
            connect(m_source->source, &QGeoPositionInfoSource::errorOccurred, this,
                    [this](QGeoPositionInfoSource::Error error) {
                        if (error == QGeoPositionInfoSource::AccessError)
                            setStatus(Authorization::Denied);
                    });
        }
    }
}

DesktopLocationService::~DesktopLocationService() = default;

bool DesktopLocationService::servicesEnabled() const
{
    return m_fixed.has_value() || m_source->source != nullptr;
}

void DesktopLocationService::startUpdatingLocation()
{
    m_updating = true;
    if (m_fixed) {
        QTimer::singleShot(0, this, [this]() {
            if (m_updating)
                found(*m_fixed);
        });
    } else if (m_source->source) {
        m_source->source->startUpdates();
    }
}

void DesktopLocationService::stopUpdatingLocation()
{
    m_updating = false;
    if (m_source->source)
        m_source->source->stopUpdates();
}

std::optional<GeoPosition> DesktopLocationService::parsePosition(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool okLat = false;
    bool okLon = false;
    const double lat = parts[0].trimmed().toDouble(&okLat);
    const double lon = parts[1].trimmed().toDouble(&okLon);
    if (!okLat || !okLon || lat < -90 || lat > 90 || lon < -180 || lon > 180)
        return std::nullopt;
    return GeoPosition{lat, lon};
}

void DesktopLocationService::found(const GeoPosition &position)
{
    m_position = position;
    emit positionUpdated(position);
    if (m_status != Authorization::WhenInUse)
        setStatus(Authorization::WhenInUse);
}

void DesktopLocationService::setStatus(Authorization status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit authorizationChanged(status);
}
