// The demo world kept between runs of the demo service, and the text messages
// it sends.
#include "support/TestSupport.h"

#include "DemoService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

namespace {

// What fetch hands back: the HTTP status, or 0 when the reply carries none, and the raw body as
// received.
struct Answer
{
    int status = 0;
    QByteArray body;
};

// A GET of the address, or with a form a POST; the status and body of the answer.
Answer fetch(const QString &url, const std::optional<QByteArray> &form = std::nullopt)
{
    // Each call has its own manager. The reply is declared after it, so the reply is destroyed
    // before the manager that made it.
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    // The form content type is set on every request, though only a POST has a body for it to
    // describe.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // A present form makes the request a POST, even an empty one; only std::nullopt gives a GET.
    std::unique_ptr<QNetworkReply> reply(form ? nam.post(request, *form) : nam.get(request));
    // Spins through the harness until the reply reports finished, so the status and body read next
    // are complete.
    AppHarness::waitFor([&]() { return reply->isFinished(); });
    // The status comes from the reply attribute; when there is no HTTP status, QVariant::toInt
    // gives 0.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// One form request to a demo service; the reply's envelope.
QJsonObject call(DemoService &service, const QString &module, const QString &op, const QByteArray &form)
{
    // The address is the base URL, then /student/, the module with .h8, and the operation as
    // reqCode. For example, module studentUser and op login give
    // <base>/student/studentUser.h8?reqCode=login.
    const Answer answer = fetch(service.baseUrl() + "/student/" + module + ".h8?reqCode=" + op, form);
    // A body that is not a JSON object gives an empty object, which handled() then reads as not
    // handled.
    return QJsonDocument::fromJson(answer.body).object();
}

// The first row of the envelope's defaultAList array, where the service puts a single record.
QJsonObject firstRecord(const QJsonObject &envelope)
{
    return envelope.value("defaultAList").toArray().first().toObject();
}

// Student 10001's earnest money, read from that student's account record. The charge test uses it
// to see whether a payment has been credited, and how many times.
double earnestMoney(DemoService &service)
{
    return firstRecord(call(service, "studentAccount", "getAccount", "userid=10001")).value("earnestmoney").toDouble();
}

// A reply counts as handled only when its success field is true; a missing field or an empty
// envelope counts as not handled.
bool handled(const QJsonObject &envelope)
{
    return envelope.value("success").toBool();
}

}  // namespace

// Each test runs the demo service against a world file in a temporary directory. Where a clean
// start matters, the test removes that file first. Restarts are made by letting one service go out
// of scope and starting another on the same file.
class DemoWorldTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The file sits in subdirectories of the temporary directory. anUnreadableWorldIsLeftAlone
    // creates them itself before writing the file by hand.
    QString worldFile() const { return dir.filePath("share/plok-service/demo-world.json"); }

    // The world file is set before listen is called. Every call builds a new service, so two calls
    // in one test use the same file but are separate services.
    std::unique_ptr<DemoService> start()
    {
        auto service = std::make_unique<DemoService>(PLOK_DEMO_DIR);
        service->setWorldFile(worldFile());
        service->listen();
        return service;
    }

private slots:
    // Runs once before every test in the class.
    void initTestCase() { initTestProcess(); }

    // A registration and a password change made in one run must be kept on disk and honoured by
    // the next run. Removing the file brings back the demo data.
    void aRegistrationAndAPasswordChangeSurviveARestart()
    {
        // Clears any world left by an earlier test, so the first run starts from the demo data.
        QFile::remove(worldFile());
        {
            auto service = start();
            // Each textMessageSent emission is recorded with the phone number as its first
            // argument and the text as its second.
            QSignalSpy texts(service.get(), &DemoService::textMessageSent);
            QVERIFY(handled(call(*service, "studentUser", "sendMsgCode", "telephone=13612345678")));
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts.first().at(0).toString(), QString("13612345678"));
            // The code in the text must be exactly six digits, set inside fixed text on both
            // sides.
            QVERIFY(texts.first().at(1).toString().contains(QRegularExpression("^【Plok】验证码\\d{6},请勿告诉他人$")));
            QVERIFY(handled(call(*service, "studentUser", "register", "telephone=13612345678&password=first-pw")));
            QVERIFY(handled(call(*service, "studentUser", "modifyStudentUserPassword",
                                 "userid=10001&oldPassword=plok2026&password=changed-pw")));
        }
        // Read only after the block has closed, so the first service has already been destroyed.
        QFile file(worldFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The masked permissions must be empty: neither the group nor others may read the kept
        // world.
        QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        const QByteArray kept = file.readAll();
        QVERIFY(!kept.contains("first-pw"));  // passwords are kept hashed
        QVERIFY(!kept.contains("changed-pw"));

        {
            auto service = start();
            // After the restart, the registered phone still logs in, and the login reply carries
            // back the password as typed.
            const QJsonObject login = call(*service, "studentUser", "login", "telephone=13612345678&password=first-pw");
            QVERIFY(handled(login));
            QCOMPARE(login.value("defaultAList").toArray().first().toObject().value("password").toString(),
                     QString("first-pw"));
            // The demo student's old password is refused after the restart and the changed one is
            // accepted, so the change was kept.
            QVERIFY(!handled(call(*service, "studentUser", "login", "telephone=13800138000&password=plok2026")));
            QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=changed-pw")));
        }

        // Starting afresh: the demo data again.
        QVERIFY(QFile::remove(worldFile()));
        auto service = start();
        // The phone registered earlier is unknown again, and student 10001 has the demo password
        // back.
        QVERIFY(!handled(call(*service, "studentUser", "login", "telephone=13612345678&password=first-pw")));
        QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=plok2026")));
    }

