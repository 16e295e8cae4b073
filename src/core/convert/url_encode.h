// URLs as the programs that fetch them take them (curl, wget, aria2c, a
// shell pipe): bytes a URL may not hold as they are become %XX, as a
// browser sends them.
#pragma once

#include <string>
#include <string_view>

#include "text/code_page.h"

namespace kirrow {

// Whether byte `c` is written as %XX: control bytes, the blank, `"`, `<`,
// `>`, `^`, "`", `{`, `|`, `}`, DEL and every byte of 0x80 and above.
bool IsUrlEscapedByte(unsigned char c);

// Whether ClientUrl would change `url`.
bool NeedsClientEncoding(std::string_view url);

// `url` with those bytes as %XX; an existing %XX and every other byte stay
// (no other rewriting: "\" stays, the fragment stays, no IDNA). The
// non-ASCII text of a CP932 URL is encoded as browsers do it: the part
// before the query, and the fragment, as UTF-8; the query in its own bytes.
std::string ClientUrl(std::string_view url, CodePage cp);
void AppendClientUrl(std::string& out, std::string_view url, CodePage cp);

}  // namespace kirrow
