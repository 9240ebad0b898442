// The segmented function plotter: segments drawn over their own intervals with
// end marks, the bracket cells, refused interval ends, the first range, the
// worksheet and the printout of every segment.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/ini/IniFile.h"
#include "shell/kit/Grids.h"
#include "shell/kit/Symbols.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/SegmentedPlotWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;
using namespace figures;

// Fixture for the segmented plotter window; it adds an open() helper that fills the segment grid
// so each test starts from typed rows.
class SegmentedWindowTest : public CurveWindowTest {
protected:
  // One segment as typed text: its term, then the left and right ends of its interval.
  struct Row {
    const char* term;
    const char* from;
    const char* to;
  };
  // Opens the TFFPLot2 topic at 760×520 and writes row k of the list into grid row k: term in
  // column 1, from in column 2, to in column 3. For example, the second Row lands in row 2.
  std::unique_ptr<TFFPLot2> open(std::initializer_list<Row> rows) {
    auto w = openTopic<TFFPLot2>();
    w->resize(760, 520);
    int i = 1;
    for (const Row& r : rows) {
      w->grid()->setCells(1, i, QString::fromUtf8(r.term));
      w->grid()->setCells(2, i, QString::fromUtf8(r.from));
      w->grid()->setCells(3, i, QString::fromUtf8(r.to));
      ++i;
    }
    return w;
  }
};

TEST_F(SegmentedWindowTest, SegmentsOverTheirIntervalsWithEndMarks) {
  auto w = open({{"x^2", "-2", "0"}, {"2 - x", "0", "3"}});
  w->toggleBracket(1, 2);  // " [" → "["
  w->toggleBracket(2, 2);  // "[" … the right end of segment 2: " [" → "["
  w->toggleBracket(2, 2);  // "[" → "]"
  EXPECT_EQ(w->brackets()->Cells(2, 2), "]");
  EXPECT_EQ(w->brackets()->Cells(1, 1), " [");
  w->endMarks()->setChecked(true);
  // Page 1 is the chart page. The switch is asserted because bad interval ends keep the window on
  // page 0.
  w->pageControl()->setCurrentIndex(1);
  ASSERT_EQ(w->currentPage(), 1);
  finishRun(*w);
  const TVIrada& chart = w->chartPage().chart();
  const ChartPage& page = w->chartPage();
  // Strokes are split by each segment's colour on the chart page, so each segment is checked
  // against its own function only.
  const auto p1 = StrokesIn(chart, page.color(1)), p2 = StrokesIn(chart, page.color(2));
  ASSERT_FALSE(p1.empty());
  ASSERT_FALSE(p2.empty());
  EXPECT_TRUE(curves::AllOn(p1, [](double x) { return x * x; }));
  EXPECT_TRUE(curves::AllOn(p2, [](double x) { return 2 - x; }));
  // The left ends must be exact. The right ends only need to come within 0.05 of the interval end,
  // so HighestX(p1) ≤ 0.05 and HighestX(p2) ≥ 2.95.
  EXPECT_NEAR(curves::LowestX(p1), -2, 1e-9);
  EXPECT_LE(curves::HighestX(p1), 0.05);
  EXPECT_NEAR(curves::LowestX(p2), 0, 1e-9);
  EXPECT_GE(curves::HighestX(p2), 2.95);
  // Included ends get a filled disc: segment 1 at x = -2, segment 2 at x = 0
  // (where segment 1 ends in a hollow square, within a pixel of 0).
  EXPECT_TRUE(Draws(chart, Figure{Mark{-2, 4, 24}, page.color(1)}));
  EXPECT_TRUE(Draws(chart, Figure{Mark{0, 2, 24}, page.color(2)}));
  EXPECT_FALSE(Draws(chart, Figure{Mark{0, 2, 12}}));
  // Marks off: none.
  w->endMarks()->setChecked(false);
  // No finishRun follows, so unchecking the box alone must clear the mark.
  EXPECT_FALSE(Draws(chart, Figure{Mark{0, 2}}));
}

