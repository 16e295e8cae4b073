// kirrow: the window. Files named on the command line open as a drop would.
#include <QApplication>
#include <QStringList>

#include "app/app_setup.h"
#include "app/fm_mein.h"
#include "platform/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kirrow::app::SetUpApplication(app);
    kirrow::platform::QtPlatform platform;
    kirrow::app::TFmMein window(platform);
    window.show();
    QStringList files = app.arguments().mid(1);
    if (!files.isEmpty()) window.Run([&] { window.OpenAtStart(files); });
    return app.exec();
}
