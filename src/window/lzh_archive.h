// The compressed save's archiver: whether one was found at start (the
// command is enabled only then), and the packing of a saved text file into
// the LZH archive of the same name beside it, through the platform.
#pragma once

#include <QString>

namespace kirrow::platform {
class Platform;
}

namespace kirrow::app {

class LzhArchive {
public:
    explicit LzhArchive(platform::Platform& platform) : platform_(platform) {}

    // Looks for the archiver; ArchiverPresent keeps the answer for the run.
    void Detect();
    bool ArchiverPresent() const { return present_; }

    // The archive of `file`: its name with ".lzh" for its extension. Throws
    // IoError when that is the file itself, which could not be kept beside it.
    static QString ArchiveOf(const QString& file);
    // Packs `file` into `archive` (made or updated); throws IoError when the
    // archiver cannot start or reports a failure, with its report.
    void Pack(const QString& archive, const QString& file);

private:
    platform::Platform& platform_;
    bool present_ = false;
};

}  // namespace kirrow::app
