// File housekeeping for the source files of a document: delete, and move
// into another folder. Both only report success; callers stay silent.
#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

namespace kirrow::platform {

// Deletes a file (never a folder). False when it is missing or cannot go.
bool RemoveFile(const QString& path);

// Moves a file to `target`, replacing the entry already there (a link there
// is replaced, never written through). Across file systems the file is
// copied to a temporary file beside the target and renamed into place, and
// only then is the source deleted; a failed copy leaves the source and the
// old target untouched. A source and target that are the same file stay.
bool MoveFileReplacing(const QString& source, const QString& target);

// Writes what Qt and the system hold of an open file to the disk; false when
// the disk refuses it.
bool SyncToDisk(QFileDevice& file);

// Puts what is left of the written file on the disk and renames it into
// place. False, with the temporary file removed and the old file whole, when
// any of it fails (a full disk).
bool CommitSaveFile(QSaveFile& file);

// Copies the file's bytes to a new temporary file in the target's folder and
// renames it over the target entry: an existing target is never opened, so a
// link there is replaced, not written through. The copy keeps the source's
// permissions and time. False, with the target as it was, when a read or a
// write fails.
bool CopyOver(const QString& source, const QString& target);

// Whether two paths name the same file (the same clean path, or the same inode).
bool SameFile(const QString& a, const QString& b);

}  // namespace kirrow::platform
