/*
 * Chooses the program's folder from the places it is given, creating it on the two branches where
 * it may not exist yet.
 */
#include "rules/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kirrow::app {

namespace {

QString Made(const QString& folder) {
    QDir().mkpath(folder);
    return QDir::cleanPath(QDir(folder).absolutePath());
}

}  // namespace

QString ProgramFolderOf(const FolderPlaces& places) {
    if (!places.kirrow_home.isEmpty()) return Made(places.kirrow_home);
    if (!places.exe_dir.isEmpty() &&
        QFileInfo(QDir(places.exe_dir).filePath(QStringLiteral("kirrow.ini"))).isFile()) {
        // Nothing is created here, since the ini file just found proves that the folder exists.
        return QDir::cleanPath(places.exe_dir);
    }
    QString config = places.xdg_config_home;
    // A relative value would move with the working directory, so it counts as unset: home /home/u
    // gives /home/u/.config/kirrow.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = places.home + QStringLiteral("/.config");
    return Made(config + QStringLiteral("/kirrow"));
}

QString ProgramFolder() {
    return ProgramFolderOf({qEnvironmentVariable("KIRROW_HOME"), QCoreApplication::applicationDirPath(),
                            qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()});
}

}  // namespace kirrow::app
