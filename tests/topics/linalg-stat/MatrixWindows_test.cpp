// The matrix windows on the offscreen platform: grids and their sizes, the
// cell check, worksheets, the grid and output pop-up menus with a real
// clipboard and real files, and the pages of the multiplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>

#include "charts/HtmlLab.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridMenu.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/LGSWindow.h"
#include "topics/linalg-stat/MatInvWindow.h"
#include "topics/linalg-stat/MatMulWindow.h"
#include "topics/linalg-stat/PseudoWindow.h"

namespace zw {
namespace {

// The fixture for the matrix windows. Its cells are addressed one-based: row 0 and column 0 hold
// the headings, as Cells(0, 0) == "a" shows. Each test starts with a comma decimal separator and
// an empty clipboard.
class MatrixWindows : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    // The comma is why the expected memo and CSV texts read "1,5" and "0,333333333333333", and why
    // the typed "0,1" is a decimal.
    kernelState().RegionalDecimalSeparator = u',';
    // Clearing the clipboard keeps a copy made by an earlier test from passing as this test's
    // result.
    QApplication::clipboard()->clear();
  }
  // rows[r][c] goes to cell (c + 1, r + 1), column first, which skips the headings; a short row
  // leaves its later cells as they were. For example, {{"2", "1", "3"}} sets (1,1) = "2", (2,1) =
  // "1" and (3,1) = "3".
  static void fill(StringGrid* g, const std::vector<QStringList>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c) g->setCells(c + 1, static_cast<int>(r) + 1, rows[r][c]);
  }
  // Gives columns 1 to ColCount() − 1 of row r, leaving out the heading column; the order-2 system
  // grid of 4 columns gives three cells, the last being b.
  static QStringList row(const StringGrid* g, int r) {
    QStringList cells;
    for (int c = 1; c < g->ColCount(); ++c) cells << g->Cells(c, r);
    return cells;
  }
  // Returns the first GridMenu child of the grid, or null when it has none.
  static GridMenu* menuOf(StringGrid* g) { return g->findChild<GridMenu*>(); }
  // The ASSERT inside this void helper ends only the helper, not the calling test.
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Gives an empty array when the file cannot be opened, so a missing export shows up as a
  // mismatch rather than an exception.
  static QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Replaces the open dialog with a lambda that returns the captured path, so an import runs with
  // no dialog on screen.
  void answerOpen(const QString& name) {
    const QString path = file(name);
    commandUi().openFile = [path](QWidget*, const QString&, const QString&) { return path; };
  }
  // The export adds ".csv" to the returned name: "out" is read back as out.csv, and "inverse.txt"
  // as inverse.txt.csv.
  void answerSave(const QString& name) {
    const QString path = file(name);
    commandUi().saveFile = [path](QWidget*, const QString&, const QString&) { return path; };
  }
};

// ----- equation systems --------------------------------------------------

// The form of the system shows its subscripts whole, "1,1" with its comma:
// each line is as high as its runs reach, the lines and the grid do not
// overlap, and the drawn ink goes down to the subscripts' comma tails.
TEST_F(MatrixWindows, EquationSystemFormShowsItsSubscriptsWhole) {
  // The layout is checked at two zooms; applyZoom(100) after the loop leaves the zoom at 100 for
  // the rest of the test run.
  for (int zoom : {100, 150}) {
    SCOPED_TRACE(zoom);
    applyZoom(zoom);
    auto w = openTopic<TFLGS>();
    QRect above;
    // For each of the three labels, the text's extent above and below PosY must fit inside the
    // label with one pixel to spare. Each label must also start below the bottom of the one before
    // it.
    for (int i = 0; i < 3; ++i) {
      const THtmlLab* l = w->formulaLabel(i);
      const HtmlTextExtent e = MeasureHtmlText(l->font(), l->Caption());
      EXPECT_GE(l->PosY() - e.above, 1) << i;
      EXPECT_LE(l->PosY() + e.below, l->height() - 1) << i;
      if (i > 0) {
        EXPECT_GT(l->geometry().top(), above.bottom()) << i;
      }
      above = l->geometry();
    }
    EXPECT_GT(w->grid()->geometry().top(), above.bottom());
    const THtmlLab* first = w->formulaLabel(0);
    const QImage drawn = const_cast<THtmlLab*>(first)->grab().toImage();
    // lowestInk ends as the last row, scanning downward, that holds a bluish pixel (blue > 60, red
    // < 90). It must lie more than half the descent below PosY, so the comma tails are drawn and
    // not clipped.
    int lowestInk = -1;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (qBlue(drawn.pixel(x, y)) > 60 && qRed(drawn.pixel(x, y)) < 90) lowestInk = y;
    const HtmlTextExtent e = MeasureHtmlText(first->font(), first->Caption());
    EXPECT_GT(lowestInk, first->PosY() + e.below / 2);
  }
  applyZoom(100);
}

