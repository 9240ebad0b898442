#include "topics/linalg-stat/LinOptWindow.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "charts/ChartDraw.h"
#include "kernel/CheckedInput.h"
#include "kernel/TableGrid.h"
#include "kernel/TextSigns.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/LongRun.h"

namespace zw {

namespace {

TopicConfig linOptConfig() {
  TopicConfig c;
  c.pages = TopicConfig::inputResultsChart();
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 4;
  c.save = SavePolicy::NonEmptyTrimmed;
  // Activation runs the change handler of the page showing again.
  c.focus = FocusPolicy::RecomputeOnActivate;
  c.memoFont = SharedFontId::TextFont2;
  // The results are computed on a worker and replace the memo whole when
  // they are complete; until then, and after ESC, it keeps the last ones.
  c.memo = MemoPolicy::RunningRecord;
  return c;
}

ChartPageOptions linOptChart() {
  ChartPageOptions o;
  o.visit = ChartVisit::FreshEveryVisit;
  o.snapshot = SnapshotColours::BlackWhite;
  o.afterDialog = AfterChartDialog::RedrawTwice;
  o.minVis = 1;
  o.maxVis = 5;
  o.areaVis = true;
  // The snapshot and a black-and-white printout hatch the region.
  o.areaHatchedInBlackWhite = true;
  return o;
}

// A grid whose label columns cannot be chosen: the cursor moves on to the
// neighbour in its direction of travel, or to `wrapTo` from the last label
// column; label columns and the head row are painted on the button face.
class LabelColumnGrid : public StringGrid {
public:
  LabelColumnGrid(QWidget* parent, std::vector<int> labels, int wrapFrom, int wrapTo)
      : StringGrid(parent), labels_(std::move(labels)), wrapFrom_(wrapFrom), wrapTo_(wrapTo) {
    setItemDelegate(new Delegate(this));
    setCellsCentred(true);
  }
  bool isLabel(int col) const { return std::find(labels_.begin(), labels_.end(), col) != labels_.end(); }
  bool columnCanBeChosen(int col) const override { return col >= 1 && !isLabel(col); }

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    StringGrid::currentChanged(current, previous);
    if (moving_ || !current.isValid()) return;
    const int col = current.column() + 1, from = previous.isValid() ? previous.column() + 1 : 0;
    if (!isLabel(col)) return;
    int to = col == wrapFrom_ ? wrapTo_ : (col < from ? col - 1 : col + 1);
    if (to < 1 || to >= ColCount() || isLabel(to)) to = col + 1 < ColCount() ? col + 1 : 1;
    moving_ = true;
    setCurrentGridCell(to, current.row() + 1);
    moving_ = false;
  }

private:
  class Delegate : public QStyledItemDelegate {
  public:
    explicit Delegate(LabelColumnGrid* g) : QStyledItemDelegate(g), g_(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
      if (g_->isLabel(index.column() + 1)) p->fillRect(option.rect, g_->palette().button());
      QStyledItemDelegate::paint(p, option, index);
    }

  private:
    LabelColumnGrid* g_;
  };
  std::vector<int> labels_;
  int wrapFrom_, wrapTo_;
  bool moving_ = false;
};

// The worksheet keys of the cells; the label columns have none.
// The characters of all cells from which a decision no longer takes the
// most precision (an enclosure of a term of some hundred characters at it
// takes tens of milliseconds, and a problem takes each cell's).
constexpr int kLinOptLongCells = 240;

QString objectiveKey(int col, int row) {
  if (row != 1) return {};
  return col == 1 ? QStringLiteral("a") : col == 3 ? QStringLiteral("b") : QString();
}

QString constraintKey(int col, int row) {
  if (row < 1 || row > LinOptConstraintRows) return {};
  const char16_t* letter = col == 1 ? u"x" : col == 3 ? u"y" : col == 5 ? u"z" : nullptr;
  return letter ? QString::fromUtf16(letter) + QString::number(row) : QString();
}

// Whether a coefficient is 0; a sign no enclosure decides refuses the cell.
bool zeroCell(const TypedReal& v, const QString& key) {
  const std::optional<int> s = v.sign();
  if (!s) throw InputRejected(key.toStdString(), msg::NoCertainDigit);
  return *s == 0;
}

}  // namespace

