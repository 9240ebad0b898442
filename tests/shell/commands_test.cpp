// The main window's commands on the active topic window: messages without a
// window, file names and extension rules, dialogs guarded against a window
// that closes, cut/copy/paste on the focused edit, printing to a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/desktop/Desktop.h"
#include "platform/folders/Folders.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/catalogue/PlaceholderTopicWindow.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/help/Help.h"
#include "shell/kit/Grids.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/texts/Texts.h"

namespace zw {
namespace {

// The folder and filter of one file dialog request, recorded in order.
struct DialogCall {
  QString folder, filter;
};

class CommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    // Data files go to a fresh temporary folder, so New and Demo look only at the files the tests
    // create there.
    shellState().DataFolder = withSeparator(dir_.path());
    resetCommandUi();
    CommandUi& ui = commandUi();
    // Replaces the UI hooks. Errors are collected instead of shown, and every file dialog is
    // recorded and answered with `answer_`; an empty answer acts as a cancel. `onDialog_` runs
    // while the dialog is "open", which lets a test close the window at that moment.
    ui.error = [this](QWidget*, const QString& text) { errors_.push_back(text); };
    ui.openFile = [this](QWidget*, const QString& folder, const QString& filter) {
      dialogs_.push_back({folder, filter});
      if (onDialog_) onDialog_();
      return answer_;
    };
    // Open and Save share one hook, so `dialogs_` lists both kinds of dialog in call order.
    ui.saveFile = ui.openFile;
  }
  // The hooks capture `this`, so they are removed before the fixture is destroyed.
  void TearDown() override { resetCommandUi(); }

