#include "platform/TextFit.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace {

// The frame a widget was given and the one the rule applied on top of it.
const char *const specKey = "plokFitSpec";
const char *const appliedKey = "plokFitApplied";

// Rounding of frames to whole pixels aside.
constexpr qreal tolerance = 0.5;

QRect specOf(const QWidget *w)
{
    const QRect g = w->geometry();
    const QVariant applied = w->property(appliedKey);
    if (!applied.isValid())
        return g;
    const QRect a = applied.toRect();
    const QRect s = w->property(specKey).toRect();
    if (g == a)
        return s;
    // Moved as it was by the code: the given frame moves along.
    if (g.size() == a.size())
        return s.translated(g.topLeft() - a.topLeft());
    // Given anew.
    return g;
}

void apply(QWidget *w, const QRect &spec, const QRect &frame)
{
    if (frame == spec) {
        if (w->property(appliedKey).isValid()) {
            w->setProperty(appliedKey, QVariant());
            w->setProperty(specKey, QVariant());
        }
    } else {
        w->setProperty(specKey, spec);
        w->setProperty(appliedKey, frame);
    }
    if (w->geometry() != frame)
        w->setGeometry(frame);
}

bool isViewport(const QWidget *w)
{
    auto *area = w ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// The viewport of a scroll area that places the one widget it scrolls (a text
// view's viewport holds what its screen put there, such as a placeholder).
bool isScrollAreaViewport(const QWidget *w)
{
    return isViewport(w) && qobject_cast<const QScrollArea *>(w->parentWidget());
}

// Widgets placed by their owner that grow on request when their content needs
// more height than they were given (a table's header view).
QHash<const QWidget *, std::function<void(int)>> &growHandlers()
{
    static QHash<const QWidget *, std::function<void(int)>> handlers;
    return handlers;
}

// Measured needs of text widgets, kept while text, font and width stay.
struct Measured
{
    QString text;
    QString fontKey;
    int width = -1;
    int flags = 0;
    qreal height = 0;
};
QHash<const QWidget *, Measured> &measuredCache()
{
    static QHash<const QWidget *, Measured> cache;
    return cache;
}

qreal measure(const QWidget *w, const QString &text, const QFont &font, int width, int flags, bool rich)
{
    auto &cache = measuredCache();
    auto it = cache.find(w);
    const QString fontKey = font.key();
    if (it != cache.end() && it->width == width && it->flags == flags && it->text == text && it->fontKey == fontKey)
        return it->height;
    qreal h = 0;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        doc.setTextWidth((flags & Qt::TextWordWrap) ? width : -1);
        h = doc.size().height();
    } else {
        h = QFontMetricsF(font).boundingRect(QRectF(0, 0, qMax(width, 1), 1e6), flags, text).height();
    }
    if (it == cache.end())
        QObject::connect(w, &QObject::destroyed, qApp, [w]() { measuredCache().remove(w); });
    cache.insert(w, Measured{text, fontKey, width, flags, h});
    return h;
}

// What a text widget needs: its text's height at the width, and where in its
// height it draws the text.
struct TextNeed
{
    qreal height = 0;
    Qt::Alignment alignment = Qt::AlignVCenter;
};

// nullopt for widgets that draw no text.
std::optional<TextNeed> textNeed(const QWidget *w, int width)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return std::nullopt;
        const QMargins cm = label->contentsMargins();
        const int m = label->margin();
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const int inner = width - cm.left() - cm.right() - 2 * m;
        return TextNeed{measure(w, label->text(), label->font(), inner, flags, rich) + cm.top() + cm.bottom() + 2 * m,
                        label->alignment()};
    }
    if (auto *button = qobject_cast<const Button *>(w)) {
        const QString title = button->currentTitle();
        if (title.isEmpty())
            return std::nullopt;
        return TextNeed{measure(w, title, button->font(), width, Qt::AlignCenter | Qt::TextWordWrap, false)};
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        return TextNeed{QFontMetricsF(button->font()).height()};
    }
    if (auto *field = qobject_cast<const QLineEdit *>(w)) {
        if (field->text().isEmpty() && field->placeholderText().isEmpty())
            return std::nullopt;
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = QRect(0, 0, width, field->height());
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect r = field->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                            .marginsRemoved(field->textMargins());
        return TextNeed{qreal(QFontMetrics(field->font()).height() + field->height() - r.height())};
    }
    if (auto *text = dynamic_cast<const FittingText *>(w)) {
        const qreal h = text->fittingHeight(width);
        return h > 0 ? std::optional<TextNeed>(TextNeed{h, text->fittingAlignment()}) : std::nullopt;
    }
    return std::nullopt;
}

// The frame a text needing `height` takes in place of the given one: grown about
// where the text is drawn.
QRect grownFrame(const QRect &given, int height, Qt::Alignment alignment)
{
    // Text without a vertical alignment is drawn from the top, as QPainter does.
    const int grow = height - given.height();
    int top = given.y();
    if (alignment & Qt::AlignVCenter)
        top -= grow / 2;
    else if (alignment & Qt::AlignBottom)
        top -= grow;
    return QRect(given.x(), top, given.width(), height);
}

