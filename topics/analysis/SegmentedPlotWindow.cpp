/*
 * Draws up to SegmentCount terms, each over its own interval. grid_ holds a label, a term, a left
 * end and a right end per row. brackets_ holds one bracket per end, and a click turns it over.
 * readSegments turns the rows into segments_; an end that does not read raises InputRejected
 * naming its cell. Both compute and chartRange call readSegments, so each works from the grid as
 * it stands. The chart range is the typed one where readable, else the segments' extent. curveRuns
 * makes one stepped run per segment with a term, in pen i, and printing lists the segments before
 * the chart and its legend.
 */
#include "topics/analysis/SegmentedPlotWindow.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/Grids.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {

// Input and chart pages, with two lines for the task.
TopicConfig segmentedConfig() {
  TopicConfig c;
  c.pages = TopicConfig::inputAndChart();
  c.taskLines = 2;
  return c;
}

// One visible pen per segment; segment i draws in pen i.
ChartPageOptions segmentedChart() {
  ChartPageOptions o;
  o.pageIndex = 1;
  o.snapshot = SnapshotColours::FollowSetting;
  o.minVis = 1;
  o.maxVis = SegmentCount;
  return o;
}

// Fallback range: x from -10 to 10, y from -7 to 7, without equal scales. It matches the defaults
// given to range_.
const ChartRange kNoSegmentRange{-10, -7, 10, 7, false};
// Passed to addGrid for the bracket grid and used as its longest text. The leading space is why
// readSegments trims the cells before comparing them.
const QString kOpen = QStringLiteral(" [");

// CellKey(3, "von") gives "f3von"; an empty suffix gives "f3", the key of the term cell.
QString CellKey(int row, const char* suffix) { return QStringLiteral("f%1%2").arg(row).arg(QLatin1String(suffix)); }

}  // namespace

TFFPLot2::TFFPLot2(QWidget* owner)
    : SteppedChartWindow(owner, ClassName, segmentedConfig(), segmentedChart()),
      angle_(inputArea()),
      range_(chartPage(), {QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-7"), QStringLiteral("7")}) {
  QWidget* box = inputArea();
  grid_ = new StringGrid(box);
  grid_->setObjectName(QStringLiteral("funktionen"));
  grid_->setColCount(4);
  // Row 0 is the header; rows 1 to SegmentCount are the segments.
  grid_->setRowCount(SegmentCount + 1);
  StyleGrid(grid_);
  grid_->setEditorMode(true);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 1; i <= SegmentCount; ++i) grid_->setCells(0, i, rowLabel(i));
  // Column 1 holds the term (key "f<row>"), and columns 2 and 3 hold the ends ("von", "bis"). The
  // label column and the header row have no key.
  fields().addGrid(grid_, [](int col, int row) {
    if (row < 1 || row > SegmentCount) return QString();
    const char* suffix[4] = {nullptr, "", "von", "bis"};
    return col >= 1 && col <= 3 ? CellKey(row, suffix[col]) : QString();
  });
  AttachTermMenu(grid_, 1, clipboard_, [this](const std::function<void()>& f) { runGuarded(f); });

  brackets_ = new StringGrid(box);
  brackets_->setObjectName(QStringLiteral("intervalle"));
  brackets_->setColCount(3);
  brackets_->setRowCount(SegmentCount + 1);
  StyleGrid(brackets_);
  brackets_->setFixedColumnShown(false);
  brackets_->setCellsCentred(true);
  brackets_->setCellsTyped(false);  // a click turns the bracket
  brackets_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  brackets_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The brackets in blue, as the ends they stand for.
  QPalette p = brackets_->palette();
  p.setColor(QPalette::Text, Qt::blue);
  brackets_->setPalette(p);
  GridBinding& ends = fields().addGrid(
      brackets_,
      [](int col, int row) {
        // Column 1 is the left bracket ("li"), column 2 the right one ("re"). Cells outside the
        // segment rows have no key.
        return row >= 1 && row <= SegmentCount && col >= 1 && col <= 2 ? CellKey(row, col == 1 ? "li" : "re")
                                                                    : QString();
      },
      kOpen);
  ends.longest = kOpen;  // a click only ever turns a cell to the other bracket
  // The view's index counts from 0, while Cells counts the fixed row and column, hence the +1 on
  // both.
  const auto toggle = guardedSlot([this] {
    const QModelIndex i = brackets_->currentIndex();
    if (i.isValid()) toggleBracket(i.column() + 1, i.row() + 1);
  });
  connect(brackets_, &QAbstractItemView::clicked, this, toggle);
  connect(brackets_, &QAbstractItemView::doubleClicked, this, toggle);

  marksGroup_ = new QGroupBox(box);
  marksGroup_->setObjectName(QStringLiteral("gbRandpunkt"));
  marks_ = new QCheckBox(marksGroup_);
  marks_->setObjectName(QStringLiteral("cbRandpunkt"));
  (new QVBoxLayout(marksGroup_))->addWidget(marks_);
  // Toggling the end marks redraws at once, unless a rebuild is pending; that case is left to the
  // pending rebuild.
  connect(marks_, &QCheckBox::toggled, this, guardedSlot([this] {
            if (!chartPage().rebuildPending()) chartPage().drawChart();
          }));
  if (memo()) memo()->hide();  // the chart is the result
  // The range keys and the chart keys are registered before initTopic.
  range_.registerKeys(fields());
  addChartKeys();
  initTopic();
}

