#pragma once

#include "StandInService.h"

#include <QHash>

// The service as tests script it: in-process on 127.0.0.1 with a free port. Each
// operation answers with a set reply or a handler; unscripted operations get 404.
class ScriptedService final : public StandInService
{
    Q_OBJECT

public:
    explicit ScriptedService(QObject *parent = nullptr);

    // Replies of an operation, by its reqCode ("login") or by module and reqCode.
    void setReply(const QString &operation, const ServiceReply &reply);
    void setReply(const QString &module, const QString &operation, const ServiceReply &reply);
    void setOperationHandler(const QString &operation, Handler handler);
    void clearScript();

    // The recorded requests of one operation.
    QList<RecordedRequest> requestsFor(const QString &operation) const;
    // The last request of an operation (an empty one when none came).
    RecordedRequest lastRequest(const QString &operation) const;

private:
    ServiceReply answer(const RecordedRequest &request);

    QHash<QString, Handler> m_handlers;
};
