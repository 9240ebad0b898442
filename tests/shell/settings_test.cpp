/*
 * Tests how settings are read. Each test writes an INI file into a temporary application folder,
 * calls zw::ReadSettings, and checks the values it leaves in shellState() and kernelState().
 * SettingsTest::SetUp resets both global states and the loaded language files, points every folder
 * into a QTemporaryDir, and records information and error dialogs in a list. Tests that loop call
 * SetUp again, so each case starts clean. Table-driven cases are KeyCase arrays run by checkCases,
 * which reads the named field through look. The tests without the fixture cover the comma-list,
 * palette, language-number and graph-fallback helpers directly.
 */
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <random>

#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"
#include "tests/shell/settings_files.h"

namespace {

using zw::kernelState;
using zw::shellState;
using zw::testfiles::readFile;
using zw::testfiles::writeFile;

// Each case: the options lines of the file, what is looked at, the value expected.
struct KeyCase {
  // Text appended after the section header. It may hold several key lines separated by "\n", as
  // the separator cases do.
  const char* lines;
  // A key of the map in look. A name missing from that map makes look throw std::out_of_range.
  const char* what;
  // Compared as a double, so flags are written as 0 or 1 and integer fields compare exactly.
  double expected;
};

// Builds the name-to-reader map on each call, capturing the state by reference, and runs only the
// selected lambda. Every reader returns a double, so one EXPECT_DOUBLE_EQ covers ints, bools and
// the print scale. PrintBlackWhite and PrintColour read two flags at once and give 1 only when
// both agree.
double look(const char* what) {
  const auto& s = shellState();
  const std::map<std::string, std::function<double()>> fields{
      {"LanguageNumber", [&] { return s.LanguageNumber; }},
      {"LanguageKind", [&] { return s.LanguageKind; }},
      {"DisplayedLanguageKind", [&] { return s.DisplayedLanguageKind; }},
      {"Zoom", [&] { return s.Zoom; }},
      {"MdiOption", [&] { return s.MdiOption; }},
      {"MaxOption", [&] { return s.MaxOption; }},
      {"WebHelpOption", [&] { return s.WebHelpOption; }},
      {"MemoryOption", [&] { return s.MemoryOption; }},
      {"UnicodeOption", [&] { return kernelState().UnicodeOption; }},
      {"PortableOption", [&] { return s.PortableOption; }},
      {"NoFlopOption", [&] { return s.NoFlopOption; }},
      {"ChartGridOption", [&] { return s.ChartGridOption; }},
      {"GraphAreaColor", [&] { return s.GraphAreaColor; }},
      {"GraphAreaWidth", [&] { return s.GraphAreaWidth; }},
      {"PrintScale", [&] { return s.PrintScale; }},
      {"PrintBlackWhite", [&] { return s.PrintBlackWhite && s.ClipboardBlackWhite; }},
      {"PrintColour", [&] { return !s.PrintBlackWhite && !s.ClipboardBlackWhite; }},
      {"CsvSemicolon", [&] { return s.CsvSeparator == ";"; }},
      {"CsvComma", [&] { return s.CsvSeparator == ","; }},
      {"DecimalPoint", [&] { return s.CsvDecimal == "."; }},
      {"DecimalComma", [&] { return s.CsvDecimal == ","; }},
      {"EnglishSeparator", [&] { return kernelState().LanguageDecimalSeparator == u"."; }},
  };
  // at throws for a misspelled name, so a typo in a table fails the test instead of silently
  // reading another field.
  return fields.at(what)();
}

// Application, install and data folders in a temporary place, the regional
// decimal separator pinned to ",", message boxes recorded.
class SettingsTest : public ::testing::Test {
protected:
  // Removed with its contents when the fixture is destroyed, so every file written by a test goes
  // with it.
  QTemporaryDir root;
  // Each path ends in "/", so file names are appended by plain concatenation, as in app +
  // "ZW100.INI".
  QString app, install, data;
  // Filled by the recorder installed in SetUp. Tests compare it with the exact expected texts or
  // require it to stay empty.
  QStringList messages;

