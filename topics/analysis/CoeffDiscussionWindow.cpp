#include "topics/analysis/CoeffDiscussionWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TableRun.h"

namespace zw {

namespace {

constexpr int kTablePage = 3;
// The value table's fields where they are empty.
const QString kCoeffTableDefaults[3] = {QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("1")};
// A row takes the exact values of f, f' and f'' at its x: for a rational
// function, polynomials up to degree 36 with fractions of large parts,
// some milliseconds a row. The rows a stepper step (or a printout's part)
// computes; the stepper's slices gather the rows again.
constexpr int kTableRowsPerStep = 10;

TopicConfig discussionConfig(int taskLines) {
  TopicConfig c;
  c.taskLines = taskLines;
  // Replaced whole when the discussion is done; ESC leaves the results before.
  c.memo = MemoPolicy::RunningRecord;
  c.pages = TopicConfig::fourPages();
  c.printPages = 3;
  // A cleared coefficient must not come back from the section written before.
  c.save = SavePolicy::NonEmptyTrimmed;
  return c;
}

ChartPageOptions discussionChart(int curves) {
  ChartPageOptions o;
  o.snapshot = SnapshotColours::FollowSetting;
  // Each new polynomial is framed, unless the user chose the view.
  o.visit = ChartVisit::FreshForNewResults;
  o.minVis = 1;
  o.maxVis = curves;
  return o;
}

}  // namespace

CoeffDiscussionWindow::CoeffDiscussionWindow(QWidget* owner, std::string_view className,
                                             const CoeffDiscussionSetup& setup)
    : ChartTopicWindow(owner, className, discussionConfig(setup.taskLines), discussionChart(int(setup.switchLabels.size()))),
      range_(chartPage(), setup.rangeDefaults) {
  grid_ = new PolyGrid(inputArea(), setup.polynomials, setup.rowHeads, clipboard_);
  grid_->setObjectName(QStringLiteral("sgKoeff"));
  // The check reads each coefficient as the discussion does, ahead of the
  // fields that follow the grid.
  fields().addGrid(grid_, &PolyGrid::cellKey).cellRule = &PolyGrid::cellRefusal;
  connect(grid_, &PolyGrid::cellClicked, this, guardedSlot([this] { showFunction(); }));
  connect(grid_, &PolyGrid::leftGrid, this, guardedSlot([this] { showFunction(); }));
  connect(grid_, &PolyGrid::enterPressed, this, guardedSlot([this] { okClicked(); }));
  switches_ = new CurveSwitches(contentBox(chartPage().options().pageIndex), int(setup.switchLabels.size()), clSilver,
                                [this](int) {
                                  updateSwitches();
                                  chartPage().drawChart();
                                });
  switches_->setLabels(setup.switchLabels);
  table_ = new ValueTablePage(*this, contentBox(kTablePage),
                              [this](const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                     int digits) { startTable(from, to, step, digits); });
  // However the discussion ends (done, ESC, closed, failed), it runs no more.
  connect(&longRun(), &LongRun::ended, this, [this] { discussing_ = false; });
}

FontTextMeasurer CoeffDiscussionWindow::WorkMeasurer(const QString& font) {
  QFont f;
  f.fromString(font);
  return FontTextMeasurer(f);
}

void CoeffDiscussionWindow::loadInputs(const QString& file) {
  if (discussing_) longRun().stop();
  ChartTopicWindow::loadInputs(file);
}

void CoeffDiscussionWindow::startTable(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                       int digits) {
  // A table in progress gives way to the new one.
  longRun().stop();
  TableRows rows = tableRows(from, to, step, digits);
  TableBounds bounds;
  bounds.from = from, bounds.to = to, bounds.step = step, bounds.digits = digits;
  tableRecord_.begin(discussedInputs_, bounds);
  auto run = std::make_unique<TableRun>(table_->memo(), std::move(rows));
  run->setRowsPerStep(kTableRowsPerStep);
  run->whenComplete([this] { tableRecord_.complete(); });
  startLongRun(std::move(run));
}

void CoeffDiscussionWindow::finishCreation() {
  range_.registerKeys(fields());
  range_.registerUserKey(fields());
  addChartKeys();
  initTopic();
  showFunction();
}

QWidget* CoeffDiscussionWindow::inputFor(const QString& key) const {
  if (QWidget* w = table_->inputFor(key)) return w;
  return ChartTopicWindow::inputFor(key);
}

void CoeffDiscussionWindow::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  if (index == chartPage().options().pageIndex)
    switches_->placeBesideChart(chartPage().chart());
  else if (index == kTablePage)
    table_->layout(contentBox(kTablePage), memoFont());
}