LinOptSolved SolveLinOptCells(const LinOptCellTexts& cells) {
  // Every cell must be readable: the first bad one is refused (its editor
  // open), as are a zero objective and a region without a point. A cell is
  // taken as typed: exactly, or a term as closely as a decision needs.
  const auto read = [](const std::u16string& text, const QString& key) {
    const std::optional<TableNumber> v = ReadTableNumber(text, u'f');
    if (!v) throw InputRejected(key.toStdString());
    return v->real();
  };
  LinOptSolved s;
  LinOptProblem& p = s.problem;
  p.maximise = cells.maximise;
  // Long terms in the cells: no decision at the most precision.
  std::size_t typed = 0;
  for (const std::u16string& t : cells.objective) typed += t.size();
  for (const auto& row : cells.rows)
    for (const std::u16string& t : row) typed += t.size();
  if (typed > kLinOptLongCells) p.mostBits = GrowingSecondBits;
  p.zx = read(cells.objective[0], objectiveKey(1, 1));
  p.zy = read(cells.objective[1], objectiveKey(3, 1));
  for (int r = 1; r <= LinOptConstraintRows; ++r) {
    const auto& row = cells.rows[std::size_t(r - 1)];
    const TypedReal a = read(row[0], constraintKey(1, r));
    const TypedReal b = read(row[1], constraintKey(3, r));
    const TypedReal c = read(row[2], constraintKey(5, r));
    // A row with a and b both 0 is empty; its c does not count.
    if (!zeroCell(a, constraintKey(1, r)) || !zeroCell(b, constraintKey(3, r)))
      p.constraints.push_back(StoredConstraint(a, b, c, cells.maximise));
  }
  if (zeroCell(p.zx, objectiveKey(1, 1)) && zeroCell(p.zy, objectiveKey(3, 1)))
    throw InputRejected(objectiveKey(1, 1).toStdString(), msg::TooFewData);
  try {
    s.result = SolveLinOpt(p);
  } catch (const CalcFailure& e) {
    // A decision no precision settles: the constraints are at fault.
    throw InputRejected(constraintKey(1, 1).toStdString(), e.message());
  }
  if (s.result.outcome == LinOptResult::Outcome::Infeasible)
    throw InputRejected(constraintKey(1, 1).toStdString(), msg::ImproperData);
  s.texts = LinOptResultTexts(p, s.result);
  return s;
}

TFLinOpt::TFLinOpt(QWidget* owner) : ChartTopicWindow(owner, ClassName, linOptConfig(), linOptChart()) {
  QWidget* box = inputArea();
  objective_ = new LabelColumnGrid(box, {2, 4}, 4, 1);
  objective_->setObjectName(QStringLiteral("sgZielfunktion"));
  constraints_ = new LabelColumnGrid(box, {2, 4}, -1, -1);
  constraints_->setObjectName(QStringLiteral("sgBedingungen"));
  objective_->setColCount(5);
  objective_->setRowCount(2);
  constraints_->setColCount(6);
  constraints_->setRowCount(LinOptConstraintRows + 1);
  for (StringGrid* g : {objective_, constraints_}) {
    auto* head = new QLabel(g->horizontalHeader());
    head->setAttribute(Qt::WA_TransparentForMouseEvents);
    head->setAlignment(Qt::AlignCenter);
    (g == objective_ ? objectiveHead_ : constraintHead_) = head;
  }
  max_ = new QRadioButton(box);
  max_->setObjectName(QStringLiteral("rbMax"));
  min_ = new QRadioButton(box);
  min_->setObjectName(QStringLiteral("rbMin"));
  connect(max_, &QRadioButton::clicked, this, guardedSlot([this] { setMaximise(true); }));
  connect(min_, &QRadioButton::clicked, this, guardedSlot([this] { setMaximise(false); }));

  // The menu acts on the constraints, also when opened on the objective.
  GridMenuOptions menu;
  menu.afterImport = [this](StringGrid*) { relayout(); };
  GridMenu* constraintMenu = AttachGridMenu(constraints_, std::move(menu));
  for (QObject* o : {static_cast<QObject*>(objective_), static_cast<QObject*>(objective_->viewport())})
    o->installEventFilter(constraintMenu);

  fields().addGrid(objective_, objectiveKey);
  fields().addGrid(constraints_, constraintKey);
  addChartKeys();  // with the area keys
  fields().addText(
      QStringLiteral("max"), [this] { return maximise_ ? QStringLiteral("true") : QStringLiteral("false"); },
      [this](const QString& v) { setMaximise(v.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0); },
      QStringLiteral("false"));

  // However the worker's run ended (complete, ESC, a refusal).
  connect(&longRun(), &LongRun::ended, this, guardedSlot([this] {
            if (solving_) solvingEnded();
          }));
  writeLabels();
  initTopic();
}

