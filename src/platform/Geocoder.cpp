/*
 * Routes the shared Geocoder through a replaceable slot and answers lookups from a table of known
 * places. Every answer, found or failed, goes through answerLater, which posts the callback to a
 * later event-loop turn and drops it if a given context has been destroyed by then. Addresses are
 * matched by equality with an entry's address, or else by containing it; positions are matched by
 * great-circle distance to the closest entry within the limit.
 */
#include "platform/Geocoder.h"

#include "platform/Replaceable.h"

#include <QFile>
#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

using Slot = Replaceable<Geocoder, TableGeocoder>;

// Answers on a later turn of the event loop, unless the context went away.
void answerLater(QObject *context, Geocoder::Callback done, QList<Placemark> places, bool failed)
{
    if (!done)
        return;
    // hasContext is kept apart from the guard so that a call made with no context still answers.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The timer has no receiver object, so the lambda always runs and the guard check alone
    // decides whether the answer is dropped.
    QTimer::singleShot(0, [guard, hasContext, done = std::move(done), places = std::move(places), failed]() {
        if (hasContext && !guard)
            return;
        done(places, failed);
    });
}

double kmBetween(double lat1, double lon1, double lat2, double lon2)
{
    // distanceTo gives metres, hence the division.
    return QGeoCoordinate(lat1, lon1).distanceTo(QGeoCoordinate(lat2, lon2)) / 1000.0;
}

}  // namespace

Geocoder &Geocoder::instance()
{
    return Slot::instance();
}

void Geocoder::setInstance(std::unique_ptr<Geocoder> geocoder)
{
    Slot::set(std::move(geocoder));
}

void TableGeocoder::addPlace(const Placemark &place)
{
    m_places.append(place);
}

bool TableGeocoder::loadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isArray())
        return false;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        Placemark p;
        p.name = o.value(QStringLiteral("address")).toString();
        p.locality = o.value(QStringLiteral("locality")).toString();
        p.administrativeArea = o.value(QStringLiteral("administrativeArea")).toString();
        // A missing or non-numeric coordinate reads as 0.
        p.latitude = o.value(QStringLiteral("latitude")).toDouble();
        p.longitude = o.value(QStringLiteral("longitude")).toDouble();
        // Entries without an address are skipped; the file still loads even when no entry was
        // added.
        if (!p.name.isEmpty())
            m_places.append(p);
    }
    return true;
}

void TableGeocoder::geocodeAddress(const QString &address, QObject *context, Callback done)
{
    // A blank address answers with no places and fails only while failing is set.
    if (m_failing || address.trimmed().isEmpty()) {
        answerLater(context, std::move(done), {}, m_failing);
        return;
    }
    const Placemark *best = nullptr;
    for (const Placemark &p : m_places) {
        if (p.name.isEmpty())
            continue;
        // An exact match ends the search at once, ahead of any longer contained entry.
        if (p.name == address) {
            best = &p;
            break;
        }
        // For the address "12 Main St, Springfield", the entries "Main St" (7) and "12 Main St"
        // (10) are both contained, and the longer one wins; an equally long later entry does not
        // replace it.
        if (address.contains(p.name) && (!best || p.name.size() > best->name.size()))
            best = &p;
    }
    QList<Placemark> found;
    if (best)
        found.append(*best);
    answerLater(context, std::move(done), found, false);
}

void TableGeocoder::reverseGeocode(double latitude, double longitude, QObject *context, Callback done)
{
    if (m_failing) {
        answerLater(context, std::move(done), {}, true);
        return;
    }
    const Placemark *best = nullptr;
    // Starting at the limit lets only entries within 50 km qualify; with <=, a later entry at
    // exactly the same distance replaces an earlier one.
    double bestKm = maxReverseKm;
    // A position off the globe (or NaN) is near no place.
    if (QGeoCoordinate(latitude, longitude).isValid()) {
        for (const Placemark &p : m_places) {
            const double km = kmBetween(latitude, longitude, p.latitude, p.longitude);
            if (km <= bestKm) {
                bestKm = km;
                best = &p;
            }
        }
    }
    if (!best) {
        answerLater(context, std::move(done), {}, true);
        return;
    }
    // The copy keeps the entry's names but reports the position that was asked about.
    Placemark p = *best;
    p.latitude = latitude;
    p.longitude = longitude;
    answerLater(context, std::move(done), {p}, false);
}
