/*
 * Runs one picture pick at a time. present() makes an ImagePicker, records it in g_current, and
 * opens the file dialog or the camera sheet, or nothing when scripted. Every path ends in
 * deliver() or cancel(). deliver() saves a camera shot to the album and closes the camera sheet,
 * then either finishes or opens the square crop editor, whose choice finishes too. finish() runs
 * once: it closes any camera sheet, hands the picture or a null image to the callback unless the
 * context object is gone, and schedules the picker's deletion. Dialogs hold the picker through
 * QPointer guards, so a picker deleted meanwhile is never called.
 */
#include "platform/ImagePicker.h"

#include "platform/AppWindow.h"
#include "platform/CameraModule.h"
#include "platform/PictureDecoding.h"
#include "platform/Scheduler.h"

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace {

// Process-wide state shared by every picker: the test switches, the album folder override, and the
// open picker. The QPointer turns null once that picker is deleted.
bool g_scripted = false;
std::optional<bool> g_cameraForTests;
QString g_albumPath;
QPointer<ImagePicker> g_current;

// The crop editor: the picture fitted into the view with a square frame that the
// student drags and resizes (mouse wheel); the part inside the frame is the result.
class SquareCropView final : public QWidget
{
public:
    explicit SquareCropView(const QImage &image, QWidget *parent = nullptr) : QWidget(parent), m_image(image)
    {
        setMinimumSize(360, 360);
        // Without mouse tracking, move events come only while a button is held, so mouseMoveEvent
        // only ever sees drags.
        setMouseTracking(false);
    }

    // The chosen square in the picture's pixels.
    QRect cropRect() const
    {
        const QRectF shown = shownRect();
        // With a null picture or before the view has a size there is nothing to map; the empty
        // rect returned makes QImage::copy copy the whole picture.
        if (shown.isEmpty())
            return {};
        // k converts view units to picture pixels. Example: a 1200×800 picture in a 400×400 view
        // is shown 400×266.7 at y 66.7, so k is 3. The starting square (side 266.7 at 66.7, 66.7)
        // maps to 200, 0, 800, 800, the centred square.
        const qreal k = m_image.width() / shown.width();
        QRect r(qRound((m_square.x() - shown.x()) * k), qRound((m_square.y() - shown.y()) * k),
                qRound(m_square.width() * k), qRound(m_square.width() * k));
        // Rounding can leave the result a pixel off the picture, so the side is capped at the
        // picture's shorter side and the square is pushed back inside its edges.
        const int side = qMin(r.width(), qMin(m_image.width(), m_image.height()));
        r.setSize(QSize(side, side));
        r.moveLeft(qBound(0, r.x(), m_image.width() - side));
        r.moveTop(qBound(0, r.y(), m_image.height() - side));
        return r;
    }

protected:
    // Each resize recentres the square at the largest size the shown picture allows, replacing
    // whatever the student had chosen.
    void resizeEvent(QResizeEvent *) override
    {
        const QRectF shown = shownRect();
        const qreal side = qMin(shown.width(), shown.height());
        m_square = QRectF(shown.center().x() - side / 2, shown.center().y() - side / 2, side, side);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(shownRect(), m_image);
        // The picture outside the square is dimmed by filling the view minus the square with
        // translucent black; then the square gets a white outline.
        QPainterPath outside;
        outside.addRect(rect());
        QPainterPath inside;
        inside.addRect(m_square);
        p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawRect(m_square);
    }

    void mousePressEvent(QMouseEvent *e) override { m_last = e->position(); }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // The square follows the pointer by the distance moved since the last event, then is
        // pushed back inside the shown picture.
        m_square.translate(e->position() - m_last);
        m_last = e->position();
        keepInside();
        update();
    }
    void wheelEvent(QWheelEvent *e) override
    {
        // Wheel forward shrinks the square by 5% about its centre. Any other turn, including a
        // zero vertical delta, grows it by 5%. Example: side 200 becomes 190 or 210.
        const qreal step = e->angleDelta().y() > 0 ? 0.95 : 1.05;
        const QPointF c = m_square.center();
        const QRectF shown = shownRect();
        // The side stays between 40 view units and the shorter side of the shown picture, so a
        // grown square can still fit inside it.
        const qreal side = qBound<qreal>(40, m_square.width() * step, qMin(shown.width(), shown.height()));
        m_square = QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
        keepInside();
        update();
    }

private:
    // The picture scaled to fit the widget with its aspect kept and centred, letterboxed on the
    // long axis; empty when there is no picture or no size.
    QRectF shownRect() const
    {
        if (m_image.isNull() || width() <= 0 || height() <= 0)
            return {};
        const QSizeF s = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        return QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }

    // Moves the square back so it lies within the shown picture; its size is left alone.
    void keepInside()
    {
        const QRectF shown = shownRect();
        m_square.moveLeft(qBound(shown.left(), m_square.left(), shown.right() - m_square.width()));
        m_square.moveTop(qBound(shown.top(), m_square.top(), shown.bottom() - m_square.height()));
    }

    QImage m_image;
    // The frame in widget coordinates; cropRect() converts it to picture pixels.
    QRectF m_square;
    // The pointer position at the previous press or move, the origin of the next drag step.
    QPointF m_last;
};

