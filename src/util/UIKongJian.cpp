/*
 * Collects view factories and small helpers used across screens. The factories return parentless
 * widgets that the caller must place, while addLineSV, showMessage and ShowLabView add children to
 * a given view. User-default access goes through UserDefaults::standard(), and huoquUserid reads
 * the stored user id through takeDataForUesrdefaults. locationNString geocodes an address and
 * opens the first result in the maps app.
 */
#include "util/UIKongJian.h"

#include "platform/Animator.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/Images.h"
#include "platform/TextField.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "util/TextValue.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

QLabel *UIKongJian::creatLabeleText(const QString &text, const QColor &txtColor, qreal font)
{
    // The label has no parent; the caller places and owns it.
    auto *label = new QLabel(text);
    // Texts come from the service: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Geometry::systemFont(font));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, txtColor);
    label->setPalette(pal);
    return label;
}

TextField *UIKongJian::creatTextFieldTxtColor(const QColor &color, const QString &placeHorder, qreal font)
{
    auto *field = new TextField;
    field->setLeftMargin(10);
    field->setPlaceholderText(placeHorder);
    field->setClearButtonEnabled(true);
    field->setCornerRadius(6);
    field->setFont(Geometry::systemFont(font));
    field->setTextColor(color);
    return field;
}

Button *UIKongJian::creatBtnTitle(const QString &title, const QString &bgImgN, const QString &bgImgH,
                                  const QColor &bgColorN, const QColor &titleColor, qreal font)
{
    auto *button = new Button;
    button->setBackgroundColor(bgColorN);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    // An empty image name leaves that state with only the background colour.
    if (!bgImgN.isEmpty())
        button->setBackgroundImageNamed(bgImgN, Button::Normal);
    if (!bgImgH.isEmpty())
        button->setBackgroundImageNamed(bgImgH, Button::Highlighted);
    button->setFont(Geometry::systemFont(font));
    return button;
}

QWidget *UIKongJian::addLineSV(QWidget *view, const QColor &color, const QRectF &rect)
{
    if (!view)
        return nullptr;
    auto *line = new QWidget(view);
    line->setAttribute(Qt::WA_StyledBackground, true);
    // The palette's Window colour is what fills the line, which is why auto-fill is on.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    Geometry::setFrame(line, rect);
    line->show();
    return line;
}

QImage UIKongJian::createImageWithColor(const QColor &color)
{
    return Images::solid(color);
}