TEST_F(MatrixWindows, EquationSystemFromTheGrid) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFLGS>();
  // A new window: three equations, heads a, 1..3, b.
  EXPECT_EQ(w->orderSpin()->value(), 3);
  EXPECT_EQ(w->grid()->ColCount(), 5);
  EXPECT_EQ(w->grid()->RowCount(), 4);
  EXPECT_EQ(w->grid()->Cells(0, 0), "a");
  EXPECT_EQ(w->grid()->Cells(4, 0), "b");
  // With every cell empty the run reports no error and ends with "allgemeingültig", so empty cells
  // are accepted.
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w->memoLines().last(), "allgemeingültig");

  // okButton(1) returns to the input page; each new input in these tests goes through it first.
  w->okButton(1)->click();
  FinishRun(*w);
  w->orderSpin()->setValue(2);
  // Two coefficient columns plus the heading and b make 4.
  EXPECT_EQ(w->grid()->ColCount(), 4);
  // 2·x1 + x2 = 3 and x1 − x2 = 0. For ref, the second row minus half the first gives −1 − 0,5 =
  // −1,5 and 0 − 1,5 = −1,5. rref then gives x1 = x2 = 1.
  fill(w->grid(), {{"2", "1", "3"}, {"1", "-1", "0"}});
  w->refBox()->setChecked(true);
  w->rrefBox()->setChecked(true);
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_EQ(w->memoLines(), QStringList({"", "    2·x1 + 1·x2 =    3", "    1·x1 - 1·x2 =    0", "", "ref(A) :",
                                         "  2    1 |     3", "  0 -1,5 |  -1,5", "", "rref(A) :", "  1  0 |   1",
                                         "  0  1 |   1", "", "L = { ( 1; 1)}"}));
  // Cells hold terms.
  w->okButton(1)->click();
  FinishRun(*w);
  fill(w->grid(), {{"sqrt(2)", "1/3", "0"}, {"0", "1", "1"}});
  w->okButton(0)->click();
  FinishRun(*w);
  // sqrt(2) and 1/3 are evaluated and shown with eight significant digits.
  EXPECT_TRUE(w->memoLines()[1].contains("1,4142136·x1 + 0,33333333·x2")) << w->memoLines()[1].toStdString();
  // Tiny coefficients as typed: a pivot of 1E-15 is no zero, and the
  // sample system written in units of 1E-14 keeps its solution.
  const struct {
    int order;
    std::vector<QStringList> rows;
    QString solution;
  } typed[] = {
      {2, {{"1E-15", "0", "1E-15"}, {"0", "1", "1"}}, "L = { ( 1; 1)}"},
      {3, {{"1E-14", "1E-14", "1E-14", "6E-14"}, {"1E-14", "-1E-14", "2E-14", "5E-14"}, {"2E-14", "1E-14", "-1E-14", "1E-14"}},
       "L = { ( 1; 2; 3)}"},
      {2, {{"0,1", "0,3", "1"}, {"0,3", "0,9", "3"}}, "L = { ( 10-3t; t ) | t \u0404 R }"},
  };
  for (const auto& t : typed) {
    w->okButton(1)->click();
    FinishRun(*w);
    w->orderSpin()->setValue(t.order);
    fill(w->grid(), t.rows);
    w->okButton(0)->click();
    FinishRun(*w);
    EXPECT_EQ(w->memoLines().last(), t.solution);
    // The equations show the tiny coefficients as typed, not as 0,00000000.
    if (t.order == 3) {
      // This is the 1E-14 system: its memo line must keep the typed exponent form.
      EXPECT_EQ(w->memoLines()[1], QStringLiteral("    1E-14·x1 + 1E-14·x2 + 1E-14·x3 =    6E-14"));
    }
  }
}

