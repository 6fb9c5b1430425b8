#pragma once

#include <QFileDevice>
#include <QString>

// Where the app keeps its files.
namespace Paths {

// The app's private data folder (QStandardPaths' app data location).
QString appData();
// The Documents folder inside it; created when missing.
QString documents();
// The app's cache folder; created when missing.
QString caches();

// Creates the folder and its missing parents readable by the user only (0700);
// true when the folder exists afterwards.
bool makePrivateFolder(const QString &dir);
// Makes the data folder with everything in it, and the cache folder, readable by
// the user only, when they exist (earlier versions made them readable by everyone).
void securePrivateFolders();
// The permissions of the app's files: read and write for the user only (0600).
constexpr auto privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A bundled resource file by name and type ("address", "db"): looked up in the
// resource folder next to the executable ("<exe dir>/resources"), or in the folder
// named by PLOK_RESOURCE_DIR, or in the one set by setResourceDir().
QString resource(const QString &name, const QString &type);
void setResourceDir(const QString &dir);

}  // namespace Paths
