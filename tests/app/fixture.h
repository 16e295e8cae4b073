// A window driven through its actions with the scripted platform, in a
// temporary program folder.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <memory>
#include <string>

#include "language/translations.h"
#include "platform/scripted_platform.h"
#include "window/fm_mein.h"
#include "window_access.h"

namespace kirrow::test {

struct Window {
    QTemporaryDir home;
    QTemporaryDir files;
    platform::ScriptedPlatform platform;
    std::unique_ptr<app::TFmMein> w;
    app::TFmMeinTest ui;  // the window's controls and state

    // The window reads `ini` as its ini file (none when empty); by default
    // the conversion log starts off, as the window's own state is before
    // settings.
    explicit Window(const std::string& ini = "[Log]\r\nOnOff=0\r\n") {
        qputenv("KIRROW_HOME", home.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());  // nothing lands in the real home folder
        if (!ini.empty()) {
            QFile f(home.filePath("kirrow.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(ini.data(), static_cast<qint64>(ini.size()));
        }
        // The language the test runs in (KIRROW_LANG), as the program loads it.
        static const bool translated = [] {
            language::InstallTranslations(*QCoreApplication::instance(), UserLanguage());
            return true;
        }();
        (void)translated;
        w = std::make_unique<app::TFmMein>(platform);
        ui = Ui(*w);
        w->show();
    }

    // A file in the temporary folder with exactly these bytes.
    QString File(const QString& name, const std::string& bytes) {
        QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    static std::string Read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

    // The action of a tool button or a menu item, by its form name.
    QAction* Command(const QString& name) const {
        if (auto* button = w->findChild<QToolButton*>(name)) return button->defaultAction();
        return w->findChild<QAction*>(name);
    }
    void Trigger(QAction* a) {
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName() + " is disabled"));
        a->trigger();
    }
    // Clicks near the left edge, where a check box has its mark.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    // Opens a file through the open dialog.
    void Open(const QString& path) {
        platform.open_replies.push_back({true, {path}, {}});
        Trigger(ui->BtOpen);
    }
    void New() { Trigger(ui->BtNew); }
    void TypeSource(const QString& text) {
        ui->Btext->setPlainText(text);
        ui->Btext->document()->setModified(true);
    }

    QString Source() const { return ui->Btext->toPlainText(); }
    QString Result() const { return ui->Ctext->toPlainText(); }
    QString Header(int section) const {
        return ui->HC1->model()->headerData(section, Qt::Horizontal).toString();
    }
    const platform::Message& LastMessage() const { return platform.messages.back(); }
};

}  // namespace kirrow::test
