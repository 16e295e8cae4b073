// The items of the source-file disposal and of the automatic listing mode
// (window/source_disposal.h, window/auto_listing.h), wired to the menu, and the
// folder picker they borrow from the download-destination dialog.
#include <QAction>

#include "window/fm_mein.h"
#include "dialogs/tfm_down.h"

namespace kirrow::app {

void TFmMein::BuildOptionFolders() {
    FolderPicker pick = [this](const QString& caption, QString& folder) {
        return RunFolderPicker(caption, folder);
    };
    Disposal = std::make_unique<SourceDisposal>(SourceDisposal::Items{N13, Delete1, GoTo1, N23}, pick);
    AutoList = std::make_unique<AutoListing>(AutoListing::Items{N17, N9, N18, N21}, pick);
}

// The picker BD1 under a caption of its own; it keeps the root the download
// dialog gave it.
bool TFmMein::RunFolderPicker(const QString& caption, QString& folder) {
    return FmDown->PickFolder(caption, folder, Save1.file_name);
}

}  // namespace kirrow::app
