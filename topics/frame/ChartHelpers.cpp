#include "topics/frame/ChartHelpers.h"

#include <QPointer>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "charts/SavedItemPen.h"
#include "kernel/Evaluator.h"
#include "kernel/NumericDerivative.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "topics/frame/ChartPrinting.h"

namespace zw {

namespace {

constexpr double kFar = 2147483647.0;

// Sets the helper's colour and width and gives the chart back its own on
// every way out.
class StyleGuard {
public:
  StyleGuard(TVIrada& c, TColor color, int width) : keep_(c) {
    c.setDataColor(color);
    c.setLineWidth(width);
  }

private:
  SavedItemPen keep_;
};

// Draws with the helper's pen (colour and width), or not at all when that
// pen would not show; the chart's own pen comes back afterwards.
template <class F>
void withPen(TVIrada& c, TColor color, int width, F&& draw) {
  if (width < 1) return;
  StyleGuard g(c, color, width);
  if (c.DataColor() == c.ChartColor()) return;
  draw();
}

struct Visible {
  double xLo, xHi, yLo, yHi;
  double cx() const { return (xLo + xHi) / 2; }
  double cy() const { return (yLo + yHi) / 2; }
  double sx() const { return xHi - xLo; }
  double sy() const { return yHi - yLo; }
};
Visible visible(TVIrada& c) {
  return {c.Layers().X(1).RangeLow(), c.Layers().X(1).RangeHigh(), c.Layers().Y(1).RangeLow(), c.Layers().Y(1).RangeHigh()};
}

int plotWidth(TVIrada& c) { return c.width() - c.MarginLeft() - c.MarginRight(); }

double deg(Extended a) { return double(a) * std::numbers::pi / 180; }

void line(TVIrada& c, Extended x1, Extended y1, Extended x2, Extended y2) {
  c.Line(double(x1), double(y1), double(x2), double(y2));
}

// Samples x_k = lo + span*k/n for k = 0..n, stopping where x stops growing.
std::vector<Extended> samplesOf(Extended lo, Extended hi, long n) {
  std::vector<Extended> xs;
  if (n < 1 || !(hi >= lo)) return xs;
  xs.reserve(std::size_t(n) + 1);
  for (long k = 0; k <= n; ++k) {
    const Extended x = lo + (hi - lo) * k / n;
    if (!xs.empty() && !(x > xs.back())) break;
    xs.push_back(x);
  }
  return xs;
}

// The same in double precision, for the curves that are only drawn: a
// division in the x87 unit per sample cost as much as evaluating the term.
std::vector<double> samplesOfD(double lo, double hi, long n) {
  std::vector<double> xs;
  if (n < 1 || !(hi >= lo)) return xs;
  xs.reserve(std::size_t(n) + 1);
  for (long k = 0; k <= n; ++k) {
    const double x = lo + (hi - lo) * double(k) / double(n);
    if (!xs.empty() && !(x > xs.back())) break;
    xs.push_back(x);
  }
  return xs;
}

// Joins consecutive defined samples by lines (the first line has length 0).
template <class Real>
void joinDefined(TVIrada& c, std::span<const Real> xs, std::span<const Real> ys, std::span<const std::int32_t> errs) {
  if (xs.empty()) return;
  Real px = xs[0], py = ys[0];
  std::int32_t pe = errs[0];
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (pe == 0 && errs[i] == 0) c.Line(double(px), double(py), double(xs[i]), double(ys[i]));
    px = xs[i], py = ys[i], pe = errs[i];
  }
}
void joinDefined(TVIrada& c, std::span<const Extended> xs, std::span<const Extended> ys,
                 std::span<const std::int32_t> errs) {
  joinDefined<Extended>(c, xs, ys, errs);
}

int resolutionFactor() {
  switch (shellState().ChartResolution) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 8;
  }
}

Extended evaluate(const std::u16string& t, Extended x, std::int32_t& err, const FormulaContext& context) {
  Extended v = 0;
  EvaluateFormula(t, v, err, x, context);
  return v;
}

// Whether a curve runs off to infinity between two neighbouring samples of
// opposite sign (a pole, which no line may join) rather than crossing zero
// or jumping between finite values (int, sgn: drawn joined). The interval is
// halved towards the sign change: on the side of each new value |y| must
// grow, until at both ends it is 64 times the smaller sample's, which a
// numeric derivative (taken 1e-4 apart) still reaches at the samples'
// spacing. A zero stops this at the first halving; a point without a value
// in between breaks the curve too. value(x, y): false where there is none.
// A long term takes milliseconds a value, so the search goes a value at a
// time and can wait for the next step.
template <class Real>
class SignSearch {
public:
  SignSearch(Real x0, Real y0, Real x1, Real y1)
      : x0_(x0), y0_(y0), x1_(x1), y1_(y1), start_(std::min(std::fabs(y0), std::fabs(y1))) {}
  // Whether the samples' signs differ: else there is nothing to search.
  static bool needed(Real y0, Real y1) { return (y0 < 0 && y1 > 0) || (y0 > 0 && y1 < 0); }
  // One value: the answer once it is known, empty while the search goes on.
  template <class Value>
  std::optional<bool> halve(const Value& value) {
    using std::fabs;
    const Real m = x0_ + (x1_ - x0_) / 2;
    if (k_++ >= 80 || !(m > x0_ && m < x1_)) return std::min(fabs(y0_), fabs(y1_)) > 4 * start_;  // no number left between them
    Real y = 0;
    if (!value(m, y) || !std::isfinite(double(y))) return true;
    if (y == 0) return false;
    if ((y < 0) == (y0_ < 0)) {
      if (!(fabs(y) > fabs(y0_))) return false;
      x0_ = m, y0_ = y;
    } else {
      if (!(fabs(y) > fabs(y1_))) return false;
      x1_ = m, y1_ = y;
    }
    if (std::min(fabs(y0_), fabs(y1_)) > 64 * start_) return true;
    return std::nullopt;
  }

private:
  Real x0_, y0_, x1_, y1_, start_;
  int k_ = 0;
};

// The sides of a sample on which a pole lies.
enum PoleSide : std::uint8_t { kNoPole = 0, kPoleLeft = 1, kPoleRight = 2, kPoleUnknown = 4 };

using Deadline = std::chrono::steady_clock::time_point;

// The values a drawing step may take. A long term takes milliseconds a
// value, so a step takes its first value (or batch of values) always, so
// that it gets on however long a value takes, and the others only while
// it has time: no search, however many a block holds, keeps it past its
// deadline by more than one value.
class StepBudget {
public:
  // A new step, to end at `deadline`.
  void start(Deadline deadline) {
    deadline_ = deadline;
    tookValues_ = false;
  }
  // The step has taken values already (a block of samples).
  void tookValues() { tookValues_ = true; }
  // Whether a search may take another value now: its first in the step
  // always, the others while the step has time.
  bool mayTakeValues() {
    if (tookValues_ && over()) return false;
    tookValues_ = true;
    return true;
  }
  bool over() const { return std::chrono::steady_clock::now() >= deadline_; }

private:
  Deadline deadline_{};
  bool tookValues_ = false;
};