void TFLinOpt::noMemoryDefaults() {
  ChartTopicWindow::noMemoryDefaults();
  ShellState& s = shellState();
  s.GraphAreaColor = s.SettingsAreaColor;
  s.GraphAreaWidth = s.SettingsRandWidth;
}

QWidget* TFLinOpt::failureFocus() const { return constraints_; }

void TFLinOpt::setMaximise(bool on) {
  maximise_ = on;
  max_->setChecked(on);
  min_->setChecked(!on);
  writeLabels();
  update();
}

void TFLinOpt::writeLabels() {
  const QString dot = QString::fromStdU16String(ksym::MulDotSign);
  objective_->setCells(0, 1, QString::fromStdU16String(ksym::FunctionSign) + QStringLiteral("(x,y) = "));
  objective_->setCells(2, 1, dot + QStringLiteral(" x  + "));
  objective_->setCells(4, 1, dot + QStringLiteral(" y "));
  const QString relation =
      QString::fromStdU16String(maximise_ ? ksym::LessEqualSign : ksym::GreaterEqualSign);
  for (int r = 1; r <= LinOptConstraintRows; ++r) {
    constraints_->setCells(2, r, u' ' + dot + QStringLiteral(" x  + "));
    constraints_->setCells(4, r, dot + QStringLiteral(" y    ") + relation);
  }
}

void TFLinOpt::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  const int glw = StringGrid::GridLineWidth;

  // A label column is as wide as its text needs, never narrower than the
  // given scaled width.
  const FontTextMeasurer cellFont(objective_->font());
  const auto fit = [&](StringGrid* g, int col, int least) {
    int w = ScalePixels(least);
    for (int r = 1; r < g->RowCount(); ++r) w = std::max(w, cellFont.width(g->Cells(col, r)) + ScalePixels(8));
    g->setColWidth(col, w);
  };
  // A data column shows the widest number a cell takes.
  const int dataWidth = NumberCellWidth(m.EditWidth);
  const auto widen = [dataWidth](StringGrid* g, std::initializer_list<int> cols) {
    for (int c : cols) g->setColWidth(c, dataWidth);
  };
  const auto outerWidth = [](const StringGrid* g) {
    int w = 2 * g->frameWidth();
    for (int c = 0; c < g->ColCount(); ++c) w += g->colWidth(c) + StringGrid::GridLineWidth;
    return w;
  };

  // The objective: ƒ(x,y) = [a] · x + [b] · y.
  SetupNumberedGrid(objective_, left, m.RowTop[1], 5, 2);
  StyleGrid(objective_);
  writeLabels();
  fit(objective_, 0, 48);
  fit(objective_, 2, 36);
  fit(objective_, 4, 36);
  widen(objective_, {1, 3});
  objective_->setGeometry(left, m.RowTop[1], outerWidth(objective_), 2 * m.RowHeight + 3 * glw + 2 * objective_->frameWidth());
  objective_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  objective_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Maximise or minimise, right of the objective.
  const int radioLeft = objective_->geometry().right() + 2 * ScalePixels(8);
  for (QRadioButton* b : {max_, min_}) {
    b->setFont(fonts().TextFont.font);
    b->setText(GetText(ILinOpt, b == max_ ? 4 : 5));
    b->adjustSize();
  }
  max_->move(radioLeft, m.RowTop[1]);
  min_->move(radioLeft, m.RowTop[1] + m.RowHeight + ScalePixels(4));
  max_->setChecked(maximise_);
  min_->setChecked(!maximise_);

  // The constraints: six rows [a] · x + [b] · y ≤ [c].
  const int top = std::max(objective_->geometry().bottom(), min_->geometry().bottom()) + ScalePixels(12);
  SetupNumberedGrid(constraints_, left, top, 6, LinOptConstraintRows + 1);
  StyleGrid(constraints_);
  fit(constraints_, 2, 36);
  fit(constraints_, 4, 48);
  widen(constraints_, {1, 3, 5});
  constraints_->setGeometry(left, top, outerWidth(constraints_),
                            (LinOptConstraintRows + 1) * m.RowHeight + 8 * glw + 2 * constraints_->frameWidth());
  constraints_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  constraints_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // One caption across each head row, centred over the data columns (the
  // head row starts at the first of them).
  const struct {
    QLabel* label;
    StringGrid* grid;
    int item;
  } heads[2] = {{objectiveHead_, objective_, 2}, {constraintHead_, constraints_, 3}};
  for (const auto& h : heads) {
    for (int c = 1; c < h.grid->ColCount(); ++c) h.grid->setCells(c, 0, QString());
    h.label->setFont(fonts().TextFont.font);
    h.label->setText(GetText(ILinOpt, h.item) + QStringLiteral(" :"));
    // The caption covers the whole head row, so that no column line runs
    // through it.
    h.label->setAutoFillBackground(true);
    h.label->setBackgroundRole(QPalette::Button);
    h.label->setGeometry(0, 0, h.grid->horizontalHeader()->length(), m.RowHeight);
    h.label->show();
  }
}

