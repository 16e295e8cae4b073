// Tool button icons: the desktop theme's where it has one, else the
// program's own.
#pragma once

#include <QIcon>

namespace kirrow::app {

QIcon ToolIcon(const char* theme, const char* own);

}  // namespace kirrow::app
