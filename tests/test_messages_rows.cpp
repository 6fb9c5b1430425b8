// The message record, its two rows and the row heights of the message lists.
#include "support/TestSupport.h"

#include "messages/ListMoneyCell.h"
#include "messages/ListMoneyModel.h"
#include "messages/ListOtherCell.h"
#include "messages/MessageKinds.h"
#include "messages/MessageListVC.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Images.h"
#include "store/WriteAllMsg.h"
#include "util/UIKongJian.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

// Each test function gets a fresh AppHarness, built in init and dropped in cleanup, so time moved
// by h->advance and anything stored during one test does not carry into the next.
class MessageRowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

private slots:
    // Runs once, before the first init, so the process-wide setup is done before any harness is
    // built.
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // Each row gives a JSON object and the six fields expected from it, in the order named on the
    // expected column: texts are kept as sent, and absent keys give empty strings rather than a
    // failure.
    void recordFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");  // content, time, id, jine, msgtype, transaction_num

        QTest::newRow("all texts") << QByteArray(R"js({"msgcontent":"工资已结算","msgtime":"2026-12-10 14:30",
            "msgid":"31","jobcode":"J1","buscode":"B1","userid":"10001","jine":"150.50","msgtype":"3",
            "transaction_num":"T9"})js")
                                   << QStringList{"工资已结算", "2026-12-10 14:30", "31", "150.50", "3", "T9"};
        QTest::newRow("missing keys") << QByteArray(R"js({"msgcontent":"只有内容"})js")
                                      << QStringList{"只有内容", "", "", "", "", ""};
        // JSON null and the texts "<null>" and "(null)" are all read as empty, so a list never
        // shows a placeholder word.
        QTest::newRow("nulls") << QByteArray(R"js({"msgcontent":null,"msgtime":"<null>","msgid":null,
            "jine":"(null)","msgtype":null})js")
                               << QStringList{"", "", "", "", "", ""};
        // Numbers become plain decimal text without exponent or fraction, so 1230000 reads
        // "1230000" and 7 reads "7".
        QTest::newRow("numbers") << QByteArray(R"js({"msgid":7,"jine":86,"msgtype":4,"transaction_num":1230000})js")
                                 << QStringList{"", "", "7", "86", "4", "1230000"};
        // An amount sent as a string keeps its trailing zero ("86.10"); a JSON number only gives
        // the digits it has, as 12.5 shows below.
        QTest::newRow("decimal amounts as sent") << QByteArray(R"js({"jine":"86.10"})js")
                                                 << QStringList{"", "", "", "86.10", "", ""};
        QTest::newRow("fractional number") << QByteArray(R"js({"jine":12.5})js")
                                           << QStringList{"", "", "", "12.5", "", ""};
    }
    void recordFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        // fromJson gives an empty object when a row's JSON does not parse, and the all-empty
        // expectations would then pass for the wrong reason; this check stops that.
        const QJsonObject dict = QJsonDocument::fromJson(json).object();
        QVERIFY(!dict.isEmpty());

        const ListMoneyModel m = ListMoneyModel::initWithDictionary(dict);
        // The extra parentheses are needed because QCOMPARE is a macro and the braced lists
        // contain commas.
        QCOMPARE((QStringList{m.msgcontent, m.timerStr, m.mesageid, m.jine, m.msgtype, m.transaction_num}), expected);
        // A record built from a dictionary always starts unselected, whatever the JSON holds.
        QVERIFY(!m.isSelected);

        // The local copy keeps the service's records, so a record read back from it is the same.
        UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), QStringLiteral("NSUSERID"));
        // The write and the read use the same list number, 2, and the harness is new for each row,
        // so the first stored record is the one just written.
        QVERIFY(WriteAllMsg::WriteMsg(QJsonArray{dict}, 2));
        const ListMoneyModel back = ListMoneyModel::initWithDictionary(WriteAllMsg::returnMsgArray(2).at(0).toObject());
        // This comparison also covers jobcode, buscode and userId, which the expected column
        // leaves out, so every field must survive the round trip.
        QCOMPARE((QStringList{back.msgcontent, back.timerStr, back.mesageid, back.jobcode, back.buscode, back.userId,
                              back.jine, back.msgtype, back.transaction_num}),
                 (QStringList{m.msgcontent, m.timerStr, m.mesageid, m.jobcode, m.buscode, m.userId, m.jine, m.msgtype,
                              m.transaction_num}));
    }

    // The rows show the record's texts as plain text and its mark.
    void rowsShowTheRecord()
    {
        ListMoneyModel m;
        // The markup in the content checks that the row shows tags as typed instead of rendering
        // them.
        m.msgcontent = QStringLiteral("<b>提现</b>已到账");
        m.timerStr = QStringLiteral("2026-12-09 14:00");
        m.jine = QStringLiteral("200.00");

        ListMoneyCell money;
        // 414 is the window width used across these tests, and 70 is the money-row height checked
        // in heights.
        money.resize(414, 70);
        money.setMoneyModel(m);
        QCOMPARE(money.messageStr()->text(), m.msgcontent);
        // Plain text format is what keeps "<b>" visible as characters rather than bold text.
        QCOMPARE(money.messageStr()->textFormat(), Qt::PlainText);
        QCOMPARE(money.timeLabel()->text(), m.timerStr);
        QCOMPARE(money.moneyLab()->text(), QStringLiteral("200.00"));
        QCOMPARE(money.selectBtn()->backgroundImage(), Images::named("icon-agree-no"));

        // Reusing the same cell with changed values checks that a second setMoneyModel clears the
        // amount and time labels, not just writes over non-empty ones.
        m.isSelected = true;
        m.jine.clear();
        m.timerStr.clear();
        money.setMoneyModel(m);
        QCOMPARE(money.moneyLab()->text(), QString());
        QCOMPARE(money.timeLabel()->text(), QString());
        QCOMPARE(money.selectBtn()->backgroundImage(), Images::named("icon-agree-yes"));

        ListOtherCell other;
        // 55 is the height of a row without an amount, as in heights_data.
        other.resize(414, 55);
        other.setMoneyModel(m);
        QCOMPARE(other.messageStr()->text(), m.msgcontent);
        QCOMPARE(other.selectBtn()->backgroundImage(), Images::named("icon-agree-yes"));
    }

    // The mark sits left of the content: outside the row until edit mode moves the content.
    void markShowsOnlyInEditMode()
    {
        ListOtherCell cell;
        cell.resize(414, 55);
        // The cell is shown and events processed so its layout has real geometry before the first
        // check.
        cell.show();
        QCoreApplication::processEvents();
        QVERIFY(!cell.rect().intersects(cell.selectBtn()->geometry()));

        cell.setEditing(true);
        // Advancing 500 ms of harness time lets the edit-mode move finish; reading geometry
        // earlier could catch the content halfway.
        h->advance(500);
        QVERIFY(cell.rect().contains(cell.selectBtn()->geometry()));
        // The mark keeps a fixed offset from the content: with the content at x = 40 the 20-wide
        // mark starts at 10, leaving a 10-point gap.
        QCOMPARE(cell.selectBtn()->geometry().x(), cell.contentView()->geometry().x() - 30);
        QCOMPARE(cell.selectBtn()->size(), QSize(20, 20));

        cell.setEditing(false);
        h->advance(500);
        QVERIFY(!cell.rect().intersects(cell.selectBtn()->geometry()));
    }

    // One row per message kind, named by its screen name; a kind with a money row expects 70 for
    // one line, any other kind 55.
    void heights_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("oneLine");
        for (const MessageKind &kind : MessageKinds::all())
            QTest::newRow(qPrintable(kind.screenName)) << kind.section << int(kind.moneyRow ? 70 : 55);
    }
    void heights()
    {
        QFETCH(int, section);
        QFETCH(int, oneLine);
        // The row's section number is used to look the kind up again, so MessageKinds::at must
        // accept every section that all() lists.
        const MessageKind &kind = MessageKinds::at(section);
        // A short text and an empty one both give the one-line height, in edit mode as well as out
        // of it.
        QCOMPARE(MessageListVC::rowHeight(QStringLiteral("短消息"), kind, false), qreal(oneLine));
        QCOMPARE(MessageListVC::rowHeight(QString(), kind, true), qreal(oneLine));

        // A text that needs several lines gets its height plus 20, in every list.
        const QFont font = Geometry::systemFont(14);
        // The text width is the screen width less the width of a date-shaped sample at the same
        // font, less 18; rowHeight must measure with the same width or the needed + 20 check below
        // fails.
        const qreal width = Geometry::screenWidth() - (Geometry::textSize("2016.06.01", font).width() + 18);
        QString text;
        // Appends one phrase at a time until the text needs at least 64 points; the bound checked
        // next keeps it between 64 and 90, so it is a few lines and not many.
        while (Geometry::textSize(text, font, width).height() < 64)
            text += QStringLiteral("系统维护通知");
        const qreal needed = Geometry::textSize(text, font, width).height();
        QVERIFY(needed >= 64 && needed < 90);
        // Several lines give the measured height plus 20 with no other minimum, the same rule for
        // money and other rows.
        QCOMPARE(MessageListVC::rowHeight(text, kind, false), needed + 20);

        // Edit mode takes 40 points of the width, so such a text may need another line.
        QString edge = text;
        // Adds one character at a time to reach the first text whose height at 40 points less
        // width differs from its height at full width.
        while (Geometry::textSize(edge, font, width - 40).height() == Geometry::textSize(edge, font, width).height())
            edge += QStringLiteral("中");
        // For that text the edit-mode height must be larger, which only holds if rowHeight
        // measures at width - 40 when editing.
        QVERIFY(MessageListVC::rowHeight(edge, kind, true) > MessageListVC::rowHeight(edge, kind, false));
    }
};

QTEST_MAIN(MessageRowsTest)
#include "test_messages_rows.moc"
