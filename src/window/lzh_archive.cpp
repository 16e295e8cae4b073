#include "window/lzh_archive.h"

#include "rules/local_path.h"
#include "platform/platform.h"
#include "text/errors.h"

namespace kirrow::app {

void LzhArchive::Detect() { present_ = platform_.ArchiverAvailable(); }

QString LzhArchive::ArchiveOf(const QString& file) {
    QString archive = LocalChangeExt(file, QStringLiteral(".lzh"));
    if (archive == file) {
        throw IoError(("ﾌｧｲﾙ " + file + " は圧縮ファイルと同じ名前になるため保存できません").toStdString());
    }
    return archive;
}

void LzhArchive::Pack(const QString& archive, const QString& file) {
    platform::PackResult result;
    {
        platform::BusyScope busy(platform_);
        result = platform_.PackLzh(archive, file);
    }
    if (!result.started) throw IoError("圧縮プログラム jlha を起動できません");
    // What the archiver reports goes to the error box, as its own window would.
    if (!result.packed) throw IoError(result.report.toStdString());
}

}  // namespace kirrow::app
