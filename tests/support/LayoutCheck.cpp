#include "support/LayoutCheck.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/TextFit.h"
#include "widgets/AttributedLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPalette>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Rounding of frames to whole pixels aside.
constexpr qreal tolerance = 0.5;

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widget's place: the names of its ancestors below the root, outermost first.
QString pathOf(const QWidget *w, const QWidget *root)
{
    QStringList names;
    for (const QWidget *p = w; p && p != root; p = p->parentWidget())
        names.prepend(nameOf(p));
    return names.join(QStringLiteral(" > "));
}

QString shortText(QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text.size() > 24 ? text.left(23) + QChar(0x2026) : text;
}

// Height the text takes when drawn at the width with the flags (a single line:
// the font's line height).
qreal drawnHeight(const QString &text, const QFont &font, qreal width, int flags)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, qMax<qreal>(width, 1), 1e6), flags, text).height();
}

struct TextNeed
{
    QString text;
    qreal needed = 0;
    qreal available = 0;
};

std::optional<TextNeed> labelNeed(const QLabel *label)
{
    if (label->text().isEmpty())
        return std::nullopt;
    const int m = label->margin();
    const QRect cr = label->contentsRect().adjusted(m, m, -m, -m);
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    qreal needed = 0;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        doc.setTextWidth(label->wordWrap() ? cr.width() : -1);
        needed = doc.size().height();
    } else {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        needed = drawnHeight(label->text(), label->font(), cr.width(), flags);
    }
    return TextNeed{label->text(), needed, qreal(cr.height())};
}

std::optional<TextNeed> buttonNeed(const QAbstractButton *button)
{
    if (auto *b = qobject_cast<const Button *>(button)) {
        const QString title = b->currentTitle();
        if (title.isEmpty())
            return std::nullopt;
        // Titles are drawn over the whole button, wrapping.
        const qreal needed = drawnHeight(title, b->font(), b->width(), Qt::AlignCenter | Qt::TextWordWrap);
        return TextNeed{title, needed, qreal(b->height())};
    }
    if (button->text().isEmpty())
        return std::nullopt;
    return TextNeed{button->text(), QFontMetricsF(button->font()).height(), qreal(button->height())};
}

// Where a field draws its line: its contents less its text margins.
QRect fieldContents(const QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return field->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, field)
        .marginsRemoved(field->textMargins());
}

std::optional<TextNeed> fieldNeed(const QLineEdit *field)
{
    const QString shown = field->text().isEmpty() ? field->placeholderText() : field->text();
    if (shown.isEmpty())
        return std::nullopt;
    return TextNeed{shown, qreal(QFontMetrics(field->font()).height()), qreal(fieldContents(field).height())};
}

