/*
 * Presents a 280-point card over a translucent veil. In the card a way is picked and its account
 * or balance is shown. The constructor keeps the four caption texts and the sheet's choices.
 * viewDidLoad builds the veil, the card, the captions, the way selector and the two bottom
 * buttons, then gives the card its short size. A choice made in ZhiFuHaoSelectVC reaches
 * wayChosen, which relabels the selector and resizes the card through placeCard. A tap outside the
 * card, 确定 or 取消 each end in removeSelfAction, which dismisses the screen once.
 */
#include "wallet/SGPopView.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/SheetVeil.h"
#include "util/Look.h"
#include "util/UIKongJian.h"
#include "wallet/WalletUi.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QLabel>
#include <QPointer>

namespace {
constexpr qreal cardWidth = 280;
}  // namespace

// m_texts holds, in order, the first row's caption, the first row's value, the second row's
// caption and the selector's starting text; viewDidLoad reads them by index 0 to 3.
SGPopView::SGPopView(qint64 flag, const QString &popWindow, const QString &oneLabTwo, const QString &twoLabOne,
                     const QString &twolabTwo, const QStringList &dataAry, QWidget *parent)
    : Screen(parent), m_ONETWO(flag), m_aryData(dataAry), m_texts{popWindow, oneLabTwo, twoLabOne, twolabTwo}
{
    setObjectName(QStringLiteral("SGPopView"));
    setTransitionStyle(TransitionStyle::CrossDissolve);
    setPresentationStyle(PresentationStyle::OverFullScreen);
}

void SGPopView::viewDidLoad()
{
    // The veil covers the whole screen. An alpha of 102 out of 255 dims what lies under it to
    // about 40 percent black, and a tap outside the card closes the card.
    m_touMingBeijing = new SheetVeil(this);
    m_touMingBeijing->setGeometry(rect());
    m_touMingBeijing->setColor(QColor(0, 0, 0, 102));
    connect(m_touMingBeijing, &SheetVeil::tappedOutside, this, &SGPopView::removeSelfAction);
    m_touMingBeijing->show();

    m_popView = new QWidget(m_touMingBeijing);
    m_popView->setObjectName(QStringLiteral("popView"));
    m_popView->setAttribute(Qt::WA_StyledBackground, true);
    m_popView->setStyleSheet(QStringLiteral("#popView { background: rgb(249, 249, 249); border-radius: %1px; }")
                                 .arg(16 * Geometry::unit()));
    // Registering the card as the veil's panel is what lets the veil tell taps on the card from
    // taps outside it.
    m_touMingBeijing->setPanel(m_popView);
    // Dividers at 60 and 120 split the card into the first row, the selector row and the area
    // below.
    for (qreal y : {60.0, 120.0})
        UIKongJian::addLineSV(m_popView, Look::lineGrey(), QRectF(0, y, cardWidth, 0.5));

    m_oneLabOne = WalletUi::label(m_popView, m_texts[0], Look::textGrey(), 14, QRectF(8, 20, 65, 20));
    m_oneLabTwo = WalletUi::label(m_popView, m_texts[1], Look::textGrey(), 14, QRectF(81, 20, 80, 20));
    m_twoLabOne = WalletUi::label(m_popView, m_texts[2], Look::textGrey(), 14, QRectF(8, 80, 65, 20));

    m_selectWayBtn = new Button(m_popView);
    m_selectWayBtn->setObjectName(QStringLiteral("selectWayBtn"));
    m_selectWayBtn->setCornerRadius(6);
    m_selectWayBtn->setBorder(0.5, Look::lineGrey());
    Geometry::setFrame(m_selectWayBtn, 81, 72, 191, 36);
    connect(m_selectWayBtn, &QAbstractButton::clicked, this, &SGPopView::ClickSelectWay);
    // The selector's text leaves room on the right for the arrow: 191 - 8 - 20 = 163 points wide.
    // The text and the arrow let mouse events through, so a tap anywhere on the selector reaches
    // the button.
    m_twolabTwo = WalletUi::label(m_selectWayBtn, m_texts[3], Look::textGrey(), 14, QRectF(8, 0, 191 - 8 - 20, 36));
    m_twolabTwo->setObjectName(QStringLiteral("twolabTwo"));
    m_twolabTwo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *down = new ImageView(m_selectWayBtn);
    down->setImageNamed(QStringLiteral("icon-down"));
    down->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(down, 191 - 5 - 10, 12, 10, 12);
    m_selectWayBtn->show();

    // Info line under the second divider, hidden and empty until a way other than the placeholder
    // is chosen.
    m_tiXianZhi = WalletUi::label(m_popView, QString(), Look::textGrey(), 14, QRectF(0, 135, cardWidth, 20));
    m_tiXianZhi->setObjectName(QStringLiteral("tiXianZhi"));
    m_tiXianZhi->setAlignment(Qt::AlignCenter);
    m_tiXianZhi->hide();

    auto button = [this](const QString &title, const QString &name) {
        Button *b = UIKongJian::creatBtnTitle(title, QString(), QStringLiteral("btnSelectImg"), Look::backgroundGrey(),
                                              QColor(0, 122, 255), 16);
        b->setParent(m_popView);
        b->setObjectName(name);
        b->setBorder(1, Look::lineGrey());
        b->show();
        return b;
    };
    m_quXiaoBtn = button(QStringLiteral("取消"), QStringLiteral("quXiaoBtn"));
    connect(m_quXiaoBtn, &QAbstractButton::clicked, this, &SGPopView::ClickQuXiao);
    m_queDingBtn = button(QStringLiteral("确定"), QStringLiteral("queDingBtn"));
    connect(m_queDingBtn, &QAbstractButton::clicked, this, &SGPopView::ClickQueDing);

    // Short card: 170 high, with its top at half the screen height minus 100, which is 233.5 on a
    // 667-point screen.
    placeCard(170, Geometry::screenHeight() / 2.0 - 100);
    m_popView->show();
}

