#include "platform/ImageLoader.h"

#include "platform/Http.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QtMath>

namespace {

constexpr qint64 diskCacheBytes = 100 * 1024 * 1024;

QString cacheKeyOf(const QString &urlKey, QSize box, Qt::AspectRatioMode mode)
{
    if (!box.isValid())
        return urlKey;
    return QStringLiteral("%1 %2x%3:%4").arg(urlKey).arg(box.width()).arg(box.height()).arg(int(mode));
}

// The size a picture of `natural` size is decoded at for the box: scaled down
// into it, never up.
QSize targetSize(QSize natural, QSize box, Qt::AspectRatioMode mode)
{
    if (!box.isValid() || box.isEmpty() || natural.isEmpty())
        return natural;
    if (mode == Qt::IgnoreAspectRatio)
        return natural.boundedTo(box);
    const QSize scaled = natural.scaled(box, mode);
    if (scaled.width() >= natural.width() || scaled.height() >= natural.height())
        return natural;
    return scaled.expandedTo(QSize(1, 1));
}

// Runs on a worker thread.
QImage decode(const QByteArray &data, QSize box, Qt::AspectRatioMode mode)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (natural.isValid() && box.isValid()) {
        // The box is for the picture as shown; a quarter turn swaps the stored sides.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shownNatural = turned ? natural.transposed() : natural;
        QSize target = targetSize(shownNatural, box, mode);
        if (target != shownNatural)
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    return reader.read();
}

QSize pixelBox(const ImageView *view)
{
    const qreal ratio = view->devicePixelRatioF();
    return QSize(qCeil(view->width() * ratio), qCeil(view->height() * ratio));
}

bool scalesInto(ImageView::ContentMode mode, Qt::AspectRatioMode &aspect)
{
    switch (mode) {
    case ImageView::ContentMode::ScaleToFill:
        aspect = Qt::IgnoreAspectRatio;
        return true;
    case ImageView::ContentMode::AspectFit:
        aspect = Qt::KeepAspectRatio;
        return true;
    case ImageView::ContentMode::AspectFill:
        aspect = Qt::KeepAspectRatioByExpanding;
        return true;
    case ImageView::ContentMode::Center:
        break;
    }
    return false;  // shown at its own size
}

}  // namespace

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader() : QObject(QCoreApplication::instance())
{
    m_memory.setMaxCost(defaultMemoryCacheBytes);
    m_decoders.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 2));
    m_decoders.setExpiryTimeout(5000);
}

ImageLoader::~ImageLoader()
{
    m_decoders.clear();
    m_decoders.waitForDone();
}

bool ImageLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QNetworkDiskCache *ImageLoader::diskCache()
{
    if (!m_disk) {
        m_disk = new QNetworkDiskCache(this);
        const QString dir = Paths::caches() + QStringLiteral("/images");
        Paths::makePrivateFolder(dir);
        m_disk->setCacheDirectory(dir);
        m_disk->setMaximumCacheSize(diskCacheBytes);
    }
    return m_disk;
}

void ImageLoader::setMemoryCacheLimit(qint64 bytes)
{
    m_memory.setMaxCost(qMax<qint64>(0, bytes));
}

int ImageLoader::downloadsInFlight() const
{
    int count = 0;
    for (const Fetch &fetch : m_fetches)
        count += fetch.reply && fetch.reply->isRunning() ? 1 : 0;
    return count;
}

QImage ImageLoader::fromMemory(const QString &cacheKey) const
{
    if (const QImage *image = m_memory.object(cacheKey))
        return *image;
    return {};
}

QImage ImageLoader::cachedImage(const QUrl &url) const
{
    QImage best;
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    for (const QString &key : m_sizesOfUrl.value(urlKey)) {
        const QImage image = fromMemory(key);
        if (image.width() * qint64(image.height()) > best.width() * qint64(best.height()))
            best = image;
    }
    return best;
}