// The camera sheet: the live picture with "取消" and "拍照". It owns the camera view.
class CameraSheet final : public QDialog
{
public:
    explicit CameraSheet(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("cameraCaptureDialog"));
        setWindowTitle(QStringLiteral("拍照"));
        auto *layout = new QVBoxLayout(this);
        m_frame = new QWidget(this);
        m_frame->setMinimumSize(360, 360);
        // The frame is filled black, so the area looks dark before a preview appears or when there
        // is none.
        m_frame->setAutoFillBackground(true);
        QPalette palette = m_frame->palette();
        palette.setColor(QPalette::Window, Qt::black);
        m_frame->setPalette(palette);
        layout->addWidget(m_frame, 1);
        m_hint = new QLabel(this);
        m_hint->setObjectName(QStringLiteral("cameraHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setWordWrap(true);
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->hide();
        layout->addWidget(m_hint);
        auto *buttons = new QHBoxLayout;
        m_cancel = new QPushButton(QStringLiteral("取消"), this);
        m_cancel->setObjectName(QStringLiteral("cameraCancel"));
        m_take = new QPushButton(QStringLiteral("拍照"), this);
        m_take->setObjectName(QStringLiteral("cameraTake"));
        m_take->setDefault(true);
        buttons->addWidget(m_cancel);
        buttons->addStretch(1);
        buttons->addWidget(m_take);
        layout->addLayout(buttons);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        resize(400, 480);
    }

    QWidget *frame() const { return m_frame; }
    QPushButton *takeButton() const { return m_take; }

    // Takes ownership of the camera view and lays its widget over the whole frame. Without a view
    // the take button stays disabled and the fixed hint is shown instead; with one, the camera
    // starts right away.
    void setView(std::unique_ptr<CameraView> view)
    {
        m_view = std::move(view);
        if (QWidget *preview = m_view ? m_view->widget() : nullptr) {
            auto *frameLayout = new QVBoxLayout(m_frame);
            frameLayout->setContentsMargins(0, 0, 0, 0);
            frameLayout->addWidget(preview);
            preview->show();
        }
        m_take->setEnabled(m_view != nullptr);
        if (m_view)
            m_view->start();
        else
            showHint(QStringLiteral("无法调用相机!"));
    }

    // take() returns nothing; a shot reaches the picker only through the captured callback given
    // in openCameraSheet().
    void take()
    {
        if (m_view)
            m_view->capture();
    }

    // An empty text hides the hint line again.
    void showHint(const QString &text)
    {
        m_hint->setText(text);
        m_hint->setVisible(!text.isEmpty());
    }

private:
    std::unique_ptr<CameraView> m_view;
    QWidget *m_frame = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_take = nullptr;
};

// The text with each of its digits written as the font's widest digit: the widest
// text of that form, whatever the digits.
QString withWidestDigits(QString text, const QFontMetrics &metrics)
{
    // Ties keep the lower digit, since only a strictly wider advance replaces it. Example: when
    // all digits are equally wide, every digit is written as 0.
    QChar widest(u'0');
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    }
    for (QChar &c : text) {
        if (c >= u'0' && c <= u'9')
            c = widest;
    }
    return text;
}

