/*
 * Reads, checks and appends to files whose path may turn out to be a link, a FIFO or a device.
 * Writers classify the path with StateOf, which looks at the entry itself and then at a link's
 * target; reading skips this and judges the opened descriptor. As the entry can change between
 * look and open, the append checks the descriptor again before it writes.
 */
#include "rules/own_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kirrow::platform {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

enum class Kind { Missing, Regular, AllowedLink, RefusedLink, Other };

struct State {
    Kind kind = Kind::Missing;
    QString target;  // the link's final target, for AllowedLink
};

// Compares text, so both paths must be canonical. The added slash keeps "/home/ab/x" out of
// "/home/a"; an empty folder would otherwise match every absolute path.
bool Inside(const QString& path, const QString& folder) {
    if (folder.isEmpty() || folder == QLatin1String("/")) return false;
    return path.startsWith(folder + u'/');
}

// What is at `path`, and for a link whether the program may follow it.
State StateOf(const QString& path) {
    QByteArray native = Native(path);
    struct stat st {};
    // Any other failure is left to the open, which reports it.
    if (::lstat(native.constData(), &st) != 0) return {errno == ENOENT ? Kind::Missing : Kind::Regular, {}};
    if (!S_ISLNK(st.st_mode)) return {S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other, {}};
    QString target = QFileInfo(path).canonicalFilePath();
    // The target is empty for a dangling link. From here on st describes the target, no longer the
    // link.
    if (target.isEmpty() || ::stat(Native(target).constData(), &st) != 0) return {Kind::RefusedLink, {}};
    if (!S_ISREG(st.st_mode)) return {Kind::Other, {}};
    // Resolved like the target; a folder that is itself reached through a link would not match
    // otherwise.
    QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    bool allowed = Inside(target, folder) || Inside(target, home);
    return {allowed ? Kind::AllowedLink : Kind::RefusedLink, target};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take fewer bytes than asked, so the loop goes on with the rest.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

OwnFileBytes ReadRegularFile(const QString& path) {
    OwnFileBytes result;
    int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return result;
    struct stat st {};
    // Asks the descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return result;
    }
    result.too_large = st.st_size > kOwnFileLimit;
    QByteArray data;
    char buffer[1 << 16];
    // Also a file that grows while it is read stops at the limit.
    while (!result.too_large) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return result;
        }
        if (n == 0) {
            // Set only at end of file: after a read error the caller gets no data rather than a
            // part of it.
            result.data = std::move(data);
            break;
        }
        data.append(buffer, n);
        result.too_large = data.size() > kOwnFileLimit;
    }
    ::close(fd);
    return result;
}

bool MayWriteOwnFile(const QString& path) {
    Kind kind = StateOf(path).kind;
    return kind == Kind::Missing || kind == Kind::Regular || kind == Kind::AllowedLink;
}

bool AppendToOwnFile(const QString& path, std::string_view bytes) {
    State state = StateOf(path);
    // O_NOFOLLOW: a link put in place meanwhile is not followed; O_NONBLOCK:
    // a FIFO put there cannot block the open.
    int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    switch (state.kind) {
        case Kind::Missing:
            // O_EXCL makes this fail when something has appeared at the path since StateOf looked.
            fd = ::open(Native(path).constData(), flags | O_CREAT | O_EXCL, 0666);
            break;
        case Kind::Regular:
            fd = ::open(Native(path).constData(), flags);
            break;
        case Kind::AllowedLink:
            // Opens the resolved target, because O_NOFOLLOW would refuse the link itself.
            fd = ::open(Native(state.target).constData(), flags);
            break;
        case Kind::RefusedLink:
        case Kind::Other:
            return false;
    }
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, bytes);
    // close() comes first in the test so that it runs even when ok is false.
    return ::close(fd) == 0 && ok;
}

}  // namespace kirrow::platform