std::optional<TextNeed> textNeed(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return labelNeed(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return buttonNeed(button);
    if (auto *field = qobject_cast<const QLineEdit *>(w))
        return fieldNeed(field);
    if (auto *label = qobject_cast<const AttributedLabel *>(w)) {
        if (label->text().isEmpty())
            return std::nullopt;
        return TextNeed{label->text(), label->textHeight(label->width()), qreal(label->height())};
    }
    return std::nullopt;
}

// A one-line text as drawn: its horizontal extent in the widget's coordinates and
// the span the widget draws it in (a text reaching past that span is cut there).
struct DrawnLine
{
    QString text;
    qreal left = 0;
    qreal right = 0;
    qreal clipLeft = 0;
    qreal clipRight = 0;
};

// Where a text lies when drawn in the box with the alignment, on one line or
// wrapped as the flags say.
DrawnLine placed(const QString &text, const QFont &font, const QRectF &box, int flags, qreal clipLeft, qreal clipRight)
{
    const QRectF r = QFontMetricsF(font).boundingRect(box, flags, text);
    return DrawnLine{text, r.left(), r.right(), clipLeft, clipRight};
}

// The rectangle a label lays its text out in: its contents, less its margin and
// indent, as QLabel computes it.
QRectF labelTextRect(const QLabel *label)
{
    QRect cr = label->contentsRect();
    const int m = label->margin();
    cr.adjust(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            cr.setLeft(cr.left() + indent);
        if (align & Qt::AlignRight)
            cr.setRight(cr.right() - indent);
    }
    return cr;
}

// The one-line texts a widget draws (a label that does not wrap, a button's title,
// a field's placeholder, what our own widgets list), where they lie.
QList<DrawnLine> oneLineTexts(const QWidget *w)
{
    const qreal width = w->width();
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap())
            return {};
        const QRectF box = labelTextRect(label);
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (!rich)
            return {placed(label->text(), label->font(), box, int(align), 0, width)};
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        const qreal textWidth = doc.idealWidth();
        qreal left = box.left();
        if (align & Qt::AlignRight)
            left = box.right() - textWidth;
        else if (align & Qt::AlignHCenter)
            left = box.center().x() - textWidth / 2;
        return {DrawnLine{doc.toPlainText(), left, left + textWidth, 0, width}};
    }
    if (auto *button = qobject_cast<const Button *>(w)) {
        const QString title = button->currentTitle();
        if (title.isEmpty())
            return {};
        // Drawn over the whole button, wrapping where it can.
        return {placed(title, button->font(), QRectF(button->rect()), int(button->titleAlignment()) | Qt::TextWordWrap,
                       0, width)};
    }
    if (auto *field = qobject_cast<const QLineEdit *>(w)) {
        // Its text scrolls; a placeholder wider than the field is cut short.
        if (!field->text().isEmpty() || field->placeholderText().isEmpty())
            return {};
        QRect r = fieldContents(field);
        // QLineEdit keeps a margin of two pixels on either side of its line.
        r.adjust(2, 0, -2, 0);
        const Qt::Alignment align = QStyle::visualAlignment(field->layoutDirection(), field->alignment());
        const QRectF box(r.x(), 0, r.width(), field->height());
        const DrawnLine line = placed(field->placeholderText(), field->font(), box, int(align & Qt::AlignHorizontal_Mask),
                                      box.left(), box.right());
        return {line};
    }
    if (auto *drawn = dynamic_cast<const DrawnLines *>(w)) {
        QList<DrawnLine> lines;
        for (const DrawnLines::Line &line : drawn->drawnLines()) {
            if (line.text.isEmpty())
                continue;
            if (line.width < 0) {
                lines << placed(line.text, line.font, line.box, int(line.alignment), 0, width);
                continue;
            }
            qreal left = line.box.left();
            if (line.alignment & Qt::AlignRight)
                left = line.box.right() - line.width;
            else if (line.alignment & Qt::AlignHCenter)
                left = line.box.center().x() - line.width / 2;
            lines << DrawnLine{line.text, left, left + line.width, 0, width};
        }
        return lines;
    }
    return {};
}

bool isViewport(const QWidget *w)
{
    auto *area = w ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Children of a scrolling area's viewport move with the scrolling and may lie
// outside it.
bool isScrolledContent(const QWidget *w)
{
    return isViewport(w->parentWidget()) || Geometry::isScrollingContent(w->parentWidget());
}

// Scrolled out of sight: nothing of the widget shows in the viewport of the
// scrolling area it lies in.
bool isScrolledAway(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (isViewport(p))
            return !QRect(w->mapTo(p, QPoint(0, 0)), w->size()).intersects(p->rect());
    }
    return false;
}

// A label given a text colour of its own that draws its text in another one (Qt
// takes the button-text or text colour under buttons and text views).
std::optional<QString> colourFault(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label || label->text().isEmpty() || !label->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return std::nullopt;
    const QColor own = label->palette().color(QPalette::WindowText);
    const QColor drawn = label->palette().color(label->foregroundRole());
    if (drawn == own)
        return std::nullopt;
    return QStringLiteral("text colour %1 drawn as %2").arg(own.name(QColor::HexArgb), drawn.name(QColor::HexArgb));
}

// A widget that fills its ground with a colour of the desktop's palette, one that
// neither it nor an ancestor it takes its colours from was given: on another
// desktop another colour shows there (and a style sheet on an ancestor stops the
// app's colours from reaching it).
std::optional<QString> desktopGroundFault(const QWidget *w)
{
    const QPalette::ColorRole role = w->backgroundRole();
    if (!w->autoFillBackground() || role == QPalette::NoRole || w->palette().isBrushSet(QPalette::Active, role))
        return std::nullopt;
    return QStringLiteral("fills its ground with the desktop's %1 colour %2")
        .arg(QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role)),
             w->palette().color(role).name());
}

