// The pop-up menu of the input grids: its items in the current language,
// the right click on a cell that is being edited, text still in the editor,
// export and import through the file dialogs, and a failing action.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include "kernel/CalcFailure.h"
#include "platform/folders/Folders.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"

namespace zw {
namespace {

class GridMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetCommandUi();
    commandUi().error = [this](QWidget*, const QString& m) { messages_.push_back(m); };
    grid_.setColCount(3);
    grid_.setRowCount(3);
    grid_.resize(300, 120);
  }
  void TearDown() override {
    resetCommandUi();
    shellState().LanguageKind = 0;
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
  }
  QString path(const char* name) const { return joinPath(dir_.path(), QString::fromUtf8(name)); }
  static QStringList captions(QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  }
  // Opens the editor on cell (col, row) and types text into it without
  // leaving it.
  QLineEdit* typeInto(int col, int row, const QString& text) {
    grid_.show();
    FocusCell(&grid_, col, row);
    auto* editor = qobject_cast<QLineEdit*>(grid_.indexWidget(grid_.currentIndex()));
    if (editor) editor->setText(text);
    return editor;
  }

  StringGrid grid_;
  QTemporaryDir dir_;
  std::vector<QString> messages_;
};

TEST_F(GridMenuTest, ItemsFollowTheLanguageAndTheTransposeOption) {
  struct Case {
    bool transpose;
    int language;
    QStringList want;
  };
  const Case cases[] = {
      {false, 0, {"Matrix ausschneiden", "Matrix kopieren", "Matrix einfügen", "-", "Matrix exportieren",
                  "Matrix importieren"}},
      {true, 1, {"Cut Matrix", "Copy Matrix", "Paste Matrix", "-", "Transpose Matrix", "-", "Export Matrix",
                 "Import Matrix"}},
  };
  for (const Case& c : cases) {
    StringGrid g;
    GridMenuOptions options;
    options.transpose = c.transpose;
    GridMenu* m = AttachGridMenu(&g, options);
    // The language changes while the grid's window is open: the next popup shows it.
    shellState().LanguageKind = c.language;
    m->popup(QPoint(0, 0));
    EXPECT_EQ(captions(m->menu()), c.want);
    EXPECT_EQ(m->transposeAction() != nullptr, c.transpose);
    m->menu()->close();
  }
}

TEST_F(GridMenuTest, RightClickOnACellBeingEditedShowsTheGridMenu) {
  GridMenu* m = AttachGridMenu(&grid_);
  QLineEdit* editor = typeInto(1, 1, "12");
  ASSERT_NE(editor, nullptr);
  const QPoint at(4, 4);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
  QApplication::sendEvent(editor, &click);
  EXPECT_EQ(QApplication::activePopupWidget(), m->menu());
  m->menu()->close();
  // A cell that is not being edited and a head as well.
  for (QWidget* target : {grid_.viewport(), static_cast<QWidget*>(&grid_)}) {
    QContextMenuEvent onGrid(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &onGrid);
    EXPECT_EQ(QApplication::activePopupWidget(), m->menu());
    m->menu()->close();
  }
}

TEST_F(GridMenuTest, ActionsTakeTheTextStillInTheEditor) {
  GridMenuOptions options;
  options.transpose = true;
  GridMenu* m = AttachGridMenu(&grid_, options);
  grid_.setCells(2, 2, "4");
  ASSERT_NE(typeInto(1, 2, "3"), nullptr);  // typed, not yet in the cell
  m->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(";\r\n3;4\r\n"));
  grid_.setCurrentGridCell(2, 1);
  QLineEdit* editor = qobject_cast<QLineEdit*>(grid_.indexWidget(grid_.currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("2");
  m->transpose();
  EXPECT_EQ(grid_.Cells(1, 2), QStringLiteral("2"));
  EXPECT_EQ(grid_.Cells(2, 1), QStringLiteral("3"));
  // The editor shows what the cell now holds, so closing it writes nothing old back.
  EXPECT_EQ(editor->text(), QStringLiteral("3"));
  m->cut();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(";3\r\n2;4\r\n"));
  EXPECT_EQ(editor->text(), QString());
  grid_.setCurrentGridCell(1, 1);
  EXPECT_EQ(GridText(&grid_), QStringLiteral(";\r\n;\r\n"));
}

