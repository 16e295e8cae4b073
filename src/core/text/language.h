// The language both programs speak, chosen from the environment.
#pragma once

namespace kirrow {

enum class Language { English, Japanese };

// KIRROW_LANG=ja or en forces one. Otherwise the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides: "ja..." is Japanese, anything
// else English (English when none is set).
Language UserLanguage();

}  // namespace kirrow