  // gtest runs this before each test, and looping tests call it again between cases. The regional
  // separator is set after kernelState().reset(), so the reset cannot overwrite it.
  void SetUp() override {
    zw::resetShellState();
    kernelState().reset();
    // Pinning the regional separator makes the default LanguageDecimalSeparator of "," in the
    // defaults test independent of the machine running it.
    kernelState().RegionalDecimalSeparator = u',';
    zw::clearLanguageFiles();
    app = root.filePath("app/");
    install = root.filePath("install/");
    // The data folder is not created here. The portable test expects it to stay absent, and the
    // copy test expects ReadSettings to create it with its parents.
    data = root.filePath("share/Zahlwerk 10.0/");
    QDir().mkpath(app);
    QDir().mkpath(install);
    auto& s = shellState();
    s.AppFolder = app;
    s.LocalInstallFolder = install;
    s.LocalDataFolder = data;
    // The file ReadSettings reads. The settings helper writes to this same path.
    s.SettingsPath = app + "ZW100.INI";
    // Every dialog text is recorded instead of a window opening, so the tests run without a
    // display. Errors share the same recorder, and TearDown restores the real handlers with
    // resetCommandUi.
    zw::commandUi().information = [this](QWidget*, const QString& m) { messages << m; };
    zw::commandUi().error = zw::commandUi().information;
  }
  // Leaves both global states and the language files reset, so later tests, including those
  // without the fixture, begin from defaults.
  void TearDown() override {
    zw::resetCommandUi();
    zw::clearLanguageFiles();
    zw::resetShellState();
    kernelState().reset();
  }
  // Replaces the whole file, so a second call drops every key written by the first.
  void settings(const QByteArray& text) { writeFile(app + "ZW100.INI", text); }

