#pragma once

#include "platform/LocationService.h"

// A location service scripted by tests: services on or off, the status, the
// position; report() sends an authorisation change as the platform would.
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
    void startUpdatingLocation() override { ++starts; }
    void stopUpdatingLocation() override { ++stops; }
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
};
