// Opens every registered window offscreen, fills each input with the worst
// text it accepts (the longest term a field takes, the largest counts and
// numbers, grids and point grids at their limits with far-flung values and
// long cells, data lists at their length limit, the largest value tables),
// presses OK, visits every other page in turn as a user clicking the tabs,
// and measures what a user would feel: the longest single block of the event
// loop (the filling of the inputs counts, as a paste would), and, when a run
// is still going after a while, whether ESC stops it and how soon. Prints a
// Markdown table (the one in docs/RELIABILITY.md).
//
// Each user action is judged alone: the event loop turns before it and
// after it until the windows are idle again (act(), settle()): no event left
// to deliver, no single-shot timer of a window waiting, no run going (a run
// goes on until it ends or ESC stops it, and then the loop turns until idle
// once more). So an action's block is its own work, and what it posts (a
// layout, a paint, the memo laid out as a run's results show, a run's
// slices) are blocks of their own, each measured, as between two clicks of
// a user. A results memo holding a paragraph longer than
// kLongestMemoParagraph is a failure too: Qt lays out a paragraph whole
// whenever a part of it shows (topics/frame/ResultsMemo.h), so such a
// paragraph is a block waiting to happen, on a slower machine over the
// limit. Besides OK and the pages, the roads are:
// the worksheet saved and loaded; the results memo given the most a paste
// brings; a key event of 7 MB (an input method's commit, a paste by key)
// into the lists the user types into, the memo and every line edit; the
// snapshot and the printout (to a PDF file) in a window just opened with the
// worst inputs, its picture's page not showing and the picture not drawn
// (printAndSnapshot(): each waits for its picture, and ESC after --run-ms
// must drop it); and, after every window, the worksheet of every window's
// worst inputs (each row saves its section into it with cmdSave) loaded
// into each window with cmdLoad, then the same file as "memory.dat", read
// as each window opens and written as it closes (runEveryWindowsFile());
// a memory file of as many one-key sections as the limits let it hold, read
// as windows open and written as they close (runManySmallSections());
// every grid window at its largest sizes with the largest exact cells
// it takes (runLargestExactCells()); and the point windows' fits of as many
// points as their grids take, every value a term without an exact value
// (runTermPointFits()).
// The charts draw at the finest resolution a user can choose. Last, every
// window with a chart or a 3D view is measured again at the largest zoom
// the settings take (runChartsAtLargestZoom()): opened, its worst inputs
// loaded and computed, its picture's page, snapshot and printout.
//
// A block is judged by the CPU time the interface thread spent in it, not by
// the wall time (printed beside it): on a machine busy with other work a
// block takes longer without the window doing more, while real work over
// the limit fails all the same. The longest block of each road, over every
// window, goes to standard error at the end.
//
//   worst_inputs [--run-ms N] [--limit-ms N] [--only CLASS[,CLASS…]] [--passes PASS[,PASS…]]
//                [--cores N] [--idle]
//
// --run-ms: how long a run may go before ESC (default 2000); --limit-ms: the
// longest block and ESC accepted (default 200; the sanitized build of CI
// runs with 1500); --only: some window classes; --passes: some of the
// passes (windows, files, small-sections, every-window, every-key-full, exact-cells,
// term-fits, stat-lists, zoom, long-steps; the files, every-window and zoom passes
// take the worksheet the windows pass saves), to measure a few roads
// again; --cores: how many of the CPUs the tool may use it runs on
// (default 2; 0 for all of them), the others being kept busy
// (BusyNeighbours), unless --idle. ZW_WORST_DEBUG=1 lists every
// input tried on standard error, ZW_WORST_ACTIONS=1 every measured action's
// own block and the turns after it.
//
// The worst input is found by trying: every input starts with its first
// candidate that is not long (a term of 32,767 characters), then each input, the last first, takes the worst candidate
// the window still accepts. When the window refuses (its error box puts the
// focus on an input), that input goes on to its next candidate and the
// window is tried again. Choices (an integer key with at most eight values:
// a task, a mode) give a row each; counts take their largest value. A window
// joins by being registered; where its worst input needs more than this
// search finds, add it to Specials() below.
//
// Grids: a grid whose columns are x, y (, z) takes points on a circle (a
// helix in space), none three on a line nor four in a plane, first far out
// (radius 10^14), then near; other grids take distinct pseudo-random
// numbers, large, then small. The long candidate puts into every cell, in
// reading order, a different term of the same value as long as the window's
// grids still take (a sum of zeros: the first cell of 32,767 characters,
// the others as long as the text budget of the window's grids leaves them,
// shell/kit/GridCellStore.h). Counts and choices come from a worksheet, as
// a user's Load gives them, so a matrix has its largest size when it is
// filled.
//
// The measured run reads every term afresh (the term reader's cache of
// compiled terms is emptied before it), as a user's first OK after typing.
// Unregistered grids of the input page (the point grids of the regression
// and the logistic growth) are filled too, every row.
//
// The calculators (key pads without OK) take 2,000 key presses in a fixed
// pseudo-random order instead.
//
// Exit status 1 when a block exceeds the limit, ESC did not stop a run
// within it, or a registered window or mode did not compute (a refusal, an
// error box, a window that does not open): every row of the table computes.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/KernelMessages.h"
#include "shell/Metrics.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/texts/Texts.h"
#include "kernel/CalcFailure.h"
#include "kernel/Evaluator.h"
#include "shell/kit/GridCellStore.h"
#include "shell/kit/Grids.h"
#include "shell/kit/TypedAtOnce.h"
#include "charts/VIrada.h"
#include "charts/View3DBase.h"
#include "topics/AllTopics.h"
#include "topics/algebra/CalcWindow.h"
#include "topics/frame/FieldRegistry.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/ResultsMemo.h"
#include "topics/frame/TopicWindow.h"
#include "topics/linalg-stat/PointFiles.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/linalg-stat/Stat.h"

