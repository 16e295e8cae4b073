/*
 * Adds a file to an LZH archive by running the outside archiver in a temporary folder. The file
 * and any existing archive are put there first, the command works on those, and its result is
 * renamed over the real archive only after it has succeeded. PackLzh blocks until the command
 * ends, and reports failures through PackResult.
 */
#include "platform/archiver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "rules/file_ops.h"

#include <cstdio>
#include <unistd.h>

namespace kirrow::platform {
namespace {

const QString kArchiver = QStringLiteral("jlha");

// Puts the file into the work folder under `name`: a hard link where the
// file system allows one, else a copy with the same time, every write of it
// checked.
bool PlaceCopy(const QString& file, const QString& copy) {
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(copy).constData()) == 0) {
        return true;
    }
    return CopyOver(file, copy);
}

}  // namespace

bool ArchiverAvailable() { return !QStandardPaths::findExecutable(kArchiver).isEmpty(); }

PackResult PackLzh(const QString& archive, const QString& file) {
    PackResult result;
    QFileInfo archive_info(archive);
    QString name = QFileInfo(file).fileName();
    QString archive_name = archive_info.fileName();
    // Both would need the same name in the work folder, as with /a/x.lzh and /b/x.lzh.
    if (name == archive_name) {
        // `started` is set on these early failures too, so that false is left for one case: the
        // command could not be launched.
        result.started = true;
        result.report =
            QCoreApplication::translate("kirrow::platform::Archiver", "%1 は書庫と同じ名前です").arg(archive);
        return result;
    }
    // Beside the archive, so that the final rename stays within one file system. QTemporaryDir
    // removes the folder and its contents on every return.
    QTemporaryDir work(archive_info.absolutePath() + QStringLiteral("/.kirrow-lzh-XXXXXX"));
    if (!work.isValid()) {
        result.started = true;
        result.report = QCoreApplication::translate("kirrow::platform::Archiver", "%1 に書き込めません")
                            .arg(archive_info.absolutePath());
        return result;
    }
    QString work_file = work.filePath(name);
    QString work_archive = work.filePath(archive_name);
    // An existing archive has to be in place before the run, or the command would create a new one
    // without the old members.
    if (!PlaceCopy(file, work_file) || (archive_info.exists() && !CopyOver(archive, work_archive))) {
        result.started = true;
        result.report =
            QCoreApplication::translate("kirrow::platform::Archiver", "%1 に書き込めません").arg(archive);
        return result;
    }

    QProcess process;
    process.setWorkingDirectory(work.path());
    // Error output is merged in, so `said` holds whatever the command printed on either channel.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // "a": add or replace; "y": the name is recorded in Shift-JIS.
    process.start(kArchiver, {QStringLiteral("ay"), archive_name, name});
    if (!process.waitForStarted(-1)) return result;
    result.started = true;
    process.waitForFinished(-1);
    QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    // An exit code counts only after a normal exit, as a crash leaves it without meaning. The file
    // check matters for a new archive; an old one was already copied there.
    bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
              QFileInfo(work_archive).isFile();
    if (!ok) {
        result.report = said.isEmpty()
                            ? QCoreApplication::translate("kirrow::platform::Archiver", "%1 を作成できません")
                                  .arg(archive)
                            : said;
        return result;
    }
    // rename() replaces the old archive in one step, so a reader finds either the old or the new
    // one whole.
    if (std::rename(QFile::encodeName(work_archive).constData(), QFile::encodeName(archive).constData()) !=
        0) {
        result.report =
            QCoreApplication::translate("kirrow::platform::Archiver", "%1 に書き込めません").arg(archive);
        return result;
    }
    result.packed = true;
    return result;
}

}  // namespace kirrow::platform