TEST_F(GridMenuTest, ExportAndImportThroughTheFileDialogs) {
  int imports = 0;
  GridMenuOptions options;
  options.afterImport = [&](StringGrid* g) {
    ++imports;
    GridResize(g, 3, 3);
  };
  GridMenu* m = AttachGridMenu(&grid_, options);
  grid_.setCells(1, 1, "1");
  grid_.setCells(2, 2, "a b");
  QString folder;
  commandUi().saveFile = [&](QWidget*, const QString& f, const QString&) {
    folder = f;
    return path("points");
  };
  m->exportCsv();
  EXPECT_EQ(folder, shellState().DataFolder);
  QFile out(path("points.csv"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("1;\r\n;\"a b\"\r\n"));

  QFile big(path("big.csv"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("1;2;3\n4;5;6\n7;8;9\n");
  big.close();
  QString file = path("big.csv");
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file; };
  m->importCsv();
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(grid_.RowCount(), 3);
  EXPECT_EQ(grid_.ColCount(), 3);
  EXPECT_EQ(GridText(&grid_), QStringLiteral("1;2\r\n4;5\r\n"));
  // A file that cannot be read: its message, the grid as it was, no callback.
  file = path("missing.csv");
  m->importCsv();
  EXPECT_EQ(imports, 1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains("missing.csv"));
  EXPECT_EQ(GridText(&grid_), QStringLiteral("1;2\r\n4;5\r\n"));
  // Cancelled dialogs do nothing.
  file.clear();
  commandUi().saveFile = [](QWidget*, const QString&, const QString&) { return QString(); };
  m->importCsv();
  m->exportCsv();
  EXPECT_EQ(messages_.size(), 1u);
}

// A paste or an import whose text holds a cell longer than the 32,767
// characters a cell takes fills the grid with the cell cut and says so
// (naming the file); one that cut nothing says nothing.
TEST_F(GridMenuTest, APasteOrImportThatCutACellSaysSo) {
  const QString longest(MaxCellLength, u'5');
  std::vector<QString> told;
  commandUi().information = [&](QWidget*, const QString& m) { told.push_back(m); };
  const QString file = path("long.csv");
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file; };
  auto write = [&](const QString& text) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  };
  struct Road {
    const char* what;
    bool import;
    bool ownReader;  // a window's own import (GridMenuOptions::importFile)
  } roads[] = {{"paste", false, false}, {"import", true, false}, {"a window's own import", true, true}};
  for (const Road& r : roads) {
    for (const bool cut : {true, false}) {
      SCOPED_TRACE(std::string(r.what) + (cut ? ", cut" : ", whole"));
      StringGrid g;
      g.setColCount(3);
      g.setRowCount(3);
      GridMenuOptions options;
      if (r.ownReader)
        options.importFile = [](StringGrid* grid, const QString& f) {
          CsvRows rows;
          if (!ReadCsvFile(f, rows)) return false;
          for (int row = 0; row < int(rows.rows.size()) && row + 1 < grid->RowCount(); ++row)
            for (int col = 0; col < rows.rows[std::size_t(row)].count() && col + 1 < grid->ColCount(); ++col)
              grid->setCells(col + 1, row + 1, rows.rows[std::size_t(row)].item(col).toString());
          return true;
        };
      GridMenu* m = AttachGridMenu(&g, options);
      const QString text = QStringLiteral("1;") + longest + (cut ? QStringLiteral("67") : QString()) +
                           QStringLiteral("\r\n2;3\r\n");
      told.clear();
      if (r.import) {
        write(text);
        m->importCsv();
      } else {
        QGuiApplication::clipboard()->setText(text);
        m->paste();
      }
      EXPECT_EQ(g.Cells(1, 1), QStringLiteral("1"));
      EXPECT_EQ(g.Cells(2, 1), longest);
      EXPECT_EQ(g.Cells(2, 2), QStringLiteral("3"));
      ASSERT_EQ(told.size(), cut ? 1u : 0u);
      if (cut) {
        EXPECT_EQ(told[0], CellsCutText(r.import ? file : QString()));
      }
    }
  }
  EXPECT_TRUE(messages_.empty());
  shellState().LanguageKind = 1;
  EXPECT_EQ(CellsCutText(), QStringLiteral("Cells of more than 32767 characters were cut"));
  EXPECT_EQ(CellsCutText(QStringLiteral("a.csv")),
            QStringLiteral("Cells of more than 32767 characters were cut\na.csv"));
}

