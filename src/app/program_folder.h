// The program's folder: where the ini file, the log and the control file live.
#pragma once

#include <QString>

namespace kirrow::app {

// KIRROW_HOME when set; else the executable's folder when it is writable;
// else $XDG_CONFIG_HOME/kirrow (default ~/.config/kirrow), created on demand.
// Never ends in "/" (except the root).
QString ProgramFolder();

}  // namespace kirrow::app
