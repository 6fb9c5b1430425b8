// The province-city picker on the region database built with the app: results
// with two and three wheels, cascading resets, the filled-in result, sliding in
// and out, and closing by a click above the panel.
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/Button.h"
#include "store/RegionQuery.h"
#include "widgets/CitySelectView.h"

#include <QTemporaryDir>

// Each test opens the picker on a fresh root screen, lets it slide fully in, and collects every
// string the callback sends into results.
class WidgetsCityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    QStringList results;

    CitySelectView *show(int pcatype)
    {
        auto *host = new Screen;
        h->window()->setRootScreen(host);
        CitySelectView *view =
            CitySelectView::showCityView(host, pcatype, [this](const QString &text) { results << text; });
        // One event turn to open, then a whole slide, so the panel is fully in before any wheel
        // turns; callers that watch it close wrap the returned view in a QPointer.
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        return view;
    }
    void choose(CitySelectView *view, int component, const QString &name)
    {
        // Fails with the wanted name if no row on that wheel has it; the glide wait lets the lower
        // wheels refill before the next step.
        QVERIFY2(Driving::turnTo(view->picker(), component, name), qPrintable(name));
        h->advance(WheelPicker::glideMs);
    }
    QString underWheel(CitySelectView *view, int component) const
    {
        WheelPicker *p = view->picker();
        // Reads the title of the selected row the way the picker's own data source gives it.
        return view->titleForRow(p, p->selectedRow(component), component);
    }
    void confirm(CitySelectView *view)
    {
        QTest::mouseClick(view->findChild<Button *>("confirmButton"), Qt::LeftButton);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        results.clear();
    }
    void cleanup()
    {
        h.reset();
        // Undoes the path that withoutTheDatabaseTheWheelsAreEmpty sets, so it does not carry into
        // later tests.
        RegionQuery::setDatabasePath(QString());
    }

    void confirmingAtOnceGivesTheFirstRows_data()
    {
        // Type 1 gives three wheels, type 2 and any other value two; the result joins a name and
        // code for each wheel with commas.
        QTest::addColumn<int>("pcatype");
        QTest::addColumn<int>("wheels");
        QTest::addColumn<QString>("result");
        QTest::newRow("three wheels") << 1 << 3 << "北京市,110000,北京市,110100,东城区,110101";
        QTest::newRow("two wheels") << 2 << 2 << "北京市,110000,北京市,110100";
        QTest::newRow("any other type") << 0 << 2 << "北京市,110000,北京市,110100";
    }
    void confirmingAtOnceGivesTheFirstRows()
    {
        QFETCH(int, pcatype);
        QFETCH(int, wheels);
        QFETCH(QString, result);
        CitySelectView *view = show(pcatype);
        QCOMPARE(view->picker()->numberOfComponents(), wheels);
        QCOMPARE(view->picker()->numberOfRows(0), 31);
        confirm(view);
        // This second click lands while the sheet is closing and is ignored, so results holds a
        // single entry.
        confirm(view);  // closing already: no second answer
        QCOMPARE(results, QStringList{result});
        QCOMPARE(view->resultText(), result);
    }

    void anotherProvinceResetsCityAndDistrict()
    {
        CitySelectView *view = show(1);
        choose(view, 0, "河北省");
        choose(view, 1, "唐山市");
        choose(view, 2, "路北区");
        // Changing the province resets both lower wheels to their first rows instead of keeping
        // the earlier positions.
        choose(view, 0, "天津市");
        QCOMPARE(underWheel(view, 1), QString("天津市"));
        QCOMPARE(underWheel(view, 2), QString("和平区"));
        confirm(view);
        QCOMPARE(results, QStringList{"天津市,120000,天津市,120100,和平区,120101"});
    }

    void anotherCityResetsTheDistrict()
    {
        CitySelectView *view = show(1);
        choose(view, 0, "河北省");
        // The district is chosen before the city, so changing the city must reset it to the new
        // city's first district.
        choose(view, 2, "新华区");
        choose(view, 1, "唐山市");
        QCOMPARE(underWheel(view, 2), QString("路南区"));
        confirm(view);
        QCOMPARE(results, QStringList{"河北省,130000,唐山市,130200,路南区,130202"});
    }

    void twoWheelsReportTheChosenCity()
    {
        CitySelectView *view = show(2);
        choose(view, 0, "河北省");
        choose(view, 1, "唐山市");
        confirm(view);
        QCOMPARE(results, QStringList{"河北省,130000,唐山市,130200"});
    }

    void aCityWithoutDistrictsLeavesTheDistrictEmpty()
    {
        CitySelectView *view = show(1);
        choose(view, 0, "广东省");
        choose(view, 1, "东莞市");
        QCOMPARE(view->picker()->numberOfRows(2), 0);
        confirm(view);
        // A city with no districts leaves the third wheel empty, so the result ends with an empty
        // name and code: the two trailing commas.
        QCOMPARE(results, QStringList{"广东省,440000,东莞市,441900,,"});
    }

    void slidesInAndOutAndClosesOnAClickAbove()
    {
        auto *host = new Screen;
        h->window()->setRootScreen(host);
        QPointer<CitySelectView> view = CitySelectView::showCityView(host, 1, [this](const QString &t) { results << t; });
        QCOMPARE(view->geometry(), host->rect());
        // Before the first event turn the sheet covers the host and the panel's top is at 736,
        // just below it, ready to slide up.
        QCOMPARE(view->panel()->geometry(), QRect(0, 736, 414, 368));
        QCOMPARE(view->color(), QColor(0, 0, 0, 77));
        h->advance(0);  // opens on the next turn
        h->advance(CitySelectView::slideMs);
        // Fully open, the panel's top sits at 368, which is 736 minus its own height of 368.
        QCOMPARE(view->panel()->y(), 368);

        // A click on the panel, beside the wheels' rows, does nothing.
        QTest::mouseClick(view->picker(), Qt::LeftButton, {}, QPoint(20, view->picker()->height() / 2));
        h->advance(CitySelectView::slideMs);
        QVERIFY(view && !view->isClosing());

        // A click at y 200, above the panel's top at 368, lands on the dimmed backdrop and starts
        // closing.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(view->isClosing());
        h->advance(CitySelectView::slideMs / 2);
        // Halfway through, the panel is between its open and hidden places and the backdrop has
        // already faded.
        QVERIFY(view->panel()->y() > 368 && view->panel()->y() < 736);
        QVERIFY(view->color().alpha() < 77);
        h->advance(CitySelectView::slideMs / 2);
        QVERIFY(!view);
        QVERIFY(results.isEmpty());
    }

    void cancelClosesWithoutAnAnswer()
    {
        QPointer<CitySelectView> view = show(2);
        choose(view, 0, "河北省");
        QTest::mouseClick(view->findChild<Button *>("cancelButton"), Qt::LeftButton);
        // Confirm after cancel is ignored because the sheet is already closing.
        confirm(view);
        h->advance(CitySelectView::slideMs);
        QVERIFY(!view);
        QVERIFY(results.isEmpty());
    }

    void withoutTheDatabaseTheWheelsAreEmpty()
    {
        QTemporaryDir dir;
        // A path inside an empty temporary directory, so no database file exists there.
        RegionQuery::setDatabasePath(dir.filePath("address.db"));
        CitySelectView *view = show(1);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(view->picker()->numberOfRows(c), 0);
        // Turning a wheel with no rows must not break anything; the result is then six empty
        // fields, five commas.
        Driving::turn(view->picker(), 0, 1);
        h->advance(WheelPicker::glideMs);
        confirm(view);
        QCOMPARE(results, QStringList{",,,,,"});
    }

    void aSheetWithoutCallbackOnlyCloses()
    {
        auto *host = new Screen;
        h->window()->setRootScreen(host);
        QPointer<CitySelectView> view = CitySelectView::showCityView(host, 1, {});
        h->advance(0);
        // With no callback set, confirm still fills resultText and closes the sheet.
        confirm(view);
        QCOMPARE(view->resultText(), QString("北京市,110000,北京市,110100,东城区,110101"));
        h->advance(CitySelectView::slideMs);
        QVERIFY(!view);
    }
};

QTEST_MAIN(WidgetsCityTest)
#include "test_widgets_city.moc"