QString px(qreal v)
{
    return QString::number(std::ceil(v * 10) / 10, 'f', 1);
}

// One-line texts cut at a side: by the widget that draws them, by its parent, by
// a further ancestor or by the window, whichever cuts deepest. A text wholly
// outside one of them is not on show at all (a page beside the one shown; a
// widget outside its parent is a fault of its own).
void checkSides(const QWidget *w, const QWidget *root, const QString &where, QStringList &faults)
{
    struct Clip
    {
        qreal left = 0;
        qreal right = 0;
        QString name;
    };
    const QList<DrawnLine> lines = oneLineTexts(w);
    if (lines.isEmpty())
        return;
    const qreal dx = w->mapTo(root, QPoint(0, 0)).x();
    QList<Clip> clips;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const qreal x = p == root ? 0 : p->mapTo(root, QPoint(0, 0)).x();
        QString name;
        if (p == root)
            name = root->isWindow() ? QStringLiteral("the window") : nameOf(root);
        else if (p == w->parentWidget())
            name = QStringLiteral("its parent");
        else
            name = nameOf(p);
        clips << Clip{x, x + p->width(), name};
        if (p == root)
            break;
    }
    for (const DrawnLine &line : lines) {
        const qreal left = line.left + dx;
        const qreal right = line.right + dx;
        QList<Clip> all{Clip{line.clipLeft + dx, line.clipRight + dx, QStringLiteral("its frame")}};
        all += clips;
        // Of edges that meet, its frame is named first, then the window, then the
        // innermost ancestor.
        const int window = int(all.size()) - 1;
        bool shown = true;
        int atLeft = window;
        int atRight = window;
        for (int i = 0; i < all.size(); ++i) {
            if (right <= all[i].left || left >= all[i].right)
                shown = false;
            if (all[i].left > all[atLeft].left || (i == 0 && all[i].left >= all[atLeft].left))
                atLeft = i;
            if (all[i].right < all[atRight].right || (i == 0 && all[i].right <= all[atRight].right))
                atRight = i;
        }
        if (!shown)
            continue;
        const qreal cutLeft = all[atLeft].left - left;
        const qreal cutRight = right - all[atRight].right;
        const bool leftCut = cutLeft > tolerance;
        const bool rightCut = cutRight > tolerance;
        const QString head = QStringLiteral("%1 \"%2\": text %3 px wide in ").arg(where, shortText(line.text), px(right - left));
        auto inWidth = [&](int i) { return px(all[i].right - all[i].left); };
        if (leftCut && rightCut && atLeft == atRight) {
            faults << head + QStringLiteral("%1 px, cut by %2 px at the left and %3 px at the right by %4")
                                 .arg(inWidth(atLeft), px(cutLeft), px(cutRight), all[atLeft].name);
            continue;
        }
        if (leftCut) {
            faults << head + QStringLiteral("%1 px, cut by %2 px at the left by %3").arg(inWidth(atLeft), px(cutLeft), all[atLeft].name);
        }
        if (rightCut) {
            faults << head + QStringLiteral("%1 px, cut by %2 px at the right by %3").arg(inWidth(atRight), px(cutRight), all[atRight].name);
        }
    }
}

// Standing out from the ground: a control's drawn pixels are compared with what
// the screen shows at the same place without it. Three renderings of the place
// on the root: as shown, with the control (and what it holds) not painted, and
// with each pixel it paints in a marker colour. The last tells which of its
// pixels are on show (drawn, and not covered by what lies over it); a control
// drawing nothing on show (a bare tap area, one covered up) is left alone.
class PaintProbe final : public QGraphicsEffect
{
public:
    static constexpr QRgb marker = qRgb(255, 0, 255);

    explicit PaintProbe(bool marks) : m_marks(marks) {}

protected:
    void draw(QPainter *painter) override
    {
        if (!m_marks)
            return;
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull())
            return;
        QImage marked = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&marked);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(marked.rect(), QColor(marker));
        }
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, marked);
        painter->restore();
    }

private:
    bool m_marks;
};

