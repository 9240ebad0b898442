#pragma once
// Folders of the program and its data, and the lookup of fixed file names.
//
// Folder strings end with "/" (the program's folders are compared and joined
// as strings). Fixed names such as "ZW100.INI", "DEMO.DAT" or "memory.dat" are
// found in their folder without regard to case, so a file copied from another
// system under "demo.dat" or "Memory.DAT" is still the same file.
#include <QString>

namespace zw {

// Shell folder numbers the program asks for.
inline constexpr int kLocalAppDataFolderId = 28;
inline constexpr int kProgramFilesFolderId = 38;

// The folder of the running program file, with a trailing "/".
QString appFolderPath();

// The stand-in for the shell's special folders: the local application-data
// folder (28) is $XDG_DATA_HOME, or ~/.local/share when that is unset or not an
// absolute path. The program-files folder (38) is the program's own folder on
// Linux, so it has no path of its own here. Every other or undeterminable
// folder gives an empty string. No trailing separator.
QString SpecialFolder(int id);

// `folder` with exactly one trailing "/" (an empty folder stays empty).
QString withSeparator(const QString& folder);

// The one way to build a path: folder and name with exactly one "/" between.
QString joinPath(const QString& folder, const QString& name);

// The path of the entry in `folder` whose name equals `name` ignoring case
// (an exact match preferred); when there is none, joinPath(folder, name), so
// that a file written through it gets the name as given.
QString locateFile(const QString& folder, const QString& name);

// Whether `folder` holds a file named `name`, ignoring case.
bool fileExistsIgnoringCase(const QString& folder, const QString& name);

// Creates the folder with any missing parents; true when it exists afterwards.
bool ensureFolder(const QString& folder);

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config when that
// is unset or not an absolute path; empty when there is no home. No trailing
// separator.
QString userConfigHome();

// Where the program's files lie. Installed below a prefix P, the program is
// P/bin/zahlwerk, the options program P/lib/zahlwerk/SaveOptions and the
// program's own files (the sample files, a "ZW100.INI" with the defaults,
// language files, help pages) lie in P/share/zahlwerk/; these names are the
// install rules' (CMakeLists.txt). Anywhere else (a build folder, a portable
// copy) all of them lie in the executable's folder. Folders end with "/".
inline constexpr const char* kInstalledFilesFolder = "share/zahlwerk";
inline constexpr const char* kInstalledToolsFolder = "lib/zahlwerk";
struct ProgramFolders {
  QString files;           // the program's own files
  QString tools;           // the options program
  bool installed = false;  // below an install prefix
};
// From the folder of either executable (P/bin or P/lib/zahlwerk when installed).
ProgramFolders programFolders(const QString& executableFolder);

// The settings file the options program writes and the program reads over
// the program folder's "ZW100.INI" (which gives the defaults): that very file
// when the program runs from a folder the user may write (a build folder) or
// the program folder's file turns the portable option on; else the user's own
// file in <userConfigHome()>/zahlwerk/, so an installed program never needs
// rights the user lacks. The name is found without regard to case.
inline constexpr const char* kSettingsFileName = "ZW100.INI";
inline constexpr const char* kUserConfigFolderName = "zahlwerk";
QString userSettingsPath(const ProgramFolders& folders);

}  // namespace zw