// However many cells are bad, OK shows one box; the editor then stands on
// the first bad cell, not on the grid's first.
TEST_F(MatrixWindows, BadCellsAreReportedWithOneBox) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFLGS>();
  // "x?" is not a term, and "1e999" overflows a double.
  fill(w->grid(), {{"1", "x?"}, {"", "", "1e999"}});
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 0);
  // The first bad cell is (2,1) both row by row and column by column; the editor must stand there
  // and not on (1,1).
  EXPECT_EQ(w->grid()->Col(), 2);
  EXPECT_EQ(w->grid()->Row(), 1);
  EXPECT_EQ(w->grid()->Cells(2, 1), "x?");  // nothing typed is lost
}

TEST_F(MatrixWindows, EquationSystemWorksheetKeys) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFLGS>();
  // Twelve coefficient columns plus the heading and b make 14.
  w->orderSpin()->setValue(12);
  EXPECT_EQ(w->grid()->ColCount(), 14);
  w->grid()->setCells(12, 12, "7");
  // Column 13 of row 12 is that row's b, stored as b12.
  w->grid()->setCells(13, 12, "8");
  deliverCommand(w.get(), WM_SAVEWORKSHEET, file("lgs.dat"));
  const IniFile ini(file("lgs.dat"));
  const QStringList keys = ini.keys("lgs");
  // n plus 12 rows of 12 a keys and one b key give 157. Each row's a keys run aRRCC, row first,
  // and are followed by its b. That puts b1 at index 13, after n and a0101 to a0112.
  ASSERT_EQ(keys.size(), 1 + 12 * 13);
  EXPECT_EQ(keys.mid(0, 4), (QStringList{"n", "a0101", "a0102", "a0103"}));
  EXPECT_EQ(keys.mid(13, 3), (QStringList{"b1", "a0201", "a0202"}));
  EXPECT_EQ(keys.last(), "b12");
  EXPECT_EQ(ini.readString("lgs", "a1212"), "7");

  auto other = openTopic<TFLGS>();
  deliverCommand(other.get(), WM_LOADWORKSHEET, file("lgs.dat"));
  EXPECT_EQ(other->orderSpin()->value(), 12);
  EXPECT_EQ(other->grid()->Cells(12, 12), "7");
  EXPECT_EQ(other->grid()->Cells(13, 12), "8");

  // A stored order that is not a whole number in range loads as 3.
  for (const char* bad : {"1", "26", "99", "3.5", "x", "", "-4"}) {
    IniFile f(file("bad.dat"));
    f.writeString("lgs", "n", bad);
    ASSERT_TRUE(f.save());
    deliverCommand(other.get(), WM_LOADWORKSHEET, file("bad.dat"));
    EXPECT_EQ(other->orderSpin()->value(), 3) << bad;
    EXPECT_EQ(other->grid()->ColCount(), 5) << bad;
  }
}

TEST_F(MatrixWindows, EquationSystemImportChecksTheWholeFile) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFLGS>();
  // Row 1 is set to 9s so that a refused import can be seen to leave the grid as it was.
  fill(w->grid(), {{"9", "9", "9", "9"}});
  // Two lines call for three fields each, and "4;5" has two. The whole file is refused with one
  // message, before any cell is written.
  writeFile("short.csv", "1;2;3\r\n4;5\r\n");
  // Twenty-six lines exceed the orders accepted; the order stays 3, and this second refusal makes
  // two messages.
  writeFile("long.csv", QByteArray("1;1\r\n").repeated(26));
  answerOpen("short.csv");
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Daten"});
  EXPECT_EQ(row(w->grid(), 1), (QStringList{"9", "9", "9", "9"}));  // unchanged
  answerOpen("long.csv");
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(w->orderSpin()->value(), 3);

  writeFile("two.csv", "2;1;3\r\n1;-1;0;extra\r\n");
  answerOpen("two.csv");
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(w->orderSpin()->value(), 2);
  EXPECT_EQ(row(w->grid(), 2), (QStringList{"1", "-1", "0"}));
  w->okButton(0)->click();
  FinishRun(*w);
  // The imported system is the one from before, whose solution is (1, 1).
  EXPECT_EQ(w->memoLines().last(), "L = { ( 1; 1)}");
}

