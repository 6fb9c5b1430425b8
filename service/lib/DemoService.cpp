#include "DemoService.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

DemoService::DemoService(const QString &dataDir, QObject *parent) : StandInService(parent), m_dataDir(dataDir)
{
    setStaticRoot(dataDir + QStringLiteral("/www"));
    setHandler([this](const RecordedRequest &request) { return answer(request); });
    installAccountOperations(*this);
    installJobOperations(*this);
    installJobDetailOperations(*this);
    installWorkOperations(*this);
    installMessageOperations(*this);
    installProfileOperations(*this);
    installWalletOperations(*this);
    installCompanyOperations(*this);
    installDiscoveryOperations(*this);
}

void DemoService::addOperation(const QString &module, const QString &operation, Operation handler)
{
    m_operations.insert(module + QLatin1Char(':') + operation, std::move(handler));
}

bool DemoService::hasOperation(const QString &module, const QString &operation) const
{
    return m_operations.contains(module + QLatin1Char(':') + operation);
}

QJsonArray &DemoService::table(const QString &name)
{
    auto it = m_tables.find(name);
    if (it == m_tables.end()) {
        QJsonArray rows;
        QFile file(m_dataDir + QLatin1Char('/') + name + QStringLiteral(".json"));
        if (file.open(QIODevice::ReadOnly))
            rows = QJsonDocument::fromJson(file.readAll()).array();
        it = m_tables.insert(name, rows);
    }
    return *it;
}

int DemoService::find(const QString &tableName, const QString &field, const QString &value)
{
    const QJsonArray &rows = table(tableName);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(field).toVariant().toString() == value)
            return i;
    }
    return -1;
}

QString DemoService::nextId(const QString &tableName, const QString &field)
{
    qlonglong top = 10000;
    for (const QJsonValue &row : table(tableName))
        top = qMax(top, row.toObject().value(field).toVariant().toString().toLongLong());
    return QString::number(top + 1);
}

ServiceReply DemoService::answer(const RecordedRequest &request)
{
    auto it = m_operations.constFind(request.module + QLatin1Char(':') + request.operation);
    if (it == m_operations.constEnd())
        return ServiceReply::refused(QStringLiteral("演示服务不支持此操作"));
    return (*it)(*this, request);
}
