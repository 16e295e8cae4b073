/*
 * Names the archive that goes with a text file and has the platform pack the file into it, turning
 * both kinds of failure into exceptions with a text for the user.
 */
#include "window/lzh_archive.h"

#include <QCoreApplication>

#include "rules/local_path.h"
#include "platform/platform.h"
#include "text/errors.h"

namespace kirrow::app {

void LzhArchive::Detect() { present_ = platform_.ArchiverAvailable(); }

QString LzhArchive::ArchiveOf(const QString& file) {
    QString archive = LocalChangeExt(file, QStringLiteral(".lzh"));
    // "a.txt" gives "a.lzh", but "a.lzh" gives itself and is refused.
    if (archive == file) {
        throw WordedError(
            QCoreApplication::translate("kirrow::app::LzhArchive",
                                        "ﾌｧｲﾙ %1 は圧縮ファイルと同じ名前になるため保存できません")
                .arg(file)
                .toStdString());
    }
    return archive;
}

void LzhArchive::Pack(const QString& archive, const QString& file) {
    platform::PackResult result;
    {
        // The inner block ends the busy scope before either throw below.
        platform::BusyScope busy(platform_);
        result = platform_.PackLzh(archive, file);
    }
    // Tested first: the report is used only when the archiver did start.
    if (!result.started)
        throw WordedError(
            QCoreApplication::translate("kirrow::app::LzhArchive", "圧縮プログラム jlha を起動できません")
                .toStdString());
    // What the archiver reports goes to the error box, as its own window would.
    if (!result.packed) throw WordedError(result.report.toStdString());
}

}  // namespace kirrow::app