// A click on a bracket cell turns its bracket; no cell editor opens, not
// even after the focus routines put the grid in editor mode.
TEST_F(SegmentedWindowTest, AClickTurnsABracketAndOpensNoEditor) {
  auto w = open({{"x", "0", "1"}});
  StringGrid* b = w->brackets();
  // Cells() counts from 1 but the model counts from 0, so click(2, 3) hits index(2, 1) and clicks
  // the centre of its visual rectangle.
  const auto click = [b](int col, int row) {
    const QRect cell = b->visualRect(b->model()->index(row - 1, col - 1));
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, cell.center());
  };
  struct Step {
    int col, row;
    const char* after;
  };
  // Two clicks on one cell go from "[" to "]". Cell (2, 3) lies in a row with no segment and must
  // still turn.
  for (const Step& s : {Step{1, 1, "["}, Step{1, 1, "]"}, Step{2, 1, "["}, Step{2, 1, "]"}, Step{2, 3, "["}}) {
    SCOPED_TRACE(testing::Message() << s.col << "," << s.row);
    click(s.col, s.row);
    EXPECT_EQ(b->Cells(s.col, s.row), QString::fromUtf8(s.after));
    // Both the grid's editing flag and the lack of a QLineEdit child are checked, so no editor
    // counts even if one exists only as a widget.
    EXPECT_FALSE(b->isEditing());
    EXPECT_EQ(b->findChild<QLineEdit*>(), nullptr);
  }
  // FocusCell is the routine that puts the grid in editor mode. The click after it must still turn
  // the bracket and leave editing off.
  FocusCell(b, 1, 2);
  EXPECT_FALSE(b->isEditing());
  click(1, 2);
  EXPECT_EQ(b->Cells(1, 2), QStringLiteral("["));
  EXPECT_FALSE(b->isEditing());
}

// Each case has one bad interval end. Leaving the grid must be refused: the page stays 0, exactly
// one message 22 is shown, and the cursor sits on row 1.
TEST_F(SegmentedWindowTest, RefusedIntervalEnds) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"a fraction", "1/2", "3"}, {"pi", "pi", "3"}, {"empty", "", "3"}, {"letters", "0", "abc"},
      {"1e999", "0", "1e999"},    {"control characters", "\x01", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Errors are cleared for each case so that the count of 1 belongs to this case alone.
    errors_.clear();
    auto w = open({{"x", c.from, c.to}});
    w->pageControl()->setCurrentIndex(1);
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(22));
    EXPECT_EQ(w->grid()->Row(), 1);
  }
  // "," or "." both read; an empty segment's ends are not looked at.
  errors_.clear();
  // "-1,5" reads as -1.5. Row 2 has no term, so its "abc" end raises no error.
  auto w = open({{"x", "-1,5", "2.5"}, {"", "abc", ""}});
  w->pageControl()->setCurrentIndex(1);
  EXPECT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(double(w->segments()[0].from), -1.5);
}

