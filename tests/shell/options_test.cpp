// The options dialog: list positions, the settings writer's arguments and
// its outcome, the controls that change the running program, the language
// files, the export of the text table and the restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "kernel/KernelState.h"
#include "platform/desktop/Desktop.h"
#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Fonts.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/Metrics.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/WindowLayout.h"
#include "shell/options/OptionsCommandLine.h"
#include "shell/options/OptionsDialog.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"
#include "tests/common/LanguageExportCheck.h"
#include "tests/shell/mainwindow_mouse.h"

namespace zw {
namespace {

// Tests the options dialog and the helpers around it, with each test starting from the shell state
// that the fixture resets. The free helpers map zoom and print scale values to list positions, and
// OptionsCommandLine builds the argument list for the external SaveOptions writer.
// RunSettingsWriter runs that writer through the current desktop services, and its exit code
// decides which message box follows. The TFOpt dialog changes the shared state while it is open,
// but only its Save button starts the writer. A changed language file then asks for a restart,
// which closes the topic windows and starts the program again.
TEST(OptionsLists, ZoomAndPrintScalePositions) {
  // Each pair is a zoom and the list item expected for it. The items run 150, 140, 130, 120, 110,
  // 100, 90 and auto, so 125 falls to item 3 ("120 %"). Zoom 0 and 80 both land on item 7, the
  // auto item, while 160 lies above the list and gives -1.
  const std::pair<int, int> zooms[] = {{150, 0}, {125, 3}, {100, 5}, {90, 6}, {0, 7}, {80, 7}, {160, -1}};
  for (auto [zoom, item] : zooms) EXPECT_EQ(ZoomListItem(zoom), item) << zoom;
  // Print items run from 100 % down in steps of 10 %, so 0.75 lands on item 3 ("70 %"). Values
  // outside the list give -1, and that includes zero, negative values and 1e300.
  const std::pair<double, int> scales[] = {{1.0, 0}, {0.9, 1}, {0.7, 3}, {0.5, 5},   {0.75, 3},
                                           {0.3, -1}, {1.5, -1}, {0.0, -1}, {1e300, -1}, {-0.2, -1}};
  for (auto [scale, item] : scales) EXPECT_EQ(PrintScaleListItem(scale), item) << scale;
}

// Gives each test an empty temporary folder as its program, tool and data folders. The message,
// question and file dialog callbacks only record what they are asked, so tests can check the texts
// and script the answers.
class OptionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The shared state and the UI hooks belong to the whole process, so they must be reset before
    // the fixture redirects them.
    resetShellState();
    resetCommandUi();
    clearLanguageFiles();
    // The separator is forced to a comma so that scales format as "0,9" whatever the machine's
    // locale is. The original value is kept so that TearDown can put it back.
    savedSeparator_ = kernelState().RegionalDecimalSeparator;
    kernelState().RegionalDecimalSeparator = u',';
    ShellState& s = shellState();
    s.AppFolder = s.ToolFolder = withSeparator(dir_.path());
    s.LocalInstallFolder = s.LocalDataFolder = s.AppFolder;
    // No file is written here, so ReadSettings finds no file and falls back to its defaults unless
    // a test calls writeSettings first.
    s.SettingsPath = joinPath(dir_.path(), QStringLiteral("ZW100.INI"));
    CommandUi& ui = commandUi();
    ui.error = [this](QWidget*, const QString& t) { errors_.push_back(t); };
    ui.information = [this](QWidget*, const QString& t) { infos_.push_back(t); };
    ui.question = [this](QWidget*, const QString& t, const QString&) {
      questions_.push_back(t);
      // Returns the answer the test chose, which is No unless answerYes_ has been set.
      return answerYes_;
    };
    ui.openFile = [this](QWidget*, const QString& folder, const QString&) {
      dialogFolders_.push_back(folder);
      // Returns fileAnswer_, and an empty path stands for a cancelled file dialog.
      return fileAnswer_;
    };
    // Replaces the real end of the program after a restart with a counter, so the test process
    // keeps running.
    setRestartEnder([this] { ++ended_; });
  }
  void TearDown() override {
    // Undoes SetUp, so that no recording callback or language file outlives this fixture's
    // members.
    resetCommandUi();
    setRestartEnder(nullptr);
    clearLanguageFiles();
    kernelState().RegionalDecimalSeparator = savedSeparator_;
    resetShellState();
  }
  // Writes the bytes exactly as given, with no conversion. The tests use CRLF lines in INI form
  // here.
  void writeSettings(const QByteArray& bytes) {
    QFile f(shellState().SettingsPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The writer is looked up in the tool folder. SetUp points that folder at dir_, so the copy made
  // in the writer test is the one that runs.
  QString writerPath() const { return joinPath(dir_.path(), QStringLiteral("SaveOptions")); }

  QTemporaryDir dir_;
  // Holds the separator that was in force before SetUp, and TearDown restores it.
  char16_t savedSeparator_ = u'.';
  std::vector<QString> errors_, infos_, questions_, dialogFolders_;
  bool answerYes_ = false;
  QString fileAnswer_;
  int ended_ = 0;
};

// This is the argument list for the default settings, built as OptionsCommandLine(0, true, 3).
// Item 1 is the language number, items 2 to 5 are the names of languages 3 to 6, and item 8 is the
// zoom. Item 9 is the print scale, item 10 the second argument, item 11 the third, and items 12
// and 13 are the line colour and width lists.
const QStringList kDefaultLine{"Zw100.ini", "0",     "italiano", "espaniol", "greek",
                               "turkish",   "1",     "1",        "120",      "1",
                               "true",      "3",     "5,19,13,3,14,4,6,20,21,10,11,24",
                               "2,2,2,2,2,2,2,2,2,2,2,2",        "28",       "1",
                               "false",     "true",  "false"};

TEST_F(OptionsTest, CommandLineOfTheDefaultSettings) {
  ReadSettings(false);
  // With no settings file, the read yields the defaults, so the line must match kDefaultLine
  // element for element.
  EXPECT_EQ(OptionsCommandLine(0, true, 3), kDefaultLine);
  // English, print scale 0.9, a language name with a blank: one argument each.
  ShellState& s = shellState();
  s.PrintScale = 0.9;
  s.Zoom = 133;
  s.LanguageNames[4] = QStringLiteral("my language");
  const QStringList line = OptionsCommandLine(1, false, 0);
  // Even a name that contains a blank stays a single list element, so the count is always
  // OptionsPartCount.
  ASSERT_EQ(line.size(), OptionsPartCount);
  EXPECT_EQ(line[1], QStringLiteral("1"));
  EXPECT_EQ(line[3], QStringLiteral("my language"));
  EXPECT_EQ(line[8], QStringLiteral("133"));
  // The 0.9 scale is written with the regional comma that SetUp installed.
  EXPECT_EQ(line[9], QStringLiteral("0,9"));
  EXPECT_EQ(line[10], QStringLiteral("false"));
  EXPECT_EQ(line[11], QStringLiteral("0"));
}

TEST_F(OptionsTest, TheRealWriterStoresWhatTheSettingsReaderReadsBack) {
  // Copies the real writer built next to the test binary into the tool folder. The round trip then
  // goes through the actual program and not through a recorder.
  ASSERT_TRUE(QFile::copy(joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("SaveOptions")),
                          writerPath()));
  // A key that the dialog never sends is placed in the file beforehand, so the test can show that
  // the writer leaves other keys alone.
  writeSettings("[options]\r\nwebhelp=TRUE\r\n");
  ReadSettings(false);
  ShellState& s = shellState();
  s.LanguageNames[4] = QStringLiteral("my language");
  s.PrintScale = 0.7;
  s.MemoryOption = false;
  s.GraphColorList = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12");
  const QStringList line = OptionsCommandLine(4, false, 1);
  SystemDesktopServices system;
  // Real desktop services are used here, so RunSettingsWriter starts the copied writer process.
  ScopedDesktopServices use(system);
  ASSERT_TRUE(RunSettingsWriter(nullptr, line));
  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(infos_.size(), 1u);
  // The message is in German because the reset state reads no language from the file.
  EXPECT_EQ(infos_[0], QStringLiteral("Optionen erfolgreich gespeichert"));

  // s still refers to the same shared object after the reset. The folders must be set again,
  // because the reset clears them.
  resetShellState();
  s.AppFolder = s.ToolFolder = s.LocalInstallFolder = s.LocalDataFolder = withSeparator(dir_.path());
  s.SettingsPath = joinPath(dir_.path(), QStringLiteral("ZW100.INI"));
  ReadSettings(false);
  EXPECT_EQ(s.LanguageNumber, 4);
  EXPECT_EQ(s.LanguageNames[4], QStringLiteral("my language"));
  EXPECT_DOUBLE_EQ(s.PrintScale, 0.7);
  // The second argument, false, was stored as black-and-white printing.
  EXPECT_TRUE(s.PrintBlackWhite);
  EXPECT_FALSE(s.MemoryOption);
  EXPECT_TRUE(s.WebHelpOption);  // kept
  EXPECT_EQ(s.ChartGridOption, 1);
  EXPECT_EQ(s.SettingsLineColor, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
  // Rebuilding the line from the state that was read back gives the same arguments, which shows
  // the file round trip loses nothing.
  EXPECT_EQ(OptionsCommandLine(4, false, 1), line);
}

// The writer is started from its own folder (installed: apart from the
// program's files) and never through an elevation program: the file it
// writes is the user's.
TEST_F(OptionsTest, WriterOutcomeDecidesTheMessage) {
  // exitCode -1 pairs with a failed start (result false), and 1 with a writer that started and
  // failed.
  struct Case {
    const char* name;
    int exitCode;
    bool written;
  };
  const Case cases[] = {{"writes", 0, true}, {"fails", 1, false}, {"cannot start", -1, false}};
  QTemporaryDir tools;
  // A separate tool folder shows that the writer path comes from ToolFolder and not from the
  // program folder.
  shellState().ToolFolder = withSeparator(tools.path());
  const QStringList args = kDefaultLine;
  for (const Case& c : cases) {
    RecordingDesktopServices rec;
    ScopedDesktopServices use(rec);
    rec.exitCode = c.exitCode;
    // A negative exit code simulates a process that never started.
    rec.result = c.exitCode >= 0;
    errors_.clear();
    infos_.clear();
    EXPECT_EQ(RunSettingsWriter(nullptr, args), c.written) << c.name;
    if (c.written) {
      EXPECT_TRUE(errors_.empty()) << c.name;
      EXPECT_EQ(infos_, std::vector<QString>{GetText(IOpt, 22)}) << c.name;
    } else {
      EXPECT_TRUE(infos_.empty()) << c.name;
      ASSERT_EQ(errors_.size(), 1u) << c.name;
      // A failure message names the settings file, so the user knows which file could not be
      // written.
      EXPECT_TRUE(errors_[0].contains(shellState().SettingsPath)) << c.name;
    }
    // Exactly one RunAndWait call is made for each case, and the arguments are passed through
    // unchanged.
    ASSERT_EQ(rec.calls.size(), 1u) << c.name;
    EXPECT_EQ(rec.calls[0].kind, DesktopCall::RunAndWait);
    EXPECT_EQ(rec.calls[0].target, joinPath(tools.path(), QStringLiteral("SaveOptions")));
    EXPECT_EQ(rec.calls[0].args, args);
  }
}

// The messages about files the user cannot fix from inside the program say
// what is wrong in the program language.
TEST_F(OptionsTest, FileMessagesInThreeLanguages) {
  struct Case {
    int language;
    const char* writerFailed;
    const char* languageTooLarge;
    const char* inputsNotKept;
  };
  // Language kinds 0, 1 and 2 are the built-in German, English and French. Each row holds the
  // prefixes or the full text expected in that language.
  const Case cases[] = {
      {0, "Die Datei konnte nicht geschrieben werden: ", "Die Sprachdatei ist zu groß: ",
       "Der Datenordner kann nicht angelegt werden, die Eingaben werden nicht aufbewahrt"},
      {1, "The file could not be written: ", "The language file is too large: ",
       "The data folder cannot be created, inputs cannot be kept"},
      {2, "Le fichier n'a pas pu être écrit: ", "Le fichier de langue est trop grand: ",
       "Le dossier des données ne peut pas être créé, les entrées ne sont pas conservées"},
  };
  for (const Case& c : cases) {
    shellState().LanguageKind = c.language;
    RecordingDesktopServices rec;
    ScopedDesktopServices use(rec);
    // Exit code 1 makes the writer fail, which brings up the message that the file could not be
    // written.
    rec.exitCode = 1;
    errors_.clear();
    EXPECT_FALSE(RunSettingsWriter(nullptr, kDefaultLine));
    ASSERT_EQ(errors_.size(), 1u);
    // The error is the translated prefix followed directly by the settings path.
    EXPECT_EQ(errors_[0], QString::fromUtf8(c.writerFailed) + shellState().SettingsPath) << c.language;
    EXPECT_EQ(LanguageFileMessage(LanguageFileProblem::TooLarge, QStringLiteral("/x/greek.txt")),
              QString::fromUtf8(c.languageTooLarge) + QStringLiteral("/x/greek.txt"));
    EXPECT_EQ(GetText(IDatei, 23), QString::fromUtf8(c.inputsNotKept));
  }
}

TEST_F(OptionsTest, OpeningShowsTheRunningValuesAndChangesNothing) {
  // The file sets values that differ from the defaults, and the dialog's controls must then
  // reflect those values.
  writeSettings("[options]\r\nprintsize=0,7\r\nzoom=125\r\ngridstyle=1\r\nprintcol=FALSE\r\nMDI=0\r\n"
                "language=2\r\nmemory=FALSE\r\n");
  ReadSettings(false);  // as at start-up
  ShellState& s = shellState();
  // The running program has moved on since.
  s.GraphColorList = QStringLiteral("1,1,1");
  // A full copy of the state is taken so that the checks that follow can find any field the dialog
  // wrote on opening.
  const ShellState before = s;
  const LayoutMetrics metricsBefore = metrics();
  TFOpt dlg(nullptr);
  dlg.show();
  // A resize forces the layout to run again, which must not touch the shared metrics either.
  dlg.resize(dlg.width() + 40, dlg.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(s.LanguageKind, before.LanguageKind);
  EXPECT_EQ(s.GraphColorList, QStringLiteral("1,1,1"));
  EXPECT_EQ(s.Zoom, before.Zoom);
  EXPECT_TRUE(metrics() == metricsBefore);
  EXPECT_TRUE(dlg.printSizeItem(3)->isChecked());
  EXPECT_EQ(dlg.printSizeItem(3)->text(), QStringLiteral("70 %"));
  // 125 % shows as the item below it and stays 125 % (EXPECT_EQ above).
  EXPECT_EQ(s.Zoom, 125);
  // 125 is not in the list, so item 3 ("120 %") is checked, as ZoomListItem gives. No other item
  // is checked.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dlg.zoomItem(i)->isChecked(), i == 3) << i;
  EXPECT_EQ(dlg.zoomItem(3)->text(), QStringLiteral("120 %"));
  EXPECT_TRUE(dlg.gridItem(1)->isChecked());
  EXPECT_TRUE(dlg.languageItem(2)->isChecked());
  EXPECT_FALSE(dlg.colourCheck()->isChecked());
  EXPECT_FALSE(dlg.mdiCheck()->isChecked());
  // MAX is absent from the file, so the full screen check falls back to its default of on.
  EXPECT_TRUE(dlg.maxCheck()->isChecked());
  EXPECT_FALSE(dlg.memoryCheck()->isChecked());
  // Slot 0 holds the area colour, and the slots from 1 on hold the line colour list.
  EXPECT_EQ(dlg.colourSlot(0), 28);
  EXPECT_EQ(dlg.colourSlot(3), 13);
  EXPECT_EQ(dlg.widthSlot(12), 2);
  // The palette stays hidden until a colour panel is clicked.
  EXPECT_FALSE(dlg.paletteTable()->isVisibleTo(&dlg));
}

// Laying the dialog out leaves the shared metrics as they were: the head
// rows of the topic windows laid out afterwards stand where they did.
TEST_F(OptionsTest, MetricsUnchangedAfterTheDialog) {
  // Two zooms are tried so that a dialog that left its own zoom's metrics behind would be caught.
  for (int zoom : {120, 150}) {
    applyZoom(zoom);
    const LayoutMetrics before = metrics();
    {
      TFOpt dlg(nullptr);
      dlg.show();
      dlg.relayout();
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(metrics() == before) << zoom;
    // Beyond being unchanged, the metrics must still be those that computeMetrics gives for the
    // zoom in force.
    EXPECT_EQ(metrics().HalfRowStep, computeMetrics(zoom).HalfRowStep) << zoom;
  }
}

// A zoom the work area limited is the running zoom: the dialog shows it and
// a save without changes sends it, not the file's value.
TEST_F(OptionsTest, ZoomLimitedByTheWorkAreaIsShownAndSent) {
  writeSettings("[options]\r\nzoom=150\r\nMAX=0\r\n");
  ReadSettings(false);
  ASSERT_EQ(shellState().Zoom, 150);
  // With the work area shown here, the placement lowers the requested 150 to 133.
  const WindowPlacement p = computeWindowPlacement(shellState().Zoom, shellState().MaxOption, 1040, QSize(1920, 1080));
  ASSERT_EQ(p.zoom, 133);
  applyZoom(p.zoom);  // what the main window does with the placement
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  TFOpt dlg(nullptr);
  EXPECT_EQ(shellState().Zoom, 133);
  // 133 lies between list entries and rounds down to item 2, whose caption is "130 %".
  EXPECT_TRUE(dlg.zoomItem(ZoomListItem(133))->isChecked());
  EXPECT_EQ(dlg.zoomItem(ZoomListItem(133))->text(), QStringLiteral("130 %"));
  dlg.saveButton()->click();
  ASSERT_EQ(rec.calls.size(), 1u);
  // Item 8 of the arguments is the zoom, and the running 133 is sent instead of the 150 that the
  // file asked for.
  EXPECT_EQ(rec.calls[0].args.value(8), QStringLiteral("133"));
  EXPECT_EQ(shellState().Zoom, 133);
}

// "zoom=0" asks for the automatic zoom: the program runs at the zoom it
// chose, and the dialog shows "auto" and sends 0 until the user picks a zoom.
TEST_F(OptionsTest, AutomaticZoomIsShownAndSentAsAuto) {
  writeSettings("[options]\r\nzoom=0\r\nMAX=0\r\n");
  ReadSettings(false);
  // With zoom 0, the placement picks the zoom itself, and for this work area that is 120.
  applyZoom(computeWindowPlacement(shellState().Zoom, shellState().MaxOption, 1040, QSize(1920, 1080)).zoom);
  ASSERT_EQ(shellState().Zoom, 120);
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  TFOpt dlg(nullptr);
  // The auto item is checked, not the 120 % item, even though the program runs at 120.
  EXPECT_TRUE(dlg.zoomItem(ZoomListItem(0))->isChecked());
  EXPECT_FALSE(dlg.zoomItem(ZoomListItem(120))->isChecked());
  dlg.saveButton()->click();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].args.value(8), QStringLiteral("0"));
  // Saving sends 0 but does not change the running zoom.
  EXPECT_EQ(shellState().Zoom, 120);
  // A zoom the user picks is sent as it is.
  dlg.zoomItem(ZoomListItem(110))->click();
  dlg.saveButton()->click();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[1].args.value(8), QStringLiteral("110"));
}

// Every caption of the dialog, as the user reads it, in each built-in language.
TEST_F(OptionsTest, CaptionsFollowTheLanguage) {
  struct Case {
    int language;
    QString title;
    QStringList groups, texts;
  };
  const ShellState& s = shellState();
  // Builds the three folder captions, which are prefixes joined to the folders that ReadSettings
  // filled in.
  auto folders = [&](const char* local, const char* access, const char* data) {
    return QStringList{QString::fromUtf8(local), QString::fromUtf8(access) + s.InstallFolder,
                       QString::fromUtf8(data) + s.DataFolder};
  };
  ReadSettings(false);  // the folders the dialog shows
  const Case cases[] = {
      {0, "Optionen",
       {"Sprache", "Darstellung", "Größe", "Ausdruck", "Schriften", "Gitterlinien", "Schaubilder: Linienfarbe",
        "Schaubilder: Linienstärke", "Fläche", "Farbtabelle", "Verzeichnisse"},
       QStringList{" Mehrere Fenster", " Vollbild", "Farbe", " Memory", " keine", " Punkte", " Striche", " Linien",
                   "Einleitung", "Proportional", "Monospace", "Meldungen", "Farbe", "Rand", "Standard", "Export",
                   "Speichern", "OK", "Abbrechen", "Hilfe"} +
           folders("Lokale Installation: ", "Zubehör: ", "Daten: ")},
      {1, "Options",
       {"Language", "Layout", "Size", "Printing", "Fonts", "Grid lines", "Graphs: Line color", "Graphs: Line width",
        "Area", "Color table", "Directories"},
       QStringList{" Multiple Documents", " Full Screen", "Color", " Memory", " none", " Points", " Dot lines",
                   " Lines", "Introduction", "Proportional", "Monospace", "Messages", "Color", "Border", "Default",
                   "Export", "Save", "OK", "Cancel", "&Help"} +
           folders("Local Installation: ", "Accessories: ", "Data: ")},
      {2, "Options",
       {"Langue", "Exposé", "Taille", "Imprimer", "Caractères", "Lignes de grille", "Graphiques: Couleur de ligne",
        "Graphiques: Epaisseur de trait", "Plan", "Table des couleurs", "Répertoires"},
       QStringList{" Plusier documents", " écran entier", "Couleur", " Memory", " pas des lignes", " des points",
                   " pointillée", " des lignes", "Introducion", "Proprtionelle", "Chasse fixe", "Messages", "Bord",
                   "Standard", "Export", "Sauver", "OK", "Annuler", "A&ide"} +
           folders("Installation locale: ", "Accessoires: ", "Dates: ")},
  };
  TFOpt dlg(nullptr);
  for (const Case& c : cases) {
    // Clicking a language item switches every caption at once, which is why one dialog serves all
    // three cases.
    dlg.languageItem(c.language)->click();
    EXPECT_EQ(dlg.windowTitle(), c.title);
    QStringList groups;
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>()) groups.append(g->title());
    QStringList wanted = c.groups;
    // Both lists are sorted, so the check ignores the order in which findChildren returns the
    // groups.
    groups.sort();
    wanted.sort();
    EXPECT_EQ(groups, wanted) << c.language;
    // Matches a text against every button and every label, because captions may sit on either kind
    // of widget.
    auto shows = [&dlg](const QString& text) {
      for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
        if (b->text() == text) return true;
      for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->text() == text) return true;
      return false;
    };
    // Each expected text must appear exactly, including the leading blanks that some check box
    // captions have.
    for (const QString& text : c.texts) EXPECT_TRUE(shows(text)) << c.language << " " << text.toStdString();
    // Nothing is cut off: group titles and check boxes fit their width.
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
      EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()), g->width()) << g->title().toStdString();
    // The check compares the size hint with the actual width, so a clipped caption in any language
    // fails the test.
    for (QCheckBox* b : dlg.findChildren<QCheckBox*>())
      EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
  }
  // The language list shows the seven names, the four external ones with
  // their file buttons; the size and print lists their percentages.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(dlg.languageItem(i)->text(), s.LanguageNames[size_t(i)]) << i;
  // Item 3 is the first of the four external languages, and its default name is "italiano".
  EXPECT_EQ(dlg.languageItem(3)->text(), QStringLiteral("italiano"));
  for (int k = 3; k <= 6; ++k) EXPECT_EQ(dlg.languageFileButton(k)->text(), QStringLiteral(">"));
  const char* sizes[8] = {"150 %", "140 %", "130 %", "120 %", "110 %", "100 %", "90 %", "auto"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dlg.zoomItem(i)->text(), QString::fromLatin1(sizes[i]));
  // The print items run 100 % down to 50 % in steps of 10.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dlg.printSizeItem(i)->text(), QStringLiteral("%1 %").arg(100 - 10 * i));
}

