// The program's folder: where the ini file, the log and the control file live.
#pragma once

#include <QString>

namespace kirrow::app {

// What the folder is chosen from: the environment and where the program is.
struct FolderPlaces {
    QString kirrow_home;      // $KIRROW_HOME
    QString exe_dir;          // the executable's folder
    QString xdg_config_home;  // $XDG_CONFIG_HOME
    QString home;             // the user's home folder
};

// KIRROW_HOME when set; else the executable's folder when a kirrow.ini
// already stands there (a portable copy); else $XDG_CONFIG_HOME/kirrow
// (~/.config/kirrow when unset or relative). The folder is created on demand
// and never ends in "/" (except the root).
QString ProgramFolderOf(const FolderPlaces& places);

// ProgramFolderOf for this process.
QString ProgramFolder();

}  // namespace kirrow::app
