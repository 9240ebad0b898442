/*
 * Plots the terms typed into a two-column grid, labels in column 0 and terms in column 1, on one
 * chart, with a column of curve switches beside it. chartRange reads the terms and shows every
 * switch again. curveRuns then resolves each term, reusing resolver_'s result when the raw terms
 * and angle context are unchanged, and plots each shown curve in a LaterStepper of its own.
 * updateSwitches keeps the switches' presence and hints in step with raw_ and resolved_. compute
 * only reads the terms, since the memo stays hidden. printBody builds the chart, then prints the
 * term lines and, in order after them, the chart with its legend.
 */
#include "topics/analysis/FunctionPlotWindow.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/Grids.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

// ----- the window

namespace {

// Chart on page 1, with minVis 1 and maxVis 12; snapshot colours follow the setting.
ChartPageOptions plotterChart() {
  ChartPageOptions o;
  o.pageIndex = 1;
  o.snapshot = SnapshotColours::FollowSetting;
  o.minVis = 1;
  o.maxVis = 12;
  return o;
}

// Fallback handed to rangeKeys().range in chartRange.
const ChartRange kDefaultRange{-10, -7, 10, 7};

}  // namespace

TFFPlot1::TFFPlot1(QWidget* owner)
    : RunningChartWindow(owner, ClassName, plotterChart(),
                         {QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-7"), QStringLiteral("7")}),
      angle_(inputArea()) {
  grid_ = new StringGrid(inputArea());
  grid_->setObjectName(QStringLiteral("Funktionen"));
  grid_->setColCount(2);
  // One more row than curves: only rows 1 to CurveCount get a field key below, so terms sit in
  // rows 1 to N.
  grid_->setRowCount(CurveCount + 1);
  grid_->horizontalHeader()->hide();
  StyleGrid(grid_);
  grid_->setEditorMode(true);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 1; i <= CurveCount; ++i) grid_->setCells(0, i, rowLabel(i));
  // Column 1, rows 1 to CurveCount, get the keys "f1", "f2" and so on; every other cell gets an
  // empty key.
  fields().addGrid(grid_, [](int col, int row) {
    return col == 1 && row >= 1 && row <= CurveCount ? QStringLiteral("f%1").arg(row) : QString();
  });
  AttachTermMenu(grid_, 1, clipboard_, [this](const std::function<void()>& f) { runGuarded(f); });

  // Toggling a switch refreshes the switches and redraws the chart without resolving the terms
  // again.
  switches_ = new CurveSwitches(contentBox(1), CurveCount, clWhite, [this](int) {
    updateSwitches();
    chartPage().drawChart();
  });
  std::vector<QString> labels;
  for (int i = 1; i <= CurveCount; ++i)
    labels.push_back(i < 10 ? QStringLiteral(" ") + FunctionSign() + QString::number(i) : QStringLiteral(" %1").arg(i));
  switches_->setLabels(labels);
  if (memo()) memo()->hide();  // the chart is the result; there is no text
  finishCreation();
}

// One-digit numbers get a blank before "(x) =" and two-digit ones do not, so every label has the
// same number of characters.
QString TFFPlot1::rowLabel(int i) const {
  return i < 10 ? QStringLiteral(" ") + FunctionSign() + QString::number(i) + QStringLiteral(" (x) =")
                : QStringLiteral(" ") + FunctionSign() + QString::number(i) + QStringLiteral("(x) =");
}

void TFFPlot1::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  // The row heads show " ƒ12(x) =" whole at every zoom.
  const int labelWidth = std::max(m.RowHeight * 5 / 2, QFontMetrics(grid_->font()).horizontalAdvance(rowLabel(12)) +
                                                           QFontMetrics(grid_->font()).horizontalAdvance(u' ') * 3);
  const int minTerm = ScalePixels(360);
  grid_->setDefaultRowHeight(m.RowHeight);
  grid_->setColWidth(0, labelWidth);
  // Each curve row plus one grid line, and 4 pixels of frame.
  const int height = CurveCount * (m.RowHeight + StringGrid::GridLineWidth) + 4;
  const int least = labelWidth + minTerm + StringGrid::GridLineWidth + 4;
  placeStretched(grid_, QRect(left, m.RowTop[1], least, height), left);
  // The term column takes whatever width placeStretched gave beyond the label column, the grid
  // line and the frame.
  grid_->setColWidth(1, grid_->width() - labelWidth - StringGrid::GridLineWidth - 4);
  angle_.place(left, grid_->geometry().bottom() + 1 + ScalePixels(8), ScalePixels(280), GetText(IFPlot1, 4));
}

void TFFPlot1::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  // Only the chart page has the switch column.
  if (index != chartPage().options().pageIndex) return;
  // The chart gives a column of its width to the curve switches.
  switches_->placeBesideChart(chartPage().chart());
}

