#include "topics/analysis/IntegWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "charts/ChartDraw.h"
#include "kernel/Evaluator.h"
#include "numerics/TermSteps.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {

constexpr int kBoundarySteps = 100;
// Jumps the boundary follows at most (beyond, its straight lines cross them).
constexpr std::size_t kMaxBoundaryJumps = 1000;
const ChartRange kIntegDefaultRange{-10, -8, 10, 8};

TopicConfig integConfig() {
  TopicConfig c;
  c.pages = TopicConfig::inputResultsChart();
  c.taskLines = 4;
  // A refused term or a stopped run leaves the last results in place.
  c.memo = MemoPolicy::RunningRecord;
  return c;
}

ChartPageOptions integChart() {
  ChartPageOptions o;
  o.wheelDivisor = 32;
  o.wheelSuppressesPaint = true;
  o.snapshot = SnapshotColours::FollowSetting;
  // Row 0 is the area: its colour and border are chosen in the dialog too.
  o.minVis = 0;
  o.maxVis = 2;
  o.areaVis = true;
  // The area's edge shows in black over the fill, also without an outline.
  o.areaEdged = true;
  return o;
}

IntegralTexts Texts() {
  return {GetText(IInteg, 2) + u' ', GetTextSpaced(IInteg, 3), GetText(IInteg, 4), GetText(IInteg, 5),
          GetText(IInteg, 6),      GetText(IInteg, 7),       GetText(IInteg, 8), GetText(IInteg, 9)};
}

QString CurveName(int i) { return FunctionSign() + SubScriptDigits(i) + QStringLiteral("(x) = "); }

}  // namespace

TFInteg::TFInteg(QWidget* owner)
    : SteppedChartWindow(owner, ClassName, integConfig(), integChart()), range_(chartPage(), {}) {
  QWidget* box = inputArea();
  for (QLabel** c : {&f1Caption_, &f2Caption_, &aCaption_, &bCaption_}) *c = new QLabel(box);
  const char* names[4] = {"Editf1", "Editf2", "Edita", "Editb"};
  QLineEdit** edits[4] = {&f1_, &f2_, &a_, &b_};
  for (int i = 0; i < 4; ++i) {
    *edits[i] = new QLineEdit(box);
    (*edits[i])->setObjectName(QString::fromLatin1(names[i]));
  }
  arcs_ = new QCheckBox(box);
  arcs_->setObjectName(QStringLiteral("cbBogen"));
  moments_ = new QCheckBox(box);
  moments_->setObjectName(QStringLiteral("cbMomente"));
  volumes_ = new QCheckBox(box);
  volumes_->setObjectName(QStringLiteral("cbVolumen"));
  const QString longestTerm = QStringLiteral("sqrt(4-x^2)*exp(-x/3)");
  for (auto [key, edit] : {std::pair{IntegF1Key, f1_}, std::pair{IntegF2Key, f2_}}) {
    InputField& f = fields().addField(QString::fromLatin1(key), edit, 0);
    f.term = true;
    f.longest = longestTerm;
    // A term the sums cannot read is refused ahead of the limits.
    f.rule = ReadingRule([key = key](const QString& text) { ReadIntegralTerm(text, key); });
  }
  fields().addField(QString::fromLatin1(IntegAKey), a_, u'e', QStringLiteral("0"));
  fields().addField(QString::fromLatin1(IntegBKey), b_, u'e', QStringLiteral("1"));
  for (QLineEdit* e : {f1_, f2_})
    AttachTermEditMenu(e, clipboard_, [this](const std::function<void()>& f) { runGuarded(f); });
  range_.registerKeys(fields());
  addChartKeys();
  initTopic();
}

void TFInteg::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer font(fonts().TextFont.font);
  const int left = ScalePixels(16);
  const QString c1 = QStringLiteral("ƒ1(x) =  "), c2 = QStringLiteral("ƒ2(x) =  ");
  const int termCaption = std::max(font.width(c1), font.width(c2));
  PlaceLabelEdit(f1Caption_, f1_, left, m.RowTop[1], termCaption, c1);
  placeStretched(f1_, f1_->geometry(), ScalePixels(24));
  PlaceLabelEdit(f2Caption_, f2_, left, m.RowTop[2], termCaption, c2);
  placeStretched(f2_, f2_->geometry(), ScalePixels(24));
  const QString ca = QStringLiteral("  ") + GetText(IInteg, 2) + QStringLiteral("  ");
  const QString cb = QStringLiteral(" ") + GetText(IInteg, 3) + QStringLiteral("  ");
  PlaceLabelEdit(aCaption_, a_, left, m.RowTop[3] + m.HalfRowStep, font.width(ca), ca);
  PlaceLabelEdit(bCaption_, b_, a_->geometry().right() + 1, m.RowTop[3] + m.HalfRowStep, font.width(cb), cb);
  // The three check boxes side by side.
  int x = left;
  const int top = m.RowTop[5];
  const std::pair<QCheckBox*, int> boxes[3] = {{arcs_, 9}, {moments_, 6}, {volumes_, 7}};
  for (const auto& [box, item] : boxes) {
    box->setFont(fonts().TextFont.font);
    box->setText(QStringLiteral("  ") + GetText(IInteg, item));
    const int w = box->sizeHint().width();
    box->setGeometry(x, top, w, m.RowHeight);
    x += w + ScalePixels(24);
  }
}

