#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

// A progress display over a host view: a dark rounded box in the middle with a
// spinner (or a custom image) and a label. It never takes input, so the screen
// under it stays usable, and it does not dim the screen.
class ProgressHud final : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { Indeterminate, CustomView };

    // Adds a new display to the host, covering it, fading in when animated.
    static ProgressHud *showOn(QWidget *host, bool animated);
    // The display added last to the host (a fading one counts), or nullptr.
    static ProgressHud *topmost(QWidget *host);
    static QList<ProgressHud *> allOn(QWidget *host);

    void setLabelText(const QString &text);
    QString labelText() const { return m_text; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setCustomImage(const QImage &image);
    QImage customImage() const { return m_image; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    void setDimBackground(bool dim) { m_dim = dim; update(); }

    // Fades out (0.3 s when animated) and, when marked so, deletes itself.
    void hide(bool animated);
    // hide() after a delay.
    void hideAfter(qint64 ms, bool animated);
    bool isHiding() const { return m_hiding; }

    static constexpr qint64 fadeMs = 300;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ProgressHud(QWidget *host);
    QRectF boxRect() const;
    void setOpacity(qreal opacity);
    void updateBox();

    QString m_text;
    Mode m_mode = Mode::Indeterminate;
    QImage m_image;
    bool m_removeOnHide = false;
    bool m_dim = false;
    bool m_hiding = false;
    int m_spin = 0;
    qreal m_opacity = 1.0;
};
