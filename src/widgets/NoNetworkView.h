#pragma once

#include <QWidget>

#include <functional>

class Button;
class ImageView;
class QLabel;

// The panel a list screen puts over everything below its 64-point top bar when
// the service cannot be reached: a picture and a text chosen by the integer value
// of the request client's code text (1: no network; 2 or 3: no server; anything
// else: neither), and the retry button "点我试试~~". The retry button only calls
// the retry action; the screen repeats its request and removes the panel.
class NoNetworkView final : public QWidget
{
    Q_OBJECT

public:
    // Builds the panel on `host` at (0, 64, host width, host height - 64) and brings
    // it to the front.
    static NoNetworkView *show(QWidget *host, const QString &codeText, std::function<void()> retry);

    Button *retryButton() const { return m_retry; }
    QLabel *label() const { return m_label; }
    ImageView *picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NoNetworkView(QWidget *host, const QString &codeText, std::function<void()> retry);

    Button *m_retry = nullptr;
    QLabel *m_label = nullptr;
    ImageView *m_picture = nullptr;
};