void TFInteg::readTerms() {
  fkt1_ = IntegralTerm(f1_->text());
  fkt2_ = IntegralTerm(f2_->text());
  a0_ = fields().value(QString::fromLatin1(IntegAKey));
  b0_ = fields().value(QString::fromLatin1(IntegBKey));
}

void TFInteg::compute() {
  readTerms();
  IntegralInput in;
  in.f1 = fkt1_;
  in.f2 = fkt2_;
  in.f2Typed = !f2_->text().trimmed().isEmpty();
  in.aText = a_->text().trimmed();
  in.bText = b_->text().trimmed();
  in.a = a0_;
  in.b = b0_;
  in.arcs = arcs_->isChecked();
  in.moments = moments_->isChecked();
  in.volumes = volumes_->isChecked();
  in.context = RadiansContext();
  // The memo changes only when every sum is there; ESC leaves it as it was.
  startLongRun(std::make_unique<IntegralRun>(in, Texts(), std::make_shared<FontTextMeasurer>(memoFont()),
                                             [this](const IntegralResult& r) { setMemoLines(r.lines); }));
}

void TFInteg::enterChartPage(int index) {
  // The chart needs the terms and the limits, not the sums.
  if (!readInputs()) return;
  readTerms();
  if (index == chartPage().options().pageIndex) chartPage().visit();
}

ChartRange TFInteg::chartRange() {
  // A remembered range is shown as it is; otherwise the default at 1:1.
  ChartRange r = range_.range(kIntegDefaultRange);
  r.equalScales = !range_.readable();
  return r;
}

// The boundary of the filled area: along ƒ1 from a to b, back along ƒ2 (a
// point without a value counts as 0), at 101 points and on both sides of
// every jump of the terms between them, so that the filled area is the one
// integrated. A step does little: the step functions' values at one point
// while the jumps are sought, the values of both terms at a few points
// after; terms of thousands of step functions with a thousand jumps took
// seconds at once.
class TFInteg::BoundaryRun : public Stepper {
public:
  using Done = std::function<void(std::vector<TVec2>)>;
  BoundaryRun(std::u16string f1, std::u16string f2, Extended a, Extended b, FormulaContext context, Done done)
      : f1_(std::move(f1)), f2_(std::move(f2)), a_(a), b_(b), context_(context), done_(std::move(done)) {}

  bool step() override {
    if (!scan_) {
      const Extended lo = std::min(a_, b_), hi = std::max(a_, b_);
      grid_.resize(kBoundarySteps + 1);
      for (int i = 0; i <= kBoundarySteps; ++i) grid_[std::size_t(i)] = lo + i * ((hi - lo) / kBoundarySteps);
      grid_.back() = hi;
      tol_ = 8 * std::numeric_limits<Extended>::epsilon() * std::max({std::fabs(lo), std::fabs(hi), hi - lo});
      steps_ = TermSteps({f1_, f2_}, context_);
      scan_.emplace(steps_, grid_, tol_, kMaxBoundaryJumps);
      return true;
    }
    if (xs_.empty()) {
      if (scan_->step()) return true;
      placePoints(scan_->jumps());
      y1_.resize(xs_.size());
      y2_.resize(xs_.size());
      errs_.resize(xs_.size());
      return true;
    }
    if (valued_ < xs_.size()) {
      const std::size_t n = std::min(kPointsPerStep, xs_.size() - valued_);
      EvaluateFormulaBlock(f1_, xs_.data() + valued_, n, y1_.data() + valued_, errs_.data() + valued_, context_);
      EvaluateFormulaBlock(f2_, xs_.data() + valued_, n, y2_.data() + valued_, errs_.data() + valued_, context_);
      valued_ += n;
      return valued_ < xs_.size();
    }
    return false;
  }

  void finish(End end, int) override {
    if (end != End::Finished || xs_.empty() || valued_ < xs_.size()) return;
    std::vector<TVec2> boundary(2 * xs_.size());
    for (std::size_t i = 0; i < xs_.size(); ++i) {
      boundary[i] = {xs_[i], y1_[i]};
      boundary[boundary.size() - 1 - i] = {xs_[i], y2_[i]};
    }
    done_(std::move(boundary));
  }

private:
  static constexpr std::size_t kPointsPerStep = 8;

