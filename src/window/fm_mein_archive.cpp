// The compressed save: the source pane written as a text file and packed
// into an LZH archive of the same name beside it (window/lzh_archive.h).
#include <QAction>
#include <QPlainTextEdit>

#include "window/fm_mein.h"

namespace kirrow::app {

void TFmMein::mnArchClick() {
    if (!RunSaveDialog()) return;
    QString fn = Save1.file_name;
    QString archive = LzhArchive::ArchiveOf(fn);
    bool modified = SourceModified();
    if (!SaveDocument()) return;
    // Saved as a file, the modified flag as it was.
    Btext->document()->setModified(modified);
    Archive->Pack(archive, fn);
}

}  // namespace kirrow::app
