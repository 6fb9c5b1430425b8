/*
 * Shows the student's transactions in a record table and lets them be filtered by a date range and
 * an income or expense type. viewDidLoad adds the search button, the table, the hidden search
 * panel and the back-to-top button, then loads all transactions with getTradeDetails. The search
 * button opens and closes the panel through openPanel. sureBtn checks the chosen filters and asks
 * getTradeDetails again with them. Both answers go through showRecords into m_dataArray; if the
 * first load fails on the network, a retry panel is shown instead.
 */
#include "wallet/TransactionDetails.h"

#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Images.h"
#include "platform/ImageView.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/IntegralSubsidiaryCell.h"
#include "wallet/RecordTable.h"
#include "wallet/WalletUi.h"
#include "widgets/CJDatewPickerViewController.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QLabel>
#include <QPointer>


TransactionDetails::TransactionDetails(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("TransactionDetails"));
}

void TransactionDetails::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar bar = TopBar::add(this, QStringLiteral("交易明细"), [this]() { returnBtn(); });
    m_BTN = UIKongJian::creatBtnTitle(QStringLiteral(" "), QStringLiteral("icon-search"), QStringLiteral("icon-search"),
                                      QColor(Qt::transparent), Look::textGrey(), 14);
    // The magnifier is drawn white, for the home's dark circle; on this white bar it
    // takes the bar's dark grey (its title's and back arrow's).
    const QImage magnifier = Images::tinted(Images::named(QStringLiteral("icon-search")), Look::textGrey());
    m_BTN->setBackgroundImage(magnifier);
    m_BTN->setBackgroundImage(magnifier, Button::Highlighted);
    m_BTN->setParent(bar.bar);
    m_BTN->setObjectName(QStringLiteral("souSuoBtn"));
    Geometry::setFrame(m_BTN, W - 35, 30, 22, 22);
    connect(m_BTN, &QAbstractButton::clicked, this, &TransactionDetails::souSuo);
    m_BTN->show();

    m_tableView = RecordTable::add(this, this);
    // Each scroll end decides whether the back-to-top button shows.
    connect(m_tableView, &TableView::scrollEnded, this, &TransactionDetails::scrollViewDidEndDecelerating);

    creatSouSuoJieMian();
    // The panel is built once and starts closed; later toggles only show, hide and raise it.
    openPanel(false);

    m_zhiDingBtn = WalletUi::addBackToTop(this, [this]() { zhiDing(); });
    // Raised after the table so the button stays above the rows.
    m_zhiDingBtn->raise();
    getInfoMsg();
}

