// File-name rules for local (Linux) paths: the document rules with "/" as
// the folder separator. URLs keep the core's rules.
#pragma once

#include <QString>

namespace kirrow::app {

// The extension from the last "." after the last "/", dot included; empty when none.
QString LocalFileExt(const QString& path);
// The path with its extension replaced by `ext` (which carries its own dot).
QString LocalChangeExt(const QString& path, const QString& ext);
// The folder of a path: up to its last "/", without that "/" unless it is the root.
QString LocalDirOf(const QString& path);
// The file name without its folder.
QString LocalNameOf(const QString& path);
// The folder ending in "/" (one is added unless it ends in one).
QString WithSlash(const QString& folder);
// folder + "/" (unless it ends in one) + name.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace kirrow::app
