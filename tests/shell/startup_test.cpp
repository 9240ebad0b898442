/*
 * Tests the program's start and end: StartUp, given the program's folder, sets kernel and shell
 * defaults, works out the program, tool, data and settings folders, reads the settings and fills
 * the user's data folder; ShutDown releases the language files; RunProgram shows a window, runs
 * the event loop until it closes, then shuts down. The fixture gives each test a fresh temporary
 * program folder and its own XDG_DATA_HOME, resets shell and kernel state before and after, and
 * silences the information dialog. A separate test checks the sample files in the source tree's
 * data folder.
 */
#include "shell/Startup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"
#include "tests/shell/settings_files.h"

namespace {

using zw::kernelState;
using zw::shellState;
using zw::testfiles::writeFile;

// A program folder and an XDG data home of its own for each test.
class StartupTest : public ::testing::Test {
protected:
  // The temporary folder is deleted with the fixture, so each test's files vanish after it.
  QTemporaryDir root;
  QString app, xdg;
  // qgetenv returns an empty array both for an unset and an empty variable, so hadXdg lets
  // TearDown unset it again instead of leaving it set but empty.
  QByteArray savedXdg;
  bool hadXdg = false;

  void SetUp() override {
    zw::resetShellState();
    kernelState().reset();
    app = root.filePath("opt/zahlwerk");
    xdg = root.filePath("xdg");
    QDir().mkpath(app);
    hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    savedXdg = qgetenv("XDG_DATA_HOME");
    // Pointing XDG_DATA_HOME into the temporary root keeps StartUp away from the real user's data
    // folder; the expected LocalDataFolder is built from it.
    qputenv("XDG_DATA_HOME", xdg.toUtf8());
    // A no-op in place of the information dialog, so a message during startup cannot wait for a
    // click.
    zw::commandUi().information = [](QWidget*, const QString&) {};
  }
  void TearDown() override {
    if (hadXdg) qputenv("XDG_DATA_HOME", savedXdg); else qunsetenv("XDG_DATA_HOME");
    zw::resetCommandUi();
    zw::clearLanguageFiles();
    zw::resetShellState();
    kernelState().reset();
  }
};

TEST_F(StartupTest, SetsDefaultsFoldersAndReadsTheSettings) {
  // These start opposite to the defaults, so the checks below show that StartUp set them rather
  // than left them alone.
  kernelState().AngleMode = 0;
  shellState().ChartLogX = shellState().ChartLogY = true;
  shellState().ChartResolution = 3;
  writeFile(app + "/zw100.ini", "[options]\nlanguage=2\n");  // found whatever its case
  writeFile(app + "/DEMO.DAT", "[acc]\nd=01.01.2026\n");
  zw::StartUp(app);

  const auto& s = shellState();
  EXPECT_EQ(kernelState().AngleMode, 1);
  EXPECT_FALSE(s.ChartLogX);
  EXPECT_FALSE(s.ChartLogY);
  EXPECT_EQ(s.ChartResolution, 1);
  EXPECT_EQ(s.AppFolder, app + "/");
  EXPECT_EQ(s.LocalInstallFolder, app + "/");
  EXPECT_EQ(s.LocalDataFolder, xdg + "/Zahlwerk 10.0/");
  EXPECT_EQ(s.SettingsPath, app + "/zw100.ini");  // a build folder: beside the program
  EXPECT_EQ(s.ProgramSettingsPath, s.SettingsPath);
  EXPECT_EQ(s.ToolFolder, app + "/");
  EXPECT_EQ(s.LanguageKind, 2);
  EXPECT_EQ(s.DataFolder, s.LocalDataFolder);
  EXPECT_EQ(s.InstallFolder, s.LocalInstallFolder);
  // The user's data folder was created and got the sample the program ships.
  EXPECT_EQ(zw::IniFile(s.DataFolder + "DEMO.DAT").readString("acc", "d"), "01.01.2026");
  EXPECT_EQ(QCoreApplication::applicationName(), "Zahlwerk 10.0");
}

// Installed below a prefix, the program finds its files in share/zahlwerk,
// its options program in lib/zahlwerk and reads the user's own settings from
// $XDG_CONFIG_HOME/zahlwerk over the program folder's defaults.
TEST_F(StartupTest, AnInstalledProgramFindsItsFilesAndTheUsersSettings) {
  const QString prefix = root.filePath("usr");
  const QString files = prefix + "/share/zahlwerk/";
  QDir().mkpath(prefix + "/bin");
  QDir().mkpath(prefix + "/lib/zahlwerk");
  QDir().mkpath(files);
  writeFile(files + "ZW100.INI", "[options]\nlanguage=2\nzoom=90\n");
  writeFile(files + "DEMO.DAT", "[acc]\nd=02.02.2026\n");
  const QString config = root.filePath("config");
  QDir().mkpath(config + "/zahlwerk");
  writeFile(config + "/zahlwerk/ZW100.INI", "[options]\nlanguage=1\n");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  // Given the bin folder, StartUp reaches the sibling share/zahlwerk and lib/zahlwerk, as the
  // checks below expect.
  zw::StartUp(prefix + "/bin");
  // Restored at once, since TearDown restores only XDG_DATA_HOME.
  if (hadConfig) qputenv("XDG_CONFIG_HOME", savedConfig); else qunsetenv("XDG_CONFIG_HOME");

  const auto& s = shellState();
  EXPECT_EQ(s.AppFolder, files);
  EXPECT_EQ(s.ToolFolder, prefix + "/lib/zahlwerk/");
  EXPECT_EQ(s.InstallFolder, files);
  EXPECT_EQ(s.ProgramSettingsPath, files + "ZW100.INI");
  EXPECT_EQ(s.SettingsPath, config + "/zahlwerk/ZW100.INI");
  EXPECT_EQ(s.LanguageKind, 1);  // the user's
  EXPECT_EQ(s.Zoom, 90);         // the program folder's
  EXPECT_EQ(s.DataFolder, xdg + "/Zahlwerk 10.0/");
  EXPECT_EQ(zw::IniFile(s.DataFolder + "DEMO.DAT").readString("acc", "d"), "02.02.2026");
}

TEST_F(StartupTest, ShutDownReleasesTheLanguageFiles) {
  // One entry, item 0 of the page TextPageName names for IPage; the assertion below shows StartUp
  // reads italiano.txt into slot 3.
  writeFile(app + "/italiano.txt", "[" + zw::TextPageName(zw::IPage).toUtf8() + "]\n0=Pagina\n");
  zw::StartUp(app);
  ASSERT_NE(zw::languageFileValue(3, zw::IPage, 0), nullptr);
  zw::ShutDown();
  EXPECT_EQ(zw::languageFileValue(3, zw::IPage, 0), nullptr);
}

TEST_F(StartupTest, RunProgramShowsTheWindowUntilItClosesThenShutsDown) {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  QPointer<QWidget> shown;
  bool wasVisible = false;
  // The factory builds the window; a zero-delay timer on it fires once the loop runs, records
  // whether the window is shown and closes it, which ends the loop so RunProgram can return.
  const int rc = zw::RunProgram(*application, [&] {
    auto w = std::make_unique<QWidget>();
    shown = w.get();
    QTimer::singleShot(0, w.get(), [&] {
      wasVisible = shown && shown->isVisible();
      shown->close();
    });
    return w;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(wasVisible);
  // A QPointer turns null when its widget is deleted, so this shows the window was destroyed.
  EXPECT_TRUE(shown.isNull());  // the window is gone after the loop
  // AngleMode 1 and a slash-ended AppFolder show that RunProgram ran StartUp on the fixture's
  // freshly reset state.
  EXPECT_EQ(kernelState().AngleMode, 1);
  EXPECT_TRUE(shellState().AppFolder.endsWith('/'));
}

// The sample files the program ships must read as their topics expect.
TEST(ShippedSamples, AreWellFormedExamples) {
  const QString dataDir = QStringLiteral(ZW_SOURCE_DIR "/data/");
  ASSERT_TRUE(QFile::exists(dataDir + "DEMO.DAT")) << dataDir.toStdString();
  zw::IniFile demo(dataDir + "DEMO.DAT");
  EXPECT_TRUE(demo.hasKey("acc", "d"));

  for (const char* name : {"DEMO.csv", "Hopfenwachstum.csv", "JHU_DE_Mrz-Mai.csv"}) {
    QFile f(dataDir + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    // SkipEmptyParts drops the empty piece after the final newline and any blank line.
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    double limit = 0, lastT = -1, largest = 0;
    int rows = 0;
    for (const QString& line : lines) {
      // The reader splits at ";" and at blanks: exactly two fields, no blanks.
      const QStringList fields = line.split(';');
      ASSERT_EQ(fields.size(), 2) << name << ": " << line.toStdString();
      ASSERT_FALSE(line.contains(' ') || line.contains('\r')) << name;
      // An INF line gives the limit, a TAG1 line a start date; every other line is a data row of
      // time and value.
      if (fields[0] == "INF") {
        limit = fields[1].toDouble();
      } else if (fields[0] == "TAG1") {
        EXPECT_TRUE(QDate::fromString(fields[1], "dd.MM.yyyy").isValid()) << name;
      } else {
        bool okT = false, okF = false;
        const double t = fields[0].toDouble(&okT), v = fields[1].toDouble(&okF);
        ASSERT_TRUE(okT && okF) << name << ": " << line.toStdString();
        // Times must rise strictly; lastT starts at -1, so a first time of 0 passes.
        EXPECT_GT(t, lastT) << name;
        // A limit still at 0 means no INF line has been read yet.
        EXPECT_EQ(limit, 0) << name << ": data rows come before the key lines";
        lastT = t;
        largest = std::max(largest, v);
        ++rows;
      }
    }
    EXPECT_GE(rows, 5) << name;
    // The fit takes ln(1/f - 1/S): every value lies below the limit.
    EXPECT_GT(limit, largest) << name;
  }
}

}  // namespace
