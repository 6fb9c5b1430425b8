// Whole text on a desktop font: a text taller than its frame grows centred on it and
// pushes what lies below; a table row or header grows for its content; the layout
// check names what is cut or lies outside its parent.
#include "support/LayoutCheck.h"
#include "support/TestSupport.h"

#include "platform/Geometry.h"
#include "platform/TableView.h"
#include "platform/TextFit.h"

#include <QFontMetricsF>
#include <QLabel>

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
};

QTEST_MAIN(PlatformTextFitTest)
#include "test_platform_textfit.moc"