// Where |f| runs off to infinity beside a sample whose |y| stands above both
// neighbours': a pole such as that of ln|x| or 1/x², whose sides have one
// sign, or the sample itself at a pole to the last digits. A smooth top or a
// cusp of finite height is no pole. The top is narrowed down: of the
// midpoints of the two halves and the middle, the highest becomes the middle
// of a bracket half as wide, so a top of |f| always lies inside. Beside a
// pole the lower end of the bracket grows at every halving without end (by a
// constant step at a logarithmic pole, by a growing one at a power); beside a
// top of finite height its growth dies away, by a quarter at each halving at
// a smooth top. A point without a value (or an infinite one) is a pole too;
// where the values stop rising (a flat top) there is none. The result tells
// whether the pole lies left or right of the sample, or both when the last
// bracket still holds it. A long term takes milliseconds a value, so the
// search goes a halving at a time and can wait for the next step.
//
// A block of the evaluator costs as much for one x as for its 64 lanes: the
// points the next halvings may ask for (the midpoints of the bracket's
// halves, of their halves, …: 62 for five halvings) are evaluated in one
// batch, and the halvings read them from there. Where values cost by the
// point (a term the block path does not take, milliseconds a value), a batch
// holds no more points than the curve's block of samples (SampleBlock), as
// a step must stay short. values(xs, ys, ok) gives the values of a batch,
// ok[k] = 0 where there is none.
template <class Real>
class TopSearch {
public:
  // The sample (x, f = |y|) and its neighbours, lower.
  TopSearch(Real xl, Real fl, Real x, Real f, Real xr, Real fr)
      : x_(x), a_(xl), fa_(fl), c_(x), fc_(f), b_(xr), fb_(fr) {
    low_[0] = std::min(fl, fr);
  }
  // One halving (two values): the sides of the pole once they are known,
  // kPoleUnknown while the search goes on.
  // `ahead`: how many halvings a batch serves (1 … kAhead).
  template <class Values>
  std::uint8_t halve(const Values& values, int ahead) {
    if (n_ == kHalvings) return verdict();
    const Real d1 = middle(a_, c_), d2 = middle(c_, b_);
    if (!(d1 > a_ && d1 < c_ && d2 > c_ && d2 < b_)) return verdict();  // no number left between them
    Real f1 = 0, f2 = 0;
    if (!height(values, ahead, d1, f1)) return side(d1, d1);
    if (!height(values, ahead, d2, f2)) return side(d2, d2);
    if (f1 > fc_ && f1 >= f2) {
      b_ = c_, fb_ = fc_, c_ = d1, fc_ = f1;
    } else if (f2 > fc_) {
      a_ = c_, fa_ = fc_, c_ = d2, fc_ = f2;
    } else if (fc_ > f1 && fc_ > f2) {
      a_ = d1, fa_ = f1, b_ = d2, fb_ = f2;
    } else {
      return kNoPole;  // a flat top
    }
    const int n = ++n_;
    low_[n] = std::min(fa_, fb_);
    // Growth that fades faster than at a cusp: a top of finite height.
    if (n >= 6 && std::ldexp(double(low_[n] - low_[n - 3]), n - 3) < double(low_[n] - low_[0])) return kNoPole;
    return kPoleUnknown;
  }

private:
  static constexpr int kHalvings = 40;

public:
  // 2 + 4 + … + 32 points: one block of the evaluator.
  static constexpr int kAhead = 5;
  static_assert((std::size_t(2) << kAhead) - 2 <= FormulaBlockLanes);
  // The halvings a batch of at most `points` values serves (one at least).
  static int aheadFor(std::size_t points) {
    int ahead = 1;
    while (ahead < kAhead && (std::size_t(4) << ahead) - 2 <= points) ++ahead;
    return ahead;
  }

private:
  static Real middle(Real lo, Real hi) { return lo + (hi - lo) / 2; }
  struct Known {
    Real x, y;
    std::uint8_t ok;
  };
  template <class Values>
  bool height(const Values& values, int ahead, Real at, Real& h) {
    const Known* k = find(at);
    if (!k) {
      aheadOf(values, ahead);
      k = find(at);
    }
    if (!k || !k->ok || !std::isfinite(double(k->y))) return false;
    h = std::fabs(k->y);
    return true;
  }
  const Known* find(Real x) const {
    for (const Known& k : known_)
      if (k.x == x) return &k;
    return nullptr;
  }
  // Every bracket a halving leaves is three neighbours of the points got by
  // halving every gap of a_ < c_ < b_ once more, and it asks for the two
  // midpoints between them: the points of the next `ahead` halvings, made
  // as the halvings make them.
  template <class Values>
  void aheadOf(const Values& values, int ahead) {
    std::vector<Real> grid{a_, c_, b_}, finer, fresh;
    for (int d = 0; d < ahead; ++d) {
      finer.clear();
      for (std::size_t k = 0; k + 1 < grid.size(); ++k) {
        finer.push_back(grid[k]);
        const Real m = middle(grid[k], grid[k + 1]);
        if (m > grid[k] && m < grid[k + 1]) finer.push_back(m), fresh.push_back(m);
      }
      finer.push_back(grid.back());
      grid.swap(finer);
    }
    std::vector<Real> ys(fresh.size());
    std::vector<std::uint8_t> ok(fresh.size());
    values(std::span<const Real>(fresh), std::span<Real>(ys), std::span<std::uint8_t>(ok));
    known_.clear();
    for (std::size_t k = 0; k < fresh.size(); ++k) known_.push_back({fresh[k], ys[k], ok[k]});
  }
  std::uint8_t side(Real from, Real to) const {
    return to <= x_ ? kPoleLeft : from >= x_ ? kPoleRight : kPoleLeft | kPoleRight;
  }
  // After the last halving: a pole when the growth did not slow down.
  std::uint8_t verdict() const {
    const int n = n_;
    if (n < 6 || low_[n] - low_[n / 2] < (low_[n / 2] - low_[0]) / 2) return kNoPole;
    return side(a_, b_);
  }
  Real x_, a_, fa_, c_, fc_, b_, fb_;
  Real low_[kHalvings + 1] = {};
  int n_ = 0;
  std::vector<Known> known_;  // the values evaluated ahead
};

// The poles at the tops of |y| among samples, each looked at once: sample j
// with a value, standing above both neighbours (which have values); and the
// poles at a change of sign between two samples. A search takes a value (a
// top's halving a batch) at a time while its step has time, and at least
// one in each step (StepBudget), so that every step gets on however long a
// value takes.
template <class Real>
class TopPoles {
public:
  explicit TopPoles(std::size_t samples) : sides_(samples, kPoleUnknown) {}
  // The sides of a pole beside sample j, searched while the step's budget
  // lets it, in batches of at most `batch` values: kPoleUnknown when the
  // search has to go on later. ys and errs: the samples known so far.
  template <class Values>
  std::uint8_t at(std::span<const Real> xs, std::span<const Real> ys, std::span<const std::int32_t> errs,
                  std::size_t j, const Values& values, StepBudget& budget, std::size_t batch) {
    using std::fabs;
    if (j == 0 || j + 1 >= ys.size()) return kNoPole;
    std::uint8_t& s = sides_[j];
    if (s != kPoleUnknown) return s;
    if (!search_ || searched_ != j) {
      const bool top = errs[j - 1] == 0 && errs[j] == 0 && errs[j + 1] == 0 && fabs(ys[j - 1]) < fabs(ys[j]) &&
                       fabs(ys[j + 1]) < fabs(ys[j]);
      if (!top) return s = kNoPole;
      search_.emplace(xs[j - 1], fabs(ys[j - 1]), xs[j], fabs(ys[j]), xs[j + 1], fabs(ys[j + 1]));
      searched_ = j;
    }
    const int ahead = TopSearch<Real>::aheadFor(batch);
    while (s == kPoleUnknown && budget.mayTakeValues()) s = search_->halve(values, ahead);
    if (s != kPoleUnknown) search_.reset();
    return s;
  }
  // Whether a pole lies between samples p and p + 1, which have values:
  // where the sign changes, or beside a top of |y| at either. Empty when a
  // search has to go on later.
  // value(x, y) one value (false where there is none), values a batch
  // (TopSearch).
  template <class Value, class Values>
  std::optional<bool> between(std::span<const Real> xs, std::span<const Real> ys, std::span<const std::int32_t> errs,
                              std::size_t p, const Value& value, const Values& values, StepBudget& budget,
                              std::size_t batch) {
    const std::uint8_t left = at(xs, ys, errs, p, values, budget, batch);
    if (left == kPoleUnknown) return std::nullopt;
    const std::uint8_t right = at(xs, ys, errs, p + 1, values, budget, batch);
    if (right == kPoleUnknown) return std::nullopt;
    if ((left & kPoleRight) || (right & kPoleLeft)) return true;
    if (!sign_ || signAt_ != p) {
      if (!SignSearch<Real>::needed(ys[p], ys[p + 1])) return false;
      sign_.emplace(xs[p], ys[p], xs[p + 1], ys[p + 1]);
      signAt_ = p;
    }
    std::optional<bool> pole;
    while (!pole && budget.mayTakeValues()) pole = sign_->halve(value);
    if (pole) sign_.reset();
    return pole;
  }

private:
  std::vector<std::uint8_t> sides_;
  std::optional<TopSearch<Real>> search_;
  std::size_t searched_ = 0;
  std::optional<SignSearch<Real>> sign_;
  std::size_t signAt_ = 0;
};