QString TFFPLot2::rowLabel(int i) const {
  return QStringLiteral(" ") + FunctionSign() + QString::number(i) + QStringLiteral(" (x) =");
}

// Cells outside the two bracket columns or the segment rows are ignored.
void TFFPLot2::toggleBracket(int col, int row) {
  if (col < 1 || col > 2 || row < 1 || row > SegmentCount) return;
  brackets_->setCells(col, row, brackets_->Cells(col, row) == QStringLiteral("[") ? QStringLiteral("]")
                                                                                 : QStringLiteral("["));
}

void TFFPLot2::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  const QFontMetrics fm(grid_->font());
  // The label column is at least 2.5 row heights wide, or as wide as the longest label ("…12 (x)
  // =") plus three spaces.
  const int labelWidth = std::max(m.RowHeight * 5 / 2, fm.horizontalAdvance(rowLabel(SegmentCount) + QStringLiteral("   ")));
  // An end takes any plain number, so its column shows the widest one whole.
  const int endWidth = GridCellWidthFor(QString::fromStdU16String(LongestAcceptedNumber(u'f', u',')));
  const int bracketWidth = GridCellWidthFor(QStringLiteral(" ] "));
  const int minTerm = ScalePixels(240);
  // The header and every segment row, each with its grid line, plus 4 for the frame. With
  // RowHeight 20 and a line width of 1: 13*21+4 = 277.
  const int height = (SegmentCount + 1) * (m.RowHeight + StringGrid::GridLineWidth) + 4;
  for (StringGrid* g : {grid_, brackets_}) g->setDefaultRowHeight(m.RowHeight);
  grid_->setCells(1, 0, QStringLiteral("  ") + GetText(IFPLot2, 2));
  grid_->setCells(2, 0, QStringLiteral("  ") + GetText(IFPLot2, 4).trimmed());
  grid_->setCells(3, 0, QStringLiteral("  ") + GetText(IFPLot2, 5).trimmed());
  grid_->setColWidth(0, labelWidth);
  grid_->setColWidth(2, endWidth);
  grid_->setColWidth(3, endWidth);
  const int bracketsWidth = 2 * (bracketWidth + StringGrid::GridLineWidth) + 4;
  const int gap = ScalePixels(8);
  // Everything in grid_ except the term column: the labels, both end columns, the grid lines and
  // the frame.
  const int fixed = labelWidth + 2 * (endWidth + StringGrid::GridLineWidth) + StringGrid::GridLineWidth + 4;
  // grid_ stretches with the window, leaving room on its right for the gap and the bracket grid.
  placeStretched(grid_, QRect(left, m.RowTop[1], fixed + minTerm, height), left + gap + bracketsWidth);
  // The term column takes whatever width the stretch left over.
  grid_->setColWidth(1, grid_->width() - fixed - StringGrid::GridLineWidth);
  brackets_->setColWidth(1, bracketWidth);
  brackets_->setColWidth(2, bracketWidth);
  const QRect least(grid_->geometry().right() + 1 + gap, m.RowTop[1], bracketsWidth, height);
  brackets_->setGeometry(least);
  // The window's minimum size counts the bracket grid where it stands beside the narrowest grid_
  // (term column at minTerm).
  countAsPlaced(brackets_, QRect(left + fixed + minTerm + gap, m.RowTop[1], bracketsWidth, height));
  const int top = grid_->geometry().bottom() + 1 + ScalePixels(8);
  marks_->setFont(fonts().TextFont.font);
  marks_->setText(u' ' + GetText(IFPLot2, 6));
  const QSize s = marksGroup_->sizeHint();
  // The angle box goes below the grids. The marks group sits to its right and is as tall as the
  // taller of the two.
  angle_.place(left, top, ScalePixels(280), GetText(IFPLot2, 7));
  marksGroup_->setGeometry(angle_.box()->geometry().right() + 1 + ScalePixels(16), top, s.width(),
                           std::max(s.height(), angle_.box()->height()));
}

QWidget* TFFPLot2::failureFocus() const { return grid_; }

