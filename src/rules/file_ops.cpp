#include "rules/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kirrow::platform {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

bool CopyOver(const QString& source, const QString& target) {
    QByteArray from = Native(source);
    int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    QByteArray temp = Native(QFileInfo(target).absolutePath()) + "/.kirrow-move-XXXXXX";
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
        if (!ok) break;
    }
    ::close(in);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::futimens(out, times) == 0;
    ok = ::close(out) == 0 && ok;
    QByteArray to = Native(target);
    if (!ok || ::rename(temp.constData(), to.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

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

bool SyncToDisk(QFileDevice& file) { return file.flush() && ::fdatasync(file.handle()) == 0; }

bool CommitSaveFile(QSaveFile& file) {
    // Qt writes a small file only when it is closed, and its commit() then
    // renames the file into place even when that last write failed.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace kirrow::platform
