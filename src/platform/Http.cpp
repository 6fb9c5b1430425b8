#include "platform/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace Http {

namespace {
QNetworkAccessManager *makeManager(QNetworkRequest::RedirectPolicy policy)
{
    auto *m = new QNetworkAccessManager(QCoreApplication::instance());
    m->setAutoDeleteReplies(false);
    m->setRedirectPolicy(policy);
    return m;
}
}  // namespace

QNetworkAccessManager &manager()
{
    // A redirect to another scheme, host or port is not followed: a form (a
    // number and password) is never sent on to a host it was not meant for, and
    // the redirect itself comes back as a failed exchange.
    static QNetworkAccessManager *nam = makeManager(QNetworkRequest::SameOriginRedirectPolicy);
    return *nam;
}

QNetworkAccessManager &pictureManager()
{
    static QNetworkAccessManager *nam = makeManager(QNetworkRequest::NoLessSafeRedirectPolicy);
    return *nam;
}

}  // namespace Http