QWidget* TFFPlot1::failureFocus() const { return grid_; }

void TFFPlot1::readTerms() {
  // raw_ is 0-based, grid rows are 1-based: row i goes to raw_[i − 1].
  for (int i = 1; i <= CurveCount; ++i) raw_[std::size_t(i - 1)] = grid_->Cells(1, i).trimmed().toStdU16String();
}

void TFFPlot1::compute() { readTerms(); }

ChartRange TFFPlot1::chartRange() {
  // A fresh build shows every curve again.
  readTerms();
  switches_->showAll();
  ChartRange r = rangeKeys().range(kDefaultRange);
  // The x and y axes are scaled independently.
  r.equalScales = false;
  return r;
}

void TFFPlot1::updateSwitches() {
  std::vector<bool> present;
  std::vector<QString> hints;
  for (int i = 1; i <= CurveCount; ++i) {
    // A curve counts as present when its raw term is not blank; its hint shows resolved_, which
    // stays empty until that curve has been resolved.
    present.push_back(!raw_[std::size_t(i - 1)].empty());
    hints.push_back(FunctionSign() + QStringLiteral("%1(x) = ").arg(i) +
                    QString::fromStdU16String(resolved_[std::size_t(i - 1)]));
  }
  switches_->update(present, chartPage().pens(), hints);
}

std::vector<std::unique_ptr<Stepper>> TFFPlot1::curveRuns(TVIrada& chart) {
  // Twelve long terms that refer to each other take seconds: each curve is
  // resolved in a step of its own (after the curves it refers to) and
  // sampled a block at a time.
  const FormulaContext context = angle_.context();
  // When resolver_ already holds these raw terms for this context, its resolved terms are reused
  // and no step resolves again; otherwise resolved_ starts empty.
  const bool fresh = !resolver_.holds(raw_, context);
  resolved_ = fresh ? CurveTerms{} : resolver_.resolved();
  updateSwitches();
  const GraphPens pens = chartPage().pens();
  std::vector<std::unique_ptr<Stepper>> runs;
  for (int i = 1; i <= CurveCount; ++i)
    runs.push_back(std::make_unique<LaterStepper>(
        [this, i, fresh, context, pens, raw = raw_, chart = QPointer<TVIrada>(&chart)]() -> std::unique_ptr<Stepper> {
          const std::size_t at = std::size_t(i - 1);
          if (fresh) {
            resolved_[at] = ResolveCurve(i, raw[at], resolved_, context, resolver_.derivatives());
            // After the last curve, the whole set is kept in resolver_ and the switches get their
            // final hints.
            if (i == CurveCount) {
              resolver_.keep(raw, context, resolved_);
              updateSwitches();
            }
          }
          // Nothing is plotted when the chart is gone, the term resolved to nothing, its switch is
          // off or its pen width is not positive.
          if (!chart || resolved_[at].empty() || !switches_->shown(i) || pens.width[std::size_t(i)] <= 0)
            return nullptr;
          return PlotTermSteps(QString::fromStdU16String(resolved_[at]), *chart, pens.color[std::size_t(i)],
                               pens.width[std::size_t(i)], context);
        }));
  return runs;
}

// Hints 1 to CurveCount get label and term; entry 0 is left as it is.
void TFFPlot1::graphHints(std::array<QString, 13>& hints) {
  for (int i = 1; i <= CurveCount; ++i)
    hints[std::size_t(i)] = rowLabel(i).trimmed() + grid_->Cells(1, i).trimmed();
}

void TFFPlot1::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // The printout shows the chart even when its page was never opened.
  buildChartNow();
  QStringList lines{GetText(IFPlot1, 2)};
  std::vector<int> listed;
  for (int i = 1; i <= CurveCount; ++i) {
    const QString raw = grid_->Cells(1, i);
    // Blank rows are skipped; listed keeps the numbers that got a line, so the legend names
    // exactly those curves.
    if (raw.trimmed().isEmpty()) continue;
    lines << FunctionSign() + QStringLiteral("%1(x) = ").arg(i) + raw;
    listed.push_back(i);
  }
  // The terms run to tens of thousands of characters together: printed at
  // once, their lines held the window for more than 100 ms.
  PrintLongMemoLines(painter, device, fonts().TextFont.font, lines, cursor);
  // Queued after the term lines, so chart and legend print below them.
  PrintInOrder(painter, device, cursor, [this, listed](QPainter& pa, QPagedPaintDevice& d, PrintCursor& c) {
    chartPage().print(pa, d, c);
    const GraphPens pens = chartPage().pens();
    std::vector<LegendEntry> legend;
    for (int i : listed) legend.push_back({pens.color[std::size_t(i)], FunctionSign() + QString::number(i)});
    PrintCurveLegend(pa, d, c, c.y - c.lineStep, legend, QStringLiteral("f  "));
  });
}

}  // namespace zw
