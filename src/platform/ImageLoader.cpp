/*
 * Requests from load() become waiters keyed by ticket, and waiters for one address share a Fetch
 * that waits in m_queue until pump() hands it to the fetcher, at most maxDownloads at a time. The
 * fetcher and the decode threads call post() from any thread; takeResults() drains that inbox a
 * few results per turn into handle(), which caches every decoded image, answers the waiters and
 * starts a decodeLater() for a size asked for after the download began. show() and eventFilter()
 * keep one ViewState per ImageView on top of load(): they drop its older ticket and ask again when
 * the view grows.
 */
#include "platform/ImageLoader.h"

#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/PictureDecoding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutexLocker>
#include <QtMath>

#include <algorithm>

namespace {

// Time spent handing finished pictures over in one event-loop turn, at most.
constexpr qint64 handOverBudgetNs = 2'000'000;

// Each box and mode of one address gets its own entry: with a box of 100x80 and
// Qt::KeepAspectRatio the key is the address, a space and "100x80:1". Without a box it is the
// address alone.
QString cacheKeyOf(const QString &urlKey, QSize box, Qt::AspectRatioMode mode)
{
    if (!box.isValid())
        return urlKey;
    return QStringLiteral("%1 %2x%3:%4").arg(urlKey).arg(box.width()).arg(box.height()).arg(int(mode));
}

// Device pixels, rounded up: a 101x50 view at ratio 1.25 gives 127x63 (126.25 and 62.5 rounded
// up).
QSize pixelBox(const ImageView *view)
{
    const qreal ratio = view->devicePixelRatioF();
    return QSize(qCeil(view->width() * ratio), qCeil(view->height() * ratio));
}

// Center leaves `aspect` untouched and returns false, so callers use no box and the picture keeps
// its own size.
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
    // Created once and never destroyed by static teardown; its parent, the application, deletes it
    // as a child.
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader() : QObject(QCoreApplication::instance()), m_disk(std::make_unique<pictures::DiskStore>())
{
    m_memory.setMaxCost(defaultMemoryCacheBytes);
    // One or two decode threads: 8 ideal threads give 4, bounded to 2; 2 or 3 give 1.
    m_decoders.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 2));
    m_decoders.setExpiryTimeout(5000);
    // The fetcher's results may arrive on its own threads, so they only go through post().
    m_fetcher = new pictures::Fetcher(m_disk.get(), &m_decoders,
                                      [this](pictures::Result &&result) { post(std::move(result)); });
    m_fetcher->setParent(this);
    // Qt's own image scaling and conversion, which the decodes call, share out their
    // work on the application's global thread pool, and the application stops that
    // pool as it goes, before its children (this loader) are deleted: the decodes
    // still under way are finished first, so that none starts the pool again.
    qAddPostRoutine([]() { shared().finishDecodes(); });
    connect(m_fetcher, &pictures::Fetcher::progress, this,
            [this](quint64 id, const QString &urlKey, qint64 received, qint64 expected) {
                reportProgress(urlKey, id, received, expected);
            });
}

void ImageLoader::setProgressHandler(Ticket ticket, Progress progress)
{
    // A ticket already answered or cancelled, or the 0 of a memory hit, is ignored.
    auto it = m_waiters.find(ticket);
    if (it != m_waiters.end())
        it->progress = std::move(progress);
}

void ImageLoader::reportProgress(const QString &urlKey, quint64 id, qint64 received, qint64 expected)
{
    auto it = m_fetches.constFind(urlKey);
    // The id check drops progress from an earlier, aborted download of the same address.
    if (it == m_fetches.constEnd() || it->id != id)
        return;
    // Copied first: a handler may cancel its own or another request.
    QList<Progress> handlers;
    for (Ticket ticket : std::as_const(it->tickets)) {
        auto w = m_waiters.constFind(ticket);
        // Waiters whose context has been destroyed get no progress.
        if (w != m_waiters.cend() && w->progress && (!w->hasContext || w->context))
            handlers.append(w->progress);
    }
    for (const Progress &handler : std::as_const(handlers))
        handler(received, expected);
}

ImageLoader::~ImageLoader()
{
    finishDecodes();
}

// Decodes under way hand their pictures in; nothing takes them any more.
void ImageLoader::finishDecodes()
{
    // clear() drops decodes not yet started; waitForDone() blocks until the running ones end,
    // their results landing in an inbox nobody takes.
    m_decoders.clear();
    m_decoders.waitForDone();
}

