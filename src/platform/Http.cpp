#include "platform/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace Http {

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setAutoDeleteReplies(false);
        return m;
    }();
    return *nam;
}

}  // namespace Http