QString CoeffDiscussionWindow::inputsNow() const {
  QString key;
  for (int row = 1; row < grid_->RowCount(); ++row)
    for (int col = 0; col < grid_->ColCount(); ++col) key += grid_->Cells(col, row) + u'\x1f';
  return key + u'\x1e' + extraInputs() + u'\x1e' + QString::number(shellState().LanguageKind) + u'\x1e' +
         memoFont().key() + u'\x1e' + QString::fromStdU16String(kernelState().LanguageDecimalSeparator);
}

void CoeffDiscussionWindow::compute() {
  // Each page of the results (memo, chart, table) enters through here: the
  // discussion of inputs already discussed is not done again.
  const QString inputs = inputsNow();
  if (discussed_ && inputs == discussedInputs_) return showDiscussion();
  std::function<Keep()> work = discussion();
  // A table or a drawing of the results before gives way. The results
  // before stay until the new ones are complete.
  longRun().stop();
  discussing_ = startLongRun(RunOnWorker<Keep>(std::move(work), [this, inputs](Keep& keep) {
    takeDiscussion(inputs, keep());
    // The chart and the table of the new results where their page shows
    // (a chart built while the discussion ran framed the results before);
    // elsewhere the chart's next visit frames them, unless the user chose
    // the view.
    if (currentPage() == chartPage().options().pageIndex) chartPage().initChart();
    if (currentPage() == kTablePage) enterTable();
  }));
}

void CoeffDiscussionWindow::takeDiscussion(const QString& inputs, QStringList lines) {
  discussedLines_ = std::move(lines);
  discussed_ = true;
  discussedInputs_ = inputs;
  showDiscussion();
}

void CoeffDiscussionWindow::showDiscussion() {
  setMemoLines(discussedLines_);
  showFunction();
  updateSwitches();
}

void CoeffDiscussionWindow::enterOtherPage(int index) {
  if (index != kTablePage) return;
  runComputation();
  if (currentPage() != kTablePage) return;  // the inputs were refused
  // The table follows a discussion still running once it is done.
  if (!discussing_) enterTable();
}

void CoeffDiscussionWindow::enterTable() {
  const auto edits = table_->edits();
  for (std::size_t i = 0; i < 3; ++i)
    if (edits[i]->text().trimmed().isEmpty()) edits[i]->setText(kCoeffTableDefaults[i]);
  edits[0]->setFocus();
  table_->rebuild();
}

void CoeffDiscussionWindow::updateSwitches() {
  switches_->update(std::vector<bool>(std::size_t(switches_->count()), true), chartPage().pens(), hints());
}

void CoeffDiscussionWindow::graphHints(std::array<QString, 13>& h) {
  const std::vector<QString> own = hints();
  for (std::size_t i = 0; i < own.size() && i + 1 < h.size(); ++i) h[i + 1] = own[i];
}

void CoeffDiscussionWindow::printPageRange(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor,
                                           int first, int last) {
  if (!discussed_) {
    // The chart of a window never discussed shows the grid's function.
    try {
      discussedLines_ = discussion()()();
      discussed_ = true;
      discussedInputs_ = inputsNow();
    } catch (const CalcFailure&) {
    }
  }
  DiscussionPrintout out;
  out.title = GetText(textPage(), 0);
  out.results = memoLines();
  out.functionLines = functionLines();
  out.chart = &chartPage();
  out.switches = switches_;
  // The table of the discussion printed, for the bounds its page shows
  // (a table stopped before its last row, whole); none without one.
  if (discussed_)
    out.table = tableRecord_.forPrint(discussedInputs_, table_->memo(), table_->bounds(kCoeffTableDefaults),
                                      [this](const TableBounds& b) -> std::optional<TableSource> {
                                        TableSource rows = SourceOf(tableRows(b.from, b.to, b.step, b.digits));
                                        rows.rowsPerCall = kTableRowsPerStep;
                                        return rows;
                                      });
  PrintDiscussionPages(painter, device, cursor, first, last, memoFont(), out);
}

}  // namespace zw