// A curve's branches drawn into a pole up to the edge of the view. Between
// two samples the line is broken where a pole lies (or where one of them has
// no value), so each branch would end at its last sample, inside the view:
// ln|x| would look like a "V". The walk narrows the gap around the pole and
// draws each branch on to the points it finds on its own side, until the
// branch has left the view (|y| beyond its edge) or no number is left
// between the points. Only points known to lie on one side of the pole are
// joined:
// - towards a point without a value (the term is undefined there), halving
//   the gap: a midpoint with a value whose |y| grows on the branch's side;
// - across a change of sign, halving towards it: each half keeps its sign;
// - at a pole whose sides have one sign (ln|x|, 1/x²), a bracket a < c < b
//   around the highest |y| found: a and b move towards the top from their
//   sides, so each stays on its side of the pole.
// Where |y| stops growing the walk ends: no pole there, nothing is added.
// A long term takes milliseconds a value: the walk takes them while the
// step's budget lets it (StepBudget) and goes on in the next step.
template <class Real>
class BranchWalk {
public:
  struct Point {
    Real x, y;
  };
  using Line = std::function<void(Real, Real, Real, Real)>;
  // A branch at `from` (which has a value) towards `to` (which has none).
  static BranchWalk toUndefined(Point from, Real to, double yLo, double yHi) {
    BranchWalk w(yLo, yHi);
    w.mode_ = Mode::Undefined;
    w.a_ = from, w.b_ = {to, 0};
    w.leftDone_ = w.beyond(from.y);
    return w;
  }
  // Both branches of a pole between two samples that have values.
  static BranchWalk pole(Point left, Point right, double yLo, double yHi) {
    BranchWalk w(yLo, yHi);
    w.mode_ = (left.y < 0) != (right.y < 0) ? Mode::SignChange : Mode::FindTop;
    w.a_ = left, w.b_ = right;
    w.leftDone_ = w.beyond(left.y), w.rightDone_ = w.beyond(right.y);
    return w;
  }
  // One narrowing (one value, or one batch of two); true when the walk is
  // over. value and values as TopPoles takes them.
  template <class Value, class Values>
  bool step(const Value& value, const Values& values, const Line& line) {
    if (++steps_ > kMaxSteps) return true;
    switch (mode_) {
      case Mode::Undefined: return undefinedStep(value, line);
      case Mode::SignChange: return signStep(value, line);
      case Mode::FindTop: return findTopStep(value);
      case Mode::Top: return topStep(values, line);
    }
    return true;
  }

private:
  enum class Mode { Undefined, SignChange, FindTop, Top };
  static constexpr int kMaxSteps = 20000;
  BranchWalk(double yLo, double yHi) : yLo_(yLo), yHi_(yHi) {}
  bool beyond(Real y) const { return double(y) <= yLo_ || double(y) >= yHi_; }
  static bool between(Real m, Real lo, Real hi) { return lo < hi ? (m > lo && m < hi) : (m > hi && m < lo); }
  template <class Value>
  static bool at(const Value& value, Real x, Real& y) {
    return value(x, y) && std::isfinite(double(y));
  }
  static bool sameSide(Real y, Real ref) { return (y < 0) == (ref < 0) && y != 0; }

  // a_ the branch's end, b_.x the point without a value.
  template <class Value>
  bool undefinedStep(const Value& value, const Line& line) {
    if (leftDone_) return true;
    const Real m = a_.x + (b_.x - a_.x) / 2;
    if (!between(m, a_.x, b_.x)) return true;
    Real y = 0;
    if (!at(value, m, y)) {
      b_.x = m;
      return false;
    }
    using std::fabs;
    if (!sameSide(y, a_.y) || !(fabs(y) > fabs(a_.y))) return true;  // no pole: the values do not grow
    line(a_.x, a_.y, m, y);
    a_ = {m, y};
    return leftDone_ = beyond(y);
  }
  // The midpoint of [a_, b_] with its value, for the steps that halve the
  // gap; nothing where no number is left between them (`over`: the walk
  // ends) or where the midpoint has no value (the pole itself: each side
  // then walks towards it on its own).
  template <class Value>
  std::optional<Point> halveGap(const Value& value, bool& over) {
    const Real m = a_.x + (b_.x - a_.x) / 2;
    over = !between(m, a_.x, b_.x);
    if (over) return std::nullopt;
    Real y = 0;
    if (at(value, m, y)) return Point{m, y};
    split(m);
    return std::nullopt;
  }
  // a_ left of the sign change, b_ right of it.
  template <class Value>
  bool signStep(const Value& value, const Line& line) {
    using std::fabs;
    if (leftDone_ && rightDone_) return true;
    bool over = false;
    const std::optional<Point> mid = halveGap(value, over);
    if (!mid) return over;
    const Real m = mid->x, y = mid->y;
    Point& end = sameSide(y, a_.y) ? a_ : b_;
    bool& done = &end == &a_ ? leftDone_ : rightDone_;
    if (!sameSide(y, end.y) || !(fabs(y) > fabs(end.y))) return true;
    if (!done) line(end.x, end.y, m, y);
    end = {m, y};
    if (beyond(y)) done = true;
    return false;
  }
  // Narrows [a_, b_] until a midpoint stands above both ends: the top then
  // lies in the bracket, and a_ and b_ keep to their sides of it.
  template <class Value>
  bool findTopStep(const Value& value) {
    using std::fabs;
    bool over = false;
    const std::optional<Point> mid = halveGap(value, over);
    if (!mid) return over;
    const Real m = mid->x, y = mid->y;
    if (!sameSide(y, a_.y)) {
      mode_ = Mode::SignChange;
      return false;
    }
    if (fabs(y) > fabs(a_.y) && fabs(y) > fabs(b_.y)) {
      c_ = {m, y};
      mode_ = Mode::Top;
      return false;
    }
    // Undecided: no line is drawn until the top is bracketed.
    (fabs(a_.y) > fabs(b_.y) ? b_ : a_) = {m, y};
    return false;
  }
  template <class Values>
  bool topStep(const Values& values, const Line& line) {
    using std::fabs;
    if (leftDone_ && rightDone_) return true;
    const Real d1 = a_.x + (c_.x - a_.x) / 2, d2 = c_.x + (b_.x - c_.x) / 2;
    if (!between(d1, a_.x, c_.x) || !between(d2, c_.x, b_.x)) return true;
    // Both midpoints in one batch (one block of the evaluator).
    const Real xs[2] = {d1, d2};
    Real ys[2] = {0, 0};
    std::uint8_t ok[2] = {0, 0};
    values(std::span<const Real>(xs), std::span<Real>(ys), std::span<std::uint8_t>(ok));
    const Real y1 = ys[0], y2 = ys[1];
    if (!ok[0] || !ok[1] || !std::isfinite(double(y1)) || !std::isfinite(double(y2)) || !sameSide(y1, c_.y) ||
        !sameSide(y2, c_.y))
      return true;
    const Point p1{d1, y1}, p2{d2, y2};
    if (fabs(y1) > fabs(c_.y) && fabs(y1) >= fabs(y2)) {
      // The top lies left of c: d2 and c are on the right branch.
      moveRightTo(p2, line);
      moveRightTo(c_, line);
      c_ = p1;
    } else if (fabs(y2) > fabs(c_.y)) {
      moveLeft(p1, line);
      moveLeft(c_, line);
      c_ = p2;
    } else if (fabs(c_.y) > fabs(y1) && fabs(c_.y) > fabs(y2)) {
      moveLeft(p1, line);
      moveRightTo(p2, line);
    } else {
      return true;  // a flat top: no pole
    }
    return false;
  }
  // The left branch on to p.
  void moveLeft(Point p, const Line& line) {
    if (!sameSide(p.y, a_.y) || !(std::fabs(p.y) > std::fabs(a_.y))) return;
    if (!leftDone_) line(a_.x, a_.y, p.x, p.y);
    a_ = p;
    if (beyond(p.y)) leftDone_ = true;
  }
  void moveRightTo(Point p, const Line& line) {
    if (!sameSide(p.y, b_.y) || !(std::fabs(p.y) > std::fabs(b_.y))) return;
    if (!rightDone_) line(b_.x, b_.y, p.x, p.y);
    b_ = p;
    if (beyond(p.y)) rightDone_ = true;
  }
  // A point without a value between the ends: each branch walks towards it.
  void split(Real m) {
    mode_ = Mode::Undefined;
    pending_ = b_;
    pendingDone_ = rightDone_;
    b_ = {m, 0};
    splitAt_ = m;
    split_ = true;
  }

public:
  // After the left walk towards a point without a value, the right one.
  bool nextWalk() {
    if (!split_) return false;
    split_ = false;
    a_ = pending_;
    b_ = {splitAt_, 0};
    leftDone_ = pendingDone_;
    mode_ = Mode::Undefined;
    return true;
  }

private:
  Mode mode_ = Mode::Undefined;
  Point a_{0, 0}, b_{0, 0}, c_{0, 0}, pending_{0, 0};
  bool leftDone_ = false, rightDone_ = false, pendingDone_ = false, split_ = false;
  Real splitAt_ = 0;
  double yLo_, yHi_;
  int steps_ = 0;
};

}  // namespace

