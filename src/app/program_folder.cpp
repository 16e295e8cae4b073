/*
 * Tries the candidate folders in order and returns the first that fits, creating the environment
 * or configuration folder on the way.
 */
#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace kirrow::app {

QString ProgramFolder() {
    QString home = qEnvironmentVariable("KIRROW_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return QDir::cleanPath(QDir(home).absolutePath());
    }
    QString exe_dir = QCoreApplication::applicationDirPath();
    if (!exe_dir.isEmpty() && ::access(QFile::encodeName(exe_dir).constData(), W_OK) == 0) {
        return QDir::cleanPath(exe_dir);
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask; it would otherwise depend on
    // the current directory.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    QString folder = QDir::cleanPath(config + QStringLiteral("/kirrow"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace kirrow::app