namespace zw {
namespace {

int g_limitMs = 200;                 // the target for a block and for ESC
// The longest paragraph a results memo may hold: laid out whole where it
// shows, a paragraph of 10,000 digits took 7 ms on a quiet core, one of
// 40,000 80 ms (the cost grows with the square of a run without a place to
// break); the memo holds a long line in pieces of a few thousand.
constexpr int kLongestMemoParagraph = 10000;
// How long the event loop may go on turning before the windows are idle.
constexpr int kSettleGuardMs = 20000;
constexpr int kMaxLineEdit = 32767;  // what a line edit and a grid cell take
// What each of two fields takes when both are as long as the budget of a
// window's fields and cells allows (shell/kit/FieldBudget.h).
constexpr int kHalfBudget = FreeCellLength + MaxGridTermLength / 2;

// A term of `unit` repeated and `end`, as long as a field takes (or `max`).
QString Longest(const QString& unit, const QString& end, int max = kMaxLineEdit) {
  QString t;
  while (t.size() + unit.size() + end.size() <= max) t += unit;
  return t + end;
}

// One way to fill an input: the text of a field, or of grid cell (col, row)
// of a grid with `cols` × `rows` value cells (fields: 0, 0, 0, 0).
struct Fill {
  QString shown;
  std::function<QString(int col, int row, int cols, int rows)> text;
  bool longText = false;  // the search starts below it and tries it last
  // A grid's cells take, in reading order, the longest term of their value
  // (text) that the grids still have room for (StringGrid::maxTextLength).
  bool fitsBudget = false;
};

QString Shown(const QString& text) {
  if (text.size() <= 24) return text.isEmpty() ? QStringLiteral("(empty)") : text;
  return text.left(12) + QStringLiteral("… (") + QString::number(text.size()) + QStringLiteral(" characters)");
}

Fill Plain(const QString& text) {
  return {Shown(text), [text](int, int, int, int) { return text; }, text.size() > 1000};
}

// The candidates, worst first: terms for a field that reads a term (a
// sequence's recursion, a term in x and y), then numbers.
// The last candidate of a field is the empty text: a quantity not given
// (windows that take two of several quantities).
std::vector<Fill> TextCandidates() {
  return {Plain(Longest(QStringLiteral("a[i-1]/2+"), QStringLiteral("1"))),
          Plain(Longest(QStringLiteral("sin(x)*cos(y)+"), QStringLiteral("1"))),
          Plain(QStringLiteral("999999999999999")),
          Plain(QStringLiteral("10000")),
          Plain(QStringLiteral("100")),
          Plain(QStringLiteral("1")),
          Plain(QString())};
}
std::vector<Fill> NumberCandidates() {
  return {Plain(QStringLiteral("999999999999999")), Plain(QStringLiteral("10000")), Plain(QStringLiteral("100")),
          Plain(QStringLiteral("1")), Plain(QString())};
}

// A value as a whole number (no decimal separator to agree on).
QString Whole(double v) { return QString::number(std::llround(v)); }

// The term of `max` characters (at most) whose value is `value`: a sum of
// zeros, the costliest term of its length for the term reader.
QString LongValue(const QString& value, int max) {
  const QString end = QStringLiteral("(") + value + QStringLiteral(")");
  return end.size() > max ? value : Longest(QStringLiteral("0+"), end, max);
}

// Distinct pseudo-random values of a grid cell in ±[lo, hi].
double Scattered(int col, int row, double lo, double hi) {
  std::uint32_t h = std::uint32_t(col) * 2654435761u ^ std::uint32_t(row) * 40503u ^ 0x9E3779B9u;
  h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
  const double unit = double(h % 1000003u) / 1000003.0;  // 0 … 1
  const double v = lo + (hi - lo) * unit + col * 0.37 + row * 0.61;
  return h & 0x10000u ? -v : v;
}

// Point `row` of `rows` (from 1) on a circle of radius r; in space on a
// curve that leaves every plane (z = r·cos²θ − r/2), so no three points lie
// on a line and no four in a plane.
double OnCircle(int col, int row, int rows, double r) {
  const double theta = 2 * std::numbers::pi * (row - 1) / std::max(1, rows) + 0.3;
  const double c = std::cos(theta);
  return col == 1 ? r * c : col == 2 ? r * std::sin(theta) : r * c * c - r / 2;
}

// Points rising along a logistic curve, t = row: every value positive.
double Growing(int col, int row, int rows) {
  if (col == 1) return row;
  return std::round(1000 / (1 + std::exp(-(row - rows / 2.0) / (rows / 10.0 + 1))) + row % 7 + 1);
}

// A grid of points: its columns are x, y (, z), or t and f(t).
bool CoordinateGrid(const StringGrid& grid) {
  if (grid.ColCount() < 3 || grid.ColCount() > 4) return false;
  const QStringList heads{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("t"),
                          QStringLiteral("f(t)")};
  for (int c = 1; c < grid.ColCount(); ++c)
    if (!heads.contains(grid.Cells(c, 0).trimmed().toLower())) return false;
  return true;
}

// The candidates of a grid, worst first.
std::vector<Fill> GridCandidates(const StringGrid& grid) {
  using F = std::function<double(int, int, int, int)>;
  const auto fill = [](const QString& shown, F value) {
    return Fill{shown, [value](int c, int r, int cols, int rows) { return Whole(value(c, r, cols, rows)); }};
  };
  const auto longFill = [](const QString& shown, F value) {
    return Fill{shown, [value](int c, int r, int cols, int rows) { return Whole(value(c, r, cols, rows)); }, true,
                true};
  };
  if (CoordinateGrid(grid)) {
    const F far = [](int c, int r, int, int rows) { return OnCircle(c, r, rows, 1e14); };
    return {longFill(QStringLiteral("points 10^14 out, each cell a term as long as the grids take"), far),
            fill(QStringLiteral("points 10^14 out"), far),
            fill(QStringLiteral("points 1000 out"), [](int c, int r, int, int rows) { return OnCircle(c, r, rows, 1000); }),
            longFill(QStringLiteral("points of a growth, each cell a term as long as the grids take"),
                     [](int c, int r, int, int rows) { return Growing(c, r, rows); }),
            fill(QStringLiteral("points of a growth"), [](int c, int r, int, int rows) { return Growing(c, r, rows); }),
            Plain(QStringLiteral("7")), Plain(QStringLiteral("1"))};
  }
  const F far = [](int c, int r, int, int) { return Scattered(c, r, 1e13, 1e14); };
  return {longFill(QStringLiteral("numbers to 10^14, each cell a term as long as the grids take"), far),
          fill(QStringLiteral("numbers to 10^14"), far),
          // A grid of fractions (32-bit parts) refuses 10^14: its worst are
          // fractions with parts of 31 bits.
          Fill{QStringLiteral("fractions of 31-bit parts"),
               [](int c, int r, int, int) {
                 return Whole(Scattered(c, r, 1e9, 2.1e9)) + QStringLiteral("/") +
                        Whole(std::fabs(Scattered(r + 7, c + 3, 1e9, 2.1e9)));
               }},
          fill(QStringLiteral("numbers to 1000"), [](int c, int r, int, int) { return Scattered(c, r, 1, 1000); }),
          fill(QStringLiteral("numbers to 9"), [](int c, int r, int, int) { return Scattered(c, r, 1, 8); }),
          Plain(QStringLiteral("2147483647")), Plain(QStringLiteral("7")), Plain(QStringLiteral("1"))};
}

// A data list of n lines of spread values.
Fill DataList(int n) {
  return {QStringLiteral("%1 lines").arg(n),
          [n](int, int, int, int) {
            QString t;
            t.reserve(qsizetype(n) * 9);
            for (int i = 0; i < n; ++i) {
              t += QString::number((i * 7919LL % 200003 - 100000) / 100.0);
              t += u'\n';
            }
            return t;
          },
          n > 100000};
}
// The most a paste brings into a results memo: lines of 80 characters up to
// its limit (topics/frame/ResultsMemo.h). Made once; the first call is the
// tool's own work and comes before any probe runs (tryInputs), or making
// it would be booked to the block of whatever the window did last.
const QString& MemoPaste() {
  static const QString text = [] {
    const QString line = QStringLiteral("1234567890 ").repeated(8).left(79) + u'\n';
    return line.repeated(MemoMaxLength / line.size());
  }();
  return text;
}

// What one key event brings at most in this test (an input method's commit,
// a paste by a key event): 7 MB of values, a line each. Made once, as
// MemoPaste() is (making it took 120 ms of a loaded core).
const QString& KeyEventText() {
  static const QString text = [] {
    const QString line = QStringLiteral("1234567,25\n");
    return line.repeated(7'000'000 / line.size());
  }();
  return text;
}

// Every road into a data list (typing, paste, worksheet) keeps to its limit
// of 10,000 lines: a longer list is never in the field.
std::vector<Fill> DataListCandidates() { return {DataList(10000), DataList(100)}; }

// Inputs that the search would not find worst by itself: window, key (a
// worksheet key, or the object name of an edit field of a page other than
// the input page, set after the page was entered), text.
struct Special {
  const char* window;
  QString key;
  QString text;
};
std::vector<Special> Specials() {
  std::vector<Special> s = {
      // The widest intervals: every number from 1 up.
      {"TFPrim", "a", QStringLiteral("1")},
      {"TFPrim", "b", QStringLiteral("999999999999999")},
      {"TFPrimtup", "a", QStringLiteral("1")},
      {"TFPrimtup", "b", QStringLiteral("999999999999999")},
      // The operands of the most digits a big number holds.
      {"TFBigInt", "a", QStringLiteral("9").repeated(10000)},
      {"TFBigInt", "b", QStringLiteral("7").repeated(9999)},
      // The interval mode of the factorisation: every number up to 10^17.
      {"TFPrimFz", "n1", QStringLiteral("1")},
      {"TFPrimFz", "n2", QStringLiteral("100000000000000000")},
      {"TFPrimFz", "n3", QStringLiteral("1")},
      // A surface of the longest term with u in every place, over a range
      // the z values leave (clipped), on 99 lines.
      {"TFPlot3d", "f(x,y)", Longest(QStringLiteral("sin(x)*u+"), QStringLiteral("1"))},
      {"TFPlot3d", "u(x,y)", QStringLiteral("cos(y)+x*y")},
      {"TFPlot3d", "x1", QStringLiteral("-10")},
      {"TFPlot3d", "x2", QStringLiteral("10")},
      {"TFPlot3d", "y1", QStringLiteral("-10")},
      {"TFPlot3d", "y2", QStringLiteral("10")},
      {"TFPlot3d", "z1", QStringLiteral("-1")},
      {"TFPlot3d", "z2", QStringLiteral("1")},
      // The longest term the iteration takes: the symbolic library refuses a
      // term nested deeper than it can follow (a sum of 8,000 powers) and the
      // iteration term must hold the term and its derivative; grouped, the
      // sum stays shallow and its derivative as long as the term.
      {"TFIter", "fkt", Longest(QStringLiteral("(x^2+x^2+x^2+x^2)+"), QStringLiteral("x"))},
      {"TFIter", "x0", QStringLiteral("1")},
      // Twelve curves that refer to a term of the longest length: its
      // derivatives, and each curve the one before it.
      {"TFFPlot1", "f1", Longest(QStringLiteral("sin(x)*cos(x)+"), QStringLiteral("x"))},
      {"TFFPlot1", "f2", QStringLiteral("y1'")},
      {"TFFPlot1", "f3", QStringLiteral("y1\"")},
      {"TFFPlot1", "f4", QStringLiteral("y1+1")},
      {"TFFPlot1", "f5", QStringLiteral("y4+1")},
      {"TFFPlot1", "f6", QStringLiteral("y5+1")},
      {"TFFPlot1", "f7", QStringLiteral("y6+1")},
      {"TFFPlot1", "f8", QStringLiteral("y7+1")},
      {"TFFPlot1", "f9", QStringLiteral("y8+1")},
      {"TFFPlot1", "f10", QStringLiteral("y9+1")},
      {"TFFPlot1", "f11", QStringLiteral("y10+1")},
      {"TFFPlot1", "f12", QStringLiteral("f11(x/2)")},
      // The most members (29) of a term of the longest length.
      {"TFSchar", "fkt", Longest(QStringLiteral("k*sin(x)*cos(x)+"), QStringLiteral("k"))},
      {"TFSchar", "k_min", QStringLiteral("-14")},
      {"TFSchar", "k_max", QStringLiteral("14")},
      {"TFSchar", "k_step", QStringLiteral("1")},
      // A parametric curve of two terms as long as the window's fields take
      // together, over a parameter range that is not empty.
      {"TFFPLot3", "x_fkt", Longest(QStringLiteral("cos(k)*sin(k)+"), QStringLiteral("cos(k)"), kHalfBudget)},
      {"TFFPLot3", "y_fkt", Longest(QStringLiteral("sin(k)*cos(k)+"), QStringLiteral("sin(k)"), kHalfBudget)},
      {"TFFPLot3", "k_min", QStringLiteral("-999999999999999")},
      {"TFFPLot3", "k_max", QStringLiteral("999999999999999")},
      // The largest value tables: 100,000 rows each.
      {"TFNormVer", "Edit41", QStringLiteral("0")},
      {"TFNormVer", "Edit42", QStringLiteral("100000")},
      {"TFNormVer", "Edit43", QStringLiteral("1")},
      {"TFRegr", "Edit41", QStringLiteral("1")},
      {"TFRegr", "Edit42", QStringLiteral("100000")},
      {"TFRegr", "Edit43", QStringLiteral("1")},
      {"TFVerhulst", "Edit41", QStringLiteral("1")},
      {"TFVerhulst", "Edit42", QStringLiteral("100000")},
      {"TFVerhulst", "Edit43", QStringLiteral("1")},
      // Two curves of terms as long as the window's fields take together,
      // each a step function in every summand, over the widest interval:
      // the area's boundary is sought at a thousand jumps.
      {"TFInteg", "f1", Longest(QStringLiteral("int(x)*sin(x)+"), QStringLiteral("x"), kHalfBudget)},
      {"TFInteg", "f2", Longest(QStringLiteral("sgn(x)*cos(x)+"), QStringLiteral("x"), kHalfBudget)},
      {"TFInteg", "a", QStringLiteral("-999999999999999")},
      {"TFInteg", "b", QStringLiteral("999999999999999")},
      // Twelve segments across the widest range: the first a term as long as
      // the grid's text budget takes, the others as long as a cell is free.
      {"TFFPLot2", "f1", Longest(QStringLiteral("sin(x)*cos(x)+"), QStringLiteral("x"))},
      // The largest value tables of the polynomial and rational functions:
      // 10,000 rows.
      {"TFPolFkt", "ed41", QStringLiteral("0")},
      {"TFPolFkt", "ed42", QStringLiteral("9999")},
      {"TFPolFkt", "ed43", QStringLiteral("1")},
      {"TFRatFkt", "ed41", QStringLiteral("0")},
      {"TFRatFkt", "ed42", QStringLiteral("9999")},
      {"TFRatFkt", "ed43", QStringLiteral("1")},
      // The widest interval whose value table (10,000 rows at most, steps of
      // 10^10 at most) the window still shows.
      {"TFKudis", "xvon", QStringLiteral("-49999999999999")},
      {"TFKudis", "xbis", QStringLiteral("49999999999999")},
      // A dark-figure factor that keeps every value below the limit.
      {"TFVerhulst", "edtDZiffer", QStringLiteral("1,5")},
      // Two places as far apart as the sphere allows, with names of the
      // longest length.
      {"TFAbstGPS", "Latitude1", QStringLiteral("89°59'59,9999\"N")},
      {"TFAbstGPS", "Longitude1", QStringLiteral("179,999999999999")},
      {"TFAbstGPS", "Latitude2", QStringLiteral("-89,9999999999999")},
      {"TFAbstGPS", "Longitude2", QStringLiteral("179°59'59,9999\"W")},
      // The longest chain of mappings (36 full turns about the origin, each
      // with its construction lines) of the most corners: some 700,000
      // lines in the chart.
      {"TFAbb", "AbbZahl", QStringLiteral("36")},
  };
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) s.push_back({"TFFPLot2", QStringLiteral("f%1").arg(i), QStringLiteral("sin(x)*cos(x)+sin(x)+x")});
    s.push_back({"TFFPLot2", QStringLiteral("f%1von").arg(i), QStringLiteral("-999999999999999")});
    s.push_back({"TFFPLot2", QStringLiteral("f%1bis").arg(i), QStringLiteral("999999999999999")});
  }
  for (int i = 1; i <= 36; ++i) {
    const QString key = QStringLiteral("abb%1_param%2").arg(i);
    s.push_back({"TFAbb", key.arg(0), QStringLiteral("4")});
    s.push_back({"TFAbb", key.arg(3), QStringLiteral("360")});
    s.push_back({"TFAbb", key.arg(6), QStringLiteral("1")});
  }
  return s;
}

QString SpecialFor(const QString& window, const QString& key) {
  for (const Special& s : Specials())
    if (window == QLatin1String(s.window) && key.compare(s.key, Qt::CaseInsensitive) == 0) return s.text;
  return {};
}

// One input the search fills: a field, a grid (all its cells), a data list
// or a text key.
struct Slot {
  QString key;
  QWidget* widget = nullptr;  // where a refusal puts the focus (null: unknown)
  // Makes the texts of a fill and returns what puts them in (so that only
  // the window's own work is measured).
  std::function<std::function<void()>(const Fill&)> set;
  std::vector<Fill> candidates;
  int at = 0;
  const Fill& fill() const { return candidates[std::size_t(at)]; }
};

struct Row {
  QString window;
  QString inputs;
  QString outcome;
  qint64 blockMs = 0;      // the interface thread's CPU time of the longest block
  qint64 blockWallMs = 0;  // and the wall time it took
  QString blockAt;         // what the longest block was
  qint64 escMs = -1;       // CPU time; -1: the run ended before ESC was needed
  qint64 escWallMs = -1;
  bool escFailed = false;
  bool computed = false;
};

// The calling thread's CPU time in microseconds. Blocks are judged by the
// CPU time the interface thread spent in them, so that a machine busy with
// other work (which stretches the wall time) does not make a window look
// slow, while real work over the limit still fails.
qint64 ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// CPU and wall time since start().
class Stopwatch {
public:
  Stopwatch() { start(); }
  void start() {
    cpu_ = ThreadCpuUs();
    wall_.start();
  }
  // The thread's own work never takes longer than the wall time; a virtual
  // machine's clock at times books CPU time a while late, in one lump, so
  // the smaller of the two is what the thread spent.
  qint64 cpuMs() const { return std::min((ThreadCpuUs() - cpu_ + 500) / 1000, wallMs()); }
  qint64 wallMs() const { return wall_.elapsed(); }

private:
  qint64 cpu_ = 0;
  QElapsedTimer wall_;
};

// The longest block of the event loop while it runs, by the interface
// thread's CPU time between two of its turns (the wall time beside it).
class BlockProbe : public QObject {
public:
  BlockProbe() {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  }
  void start() {
    turn_.start();
    longest_ = longestWall_ = 0;
    where_.clear();
    timer_.start();
  }
  void stop() { timer_.stop(); }
  // Goes on after stop(), keeping the longest block so far.
  void resume() {
    turn_.start();
    timer_.start();
  }
  // Ends the turn here, as the event loop does between two actions of a
  // user: a Save, a Load and a paste one after another are three blocks.
  void endTurn() { tick(); }
  // What the event loop does next (a turn's block is booked to it).
  void at(const QString& what) { now_ = what; }
  // The timer that ends each turn (its events are the probe's own).
  const QObject* ticker() const { return &timer_; }
  QString now() const { return now_; }
  void count(const Stopwatch& block, const QString& what) { count(block.cpuMs(), block.wallMs(), what); }
  qint64 longest() const { return longest_; }
  qint64 longestWall() const { return longestWall_; }
  QString where() const { return where_; }

private:
  void count(qint64 cpuMs, qint64 wallMs, const QString& what) {
    if (cpuMs > longest_ || (cpuMs == longest_ && wallMs > longestWall_))
      longest_ = cpuMs, longestWall_ = wallMs, where_ = what;
    if (!measuring_) return;
    Worst& road = roads_[RoadOf(what)];
    if (cpuMs > road.cpuMs) road = {cpuMs, wallMs, window_};
  }

public:
  // The longest block of each road (an action: "OK", "page 3", "printout",
  // "worksheet loaded" ...) over every window measured, and where.
  struct Worst {
    qint64 cpuMs = -1, wallMs = 0;
    QString window;
  };
  static std::map<QString, Worst>& roads() { return roads_; }
  // The blocks from here on are a window's measurement (or a search's try:
  // not booked to the roads).
  void setWindow(const QString& window, bool measuring = true) {
    window_ = window;
    measuring_ = measuring;
  }

private:
  // The road of an action: without the window it names ("TFStat: opened"),
  // one for every input filled and every key of a calculator.
  static QString RoadOf(const QString& what) {
    const qsizetype colon = what.indexOf(QStringLiteral(": "));
    if (colon > 0 && what.startsWith(QStringLiteral("TF"))) return what.mid(colon + 2);
    if (what.endsWith(QStringLiteral(" filled"))) return QStringLiteral("an input filled");
    if (what.startsWith(QStringLiteral("key "))) return QStringLiteral("a key of a calculator");
    return what;
  }
  static inline std::map<QString, Worst> roads_;
  QString window_;
  bool measuring_ = true;
  void tick() {
    count(turn_, now_);
    turn_.start();
  }
  QTimer timer_;
  Stopwatch turn_;
  qint64 longest_ = 0, longestWall_ = 0;
  QString now_, where_;
};

