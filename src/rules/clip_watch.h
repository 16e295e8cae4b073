// The tests a copied text must pass before the clipboard watch takes it as
// a page address.
#pragma once

#include <QString>

namespace kirrow::app {

inline constexpr int kClipTextLimit = 500;  // bytes, in Shift-JIS where it can be

// True for ".jpg", ".jpeg", ".jpe", ".gif", ".exe", ".png", ".lzh", ".zip",
// ".avi", ".mpg", ".mpeg" (exactly, case-sensitive).
bool IsDirectFileUrl(const QString& ext);

// The file-name extension of a text: from the last of ".", "\" and ":" to
// the end when that one is a "."; empty otherwise.
QString TextExt(const QString& text);

// Whether a copied text is a page address: at most 500 bytes, "http" at the
// start (blanks trimmed, any case), and no direct-file extension (taken from
// the text as copied, lower-cased).
bool IsPageAddress(const QString& text);

}  // namespace kirrow::app
