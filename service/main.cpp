// plok-service: the demo stand-in service.
#include "DemoService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plok demo service"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the demo data."),
                                  QStringLiteral("dir"), QStringLiteral(PLOK_DEMO_DIR));
    parser.addOptions({portOption, dataOption});
    parser.process(app);

    DemoService service(QDir(parser.value(dataOption)).absolutePath());
    const quint16 port = service.listen(QHostAddress::LocalHost, quint16(parser.value(portOption).toUInt()));
    if (port == 0) {
        qCritical("plok-service: cannot listen on port %s", qPrintable(parser.value(portOption)));
        return 1;
    }
    // The run script reads this line to learn the port.
    printf("plok-service listening on %s\n", qPrintable(service.baseUrl()));
    fflush(stdout);
    return app.exec();
}
