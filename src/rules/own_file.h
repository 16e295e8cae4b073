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

// The bytes of the file; nullopt when it is missing, unreadable or not a
// regular file (then it counts as missing).
std::optional<QByteArray> ReadRegularFile(const QString& path);

// Whether `path` may be replaced by a new file, or written: it is missing, a
// regular file, or a link whose final target is an existing regular file
// inside the link's folder or the user's home.
bool MayWriteOwnFile(const QString& path);

enum class AppendResult { Written, Skipped, Failed };

// Appends the bytes to the file, created when missing. Skipped when the file
// (or a link's target) is no regular file; Failed when it is a link that
// MayWriteOwnFile refuses, or when opening or writing fails.
AppendResult AppendToOwnFile(const QString& path, std::string_view bytes);

}  // namespace kirrow::platform
