#include "platform/UserDefaults.h"

#include "platform/Paths.h"
#include "platform/PlistCodec.h"

#include <QFile>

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
    m_loaded = true;
    if (auto value = PlistCodec::readFile(filePath()))
        m_values = value->toMap();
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
    if (m_values.remove(key) > 0)
        synchronize();
}

bool UserDefaults::synchronize()
{
    loadIfNeeded();
    return PlistCodec::writeFile(filePath(), m_values);
}

void UserDefaults::resetForTests()
{
    m_values.clear();
    m_loaded = true;
    QFile::remove(filePath());
}