// Each segment is reset first. A row with an empty term stays an empty segment, and its ends are
// then not checked.
void TFFPLot2::readSegments() {
  for (int i = 1; i <= SegmentCount; ++i) {
    CurveSegment& p = segments_[std::size_t(i - 1)];
    p = CurveSegment{};
    const QString term = grid_->Cells(1, i).trimmed();
    if (term.isEmpty()) continue;
    // The ends are plain numbers: no terms, "," or "." as the decimal point,
    // and none that a field refuses (1e-999 would read as 0).
    if (!ReadRangeText(grid_->Cells(2, i), p.from) || !InFieldRange(p.from))
      throw InputRejected(CellKey(i, "von").toStdString());
    if (!ReadRangeText(grid_->Cells(3, i), p.to) || !InFieldRange(p.to))
      throw InputRejected(CellKey(i, "bis").toStdString());
    p.term = term;
    // A left end is included only for "[", a right end only for "]": "]" on the left, or "[" on
    // the right, leaves that end open.
    p.fromIncluded = brackets_->Cells(1, i).trimmed() == QStringLiteral("[");
    p.toIncluded = brackets_->Cells(2, i).trimmed() == QStringLiteral("]");
  }
}

void TFFPLot2::compute() { readSegments(); }

// Reads the grid first, so the extent below reflects the current rows; this may throw
// InputRejected.
ChartRange TFFPLot2::chartRange() {
  readSegments();
  if (range_.readable()) {
    ChartRange r = range_.range(kNoSegmentRange);
    r.equalScales = false;
    return r;
  }
  // The segments' extent, at equal scales.
  bool any = false;
  Extended lo = 0, hi = 0;
  for (const CurveSegment& p : segments_) {
    if (p.term.isEmpty()) continue;
    // lo is the least left end and hi the greatest right end. For [0; 4] and [2; 10]: lo 0, hi 10,
    // half 5, so y runs from -5 to 5 at equal scales.
    lo = any ? std::min(lo, p.from) : p.from;
    hi = any ? std::max(hi, p.to) : p.to;
    any = true;
  }
  // No segment, or an extent that is not positive, falls back to the default range.
  if (!any || !(hi > lo)) return kNoSegmentRange;
  const Extended half = (hi - lo) / 2;
  return ChartRange{lo, -half, hi, half, true};
}

std::vector<std::unique_ptr<Stepper>> TFFPLot2::curveRuns(TVIrada& chart) {
  const FormulaContext context = angle_.context();
  const GraphPens pens = chartPage().pens();
  std::vector<std::unique_ptr<Stepper>> runs;
  for (int i = 1; i <= SegmentCount; ++i) {
    const CurveSegment& p = segments_[std::size_t(i - 1)];
    if (p.term.isEmpty()) continue;
    // Pen i carries the colour and width, the same index used by the hints and the legend.
    if (auto run = PlotSegmentSteps(p.term, chart, p.fromIncluded, p.from, p.to, p.toIncluded,
                                    pens.color[std::size_t(i)], pens.width[std::size_t(i)], marks_->isChecked(), context))
      runs.push_back(std::move(run));
  }
  return runs;
}

void TFFPLot2::graphHints(std::array<QString, 13>& hints) {
  for (int i = 1; i <= SegmentCount; ++i)
    hints[std::size_t(i)] = FunctionSign() + QStringLiteral("%1(x) = ").arg(i) + grid_->Cells(1, i).trimmed();
}

// For print with a rebuild pending, the chart is initialised here and the base is skipped.
bool TFFPLot2::preparePicture(bool forPrint) {
  // The printout shows the chart even when its page was never opened.
  if (forPrint && chartPage().rebuildPending()) {
    chartPage().initChart();
    return true;
  }
  return SteppedChartWindow::preparePicture(forPrint);
}

void TFFPLot2::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // The printout shows the chart even when its page was never opened.
  if (chartPage().rebuildPending()) chartPage().initChart();
  QStringList lines{GetText(IFPLot2, 2), QString()};
  std::vector<LegendEntry> legend;
  const GraphPens pens = chartPage().pens();
  for (int i = 1; i <= SegmentCount; ++i) {
    if (grid_->Cells(1, i).trimmed().isEmpty()) continue;
    // One line per segment with a term: "…i(x) = term ;   x", the element sign, then the bracket
    // cells untrimmed around "left; right".
    lines << FunctionSign() + QStringLiteral("%1(x) = ").arg(i) + grid_->Cells(1, i) + QStringLiteral(" ;   x ") +
                 ElementSign() + QStringLiteral(" ") + brackets_->Cells(1, i) + grid_->Cells(2, i) +
                 QStringLiteral("; ") + grid_->Cells(3, i) + brackets_->Cells(2, i);
    legend.push_back({pens.color[std::size_t(i)], FunctionSign() + QString::number(i)});
  }
  lines << QString();
  // The terms run to tens of thousands of characters together: printed at
  // once, their lines held the window for more than 100 ms.
  PrintLongMemoLines(painter, device, fonts().TextFont.font, lines, cursor);
  // The chart and its legend are printed through PrintInOrder after the memo lines. legend is
  // captured by value, and the legend sits one line above the cursor the chart leaves.
  PrintInOrder(painter, device, cursor, [this, legend](QPainter& pa, QPagedPaintDevice& d, PrintCursor& c) {
    chartPage().print(pa, d, c);
    PrintCurveLegend(pa, d, c, c.y - c.lineStep, legend, QStringLiteral("f  "));
  });
}

}  // namespace zw