  std::unique_ptr<PlaceholderTopicWindow> open(const char* className) {
    // Classes without a registered factory come back as placeholders that record the commands and
    // file names they receive, which this cast relies on.
    return std::unique_ptr<PlaceholderTopicWindow>(
        static_cast<PlaceholderTopicWindow*>(createTopicWindow(className, nullptr)));
  }
  void touch(const QString& name) {
    // Creates an empty file in the data folder; only the name matters to the commands.
    QFile f(joinPath(dir_.path(), name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir dir_;
  std::vector<QString> errors_;
  std::vector<DialogCall> dialogs_;
  QString answer_;
  std::function<void()> onDialog_;
};

using Command = void (*)(TopicWindowBase*, QWidget*);
// Adapts the edit actions to the `Command` signature, so they fit into the same table as the other
// commands.
void cut(TopicWindowBase* w, QWidget* p) { CmdEdit(w, p, EditAction::Cut); }
void copy(TopicWindowBase* w, QWidget* p) { CmdEdit(w, p, EditAction::Copy); }
void paste(TopicWindowBase* w, QWidget* p) { CmdEdit(w, p, EditAction::Paste); }

TEST_F(CommandsTest, WithoutTopicWindowEachCommandShowsItsMessage) {
  struct Case { const char* name; Command run; int message; };
  // Message 47 for the worksheet commands, 48 for the snapshot, 45 for cut and copy, 46 for paste.
  const Case cases[] = {{"New", CmdNew, 47},         {"Load", CmdLoad, 47},   {"Demo", CmdDemo, 47},
                        {"Save", CmdSave, 47},       {"Print", CmdPrint, 47}, {"Snapshot", CmdSnapshot, 48},
                        {"Cut", cut, 45},            {"Copy", copy, 45},      {"Paste", paste, 46}};
  for (const Case& c : cases) {
    errors_.clear();
    c.run(nullptr, nullptr);
    ASSERT_EQ(errors_.size(), 1u) << c.name;
    EXPECT_EQ(errors_[0], GetMessageText(c.message)) << c.name;
  }
  // Without a window no command may open a file dialog.
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(GetMessageText(47), QStringLiteral("Diese Funktion ist nur möglich, wenn ein Programmfenster geöffnet ist."));
}

TEST_F(CommandsTest, HelpWithoutTopicWindowOpensTheOverviewPage) {
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  shellState().WebHelpHost = QStringLiteral("helphost");
  CmdHelp(nullptr, nullptr);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].kind, DesktopCall::OpenUrl);
  // Page 1000 in the current help language is the page opened when no topic is active.
  EXPECT_EQ(rec.calls[0].target, webHelpAddress(1000, currentHelpLanguageLetter()));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CommandsTest, WorksheetCommandsReachTheWindowWithTheirFileName) {
  // Existing files named in different letter case: New finds "Memory.DAT" and Demo finds
  // "demo.dat", and both are sent without a dialog.
  touch(QStringLiteral("Memory.DAT"));
  touch(QStringLiteral("demo.dat"));
  auto w = open("TFggT");
  const QString chosen = joinPath(dir_.path(), QStringLiteral("Aufgabe.dat"));
  answer_ = chosen;

  CmdNew(w.get(), nullptr);
  CmdLoad(w.get(), nullptr);
  CmdDemo(w.get(), nullptr);
  CmdSave(w.get(), nullptr);
  // New sends the memory file, Load the chosen file, Demo the demo file, and Save the chosen file
  // again.
  const QStringList files{joinPath(dir_.path(), QStringLiteral("Memory.DAT")), chosen,
                          joinPath(dir_.path(), QStringLiteral("demo.dat")), chosen};
  EXPECT_EQ(w->receivedFiles(), files);
  CmdPrint(w.get(), nullptr);
  // TFggT handles no snapshot, so nothing is delivered and no message is shown.
  CmdSnapshot(w.get(), nullptr);  // no picture: ignored, no message
  CmdHelp(w.get(), nullptr);

  const std::vector<TopicCommand> expected{WM_NEWWORKSHEET, WM_LOADWORKSHEET, WM_LOADWORKSHEET,
                                           WM_SAVEWORKSHEET, WM_PRINTWORKSHEET, WM_TOPICHELP};
  EXPECT_EQ(w->receivedCommands(), expected);
  EXPECT_TRUE(errors_.empty());
  // Only Load and Save ask for a file; both open in the data folder with the worksheet filter.
  ASSERT_EQ(dialogs_.size(), 2u);
  for (const DialogCall& d : dialogs_) {
    EXPECT_EQ(d.folder, shellState().DataFolder);
    EXPECT_EQ(d.filter, DatFileFilter());
  }
  // Description and pattern pairs separated by '|'.
  EXPECT_EQ(DatFileFilter(), QStringLiteral("Datendateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
}

TEST_F(CommandsTest, CancelledDialogSendsNothingAndKeepsTheFileName) {
  auto w = open("TFggT");
  // An empty answer is a cancel: neither Load nor Save delivers anything.
  answer_.clear();
  CmdLoad(w.get(), nullptr);
  CmdSave(w.get(), nullptr);
  EXPECT_TRUE(w->receivedCommands().empty());
}

TEST_F(CommandsTest, WindowClosedDuringTheDialogReceivesNothing) {
  // A raw pointer, because the dialog hook deletes the window itself.
  auto* w = static_cast<PlaceholderTopicWindow*>(createTopicWindow("TFggT", nullptr));
  answer_ = joinPath(dir_.path(), QStringLiteral("x.dat"));
  onDialog_ = [w] { delete w; };
  // The window is deleted while the dialog is open, and CmdLoad must notice this before it
  // delivers the command.
  CmdLoad(w, nullptr);  // must not touch the deleted window
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CommandsTest, SaveReplacesTheExtension) {
  struct Case { const char* className; const char* chosen; const char* sent; };
  const QString d = withSeparator(dir_.path());
  // The window's extension replaces the chosen one, and any letter case of it is normalised. A dot
  // in a folder name ("a.b/") is not an extension, and a trailing dot counts as an empty one. Only
  // the regression keeps ".csv".
  const Case cases[] = {
      {"TFggT", "Aufgabe.txt", "Aufgabe.dat"},    {"TFggT", "Aufgabe", "Aufgabe.dat"},
      {"TFggT", "Aufgabe.DAT", "Aufgabe.dat"},    {"TFggT", "a.b/Aufgabe", "a.b/Aufgabe.dat"},
      {"TFggT", "Aufgabe.", "Aufgabe.dat"},       {"TFVerhulst", "Hopfen.txt", "Hopfen.csv"},
      {"TFVerhulst", "Hopfen", "Hopfen.csv"},
      // The regression writes CSV for a ".csv" name, in any case: kept.
      {"TFRegr", "pts.CSV", "pts.CSV"},           {"TFRegr", "pts.csv", "pts.csv"},
      {"TFRegr", "pts.txt", "pts.dat"},           {"TFRegr", "pts", "pts.dat"},
      {"TFggT", "Aufgabe.csv", "Aufgabe.dat"},
  };
  for (const Case& c : cases) {
    auto w = open(c.className);
    answer_ = d + QString::fromUtf8(c.chosen);
    CmdSave(w.get(), nullptr);
    ASSERT_EQ(w->receivedCommands().size(), 1u);
    // Exactly one save is delivered per case, carrying the name after the extension rule.
    EXPECT_EQ(w->receivedFiles().front(), d + QString::fromUtf8(c.sent)) << c.chosen;
  }
}

TEST_F(CommandsTest, LogisticGrowthUsesCsvFilesAndHasNoNew) {
  touch(QStringLiteral("DEMO.csv"));
  auto w = open("TFVerhulst");
  answer_ = joinPath(dir_.path(), QStringLiteral("data.csv"));
  // The logistic growth window does not handle New, so nothing is delivered.
  CmdNew(w.get(), nullptr);
  EXPECT_TRUE(w->receivedCommands().empty());
  // Demo finds "DEMO.csv" in the data folder without a dialog and delivers it as a load.
  CmdDemo(w.get(), nullptr);
  ASSERT_EQ(w->receivedFiles().size(), 1);
  EXPECT_EQ(w->receivedFiles().front(), joinPath(dir_.path(), QStringLiteral("DEMO.csv")));
  CmdLoad(w.get(), nullptr);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].filter, CsvFileFilter());
  EXPECT_EQ(w->receivedCommands(), (std::vector<TopicCommand>{WM_LOADWORKSHEET, WM_LOADWORKSHEET}));
}

// The regression writes CSV for a ".csv" name: Open and Save show its CSV
// files beside its worksheets under the first filter, which the dialog
// matches without regard to case.
TEST_F(CommandsTest, RegressionDialogsListCsvBesideDat) {
  auto w = open("TFRegr");
  answer_ = joinPath(dir_.path(), QStringLiteral("pts.csv"));
  CmdLoad(w.get(), nullptr);
  CmdSave(w.get(), nullptr);
  ASSERT_EQ(dialogs_.size(), 2u);
  for (const DialogCall& d : dialogs_) {
    const QStringList filters = FileDialogFilters(d.filter);
    ASSERT_FALSE(filters.isEmpty());
    const QString first = filters.front();
    const QStringList patterns =
        first.mid(first.lastIndexOf(u'(') + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
    for (const char* name : {"pts.csv", "DEMO.DAT", "Messung.CSV"})
      EXPECT_TRUE(QDir::match(patterns, QString::fromLatin1(name))) << first.toStdString() << " " << name;
    EXPECT_FALSE(QDir::match(patterns, QStringLiteral("notes.txt"))) << first.toStdString();
    EXPECT_EQ(filters.back(), QStringLiteral("Alle Dateien (*.*)"));
  }
  // The regression keeps a chosen ".csv" name for both Load and Save.
  EXPECT_EQ(w->receivedFiles(), (QStringList{answer_, answer_}));
  // Other windows keep the worksheet filter.
  dialogs_.clear();
  auto g = open("TFggT");
  CmdLoad(g.get(), nullptr);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].filter, DatFileFilter());
}