    // The student's record hands out no password the world keeps as a digest: only
    // what the student typed, or nothing.
    void theRecordNeverCarriesAKeptPassword()
    {
        // Needs the demo data, where 10001's password is kept plain.
        QFile::remove(worldFile());
        auto service = start();
        // Reads the password field of a student's record by user id; a missing field gives an
        // empty string.
        const auto recordPassword = [&](const QString &userId) {
            const QJsonObject reply = call(*service, "studentUser", "getStudentUserInfo", "userid=" + userId.toUtf8());
            return firstRecord(reply).value("password").toString();
        };
        QCOMPARE(recordPassword("10001"), QString("plok2026"));  // the demo data's own, plain

        const QJsonObject registered =
            call(*service, "studentUser", "register", "telephone=13612345678&password=first-pw");
        QVERIFY(handled(registered));
        // The register reply's first record carries the new student's id. The calls below address
        // the newcomer by it.
        const QString newcomer = firstRecord(registered).value("uesrid").toString();
        QVERIFY(!newcomer.isEmpty());
        // A password set by registering is kept only as a digest, so the record shows nothing for
        // it.
        QCOMPARE(recordPassword(newcomer), QString());

        // A reset after an SMS code, then a change with the current password.
        QVERIFY(handled(call(*service, "studentUser", "modifyStudentUserPassword",
                             "userid=" + newcomer.toUtf8() + "&password=second-pw")));
        // A change without oldPassword, as after an SMS code, also leaves the record empty.
        QCOMPARE(recordPassword(newcomer), QString());
        QVERIFY(handled(call(*service, "studentUser", "modifyStudentUserPassword",
                             "userid=10001&oldPassword=plok2026&password=changed-pw")));
        // Once 10001's plain demo password is changed, that record shows nothing either.
        QCOMPARE(recordPassword("10001"), QString());
        // Both new passwords still log in, so an empty record field does not mean a lost password.
        QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13612345678&password=second-pw")));
        QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=changed-pw")));
    }