TEST_F(OptionsTest, ControlsChangeTheRunningProgram) {
  TFOpt dlg(nullptr);
  ShellState& s = shellState();
  // Item 4 is 100 − 40 = 60 %, so the running scale becomes 0.6.
  dlg.printSizeItem(4)->click();
  EXPECT_DOUBLE_EQ(s.PrintScale, 0.6);
  dlg.gridItem(0)->click();
  EXPECT_EQ(s.ChartGridOption, 0);
  dlg.memoryCheck()->click();
  EXPECT_FALSE(s.MemoryOption);
  dlg.mdiCheck()->click();
  EXPECT_FALSE(s.MdiOption);
  // Item 5 of the zoom list is 100 %.
  dlg.zoomItem(5)->click();
  EXPECT_EQ(s.Zoom, 100);
  // Picking English changes both the number and the kind, and the dialog's title follows at once.
  dlg.languageItem(1)->click();
  EXPECT_EQ(s.LanguageNumber, 1);
  EXPECT_EQ(s.LanguageKind, 1);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Options"));

  // Colour slots and the palette.
  dlg.show();
  // A click on a colour panel opens the palette in place of the folder group, as the next two
  // checks show.
  QTest::mouseClick(dlg.colourPanel(5), Qt::LeftButton);
  EXPECT_TRUE(dlg.paletteTable()->isVisible());
  EXPECT_FALSE(dlg.folderGroup()->isVisible());
  // Picking a square closes the palette. It also updates the slot and the running colour value at
  // the same index.
  QTest::mouseClick(dlg.paletteSquare(13), Qt::LeftButton);
  EXPECT_EQ(dlg.colourSlot(5), 13);
  EXPECT_EQ(s.GraphColorValues[5], PaletteColor(13));
  EXPECT_FALSE(dlg.paletteTable()->isVisible());
  EXPECT_TRUE(dlg.folderGroup()->isVisible());
  // Panel 0 is the area colour, so it sets GraphAreaColor directly.
  QTest::mouseClick(dlg.colourPanel(0), Qt::LeftButton);
  QTest::mouseClick(dlg.paletteSquare(7), Qt::LeftButton);
  EXPECT_EQ(s.GraphAreaColor, 7);
  EXPECT_EQ(dlg.colourSlot(0), 7);

  // A width that is not a number counts as 1.
  dlg.widthEdit(2)->clear();
  // The field is left holding "x", and width slot 2 reads that as 1.
  QTest::keyClicks(dlg.widthEdit(2), QStringLiteral("x"));
  EXPECT_EQ(dlg.widthSlot(2), 1);
  // The field still holds its default "2", so the typed key makes it "25".
  QTest::keyClicks(dlg.widthEdit(4), QStringLiteral("5"));  // "25"
  EXPECT_EQ(dlg.widthSlot(4), 25);

  // The data folder opens in the file manager.
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  // A click on the data folder label opens that folder through the desktop services.
  QTest::mouseClick(dlg.dataFolderLabel(), Qt::LeftButton);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].kind, DesktopCall::OpenFolder);
  EXPECT_EQ(rec.calls[0].target, s.DataFolder);

  // Colour and width slot k sets item k − 1 of its list, so slot 5 gave the fifth colour 13. Slot
  // 2 gave the second width 1, and slot 4 gave the fourth width 25.
  dlg.okButton()->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(s.GraphColorList, QStringLiteral("5,19,13,3,13,4,6,20,21,10,11,24"));
  EXPECT_EQ(s.GraphWidthList, QStringLiteral("2,1,2,25,2,2,2,2,2,2,2,2"));
  EXPECT_EQ(s.GraphAreaColor, 7);
  // OK writes nothing.
  EXPECT_FALSE(QFile::exists(s.SettingsPath));
}