// The width a column of the view needs to show each of the texts whole: a cell of
// that text as the view's style measures it, margins included.
int columnWidthFor(const QTreeView *view, const QStringList &texts)
{
    // The option is filled as the view would fill it for a plain text cell, so the style's size
    // includes its own padding and margins.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.widget = view;
    int width = 0;
    // Each text is measured with its digits at their widest. The result is the largest width, or 0
    // for an empty list.
    for (const QString &text : texts) {
        option.text = withWidestDigits(text, option.fontMetrics);
        width = qMax(width, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width());
    }
    return width;
}

// The picture chooser: Qt's own file dialog in its detail view, with the size, type
// and date columns as wide as the longest texts they can show (the model writes
// sizes and dates in the system locale, and the types of the pictures the name
// filter lets through as the mime database names them), and opened wide enough
// for all the columns, inside the available area of its parent's screen.
class PictureDialog final : public QFileDialog
{
public:
    PictureDialog(QWidget *parent, const QString &caption, const QString &folder)
        : QFileDialog(parent, caption, folder)
    {
        // ExistingFile allows only one file that exists to be chosen, and the filter limits the
        // list to readable picture formats.
        setFileMode(QFileDialog::ExistingFile);
        setNameFilter(ImagePicker::pictureNameFilter());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Non-spontaneous show events come from the application opening the dialog. Spontaneous
        // ones come from the window system, such as a restore, and leave the size and place alone.
        const bool opening = !event->spontaneous();
        if (opening) {
            // Columns are widened before the width is measured, and the size is set before the
            // base class centres the dialog, so the centring uses the final size.
            fitColumns();
            fitWidth();
        }
        // QDialog centres the dialog on its parent.
        QFileDialog::showEvent(event);
        if (opening)
            keepInside();
    }

private:
    // The list view is found by its object name. When there is no such child, fitColumns() returns
    // at once and fitWidth() keeps the current width.
    QTreeView *detailView() const { return findChild<QTreeView *>(QStringLiteral("treeView")); }