TEST_F(CommandsTest, CalculatorHandlesOnlyHelp) {
  // A calculator's command set is help alone, so every other command is dropped without a message.
  auto w = open("TFsysteme");
  answer_ = joinPath(dir_.path(), QStringLiteral("x.dat"));
  for (Command c : {CmdNew, CmdLoad, CmdDemo, CmdSave, CmdPrint, CmdSnapshot, CmdHelp}) c(w.get(), nullptr);
  EXPECT_EQ(w->receivedCommands(), std::vector<TopicCommand>{WM_TOPICHELP});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CommandsTest, FileDialogFiltersKeepEachPattern) {
  // '|' separates descriptions from patterns, and ';' inside a pattern becomes a space. A
  // description that already names its patterns, compared without regard to case, is kept as it
  // stands: "*.TXT" adds nothing to "Text (*.txt)".
  EXPECT_EQ(FileDialogFilters(DatFileFilter()),
            (QStringList{QStringLiteral("Datendateien (*.dat)"), QStringLiteral("Alle Dateien (*.*)")}));
  EXPECT_EQ(FileDialogFilters(QStringLiteral("Text (*.txt)|*.TXT|All|*.csv;*.dat")),
            (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*.csv *.dat)")}));
  // A description naming the patterns as the filter separates them names
  // them once, as the dialog reads them.
  EXPECT_EQ(FileDialogFilters(DatOrCsvFileFilter()),
            (QStringList{QStringLiteral("Datendateien (*.dat *.csv)"), QStringLiteral("Alle Dateien (*.*)")}));
  EXPECT_EQ(FileDialogFilters(QStringLiteral("Data (*.DAT; *.Csv)|*.dat;*.csv")),
            QStringList{QStringLiteral("Data (*.DAT *.Csv)")});
  // Other patterns in the description: the filter's own are added.
  EXPECT_EQ(FileDialogFilters(QStringLiteral("Data (*.dat)|*.dat;*.csv")),
            QStringList{QStringLiteral("Data (*.dat) (*.dat *.csv)")});
}

// A topic window with an edit field, a memo and a button.
class EditTopic : public TopicWindowBase {
public:
  // One widget of each kind the edit commands distinguish: a line edit, a memo, a widget that
  // takes no text, and a 3 x 3 grid.
  EditTopic() : TopicWindowBase(nullptr, "TFggT") {
    auto* l = new QVBoxLayout(this);
    line = new QLineEdit(this);
    memo = new QPlainTextEdit(this);
    button = new QPushButton(QStringLiteral("OK"), this);
    grid = new StringGrid(this);
    grid->setColCount(3);
    grid->setRowCount(3);
    l->addWidget(line);
    l->addWidget(memo);
    l->addWidget(button);
    l->addWidget(grid);
  }
  QLineEdit* line;
  QPlainTextEdit* memo;
  QPushButton* button;
  StringGrid* grid;
};

TEST_F(CommandsTest, CutCopyPasteActOnTheFocusedEditOnly) {
  EditTopic w;
  w.show();
  // The window must be active for the focus set below to reach the widgets.
  QApplication::setActiveWindow(&w);
  QClipboard* cb = QGuiApplication::clipboard();

  w.line->setText(QStringLiteral("12345"));
  w.line->setFocus();
  // Selects "23" in "12345". Cutting leaves "145", and pasting at position 3 gives "14523".
  w.line->setSelection(1, 2);
  CmdEdit(&w, nullptr, EditAction::Cut);
  EXPECT_EQ(cb->text(), QStringLiteral("23"));
  EXPECT_EQ(w.line->text(), QStringLiteral("145"));
  w.line->setCursorPosition(3);
  CmdEdit(&w, nullptr, EditAction::Paste);
  EXPECT_EQ(w.line->text(), QStringLiteral("14523"));

  w.memo->setPlainText(QStringLiteral("a\nb"));
  w.memo->setFocus();
  w.memo->selectAll();
  CmdEdit(&w, nullptr, EditAction::Copy);
  EXPECT_EQ(cb->text(), QStringLiteral("a\nb"));

  // A button with the focus: nothing happens anywhere.
  w.button->setFocus();
  cb->setText(QStringLiteral("zz"));
  // With a button focused, Paste and Cut leave both edits and the clipboard as they were.
  CmdEdit(&w, nullptr, EditAction::Paste);
  CmdEdit(&w, nullptr, EditAction::Cut);
  EXPECT_EQ(w.line->text(), QStringLiteral("14523"));
  EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_EQ(cb->text(), QStringLiteral("zz"));

  // A grid without an open cell editor: nothing; with one: its editor.
  w.grid->setFocus();
  // A grid without an open editor takes no paste, so cell (1, 1) stays empty.
  CmdEdit(&w, nullptr, EditAction::Paste);
  EXPECT_TRUE(w.grid->Cells(1, 1).isEmpty());
  w.grid->setEditorMode(true);
  w.grid->setCurrentGridCell(1, 1);
  // The cell editor opens through events, so they are processed before the focused widget is read.
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(w.focusWidget());
  ASSERT_NE(editor, nullptr);
  CmdEdit(&w, nullptr, EditAction::Paste);
  EXPECT_EQ(editor->text(), QStringLiteral("zz"));
  EXPECT_TRUE(errors_.empty());
}

// A topic that prints a line on the shell's printer.
class PrintingTopic : public TopicWindowBase {
public:
  PrintingTopic() : TopicWindowBase(nullptr, "TFggT") {}
  // Prints only after the print dialog hook agrees, and draws on the shell's shared printer.
  void cmdPrint() override {
    if (!RunPrintDialog(this)) return;
    QPainter p(&ShellPrinter());
    p.drawText(500, 300, QStringLiteral("Zahlwerk 10.0: ggT"));
    printed = true;
  }
  bool printed = false;
};

TEST_F(CommandsTest, PrintGoesToTheShellPrinterAndItsSetUp) {
  const QString pdf = joinPath(dir_.path(), QStringLiteral("out.pdf"));
  QPrinter* seen = nullptr;
  // The setup hook receives the shell printer itself, and sets it to write a PDF file, so the
  // print below can be checked on disk.
  commandUi().printerSetup = [&](QWidget*, QPrinter& printer) {
    seen = &printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  commandUi().printDialog = [](QWidget*, QPrinter&) { return true; };
  EXPECT_TRUE(PrinterSetup(nullptr));
  EXPECT_EQ(seen, &ShellPrinter());

  PrintingTopic w;
  CmdPrint(&w, nullptr);
  EXPECT_TRUE(w.printed);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A PDF file starts with "%PDF", which shows the topic really printed into that file.
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));

  // A cancelled print dialog prints nothing.
  commandUi().printDialog = [](QWidget*, QPrinter&) { return false; };
  PrintingTopic cancelled;
  CmdPrint(&cancelled, nullptr);
  EXPECT_FALSE(cancelled.printed);
  // Clears the output file, because the printer outlives this test and its temporary folder.
  ShellPrinter().setOutputFileName(QString());
}

