#include "platform/ImageLoader.h"

#include "platform/Http.h"
#include "platform/ImageView.h"
#include "platform/Images.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

namespace {

constexpr const char *pendingUrlProperty = "plokPendingImageUrl";
constexpr qint64 diskCacheBytes = 100 * 1024 * 1024;

QImage decode(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader() : QObject(QCoreApplication::instance())
{
    // Cost in kilobytes: about 64 MB of decoded pictures.
    m_memory.setMaxCost(64 * 1024);
}

ImageLoader::~ImageLoader() = default;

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
        m_disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                  + QStringLiteral("/images"));
        m_disk->setMaximumCacheSize(diskCacheBytes);
    }
    return m_disk;
}

QImage ImageLoader::cachedImage(const QUrl &url) const
{
    if (const QImage *image = m_memory.object(url.toString(QUrl::FullyEncoded)))
        return *image;
    return {};
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::clearDiskCache()
{
    diskCache()->clear();
}

QImage ImageLoader::fromDisk(const QUrl &url)
{
    std::unique_ptr<QIODevice> device(diskCache()->data(url));
    if (!device)
        return {};
    return decode(device->readAll());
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

void ImageLoader::load(const QUrl &url, QObject *context, Callback callback)
{
    Waiter waiter{context, context != nullptr, std::move(callback)};
    if (!isLoadable(url)) {
        // Refused: answered later, as a failed download would be.
        QMetaObject::invokeMethod(
            this,
            [waiter]() {
                if ((!waiter.hasContext || waiter.context) && waiter.callback)
                    waiter.callback(QImage());
            },
            Qt::QueuedConnection);
        return;
    }
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *image = m_memory.object(key)) {
        if (waiter.callback)
            waiter.callback(*image);
        return;
    }
    auto it = m_waiting.find(key);
    if (it != m_waiting.end()) {
        it->append(std::move(waiter));
        return;
    }
    m_waiting[key].append(std::move(waiter));

    // The disk cache is read on the next turn, so that answers never come before
    // load() returns unless they come from memory.
    QMetaObject::invokeMethod(
        this,
        [this, url, key]() {
            const QImage image = fromDisk(url);
            if (!image.isNull()) {
                answer(key, image);
                return;
            }
            QNetworkRequest request(url);
            request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            QNetworkReply *reply = Http::manager().get(request);
            connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
                if (received > maxBytes || total > maxBytes)
                    reply->abort();
            });
            connect(reply, &QNetworkReply::finished, this, [this, key, reply]() { finished(key, reply); });
        },
        Qt::QueuedConnection);
}

void ImageLoader::finished(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray data = reply->readAll();
        image = decode(data);
        if (!image.isNull())
            storeOnDisk(reply->url(), data);
    }
    answer(key, image);
}

void ImageLoader::answer(const QString &key, const QImage &image)
{
    if (!image.isNull())
        m_memory.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    const QList<Waiter> waiters = m_waiting.take(key);
    for (const Waiter &w : waiters) {
        if (w.hasContext && !w.context)
            continue;
        if (w.callback)
            w.callback(image);
    }
}

void ImageLoader::setImage(ImageView *view, const QUrl &url, const QString &placeholder)
{
    if (!view)
        return;
    const QString key = url.toString(QUrl::FullyEncoded);
    view->setProperty(pendingUrlProperty, key);
    const QImage cached = shared().cachedImage(url);
    if (!cached.isNull()) {
        view->setProperty(pendingUrlProperty, QVariant());
        view->setImage(cached);
        return;
    }
    view->setImage(placeholder.isEmpty() ? QImage() : Images::named(placeholder));
    QPointer<ImageView> guard(view);
    shared().load(url, view, [guard, key](const QImage &image) {
        if (!guard || guard->property(pendingUrlProperty).toString() != key)
            return;
        guard->setProperty(pendingUrlProperty, QVariant());
        if (!image.isNull())
            guard->setImage(image);
    });
}

void ImageLoader::setImage(ImageView *view, const QString &url, const QString &placeholder)
{
    setImage(view, QUrl(url), placeholder);
}

void ImageLoader::cancel(ImageView *view)
{
    if (view)
        view->setProperty(pendingUrlProperty, QVariant());
}
