#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <memory>

class ImageView;
class QNetworkDiskCache;
class QNetworkReply;

// Loads remote pictures: from a memory cache, then from a disk cache (the app's
// cache folder), then over the pictures' own HTTP client (Http::pictureManager(),
// so that a screenful of pictures never queues in front of a service call). Only
// http and https addresses are loaded; anything else is refused without a request.
//
// Pictures are decoded on worker threads, scaled down to the size they are shown
// at (never up), and kept in one memory cache bounded in bytes that every view
// shares: two views showing one address at one size hold the same pixels.
//
// Answers come on the main thread. Each request names a context object; when it
// is destroyed first, its answer is dropped and, when nobody else waits for the
// address, its download is aborted. Several requests for one address share one
// download.
class ImageLoader final : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QImage &image)>;
    // Identifies one request, for cancelLoad(); 0 is no request.
    using Ticket = quint64;

    static ImageLoader &shared();

    // Whether the address may be loaded (http or https with a host).
    static bool isLoadable(const QUrl &url);

    // Answers once with the picture, or with a null image when the address is
    // refused, cannot be reached or holds no picture. A picture in the memory cache
    // is answered at once, before load() returns; every other answer comes later.
    //
    // With a valid `box` (in pixels) a larger picture is decoded scaled down into
    // it: fitting inside (Qt::KeepAspectRatio), covering it
    // (Qt::KeepAspectRatioByExpanding) or stretched to it (Qt::IgnoreAspectRatio).
    // Without one the picture keeps its own size.
    Ticket load(const QUrl &url, QObject *context, Callback callback, QSize box = QSize(),
                Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
    // Drops a request's answer; its download stops when nobody else waits for it.
    void cancelLoad(Ticket ticket);

    // Reports a request's download as it goes: the bytes received and expected
    // (-1 while the size is unknown), on the main thread, until its answer. Nothing
    // is reported for a picture read from memory or from the disk cache.
    using Progress = std::function<void(qint64 received, qint64 expected)>;
    void setProgressHandler(Ticket ticket, Progress progress);

    // Shows the picture of the address in the view, decoded for the view's size
    // and content mode: the placeholder (a named image; none when empty) at once,
    // unless the picture is in memory, then the picture when it arrives. A later
    // setImage() on the same view, or cancel(), wins over an answer still under
    // way and stops its download, so a reused view never shows an older picture.
    // When the view grows later the picture is decoded again for the new size.
    // A refused or failed load leaves the placeholder.
    static void setImage(ImageView *view, const QUrl &url, const QString &placeholder = QString());
    static void setImage(ImageView *view, const QString &url, const QString &placeholder = QString());
    // Forgets the view's pending picture (the view keeps what it shows).
    static void cancel(ImageView *view);

    // The largest copy of the address's picture in memory, or a null image.
    QImage cachedImage(const QUrl &url) const;
    void clearMemoryCache();
    void clearDiskCache();

    // The memory cache's bound and what it holds now, in bytes of decoded pixels.
    void setMemoryCacheLimit(qint64 bytes);
    qint64 memoryCacheLimit() const { return m_memory.maxCost(); }
    qint64 memoryCacheBytes() const { return m_memory.totalCost(); }
    // Downloads under way (for tests and benchmarks).
    int downloadsInFlight() const;

    // Replies larger than this are dropped.
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;
    static constexpr qint64 defaultMemoryCacheBytes = 48 * 1024 * 1024;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ImageLoader();
    ~ImageLoader() override;

    struct Waiter
    {
        QString urlKey;
        QString cacheKey;
        QSize box;
        Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
        QPointer<QObject> context;
        bool hasContext = false;
        Callback callback;
        Progress progress;
        QMetaObject::Connection watch;
    };
    // One address being read from disk or downloaded.
    struct Fetch
    {
        QList<Ticket> tickets;
        QPointer<QNetworkReply> reply;
    };
    // What a view shows or waits for.
    struct ViewState
    {
        Ticket ticket = 0;
        QString urlKey;
        QSize box;  // the box the shown or awaited picture was decoded for
        qint64 shown = 0;       // cacheKey() of the picture the loader put in the view
        bool awaiting = false;  // loading, or waiting for the view to get a size
    };

    void startFetch(const QUrl &url, const QString &urlKey);
    void fetched(const QString &urlKey, const QByteArray &data, bool fromNetwork, const QUrl &url);
    void networkFinished(const QString &urlKey, QNetworkReply *reply);
    void reportProgress(const QString &urlKey, QNetworkReply *reply, qint64 received, qint64 expected);
    void decoded(const QString &urlKey, const QString &cacheKey, const QImage &image);
    void answer(Ticket ticket, const QImage &image);
    void finishWaiter(Waiter &waiter);
    QImage fromMemory(const QString &cacheKey) const;
    void remember(const QString &urlKey, const QString &cacheKey, const QImage &image);
    QByteArray fromDisk(const QUrl &url);
    void storeOnDisk(const QUrl &url, const QByteArray &data);
    QNetworkDiskCache *diskCache();
    static void show(ImageView *view, const QUrl &url, const QString &placeholder, bool keepShown);
    void viewDestroyed(QObject *view);

    QCache<QString, QImage> m_memory;
    QHash<QString, QStringList> m_sizesOfUrl;  // cache keys per address, pruned lazily
    QHash<Ticket, Waiter> m_waiters;
    QHash<QString, Fetch> m_fetches;                // by address
    QHash<QString, QList<Ticket>> m_decoding;       // by cache key
    QHash<QObject *, ViewState> m_views;
    Ticket m_nextTicket = 1;
    QNetworkDiskCache *m_disk = nullptr;
    QThreadPool m_decoders;
};