TEST_F(SegmentedWindowTest, FirstRange) {
  struct Case {
    const char* what;
    std::initializer_list<Row> rows;
    const char* sheet;
    double xLo, xHi;
  } cases[] = {
      {"the stored range", {{"x", "-2", "3"}}, "xmin=-4\nxmax=4\nymin=-3\nymax=3\n", -4, 4},
      {"the segments' extent", {{"x", "-2", "3"}, {"1", "4", "6"}}, "xmin=\n", -2, 6},
      {"no segment", {}, "xmin=\n", -10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = file("r.dat");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The worksheet holds one [fplot2] section. "xmin=" with no value stands for no stored range.
    f.write(QByteArray("[fplot2]\n") + c.sheet);
    f.close();
    auto w = openTopic<TFFPLot2>();
    w->resize(760, 520);
    deliverCommand(w.get(), WM_LOADWORKSHEET, path);
    int i = 1;
    for (const Row& r : c.rows) {
      w->grid()->setCells(1, i, QString::fromUtf8(r.term));
      w->grid()->setCells(2, i, QString::fromUtf8(r.from));
      w->grid()->setCells(3, i++, QString::fromUtf8(r.to));
    }
    w->pageControl()->setCurrentIndex(1);
    const TChartLayers& l = w->chartPage().chart().Layers();
    // Equal scales may widen one of the two ranges, never narrow it.
    EXPECT_LE(l.X(1).RangeLow(), c.xLo + 1e-9);
    EXPECT_GE(l.X(1).RangeHigh(), c.xHi - 1e-9);
    // i stays 1 only when no row was written. Exact bounds are checked only with no segments
    // (default −10…10) or a stored xmax (−4…4, ahead of the segments' −2…3).
    if (i == 1 || QByteArray(c.sheet).contains("xmax")) {
      EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), c.xLo);
      EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), c.xHi);
    }
  }
}

// The task names the segments the grid has rows for, in every language.
TEST_F(SegmentedWindowTest, TaskNamesEveryRow) {
  // The label of the last grid row. The task text must name the first row ("…1 ") and end its list
  // with this label plus ".".
  const QString last = FunctionSign() + QString::number(SegmentCount);
  for (int language : {0, 1, 2}) {
    // The language is set before each window opens and is read back through its task label.
    shellState().LanguageKind = language;
    auto w = open({});
    const QString task = w->taskLabel()->text();
    EXPECT_TRUE(task.contains(FunctionSign() + QStringLiteral("1 ")) && task.contains(last + QStringLiteral(".")))
        << language << ": " << task.toStdString();
    EXPECT_EQ(w->grid()->rowCount(), SegmentCount);
  }
}

TEST_F(SegmentedWindowTest, WorksheetKeys) {
  const QString path = file("p.dat");
  {
    // The block ends the window before the file is read. Two toggles of bracket (2, 1) turn " ["
    // into "[" and then into "]", which is stored as f1re.
    auto w = open({{"x^2", "-2", "0"}});
    w->toggleBracket(2, 1);
    w->toggleBracket(2, 1);
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.readString("fplot2", "f1"), "x^2");
  EXPECT_EQ(ini.readString("fplot2", "f1von"), "-2");
  EXPECT_EQ(ini.readString("fplot2", "f1bis"), "0");
  EXPECT_EQ(ini.readString("fplot2", "f1re"), "]");
  // Keys for row 12 and the range and line keys are written even though only row 1 is filled.
  for (const char* k : {"f12", "f12li", "xmin", "ymax", "LineColor", "LineWidth"})
    EXPECT_TRUE(ini.hasKey("fplot2", k)) << k;
  auto w = openTopic<TFFPLot2>();
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->grid()->Cells(1, 1), "x^2");
  EXPECT_EQ(w->brackets()->Cells(2, 1), "]");
  // The left bracket keeps its default " [", so it is compared after trimming.
  EXPECT_EQ(w->brackets()->Cells(1, 1).trimmed(), "[");
}

TEST_F(SegmentedWindowTest, PrintoutListsEverySegmentWithItsInterval) {
  // Rows 3 to 11 are empty, so the third segment sits in row 12 and must be listed as ƒ12.
  auto w = open({{"x^2", "-2", "3"}, {"1", "0", "1"}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""},
                 {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"x/3", "3", "4"}});
  // The PDF target is set before the print command is delivered.
  const QString pdf = printToPdf(QStringLiteral("p.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  finishRun(*w);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Abschnittsweise Funktionen"))) << text.toStdString();
  // Segment 1 keeps its default brackets, so its interval prints as "[-2; 3 [".
  EXPECT_TRUE(text.contains(QStringLiteral("ƒ1(x) = x^2 ;   x Є  [-2; 3 ["))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("ƒ12(x) = x/3"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("———ƒ12"))) << text.toStdString();
}

}  // namespace
}  // namespace zw