    void fitColumns()
    {
        // Column positions in the detail view, with the name at 0; a header with fewer than four
        // sections is left alone.
        enum Column { Size = 1, Type = 2, Date = 3 };
        QTreeView *view = detailView();
        if (!view || view->header()->count() <= Date)
            return;
        QHeaderView *header = view->header();
        const QLocale locale = QLocale::system();
        // Byte counts just below each next power of 1024, from 1023 up to 2^60−1, so each unit the
        // locale writes is measured with its longest number. Example: power 1 gives 2^20−1 bytes,
        // the largest count still below the next unit.
        QStringList sizes{locale.formattedDataSize(1023)};
        for (int power = 1; power <= 5; ++power)
            sizes << locale.formattedDataSize((qint64(1) << (10 * (power + 1))) - 1);
        QStringList types;
        // The folder type, as the icon provider names it, is measured too, since folders are
        // listed beside the pictures.
        if (const QAbstractFileIconProvider *icons = iconProvider())
            types << icons->type(QFileInfo(directory().absolutePath()));
        const QMimeDatabase mimes;
        // For each readable format the mime type is found from the extension alone. Its comment is
        // measured, or its name when there is no comment.
        for (const QByteArray &format : QImageReader::supportedImageFormats()) {
            const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("picture.") + QString::fromLatin1(format),
                                                         QMimeDatabase::MatchExtension);
            types << (type.comment().isEmpty() ? type.name() : type.comment());
        }
        // One fixed date-time in the short format stands for every date; its digits are widened
        // when measured.
        const QStringList dates{locale.toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)), QLocale::ShortFormat)};
        const std::pair<int, QStringList> columns[] = {{Size, sizes}, {Type, types}, {Date, dates}};
        for (const auto &[column, texts] : columns) {
            // The need is never below the header's own hint, and sections are only widened: a
            // column already wider than needed keeps its width.
            const int needed = qMax(columnWidthFor(view, texts), header->sectionSizeHint(column));
            if (header->sectionSize(column) < needed)
                header->resizeSection(column, needed);
        }
    }

    // The screen's available area less the window frame (the parent's where the
    // dialog's own is not known before the window system frames it).
    QRect area() const
    {
        // With no parent the dialog itself is the owner. No screen yields an empty rect, which
        // makes fitWidth() and keepInside() do nothing.
        const QWidget *owner = parentWidget() ? parentWidget()->window() : this;
        QScreen *screen = owner->screen();
        if (!screen)
            return {};
        QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (frame.isNull() && owner != this && owner->windowHandle())
            frame = owner->windowHandle()->frameMargins();
        return screen->availableGeometry().marginsRemoved(frame);
    }

    // Wide enough for every column beside a vertical scroll bar, as far as the
    // screen allows; no higher than the screen allows.
    void fitWidth()
    {
        const QRect inside = area();
        if (inside.isEmpty())
            return;
        // The dialog grows by what the columns lack in the viewport. Example: header length 700, a
        // 15-wide scroll bar not yet shown and a 600-wide viewport give width + 115; a viewport
        // already wide enough adds nothing.
        int width = this->width();
        QTreeView *view = detailView();
        if (view && view->isVisibleTo(this)) {
            QScrollBar *bar = view->verticalScrollBar();
            // A scroll bar that is hidden now but allowed may appear once the list fills, so its
            // width is reserved up front.
            const bool barComes = !bar->isVisibleTo(view) && view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            const int needed = view->header()->length() + (barComes ? bar->sizeHint().width() : 0);
            width += qMax(0, needed - view->viewport()->width());
        }
        // Both width and height are capped to the area; apart from that cap, the height is left as
        // it is.
        resize(qMin(width, inside.width()), qMin(height(), inside.height()));
    }

    void keepInside()
    {
        const QRect inside = area();
        if (inside.isEmpty())
            return;
        // Example: in an area from 0 to 1000, a 300-wide dialog at x 900 gets min(900, 700) = 700.
        // A 1200-wide dialog gets −200, raised to 0 by the outer qMax.
        QRect placed = geometry();
        // Left and top win where the dialog is larger than the area.
        placed.moveLeft(qMax(inside.left(), qMin(placed.left(), inside.left() + inside.width() - placed.width())));
        placed.moveTop(qMax(inside.top(), qMin(placed.top(), inside.top() + inside.height() - placed.height())));
        // The geometry is set only when the dialog actually has to move.
        if (placed != geometry())
            setGeometry(placed);
    }
};

}  // namespace

ImagePicker::ImagePicker(Source source, bool allowsEditing, QObject *context, Done done)
    : m_source(source),
      m_allowsEditing(allowsEditing),
      m_hasContext(context != nullptr),
      m_context(context),
      m_done(std::move(done))
{
    setObjectName(QStringLiteral("imagePicker"));
}

bool ImagePicker::isSourceTypeAvailable(Source source)
{
    if (source == Source::PhotoLibrary)
        return true;
    // A test override, when set, decides camera availability without touching the camera module.
    if (g_cameraForTests)
        return *g_cameraForTests;
    // The camera module is loaded here, the first time a camera is asked for.
    return CameraModule::hasCamera();
}

ImagePicker *ImagePicker::present(Source source, bool allowsEditing, QObject *context, Done done)
{
    if (!isSourceTypeAvailable(source))
        return nullptr;
    // Opening a picker while another is still open cancels the older one first, so its callback
    // gets a null image before the new picker becomes current.
    if (g_current && !g_current->m_finished)
        g_current->cancel();
    // The picker owns itself: finish() schedules its deletion, so the returned pointer is only
    // good until the picker has answered.
    auto *picker = new ImagePicker(source, allowsEditing, context, std::move(done));
    g_current = picker;
    if (!g_scripted && source == Source::PhotoLibrary)
        picker->openLibraryDialog();
    else if (!g_scripted)
        picker->openCameraSheet();
    return picker;
}

