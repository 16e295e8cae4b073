// Deterministic sample pages for the core benchmarks: Japanese text in the
// wanted code page and about one href link per 120 bytes.
#pragma once

#include <cstddef>
#include <string>

#include "text/code_page.h"

namespace kirrow::bench {

// A page of about `bytes` bytes; with `one_line` it holds no line break.
std::string SamplePage(std::size_t bytes, bool one_line, CodePage cp);

// The base URL the sample links are resolved against.
inline constexpr const char* kSampleBase = "https://www.example.com/gallery/2024/index.html";

}  // namespace kirrow::bench