// A window made (its inputs loaded), not shown yet.
std::unique_ptr<TopicWindowBase> MakeAny(std::string_view className) {
  std::unique_ptr<TopicWindowBase> w(createTopicWindow(className, nullptr));
  if (w) w->setAttribute(Qt::WA_DeleteOnClose, false);
  return w;
}

// The topic window, or null (a calculator, or none).
std::unique_ptr<TopicWindow> AsTopic(std::unique_ptr<TopicWindowBase> base) {
  auto* w = dynamic_cast<TopicWindow*>(base.get());
  if (!w) return nullptr;
  base.release();
  return std::unique_ptr<TopicWindow>(w);
}

std::unique_ptr<TopicWindow> OpenUnshown(std::string_view className) { return AsTopic(MakeAny(className)); }

std::unique_ptr<TopicWindowBase> OpenAny(std::string_view className) {
  std::unique_ptr<TopicWindowBase> w = MakeAny(className);
  if (!w) return nullptr;
  w->show();
  QApplication::processEvents();
  return w;
}

std::unique_ptr<TopicWindow> Open(std::string_view className) { return AsTopic(OpenAny(className)); }

// The inputs of a window as items (fields, grids, data lists, text keys);
// the choices (small integer ranges) and counts are returned apart.
struct Inputs {
  std::vector<Slot> items;
  std::vector<const ExtraKey*> choices, counts;
  std::vector<std::pair<const ExtraKey*, QString>> fixed;  // text keys without a control
};

// A cell's text; one that `fits` is a value, and the cell takes the longest
// term of it that the grids still have room for when it is set.
struct CellText {
  int col, row;
  QString text;
  bool fits;
};

// Sets the cells in order.
std::function<void()> CellSetter(StringGrid* grid, std::vector<CellText> cells) {
  return [grid, cells = std::move(cells)] {
    for (const CellText& c : cells)
      grid->setCells(c.col, c.row, c.fits ? LongValue(c.text, grid->maxTextLength(c.col, c.row)) : c.text);
  };
}

// A text as long as a field takes whose layout costs most of those tried
// (digits, Latin, CJK, emoji, Thai, Devanagari, combining marks, and
// scripts in turn): Latin and Arabic letters in turn, each a run of its own
// for the shaping, about 3 µs a character.
QString FullFieldText() { return QStringLiteral("a\u0628").repeated(kMaxLineEdit / 2 + 1).left(kMaxLineEdit); }

Inputs InputsOf(TopicWindow& w, const QString& className) {
  Inputs in;
  const FieldRegistry& r = w.fields();
  const auto special = [&](const QString& key) { return SpecialFor(className, key); };
  for (const InputField& f : r.fields()) {
    if (!f.edit) continue;
    QLineEdit* e = f.edit;
    Slot s{f.key, e, [e](const Fill& fill) { return [e, t = fill.text(0, 0, 0, 0)] { e->setText(t); }; },
           f.kind == 0 ? TextCandidates() : NumberCandidates()};
    if (const QString t = special(f.key); !t.isEmpty()) s.candidates = {Plain(t)};
    in.items.push_back(std::move(s));
  }
  std::vector<const StringGrid*> registered;
  for (const GridBinding& g : r.grids()) {
    if (!g.grid || !g.cellKey) continue;
    StringGrid* grid = g.grid;
    registered.push_back(grid);
    const auto cellKey = g.cellKey;
    // A cell named in Specials() takes its own text, every other cell the candidate.
    std::map<QString, QString> own;
    for (int row = 1; row < grid->RowCount(); ++row)
      for (int col = 1; col < grid->ColCount(); ++col)
        if (const QString key = cellKey(col, row); !key.isEmpty() && !special(key).isEmpty()) own[key] = special(key);
    in.items.push_back({QStringLiteral("cells"), grid,
                        [grid, cellKey, own](const Fill& fill) {
                          const int cols = grid->ColCount() - 1, rows = grid->RowCount() - 1;
                          std::vector<CellText> cells;
                          for (int row = 1; row <= rows; ++row)
                            for (int col = 1; col <= cols; ++col)
                              if (const QString key = cellKey(col, row); key.isEmpty())
                                continue;
                              else if (own.contains(key))
                                cells.push_back({col, row, own.at(key), false});
                              else
                                cells.push_back({col, row, fill.text(col, row, cols, rows), fill.fitsBudget});
                          return CellSetter(grid, std::move(cells));
                        },
                        GridCandidates(*grid)});
  }
  QWidget* inputPage = w.page(0);
  // Grids of the input page the registry does not store (point grids kept
  // by a window's own worksheet code): every cell.
  for (StringGrid* grid : inputPage->findChildren<StringGrid*>()) {
    if (std::find(registered.begin(), registered.end(), grid) != registered.end() || !grid->isVisibleTo(&w)) continue;
    in.items.push_back({QStringLiteral("points"), grid,
                        [grid](const Fill& fill) {
                          const int cols = grid->ColCount() - 1, rows = grid->RowCount() - 1;
                          std::vector<CellText> cells;
                          for (int row = 1; row <= rows; ++row)
                            for (int col = 1; col <= cols; ++col)
                              cells.push_back({col, row, fill.text(col, row, cols, rows), fill.fitsBudget});
                          return CellSetter(grid, std::move(cells));
                        },
                        GridCandidates(*grid)});
  }
  // Edit fields of the input page the registry does not store (kept by a
  // window's own worksheet code), not those of a grid's cell or a spin box.
  std::vector<const QLineEdit*> registeredEdits;
  for (const InputField& f : r.fields()) registeredEdits.push_back(f.edit);
  for (const ExtraKey& e : r.extras())
    if (const auto* edit = qobject_cast<const QLineEdit*>(w.inputFor(e.key))) registeredEdits.push_back(edit);
  for (QLineEdit* e : inputPage->findChildren<QLineEdit*>()) {
    bool inControl = false;
    for (QWidget* p = e->parentWidget(); p && p != inputPage; p = p->parentWidget())
      inControl = inControl || qobject_cast<StringGrid*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                  qobject_cast<QComboBox*>(p);
    if (inControl || e->isReadOnly() || std::find(registeredEdits.begin(), registeredEdits.end(), e) != registeredEdits.end())
      continue;
    Slot s{e->objectName(), e, [e](const Fill& fill) { return [e, t = fill.text(0, 0, 0, 0)] { e->setText(t); }; },
           NumberCandidates()};
    if (const QString t = special(e->objectName()); !t.isEmpty()) s.candidates = {Plain(t)};
    in.items.push_back(std::move(s));
  }
  // Data lists: the text fields of the input page the user types into.
  for (QPlainTextEdit* list : inputPage->findChildren<QPlainTextEdit*>()) {
    if (list->isReadOnly() || list == w.memo()) continue;
    in.items.push_back({QStringLiteral("list"), list,
                        [list](const Fill& fill) {
                          return [list, t = fill.text(0, 0, 0, 0)] { list->setPlainText(t); };
                        },
                        DataListCandidates()});
  }
  for (const ExtraKey& e : r.extras()) {
    // Text keys the user types in a control of the window; text keys a
    // window fills from its own controls take their special; the rest (the
    // chart's colour lists) are no input.
    const QString own = special(e.key);
    if (e.setText && w.inputFor(e.key)) {
      Slot s{e.key, w.inputFor(e.key),
             [set = e.setText](const Fill& fill) { return [set, t = fill.text(0, 0, 0, 0)] { set(t); }; },
             TextCandidates()};
      if (!own.isEmpty()) s.candidates = {Plain(own)};
      in.items.push_back(std::move(s));
    } else if (e.setText && !own.isEmpty()) {
      in.fixed.push_back({&e, own});
    } else if (e.setInteger && static_cast<long long>(e.maxInteger) - e.minInteger < 8) {
      in.choices.push_back(&e);
    } else if (e.setInteger) {
      in.counts.push_back(&e);
    }
  }
  return in;
}

// Counts the events the application delivers, those to one object (the
// probe's timer, which fires at every turn) aside: a turn of the event loop
// that delivered none had nothing left to do.
class EventCount : public QObject {
public:
  explicit EventCount(const QObject* aside) : aside_(aside) { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  qint64 delivered() const { return delivered_; }

protected:
  bool eventFilter(QObject* receiver, QEvent*) override {
    if (receiver != aside_) ++delivered_;
    return false;
  }

private:
  const QObject* aside_;
  qint64 delivered_ = 0;
};

// What the open windows still have to do of their own: a run (which
// runOrEscape() lets go on or stops by ESC), a single-shot timer waiting
// (a layout or drawing put off), or nothing.
enum class Pending { None, Timer, Run };
Pending PendingWork() {
  Pending p = Pending::None;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (const LongRun* run : top->findChildren<LongRun*>())
      if (run->running()) return Pending::Run;
    for (const QTimer* t : top->findChildren<QTimer*>())
      if (t->isActive() && t->isSingleShot()) p = Pending::Timer;
  }
  return p;
}

class Measure {
public:
  explicit Measure(int runMs) : runMs_(runMs) {
    commandUi().error = [this](QWidget*, const QString& text) {
      if (boxes_.isEmpty()) boxAt_ = probe_.now();
      boxes_ << text;
    };
    commandUi().information = [this](QWidget*, const QString& text) { notes_ << text; };
    commandUi().question = [](QWidget*, const QString&, const QString&) { return true; };  // go on: the worst
    commandUi().printDialog = [file = pdf()](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      return true;
    };
  }
  // The file a printout goes to.
  QString pdf() const { return data_.filePath(QStringLiteral("worst.pdf")); }

  // One window with one choice of its integer keys (key -> value).
  Row run(const TopicClassInfo& c, const std::map<QString, int>& choice) {
    const QString name = QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    Row row;
    row.window = name;
    for (const auto& [key, value] : choice) row.window += QStringLiteral(" (%1 = %2)").arg(key).arg(value);
    window_ = row.window;
    // The candidates of each input, as the window lists its inputs.
    std::vector<std::vector<Fill>> candidates;
    {
      auto w = Open(c.className);
      if (!w) {
        row.outcome = QStringLiteral("does not open");
        return row;
      }
      for (const Slot& s : InputsOf(*w, name).items) candidates.push_back(s.candidates);
    }
    // First an accepted input of moderate size: long candidates start at the
    // first one that is not.
    std::vector<int> at(candidates.size(), 0);
    for (std::size_t k = 0; k < at.size(); ++k)
      while (at[k] + 1 < int(candidates[k].size()) && candidates[k][std::size_t(at[k])].longText) ++at[k];
    for (int attempt = 0;; ++attempt) {
      const int refused = tryInputs(c, name, choice, at, 300, nullptr);
      if (refused < 0) break;
      const auto k = static_cast<std::size_t>(refused);
      const bool tooMany = boxes_.contains(GetMessageText(msg::TooManyData));
      if (!tooMany && k < at.size() && at[k] + 1 < int(candidates[k].size())) {
        ++at[k];
        continue;
      }
      // Too many quantities given (or a refusal that names no input that
      // could give less): the last input still given is left empty.
      std::size_t last = at.size();
      const auto empty = [&](std::size_t i) { return candidates[i].back().shown == Shown(QString()); };
      while (last > 0 && (candidates[last - 1][std::size_t(at[last - 1])].shown == Shown(QString()) || !empty(last - 1)))
        --last;
      if (last == 0 || attempt > 60) {
        tryInputs(c, name, choice, at, 300, &row);
        row.computed = false;
        return row;
      }
      at[last - 1] = static_cast<int>(candidates[last - 1].size()) - 1;
    }
    // Then each input, the last first, as long as the window still takes it.
    // A try still running after its 300 ms has not shown that the window
    // takes the input (a slow build may refuse it later): `decided` keeps
    // only the inputs a finished try took.
    std::vector<int> decided = at;
    for (std::size_t k = at.size(); k-- > 0;)
      for (int better = 0; better < at[k]; ++better) {
        std::vector<int> longer = at;
        longer[k] = better;
        if (tryInputs(c, name, choice, longer, 300, nullptr) < 0) {
          at = longer;
          if (!lastTryRunning_) decided[k] = better;
          break;
        }
      }
    ClearFormulaCache();
    const Row first = row;
    tryInputs(c, name, choice, at, runMs_, &row);
    if (!row.computed && decided != at) {
      row = first;
      ClearFormulaCache();
      tryInputs(c, name, choice, decided, runMs_, &row);
    }
    return row;
  }

