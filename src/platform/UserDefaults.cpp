/*
 * Keeps the process-wide store as one in-memory map of property-list values, filled from the plist
 * file by the first reader or writer and written back whole by synchronize(). Each reader and
 * writer starts with loadIfNeeded(), so the file is read at most once until reloadForTests()
 * clears the flag; that is why the const readers work on mutable members. setObject() changes
 * memory only, while removeObject() and setObjects() write when something changed. m_keepFile
 * blocks every write once an unreadable file could not be renamed, and m_warnedWrite limits the
 * failed-write warning to one.
 */
#include "platform/UserDefaults.h"

#include "platform/Paths.h"
#include "platform/PlistCodec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// A function-local static: built on the first call and shared by every later caller.
UserDefaults &UserDefaults::standard()
{
    static UserDefaults instance;
    return instance;
}

QString UserDefaults::filePath() const
{
    return Paths::appData() + QStringLiteral("/Preferences/defaults.plist");
}

void UserDefaults::loadIfNeeded() const
{
    if (m_loaded)
        return;
    // Set before reading, so a failed read is not tried again on each later call.
    m_loaded = true;
    m_keepFile = false;
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QVariant> value = PlistCodec::readFile(path);
    // A file that parses but whose top level is not a dictionary is handled like one that cannot
    // be parsed.
    if (value && value->metaType().id() == QMetaType::QVariantMap) {
        m_values = value->toMap();
        return;
    }
    // A file that cannot be read is never written over: it is kept aside, and
    // when even that fails the store lives in memory only.
    const QString aside = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // The suffix is UTC time down to milliseconds, so each unreadable file gets its own name.
    if (QFile::rename(path, aside)) {
        qWarning("The settings could not be read; they were kept as %s.", qPrintable(aside));
    } else {
        m_keepFile = true;
        qWarning("The settings could not be read; they stay untouched and nothing is saved.");
    }
}

QVariant UserDefaults::object(const QString &key) const
{
    loadIfNeeded();
    return m_values.value(key);
}

bool UserDefaults::contains(const QString &key) const
{
    loadIfNeeded();
    return m_values.contains(key);
}

bool UserDefaults::setObject(const QVariant &value, const QString &key)
{
    loadIfNeeded();
    // An invalid value goes through removeObject(), which writes the file when the key existed.
    if (!value.isValid()) {
        removeObject(key);
        return true;
    }
    if (!PlistCodec::isPlistValue(value))
        return false;
    m_values.insert(key, value);
    return true;
}

void UserDefaults::removeObject(const QString &key)
{
    loadIfNeeded();
    // remove() counts the entries it dropped, so the file is written only when the key was there.
    if (m_values.remove(key) > 0)
        synchronize();
}

bool UserDefaults::setObjects(const QVariantMap &values)
{
    loadIfNeeded();
    bool accepted = true;
    bool changed = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it->isValid()) {
            // The remove is evaluated before "|| changed", so it runs even when something already
            // changed.
            changed = m_values.remove(it.key()) > 0 || changed;
            continue;
        }
        if (!PlistCodec::isPlistValue(*it)) {
            accepted = false;
            continue;
        }
        // A value equal to the stored one is skipped, so a batch that changes nothing writes
        // nothing.
        if (const auto current = m_values.constFind(it.key()); current != m_values.cend() && *current == *it)
            continue;
        m_values.insert(it.key(), *it);
        changed = true;
    }
    // synchronize() runs only when changed is true. Example: one refused value and one new value
    // write the file once and still return false.
    return (!changed || synchronize()) && accepted;
}

bool UserDefaults::synchronize()
{
    loadIfNeeded();
    // After a failed rename the unreadable file is left exactly as it was, so nothing is written.
    if (m_keepFile)
        return false;
    if (PlistCodec::writeFile(filePath(), m_values))
        return true;
    // Later failures still return false, but the warning is only given once.
    if (!m_warnedWrite) {
        m_warnedWrite = true;
        qWarning("The settings cannot be saved in %s.", qPrintable(QFileInfo(filePath()).absolutePath()));
    }
    return false;
}

void UserDefaults::resetForTests()
{
    m_values.clear();
    // Marked as loaded, so the removed file is not looked for again and the store stays empty.
    m_loaded = true;
    m_keepFile = false;
    QFile::remove(filePath());
}

void UserDefaults::reloadForTests()
{
    m_values.clear();
    // Cleared, so the next call reads the file again.
    m_loaded = false;
    m_keepFile = false;
}
