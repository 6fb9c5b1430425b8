// A hostile or broken service: redirects to other hosts, markup in texts, empty
// notices.
#include "support/TestSupport.h"

#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/TabBarController.h"
#include "util/UIKongJian.h"
#include "widgets/MyCell.h"

#include <QJsonDocument>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A bare HTTP peer answering each request path with a fixed raw response.
class RawPeer final : public QObject
{
public:
    // Keys are the request target exactly as on the request line, query included; a missing key is
    // answered with a 404 and an empty body.
    QMap<QByteArray, QByteArray> answers;  // path and query -> whole response
    // Every request target served, in arrival order, so a test can see which hops a redirect chain
    // took.
    QList<QByteArray> paths;

    RawPeer()
    {
        // Listens on a port the system picks on localhost; baseUrl reads that port back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            // All queued connections are taken in one signal, since several may be pending before
            // the slot runs.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    // A request can arrive in pieces, so bytes are gathered per socket until the
                    // head's blank line and the full Content-Length body are both in.
                    m_pending[socket] += socket->readAll();
                    const QByteArray &data = m_pending[socket];
                    const int end = data.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QList<QByteArray> head = data.left(end).split('\n');
                    qsizetype length = 0;
                    for (const QByteArray &line : head) {
                        // Header names are matched case-insensitively; "content-length:" is 15
                        // characters long, so mid(15) is the value.
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    }
                    // Example: a head ending at offset 120 with Content-Length 10 needs 120 + 4 +
                    // 10 = 134 bytes before an answer is sent.
                    if (data.size() < end + 4 + length)
                        return;
                    // The request line reads "METHOD target VERSION"; its second field is the key
                    // into answers.
                    const QByteArray path = head.first().split(' ').value(1);
                    paths << path;
                    // Dropping the buffer once a request is answered lets the same connection
                    // carry another request.
                    m_pending.remove(socket);
                    socket->write(answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
                });
                // Each socket deletes itself once the client disconnects.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

QByteArray redirect(int status, const QString &location)
{
    // A bodiless response with the given status and Location; the reason text is the same for
    // every status.
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location.toUtf8()
        + "\r\nContent-Length: 0\r\n\r\n";
}

QByteArray jsonAnswer(const QJsonObject &body)
{
    // Content-Length is the byte length of the compact UTF-8 JSON, so the client can find the end
    // of the body without the connection closing.
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size())
        + "\r\n\r\n" + json;
}

// An image tag pointing at a local file plus a bold tag: a label reading this as rich text would
// show something other than these characters, so tests compare the text verbatim.
const QString markup = QStringLiteral("<img src=\"file:///etc/hosts\"><b>粗</b>");

}  // namespace

class HostileRepliesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // The login has gone through once the window's root screen is a TabBarController.
    bool onMain() const { return qobject_cast<TabBarController *>(h->window()->rootScreen()); }
    // The outcome depends on the service replies the test set before calling this.
    void submitLogin()
    {
        h->launch();
        h->type("nameText", "13800138000");
        h->type("pwdText", "secret-pw");
        QVERIFY(h->click("loginBtn"));
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // A form goes to the host it was meant for and no further: a redirect to
    // another origin is a failed exchange, one within the origin is followed.
    void redirectsStayOnTheirOrigin_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("otherOrigin");
        QTest::addColumn<QString>("toast");
        QTest::newRow("307 elsewhere") << 307 << true << "请求失败：临时重定向（307）";
        QTest::newRow("308 elsewhere") << 308 << true << "请求失败：已重定向（308）";
        QTest::newRow("302 elsewhere") << 302 << true << "请求失败：已找到（302）";
        QTest::newRow("307 same host") << 307 << false << "";
    }
    void redirectsStayOnTheirOrigin()
    {
        QFETCH(int, status);
        QFETCH(bool, otherOrigin);
        QFETCH(QString, toast);
        const QJsonObject login{{"bflag", 1},
                                {"success", true},
                                {"defaultAList", QJsonArray{QJsonObject{{"userid", "666"}, {"telephone", "1"}}}}};
        // The harness's own service holds a successful login too, so a redirect that is followed
        // to it would log the user in.
        h->service().setReply("login", ServiceReply::json(login));
        RawPeer peer;
        // Another origin is the harness service's base URL; the same origin is the peer itself
        // under "/moved/login".
        const QString moved = otherOrigin ? h->service().baseUrl() + "/student/studentUser.h8?reqCode=login"
                                          : peer.baseUrl() + "/moved/login";
        peer.answers["/student/studentUser.h8?reqCode=login"] = redirect(status, moved);
        peer.answers["/moved/login"] = jsonAnswer(login);
        // The app's base URL is the peer, so the login form goes there first and gets the
        // redirect.
        ServiceConfig::setBaseUrl(peer.baseUrl());
        submitLogin();
        if (otherOrigin) {
            QVERIFY(AppHarness::waitFor([&]() { return !h->toasts().isEmpty(); }));
            QCOMPARE(h->toasts(), QStringList{toast});
            // After the failure toast, a short idle wait gives any wrongly followed redirect time
            // to reach the harness service before its count is read.
            AppHarness::waitFor([]() { return false; }, 50);
            QCOMPARE(h->requestCount("login"), 0);  // the number and password never left for the other host
            QVERIFY(!onMain());
            // No user id was stored, so nothing of the canned login reply was applied.
            QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSUSERID").isValid());
        } else {
            QVERIFY(AppHarness::waitFor([&]() { return onMain(); }));
            // Both hops went to the peer, in this order, and the JSON of the second produced the
            // stored user id "666".
            QCOMPARE(peer.paths, (QList<QByteArray>{"/student/studentUser.h8?reqCode=login", "/moved/login"}));
            QCOMPARE(UIKongJian::huoquUserid(), QString("666"));
        }
    }

    // Texts from the service are shown as they are, never read as markup.
    void serviceTextsArePlainText_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("toast") << "toast";
        QTest::newRow("alert") << "alert";
        QTest::newRow("action sheet") << "sheet";
        QTest::newRow("label factory") << "label";
        QTest::newRow("tags") << "tags";
        QTest::newRow("icon cell") << "cell";
    }
    // Each row puts the markup into one kind of label and collects those labels; each must use
    // Qt::PlainText and show the string unchanged.
    void serviceTextsArePlainText()
    {
        QFETCH(QString, where);
        h->launch();
        QWidget *host = h->window()->contentLayer();
        QList<QLabel *> labels;
        if (where == "toast") {
            // A refused login carries the markup as its message, which becomes the toast text.
            h->service().setReply("login", ServiceReply::refused(markup));
            h->type("nameText", "1");
            h->type("pwdText", "2");
            QVERIFY(h->click("loginBtn"));
            QVERIFY(AppHarness::waitFor([&]() { return !h->toasts().isEmpty(); }));
            QCOMPARE(h->toasts(), QStringList{markup});
            labels << h->window()->findChild<QLabel *>("toastLabel");
        } else if (where == "alert") {
            AlertView::show(markup, markup, {"确定"});
            labels << h->window()->findChild<QLabel *>("alertTitle") << h->window()->findChild<QLabel *>("alertMessage");
        } else if (where == "sheet") {
            AlertView::showActionSheet(markup, {"取消", "确定"});
            labels << h->window()->findChild<QLabel *>("alertTitle");
        } else if (where == "label") {
            labels << UIKongJian::creatLabeleText(markup, Qt::black, 14);
            // The factory's label is parented to the content layer so it is destroyed with the
            // window.
            labels.first()->setParent(host);
        } else if (where == "tags") {
            // The second, plain tag is why the final check also accepts "普通".
            UIKongJian::ShowLabView({markup, "普通"}, host, 300);
            labels = host->findChildren<QLabel *>("tagLabel");
        } else {
            auto *cell = new MyCell(host);
            cell->msgLabel()->setText(markup);
            labels << cell->msgLabel();
        }
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!labels.isEmpty());
        for (QLabel *label : labels) {
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->text() == markup || label->text() == "普通");
        }
    }

    // A body that is not the envelope gives no text: no empty box is drawn.
    void noEmptyToast()
    {
        // A 200 reply with HTML instead of the JSON envelope yields no message to show.
        h->service().setReply("login", ServiceReply::raw(200, "<html>busy</html>"));
        submitLogin();
        QVERIFY(h->waitForRequests("login"));
        // Advancing 100 ms gives a delayed toast the chance to appear before checking that none
        // did.
        h->advance(100);
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(!onMain());
        // Only an exactly empty text is suppressed; a single blank still produces a toast.
        UIKongJian::showMessage("");
        QVERIFY(h->toasts().isEmpty());
        UIKongJian::showMessage(" ");
        QCOMPARE(h->toasts(), QStringList{" "});
    }
};

QTEST_MAIN(HostileRepliesTest)
#include "test_hostile_replies.moc"
