/*
 * Takes paths apart and joins them as plain text, without asking the file system.
 */
#include "rules/local_path.h"

namespace kirrow::app {

QString LocalFileExt(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
    qsizetype dot = path.lastIndexOf(u'.');
    // In "/a.b/c" the dot (2) lies before the last slash (4), so there is no extension; with
    // neither present both are -1.
    return dot > slash ? path.mid(dot) : QString();
}

QString LocalChangeExt(const QString& path, const QString& ext) {
    return path.left(path.size() - LocalFileExt(path).size()) + ext;
}

QString LocalDirOf(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return {};
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

// Without a "/" the index is -1, and the whole path is the name.
QString LocalNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}  // namespace kirrow::app
