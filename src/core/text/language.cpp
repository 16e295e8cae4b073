/*
 * Picks the language from environment variables, read afresh on each call.
 */
#include "text/language.h"

#include <cstdlib>
#include <string_view>

namespace kirrow {

Language UserLanguage() {
    if (const char* forced = std::getenv("KIRROW_LANG")) {
        std::string_view value(forced);
        // Another value, such as "fr" or "JA", forces nothing and falls through to the locale
        // variables.
        if (value == "ja") return Language::Japanese;
        if (value == "en") return Language::English;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable is passed over, but LC_ALL=C settles on English even when LANG is
        // ja_JP.UTF-8.
        if (value && *value)
            return std::string_view(value).starts_with("ja") ? Language::Japanese : Language::English;
    }
    return Language::English;
}

}  // namespace kirrow