// ----- set-up ---------------------------------------------------------------

namespace {
// Equal scales about the range's centre: the span across the plot's shorter
// side is kept and the other follows from the plot's size, or (widen) the
// span that would shrink grows instead, so every point of the range stays
// in view.
void equalScales(TVIrada& chart, bool widen) {
  const Visible v = visible(chart);
  chart.SetRange(1, v.xLo, v.yLo, v.xHi, v.yHi);
  const double W = chart.width() - chart.MarginLeft() - chart.MarginRight();
  const double H = chart.height() - chart.MarginTop() - chart.MarginBottom();
  double hx = v.sx() / 2, hy = v.sy() / 2;
  if (W > 0 && H > 0) {
    const bool keepX = widen ? hx / W > hy / H : H > W;
    if (keepX)
      hy = hx * H / W;
    else
      hx = hy * W / H;
  }
  chart.SetRange(1, v.cx() - hx, v.cy() - hy, v.cx() + hx, v.cy() + hy);
  chart.setMouseAction(TMouseActMode::maPan);
}
}  // namespace

void SetAspect11(TVIrada& chart) { equalScales(chart, false); }

void WidenToAspect11(TVIrada& chart) { equalScales(chart, true); }

void SetGridStyle(TVIrada& chart) {
  switch (shellState().ChartGridOption) {
    case 0: chart.setGridStyle(GridStyleType::gsNone); break;
    case 1: chart.setGridStyle(GridStyleType::gsPoints); break;
    case 2: chart.setGridStyle(GridStyleType::gsDotLines); break;
    case 3: chart.setGridStyle(GridStyleType::gsLines); break;
    default: break;
  }
  if (shellState().ChartGridAuto) {
    chart.setGridDx(0);
    chart.setGridDy(0);
  }
}

void WidenRange(Extended& xmin, Extended& xmax, Extended& ymin, Extended& ymax) {
  xmin = std::min<Extended>(-5, xmin);
  xmax = std::max<Extended>(5, xmax);
  ymin = std::min<Extended>(-4, ymin);
  ymax = std::max<Extended>(4, ymax);
}

void DrawAxes(TVIrada& chart) {
  if (chart.ChartFrameColor() != chart.ChartColor()) {
    const StyleGuard pen(chart, chart.ChartFrameColor(), 1);
    chart.Line(-kFar, 0, kFar, 0);
    chart.Line(0, -kFar, 0, kFar);
  }
  // What follows the axes draws at width 1 unless it sets its own.
  chart.setLineWidth(1);
}

void SetDefaultChartColors(TVIrada& chart) {
  chart.setGridColor(clSilver);
  chart.setChartColor(clWhite);
  chart.setWindColor(clBtnFace);
  chart.setChartFrameColor(clBlack);
  chart.setFontColor(clBlack);
}

// ----- lines and figures ----------------------------------------------------

void DrawVLine(TVIrada& chart, TColor color, int width, Extended x) {
  withPen(chart, color, width, [&] { line(chart, x, -kFar, x, kFar); });
}

void DrawLineABC(TVIrada& chart, TColor color, int width, Extended a, Extended b, Extended c) {
  withPen(chart, color, width, [&] {
    if (a == 0 && b == 0) return;  // no line
    const Visible v = visible(chart);
    if (std::fabs(b) <= std::fabs(a)) {
      const Extended y1 = v.cy() - 2 * v.sy(), y2 = v.cy() + 2 * v.sy();
      line(chart, (c - b * y1) / a, y1, (c - b * y2) / a, y2);
    } else {
      const Extended x1 = v.cx() - 2 * v.sx(), x2 = v.cx() + 2 * v.sx();
      line(chart, x1, (c - a * x1) / b, x2, (c - a * x2) / b);
    }
  });
}

void DrawLineDrei(TVIrada& chart, const TDrei& l, TColor color, int width) {
  DrawLineABC(chart, color, width, l.a, l.b, l.c);
}

void DrawLineOfRecord(TVIrada& chart, const TVec3& v, TColor color, int width) {
  DrawLineABC(chart, color, width, v.x, v.y, v.z);
}

void DrawLineThrough(TVIrada& chart, const TVec2& p, const TVec2& q, TColor color, int width) {
  withPen(chart, color, width, [&] {
    const Visible v = visible(chart);
    if (p.x == q.x) line(chart, p.x, v.yLo, q.x, v.yHi);
    if (p.y == q.y) line(chart, v.xLo, p.y, v.xHi, q.y);
    if (p.x != q.x && p.y != q.y) {
      const Extended m = (q.y - p.y) / (q.x - p.x);
      line(chart, p.x + (v.yLo - p.y) / m, v.yLo, p.x + (v.yHi - p.y) / m, v.yHi);
    }
  });
}

void DrawSegment(TVIrada& chart, const TVec2& p, const TVec2& q, TColor color, int width) {
  if (width < 1) return;
  chart.setDataColor(color);
  chart.setLineWidth(width);
  chart.MoveTo(double(p.x), double(p.y));
  chart.DrawTo(double(q.x), double(q.y));
}

void DrawRay(TVIrada& chart, const TVec2& p, const TVec2& q, TColor color, int width) {
  withPen(chart, color, width, [&] {
    if (p.x == q.x && p.y == q.y) return;  // no direction
    const Visible v = visible(chart);
    const Extended a = q.y - p.y, b = p.x - q.x, c = a * q.x + b * q.y;
    Extended ex, ey;
    if (std::fabs(b) <= std::fabs(a)) {
      ey = q.y > p.y ? v.cy() + 2 * v.sy() : v.cy() - 2 * v.sy();
      ex = (c - b * ey) / a;
    } else {
      ex = q.x > p.x ? v.cx() + 2 * v.sx() : v.cx() - 2 * v.sx();
      ey = (c - a * ex) / b;
    }
    chart.MoveTo(double(p.x), double(p.y));
    chart.DrawTo(double(ex), double(ey));
  });
}

void DrawTriangle(TVIrada& chart, const TVec2& a, const TVec2& b, const TVec2& c, TColor color, int width) {
  withPen(chart, color, width, [&] {
    const bool log = chart.Layers().X(1).Logarithmic() || chart.Layers().Y(1).Logarithmic();
    for (auto [s, e] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      if (!log) {
        line(chart, s.x, s.y, e.x, e.y);
        continue;
      }
      // On a logarithmic axis a side is a curve of the picture.
      chart.MoveTo(double(s.x), double(s.y));
      for (int k = 1; k <= 100; ++k)
        chart.DrawTo(double(s.x + k / 100.0L * (e.x - s.x)), double(s.y + k / 100.0L * (e.y - s.y)));
    }
  });
}

namespace {
// The chords of an arc from a1 to a2 degrees, each end computed from its
// index. Their number follows the radius in device pixels (ArcPieces), so a
// zoomed-in circle stays round; far in, where that takes many chords, only
// those near the visible range are drawn.
void arc(TVIrada& chart, const TVec2& m, Extended r, Extended a1, Extended a2) {
  const double span = std::fabs(double(a2 - a1));
  const int pieces = ArcPieces(chart, double(r), span);
  const bool clip = pieces > kArcPiecesDrawnWhole;
  const Visible v = visible(chart);
  // A chord reaches no farther than its length from its start.
  const double reach = 2 * std::fabs(double(r)) * std::sin(std::min(std::numbers::pi / 2, deg(span) / pieces / 2));
  auto near = [&](Extended x, Extended y) {
    return double(x) >= v.xLo - reach && double(x) <= v.xHi + reach && double(y) >= v.yLo - reach &&
           double(y) <= v.yHi + reach;
  };
  Extended px = m.x + r * std::cos(deg(a1)), py = m.y + r * std::sin(deg(a1));
  for (int k = 1; k <= pieces; ++k) {
    const Extended t = a1 + (a2 - a1) * k / pieces;
    const Extended qx = m.x + r * std::cos(deg(t)), qy = m.y + r * std::sin(deg(t));
    if (!clip || near(px, py)) line(chart, px, py, qx, qy);
    px = qx, py = qy;
  }
}
}  // namespace