TEST_F(MatrixWindows, GridMenuWithTheClipboardAndFiles) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFLGS>();
  w->orderSpin()->setValue(2);
  // Long cells are never cut.
  const QString longCell = QString(300, u'1');
  fill(w->grid(), {{longCell, "2", "3"}, {"4", "5", "6"}});
  menuOf(w->grid())->copy();
  // Cells are joined by ';', and each row ends in CRLF; the headings are not copied.
  EXPECT_EQ(QApplication::clipboard()->text(), longCell + ";2;3\r\n4;5;6\r\n");
  // Cut copies and then empties the cells, as row 1 shows.
  menuOf(w->grid())->cut();
  EXPECT_EQ(row(w->grid(), 1), (QStringList{"", "", ""}));
  // Paste overwrites from the top-left cell, row by row.
  QApplication::clipboard()->setText("7;8;9\r\n1;2;3\r\n");
  menuOf(w->grid())->paste();
  EXPECT_EQ(row(w->grid(), 1), (QStringList{"7", "8", "9"}));
  answerSave("out");
  menuOf(w->grid())->exportCsv();
  EXPECT_EQ(readFile(file("out.csv")), "7;8;9\r\n1;2;3\r\n");
}

// ----- inversion ----------------------------------------------------------

TEST_F(MatrixWindows, InversionAndItsOutputMenu) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFMatInv>();
  // The result menu cannot copy until a run has produced an inverse.
  EXPECT_FALSE(w->resultMenu()->copyAction()->isEnabled());  // nothing computed yet
  w->orderSpin()->setValue(2);
  fill(w->grid(), {{"2", "1"}, {"1", "1"}});
  w->okButton(0)->click();
  FinishRun(*w);
  // The determinant of [[2, 1], [1, 1]] is 2 − 1 = 1, so the inverse is [[1, −1], [−1, 2]].
  EXPECT_EQ(w->memoLines().last(), "Ordnung = 2,  Rang = 2,  Determinante = 1");
  ASSERT_TRUE(w->resultMenu()->copyAction()->isEnabled());
  w->resultMenu()->copyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "1;-1\r\n-1;2\r\n");

  // Fifteen digits in the copy, eight in the memo.
  w->okButton(1)->click();
  FinishRun(*w);
  fill(w->grid(), {{"3", "0"}, {"0", "1"}});
  w->okButton(0)->click();
  FinishRun(*w);
  answerSave("inverse.txt");
  w->resultMenu()->exportAction()->trigger();
  // 1/3 is exported with fifteen significant digits, against eight in the memo.
  EXPECT_EQ(readFile(file("inverse.txt.csv")), "0,333333333333333;0\r\n0;1\r\n");
  EXPECT_TRUE(w->memoLines().join('\n').contains("0,33333333 "));

  w->okButton(1)->click();
  FinishRun(*w);
  // The second row is twice the first: rank 1 and determinant 0. Both menu actions are then
  // disabled, so the earlier inverse cannot be copied.
  fill(w->grid(), {{"1", "2"}, {"2", "4"}});
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_TRUE(w->memoLines().contains("Matrix nicht invertierbar"));
  EXPECT_EQ(w->memoLines().last(), "Ordnung = 2,  Rang = 1,  Determinante = 0");
  EXPECT_FALSE(w->resultMenu()->copyAction()->isEnabled());
  EXPECT_FALSE(w->resultMenu()->exportAction()->isEnabled());
}

TEST_F(MatrixWindows, InversionImportTakesTheOrderFromTheLastLine) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFMatInv>();
  // Three lines of four fields: the order comes from the four fields, giving a 5 × 5 grid. The
  // fourth row stays empty.
  writeFile("m.csv", "1;2;3;4\r\n5;6;7;8\r\n9;10;11;12\r\n");
  answerOpen("m.csv");
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(w->orderSpin()->value(), 4);
  EXPECT_EQ(w->grid()->ColCount(), 5);
  EXPECT_EQ(w->grid()->RowCount(), 5);
  EXPECT_EQ(row(w->grid(), 3), (QStringList{"9", "10", "11", "12"}));
  EXPECT_EQ(row(w->grid(), 4), (QStringList{"", "", "", ""}));
  // A cancelled dialog changes nothing; an order of 31 is refused.
  commandUi().openFile = [](QWidget*, const QString&, const QString&) { return QString(); };
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(w->orderSpin()->value(), 4);
  // One line of 31 fields would mean order 31; it is refused with one message.
  writeFile("wide.csv", QByteArray("1").append(QByteArray(";1").repeated(30)) + "\r\n");
  answerOpen("wide.csv");
  menuOf(w->grid())->importCsv();
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Daten"});
  EXPECT_EQ(w->orderSpin()->value(), 4);
  // Transpose mirrors the square block.
  w->grid()->setCells(2, 1, "T");
  menuOf(w->grid())->transpose();
  EXPECT_EQ(w->grid()->Cells(1, 2), "T");
}

