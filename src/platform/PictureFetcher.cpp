/*
 * Reads pictures from the disk cache or the network and decodes them on a thread pool. fetch()
 * first asks DiskStore: a hit goes straight to decoding, and a miss starts a download whose reply
 * is tracked in m_replies by job id. finished() turns a failed or non-2xx reply into an empty
 * result and decodes anything else. abort() takes the reply out of m_replies, so that the progress
 * handler and finished() ignore it.
 */
#include "platform/PictureFetcher.h"

#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/PictureDecoding.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QThread>
#include <QThreadPool>

#include <memory>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pictures {

namespace {
constexpr qint64 diskCacheBytes = 100 * 1024 * 1024;
}

void runInBackground()
{
    // The flag is per thread, so each pool thread lowers itself on its first job and later calls
    // return at once.
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
#ifdef Q_OS_LINUX
    // Per thread on Linux, where thread priorities of the default policy are not
    // used: a higher nice value for this thread alone.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

// Disk ----------------------------------------------------------------------------

DiskStore::~DiskStore()
{
    delete m_cache;
}

QNetworkDiskCache *DiskStore::cache()
{
    // The cache is created on first use, under the lock every caller holds, so its folder is made
    // only when pictures are first read or written.
    if (!m_cache) {
        m_cache = new QNetworkDiskCache;
        const QString dir = Paths::caches() + QStringLiteral("/images");
        Paths::makePrivateFolder(dir);
        m_cache->setCacheDirectory(dir);
        m_cache->setMaximumCacheSize(diskCacheBytes);
    }
    return m_cache;
}

QByteArray DiskStore::read(const QUrl &url)
{
    QMutexLocker lock(&m_lock);
    // The cache hands over a device the caller must delete, and the unique_ptr does that on every
    // return. When there is no entry, empty bytes come back, which fetch() treats as a miss.
    std::unique_ptr<QIODevice> device(cache()->data(url));
    if (!device)
        return {};
    return device->readAll();
}

void DiskStore::write(const QUrl &url, const QByteArray &data)
{
    QMutexLocker lock(&m_lock);
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    QIODevice *device = cache()->prepare(meta);
    if (!device)
        return;
    // Only a complete write is committed; after a short one the url's entry is removed instead.
    if (device->write(data) == data.size())
        cache()->insert(device);
    else
        cache()->remove(url);
}

void DiskStore::clear()
{
    QMutexLocker lock(&m_lock);
    cache()->clear();
}

// Network ---------------------------------------------------------------------------

Fetcher::Fetcher(DiskStore *disk, QThreadPool *decoders, Deliver deliver)
    : m_disk(disk), m_decoders(decoders), m_deliver(std::move(deliver))
{
}

void Fetcher::fetch(const Job &job)
{
    const QByteArray data = m_disk->read(job.url);
    if (!data.isEmpty()) {
        decodeAndDeliver(job, data, false);
        return;
    }
    QNetworkRequest request(job.url);
    // The manager's own cache neither serves nor keeps this reply. DiskStore alone holds pictures,
    // and only ones that decode.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setPriority(QNetworkRequest::LowPriority);
    QNetworkReply *reply = Http::pictureManager().get(request);
    m_replies.insert(job.id, reply);
    // The reply is the context, so this connection ends with it. A reply past 20 MiB, received or
    // announced, is aborted and then ends in finished() with an error, which gives an empty
    // result.
    connect(reply, &QNetworkReply::downloadProgress, reply, [this, job, reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            reply->abort();
            return;
        }
        if (m_replies.value(job.id) == reply)
            emit progress(job.id, job.urlKey, received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, job, reply]() { finished(job, reply); });
}

void Fetcher::abort(quint64 id)
{
    // Nobody waits for the answer any more: it is dropped without a result.
    if (QNetworkReply *reply = m_replies.take(id)) {
        reply->abort();
        reply->deleteLater();
    }
}

void Fetcher::finished(const Job &job, QNetworkReply *reply)
{
    // A reply no longer in m_replies was taken by abort(), which already scheduled its deletion.
    if (m_replies.value(job.id) != reply)
        return;  // aborted
    m_replies.remove(job.id);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray data;
    // A transport error or a status such as 404 leaves data empty. That is delivered at once on
    // this thread as a failed result.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        data = reply->readAll();
    if (data.isEmpty()) {
        Result result;
        result.id = job.id;
        result.urlKey = job.urlKey;
        m_deliver(std::move(result));
        return;
    }
    decodeAndDeliver(job, data, true);
}

void Fetcher::decodeAndDeliver(const Job &job, const QByteArray &data, bool store)
{
    // These are copies, so the task never reads members of this Fetcher from the pool thread.
    DiskStore *disk = m_disk;
    Deliver deliver = m_deliver;
    m_decoders->start([job, data, store, disk, deliver]() {
        runInBackground();
        Result result;
        result.id = job.id;
        result.urlKey = job.urlKey;
        result.data = data;
        bool picture = false;
        // Each size is decoded separately from the same bytes. With two sizes, one picture and one
        // null still count as a picture.
        for (const Size &size : job.sizes) {
            QImage image = decode(data, size.box, size.mode);
            picture = picture || !image.isNull();
            result.images.append({size.cacheKey, std::move(image)});
        }
        // Only what decodes as a picture is kept on disk.
        if (store && picture)
            disk->write(job.url, data);
        deliver(std::move(result));
    });
}

}  // namespace pictures