ImagePicker *ImagePicker::current()
{
    // A finished picker may still exist until its deferred deletion, so it is reported as none.
    return g_current && !g_current->m_finished ? g_current.data() : nullptr;
}

void ImagePicker::openLibraryDialog()
{
    // The dialog deletes itself when closed. The picker is held through a QPointer, so a choice
    // that arrives after the picker is gone is ignored.
    QFileDialog *dialog = createPictureDialog(AppWindow::keyWindow(), QString());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ImagePicker> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &file) {
        if (!self)
            return;
        // A file that cannot be decoded into a picture ends the pick as a cancel rather than
        // leaving the picker open.
        const QImage picture = pictures::decodeFile(file);
        if (picture.isNull())
            self->cancel();
        else
            self->deliver(picture);
    });
    // Cancelling or closing the dialog answers with a null image.
    connect(dialog, &QFileDialog::rejected, this, [self]() {
        if (self)
            self->cancel();
    });
    dialog->open();
}

void ImagePicker::openCameraSheet()
{
    auto *sheet = new CameraSheet(AppWindow::keyWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet is remembered so deliver() and finish() can close it; the QPointer becomes null if
    // the sheet is deleted first.
    m_cameraSheet = sheet;
    QPointer<ImagePicker> self(this);
    QPointer<CameraSheet> sheetGuard(sheet);
    CameraViewOptions options;
    options.fillsView = false;
    // Each captured shot goes through deliver(), which saves it and closes the sheet, or leaves
    // the sheet open if saving fails.
    options.captured = [self](const QImage &picture) {
        if (self)
            self->deliver(picture);
    };
    // A camera failure only shows a hint, with the fixed text when no reason is given; the picker
    // stays open until the student closes the sheet.
    options.failed = [sheetGuard](const QString &reason) {
        if (sheetGuard)
            sheetGuard->showHint(reason.isEmpty() ? QStringLiteral("无法调用相机!") : reason);
    };
    CameraModuleInterface *module = CameraModule::instance();
    // No camera module gives a null view, which setView() turns into a disabled take button and
    // the hint.
    sheet->setView(module ? module->createView(sheet->frame(), std::move(options)) : nullptr);
    connect(sheet->takeButton(), &QPushButton::clicked, sheet, [sheet]() { sheet->take(); });
    // Closing the sheet (取消, the window's close) cancels, unless the shot was taken.
    connect(sheet, &QDialog::rejected, this, [self]() {
        if (self)
            self->cancel();
    });
    sheet->open();
}

bool ImagePicker::deliver(const QImage &picture)
{
    // A finished picker or a null picture is refused, so late shots and repeated deliveries change
    // nothing.
    if (m_finished || picture.isNull())
        return false;
    if (m_source == Source::Camera && !saveToPhotoAlbum(picture))
        return false;  // the shot is dropped; the camera stays open
    if (m_cameraSheet) {
        // The shot is taken: the camera closes before the crop editor opens.
        QDialog *sheet = m_cameraSheet;
        // The pointer is cleared before accepting so finish() does not close the sheet again.
        // Accepting emits accepted, not rejected, so the sheet's cancel handler does not run.
        m_cameraSheet.clear();
        sheet->accept();
    }
    if (!m_allowsEditing) {
        finish(picture);
        return true;
    }
    if (g_scripted) {
        finish(picture.copy(centredSquare(picture.size())));
        return true;
    }
    edit(picture);
    return true;
}

void ImagePicker::edit(const QImage &picture)
{
    // The crop editor is a plain dialog built here that deletes itself when closed; nothing is
    // answered until the student chooses or cancels.
    auto *dialog = new QDialog(AppWindow::keyWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("imageCropDialog"));
    auto *layout = new QVBoxLayout(dialog);
    auto *view = new SquareCropView(picture, dialog);
    layout->addWidget(view, 1);
    auto *buttons = new QHBoxLayout;
    auto *cancelButton = new QPushButton(QStringLiteral("取消"), dialog);
    auto *chooseButton = new QPushButton(QStringLiteral("选取"), dialog);
    chooseButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(chooseButton);
    layout->addLayout(buttons);
    QPointer<ImagePicker> self(this);
    connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(chooseButton, &QPushButton::clicked, dialog, [dialog, view, picture, self]() {
        // The crop is read from the view before the dialog is accepted and closed.
        const QImage cropped = picture.copy(view->cropRect());
        dialog->accept();
        if (self)
            self->finish(cropped);
    });
    // The cancel button, the window's close and Escape all reject, which answers with a null
    // image.
    connect(dialog, &QDialog::rejected, this, [self]() {
        if (self)
            self->cancel();
    });
    dialog->resize(400, 460);
    dialog->open();
}

void ImagePicker::cancel()
{
    // Cancelling is finishing with a null image.
    finish(QImage());
}

void ImagePicker::finish(const QImage &image)
{
    // Only the first call does anything; later deliveries, cancels and the rejects caused by
    // closing dialogs return here.
    if (m_finished)
        return;
    m_finished = true;
    if (m_cameraSheet) {
        // Cancelled from elsewhere (another picker opened): the camera closes too.
        QDialog *sheet = m_cameraSheet;
        m_cameraSheet.clear();
        // m_finished is already set, so a cancel triggered by this close returns at once.
        sheet->close();
    }
    // The callback is moved out so it runs at most once and is not kept alive by the picker.
    Done done = std::move(m_done);
    // Without a context the answer is always given; with one, only while the context still exists.
    const bool alive = !m_hasContext || m_context;
    emit finished();
    // Deletion is deferred, so the picker stays valid while finished() handlers and the callback
    // run, even if the callback presents a new picker.
    deleteLater();
    if (done && alive)
        done(image);
}

bool ImagePicker::saveToPhotoAlbum(const QImage &image, QString *savedPath)
{
    if (image.isNull())
        return false;
    const QString folder = photoAlbumPath();
    // An empty album path, or a folder that cannot be created, fails before any file is written.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // The file name comes from the current time to the millisecond. If that file exists a counter
    // is added, IMG_<stamp>_1.png, then _2, until a free name is found.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.png").arg(stamp));
    for (int n = 1; QFile::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("IMG_%1_%2.png").arg(stamp).arg(n));
    if (!image.save(path, "PNG"))
        return false;
    if (savedPath)
        *savedPath = path;
    return true;
}

QString ImagePicker::photoAlbumPath()
{
    // A non-empty override wins; otherwise the system Pictures folder is used, which
    // QStandardPaths returns empty where it cannot be determined.
    if (!g_albumPath.isEmpty())
        return g_albumPath;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString ImagePicker::pictureNameFilter()
{
    QStringList patterns;
    // Example: formats png and jpg give the fixed label followed by (*.png *.jpg), joined with
    // spaces in the order Qt reports the formats.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QFileDialog *ImagePicker::createPictureDialog(QWidget *parent, const QString &caption)
{
    // The dialog is given a folder that exists: given a missing one it would take
    // the path's last part for a file name and show it in the name field. The album
    // folder is made when the first picture is saved there, not by looking into it.
    const QString album = photoAlbumPath();
    const QString folder = !album.isEmpty() && QFileInfo(album).isDir() ? album : QDir::homePath();
    // The caller owns the returned dialog, which is not yet shown.
    return new PictureDialog(parent, caption, folder);
}

void ImagePicker::setPhotoAlbumPath(const QString &path)
{
    g_albumPath = path;
}

QRect ImagePicker::centredSquare(const QSize &size)
{
    // Example: 1200×800 gives side 800 at (200, 0); 5×4 gives side 4 at (0, 0), with the odd pixel
    // left over on the right. An empty size gives an empty rect.
    const int side = qMin(size.width(), size.height());
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

void ImagePicker::setScripted(bool scripted)
{
    g_scripted = scripted;
}

bool ImagePicker::isScripted()
{
    return g_scripted;
}

void ImagePicker::setCameraAvailableForTests(std::optional<bool> available)
{
    // An empty optional hands availability back to the camera module's answer.
    g_cameraForTests = available;
}
