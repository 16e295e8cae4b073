// The window speaks the user's language (UserLanguage): Japanese is the text
// of the sources, English comes from the translation built into the program.
// Qt's own texts (the buttons of its boxes, its file dialog) follow it.
#pragma once

#include <QCoreApplication>

#include "text/language.h"

namespace kirrow::language {

// Installs the translations of `language` into `app`: the program's English
// one, or Qt's Japanese one. Safe to call again; the last call holds.
void InstallTranslations(QCoreApplication& app, Language language);

// The language the last InstallTranslations installed (Japanese before any).
Language WindowLanguage();

}  // namespace kirrow::language
