/*
 * Looks in the desktop theme first; a null theme name goes straight to the built-in SVG.
 */
#include "app/tool_icon.h"

namespace kirrow::app {

QIcon ToolIcon(const char* theme, const char* own) {
    QIcon fallback(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(own)));
    if (theme && QIcon::hasThemeIcon(QLatin1String(theme))) {
        return QIcon::fromTheme(QLatin1String(theme), fallback);
    }
    return fallback;
}

}  // namespace kirrow::app
