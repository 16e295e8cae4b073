// Plays the user on the folder picker BD1: confirms a folder, or cancels.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>

#include "platform/folder_picker.h"
#include "platform/scripted_platform.h"

namespace kirrow::test {

// `caption` receives the picker's caption as it shows.
inline void PickFolder(platform::ScriptedPlatform& platform, const QString& folder,
                       QString* caption = nullptr) {
    platform.modal_scripts.push_back([folder, caption](QDialog* dialog) {
        if (caption) *caption = dialog->windowTitle();
        auto* picker = qobject_cast<platform::FolderPicker*>(dialog);
        if (!picker || !picker->SelectFolder(folder)) return;
        picker->OkButton->click();
    });
}

inline void CancelPicker(platform::ScriptedPlatform& platform, QString* caption = nullptr) {
    platform.modal_scripts.push_back([caption](QDialog* dialog) {
        if (caption) *caption = dialog->windowTitle();
        auto* picker = qobject_cast<platform::FolderPicker*>(dialog);
        if (picker) picker->CancelButton->click();
    });
}

}  // namespace kirrow::test
