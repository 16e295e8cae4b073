// The link page: a minimal HTML page with one link per URL line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

// What a link shows: the file name only, or the whole URL.
inline constexpr int kLinkFileName = 0;
inline constexpr int kLinkFullUrl = 1;

inline constexpr std::string_view kLinkPageName = "mkLink.html";

// The line from its first "http" on, else from its first "ftp" on (letter
// case ignored), trimmed; empty when it holds neither.
std::string LinkUrlOf(std::string_view line, CodePage cp);

// "&", "<", ">" and the double quote as character references.
std::string HtmlEscape(std::string_view text);

// The page (CR LF after every line) for the lines of a document.
std::string MakeLinkPage(const std::vector<std::string_view>& lines, int LinkTextMode, CodePage cp);
// The same page a line at a time (without line ends); `client_hrefs`
// percent-encodes the links as ClientUrl does (the texts stay).
void WriteLinkPage(const DocLines& lines, int LinkTextMode, CodePage cp, const LineSink& sink,
                   bool client_hrefs = false);

}  // namespace kirrow
