#pragma once
// Waiting for answers in the Me tab's tests.

#include "support/TestSupport.h"

#include "platform/Http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

// Waits until the service has received `count` requests of the operation and every
// answer to them has been handled, however long that takes on a busy machine (the
// harness's own wait gives answers a short moment only).
inline bool answered(AppHarness &h, const QString &operation, int count = 1)
{
    if (!h.waitForRequests(operation, count))
        return false;
    const QString marker = QStringLiteral("reqCode=") + operation;
    const bool done = AppHarness::waitFor([&marker]() {
        for (QNetworkReply *reply : Http::manager().findChildren<QNetworkReply *>()) {
            if (reply->isRunning() && reply->url().query().endsWith(marker))
                return false;
        }
        return true;
    });
    QCoreApplication::processEvents();
    return done;
}