TEST_F(OptionsTest, ResetButtonsAndStandard) {
  // The file gives line colours 1 to 12, widths of 3, an area colour of 30 and a border width of
  // 4. These are what start-up would read.
  writeSettings("[options]\r\nLineColor=1,2,3,4,5,6,7,8,9,10,11,12\r\nLineWidth=3,3,3,3,3,3,3,3,3,3,3,3\r\n"
                "AreaColor=30\r\nRandWidth=4\r\n");
  ReadSettings(false);  // as at start-up
  TFOpt dlg(nullptr);
  EXPECT_EQ(dlg.colourSlot(2), 2);
  // After this reset the area stays at the file's 30, while line colour slot 2 becomes 19.
  dlg.resetColoursButton()->click();
  EXPECT_EQ(dlg.colourSlot(0), 30);
  EXPECT_EQ(dlg.colourSlot(2), 19);
  EXPECT_EQ(dlg.widthSlot(1), 3);
  // After this reset the border slot becomes the file's 4, and line width slot 1 stays at 3.
  dlg.resetWidthsButton()->click();
  EXPECT_EQ(dlg.widthSlot(0), 4);
  EXPECT_EQ(dlg.widthSlot(1), 3);
  // After Standard, colour slot 1 becomes 5 and width slot 1 becomes 2, while the area colour
  // keeps the file's 30.
  dlg.defaultButton()->click();  // the file again, the lists from their defaults
  EXPECT_EQ(dlg.colourSlot(1), 5);
  EXPECT_EQ(dlg.widthSlot(1), 2);
  EXPECT_EQ(dlg.colourSlot(0), 30);
}

