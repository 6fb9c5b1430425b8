// The home tab's job list with 1000 jobs: the reply loaded into the list (distances
// from a table geocoder), then scrolled top to bottom with every frame painted
// offscreen at 414 x 736, against a plain QListView of 1000 text rows of the same
// heights. A second pair times a filter reply asked for while 1000 pictures load,
// against the same reply with no pictures loading.
//
// The service runs on a thread of its own (serving the replies and 640-pixel
// pictures), so the app's event loop measures only the app.
#include "BenchRatio.h"

#include "ScriptedService.h"
#include "app/PlokApplication.h"
#include "jobs/CJHomeViewController.h"
#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "net/ServiceConfig.h"
#include "platform/AppWindow.h"
#include "platform/Geocoder.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QThread>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// Both the number of records in the full list reply and the number of pictures made and asked for.
constexpr int rowCount = 1000;
constexpr int filterRows = 20;
constexpr int scrollStep = 32;  // points per frame: a brisk fling at 60 frames a second
// Holds the pictures under www/pictures and, through main, the app's HOME and XDG directories; it
// is not cleared, so pictures made once are reused.
const QString root = QStringLiteral("/tmp/plok-bench-joblist");

// Written on the service thread inside a blocking invocation and read on the main thread only
// after that invocation has returned.
QString serviceUrl;
QThread *serviceThread = nullptr;
ScriptedService *service = nullptr;

// Resident and peak resident memory of this process, in MB.
double procStatusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The value is taken in kB: for "VmRSS:   123456 kB" the text after the key trims to
        // "123456 kB", its first word is 123456, and 123456 / 1024 gives about 120.6 MB. The
        // function returns 0 when the file cannot be opened or the key is absent.
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QString pictureUrl(int i)
{
    // Reachable only once startService has set serviceUrl; for example, index 7 names
    // /pictures/p7.jpg on the service.
    return serviceUrl + QStringLiteral("/pictures/p%1.jpg").arg(i);
}

// 1000 different 640 x 640 pictures (made once, kept between runs).
void makePictures()
{
    const QString dir = root + QStringLiteral("/www/pictures");
    QDir().mkpath(dir);
    for (int i = 0; i < rowCount; ++i) {
        const QString path = dir + QStringLiteral("/p%1.jpg").arg(i);
        // Only missing files are drawn, so deleting the directory forces every picture to be made
        // again.
        if (QFile::exists(path))
            continue;
        QImage image(640, 640, QImage::Format_RGB32);
        // Hue steps of 37 and 91 degrees and radii that vary with the index keep the pictures
        // different: index 1 gets background hue 37, ellipse hue 91 and radii 101 by 107.
        image.fill(QColor::fromHsv((i * 37) % 360, 160, 230));
        QPainter p(&image);
        p.setBrush(QColor::fromHsv((i * 91) % 360, 200, 180));
        p.drawEllipse(QPoint(320, 320), 100 + i % 200, 100 + (i * 7) % 200);
        p.end();
        image.save(path, "JPG", 85);
    }
}

QJsonObject jobRecord(int i, bool withPicture)
{
    // Five titles of very different lengths, taken in turn by index modulo 5, so row heights vary
    // down the list.
    static const QStringList titles = {QStringLiteral("超市理货员"), QStringLiteral("周末家教（初中数学，需有经验，可长期合作）"),
                                       QStringLiteral("展会礼仪"), QStringLiteral("外卖配送员"),
                                       QStringLiteral("社区敬老志愿者活动，每周六上午九点到十二点")};
    // Numeric fields are sent as strings here. starNum is (i % 11) / 2, so index 7 gives "3.5";
    // every tenth record has an empty areaname, every seventh has isCheng "1", and without a
    // picture buslogo is empty.
    return {{"jobcode", QStringLiteral("J%1").arg(i)},
            {"jobname", titles.at(i % titles.size())},
            {"buslogo", withPicture ? pictureUrl(i) : QString()},
            {"starNum", QString::number((i % 11) / 2.0)},
            {"salary", 100 + i % 50},
            {"salarytype", QString::number(1 + i % 3)},
            {"settlementtime", QString::number(1 + i % 4)},
            {"cityname", "上海市"},
            {"areaname", i % 10 == 0 ? QString() : QStringLiteral("黄浦区")},
            {"address", QStringLiteral("基准路%1号").arg(i % 50)},
            {"applystartdate", "2026-12-01"},
            {"applyenddate", "2026-12-31"},
            {"jobstartdate", "2026-12-20"},
            {"jobenddate", "2027-01-05"},
            {"labelnames", i % 3 ? "日结,包餐" : "周末"},
            {"isCheng", i % 7 == 0 ? "1" : "0"}};
}