// Containers whose children someone else places: a scrolling area's content, a
// cell's content view, the layers of the window.
bool placesItsOwnChildren(const QWidget *w)
{
    return w->isWindow() || isScrollAreaViewport(w) || Geometry::isScrollingContent(w) || qobject_cast<const TableViewCell *>(w)
        || qobject_cast<const GridCell *>(w);
}

// What may grow to hold its children: plain containers placed by the screens.
bool mayGrow(const QWidget *w)
{
    return !qobject_cast<const Screen *>(w) && !qobject_cast<const QAbstractScrollArea *>(w) && !isViewport(w);
}

// Widgets whose children are their own business.
bool looksInside(const QWidget *w)
{
    return !qobject_cast<const QLineEdit *>(w);
}

// Where a container's content lies: all of it, and what the fitting changed (a
// plain container grows for the latter only: a frame given outside it, such as a
// sheet waiting below the screen, is left where it is; a row holds all of it).
struct Extent
{
    int top = 0;
    int bottom = 0;
    int fitTop = 0;
    int fitBottom = 0;
    int givenBottom = 0;  // of the content as given, before fitting
};

QList<QWidget *> shownChildren(const QWidget *w)
{
    QList<QWidget *> kids;
    for (QObject *o : w->children()) {
        auto *k = qobject_cast<QWidget *>(o);
        if (k && !k->isWindow() && !k->isHidden())
            kids.append(k);
    }
    return kids;
}

Extent fitChildren(QWidget *c, int height);

// Fits what is inside a widget; a cell whose content needs more height has its
// table grow the row. Returns the content's extent.
Extent fitInside(QWidget *k, int height)
{
    if (!looksInside(k))
        return Extent{0, height, 0, height, height};
    Extent e = fitChildren(k, height);
    // What grew above the top of a row's content or of a table's header cannot go
    // up there (the rows above stay): the content moves down, and the row grows.
    const bool growsDownOnly = qobject_cast<TableViewCell *>(k->parentWidget()) || growHandlers().contains(k);
    if (growsDownOnly && e.fitTop < 0) {
        const int down = -e.fitTop;
        e = Extent{0, height, 0, height, e.givenBottom};
        for (QWidget *g : shownChildren(k)) {
            apply(g, specOf(g), g->geometry().translated(0, down));
            e.bottom = qMax(e.bottom, g->geometry().bottom() + 1);
        }
        e.fitBottom = e.bottom;
    }
    if (e.bottom > k->height()) {
        if (auto *cell = qobject_cast<TableViewCell *>(k))
            cell->requestHeight(e.bottom);
        else if (const auto grow = growHandlers().value(k))
            grow(e.bottom + qMax(0, k->height() - e.givenBottom));  // the space below the content stays
    }
    return e;
}

Extent fitChildren(QWidget *c, int height)
{
    const QList<QWidget *> kids = shownChildren(c);
    Extent extent{0, height, 0, height, height};
    if (kids.isEmpty())
        return extent;
    if (placesItsOwnChildren(c)) {
        for (QWidget *k : kids) {
            const Extent e = fitInside(k, k->height());
            extent.top = qMin(extent.top, k->y() + qMin(0, e.top));
            extent.bottom = qMax(extent.bottom, k->y() + qMax(k->height(), e.bottom));
        }
        // What its owner places is not a reason for it to grow (a closed panel's
        // veil, a pager); a cell asks its table itself.
        return extent;
    }

    const int n = int(kids.size());
    QList<QRect> spec(n), frame(n);
    QList<int> shiftInside(n, 0);
    for (int i = 0; i < n; ++i) {
        QWidget *k = kids[i];
        spec[i] = specOf(k);
        frame[i] = spec[i];
        if (const auto need = textNeed(k, spec[i].width())) {
            if (spec[i].width() > 0 && need->height > spec[i].height() + tolerance)
                frame[i] = grownFrame(spec[i], int(std::ceil(need->height - 1e-6)), need->alignment);
            continue;
        }
        if (!looksInside(k))
            continue;
        const Extent e = fitInside(k, spec[i].height());
        if (qobject_cast<TableViewCell *>(k) || !mayGrow(k))
            continue;
        const int top = qMin(0, e.fitTop);
        const int bottom = qMax(spec[i].height(), e.fitBottom);
        frame[i] = QRect(spec[i].x(), spec[i].y() + top, spec[i].width(), bottom - top);
        shiftInside[i] = -top;
    }

    // What follows a frame that grew downwards moves down where it would be overlapped.
    // (Its own centred growth upwards may overlap what lies above: that part of a
    // line holds no ink.)
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return spec[a].y() < spec[b].y(); });
    QList<int> shift(n, 0);
    for (int oj = 0; oj < n; ++oj) {
        const int j = order[oj];
        for (int oi = 0; oi < oj; ++oi) {
            const int i = order[oi];
            const int iBottom = frame[i].y() + frame[i].height() + shift[i];
            if (iBottom <= spec[i].y() + spec[i].height())
                continue;  // neither grew nor moved down
            if (spec[i].y() + spec[i].height() > spec[j].y())
                continue;  // not above it
            if (spec[i].x() >= spec[j].x() + spec[j].width() || spec[j].x() >= spec[i].x() + spec[i].width())
                continue;  // beside it
            shift[j] = qMax(shift[j], iBottom - spec[j].y());
        }
    }
    for (int i = 0; i < n; ++i)
        frame[i].translate(0, shift[i]);

    extent.givenBottom = 0;
    for (int i = 0; i < n; ++i) {
        extent.givenBottom = qMax(extent.givenBottom, spec[i].y() + spec[i].height());
        apply(kids[i], spec[i], frame[i]);
        if (shiftInside[i] != 0) {
            for (QWidget *g : shownChildren(kids[i]))
                apply(g, specOf(g), g->geometry().translated(0, shiftInside[i]));
        }
        extent.top = qMin(extent.top, frame[i].y());
        extent.bottom = qMax(extent.bottom, frame[i].y() + frame[i].height());
        if (frame[i] != spec[i]) {
            extent.fitTop = qMin(extent.fitTop, frame[i].y());
            extent.fitBottom = qMax(extent.fitBottom, frame[i].y() + frame[i].height());
        }
    }
    return extent;
}