TEST_F(CommandsTest, MainWindowRequestsRunOnItsActiveTopicWindow) {
  TFMenu menu;
  // The quit question is answered yes up front, so no question is asked while the windows are
  // closed at the end.
  menu.setQuitQuestion([] { return true; });
  InstallCommandHandlers(menu);
  // Before any topic window is open, Print shows message 47 through the error hook.
  emit menu.commandRequested(MainCommand::Print);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], GetMessageText(47));
  auto* w = static_cast<PlaceholderTopicWindow*>(menu.openTopic("MggT"));
  ASSERT_NE(w, nullptr);
  menu.show();
  // The shown main window must process its events before the new topic becomes its active window.
  QApplication::processEvents();
  ASSERT_EQ(menu.activeTopicWindow(), w);
  emit menu.commandRequested(MainCommand::Print);
  emit menu.commandRequested(MainCommand::Help);
  EXPECT_EQ(w->receivedCommands(), (std::vector<TopicCommand>{WM_PRINTWORKSHEET, WM_TOPICHELP}));
  // With a window active, Print and Help reach it and add no further message.
  EXPECT_EQ(errors_.size(), 1u);
  menu.closeAllTopicWindows();
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Every error and information box carries the program's title, whatever the
// application was called when it started.
TEST_F(CommandsTest, BoxesCarryTheProgramTitle) {
  // Restores the real boxes, so their titles can be read from the modal widget.
  resetCommandUi();
  const QString before = QCoreApplication::applicationName();
  // A lowercase application name, to show that the box title does not come from it.
  QCoreApplication::setApplicationName(QStringLiteral("zahlwerk"));
  QStringList titles;
  for (auto show : {&ShowErrorBox, &ShowInfoBox}) {
    // Runs inside the modal box's own event loop, records its title and closes it, so `show`
    // returns.
    QTimer::singleShot(0, [&titles] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        titles << box->windowTitle();
        box->close();
      }
    });
    show(nullptr, QStringLiteral("text"));
  }
  // Restores the name for the tests that follow.
  QCoreApplication::setApplicationName(before);
  EXPECT_EQ(titles, QStringList(2, QStringLiteral("Zahlwerk 10.0")));
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// A box with a short text is still as wide as its title with the title
// bar's icon and buttons: the window manager would cut "Zahlwerk 10.0" to
// "Za… .0" in a box sized for "Unzulässige Eingabe" alone.
TEST(MessageBoxTest, EveryBoxIsAsWideAsItsTitle) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  for (const QString& title : {QStringLiteral("Zahlwerk 10.0"), QStringLiteral("Bitte bestätigen"),
                               QStringLiteral("Zahlwerk 10.0 \u2014 Rechnen mit komplexen Zahlen")}) {
    std::unique_ptr<QMessageBox> box(NewMessageBox(QMessageBox::Critical, title, QStringLiteral("x"),
                                                   QMessageBox::Ok, nullptr));
    box->show();
    QApplication::processEvents();
    // Each box must be as wide as its title in bold, plus three title-bar heights for the icon and
    // the buttons.
    const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 3 * bar) << title.toStdString();
    box->hide();
  }
}

}  // namespace
}  // namespace zw