void startService()
{
    makePictures();
    serviceThread = new QThread;
    // The thread is started before the context moves to it, so the queued lambda below finds a
    // running event loop to execute it.
    serviceThread->start();
    // The service is made, and answers, on its own thread.
    auto *context = new QObject;
    context->moveToThread(serviceThread);
    // BlockingQueuedConnection returns only after the lambda has run on the service thread, so
    // service and serviceUrl are set when the next statement reads them.
    QMetaObject::invokeMethod(
        context,
        []() {
            service = new ScriptedService;
            service->setStaticRoot(root + QStringLiteral("/www"));
            service->setReply(QStringLiteral("getHomeLbt"), ServiceReply::ok(QJsonArray()));
            service->listen();
            serviceUrl = service->baseUrl();
        },
        Qt::BlockingQueuedConnection);
    // The records name their pictures by the service's address, known now.
    QJsonArray all;
    QJsonArray filtered;
    for (int i = 0; i < rowCount; ++i)
        all.append(jobRecord(i, true));
    for (int i = 0; i < filterRows; ++i)
        filtered.append(jobRecord(i, false));
    // Captured by value into the handler, so the service thread holds its own copies of both
    // replies.
    const ServiceReply allReply = ServiceReply::ok(all);
    const ServiceReply filteredReply = ServiceReply::ok(filtered);
    QMetaObject::invokeMethod(
        context,
        [allReply, filteredReply]() {
            service->setOperationHandler(QStringLiteral("getJobByCondition"),
                                         [allReply, filteredReply](const RecordedRequest &r) {
                // Only the filter request of timeFilterReply sends settlementtype and gets the
                // 20-record reply; any other getJobByCondition request gets all 1000 records.
                return r.fields.contains(QStringLiteral("settlementtype")) ? filteredReply : allReply;
            });
        },
        Qt::BlockingQueuedConnection);
    // The context lives on the service thread, so its deletion runs in that thread's event loop.
    context->deleteLater();
    ServiceConfig::setBaseUrl(serviceUrl);
}

void setUpGeocoder()
{
    // Fifty places matching the fifty addresses jobRecord produces (index modulo 50), so every
    // record's address is found; place 2 sits at 31.206, 121.408.
    auto geocoder = std::make_unique<TableGeocoder>();
    for (int k = 0; k < 50; ++k) {
        Placemark p;
        p.name = QStringLiteral("基准路%1号").arg(k);
        p.locality = QStringLiteral("上海市");
        p.latitude = 31.20 + k * 0.003;
        p.longitude = 121.40 + k * 0.004;
        geocoder->addPlace(p);
    }
    Geocoder::setInstance(std::move(geocoder));
    CJTool::saveData(QStringLiteral("NowCity"), {{"longitude", "121.4757"}, {"latitude", "31.2323"}});
    // A chosen city: the home lists its jobs without locating first.
    UIKongJian::saveDataForUesrdefaults(QStringLiteral("上海市"), QStringLiteral("NOWCity"));
    UIKongJian::saveDataForUesrdefaults(QStringLiteral("310100"), QStringLiteral("NOWCityCode"));
}