    // Pictures the student uploads are part of the world: after a restart (on another
    // port) the record's avatar and the photos still show, byte for byte.
    void uploadedPicturesSurviveARestart()
    {
        QFile::remove(worldFile());
        // Builds the multipart body by hand. userid and type go in as plain parts, then the bytes
        // as part file1 with the given content type. Each part opens with --boundary, and the body
        // closes with --boundary--.
        const auto upload = [](DemoService &service, const QByteArray &type, const QByteArray &bytes,
                               const QByteArray &contentType) {
            const QByteArray boundary = "plokBoundary";
            QByteArray body;
            // Two plain fields: the student and the upload type.
            for (const auto &[name, value] : {std::pair<QByteArray, QByteArray>{"userid", "10001"}, {"type", type}})
                body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
                    + "\r\n";
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"p\"\r\n"
                + "Content-Type: " + contentType + "\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
            QNetworkAccessManager nam;
            QNetworkRequest request{QUrl(service.baseUrl() + "/student/studentUser.h8?reqCode=uploadImages")};
            // The boundary named in the header must match the one written into the body, or the
            // parts cannot be split.
            request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + boundary);
            std::unique_ptr<QNetworkReply> reply(nam.post(request, body));
            AppHarness::waitFor([&]() { return reply->isFinished(); });
            return QJsonDocument::fromJson(reply->readAll()).object();
        };
        // Returns the served content type together with the body, so the type and the bytes are
        // compared as a pair.
        const auto fetchPicture = [](const QString &url) {
            QNetworkAccessManager nam;
            std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest{QUrl(url)}));
            AppHarness::waitFor([&]() { return reply->isFinished(); });
            return std::pair{reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
        };
        // The avatar holds 3000 repeated bytes and a zero byte, so only an exact binary round trip
        // compares equal.
        QByteArray avatar("\x89PNG\r\n\x1a\n", 8);
        avatar += QByteArray(3000, '\x01') + QByteArray(1, '\0') + "avatar";
        // The photo is 3 leading bytes plus 5000 bytes of 0x7f, 5003 bytes in all.
        const QByteArray photo = QByteArray("\xff\xd8\xff", 3) + QByteArray(5000, '\x7f');
        {
            auto service = start();
            // Type "1" sets the record's avatar, as the logo check after the restart shows. Type
            // "2" adds to the photos.
            const QJsonObject sent = upload(*service, "1", avatar, "image/png");
            QVERIFY(handled(sent));
            // The picture address in the upload reply serves the same bytes straight away.
            QCOMPARE(fetchPicture(firstRecord(sent).value("picture").toString()).second, avatar);
            QVERIFY(handled(upload(*service, "2", photo, "image/jpeg")));
        }
        // A second service on the same world file. The logo must start with this service's base
        // URL, so kept addresses follow the new service.
        auto service = start();
        const QString logo =
            firstRecord(call(*service, "studentUser", "getStudentUserInfo", "userid=10001")).value("logo").toString();
        QVERIFY(logo.startsWith(service->baseUrl()));
        QCOMPARE(fetchPicture(logo), std::pair(QByteArray("image/png"), avatar));
        const QJsonArray photos =
            call(*service, "studentUser", "getStudentUserPicture", "userid=10001").value("defaultAList").toArray();
        // The photo just uploaded is the last entry of the photo list.
        QCOMPARE(fetchPicture(photos.last().toObject().value("picture").toString()),
                 std::pair(QByteArray("image/jpeg"), photo));
        // An address of no upload finds nothing.
        QCOMPARE(fetch(service->baseUrl() + "/student/upload.h8?reqCode=99999").status, 404);
    }

    // A truncated world file must not stop the service. It still answers from the demo data and
    // accepts a registration, and the file's bytes stay as they were written.
    void anUnreadableWorldIsLeftAlone()
    {
        // The temporary directory lacks the file's subdirectories until they are made here.
        QDir().mkpath(QFileInfo(worldFile()).absolutePath());
        QFile file(worldFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"students\": [");
        file.close();
        auto service = start();
        QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=plok2026")));
        QVERIFY(handled(call(*service, "studentUser", "register", "telephone=13612345679&password=x")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("{\"students\": ["));
    }

    // A charge is paid when the provider's notice comes with the charge's token, and
    // credited once however often it comes; until then nothing is credited.
    void chargesArePaidOnTheProvidersNotice()
    {
        QFile::remove(worldFile());
        auto service = start();
        // The number of trades before the payment, so exactly one new trade can be checked.
        const int trades = int(service->table("trades").size());
        // An order of amount 50 for student 10001. Its ordercode is what the charge request names.
        const QString order =
            firstRecord(call(*service, "studentOrder", "save", "userid=10001&price=50&type=2&amount=50&channel=wx"))
                .value("ordercode")
                .toString();
        QVERIFY(!order.isEmpty());
        // The charge request names the order by order_no and order_type. The credit checked below
        // is 50.
        const QJsonObject charge = firstRecord(call(*service, "pingpay", "pingpay",
                                                    "userid=10001&channel=wx&amount=5000.00&order_type=studentOrder&order_no="
                                                        + order.toUtf8()));
        QCOMPARE(charge.value("paid").toBool(), false);
        // The charge's desktop credential gives the address the notice goes to and the token it
        // must carry.
        const QJsonObject provider = charge.value("credential").toObject().value("desktop").toObject();
        const QString notifyUrl = provider.value("notify_url").toString();
        const QByteArray token = provider.value("token").toString().toUtf8();
        QCOMPARE(token.size(), 32);
        // Nothing is credited until a notice arrives.
        QCOMPARE(earnestMoney(*service), 0.0);

        const QByteArray id = "charge=" + charge.value("id").toString().toUtf8();
        // With the charge's id but another token the notice gets 403; with the right token but an
        // unknown charge it gets 404. Neither credits anything.
        QCOMPARE(fetch(notifyUrl, id + "&token=" + QByteArray(32, '0')).status, 403);
        QCOMPARE(fetch(notifyUrl, "charge=ch_none&token=" + token).status, 404);
        QCOMPARE(earnestMoney(*service), 0.0);

        // The correct notice is sent twice. Both get 200, yet the money and the trade count below
        // rise only once.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(fetch(notifyUrl, id + "&token=" + token).status, 200);
        QCOMPARE(earnestMoney(*service), 50.0);
        QCOMPARE(service->table("trades").size(), trades + 1);
        // The new trade is at the front of the trades table.
        const QJsonObject trade = service->table("trades").first().toObject();
        QCOMPARE(trade.value("tradename").toString(), QString("充值诚意金"));
        QCOMPARE(trade.value("amounts").toString(), QString("50.00"));
        QCOMPARE(trade.value("tradeway").toString(), QString("2"));
        QCOMPARE(service->table("walletCharges").last().toObject().value("paid").toBool(), true);
        QCOMPARE(service->table("walletOrders").last().toObject().value("paid").toBool(), true);
        // A paid order takes no new charge.
        QVERIFY(!handled(call(*service, "pingpay", "pingpay", "userid=10001&channel=wx&amount=5000.00&order_no=" + order.toUtf8())));
    }

    // A job the student applies for reads as applied in every answer that gives
    // it, the followed jobs as well as the job list and the job's detail; a
    // followed job not applied for does not.
    void anApplicationShowsInEveryJobAnswer()
    {
        QFile::remove(worldFile());
        auto service = start();
        // Follows two jobs with type 0. Only J1001 is then applied for.
        for (const QByteArray code : {"J1001", "J1002"})
            QVERIFY(handled(call(*service, "userJob", "focusPosition", "userid=10001&type=0&code=" + code)));
        QVERIFY(handled(call(*service, "userJob", "registerJob", "userid=10001&jobcode=J1001")));

        // Each answer's "isApply" by job code.
        const auto marks = [&](const QString &module, const QString &op, const QByteArray &form) {
            QHash<QString, QString> out;
            for (const QJsonValue &v : call(*service, module, op, form).value("defaultAList").toArray())
                out.insert(v["jobcode"].toString(), v["isApply"].toVariant().toString());
            return out;
        };
        // Both followed jobs are listed, with J1001 marked applied and J1002 not.
        const QHash<QString, QString> followed = marks("userJob", "getFocusPosition", "userid=10001");
        QCOMPARE(followed.size(), 2);
        QCOMPARE(followed.value("J1001"), QString("1"));
        QCOMPARE(followed.value("J1002"), QString("0"));
        const QHash<QString, QString> listed = marks("job", "getJobByCondition", "userid=10001");
        QCOMPARE(listed.value("J1001"), QString("1"));
        QCOMPARE(listed.value("J1002"), QString("0"));
        // Each job's detail must give the same mark as the followed list.
        for (const QByteArray code : {"J1001", "J1002"})
            QCOMPARE(marks("job", "getJobByCode", "userid=10001&jobcode=" + code).value(code),
                     followed.value(code));
    }

    // The referral link the demo hands out and a shared job's link open pages of the
    // demo's, with what the address carries escaped.
    void sharedLinksOpenPages()
    {
        auto service = start();
        const QString referral =
            firstRecord(call(*service, "studentUser", "getShareWay", "userid=10001")).value("shareUrl").toString();
        // The referral link points at the demo's own share page.
        QVERIFY(referral.startsWith(service->baseUrl() + "/share/register.html?referrer="));
        const QString job = service->baseUrl() + "/student/studentUser.h8?reqCode=toShareJob&userid=10001&jobcode=";
        // Each page's address, its expected status, and text the page must contain.
        const struct
        {
            QString url;
            int status;
            QString shows;
        } pages[] = {
            {referral, 200, "小满邀请你加入Plok。"},
            {service->baseUrl() + "/share/register.html?referrer=%3Cscript%3E", 200, "你的朋友邀请你加入Plok。"},
            {job + "J1001", 200, "超市理货员"},
            {job + "%3Cb%3Ex", 404, "没有找到岗位&lt;b&gt;x"},
        };
        // Every page, whether it is found or not, must show its text. None may contain the raw
        // tags that the addresses carried.
        for (const auto &page : pages) {
            const Answer answer = fetch(page.url);
            QCOMPARE(answer.status, page.status);
            const QString html = QString::fromUtf8(answer.body);
            QVERIFY2(html.contains(page.shows), qPrintable(page.url));
            QVERIFY(!html.contains("<script>"));
            QVERIFY(!html.contains("<b>"));
        }
    }
};

// Provides main, which runs every private slot of the class in order.
QTEST_MAIN(DemoWorldTest)
#include "test_demo_world.moc"
