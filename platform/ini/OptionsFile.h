#pragma once
// What the options program (SaveOptions) does with the options command line:
// the 19 parts, one argument each, go into section "options" of the settings
// file, every other key and section of the file is kept.
//
//   1 the settings file name ("ZW100.INI", any case)   11 printcol
//   2 language                                          12 gridstyle
//   3..6 extern3 .. extern6                             13 LineColor
//   7 MDI                                               14 LineWidth
//   8 MAX                                               15 AreaColor
//   9 zoom                                              16 RandWidth
//  10 printsize                                         17 Portable
//                                                       18 memory
//                                                       19 Portable (again; must agree with 17)
//
// The values are written as they are given; the program checks them when it
// reads the file.
#include <QString>
#include <QStringList>

namespace zw {

enum class OptionsFileResult {
  Written = 0,         // the file holds the parts
  NotWritten = 1,      // it could not be written; the old file is unchanged
  BadCommandLine = 2,  // not a command line the writer understands; nothing written
};

// Writes the parts into the settings file at `path`, creating its folder when
// it is missing (the user's configuration folder on a first save). `*message`
// says what was wrong when the result is not Written.
OptionsFileResult writeOptionsFile(const QStringList& parts, const QString& path, QString* message);

}  // namespace zw
