#pragma once

#include "platform/LocationService.h"

#include <QDateTime>
#include <QGeoPositionInfoSource>

// A location service scripted by tests: services on or off, the status, the
// position; report() sends an authorisation change as the platform would,
// turnOff() the services going off. starts and stops count the times the updates
// as a whole began and ended (the first requester came, the last one went).
class FakeLocationService final : public LocationService
{
public:
    bool enabled = true;
    Authorization status = Authorization::NotDetermined;
    std::optional<GeoPosition> position;
    int starts = 0;
    int stops = 0;
    int requests = 0;

    bool servicesEnabled() const override { return enabled; }
    Authorization authorizationStatus() const override { return status; }
    void requestWhenInUseAuthorization() override { ++requests; }
    std::optional<GeoPosition> currentPosition() const override { return position; }

    void report(Authorization s)
    {
        status = s;
        emit authorizationChanged(s);
    }
    void move(const GeoPosition &p)
    {
        position = p;
        emit positionUpdated(p);
    }
    void turnOff()
    {
        enabled = false;
        emit servicesEnabledChanged(false);
    }

protected:
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
};

// A system positioning source that answers only when the test says: a position
// (reaching the service only while updates run, as from a real source), an error,
// or nothing at all.
class ScriptedPositionSource final : public QGeoPositionInfoSource
{
public:
    explicit ScriptedPositionSource(QObject *parent = nullptr) : QGeoPositionInfoSource(parent) {}

    bool running = false;
    int startCalls = 0;

    void give(const GeoPosition &p)
    {
        if (running)
            emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(p.latitude, p.longitude), QDateTime::currentDateTime()));
    }
    void fail(Error e)
    {
        m_error = e;
        emit errorOccurred(e);
    }

    QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    void startUpdates() override
    {
        running = true;
        ++startCalls;
    }
    void stopUpdates() override { running = false; }
    void requestUpdate(int = 0) override {}

private:
    Error m_error = NoError;
};
