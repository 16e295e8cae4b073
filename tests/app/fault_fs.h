// File-system faults for the tests, made so that they hold for root too
// (root ignores permissions): a folder that refuses changes, a file system
// that is full, and a file-size limit.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kirrow::test {

inline QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Whether a new file can be made in the folder right now.
inline bool CanCreateIn(const QString& folder) {
    QByteArray probe = Native(folder + "/.kirrow-probe");
    int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

// Mounts made from here on are seen by this process only, and vanish with it.
// Needs the right to mount (root with CAP_SYS_ADMIN).
inline bool PrivateMounts() {
    static const bool done =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

// Makes a folder refuse new, removed and renamed entries, by the first way
// that works: its permissions, the immutable attribute, or a read-only bind
// mount over it. Undone when the object goes away.
class LockedFolder {
public:
    enum class Way { None, Permissions, Immutable, ReadOnlyMount };

    explicit LockedFolder(const QString& folder) : folder_(folder), path_(Native(folder)) {
        struct stat st {};
        if (::stat(path_.constData(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        if (::chmod(path_.constData(), 0555) == 0 && !CanCreateIn(folder_)) {
            way_ = Way::Permissions;
            return;
        }
        ::chmod(path_.constData(), mode_);
        if (SetImmutable(true) && !CanCreateIn(folder_)) {
            way_ = Way::Immutable;
            return;
        }
        SetImmutable(false);
        if (PrivateMounts() &&
            ::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) == 0) {
            if (::mount(nullptr, path_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) ==
                    0 &&
                !CanCreateIn(folder_)) {
                way_ = Way::ReadOnlyMount;
                return;
            }
            ::umount2(path_.constData(), MNT_DETACH);
        }
    }
    ~LockedFolder() {
        switch (way_) {
            case Way::Permissions:
                ::chmod(path_.constData(), mode_);
                break;
            case Way::Immutable:
                SetImmutable(false);
                break;
            case Way::ReadOnlyMount:
                ::umount2(path_.constData(), MNT_DETACH);
                break;
            case Way::None:
                break;
        }
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    Way way() const { return way_; }
    const char* WayName() const {
        switch (way_) {
            case Way::Permissions:
                return "permissions";
            case Way::Immutable:
                return "the immutable attribute";
            case Way::ReadOnlyMount:
                return "a read-only bind mount";
            case Way::None:
                break;
        }
        return "nothing";
    }
    bool locked() const { return way_ != Way::None; }
    static const char* WhyNot() {
        return "cannot lock a folder here: permissions do not hold for this user, and neither "
               "the immutable attribute nor a read-only bind mount is allowed";
    }

private:
    bool SetImmutable(bool on) {
        int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString folder_;
    QByteArray path_;
    mode_t mode_ = 0755;
    Way way_ = Way::None;
};

// A tmpfs of a few kilobytes on a folder of its own, seen by this process only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes) {
        if (!dir_.isValid() || !PrivateMounts()) return;
        QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ =
            ::mount("kirrow-test", Native(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(Native(dir_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Writes beyond `bytes` fail with EFBIG for as long as the object lives, as
// on a full disk; root is held to it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return set_; }

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool set_ = false;
};

}  // namespace kirrow::test