void TransactionDetails::creatSouSuoJieMian()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_backGroung = new Button(this);
    m_backGroung->setObjectName(QStringLiteral("backGroung"));
    m_backGroung->setBackgroundColor(QColor(130, 130, 130, 128));
    // The grey cover spans everything below the 64-point top bar and closes the panel on a tap;
    // the white panel lies over its first 200 points.
    Geometry::setFrame(m_backGroung, 0, 64, W, H - 64);
    connect(m_backGroung, &QAbstractButton::clicked, this, &TransactionDetails::removeSelf);

    m_SSNeiRongView = new QWidget(this);
    m_SSNeiRongView->setObjectName(QStringLiteral("SSNeiRongView"));
    m_SSNeiRongView->setAutoFillBackground(true);
    QPalette pal = m_SSNeiRongView->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_SSNeiRongView->setPalette(pal);
    Geometry::setFrame(m_SSNeiRongView, 0, 64, W, 200);
    QWidget *panel = m_SSNeiRongView;
    for (qreal y : {60.0, 120.0})
        UIKongJian::addLineSV(panel, Look::lineGrey(), QRectF(0, y, W, 0.5));
    WalletUi::label(panel, QStringLiteral("交易时间:"), Look::textGrey(), 14, QRectF(8, 15, 62, 30));
    WalletUi::label(panel, QStringLiteral("交易状态:"), Look::textGrey(), 14, QRectF(8, 75, 62, 30));

    // Two equal date fields share the row after the 74-point caption. On a 375-point screen w =
    // (375 - 102) / 2 = 136.5, so the start field spans 74 to 210.5, the dash 211.5 to 229.5 and
    // the end field 230.5 to 367.
    const qreal w = (W - 102) / 2;
    auto dateField = [panel](const QString &name, qreal x, qreal width) {
        Button *b = UIKongJian::creatBtnTitle(QStringLiteral("不限"), QString(), QString(), Qt::white, Look::grey80(), 14);
        b->setParent(panel);
        b->setObjectName(name);
        b->setCornerRadius(5);
        b->setBorder(0.5, Look::lineGrey());
        Geometry::setFrame(b, x, 14, width, 32);
        b->show();
        return b;
    };
    m_startBtn = dateField(QStringLiteral("startBtn"), 74, w);
    connect(m_startBtn, &QAbstractButton::clicked, this, &TransactionDetails::selectSatrtDate);
    QLabel *dash = WalletUi::label(panel, QStringLiteral("-"), Look::textGrey(), 14, QRectF(74 + w + 1, 15, 18, 20));
    dash->setAlignment(Qt::AlignCenter);
    m_AsOfBtn = dateField(QStringLiteral("AsOfBtn"), W - 8 - w, w);
    connect(m_AsOfBtn, &QAbstractButton::clicked, this, &TransactionDetails::selectAsOfDate);

    m_selectBtn = new Button(panel);
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setCornerRadius(5);
    m_selectBtn->setBorder(0.5, Look::lineGrey());
    m_selectBtn->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Geometry::setFrame(m_selectBtn, 74, 74, W - 82, 32);
    connect(m_selectBtn, &QAbstractButton::clicked, this, &TransactionDetails::selectBtn);
    auto *down = new ImageView(m_selectBtn);
    down->setImageNamed(QStringLiteral("icon-down"));
    down->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The arrow sits at the selector's right edge: W - 82 wide, less a 5-point margin and its own
    // 10.
    Geometry::setFrame(down, W - 82 - 5 - 10, 10, 10, 12);
    // The selector starts at 全部, which sureBtn maps to no type.
    m_leftLab = WalletUi::label(m_selectBtn, QStringLiteral("全部"), Look::textGrey(), 14, QRectF(5, 0, W - 110, 32));
    m_leftLab->setObjectName(QStringLiteral("leftLab"));
    m_leftLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectBtn->show();

    Button *search = UIKongJian::creatBtnTitle(QStringLiteral("搜索"), QString(), QStringLiteral("btnhighLightImg"),
                                               Qt::white, Look::accentBlue(), 14);
    search->setParent(panel);
    search->setObjectName(QStringLiteral("searchBtn"));
    search->setTitleColor(Qt::white, Button::Highlighted);
    search->setCornerRadius(8);
    search->setBorder(1, Look::accentBlue());
    Geometry::setFrame(search, 20, 142, W - 40, 36);
    connect(search, &QAbstractButton::clicked, this, &TransactionDetails::sureBtn);
    search->show();
}

void TransactionDetails::openPanel(bool open)
{
    // m_BTN's selected state is the panel's open flag. souSuo reads it to toggle, so every open or
    // close must pass through here.
    m_backGroung->setVisible(open);
    m_SSNeiRongView->setVisible(open);
    if (open) {
        // Opening raises the cover, then the panel, then the back-to-top button, so that button
        // stays reachable above them.
        m_backGroung->raise();
        m_SSNeiRongView->raise();
        if (m_zhiDingBtn)
            m_zhiDingBtn->raise();
    }
    m_BTN->setSelected(open);
}

void TransactionDetails::souSuo()
{
    openPanel(!m_BTN->isSelected());
}

