#pragma once

#include "StandInService.h"

#include <QHash>
#include <QJsonArray>

// The demo world: tables loaded from <data>/<name>.json (each a JSON array of
// records), changed in memory (and, with a world file, kept there after every
// change), and one handler per operation answering the way the service does.
// Pages and pictures come from <data>/www.
class DemoService final : public StandInService
{
    Q_OBJECT

public:
    using Operation = std::function<ServiceReply(DemoService &, const RecordedRequest &)>;

    explicit DemoService(const QString &dataDir, QObject *parent = nullptr);

    void addOperation(const QString &module, const QString &operation, Operation handler);
    // Answers every operation of the module that has no handler of its own.
    void addModule(const QString &module, Operation handler);
    bool hasOperation(const QString &module, const QString &operation) const;
    // A page of the demo's own at a path outside "/student/".
    void addPage(const QString &path, Operation handler);

    // A table of the world, loaded on first use (empty when its file is missing).
    QJsonArray &table(const QString &name);
    // The index of the first record whose field equals the value, or -1.
    int find(const QString &tableName, const QString &field, const QString &value);
    // A new id for a table (one above the largest numeric id in the field).
    QString nextId(const QString &tableName, const QString &field);

    QString dataDir() const { return m_dataDir; }

    // Keeps the world in a file: tables found there replace the demo data's, and
    // every request that changes a table writes the world back (readable by the
    // user only). A file that cannot be read is left alone and the demo data used.
    void setWorldFile(const QString &path);
    QString worldFile() const { return m_worldFile; }

    // A text message the world sends to a number (an SMS code): handed to
    // whoever shows them (the demo executable prints them).
    void sendTextMessage(const QString &telephone, const QString &text);

signals:
    void textMessageSent(const QString &telephone, const QString &text);

private:
    ServiceReply answer(const RecordedRequest &request);
    void saveWorld();

    QString m_dataDir;
    QHash<QString, Operation> m_operations;
    QHash<QString, Operation> m_modules;
    QHash<QString, QJsonArray> m_tables;
    QString m_worldFile;
    QJsonObject m_world;   // the world file's tables
    QJsonObject m_saved;   // the tables as last written
    bool m_worldReadable = true;
};

// A page of the demo's own: a title and paragraphs of plain text (escaped here).
ServiceReply demoPage(const QString &title, const QStringList &paragraphs, int status = 200);

// The operations of each area of the demo world (one file each).
void installAccountOperations(DemoService &service);
void installJobOperations(DemoService &service);        // job lists, banners, schools' gate
void installJobDetailOperations(DemoService &service);  // job detail, following, applying, companies
void installWorkOperations(DemoService &service);       // applications, sign-in, rating
void installMessageOperations(DemoService &service);    // message counts, lists, deletion
void installProfileOperations(DemoService &service);    // student record, resume, preferences
void installWalletOperations(DemoService &service);     // account, withdrawals, orders, payments
void installCompanyOperations(DemoService &service);    // companies, their evaluations and hired students
void installDiscoveryOperations(DemoService &service);  // banners, the campus gate's school check
void installSettingsOperations(DemoService &service);   // feedback, cooperation requests
void installCustomOperations(DemoService &service);     // verification, job customisation, free time, health certificate
void installIntentionOperations(DemoService &service);  // job intention, preferred area, recommendation
void installAttentionOperations(DemoService &service);  // followed jobs and companies
void installShareOperations(DemoService &service);      // the pages of shared jobs and referral links
