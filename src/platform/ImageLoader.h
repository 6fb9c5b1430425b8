#pragma once

#include "platform/PictureFetcher.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <memory>

class ImageView;

// Loads remote pictures: from a memory cache, then from a disk cache (the app's
// cache folder), then over HTTP. Only http and https addresses are loaded;
// anything else is refused without a request.
//
// Pictures use their own HTTP client (Http::pictureManager()), so that a
// screenful of pictures never queues in front of a service call. At most
// maxDownloads addresses are read or downloaded at once; the others wait, those
// asked for last first (those asked for in one go in the order asked), and leave
// the queue when nobody waits for them any more. Pictures are decoded on worker
// threads of low priority, scaled down to the size they are shown at (never up),
// and handed to the main thread a few per event-loop turn, so that a service
// reply arriving meanwhile is handled promptly.
//
// Decoded pictures are kept in one memory cache bounded in bytes that every view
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
    // Addresses being read or downloaded, and those waiting for their turn (for
    // tests and benchmarks).
    int downloadsInFlight() const;
    int downloadsQueued() const;

    // Replies larger than this are dropped.
    static constexpr qint64 maxBytes = pictures::Fetcher::maxBytes;
    static constexpr qint64 defaultMemoryCacheBytes = 48 * 1024 * 1024;
    // Addresses read or downloaded at once: as many connections as the client
    // opens to one host.
    static constexpr int maxDownloads = 6;
    // Finished pictures handed to their views per event-loop turn, at most.
    static constexpr int answersPerTurn = 4;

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
    // One address waiting for its turn (id 0), or being read or downloaded.
    struct Fetch
    {
        QList<Ticket> tickets;
        QUrl url;
        quint64 id = 0;
        quint64 asked = 0;  // when it was last asked for, for the queue's order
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

    struct Queued;
    void queueFetch(const QString &urlKey);
    bool isWaiting(const Queued &entry) const;
    void schedulePump();
    void pump();
    void dispatch(const QString &urlKey, Fetch &fetch);
    void reportProgress(const QString &urlKey, quint64 id, qint64 received, qint64 expected);
    void post(pictures::Result &&result);
    void takeResults();
    void handle(const pictures::Result &result);
    void decodeLater(const QString &urlKey, const QString &cacheKey, const QByteArray &data, QSize box,
                     Qt::AspectRatioMode mode);
    void answer(Ticket ticket, const QImage &image);
    QImage fromMemory(const QString &cacheKey) const;
    void remember(const QString &urlKey, const QString &cacheKey, const QImage &image);
    static void show(ImageView *view, const QUrl &url, const QString &placeholder, bool keepShown);
    void viewDestroyed(QObject *view);
    void finishDecodes();

    QCache<QString, QImage> m_memory;
    QHash<QString, QStringList> m_sizesOfUrl;  // cache keys per address, pruned lazily
    QHash<Ticket, Waiter> m_waiters;
    QHash<QString, Fetch> m_fetches;                // by address
    struct Queued
    {
        QString urlKey;
        quint64 asked = 0;  // matches the fetch's while this is its place in the queue
        quint64 turn = 0;   // the pump turn it was asked for before
    };
    QList<Queued> m_queue;  // the newest last
    quint64 m_turn = 1;
    int m_running = 0;                              // fetches with an id
    bool m_pumpPosted = false;
    QHash<QString, QList<Ticket>> m_decoding;       // by cache key
    QHash<QObject *, ViewState> m_views;
    Ticket m_nextTicket = 1;
    quint64 m_nextFetch = 1;
    quint64 m_nextAsk = 1;

    // Finished work from the other threads, taken a few per turn.
    QMutex m_inboxLock;
    QList<pictures::Result> m_inbox;
    bool m_takePosted = false;

    std::unique_ptr<pictures::DiskStore> m_disk;
    QThreadPool m_decoders;
    pictures::Fetcher *m_fetcher = nullptr;  // a child
};