int ArcPieces(TVIrada& chart, double r, double degrees) {
  const TChartLayers::PixelMap map = chart.Layers().PixelMapOf(1);
  // The larger scale, so that unequal scales are served along the long axis.
  double perUnit = std::max(std::fabs(map.kx), std::fabs(map.ky));
  if (map.logX || map.logY) perUnit = 0;
  // The printed page has more pixels to the chart's pixel than the screen,
  // at the scale the chart is printed with: a chart wider or taller than
  // the page's room is printed smaller (at a large zoom, at a quarter of the
  // print scale), and more chords than that printout shows would only cost
  // time in every drawing, snapshot and printout.
  const double printed = PrintedPictureScale(ShellPrinter(), PrintedChartLeft, chart.size());
  const double device = std::max(1.0, printed * PrintResolution / 96.0);
  const double radius = std::fabs(r) * perUnit * device;
  const double turn = std::isfinite(degrees) ? std::max(0.0, degrees / 360) : 0.0;
  const double most = kArcPiecesMax;
  // At least a piece per 10 degrees, as a small circle always had.
  const double least = std::clamp(std::ceil(36 * turn), 1.0, most);
  double needed = most;
  if (!(radius > 0.5)) return int(least);
  if (std::isfinite(radius)) {
    // A chord of angle theta lies R (1 - cos(theta/2)) from the arc at most.
    const double theta = 2 * std::acos(1 - 0.5 / radius);
    if (theta > 0) needed = std::ceil(2 * std::numbers::pi * turn / theta);
  }
  return int(std::clamp(needed, least, most));
}

void DrawCircle(TVIrada& chart, const TVec2& m, TColor color, Extended r, int width) {
  withPen(chart, color, width, [&] { arc(chart, m, r, 0, 360); });
}

void DrawArc(TVIrada& chart, const TVec2& m, TColor color, Extended r, Extended alpha, int width) {
  withPen(chart, color, width, [&] {
    if (alpha <= 0) {
      // One segment, as a non-positive angle always gave.
      line(chart, m.x + r, m.y, m.x + r * std::cos(deg(alpha / 360)), m.y + r * std::sin(deg(alpha / 360)));
      return;
    }
    arc(chart, m, r, 0, alpha);
  });
}

void DrawArcBetween(TVIrada& chart, const TVec2& m, TColor color, Extended r, Extended alpha1, Extended alpha2,
                    int width) {
  withPen(chart, color, width, [&] {
    if (alpha2 < alpha1) std::swap(alpha1, alpha2);
    arc(chart, m, r, alpha1, alpha2);
  });
}

void DrawChord(TVIrada& chart, const TVec2& m, TColor color, Extended r, Extended alpha, int width) {
  withPen(chart, color, width,
          [&] { line(chart, m.x + r, m.y, m.x + r * std::cos(deg(alpha)), m.y + r * std::sin(deg(alpha))); });
}

// ----- curves ---------------------------------------------------------------

void SampleTerm(const std::u16string& term, std::span<const double> xs, std::span<double> ys,
                std::span<std::int32_t> errs, const FormulaContext& context) {
  // Curves are only drawn: the double-precision block path is exact enough
  // for pixels and several times faster than point-by-point evaluation.
  EvaluateFormulaBlockDouble(term, xs.data(), xs.size(), ys.data(), errs.data(), context);
}

void SampleTerm(const std::u16string& term, std::span<const Extended> xs, std::span<Extended> ys,
                std::span<std::int32_t> errs, const FormulaContext& context) {
  std::vector<double> x(xs.begin(), xs.end()), y(xs.size());
  SampleTerm(term, x, y, errs, context);
  for (std::size_t i = 0; i < xs.size(); ++i) ys[i] = y[i];
}

void PlotPolynomial(const TPoly& p, TVIrada& chart, TColor color, int width) {
  withPen(chart, color, width, [&] {
    const Visible v = visible(chart);
    const std::vector<Extended> xs = samplesOf(v.xLo, v.xHi, long(plotWidth(chart)) * 8);
    std::vector<Extended> ys(xs.size());
    const RealPoly rp = PolyReal(p);
    for (std::size_t i = 0; i < xs.size(); ++i) ys[i] = PolyValue(rp, xs[i]);
    const std::vector<std::int32_t> errs(xs.size(), 0);
    joinDefined(chart, xs, ys, errs);
  });
}

void PlotRational(const TPoly& num, const TPoly& den, std::span<const Extended> poles, TVIrada& chart, TColor color,
                  int width) {
  const RealPoly rnum = PolyReal(num), rden = PolyReal(den);
  withPen(chart, color, width, [&] {
    const Visible v = visible(chart);
    const int wp = plotWidth(chart);
    if (wp < 1) return;
    const Extended step = Extended(v.xHi - v.xLo) / (Extended(wp) * 12);
    std::vector<Extended> ends{Extended(v.xLo)};
    for (Extended p : poles)
      if (p > v.xLo && p < v.xHi && p > ends.back()) ends.push_back(p);
    ends.push_back(v.xHi);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
      const Extended a = ends[i], b = ends[i + 1];
      bool havePrev = false;
      Extended px = 0, py = 0;
      for (long j = 1;; ++j) {
        const Extended x = a + step * j;
        if (!(x < b)) break;
        bool ok = false;
        const Extended y = RatFuncValue(rnum, rden, ok, x);
        if (!ok || !std::isfinite(double(y))) {
          havePrev = false;
          continue;
        }
        if (havePrev) line(chart, px, py, x, y);
        px = x, py = y, havePrev = true;
      }
    }
  });
}

