#include "platform/folders/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Folders, JoinPathPutsExactlyOneSeparator) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/a/b", "memory.dat", "/a/b/memory.dat"},
      {"/a/b/", "memory.dat", "/a/b/memory.dat"},
      {"/a/b/", "/memory.dat", "/a/b/memory.dat"},
      {"", "memory.dat", "memory.dat"},
      {"/a/Zahlwerk 10.0/", "DEMO.DAT", "/a/Zahlwerk 10.0/DEMO.DAT"},
  };
  for (const auto& [folder, name, expected] : cases)
    EXPECT_EQ(zw::joinPath(folder, name).toStdString(), expected);
  EXPECT_EQ(zw::withSeparator("/x"), "/x/");
  EXPECT_EQ(zw::withSeparator("/x/"), "/x/");
  EXPECT_EQ(zw::withSeparator(""), "");
}

TEST(Folders, FixedNamesAreFoundWithoutRegardToCase) {
  QTemporaryDir dir;
  touch(dir.filePath("demo.DAT"));
  touch(dir.filePath("Memory.dat"));
  touch(dir.filePath("memory.dat"));  // both spellings: the exact one is taken
  const QString folder = dir.path() + "/";
  EXPECT_EQ(zw::locateFile(folder, "DEMO.DAT"), folder + "demo.DAT");
  EXPECT_EQ(zw::locateFile(folder, "memory.dat"), folder + "memory.dat");
  EXPECT_EQ(zw::locateFile(folder, "ZW100.INI"), folder + "ZW100.INI");  // missing: as given
  EXPECT_TRUE(zw::fileExistsIgnoringCase(folder, "Demo.dat"));
  EXPECT_FALSE(zw::fileExistsIgnoringCase(folder, "DEMO.csv"));
  QDir(dir.path()).mkdir("demo.csv");  // a folder of that name is no file
  EXPECT_FALSE(zw::fileExistsIgnoringCase(folder, "DEMO.csv"));
  EXPECT_FALSE(zw::fileExistsIgnoringCase(dir.filePath("nosuchfolder"), "x"));
}

TEST(Folders, LocalAppDataFollowsXdgDataHome) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(zw::SpecialFolder(zw::kLocalAppDataFolderId), "/srv/data");
  qputenv("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(zw::SpecialFolder(zw::kLocalAppDataFolderId), QDir::homePath() + "/.local/share");
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(zw::SpecialFolder(zw::kLocalAppDataFolderId), QDir::homePath() + "/.local/share");
  EXPECT_EQ(zw::SpecialFolder(zw::kProgramFilesFolderId), "");
  EXPECT_EQ(zw::SpecialFolder(5), "");
  if (had) qputenv("XDG_DATA_HOME", saved);
}

TEST(Folders, AppFolderIsTheProgramsOwnFolder) {
  const QString app = zw::appFolderPath();
  EXPECT_TRUE(app.endsWith('/'));
  EXPECT_TRUE(QFile::exists(app + "test_platform"));
}

TEST(Folders, EnsureFolderCreatesMissingParents) {
  QTemporaryDir dir;
  const QString deep = dir.filePath("share/Zahlwerk 10.0/");
  EXPECT_TRUE(zw::ensureFolder(deep));
  EXPECT_TRUE(QDir(deep).exists());
  EXPECT_TRUE(zw::ensureFolder(deep));  // already there
  touch(dir.filePath("file"));
  EXPECT_FALSE(zw::ensureFolder(dir.filePath("file/sub")));
}

// Installed below a prefix, either executable finds the program's files in
// share/zahlwerk and the options program in lib/zahlwerk; a folder of its own
// (a build folder) holds everything.
TEST(Folders, ProgramFoldersOfAnInstalledAndABuiltProgram) {
  QTemporaryDir dir;
  const QString p = dir.path();
  ASSERT_TRUE(QDir().mkpath(p + "/usr/bin"));
  ASSERT_TRUE(QDir().mkpath(p + "/usr/lib/zahlwerk"));
  ASSERT_TRUE(QDir().mkpath(p + "/usr/share/zahlwerk"));
  ASSERT_TRUE(QDir().mkpath(p + "/build/bin"));
  ASSERT_TRUE(QDir().mkpath(p + "/opt/bin"));  // a bin/ without share/zahlwerk beside it
  struct Case { QString exe; QString files; QString tools; bool installed; };
  const Case cases[] = {
      {p + "/usr/bin", p + "/usr/share/zahlwerk/", p + "/usr/lib/zahlwerk/", true},
      {p + "/usr/bin/", p + "/usr/share/zahlwerk/", p + "/usr/lib/zahlwerk/", true},
      {p + "/usr/lib/zahlwerk", p + "/usr/share/zahlwerk/", p + "/usr/lib/zahlwerk/", true},
      {p + "/build/bin", p + "/build/bin/", p + "/build/bin/", false},
      {p + "/opt/bin/", p + "/opt/bin/", p + "/opt/bin/", false},
  };
  for (const Case& c : cases) {
    const zw::ProgramFolders f = zw::programFolders(c.exe);
    EXPECT_EQ(f.files, c.files) << c.exe.toStdString();
    EXPECT_EQ(f.tools, c.tools) << c.exe.toStdString();
    EXPECT_EQ(f.installed, c.installed) << c.exe.toStdString();
  }
}

// The user's settings file: beside the program in a build folder the user may
// write and with the portable option, else in $XDG_CONFIG_HOME/zahlwerk/ (an
// installed program, whoever runs it, and a program folder the user may not
// write).
TEST(Folders, UserSettingsFileBesideTheProgramOrInTheConfigFolder) {
  QTemporaryDir dir;
  const QString saved = qEnvironmentVariable("XDG_CONFIG_HOME");
  const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
  const QString user = dir.filePath("config/zahlwerk/ZW100.INI");
  const QString files = dir.filePath("files") + "/";
  QDir().mkpath(files);
  auto settings = [&](const QByteArray& text) {
    QFile f(files + "zw100.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  const zw::ProgramFolders built{files, files, false};
  const zw::ProgramFolders installed{files, files, true};
  EXPECT_EQ(zw::userSettingsPath(built), files + "ZW100.INI");  // no file yet: the name as given
  settings("[options]\nzoom=90\n");
  EXPECT_EQ(zw::userSettingsPath(built), files + "zw100.ini");   // found ignoring case
  EXPECT_EQ(zw::userSettingsPath(installed), user);
  settings("[options]\nPortable=true\n");
  EXPECT_EQ(zw::userSettingsPath(installed), files + "zw100.ini");
  settings("[options]\nPortable=FALSE\n");
  // A file the user made read-only stays as it is: the defaults.
  QFile::setPermissions(files + "zw100.ini", QFileDevice::ReadOwner);
  if (geteuid() != 0) {  // root may write every file
    EXPECT_EQ(zw::userSettingsPath(built), user);
  }
  QFile::setPermissions(files + "zw100.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (geteuid() != 0) {  // root may write every folder
    QFile::setPermissions(files, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(zw::userSettingsPath(built), user);
    QFile::setPermissions(files, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  qputenv("XDG_CONFIG_HOME", "relative");  // not absolute: ~/.config
  EXPECT_EQ(zw::userSettingsPath(installed), QDir::homePath() + "/.config/zahlwerk/ZW100.INI");
  if (had) qputenv("XDG_CONFIG_HOME", saved.toUtf8()); else qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
