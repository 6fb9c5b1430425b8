#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class ImageView;
class QNetworkDiskCache;
class QNetworkReply;

// Loads remote pictures: from a memory cache, then from a disk cache (the app's
// cache folder), then over the process's HTTP client. Only http and https
// addresses are loaded; anything else is refused without a request.
//
// Answers come on the main thread. Each request names a context object; when it
// is destroyed first, its answer is dropped. Several requests for one address
// share one download.
class ImageLoader final : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QImage &image)>;

    static ImageLoader &shared();

    // Whether the address may be loaded (http or https with a host).
    static bool isLoadable(const QUrl &url);

    // Answers once with the picture, or with a null image when the address is
    // refused, cannot be reached or holds no picture. A picture in the memory cache
    // is answered at once, before load() returns; every other answer comes later.
    void load(const QUrl &url, QObject *context, Callback callback);

    // Shows the picture of the address in the view: the placeholder (a named image;
    // none when empty) at once, unless the picture is in memory, then the picture
    // when it arrives. A later setImage() on the same view, or cancel(), wins over
    // an answer still under way, so a reused view never shows an older picture.
    // A refused or failed load leaves the placeholder.
    static void setImage(ImageView *view, const QUrl &url, const QString &placeholder = QString());
    static void setImage(ImageView *view, const QString &url, const QString &placeholder = QString());
    // Forgets the view's pending picture (the view keeps what it shows).
    static void cancel(ImageView *view);

    QImage cachedImage(const QUrl &url) const;
    void clearMemoryCache();
    void clearDiskCache();

    // Replies larger than this are dropped.
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;

private:
    ImageLoader();
    ~ImageLoader() override;

    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Callback callback;
    };

    void finished(const QString &key, QNetworkReply *reply);
    void answer(const QString &key, const QImage &image);
    QImage fromDisk(const QUrl &url);
    void storeOnDisk(const QUrl &url, const QByteArray &data);
    QNetworkDiskCache *diskCache();

    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_waiting;
    QNetworkDiskCache *m_disk = nullptr;
};