// The editor stays on its cell while the window is laid out anew (a resize,
// a language switch), and after New it is on the first cell.
TEST_F(MatrixWindows, EquationSystemEditorKeepsItsCellThroughRelayoutsAndNew) {
  auto w = openTopic<TFLGS>();
  // The window must be active for focusWidget() to report the editor.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  StringGrid* g = w->grid();
  // Four equations: New brings three back, a grid of another size.
  w->orderSpin()->setValue(4);
  g->setFocus();
  g->setCurrentGridCell(2, 2);
  QCoreApplication::processEvents();
  // Handles pending events, then checks the current cell, the editing state, and that the focus is
  // on a visible widget inside the grid.
  const auto editorOn = [&](int col, int row) {
    QCoreApplication::processEvents();
    EXPECT_EQ(g->Col(), col);
    EXPECT_EQ(g->Row(), row);
    EXPECT_TRUE(g->isEditing());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && g->isAncestorOf(focus) && focus->isVisible());
  };
  editorOn(2, 2);
  // Resized, and laid out at other zooms (cells of another size).
  const QSize size = w->size();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Each pass grows the window further; only the middle pass uses zoom 150, so the cell size
    // changes and then changes back.
    w->resize(size + QSize(40 * (i + 1), 30 * (i + 1)));
    applyZoom(i == 1 ? 150 : 100);
    w->relayout();
    editorOn(2, 2);
  }
  // New resets the order to 3, a grid of another size, and the editor must move to (1,1).
  w->cmdNew(QString());
  w->relayout();
  editorOn(1, 1);
  for (int zoom : {150, 100}) {
    SCOPED_TRACE(zoom);
    applyZoom(zoom);
    w->relayout();
    editorOn(1, 1);
  }
}

// ----- multiplication -----------------------------------------------------

TEST_F(MatrixWindows, MultiplicationOverThreePages) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFMatMul>();
  EXPECT_EQ(w->pageControl()->tabText(0), "1. Matrix");
  EXPECT_EQ(w->pageControl()->tabText(2), "Produktmatrix");
  // spin(2) is not editable: it takes spin(1)'s value, since A1's columns are A2's rows.
  EXPECT_FALSE(w->spin(2)->isEnabled());
  for (int i : {0, 1, 3}) w->spin(i)->setValue(2);
  // Two rows plus the heading make 3.
  EXPECT_EQ(w->grid2()->RowCount(), 3);
  fill(w->grid1(), {{"1", "2"}, {"3", "4"}});
  fill(w->grid2(), {{"5", "6"}, {"7", "8"}});
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_EQ(w->currentPage(), 1);
  w->okButton(1)->click();
  FinishRun(*w);
  EXPECT_EQ(w->currentPage(), 2);
  EXPECT_TRUE(errors_.empty());
  const QStringList lines = w->memoLines();
  // [[1, 2], [3, 4]]·[[5, 6], [7, 8]] gives 1·5 + 2·7 = 19, 1·6 + 2·8 = 22, 3·5 + 4·7 = 43 and 3·6
  // + 4·8 = 50.
  EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"  ⎛  19  22  ⎞", "  ⎝  43  50  ⎠"}));
  w->resultMenu()->copyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "19;22\r\n43;50\r\n");
  // OK on the product page returns to the first page.
  w->okButton(2)->click();
  FinishRun(*w);
  EXPECT_EQ(w->currentPage(), 0);

  // Changing mz on the first page changes the rows of A2.
  w->spin(1)->setValue(3);
  EXPECT_EQ(w->spin(2)->value(), 3);
  EXPECT_EQ(w->grid2()->RowCount(), 4);
  // Three columns plus the heading make 4.
  EXPECT_EQ(w->grid1()->ColCount(), 4);
}

