// The platform layer over the real desktop: Qt message boxes and file
// dialogs, the override cursor, xdg-open.
#pragma once

#include "platform/platform.h"

namespace kirrow::platform {

class QtPlatform : public Platform {
public:
    Answer ShowMessage(QWidget* parent, const Message& message) override;
    bool RunOpenDialog(QWidget* parent, FileDialogState& state) override;
    bool RunSaveDialog(QWidget* parent, FileDialogState& state, const TypeChangeFn& on_type_change) override;
    void SetBusy(bool on) override;
    void BringToFront(QWidget* window) override;
    int RunModal(QDialog* dialog) override;
    bool OpenWithDefault(const QString& path, const QString& work_dir) override;

private:
    int busy_depth_ = 0;
};

}  // namespace kirrow::platform
