// SaveOptions: writes the program's settings file from the 19 parts of the
// options command line, one argument each (platform/ini/OptionsFile.h). The
// file is the one the program reads over its defaults (userSettingsPath):
// beside the program in a folder the user may write, else the user's own
// "ZW100.INI" in $XDG_CONFIG_HOME/zahlwerk/, so no extra rights are needed.
//
// Exit status: 0 written; 1 the file could not be written (the old file is
// unchanged); 2 the command line is not one this program understands.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/folders/Folders.h"
#include "platform/ini/OptionsFile.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString path = zw::userSettingsPath(zw::programFolders(zw::appFolderPath()));
  QString message;
  const zw::OptionsFileResult result = zw::writeOptionsFile(QCoreApplication::arguments().mid(1), path, &message);
  if (result != zw::OptionsFileResult::Written) std::fprintf(stderr, "SaveOptions: %s\n", qPrintable(message));
  return static_cast<int>(result);
}
