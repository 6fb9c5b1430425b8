#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Secrets (passwords) kept outside the user defaults. The app uses the system
// keychain through QtKeychain; tests use the in-memory store. A store that is not
// available keeps nothing: reads answer no value, writes are dropped.
class SecretStore
{
public:
    using ReadCallback = std::function<void(std::optional<QString> value)>;

    virtual ~SecretStore() = default;
    // Answers once, possibly later; the callback is dropped when context is destroyed first.
    virtual void read(const QString &key, QObject *context, ReadCallback done) = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;

    static SecretStore &instance();
    static void setInstance(std::unique_ptr<SecretStore> store);
};

// Answers at once, from memory.
class MemorySecretStore final : public SecretStore
{
public:
    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

private:
    QHash<QString, QString> m_values;
};

// The system keychain (QtKeychain), service name "Plok". Never falls back to an
// unencrypted file.
class KeychainSecretStore final : public SecretStore
{
public:
    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
};
