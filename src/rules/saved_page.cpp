/*
 * Turns a copied address into a name and an extension, then looks for a saved file that fits them.
 * The pair from SavedPageNameOf goes to FindSavedPage, which has SavedPageCandidates list the
 * possible names and returns the first that passes IsPlainFileName and exists.
 */
#include "rules/saved_page.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <string>

#include "rules/local_path.h"
#include "convert/url.h"
#include "text/strings.h"

namespace kirrow::app {
namespace {

// Decoded pieces are bytes of whatever the address was written in.
QString PieceText(std::string_view bytes) {
    return QString::fromStdString(ToUtf8(bytes, DetectCodePage(bytes)));
}

}  // namespace

SavedPageName SavedPageNameOf(std::string_view address, CodePage cp) {
    BaseUrl base = SplitBaseUrl(address, cp);
    const std::string& piece = base.pieces.back();
    CodePage piece_cp = DetectCodePage(piece);
    std::string ext(Trim(FileExt(piece, piece_cp)));
    // Two pieces are scheme and host alone, so the tail of a host a.b is no extension; with ext
    // empty the name becomes a_b.
    if (base.pieces.size() == 2) ext.clear();
    SavedPageName page;
    page.ext = PieceText(ext);
    page.name = ext.empty() ? DotsToUnderscores(PieceText(piece)) : PieceText(StripExt(piece, piece_cp));
    return page;
}

QString DotsToUnderscores(const QString& text) {
    QString out = text;
    out.replace(u'.', u'_');
    return out;
}

QStringList SavedPageCandidates(const QString& name, const QString& ext) {
    if (ext.isEmpty()) {
        return {name + QStringLiteral(".html"), name + QStringLiteral(".htm"),
                QCoreApplication::translate("kirrow::rules::SavedPage", "無題.htm")};
    }
    if (ext.compare(QLatin1String(".phtml"), Qt::CaseInsensitive) == 0) {
        // For a.phtml the order is a.htm, a(1).htm, a.phtml.htm, a.phtml.
        return {name + QStringLiteral(".htm"), name + QStringLiteral("(1).htm"),
                name + ext + QStringLiteral(".htm"), name + ext};
    }
    return {name + ext, name + QStringLiteral(".htm"), name + QStringLiteral("(1).htm")};
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

QString FindSavedPage(const QString& folder, const QString& name, const QString& ext) {
    if (folder.isEmpty()) return {};
    for (const QString& candidate : SavedPageCandidates(name, ext)) {
        // An unfit candidate is skipped, not fatal, so the later names still get their turn. The
        // test must come before JoinPath, or a separator in the name could lead out of the folder.
        if (!IsPlainFileName(candidate)) continue;
        QString path = JoinPath(folder, candidate);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

}  // namespace kirrow::app
