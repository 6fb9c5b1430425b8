// Start-up: the launch gate, the main screen, the share-kit registration, incoming job
// links and later starts.
#include "support/TestSupport.h"

#include "account/CJLandViewController.h"
#include "app/PlokApplication.h"
#include "app/ViewController.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJHomeViewController.h"
#include "messages/CJMessageViewController.h"
#include "platform/AlertView.h"
#include "platform/FirstFrame.h"
#include "platform/IncomingUrls.h"
#include "platform/NavigationController.h"
#include "platform/PaymentKit.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "profile/CJMeViewController.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"
#include "widgets/CalenderView.h"
#include "work/CJWorkViewController.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>

class AppTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    TabBarController *mainTabs() const { return qobject_cast<TabBarController *>(h->window()->rootScreen()); }

    // Stores the id first so the gate takes the logged-in path, then advances 100 ms, which is
    // exactly the gate's wait (see gateWithIdOpensMainAfterATenthOfASecond), so the tab screen
    // must already be the root.
    void loggedInMain(const QString &userId = "10001")
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        h->launch();
        h->advance(100);
        QVERIFY(mainTabs());
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // With no stored id the gate hosts exactly one child, the login screen, and even a full second
    // later it has not switched to the main screen.
    void gateWithoutIdShowsLogin()
    {
        h->launch();
        auto *gate = qobject_cast<ViewController *>(h->window()->rootScreen());
        QVERIFY(gate);
        QCOMPARE(gate->childScreens().size(), 1);
        QVERIFY(qobject_cast<CJLandViewController *>(gate->childScreens().first()));
        h->advance(1000);
        QVERIFY(!mainTabs());
    }

    // An empty string still counts as a stored value, so it takes the same path as a real id.
    void gateWithIdOpensMainAfterATenthOfASecond_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("id") << "10001";
        QTest::newRow("empty text counts") << "";
    }
    void gateWithIdOpensMainAfterATenthOfASecond()
    {
        QFETCH(QString, userId);
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        h->launch();
        auto *gate = qobject_cast<ViewController *>(h->window()->rootScreen());
        QVERIFY(gate);
        // With an id the gate shows no login child while it waits.
        QVERIFY(gate->childScreens().isEmpty());
        // The switch comes at exactly 100 ms: at 99 ms the root is still the gate, and one more
        // millisecond brings the tabs.
        h->advance(99);
        QVERIFY(!mainTabs());
        h->advance(1);
        QVERIFY(mainTabs());
    }

    // Built directly through CJTool::gotoMain, without launch. Each of the four tabs is a
    // navigation controller with its bar hidden, a title in this order, both images, and a fixed
    // first screen type; the first tab starts selected.
    void mainScreenHasFourTabs()
    {
        CJTool::gotoMain();
        TabBarController *tabs = mainTabs();
        QVERIFY(tabs);
        QCOMPARE(tabs->tintColor(), QColor(23, 178, 235));
        const auto list = tabs->tabs();
        QCOMPARE(list.size(), 4);
        const QStringList titles{"首页", "工作", "消息", "我的"};
        for (int i = 0; i < 4; ++i) {
            auto *nav = qobject_cast<NavigationController *>(list[i]);
            QVERIFY(nav);
            QVERIFY(nav->isNavigationBarHidden());
            QCOMPARE(nav->tabItem().title, titles[i]);
            QVERIFY(!nav->tabItem().image.isNull());
            QVERIFY(!nav->tabItem().selectedImage.isNull());
        }
        QVERIFY(qobject_cast<CJHomeViewController *>(qobject_cast<NavigationController *>(list[0])->topScreen()));
        QVERIFY(qobject_cast<CJWorkViewController *>(qobject_cast<NavigationController *>(list[1])->topScreen()));
        QVERIFY(qobject_cast<CJMessageViewController *>(qobject_cast<NavigationController *>(list[2])->topScreen()));
        QVERIFY(qobject_cast<CJMeViewController *>(qobject_cast<NavigationController *>(list[3])->topScreen()));
        QCOMPARE(tabs->selectedIndex(), 0);
        QVERIFY(tabs->tabBar()->isVisible());
    }

    // A fresh main screen each time, on "首页", with the earlier one released.
    void mainScreenIsBuiltAfresh()
    {
        CJTool::gotoMain();
        // The QPointer turns null once the old tab screen is deleted, which lets the test see its
        // release without holding it alive.
        QPointer<TabBarController> first = mainTabs();
        // "tab2" is the third tab, index 2, as the comparison below shows.
        h->click("tab2");
        QCOMPARE(first->selectedIndex(), 2);
        auto *nav = qobject_cast<NavigationController *>(first->selectedScreen());
        // A screen pushed on the old tab's stack gives the old main screen state that the new one
        // must not carry over.
        nav->pushScreen(new Screen, false);
        CJTool::gotoMain();
        // A zero-length advance runs pending events before the null check, so the old screen may
        // be released through the event loop rather than inside gotoMain.
        h->advance(0);
        QVERIFY(first.isNull());
        QCOMPARE(mainTabs()->selectedIndex(), 0);
    }

    void shareKitRegistration()
    {
        // Called directly, without launch; it must return true, paint the window white and
        // register the share kit exactly once.
        QVERIFY(h->delegate()->didFinishLaunchingWithOptions());
        QCOMPARE(h->window()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(h->shareKit().registrations.size(), 1);
        const auto &r = h->shareKit().registrations.first();
        using P = ShareKit::Platform;
        // Platform order matters: the connected list below is compared position by position, and
        // both WeChat entries name the same API.
        QCOMPARE(r.platforms, QList<P>({P::WeChatMoments, P::WeChatChat, P::QQFriends}));
        QCOMPARE(r.connected, QStringList({"WeChat:WXApi", "WeChat:WXApi", "QQ:QQApiInterface,TencentOAuth"}));
        QCOMPARE(r.configurations.value(int(P::QQFriends)).value("authType").toString(), QString("both"));
        QVERIFY(r.configurations.value(int(P::QQFriends)).contains("appKey"));
        QVERIFY(r.configurations.value(int(P::WeChatChat)).contains("appSecret"));
        QVERIFY(r.appKey.isEmpty());  // a build setting, empty unless given
    }

    // The code is the text after "jobcode=", taken verbatim: "&from" stays in it and "%20" is not
    // unescaped. It ends at a second "//". A newline, NUL or carriage return makes the whole link
    // malformed, and an empty code gets its own toast.
    void jobLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("jobCode");
        QTest::newRow("job") << "tembrook://jobcode=J20261212" << "" << "J20261212";
        QTest::newRow("second pair kept") << "tembrook://jobcode=J7&from=share" << "" << "J7&from";
        QTest::newRow("not escaped") << "tembrook://jobcode=J%201" << "" << "J%201";
        QTest::newRow("up to a second //") << "tembrook://jobcode=J9//x" << "" << "J9";
        QTest::newRow("scheme alone") << "tembrook://" << "接收的数据格式错误!" << "";
        QTest::newRow("other text") << "tembrook://job=J1" << "接收的数据格式错误!" << "";
        QTest::newRow("no code") << "tembrook://jobcode=" << "未发现对应岗位编号!" << "";
        QTest::newRow("newline") << "tembrook://jobcode=J1\ntembrook://jobcode=J2" << "接收的数据格式错误!" << "";
        QTest::newRow("NUL") << QString("tembrook://jobcode=J1") + QChar(0) + "x" << "接收的数据格式错误!" << "";
        QTest::newRow("carriage return") << "tembrook://jobcode=J1\r" << "接收的数据格式错误!" << "";
    }
    void jobLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, toast);
        QFETCH(QString, jobCode);
        loggedInMain();
        auto *nav = qobject_cast<NavigationController *>(mainTabs()->selectedScreen());
        // openURL returns true for these links whether or not they turn out malformed.
        QVERIFY(h->delegate()->openURL(url));
        // Both outcomes land at exactly 500 ms: at 499 ms there is neither a toast nor a pushed
        // screen.
        h->advance(499);
        QCOMPARE(nav->screens().size(), 1);
        QVERIFY(h->toasts().isEmpty());
        h->advance(1);
        if (!toast.isEmpty()) {
            QCOMPARE(h->toasts(), QStringList{toast});
            QCOMPARE(nav->screens().size(), 1);
            return;
        }
        // A good link pushes the detail onto the selected tab's stack, hides the tab bar, shows
        // the fixed distance "相距0km" and never reaches the payment kit.
        auto *detail = qobject_cast<MSGDetailsVC *>(nav->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->jobCode(), jobCode);
        QCOMPARE(detail->distJuli(), QString("相距0km"));
        QVERIFY(mainTabs()->isTabBarHidden());
        QVERIFY(h->paymentKit().urls.isEmpty());
    }

    // The detail opens on whichever tab is selected, here index 3, and the selection is left as it
    // was.
    void jobLinkOpensOnTheSelectedTab()
    {
        loggedInMain();
        h->click("tab3");
        h->delegate()->openURL("tembrook://jobcode=J1");
        h->advance(500);
        auto *nav = qobject_cast<NavigationController *>(mainTabs()->selectedScreen());
        QVERIFY(qobject_cast<MSGDetailsVC *>(nav->topScreen()));
        QCOMPARE(mainTabs()->selectedIndex(), 3);
    }

    void jobLinkWithoutLogin()
    {
        // After launch with no stored id, the toast comes inside openURL itself, with no 500 ms
        // wait.
        h->launch();
        QVERIFY(h->delegate()->openURL("tembrook://jobcode=J1"));
        QCOMPARE(h->toasts(), QStringList{"请先登录!"});
        // A later login does not open it either.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        CJTool::gotoMain();
        h->advance(1000);
        auto *nav = qobject_cast<NavigationController *>(mainTabs()->selectedScreen());
        QCOMPARE(nav->screens().size(), 1);
    }

    // The login test is made on arrival; the root is checked when the link is handled.
    void jobLinkAfterLogoutFindsNoId()
    {
        loggedInMain();
        UIKongJian::removeDataForUesrdefaults("NSUSERID");
        // A gate presented over the main screen means a toast here cannot come from a root check.
        // The toast is still immediate because the missing id is found first.
        h->window()->topScreen()->presentScreen(new ViewController, false);
        h->delegate()->openURL("tembrook://jobcode=J1");
        QCOMPARE(h->toasts(), QStringList{"请先登录!"});
    }

    void jobLinkEndsEditingAndWaitsForTheMainScreen()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        // Opening the link takes focus off the text field at once. The link then waits until the
        // main screen exists rather than being dropped.
        h->launch();  // the gate opens the main screen after 0.1 s
        auto *field = new TextField(h->window()->rootScreen());
        field->show();
        field->setFocus();
        QVERIFY(field->hasFocus());
        h->delegate()->openURL("tembrook://jobcode=J1");
        QVERIFY(!field->hasFocus());
        h->advance(500);
        auto *nav = qobject_cast<NavigationController *>(mainTabs()->selectedScreen());
        QVERIFY(qobject_cast<MSGDetailsVC *>(nav->topScreen()));
    }

    void otherUrlsGoToThePaymentKit()
    {
        loggedInMain();
        // A non-tembrook URL is handed to the payment kit, and openURL returns the kit's answer:
        // false here, then true.
        h->paymentKit().answer = false;
        QVERIFY(!h->delegate()->openURL("wx1234://pay/?returnKey=x"));
        h->paymentKit().answer = true;
        // "tembrookx" is not the job scheme, so it goes to the kit too. Both URLs are recorded and
        // no detail is pushed.
        QVERIFY(h->delegate()->openURL("tembrookx://jobcode=J1"));
        QCOMPARE(h->paymentKit().urls.size(), 2);
        h->advance(1000);
        auto *nav = qobject_cast<NavigationController *>(mainTabs()->selectedScreen());
        QCOMPARE(nav->screens().size(), 1);
    }

    void linkWhileRootIsNotTheMainScreenDoesNothing()
    {
        // With an id stored but a plain Screen as root, the link produces neither a toast nor a
        // main screen.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        h->window()->setRootScreen(new Screen);
        h->delegate()->openURL("tembrook://jobcode=J1");
        h->advance(500);
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(!qobject_cast<TabBarController *>(h->window()->rootScreen()));
    }

    void whatTheFirstFrameDoesNotShowWaitsForIt()
    {
        QWidget window;
        window.resize(200, 100);
        new QLabel("Plok", &window);
        int painted = 0;
        QStringList ran;
        // While a FirstFrame exists and its window has not painted, isPending is true and
        // afterwards() queues tasks. The constructor's callback counts paints, so the queued task
        // can record how many frames came before it.
        auto firstFrame = std::make_unique<FirstFrame>(&window, [&]() { ++painted; });
        QVERIFY(FirstFrame::isPending());
        FirstFrame::afterwards(&window, [&]() { ran << QString("task after %1 frame").arg(painted); });
        auto gone = std::make_unique<QObject>();
        // A task whose context object is destroyed before the frame is discarded, not run.
        FirstFrame::afterwards(gone.get(), [&]() { ran << "task of a gone context"; });
        gone.reset();
        // Processing events before show proves nothing runs until the window actually paints.
        QCoreApplication::processEvents();
        QCOMPARE(painted, 0);
        QVERIFY(ran.isEmpty());

        window.show();
        QVERIFY(AppHarness::waitFor([&]() { return !ran.isEmpty(); }));
        QCOMPARE(painted, 1);
        // The paint callback runs once, then the surviving task runs, seeing painted equal to 1.
        QCOMPARE(ran, QStringList{"task after 1 frame"});
        QVERIFY(!FirstFrame::isPending());
        // With nothing pending, afterwards runs the task synchronously, even with a null context.
        FirstFrame::afterwards(nullptr, [&]() { ran << "at once"; });
        QCOMPARE(ran.last(), QString("at once"));

        // A window gone before it painted leaves nothing waiting.
        auto unpainted = std::make_unique<FirstFrame>(&window, [&]() { ++painted; });
        // While pending, a null-context task is queued rather than run.
        FirstFrame::afterwards(nullptr, [&]() { ran << "never"; });
        // Destroying the FirstFrame before its paint clears the pending state and drops its queued
        // tasks; a later repaint does not call its callback.
        unpainted.reset();
        QVERIFY(!FirstFrame::isPending());
        window.update();
        QCoreApplication::processEvents();
        QCOMPARE(painted, 1);
        QVERIFY(!ran.contains("never"));
    }

    void loginFieldsTakeTheirClearButtonsAfterTheFirstFrame()
    {
        // Start-up builds the login screen while the window's first frame is awaited.
        UIKongJian::saveDataForUesrdefaults("13800138000", "NStelephone");
        QWidget window;
        window.resize(100, 100);
        new QLabel("Plok", &window);
        // A FirstFrame on a separate window is enough to make start-up's fields defer their clear
        // buttons; launch happens while it is pending.
        FirstFrame firstFrame(&window);
        h->launch();
        auto *name = h->window()->findChild<TextField *>("nameText");
        auto *pwd = h->window()->findChild<TextField *>("pwdText");
        QVERIFY(name && pwd);
        // The stored number shows its clear button in the first frame; the empty
        // password field's button is hidden until text comes, and waits.
        QVERIFY(name->QLineEdit::isClearButtonEnabled());
        QVERIFY(!pwd->QLineEdit::isClearButtonEnabled());
        // TextField's own isClearButtonEnabled reports the requested state, while QLineEdit's
        // reports the applied one. The gap between them is the deferred request.
        QVERIFY(pwd->isClearButtonEnabled());

        window.show();
        QVERIFY(AppHarness::waitFor([&]() { return pwd->QLineEdit::isClearButtonEnabled(); }));

        // Text typed before that frame brings the button at once.
        FirstFrame again(&window);
        TextField field;
        field.setClearButtonEnabled(true);
        QVERIFY(!field.QLineEdit::isClearButtonEnabled());
        field.setText("1");
        QVERIFY(field.QLineEdit::isClearButtonEnabled());
    }

    // A dark desktop's colours stay out of the app: its texts and grounds keep the
    // phone's, an alert's title among them.
    void desktopColoursStayOut()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        dark.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(dark);
        // configure runs after a dark palette is installed and must override it. Text, base and
        // window text become exact colours; the window only has to be light, with lightness above
        // 200.
        PlokApplication::configure();
        const QPalette app = QApplication::palette();
        QCOMPARE(app.color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(app.color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(app.color(QPalette::Base), QColor(Qt::white));
        QVERIFY(app.color(QPalette::Window).lightness() > 200);
        // The alert's "alertTitle" label must also be black, not the dark palette's white.
        // answer(0) picks its one button.
        AlertView *alert = AlertView::show("提示", "内容", {"好"});
        auto *title = alert->findChild<QLabel *>("alertTitle");
        QVERIFY(title);
        QCOMPARE(title->palette().color(title->foregroundRole()), QColor(Qt::black));
        alert->answer(0);
    }

    // Qt's own texts and formats read Chinese, as the harness set them up the way the
    // app starts: its system and default locales, its translations.
    void platformTextsInChinese()
    {
        // installLocale must succeed and set both the system and default locales to zh_CN.
        QVERIFY(PlokApplication::installLocale());
        QCOMPARE(QLocale::system().name(), QString("zh_CN"));
        QCOMPARE(QLocale().name(), QString("zh_CN"));
        QNetworkAccessManager nam;
        // A request to the dead service is refused, and Qt's error text must carry its Chinese
        // translation, showing the translations are installed.
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(QUrl(deadServiceUrl() + "/"))));
        QVERIFY(AppHarness::waitFor([&]() { return reply->isFinished(); }));
        QCOMPARE(reply->error(), QNetworkReply::ConnectionRefusedError);
        QVERIFY2(reply->errorString().contains("连接被拒绝"), qPrintable(reply->errorString()));
    }

    // The numbers and dates the app writes itself keep their forms under the Chinese
    // locale: the amount on the payment sheet (which that locale would group as
    // "12,345.67") and the calendar's month title and chosen day.
    void appFormatsUnderTheLocale()
    {
        // This establishes that the locale groups thousands, so the next line shows amountText
        // does not use it. 1234567 hundredths become "¥12345.67", with two decimals and no
        // separator.
        QCOMPARE(QLocale().toString(12345.67, 'f', 2), QString("12,345.67"));
        QCOMPARE(DesktopPaymentKit::amountText(1234567), QString("¥12345.67"));
        const QDateTime day(QDate(2026, 3, 7), QTime(9, 5));
        // stirngFromDate yields year-month and stirngNowDate year-month-day, both zero-padded,
        // regardless of the locale.
        QCOMPARE(CalenderView::stirngFromDate(day), QString("2026-03"));
        QCOMPARE(CalenderView::stirngNowDate(day), QString("2026-03-07"));
    }

    void aLaterStartBringsTheWindowForward_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("without a link") << QString();
        QTest::newRow("with a link") << QString("tembrook://jobcode=J1");
    }
    // A later start of the app hands its link (if any) to the running app, whose
    // window comes forward (restored from the minimised state, activated), and ends.
    void aLaterStartBringsTheWindowForward()
    {
        QFETCH(QString, link);
        h->launch();
        AppWindow *window = h->window();
        // The listener's name lies under the runtime location, where a later start is expected to
        // find the running app.
        IncomingUrls incoming(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                              + "/plok-incoming-urls");
        QVERIFY(incoming.listen());
        // serveLaterStarts links the listener to the window and the delegate, so a later start
        // both raises the window and passes on its link.
        PlokApplication::serveLaterStarts(incoming, *window, *h->delegate());
        QSignalSpy links(&incoming, &IncomingUrls::urlReceived);
        // Another window is the active one, and the app's is minimised.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->showMinimized();
        QVERIFY(window->isMinimized());

        QProcess later;
        // The program named by PLOK_APP is started a second time, with the link as its only
        // argument or with none.
        later.start(PLOK_APP, link.isEmpty() ? QStringList() : QStringList{link});
        // The second process must end by itself, within 60 seconds, with a normal exit and code 0,
        // rather than opening its own window.
        QVERIFY(AppHarness::waitFor([&]() { return later.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QVERIFY(AppHarness::waitFor([&]() { return !window->isMinimized() && window->isActiveWindow(); }));
        // urlReceived fires once only when a link was passed; a bare start just raises the window.
        QCOMPARE(links.size(), link.isEmpty() ? 0 : 1);
    }

    // Qt reads its system locale in Chinese, but the environment (the C library's
    // locale, what the programs the app starts inherit) stays the user's.
    void localeLeavesTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("both set") << QByteArray("en_US.UTF-8") << QByteArray("en_US:en");
        QTest::newRow("neither set") << QByteArray() << QByteArray();
        QTest::newRow("languages only") << QByteArray() << QByteArray("de_DE:en");
    }
    void localeLeavesTheEnvironment()
    {
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, language);
        // A null QByteArray means unset, while an empty non-null one means set to empty, so the
        // data rows use null for "not set".
        const auto setOrUnset = [](const char *name, const QByteArray &value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        // Set-ness is saved separately because qgetenv returns an empty array both for an unset
        // variable and for one set to empty.
        const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
        const bool hadLanguage = qEnvironmentVariableIsSet("LANGUAGE");
        const QByteArray oldAll = qgetenv("LC_ALL");
        const QByteArray oldLanguage = qgetenv("LANGUAGE");
        setOrUnset("LC_ALL", all);
        setOrUnset("LANGUAGE", language);

        PlokApplication::prepareSystemLocale();
        // What a program started now inherits.
        const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();

        // The environment is restored before any comparison, because a failing QCOMPARE returns
        // from the test and would otherwise leave it changed for later tests.
        setOrUnset("LC_ALL", hadAll ? oldAll : QByteArray());
        setOrUnset("LANGUAGE", hadLanguage ? oldLanguage : QByteArray());
        QCOMPARE(inherited.contains("LC_ALL"), !all.isNull());
        QCOMPARE(inherited.value("LC_ALL").toUtf8(), all);
        QCOMPARE(inherited.contains("LANGUAGE"), !language.isNull());
        QCOMPARE(inherited.value("LANGUAGE").toUtf8(), language);
        // Qt's system locale is zh_CN even though the inherited environment kept the user's
        // values.
        QCOMPARE(QLocale::system().name(), QString("zh_CN"));
    }
};

QTEST_MAIN(AppTest)
#include "test_app.moc"
