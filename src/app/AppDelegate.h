#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AppWindow;

// Launch-time setup and the URLs that open the app from outside.
class AppDelegate final : public QObject
{
    Q_OBJECT

public:
    explicit AppDelegate(QObject *parent = nullptr);

    AppWindow *window() const { return m_window; }
    void setWindow(AppWindow *window) { m_window = window; }

    // Launching has finished: white window background and the share kit registered.
    bool didFinishLaunchingWithOptions();
    void registShare();

    // An incoming URL: a "tembrook://" job link (handled 0.5 s later when a student
    // is logged in), or anything else for the payment kit.
    bool openURL(const QString &url);
    // Opens the linked job on the selected tab of the main screen.
    void yanchishow(const QString &url);

    static constexpr const char *scheme = "tembrook://";

private:
    QPointer<AppWindow> m_window;
};
