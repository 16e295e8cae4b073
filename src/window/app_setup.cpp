#include "window/app_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "kirrow_version.h"
#include "language/translations.h"

namespace kirrow::app {

void SetUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("Kirrow"));
    app.setApplicationVersion(QStringLiteral(KIRROW_VERSION));
    Language language = UserLanguage();
    language::InstallTranslations(app, language);
    // A Japanese font draws "\" as a yen sign: only the Japanese window uses
    // one; the English one keeps the desktop's font.
    if (language == Language::Japanese && QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        app.setFont(font);
    }
}

}  // namespace kirrow::app
