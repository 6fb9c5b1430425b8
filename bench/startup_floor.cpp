// The floor of the start-up benchmark: a bare Qt window with one label, built as
// its own executable with nothing else linked. Quits after its first painted
// frame and prints its peak memory.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>

namespace {
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Plok登录"));
    label.resize(414, 736);
    FirstPaint watcher;
    label.installEventFilter(&watcher);
    label.show();
    const int rc = app.exec();
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                std::printf("peak-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
        }
    }
    return rc;
}
