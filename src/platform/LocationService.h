#pragma once

#include <QObject>

#include <memory>
#include <optional>

// A position on the globe, in degrees.
struct GeoPosition
{
    double latitude = 0;
    double longitude = 0;
};

// The phone's location: whether location services are on, whether the app may use
// them, and the current position. Reports arrive through the event loop.
class LocationService : public QObject
{
    Q_OBJECT

public:
    // The values are the platform's status codes.
    enum class Authorization { NotDetermined = 0, Restricted = 1, Denied = 2, Always = 3, WhenInUse = 4 };
    Q_ENUM(Authorization)

    using QObject::QObject;

    virtual bool servicesEnabled() const = 0;
    virtual Authorization authorizationStatus() const = 0;
    // Asks the user for the right to locate (where the platform asks at all).
    virtual void requestWhenInUseAuthorization() = 0;
    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
    // The last position found, if any.
    virtual std::optional<GeoPosition> currentPosition() const = 0;

    static LocationService &instance();
    static void setInstance(std::unique_ptr<LocationService> service);

signals:
    void authorizationChanged(LocationService::Authorization status);
    void positionUpdated(const GeoPosition &position);
};

// The desktop's location: a fixed position from the setting PLOK_POSITION
// ("latitude,longitude", environment variable) when it is set, otherwise the
// system's default positioning source; without either, services are off. A desktop
// has no authorisation prompt: the status becomes "while in use" once a first
// position is known, "denied" when the source refuses access.
class DesktopLocationService final : public LocationService
{
    Q_OBJECT

public:
    explicit DesktopLocationService(QObject *parent = nullptr);
    ~DesktopLocationService() override;

    bool servicesEnabled() const override;
    Authorization authorizationStatus() const override { return m_status; }
    void requestWhenInUseAuthorization() override {}
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    std::optional<GeoPosition> currentPosition() const override { return m_position; }

    // "latitude,longitude" in degrees; nothing for any other text or a position off the globe.
    static std::optional<GeoPosition> parsePosition(const QString &text);

private:
    void found(const GeoPosition &position);
    void setStatus(Authorization status);

    class Source;
    std::unique_ptr<Source> m_source;
    std::optional<GeoPosition> m_fixed;
    std::optional<GeoPosition> m_position;
    Authorization m_status = Authorization::NotDetermined;
    bool m_updating = false;
};
