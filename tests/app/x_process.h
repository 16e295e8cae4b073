// Runs a program beside an X test (xdotool, the X tools), keeping this
// process's event loop going meanwhile: the window must answer the display
// and the window manager while the program works.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace kirrow::test {

// The program's exit code; -1 when it did not start or end in `timeout_ms`.
// Its output goes to `out` when given, else it passes through.
inline int RunProgram(const QString& program, const QStringList& args, QString* out = nullptr,
                      int timeout_ms = 40000) {
    QProcess p;
    p.setProcessChannelMode(out ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    p.start(program, args);
    if (!p.waitForStarted(5000)) return -1;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < timeout_ms) QTest::qWait(20);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
}

}  // namespace kirrow::test
