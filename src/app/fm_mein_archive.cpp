// The compressed save: the source pane written as a text file and packed
// into an LZH archive of the same name beside it. Also the wiring of the
// option, stock and archive commands.
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/fm_mein.h"
#include "app/local_path.h"
#include "platform/archiver.h"
#include "platform/clipboard.h"
#include "text/errors.h"

namespace kirrow::app {

void TFmMein::mnArchClick() {
    if (!RunSaveDialog()) return;
    QString fn = Save1.file_name;
    QString archive = LocalChangeExt(fn, QStringLiteral(".lzh"));
    if (archive == fn) {
        // The text file would overwrite the archive, or the reverse.
        throw IoError(("ﾌｧｲﾙ " + fn + " は圧縮ファイルと同じ名前になるため保存できません")
                          .toStdString());
    }
    bool modified = SourceModified();
    if (!SaveDocument()) return;
    Btext->document()->setModified(modified);

    BusyCursor(true);
    platform::PackResult result = platform::PackLzh(archive, fn);
    BusyCursor(false);
    if (!result.started) {
        throw IoError("圧縮プログラム jlha を起動できません");
    }
    // What the archiver reports goes to the error box, as its own window would.
    if (!result.packed) throw IoError(result.report.toStdString());
}

void TFmMein::ConnectOptionCommands() {
    // Items whose check the handler sets itself: the automatic toggle of a
    // checkable action is undone before the handler runs.
    auto checked_item = [this](QAction* a, std::function<void()> handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            a->setChecked(!a->isChecked());
            Run(handler);
        });
    };
    checked_item(N10, [this] { N10Click(); });
    checked_item(N9, [this] { N9Click(N9); });
    checked_item(N18, [this] { N9Click(N18); });
    checked_item(N17, [this] { N17Click(); });
    checked_item(N13, [this] { N13Click(); });
    checked_item(Delete1, [this] { Delete1Click(); });
    checked_item(GoTo1, [this] { GoTo1Click(); });
    // clipwhath flips its own check mark.
    OnTrigger(N21, [this] { N21Click(); });
    OnTrigger(N23, [this] { N23Click(); });
    OnTrigger(btStokIn, [this] { btStokInClick(); });
    OnTrigger(btStokOut, [this] { btStokOutClick(); });
    OnTrigger(btStokclr, [this] { btStokclrClick(); });
    OnTrigger(mnArch, [this] { mnArchClick(); });
    connect(btFromClip, &QPushButton::clicked, this, [this] { Run([this] { btFromClipClick(); }); });
    connect(&platform_.SystemClipboard(), &platform::Clipboard::Changed, this,
            [this] { Run([this] { NkClipDetector1ClipChange(); }); });
}

}  // namespace kirrow::app
