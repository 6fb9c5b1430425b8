// The web page screen and its page view, against pages served on loopback.
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/NavigationController.h"
#include "platform/NetworkActivityIndicator.h"
#include "platform/WebView.h"
#include "widgets/WebVC.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// Writes content to path, failing the running test if the file cannot be opened; QVERIFY returns
// only from this helper, so initTestCase goes on writing the rest.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Clicks the link with the given address where the page shows it.
bool clickLink(WebView *view, const QString &href)
{
    QTextBrowser *browser = view->browser();
    QTextDocument *doc = browser->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(doc);
            // Puts the cursor in the middle of the fragment so the click point falls inside the
            // link text; e.g. a fragment at position 10 of length 4 puts it at 12.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            // Scrolls the link into view first, so the cursor rectangle, and with it the click
            // point, lies inside the visible viewport.
            browser->ensureCursorVisible();
            // cursorRect is in viewport coordinates, which is why the click goes to the viewport
            // and not to the browser itself.
            const QPoint at = browser->cursorRect(cursor).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

}  // namespace

// Each test gets a fresh AppHarness from init and drops it in cleanup, while the page files in the
// temporary directory are written once and shared by every test.
class WebVCTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init and reset by cleanup; its service serves files from pages as its static
    // root.
    std::unique_ptr<AppHarness> h;
    // Holds a pages subdirectory, so a file written to pages/x.html is served at the base URL plus
    // /pages/x.html.
    QTemporaryDir pages;
    // A QPointer, so tests can see the screen being destroyed after it closes: it reads null once
    // the WebVC is gone.
    QPointer<WebVC> web;

    // E.g. pageUrl("a.html") is the service's base URL followed by /pages/a.html.
    QString pageUrl(const QString &name) const { return h->service().baseUrl() + "/pages/" + name; }

    // Checks web before each probe because the screen can be destroyed while waiting; the result
    // is whatever waitFor reports.
    bool waitForText(const QString &text)
    {
        return AppHarness::waitFor([&]() { return web && web->webView()->pageText().contains(text); });
    }
    // Ends once the view stops loading, whether the load succeeded or failed.
    bool waitForIdle()
    {
        return AppHarness::waitFor([&]() { return web && !web->webView()->isLoading(); });
    }

    // A presented (1) or pushed (2) screen, or one opened some other way (0).
    void openWeb(int intoWay, const QString &url)
    {
        // Each call makes a new root screen inside a new navigation controller and sets it as the
        // window's root, so both pushing and presenting have a parent.
        auto *root = new Screen;
        auto *nav = new NavigationController(root);
        h->window()->setRootScreen(nav);
        web = new WebVC;
        web->setIntoWay(intoWay);
        web->setTitleWeb("用户协议");
        web->setUrlWeb(url);
        // Only way 2 pushes; ways 1 and 0 are both presented, so they differ only in what WebVC
        // does when its back button is tapped.
        if (intoWay == 2)
            nav->pushScreen(web, false);
        else
            root->presentScreen(web, false);
        QVERIFY(web->webView());
    }

    void clickBack()
    {
        // The button is found by object name; if it is missing, QVERIFY fails the test and returns
        // only from this helper.
        auto *back = web->findChild<QAbstractButton *>("backButton");
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
    }

