// Whole text on a desktop font: a text taller than its frame grows centred on it and
// pushes what lies below; a table row or header grows for its content; the layout
// check names what is cut or lies outside its parent.
#include "support/LayoutCheck.h"
#include "support/TestSupport.h"

#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/GridView.h"
#include "platform/TableView.h"
#include "platform/TextFit.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ScrollView.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

QLabel *label(QWidget *parent, const QString &text, const QRect &frame, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Geometry::systemFont(15));
    l->setWordWrap(wrap);
    l->setGeometry(frame);
    l->show();
    return l;
}

QWidget *box(QWidget *parent, const QRect &frame, const QString &name = QString())
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(frame);
    w->show();
    return w;
}

qreal lineHeight()
{
    return QFontMetricsF(Geometry::systemFont(15)).height();
}

// The width of a text in the labels' font, as the check writes it.
QString widthOf(const QString &text, const QFont &font = Geometry::systemFont(15))
{
    return QString::number(std::ceil(QFontMetricsF(font).horizontalAdvance(text) * 10) / 10, 'f', 1);
}

// Rows of 20 with a one-line label given 12 high from 4 (its line is taller).
class LabelCell final : public TableViewCell
{
public:
    LabelCell() { m_text = label(contentView(), QStringLiteral("文字"), QRect()); }

protected:
    void layoutSubviews() override { m_text->setGeometry(10, 4, 200, 12); }

private:
    QLabel *m_text;
};

class LabelRows final : public TableViewDataSource
{
public:
    int numberOfRows(const TableView *, int) const override { return 5; }
    qreal heightForRow(const TableView *, const IndexPath &) const override { return 20; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        return table->dequeueReusableCell(QStringLiteral("row"), path);
    }
};

// Five rows of 30, each titled 行0 to 行4.
class TitledRows final : public TableViewDataSource
{
public:
    int numberOfRows(const TableView *, int) const override { return 5; }
    qreal heightForRow(const TableView *, const IndexPath &) const override { return 30; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("titled"), path);
        cell->setObjectName(QStringLiteral("row"));
        auto *title = cell->contentView()->findChild<QLabel *>();
        if (!title)
            title = label(cell->contentView(), QString(), QRect(10, 0, 200, 30));
        title->setText(QStringLiteral("行%1").arg(path.row));
        return cell;
    }
};

// Eight items, item0 to item7.
class NamedItems final : public GridViewDataSource
{
public:
    int numberOfItems(const GridView *) const override { return 8; }
    GridCell *cellForItem(GridView *grid, int index) override
    {
        GridCell *cell = grid->dequeueReusableCell(QStringLiteral("item"), index);
        cell->setObjectName(QStringLiteral("item%1").arg(index));
        return cell;
    }
};

}  // namespace

class PlatformTextFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    std::unique_ptr<QWidget> window;
    QWidget *host = nullptr;  // a screen's area in the window

    void fit() { TextFit::fit(window.get()); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        window = std::make_unique<QWidget>();
        window->resize(414, 400);
        host = box(window.get(), QRect(0, 0, 414, 400));
        window->show();
    }
    void cleanup()
    {
        window.reset();
        h.reset();
    }

    // A line taller than its frame grows about where it is drawn (centred, or from
    // its top or bottom); what lies below moves down by the overlap only, what lies
    // beside stays; fitting again changes nothing, and a frame the code sets again is
    // fitted again.
    void tallLineGrowsWhereItIsDrawnAndPushesWhatFollows_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<qreal>("anchor");  // 0 top, 0.5 centre, 1 bottom
        QTest::newRow("centred") << int(Qt::AlignLeft | Qt::AlignVCenter) << 0.5;
        QTest::newRow("top") << int(Qt::AlignLeft | Qt::AlignTop) << 0.0;
        QTest::newRow("no vertical alignment") << int(Qt::AlignHCenter) << 0.0;
        QTest::newRow("bottom") << int(Qt::AlignRight | Qt::AlignBottom) << 1.0;
    }
    void tallLineGrowsWhereItIsDrawnAndPushesWhatFollows()
    {
        QFETCH(int, alignment);
        QFETCH(qreal, anchor);
        QLabel *text = label(host, QStringLiteral("需要企业录用后才会显示"), QRect(10, 20, 300, 15));
        text->setAlignment(Qt::Alignment(alignment));
        QWidget *below = box(host, QRect(10, 36, 300, 10));
        QWidget *further = box(host, QRect(10, 80, 300, 10));
        QWidget *beside = box(host, QRect(320, 30, 80, 10));
        auto anchorY = [anchor](const QWidget *w) { return w->y() + anchor * w->height(); };

        fit();
        QVERIFY(text->height() >= lineHeight());
        QVERIFY(qAbs(anchorY(text) - (20 + anchor * 15)) <= 0.5);
        QCOMPARE(below->y(), qMax(36, text->geometry().bottom() + 1));
        QCOMPARE(further->geometry(), QRect(10, 80, 300, 10));  // not overlapped
        QCOMPARE(beside->geometry(), QRect(320, 30, 80, 10));

        const QRect fitted = text->geometry();
        const QRect belowFitted = below->geometry();
        fit();
        QCOMPARE(text->geometry(), fitted);
        QCOMPARE(below->geometry(), belowFitted);

        text->setGeometry(10, 100, 300, 15);
        fit();
        QVERIFY(qAbs(anchorY(text) - (100 + anchor * 15)) <= 0.5);
        QCOMPARE(below->y(), 36);  // no longer overlapped: back where it was given
    }

    void fittingTextIsLeftAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("one line") << QStringLiteral("无") << false << QRect(10, 20, 100, 28);
        QTest::newRow("wrapped") << QStringLiteral("可自由选择工作日期可自由选择工作日期") << true << QRect(10, 20, 100, 120);
        QTest::newRow("empty") << QString() << false << QRect(10, 20, 100, 4);
    }
    void fittingTextIsLeftAsGiven()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(QRect, frame);
        QLabel *l = label(host, text, frame, wrap);
        QWidget *below = box(host, QRect(10, frame.bottom() + 1, 100, 10));
        fit();
        QCOMPARE(l->geometry(), frame);
        QCOMPARE(below->geometry(), QRect(10, frame.bottom() + 1, 100, 10));
    }

    // Wrapped text grows to its lines at its width; the container that holds it
    // grows to hold it, and what follows the container moves down.
    void wrappedTextGrowsItsContainer()
    {
        QWidget *panel = box(host, QRect(0, 10, 414, 40));
        QLabel *text = label(panel, QStringLiteral("赵先生") + QStringLiteral("可自由选择工作日期").repeated(4),
                             QRect(10, 10, 120, 20), true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QWidget *next = box(host, QRect(0, 50, 414, 30));
        fit();
        const qreal needed = QFontMetricsF(text->font())
                                 .boundingRect(QRectF(0, 0, 120, 1e6), Qt::TextWordWrap | int(text->alignment()), text->text())
                                 .height();
        QVERIFY(needed > 3 * lineHeight());
        QVERIFY(text->height() >= needed - 0.5);
        QCOMPARE(text->y(), 10);
        QVERIFY(panel->height() >= text->geometry().bottom() + 1);
        QCOMPARE(next->y(), panel->geometry().bottom() + 1);
        QVERIFY(layoutFaults(host).isEmpty());
    }

    // A row whose label needs more than the row's height grows, the rows below it
    // moving down; a table's header grows for its content and keeps the space
    // below it.
    void tableRowsAndHeaderGrow()
    {
        LabelRows rows;
        TableView table(TableView::Style::Plain, host);
        table.registerClass<LabelCell>(QStringLiteral("row"));
        table.setDataSource(&rows);
        table.setGeometry(0, 0, 414, 400);
        QWidget *header = new QWidget;
        header->resize(414, 50);
        QWidget *strip = box(header, QRect(0, 10, 414, 30));  // 10 below it
        label(strip, QStringLiteral("若不能签到"), QRect(10, 0, 200, 20));
        QWidget *bar = box(strip, QRect(0, 20, 414, 10));
        label(bar, QStringLiteral("ˇ"), QRect(0, 0, 100, 10))->setFont(Geometry::systemFont(40));
        table.setTableHeaderView(header);
        table.show();
        fit();
        TextFit::flush();  // what the grown rows laid out again, before the next frame

        QVERIFY(strip->geometry().bottom() + 1 > 50);
        QCOMPARE(header->height(), strip->geometry().bottom() + 1 + 10);
        QCOMPARE(table.rectForRow({0, 0}).top(), qreal(header->height()));
        for (int r = 0; r < 5; ++r) {
            const QRectF row = table.rectForRow({0, r});
            const QLabel *text = table.cellForRow({0, r})->findChild<QLabel *>();
            QVERIFY(row.height() > 20);
            QVERIFY(row.height() >= text->geometry().bottom() + 1);
            if (r > 0)
                QCOMPARE(row.top(), table.rectForRow({0, r - 1}).bottom());
        }
        QVERIFY2(layoutFaults(host).isEmpty(), qPrintable(layoutFaults(host).join(QLatin1Char('\n'))));
    }

    // Changes are fitted before the next frame without anyone asking; a layout that
    // gives its text a short frame again on every fitting stops after a few passes
    // instead of keeping the event loop busy.
    void changesAreFittedAndRefittingIsBounded()
    {
        auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        QLabel *text = label(host, QString(), QRect(10, 20, 300, 15));
        settle();
        text->setText(QStringLiteral("只限女生"));
        settle();
        QVERIFY(text->height() >= lineHeight());

        // Each time its label grows, this box gives it a new short frame.
        class Stubborn final : public QWidget
        {
        public:
            using QWidget::QWidget;
            QLabel *text = nullptr;
            int frames = 0;

        protected:
            void resizeEvent(QResizeEvent *) override
            {
                if (text && ++frames < 1000)
                    text->setGeometry(0, height(), 100, 10);
            }
        };
        auto *stubborn = new Stubborn(host);
        stubborn->setGeometry(0, 100, 200, 10);
        stubborn->text = label(stubborn, QStringLiteral("日结"), QRect(0, 0, 100, 10));
        stubborn->show();
        settle();
        const int frames = stubborn->frames;
        QVERIFY(frames > 0);
        QVERIFY(frames < 10);
        settle();
        QCOMPARE(stubborn->frames, frames);  // nothing keeps running
    }

    // The check names each text that is cut and each widget outside its parent, with
    // the overflow; scrolled content and hidden widgets are left alone.
    void checkNamesWhatIsCut()
    {
        QLabel *cut = label(host, QStringLiteral("赵先生"), QRect(10, 10, 100, 15));
        cut->setObjectName(QStringLiteral("contacts"));
        QWidget *row = box(host, QRect(0, 100, 414, 88), QStringLiteral("fView"));
        box(row, QRect(311, 0, 104, 88), QStringLiteral("tile3"));
        box(row, QRect(0, -24, 100, 40), QStringLiteral("icon"));
        QWidget *hidden = box(row, QRect(0, 80, 414, 40), QStringLiteral("hidden"));
        hidden->hide();

        const QStringList faults = layoutFaults(host);
        QCOMPARE(faults.size(), 3);
        const qreal over = lineHeight() - 15;
        QVERIFY2(faults[0].startsWith(QStringLiteral("contacts \"赵先生\": text ")), qPrintable(faults[0]));
        QVERIFY2(faults[0].endsWith(QStringLiteral("in 15.0 px, cut by %1 px").arg(std::ceil(over * 10) / 10, 0, 'f', 1)),
                 qPrintable(faults[0]));
        QCOMPARE(faults[1], QStringLiteral("fView > tile3: frame (311,0 104x88) outside its parent (414x88) by right 1 px"));
        QCOMPARE(faults[2], QStringLiteral("fView > icon: frame (0,-24 100x40) outside its parent (414x88) by top 24 px"));

        fit();
        row->findChild<QWidget *>(QStringLiteral("tile3"))->setGeometry(311, 0, 103, 88);
        row->findChild<QWidget *>(QStringLiteral("icon"))->setGeometry(0, 0, 100, 40);
        QVERIFY(layoutFaults(host).isEmpty());
    }

    // A one-line text is checked across too: where its alignment puts it (inside
    // its margins), nothing of it may reach past its widget, its parent or the
    // window; what is not on show at all, a field's own text (it scrolls) and
    // wrapped text are left alone.
    void checkNamesTextsCutAtTheirSides()
    {
        const QString longText = QStringLiteral("需要企业录用后才会显示");  // 11 characters
        const QString w = widthOf(longText);
        const qreal cut = QFontMetricsF(Geometry::systemFont(15)).horizontalAdvance(longText) - 100;
        auto named = [](QWidget *widget, const char *name) {
            widget->setObjectName(QString::fromLatin1(name));
            return widget;
        };
        named(label(host, longText, QRect(10, 10, 100, 22)), "left");
        static_cast<QLabel *>(named(label(host, longText, QRect(10, 40, 100, 22)), "right"))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *centred = static_cast<QLabel *>(named(label(host, longText, QRect(10, 70, 160, 22)), "centred"));
        centred->setAlignment(Qt::AlignCenter);
        centred->setContentsMargins(0, 0, 20, 0);  // centred in the left 140
        named(label(host, longText, QRect(10, 100, 300, 44), true), "wrapped")->resize(100, 200);

        QWidget *panel = box(host, QRect(10, 150, 120, 30), QStringLiteral("panel"));
        named(label(panel, QStringLiteral("需要企业录用"), QRect(40, 0, 140, 30)), "beyond");

        // Content that scrolls sideways: a label reaching past the window's edge,
        // and one on a page beside the window.
        QWidget *strip = box(host, QRect(0, 190, 414, 30), QStringLiteral("strip"));
        Geometry::setScrollingContent(strip);
        named(label(strip, QStringLiteral("需要企业"), QRect(380, 0, 100, 30)), "edge");
        named(label(strip, longText, QRect(500, 0, 100, 30)), "nextPage");

        auto *field = static_cast<QLineEdit *>(named(new QLineEdit(host), "phone"));
        field->setFrame(false);
        field->setFont(Geometry::systemFont(15));
        field->setPlaceholderText(longText);
        field->setGeometry(10, 230, 100, 30);
        auto *typed = static_cast<QLineEdit *>(named(new QLineEdit(host), "typed"));
        typed->setFont(Geometry::systemFont(15));
        typed->setText(longText);
        typed->setGeometry(10, 270, 100, 30);

        auto *button = static_cast<Button *>(named(new Button(host), "mail"));
        const QString word = QStringLiteral("someone@example.com");
        button->setFont(Geometry::systemFont(15));
        button->setTitle(word);
        button->setTitleColor(Qt::black);
        button->setGeometry(10, 310, 100, 30);
        const qreal wordCut = (QFontMetricsF(button->font()).horizontalAdvance(word) - 100) / 2;
        for (QWidget *child : host->findChildren<QWidget *>())
            child->show();

        const QString c = QString::number(std::ceil(cut * 10) / 10, 'f', 1);
        const QString mid = QString::number(std::ceil((cut - 40) / 2 * 10) / 10, 'f', 1);  // about 70 of 160
        const QString half = QString::number(std::ceil(wordCut * 10) / 10, 'f', 1);
        const QStringList expected{
            QStringLiteral("left \"%1\": text %2 px wide in 100.0 px, cut by %3 px at the right by its frame").arg(longText, w, c),
            QStringLiteral("right \"%1\": text %2 px wide in 100.0 px, cut by %3 px at the left by its frame").arg(longText, w, c),
            QStringLiteral("centred \"%1\": text %2 px wide in 160.0 px, cut by %3 px at the left by its frame").arg(longText, w, mid),
            QStringLiteral("panel > beyond \"需要企业录用\": text %1 px wide in 120.0 px, cut by 10.0 px at the right by its parent")
                .arg(widthOf(QStringLiteral("需要企业录用"))),
            QStringLiteral("panel > beyond \"需要企业录用\": frame (40,0 140x30) outside its parent (120x30) by right 60 px"),
            QStringLiteral("strip > edge \"需要企业\": text %1 px wide in 414.0 px, cut by 26.0 px at the right by the window")
                .arg(widthOf(QStringLiteral("需要企业"))),
            QStringLiteral("phone \"%1\": text %2 px wide in 96.0 px, cut by %3 px at the right by its frame")
                .arg(longText, w, QString::number(std::ceil((cut + 4) * 10) / 10, 'f', 1)),
            QStringLiteral("mail \"%1\": text %2 px wide in 100.0 px, cut by %3 px at the left and %3 px at the right by its frame")
                .arg(word, widthOf(word, button->font()), half),
        };
        // The check runs on the window, which names its own edge.
        QStringList faults;
        for (const QString &fault : layoutFaults(window.get())) {
            QString f = fault;
            faults << f.remove(QRegularExpression(QStringLiteral("^[^ ]* > ")));  // the host's name
        }
        QCOMPARE(faults, expected);
    }

    // Every button and picture view stands out from what lies under it, as the
    // window shows them: a picture drawn white on a white bar is named, the same
    // picture on a dark ground, a bare tap area and a control covered up are not.
    // A scrolling area that would show a classic scroll bar on overflow is named
    // before its content overflows, and a ground painted in the desktop's colours
    // (the classic box's page) is named too.
    void checkNamesControlsLostOnTheirGround()
    {
        const QImage whiteIcon = Images::named(QStringLiteral("icon-search"));
        const QImage darkIcon = Images::tinted(whiteIcon, QColor(40, 40, 40));
        QVERIFY(!whiteIcon.isNull() && !darkIcon.isNull());
        auto panel = [this](const QRect &frame, const QColor &colour, const char *name) {
            QWidget *p = box(host, frame, QString::fromLatin1(name));
            p->setAutoFillBackground(true);
            QPalette palette = p->palette();
            palette.setColor(QPalette::Window, colour);
            p->setPalette(palette);
            return p;
        };
        auto button = [](QWidget *parent, const QRect &frame, const char *name) {
            auto *b = new Button(parent);
            b->setObjectName(QString::fromLatin1(name));
            b->setGeometry(frame);
            b->show();
            return b;
        };
        QWidget *light = panel(QRect(0, 0, 414, 64), Qt::white, "lightBar");
        QWidget *dark = panel(QRect(0, 70, 414, 64), QColor(40, 40, 40), "darkBar");
        button(light, QRect(379, 30, 22, 22), "lost")->setBackgroundImage(whiteIcon);
        button(light, QRect(340, 30, 22, 22), "seen")->setBackgroundImage(darkIcon);
        button(dark, QRect(379, 30, 22, 22), "onDark")->setBackgroundImage(whiteIcon);
        button(light, QRect(0, 0, 100, 64), "tapArea");
        Button *titled = button(light, QRect(120, 10, 100, 44), "whiteTitle");
        titled->setTitle(QStringLiteral("确定"));
        titled->setTitleColor(Qt::white);
        titled->setBackgroundColor(Qt::white);
        auto *picture = new ImageView(light);
        picture->setObjectName(QStringLiteral("blankPicture"));
        picture->setImage(whiteIcon);
        picture->setGeometry(240, 20, 22, 22);
        picture->show();
        // Lost too, but under an opaque cover: nothing of it is on show.
        button(light, QRect(300, 30, 22, 22), "covered")->setBackgroundImage(whiteIcon);
        panel(QRect(290, 20, 40, 40), QColor(200, 0, 0), "cover")->setParent(light);
        light->findChild<QWidget *>(QStringLiteral("cover"))->setGeometry(290, 20, 40, 40);
        light->findChild<QWidget *>(QStringLiteral("cover"))->show();

        auto *plain = new QPlainTextEdit(host);
        plain->setObjectName(QStringLiteral("classicBox"));
        plain->setGeometry(10, 150, 200, 100);
        plain->show();
        auto *scroll = new ScrollView(host);
        scroll->setObjectName(QStringLiteral("thinScroll"));
        scroll->setGeometry(220, 150, 180, 100);
        scroll->show();

        QStringList faults = layoutFaults(host);
        for (QString &fault : faults) {
            fault.remove(QRegularExpression(QStringLiteral(": \\d+ pixels on show.*$")));
            fault.remove(QRegularExpression(QStringLiteral(" #[0-9a-f]{6}$")));
        }
        QCOMPARE(faults, (QStringList{
                             QStringLiteral("lightBar > lost: drawn in the colour under it"),
                             QStringLiteral("lightBar > whiteTitle: drawn in the colour under it"),
                             QStringLiteral("lightBar > blankPicture: drawn in the colour under it"),
                             QStringLiteral("classicBox: a scrolling area that shows a classic vertical and horizontal "
                                            "scroll bar when its content overflows"),
                             QStringLiteral("classicBox > qt_scrollarea_viewport: fills its ground with the "
                                            "desktop's Base colour"),
                         }));
    }

    // A control that the widgets it lies in cut is named when no scrolling brings
    // it whole into view: cut by a plain container, by a scrolling area that is
    // itself cut short so its range reaches too little, by a pager it straddles; a
    // table's rows and a grid's items cut under a table or grid with nothing to
    // scroll. A control the viewport cuts that its area can scroll to, and a page
    // wholly beside a pager, are not.
    void checkNamesControlsNoScrollingBringsIntoView()
    {
        auto button = [](QWidget *parent, const QRect &frame, const char *name) {
            auto *b = new Button(parent);
            b->setObjectName(QString::fromLatin1(name));
            b->setGeometry(frame);
            b->show();
            return b;
        };
        auto scrolling = [](QWidget *parent, const QRect &frame, const QSize &content, const char *name) {
            auto *area = new ScrollView(parent);
            area->setObjectName(QString::fromLatin1(name));
            area->setGeometry(frame);
            auto *inside = new QWidget;
            inside->setObjectName(QStringLiteral("content"));
            inside->resize(content);
            area->setWidget(inside);
            area->show();
            return area;
        };

        QWidget *plain = box(host, QRect(0, 0, 200, 40), QStringLiteral("plain"));
        button(plain, QRect(10, 20, 60, 40), "halfCut");

        ScrollView *reach = scrolling(host, QRect(210, 0, 200, 100), QSize(200, 200), "reachList");
        button(reach->widget(), QRect(10, 80, 60, 40), "reachable");

        // Scrolled to its end the area shows the button at 30, under the box's edge at 60.
        QWidget *clip = box(host, QRect(0, 110, 200, 60), QStringLiteral("clipBox"));
        ScrollView *shortList = scrolling(clip, QRect(0, 0, 200, 100), QSize(200, 150), "shortList");
        button(shortList->widget(), QRect(10, 80, 60, 40), "unreachable");
        button(shortList->widget(), QRect(80, 0, 60, 40), "onShow");

        QWidget *pager = box(host, QRect(210, 110, 200, 60), QStringLiteral("pager"));
        Geometry::setScrollingContent(pager);
        button(box(pager, QRect(200, 0, 200, 60), QStringLiteral("nextPage")), QRect(10, 10, 60, 40), "besidePage");
        button(pager, QRect(170, 10, 60, 40), "straddling");

        TitledRows rows;
        QWidget *tableBox = box(host, QRect(0, 180, 414, 100), QStringLiteral("tableBox"));
        TableView table(TableView::Style::Plain, tableBox);
        table.registerClass<TableViewCell>(QStringLiteral("titled"));
        table.setDataSource(&rows);
        table.setGeometry(0, 0, 414, 150);
        table.show();

        // Two lines of items in a grid 100 high (the second from 50 to 90), nothing to scroll.
        NamedItems items;
        QWidget *gridBox = box(host, QRect(0, 290, 414, 50), QStringLiteral("gridBox"));
        GridView grid(gridBox);
        grid.setObjectName(QStringLiteral("grid"));
        grid.registerClass<GridCell>(QStringLiteral("item"));
        grid.setItemSize(QSizeF(60, 40));
        grid.setGeometry(0, 0, 414, 100);
        grid.setDataSource(&items);
        grid.reloadData();
        grid.show();
        fit();

        QCOMPARE(grid.verticalScrollBar()->maximum(), 0);
        QCOMPARE(reach->verticalScrollBar()->maximum(), 100);
        QCOMPARE(shortList->verticalScrollBar()->maximum(), 50);
        QCOMPARE(table.scrollArea()->verticalScrollBar()->maximum(), 0);
        const QString never = QStringLiteral(", and no scrolling brings it into view");
        const QString tableRow = QStringLiteral("tableBox > tableView > tableScrollArea > qt_scrollarea_viewport > tableContent > row");
        QStringList cuts;
        for (const QString &fault : layoutFaults(host)) {
            if (fault.contains(QStringLiteral(": cut by ")))
                cuts << fault;
        }
        QCOMPARE(cuts, (QStringList{
                           QStringLiteral("plain > halfCut: cut by plain by 20.0 px at the bottom") + never,
                           QStringLiteral("clipBox > shortList > qt_scrollarea_viewport > content > unreachable: "
                                          "cut by clipBox by 60.0 px at the bottom") + never,
                           QStringLiteral("pager > straddling: cut by pager by 30.0 px at the right") + never,
                           tableRow + QStringLiteral(" \"行3\": cut by tableBox by 20.0 px at the bottom") + never,
                           tableRow + QStringLiteral(" \"行4\": cut by tableBox by 50.0 px at the bottom") + never,
                           QStringLiteral("gridBox > grid > qt_scrollarea_viewport > gridContent > item6: "
                                          "cut by gridBox by 40.0 px at the bottom") + never,
                           QStringLiteral("gridBox > grid > qt_scrollarea_viewport > gridContent > item7: "
                                          "cut by gridBox by 40.0 px at the bottom") + never,
                       }));

        // Given room, the rows and the scrolling area's button can be brought into view.
        tableBox->resize(414, 150);
        gridBox->resize(414, 100);
        clip->resize(200, 100);
        cuts.clear();
        for (const QString &fault : layoutFaults(host)) {
            if (fault.contains(QStringLiteral(": cut by ")))
                cuts << fault;
        }
        QCOMPARE(cuts, (QStringList{
                           QStringLiteral("plain > halfCut: cut by plain by 20.0 px at the bottom") + never,
                           QStringLiteral("pager > straddling: cut by pager by 30.0 px at the right") + never,
                       }));
    }

    // The section index of a table is as wide as its widest title, and 20 wide where
    // its titles fit in that.
    void indexBarHoldsItsTitles()
    {
        class Sections final : public TableViewDataSource
        {
        public:
            QStringList titles;
            int numberOfSections(const TableView *) const override { return int(titles.size()); }
            int numberOfRows(const TableView *, int) const override { return 1; }
            TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
            {
                return table->dequeueReusableCell(QStringLiteral("row"), path);
            }
            QStringList sectionIndexTitles(const TableView *) const override { return titles; }
        };
        Sections sections;
        sections.titles = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Z")};
        TableView table(TableView::Style::Plain, host);
        table.registerClass<TableViewCell>(QStringLiteral("row"));
        table.setDataSource(&sections);
        table.setGeometry(0, 0, 414, 400);
        table.show();
        const QWidget *bar = table.findChild<QWidget *>(QStringLiteral("sectionIndexBar"));
        QVERIFY(bar);
        QCOMPARE(bar->geometry(), QRect(394, 0, 20, 400));

        sections.titles.prepend(QStringLiteral("当前"));
        table.reloadData();
        QFont font = bar->font();
        font.setPixelSize(11);
        const qreal needed = QFontMetricsF(font).horizontalAdvance(QStringLiteral("当前"));
        QVERIFY(needed > 20);
        QVERIFY(bar->width() >= needed);
        QCOMPARE(bar->geometry().right(), 413);
        QVERIFY2(layoutFaults(host).isEmpty(), qPrintable(layoutFaults(host).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PlatformTextFitTest)
#include "test_platform_textfit.moc"
