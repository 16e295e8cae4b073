/*
 * Looks a button's pictogram name up in a fixed table to find a matching theme icon, and falls
 * back to the SVG built into the program's resources. The table also sets the order in which the
 * names are listed.
 */
#include "window/tool_icon.h"

#include <cstring>

// The pictograms live in a static library: their resource must be pulled in
// by name, and outside any namespace.
static void InitToolIconResources() { Q_INIT_RESOURCE(icons); }

namespace kirrow::app {

namespace {

struct ToolIconDef {
    const char* own;
    const char* theme;  // freedesktop icon naming; nullptr: no theme icon says it
};

// Tool bar order.
constexpr ToolIconDef kToolIcons[] = {
    {"open", "document-open"}, {"close", "window-close"},  {"new", "document-new"},
    {"save", "document-save"}, {"tag", nullptr},           {"listing", "view-sort-ascending"},
    {"makelistall", nullptr},  {"undo", "edit-undo"},      {"replace", "edit-find-replace"},
    {"delete", "edit-delete"}, {"getright", nullptr},      {"reget", nullptr},
    {"iria", nullptr},         {"aria2", nullptr},         {"renzoku", nullptr},
    {"relist", nullptr},       {"stokin", nullptr},        {"stokout", nullptr},
    {"stokclr", nullptr},      {"allclear", "edit-clear"}, {"end", "application-exit"},
    {"iria6", nullptr},
};

}  // namespace

// Null means either that the entry has no theme name or that `own` is not in the table; ToolIcon
// treats both alike.
const char* ToolIconThemeName(const char* own) {
    for (const ToolIconDef& d : kToolIcons) {
        if (std::strcmp(d.own, own) == 0) return d.theme;
    }
    return nullptr;
}

QIcon OwnToolIcon(const char* own) {
    // A static local, so the resource is registered once, on the first call, before any ":/icons/"
    // path is used.
    static const bool loaded = (InitToolIconResources(), true);
    (void)loaded;
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(own)));
}

QIcon ToolIcon(const char* theme, const char* own) {
    // A theme name from the caller wins over the table. With null, "open" becomes "document-open",
    // while "tag" stays null and goes straight to ":/icons/tag.svg".
    if (!theme) theme = ToolIconThemeName(own);
    // Asked first because fromTheme would give an empty icon for a name the theme lacks.
    if (theme && QIcon::hasThemeIcon(QLatin1String(theme))) return QIcon::fromTheme(QLatin1String(theme));
    return OwnToolIcon(own);
}

QIcon ToolIcon(const char* own) { return ToolIcon(nullptr, own); }

QStringList OwnToolIconNames() {
    QStringList names;
    for (const ToolIconDef& d : kToolIcons) names << QLatin1String(d.own);
    return names;
}

}  // namespace kirrow::app
