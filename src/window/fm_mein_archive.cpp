// The compressed save: the source pane written as a text file and packed
// into an LZH archive of the same name beside it.
#include <QAction>
#include <QPlainTextEdit>

#include "window/fm_mein.h"
#include "rules/local_path.h"
#include "text/errors.h"

namespace kirrow::app {

void TFmMein::mnArchClick() {
    if (!RunSaveDialog()) return;
    QString fn = Save1.file_name;
    QString archive = LocalChangeExt(fn, QStringLiteral(".lzh"));
    if (archive == fn) {
        // The text file would overwrite the archive, or the reverse.
        throw IoError(("ﾌｧｲﾙ " + fn + " は圧縮ファイルと同じ名前になるため保存できません").toStdString());
    }
    bool modified = SourceModified();
    if (!SaveDocument()) return;
    Btext->document()->setModified(modified);

    platform::PackResult result;
    {
        platform::BusyScope busy(platform_);
        result = platform_.PackLzh(archive, fn);
    }
    if (!result.started) {
        throw IoError("圧縮プログラム jlha を起動できません");
    }
    // What the archiver reports goes to the error box, as its own window would.
    if (!result.packed) throw IoError(result.report.toStdString());
}

}  // namespace kirrow::app