void ImageLoader::remember(const QString &urlKey, const QString &cacheKey, const QImage &image)
{
    if (image.isNull())
        return;
    m_memory.insert(cacheKey, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    QStringList &keys = m_sizesOfUrl[urlKey];
    keys.removeIf([this](const QString &key) { return !m_memory.contains(key); });
    if (m_memory.contains(cacheKey) && !keys.contains(cacheKey))
        keys.append(cacheKey);
    if (keys.isEmpty())
        m_sizesOfUrl.remove(urlKey);
    // Evictions leave stale keys behind; sweep them once the index outgrows the cache.
    if (m_sizesOfUrl.size() > 2 * m_memory.size() + 64) {
        for (auto it = m_sizesOfUrl.begin(); it != m_sizesOfUrl.end();) {
            it->removeIf([this](const QString &key) { return !m_memory.contains(key); });
            it = it->isEmpty() ? m_sizesOfUrl.erase(it) : std::next(it);
        }
    }
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
    m_sizesOfUrl.clear();
}

void ImageLoader::clearDiskCache()
{
    diskCache()->clear();
}

QByteArray ImageLoader::fromDisk(const QUrl &url)
{
    std::unique_ptr<QIODevice> device(diskCache()->data(url));
    if (!device)
        return {};
    return device->readAll();
}

void ImageLoader::storeOnDisk(const QUrl &url, const QByteArray &data)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    QIODevice *device = diskCache()->prepare(meta);
    if (!device)
        return;
    if (device->write(data) == data.size())
        diskCache()->insert(device);
    else
        diskCache()->remove(url);
}

ImageLoader::Ticket ImageLoader::load(const QUrl &url, QObject *context, Callback callback, QSize box,
                                      Qt::AspectRatioMode mode)
{
    if (box.isValid() && box.isEmpty())
        box = QSize();
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    const QString cacheKey = cacheKeyOf(urlKey, box, mode);
    if (isLoadable(url)) {
        const QImage cached = fromMemory(cacheKey);
        if (!cached.isNull()) {
            if (callback)
                callback(cached);
            return 0;
        }
    }

    const Ticket ticket = m_nextTicket++;
    Waiter waiter;
    waiter.urlKey = urlKey;
    waiter.cacheKey = cacheKey;
    waiter.box = box;
    waiter.mode = mode;
    waiter.context = context;
    waiter.hasContext = context != nullptr;
    waiter.callback = std::move(callback);
    if (context)
        waiter.watch = connect(context, &QObject::destroyed, this, [this, ticket]() { cancelLoad(ticket); });
    m_waiters.insert(ticket, std::move(waiter));

    if (!isLoadable(url)) {
        // Refused: answered later, as a failed download would be.
        QMetaObject::invokeMethod(this, [this, ticket]() { answer(ticket, QImage()); }, Qt::QueuedConnection);
        return ticket;
    }
    auto decoding = m_decoding.find(cacheKey);
    if (decoding != m_decoding.end()) {
        decoding->append(ticket);
        return ticket;
    }
    auto fetch = m_fetches.find(urlKey);
    if (fetch != m_fetches.end()) {
        fetch->tickets.append(ticket);
        return ticket;
    }
    m_fetches[urlKey].tickets.append(ticket);
    // The disk cache is read on the next turn, so that answers never come before
    // load() returns unless they come from memory.
    QMetaObject::invokeMethod(this, [this, url, urlKey]() { startFetch(url, urlKey); }, Qt::QueuedConnection);
    return ticket;
}

void ImageLoader::startFetch(const QUrl &url, const QString &urlKey)
{
    auto it = m_fetches.find(urlKey);
    if (it == m_fetches.end())
        return;  // everyone stopped waiting
    const QByteArray data = fromDisk(url);
    if (!data.isEmpty()) {
        fetched(urlKey, data, false, url);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setPriority(QNetworkRequest::LowPriority);
    QNetworkReply *reply = Http::pictureManager().get(request);
    it->reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, urlKey, reply](qint64 received, qint64 total) {
        reportProgress(urlKey, reply, received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, urlKey, reply]() { networkFinished(urlKey, reply); });
}