// The nearest ancestor (or the widget) from which a change is refitted.
QWidget *fitRoot(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<TableViewCell *>(p) || qobject_cast<GridCell *>(p) || qobject_cast<Screen *>(p) || p->isWindow())
            return p;
    }
    return w;
}

// Fits the roots where something changed, once per turn of the event loop (and on
// flush()). What the fitting itself changes (a cell that lays out its texts again
// when its row grows) is fitted in further passes of the same turn, so the frame
// painted next is settled; a layout that keeps changing stops after a few passes
// and waits for the next change from outside.
class Watcher final : public QObject
{
public:
    static constexpr int maxPasses = 4;

    QList<QPointer<QWidget>> dirty;
    bool posted = false;
    bool running = false;
    bool installed = false;

    void mark(QWidget *w)
    {
        QWidget *root = fitRoot(w);
        for (const QPointer<QWidget> &d : std::as_const(dirty)) {
            if (d == root)
                return;
        }
        dirty.append(root);
        if (!posted && !running) {
            posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
    }

    void fitRoots(const QList<QPointer<QWidget>> &roots)
    {
        for (const QPointer<QWidget> &root : roots) {
            if (!root || !root->isVisible())
                continue;
            // A root inside another root of this pass is fitted with it.
            bool inner = false;
            for (const QPointer<QWidget> &other : roots) {
                if (other && other != root && other->isAncestorOf(root))
                    inner = true;
            }
            if (!inner)
                TextFit::fit(root);
        }
    }

    void run()
    {
        posted = false;
        if (running)
            return;
        running = true;
        for (int i = 0; i < maxPasses && !dirty.isEmpty(); ++i) {
            fitRoots(std::exchange(dirty, {}));
            // Texts the pass changed ask for their layout through posted requests:
            // they count as changes of this pass.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        running = false;
    }

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        run();
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
            break;
        default:
            return false;
        }
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Resize && w->property(appliedKey).toRect() == w->geometry())
            return false;  // our own doing
        if (!w->isVisible())
            return false;
        // A widget that changed size or appeared is fitted with its siblings, unless
        // its owner places them (a row of a table that scrolls into view is fitted
        // alone, not the whole screen).
        QWidget *parent = w->parentWidget();
        const bool alone = e->type() == QEvent::LayoutRequest || !parent || placesItsOwnChildren(parent);
        mark(alone ? w : parent);
        return false;
    }
};

Watcher *watcher()
{
    static Watcher *w = nullptr;
    if (!w) {
        // Goes with the application.
        w = new Watcher;
        w->setParent(qApp);
        QObject::connect(w, &QObject::destroyed, [] { w = nullptr; });
    }
    return w;
}

}  // namespace

namespace TextFit {

void install()
{
    if (!qApp)
        return;
    Watcher *w = watcher();
    if (!w->installed) {
        w->installed = true;
        qApp->installEventFilter(w);
    }
}

qreal fit(QWidget *root)
{
    // Hidden widgets have not been laid out yet; they are fitted once shown.
    if (!root || !root->isVisible())
        return root ? root->height() : 0;
    const Extent e = fitInside(root, root->height());
    return qMax(e.bottom, root->height());
}

void flush()
{
    if (qApp)
        watcher()->run();
}

void setGrowHandler(QWidget *widget, std::function<void(int height)> grow)
{
    if (!widget)
        return;
    if (!widget->property("plokFitGrows").toBool()) {
        widget->setProperty("plokFitGrows", true);
        QObject::connect(widget, &QObject::destroyed, qApp, [widget]() { growHandlers().remove(widget); });
    }
    if (grow)
        growHandlers().insert(widget, std::move(grow));
    else
        growHandlers().remove(widget);
}

}  // namespace TextFit

void DrawnLines::drawLines(QPainter &painter) const
{
    for (const Line &line : drawnLines()) {
        painter.setFont(line.font);
        painter.drawText(line.box, int(line.alignment), line.text);
    }
}