namespace {

// How many samples a curve's step takes. A call of sample() costs a part of
// its own (a call of the block evaluator costs about as much for one sample
// as for all its lanes, FormulaBlockLanes) and a part per sample (a term
// evaluated point by point: far from the origin, where every lane is
// decided exactly, or with int and sgn; a derivative). The cheapest call so
// far stands for the first part, the last call's excess over it for the
// second, and the next block is as many samples as take the larger of 5 ms
// and one and a half times the cheapest call: at most twice the last block
// (so that a step is never much longer than the one before) and 4096, one
// at least. A short term is so sampled thousands at a time, a long one in
// blocks that cost little more than one sample, one that costs by the
// sample a few at a time. The values and the lines do not depend on the
// block size.
class SampleBlock {
public:
  std::size_t samples() const { return block_; }
  // After a call of n samples that took `took`.
  void took(std::size_t n, std::chrono::steady_clock::duration took) {
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    least_ = std::min(least_, ms);
    if (n != block_) return;  // the last, shorter block
    const double budget = std::max(5.0, 1.5 * least_);
    const double perSample = (ms - least_) / double(n);
    const double fit = perSample > 0 ? (budget - least_) / perSample : double(kMost);
    block_ = std::clamp<std::size_t>(fit < double(kMost) ? std::size_t(fit) : kMost, 1, std::min(2 * n, kMost));
  }

private:
  static constexpr std::size_t kMost = 4096;
  std::size_t block_ = 1;
  double least_ = std::numeric_limits<double>::infinity();  // ms of the cheapest call
};

// A curve a block of samples at a time, each block joined to the one before
// and drawn as it comes (SampleBlock: as many samples as keep a step short).
template <class Real>
class CurvePlotRun : public Stepper {
public:
  bool step() override {
    if (!chart_) return false;
    // A step takes values for about this long (its first value always): a
    // pole search with a long term, and the lines after it, go on in the
    // next step.
    budget_.start(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
    // Lines a pole search held back come first, then the next block.
    if (drawn_ < drawable()) {
      const bool done = drawLines();
      if (live_) chart_->ShowGrafNewOnly();
      if (!done) return true;
      if (budget_.over()) return next_ < xs_.size();
    }
    if (next_ >= xs_.size()) return false;
    const std::size_t n = std::min(block_.samples(), xs_.size() - next_);
    const auto sampling = std::chrono::steady_clock::now();
    sample(next_, n);
    block_.took(n, std::chrono::steady_clock::now() - sampling);
    next_ += n;
    budget_.tookValues();
    drawLines();
    if (live_) chart_->ShowGrafNewOnly();
    return next_ < xs_.size() || drawn_ < drawable();
  }
  void finish(End, int) override {}

protected:
  CurvePlotRun(TVIrada& chart, TColor color, int width, bool live, std::vector<Real> xs)
      : xs_(std::move(xs)), ys_(xs_.size()), errs_(xs_.size()), chart_(&chart), color_(color), width_(width),
        live_(live) {}
  // The values and error codes of samples from … from + n − 1.
  virtual void sample(std::size_t from, std::size_t n) = 0;
  // The value at one x between samples (false where there is none).
  virtual bool valueAt(Real x, Real& y) = 0;
  // The values at several (ok[k] = 0 where there is none): a term's in one
  // block of the evaluator.
  virtual void valuesAt(std::span<const Real> x, std::span<Real> y, std::span<std::uint8_t> ok) {
    for (std::size_t k = 0; k < x.size(); ++k) ok[k] = valueAt(x[k], y[k]);
  }
  // Whether a pole lies between samples p and i, where the line is broken
  // (the samples around them are known); empty when a search for it has to
  // go on in the next step.
  virtual std::optional<bool> poleBetween(std::size_t p, std::size_t i) {
    if (i == p) return false;
    return tops_.between(xs_, std::span<const Real>(ys_).first(next_),
                         std::span<const std::int32_t>(errs_).first(next_), p, value(), values(), budget_,
                         block_.samples());
  }
  // Where the samples are drawn across: at their own x, or where a
  // parametric curve's x(k) puts them.
  virtual const std::vector<Real>& drawnXs() const { return xs_; }
  Real drawnX(std::size_t i) const { return drawnXs()[i]; }
  // Whether poleBetween looks for poles at all (not between the points of a
  // parametric curve).
  virtual bool searchesPoles() const { return true; }

  std::vector<Real> xs_, ys_;
  std::vector<std::int32_t> errs_;
  // A term's curve starts with a line of length 0 at its first sample.
  bool joinFirst_ = true;
  // The chart drawn on (null once it is gone), and the pen.
  TVIrada* chart() const { return chart_; }
  TColor color() const { return color_; }
  int width() const { return width_; }

private:
  QPointer<TVIrada> chart_;
  TColor color_;
  int width_;
  bool live_;
  std::size_t next_ = 0;
  SampleBlock block_;
  StepBudget budget_;
  // valueAt and valuesAt as the searches take them.
  auto value() {
    return [this](Real x, Real& y) { return valueAt(x, y); };
  }
  auto values() {
    return [this](std::span<const Real> x, std::span<Real> y, std::span<std::uint8_t> ok) { valuesAt(x, y, ok); };
  }
  // The samples whose line in can be drawn: each once the sample after it
  // is known too, as a pole shows in the samples around the pair.
  std::size_t drawable() const { return next_ < xs_.size() ? (next_ > 0 ? next_ - 1 : 0) : next_; }
  // The lines between neighbouring defined samples (the very first has
  // length 0) up to the drawable ones; false when a pole search or a walk
  // into a pole stopped at the step's deadline.
  bool drawLines() {
    StyleGuard g(*chart_, color_, width_);
    if (drawn_ == 0 && !joinFirst_) drawn_ = 1;
    const std::size_t upTo = drawable();
    while (drawn_ < upTo) {
      if (!walk_) {
        // Most pairs are plainly joined: they go in at once.
        const std::size_t plain = plainUpTo(drawn_, upTo);
        if (plain > drawn_) {
          join(drawn_, plain);
          drawn_ = plain;
          continue;
        }
        const std::size_t i = drawn_, p = i > 0 ? i - 1 : 0;
        using Walk = BranchWalk<Real>;
        if (errs_[p] != 0 || errs_[i] != 0) {
          // A branch that ends beside a point without a value may run into
          // a pole there (ln|x| at 0).
          if (i == p || !walksIntoPoles() || (errs_[p] != 0) == (errs_[i] != 0)) {
            ++drawn_;
            continue;
          }
          const Visible v = visible(*chart_);
          walk_ = errs_[p] == 0 ? Walk::toUndefined({xs_[p], ys_[p]}, xs_[i], v.yLo, v.yHi)
                                : Walk::toUndefined({xs_[i], ys_[i]}, xs_[p], v.yLo, v.yHi);
        } else {
          const std::optional<bool> pole = poleBetween(p, i);
          if (!pole) return false;
          if (!*pole) {
            chart_->Line(double(drawnX(p)), double(ys_[p]), double(drawnX(i)), double(ys_[i]));
            ++drawn_;
            continue;
          }
          if (!walksIntoPoles()) {
            ++drawn_;
            continue;
          }
          const Visible v = visible(*chart_);
          walk_ = Walk::pole({xs_[p], ys_[p]}, {xs_[i], ys_[i]}, v.yLo, v.yHi);
        }
      }
      if (!walkOn()) return false;
      ++drawn_;
    }
    return true;
  }
  // The first sample from `from` on (below upTo) whose line in is not plainly
  // drawn: one of the pair has no value, or a pole may lie between them (the
  // sign changes, or |y| has a top at either of them: what poleBetween
  // searches). Sample 0's line of length 0 is plain where it has a value.
  std::size_t plainUpTo(std::size_t from, std::size_t upTo) const {
    const bool poles = searchesPoles();
    using std::fabs;
    // A top of |y| at j among the samples known so far (TopPoles); j has a
    // value.
    const auto top = [this](std::size_t j) {
      return j > 0 && j + 1 < next_ && errs_[j - 1] == 0 && errs_[j + 1] == 0 && fabs(ys_[j - 1]) < fabs(ys_[j]) &&
             fabs(ys_[j + 1]) < fabs(ys_[j]);
    };
    std::size_t i = from;
    if (i == 0) {
      if (errs_[0] != 0) return 0;
      i = 1;
    }
    if (i >= upTo || errs_[i - 1] != 0 || (poles && top(i - 1))) return i;
    // Sample i − 1 has a value and no top: so has each i passed.
    for (; i < upTo; ++i) {
      if (errs_[i] != 0) break;
      if (poles && ((ys_[i - 1] < 0 && ys_[i] > 0) || (ys_[i - 1] > 0 && ys_[i] < 0) || top(i))) break;
    }
    return i;
  }
  // The lines into samples from … upTo − 1, each from the sample before
  // (sample 0's of length 0), all plainly drawn.
  void join(std::size_t from, std::size_t upTo) {
    const std::vector<Real>& xs = drawnXs();
    const std::size_t first = from > 0 ? from - 1 : 0;
    if (from == 0) chart_->Line(double(xs[0]), double(ys_[0]), double(xs[0]), double(ys_[0]));
    if (upTo - first < 2) return;
    if constexpr (std::is_same_v<Real, double>) {
      chart_->Lines(std::span<const double>(xs).subspan(first, upTo - first),
                    std::span<const double>(ys_).subspan(first, upTo - first));
    } else {
      lineXs_.assign(xs.begin() + std::ptrdiff_t(first), xs.begin() + std::ptrdiff_t(upTo));
      lineYs_.assign(ys_.begin() + std::ptrdiff_t(first), ys_.begin() + std::ptrdiff_t(upTo));
      chart_->Lines(lineXs_, lineYs_);
    }
  }
  std::vector<double> lineXs_, lineYs_;  // join()'s points converted to double
  // Whether a branch is drawn on into a pole (BranchWalk): not where the
  // samples are no x values (a parametric curve).
  virtual bool walksIntoPoles() const { return true; }
  // The walk of the gap being drawn, until it is over (true) or the step's
  // budget is spent (false: it goes on in the next step).
  bool walkOn() {
    const typename BranchWalk<Real>::Line line = [this](Real x0, Real y0, Real x1, Real y1) {
      chart_->Line(double(x0), double(y0), double(x1), double(y1));
    };
    while (budget_.mayTakeValues()) {
      if (walk_->step(value(), values(), line) && !walk_->nextWalk()) {
        walk_.reset();
        return true;
      }
    }
    return false;
  }

  std::size_t drawn_ = 0;  // the next sample whose line in is drawn
  TopPoles<Real> tops_{xs_.size()};
  std::optional<BranchWalk<Real>> walk_;
};

// A term's curve, sampled through the double-precision block path; Real is
// the type of its samples.
template <class Real>
class TermCurveRun : public CurvePlotRun<Real> {
protected:
  TermCurveRun(const QString& term, TVIrada& chart, TColor color, int width, const FormulaContext& context, bool live,
               std::vector<Real> xs)
      : CurvePlotRun<Real>(chart, color, width, live, std::move(xs)), term_(term.toStdU16String()),
        context_(context) {}
  void sample(std::size_t from, std::size_t n) override {
    SampleTerm(term_, std::span<const Real>(this->xs_).subspan(from, n), std::span<Real>(this->ys_).subspan(from, n),
               std::span<std::int32_t>(this->errs_).subspan(from, n), context_);
  }
  bool valueAt(Real x, Real& y) override {
    std::int32_t err = 0;
    SampleTerm(term_, std::span<const Real>(&x, 1), std::span<Real>(&y, 1), std::span<std::int32_t>(&err, 1),
               context_);
    return err == 0;
  }
  // A batch in one call: one block of the evaluator for up to its lanes.
  void valuesAt(std::span<const Real> x, std::span<Real> y, std::span<std::uint8_t> ok) override {
    errsAt_.resize(x.size());
    SampleTerm(term_, x, y, errsAt_, context_);
    for (std::size_t k = 0; k < x.size(); ++k) ok[k] = errsAt_[k] == 0;
  }

private:
  std::u16string term_;
  FormulaContext context_;
  std::vector<std::int32_t> errsAt_;
};

// A term's curve across the view.
class TermPlotRun : public TermCurveRun<double> {
public:
  TermPlotRun(const QString& term, TVIrada& chart, TColor color, int width, const FormulaContext& context, bool live)
      : TermCurveRun(term, chart, color, width, context, live, samplesAt(chart)) {}

private:
  static std::vector<double> samplesAt(TVIrada& chart) {
    const Visible v = visible(chart);
    std::vector<double> xs = samplesOfD(v.xLo, v.xHi, long(plotWidth(chart)) * resolutionFactor());
    for (double& x : xs)
      if (x > 0 && x < 1e-8) x = 0;
    return xs;
  }
};

}  // namespace

void PlotTerm(const QString& term, TVIrada& chart, TColor color, int width, const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return;
  TermPlotRun run(term, chart, color, width, context, false);
  RunToEnd(run);
}

std::unique_ptr<Stepper> PlotTermSteps(const QString& term, TVIrada& chart, TColor color, int width,
                                       const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return nullptr;
  return std::make_unique<TermPlotRun>(term, chart, color, width, context, true);
}

namespace {
// The term as a function of x; a failure sets err to 1.
RealFn TermFunction(const QString& term, std::int32_t& err, const FormulaContext& context) {
  return [t = term.toStdU16String(), &err, &context](Extended x, Extended& v) {
    std::int32_t e = 0;
    v = evaluate(t, x, e, context);
    if (e) err = 1;
    return e == 0;
  };
}
}  // namespace

Extended DerivativeAt(const QString& term, std::int32_t& err, Extended x, const FormulaContext& context) {
  Extended slope = 0;
  CentralSlope(TermFunction(term, err, context), x, FirstDifferenceStep(x), slope);
  return slope;
}

Extended SecondDerivativeAt(const QString& term, std::int32_t& err, Extended x, const FormulaContext& context) {
  Extended value = 0;
  SecondDifference(TermFunction(term, err, context), x, SecondDifferenceStep(x), value);
  return value;
}

namespace {

// A numeric derivative's curve: the extended-precision difference quotient
// at each sample, three values of the term each, so a long term draws a
// sample or a few per step; undefined where the term fails at the sample.
class DerivativePlotRun : public CurvePlotRun<Extended> {
public:
  DerivativePlotRun(const QString& term, TVIrada& chart, TColor color, int width, bool second,
                    const FormulaContext& context, bool live)
      : CurvePlotRun(chart, color, width, live, samplesAt(chart)), term_(term), second_(second), context_(context) {}

private:
  static std::vector<Extended> samplesAt(TVIrada& chart) {
    const Visible v = visible(chart);
    return samplesOf(v.xLo, v.xHi, long(plotWidth(chart)) * resolutionFactor());
  }
  void sample(std::size_t from, std::size_t n) override {
    SampleTerm(term_.toStdU16String(), std::span<const Extended>(xs_).subspan(from, n),
               std::span<Extended>(ys_).subspan(from, n), std::span<std::int32_t>(errs_).subspan(from, n), context_);
    for (std::size_t i = from; i < from + n; ++i) {
      std::int32_t derr = 0;
      ys_[i] = second_ ? SecondDerivativeAt(term_, derr, xs_[i], context_) : DerivativeAt(term_, derr, xs_[i], context_);
      if (derr) errs_[i] = derr;
    }
  }
  bool valueAt(Extended x, Extended& y) override {
    std::int32_t err = 0;
    y = evaluate(term_.toStdU16String(), x, err, context_);
    if (err) return false;
    y = second_ ? SecondDerivativeAt(term_, err, x, context_) : DerivativeAt(term_, err, x, context_);
    return err == 0;
  }
  QString term_;
  bool second_;
  FormulaContext context_;
};

}  // namespace

void PlotDerivative1(const QString& term, TVIrada& chart, TColor color, int width, const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return;
  DerivativePlotRun run(term, chart, color, width, false, context, false);
  RunToEnd(run);
}

void PlotDerivative2(const QString& term, TVIrada& chart, TColor color, int width, const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return;
  DerivativePlotRun run(term, chart, color, width, true, context, false);
  RunToEnd(run);
}

std::unique_ptr<Stepper> PlotDerivativeSteps(const QString& term, TVIrada& chart, TColor color, int width, bool second,
                                             const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return nullptr;
  return std::make_unique<DerivativePlotRun>(term, chart, color, width, second, context, true);
}

namespace {

// A term's curve from x1 to x2 only: a sample at x1 and at every pixel
// column between, the start joined to the first column without a line of
// length 0, and on request a mark at either end (a disc where the end is
// included, a hollow square where not).
class SegmentPlotRun : public TermCurveRun<Extended> {
public:
  SegmentPlotRun(const QString& term, TVIrada& chart, bool startClosed, Extended x1, Extended x2, bool endClosed,
                 TColor color, int width, bool showMarks, const FormulaContext& context, bool live)
      : TermCurveRun(term, chart, color, width, context, live, samplesAt(chart, x1, x2)), marks_(showMarks),
        startMark_(startClosed ? 24 : 12), endMark_(endClosed ? 24 : 12) {
    joinFirst_ = false;
  }
  bool step() override {
    const bool more = CurvePlotRun::step();
    if (!more && marks_ && !endMarked_ && chart()) {
      endMarked_ = true;
      mark(xs_.back(), ys_.back(), endMark_);
    }
    return more;
  }

private:
  static std::vector<Extended> samplesAt(TVIrada& chart, Extended x1, Extended x2) {
    int c1, c2, py;
    chart.Layers().R2M(1, double(x1), 0, c1, py);
    chart.Layers().R2M(1, double(x2), 0, c2, py);
    c1 = std::max(c1, chart.MarginLeft());
    c2 = std::min(c2, chart.width() - chart.MarginRight() + 10);
    std::vector<Extended> xs{x1};
    for (int c = c1; c <= c2; ++c) {
      double wx, wy;
      chart.Layers().M2R(1, c, 0, wx, wy);
      xs.push_back(wx);
    }
    return xs;
  }
  void sample(std::size_t from, std::size_t n) override {
    TermCurveRun::sample(from, n);
    // The start's mark before the lines.
    if (from == 0 && marks_) mark(xs_[0], ys_[0], startMark_);
  }
  void mark(Extended x, Extended y, std::uint8_t kind) {
    StyleGuard g(*chart(), color(), width());
    chart()->MarkAt(double(x), double(y), kind);
  }

