#pragma once

#include <QString>

// Where the app keeps its files.
namespace Paths {

// The app's private data folder (QStandardPaths' app data location).
QString appData();
// The Documents folder inside it; created when missing.
QString documents();
// A bundled resource file by name and type ("address", "db"): looked up in the
// resource folder next to the executable ("<exe dir>/resources"), or in the folder
// named by PLOK_RESOURCE_DIR, or in the one set by setResourceDir().
QString resource(const QString &name, const QString &type);
void setResourceDir(const QString &dir);

}  // namespace Paths
