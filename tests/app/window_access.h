// The tests' one way into the main window: its controls and workspace state
// (behind ->) and the few routines and handlers a test calls directly.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QStringList>

#include <memory>

#include "window/fm_mein.h"

namespace kirrow::app {

struct TFmMeinTest {
    TFmMein* w = nullptr;

    TFmMeinParts* operator->() const { return w; }

    Look LookOf(const QWidget* control) const { return w->LookOf(control); }
    QPoint DialogPosition() const { return w->DialogPosition(); }
    QPoint NoticePosition() const { return w->NoticePosition(); }
    void EnableResultPane(bool on) const { w->EnableResultPane(on); }
    void CloseDocument() const { w->CloseDocument(); }
    void SaveUndo() const { w->SaveUndo(); }
    void WriteLog(const QString& message) const { w->WriteLog(message); }
    void HC1SectionClick(int section) const { w->HC1SectionClick(section); }
    void DropDst1FileDrop(const QStringList& paths) const { w->DropDst1FileDrop(paths); }
    void RunAutoListing() const { w->RunAutoListing(); }
    bool Working() const { return w->Working(); }
    // Spins the event loop until no command works; false when one still does.
    bool WaitIdle(int ms = 60000) const {
        QElapsedTimer t;
        t.start();
        while (w->Working() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !w->Working();
    }
};

}  // namespace kirrow::app

namespace kirrow::test {

inline app::TFmMeinTest Ui(app::TFmMein& w) { return {&w}; }
inline app::TFmMeinTest Ui(app::TFmMein* w) { return {w}; }
inline app::TFmMeinTest Ui(const app::TFmMein& w) { return {const_cast<app::TFmMein*>(&w)}; }
inline app::TFmMeinTest Ui(const std::unique_ptr<app::TFmMein>& w) { return {w.get()}; }

}  // namespace kirrow::test
