/*
 * Swaps the application's translator for that of the chosen language and remembers the language.
 * The translator is a child of the application and is found again by its object name, so a
 * repeated call removes the earlier one first.
 */
#include "language/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace kirrow::language {

namespace {

Language installed = Language::Japanese;

QTranslator* Loaded(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(name, folder)) return translator;
    delete translator;
    return nullptr;
}

}  // namespace

void InstallTranslations(QCoreApplication& app, Language language) {
    for (QTranslator* old : app.findChildren<QTranslator*>(QStringLiteral("kirrow_translation"))) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    QTranslator* translator =
        language == Language::English
            ? Loaded(app, QStringLiteral("kirrow_en"), QStringLiteral(":/i18n"))
            : Loaded(app, QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // When loading fails no translator is installed, and the language is still recorded below.
    if (translator) {
        translator->setObjectName(QStringLiteral("kirrow_translation"));
        QCoreApplication::installTranslator(translator);
    }
    installed = language;
}

Language WindowLanguage() { return installed; }

}  // namespace kirrow::language