void TransactionDetails::removeSelf()
{
    openPanel(false);
}

void TransactionDetails::selectSatrtDate()
{
    QPointer<TransactionDetails> self(this);
    presentScreen(new CJDatewPickerViewController(
                      [self](const QStringList &date) {
                          // Answers of fewer than three parts are ignored. Otherwise the first
                          // three are joined with dashes, kept for the search and shown on the
                          // button.
                          if (!self || date.size() < 3)
                              return;
                          self->m_startTime = QStringLiteral("%1-%2-%3").arg(date[0], date[1], date[2]);
                          self->m_startBtn->setTitle(self->m_startTime);
                      },
                      []() {}, true),
                  true);
}

void TransactionDetails::selectAsOfDate()
{
    QPointer<TransactionDetails> self(this);
    presentScreen(new CJDatewPickerViewController(
                      [self](const QStringList &date) {
                          // Same as the start date, for the end of the range.
                          if (!self || date.size() < 3)
                              return;
                          self->m_endTime = QStringLiteral("%1-%2-%3").arg(date[0], date[1], date[2]);
                          self->m_AsOfBtn->setTitle(self->m_endTime);
                      },
                      []() {}, true),
                  true);
}

void TransactionDetails::selectBtn()
{
    // Only the label is guarded, since the answer touches nothing else.
    QPointer<QLabel> label(m_leftLab);
    presentScreen(new ZhiFuHaoSelectVC(
                      [label](const QString &text) {
                          if (label)
                              label->setText(text);
                      },
                      []() {}, {QStringLiteral("全部"), QStringLiteral("收入明细"), QStringLiteral("支出明细")}),
                  true);
}

void TransactionDetails::getInfoMsg()
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    QPointer<TransactionDetails> self(this);
    // The third callback's state text goes to showNoNetwork; the other failure only shows its
    // message.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getTradeDetails"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            HudNotice::hideHUD();
            if (self)
                self->showRecords(model, QStringLiteral("暂时没有交易"));
        },
        [](const QString &msg) { HudNotice::showError(msg); },
        [self](const QString &state) {
            if (self)
                self->showNoNetwork(state);
        });
}

void TransactionDetails::sureBtn()
{
    // The panel closes before the checks, so a missing filter is reported with the panel already
    // gone.
    openPanel(false);
    // 全部 leaves the type empty, so a search needs 收入明细 (type 1) or 支出明细 (type 2).
    QString type;
    if (m_leftLab->text() == QStringLiteral("收入明细"))
        type = QStringLiteral("1");
    else if (m_leftLab->text() == QStringLiteral("支出明细"))
        type = QStringLiteral("2");
    // Start date, end date and type are checked in that order, and only the first missing one is
    // reported.
    if (m_startTime.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择开始日期"));
        return;
    }
    if (m_endTime.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择结束日期"));
        return;
    }
    if (type.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择交易状态"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在查找..."));
    QPointer<TransactionDetails> self(this);
    // Failures of the filtered search show nothing.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getTradeDetails"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("startTime"), m_startTime},
         {QStringLiteral("endTime"), m_endTime},
         {QStringLiteral("tradetype"), type}},
        [self](const DataModel &model) {
            HudNotice::hideHUD();
            if (self)
                self->showRecords(model, QStringLiteral("暂时没有相应的交易明细"));
        },
        [](const QString &) {}, [](const QString &) {});
}

void TransactionDetails::showRecords(const DataModel &model, const QString &emptyText)
{
    // Each answer replaces the rows instead of adding to them. An empty answer still reloads,
    // leaving the table empty under the notice.
    m_dataArray.clear();
    if (model.recordCount() == 0)
        UIKongJian::showMessage(emptyText);
    for (int i = 0; i < model.recordCount(); ++i)
        m_dataArray.append(WithDrawaModel::initWithJiaoYI(model.record(i)));
    m_tableView->reloadData();
}