// Pumps events in slices of at most 5 ms until done is true, checking done before each slice; it
// returns false once more than timeoutMs (60 s by default) have passed.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Counts the table's rebuilds: each one asks for a new job-section header.
class ReloadCounter final : public QObject
{
public:
    int reloads = 0;
    // Installed on the whole application, it sees ChildAdded for every object; it counts and never
    // swallows the event, since the base filter returns false.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            if (child && child->objectName() == QLatin1String("jobSectionHeader"))
                ++reloads;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Per-frame times in milliseconds; every statistic returns 0 when no frame was recorded.
struct Frames
{
    QList<double> ms;
    double mean() const { return ms.isEmpty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
    double slowest() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    // The time below which the given share of the frames stays.
    double percentile(double share) const
    {
        if (ms.isEmpty())
            return 0;
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        // The index is share times count, capped at the last element: with 100 frames, 0.99 gives
        // index 99, the slowest; with 40 times, 0.5 gives index 20.
        return sorted.at(qMin(sorted.size() - 1, qsizetype(share * sorted.size())));
    }
    // Counts frames strictly above the limit, so a frame of exactly 16 ms is not counted.
    int over(double limitMs) const { return int(std::count_if(ms.begin(), ms.end(), [&](double m) { return m > limitMs; })); }
    void report(benchmark::State &state, const std::string &prefix) const
    {
        state.counters[prefix + "mean_frame_ms"] = mean();
        state.counters[prefix + "p99_frame_ms"] = percentile(0.99);
        state.counters[prefix + "max_frame_ms"] = slowest();
        state.counters[prefix + "frames_over_16ms"] = over(16);
        state.counters[prefix + "frames"] = ms.size();
    }
};

// Paints the window into an offscreen picture, as a frame would.
void paintFrame(QWidget *window, QImage &frame)
{
    QPainter painter(&frame);
    // render paints the widget and its children into the image directly, so each frame has a real
    // paint cost even on the offscreen platform.
    window->render(&painter);
}

QList<qreal> rowHeights()
{
    QList<qreal> heights;
    for (int i = 0; i < rowCount; ++i)
        heights.append(JobDescriptionCell::rowHeight(WorkJianModel::initWithDic(jobRecord(i, false))));
    return heights;
}

class HeightDelegate final : public QStyledItemDelegate
{
public:
    explicit HeightDelegate(QList<qreal> heights) : m_heights(std::move(heights)) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows outside the list fall back to 44; heights are rounded to whole pixels.
        return QSize(option.rect.width(), qRound(m_heights.value(index.row(), 44)));
    }

private:
    QList<qreal> m_heights;
};

void listFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer shown;
        shown.start();
        // Model and view are built inside the iteration, so show_ms covers construction up to the
        // first painted frame.
        QStandardItemModel model;
        for (int i = 0; i < rowCount; ++i)
            model.appendRow(new QStandardItem(jobRecord(i, false).value("jobname").toString()));
        QListView view;
        view.setItemDelegate(new HeightDelegate(rowHeights()));
        // Per-pixel scrolling makes the scroll bar's value a pixel offset, so each step moves 32
        // pixels, as the home table's content offset does.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setUniformItemSizes(false);
        view.setModel(&model);
        view.resize(414, 736);
        view.show();
        QImage frame(414, 736, QImage::Format_ARGB32_Premultiplied);
        paintFrame(&view, frame);
        const double showMs = shown.nsecsElapsed() / 1e6;
        Frames frames;
        QScrollBar *bar = view.verticalScrollBar();
        // Steps 0, 32, 64 and so on while y does not pass the maximum; when the maximum is not a
        // multiple of 32, the last frame stops short of the very bottom.
        for (int y = 0; y <= bar->maximum(); y += scrollStep) {
            QElapsedTimer t;
            t.start();
            bar->setValue(y);
            // Lets the scroll's layout and updates run before the paint, so both count in the
            // frame's time.
            QCoreApplication::processEvents();
            paintFrame(&view, frame);
            frames.ms.append(t.nsecsElapsed() / 1e6);
        }
        // With manual time, the reported time is the mean frame time, so the ratio against
        // joblist/home compares mean frames.
        state.SetIterationTime(frames.mean() / 1000.0);
        state.counters["show_ms"] = showMs;
        frames.report(state, "");
    }
}
BENCHMARK(listFloor)->Name("joblist/floor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void homeList(benchmark::State &state)
{
    for (auto _ : state) {
        // Both caches are emptied, so every picture is fetched from the service rather than left
        // over from an earlier run.
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
        AppWindow window;
        window.show();
        auto *nav = new NavigationController(new Screen);
        window.setRootScreen(nav);
        QCoreApplication::processEvents();
        // The baseline for rss_above_empty_MB: the process with an empty window on screen, before
        // the home screen exists.
        const double emptyRss = procStatusMb("VmRSS:");

        ReloadCounter counter;
        // Installed before the home screen is created, so every header made while the list fills
        // is counted.
        qApp->installEventFilter(&counter);
        QElapsedTimer shown;
        shown.start();
        auto *home = new CJHomeViewController;
        nav->pushScreen(home, false);
        // Filled only when both the model list and section 1 of the table hold all 1000 rows.
        const bool loaded = waitUntil([home]() {
            return home->shopInfoModals().count() == rowCount && home->tableView()->numberOfRows(1) == rowCount;
        });
        QImage frame(414, 736, QImage::Format_ARGB32_Premultiplied);
        paintFrame(&window, frame);
        const double showMs = shown.nsecsElapsed() / 1e6;
        // Removed before the early return, because the counter is a local object that would
        // otherwise stay installed after it is destroyed.
        qApp->removeEventFilter(&counter);
        if (!loaded) {
            state.SkipWithError("the list did not fill");
            return;
        }

        TableView *table = home->tableView();
        Frames frames;
        int widgets = 0;
        int onScreen = 0;
        // The largest content offset; the loop scrolls from the top down to it.
        const qreal bottom = table->contentHeight() - table->height();
        for (qreal y = 0; y <= bottom; y += scrollStep) {
            QElapsedTimer t;
            t.start();
            table->setContentOffset(QPointF(0, y));
            QCoreApplication::processEvents();
            paintFrame(&window, frame);
            frames.ms.append(t.nsecsElapsed() / 1e6);
            // The largest number of cell widgets ever alive against the most rows visible at once
            // shows how far rows are reused.
            widgets = qMax(widgets, int(table->findChildren<JobDescriptionCell *>().size()));
            onScreen = qMax(onScreen, int(table->visibleCells().size()));
        }
        // Scrolled that fast, rows are reused before their pictures come. Read the
        // list again a screen at a time, each screen painted until its rows'
        // pictures are in, so that all 1000 rows end up holding theirs.
        Frames reading;
        const auto settled = []() {
            return ImageLoader::shared().downloadsInFlight() == 0 && ImageLoader::shared().downloadsQueued() == 0;
        };
        // Moves a screen height at a time, clamped to the bottom: with height 600 and bottom 1500
        // it visits 0, 600, 1200 and 1500, then stops.
        for (qreal y = 0;; y = qMin(bottom, y + table->height())) {
            table->setContentOffset(QPointF(0, y));
            // At least one frame is painted on each screen, even when no picture is pending.
            do {
                QElapsedTimer t;
                t.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                paintFrame(&window, frame);
                reading.ms.append(t.nsecsElapsed() / 1e6);
            } while (!settled());
            if (y >= bottom)
                break;
        }
        // One more pass lets the last finished pictures land before memory and cached pictures are
        // read.
        QCoreApplication::processEvents();
        const double fullRss = procStatusMb("VmRSS:");
        int held = 0;
        for (int i = 0; i < rowCount; ++i)
            held += ImageLoader::shared().cachedImage(QUrl(pictureUrl(i))).isNull() ? 0 : 1;

        state.SetIterationTime(frames.mean() / 1000.0);
        state.counters["show_ms"] = showMs;
        state.counters["reloads_while_filling"] = counter.reloads;
        frames.report(state, "");
        state.counters["row_widgets"] = widgets;
        state.counters["rows_on_screen_max"] = onScreen;
        reading.report(state, "reading_");
        state.counters["rows_holding_pictures"] = held;
        state.counters["rss_above_empty_MB"] = fullRss - emptyRss;
        state.counters["picture_cache_MB"] = ImageLoader::shared().memoryCacheBytes() / 1048576.0;
        // VmHWM is the peak over the process's whole life, so it also covers the benchmarks run
        // before this one.
        state.counters["peak_rss_MB"] = procStatusMb("VmHWM:");
    }
}
BENCHMARK(homeList)->Name("joblist/home")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The filter reply's time from the request to its records.
double timeFilterReply()
{
    // Any of the three callbacks ends the wait, so a failure is timed too; after the 60 s timeout,
    // the elapsed time is returned as it is.
    bool done = false;
    QElapsedTimer t;
    t.start();
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"),
        {{"city", "310100"}, {"indexPage", "1"}, {"settlementtype", "1"}},
        [&](const DataModel &) { done = true; }, [&](const QString &) { done = true; },
        [&](const QString &) { done = true; });
    waitUntil([&]() { return done; });
    return t.nsecsElapsed() / 1e6;
}