  // Each case on a fresh state (zoom 77 before the call) and its own file.
  template <size_t N>
  void checkCases(const KeyCase (&cases)[N], const QByteArray& header) {
    // SetUp runs per case so that no file or state from the previous row leaks into the next. The
    // first pass repeats the setup gtest already did.
    for (const KeyCase& c : cases) {
      SetUp();
      // 77 is a marker. The "zoom=" row expects 77 back, which shows an empty value leaves the
      // field alone rather than setting the default 120.
      shellState().Zoom = 77;
      // For example "[options]\r\n" + "zoom=150" + "\n". The header passed in decides the section
      // and its line ending.
      settings(header + c.lines + "\n");
      zw::ReadSettings(false);
      // Streaming the row's lines and field name into the failure message shows which table row
      // failed.
      EXPECT_DOUBLE_EQ(look(c.what), c.expected) << c.lines << " -> " << c.what;
    }
  }
};

TEST_F(SettingsTest, WithoutOptionsTheDefaultsHold) {
  // Two inputs, both expected to give pure defaults. The first is no file at all. The second is a
  // file whose keys sit in a section other than options, so they must be ignored.
  for (const QByteArray& file : {QByteArray(), QByteArray("[other]\nlanguage=2\nzoom=77\n")}) {
    SetUp();
    // For the empty entry no file is written, so ReadSettings has to cope with a missing settings
    // file.
    if (!file.isEmpty()) settings(file);
    zw::ReadSettings(false);
    const auto& s = shellState();
    EXPECT_EQ(s.LanguageNumber, 0);
    EXPECT_EQ(s.LanguageKind, 0);
    EXPECT_EQ(s.DisplayedLanguageKind, 0);
    // 120 is also the value that non-numeric or out-of-range zooms fall back to in the key table.
    EXPECT_EQ(s.Zoom, 120);
    EXPECT_TRUE(s.MdiOption);
    EXPECT_TRUE(s.MaxOption);
    EXPECT_TRUE(s.MemoryOption);
    EXPECT_TRUE(kernelState().UnicodeOption);
    EXPECT_FALSE(s.WebHelpOption);
    EXPECT_FALSE(s.PortableOption);
    EXPECT_FALSE(s.NoFlopOption);
    EXPECT_EQ(s.ChartGridOption, 3);
    EXPECT_EQ(s.SettingsLineColor, zw::DefaultLineColor);
    EXPECT_EQ(s.SettingsLineWidth, zw::DefaultLineWidth);
    EXPECT_EQ(s.GraphColorList, zw::DefaultLineColor);
    EXPECT_EQ(s.GraphWidthList, zw::DefaultLineWidth);
    EXPECT_EQ(s.SettingsAreaColor, 28);
    EXPECT_EQ(s.GraphAreaColor, 28);
    EXPECT_EQ(s.SettingsRandWidth, 1);
    EXPECT_EQ(s.GraphAreaWidth, 1);
    EXPECT_EQ(s.PrintScale, 1.0);
    EXPECT_FALSE(s.PrintBlackWhite);
    EXPECT_FALSE(s.ClipboardBlackWhite);
    EXPECT_EQ(s.CsvSeparator, ";");
    EXPECT_EQ(s.CsvDecimal, ".");
    // With language 0 this equals the regional "," pinned in SetUp. In the key table, language=1
    // gives "." and language=3 does not.
    EXPECT_EQ(kernelState().LanguageDecimalSeparator, u",");
    EXPECT_EQ(s.LanguageNames[3], "italiano");
    EXPECT_EQ(s.LanguageNames[4], "espaniol");
    EXPECT_EQ(s.LanguageNames[5], "greek");
    EXPECT_EQ(s.LanguageNames[6], "turkish");
    // The help file's letter follows the language number. Language 0 gives the d file, as the
    // HelpFileFollowsTheLanguage table also shows.
    EXPECT_EQ(s.HelpFile, app + "Zw100d.chm");
    EXPECT_EQ(s.DataFolder, data);
    EXPECT_EQ(s.InstallFolder, install);
    EXPECT_EQ(s.PaletteColors[13], 0x0000FFu);
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(SettingsTest, EveryKeyFollowsItsRule) {
  // Rows are grouped by key: accepted values, rejected ones, and what a rejection leaves. Language
  // numbers outside the text tables give kind 1 while LanguageNumber keeps the raw value (7 stays
  // 7), and text gives 0 for both. The flag keys each follow their own rule: MDI reads 1 here only
  // for the empty value, MAX only for "1", and noflop is 0 only for a case-insensitive "FALSE".
  const KeyCase cases[] = {
      {"language=2", "LanguageKind", 2},
      {"language=2", "DisplayedLanguageKind", 2},
      {"language=7", "LanguageKind", 1},
      {"language=7", "LanguageNumber", 7},
      {"language=-1", "LanguageKind", 1},
      {"language=-1", "LanguageNumber", -1},
      {"language=abc", "LanguageKind", 0},
      {"language=abc", "LanguageNumber", 0},
      {"language=1", "EnglishSeparator", 1},
      {"language=3", "EnglishSeparator", 0},
      {"zoom=150", "Zoom", 150},
      {"zoom=0", "Zoom", 0},
      {"zoom= 50 ", "Zoom", 50},
      {"zoom=abc", "Zoom", 120},
      {"zoom=49", "Zoom", 120},
      {"zoom=151", "Zoom", 120},  // beyond the options dialog's largest
      {"zoom=400", "Zoom", 120},
      {"zoom=-100", "Zoom", 120},
      {"zoom=", "Zoom", 77},  // empty keeps the current value (77 before the call)
      {"MDI=", "MdiOption", 1},
      {"MDI=0", "MdiOption", 0},
      {"MDI=true", "MdiOption", 0},
      {"MAX=", "MaxOption", 0},
      {"MAX=1", "MaxOption", 1},
      {"MAX=2", "MaxOption", 0},
      {"webhelp=true", "WebHelpOption", 1},
      {"webhelp=", "WebHelpOption", 0},
      {"memory=", "MemoryOption", 0},
      {"memory=True", "MemoryOption", 1},
      {"memory=yes", "MemoryOption", 0},
      {"unicode=", "UnicodeOption", 0},
      {"unicode=FALSE", "UnicodeOption", 0},
      {"Portable=TRUE", "PortableOption", 1},
      {"Portable=", "PortableOption", 0},
      {"noflop=no", "NoFlopOption", 1},
      {"noflop=False", "NoFlopOption", 0},
      {"noflop=", "NoFlopOption", 1},  // anything but "FALSE", the empty text too
      {"gridstyle=1", "ChartGridOption", 1},
      {"gridstyle=0", "ChartGridOption", 0},
      {"gridstyle=x", "ChartGridOption", 3},
      {"gridstyle=7", "ChartGridOption", 3},
      {"AreaColor=5", "GraphAreaColor", 5},
      {"AreaColor=12abc", "GraphAreaColor", 12},  // profile integer: leading digits
      {"AreaColor=x", "GraphAreaColor", 28},
      {"AreaColor=99", "GraphAreaColor", 28},
      {"AreaColor=0", "GraphAreaColor", 28},
      {"RandWidth=3", "GraphAreaWidth", 3},
      {"RandWidth=x", "GraphAreaWidth", 1},
      {"RandWidth=-4", "GraphAreaWidth", 1},
      {"printsize=1,5", "PrintScale", 1.5},
      {"printsize=0.75", "PrintScale", 0.75},
      {"printsize=abc", "PrintScale", 1.0},
      {"printsize=", "PrintScale", 1.0},
      {"printsize=0", "PrintScale", 1.0},
      {"printsize=-2", "PrintScale", 1.0},
      {"printsize=1e999", "PrintScale", 1.0},
      {"printcol=FALSE", "PrintBlackWhite", 1},
      {"printcol=", "PrintBlackWhite", 1},
      {"printcol=true", "PrintColour", 1},
  };
  // The CRLF header checks that a section line ending in "\r" is still recognised.
  checkCases(cases, "[options]\r\n");
}

// Among these rows, "S" and "semicolon" give ";", "C" and an empty value give ",". For decimal,
// "K" and an empty value give "," while "punkt" gives ".".
TEST_F(SettingsTest, RegressionSeparatorsTakeTheFirstCharacter) {
  const KeyCase cases[] = {
      {"seperator=S\ndecimal=K", "CsvSemicolon", 1},
      {"seperator=S\ndecimal=K", "DecimalComma", 1},
      {"seperator=semicolon\ndecimal=punkt", "CsvSemicolon", 1},
      {"seperator=semicolon\ndecimal=punkt", "DecimalPoint", 1},
      {"seperator=C", "CsvComma", 1},
      {"seperator=", "CsvComma", 1},
      {"decimal=", "DecimalComma", 1},
  };
  // The separator keys live in their own section, so the header here is not options.
  checkCases(cases, "[regression]\n");
}

TEST_F(SettingsTest, HelpFileFollowsTheLanguage) {
  // Languages 0 to 4 pick their own letter, and 5 and 9 fall back to the e file. For an extern
  // language the name decides: "Italiano" matches despite the capital, "lingua" falls back, and
  // "espaniol:UTF-8" is judged by the part before the colon.
  const std::pair<const char*, const char*> cases[] = {
      {"language=0", "Zw100d.chm"},
      {"language=1", "Zw100e.chm"},
      {"language=2", "Zw100f.chm"},
      {"language=3", "Zw100i.chm"},
      {"language=4", "Zw100s.chm"},
      {"language=5", "Zw100e.chm"},
      {"language=9", "Zw100e.chm"},
      {"language=3\nextern3=Italiano", "Zw100i.chm"},
      {"language=3\nextern3=lingua", "Zw100e.chm"},
      {"language=6\nextern6=espaniol:UTF-8", "Zw100s.chm"},
  };
  for (const auto& [lines, help] : cases) {
    SetUp();
    settings(QByteArray("[options]\n") + lines + "\n");
    zw::ReadSettings(false);
    EXPECT_EQ(shellState().HelpFile, app + help) << lines;
  }
  // Help files are found whatever the case of their names.
  SetUp();
  // Only an upper-case file exists, so the lookup must match names case-insensitively and return
  // the name as it lies on disk.
  writeFile(app + "ZW100F.CHM", "x");
  settings("[options]\nlanguage=2\n");
  zw::ReadSettings(false);
  EXPECT_EQ(shellState().HelpFile, app + "ZW100F.CHM");
}

TEST_F(SettingsTest, ExternalLanguagesAreNamedAndOpened) {
  // The section the language-file reader looks in. Each file written below holds key 0 under it,
  // so languageFileValue can find that key.
  const QByteArray page = zw::TextPageName(zw::IPage).toUtf8();
  // Written as "Greek.TXT" while extern4 names "greek". Loading must therefore find files
  // case-insensitively, and LanguageFileName reports the name on disk.
  writeFile(app + "Greek.TXT", "[" + page + "]\n0=right\n");
  // No extern key names this file, yet slot 6 loads it, because slot 6 keeps its default name
  // "turkish" seen in the defaults test.
  writeFile(app + "turkish.txt", "[" + page + "]\n0=sol\n");
  // extern4 is quoted, padded and carries an encoding suffix. extern5 is padded without quotes.
  // extern3 is empty and so clears the default name of slot 3.
  settings("[options]\nextern4=\" greek:UTF-8 \"\nextern5= Greek \nextern3=\n");
  zw::ReadSettings(false);
  const auto& s = shellState();
  EXPECT_EQ(s.LanguageNames[4], "greek");  // the part before the colon is the name
  EXPECT_EQ(s.LanguageNames[5], "Greek");
  EXPECT_EQ(s.LanguageNames[3], "");
  EXPECT_EQ(zw::LanguageFileName(4), app + "Greek.TXT");
  // ASSERT ends the test before the next line could dereference a null pointer.
  ASSERT_NE(zw::languageFileValue(4, zw::IPage, 0), nullptr);
  EXPECT_EQ(*zw::languageFileValue(4, zw::IPage, 0), "right");
  ASSERT_NE(zw::languageFileValue(6, zw::IPage, 0), nullptr);
  EXPECT_EQ(*zw::languageFileValue(6, zw::IPage, 0), "sol");
  EXPECT_EQ(zw::languageFileValue(3, zw::IPage, 0), nullptr);  // no such file: empty slot
  EXPECT_TRUE(messages.isEmpty());

  // Reading again replaces what the slots held.
  settings("[options]\nextern6=nothing\n");
  // The file now names slot 6 "nothing", which matches no file, so the text loaded by the earlier
  // read must be gone.
  zw::ReadSettings(false);
  EXPECT_EQ(zw::languageFileValue(6, zw::IPage, 0), nullptr);
}

TEST_F(SettingsTest, UnreadableLanguageFileIsReportedAndStopsTheRest) {
  const QByteArray page = zw::TextPageName(zw::IPage).toUtf8();
  writeFile(app + "italiano.txt", "[" + page + "]\n0=a\n");
  writeFile(app + "greek.txt", "[" + page + "]\n0=b\n");
  {
    // resize extends the file to 209,715,200 bytes. The file is closed when this block ends,
    // before ReadSettings opens it.
    QFile huge(app + "espaniol.txt");  // far beyond any language file: refused
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(200LL * 1024 * 1024));
  }
  // language=2 makes the report French. espaniol.txt belongs to slot 4 through its default name.
  settings("[options]\nlanguage=2\n");
  zw::ReadSettings(false);
  // What is wrong, in the language of the settings (French here).
  EXPECT_EQ(messages, QStringList{"Le fichier de langue est trop grand: " + app + "espaniol.txt"});
  // Slot 3 loads before the oversized file and slot 5 after it. Only slot 3 holds text, so loading
  // language files stops at the first failure.
  EXPECT_NE(zw::languageFileValue(3, zw::IPage, 0), nullptr);
  EXPECT_EQ(zw::languageFileValue(5, zw::IPage, 0), nullptr);
  // Reading goes on after the report.
  EXPECT_EQ(shellState().HelpFile, app + "Zw100f.chm");
  // The palette is still filled after the failed language file.
  EXPECT_EQ(shellState().PaletteColors[48], 0xFFFFFFu);
}

// Eleven colours are rejected and replaced by the default, twelve widths are accepted, and
// thirteen colours are accepted, so more than twelve items pass. The preset "48,48" shows the
// rejected list is overwritten, not kept.
TEST_F(SettingsTest, GraphListsNeedTwelveItemsAndResetRestoresDefaults) {
  const QString eleven = "1,2,3,4,5,6,7,8,9,10,11";
  const QString thirteen = "1,2,3,4,5,6,7,8,9,10,11,12,13";
  const QString widths12 = "1,1,1,1,1,1,1,1,1,1,1,9";
  settings(("[options]\nLineColor=" + eleven + "\nLineWidth=" + widths12 + "\n").toUtf8());
  shellState().GraphColorList = "48,48";
  zw::ReadSettings(false);
  EXPECT_EQ(shellState().SettingsLineColor, zw::DefaultLineColor);
  EXPECT_EQ(shellState().GraphColorList, zw::DefaultLineColor);
  EXPECT_EQ(shellState().SettingsLineWidth, widths12);
  EXPECT_EQ(shellState().GraphWidthList, widths12);

  settings(("[options]\nLineColor=" + thirteen + "\nLineWidth=" + widths12 + "\nAreaColor=7\n").toUtf8());
  zw::ReadSettings(false);
  EXPECT_EQ(shellState().GraphColorList, thirteen);
  // Passing true restores both graph lists to their defaults even though the file still holds
  // thirteen colours.
  zw::ReadSettings(true);
  EXPECT_EQ(shellState().GraphColorList, zw::DefaultLineColor);
  EXPECT_EQ(shellState().GraphWidthList, zw::DefaultLineWidth);
  EXPECT_EQ(shellState().GraphAreaColor, 7);  // reset touches only the two lists
}

TEST(CommaLists, ItemsCountsAndIntegers) {
  // Positions count from 1 and items are trimmed. Position 0 or one past the count gives -1.
  EXPECT_EQ(zw::CommaListInt("1, x ,3", 2), 1);
  EXPECT_EQ(zw::CommaListInt("1, x ,3", 3), 3);
  EXPECT_EQ(zw::CommaListInt("1,2", 3), -1);
  EXPECT_EQ(zw::CommaListInt("1,2", 0), -1);
  // Outer spaces are trimmed while inner ones stay. A position past the end gives the empty text.
  EXPECT_EQ(zw::CommaListItem("a b,c", 1), "a b");
  EXPECT_EQ(zw::CommaListItem(" a , c ", 2), "c");
  EXPECT_EQ(zw::CommaListItem("a,c", 3), "");
  // Empty text counts zero items. A trailing comma adds an empty last item, so "1,2," counts 3.
  EXPECT_EQ(zw::CommaListCount(""), 0);
  EXPECT_EQ(zw::CommaListCount("a b"), 1);
  EXPECT_EQ(zw::CommaListCount("1,2,"), 3);
  // Outer spaces are allowed, but a space inside the number makes the text invalid. Empty text
  // also returns the default.
  EXPECT_EQ(zw::StrToIntDefault(" 42 ", 0), 42);
  EXPECT_EQ(zw::StrToIntDefault("4 2", 7), 7);
  EXPECT_EQ(zw::StrToIntDefault("", 7), 7);
}

// Indices 1 to 48 map to colour values, and 0, 49 and negatives give 0. PaletteText(27) gives
// "$F4A460" while PaletteColor(27) is 0x60A4F4, so the text holds the same three bytes in reverse
// order.
TEST(Palette, TextsTurnIntoBgrValuesAndOutsideIsBlack) {
  const std::pair<int, zw::ColorValue> cases[] = {
      {1, 0x0000A8}, {13, 0x0000FF}, {19, 0xFF0000}, {27, 0x60A4F4}, {28, 0x00FEFE},
      {12, 0x000000}, {48, 0xFFFFFF}, {0, 0}, {49, 0}, {-3, 0}};
  for (const auto& [index, bgr] : cases) EXPECT_EQ(zw::PaletteColor(index), bgr) << index;
  EXPECT_EQ(zw::PaletteText(27), "$F4A460");
  EXPECT_EQ(zw::PaletteText(49), "");
}

// 0 to 6 map to themselves. Every other number gives 1, down to INT_MIN.
TEST(LanguageNumbers, MapToTheirTextTables) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 6},
                                       {7, 1}, {-1, 1}, {100, 1}, {INT_MIN, 1}};
  for (const auto& [n, kind] : cases) EXPECT_EQ(zw::LanguageNumberToKind(n), kind) << n;
}

