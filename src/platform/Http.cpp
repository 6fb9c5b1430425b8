#include "platform/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

namespace Http {

namespace {
QPointer<QNetworkAccessManager> g_api;
QPointer<QNetworkAccessManager> g_pictures;

// Each manager runs its exchanges on a thread of its own. Were the managers left
// to the application's child list, they (and their threads) would outlive the
// moment ~QCoreApplication clears the application pointer, and an event still
// dispatched on such a thread then calls through that null pointer. Post routines
// run at the very start of ~QCoreApplication, so the threads stop while the
// application is still whole.
void dropManagers()
{
    delete g_api.data();
    delete g_pictures.data();
}

QNetworkAccessManager &managerIn(QPointer<QNetworkAccessManager> &slot,
                                 QNetworkRequest::RedirectPolicy policy)
{
    if (!slot) {
        slot = new QNetworkAccessManager(QCoreApplication::instance());
        slot->setAutoDeleteReplies(false);
        slot->setRedirectPolicy(policy);
        qRemovePostRoutine(dropManagers);
        qAddPostRoutine(dropManagers);
    }
    return *slot;
}
}  // namespace

QNetworkAccessManager &manager()
{
    // A redirect to another scheme, host or port is not followed: a form (a
    // number and password) is never sent on to a host it was not meant for, and
    // the redirect itself comes back as a failed exchange.
    return managerIn(g_api, QNetworkRequest::SameOriginRedirectPolicy);
}

QNetworkAccessManager &pictureManager()
{
    return managerIn(g_pictures, QNetworkRequest::NoLessSafeRedirectPolicy);
}

}  // namespace Http
