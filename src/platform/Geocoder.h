#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// A found place: its coordinate and its names.
struct Placemark
{
    QString name;                // the address text it was found under
    QString locality;            // the city, e.g. "上海市"
    QString administrativeArea;  // the province or municipality
    double latitude = 0;
    double longitude = 0;
};

// Address text to places and a position to places. Answers come later, through
// the event loop, once per call; a call whose context is destroyed first is dropped.
class Geocoder
{
public:
    // `failed` is true when the lookup failed, with no places. An address that no
    // place matches gives no places without failing; a position that no place is
    // near is a lookup without result, which fails.
    using Callback = std::function<void(const QList<Placemark> &places, bool failed)>;

    virtual ~Geocoder() = default;
    virtual void geocodeAddress(const QString &address, QObject *context, Callback done) = 0;
    virtual void reverseGeocode(double latitude, double longitude, QObject *context, Callback done) = 0;

    static Geocoder &instance();
    static void setInstance(std::unique_ptr<Geocoder> geocoder);
};

// A geocoder that answers from a table of known places (no online geocoder is
// reachable here). An address is found when a table entry's address equals it or,
// failing that, is contained in it: the longest such entry wins, the first in the
// table among equally long ones. A position is placed at the nearest entry within
// maxReverseKm (great-circle distance); the place found carries the entry's names
// and the position itself. A position off the globe is near no entry; a position
// near no entry fails, as a lookup without result.
class TableGeocoder final : public Geocoder
{
public:
    void addPlace(const Placemark &place);
    // Reads a JSON array of {"address", "locality", "administrativeArea", "latitude", "longitude"}.
    bool loadJson(const QString &path);
    void clear() { m_places.clear(); }
    // Makes every lookup fail (tests).
    void setFailing(bool failing) { m_failing = failing; }

    void geocodeAddress(const QString &address, QObject *context, Callback done) override;
    void reverseGeocode(double latitude, double longitude, QObject *context, Callback done) override;

    static constexpr double maxReverseKm = 50.0;

private:
    QList<Placemark> m_places;
    bool m_failing = false;
};