  bool marks_;
  std::uint8_t startMark_, endMark_;
  bool endMarked_ = false;
};

}  // namespace

void PlotSegment(const QString& term, TVIrada& chart, bool startClosed, Extended x1, Extended x2, bool endClosed,
                 TColor color, int width, bool showMarks, const FormulaContext& context) {
  if (const auto run =
          PlotSegmentSteps(term, chart, startClosed, x1, x2, endClosed, color, width, showMarks, context, false))
    RunToEnd(*run);
}

std::unique_ptr<Stepper> PlotSegmentSteps(const QString& term, TVIrada& chart, bool startClosed, Extended x1,
                                          Extended x2, bool endClosed, TColor color, int width, bool showMarks,
                                          const FormulaContext& context, bool live) {
  if (width < 1 || color == chart.ChartColor()) return nullptr;
  return std::make_unique<SegmentPlotRun>(term, chart, startClosed, x1, x2, endClosed, color, width, showMarks, context,
                                          live);
}

QString ParameterToX(const QString& term) {
  QString out = term;
  for (int i = 0; i < out.size(); ++i) {
    if (out[i] != u'k') continue;
    const bool before = i > 0 && out[i - 1].isLetter();
    const bool after = i + 1 < out.size() && out[i + 1].isLetter();
    if (!before && !after) out[i] = u'x';
  }
  return out;
}

namespace {

// The curve (x(k), y(k)) over ParametricSteps steps of k: the samples are the
// parameter values, each drawn at its point, both terms evaluated at the
// point in extended precision; a step where one fails breaks the curve.
class ParametricPlotRun : public CurvePlotRun<Extended> {
public:
  ParametricPlotRun(const QString& termX, const QString& termY, TVIrada& chart, Extended k1, Extended k2,
                    TColor color, int width, const FormulaContext& context, bool live)
      : CurvePlotRun(chart, color, width, live, parameters(k1, k2)),
        tx_(ParameterToX(termX).toStdU16String()),
        ty_(ParameterToX(termY).toStdU16String()),
        xv_(xs_.size()),
        context_(context) {
    joinFirst_ = false;
  }

private:
  static std::vector<Extended> parameters(Extended k1, Extended k2) {
    const int n = ShellState::ParametricSteps;
    std::vector<Extended> ks;
    ks.reserve(std::size_t(n) + 1);
    for (int k = 0; k <= n; ++k) ks.push_back(k1 + (k2 - k1) * k / n);
    return ks;
  }
  const std::vector<Extended>& drawnXs() const override { return xv_; }
  // A step of k joins two points of the curve; y(k) changing sign is no pole.
  std::optional<bool> poleBetween(std::size_t, std::size_t) override { return false; }
  bool searchesPoles() const override { return false; }
  bool walksIntoPoles() const override { return false; }
  bool valueAt(Extended, Extended&) override { return false; }
  void sample(std::size_t from, std::size_t n) override {
    for (std::size_t i = from; i < from + n; ++i) {
      std::int32_t e = 0;
      xv_[i] = evaluate(tx_, xs_[i], e, context_);
      if (e == 0) ys_[i] = evaluate(ty_, xs_[i], e, context_);
      errs_[i] = e;
    }
  }
  std::u16string tx_, ty_;
  std::vector<Extended> xv_;
  FormulaContext context_;
};

}  // namespace

void PlotParametric(const QString& termX, const QString& termY, TVIrada& chart, Extended k1, Extended k2,
                    TColor color, int width, const FormulaContext& context) {
  if (const auto run = PlotParametricSteps(termX, termY, chart, k1, k2, color, width, context, false)) RunToEnd(*run);
}

std::unique_ptr<Stepper> PlotParametricSteps(const QString& termX, const QString& termY, TVIrada& chart, Extended k1,
                                             Extended k2, TColor color, int width, const FormulaContext& context,
                                             bool live) {
  if (width < 1 || color == chart.ChartColor() || !(k2 > k1)) return nullptr;
  return std::make_unique<ParametricPlotRun>(termX, termY, chart, k1, k2, color, width, context, live);
}

namespace {

// The term's normal form with the names X and K exchanged, so that the block
// evaluator can run over the summation index with x held in K. The evaluator
// reads X and K alike (a value each, an ignored argument each), so the
// exchanged term gives the same value and failure for every x and k. Empty
// where that cannot be relied on: a term that does not normalise, whose
// normal form would be read differently when typed again («2k» is an error
// but «2K» a product), or with an X or K that touches a letter outside the
// longer names that contain one (EXP, FAK): «XK» or «SINX» might be read
// otherwise once exchanged.
std::u16string SwapXAndK(const std::u16string& term) {
  std::u16string normal;
  if (NormalizeFormula(term, normal) != evalerr::Ok) return {};
  std::u16string again;
  if (NormalizeFormula(normal, again) != evalerr::Ok || again != normal) return {};
  std::vector<bool> inName(normal.size(), false);
  for (int f = 0; f < FormulaFuncCount; ++f) {
    const std::string_view name = FormulaFuncName(FormulaFunc(f));
    if (name.size() < 2) continue;
    for (std::size_t at = 0; at + name.size() <= normal.size(); ++at)
      if (std::equal(name.begin(), name.end(), normal.begin() + std::ptrdiff_t(at)))
        std::fill(inName.begin() + std::ptrdiff_t(at), inName.begin() + std::ptrdiff_t(at + name.size()), true);
  }
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  std::u16string out = normal;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if ((out[i] != u'X' && out[i] != u'K') || inName[i]) continue;
    if ((i > 0 && letter(out[i - 1])) || (i + 1 < out.size() && letter(out[i + 1]))) return {};
    out[i] = out[i] == u'X' ? u'K' : u'X';
  }
  if (NormalizeFormula(out, again) != evalerr::Ok || again != out) return {};
  return out;
}

// One segment of the series curve per finished sum; a sum is added up a
// thousand summands per step, so a long range of k never blocks the window.
// Like every other curve, the summands are computed for drawing only: in
// double precision (EvaluateFormulaBlockDouble), added up in extended reals
// in the order of k. A sum then agrees with the extended one to 1e-12 of its
// size (the tests check it), far below a pixel. Only where a k has no exact double
// (beyond 2^53) are the summands extended reals.
class SeriesStepper : public Stepper {
public:
  SeriesStepper(const QString& term, TVIrada& chart, TColor color, Extended kmin, Extended kmax, Extended dy,
                int width, const FormulaContext& context)
      : term_(term.toStdU16String()), chart_(&chart), color_(color), width_(width), context_(context), dy_(dy),
        k0_(std::trunc(kmin)), k1_(std::trunc(kmax)), swapped_(SwapXAndK(term_)) {
    if (!swapped_.empty()) {
      inDouble_ = std::fabs(k0_) <= 0x1p53L && std::fabs(k1_) <= 0x1p53L;
      if (inDouble_) kd_.resize(kSlice), vd_.resize(kSlice);
      else ks_.resize(kSlice), vs_.resize(kSlice);
      es_.resize(kSlice);
    }
    const Visible v = visible(chart);
    xLo_ = v.xLo;
    span_ = v.xHi - v.xLo;
    startSum();
  }
  bool step() override {
    if (!chart_) return false;
    if (swapped_.empty()) {
      for (int n = 0; n < kSlice && k_ <= k1_; ++n, k_ += 1) {
        context_.K = k_;
        std::int32_t e = 0;
        const Extended v = evaluate(term_, x_, e, context_);
        if (e) ok_ = false;
        sum_ += v;
      }
    } else if (inDouble_) {
      addSlice(kd_, vd_, [&](const double* ks, std::size_t n, double* vs) {
        EvaluateFormulaBlockDouble(swapped_, ks, n, vs, es_.data(), context_);
      });
    } else {
      addSlice(ks_, vs_, [&](const Extended* ks, std::size_t n, Extended* vs) {
        EvaluateFormulaBlock(swapped_, ks, n, vs, es_.data(), context_);
      });
    }
    if (k_ <= k1_) return true;
    if (index_ > 0 && ok_ && prevOk_) {
      StyleGuard g(*chart_, color_, width_);
      line(*chart_, prevX_, prevY_, x_, sum_);
      chart_->ShowGrafNewOnly();
    }
    prevX_ = x_, prevY_ = sum_, prevOk_ = ok_;
    if (index_ == 100) return false;
    ++index_;
    startSum();
    return true;
  }
  void finish(End, int) override {}

private:
  // The slice's k run as one block with x held in K, added up in the order
  // of k. The counter and the sum in locals: members would go through memory
  // at every summand.
  template <class Real, class Evaluate>
  void addSlice(std::vector<Real>& ks, std::vector<Real>& vs, const Evaluate& evaluateBlock) {
    std::size_t n = 0;
    Extended k = k_;
    const Extended last = k1_;
    for (; n < std::size_t(kSlice) && k <= last; ++n, k += 1) ks[n] = Real(k);
    k_ = k;
    context_.K = x_;
    evaluateBlock(ks.data(), n, vs.data());
    Extended sum = sum_;
    bool ok = ok_;
    for (std::size_t i = 0; i < n; ++i) {
      ok &= es_[i] == 0;
      sum += vs[i];
    }
    sum_ = sum, ok_ = ok;
  }