void UIKongJian::showMessage(const QString &text)
{
    AppWindow *window = AppWindow::keyWindow();
    if (!window || text.isEmpty())
        return;  // an empty box says nothing
    QWidget *host = window->overlayLayer();
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    auto *box = new QWidget(host);
    box->setObjectName(QStringLiteral("toast"));
    // The toast ignores touches, so taps reach whatever lies below it while it fades.
    box->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#toast { background: black; border-radius: 5px; }"));

    const QFont font = Geometry::systemFont(15);
    const QSizeF size = Geometry::textSize(text, font, 300);
    const qreal w = size.width();
    const qreal h = size.height();

    auto *label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("toastLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Geometry::setFrame(label, 8, 6, w, h + 2);

    // The box is 22 points wider and 14 taller than the text and centred across the screen. With W
    // 375 and a text 200 wide, it sits at x 76.5, with its top one fifth of the screen height
    // above the bottom.
    Geometry::setFrame(box, (W - (w + 22)) / 2, H - H / 5, w + 22, h + 14);
    auto *effect = new QGraphicsOpacityEffect(box);
    effect->setOpacity(1.0);
    box->setGraphicsEffect(effect);
    box->show();
    box->raise();

    // The guard makes the finish callback do nothing if the box was already destroyed.
    QPointer<QWidget> guard(box);
    // Over 2.6 s the opacity only falls from 1.0 to 0.8, and then the box is deleted.
    Animator::animate(
        box, 2600, [effect](qreal t) { effect->setOpacity(1.0 - 0.2 * t); },
        [guard]() {
            if (guard)
                guard->deleteLater();
        },
        QEasingCurve::Linear);
}

QString UIKongJian::replaceNull(const QString &text)
{
    // A null text also becomes the empty, non-null text.
    if (text.isNull() || text == QLatin1String("<null>") || text == QLatin1String("(null)"))
        return QStringLiteral("");
    return text;
}

QString UIKongJian::changeWu(const QString &text)
{
    if (text.isNull())
        return text;
    // A null text stays null; only an empty, non-null text becomes "无".
    return text.isEmpty() ? QStringLiteral("无") : text;
}

bool UIKongJian::judgeSelectionExpression(const QString &pattern, const QString &content)
{
    // anchoredPattern makes the whole content match, and a pattern that does not compile gives
    // false.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.isValid() && re.match(content).hasMatch();
}

void UIKongJian::saveDataForUesrdefaults(const QVariant &object, const QString &key)
{
    UserDefaults::standard().setObjects({{key, object}});
}

QVariant UIKongJian::takeDataForUesrdefaults(const QString &key)
{
    return UserDefaults::standard().object(key);
}

void UIKongJian::removeDataForUesrdefaults(const QString &key)
{
    UserDefaults::standard().removeObject(key);
}

QString UIKongJian::huoquUserid()
{
    const QVariant value = takeDataForUesrdefaults(QString::fromLatin1(userIdKey));
    // A missing key gives the empty text, never a null one.
    if (!value.isValid())
        return QStringLiteral("");
    return value.toString();
}

int UIKongJian::compearNowTime(const QString &dateText)
{
    QString format;
    switch (dateText.size()) {
    case 10:
        format = QStringLiteral("yyyy-MM-dd");
        break;
    case 16:
        format = QStringLiteral("yyyy-MM-dd HH:mm");
        break;
    case 19:
        format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        break;
    default:
        break;
    }
    // Qt's "yyyy" is the calendar year (never the week-based year).
    const QString now = format.isEmpty() ? QString() : Clock::now().toString(format);
    // Fixed-width, zero-padded fields make text order equal time order, so a date before now gives
    // 1 and a date after now gives -1. Any other length compares the empty text, so a non-empty
    // date gives -1.
    const int c = QString::compare(now, dateText);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

float UIKongJian::ShowLabView(const QStringList &texts, QWidget *inSubView, float width)
{
    const QFont font = Geometry::systemFont(12);
    float x = 1;
    float y = 0;
    float previousHeight = 0;
    for (const QString &text : texts) {
        auto *label = new QLabel(text, inSubView);
        label->setObjectName(QStringLiteral("tagLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: rgb(80,80,80);"));
        float w = float(Geometry::textSize(text, font).width()) + 2;
        // The cap at width − 12 keeps a long tag within one row; its height is then measured
        // wrapped to that width below.
        w = qMin(w, width - 12);
        if (x + w > width) {
            x = 1;
            // A new row moves down by the previous label's height only, not by the tallest label
            // in the row. The first label never wraps, because its width is at most width − 12.
            y = y + previousHeight + 2;
        }
        const float h = float(Geometry::textSize(text, font, width - 12).height());
        Geometry::setFrame(label, x, y, w, h);
        label->show();
        x = x + w + 5;
        previousHeight = h;
    }
    // Returns the top of the last row plus 20. With width 100 and tags 40 and 70 wide, the second
    // tag wraps to y = h1 + 2, so the result is h1 + 22.
    return y + 20;
}

void UIKongJian::locationNString(const QString &address)
{
    // A failed or empty lookup opens nothing; only the first placemark is used.
    Geocoder::instance().geocodeAddress(address, nullptr, [](const QList<Placemark> &places, bool failed) {
        if (failed || places.isEmpty())
            return;
        const Placemark &p = places.first();
        UrlOpener::openInMaps(p.latitude, p.longitude, p.name);
    });
}
