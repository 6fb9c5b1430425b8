/*
 * Builds the about screen when it loads: a logo and name stacked near the top with the slogan
 * under them, and at the bottom the service number as a tappable button with the company name just
 * above it. The three texts come from static functions, so the layout and callPhone use the same
 * number string. Tapping the number opens a "tel:" URL through UrlOpener. The top bar's back
 * action pops the screen only while it is the top of its navigation stack.
 */
#include "profile/AboutUsVC.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/UrlOpener.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QUrl>

#include <cmath>

AboutUsVC::AboutUsVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("AboutUsVC"));
}

QString AboutUsVC::slogan()
{
    return QStringLiteral("课余时间，找一份靠谱的兼职");
}

QString AboutUsVC::servicePhone()
{
    return QStringLiteral("400-000-0000");
}

QString AboutUsVC::companyName()
{
    return QStringLiteral("Plok 校园兼职服务团队");
}

void AboutUsVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("关于我们"), [this]() { returnBtn(); });

    auto *logo = new ImageView(this);
    logo->setObjectName(QStringLiteral("logoImg"));
    logo->setContentMode(ImageView::ContentMode::AspectFit);
    logo->setImageNamed(QStringLiteral("imglogo"));
    // The logo is centred horizontally, 120 points down; with W = 375 its left edge is (375 - 120)
    // / 2 = 127.5.
    Geometry::setFrame(logo, (W - 120) / 2, 120, 120, 120);

    QLabel *name = UIKongJian::creatLabeleText(QStringLiteral("Plok"), Look::textGrey(), 20);
    name->setParent(this);
    name->setObjectName(QStringLiteral("nameLab"));
    name->setFont(Geometry::boldSystemFont(20));
    name->setAlignment(Qt::AlignCenter);
    // The name starts 30 points under the logo's bottom edge (120 + 120).
    Geometry::setFrame(name, 0, 120 + 120 + 30, W, 25);

    QLabel *sloganLab = UIKongJian::creatLabeleText(slogan(), Look::textGrey(), 15);
    sloganLab->setParent(this);
    sloganLab->setObjectName(QStringLiteral("sloganLab"));
    sloganLab->setAlignment(Qt::AlignCenter);
    // The slogan sits 10 points under the name's 25-point row, at y = 295.
    Geometry::setFrame(sloganLab, 0, 120 + 120 + 30 + 25 + 10, W, 15);

    Button *phone = UIKongJian::creatBtnTitle(servicePhone(), QString(), QString(), Qt::transparent,
                                              Look::accentBlue(), 16);
    phone->setParent(this);
    phone->setObjectName(QStringLiteral("phoneBtn"));
    // The number's row ends 50 points above the bottom edge; with H = 667 its top is 599.
    const qreal phoneTop = H - 50 - 18;
    // The button is as wide as the number's text in the 16-point system font, rounded up, plus 10
    // points each side, so a tap only counts near the text and not across the whole screen.
    const qreal phoneWidth = std::ceil(Geometry::textSize(servicePhone(), Geometry::systemFont(16)).width()) + 20;
    Geometry::setFrame(phone, (W - phoneWidth) / 2, phoneTop, phoneWidth, 18);
    connect(phone, &QAbstractButton::clicked, this, &AboutUsVC::callPhone);

    QLabel *company = UIKongJian::creatLabeleText(companyName(), Look::grey120(), 15);
    company->setParent(this);
    company->setObjectName(QStringLiteral("companyLab"));
    company->setAlignment(Qt::AlignCenter);
    // The company name ends 10 points above the number's row.
    Geometry::setFrame(company, 0, phoneTop - 10 - 15, W, 15);
}

void AboutUsVC::callPhone()
{
    UrlOpener::open(QUrl(QStringLiteral("tel:") + servicePhone()));
}

void AboutUsVC::returnBtn()
{
    // Popping only when this screen is the top one keeps a late back tap from popping a screen
    // pushed over it.
    if (NavigationController *nav = navigationController(); nav && nav->topScreen() == this)
        nav->popScreen(true);
}
