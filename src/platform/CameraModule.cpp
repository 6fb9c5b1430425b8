#include "platform/CameraModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

struct ModuleState
{
    QString path;  // empty: next to the executable
    bool looked = false;
    CameraModuleInterface *module = nullptr;
};

ModuleState &state()
{
    static ModuleState s;
    return s;
}

}  // namespace

namespace CameraModule {

QString modulePath()
{
    if (!state().path.isEmpty())
        return state().path;
    // The loader adds the platform's prefix and suffix (plok_camera.so).
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plok_camera"));
}

void setModulePath(const QString &path)
{
    state().path = path;
    state().looked = false;
    state().module = nullptr;
}

void setInstance(CameraModuleInterface *module)
{
    state().looked = module != nullptr;
    state().module = module;
}

CameraModuleInterface *instance()
{
    ModuleState &s = state();
    if (s.looked)
        return s.module;
    s.looked = true;
    // A loaded module stays loaded: views it made may outlive any one screen.
    QPluginLoader loader(modulePath());
    QObject *root = loader.instance();
    if (!root) {
        qInfo("camera: no camera module (%s)", qPrintable(loader.errorString()));
        return nullptr;
    }
    s.module = qobject_cast<CameraModuleInterface *>(root);
    if (!s.module)
        qInfo("camera: %s is not a camera module", qPrintable(loader.fileName()));
    return s.module;
}

bool hasCamera()
{
    CameraModuleInterface *module = instance();
    return module && module->hasCamera();
}

}  // namespace CameraModule
