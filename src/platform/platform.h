// What the window needs from the desktop: message boxes, file dialogs, the
// modal run of its own dialogs, the busy cursor, raising the window, handing
// a file to its default program, the clipboard and the archiver.
// QtPlatform talks to the real desktop; ScriptedPlatform answers from a script
// for the tests.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/archiver.h"

class QDialog;
class QWidget;

namespace kirrow::platform {

class Clipboard;

// A notice has no kind: no icon, the program's title as caption, OK only.
enum class MsgKind { Notice, Warning, Error, Information, Confirmation };

enum Button : int { kYes = 1, kNo = 2, kOk = 4, kCancel = 8 };
using Buttons = int;

enum class Answer { Yes, No, Ok, Cancel };

struct Message {
    QString text;
    QString caption;
    MsgKind kind = MsgKind::Notice;
    Buttons buttons = kOk;
    QPoint pos;                     // top-left corner of the box on the screen
    bool centre_on_screen = false;  // the dialogs' notices: pos is not used
};

// The caption of a plain notice: the program's title.
inline const QString kNoticeCaption = QStringLiteral("Kirrow");

// The caption a box of this kind carries ("警告", "ｴﾗｰ", "情報", "確認").
QString KindCaption(MsgKind kind);
// The text of a button as the user sees it.
QString ButtonText(Button button);

// State of an open or save dialog that lives on between runs, as the form's
// dialog components keep it.
struct FileDialogState {
    QString filter;        // "name|patterns|name|patterns..." (patterns split by ";")
    int filter_index = 1;  // 1-based type index
    QString default_ext;   // without the dot
    QString initial_dir;
    QString file_name;  // the proposed (save) or first chosen (open) name
    QStringList files;  // open dialog: every chosen name, in the dialog's order
    bool multi_select = false;
    bool overwrite_prompt = false;
};

// Runs when the user picks another type in the save dialog; it may change the
// state's default_ext and file_name, which the dialog then shows.
using TypeChangeFn = std::function<void(FileDialogState&)>;

class Platform {
public:
    virtual ~Platform() = default;

    virtual Answer ShowMessage(QWidget* parent, const Message& message) = 0;
    // True when confirmed; the state then holds the chosen name(s) and type.
    virtual bool RunOpenDialog(QWidget* parent, FileDialogState& state) = 0;
    virtual bool RunSaveDialog(QWidget* parent, FileDialogState& state,
                               const TypeChangeFn& on_type_change) = 0;
    // Nested calls count: the normal cursor comes back with the last "off".
    virtual void SetBusy(bool on) = 0;
    virtual void BringToFront(QWidget* window) = 0;
    // Hands the file to the desktop's default program for its type; false when
    // the desktop has no program for it.
    virtual bool OpenWithDefault(const QString& path, const QString& work_dir) = 0;
    // The system clipboard and its change watch (clipboard.cpp).
    virtual Clipboard& SystemClipboard();
    // Shows a dialog of the program's own modally; returns its result
    // (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog* dialog) = 0;
    // The outside LZH archiver (archiver.h): whether it is installed, and
    // packing one file into an archive.
    virtual bool ArchiverAvailable();
    virtual PackResult PackLzh(const QString& archive, const QString& file);
};

// The busy cursor for the life of a scope, also when an exception leaves it.
class BusyScope {
public:
    explicit BusyScope(Platform& platform) : platform_(platform) { platform_.SetBusy(true); }
    ~BusyScope() { platform_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Platform& platform_;
};

// A dialog's frame: title and close box, no minimise or maximise buttons.
void SetDialogFrame(QWidget* dialog);

// The form's "name|patterns|..." filter as Qt name filters ("name (*.a *.b)").
QStringList QtNameFilters(const QString& filter);

}  // namespace kirrow::platform
