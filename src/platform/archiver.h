// The outside LZH archiver: the jlha command, started with an argument list
// (no shell).
#pragma once

#include <QString>

namespace kirrow::platform {

// Whether the archiver command is on the search path.
bool ArchiverAvailable();

struct PackResult {
    bool started = false;  // the archiver could be run at all
    bool packed = false;   // the archive now holds the file
    QString report;        // what the archiver said when it failed
};

// Packs `file` into the LZH archive `archive` under its bare file name:
// creates the archive, or adds the file to it, replacing an older copy of
// the same name. The archiver works on copies in a private folder beside the
// archive, and the finished archive is renamed into place, so a failure
// leaves the old archive whole and no other file beside it is touched.
PackResult PackLzh(const QString& archive, const QString& file);

}  // namespace kirrow::platform