void ImageLoader::setProgressHandler(Ticket ticket, Progress progress)
{
    auto it = m_waiters.find(ticket);
    if (it != m_waiters.end())
        it->progress = std::move(progress);
}

void ImageLoader::reportProgress(const QString &urlKey, QNetworkReply *reply, qint64 received, qint64 expected)
{
    auto it = m_fetches.find(urlKey);
    if (it == m_fetches.end() || it->reply != reply)
        return;
    // Copied first: a handler may cancel its own or another request.
    QList<Progress> handlers;
    for (Ticket ticket : std::as_const(it->tickets)) {
        auto w = m_waiters.constFind(ticket);
        if (w != m_waiters.cend() && w->progress && (!w->hasContext || w->context))
            handlers.append(w->progress);
    }
    for (const Progress &handler : std::as_const(handlers))
        handler(received, expected);
}

void ImageLoader::networkFinished(const QString &urlKey, QNetworkReply *reply)
{
    reply->deleteLater();
    auto it = m_fetches.find(urlKey);
    if (it == m_fetches.end() || it->reply != reply)
        return;  // cancelled
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray data;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        data = reply->readAll();
    fetched(urlKey, data, true, reply->url());
}

void ImageLoader::fetched(const QString &urlKey, const QByteArray &data, bool fromNetwork, const QUrl &url)
{
    const QList<Ticket> tickets = m_fetches.take(urlKey).tickets;
    if (data.isEmpty()) {
        for (Ticket ticket : tickets)
            answer(ticket, QImage());
        return;
    }
    // One decode per size asked for.
    QList<QString> started;
    for (Ticket ticket : tickets) {
        auto w = m_waiters.find(ticket);
        if (w == m_waiters.end())
            continue;
        const QString cacheKey = w->cacheKey;
        const QImage cached = fromMemory(cacheKey);
        if (!cached.isNull()) {
            answer(ticket, cached);
            continue;
        }
        auto decoding = m_decoding.find(cacheKey);
        if (decoding != m_decoding.end()) {
            decoding->append(ticket);
            continue;
        }
        m_decoding[cacheKey].append(ticket);
        const QSize box = w->box;
        const Qt::AspectRatioMode mode = w->mode;
        const bool store = fromNetwork && started.isEmpty();
        started.append(cacheKey);
        m_decoders.start([this, data, box, mode, urlKey, cacheKey, store, url]() {
            const QImage image = decode(data, box, mode);
            QMetaObject::invokeMethod(
                this,
                [this, urlKey, cacheKey, image, store, url, data]() {
                    // Only what decodes as a picture is kept on disk.
                    if (store && !image.isNull())
                        storeOnDisk(url, data);
                    decoded(urlKey, cacheKey, image);
                },
                Qt::QueuedConnection);
        });
    }
}

void ImageLoader::decoded(const QString &urlKey, const QString &cacheKey, const QImage &image)
{
    const QList<Ticket> tickets = m_decoding.take(cacheKey);
    remember(urlKey, cacheKey, image);
    for (Ticket ticket : tickets)
        answer(ticket, image);
}

void ImageLoader::answer(Ticket ticket, const QImage &image)
{
    auto it = m_waiters.find(ticket);
    if (it == m_waiters.end())
        return;
    Waiter waiter = std::move(*it);
    m_waiters.erase(it);
    disconnect(waiter.watch);
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.callback)
        waiter.callback(image);
}

void ImageLoader::cancelLoad(Ticket ticket)
{
    auto it = m_waiters.find(ticket);
    if (it == m_waiters.end())
        return;
    const QString urlKey = it->urlKey;
    const QString cacheKey = it->cacheKey;
    disconnect(it->watch);
    m_waiters.erase(it);

    auto decoding = m_decoding.find(cacheKey);
    if (decoding != m_decoding.end())
        decoding->removeAll(ticket);  // the decode finishes and is cached all the same
    auto fetch = m_fetches.find(urlKey);
    if (fetch != m_fetches.end()) {
        fetch->tickets.removeAll(ticket);
        if (fetch->tickets.isEmpty()) {
            QPointer<QNetworkReply> reply = fetch->reply;
            m_fetches.erase(fetch);
            if (reply)
                reply->abort();
        }
    }
}