// A drawn pixel stands out where one of its channels differs from the ground's by
// this much (an eighth of the scale; the light grey lines of the app on white differ
// by 36), and a control stands out when a few of its pixels do (antialiased edges
// alone are no drawing).
constexpr int standOut = 32;
constexpr int fewPixels = 4;

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The part of the root where the control may show: its rectangle clipped by every
// ancestor's.
QRect shownRect(const QWidget *root, const QWidget *control)
{
    QRect r = root->rect();
    for (const QWidget *p = control->parentWidget(); p && p != root; p = p->parentWidget())
        r &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    return r;
}

bool underEffect(const QWidget *root, const QWidget *control)
{
    for (const QWidget *p = control->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (p->graphicsEffect())
            return true;
    }
    return false;
}

// How many pixels the control draws, wherever it lies: rendered alone.
int drawnPixels(QWidget *control)
{
    QImage alone(control->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    control->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < alone.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(alone.constScanLine(y));
        for (int x = 0; x < alone.width(); ++x)
            count += qAlpha(line[x]) >= 64;
    }
    return count;
}

// The place on the root as rendered with the probe on the control (none: as shown).
QImage renderWith(QWidget *root, QWidget *control, PaintProbe *probe, const QRect &place)
{
    if (probe)
        control->setGraphicsEffect(probe);
    QImage image(place.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    root->render(&image, QPoint(), QRegion(place));
    if (probe)
        control->setGraphicsEffect(nullptr);
    return image;
}

// The fault text, or nothing when the control stands out or is not judged: it shows
// nothing (a picture view without a picture, a bare tap area) or most of what it
// draws is out of sight (scrolled under an edge, covered up).
std::optional<QString> groundFault(QWidget *root, QWidget *control)
{
    if (control->graphicsEffect())
        return std::nullopt;  // already painted through an effect of its own
    if (auto *picture = qobject_cast<const ImageView *>(control); picture && picture->image().isNull())
        return std::nullopt;
    QRect place = QRect(control->mapTo(root, QPoint(0, 0)), control->size()) & shownRect(root, control);
    if (place.isEmpty())
        return std::nullopt;
    // Under a scaling or fading ancestor the control is drawn away from its frame:
    // the whole root is looked at.
    if (underEffect(root, control))
        place = root->rect();
    const QImage shown = renderWith(root, control, nullptr, place);
    const QImage ground = renderWith(root, control, new PaintProbe(false), place);
    const QImage marked = renderWith(root, control, new PaintProbe(true), place);
    int onShow = 0;
    int standing = 0;
    QRgb groundColour = 0;
    QRgb drawnColour = 0;
    int best = -1;
    for (int y = 0; y < place.height(); ++y) {
        const auto *g = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
        const auto *m = reinterpret_cast<const QRgb *>(marked.constScanLine(y));
        const auto *s = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < place.width(); ++x) {
            if (channelDistance(m[x], g[x]) < 2 * standOut)
                continue;  // not painted by the control, or covered
            ++onShow;
            const int d = channelDistance(s[x], g[x]);
            if (d >= standOut)
                ++standing;
            if (d > best) {
                best = d;
                groundColour = g[x];
                drawnColour = s[x];
            }
        }
    }
    if (onShow == 0 || standing >= std::min(fewPixels, onShow) || 2 * onShow < drawnPixels(control))
        return std::nullopt;
    return QStringLiteral("drawn in the colour under it: %1 pixels on show, the most distinct %2 on %3")
        .arg(onShow)
        .arg(QColor(drawnColour).name(), QColor(groundColour).name());
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const ImageView *>(w);
}

// A table's row or a grid's item: a control as far as being cut goes.
bool isCell(const QWidget *w)
{
    return qobject_cast<const TableViewCell *>(w) || qobject_cast<const GridCell *>(w);
}

bool isCutJudged(const QWidget *w)
{
    return isControl(w) || isCell(w);
}

// A widget marked as scrolling content that is no scrolling area's content: a
// pager whose owner places its pages beside the one on show.
bool isPager(const QWidget *w)
{
    return Geometry::isScrollingContent(w) && !isViewport(w->parentWidget());
}

QRectF rectIn(const QWidget *w, const QWidget *root)
{
    return QRectF(w == root ? QPointF() : QPointF(w->mapTo(root, QPoint(0, 0))), QSizeF(w->size()));
}

