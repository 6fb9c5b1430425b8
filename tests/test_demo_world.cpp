// The demo world kept between runs of the demo service, and the text messages
// it sends.
#include "support/TestSupport.h"

#include "DemoService.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// One form request to a demo service; the reply's envelope.
QJsonObject call(DemoService &service, const QString &module, const QString &op, const QByteArray &form)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(service.baseUrl() + "/student/" + module + ".h8?reqCode=" + op));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    std::unique_ptr<QNetworkReply> reply(nam.post(request, form));
    AppHarness::waitFor([&]() { return reply->isFinished(); });
    return QJsonDocument::fromJson(reply->readAll()).object();
}

bool handled(const QJsonObject &envelope)
{
    return envelope.value("success").toBool();
}

}  // namespace

class DemoWorldTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString worldFile() const { return dir.filePath("share/plok-service/demo-world.json"); }

    std::unique_ptr<DemoService> start()
    {
        auto service = std::make_unique<DemoService>(PLOK_DEMO_DIR);
        service->setWorldFile(worldFile());
        service->listen();
        return service;
    }

private slots:
    void initTestCase() { initTestProcess(); }

    void aRegistrationAndAPasswordChangeSurviveARestart()
    {
        QFile::remove(worldFile());
        {
            auto service = start();
            QSignalSpy texts(service.get(), &DemoService::textMessageSent);
            QVERIFY(handled(call(*service, "studentUser", "sendMsgCode", "telephone=13612345678")));
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts.first().at(0).toString(), QString("13612345678"));
            QVERIFY(texts.first().at(1).toString().contains(QRegularExpression("^【Plok】验证码\\d{6},请勿告诉他人$")));
            QVERIFY(handled(call(*service, "studentUser", "register", "telephone=13612345678&password=first-pw")));
            QVERIFY(handled(call(*service, "studentUser", "modifyStudentUserPassword",
                                 "userid=10001&oldPassword=plok2026&password=changed-pw")));
        }
        QFile file(worldFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        const QByteArray kept = file.readAll();
        QVERIFY(!kept.contains("first-pw"));  // passwords are kept hashed
        QVERIFY(!kept.contains("changed-pw"));

        {
            auto service = start();
            const QJsonObject login = call(*service, "studentUser", "login", "telephone=13612345678&password=first-pw");
            QVERIFY(handled(login));
            QCOMPARE(login.value("defaultAList").toArray().first().toObject().value("password").toString(),
                     QString("first-pw"));
            QVERIFY(!handled(call(*service, "studentUser", "login", "telephone=13800138000&password=plok2026")));
            QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=changed-pw")));
        }

        // Starting afresh: the demo data again.
        QVERIFY(QFile::remove(worldFile()));
        auto service = start();
        QVERIFY(!handled(call(*service, "studentUser", "login", "telephone=13612345678&password=first-pw")));
        QVERIFY(handled(call(*service, "studentUser", "login", "telephone=13800138000&password=plok2026")));
    }

    void anUnreadableWorldIsLeftAlone()
    {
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
};

QTEST_MAIN(DemoWorldTest)
#include "test_demo_world.moc"
