#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The app's key/value store of property-list values, kept as one property list in
// the app data folder (readable by the user only). Reads come from memory;
// synchronize() writes the file at once. A file that cannot be read is renamed
// aside ("<file>.unreadable-<time>") and the store starts empty; when it cannot
// even be moved, nothing is ever written over it.
class UserDefaults final
{
public:
    static UserDefaults &standard();

    // The stored value, or an invalid QVariant when nothing is stored.
    QVariant object(const QString &key) const;
    bool contains(const QString &key) const;
    // Stores a property-list value (an invalid QVariant removes the key). A value
    // that is not a property-list value is refused (false).
    bool setObject(const QVariant &value, const QString &key);
    void removeObject(const QString &key);
    // Stores each value (an invalid one removes its key) and writes the store once,
    // when anything changed. False when a value was refused or the write failed.
    bool setObjects(const QVariantMap &values);
    // Writes the store to disk; false when the write failed.
    bool synchronize();

    QString filePath() const;
    // Tests: forget everything and start from a fresh file.
    void resetForTests();
    // Tests: forget what is in memory and read the file again, as a new start would.
    void reloadForTests();

private:
    UserDefaults() = default;
    void loadIfNeeded() const;

    mutable bool m_loaded = false;
    mutable bool m_keepFile = false;  // an unreadable file that could not be moved aside
    bool m_warnedWrite = false;
    mutable QVariantMap m_values;
};