bool TFLinOpt::readInputs() {
  objective_->commitEditor();
  constraints_->commitEditor();
  return true;
}

void TFLinOpt::compute() {
  // The cells are read, the problem decided and its numbers printed on a
  // worker: cells of thousands of bits, or terms enclosed at growing
  // precision, take longer than the event loop may wait. The worker reads
  // copies of the texts; the chart and the memo take its results once they
  // are complete.
  LinOptCellTexts cells;
  cells.maximise = maximise_;
  for (int i = 0; i < 2; ++i) cells.objective[std::size_t(i)] = objective_->Cells(1 + 2 * i, 1).toStdU16String();
  for (int r = 1; r <= LinOptConstraintRows; ++r)
    for (int k = 0; k < 3; ++k)
      cells.rows[std::size_t(r - 1)][std::size_t(k)] = constraints_->Cells(1 + 2 * k, r).toStdU16String();
  solving_ = startLongRun(RunOnWorker<LinOptSolved>([cells = std::move(cells)] { return SolveLinOptCells(cells); },
                                                    [this](LinOptSolved& s) { takeSolved(s); }));
}

void TFLinOpt::takeSolved(LinOptSolved& s) {
  problem_ = std::move(s.problem);
  result_ = std::move(s.result);
  texts_ = std::move(s.texts);
  solved_ = true;
  ++runs_;
  setMemoLines(LinOptMemoLines(problem_, result_, texts_));
}

void TFLinOpt::solvingEnded() {
  solving_ = false;
  // A chart drawn while the worker ran waited for its results: drawn now
  // where its page shows (the results of the last computation that
  // completed, as the memo keeps them); elsewhere its next visit or output
  // draws it, since it was not drawn whole.
  if (!chartWaits_) return;
  chartWaits_ = false;
  if (currentPage() == chartPage().options().pageIndex) chartPage().initChart();
}

ChartRange TFLinOpt::chartRange() {
  ChartRange r{-10, -10, 200, 200};
  const Extended xs = result_.xsmax, ys = result_.ysmax;
  // A region on one axis has no span there: the fixed range instead.
  if (solved_ && xs > 0 && ys > 0 && std::isfinite(xs) && std::isfinite(ys)) {
    r = {-0.1L * xs, -0.1L * ys, 1.2L * xs, 1.2L * ys};
    r.keepFramed = true;
  }
  return r;
}

void TFLinOpt::drawFigures(TVIrada& chart) {
  if (solving_ && !makingOutput()) {
    chartWaits_ = true;
    return chartPage().figuresLater();
  }
  if (!solved_) return;
  ChartPage& page = chartPage();
  // The feasible region under the lines.
  page.setArea(result_.polygon);
  int k = 0;
  for (const LinOptLine& l : problem_.constraints) {
    ++k;
    DrawLineOfRecord(chart, TVec3{l.a.nearest(), l.b.nearest(), l.c.nearest()}, page.color(k), page.width(k));
  }
  // The level line through the optimum, with the fifth graph's colour.
  if (result_.outcome != LinOptResult::Outcome::Unbounded)
    DrawLineOfRecord(chart, TVec3{problem_.zx.nearest(), problem_.zy.nearest(), result_.value}, page.color(5),
                     page.width(5));
}

void TFLinOpt::graphHints(std::array<QString, 13>& hints) {
  for (int k = 1; k <= 4; ++k)
    hints[static_cast<std::size_t>(k)] =
        k <= static_cast<int>(texts_.constraints.size())
            ? QString::fromStdU16String(texts_.constraints[static_cast<std::size_t>(k - 1)])
            : QString();
  hints[5] = GetText(ILinOpt, 2);
}

}  // namespace zw