  // The grid's points and both sides of every jump, in the direction of
  // [a; b].
  void placePoints(const std::vector<Extended>& jumps) {
    xs_.reserve(grid_.size() + 2 * jumps.size());
    std::size_t next = 0;
    for (Extended x : grid_) {
      for (; next < jumps.size() && jumps[next] < x; ++next) {
        if (xs_.empty() || jumps[next] - tol_ > xs_.back()) xs_.push_back(jumps[next] - tol_);
        xs_.push_back(jumps[next] + tol_);
      }
      if (xs_.empty() || x > xs_.back()) xs_.push_back(x);
    }
    if (b_ < a_) std::reverse(xs_.begin(), xs_.end());
  }

  std::u16string f1_, f2_;
  Extended a_, b_;
  FormulaContext context_;
  Done done_;
  std::vector<Extended> grid_;
  Extended tol_ = 0;
  TermSteps steps_;
  std::optional<JumpScan> scan_;
  std::vector<Extended> xs_, y1_, y2_;
  std::vector<std::int32_t> errs_;
  std::size_t valued_ = 0;
};

std::vector<std::unique_ptr<Stepper>> TFInteg::curveRuns(TVIrada& chart) {
  const FormulaContext context = RadiansContext();
  std::vector<std::unique_ptr<Stepper>> runs;
  const auto add = [&runs](std::unique_ptr<Stepper> run) {
    if (run) runs.push_back(std::move(run));
  };
  // The area first, filled under the curves, on the screen and the printer
  // alike: at once when these inputs' boundary is known, else on the stepper.
  const BoundaryKey key{fkt1_, fkt2_, a0_, b0_};
  if (boundaryOf_ == key) {
    chartPage().setArea(boundary_);
  } else {
    boundaryOf_.reset();
    add(std::make_unique<BoundaryRun>(fkt1_, fkt2_, a0_, b0_, context,
                                      [this, key, chart = QPointer<TVIrada>(&chart)](std::vector<TVec2> boundary) {
                                        boundary_ = std::move(boundary);
                                        boundaryOf_ = key;
                                        chartPage().setArea(boundary_);
                                        if (chart) chart->ShowGraf();
                                      }));
  }
  const GraphPens pens = chartPage().pens();
  if (!f1_->text().trimmed().isEmpty())
    add(PlotTermSteps(QString::fromStdU16String(fkt1_), chart, pens.color[1], pens.width[1], context));
  if (!f2_->text().trimmed().isEmpty())
    add(PlotTermSteps(QString::fromStdU16String(fkt2_), chart, pens.color[2], pens.width[2], context));
  // The limits: black lines from ƒ1 to ƒ2 at a and at b, over the curves.
  add(std::make_unique<SingleStep>([this, chart = QPointer<TVIrada>(&chart), width = pens.width[1]] {
    if (!chart || boundary_.size() < 4) return;
    const std::size_t half = boundary_.size() / 2;
    DrawSegment(*chart, boundary_.front(), boundary_.back(), clBlack, width);
    DrawSegment(*chart, boundary_[half - 1], boundary_[half], clBlack, width);
    chart->ShowGrafNewOnly();
  }));
  return runs;
}

void TFInteg::graphHints(std::array<QString, 13>& hints) {
  hints[1] = CurveName(1) + QString::fromStdU16String(IntegralTerm(f1_->text()));
  hints[2] = CurveName(2) + QString::fromStdU16String(IntegralTerm(f2_->text()));
}

bool TFInteg::buildChartForPrint() {
  if (!chartPage().rebuildPending()) return true;
  if (!readInputs()) return false;
  readTerms();
  chartPage().initChart();
  return true;
}

bool TFInteg::preparePicture(bool forPrint) {
  if (forPrint && !buildChartForPrint()) return false;
  return SteppedChartWindow::preparePicture(forPrint);
}

void TFInteg::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // The printout shows the chart even when its page was never opened.
  if (!buildChartForPrint()) return;
  // A long memo prints on the stepper: the chart and its legend follow it in order.
  printMemo(painter, device, cursor);
  PrintInOrder(painter, device, cursor, [this](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
    chartPage().print(p, d, c);
    const GraphPens pens = chartPage().pens();
    PrintCurveLegend(p, d, c, c.y - c.lineStep,
                     {{pens.color[1], FunctionSign() + QStringLiteral("1")}, {pens.color[2], FunctionSign() + QStringLiteral("2")}},
                     QStringLiteral("f  "));
  });
}

}  // namespace zw