// The grids of a window share a text budget (shell/kit/GridCellStore.h): a
// paste or an import that meets it keeps what fits and says so, in the
// user's language and naming the file; a clipboard text longer than any
// file a grid takes is refused whole, the grid as it was.
TEST_F(GridMenuTest, APasteOrImportBeyondTheWindowsBudgetSaysSo) {
  const QString longest(MaxCellLength, u'5');
  std::vector<QString> told;
  commandUi().information = [&](QWidget*, const QString& m) { told.push_back(m); };
  const QString file = path("budget.csv");
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file; };
  const QString text = longest + u';' + longest + QStringLiteral("\r\n2;3\r\n");
  for (const bool import : {false, true}) {
    SCOPED_TRACE(import ? "import" : "paste");
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(3);
    g.shareTextBudget(std::make_shared<GridTextBudget>());
    GridMenu* m = AttachGridMenu(&g);
    told.clear();
    if (import) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text.toUtf8());
      f.close();
      m->importCsv();
    } else {
      QGuiApplication::clipboard()->setText(text);
      m->paste();
    }
    EXPECT_EQ(g.Cells(1, 1), longest);
    EXPECT_EQ(g.Cells(2, 1).size(), FreeCellLength + MaxGridTermLength - (MaxCellLength - FreeCellLength));
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("3"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], BudgetCutText(import ? file : QString()));
  }
  shellState().LanguageKind = 1;
  EXPECT_EQ(BudgetCutText(QStringLiteral("a.csv")),
            QStringLiteral("Inputs were cut: beyond their first 24 characters, the fields and cells of a window "
                           "hold at most 32767 characters together\na.csv"));
  shellState().LanguageKind = 2;
  EXPECT_TRUE(BudgetCutText().startsWith(QStringLiteral("Des entrées ont été tronquées")));

  // Longer than a file may be: refused before it is read.
  StringGrid g;
  g.setColCount(3);
  g.setRowCount(3);
  g.setCells(1, 1, QStringLiteral("keep"));
  GridMenu* m = AttachGridMenu(&g);
  QGuiApplication::clipboard()->setText(QString(MaxCsvFileSize + 1, u'1'));
  messages_.clear();
  told.clear();
  m->paste();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], GetMessageText(msg::TooManyData));
  EXPECT_EQ(g.Cells(1, 1), QStringLiteral("keep"));
  EXPECT_TRUE(told.empty());
}

TEST_F(GridMenuTest, AFailingItemShowsItsMessageAndTheGridStaysUsable) {
  QFile f(path("one.csv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("7\n");
  f.close();
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return path("one.csv"); };
  GridMenuOptions options;
  options.afterImport = [](StringGrid*) { throw CalcFailure(msg::Overflow); };
  GridMenu* m = AttachGridMenu(&grid_, options);
  QAction* import = m->menu()->actions().back();
  import->trigger();  // as the menu runs it: guarded
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], GetMessageText(msg::Overflow));
  EXPECT_EQ(grid_.Cells(1, 1), QStringLiteral("7"));
}

}  // namespace
}  // namespace zw