  // A calculator: key presses in a fixed pseudo-random order.
  Row runCalculator(const TopicClassInfo& c) {
    Row row;
    row.window = QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    probe_.setWindow(row.window);
    std::unique_ptr<TopicWindowBase> base = OpenAny(c.className);
    auto* calc = dynamic_cast<CalcWindow*>(base.get());
    if (!calc) {
      row.outcome = QStringLiteral("does not open");
      return row;
    }
    std::vector<QPushButton*> keys;
    for (QPushButton* b : calc->findChildren<QPushButton*>())
      if (b != calc->okButton() && b != calc->escButton() && b != calc->helpButton() && b->isVisibleTo(calc))
        keys.push_back(b);
    boxes_.clear();
    probe_.start();
    std::uint32_t h = 12345;
    for (int i = 0; i < 2000 && !keys.empty(); ++i) {
      h = h * 1103515245u + 12345u;
      QPushButton* key = keys[(h >> 8) % keys.size()];
      probe_.at(QStringLiteral("key ") + key->text());
      const Stopwatch press;
      key->click();
      probe_.count(press, QStringLiteral("key ") + key->text());
      QApplication::processEvents();
    }
    probe_.stop();
    row.blockMs = probe_.longest();
    row.blockWallMs = probe_.longestWall();
    row.blockAt = probe_.where();
    row.inputs = QStringLiteral("2000 presses of its %1 keys").arg(keys.size());
    row.computed = boxes_.isEmpty() && !keys.empty();
    row.outcome = row.computed ? QStringLiteral("done") : QStringLiteral("refused: ") + boxes_.join(u',');
    return row;
  }