// A graph's value comes from the given list, else the settings list, else the default list. A
// colour counts only as a number in 1 to 48, a width only in 0 to 255. Graph numbers wrap onto
// twelve items, so 13 uses item 1 and 24 and 0 use item 12. For example, {"1,2,3,4,49",5}: 49
// fails, settings item 5 is also 49, so default item 5 gives 14.
TEST_F(SettingsTest, GraphColoursAndWidthsFallBackAlongTheChain) {
  // With no settings file, the settings lists equal the default lists.
  zw::ReadSettings(false);  // settings list = default list
  EXPECT_EQ(zw::GraphColor("", 3), 0x0000FFu);  // default item 3 is 13, pure red
  auto& s = shellState();
  // Item 1 is valid (40 and 3). Items 2 to 5 each fail in a different way (text, empty, too small,
  // too large), so the default list must supply them.
  s.SettingsLineColor = "40,x,,0,49,7,7,7,7,7,7,7";
  s.SettingsLineWidth = "3,x,,-1,256,4,4,4,4,4,4,4";
  struct Case { const char* list; int n; int expected; };
  const Case colours[] = {
      {"33,34", 1, 33},             // the given list
      {"x,34", 1, 40},              // not a number: the settings list
      {"", 2, 19},                  // settings item no number either: the default list
      {"0", 1, 40},                 // outside 1..48: the settings list
      {"1,2,3,99", 4, 3},           // settings item 0 is no colour either
      {"1,2,3,4,49", 5, 14},        // 49 is out of range in both lists
      {"1,2,3,4,5,6", 6, 6},
      {"", 13, 5},                  // graph 13 uses default item 1
      {"", 24, 24},                 // graph 24 uses default item 12
      {"", 0, 24},
      {"1,1,1,1,1,1,1,1,1,1,1,1,1,45", 14, 45},
  };
  for (const Case& c : colours) {
    EXPECT_EQ(zw::GraphColorIndex(c.list, c.n), c.expected) << c.list << " #" << c.n;
    EXPECT_EQ(zw::GraphColor(c.list, c.n), zw::PaletteColor(c.expected)) << c.list << " #" << c.n;
  }
  // Zero is a valid width ({"0",1} gives 0). For {"1,1,1,-3",4}, -3 fails, settings item 4 (-1)
  // fails too, and default item 4 gives 2.
  const Case widths[] = {
      {"5,6", 1, 5},      {"0", 1, 0},     {"x,6", 1, 3},  {"", 2, 2},    {"1,1,1,-3", 4, 2},
      {"1,1,1,1,999", 5, 2}, {"", 6, 4},   {"", 13, 2},    {"7 ", 1, 7},
  };
  for (const Case& c : widths)
    EXPECT_EQ(zw::GraphLineWidth(c.list, c.n), c.expected) << c.list << " #" << c.n;
  // The width text comes back trimmed, without the surrounding spaces.
  EXPECT_EQ(zw::GraphWidthText(" 7 ,8", 1), "7");
}

