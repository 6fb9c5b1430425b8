#pragma once

#include "platform/Screen.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class Button;
class QLabel;

// A camera screen that reads one QR code. The presenting screen creates it with
// create(), sets a completion and presents it; the scanner reports exactly once per
// presentation: the decoded text of the first code read, or nothing when the user
// cancels. It never dismisses itself; the presenting screen dismisses it.
//
// The desktop scanner shows the camera where Qt Multimedia finds one and always
// offers choosing a picture file instead (a code on screen, a saved picture). Tests
// install a factory that makes a scanner they drive themselves.
class QrScanner : public Screen
{
    Q_OBJECT

public:
    using Completion = std::function<void(const std::optional<QString> &text)>;
    using Factory = std::function<QrScanner *()>;

    // A new scanner from the installed factory (the desktop scanner by default).
    static QrScanner *create();
    // Replaces the factory; an empty one restores the desktop scanner.
    static void setFactory(Factory factory);

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    bool hasReported() const { return m_reported; }

    // The text of the first QR code found in the picture; nothing when none is found.
    static std::optional<QString> decode(const QImage &image);

    // Reports a result; only the first report of the scanner reaches the completion.
    void report(const std::optional<QString> &text);

protected:
    explicit QrScanner(QWidget *parent = nullptr);

private:
    Completion m_completion;
    bool m_reported = false;
};

// The desktop scanner: a dark sheet with a viewfinder, "取消" and "选择图片".
class DesktopQrScanner final : public QrScanner
{
    Q_OBJECT

public:
    explicit DesktopQrScanner(QWidget *parent = nullptr);
    ~DesktopQrScanner() override;

    // Whether the scanner looks for a camera at all (off: the picture choice only).
    static void setCameraEnabled(bool enabled);
    // How a picture file is chosen (default: a file dialog on the Pictures folder);
    // the empty text means none was chosen.
    using PictureChooser = std::function<QString(QWidget *parent)>;
    static void setPictureChooser(PictureChooser chooser);

    // Decodes the picture file; reports its code, or shows a hint when it has none.
    void scanPicture(const QString &path);
    bool hasCamera() const;
    QString hintText() const;

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void choosePicture();
    void startCamera();
    void stopCamera();

    class Camera;
    Camera *m_camera = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_viewfinder = nullptr;
};
