#include "platform/qt_platform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

#include <vector>

namespace kirrow::platform {
namespace {

QMessageBox::Icon IconOf(MsgKind kind) {
    switch (kind) {
        case MsgKind::Warning:
            return QMessageBox::Warning;
        case MsgKind::Error:
            return QMessageBox::Critical;
        case MsgKind::Information:
            return QMessageBox::Information;
        case MsgKind::Confirmation:
            return QMessageBox::Question;
        case MsgKind::Notice:
            break;
    }
    return QMessageBox::NoIcon;
}

void PrepareDialog(QFileDialog& dialog, const FileDialogState& state) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The type names already list their patterns: shown once, as named.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    SetDialogFrame(&dialog);
    QStringList filters = QtNameFilters(state.filter);
    dialog.setNameFilters(filters);
    int index = state.filter_index - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    if (!state.initial_dir.isEmpty()) dialog.setDirectory(state.initial_dir);
    dialog.setDefaultSuffix(state.default_ext);
    // The detail columns as wide as their text (sizes, dates), the name
    // taking the rest.
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// What a quick helper program prints, trimmed; empty when it fails.
QString Output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Whether the desktop names a program for the file's type; true when that
// cannot be told (no xdg-mime, a type it does not know).
bool HasDefaultApplication(const QString& path) {
    const QString mime = QStringLiteral("xdg-mime");
    if (QStandardPaths::findExecutable(mime).isEmpty()) return true;
    QString type = Output(mime, {QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (type.isEmpty()) return true;
    return !Output(mime, {QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

// The 1-based type index; the type list shows the names without details.
int IndexOf(const QFileDialog& dialog) {
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        return types->currentIndex() + 1;
    }
    return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}

}  // namespace

Answer QtPlatform::ShowMessage(QWidget* parent, const Message& message) {
    QMessageBox box(IconOf(message.kind), message.caption, message.text, QMessageBox::NoButton, parent);
    SetDialogFrame(&box);
    struct Choice {
        Button button;
        QMessageBox::ButtonRole role;
        Answer answer;
    };
    const Choice choices[] = {{kYes, QMessageBox::YesRole, Answer::Yes},
                              {kNo, QMessageBox::NoRole, Answer::No},
                              {kOk, QMessageBox::AcceptRole, Answer::Ok},
                              {kCancel, QMessageBox::RejectRole, Answer::Cancel}};
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    for (const auto& c : choices) {
        if (message.buttons & c.button) {
            QPushButton* b = box.addButton(ButtonText(c.button), c.role);
            made.emplace_back(b, c.answer);
        }
    }
    if (!made.empty()) box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    // Closing the box by its close button answers like its last button.
    if (!made.empty()) box.setEscapeButton(made.back().first);
    if (message.centre_on_screen) {
        box.adjustSize();
        box.move(box.screen()->availableGeometry().center() - box.rect().center());
    } else {
        box.move(message.pos);
    }
    box.exec();
    for (const auto& [b, answer] : made) {
        if (box.clickedButton() == b) return answer;
    }
    return made.empty() ? Answer::Ok : made.back().second;
}

bool QtPlatform::RunOpenDialog(QWidget* parent, FileDialogState& state) {
    QFileDialog dialog(parent);
    PrepareDialog(dialog, state);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(state.multi_select ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Cancel returns before the state is touched, so the earlier names and type remain.
    if (dialog.exec() != QDialog::Accepted) return false;
    state.files = dialog.selectedFiles();
    if (state.files.isEmpty()) return false;
    // Callers that want one file can read file_name whether or not several were allowed.
    state.file_name = state.files.front();
    state.filter_index = IndexOf(dialog);
    return true;
}

bool QtPlatform::RunSaveDialog(QWidget* parent, FileDialogState& state, const TypeChangeFn& on_type_change) {
    QFileDialog dialog(parent);
    PrepareDialog(dialog, state);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The Qt option is the negative of the state's flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !state.overwrite_prompt);
    QFileInfo proposed(state.file_name);
    if (!state.file_name.isEmpty()) {
        // A bare name opens in the initial folder.
        if (state.file_name.contains(QLatin1Char('/')) && proposed.dir().exists()) {
            dialog.setDirectory(proposed.absolutePath());
        }
        // The folder has been set above, so just the name is passed on; a path whose folder is
        // gone is offered by name in the initial folder.
        dialog.selectFile(proposed.fileName());
    }
    // Runs inside exec below, while the captured dialog, state and callback are still alive. What
    // it writes to the state stays there even when the dialog is cancelled afterwards.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString&) {
        // Set before the callback, which can then read the new type from the state; the suffix and
        // name it may have changed are shown afterwards.
        state.filter_index = IndexOf(dialog);
        if (!on_type_change) return;
        on_type_change(state);
        dialog.setDefaultSuffix(state.default_ext);
        dialog.selectFile(QFileInfo(state.file_name).fileName());
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    state.file_name = chosen.front();
    state.filter_index = IndexOf(dialog);
    // Keeps the index valid for the next run when the selected filter was not found and IndexOf
    // gave 0.
    if (state.filter_index < 1) state.filter_index = 1;
    return true;
}

void QtPlatform::SetBusy(bool on) {
    if (on) {
        // The override cursor is pushed on the step from 0 to 1 and popped on the step from 1 to
        // 0, so Qt's cursor stack holds at most one entry from here. An "off" without an "on" is
        // ignored and cannot pop a cursor set elsewhere.
        if (busy_depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_depth_ > 0 && --busy_depth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtPlatform::BringToFront(QWidget* window) {
    if (!window) return;
    // A minimized window has to be restored first, since raising it does not bring it back.
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

int QtPlatform::RunModal(QDialog* dialog) { return dialog->exec(); }

bool QtPlatform::OpenWithDefault(const QString& path, const QString& work_dir) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
    if (!HasDefaultApplication(path)) return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path}, work_dir);
}

}  // namespace kirrow::platform