void SGPopView::placeCard(qreal height, qreal top)
{
    Geometry::setFrame(m_popView, (Geometry::screenWidth() - cardWidth) / 2, top, cardWidth, height);
    // The buttons sit on the card's bottom edge, inside it.
    Geometry::setFrame(m_quXiaoBtn, 0, height - 50, cardWidth / 2, 50);
    // With height 170 the buttons start at 120, right on the second divider. With height 220 they
    // start at 170, below the info line at 135 to 155.
    Geometry::setFrame(m_queDingBtn, cardWidth / 2, height - 50, cardWidth / 2, 50);
}

void SGPopView::ClickSelectWay()
{
    // The sheet answers later; the guarded pointer drops its answer if this card has already gone.
    QPointer<SGPopView> self(this);
    presentScreen(new ZhiFuHaoSelectVC(
                      [self](const QString &text) {
                          if (self)
                              self->wayChosen(text);
                      },
                      []() {}, m_aryData),
                  true);
}

void SGPopView::wayChosen(const QString &text)
{
    m_twolabTwo->setText(text);
    const qreal H = Geometry::screenHeight();
    // The placeholder text returns the card to its short size and hides the info line. Any other
    // text grows the card to 220 and moves it up 30 points, so it stays roughly centred.
    if (text == QStringLiteral("--请选择--")) {
        placeCard(170, H / 2 - 100);
        m_tiXianZhi->hide();
        return;
    }
    // Cleared first, so a text other than the three known ways leaves the line shown but empty.
    m_tiXianZhi->setText(QString());
    m_tiXianZhi->show();
    placeCard(220, H / 2 - 130);
    if (text == QStringLiteral("微信")) {
        // Shows the stored WeChat account, or a note that none is bound when none is stored;
        // Alipay below works the same way.
        m_tiXianZhi->setText(WalletKeys::isStored(WalletKeys::weiXin)
                                 ? QStringLiteral("微信:%1").arg(WalletKeys::text(WalletKeys::weiXin))
                                 : QStringLiteral("你还未绑定微信"));
    } else if (text == QStringLiteral("余额")) {
        // The balance line is shown whether or not a balance is stored; without one it reads the
        // literal "(null)".
        m_tiXianZhi->setText(QStringLiteral("当前余额:%1").arg(WalletKeys::isStored(WalletKeys::yue)
                                                                 ? WalletKeys::text(WalletKeys::yue)
                                                                 : QStringLiteral("(null)")));
    } else if (text == QStringLiteral("支付宝")) {
        m_tiXianZhi->setText(WalletKeys::isStored(WalletKeys::zhiFuBao)
                                 ? QStringLiteral("支付宝:%1").arg(WalletKeys::text(WalletKeys::zhiFuBao))
                                 : QStringLiteral("你还未绑定支付宝"));
    }
}

void SGPopView::ClickQueDing()
{
    removeSelfAction();
}

void SGPopView::ClickQuXiao()
{
    removeSelfAction();
}

void SGPopView::removeSelfAction()
{
    // The flag makes a second close request, such as a veil tap after a button tap, do nothing
    // instead of dismissing twice.
    if (m_closing)
        return;
    m_closing = true;
    dismissScreen(true);
}
