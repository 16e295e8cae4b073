#include "platform/file_ops.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kirrow::platform {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Copies the file's bytes to a temporary file beside `target` and renames
// it over `target`; the copy keeps the source's permissions and time.
bool CopyOver(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[1 << 16];
    for (;;) {
        qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0 || (n > 0 && out.write(buffer, n) != n)) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
    }
    QDateTime modified = in.fileTime(QFileDevice::FileModificationTime);
    QFileDevice::Permissions permissions = in.permissions();
    if (!out.commit()) return false;
    QFile done(target);
    done.setPermissions(permissions);
    if (done.open(QIODevice::ReadWrite)) {
        done.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return true;
}

}  // namespace

bool RemoveFile(const QString& path) {
    if (path.isEmpty()) return false;
    QByteArray native = Native(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(native.constData()) == 0;
}

bool SameFile(const QString& a, const QString& b) {
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(b).absoluteFilePath())) {
        return true;
    }
    struct stat sa {
    }, sb{};
    return ::stat(Native(a).constData(), &sa) == 0 && ::stat(Native(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool MoveFileReplacing(const QString& source, const QString& target) {
    if (source.isEmpty() || target.isEmpty()) return false;
    QByteArray from = Native(source);
    QByteArray to = Native(target);
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
        return false;
    }
    if (SameFile(source, target)) return false;
    // rename() replaces a file of the same name in one step.
    if (::rename(from.constData(), to.constData()) == 0) return true;
    if (errno != EXDEV || S_ISLNK(st.st_mode)) return false;
    // Across file systems the move copies, then removes the source: a source
    // whose folder refuses the removal is not copied, so a failed move leaves
    // the target folder as it was.
    QByteArray folder = Native(QFileInfo(source).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) return false;
    if (!CopyOver(source, target)) return false;
    ::unlink(from.constData());
    return true;
}

}  // namespace kirrow::platform
