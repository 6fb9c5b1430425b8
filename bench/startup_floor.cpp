// The floor of the start-up benchmark: a bare Qt window with one label, built as
// its own executable with nothing but Qt Widgets linked. Its first painted frame
// is seen by the same probe as the app's; it reports and quits there.
#include "platform/FirstFrame.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Plok登录"));
    label.resize(414, 736);
    FirstFrame firstFrame(&label, []() {
        FirstFrame::reportStartup();
        QCoreApplication::quit();
    });
    label.show();
    return app.exec();
}