// Views ---------------------------------------------------------------------------

void ImageLoader::show(ImageView *view, const QUrl &url, const QString &placeholder, bool keepShown)
{
    ImageLoader &loader = shared();
    auto it = loader.m_views.find(view);
    if (it == loader.m_views.end()) {
        it = loader.m_views.insert(view, ViewState());
        connect(view, &QObject::destroyed, &loader, &ImageLoader::viewDestroyed);
        view->installEventFilter(&loader);
    }
    const Ticket previous = it->ticket;
    it->ticket = 0;
    it->awaiting = false;

    Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
    const QSize box = scalesInto(view->contentMode(), mode) ? pixelBox(view) : QSize();
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    it->urlKey = urlKey;
    it->box = box;
    const bool sized = !box.isValid() || !box.isEmpty();
    if (sized && isLoadable(url)) {
        const QImage cached = loader.fromMemory(cacheKeyOf(urlKey, box, mode));
        if (!cached.isNull()) {
            loader.cancelLoad(previous);
            view->setImage(cached);
            it->shown = cached.cacheKey();
            return;
        }
    }
    if (!keepShown)
        view->setImage(placeholder.isEmpty() ? QImage() : Images::named(placeholder));
    it->awaiting = true;
    if (!sized) {
        loader.cancelLoad(previous);
        return;  // loaded once the view has a size
    }

    // The new request goes in before the old one is dropped, so that asking again
    // for the same address keeps its download.
    QPointer<ImageView> guard(view);
    const Ticket ticket = loader.load(
        url, view,
        [guard](const QImage &image) {
            if (!guard)
                return;
            auto it = shared().m_views.find(guard.data());
            if (it == shared().m_views.end())
                return;
            it->ticket = 0;
            it->awaiting = false;
            if (image.isNull()) {
                it->urlKey.clear();  // failed: the placeholder stays, even when the view grows
                return;
            }
            guard->setImage(image);
            it->shown = image.cacheKey();
        },
        box, mode);
    loader.cancelLoad(previous);
    auto again = loader.m_views.find(view);
    if (again != loader.m_views.end() && again->awaiting)
        again->ticket = ticket;
}

void ImageLoader::setImage(ImageView *view, const QUrl &url, const QString &placeholder)
{
    if (view)
        show(view, url, placeholder, false);
}

void ImageLoader::setImage(ImageView *view, const QString &url, const QString &placeholder)
{
    setImage(view, QUrl(url), placeholder);
}

void ImageLoader::cancel(ImageView *view)
{
    if (!view)
        return;
    ImageLoader &loader = shared();
    auto it = loader.m_views.find(view);
    if (it == loader.m_views.end())
        return;
    loader.cancelLoad(it->ticket);
    it->ticket = 0;
    it->awaiting = false;
    it->urlKey.clear();
}

void ImageLoader::viewDestroyed(QObject *view)
{
    // The view's pending load is cancelled through its context connection.
    m_views.remove(view);
}

bool ImageLoader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        auto it = m_views.find(watched);
        if (it != m_views.end() && !it->urlKey.isEmpty()) {
            auto *view = static_cast<ImageView *>(watched);
            Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
            const QSize box = scalesInto(view->contentMode(), mode) ? pixelBox(view) : QSize();
            const bool stillOurs = it->awaiting || view->image().cacheKey() == it->shown;
            const bool grew = it->box.isValid() && box.isValid()
                && (box.width() > it->box.width() || box.height() > it->box.height());
            if (stillOurs && grew)
                show(view, QUrl(it->urlKey), QString(), true);
        }
    }
    return QObject::eventFilter(watched, event);
}
