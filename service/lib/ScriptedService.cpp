#include "ScriptedService.h"

// Port 0 lets the system pick a free port on the loopback address.
ScriptedService::ScriptedService(QObject *parent) : StandInService(parent)
{
    setHandler([this](const RecordedRequest &request) { return answer(request); });
    listen(QHostAddress::LocalHost, 0);
}

void ScriptedService::setReply(const QString &operation, const ServiceReply &reply)
{
    // The reply is captured by value, so every later request of the operation gets the same reply
    // until it is replaced.
    m_handlers.insert(operation, [reply](const RecordedRequest &) { return reply; });
}

void ScriptedService::setReply(const QString &module, const QString &operation, const ServiceReply &reply)
{
    // The key has the same "module:reqCode" form that answer() builds, so this reply takes
    // precedence over one set by reqCode alone.
    m_handlers.insert(module + QLatin1Char(':') + operation, [reply](const RecordedRequest &) { return reply; });
}

void ScriptedService::setOperationHandler(const QString &operation, Handler handler)
{
    m_handlers.insert(operation, std::move(handler));
}

void ScriptedService::clearScript()
{
    m_handlers.clear();
    // Drops the recorded requests too, so requestsFor() and lastRequest() only see requests made
    // after the reset.
    clearRequests();
}

QList<RecordedRequest> ScriptedService::requestsFor(const QString &operation) const
{
    QList<RecordedRequest> list;
    for (const RecordedRequest &r : requests()) {
        if (r.operation == operation)
            list.append(r);
    }
    return list;
}

RecordedRequest ScriptedService::lastRequest(const QString &operation) const
{
    const auto list = requestsFor(operation);
    return list.isEmpty() ? RecordedRequest() : list.last();
}

ServiceReply ScriptedService::answer(const RecordedRequest &request)
{
    // The module-qualified key is tried first, so a module-specific script overrides a generic one
    // for the same reqCode.
    if (auto it = m_handlers.constFind(request.module + QLatin1Char(':') + request.operation);
        it != m_handlers.constEnd())
        return (*it)(request);
    if (auto it = m_handlers.constFind(request.operation); it != m_handlers.constEnd())
        return (*it)(request);
    return ServiceReply::raw(404, "not scripted");
}