void TransactionDetails::showNoNetwork(const QString &state)
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    // Any earlier panel is removed first, so repeated failures show a single panel.
    delete m_backVi;
    m_backVi = new QWidget(this);
    m_backVi->setObjectName(QStringLiteral("backVi"));
    m_backVi->setAutoFillBackground(true);
    QPalette pal = m_backVi->palette();
    pal.setColor(QPalette::Window, Look::groupTableBackground());
    m_backVi->setPalette(pal);
    Geometry::setFrame(m_backVi, 0, 64, W, H - 64);
    // Centres are taken in the view's coordinates and applied inside the panel.
    const qreal cx = W / 2;
    // On a 667-point screen cy = 64 + 301.5 = 365.5. That puts the text at 195.5, the picture at
    // 225.5 and the retry button at 337.5, in the panel's own coordinates.
    const qreal cy = 64 + (H - 64) / 2;
    QLabel *text = WalletUi::label(m_backVi, QString(), Look::grey120(), 14, QRectF(cx - 100, cy - 160 - 10, 200, 20));
    text->setObjectName(QStringLiteral("noNetworkText"));
    text->setAlignment(Qt::AlignCenter);
    auto *picture = new ImageView(m_backVi);
    picture->setObjectName(QStringLiteral("noNetworkImage"));
    Geometry::setFrame(picture, cx - 60, cy - 90 - 50, 120, 100);
    // State 1 shows the no-network picture and text, and 2 or 3 the server one. Any other value
    // leaves the picture and text empty, with only the retry button shown.
    const int code = TextValue::intValue(state);
    if (code == 1) {
        picture->setImageNamed(QStringLiteral("meiwang"));
        text->setText(QStringLiteral("~~(>_<)~~没网啦!!"));
    } else if (code == 2 || code == 3) {
        picture->setImageNamed(QStringLiteral("wangluocuowu"));
        text->setText(QStringLiteral("~~(>_<)~~找不到服务器..."));
    }
    auto *retry = new Button(m_backVi);
    retry->setObjectName(QStringLiteral("chongShiBtn"));
    retry->setTitle(QStringLiteral("点我试试~~"));
    retry->setFont(Geometry::systemFont(14));
    retry->setTitleColor(Look::grey120());
    retry->setTitleColor(QColor(50, 50, 50), Button::Highlighted);
    retry->setCornerRadius(18);
    retry->setBorder(1, Look::lightGray());
    Geometry::setFrame(retry, cx - 60, cy - 10 - 18, 120, 36);
    connect(retry, &QAbstractButton::clicked, this, &TransactionDetails::chongshi);
    m_backVi->show();
    // Raised over the table, the back-to-top button and any open search panel.
    m_backVi->raise();
}

void TransactionDetails::chongshi()
{
    HudNotice::showMessage(QStringLiteral("重新加载..."));
    // The load is asked again before the panel is scheduled for removal; a new failure builds a
    // fresh panel.
    getInfoMsg();
    if (m_backVi)
        m_backVi->deleteLater();
}

void TransactionDetails::zhiDing()
{
    // Both this and the scroll handler leave the showing and hiding of the button to RecordTable.
    RecordTable::backToTop(m_tableView, m_zhiDingBtn);
}

void TransactionDetails::scrollViewDidEndDecelerating()
{
    RecordTable::scrollEnded(m_tableView, m_zhiDingBtn);
}

void TransactionDetails::returnBtn()
{
    WalletUi::popScreen(this);
}

int TransactionDetails::numberOfRows(const TableView *, int) const
{
    return int(m_dataArray.size());
}

TableViewCell *TransactionDetails::cellForRow(TableView *table, const IndexPath &path)
{
    IntegralSubsidiaryCell *cell = RecordTable::cell(table, path);
    // value() hands a default model to a row beyond the list.
    cell->setWithDrawaMd(m_dataArray.value(path.row));
    return cell;
}