// A container as named in a fault: a viewport by its scrolling area.
QString cutterName(const QWidget *p, const QWidget *root)
{
    if (p == root)
        return root->isWindow() ? QStringLiteral("the window") : nameOf(root);
    return nameOf(isViewport(p) ? p->parentWidget() : p);
}

// The range of offsets along one axis that keep [lo, hi] inside [clipLo, clipHi]
// (give or take the tolerance), the content moving back by the offset, meets the
// range the bar allows from its value.
bool reachable(qreal lo, qreal hi, qreal clipLo, qreal clipHi, const QScrollBar *bar)
{
    const qreal least = std::max<qreal>(hi - clipHi - tolerance, bar->minimum() - bar->value());
    const qreal most = std::min<qreal>(lo - clipLo + tolerance, bar->maximum() - bar->value());
    return least <= most;
}

// Whether some offset of the innermost scrolling area the control lies in puts its
// rectangle r (in the root) whole inside the part of the area's viewport on show:
// the viewport clipped by what lies above it, up to the next scrolling area (taken
// to scroll its own part into view) or the root. Outside any scrolling area
// nothing moves it.
bool scrollsIntoView(const QWidget *control, const QWidget *root, const QRectF &r)
{
    // What lies between the control and the viewport moves with it: it must hold it whole.
    const QWidget *viewport = nullptr;
    bool whole = true;
    for (const QWidget *p = control->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (isViewport(p)) {
            viewport = p;
            break;
        }
        const QRectF clip = rectIn(p, root);
        whole = whole && r.top() >= clip.top() - tolerance && r.bottom() <= clip.bottom() + tolerance
            && r.left() >= clip.left() - tolerance && r.right() <= clip.right() + tolerance;
    }
    if (!viewport || !whole)
        return false;
    QRectF shown = rectIn(viewport, root);
    for (const QWidget *p = viewport->parentWidget(); p; p = p->parentWidget()) {
        if (isViewport(p))
            break;
        shown &= rectIn(p, root);
        if (p == root)
            break;
    }
    const auto *area = static_cast<const QAbstractScrollArea *>(viewport->parentWidget());
    return reachable(r.top(), r.bottom(), shown.top(), shown.bottom(), area->verticalScrollBar())
        && reachable(r.left(), r.right(), shown.left(), shown.right(), area->horizontalScrollBar());
}

// The texts a row or item shows, to tell them apart in a fault.
QString cellText(const QWidget *cell)
{
    QStringList texts;
    for (const QLabel *label : cell->findChildren<QLabel *>()) {
        if (label->isVisibleTo(cell) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QLatin1Char(' '));
}

// Cut off for good: a control that the widgets it lies in cut, that no scrolling
// brings whole into view. Not judged: a control moving under an effect, a page
// beside the one a pager shows. The fault names, for each side cut, the widget that
// cuts deepest there and how far the control reaches past it.
std::optional<QString> cutFault(const QWidget *root, const QWidget *control)
{
    if (underEffect(root, control))
        return std::nullopt;  // drawn away from its frame while it moves
    const QRectF r = rectIn(control, root);
    // The deepest cut at each side, by the innermost widget of those that cut as deep.
    struct Cut
    {
        qreal by = tolerance;
        const QWidget *cutter = nullptr;
    };
    Cut top, bottom, left, right;
    for (const QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
        const QRectF clip = rectIn(p, root);
        // A page beside the one a pager shows is not on show.
        if (p != root && isPager(p) && (r.right() <= clip.left() || r.left() >= clip.right()))
            return std::nullopt;
        auto deeper = [p](Cut &cut, qreal by) {
            if (by > cut.by) {
                cut.by = by;
                cut.cutter = p;
            }
        };
        deeper(top, clip.top() - r.top());
        deeper(bottom, r.bottom() - clip.bottom());
        deeper(left, clip.left() - r.left());
        deeper(right, r.right() - clip.right());
        if (p == root)
            break;
    }
    if (!top.cutter && !bottom.cutter && !left.cutter && !right.cutter)
        return std::nullopt;
    if (scrollsIntoView(control, root, r))
        return std::nullopt;
    QStringList cuts;
    const QList<std::pair<Cut, QString>> sides{{top, QStringLiteral("top")},
                                               {bottom, QStringLiteral("bottom")},
                                               {left, QStringLiteral("left")},
                                               {right, QStringLiteral("right")}};
    for (const auto &[cut, side] : sides) {
        if (cut.cutter)
            cuts << QStringLiteral("by %1 by %2 px at the %3").arg(cutterName(cut.cutter, root), px(cut.by), side);
    }
    return QStringLiteral("cut %1, and no scrolling brings it into view").arg(cuts.join(QStringLiteral(" and ")));
}

// A scrolling area whose scroll bars are not off shows a classic bar as soon as
// its content overflows.
std::optional<QString> scrollBarPolicyFault(const QWidget *w)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(w);
    if (!area)
        return std::nullopt;
    QStringList bars;
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        bars << QStringLiteral("vertical");
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        bars << QStringLiteral("horizontal");
    if (bars.isEmpty())
        return std::nullopt;
    return QStringLiteral("a scrolling area that shows a classic %1 scroll bar when its content overflows")
        .arg(bars.join(QStringLiteral(" and ")));
}

