// The FILEs of extract and list: read one after another, in the order given,
// all in one code page.
#pragma once

#include <functional>
#include <string>

#include "cli/command.h"
#include "text/line_store.h"

namespace kirrow::cli {

struct PagesRead {
    std::size_t pages = 0;  // FILEs that held text
    CodePage cp = CodePage::Cp932;
};

// Calls `page` with every FILE that holds text, in turn (the Input may be
// kept or released). Without --encoding (or with auto), a page whose guessed
// code page differs from an earlier one's is refused (UsageError); a page of
// ASCII bytes only agrees with either. `cp` is the code page of them all.
PagesRead ForEachPage(const Args& args, const std::function<void(Input&, const std::string& path)>& page);

}  // namespace kirrow::cli