bool ImageLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

void ImageLoader::setMemoryCacheLimit(qint64 bytes)
{
    m_memory.setMaxCost(qMax<qint64>(0, bytes));
}

int ImageLoader::downloadsInFlight() const
{
    return m_running;
}

int ImageLoader::downloadsQueued() const
{
    // Fetches without an id are the waiting ones: every fetch minus those running.
    return int(m_fetches.size()) - m_running;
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
    // The index may list keys already evicted; fromMemory() gives a null image for them, whose
    // area 0 never wins. The first non-null copy beats the null `best`.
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
    // The cost is the pixel bytes. QCache refuses, and deletes, an object costing more than its
    // whole bound, hence the contains() check before indexing the key.
    m_memory.insert(cacheKey, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    QStringList &keys = m_sizesOfUrl[urlKey];
    // Keys evicted by this insert are pruned from this address's list.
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
    m_disk->clear();
}

ImageLoader::Ticket ImageLoader::load(const QUrl &url, QObject *context, Callback callback, QSize box,
                                      Qt::AspectRatioMode mode)
{
    // A valid but empty box such as 0x40 counts as no box, so the picture keeps its own size.
    if (box.isValid() && box.isEmpty())
        box = QSize();
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    const QString cacheKey = cacheKeyOf(urlKey, box, mode);
    if (isLoadable(url)) {
        const QImage cached = fromMemory(cacheKey);
        if (!cached.isNull()) {
            if (callback)
                callback(cached);
            // A memory hit keeps no waiter and returns 0, so a later cancelLoad() or
            // setProgressHandler() on it does nothing.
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
    // hasContext tells a request made without a context from one whose context has since been
    // destroyed.
    waiter.hasContext = context != nullptr;
    waiter.callback = std::move(callback);
    // The connection is kept in the waiter so that answer() and cancelLoad() can undo it.
    if (context)
        waiter.watch = connect(context, &QObject::destroyed, this, [this, ticket]() { cancelLoad(ticket); });
    m_waiters.insert(ticket, std::move(waiter));

    if (!isLoadable(url)) {
        // Refused: answered later, as a failed download would be.
        QMetaObject::invokeMethod(this, [this, ticket]() { answer(ticket, QImage()); }, Qt::QueuedConnection);
        return ticket;
    }
    // A decode for exactly this key is already running; the ticket joins it instead of fetching
    // again.
    auto decoding = m_decoding.find(cacheKey);
    if (decoding != m_decoding.end()) {
        decoding->append(ticket);
        return ticket;
    }
    auto fetch = m_fetches.find(urlKey);
    if (fetch == m_fetches.end()) {
        fetch = m_fetches.insert(urlKey, Fetch());
        fetch->url = url;
    }
    fetch->tickets.append(ticket);
    // A waiting fetch is queued again, which moves it ahead; one already under way just gains the
    // ticket, and handle() decodes that ticket's size afterwards if the job lacked it.
    if (fetch->id == 0)
        queueFetch(urlKey);
    return ticket;
}

// The queue -----------------------------------------------------------------------

void ImageLoader::queueFetch(const QString &urlKey)
{
    // Asked for again: it moves to the front. Its older place is skipped later.
    Fetch &fetch = m_fetches[urlKey];
    // The new stamp makes every older queue entry of this address fail isWaiting().
    fetch.asked = m_nextAsk++;
    m_queue.append({urlKey, fetch.asked, m_turn});
    // Compaction: with 5 fetches the queue is rebuilt once it holds more than 74 entries.
    if (m_queue.size() > 2 * m_fetches.size() + 64)
        m_queue.removeIf([this](const Queued &entry) { return !isWaiting(entry); });
    schedulePump();
}

bool ImageLoader::isWaiting(const Queued &entry) const
{
    auto it = m_fetches.constFind(entry.urlKey);
    return it != m_fetches.constEnd() && it->id == 0 && it->asked == entry.asked;
}

void ImageLoader::schedulePump()
{
    // Started on the next turn: answers never come before load() returns, and a
    // request dropped in the same turn sends nothing.
    if (m_pumpPosted)
        return;
    m_pumpPosted = true;
    QMetaObject::invokeMethod(this, &ImageLoader::pump, Qt::QueuedConnection);
}

// Entries carry the m_turn of the turn they were queued in, and this turn bumps it. The loop takes
// the oldest entry of the newest batch, so batches run newest first and each batch in the order
// asked: a1,a2 then b1,b2 queued later run as b1, b2, a1, a2. Stale entries are discarded without
// using a slot.
void ImageLoader::pump()
{
    m_pumpPosted = false;
    // The addresses asked for since the last turn go first, in the order asked.
    ++m_turn;
    while (m_running < maxDownloads && !m_queue.isEmpty()) {
        const quint64 newest = m_queue.last().turn;
        qsizetype first = m_queue.size() - 1;
        while (first > 0 && m_queue.at(first - 1).turn == newest)
            --first;
        const Queued entry = m_queue.takeAt(first);
        if (isWaiting(entry))
            dispatch(entry.urlKey, m_fetches[entry.urlKey]);
    }
}

void ImageLoader::dispatch(const QString &urlKey, Fetch &fetch)
{
    pictures::Job job;
    // Ids start at 1, keeping 0 free to mean a fetch still waiting.
    job.id = fetch.id = m_nextFetch++;
    job.url = fetch.url;
    job.urlKey = urlKey;
    // One decode per size asked for.
    for (Ticket ticket : std::as_const(fetch.tickets)) {
        auto w = m_waiters.constFind(ticket);
        if (w == m_waiters.constEnd())
            continue;
        // Tickets asking for the same cache key share one decode in the job.
        const bool known = std::any_of(job.sizes.cbegin(), job.sizes.cend(),
                                       [&](const pictures::Size &size) { return size.cacheKey == w->cacheKey; });
        if (!known)
            job.sizes.append({w->cacheKey, w->box, w->mode});
    }
    ++m_running;
    m_fetcher->fetch(job);
}

// Hand-over -------------------------------------------------------------------------

void ImageLoader::post(pictures::Result &&result)
{
    // Any thread.
    QMutexLocker lock(&m_inboxLock);
    m_inbox.append(std::move(result));
    // At most one takeResults() is queued at a time.
    if (m_takePosted)
        return;
    m_takePosted = true;
    QMetaObject::invokeMethod(this, &ImageLoader::takeResults, Qt::QueuedConnection);
}

void ImageLoader::takeResults()
{
    // A few per turn, so that whatever else waits in the event loop (a service
    // reply, a frame) comes in between.
    QElapsedTimer spent;
    spent.start();
    for (int taken = 0;; ++taken) {
        pictures::Result result;
        {
            QMutexLocker lock(&m_inboxLock);
            // Emptiness is checked first, so the flag is only cleared when nothing is left.
            if (m_inbox.isEmpty()) {
                m_takePosted = false;
                return;
            }
            // After 4 results or 2 ms the rest wait for the next turn; the flag stays set, so
            // post() queues no second call.
            if (taken == answersPerTurn || spent.nsecsElapsed() > handOverBudgetNs) {
                QMetaObject::invokeMethod(this, &ImageLoader::takeResults, Qt::QueuedConnection);
                return;
            }
            result = m_inbox.takeFirst();
        }
        handle(result);
    }
}

void ImageLoader::handle(const pictures::Result &result)
{
    // Everything decoded is cached first, whether or not anyone still waits.
    for (const auto &[cacheKey, image] : result.images)
        remember(result.urlKey, cacheKey, image);

    // Results from decodeLater() carry no fetch id, and their waiters are listed by cache key in
    // m_decoding.
    if (result.id == 0) {
        // A decode of bytes already at hand.
        for (const auto &[cacheKey, image] : result.images) {
            const QList<Ticket> tickets = m_decoding.take(cacheKey);
            for (Ticket ticket : tickets)
                answer(ticket, image);
        }
        return;
    }

    auto it = m_fetches.find(result.urlKey);
    // A result whose id no longer matches belongs to a download that was aborted or replaced.
    if (it == m_fetches.end() || it->id != result.id)
        return;  // nobody waits for it any more (what it decoded is kept all the same)
    const QList<Ticket> tickets = it->tickets;
    m_fetches.erase(it);
    // This frees a download slot, so a waiting fetch can start.
    --m_running;
    if (!m_queue.isEmpty())
        schedulePump();

    for (Ticket ticket : tickets) {
        auto w = m_waiters.constFind(ticket);
        if (w == m_waiters.constEnd())
            continue;
        const QString cacheKey = w->cacheKey;
        auto decodedHere = std::find_if(result.images.cbegin(), result.images.cend(),
                                        [&](const auto &entry) { return entry.first == cacheKey; });
        if (decodedHere != result.images.cend()) {
            answer(ticket, decodedHere->second);
        } else if (result.data.isEmpty()) {
            answer(ticket, QImage());
        } else if (const QImage cached = fromMemory(cacheKey); !cached.isNull()) {
            answer(ticket, cached);
        } else if (auto decoding = m_decoding.find(cacheKey); decoding != m_decoding.end()) {
            decoding->append(ticket);
        } else {
            // A size asked for after the download started.
            m_decoding[cacheKey].append(ticket);
            decodeLater(result.urlKey, cacheKey, result.data, w->box, w->mode);
        }
    }
}

void ImageLoader::decodeLater(const QString &urlKey, const QString &cacheKey, const QByteArray &data, QSize box,
                              Qt::AspectRatioMode mode)
{
    // The bytes and parameters are captured by value, because the task runs on a decode thread
    // after this call returns.
    m_decoders.start([this, urlKey, cacheKey, data, box, mode]() {
        pictures::runInBackground();
        pictures::Result result;
        result.urlKey = urlKey;
        result.images.append({cacheKey, pictures::decode(data, box, mode)});
        post(std::move(result));
    });
}

void ImageLoader::answer(Ticket ticket, const QImage &image)
{
    auto it = m_waiters.find(ticket);
    if (it == m_waiters.end())
        return;
    // The waiter leaves the table before its callback runs, so a callback that loads or cancels
    // again sees itself gone.
    Waiter waiter = std::move(*it);
    m_waiters.erase(it);
    disconnect(waiter.watch);
    // A dead context drops the answer without a callback.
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
            // Waiting: it leaves the queue (its entry is skipped). Under way: stopped.
            const quint64 id = fetch->id;
            m_fetches.erase(fetch);
            if (id != 0) {
                --m_running;
                m_fetcher->abort(id);
                if (!m_queue.isEmpty())
                    schedulePump();
            }
        }
    }
}

// Views ---------------------------------------------------------------------------

void ImageLoader::show(ImageView *view, const QUrl &url, const QString &placeholder, bool keepShown)
{
    ImageLoader &loader = shared();
    // The first time a view is seen, it is watched for destruction and for resizes.
    auto it = loader.m_views.find(view);
    if (it == loader.m_views.end()) {
        it = loader.m_views.insert(view, ViewState());
        connect(view, &QObject::destroyed, &loader, &ImageLoader::viewDestroyed);
        view->installEventFilter(&loader);
    }
    // The previous ticket is cancelled only after the new request is made, or on an early return.
    const Ticket previous = it->ticket;
    it->ticket = 0;
    it->awaiting = false;

    Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
    const QSize box = scalesInto(view->contentMode(), mode) ? pixelBox(view) : QSize();
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    it->urlKey = urlKey;
    it->box = box;
    // A scaling view with zero width or height is not sized yet; a Center view, with no box,
    // always is.
    const bool sized = !box.isValid() || !box.isEmpty();
    if (sized && isLoadable(url)) {
        const QImage cached = loader.fromMemory(cacheKeyOf(urlKey, box, mode));
        if (!cached.isNull()) {
            loader.cancelLoad(previous);
            view->setImage(cached);
            // The image's cacheKey() lets eventFilter() tell later whether the view still shows
            // the loader's picture.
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
    // When both requests name one address, the fetch still holds the new ticket, so cancelling the
    // old one does not abort it.
    loader.cancelLoad(previous);
    auto again = loader.m_views.find(view);
    // A load() answered from memory has already run the callback and cleared `awaiting`, so its
    // ticket 0 is not stored.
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
    // Clearing the address stops eventFilter() from loading again on a resize.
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
            // A picture set on the view by other code is not replaced.
            const bool stillOurs = it->awaiting || view->image().cacheKey() == it->shown;
            // Only growth in either direction loads again: 100x100 to 200x100 does, shrinking
            // keeps the larger copy, and a Center view never has a box.
            const bool grew = it->box.isValid() && box.isValid()
                && (box.width() > it->box.width() || box.height() > it->box.height());
            if (stillOurs && grew)
                show(view, QUrl(it->urlKey), QString(), true);
        }
    }
    return QObject::eventFilter(watched, event);
}