TEST_F(OptionsTest, FontLabelsTakeTheChosenFontAndColour) {
  ReadSettings(false);  // as at start-up
  TFOpt dlg(nullptr);
  const QColor red(255, 0, 0);
  // The stub replaces the font dialog. It turns the font italic and underlined, makes the colour
  // red and reports that the user accepted.
  TFOpt::setFontChooser([&](QWidget*, QFont& font, QColor& colour) {
    font.setItalic(true);
    font.setUnderline(true);
    colour = red;
    return true;
  });
  dlg.show();
  // Font label 2 edits the fixed-width font in the shared font set. The label then takes that font
  // on, so the user sees the choice.
  QTest::mouseClick(dlg.fontLabel(2), Qt::LeftButton);
  EXPECT_TRUE(fonts().FixedFont.font.italic());
  EXPECT_TRUE(fonts().FixedFont.font.underline());
  EXPECT_EQ(fonts().FixedFont.color, red);
  EXPECT_EQ(dlg.fontLabel(2)->font(), fonts().FixedFont.font);
  // The real chooser and the fonts are restored, so later tests do not inherit the italic red
  // font.
  TFOpt::setFontChooser(nullptr);
  ApplyFonts();
}

TEST_F(OptionsTest, SaveStoresOnlyWhenTheWriterSucceeds) {
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  {
    // The first pass makes the writer fail with exit code 1.
    rec.exitCode = 1;
    ReadSettings(false);  // as at start-up
  TFOpt dlg(nullptr);
    dlg.show();
    QTest::mouseClick(dlg.colourPanel(1), Qt::LeftButton);
    // Square 40 on colour panel 1 becomes the first item of the running colour list.
    QTest::mouseClick(dlg.paletteSquare(40), Qt::LeftButton);
    dlg.saveButton()->click();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(infos_.empty());
    // After a failed save the dialog stays open and is not accepted, so the user can try again.
    EXPECT_TRUE(dlg.isVisible());  // stays open
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The stored colour list only follows a successful write, so it still holds the default while
    // the running list already starts with 40.
    EXPECT_EQ(shellState().SettingsLineColor, QString::fromLatin1(DefaultLineColor));
    EXPECT_EQ(shellState().GraphColorList.section(u',', 0, 0), QStringLiteral("40"));
  }
  {
    // The second pass runs with the writer succeeding. The new dialog opens with the running 40
    // that the first pass left behind.
    rec.exitCode = 0;
    rec.calls.clear();
    errors_.clear();
    TFOpt dlg(nullptr);
    dlg.show();
    QTest::mouseClick(dlg.colourPanel(1), Qt::LeftButton);
    QTest::mouseClick(dlg.paletteSquare(40), Qt::LeftButton);
    dlg.saveButton()->click();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(infos_, std::vector<QString>{GetText(IOpt, 22)});
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // No question is asked, because no language file was chosen in this dialog.
    EXPECT_TRUE(questions_.empty());  // no language file chosen: no restart
    EXPECT_TRUE(shellState().SettingsLineColor.startsWith(QStringLiteral("40,")));
    ASSERT_EQ(rec.calls.size(), 1u);
    // Argument 12 carries the colour list, and it now matches what was stored.
    EXPECT_EQ(rec.calls[0].args[12], shellState().SettingsLineColor);
  }
}

