/*
 * Turns a file's raw bytes into text for the source pane and tells HTML files by their extension.
 * DecodeDocument blanks NULs in HTML, cuts the image at the first NUL left, detects the code page,
 * then rejoins the split lines with CR LF. An HTML image under two bytes yields a fixed message
 * line instead.
 */
#include "app/document_file.h"

#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::app {

bool NulToSpace(std::string& image) {
    if (image.size() < 2) return false;
    // The last byte is left alone: "a", NUL, "b", NUL becomes "a b" and a NUL, which
    // DecodeDocument then cuts off.
    for (std::size_t i = 0; i + 1 < image.size(); ++i) {
        if (image[i] == '\0') image[i] = ' ';
    }
    return true;
}

DocumentBytes DecodeDocument(std::string image, bool html) {
    DocumentBytes doc;
    if (html && !NulToSpace(image)) {
        doc.cp = DetectCodePage(image);
        doc.text = FromUtf8(kUnreadableHtmlLine, doc.cp) + "\r\n";
        return doc;
    }
    std::size_t nul = image.find('\0');
    if (nul != std::string::npos) image.resize(nul);
    doc.cp = DetectCodePage(image);
    doc.bom = HasUtf8Bom(image);
    std::string_view body(image);
    if (doc.bom) body.remove_prefix(kUtf8Bom.size());
    std::vector<std::string_view> lines = SplitLines(body);
    doc.text.reserve(body.size() + lines.size() + 2);
    for (auto line : lines) {
        doc.text += line;
        doc.text += "\r\n";
    }
    return doc;
}

bool IsHtmlName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext = ToLower(name.substr(dot), CodePage::Utf8);
    return ext == ".htm" || ext == ".html" || ext == ".shtml";
}

}  // namespace kirrow::app