TEST_F(MatrixWindows, MultiplicationChecksBothMatricesForTheProduct) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFMatMul>();
  w->grid1()->setCells(1, 1, "bad");
  w->grid2()->setCells(2, 2, "worse");
  // Straight from the first page to the product: A1 is checked first, and
  // its bad cell brings one box.
  w->pageControl()->setCurrentIndex(2);
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 0);
  errors_.clear();
  w->grid1()->setCells(1, 1, "1");
  // With A1 valid, A2's bad (2,2) stops the switch on page 1.
  w->pageControl()->setCurrentIndex(2);
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 1);
  // Entering A2's page checks A1.
  errors_.clear();
  w->pageControl()->setCurrentIndex(0);
  w->grid1()->setCells(2, 2, "?");
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 0);
}

TEST_F(MatrixWindows, MultiplicationImports) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFMatMul>();
  // Four lines of two fields make A1 4 × 2; A2 follows with 2 rows, 3 with the heading.
  writeFile("a.csv", "1;2\r\n3;4\r\n5;6\r\n7;8\r\n");
  answerOpen("a.csv");
  menuOf(w->grid1())->importCsv();
  EXPECT_EQ(w->spin(0)->value(), 4);
  EXPECT_EQ(w->spin(1)->value(), 2);
  EXPECT_EQ(w->grid2()->RowCount(), 3);  // A2 takes two rows
  // Five fields set A2's columns. Its rows stay at A1's 2, so the third line is not read.
  writeFile("b.csv", "1;0;0;1;5\r\n0;1;0;1;5\r\n9;9;9;9;9\r\n");
  answerOpen("b.csv");
  menuOf(w->grid2())->importCsv();
  EXPECT_EQ(w->spin(3)->value(), 5);
  EXPECT_EQ(w->spin(1)->value(), 2);  // of a longer file only the first mz lines
  EXPECT_EQ(w->grid2()->RowCount(), 3);
  EXPECT_EQ(row(w->grid2(), 2), (QStringList{"0", "1", "0", "1", "5"}));
}

// ----- pseudo-inverse -----------------------------------------------------

TEST_F(MatrixWindows, PseudoInverseCopiesTheRightInverse) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFPseudo>();
  w->rowsSpin()->setValue(2);
  // With 2 rows, A = [[1, 0, 0], [0, 1, 0]]. The memo line checked reports that the product is not
  // invertible. Still, A·Aᵀ is the identity, so the copied right inverse Aᵀ(A·Aᵀ)⁻¹ is Aᵀ, 3 × 2.
  fill(w->grid(), {{"1", "0", "0"}, {"0", "1", "0"}});
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_TRUE(w->memoLines().contains(QStringLiteral("A\u1D40\u00B7 A nicht invertierbar")));
  w->resultMenu()->copyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "1;0\r\n0;1\r\n0;0\r\n");
  w->okButton(1)->click();
  FinishRun(*w);
  // For the zero matrix, A·Aᵀ is zero as well, so no inverse is offered for copying.
  fill(w->grid(), {{"0", "0", "0"}, {"0", "0", "0"}});
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_FALSE(w->resultMenu()->copyAction()->isEnabled());
}