TEST_F(OptionsTest, LanguageFileSlots) {
  {
    QFile f(joinPath(dir_.path(), QStringLiteral("my lang.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file's base name becomes the language name, and its one text replaces title 0 of the
    // options dialog.
    f.write("[IOpt]\n0=Einstellungen X\n");
  }
  ReadSettings(false);  // as at start-up
  TFOpt dlg(nullptr);
  ShellState& s = shellState();
  // An empty answer means the file dialog was cancelled, so the slot keeps its name and nothing
  // counts as changed.
  fileAnswer_.clear();  // cancelled: the slot stays
  dlg.languageFileButton(3)->click();
  EXPECT_EQ(s.LanguageNames[3], QStringLiteral("italiano"));
  EXPECT_FALSE(dlg.languageFileChanged());
  // The file dialog opens in the program folder.
  EXPECT_EQ(dialogFolders_, std::vector<QString>{s.AppFolder});

  fileAnswer_ = joinPath(dir_.path(), QStringLiteral("my lang.txt"));
  dlg.languageFileButton(3)->click();
  // The name is the chosen file's base name without its extension.
  EXPECT_EQ(s.LanguageNames[3], QStringLiteral("my lang"));
  EXPECT_EQ(dlg.languageItem(3)->text(), QStringLiteral("my lang"));
  EXPECT_TRUE(dlg.languageFileChanged());
  dlg.languageItem(3)->click();
  // Picking the slot loads the file's texts, and the dialog's title takes the new text at once.
  EXPECT_EQ(GetText(IOpt, 0), QStringLiteral("Einstellungen X"));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Einstellungen X"));

  // Save with the writer succeeding asks for the restart; No keeps running.
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  dlg.saveButton()->click();
  ASSERT_EQ(rec.calls.size(), 1u);
  // Argument 1 is the chosen language number, and argument 2 is the name now held in slot 3.
  EXPECT_EQ(rec.calls[0].args[1], QStringLiteral("3"));
  EXPECT_EQ(rec.calls[0].args[2], QStringLiteral("my lang"));
  // A successful save after a language file change asks whether to restart. No leaves this run
  // going and the dialog not restarting.
  EXPECT_EQ(questions_, std::vector<QString>{GetText(IQuit, 4)});
  EXPECT_EQ(ended_, 0);
  EXPECT_FALSE(dlg.restarting());
  // Yes: the program starts again and this run ends.
  answerYes_ = true;
  dlg.saveButton()->click();
  EXPECT_EQ(ended_, 1);
  EXPECT_TRUE(dlg.restarting());
  // The second save adds its own writer call and then starts the program detached.
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(rec.calls[2].kind, DesktopCall::StartDetached);
}

TEST_F(OptionsTest, OkThroughTheMainWindowShowsTheBox) {
  TFMenu menu;
  // The quit question is answered Yes up front, so nothing else in the handlers can stop the test
  // to ask.
  menu.setQuitQuestion([] { return true; });
  InstallCommandHandlers(menu);
  bool clicked = false;
  // The timer fires inside the modal loop of the dialog that the command opens, and presses OK
  // from there.
  QTimer::singleShot(0, [&] {
    if (auto* dlg = qobject_cast<TFOpt*>(QApplication::activeModalWidget())) {
      clicked = true;
      dlg->okButton()->click();
    }
  });
  emit menu.commandRequested(MainCommand::Options);
  EXPECT_TRUE(clicked);
  // OK through the main window shows a single "OK!" box.
  EXPECT_EQ(infos_, std::vector<QString>{QStringLiteral("OK!")});
  // Cancel: no box.
  QTimer::singleShot(0, [] {
    if (auto* dlg = qobject_cast<TFOpt*>(QApplication::activeModalWidget())) dlg->cancelButton()->click();
  });
  emit menu.commandRequested(MainCommand::Options);
  // The count stays at 1, so Cancel shows no box.
  EXPECT_EQ(infos_.size(), 1u);
}

// The language chosen by a flag of the main window is the one the dialog
// shows checked and its Save stores, so the next start is in it.
TEST_F(OptionsTest, TheLanguageChosenByAFlagIsShownAndSaved) {
  writeSettings("[options]\r\nlanguage=0\r\n");
  ReadSettings(false);
  QFile file(joinPath(dir_.path(), QStringLiteral("espaniol.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[IDatei]\n0=Archivo\n");
  file.close();
  // Language file 4 must be loaded so that kind 4 can be picked by its flag.
  ASSERT_TRUE(setLanguageFile(4, file.fileName()));
  TFMenu menu;
  menu.setQuitQuestion([] { return true; });
  InstallCommandHandlers(menu);
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  for (int k : {2, 4, 1, 0}) {
    SCOPED_TRACE(k);
    // The flags are clicked in a mixed order, including moves back to built-in languages, so a
    // dialog that showed an earlier choice would fail.
    testing::click(menu.languageButton(k), Qt::LeftButton);
    ASSERT_EQ(shellState().LanguageKind, k);
    int shown = -1;
    // Inside the modal dialog, this records which language item is checked and then saves.
    QTimer::singleShot(0, [&shown] {
      if (auto* dlg = qobject_cast<TFOpt*>(QApplication::activeModalWidget())) {
        for (int i = 0; i < 7; ++i)
          if (dlg->languageItem(i)->isChecked()) shown = i;
        dlg->saveButton()->click();
      }
    });
    const std::size_t before = rec.calls.size();
    emit menu.commandRequested(MainCommand::Options);
    // shown keeps its -1 if the dialog never opened, so this check also covers that case.
    EXPECT_EQ(shown, k);
    ASSERT_EQ(rec.calls.size(), before + 1);
    // Argument 1, the language number sent to the writer, is the flag's language.
    EXPECT_EQ(rec.calls.back().args.value(1), QString::number(k));
    EXPECT_EQ(shellState().LanguageKind, k);
  }
}

TEST_F(OptionsTest, RestartClosesTopicWindowsButSkipsTheClosingSteps) {
  QFile demo(joinPath(dir_.path(), QStringLiteral("DEMO.DAT")));
  ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
  // The data file starts with a section for the topic that is about to open.
  demo.write("[ggt]\r\na=1\r\n");
  demo.close();
  TFMenu menu;
  bool asked = false;
  // Restarting must not ask the quit question, and asked records whether it was asked.
  menu.setQuitQuestion([&] { return asked = true; });
  ASSERT_NE(menu.openTopic("MggT"), nullptr);
  ASSERT_EQ(menu.topicWindows().size(), 1u);
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  // A successful restart closes every topic window, calls the ender once and starts this same
  // executable detached.
  EXPECT_TRUE(RestartProgram(&menu));
  EXPECT_TRUE(menu.topicWindows().empty());
  EXPECT_EQ(ended_, 1);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].kind, DesktopCall::StartDetached);
  EXPECT_EQ(rec.calls[0].target, QCoreApplication::applicationFilePath());
  EXPECT_FALSE(asked);
  // The data file gains no "acc" section, which shows that the closing steps that would write one
  // were skipped.
  EXPECT_FALSE(IniFile(demo.fileName()).hasSection(QStringLiteral("acc")));

  // When the program cannot be started, the running one goes on.
  rec.result = false;
  EXPECT_FALSE(RestartProgram(&menu));
  EXPECT_EQ(ended_, 1);
}

TEST_F(OptionsTest, ExportReadsBackAsALanguageFile) {
  const QString german = ExportLanguageText();
  // The German text starts with a blank line and then the [ITool] section, with CRLF line ends.
  EXPECT_TRUE(german.startsWith(QStringLiteral("\r\n[ITool]\r\n")));
  // Each export must read back as a language file that yields the built-in texts. More than 100
  // matching entries are required for German and French.
  EXPECT_GT(ExpectExportReadsBack(0, [](TTextIndex p, int i) { return GermanText(p, i); }), 100);
  EXPECT_GT(ExpectExportReadsBack(2, [](TTextIndex p, int i) { return FrenchText(p, i); }), 100);
  // English (item 0 of IMeldung is empty there and stays out).
  shellState().LanguageKind = 1;
  // No IMeldung item 0 entry is written for English, because that text is empty.
  EXPECT_FALSE(ExportLanguageText().contains(QStringLiteral("[IMeldung]\r\n0=")));

  // An external language exports its own texts only, not the English ones.
  const QString file = joinPath(dir_.path(), QStringLiteral("greek.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The values carry blanks on both sides, and the export is expected to trim them.
  f.write("[IOpt]\n0=  Epiloges  \n1=xxx\n[IMeldung]\n22=Lathos\n");
  f.close();
  ASSERT_TRUE(setLanguageFile(5, file));
  shellState().LanguageKind = 5;
  const QString greek = ExportLanguageText();
  // The external language exports only the entries its file holds, trimmed and in CRLF form. None
  // of the built-in texts fill the gaps, as the two negative checks show.
  EXPECT_TRUE(greek.contains(QStringLiteral("[IOpt]\r\n0=Epiloges\r\n1=xxx\r\n")));
  EXPECT_TRUE(greek.contains(QStringLiteral("[IMeldung]\r\n22=Lathos\r\n")));
  EXPECT_FALSE(greek.contains(QStringLiteral("Optionen")));
  EXPECT_FALSE(greek.contains(QStringLiteral("Options")));

  // The Export button puts it on the clipboard.
  shellState().LanguageKind = 0;
  TFOpt dlg(nullptr);
  shellState().LanguageKind = 0;
  dlg.exportButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), german);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// A long folder, the accessories' or the data's, is cut in the middle so
// that both ends stay readable; the tool tip holds all of it.
TEST_F(OptionsTest, LongFoldersAreElidedInTheMiddle) {
  // The elision depends on the label width at this zoom, and the test puts zoom 100 back at its
  // end.
  applyZoom(120);
  // The folder is long enough that the label cannot show it whole at this zoom.
  const QString folder = QStringLiteral("/home/someone/.local/share/a-rather-long-folder-name/another-level/"
                                        "Zahlwerk 10.0/");
  shellState().DataFolder = folder;
  shellState().InstallFolder = folder + QStringLiteral("accessories/");
  TFOpt dlg(nullptr);
  dlg.show();
  QCoreApplication::processEvents();
  const struct {
    QLabel* label;
    int caption;
    QString path, end;
  } cases[] = {
      {dlg.accessoriesFolderLabel(), 18, shellState().InstallFolder, QStringLiteral("accessories/")},
      {dlg.dataFolderLabel(), 19, folder, QStringLiteral("Zahlwerk 10.0/")},
  };
  // Each label starts with its caption and the start of the path, ends with the folder's last part
  // and has an ellipsis in between. It fits its contents width, and its tool tip holds the full
  // path.
  for (const auto& c : cases) {
    const QString text = c.label->text();
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(c.label->toolTip(), c.path);
    EXPECT_TRUE(text.startsWith(GetTextColon(IOpt, c.caption) + QStringLiteral("/home")));
    EXPECT_TRUE(text.endsWith(c.end));
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    // The elided text must fit the label's contents rectangle, so no part of it is clipped.
    EXPECT_LE(QFontMetrics(c.label->font()).horizontalAdvance(text), c.label->contentsRect().width());
  }
  applyZoom(100);
}

}  // namespace
}  // namespace zw
