// Tool button icons: the desktop theme's where the theme has a freedesktop
// icon that fits the command, else the program's own pictogram (one for
// every button, so the tool bar is complete without any theme). Disabled
// buttons get Qt's greyed form of either.
#pragma once

#include <QIcon>
#include <QStringList>

namespace kirrow::app {

// The icon for the tool button whose own pictogram is `own` (":/icons/<own>.svg").
QIcon ToolIcon(const char* own);
// The same, with the theme name given by the caller; nullptr takes the one
// of the table (if any).
QIcon ToolIcon(const char* theme, const char* own);
// The program's own pictogram alone.
QIcon OwnToolIcon(const char* own);
// The freedesktop name used for `own`, or nullptr when no theme icon fits.
const char* ToolIconThemeName(const char* own);
// Every own pictogram, in tool bar order (the Zedu6z image of btIria last).
QStringList OwnToolIconNames();

}  // namespace kirrow::app