  // The files at their limits (docs/RELIABILITY.md): a memory file and a
  // worksheet as large as the program writes one, the windows' sections
  // of the worst inputs with sections as full as a window's fill the rest
  // (twelve fields of 32,767 characters of three bytes, or one, in UTF-8).
  // Some windows (spread over the registry: each write of a file of 100 MB
  // takes a while on the writer thread) open with it as the memory file,
  // the first after a new start each time, and close; each saves its inputs
  // into the worksheet and loads them back, the first reading after a new
  // start; then they close together as at the program's end, and the end
  // waits for the writes. One row per file.
  std::vector<Row> runFilesAtLimits(const std::vector<const TopicClassInfo*>& classes) {
    std::vector<Row> rows;
    const QString sheet = allWindowsSheet();
    if (!QFile::exists(sheet)) return rows;
    const std::vector<const TopicClassInfo*> sample = SomeWindowsWithSections(classes);
    const auto nameOf = [](const TopicClassInfo& c) {
      return QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    };
    for (const QChar unit : {QChar(0x20AC), QChar(u'x')}) {
      const QString memory = joinPath(shellState().DataFolder, QStringLiteral("memory.dat"));
      const QString limitSheet = data_.filePath(QStringLiteral("at the limit.dat"));
      const qint64 bytes = fillToLimit(sheet, memory, unit);
      QFile::remove(limitSheet);
      QFile::copy(memory, limitSheet);
      Row row;
      row.window = QStringLiteral("(files at their limit)");
      row.inputs = QStringLiteral("memory.dat and a worksheet of %1 bytes (%2-byte characters): %3 windows open, close, "
                                  "Save, Load, and close together at the end")
                       .arg(bytes)
                       .arg(unit == u'x' ? 1 : 3)
                       .arg(sample.size());
      boxes_.clear();
      notes_.clear();
      probe_.start();
      Esc esc;
      bool escFailed = false;
      shellState().MemoryOption = true;
      std::vector<std::unique_ptr<TopicWindow>> open;
      for (const TopicClassInfo* c : sample) {
        std::unique_ptr<TopicWindow> w = openedClosedOpened(*c, QStringLiteral("memory.dat at its limit"), esc, escFailed);
        if (!w) continue;
        act(nameOf(*c) + QStringLiteral(": Save into a worksheet at its limit"), [&] { w->cmdSave(limitSheet); });
        WaitForIniWrites(-1);
        ForgetKeptIniFiles();
        act(nameOf(*c) + QStringLiteral(": Load from a worksheet at its limit"), [&] { w->cmdLoad(limitSheet); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        open.push_back(std::move(w));
      }
      closeTogether(open, QStringLiteral("closing every window at the end, memory.dat at its limit"));
      QElapsedTimer waited;
      waited.start();
      WaitForIniWrites(-1);
      QApplication::processEvents();
      notes_ << QStringLiteral("the end waited %1 ms for the writes").arg(waited.elapsed());
      open.clear();
      shellState().MemoryOption = false;
      checkReadsBack(memory);
      QFile::remove(memory);
      QFile::remove(limitSheet);
      takeBlocks(row, esc, escFailed);
      row.outcome = boxes_.isEmpty() ? QStringLiteral("done (") + notes_.join(QStringLiteral(", ")) + u')'
                                     : QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "));
      rows.push_back(row);
    }
    return rows;
  }

  // Every input kept: the memory file read back whole, within its limits.
  void checkReadsBack(const QString& memory) {
    const IniFile back(memory, IniFile::Duplicates::FirstWins, WorksheetLimits());
    if (back.readProblem() != IniFile::ReadProblem::None) boxes_ << QStringLiteral("memory.dat no longer reads");
  }

  // A memory file within its limits that holds as many sections as they
  // let it, each of one key (what costs a reading is its sections, not its
  // bytes): some windows (spread over the registry) open with it, the first
  // after a new start each time, and close; then they open again and close
  // together as at the program's end, and the end waits for the writes.
  // One row.
  std::vector<Row> runManySmallSections(const std::vector<const TopicClassInfo*>& classes) {
    const std::vector<const TopicClassInfo*> sample = SomeWindowsWithSections(classes);
    const QString memory = joinPath(shellState().DataFolder, QStringLiteral("memory.dat"));
    const qint64 sections = manySectionsFile(memory);
    Row row;
    row.window = QStringLiteral("(many small sections)");
    row.inputs = QStringLiteral("memory.dat of %1 sections of one key (%2 bytes): %3 windows open and close, then "
                                "close together at the end")
                     .arg(sections)
                     .arg(QFileInfo(memory).size())
                     .arg(sample.size());
    // What the rows before left (their writes told, their windows deleted,
    // the files kept) is not booked to this one.
    WaitForIniWrites(-1);
    ForgetKeptIniFiles();
    QApplication::processEvents();
    probe_.at(QStringLiteral("memory.dat of many sections written"));
    boxes_.clear();
    notes_.clear();
    probe_.start();
    Esc esc;
    bool escFailed = false;
    shellState().MemoryOption = true;
    std::vector<std::unique_ptr<TopicWindow>> open;
    for (const TopicClassInfo* c : sample)
      if (auto w = openedClosedOpened(*c, QStringLiteral("memory.dat of many sections"), esc, escFailed))
        open.push_back(std::move(w));
    closeTogether(open, QStringLiteral("closing every window at the end, memory.dat of many sections"));
    WaitForIniWrites(-1);
    QApplication::processEvents();
    open.clear();
    shellState().MemoryOption = false;
    ForgetKeptIniFiles();
    checkReadsBack(memory);
    QFile::remove(memory);
    takeBlocks(row, esc, escFailed);
    row.outcome = boxes_.isEmpty() ? QStringLiteral("done")
                                   : QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "));
    return {row};
  }

  // A memory file of as many sections of one key as the worksheet limits
  // let a file hold that still takes every window's section, written to
  // `target`; the number of sections.
  static qint64 manySectionsFile(const QString& target) {
    const IniLimits limits = WorksheetLimits();
    const qint64 most = std::min(limits.sections - WorksheetSectionCount(), limits.lines / 2 - WorksheetSectionCount());
    QByteArray text;
    qint64 n = 0;
    for (; n < most; ++n) {
      const QByteArray section = "[zwsmall" + QByteArray::number(n) + "]\r\nk=1\r\n";
      if (text.size() + section.size() > limits.bytes - MaxSectionBytes) break;
      text += section;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) return 0;
    return n;
  }

  // `sheet` (the windows' sections) and then sections of twelve fields of
  // 32,767 `unit`s, written to `target` as the program writes a worksheet,
  // up to its limit less the room of one window's section (what a window
  // closing may add). The file's size.
  static qint64 fillToLimit(const QString& sheet, const QString& target, QChar unit) {
    QFile in(sheet);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    qint64 size = out.write(in.readAll());
    const QByteArray value = QString(32767, unit).toUtf8();
    const qint64 limit = WorksheetLimits().bytes - MaxSectionBytes;
    for (int s = 0;; ++s) {
      QByteArray section = "\r\n[zwfill" + QByteArray::number(s) + "]\r\n";
      for (int k = 0; k < 12; ++k) section += "k" + QByteArray::number(k) + "=" + value + "\r\n";
      if (size + section.size() > limit) break;
      size += out.write(section);
    }
    return size;
  }

private:
  // How long an ESC took: the interface thread's CPU time and the wall time
  // from the key to the end of the run (-1: not needed).
  struct Esc {
    qint64 cpuMs = -1, wallMs = -1;
    void keepLonger(const Esc& e) {
      if (e.cpuMs > cpuMs) *this = e;
    }
  };

  // Some windows that keep a section, spread over the registry: the
  // files' roads take a while for each window (a write of 100 MB on the
  // writer thread).
  static std::vector<const TopicClassInfo*> SomeWindowsWithSections(const std::vector<const TopicClassInfo*>& classes) {
    std::vector<const TopicClassInfo*> some;
    for (const TopicClassInfo* c : classes)
      if (!c->csvWorksheet && !c->section.empty()) some.push_back(c);
    const std::size_t step = std::max<std::size_t>(1, some.size() / 6);
    std::vector<const TopicClassInfo*> sample;
    for (std::size_t i = 0; i < some.size(); i += step) sample.push_back(some[i]);
    return sample;
  }

  // A window opened as the first after a new start (the memory file read
  // from the disk), its run let end or stopped by ESC, closed, and opened
  // again as the first after a start once more, each an action: the window
  // opened again, or null when it did not open.
  std::unique_ptr<TopicWindow> openedClosedOpened(const TopicClassInfo& c, const QString& memory, Esc& esc,
                                                  bool& escFailed) {
    const QString name = QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    probe_.setWindow(name);
    WaitForIniWrites(-1);
    ForgetKeptIniFiles();
    std::unique_ptr<TopicWindow> w;
    act(name + QStringLiteral(": opened with ") + memory, [&] { w = Open(c.className); });
    if (!w) return w;
    esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
    act(name + QStringLiteral(": closed, ") + memory, [&] { w->close(); });
    WaitForIniWrites(-1);
    ForgetKeptIniFiles();
    act(name + QStringLiteral(": opened again"), [&] { w = Open(c.className); });
    return w;
  }

  // The windows closed together as at the program's end, one action.
  void closeTogether(std::vector<std::unique_ptr<TopicWindow>>& open, const QString& what) {
    probe_.setWindow(QStringLiteral("(every window sampled)"));
    act(what, [&] {
      IniWriteBatch batch;
      for (auto& w : open) w->close();
      for (const IniWriteBatch::Failure& f : batch.commit()) boxes_ << f.path + QStringLiteral(": ") + f.reason;
    });
  }

  // One action of a user, judged alone: the event loop turns before it (so
  // that nothing before is booked to it) and after it, so that what it
  // posts (a layout, a paint, a run's first slice) runs in turns of its own,
  // as between two clicks of a user.
  void act(const QString& what, const std::function<void()>& action) {
    QApplication::processEvents();
    probe_.endTurn();
    probe_.at(what);
    const Stopwatch block;
    action();
    probe_.count(block, what);
    if (qEnvironmentVariableIsSet("ZW_WORST_ACTIONS"))
      std::fprintf(stderr, "  action %s: %lld ms\n", qPrintable(what), static_cast<long long>(block.cpuMs()));
    probe_.endTurn();
    const Stopwatch after;
    settle();
    if (qEnvironmentVariableIsSet("ZW_WORST_ACTIONS"))
      std::fprintf(stderr, "  after %s: %lld ms\n", qPrintable(what), static_cast<long long>(after.cpuMs()));
  }

  // Turns the event loop until the windows are idle, each turn a block the
  // probe measures: while a turn delivered an event (the probe's own aside)
  // or a window's single-shot timer waits. A run going is left to
  // runOrEscape(), which settles again when it has ended. A window that
  // does not come to rest within kSettleGuardMs (a paint that posts
  // another) fails.
  void settle() {
    QElapsedTimer guard;
    guard.start();
    for (;;) {
      const qint64 before = events_.delivered();
      QApplication::processEvents();
      const Pending pending = PendingWork();
      if (pending == Pending::Run) return;
      if (pending == Pending::None && events_.delivered() == before) return;
      if (guard.elapsed() > kSettleGuardMs) {
        boxes_ << QStringLiteral("not idle %1 s after %2").arg(kSettleGuardMs / 1000).arg(probe_.now());
        return;
      }
    }
  }

  // A results memo of the window that holds a paragraph Qt would lay out
  // whole at a cost no block may take (kLongestMemoParagraph) fails the row.
  // Checked between the probe's turns: the tool's own work.
  void checkMemoParagraphs(const TopicWindow& w) {
    const auto* memo = qobject_cast<const ResultsMemo*>(w.memo());
    if (!memo) return;
    int longest = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) longest = std::max(longest, b.length() - 1);
    if (longest > kLongestMemoParagraph)
      boxes_ << QStringLiteral("the results memo holds a paragraph of %1 characters, laid out whole where it shows")
                    .arg(longest);
  }

  // Whether the window still works on something: a run, or a printout or
  // snapshot waiting for its picture.
  static bool busy(const TopicWindow& w) { return w.longRun().running() || w.outputWaiting(); }

  // Lets the window's run go on until it ends, for up to runMs (wall time);
  // then ESC as a user presses it, between two turns of the event loop.
  // Sets *failed when the run did not stop within 5 s.
  // Either way the event loop then turns until the window is idle (settle()):
  // what the end of a run does (its results shown, the memo laid out, the
  // picture drawn) is measured too.
  Esc runOrEscape(TopicWindow& w, int runMs, bool* failed) {
    QElapsedTimer running;
    running.start();
    for (;;) {
      while (busy(w) && running.elapsed() < runMs && boxes_.isEmpty()) QApplication::processEvents();
      if (busy(w)) break;
      // The end of a run may start another (a picture drawn after its results).
      settle();
      if (!busy(w)) return {};
    }
    QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
    const Stopwatch esc;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    while (busy(w) && esc.wallMs() < 5000) QApplication::processEvents();
    if (busy(w)) *failed = true;
    const Esc stopped{esc.cpuMs(), esc.wallMs()};
    if (!*failed) settle();
    return stopped;
  }

  // The worksheet that every window's worst inputs are saved into.
  QString allWindowsSheet() const { return data_.filePath(QStringLiteral("every window.dat")); }

  // The snapshot and the printout (to a PDF file) of the worst inputs as a
  // user makes them in a window just opened: the worksheet loaded, OK (a
  // load computes nothing, and a snapshot then only says that the picture
  // comes with OK), to the results where the window has a results page, the
  // picture's page not showing and its picture not drawn yet. The snapshot
  // first; then, the results computed again (the picture out of date once
  // more), the printout. Each waits for its picture and is made once it is
  // drawn, or ESC after runMs drops it: then no file is left.
  void printAndSnapshot(const TopicClassInfo& c, const QString& sheet, int runMs, Esc& esc, bool& escFailed,
                        const QString& road = {}) {
    auto w = Open(c.className);
    if (!w) return;
    act(road + QStringLiteral("worksheet loaded in a window just opened"), [&] { w->cmdLoad(sheet); });
    esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
    const std::vector<PageSpec>& pages = w->config().pages;
    const bool results =
        std::any_of(pages.begin(), pages.end(), [](const PageSpec& p) { return p.kind == PageKind::Results; });
    const auto computeAgain = [&] {
      if (!(results || w->okButton(0)) || !boxes_.isEmpty()) return;
      act(road + QStringLiteral("input page"), [&] { w->pageControl()->setCurrentIndex(0); });
      act(road + QStringLiteral("OK in a window just opened"), [&] { w->okButton(0)->click(); });
      esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
    };
    computeAgain();
    if (boxes_.isEmpty()) {
      act(road + QStringLiteral("snapshot"), [&] { deliverCommand(w.get(), WM_SNAPSHOT); });
      esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
    }
    computeAgain();
    if (!boxes_.isEmpty()) return;
    QFile::remove(pdf());
    act(road + QStringLiteral("printout"), [&] { deliverCommand(w.get(), WM_PRINTWORKSHEET); });
    const Esc stopped = runOrEscape(*w, runMs, &escFailed);
    esc.keepLonger(stopped);
    // A printout made is in its file; one ESC dropped leaves none.
    const bool made = QFile::exists(pdf()) && QFileInfo(pdf()).size() > 0;
    if (stopped.cpuMs < 0 && !made) boxes_ << QStringLiteral("the printout was not made");
    if (stopped.cpuMs >= 0 && QFile::exists(pdf())) boxes_ << QStringLiteral("ESC left a printout");
    notes_ << (made ? QStringLiteral("printed") : QStringLiteral("printout dropped by ESC"));
  }

public:
  // The largest worksheet and memory file: every window's worst inputs in
  // one file (saved by each row), loaded into every window; then the same
  // file as the memory file, read as every window opens and written as it
  // closes. One row each.
  std::vector<Row> runEveryWindowsFile(const std::vector<const TopicClassInfo*>& classes) {
    std::vector<Row> rows;
    const QString sheet = allWindowsSheet();
    if (!QFile::exists(sheet)) return rows;
    const qint64 bytes = QFileInfo(sheet).size();
    const auto nameOf = [](const TopicClassInfo& c) {
      return QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    };
    const auto begin = [&](const QString& inputs) {
      Row row;
      row.window = QStringLiteral("(every window)");
      row.inputs = inputs.arg(bytes);
      boxes_.clear();
      notes_.clear();
      probe_.start();
      return row;
    };
    const auto end = [&](Row& row, const Esc& esc, bool escFailed) {
      takeBlocks(row, esc, escFailed);
      row.outcome = boxes_.isEmpty() ? QStringLiteral("done")
                                     : QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "));
      rows.push_back(row);
    };
    {
      Row row = begin(QStringLiteral("the worksheet of every window's worst inputs (%1 bytes) loaded into each"));
      Esc esc;
      bool escFailed = false;
      for (const TopicClassInfo* c : classes) {
        if (c->csvWorksheet) continue;
        probe_.setWindow(nameOf(*c));
        auto w = Open(c->className);
        if (!w) continue;
        act(nameOf(*c) + QStringLiteral(": loaded"), [&] { w->cmdLoad(sheet); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      }
      end(row, esc, escFailed);
    }
    {
      Row row = begin(QStringLiteral("the same file (%1 bytes) as memory.dat, read by each window opening, written closing"));
      Esc esc;
      bool escFailed = false;
      const QString memory = joinPath(shellState().DataFolder, QStringLiteral("memory.dat"));
      QFile::remove(memory);
      QFile::copy(sheet, memory);
      shellState().MemoryOption = true;
      for (const TopicClassInfo* c : classes) {
        if (c->csvWorksheet) continue;
        probe_.setWindow(nameOf(*c));
        std::unique_ptr<TopicWindow> w;
        act(nameOf(*c) + QStringLiteral(": opened"), [&] { w = Open(c->className); });
        if (!w) continue;
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        act(nameOf(*c) + QStringLiteral(": closed"), [&] { w->close(); });
      }
      shellState().MemoryOption = false;
      // What the windows wrote, they read again: it stays within what a
      // memory file may hold.
      if (QFileInfo(memory).size() > MaxIniFileSize)
        boxes_ << QStringLiteral("memory.dat grew to %1 bytes").arg(QFileInfo(memory).size());
      QFile::remove(memory);
      end(row, esc, escFailed);
    }
    return rows;
  }

  // ----- every field full --------------------------------------------------
  // A worksheet or memory file whose section holds a text of 32,767
  // characters under every key of the window (as a version before the
  // fields' budget wrote it, or a file made elsewhere), of letters whose
  // layout costs most: Latin and Arabic in turn, a run of its own for each.
  // The window opens with it as the memory file, closes (writing it back),
  // and a window just opened loads it as a worksheet; each keeps what the
  // budget of its fields and cells takes, and says so. One row each.
  std::vector<Row> runFullFields(const std::vector<const TopicClassInfo*>& classes) {
    std::vector<Row> rows;
    const QString full = FullFieldText();
    const QString sheet = data_.filePath(QStringLiteral("every key full.dat"));
    const QString memory = joinPath(shellState().DataFolder, QStringLiteral("memory.dat"));
    for (const TopicClassInfo* c : classes) {
      if (c->csvWorksheet || c->section.empty()) continue;  // a calculator, or CSV files
      const QString name = QString::fromUtf8(c->className.data(), static_cast<qsizetype>(c->className.size()));
      Row row;
      row.window = QStringLiteral("(every key full) ") + name;
      window_ = row.window;
      boxes_.clear();
      notes_.clear();
      // The window's keys as it saves them; every one but the whole numbers
      // (sizes and choices, which a text would only set back) made full.
      QFile::remove(sheet);
      {
        auto w = Open(c->className);
        if (!w) continue;
        w->cmdSave(sheet);
      }
      int keys = 0;
      {
        IniFile ini(sheet);
        const QString section = QString::fromUtf8(c->section.data(), static_cast<qsizetype>(c->section.size()));
        for (const QString& key : ini.keys(section)) {
          bool integer = false;
          ini.readString(section, key).toInt(&integer);
          if (integer && !ini.readString(section, key).contains(u',')) continue;
          ini.writeString(section, key, full);
          ++keys;
        }
        ini.save();
      }
      QFile::remove(memory);
      QFile::copy(sheet, memory);
      probe_.setWindow(window_);
      probe_.start();
      shellState().MemoryOption = true;
      std::unique_ptr<TopicWindow> w;
      act(QStringLiteral("opened with every key full"), [&] { w = OpenUnshown(c->className); });
      if (w) act(QStringLiteral("shown with every key full"), [&] { w->show(); });
      if (w) act(QStringLiteral("closed with every key full"), [&] { w->close(); });
      WaitForIniWrites(-1);
      shellState().MemoryOption = false;
      w.reset();
      w = Open(c->className);
      if (w) act(QStringLiteral("worksheet with every key full loaded"), [&] { w->cmdLoad(sheet); });
      Esc esc;
      bool escFailed = false;
      if (w) esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      if (w) act(QStringLiteral("its input page painted anew"), [&] { w->update(); });
      w.reset();
      QFile::remove(memory);
      takeBlocks(row, esc, escFailed);
      row.inputs = QStringLiteral("%1 keys of %2 characters (%3)").arg(keys).arg(full.size()).arg(Shown(full));
      row.outcome = boxes_.isEmpty() ? QStringLiteral("done")
                                     : QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "));
      if (!notes_.isEmpty()) row.outcome += QStringLiteral(" (told: %1 times that inputs were cut)").arg(notes_.size());
      rows.push_back(row);
    }
    return rows;
  }

  // ----- the largest exact cells ------------------------------------------
  // Every grid window at its largest sizes (its counts from a worksheet, as
  // a user's Load gives them), every cell of its grids an exact value whose
  // numerator and denominator come as close to the exact reading's bit cap
  // as a power takes them, each cell another: (1 + 1/K)^E, K distinct. OK
  // and every page: the exact path's estimate must send what it cannot do
  // in time to the bounded path, and the reading of the cells must not
  // block either. A window that refuses such cells takes the next smaller
  // candidate (a thousand bits, then plain fractions). One row each; a
  // window without a grid has none.
  std::vector<Row> runLargestExactCells(const std::vector<const TopicClassInfo*>& classes) {
    // (1 + 1/K)^E with (K + 1)^E of about `bits` bits, K another for every
    // cell of a grid, falling in reading order: the values rise (a growth's
    // data must).
    const auto power = [](int bits) {
      return [bits](int col, int row, int cols, int rows) {
        const int k = 100 + rows * cols - ((row - 1) * cols + col);
        const int e = std::max(1, static_cast<int>(bits / std::log2(k + 1.0)));
        return QStringLiteral("(1+1/%1)^%2").arg(k).arg(e);
      };
    };
    const std::vector<Fill> candidates = {
        {QStringLiteral("(1+1/K)^E of about 4,090 bits, K another in every cell"), power(4090)},
        {QStringLiteral("(1+1/K)^E of about 1,000 bits, K another in every cell"), power(1000)},
        {QStringLiteral("K/(K+1), K another in every cell"),
         [](int col, int row, int cols, int) {
           const int k = 100 + (row - 1) * cols + col - 1;
           return QStringLiteral("%1/%2").arg(k).arg(k + 1);
         }},
    };
    std::vector<Row> rows;
    for (const TopicClassInfo* c : classes) {
      if (c->section.empty() && !c->csvWorksheet) continue;  // a calculator
      const QString name = QString::fromUtf8(c->className.data(), static_cast<qsizetype>(c->className.size()));
      Row row;
      row.window = QStringLiteral("(largest exact cells) ") + name;
      window_ = row.window;
      bool hasGrid = false;
      for (const Fill& cells : candidates) {
        auto w = Open(c->className);
        if (!w) break;
        Inputs in = InputsOf(*w, name);
        std::vector<Slot*> grids;
        for (Slot& s : in.items)
          if (s.key == QLatin1String("cells") || s.key == QLatin1String("points")) grids.push_back(&s);
        if (grids.empty()) break;
        hasGrid = true;
        boxes_.clear();
        notes_.clear();
        probe_.setWindow(window_);
        probe_.start();
        if (!in.counts.empty()) {
          const QString sheet = data_.filePath(QStringLiteral("largest sizes.dat"));
          QFile::remove(sheet);
          IniFile ini(sheet);
          for (const ExtraKey* e : in.counts) ini.writeString(w->section(), e->key, QString::number(e->maxInteger));
          ini.save();
          act(QStringLiteral("counts loaded"), [&] { w->cmdLoad(sheet); });
        }
        probe_.stop();
        std::vector<std::function<void()>> puts;
        for (Slot* g : grids) puts.push_back(g->set(cells));
        // The logistic growth's limit above its largest value.
        for (Slot& s : in.items)
          if (name == QLatin1String("TFVerhulst") && s.widget && s.widget->objectName() == QLatin1String("edtSGrenze"))
            s.set(Plain(QStringLiteral("1000")))();
        probe_.resume();
        for (std::size_t k = 0; k < puts.size(); ++k) act(grids[k]->key + QStringLiteral(" filled"), puts[k]);
        Esc esc;
        bool escFailed = false;
        QElapsedTimer computing;
        computing.start();
        act(QStringLiteral("OK"), [&] { w->okButton(std::max(0, w->currentPage()))->click(); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        const qint64 took = computing.elapsed();
        const int okPage = w->currentPage();
        for (int p = 1; p < w->pageCount() && boxes_.isEmpty(); ++p) {
          if (p == okPage) continue;
          act(QStringLiteral("page %1").arg(p + 1), [&] { w->pageControl()->setCurrentIndex(p); });
          esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        }
        takeBlocks(row, esc, escFailed);
        row.inputs = cells.shown;
        for (const ExtraKey* e : in.counts) row.inputs += QStringLiteral("; ") + e->key + u'=' + e->get();
        row.outcome = !boxes_.isEmpty() ? QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "))
                      : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs_ / 1000.0, 0, 'f', 1)
                                        : QStringLiteral("done in %1 s").arg(took / 1000.0, 0, 'f', 2);
        if (row.computed) break;
      }
      if (hasGrid) rows.push_back(row);
    }
    return rows;
  }

  // ----- the fits of points typed as terms
  // The point windows fit values without an exact value (π, √2) from their
  // bounds: the regression's polynomial of the highest degree and the
  // logistic growth, each through as many points as its grid takes, every
  // coordinate a term. The regression's model, degree and points come from
  // a worksheet, as a user's Load gives them; the logistic growth's grid
  // and limit are filled as a paste would fill them. OK and every page,
  // the term reader's cache emptied first; one row each.
  std::vector<Row> runTermPointFits(const QStringList& only) {
    std::vector<Row> rows;
    const QString road = QStringLiteral("points typed as terms: ");
    for (const QString& name : {QStringLiteral("TFRegr"), QStringLiteral("TFVerhulst")}) {
      if (!only.isEmpty() && !only.contains(name)) continue;
      Row row;
      row.window = QStringLiteral("(points typed as terms) ") + name;
      window_ = row.window;
      boxes_.clear();
      notes_.clear();
      probe_.setWindow(window_);
      probe_.start();
      Esc esc;
      bool escFailed = false;
      auto w = Open(name.toStdString());
      auto* grid = w ? w->page(0)->findChild<StringGrid*>() : nullptr;
      if (!grid) {
        probe_.stop();
        continue;
      }
      if (name == QLatin1String("TFRegr")) {
        row.inputs = QStringLiteral("%1 points x = pi*k/7, y = sqrt(2)*k + k mod 5; polynomial of degree %2")
                         .arg(PointFileMaxRows)
                         .arg(RegrMaxDegree);
        const QString sheet = data_.filePath(QStringLiteral("term points.dat"));
        QFile::remove(sheet);
        IniFile ini(sheet);
        ini.writeString(w->section(), QStringLiteral("typ"), QString::number(RegrPolynomial));
        ini.writeString(w->section(), QStringLiteral("n"), QString::number(RegrMaxDegree));
        for (int k = 1; k <= PointFileMaxRows; ++k) {
          ini.writeString(w->section(), QStringLiteral("x%1").arg(k), QStringLiteral("pi*%1/7").arg(k));
          ini.writeString(w->section(), QStringLiteral("y%1").arg(k), QStringLiteral("sqrt(2)*%1+%2").arg(k).arg(k % 5));
        }
        ini.save();
        act(road + QStringLiteral("worksheet loaded"), [&] { w->cmdLoad(sheet); });
      } else {
        row.inputs = QStringLiteral("%1 points t = k, f = a growth to 1000 + sqrt(2)/(k+1); S = 1100").arg(PointFileMaxRows);
        auto* limit = w->page(0)->findChild<QLineEdit*>(QStringLiteral("edtSGrenze"));
        act(road + QStringLiteral("points filled"), [&] {
          for (int k = 1; k <= PointFileMaxRows; ++k) {
            grid->setCells(1, k, QString::number(k));
            grid->setCells(2, k, QStringLiteral("%1+sqrt(2)/%2").arg(Whole(Growing(2, k, PointFileMaxRows))).arg(k + 1));
          }
          if (limit) limit->setText(QStringLiteral("1100"));
        });
      }
      ClearFormulaCache();
      QElapsedTimer computing;
      computing.start();
      act(road + QStringLiteral("OK"), [&] { w->okButton(std::max(0, w->currentPage()))->click(); });
      esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      const qint64 took = computing.elapsed();
      const int okPage = w->currentPage();
      for (int p = 1; p < w->pageCount() && boxes_.isEmpty(); ++p) {
        if (p == okPage) continue;
        act(road + QStringLiteral("page %1").arg(p + 1), [&] { w->pageControl()->setCurrentIndex(p); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      }
      settle();
      takeBlocks(row, esc, escFailed);
      row.outcome = !boxes_.isEmpty() ? QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "))
                    : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs_ / 1000.0, 0, 'f', 1)
                                      : QStringLiteral("done in %1 s").arg(took / 1000.0, 0, 'f', 2);
      rows.push_back(row);
    }
    return rows;
  }

  // ----- the longest statistics lists
  // The costliest lists the statistics window takes at its limits
  // (topics/linalg-stat/Stat.h): the most values on few long lines, on the
  // most lines, on the longest lines, as terms without an exact value, and
  // terms as long as a line. Each is typed in, computed by OK (the term
  // reader's cache emptied, as on a user's first OK), drawn, saved, loaded,
  // and replaced by a key event of 7 MB. One row each.
  std::vector<Row> runLongestStatLists() {
    std::vector<Row> rows;
    const auto lines = [](int count, const std::function<QString(int)>& line) {
      QStringList l;
      for (int i = 0; i < count; ++i) l << line(i);
      return l.join(u'\n');
    };
    // "d d d … d" of `length` characters, digits varying from line to line.
    const auto digits = [](int i, int length) {
      QString t;
      for (int k = 0; t.size() < length; ++k) t += QChar(u'0' + (i * 7 + k * 3) % 10) + QStringLiteral(" ");
      return t.left(length);
    };
    const std::pair<QString, QString> lists[] = {
        {QStringLiteral("200 lines of 499 characters"), lines(200, [&](int i) { return digits(i, 499); })},
        {QStringLiteral("10,000 lines of 9 characters"), lines(10000, [&](int i) { return digits(i, 9); })},
        {QStringLiteral("ten lines as long as a line takes"), lines(StatMaxListLength / StatMaxLineLength, [&](int i) {
           return digits(i, StatMaxLineLength - 1);
         })},
        {QStringLiteral("200 lines of 499 characters of terms with pi"),
         lines(200, [](int i) {
           QStringList t;
           for (int k = 0; k < 100; ++k) t << QStringLiteral("pi+%1").arg((i + k) % 10);
           return t.join(u' ');
         })},
        {QStringLiteral("ten terms as long as a line takes, one a line"),
         lines(StatMaxListLength / StatMaxLineLength,
               [](int) { return QStringLiteral("1+").repeated(StatMaxLineLength / 2 - 1) + QStringLiteral("1"); })},
        // Fractions over every prime below 1,000 in turn: their common
        // denominator has about 1,400 bits (the exact statistics take up to
        // 2,048), so every value is a big integer over it, sorted, summed and
        // squared; values from 0 to 400, 400 classes.
        {QStringLiteral("10,000 fractions over the primes below 1,000 in turn"), lines(StatMaxLines, [](int i) {
           static const std::vector<int> primes = [] {
             std::vector<int> p;
             for (int n = 2; n < 1000; ++n)
               if (std::none_of(p.begin(), p.end(), [n](int q) { return n % q == 0; })) p.push_back(n);
             return p;
           }();
           const int q = primes[std::size_t(i) % primes.size()];
           return QStringLiteral("%1/%2").arg(std::int64_t(i) * 7919 % (400LL * q) + 1).arg(q);
         })},
    };
    const QString& typed = KeyEventText();
    for (const auto& entry : lists) {
      // Named, not a structured binding: the lambdas below capture the list.
      const QString& what = entry.first;
      const QString& list = entry.second;
      Row row;
      row.window = QStringLiteral("TFStat");
      row.inputs = QStringLiteral("the longest statistics list: ") + what;
      window_ = row.window;
      boxes_.clear();
      notes_.clear();
      probe_.setWindow(row.window);
      probe_.start();
      Esc esc;
      bool escFailed = false;
      auto w = Open("TFStat");
      if (!w) continue;
      auto* edit = w->page(0)->findChild<QPlainTextEdit*>(QStringLiteral("mmEingabe"));
      if (!edit) continue;
      const QString road = QStringLiteral("longest statistics list: ");
      act(road + QStringLiteral("filled"), [&] { edit->setPlainText(list); });
      ClearFormulaCache();
      QElapsedTimer computing;
      computing.start();
      act(road + QStringLiteral("OK"), [&] { w->okButton(0)->click(); });
      esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      const qint64 took = computing.elapsed();
      for (int p = 2; p < w->pageCount() && boxes_.isEmpty(); ++p) {
        act(road + QStringLiteral("page %1").arg(p + 1), [&] { w->pageControl()->setCurrentIndex(p); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      }
      const QString sheet = data_.filePath(QStringLiteral("longest list.dat"));
      if (boxes_.isEmpty()) {
        QFile::remove(sheet);
        act(road + QStringLiteral("worksheet saved"), [&] { w->cmdSave(sheet); });
        act(road + QStringLiteral("worksheet loaded"), [&] { w->cmdLoad(sheet); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        act(road + QStringLiteral("input page"), [&] { w->pageControl()->setCurrentIndex(0); });
        typeAtOnce(*w, edit, road + QStringLiteral("7 MB typed"), typed, esc, escFailed);
      }
      settle();
      takeBlocks(row, esc, escFailed);
      row.outcome = !boxes_.isEmpty() ? QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "))
                    : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs_ / 1000.0, 0, 'f', 1)
                                      : QStringLiteral("done in %1 s").arg(took / 1000.0, 0, 'f', 2);
      if (!notes_.isEmpty()) row.outcome += QStringLiteral(" (told: ") + notes_.join(QStringLiteral(", ")) + u')';
      rows.push_back(row);
    }
    return rows;
  }

  // ----- the chart windows at the largest zoom
  // At the largest zoom the settings take (MaxZoom, which the options dialog
  // and a settings file can bring) a window and its picture are the largest
  // they get, and so is the work of drawing, copying and printing the
  // picture: every window with a chart or a 3D view is
  // opened so, given its worst inputs (the worksheet every row saved them
  // into), computed, its picture's page entered, the snapshot and the
  // printout made with the picture showing, the page left and entered again
  // (the picture shown afresh), and the snapshot and the printout made once
  // more in a window just opened, its picture not drawn yet. One row each.
  std::vector<Row> runChartsAtLargestZoom(const std::vector<const TopicClassInfo*>& classes) {
    std::vector<Row> rows;
    const QString sheet = allWindowsSheet();
    if (!QFile::exists(sheet)) return rows;
    const int zoom = shellState().Zoom;
    applyZoom(MaxZoom);
    const QString road = QStringLiteral("at the largest zoom: ");
    for (const TopicClassInfo* c : classes) {
      if (c->csvWorksheet) continue;
      Row row;
      row.window = QString::fromUtf8(c->className.data(), static_cast<qsizetype>(c->className.size())) +
                   QStringLiteral(" (zoom %1 %)").arg(MaxZoom);
      row.inputs = QStringLiteral("its worst inputs from the worksheet of every window");
      window_ = row.window;
      boxes_.clear();
      notes_.clear();
      probe_.setWindow(row.window);
      probe_.start();
      Esc esc;
      bool escFailed = false;
      std::unique_ptr<TopicWindow> w;
      act(road + QStringLiteral("opened"), [&] { w = Open(c->className); });
      QWidget* picture = nullptr;
      if (w) picture = w->findChild<TVIrada*>();
      if (w && !picture) picture = w->findChild<TView3DBase*>();
      int picturePage = -1;
      for (int p = 0; picture && p < w->pageCount(); ++p)
        if (w->page(p)->isAncestorOf(picture)) picturePage = p;
      if (picturePage < 0) {
        probe_.stop();
        continue;  // no picture: nothing grows with the zoom but the layout
      }
      act(road + QStringLiteral("worksheet loaded"), [&] { w->cmdLoad(sheet); });
      esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      if (boxes_.isEmpty() && w->currentPage() != picturePage) {
        act(road + QStringLiteral("OK"), [&] { w->okButton(std::max(0, w->currentPage()))->click(); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      }
      const auto enter = [&](const QString& what) {
        act(road + what, [&] { w->pageControl()->setCurrentIndex(picturePage); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      };
      if (boxes_.isEmpty()) enter(QStringLiteral("picture's page"));
      if (boxes_.isEmpty()) {
        act(road + QStringLiteral("snapshot of the picture showing"), [&] { deliverCommand(w.get(), WM_SNAPSHOT); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
      }
      if (boxes_.isEmpty()) {
        QFile::remove(pdf());
        act(road + QStringLiteral("printout of the picture showing"),
            [&] { deliverCommand(w.get(), WM_PRINTWORKSHEET); });
        const Esc stopped = runOrEscape(*w, runMs_, &escFailed);
        esc.keepLonger(stopped);
        if (stopped.cpuMs < 0 && !(QFile::exists(pdf()) && QFileInfo(pdf()).size() > 0))
          boxes_ << QStringLiteral("the printout was not made");
      }
      if (boxes_.isEmpty()) {
        act(road + QStringLiteral("input page"), [&] { w->pageControl()->setCurrentIndex(0); });
        esc.keepLonger(runOrEscape(*w, runMs_, &escFailed));
        enter(QStringLiteral("picture's page again"));
      }
      act(road + QStringLiteral("closed"), [&] { w.reset(); });
      if (boxes_.isEmpty()) printAndSnapshot(*c, sheet, runMs_, esc, escFailed, road);
      settle();
      takeBlocks(row, esc, escFailed);
      row.outcome = !boxes_.isEmpty() ? QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "))
                    : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs_ / 1000.0, 0, 'f', 1)
                                      : QStringLiteral("done");
      if (!notes_.isEmpty()) row.outcome += QStringLiteral(" (told: ") + notes_.join(QStringLiteral(", ")) + u')';
      rows.push_back(row);
    }
    applyZoom(zoom);
    return rows;
  }

  // Runs whose single steps do the most work, which the search does not
  // reach: a sequence's exact recursions at the largest n with the largest
  // terms (7^-i and 7^i to 10,000 terms, up to 8,451 digits each, and i
  // times a fraction of two 4,899-digit numbers, taken in at every step),
  // its bounded terms at the most bits and with the most functions,
  // and the values at the points of a curve discussion, narrowed over a term
  // of the longest length, exact and with π. The heaviest steps come last
  // (the longest terms), so each runs as after OK to its end, up to 60 s or
  // the run time if longer, then ESC; one row each (--only by window class).
  std::vector<Row> runLongSteps(const QStringList& only) {
    struct Road {
      const char* window;
      std::vector<std::pair<QString, QString>> inputs;  // worksheet key, text
      QString shown;
    };
    const QString p = QStringLiteral("1234567890").repeated(490).left(4899);
    const QString q = QStringLiteral("9876543210").repeated(490).left(4898) + u'7';
    const std::vector<Road> roads = {
        {"TFFolgen", {{"a0", "1"}, {"ai", "a[i-1]/7"}, {"n", "10000"}}, "a0=1; ai=a[i-1]/7; n=10000"},
        {"TFFolgen", {{"a0", "1"}, {"ai", "a[i-1]*7"}, {"n", "10000"}}, "a0=1; ai=a[i-1]*7; n=10000"},
        {"TFFolgen",
         {{"a0", "1;" + p + u'/' + q}, {"ai", "a[i-1]+a[1]"}, {"n", "10000"}},
         "a0=1;(4,899 digits)/(4,899 digits); ai=a[i-1]+a[1]; n=10000"},
        // Bounded terms: a chaotic map whose digits take the most bits a
        // step may have, and the longest term of functions at every step.
        {"TFFolgen", {{"a0", "0,1"}, {"ai", "4*a[i-1]*(1-a[i-1])"}, {"n", "10000"}},
         "a0=0,1; ai=4*a[i-1]*(1-a[i-1]); n=10000"},
        {"TFFolgen", {{"a0", ""}, {"ai", Longest(QStringLiteral("sin(i)/7+"), QStringLiteral("0"))}, {"n", "10000"}},
         "ai=sin(i)/7+… (32,767 characters); n=10000"},
        {"TFKudis",
         {{"fkt", Longest(QStringLiteral("(x^3-2*x)/4096+"), QStringLiteral("0"))}, {"xvon", "-3"}, {"xbis", "3"}},
         "fkt=(x^3-2*x)/4096+… (32,767 characters); xvon=-3; xbis=3"},
        {"TFKudis",
         {{"fkt", Longest(QStringLiteral("(x^3-2*x)/pi+"), QStringLiteral("0"))}, {"xvon", "-3"}, {"xbis", "3"}},
         "fkt=(x^3-2*x)/pi+… (32,767 characters); xvon=-3; xbis=3"},
    };
    std::vector<Row> rows;
    for (const Road& road : roads) {
      if (!only.isEmpty() && !only.contains(QLatin1String(road.window))) continue;
      Row row;
      row.window = QLatin1String(road.window) + QStringLiteral(" (long steps)");
      row.inputs = road.shown;
      window_ = row.window;
      probe_.setWindow(row.window);
      auto w = Open(road.window);
      if (!w) {
        row.outcome = QStringLiteral("does not open");
        rows.push_back(row);
        continue;
      }
      for (const auto& [key, text] : road.inputs)
        if (auto* edit = qobject_cast<QLineEdit*>(w->inputFor(key))) edit->setText(text);
      boxes_.clear();
      notes_.clear();
      ClearFormulaCache();
      probe_.start();
      QElapsedTimer computing;
      computing.start();
      act(QStringLiteral("OK"), [&] { w->okButton(std::max(0, w->currentPage()))->click(); });
      bool escFailed = false;
      const int runMs = std::max(runMs_, 60000);
      const Esc esc = runOrEscape(*w, runMs, &escFailed);
      const qint64 took = computing.elapsed();
      checkMemoParagraphs(*w);
      takeBlocks(row, esc, escFailed);
      row.outcome = !boxes_.isEmpty() ? QStringLiteral("refused: ") + boxes_.join(QStringLiteral(", "))
                    : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs / 1000.0, 0, 'f', 1)
                                      : QStringLiteral("done in %1 s").arg(took / 1000.0, 0, 'f', 2);
      rows.push_back(row);
    }
    return rows;
  }

private:
  // The measurement ends: the longest block into the row, the ESC after it
  // (an ESC pressed during a block is read when it ends), and whether it
  // computed (no box).
  void takeBlocks(Row& row, const Esc& esc, bool escFailed) {
    probe_.stop();
    row.blockMs = probe_.longest();
    row.blockWallMs = probe_.longestWall();
    row.blockAt = probe_.where();
    row.escMs = esc.cpuMs < 0 ? -1 : esc.cpuMs + row.blockMs;
    row.escWallMs = esc.wallMs < 0 ? -1 : esc.wallMs + row.blockWallMs;
    row.escFailed = escFailed || (esc.cpuMs >= 0 && row.escMs > g_limitMs);
    row.computed = boxes_.isEmpty();
  }

  // The key event of 7 MB into every other multi-line box of the window:
  // those of the pages after the first (and read-only ones, which a key
  // reaches all the same), the input page's lists and the memo being typed
  // into already.
  void typeIntoEveryOtherList(TopicWindow& w, const QString& typed, Esc& esc, bool& escFailed) {
    for (int p = 0; p < w.pageCount(); ++p)
      for (QPlainTextEdit* list : w.page(p)->findChildren<QPlainTextEdit*>()) {
        const bool typedAlready = list == w.memo() || (p == 0 && !list->isReadOnly());
        if (!boxes_.isEmpty() || typedAlready || list->isHidden()) continue;
        typeAtOnce(w, list, QStringLiteral("7 MB typed into a list of page %1").arg(p + 1), typed, esc, escFailed);
      }
  }

  // A key event that carries `text` (an input method's commit, a paste by a
  // key event) into `input`, everything it holds selected, as its own
  // action; a cut said is a note, not a refusal.
  void typeAtOnce(TopicWindow& w, QWidget* input, const QString& what, const QString& text, Esc& esc, bool& escFailed) {
    // Entering the box is a user's click of its own (a value table's list
    // starts its table when it takes the focus): a block of its own road,
    // not booked to whatever the window did before.
    act(QStringLiteral("a box entered to be typed into"), [&] {
      for (int p = 0; p < w.pageCount(); ++p)
        if (w.page(p)->isAncestorOf(input)) w.showPageSilently(p);
      input->setFocus();
      if (auto* edit = qobject_cast<QPlainTextEdit*>(input)) edit->selectAll();
      if (auto* edit = qobject_cast<QLineEdit*>(input)) edit->selectAll();
    });
    esc.keepLonger(runOrEscape(w, runMs_, &escFailed));
    const qsizetype before = boxes_.size();
    act(what, [&] {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(input, &key);
    });
    esc.keepLonger(runOrEscape(w, runMs_, &escFailed));
    // The cut is said once, in the message a cut paste gives.
    const QString cut = GetMessageText(msg::TooManyData);
    if (boxes_.size() == before + 1 && boxes_.back() == cut) {
      boxes_.removeLast();
      notes_ << what + QStringLiteral(": ") + cut;
    }
  }

  // Opens the window with the inputs at these candidates, presses OK, lets
  // the event loop run for up to runMs, then enters every other page in
  // turn. Returns -1 when the window took the inputs, else the input it
  // refused (the one with the focus after its box; the count of inputs when
  // it is none of them). With `row` the measurement goes there.
  int tryInputs(const TopicClassInfo& c, const QString& name, const std::map<QString, int>& choice,
                const std::vector<int>& at, int runMs, Row* row) {
    auto w = Open(c.className);
    Inputs in = InputsOf(*w, name);
    for (std::size_t k = 0; k < in.items.size() && k < at.size(); ++k) in.items[k].at = at[k];
    boxes_.clear();
    notes_.clear();
    // The texts pasted and typed below are the tool's own: made before the
    // probe runs.
    MemoPaste();
    KeyEventText();
    probe_.setWindow(window_, row != nullptr);
    probe_.start();
    // Counts and choices come from a worksheet, so that the window applies
    // them as a user's Load does (a matrix takes its size, its grid grows).
    probe_.at(QStringLiteral("counts and choices loaded"));
    if (!in.counts.empty() || !in.choices.empty()) {
      const QString sheet = data_.filePath(QStringLiteral("counts.dat"));
      QFile::remove(sheet);
      IniFile ini(sheet);
      for (const ExtraKey* e : in.counts) ini.writeString(w->section(), e->key, QString::number(e->maxInteger));
      for (const ExtraKey* e : in.choices) ini.writeString(w->section(), e->key, QString::number(choice.at(e->key)));
      ini.save();
      w->cmdLoad(sheet);
    }
    for (const auto& [e, text] : in.fixed) e->setText(text);
    QApplication::processEvents();
    // The texts are made once the counts have given the grids their size
    // (the tool's own work, not measured).
    probe_.stop();
    std::vector<std::function<void()>> puts;
    for (Slot& s : in.items) puts.push_back(s.set(s.fill()));
    probe_.resume();
    // Each input is filled as by a paste (a grid, a data list or a field at
    // once) and drawn: one event each.
    for (std::size_t k = 0; k < puts.size(); ++k) {
      const QString what = QStringLiteral("%1 filled").arg(in.items[k].key);
      probe_.at(what);
      const Stopwatch fill;
      puts[k]();
      QApplication::processEvents();
      probe_.count(fill, what);
    }
    QElapsedTimer computing;
    computing.start();
    act(QStringLiteral("OK"), [&] { w->okButton(std::max(0, w->currentPage()))->click(); });
    bool escFailed = false;
    Esc esc = runOrEscape(*w, runMs, &escFailed);
    lastTryRunning_ = esc.cpuMs >= 0;
    const qint64 took = computing.elapsed();
    // Every other page, as a user clicks the tabs; a value-table page takes
    // its fields' specials, then Enter in the last of them.
    const int okPage = w->currentPage();
    for (int p = 0; p < w->pageCount() && boxes_.isEmpty(); ++p) {
      if (p == okPage || p == 0) continue;
      const QString what = QStringLiteral("page %1").arg(p + 1);
      act(what, [&] { w->pageControl()->setCurrentIndex(p); });
      esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
      QLineEdit* last = nullptr;
      for (QLineEdit* e : w->page(p)->findChildren<QLineEdit*>())
        if (const QString t = SpecialFor(name, e->objectName()); !t.isEmpty()) {
          e->setText(t);
          last = e;
        }
      if (last && boxes_.isEmpty()) {
        act(what + QStringLiteral(", its fields"), [&] {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(last, &press);
          QApplication::sendEvent(last, &release);
        });
        esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
      }
    }
    if (row) {
      // What the end of a run does (the memo written, the picture drawn) counts too.
      settle();
      // The worst inputs saved as a worksheet and loaded back, as a user's
      // Save and Load do it (a window whose loading computes runs).
      const QString sheet = data_.filePath(c.csvWorksheet ? QStringLiteral("worst.csv") : QStringLiteral("worst.dat"));
      if (boxes_.isEmpty()) {
        QFile::remove(sheet);
        act(QStringLiteral("worksheet saved"), [&] { w->cmdSave(sheet); });
        act(QStringLiteral("worksheet loaded"), [&] { w->cmdLoad(sheet); });
        esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
        // Every window's worst inputs go into one worksheet too: the largest
        // worksheet and memory file (allWindowsSheet()).
        if (!c.csvWorksheet)
          act(QStringLiteral("worksheet of every window saved"), [&] { w->cmdSave(allWindowsSheet()); });
      }
      // The results memo given the most a paste brings, in place of all it
      // holds (it goes in on the stepper, a piece at a time).
      if (QPlainTextEdit* memo = w->memo(); memo && boxes_.isEmpty() && !memo->isReadOnly()) {
        const QString& pasted = MemoPaste();
        act(QStringLiteral("memo shown"), [&] {
          for (int p = 0; p < w->pageCount(); ++p)
            if (w->page(p)->isAncestorOf(memo)) w->showPageSilently(p);
          QApplication::clipboard()->setText(pasted);
          memo->setFocus();
          memo->selectAll();
        });
        act(QStringLiteral("memo pasted"), [&] {
          QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
          QApplication::sendEvent(memo, &ctrlV);
        });
        esc.keepLonger(runOrEscape(*w, runMs, &escFailed));
      }
      // A key event of 7 MB (an input method's commit, a paste by key) into
      // the lists the user types into, the results memo and every line edit
      // of the window, the fields it keeps with its own code too.
      const QString& typed = KeyEventText();
      if (boxes_.isEmpty())
        for (QPlainTextEdit* list : w->page(0)->findChildren<QPlainTextEdit*>())
          if (!list->isReadOnly() && list != w->memo() && !list->isHidden())
            typeAtOnce(*w, list, QStringLiteral("7 MB typed into the list"), typed, esc, escFailed);
      if (QPlainTextEdit* memo = w->memo(); memo && boxes_.isEmpty() && !memo->isReadOnly() && !memo->isHidden())
        typeAtOnce(*w, memo, QStringLiteral("7 MB typed into the memo"), typed, esc, escFailed);
      typeIntoEveryOtherList(*w, typed, esc, escFailed);
      // Each line edit gets its text back before the focus leaves it: the
      // typed text (cut to the field's length) need not be one the field
      // takes, and a field that checks its text when left would refuse it.
      for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
        if (!boxes_.isEmpty() || field->isReadOnly() || !field->isEnabled() || field->isHidden()) continue;
        const QString before = field->text();
        typeAtOnce(*w, field, QStringLiteral("7 MB typed into a line edit"), typed, esc, escFailed);
        act(QStringLiteral("a line edit given its text back"), [&] { field->setText(before); });
      }
      // Snapshot and printout of the worst inputs in a window just opened,
      // its picture not showing and not drawn yet.
      if (boxes_.isEmpty() && QFile::exists(sheet)) printAndSnapshot(c, sheet, runMs, esc, escFailed);
      settle();
      checkMemoParagraphs(*w);
      row->blockMs = probe_.longest();
      row->blockWallMs = probe_.longestWall();
      row->blockAt = probe_.where();
      // An ESC pressed while the event loop is blocked is read when the
      // block ends: the longest block bounds how late it can come.
      row->escMs = esc.cpuMs < 0 ? -1 : esc.cpuMs + row->blockMs;
      row->escWallMs = esc.wallMs < 0 ? -1 : esc.wallMs + row->blockWallMs;
      row->escFailed = escFailed || (esc.cpuMs >= 0 && row->escMs > g_limitMs);
      row->computed = boxes_.isEmpty();
      row->outcome = !boxes_.isEmpty() ? QStringLiteral("refused at %1: ").arg(boxAt_) + boxes_.join(QStringLiteral(", "))
                     : esc.cpuMs >= 0  ? QStringLiteral("running after %1 s").arg(runMs / 1000.0, 0, 'f', 1)
                                       : QStringLiteral("done in %1 s").arg(took / 1000.0, 0, 'f', 2);
      if (!notes_.isEmpty()) row->outcome += QStringLiteral(" (told: ") + notes_.join(QStringLiteral(", ")) + u')';
      row->inputs.clear();
      for (const Slot& s : in.items) {
        if (s.fill().shown == Shown(QString())) continue;
        // A field shows what it kept of the text (the budget of a window's
        // fields and cells may have cut it).
        const auto* edit = qobject_cast<const QLineEdit*>(s.widget);
        row->inputs += s.key + u'=' + (edit ? Shown(edit->text()) : s.fill().shown) + QStringLiteral("; ");
      }
      for (const ExtraKey* e : in.counts) row->inputs += e->key + u'=' + e->get() + QStringLiteral("; ");
      if (!in.fixed.empty()) row->inputs += QStringLiteral("%1 keys of its own; ").arg(in.fixed.size());
      row->inputs.chop(2);
    }
    probe_.stop();
    if (qEnvironmentVariableIsSet("ZW_WORST_DEBUG")) {
      QStringList shown;
      for (const Slot& s : in.items) shown << s.key + u'=' + s.fill().shown;
      std::fprintf(stderr, "  try %s -> %s%s\n", qPrintable(shown.join(u' ')), qPrintable(boxes_.join(u',')),
                   boxes_.isEmpty() ? "" : qPrintable(QStringLiteral(" (at %1)").arg(boxAt_)));
    }
    if (boxes_.isEmpty()) return -1;
    QWidget* bad = w->focusWidget();
    std::size_t k = 0;
    while (k < in.items.size() &&
           !(in.items[k].widget && (in.items[k].widget == bad || in.items[k].widget->isAncestorOf(bad))))
      ++k;
    return static_cast<int>(k);
  }

  int runMs_;
  QString window_;  // the row being measured
  QTemporaryDir data_;
  BlockProbe probe_;
  EventCount events_{probe_.ticker()};
  QStringList boxes_, notes_;
  QString boxAt_;  // what the first box came from
  bool lastTryRunning_ = false;  // the last try's run was still going when its time ran out
};

// Every combination of the window's choices (one empty choice when it has none).
std::vector<std::map<QString, int>> ChoicesOf(const TopicClassInfo& c) {
  std::vector<std::map<QString, int>> all{{}};
  auto w = Open(c.className);
  if (!w) return all;
  const QString name = QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
  for (const ExtraKey* e : InputsOf(*w, name).choices) {
    std::vector<std::map<QString, int>> next;
    for (const auto& m : all)
      for (int v = e->minInteger; v <= e->maxInteger; ++v) {
        auto n = m;
        n[e->key] = v;
        next.push_back(n);
      }
    all = std::move(next);
  }
  w->close();
  return all;
}

// ----- the machine's other cores busy --------------------------------------
// A school laptop runs the program beside a browser, and CI runs this tool
// beside a build. A block's CPU time grows when the neighbours are busy
// (they share the caches, the memory and, on a virtual machine, the host's
// cores): the pseudo-inverse's OK took 112 to 131 ms of the interface
// thread beside idle cores and 198 to 239 ms beside busy ones. So the tool
// judges every road so: it runs on `cores` of the CPUs it may use (the last
// ones; the threads it starts later follow it), and each of the others is
// kept busy by a thread of its own that streams through memory as a
// compiler does, in the scheduler's idle class (SCHED_IDLE), so that it
// takes only what nothing else wants: beside CI's build at the lowest
// priority it takes next to nothing, on an idle machine every cycle.
class BusyNeighbours {
public:
  BusyNeighbours(int cores, bool busy) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    if (cores <= 0 || cores >= int(cpus.size())) {
      own_ = cpus;
      return;
    }
    own_.assign(cpus.end() - cores, cpus.end());
    others_.assign(cpus.begin(), cpus.end() - cores);
    // The neighbours first, from the mask the tool was given.
    if (busy)
      for (int c : others_) threads_.emplace_back([this, c] { keepBusy(c); });
    cpu_set_t own;
    CPU_ZERO(&own);
    for (int c : own_) CPU_SET(c, &own);
    sched_setaffinity(0, sizeof own, &own);
  }
  ~BusyNeighbours() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
  }
  BusyNeighbours(const BusyNeighbours&) = delete;
  BusyNeighbours& operator=(const BusyNeighbours&) = delete;

  QString described() const {
    const auto list = [](const std::vector<int>& cpus) {
      QStringList l;
      for (int c : cpus) l << QString::number(c);
      return l.join(u',');
    };
    QString d = QStringLiteral("on CPUs %1").arg(list(own_));
    if (!threads_.empty()) d += QStringLiteral(", CPUs %1 kept busy").arg(list(others_));
    return d;
  }

private:
  void keepBusy(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    // 8 MB, written at pseudo-random places: more than a core's own caches hold.
    std::vector<std::uint64_t> memory(std::size_t(1) << 20);
    std::uint64_t x = std::uint64_t(cpu) + 1;
    std::size_t at = 0;
    while (!stop_.load(std::memory_order_relaxed))
      for (int k = 0; k < 4096; ++k) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        at = (at + (x >> 40)) & (memory.size() - 1);
        memory[at] += x;
      }
    sum_.fetch_add(memory[x & (memory.size() - 1)]);
  }

  std::vector<int> own_, others_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> sum_{0};  // keeps the neighbours' work from being optimised away
};

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
  // Before Qt starts a thread: the tool's CPUs, and the others kept busy.
  int cores = 2;
  bool busy = true;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--cores" && i + 1 < argc) cores = std::atoi(argv[i + 1]);
    if (option == "--idle") busy = false;
  }
  const zw::BusyNeighbours neighbours(cores, busy);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zw::CutTypedTextToRoomInEveryLineEdit(app);
  int runMs = 2000;
  QStringList only, passes;
  for (int i = 1; i + 1 < argc; ++i) {
    const QString option = QString::fromLocal8Bit(argv[i]);
    if (option == QLatin1String("--run-ms")) runMs = QString::fromLocal8Bit(argv[i + 1]).toInt();
    if (option == QLatin1String("--limit-ms")) zw::g_limitMs = QString::fromLocal8Bit(argv[i + 1]).toInt();
    if (option == QLatin1String("--only")) only = QString::fromLocal8Bit(argv[i + 1]).split(u',');
    if (option == QLatin1String("--passes")) passes = QString::fromLocal8Bit(argv[i + 1]).split(u',');
  }
  const auto pass = [&passes](const char* name) { return passes.isEmpty() || passes.contains(QLatin1String(name)); };
  std::fprintf(stderr, "worst_inputs: %s\n", qPrintable(neighbours.described()));
  QTemporaryDir data;
  zw::resetShellState();
  zw::applyZoom(100);
  zw::shellState().DataFolder = zw::withSeparator(data.path());
  zw::shellState().MemoryOption = false;
  // The finest resolution of the charts a user can choose: the most samples
  // of every curve.
  zw::shellState().ChartResolution = 3;
  zw::InstallKernelMessageSinks();
  zw::RegisterAllTopics();

  zw::Measure measure(runMs);
  std::vector<zw::Row> rows;
  std::vector<const zw::TopicClassInfo*> measured;
  QElapsedTimer total;
  total.start();
  for (const zw::TopicClassInfo& c : zw::topicClasses()) {
    if (!zw::hasTopicFactory(c.className)) continue;
    const QString name = QString::fromUtf8(c.className.data(), static_cast<qsizetype>(c.className.size()));
    if (!only.isEmpty() && !only.contains(name)) continue;
    measured.push_back(&c);
    if (!pass("windows")) continue;
    const auto report = [](const zw::Row& r) {
      std::fprintf(stderr, "%s: %lld ms CPU, %lld ms wall (%s)%s\n", qPrintable(r.window),
                   static_cast<long long>(r.blockMs), static_cast<long long>(r.blockWallMs), qPrintable(r.blockAt), r.computed ? "" : qPrintable(QStringLiteral(" ") + r.outcome));
    };
    const bool calculator = c.section.empty() && !c.csvWorksheet;
    if (calculator) {
      rows.push_back(measure.runCalculator(c));
      report(rows.back());
    } else {
      for (const auto& choice : zw::ChoicesOf(c)) {
        rows.push_back(measure.run(c, choice));
        report(rows.back());
      }
    }
  }

  // The files at their limits, every window's files, the largest exact cells of every
  // grid window, the point windows' fits of terms, the longest statistics lists, the chart windows at the
  // largest zoom and the runs whose single steps do the most work.
  std::vector<zw::Row> more;
  const auto add = [&more](std::vector<zw::Row> rows) {
    for (zw::Row& r : rows) more.push_back(std::move(r));
  };
  if (pass("files")) add(measure.runFilesAtLimits(measured));
  if (pass("small-sections")) add(measure.runManySmallSections(measured));
  if (pass("every-window")) add(measure.runEveryWindowsFile(measured));
  if (pass("every-key-full")) add(measure.runFullFields(measured));
  if (pass("exact-cells")) add(measure.runLargestExactCells(measured));
  if (pass("term-fits")) add(measure.runTermPointFits(only));
  if (pass("stat-lists") && (only.isEmpty() || only.contains(QStringLiteral("TFStat")))) add(measure.runLongestStatLists());
  if (pass("zoom")) add(measure.runChartsAtLargestZoom(measured));
  if (pass("long-steps")) add(measure.runLongSteps(only));
  for (const zw::Row& r : more) {
    rows.push_back(r);
    std::fprintf(stderr, "%s: %lld ms CPU, %lld ms wall (%s)%s\n", qPrintable(r.window + QStringLiteral(": ") + r.inputs),
                 static_cast<long long>(r.blockMs),
                 static_cast<long long>(r.blockWallMs), qPrintable(r.blockAt),
                 r.computed ? "" : qPrintable(QStringLiteral(" ") + r.outcome));
  }

  bool ok = true;
  std::printf("| window | worst accepted inputs | after OK and every page | longest block | ESC |\n|---|---|---|---|---|\n");
  for (const zw::Row& r : rows) {
    const bool slow = r.blockMs > zw::g_limitMs;
    ok = ok && !slow && !r.escFailed && r.computed;
    const QString escTimes = QStringLiteral("%1 ms (wall %2 ms)").arg(r.escMs).arg(r.escWallMs);
    const QString esc = r.escMs < 0     ? QStringLiteral("–")
                        : r.escFailed ? QStringLiteral("**not stopped in %1**").arg(escTimes)
                                      : QStringLiteral("stopped within %1").arg(escTimes);
    QString block = QStringLiteral("%1 ms (wall %2 ms)").arg(r.blockMs).arg(r.blockWallMs);
    if (!r.blockAt.isEmpty()) block += QStringLiteral(" (%1)").arg(r.blockAt);
    if (slow) block = QStringLiteral("**") + block + QStringLiteral("**");
    const QString outcome = r.computed ? r.outcome : QStringLiteral("**") + r.outcome + QStringLiteral("**");
    std::printf("| %s | %s | %s | %s | %s |\n", qPrintable(r.window), qPrintable(r.inputs), qPrintable(outcome),
                qPrintable(block), qPrintable(esc));
  }
  // The longest block of each road, on standard error.
  std::fprintf(stderr, "longest block of each road:\n");
  for (const auto& [road, worst] : zw::BlockProbe::roads())
    std::fprintf(stderr, "  %-48s %6lld ms (wall %lld ms) %s\n", qPrintable(road), static_cast<long long>(worst.cpuMs),
                 static_cast<long long>(worst.wallMs), qPrintable(worst.window));
  std::fprintf(stderr, "worst_inputs: %zu rows in %.0f s, limit %d ms, %s: %s\n", rows.size(), total.elapsed() / 1000.0,
               zw::g_limitMs, qPrintable(neighbours.described()), ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