// The cells are read and the results computed on a worker, which the
// window's run waits for: until they are complete the memo and the copy
// keep the last results, ESC (the key, anywhere in the window) leaves them,
// and a Load stops the run, whose results would belong to the inputs before.
TEST_F(MatrixWindows, ResultsComeFromAWorkerAndEscOrLoadKeepTheLastOnes) {
  shellState().MemoryOption = false;
  auto w = openTopic<TFPseudo>();
  w->rowsSpin()->setValue(2);
  fill(w->grid(), {{"1", "0", "0"}, {"0", "1", "0"}});
  // The first inputs are saved before the run, so that the later Load brings them back.
  const QString sheet = file("two rows.dat");
  w->cmdSave(sheet);
  w->okButton(0)->click();
  // The run is still going right after the click, before FinishRun waits for it.
  ASSERT_TRUE(w->longRun().running());
  FinishRun(*w);
  const QStringList first = w->memoLines();
  ASSERT_TRUE(first.contains(QStringLiteral("A\u1D40\u00B7 A nicht invertierbar")));
  const QString firstCopy = QStringLiteral("1;0\r\n0;1\r\n0;0\r\n");

  // Checks that both the memo and the copy still hold the first run's results.
  const auto keptFirst = [&] {
    EXPECT_EQ(w->memoLines(), first);
    w->resultMenu()->copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), firstCopy);
  };
  w->okButton(1)->click();
  fill(w->grid(), {{"2", "0", "0"}, {"0", "2", "0"}});
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  // ESC is sent to the memo, not to the grid, and still stops the run.
  QTest::keyClick(w->memo(), Qt::Key_Escape);
  EXPECT_FALSE(w->longRun().running());
  keptFirst();

  w->okButton(1)->click();
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  // Loading while the run is going stops it.
  deliverCommand(w.get(), WM_LOADWORKSHEET, sheet);
  EXPECT_FALSE(w->longRun().running());
  // Waiting for the pool and then handling events lets any worker still going finish and deliver
  // what it queued before the checks.
  QThreadPool::globalInstance()->waitForDone();
  QApplication::processEvents();
  keptFirst();
  EXPECT_EQ(w->grid()->Cells(1, 1), QStringLiteral("1"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(MatrixWindows, EveryWorksheetKeyRoundTrips) {
  shellState().MemoryOption = false;
  {
    auto w = openTopic<TFMatMul>();
    // A1 is 2 × 4 and A2 is 4 × 3. A1 holds 10r + c (row 2 is 21 … 24) and A2 holds −10r − c.
    w->spin(0)->setValue(2);
    w->spin(1)->setValue(4);
    w->spin(3)->setValue(3);
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 4; ++c) w->grid1()->setCells(c, r, QString::number(10 * r + c));
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 3; ++c) w->grid2()->setCells(c, r, QString::number(-10 * r - c));
    deliverCommand(w.get(), WM_SAVEWORKSHEET, file("mm.dat"));
    const IniFile ini(file("mm.dat"));
    const QStringList keys = ini.keys("matmul");
    EXPECT_EQ(keys.mid(0, 4), (QStringList{"n", "m", "l", "a0101"}));
    EXPECT_TRUE(keys.contains("b0403"));
    // n, m and l, then 2·4 a keys and 4·3 b keys: 23.
    EXPECT_EQ(keys.size(), 3 + 8 + 12);
    auto other = openTopic<TFMatMul>();
    deliverCommand(other.get(), WM_LOADWORKSHEET, file("mm.dat"));
    EXPECT_EQ(other->spin(1)->value(), 4);
    EXPECT_EQ(row(other->grid1(), 2), (QStringList{"21", "22", "23", "24"}));
    EXPECT_EQ(row(other->grid2(), 4), (QStringList{"-41", "-42", "-43"}));
  }
  {
    auto w = openTopic<TFPseudo>();
    // In the key a3025 the row, 30, comes before the column, 25.
    w->rowsSpin()->setValue(30);
    w->columnsSpin()->setValue(25);
    w->grid()->setCells(25, 30, "last");
    deliverCommand(w.get(), WM_SAVEWORKSHEET, file("p.dat"));
    EXPECT_EQ(IniFile(file("p.dat")).readString("pseudo", "a3025"), "last");
    auto other = openTopic<TFPseudo>();
    deliverCommand(other.get(), WM_LOADWORKSHEET, file("p.dat"));
    EXPECT_EQ(other->grid()->Cells(25, 30), "last");
    // New: order 3, empty cells.
    deliverCommand(other.get(), WM_NEWWORKSHEET, file("p.dat"));
    EXPECT_EQ(other->rowsSpin()->value(), 3);
    EXPECT_EQ(other->grid()->Cells(1, 1), "");
  }
  {
    auto w = openTopic<TFMatInv>();
    w->orderSpin()->setValue(4);
    w->grid()->setCells(4, 4, "44");
    deliverCommand(w.get(), WM_SAVEWORKSHEET, file("mi.dat"));
    const QStringList keys = IniFile(file("mi.dat")).keys("matinv");
    // n plus 4·4 a keys make 17; inversion stores no b keys.
    EXPECT_EQ(keys.size(), 17);
    EXPECT_EQ(keys.last(), "a0404");
    EXPECT_FALSE(keys.contains("b1"));
  }
}

}  // namespace
}  // namespace zw