TEST_F(SettingsTest, MissingSampleFilesAreCopiedOnly) {
  // Each sample in the install folder holds "new " plus its name, so every copy can be traced to
  // its source.
  for (const char* name : zw::SampleFileNames) writeFile(install + name, QByteArray("new ") + name);
  QDir().mkpath(data);
  writeFile(data + "demo.dat", "mine");            // present in another case: kept
  writeFile(data + "hopfenwachstum.CSV", "mine");
  zw::ReadSettings(false);
  EXPECT_EQ(readFile(data + "demo.dat"), "mine");
  EXPECT_EQ(readFile(data + "hopfenwachstum.CSV"), "mine");
  EXPECT_EQ(readFile(data + "DEMO.csv"), "new DEMO.csv");
  EXPECT_EQ(readFile(data + "JHU_DE_Mrz-Mai.csv"), "new JHU_DE_Mrz-Mai.csv");
  QStringList entries = QDir(data).entryList(QDir::Files);
  entries.sort();
  // Only the samples missing from the data folder were copied. No second copy in another case sits
  // beside the user's files.
  EXPECT_EQ(entries, (QStringList{"DEMO.csv", "JHU_DE_Mrz-Mai.csv", "demo.dat", "hopfenwachstum.CSV"}));

  // A read-only install (files owned by root, mode 0444) still gives the user
  // copies they can write: the program saves into its DEMO.DAT.
  SetUp();
  const QString readOnly = root.filePath("readonly/"), data3 = root.filePath("data3/");
  QDir().mkpath(readOnly);
  writeFile(readOnly + "DEMO.DAT", "[acc]\nd=01.01.2026\n");
  // The source is readable by everyone and writable by no one. The copy must still come out
  // writable by its owner.
  ASSERT_TRUE(QFile::setPermissions(readOnly + "DEMO.DAT",
                                    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  shellState().LocalInstallFolder = readOnly;
  shellState().LocalDataFolder = data3;
  zw::ReadSettings(false);
  EXPECT_TRUE(QFile::permissions(data3 + "DEMO.DAT") & QFileDevice::WriteOwner);
  // Writing into the copy proves that the owner write bit is really usable.
  EXPECT_TRUE(zw::iniWriteString(data3 + "DEMO.DAT", "acc", "d", "10.12.2026"));
  EXPECT_EQ(zw::IniFile(data3 + "DEMO.DAT").readString("acc", "d"), "10.12.2026");

  // Copies come from a source of any case; a missing folder is created
  // with its parents; an absent source is skipped.
  SetUp();
  const QString install2 = root.filePath("install2/"), data2 = root.filePath("home/.local/share/Zahlwerk 10.0/");
  QDir().mkpath(install2);
  // The source is "Demo.DAT" but the copy is expected as "DEMO.DAT", so the target name comes from
  // the sample list rather than from the source file.
  writeFile(install2 + "Demo.DAT", "sample");
  shellState().LocalInstallFolder = install2;
  shellState().LocalDataFolder = data2;
  zw::ReadSettings(false);
  EXPECT_EQ(readFile(data2 + "DEMO.DAT"), "sample");
  // Only one file arrives: samples absent from the install folder are skipped without a message.
  EXPECT_EQ(QDir(data2).entryList(QDir::Files), QStringList{"DEMO.DAT"});
}

// With Portable set, both folders become the application folder. The data folder is never created
// and no sample is copied.
TEST_F(SettingsTest, PortableUsesTheApplicationFolderAndCopiesNothing) {
  for (const char* name : zw::SampleFileNames) writeFile(install + name, "x");
  settings("[options]\nPortable=true\n");
  zw::ReadSettings(false);
  EXPECT_EQ(shellState().DataFolder, app);
  EXPECT_EQ(shellState().InstallFolder, app);
  EXPECT_FALSE(QDir(data).exists());
  // The application folder still holds only the settings file.
  EXPECT_EQ(QDir(app).entryList(QDir::Files), QStringList{"ZW100.INI"});
}

// With no file, erasing succeeds and creates nothing. Afterwards the section name and the file
// name are both matched regardless of case.
TEST_F(SettingsTest, EraseMemorySectionKeepsTheOtherSections) {
  shellState().DataFolder = app;
  EXPECT_TRUE(zw::EraseMemorySection("ggt"));  // no file: nothing to do, nothing created
  EXPECT_FALSE(QFile::exists(app + "memory.dat"));
  writeFile(app + "Memory.DAT", "[ggt]\na=12\n[prim]\nb=3\n");
  EXPECT_TRUE(zw::EraseMemorySection("GGT"));
  // The exact remaining text shows the other sections keep their lines and order.
  EXPECT_EQ(readFile(app + "Memory.DAT"), "[prim]\nb=3\n");
}

TEST_F(SettingsTest, MalformedSettingsNeverCrashAndStayInRange) {
  // The fixed seed makes all 200 rounds reproducible, and each failure prints the file that caused
  // it.
  std::mt19937 rng(7);
  const char* const keys[] = {"language", "zoom", "MDI", "gridstyle", "LineColor", "LineWidth",
                              "AreaColor", "RandWidth", "printsize", "extern3", "extern5"};
  const char* const values[] = {"", "-", "99999999999999999999", "-2147483649", ",,,,,,,,,,,,",
                                "1,2,3,4,5,6,7,8,9,10,11,12,x", "\xFF\xFE", "nan", "inf", "1e400",
                                "::", ":", "\"", "0x10", "$1F", "-0", "49,-1,0,256,300,1,1,1,1,1,1,1"};
  for (int round = 0; round < 200; ++round) {
    QByteArray text = "[options]\n";
    // Six random key=value lines per file. The same key may appear twice.
    for (int i = 0; i < 6; ++i)
      text += QByteArray(keys[rng() % std::size(keys)]) + "=" + values[rng() % std::size(values)] + "\n";
    SetUp();
    settings(text);
    zw::ReadSettings(false);
    const auto& s = shellState();
    // The bounds here are looser than the key table: they only require that no input leaves a
    // value outside any sensible range or crashes.
    EXPECT_TRUE(s.Zoom == 0 || (s.Zoom >= 50 && s.Zoom <= 400)) << text.toStdString();
    EXPECT_TRUE(s.PrintScale > 0 && std::isfinite(s.PrintScale)) << text.toStdString();
    EXPECT_GE(s.LanguageKind, 0);
    EXPECT_LE(s.LanguageKind, 6);
    // Every graph 1 to 12, resolved through the fallback chain, must land inside the palette and
    // width ranges whatever list was stored.
    for (int n = 1; n <= 12; ++n) {
      const int c = zw::GraphColorIndex(s.GraphColorList, n);
      EXPECT_TRUE(c >= 1 && c <= 48) << text.toStdString();
      const int w = zw::GraphLineWidth(s.GraphWidthList, n);
      EXPECT_TRUE(w >= 0 && w <= 255) << text.toStdString();
    }
  }
}

}  // namespace

namespace {

// An installed program reads the user's file over the program folder's: a key
// the user's file holds wins (an empty value too), any other comes from the
// program folder's file, then from the default. Portable is the program
// folder's alone: it decided where the user's file lies.
TEST_F(SettingsTest, TheUsersFileIsReadOverTheProgramFoldersFile) {
  // The user's file lies apart from the program folder's file written by settings below.
  const QString user = root.filePath("config/zahlwerk/ZW100.INI");
  QDir().mkpath(root.filePath("config/zahlwerk"));
  settings("[options]\nlanguage=2\nzoom=90\nmemory=FALSE\nPortable=FALSE\nhelphost=help.school\n"
           "[regression]\nseperator=K\n[about]\nline1=School\nmail=office@school\n");
  writeFile(user, "[options]\nlanguage=1\nmemory=\nPortable=TRUE\n[about]\nline1=Class 9b\n");
  auto& s = shellState();
  // With both paths set, ReadSettings reads SettingsPath over ProgramSettingsPath.
  s.ProgramSettingsPath = app + "ZW100.INI";
  s.SettingsPath = user;
  zw::ReadSettings(false);
  EXPECT_EQ(s.LanguageKind, 1);     // the user's
  EXPECT_FALSE(s.MemoryOption);     // the user's empty value
  EXPECT_EQ(s.Zoom, 90);            // the program folder's
  EXPECT_EQ(s.CsvSeparator, ",");   // the program folder's section regression
  EXPECT_FALSE(s.PortableOption);   // the program folder's alone
  EXPECT_EQ(s.DataFolder, data);
  EXPECT_EQ(s.WebHelpHost, "help.school");
  EXPECT_EQ(s.ContactLines[0], "Class 9b");
  EXPECT_EQ(s.ContactMail, "office@school");
  EXPECT_EQ(s.MaxOption, true);     // neither: the default

  // Without the user's file the program folder's gives everything.
  QFile::remove(user);
  // Read again without SetUp: the values from the program folder's file replace those the user's
  // file gave before.
  zw::ReadSettings(false);
  EXPECT_EQ(s.LanguageKind, 2);
  EXPECT_EQ(s.ContactLines[0], "School");
}

// Without settings of their own the help host and the contact lines are empty:
// the program names no server and no maker.
TEST_F(SettingsTest, HelpHostAndContactLinesAreEmptyByDefault) {
  // Only a language key, so the help host and contact fields can come from nothing but their
  // defaults.
  settings("[options]\nlanguage=0\n");
  zw::ReadSettings(false);
  const auto& s = shellState();
  EXPECT_TRUE(s.WebHelpHost.isEmpty());
  for (const QString& line : s.ContactLines) EXPECT_TRUE(line.isEmpty());
  EXPECT_TRUE(s.ContactMail.isEmpty());
  EXPECT_TRUE(s.ContactWeb.isEmpty());
}

}  // namespace
