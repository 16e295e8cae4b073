#include "window/app_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "kirrow_version.h"

namespace kirrow::app {

void SetUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("Kirrow"));
    app.setApplicationVersion(QStringLiteral(KIRROW_VERSION));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(translator);
    }
    if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        app.setFont(font);
    }
}

}  // namespace kirrow::app