void check(const QWidget *w, const QWidget *root, QStringList &faults)
{
    const QList<QWidget *> children = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (child->isWindow() || child->isHidden() || isScrolledAway(child))
            continue;
        const QString where = pathOf(child, root);
        if (const auto need = textNeed(child); need && need->needed - need->available > tolerance) {
            faults << QStringLiteral("%1 \"%2\": text %3 px high in %4 px, cut by %5 px")
                          .arg(where, shortText(need->text), px(need->needed), px(need->available),
                               px(need->needed - need->available));
        }
        checkSides(child, root, where, faults);
        // Scrolling areas show a thin indicator over their content; a scroll bar
        // takes a strip of it away.
        if (qobject_cast<const QScrollBar *>(child))
            faults << QStringLiteral("%1: a scroll bar shows, taking room from its area's content").arg(where);
        if (const auto fault = scrollBarPolicyFault(child))
            faults << QStringLiteral("%1: %2").arg(where, *fault);
        if (isControl(child)) {
            // The check renders the controls through probes of its own.
            if (const auto fault = groundFault(const_cast<QWidget *>(root), const_cast<QWidget *>(child)))
                faults << QStringLiteral("%1: %2").arg(where, *fault);
        }
        if (isCutJudged(child)) {
            if (const auto fault = cutFault(root, child)) {
                QString text;
                if (isCell(child))
                    text = cellText(child);
                else if (const auto need = textNeed(child))
                    text = need->text;
                const QString shown = text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(shortText(text));
                faults << QStringLiteral("%1%2: %3").arg(where, shown, *fault);
            }
        }
        if (const auto fault = desktopGroundFault(child))
            faults << QStringLiteral("%1: %2").arg(where, *fault);
        if (const auto fault = colourFault(child))
            faults << QStringLiteral("%1 \"%2\": %3").arg(where, shortText(qobject_cast<const QLabel *>(child)->text()), *fault);
        if (!isScrolledContent(child)) {
            const QRect r = child->geometry();
            const QStringList sides = {
                r.top() < 0 ? QStringLiteral("top %1").arg(-r.top()) : QString(),
                r.y() + r.height() > w->height() ? QStringLiteral("bottom %1").arg(r.y() + r.height() - w->height()) : QString(),
                r.left() < 0 ? QStringLiteral("left %1").arg(-r.left()) : QString(),
                r.x() + r.width() > w->width() ? QStringLiteral("right %1").arg(r.x() + r.width() - w->width()) : QString(),
            };
            QStringList out;
            for (const QString &s : sides) {
                if (!s.isEmpty())
                    out << s;
            }
            if (!out.isEmpty()) {
                QString text;
                if (const auto need = textNeed(child))
                    text = QStringLiteral(" \"%1\"").arg(shortText(need->text));
                faults << QStringLiteral("%1%2: frame (%3,%4 %5x%6) outside its parent (%7x%8) by %9 px")
                              .arg(where, text)
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(w->width())
                              .arg(w->height())
                              .arg(out.join(QStringLiteral(", ")));
            }
        }
        check(child, root, faults);
    }
}

}  // namespace

QStringList layoutFaults(const QWidget *root)
{
    QStringList faults;
    if (root)
        check(root, root, faults);
    return faults;
}