// Runs the event loop for the whole period in slices of at most 5 ms, whether or not anything is
// pending.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void filterAlone(benchmark::State &state)
{
    Frames times;
    for (auto _ : state) {
        times.ms.append(timeFilterReply());
        state.SetIterationTime(times.ms.last() / 1000.0);
    }
    // With 40 iterations, the median is the 21st fastest reply.
    state.counters["median_ms"] = times.percentile(0.5);
}
BENCHMARK(filterAlone)->Name("filter/floor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Each round times the reply alone, then again right after 1000 pictures were
// asked for, so that both see the same load of a shared machine; the pictures are
// then dropped for the next round.
void filterWhilePicturesLoad(benchmark::State &state)
{
    // The largest in-flight and queued counts seen over all rounds.
    int inFlight = 0;
    int queued = 0;
    Frames alone;
    Frames loading;
    for (auto _ : state) {
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
        // Lets the cache clears and any leftovers from the previous round finish before the reply
        // is timed alone.
        settle(30);
        alone.ms.append(timeFilterReply());
        {
            // Each load is given this local object, which is destroyed when the block ends, before
            // the wait for downloads to drain.
            QObject context;
            for (int i = 0; i < rowCount; ++i)
                ImageLoader::shared().load(QUrl(pictureUrl(i)), &context, [](const QImage &) {}, QSize(140, 140),
                                           Qt::KeepAspectRatioByExpanding);
            settle(20);  // the first pictures arrive
            inFlight = qMax(inFlight, ImageLoader::shared().downloadsInFlight());
            queued = qMax(queued, ImageLoader::shared().downloadsQueued());
            loading.ms.append(timeFilterReply());
            // Only the reply under load sets the iteration time, so this benchmark's ratio to
            // filter/floor compares the loaded reply with the reply alone.
            state.SetIterationTime(loading.ms.last() / 1000.0);
        }
        // Waits until no download is in flight, so the next round's reply alone is not slowed by
        // this round's pictures.
        waitUntil([]() { return ImageLoader::shared().downloadsInFlight() == 0; });
    }
    state.counters["pictures_in_flight"] = inFlight;
    state.counters["pictures_queued"] = queued;
    state.counters["alone_median_ms"] = alone.percentile(0.5);
    state.counters["loading_median_ms"] = loading.percentile(0.5);
    // The 1e-6 floor avoids dividing by zero when no alone time was recorded; 12 ms loaded against
    // 4 ms alone gives 3.
    state.counters["median_ratio"] = loading.percentile(0.5) / qMax(1e-6, alone.percentile(0.5));
    state.counters["alone_mean_ms"] = alone.mean();
    state.counters["loading_mean_ms"] = loading.mean();
}
BENCHMARK(filterWhilePicturesLoad)->Name("filter/pictures_loading")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, since the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(root + QStringLiteral("/home"));
    // The app's settings, data and caches go under root rather than the user's own directories;
    // set before the app is created so that paths derived from them land there.
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/home/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/home/cache")).toUtf8());
    QApplication app(argc, argv);
    PlokApplication::configure();
    // The service must be up, and its address known, before the geocoder and the benchmarks use
    // the records and replies.
    startService();
    setUpGeocoder();
    const int result = bench_ratio::run(argc, argv);
    // Stops the service thread's event loop and waits for the thread to finish before exiting.
    serviceThread->quit();
    serviceThread->wait();
    return result;
}
