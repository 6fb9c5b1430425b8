#pragma once

// The image loader's workers, private to it: the disk cache shared between
// threads, and the object that reads or downloads pictures (over the pictures'
// own HTTP client) and decodes them on worker threads, so that the main thread
// only receives finished, scaled pictures.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkDiskCache;
class QNetworkReply;
class QThreadPool;

namespace pictures {

// One size a picture is wanted at.
struct Size
{
    QString cacheKey;
    QSize box;  // invalid: the picture's own size
    Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
};

// One address to read from disk or download, and the sizes to decode it at.
struct Job
{
    quint64 id = 0;
    QUrl url;
    QString urlKey;
    QList<Size> sizes;
};

// What a job (or a decode of bytes already at hand) gave: the decoded pictures
// by cache key (null where the bytes are no picture) and the bytes themselves, so
// that sizes asked for meanwhile can be decoded from them. Empty bytes: the
// address could not be read.
struct Result
{
    quint64 id = 0;  // 0: a decode of bytes already at hand
    QString urlKey;
    QByteArray data;
    QList<QPair<QString, QImage>> images;
};

// Lowers the calling thread's priority, once: picture work gives way to the main
// thread and to service replies whenever they compete for a processor. Threads it
// starts afterwards inherit the lower priority.
void runInBackground();

// The pictures' disk cache (the app's cache folder), usable from any thread.
class DiskStore
{
public:
    ~DiskStore();
    QByteArray read(const QUrl &url);
    void write(const QUrl &url, const QByteArray &data);
    void clear();

private:
    QNetworkDiskCache *cache();  // with m_lock held

    QMutex m_lock;
    QNetworkDiskCache *m_cache = nullptr;
};

// Jobs come in with fetch() (main thread); each one ends with exactly one result
// handed to `deliver` (from a decoding thread, or at once for a failed download),
// unless it was aborted first.
class Fetcher final : public QObject
{
    Q_OBJECT

public:
    using Deliver = std::function<void(Result &&result)>;
    Fetcher(DiskStore *disk, QThreadPool *decoders, Deliver deliver);

    void fetch(const Job &job);
    void abort(quint64 id);

    // Replies larger than this are dropped.
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;

signals:
    // A job's download goes on: bytes received and expected (-1 when unknown).
    void progress(quint64 id, const QString &urlKey, qint64 received, qint64 expected);

private:
    void finished(const Job &job, QNetworkReply *reply);
    void decodeAndDeliver(const Job &job, const QByteArray &data, bool store);

    DiskStore *m_disk;
    QThreadPool *m_decoders;
    Deliver m_deliver;
    QHash<quint64, QNetworkReply *> m_replies;
};

}  // namespace pictures
