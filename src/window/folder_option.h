// A folder an option keeps (the move folder, the automatic-run folder),
// chosen through the folder picker the window lends.
#pragma once

#include <QString>

#include <functional>

#include "rules/blank_trim.h"
#include "rules/local_path.h"

namespace kirrow::app {

// Shows the picker under `caption`; true when a folder was confirmed, which
// is then in `folder`.
using FolderPicker = std::function<bool(const QString& caption, QString& folder)>;

// A confirmed folder goes into `kept`, blanks trimmed and ending in "/";
// a cancel keeps the old one. True when one was confirmed.
inline bool ChooseKeptFolder(const FolderPicker& pick, const QString& caption, QString& kept) {
    QString folder;
    if (!pick(caption, folder)) return false;
    kept = WithSlash(TrimBlanks(folder));
    return true;
}

}  // namespace kirrow::app