  void startSum() {
    x_ = xLo_ + span_ * index_ / 100;
    sum_ = dy_;
    ok_ = true;
    k_ = k0_;
  }
  static constexpr int kSlice = 1000;  // summands per step
  std::u16string term_;
  QPointer<TVIrada> chart_;
  TColor color_;
  int width_;
  FormulaContext context_;  // the run's own: K is the summation index
  Extended dy_, k0_, k1_, xLo_ = 0, span_ = 0;
  int index_ = 0;
  Extended x_ = 0, sum_ = 0, k_ = 0;
  bool ok_ = true;
  Extended prevX_ = 0, prevY_ = 0;
  bool prevOk_ = false;
  // The term with X and K exchanged (empty: summed point by point), and the
  // slice's k, values and errors, in double where every k is exact in one.
  std::u16string swapped_;
  bool inDouble_ = false;
  std::vector<double> kd_, vd_;
  std::vector<Extended> ks_, vs_;
  std::vector<std::int32_t> es_;
};

}  // namespace

std::unique_ptr<Stepper> PlotSeries(const QString& term, TVIrada& chart, TColor color, Extended kmin, Extended kmax,
                                    Extended dy, int width, const FormulaContext& context) {
  if (width < 1 || color == chart.ChartColor()) return nullptr;
  return std::make_unique<SeriesStepper>(term, chart, color, kmin, kmax, dy, width, context);
}

}  // namespace zw
