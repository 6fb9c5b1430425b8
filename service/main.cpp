// plok-service: the demo stand-in service.
#include "DemoService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    // Qt's command-line parser needs the application object to exist before process() reads the
    // arguments.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plok demo service"));
    parser.addHelpOption();
    // The port is kept as text and converted only at listen time, so a non-number such as "abc"
    // becomes 0 there.
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the demo data."),
                                  QStringLiteral("dir"), QStringLiteral(PLOK_DEMO_DIR));
    QCommandLineOption worldOption(QStringLiteral("world"),
                                   QStringLiteral("File keeping the demo world between runs (empty: none)."),
                                   QStringLiteral("file"));
    QCommandLineOption freshOption(QStringLiteral("fresh"), QStringLiteral("Start from the demo data again."));
    parser.addOptions({portOption, dataOption, worldOption, freshOption});
    parser.process(app);

    // The data folder is resolved against the working directory at start-up, so a relative --data
    // keeps pointing at the same folder later.
    DemoService service(QDir(parser.value(dataOption)).absolutePath());
    // By default the world lives in the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("plok-service"));
    // Giving --world with an empty value leaves world empty, and the service then runs without a
    // world file.
    const QString world = parser.isSet(worldOption)
        ? parser.value(worldOption)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/demo-world.json");
    if (!world.isEmpty()) {
        // The old world is deleted before setWorldFile, so --fresh only has an effect when a world
        // file is in use.
        if (parser.isSet(freshOption))
            QFile::remove(world);
        service.setWorldFile(world);
    }
    // The text messages a student would receive, shown in the terminal.
    QObject::connect(&service, &DemoService::textMessageSent, [](const QString &telephone, const QString &text) {
        fprintf(stderr, "短信 %s: %s\n", qPrintable(telephone), qPrintable(text));
        fflush(stderr);
    });
    // The quint16 cast wraps large numbers, for example 70000 becomes 4464.
    const quint16 port = service.listen(QHostAddress::LocalHost, quint16(parser.value(portOption).toUInt()));
    // A returned port of 0 means listening failed.
    if (port == 0) {
        qCritical("plok-service: cannot listen on port %s", qPrintable(parser.value(portOption)));
        return 1;
    }
    // The run script reads this line to learn the port.
    printf("plok-service listening on %s\n", qPrintable(service.baseUrl()));
    // stdout is buffered when it is a pipe, so flushing lets the script read the line at once.
    fflush(stdout);
    return app.exec();
}
