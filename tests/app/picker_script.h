// Plays the user on the folder picker: confirms a folder, or cancels.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>

#include "platform/scripted_platform.h"

namespace kirrow::test {

// `caption` receives the picker's caption when it shows.
inline void PickFolder(platform::ScriptedPlatform& platform, const QString& folder,
                       QString* caption = nullptr) {
    platform.dialog_scripts.push_back([folder, caption](QDialog& dialog) {
        if (caption) *caption = dialog.windowTitle();
        auto* picker = qobject_cast<QFileDialog*>(&dialog);
        if (!picker) return int(QDialog::Rejected);
        picker->setDirectory(folder);
        return int(QDialog::Accepted);
    });
}

inline void CancelPicker(platform::ScriptedPlatform& platform, QString* caption = nullptr) {
    platform.dialog_scripts.push_back([caption](QDialog& dialog) {
        if (caption) *caption = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
}

}  // namespace kirrow::test
