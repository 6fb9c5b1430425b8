#pragma once

#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

class QGeoPositionInfoSource;

// A position on the globe, in degrees.
struct GeoPosition
{
    double latitude = 0;
    double longitude = 0;
};

// The phone's location: whether location services are on, whether the app may use
// them, and the current position. Reports arrive through the event loop.
//
// Location updates belong to whoever asked for them: each requester starts and
// stops its own, and the service runs its updates while at least one requester
// wants them. A requester that is destroyed stops its updates with it.
class LocationService : public QObject
{
    Q_OBJECT

public:
    // The values are the platform's status codes.
    enum class Authorization { NotDetermined = 0, Restricted = 1, Denied = 2, Always = 3, WhenInUse = 4 };
    Q_ENUM(Authorization)

    using QObject::QObject;
    ~LocationService() override;

    virtual bool servicesEnabled() const = 0;
    virtual Authorization authorizationStatus() const = 0;
    // Asks the user for the right to locate (where the platform asks at all).
    virtual void requestWhenInUseAuthorization() = 0;
    // The last position found, if any.
    virtual std::optional<GeoPosition> currentPosition() const = 0;

    // Starts the updates of requester (again starting nothing while they run).
    void startUpdatingLocation(const QObject *requester);
    // Stops the updates of requester; those of others go on.
    void stopUpdatingLocation(const QObject *requester);
    bool isUpdating() const { return !m_requesters.isEmpty(); }
    bool isUpdatingFor(const QObject *requester) const { return m_requesters.contains(requester); }

    static LocationService &instance();
    static void setInstance(std::unique_ptr<LocationService> service);

signals:
    void authorizationChanged(LocationService::Authorization status);
    void positionUpdated(const GeoPosition &position);
    // Location services went on or off while the app runs.
    void servicesEnabledChanged(bool enabled);

protected:
    // The first requester started its updates; the last one stopped them.
    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;

private:
    QHash<const QObject *, QMetaObject::Connection> m_requesters;
};

// The desktop's location: a fixed position from the setting PLOK_POSITION
// ("latitude,longitude", environment variable) when it is set, otherwise the
// system's default positioning source. A desktop has no authorisation prompt: the
// status becomes "while in use" once a first position is known, "denied" when the
// source refuses access.
//
// Services count as off without a source, and once the source has failed: it
// reported an error other than a refusal, or gave neither a position nor an error
// within firstAnswerMs of the updates' start (a desktop often has the positioning
// plugins without anything behind them). They then stay off for the rest of the run.
class DesktopLocationService final : public LocationService
{
    Q_OBJECT

public:
    // PLOK_POSITION when it is set, otherwise the system's default source.
    explicit DesktopLocationService(QObject *parent = nullptr);
    // Positions from source, which the service takes over (none: services off).
    explicit DesktopLocationService(QGeoPositionInfoSource *source, QObject *parent = nullptr);
    ~DesktopLocationService() override;

    bool servicesEnabled() const override;
    Authorization authorizationStatus() const override { return m_status; }
    void requestWhenInUseAuthorization() override {}
    std::optional<GeoPosition> currentPosition() const override { return m_position; }

    // "latitude,longitude" in degrees; nothing for any other text or a position off the globe.
    static std::optional<GeoPosition> parsePosition(const QString &text);

    // How long a started source may take to give its first position or error.
    static constexpr qint64 firstAnswerMs = 10000;

protected:
    void startUpdates() override;
    void stopUpdates() override;

private:
    void useSource(QGeoPositionInfoSource *source);
    void found(const GeoPosition &position);
    void sourceFailed();
    void setStatus(Authorization status);

    QGeoPositionInfoSource *m_source = nullptr;  // a child of the service
    bool m_sourceFailed = false;
    Scheduler::Handle m_firstAnswer;
    std::optional<GeoPosition> m_fixed;
    std::optional<GeoPosition> m_position;
    Authorization m_status = Authorization::NotDetermined;
};