private slots:
    // Writes the page set once: a.html links to b.html, to four non-web targets and to an in-page
    // anchor; b.html reaches c.html by an absolute path; tricky.html names a script, images and a
    // stylesheet.
    void initTestCase()
    {
        initTestProcess();
        QVERIFY(pages.isValid());
        // The files sit under pages/ so that their URLs carry the /pages/ prefix that pageUrl
        // adds.
        QDir(pages.path()).mkpath("pages");
        writeFile(pages.path() + "/pages/a.html",
                  "<html><head><meta charset='utf-8'><title>A</title></head><body><p>第一页 Page A</p>"
                  "<p><a href='b.html'>to B</a> <a href='mailto:x@example.com'>mail</a> "
                  "<a href='javascript:alert(1)'>js</a> <a href='#end'>down</a> "
                  "<a href='file:///etc/hostname'>local</a></p>"
                  "<p><a name='end'>end</a></p></body></html>");
        writeFile(pages.path() + "/pages/b.html",
                  "<html><body><p>Page B</p><p><a href='/pages/c.html'>to C</a></p></body></html>");
        QByteArray longPage = "<html><body><p><a href='b.html'>to B</a></p>";
        // The 200 extra paragraphs make the page taller than the view, so dragScrollsThePage can
        // scroll it by 200 pixels.
        for (int i = 0; i < 200; ++i)
            longPage += "<p>Line " + QByteArray::number(i) + "</p>";
        writeFile(pages.path() + "/pages/long.html", longPage + "</body></html>");
        writeFile(pages.path() + "/pages/c.html", "<html><body><p>Page C</p></body></html>");
        writeFile(pages.path() + "/pages/tricky.html",
                  "<html><body><p>Tricky</p><script>document.write('INJECTED')</script>"
                  "<img src='pic.png'><img src='file:///etc/hostname'>"
                  "<link rel='stylesheet' href='style.css'></body></html>");
        // pic.png is a real file the service could serve, so an invalid result from loadResource
        // later shows the view refused it rather than finding it absent.
        writeFile(pages.path() + "/pages/pic.png", "not really a picture");
        writeFile(pages.path() + "/pages/style.css", "p { color: red; }");
    }
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->service().setStaticRoot(pages.path());
        // The indicator's visibility is static, global state, so it is switched off to keep an
        // earlier test from leaving it on.
        NetworkActivityIndicator::setVisible(false);
    }
    void cleanup()
    {
        web = nullptr;
        h.reset();
    }

    // A drag that starts on a link scrolls the page and follows no link; a tap on the
    // link afterwards follows it.
    void dragScrollsThePage()
    {
        openWeb(2, pageUrl("long.html"));
        QVERIFY(waitForText("Line 199"));
        QTextBrowser *browser = web->webView()->browser();
        QScrollBar *bar = browser->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // The point is on the first block, which holds the page's only link, moved 10 pixels right
        // so it is inside the link text and not on its left edge.
        const QPoint link = browser->cursorRect(QTextCursor(browser->document()->findBlockByNumber(0))).center()
            + QPoint(10, 0);
        // Dragging up by 200 pixels moves the content up, taking the scroll bar from 0 to 200.
        Driving::drag(browser->viewport(), link, link - QPoint(0, 200));
        QCOMPARE(bar->value(), 200);
        // Runs one event turn, so a link the drag might have followed would already have changed
        // the URL checked next.
        h->advance(0);
        QCOMPARE(web->webView()->url(), QUrl(pageUrl("long.html")));
        // A 300-pixel downward drag from a value of 200 can only reach the top, so the value stops
        // at 0 rather than going negative.
        Driving::drag(browser->viewport(), QPoint(200, 100), QPoint(200, 400));
        QCOMPARE(bar->value(), 0);
        QVERIFY(clickLink(web->webView(), "b.html"));
        QVERIFY(waitForText("Page B"));
    }

    void layout()
    {
        openWeb(1, pageUrl("a.html"));
        QVERIFY(waitForText("Page A"));
        QCOMPARE(web->findChild<QLabel *>("titleLabel")->text(), QString("用户协议"));
        // The back button sits below a 20-pixel band and is 44 high, so the web view starts at 64
        // = 20 + 44 and fills the rest of the 414 by 736 area.
        QCOMPARE(web->findChild<QAbstractButton *>("backButton")->geometry(), QRect(0, 20, 30, 44));
        QCOMPARE(web->webView()->geometry(), QRect(0, 64, 414, 736 - 64));
        QVERIFY(web->webView()->isVisibleTo(h->window()));
        QVERIFY(web->findChild<QAbstractButton *>("backButton")->isVisibleTo(h->window()));
        QCOMPARE(web->palette().color(QPalette::Window), QColor(245, 245, 245));
        QVERIFY(web->webView()->pageText().contains("第一页"));
    }

    // Two links followed: two back taps walk back, the third closes the screen.
    void backWalksHistoryThenCloses()
    {
        openWeb(1, pageUrl("a.html"));
        QVERIFY(waitForText("Page A"));
        QVERIFY(!web->webView()->canGoBack());
        QVERIFY(clickLink(web->webView(), "b.html"));
        QVERIFY(waitForText("Page B"));
        QCOMPARE(web->webView()->url(), QUrl(pageUrl("b.html")));
        QVERIFY(clickLink(web->webView(), "/pages/c.html"));
        QVERIFY(waitForText("Page C"));
        // Earlier pages are listed oldest first, a.html then b.html, without the page now shown.
        QCOMPARE(web->webView()->backHistory(), (QList<QUrl>{QUrl(pageUrl("a.html")), QUrl(pageUrl("b.html"))}));

        clickBack();
        QVERIFY(waitForText("Page B"));
        QVERIFY(web);
        clickBack();
        QVERIFY(waitForText("Page A"));
        QVERIFY(!web->webView()->canGoBack());
        // With no history left, this third tap closes the screen instead of going back.
        clickBack();
        h->advance(0);  // presented: gone without animation
        QVERIFY(web.isNull());
    }

    void pushedScreenPopsAnimated()
    {
        openWeb(2, pageUrl("c.html"));
        QVERIFY(waitForText("Page C"));
        auto *nav = web->navigationController();
        clickBack();
        // The navigation stack drops the screen at once, but the screen itself lives on through
        // the pop animation, which has ended by 400.
        QCOMPARE(nav->screens().size(), 1);
        h->advance(0);
        QVERIFY(web);  // sliding away
        h->advance(400);
        QVERIFY(web.isNull());
    }

    void otherWayStays()
    {
        // Way 0 neither pops nor dismisses on back: the screen still exists after 400.
        openWeb(0, pageUrl("c.html"));
        QVERIFY(waitForText("Page C"));
        clickBack();
        h->advance(400);
        QVERIFY(web);
    }

    // Links that are not http(s) pages lead nowhere; an anchor only scrolls.
    void linksThatStay_data()
    {
        QTest::addColumn<QString>("href");
        QTest::newRow("mail") << "mailto:x@example.com";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("anchor") << "#end";
        QTest::newRow("local file") << "file:///etc/hostname";
    }
    void linksThatStay()
    {
        QFETCH(QString, href);
        openWeb(1, pageUrl("a.html"));
        QVERIFY(waitForText("Page A"));
        // Counted after the first page has loaded, so any request the click causes shows as a
        // difference at the end.
        const int requests = h->service().requests().size();
        int clicked = 0;
        // Counting anchorClicked proves the click reached the link; without it a missed click
        // would pass every later check.
        connect(web->webView()->browser(), &QTextBrowser::anchorClicked, this, [&]() { ++clicked; });
        QVERIFY(clickLink(web->webView(), href));
        QCOMPARE(clicked, 1);
        // The condition never holds, so waitFor only spends its whole timeout of 80, giving a
        // wrongly started load time to show.
        AppHarness::waitFor([]() { return false; }, 80);
        QVERIFY(!web->webView()->isLoading());
        QVERIFY(!web->webView()->canGoBack());
        QCOMPARE(web->webView()->url(), QUrl(pageUrl("a.html")));
        QVERIFY(web->webView()->pageText().contains("Page A"));
        QCOMPARE(h->service().requests().size(), requests);
    }

    // The page is shown as text: no script runs, nothing it names is loaded.
    void noScriptsNoResources()
    {
        int fetched = 0;
        // Connected before the page opens, so a request made while it loads is counted too.
        connect(&h->service(), &StandInService::requestReceived, this, [&]() { ++fetched; });
        openWeb(1, pageUrl("tricky.html"));
        QVERIFY(waitForText("Tricky"));
        AppHarness::waitFor([]() { return false; }, 100);
        QVERIFY(!web->webView()->pageText().contains("INJECTED"));
        // The stylesheet's rule text must not show up either, although its file is on disk and
        // servable.
        QVERIFY(!web->webView()->pageText().contains("color"));
        QCOMPARE(fetched, 0);  // static files are not recorded; nothing under /student/ either
        // Asking the browser outright for the image the page names still yields an invalid
        // QVariant.
        QVariant resource = web->webView()->browser()->loadResource(QTextDocument::ImageResource, QUrl("pic.png"));
        QVERIFY(!resource.isValid());
    }

    // The activity indicator is on while a page loads and off when it fails; a
    // failure shows nothing.
    void failureIsSilent_data()
    {
        // Three ways to fail: a missing static file, an error status from the service, and a reply
        // whose content type is an image.
        QTest::addColumn<QString>("path");
        QTest::newRow("missing page") << "/pages/none.html";
        QTest::newRow("server error") << "/student/x.h8?reqCode=broken";
        QTest::newRow("not a page") << "/student/x.h8?reqCode=binary";
    }
    void failureIsSilent()
    {
        QFETCH(QString, path);
        // Replies are keyed by the reqCode value in the request path, so each row's path picks one
        // of these two.
        h->service().setReply("broken", ServiceReply::raw(500, "<html>oops</html>"));
        h->service().setReply("binary", ServiceReply::raw(200, "\x89PNG", "image/png"));
        openWeb(1, h->service().baseUrl() + path);
        // Checked right after opening, before any event turn, so the indicator must come on as
        // soon as the load starts.
        QVERIFY(NetworkActivityIndicator::isVisible());
        QVERIFY(waitForIdle());
        QVERIFY(!NetworkActivityIndicator::isVisible());
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(h->huds().isEmpty());
        // Even the error reply's HTML body is not shown; the page stays blank.
        QVERIFY(web->webView()->pageText().trimmed().isEmpty());
        // A failed first load leaves no history, so one back tap closes the screen.
        clickBack();
        h->advance(0);
        QVERIFY(web.isNull());
    }

    // Back while the page still loads: the indicator goes off and the screen closes.
    void backWhileLoading()
    {
        // A reply that never comes keeps the load pending until back is tapped.
        h->service().setReply("slow", ServiceReply::never());
        openWeb(1, h->service().baseUrl() + "/student/x.h8?reqCode=slow");
        QVERIFY(h->waitForRequests("slow"));
        QVERIFY(NetworkActivityIndicator::isVisible());
        QVERIFY(web->webView()->isLoading());
        clickBack();
        // Checked before any event turn: back must stop the load and switch the indicator off at
        // once.
        QVERIFY(!NetworkActivityIndicator::isVisible());
        h->advance(0);
        QVERIFY(web.isNull());
    }

    // Plain text pages and the charset the server names.
    void textAndCharset()
    {
        // Served as plain text, so the markup must appear literally in the page text rather than
        // as bold.
        h->service().setReply("plain", ServiceReply::raw(200, "<b>just text</b>", "text/plain; charset=utf-8"));
        // The last letter is a single byte in the charset the header names, so it reads as café
        // only if that charset is honoured.
        h->service().setReply("latin", ServiceReply::raw(200, "<p>caf\xe9</p>", "text/html; charset=ISO-8859-1"));
        openWeb(1, h->service().baseUrl() + "/student/x.h8?reqCode=plain");
        QVERIFY(waitForText("<b>just text</b>"));
        // Loaded by loadUrl rather than by a link, yet still recorded in history, as canGoBack
        // then shows.
        web->webView()->loadUrl(QUrl(h->service().baseUrl() + "/student/x.h8?reqCode=latin"));
        QVERIFY(waitForText(QString::fromUtf8("café")));
        QVERIFY(web->webView()->canGoBack());
    }
};

QTEST_MAIN(WebVCTest)
#include "test_webvc.moc"
