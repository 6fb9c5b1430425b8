/*
 * Runs location updates while any requester wants them, and provides a desktop service that either
 * replays a fixed position or forwards a Qt positioning source. startUpdatingLocation stores each
 * requester together with a connection to its destroyed signal. The first requester triggers
 * startUpdates and the last removal triggers stopUpdates. In the desktop service, positions pass
 * through found(), which also sets the status to WhenInUse. Source errors and a silent
 * first-answer window pass through sourceFailed(), which switches services off for the rest of the
 * run.
 */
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

LocationService::~LocationService()
{
    // No requester's end reaches a service that is going.
    for (const QMetaObject::Connection &c : std::as_const(m_requesters))
        disconnect(c);
}

// Null requesters and requesters already registered are ignored, so a repeated start neither adds
// a second connection nor restarts updates.
void LocationService::startUpdatingLocation(const QObject *requester)
{
    if (!requester || m_requesters.contains(requester))
        return;
    // Read before the insert, because only going from no requesters to one starts updates.
    const bool first = m_requesters.isEmpty();
    // The connection is kept as the hash value so that an explicit stop can disconnect it and a
    // later destruction calls nothing.
    m_requesters.insert(requester, connect(requester, &QObject::destroyed, this,
                                           [this, requester]() { stopUpdatingLocation(requester); }));
    if (first)
        startUpdates();
}

void LocationService::stopUpdatingLocation(const QObject *requester)
{
    const auto it = m_requesters.find(requester);
    if (it == m_requesters.end())
        return;
    disconnect(it.value());
    m_requesters.erase(it);
    if (m_requesters.isEmpty())
        stopUpdates();
}

DesktopLocationService::DesktopLocationService(QObject *parent) : LocationService(parent)
{
    // A valid PLOK_POSITION wins; the default source is then never created and m_source stays
    // null.
    m_fixed = parsePosition(qEnvironmentVariable("PLOK_POSITION"));
    if (!m_fixed)
        useSource(QGeoPositionInfoSource::createDefaultSource(this));
}

DesktopLocationService::DesktopLocationService(QGeoPositionInfoSource *source, QObject *parent)
    : LocationService(parent)
{
    useSource(source);
}

DesktopLocationService::~DesktopLocationService() = default;

void DesktopLocationService::useSource(QGeoPositionInfoSource *source)
{
    m_source = source;
    if (!source)
        return;
    // Reparented so the source is deleted with the service, however it was created.
    source->setParent(this);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        // Positions that arrive after a failure, and invalid coordinates, are dropped.
        if (!m_sourceFailed && info.coordinate().isValid())
            found({info.coordinate().latitude(), info.coordinate().longitude()});
    });
    connect(source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::AccessError) {
            // A refusal is the desktop's "denied"; the services themselves are on.
            m_firstAnswer.cancel();
            setStatus(Authorization::Denied);
        } else if (error != QGeoPositionInfoSource::NoError) {
            sourceFailed();
        }
    });
}

bool DesktopLocationService::servicesEnabled() const
{
    return m_fixed.has_value() || (m_source && !m_sourceFailed);
}

void DesktopLocationService::startUpdates()
{
    if (m_fixed) {
        // Deferred to the event loop. The isUpdating check drops the position if the last
        // requester stopped in the meantime.
        QTimer::singleShot(0, this, [this]() {
            if (isUpdating())
                found(*m_fixed);
        });
        return;
    }
    // With no source, or with one that already failed, nothing starts and no position ever comes.
    if (!servicesEnabled())
        return;
    // Armed first: a source may fail while it starts.
    m_firstAnswer = Scheduler::after(this, firstAnswerMs, [this]() { sourceFailed(); });
    m_source->startUpdates();
}

void DesktopLocationService::stopUpdates()
{
    // Ending the wait here means a source stopped before it answered is never marked failed for
    // its silence.
    m_firstAnswer.cancel();
    if (m_source && !m_sourceFailed)
        m_source->stopUpdates();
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
    // The bounds are inclusive: "90, -180" parses and "90.5,0" does not; "1,2,3" already fails the
    // two-part check above.
    if (!okLat || !okLon || lat < -90 || lat > 90 || lon < -180 || lon > 180)
        return std::nullopt;
    return GeoPosition{lat, lon};
}

void DesktopLocationService::found(const GeoPosition &position)
{
    m_firstAnswer.cancel();
    m_position = position;
    emit positionUpdated(position);
    // setStatus emits only on a change, so a stream of positions announces WhenInUse once.
    setStatus(Authorization::WhenInUse);
}

void DesktopLocationService::sourceFailed()
{
    m_firstAnswer.cancel();
    // Only the first failure stops the source and emits servicesEnabledChanged(false).
    if (m_sourceFailed)
        return;
    m_sourceFailed = true;
    m_source->stopUpdates();
    emit servicesEnabledChanged(false);
}

void DesktopLocationService::setStatus(Authorization status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit authorizationChanged(status);
}
