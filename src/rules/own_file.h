// The program's own files beside it: the settings, the control file and the
// conversion log. They are read and written only as regular files (a FIFO or
// a device there could block the start or a command), and written through a
// link only when it leads to a regular file inside the program folder (the
// folder the link lies in) or the user's home.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace kirrow::platform {

// The largest settings or control file read; a larger one is left alone.
inline constexpr qint64 kOwnFileLimit = qint64{16} << 20;

struct OwnFileBytes {
    std::optional<QByteArray> data;  // nullopt: missing, unreadable, no regular file, too large
    bool too_large = false;          // larger than kOwnFileLimit: neither read nor to be replaced
};

// The bytes of the file, read only when it is a regular file of at most
// kOwnFileLimit bytes.
OwnFileBytes ReadRegularFile(const QString& path);

// Whether `path` may be replaced by a new file, or written: it is missing, a
// regular file, or a link whose final target is an existing regular file
// inside the link's folder or the user's home.
bool MayWriteOwnFile(const QString& path);

// Appends the bytes to the file, created when missing. False when the file
// (or a link's target) is no regular file (a FIFO, a folder), when it is a
// link that MayWriteOwnFile refuses, or when opening or any write fails.
bool AppendToOwnFile(const QString& path, std::string_view bytes);

}  // namespace kirrow::platform
