// The request client and its reply envelope, against the scripted service on loopback.
#include "support/TestSupport.h"

#include "net/DataModel.h"
#include "net/NetworkRequestObj.h"
#include "net/ServiceConfig.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "util/HudNotice.h"
#include "util/TextValue.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QTcpServer>

namespace {

// What one exchange ended in.
struct Outcome
{
    // Each callback appends one entry, so a list longer than one would show that more than one
    // path ran for a single request; the tests compare it against a one-entry list.
    QStringList calls;  // "finish", "fail:<msg>", "unreachable:<text>"
    DataModel model;
    // Stays -1 when neither finish nor fail ran, since the unreachable callback below does not set
    // it; otherwise it holds the count of displays not yet hiding at the moment the callback ran.
    int hudsAtCallback = -1;
};

}  // namespace

// Each test slot gets a fresh AppHarness from init and drops it in cleanup, so service replies,
// toasts and displays do not carry over between data rows.
class EnvelopeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Displays not yet hidden.
    int shownHuds() const
    {
        // A display that is fading out is still listed by huds(), so only those not hiding are
        // counted; a display mid-hide counts as gone.
        int n = 0;
        for (ProgressHud *hud : h->huds())
            n += hud->isHiding() ? 0 : 1;
        return n;
    }

    // Sends one request through the job entry point and waits until one of its three callbacks has
    // run. The callbacks write into out and done by reference.
    Outcome runModule(const QString &op, const Params &params = {})
    {
        Outcome out;
        bool done = false;
        NetworkRequestObj::JOBRequestWithURL(
            op, params,
            [&](const DataModel &m) {
                out.calls << QStringLiteral("finish");
                out.model = m;
                // Sampled inside the callback, so it shows whether the busy display was already
                // hidden when finish or fail began, not some time afterwards.
                out.hudsAtCallback = shownHuds();
                done = true;
            },
            [&](const QString &msg) {
                out.calls << QStringLiteral("fail:") + msg;
                out.hudsAtCallback = shownHuds();
                done = true;
            },
            [&](const QString &text) {
                out.calls << QStringLiteral("unreachable:") + text;
                done = true;
            });
        AppHarness::waitFor([&]() { return done; });
        // Runs what the harness has due at the current instant without moving time on, so work
        // queued by the callback happens before the outcome is returned.
        h->advance(0);
        return out;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // The rows fix how JSON values become text. Whole doubles print without a fraction, even far
    // past integer precision: 1e20 prints as 21 digits. Booleans print as 1 and 0, and null and
    // missing values print two distinct markers.
    void describe_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("string") << QJsonValue(QStringLiteral("abc")) << "abc";
        QTest::newRow("whole number") << QJsonValue(1234567.0) << "1234567";
        QTest::newRow("whole as 12.0") << QJsonValue(12.0) << "12";
        QTest::newRow("negative whole") << QJsonValue(-3.0) << "-3";
        QTest::newRow("fraction") << QJsonValue(2.35) << "2.35";
        QTest::newRow("tiny fraction") << QJsonValue(0.1) << "0.1";
        QTest::newRow("big whole") << QJsonValue(1e20) << "100000000000000000000";
        QTest::newRow("true") << QJsonValue(true) << "1";
        QTest::newRow("false") << QJsonValue(false) << "0";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "<null>";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "(null)";
    }
    void describe()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(TextValue::describe(value), text);
    }

    // integerValue reads a leading run: blanks and one sign are skipped, then digits are taken up
    // to the first non-digit, so "1.9" and "1 2" both give 1. boolValue is true for a nonzero
    // leading number and for true and Yes; it is false for "0", false, no, empty text and a lone
    // sign.
    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("truth");
        QTest::newRow("one") << "1" << qint64(1) << true;
        // The plus sign and the leading zeros are accepted, and the trailing x ends the read,
        // giving 7.
        QTest::newRow("blanks sign zeros") << "  +007x" << qint64(7) << true;
        QTest::newRow("negative") << "-12abc" << qint64(-12) << true;
        QTest::newRow("zero") << "0" << qint64(0) << false;
        QTest::newRow("zeros then nine") << "-0009" << qint64(-9) << true;
        QTest::newRow("true") << "true" << qint64(0) << true;
        QTest::newRow("Yes") << "Yes" << qint64(0) << true;
        QTest::newRow("false") << "false" << qint64(0) << false;
        QTest::newRow("no") << "no" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("decimal") << "1.9" << qint64(1) << true;
        QTest::newRow("sign only") << "-" << qint64(0) << false;
        // Twenty nines exceed the qint64 range, and the reading clamps to the maximum instead of
        // wrapping; a nonzero value still reads true.
        QTest::newRow("overflow") << "99999999999999999999" << std::numeric_limits<qint64>::max() << true;
        QTest::newRow("inner blank") << "1 2" << qint64(1) << true;
    }
    void readings()
    {
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(bool, truth);
        QCOMPARE(TextValue::integerValue(text), integer);
        QCOMPARE(TextValue::boolValue(text), truth);
    }

    // The envelope case table: what a body decodes to.
    void envelope_data()
    {
        // Each row gives what DataModel::fromBody must yield. bflag and success are read with the
        // text rules shown in readings. msg becomes an empty string when it is absent, null or the
        // marker text, and records counts only an array found under defaultAList.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("bflag");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("records");
        QTest::newRow("numbers") << QByteArray(R"({"bflag":1,"success":true,"msg":"ok","defaultAList":[{"a":1}]})")
                                 << qint64(1) << true << "ok" << 1;
        QTest::newRow("texts") << QByteArray(R"({"bflag":"1","success":"true","defaultAList":[]})") << qint64(1)
                               << true << "" << 0;
        // A bflag of 1.0 reads as 1 because a whole double prints without a fraction, and a
        // success of 1 reads true as a nonzero number.
        QTest::newRow("bflag 1.0") << QByteArray(R"({"bflag":1.0,"success":1})") << qint64(1) << true << "" << 0;
        QTest::newRow("success false") << QByteArray(R"({"bflag":1,"success":false,"msg":"refused"})") << qint64(1)
                                       << false << "refused" << 0;
        QTest::newRow("bflag 0") << QByteArray(R"({"bflag":0,"success":true})") << qint64(0) << true << "" << 0;
        QTest::newRow("nulls") << QByteArray(R"({"bflag":null,"success":null,"msg":null,"defaultAList":null})")
                               << qint64(0) << false << "" << 0;
        QTest::newRow("msg number") << QByteArray(R"({"bflag":1,"success":false,"msg":1})") << qint64(1) << false
                                    << "1" << 0;
        // A msg whose text equals the marker describe gives for a missing value reads as empty,
        // the same as no msg.
        QTest::newRow("msg (null) text") << QByteArray(R"x({"msg":"(null)"})x") << qint64(0) << false << "" << 0;
        QTest::newRow("list not array") << QByteArray(R"({"bflag":1,"success":true,"defaultAList":{"a":1}})")
                                        << qint64(1) << true << "" << 0;
        // A body that is a top-level array, or anything other than a JSON object, decodes to all
        // defaults; its first element is not read.
        QTest::newRow("array body") << QByteArray(R"([{"bflag":1,"success":true}])") << qint64(0) << false << ""
                                    << 0;
        QTest::newRow("not json") << QByteArray("<html>error</html>") << qint64(0) << false << "" << 0;
        QTest::newRow("empty body") << QByteArray() << qint64(0) << false << "" << 0;
        QTest::newRow("string body") << QByteArray(R"("hello")") << qint64(0) << false << "" << 0;
        // "x1" has no leading digits, so bflag is 0, while "yes" is a true word; the two fields
        // are read independently.
        QTest::newRow("bflag text junk") << QByteArray(R"({"bflag":"x1","success":"yes"})") << qint64(0) << true
                                         << "" << 0;
        // An object under success is neither a number nor a truth word, so it reads false.
        QTest::newRow("success object") << QByteArray(R"({"bflag":1,"success":{"a":true}})") << qint64(1)
                                        << false << "" << 0;
    }
    void envelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, bflag);
        QFETCH(bool, success);
        QFETCH(QString, msg);
        QFETCH(int, records);
        const DataModel m = DataModel::fromBody(body);
        QCOMPARE(m.bflag, bflag);
        QCOMPARE(m.success, success);
        QCOMPARE(m.msg, msg);
        QCOMPARE(m.recordCount(), records);
        // msg is an empty string, never a null QString, on every row, including bodies that do not
        // parse.
        QVERIFY(!m.msg.isNull());
    }

    void recordThatIsNotAnObjectReadsEmpty()
    {
        // A non-object element still counts toward recordCount but reads as an empty object. Index
        // 7 of 3 also gives an empty object instead of failing, and text on a missing key gives an
        // empty string.
        const DataModel m = DataModel::fromBody(R"({"bflag":1,"success":true,"defaultAList":[5,"x",{"k":"v"}]})");
        QCOMPARE(m.recordCount(), 3);
        QVERIFY(m.record(0).isEmpty());
        QVERIFY(m.record(1).isEmpty());
        QCOMPARE(m.record(2).value("k").toString(), QString("v"));
        QVERIFY(m.record(7).isEmpty());
        QCOMPARE(TextValue::text(m.record(0), "k"), QString(""));
    }

    // Over loopback: handled replies reach finish, others fail with msg; no toast.
    void repliesOverLoopback_data()
    {
        // A reply reaches finish only when bflag reads 1 and success reads true. Any other body,
        // including bflag 0 with success true, goes to fail with the decoded msg, which is empty
        // for bodies that do not decode.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("call");
        QTest::newRow("handled") << QByteArray(R"({"bflag":1,"success":true,"defaultAList":[{"jobcode":"J1"}]})")
                                 << "finish";
        QTest::newRow("handled texts") << QByteArray(R"({"bflag":"1","success":"true"})") << "finish";
        QTest::newRow("refused with msg") << QByteArray(R"({"bflag":1,"success":false,"msg":"名额已满"})")
                                          << "fail:名额已满";
        QTest::newRow("bflag 0") << QByteArray(R"({"bflag":0,"success":true,"msg":"x"})") << "fail:x";
        QTest::newRow("no msg") << QByteArray(R"({"bflag":2})") << "fail:";
        QTest::newRow("html 200") << QByteArray("<html><body>Oops</body></html>") << "fail:";
        QTest::newRow("json array") << QByteArray("[1,2,3]") << "fail:";
        QTest::newRow("nulls") << QByteArray(R"({"bflag":null,"success":null,"msg":null})") << "fail:";
    }
    void repliesOverLoopback()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, call);
        // The reply is served with status 200 and a text/html type, so the client has to decide
        // from the body alone, not from the content type.
        h->service().setReply("getJobByCondition", ServiceReply::raw(200, body, "text/html"));
        // A busy display is shown before the request so the outcome can show that the client hid
        // it before calling back.
        HudNotice::showMessage("正在加载...");
        const Outcome out = runModule("getJobByCondition", {{"cityid", "310100"}});
        QCOMPARE(out.calls, QStringList{call});
        QCOMPARE(out.hudsAtCallback, 0);  // hidden before the callback ran
        // Neither finish nor fail raises a toast here; the toast checks below appear only on the
        // unreachable path.
        QVERIFY(h->toasts().isEmpty());
    }

    void aLargePageIsRead()
    {
        // 5000 records, each holding a null field, check that a large body decodes in full; 150.5
        // reads back through the same describe rules used for other numbers.
        QJsonArray records;
        for (int i = 0; i < 5000; ++i)
            records.append(QJsonObject{{"jobcode", QString::number(i)}, {"salary", 150.5}, {"x", QJsonValue()}});
        h->service().setReply("getJobByCondition", ServiceReply::ok(records));
        const Outcome out = runModule("getJobByCondition");
        QCOMPARE(out.calls, QStringList{"finish"});
        QCOMPARE(out.model.recordCount(), 5000);
        QCOMPARE(TextValue::text(out.model.record(4999), "salary"), QString("150.5"));
    }

    void wireForm()
    {
        // The values hold a space, a plus sign, reserved form characters and non-ASCII text. A raw
        // + in a form body would decode as a space, so each value must come back unchanged on the
        // server side.
        h->service().setReply("login", ServiceReply::ok());
        bool done = false;
        NetworkRequestObj::STUDENTUSERequestWithURL(
            "login", {{"telephone", "138 0013+8000"}, {"password", "密码&=%"}}, [&](const DataModel &) { done = true; },
            {}, {});
        QVERIFY(AppHarness::waitFor([&]() { return done; }));
        const RecordedRequest r = h->service().lastRequest("login");
        // The student-user entry point posts to this path; the operation name is carried in the
        // query of the address.
        QCOMPARE(r.path, QString("/student/studentUser.h8"));
        QCOMPARE(r.module, QString("studentUser"));
        QVERIFY(r.contentType.startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(r.field("telephone"), QString("138 0013+8000"));
        QCOMPARE(r.field("password"), QString("密码&=%"));
        QVERIFY(!r.body.contains("reqCode"));  // the operation travels only in the address
        // A space becomes %20, & becomes %26, and 中 becomes its three UTF-8 bytes E4 B8 AD, each
        // percent-encoded.
        QCOMPARE(NetworkRequestObj::formBody({{"a b", "c&d"}, {"k", "中"}}), QByteArray("a%20b=c%26d&k=%E4%B8%AD"));
    }

    void modulesAndFreePath()
    {
        // One handler answers "ping" on every module, so the five requests differ only in the
        // module their path names.
        h->service().setOperationHandler("ping", [](const RecordedRequest &) { return ServiceReply::ok(); });
        int finished = 0;
        auto finish = [&](const DataModel &) { ++finished; };
        NetworkRequestObj::USERJOBRequestWithURL("ping", {}, finish, {}, {});
        NetworkRequestObj::JOBRequestWithURL("ping", {}, finish, {}, {});
        NetworkRequestObj::STUDENTUSERequestWithURL("ping", {}, finish, {}, {});
        NetworkRequestObj::ACCOUNTRequestWithURL("ping", {}, finish, {}, {});
        // The free path takes a path with its own query and no unreachable callback; its module,
        // studentWithdraw, is read from that path.
        NetworkRequestObj::URLRequeset("studentWithdraw.h8?reqCode=ping", {{"userid", "7"}}, finish, {});
        QVERIFY(AppHarness::waitFor([&]() { return finished == 5; }));
        QStringList modules;
        for (const RecordedRequest &r : h->service().requests())
            modules << r.module;
        // Sorting removes arrival order, which five requests in flight at once do not fix.
        modules.sort();
        QCOMPARE(modules, QStringList({"job", "studentAccount", "studentUser", "studentWithdraw", "userJob"}));
    }

    // The upload goes to the studentUser module as multipart form data. Plain parameters become
    // fields, and the image becomes one PNG part named file1 with file name 123.png. Decoding that
    // part back to 4x3 shows the pixels themselves were encoded.
    void uploadIsMultipart()
    {
        h->service().setReply("uploadImages", ServiceReply::ok());
        QImage img(4, 3, QImage::Format_ARGB32);
        img.fill(Qt::red);
        bool done = false;
        NetworkRequestObj::requestAndupFileWithUrl("uploadImages", {{"userid", "9"}, {"type", "1"}}, img,
                                                   [&](const DataModel &) { done = true; }, {}, {});
        QVERIFY(AppHarness::waitFor([&]() { return done; }));
        const RecordedRequest r = h->service().lastRequest("uploadImages");
        QCOMPARE(r.module, QString("studentUser"));
        QVERIFY(r.contentType.startsWith("multipart/form-data"));
        QCOMPARE(r.field("userid"), QString("9"));
        QCOMPARE(r.field("type"), QString("1"));
        QCOMPARE(r.files.size(), 1);
        QCOMPARE(r.files[0].name, QString("file1"));
        QCOMPARE(r.files[0].fileName, QString("123.png"));
        QCOMPARE(r.files[0].contentType, QString("image/png"));
        QImage back;
        QVERIFY(back.loadFromData(r.files[0].data, "PNG"));
        QCOMPARE(back.size(), QSize(4, 3));
    }

    // The three failure paths: refused connection, a status outside 200-299, no answer.
    void statusOutsideRangeFails_data()
    {
        // Each status outside 200-299 gives one toast that names the status. 404 and 500 have
        // their own wording, and other client statuses such as 418 get a general client-error
        // wording.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("500") << 500 << "请求失败：服务器内部错误（500）";
        QTest::newRow("404") << 404 << "请求失败：未找到（404）";
        QTest::newRow("418") << 418 << "请求失败：客户端错误（418）";
    }
    void statusOutsideRangeFails()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        // The body would count as handled, so the unreachable call shows that the status is
        // checked before the body is decoded.
        h->service().setReply("getJobByCondition",
                              ServiceReply::raw(status, R"({"bflag":1,"success":true})", "application/json"));
        HudNotice::showMessage("正在加载...");
        const Outcome out = runModule("getJobByCondition");
        // The unreachable callback gets empty text; the message goes to the toast instead.
        QCOMPARE(out.calls, QStringList{"unreachable:"});
        QCOMPARE(h->toasts(), QStringList{toast});
        // After 400 ms the busy display shown before the request is gone, so the failure path
        // hides it too.
        h->advance(400);
        QVERIFY(h->huds().isEmpty());
    }

    void refusedConnectionFails()
    {
        // The loop below asserts that this port cannot be bound on any of the three addresses, so
        // the refusal seen later cannot come from another program that took the port.
        const QString dead = deadServiceUrl();
        // Another program cannot take the port and answer in the meantime, on any
        // address that reaches it.
        for (const QHostAddress &address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::AnyIPv4),
                                            QHostAddress(QHostAddress::Any)}) {
            QTcpServer other;
            QVERIFY2(!other.listen(address, quint16(QUrl(dead).port())), qPrintable(address.toString()));
        }
        ServiceConfig::setBaseUrl(dead);
        const Outcome out = runModule("getJobByCondition");
        QCOMPARE(out.calls, QStringList{"unreachable:"});
        // Only the count and non-emptiness of the toast are checked, not its wording.
        QCOMPARE(h->toasts().size(), 1);
        QVERIFY(!h->toasts().first().isEmpty());
    }

    void noAnswerTimesOutAfterSixtySeconds()
    {
        // The reply never comes, so only the client's own limit ends the request. Waiting for the
        // request to reach the service first means the clock advances only after sending.
        h->service().setReply("getJobByCondition", ServiceReply::never());
        QStringList calls;
        NetworkRequestObj::JOBRequestWithURL(
            "getJobByCondition", {}, [&](const DataModel &) { calls << "finish"; },
            [&](const QString &) { calls << "fail"; }, [&](const QString &t) { calls << "unreachable:" + t; });
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // At 59 s no callback has run; the next second reaches 60 s, after which unreachable runs
        // once with empty text next to a single timeout toast.
        h->advance(59000);
        QVERIFY(calls.isEmpty());
        h->advance(1000);
        QVERIFY(AppHarness::waitFor([&]() { return !calls.isEmpty(); }));
        QCOMPARE(calls, QStringList{"unreachable:"});
        QCOMPARE(h->toasts(), QStringList{"请求超时。"});
    }

    void uploadAndFreePathFailureOrder()
    {
        // Both operations answer 503. The upload path shows its toast before calling its
        // unreachable callback, as the count of 1 seen inside that callback shows.
        h->service().setReply("uploadImages", ServiceReply::raw(503, "down"));
        h->service().setReply("getRegisterJobNum", ServiceReply::raw(503, "down"));
        QStringList seen;
        bool uploadDone = false;
        NetworkRequestObj::requestAndupFileWithUrl("uploadImages", {}, QImage(2, 2, QImage::Format_RGB32), {}, {},
                                                   [&](const QString &) {
                                                       // The toast is already shown when the callback runs.
                                                       seen << QString::number(h->toasts().size());
                                                       uploadDone = true;
                                                   });
        QVERIFY(AppHarness::waitFor([&]() { return uploadDone; }));
        QCOMPARE(seen, QStringList{"1"});

        bool anyCallback = false;
        // The free path with a 503 shows a toast but calls neither finish nor fail, and it takes
        // no unreachable callback.
        NetworkRequestObj::URLRequeset("userJob.h8?reqCode=getRegisterJobNum", {},
                                       [&](const DataModel &) { anyCallback = true; },
                                       [&](const QString &) { anyCallback = true; });
        QVERIFY(h->waitForRequests("getRegisterJobNum"));
        QVERIFY(AppHarness::waitFor([&]() { return h->toasts().size() == 2; }));
        QVERIFY(!anyCallback);
        QCOMPARE(h->toasts().last(), QString("请求失败：服务不可用（503）"));
    }

    // A success display shown by a finish callback keeps its full 1.8 s.
    void successDisplayInCallbackStays()
    {
        // At 1700 ms the success text is the only display, so the busy one was hidden before
        // finish ran and its hiding did not take down the new one. By 2200 ms the 1.8 s has passed
        // and nothing remains.
        h->service().setReply("getJobByCondition", ServiceReply::ok());
        HudNotice::showMessage("正在加载...");
        bool done = false;
        NetworkRequestObj::JOBRequestWithURL(
            "getJobByCondition", {}, [&](const DataModel &) {
                HudNotice::showSuccess("报名成功");
                done = true;
            },
            {}, {});
        QVERIFY(AppHarness::waitFor([&]() { return done; }));
        h->advance(1700);
        QCOMPARE(h->hudTexts(), QStringList{"报名成功"});
        h->advance(500);
        QVERIFY(h->huds().isEmpty());
    }

    void secondRequestKeepsItsBusyDisplay()
    {
        // The first request's finish shows a new busy display and starts a second request that
        // never answers. Closing the first request must not remove the display shown inside its
        // own finish, so after a second only that text remains.
        h->service().setReply("first", ServiceReply::ok());
        h->service().setReply("second", ServiceReply::never());
        HudNotice::showMessage("一");
        NetworkRequestObj::JOBRequestWithURL(
            "first", {}, [&](const DataModel &) {
                HudNotice::showMessage("二");
                NetworkRequestObj::JOBRequestWithURL("second", {}, {}, {}, {});
            },
            {}, {});
        QVERIFY(h->waitForRequests("second"));
        h->advance(1000);
        QCOMPARE(h->hudTexts(), QStringList{"二"});
    }

    // A screen popped while its request runs: the reply finds it gone and nothing breaks.
    void screenGoneBeforeReply()
    {
        h->service().setReply("getJobByCode", ServiceReply::ok({QJsonObject{{"jobname", "x"}}}));
        auto *root = new Screen;
        auto *nav = new NavigationController(root);
        h->window()->setRootScreen(nav);
        auto *screen = new Screen;
        nav->pushScreen(screen, false);
        // The callback captures only this QPointer, so once the pop destroys the screen the guard
        // reads null, and finish still runs without touching it.
        QPointer<Screen> guard(screen);
        bool ran = false;
        NetworkRequestObj::JOBRequestWithURL("getJobByCode", {}, [guard, &ran](const DataModel &) {
            ran = true;
            if (guard)
                guard->setWindowTitle("touched");
        }, {}, {});
        nav->popScreen(false);
        // Lets the pop complete and the screen be destroyed before the reply is awaited.
        h->advance(0);
        QVERIFY(guard.isNull());
        QVERIFY(AppHarness::waitFor([&]() { return ran; }));
    }
};

QTEST_MAIN(EnvelopeTest)
#include "test_envelope.moc"
