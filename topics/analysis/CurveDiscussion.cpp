#include "topics/analysis/CurveDiscussion.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>

#include "kernel/BasicMath.h"
#include "kernel/DerivativeEnclosure.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaTree.h"
#include "kernel/FormulaText.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/Interval.h"
#include "kernel/TermEnclosure.h"
#include "kernel/Format.h"
#include "kernel/KernelMessages.h"
#include "kernel/MatrixBounds.h"
#include "kernel/NumericDerivative.h"
#include "kernel/PiRational.h"
#include "kernel/PolyRealRoots.h"
#include "kernel/PowersOfTen.h"
#include "kernel/TextPadding.h"
#include "kernel/WideTerm.h"
#include "platform/symbolic/Derivative.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RationalTerm.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr int kMaxHalvings = 200;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

bool Value(const std::u16string& term, Extended x, const FormulaContext& c, Extended& v) {
  std::int32_t err = 0;
  v = 0;
  EvaluateFormula(term, v, err, x, c);
  return err == 0;
}

// The symbolic derivative of term. One too long to differentiate is refused
// on the term's field with "overflow"; any other failure with `message`, or,
// with message 0, comes back as the library's "Error" (which has no value).
std::u16string DerivativeOrRefused(const std::u16string& term, int order, const FormulaContext& c, int message) {
  const DerivativeAnswer d = SymbolicDerivativeOf(term, order, c);
  if (d.tooLong) throw InputRejected(KudisTermKey, msg::Overflow);
  if (d.failed && message != 0) throw InputRejected(KudisTermKey, message);
  return d.text;
}

}  // namespace

std::u16string DiscussionTerm(const QString& typed) {
  QString t = typed.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  t.replace(u',', u'.');
  return t.toStdU16String();
}

namespace {

DerivativeEstimate Extrapolated(const std::u16string& term, Extended x, const FormulaContext& context, int order,
                                Extended scale) {
  return ExtrapolatedDerivative([&](Extended t, Extended& v) { return Value(term, t, context, v); }, x, order, scale);
}

}  // namespace

Extended NumDerivative(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale) {
  return Extrapolated(term, x, context, 1, scale).value;
}

Extended NumDerivative2(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale) {
  return Extrapolated(term, x, context, 2, scale).value;
}

namespace {

// BisectSignChange one value of g at a time: a long term takes milliseconds
// per value, and a discussion's step must stay short.
class SignChangeBisection {
public:
  // `g` must outlive the bisection.
  SignChangeBisection(const ValueFn& g, Extended a, Extended b, Extended tol) : g_(g), a_(a), b_(b), tol_(tol) {}
  // The value at one end, or one halving; true when the bisection is over.
  bool step() {
    ++r_.evaluations;
    if (r_.evaluations == 1) {
      g_(a_, fa_);
      return false;
    }
    if (r_.evaluations == 2) {
      g_(b_, fb_);
      r_.ok = true;
      return false;
    }
    const Extended gap = std::fabs(fb_ - fa_);
    r_.x = (a_ + b_) / 2;
    Extended fm = 0;
    // A gap that does not shrink is a pole, not a zero (also when the far
    // end's value is so large that the near end's growth is lost in it).
    if (!g_(r_.x, fm) || gap >= previousGap_) {
      r_.ok = false;
      return true;
    }
    if (fm == 0 || r_.x == a_ || r_.x == b_) {
      // A value of 0 (a numeric derivative within its own error, say) says
      // no more than that the zero lies in the bracket.
      r_.lo = a_, r_.hi = b_;
      return true;
    }
    previousGap_ = gap;
    if (Sgn(fa_) == Sgn(fm))
      a_ = r_.x, fa_ = fm;
    else
      b_ = r_.x, fb_ = fm;
    r_.lo = a_, r_.hi = b_;
    const Extended ulps = 4 * std::numeric_limits<Extended>::epsilon() * std::max(std::fabs(a_), std::fabs(b_));
    return std::fabs(b_ - a_) < std::max(tol_, ulps) || ++halvings_ >= kMaxHalvings;
  }
  const Bisection& result() const { return r_; }

private:
  const ValueFn& g_;
  Extended a_, b_, tol_, fa_ = 0, fb_ = 0;
  Extended previousGap_ = std::numeric_limits<Extended>::max();
  int halvings_ = 0;
  Bisection r_;
};

}  // namespace

namespace {

// The text of an exact value as FormatRealSigned writes a real: rounded once
// from its exact digits, a value that is not 0 never "0".
QString Signed6(const Rational& r, int digits = 6) {
  return (r >= 0 ? QStringLiteral(" ") : QString()) + Q(FormatReal(digits, r));
}

// The digits an x needs far from the origin: 6, and more where the unit of
// the 6th would exceed a hundredth of the scan's step (x ≈ 10^8 on a range of
// width 10), so that the y shown is ƒ at a point of the curve there; 18 at most.
int DigitsAt(Extended x, Extended step) {
  int digits = 6;
  if (x == 0 || !(step > 0)) return digits;
  const int e = DecadeOf(std::fabs(x));
  while (digits < 18 && NearestPowerOfTen(e - digits + 1) > step / 100) ++digits;
  return digits;
}

// The digits of a point's x: one rule for every point a discussion lists
// (zeros, extrema, inflection points; found exactly, by enclosures or with
// numeric derivatives). 6 significant digits, and more where
// - the unit of the last would exceed a hundredth of the scan's step
//   (DigitsAt: far from the origin), or where
// - moving x by that unit would move ƒ by more than half a unit of the last
//   digit of the y shown (slope m there): the point lies on the curve within
//   the digits it shows (W at 1000/3 of x^3-1000x^2 shows 333,3333).
// A y shown as 0 (a zero, or a value whose bound holds 0) and a slope of 0
// (an extremum) ask nothing more of x. `yDigits`: the significant digits
// the y shows. 18 digits at most, and no more than the point's bracket makes
// certain (a zero found by bounds, State::point). Points of one kind closer
// together than these digits tell, which only the exact isolation
// separates, take the digits that tell them apart (ExactNeighbours).
int PointDigits(Extended x, Extended step, Extended y, int yDigits, Extended m) {
  int digits = DigitsAt(x, step);
  if (x == 0 || y == 0 || yDigits <= 0 || m == 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(m))
    return digits;
  const Extended halfUnitOfY = NearestPowerOfTen(DecadeOf(std::fabs(y)) - yDigits + 1) / 2;
  const int e = DecadeOf(std::fabs(x));
  while (digits < 18 && std::fabs(m) * NearestPowerOfTen(e - digits + 1) > halfUnitOfY) ++digits;
  return digits;
}

// The decimal with the fewest digits (at most `most`) in [a, b]: 0 where the
// bracket holds it, else the middle rounded to fewer digits where that stays
// inside; the middle to `most` digits when none does.
Rational ShortDecimalIn(const Rational& a, const Rational& b, int most = 6) {
  if (a <= 0 && b >= 0) return 0;
  const Rational mid = (a + b) / 2;
  for (int k = 1; k < most; ++k) {
    const Rational d = RoundedDecimal(mid, k);
    if (a <= d && d <= b) return d;
  }
  return RoundedDecimal(mid, most);
}

// A value's text and the significant digits of it that are certain (0 for
// a value shown as 0, or one of which not one digit is), with the value
// itself for the chart and the digits of x.
struct ValueText {
  QString text;
  int digits = 0;
  Extended value = 0;
};

// The text of a value known to lie in [l, h], `digits` digits at most: the
// text both ends give; 0 where the interval holds 0; else the digits every
// value in it shares, or, where not one digit is shared, its middle (with
// no digit certain).
ValueText EnclosureText(Extended l, Extended h, int digits) {
  const Rational a = ExactOf(l), b = ExactOf(h);
  const Extended middle = l / 2 + h / 2;
  const QString ta = Signed6(a, digits), tb = Signed6(b, digits);
  if (ta == tb) return {ta, a == 0 ? 0 : digits, middle};
  if (l <= 0 && h >= 0) return {Signed6(0), 0, 0};
  const Rational mid = (a + b) / 2;
  const CertainText certain = CertainDigits(mid, MagnitudeAbove((b - a) / 2), digits, RealFormat);
  if (certain.digits == 0) return {Signed6(mid, digits), 0, middle};
  return {(mid >= 0 ? QStringLiteral(" ") : QString()) + Q(certain.text), certain.digits, middle};
}

// ----- signs decided by bounds

// A term read for its bounds (kernel/TermEnclosure.h): Y, Z and K, which the
// evaluation takes from the context, stand as the numbers they are there.
std::shared_ptr<const FormulaTree> BoundTree(const std::u16string& text, const FormulaContext& c) {
  auto t = std::make_shared<FormulaTree>();
  if (text.empty() || !ParseFormulaTree(text, *t)) return nullptr;
  for (FormulaNode& nd : t->nodes) {
    if (nd.op != FormulaOp::Func) continue;
    const bool y = nd.func == FormulaFunc::Y, z = nd.func == FormulaFunc::Z, k = nd.func == FormulaFunc::K;
    if (!y && !z && !k) continue;
    nd.op = FormulaOp::Number;
    nd.textFrom = -1;
    nd.number = y ? c.Y : z ? c.Z : c.K;
  }
  return t;
}

std::optional<Interval> EncloseAt(const FormulaTree& t, const Interval& x, const FormulaContext& c) {
  Extended lo = 0, hi = 0;
  if (!EncloseTermOver(t, x, c, lo, hi)) return std::nullopt;
  return Interval{lo, hi};
}

// The sign an interval decides: 0 where it holds 0.
int SignOf(const Interval& v) { return v.lo > 0 ? 1 : v.hi < 0 ? -1 : 0; }

// The sign of a function near x as the discussion decides it: +1 or −1 where
// a bound proves it, 0 where the bound holds 0 (the function is 0 there, or
// too flat for its rounding to tell), nothing where the function has no
// value (or no bound) there; kLater where it needs another step (one bound
// of a long term takes tens of milliseconds: a step reads one). `width`: the
// bracket the sign is asked for (the scan's step, a bisection's bracket); a
// sign from differences holds at a point within a quarter of it.
using SignAt = std::function<std::optional<int>(Extended x, Extended width)>;
constexpr int kLater = 2;

// The bounds of ƒ at points, kept for what needs several of them (the
// differences of a numeric derivative): each step reads at most one bound
// that is not kept yet (newStep() begins a step).
class PointBounds {
public:
  PointBounds(std::shared_ptr<const FormulaTree> f, const FormulaContext& c, int& evaluations)
      : f_(std::move(f)), context_(c), evaluations_(evaluations) {}
  void newStep() { spent_ = false; }
  // The bound at x (none where ƒ has none there); false where it is not
  // read yet and this step has read one already.
  bool at(Extended x, std::optional<Interval>& bound) {
    if (const auto kept = kept_.find(x); kept != kept_.end()) {
      bound = kept->second;
      return true;
    }
    if (spent_) return false;
    spent_ = true;
    ++evaluations_;
    bound = EncloseAt(*f_, {x, x}, context_);
    if (kept_.size() > 64) kept_.clear();
    kept_.emplace(x, bound);
    return true;
  }

private:
  std::shared_ptr<const FormulaTree> f_;
  FormulaContext context_;
  int& evaluations_;
  bool spent_ = false;
  std::map<Extended, std::optional<Interval>> kept_;
};

// The sign of ƒ' (order 1) or ƒ'' (order 2) at some ξ within δ of x, from
// the bounds of ƒ at x − δ, x and x + δ: (ƒ(x + δ) − ƒ(x − δ)) is 2δ·ƒ'(ξ),
// and the second divided difference is ƒ''(ξ)/2 (ƒ smooth there). Where the
// difference's bound holds 0, 0: so the rounding noise of a line's values
// makes no inflection point.
std::optional<int> DifferenceSign(PointBounds& f, int order, Extended x, Extended delta) {
  const Extended plus = x + delta, minus = x - delta;
  // Steps within the last places of x resolve nothing but rounding.
  if (!(minus < x && x < plus) || delta < 64 * std::numeric_limits<Extended>::epsilon() * std::fabs(x)) return 0;
  std::optional<Interval> fp, fm, f0;
  if (!f.at(plus, fp) || !f.at(minus, fm) || (order == 2 && !f.at(x, f0))) return kLater;
  if (!fp || !fm || (order == 2 && !f0)) return std::nullopt;
  if (order == 1) {
    const std::optional<Interval> d = IntervalDifference(*fp, *fm);
    return d ? std::optional<int>(SignOf(*d)) : std::nullopt;
  }
  // (ƒ(x⁺) − ƒ(x))·(x − x⁻) − (ƒ(x) − ƒ(x⁻))·(x⁺ − x) has the sign of ƒ''(ξ)
  // whatever the spacing the rounding of x ± δ left.
  const Interval X{x, x}, P{plus, plus}, M{minus, minus};
  const auto right = IntervalDifference(P, X), left = IntervalDifference(X, M);
  const auto up = IntervalDifference(*fp, *f0), down = IntervalDifference(*f0, *fm);
  if (!right || !left || !up || !down) return std::nullopt;
  const auto a = IntervalProduct(*up, *left), b = IntervalProduct(*down, *right);
  if (!a || !b) return std::nullopt;
  const std::optional<Interval> d = IntervalDifference(*a, *b);
  return d ? std::optional<int>(SignOf(*d)) : std::nullopt;
}

// The slope of ƒ at the point `at` found in [lo, hi] without a symbolic
// derivative: the difference quotient over at ± δ, which is ƒ'(ξ) at some ξ
// within δ of it, enclosed by the bounds of ƒ there. δ grows from half the
// bracket until the quotient shows 6 certain digits (the values' rounding
// divided by δ no longer reaches them), but no further than half a unit of
// the x a point shows there, so that ξ is a point the x names; the most
// certain digits found, 0 where every quotient's bound holds 0.
class SecantSlope {
public:
  // `f` must outlive the slope.
  SecantSlope(PointBounds& f, Extended lo, Extended hi, Extended at, Extended step)
      : f_(f), at_(at),
        delta_(std::max((hi - lo) / 2,
                        16 * std::numeric_limits<Extended>::epsilon() * std::max<Extended>(1, std::fabs(at)))),
        // (A bracket wider than that shows an x of fewer digits.)
        far_(std::max(delta_, at == 0 ? step / 200
                                      : std::min(step / 200, NearestPowerOfTen(DecadeOf(std::fabs(at)) - 5) / 2))) {}
  // One bound; true when the slope is known.
  bool step() {
    if (tries_ >= 16 || delta_ > far_ || (best_ && best_->digits >= 6)) return true;
    const Extended plus = at_ + delta_, minus = at_ - delta_;
    std::optional<Interval> fp, fm;
    if (!f_.at(plus, fp) || !f_.at(minus, fm)) return false;
    ++tries_, delta_ *= 16;
    if (!fp || !fm) return false;
    const auto rise = IntervalDifference(*fp, *fm);
    const auto run = IntervalDifference({plus, plus}, {minus, minus});
    const auto q = rise && run ? IntervalQuotient(*rise, *run) : std::nullopt;
    if (!q) return false;
    if (q->lo <= 0 && q->hi >= 0) {
      zero_ = true;
      return false;
    }
    const ValueText t = EnclosureText(q->lo, q->hi, 6);
    if (!best_ || t.digits > best_->digits) best_ = t;
    return false;
  }
  ValueText result() const {
    if (best_) return *best_;
    if (zero_) return {Signed6(0), 0, 0};
    return {QStringLiteral("---"), 0, 0};
  }

private:
  PointBounds& f_;
  Extended at_;
  Extended delta_, far_;
  int tries_ = 0;
  std::optional<ValueText> best_;
  bool zero_ = false;
};

// A bisection of a sign change: the bracket where the sign changes and the
// point found in it.
struct SignBracket {
  Extended lo = 0, hi = 0, at = 0;
};

// Halves [a, b], where the signs of g differ (sa at a), towards a change of
// its sign, one sign a step. A midpoint whose sign is not decided (g is 0 or
// too flat there for its bound) ends the halving; then each end moves in as
// far as its sign stays decided, so that the bracket is the band of undecided
// signs about the change (a flat zero of ƒ lies in it, however its rounding
// falls), between decided ends. Over when the bracket narrows no further or
// after kMaxHalvings halvings in a phase; failed where g has no value at a
// point tried (a pole on the way).
class SignChangeBracket {
public:
  // `sign` must outlive the bisection; `delta` the distance within which
  // the signs at the ends hold (numeric differences), as a share of the
  // bracket they were asked for.
  SignChangeBracket(const SignAt& sign, Extended a, Extended b, int sa, Extended delta, Extended share)
      : sign_(sign), a_(a), b_(b), sa_(sa), share_(share), deltaA_(delta), deltaB_(delta) {}
  // One sign; true when the bracket is found (or the bisection failed).
  bool step() {
    if (phase_ == Phase::Over) return true;
    // What the phase halves: the bracket, or the stretch between an end and
    // the band of open signs.
    const Extended lo = phase_ == Phase::RightEdge ? inRight_ : a_;
    const Extended hi = phase_ == Phase::LeftEdge ? inLeft_ : b_;
    const Extended mid = lo / 2 + hi / 2;
    // An edge of the band is found to a 64th of the bracket: more would not
    // narrow it by more than that.
    const bool edge = phase_ != Phase::Halve;
    if (!(lo < mid && mid < hi) || halvings_ >= kMaxHalvings || (edge && (hi - lo) * 64 < b_ - a_)) {
      if (phase_ != Phase::LeftEdge) return over();
      next(Phase::RightEdge);
      return false;
    }
    const Extended width = hi - lo;
    const std::optional<int> s = sign_(mid, width);
    if (s == kLater) return false;
    if (!s) return failed();
    ++halvings_;
    if (*s == sa_) {
      a_ = mid, deltaA_ = width * share_;
      // A change of sign right of the band: it is the one bracketed now.
      if (phase_ == Phase::RightEdge) next(Phase::Halve);
    } else if (*s == -sa_) {
      b_ = mid, deltaB_ = width * share_;
      if (phase_ == Phase::LeftEdge) next(Phase::Halve);
    } else if (phase_ == Phase::Halve) {
      inLeft_ = inRight_ = mid;
      next(Phase::LeftEdge);
    } else {
      (phase_ == Phase::LeftEdge ? inLeft_ : inRight_) = mid;
    }
    return false;
  }
  // The bracket, where the bisection did not fail.
  const std::optional<SignBracket>& result() const { return result_; }

private:
  enum class Phase { Halve, LeftEdge, RightEdge, Over };
  void next(Phase p) {
    phase_ = p;
    halvings_ = 0;
  }
  bool over() {
    // A sign that holds within δ of an end: the change lies within δ of the bracket.
    result_ = SignBracket{a_ - deltaA_, b_ + deltaB_, a_ / 2 + b_ / 2};
    phase_ = Phase::Over;
    return true;
  }
  bool failed() {
    phase_ = Phase::Over;
    return true;
  }

  const SignAt& sign_;
  Extended a_, b_;
  int sa_;
  Extended share_, deltaA_, deltaB_;
  Extended inLeft_ = 0, inRight_ = 0;
  Phase phase_ = Phase::Halve;
  int halvings_ = 0;
  std::optional<SignBracket> result_;
};

// One scan over the grid from + j·h, j = −1 … last: the steps [t, t + h],
// t = from + (k − 1)·h, k = 0 … last, as the scan of a discussion takes them.
struct Scan {
  Extended from, h;
  int last;
  Extended at(int j) const { return from + j * h; }
};

// A change of sign the quick signs suggest between the grid points j0 (the
// last with a sign, or none) and j1.
struct Suggested {
  std::optional<int> j0;
  int j1 = 0;
};

// The scan of a function's sign over the grid. Each point takes the quick
// sign (the float value's); where it does not follow the last one (another
// sign, 0, or none before), the bounds decide (VerifiedChange): a value's
// rounding can give either sign where the function is flat at a zero, and a
// numeric derivative's noise any sign at all. The bounds pass over the
// points whose sign they leave open, so that a change of sign across a flat
// zero is found once, between the decided signs about it, and none is made
// up of noise. A point without a value ends the run (a pole is no change).
class SignScan {
public:
  SignScan(const SignAt& quick, StepValues mode) : quick_(quick), mode_(mode) {}
  // Step k: its right end's quick sign (with its left end at k = 0, and
  // every time with Afresh); a change to verify, where there is one.
  std::optional<Suggested> step(const Scan& s, int k) {
    if (k == 0 || mode_ == StepValues::Afresh) {
      const std::optional<int> left = quick_(s.at(k - 1), s.h);
      if (k == 0) {
        if (!left) {
          last_.reset();
        } else if (*left != 0) {
          last_ = left, lastAt_ = -1;
        } else {
          // A point left open at the start: the bounds look at it.
          pending_ = -1;
        }
      }
    }
    if (k <= covered_) return std::nullopt;
    const std::optional<int> right = quick_(s.at(k), s.h);
    if (!right) {
      last_.reset();
      pending_.reset();
      return std::nullopt;
    }
    if (*right != 0 && !pending_ && (!last_ || *last_ == *right)) {
      last_ = right, lastAt_ = k;
      return std::nullopt;
    }
    Suggested suggested{last_ ? std::optional<int>(lastAt_) : pending_, k};
    pending_.reset();
    return suggested;
  }
  // What the bounds decided: the scan goes on after the grid point j with
  // its sign (none where it has none).
  void settled(int j, std::optional<int> sign) {
    covered_ = std::max(covered_, j);
    if (sign && *sign != 0) last_ = sign, lastAt_ = j;
    else last_.reset();
  }
  // The last grid point the bounds verified.
  int covered() const { return covered_; }

private:
  const SignAt& quick_;
  StepValues mode_;
  std::optional<int> last_, pending_;
  int lastAt_ = -1;
  int covered_ = -2;
};

// Where the bounds put a change of sign that the quick signs suggest: from
// j0 back and from j1 on, as far as the bounds leave a point's sign open
// (not back past `floor`, the scan's last verified point), one bound a step.
// The result: the decided grid points about the change and their signs.
class VerifiedChange {
public:
  VerifiedChange(const SignAt& bound, const Suggested& s, int floor, int end)
      : bound_(bound), j_(s.j0 ? *s.j0 : s.j1), back_(s.j0.has_value()), j1_(s.j1), floor_(floor), end_(end) {}
  // One bound; true when both sides are decided (or cannot be).
  bool step(const Scan& s) {
    if (back_) {
      const std::optional<int> sign = bound_(s.at(j_), s.h);
      if (sign == kLater) return false;
      if (sign && *sign == 0 && j_ - 1 > floor_) {
        --j_;
        return false;
      }
      if (sign && *sign != 0) left_ = {j_, *sign};
      back_ = false;
      j_ = j1_;
      return false;
    }
    const std::optional<int> sign = bound_(s.at(j_), s.h);
    if (sign == kLater) return false;
    if (sign && *sign == 0 && j_ < end_) {
      ++j_;
      return false;
    }
    right_ = sign;
    return true;
  }
  // The decided point before the change and its sign, where there is one.
  const std::optional<std::pair<int, int>>& left() const { return left_; }
  // The point after it, and its sign there (0 where it stayed open, none
  // where the function has no value).
  int rightAt() const { return j_; }
  const std::optional<int>& rightSign() const { return right_; }

private:
  const SignAt& bound_;
  int j_;
  bool back_;
  int j1_, floor_, end_;
  std::optional<std::pair<int, int>> left_;
  std::optional<int> right_;
};

}  // namespace

Bisection BisectSignChange(const ValueFn& g, Extended a, Extended b, Extended tol) {
  SignChangeBisection bisection(g, a, b, tol);
  while (!bisection.step()) {
  }
  return bisection.result();
}

QString PointLine(const TextMeasurer& memo, const QString& name, Extended x, Extended y, Extended m) {
  return PointLine(memo, name, Q(FormatRealSigned(6, x)), Q(FormatRealSigned(6, y)), Q(FormatRealSigned(6, m)));
}

QString PointLine(const TextMeasurer& memo, const QString& name, const QString& x, const QString& y, const QString& m) {
  const std::u16string text = (name + QStringLiteral("(") + x + QStringLiteral(" |") + y + QStringLiteral(" ) "))
                                  .toStdU16String();
  // The point padded with its blank after it, so that a point wider than the
  // column still stands apart from its slope.
  return QStringLiteral("  ") + Q(PadRightToWidth(memo, std::u16string(24, u'w'), text)) + QStringLiteral("m = ") + m;
}

QStringList Underlined(const TextMeasurer& memo, const QString& text) {
  return UnderlineText(memo, text).split(QStringLiteral("\r\n"));
}

namespace {

// ----- the values at a point found

// ƒ (order 0), ƒ' or ƒ'' of a discussion over an interval of x in the
// bounded arithmetic of many bits (WideTerm.h): of the term or of its
// symbolic derivative where there is one, else by the derivative
// enclosures of ƒ (DerivativeEnclosure.h).
class PointFunction {
public:
  PointFunction(std::shared_ptr<const FormulaTree> f, std::shared_ptr<const FormulaTree> symbolic, int order,
                const FormulaContext& context)
      : f_(std::move(f)), symbolic_(std::move(symbolic)), order_(order), context_(context) {}
  std::optional<WideInterval> over(const WideInterval& x, long bits, BoundFailure& failure) const {
    WideTermInput in;
    in.precision = bits;
    in.context = context_;
    in.variables = true;
    in.xRange = &x;
    if (order_ == 0 || symbolic_) {
      const std::shared_ptr<const FormulaTree>& t = order_ == 0 ? f_ : symbolic_;
      if (!t) return std::nullopt;
      return EncloseTermWide(*t, in, failure);
    }
    if (!f_) return std::nullopt;
    std::optional<DerivativeEnclosures> d = EncloseDerivatives(*f_, in, order_, failure);
    if (!d) return std::nullopt;
    return std::move(order_ == 1 ? d->first : d->second);
  }
  bool symbolic() const { return order_ == 0 || symbolic_ != nullptr; }
  // The sign at the point x: taken again at more bits where the bound holds
  // 0, 0 where it still does; nothing where the function has no value.
  std::optional<int> signAt(const WideReal& x) const {
    for (const long bits : {512L, 2048L}) {
      WideInterval p(x.precision());
      mpfr_set(p.lo.get(), x.get(), MPFR_RNDN);
      mpfr_set(p.hi.get(), x.get(), MPFR_RNDN);
      BoundFailure failure = BoundFailure::None;
      const std::optional<WideInterval> v = over(p, bits, failure);
      if (!v) return std::nullopt;
      if (v->lo.sign() > 0) return 1;
      if (v->hi.sign() < 0) return -1;
      if (v->isPoint()) return 0;
    }
    return 0;
  }

private:
  std::shared_ptr<const FormulaTree> f_, symbolic_;
  int order_;
  FormulaContext context_;
};

// A value over a point's bracket, at growing precision up to
// GrowingSecondBits, a precision a step; with `anyValue`, the first
// enclosure at all does (whether the function has a value there is all
// that is asked).
GrowingSteps PointValueSteps(const PointFunction& g, const WideInterval& bracket, bool anyValue) {
  return GrowingSteps([&g, bracket](long bits, BoundFailure& failure) { return g.over(bracket, bits, failure); },
                      [anyValue](const WideInterval& v) { return anyValue || CertainAtDigits(v, 6); },
                      GrowingSecondBits);
}

// The value such steps found: its certain digits (6 at most); 0 where its
// bound holds 0 (the point's bracket leaves it open: PointValues narrows it
// first where that matters); nothing where the function has no value
// there.
std::optional<ValueText> PointValueText(const GrowingEnclosure& e) {
  if (!e.value) return std::nullopt;
  const WideInterval& v = *e.value;
  if (v.holdsZero()) return ValueText{Signed6(0), 0, 0};
  WideReal mid(v.precision() + 1);
  mpfr_add(mid.get(), v.lo.get(), v.hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  const Extended middle = mpfr_get_ld(mid.get(), MPFR_RNDN);
  if (v.isPoint()) return ValueText{Signed6(ExactOfWide(v.lo)), 6, middle};
  const CertainText t = CertainDigitsOf(v, 6, RealFormat);
  const QString blank = v.lo.sign() > 0 ? QStringLiteral(" ") : QString();
  if (t.digits == 0) return ValueText{blank + Q(FormatReal(6, ExactOfWide(mid))), 0, middle};
  return ValueText{blank + Q(t.text), t.digits, middle};
}

// The bits of a narrowed bracket's ends, and how far it is narrowed: to
// 2^-200 of its x (60 digits, far beyond the 18 a point shows).
constexpr long kNarrowBits = 320;
constexpr long kNarrowWidthBits = 200;

// The values a discussion prints at a point found in a bracket of a change
// of sign of g (ƒ for a zero, ƒ' for an extremum or a touching zero, ƒ''
// for an inflection point): y = ƒ and m = ƒ' over the bracket at growing
// precision, so that no cancellation of the evaluation hides their digits.
// Where the x, y or m the point shows would have fewer digits than asked
// (the bracket of a flat zero is a band of signs the bounds leave open; a
// value the bracket's own width leaves open), the bracket is narrowed
// first by the signs of g at points of many bits, a halving a step, down to
// 2^-200 of x: a y or m whose bound then still holds 0 is 0 at the point,
// beyond every digit its x shows.
class PointValues {
public:
  enum class Kind { Zero, Touching, Minimum, Maximum, Inflection };
  // The functions must outlive the values.
  PointValues(Kind kind, const SignBracket& b, const PointFunction& f, const PointFunction& d1,
              const PointFunction& g, Extended step)
      : kind_(kind), f_(f), d1_(d1), g_(g), step_(step), at_(b.at) {
    bracket_ = WideIntervalOf(b.lo, b.hi, kNarrowBits);
  }
  // One piece of work (one enclosure at one precision, one sign, one
  // halving); true when the values are complete.
  bool step() {
    switch (phase_) {
      case Phase::Values:
        if (!grow_) {
          y_ = m_ = ValueText{Signed6(0), 0, 0};
          found_ = false;
          // A zero shows no y: whether ƒ has a value over the bracket is
          // all that is asked of ƒ there.
          grow_ = std::make_unique<GrowingSteps>(PointValueSteps(f_, bracket_, kind_ == Kind::Zero));
        }
        if (!grow_->step()) return false;
        if (!takeY(PointValueText(grow_->result()))) return valuesTaken(true);
        if (!wantsM()) return valuesTaken(false);
        grow_ = std::make_unique<GrowingSteps>(PointValueSteps(d1_, bracket_, false));
        phase_ = Phase::Slope;
        return false;
      case Phase::Slope: {
        if (!grow_->step()) return false;
        const std::optional<ValueText> m = PointValueText(grow_->result());
        slopeOpen_ = !m && !d1_.symbolic();
        m_ = m.value_or(ValueText{QStringLiteral("---"), 0, 0});
        return valuesTaken(false);
      }
      case Phase::LeftSign:
        left_ = g_.signAt(bracket_.lo);
        phase_ = left_ && *left_ != 0 ? Phase::RightSign : Phase::Done;
        return phase_ == Phase::Done;
      case Phase::RightSign: {
        const std::optional<int> right = g_.signAt(bracket_.hi);
        phase_ = right && *right == -*left_ ? Phase::Halve : Phase::Done;
        return phase_ == Phase::Done;
      }
      case Phase::Halve:
        if (halve()) {
          again_ = true;
          phase_ = Phase::Values;
        }
        return false;
      case Phase::Done: return true;
    }
    return true;
  }
  // Whether there is a point (ƒ has a value over the bracket; a touching
  // zero where ƒ's bound holds 0 there).
  bool found() const { return found_; }
  const ValueText& y() const { return y_; }
  const ValueText& m() const { return m_; }
  // Whether m is left to a secant (no rule gave one: a term built of parts
  // without a derivative there, |x − 1|·(x − 1) at 1).
  bool slopeOpen() const { return slopeOpen_; }
  // The bracket (exact ends) and the point in it for the chart.
  Rational lo() const { return ExactOfWide(bracket_.lo); }
  Rational hi() const { return ExactOfWide(bracket_.hi); }
  Extended at() const { return at_; }

private:
  enum class Phase { Values, Slope, LeftSign, RightSign, Halve, Done };

  bool wantsY() const { return kind_ != Kind::Zero; }
  bool wantsM() const { return kind_ == Kind::Zero || kind_ == Kind::Inflection; }

  // ƒ's value over the bracket taken: false where there is no point (no
  // value there, a pole; a touching zero where ƒ is not 0).
  bool takeY(const std::optional<ValueText>& y) {
    if (!y) return false;
    if (wantsY()) y_ = *y;
    if (kind_ == Kind::Touching && !(y->digits == 0 && y->value == 0)) return false;
    found_ = true;
    return true;
  }
  // The values of this bracket are in (or there is no point): after the
  // first, the bracket is narrowed where they ask for it; after those of
  // the narrowed bracket, or without a point, the values are complete.
  bool valuesTaken(bool noPoint) {
    grow_.reset();
    phase_ = !noPoint && !again_ && narrowingAsked() ? Phase::LeftSign : Phase::Done;
    return phase_ == Phase::Done;
  }
  // The digits x, y and m ask for and have.
  bool narrowingAsked() const {
    const Rational a = lo(), b = hi();
    const int digits = PointDigits(at_, step_, y_.value, y_.digits, m_.value);
    const bool xShort = !(a <= 0 && b >= 0) && RoundedDecimal(a, digits) != RoundedDecimal(b, digits);
    const bool yShort = wantsY() && y_.digits < 6;
    const bool mShort = wantsM() && !slopeOpen_ && m_.digits < 6;
    return xShort || yShort || mShort || kind_ == Kind::Touching;
  }
  // One halving of the bracket by g's sign at its middle; true when it is
  // narrow enough, or the sign there is open.
  bool halve() {
    WideReal mid(kNarrowBits + 1), width(64), scale(64);
    mpfr_sub(width.get(), bracket_.hi.get(), bracket_.lo.get(), MPFR_RNDU);
    mpfr_abs(scale.get(), bracket_.hi.get(), MPFR_RNDU);
    if (mpfr_cmpabs(bracket_.lo.get(), scale.get()) > 0) mpfr_abs(scale.get(), bracket_.lo.get(), MPFR_RNDU);
    mpfr_mul_2si(scale.get(), scale.get(), -kNarrowWidthBits, MPFR_RNDU);
    if (++halvings_ > 2 * kNarrowWidthBits || mpfr_lessequal_p(width.get(), scale.get())) return true;
    mpfr_add(mid.get(), bracket_.lo.get(), bracket_.hi.get(), MPFR_RNDN);
    mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
    WideReal m(kNarrowBits);
    mpfr_set(m.get(), mid.get(), MPFR_RNDN);
    if (!mpfr_less_p(bracket_.lo.get(), m.get()) || !mpfr_less_p(m.get(), bracket_.hi.get())) return true;
    const std::optional<int> s = g_.signAt(m);
    if (!s || *s == 0) return true;
    if (*s == *left_)
      bracket_.lo = std::move(m);
    else
      bracket_.hi = std::move(m);
    at_ = mpfr_get_ld(mid.get(), MPFR_RNDN);
    return false;
  }

  Kind kind_;
  const PointFunction &f_, &d1_, &g_;
  Extended step_;
  Extended at_;
  WideInterval bracket_;
  Phase phase_ = Phase::Values;
  std::optional<int> left_;
  int halvings_ = 0;
  bool found_ = false, slopeOpen_ = false;
  bool again_ = false;  // the values of the narrowed bracket
  std::unique_ptr<GrowingSteps> grow_;
  ValueText y_, m_;
};

}  // namespace

// The discussion's state between two steps: the signs at the grid points
// that the next step reuses, where the scan is, and the lines so far.
struct CurveDiscussionSteps::State {
  State(DiscussionInput input, DiscussionTexts t, const TextMeasurer& m, StepValues v)
      : in(std::move(input)), texts(std::move(t)), memo(m), mode(v) {}
  enum class Phase {
    Check, FirstDerivative, Derivatives, ReadRational,
    ExactZeros, ExactExtrema, ExactInflections,  // a term read exactly
    Zeros, Extrema, Inflections,                 // any other term
    Done
  };

  DiscussionInput in;
  DiscussionTexts texts;
  const TextMeasurer& memo;
  StepValues mode;
  DiscussionResult res;
  Phase phase = Phase::Check;
  bool sym1 = false, sym2 = false;
  int badTerm = 43;
  Scan scan{0, 1, 0};
  int k = 0, n = 0, minima = 0, maxima = 0;
  QString f;
  // The range as typed, exactly (a term with its own value).
  TypedReal from, to;
  // ƒ as read (Y, Z, K as numbers), for its exact reading; ƒ, ƒ' and ƒ''
  // for their bounds (null where ƒ' or ƒ'' is not symbolic).
  std::shared_ptr<const FormulaTree> fRead, fTree, d1Tree, d2Tree;
  // Their signs: by the bounds of the terms, or, for a numeric derivative,
  // by the bounds of ƒ's differences; and the quick signs of their float
  // values that the scans take first.
  SignAt fSign, d1Sign, d2Sign, fQuick, d1Quick, d2Quick;
  // The bounds of ƒ that the differences take.
  std::unique_ptr<PointBounds> bounds;
  // ƒ, ƒ' and ƒ'' at the points found, in bits as many as they take.
  std::unique_ptr<PointFunction> fAt, d1At, d2At;
  std::unique_ptr<SignScan> zeros, touching, crossings;
  // The work a scan step found (bisections, then their points), in order,
  // one unit per step: each returns true when it is done. A long term takes
  // milliseconds per value, so no step takes more than a few of them.
  std::deque<std::function<bool()>> work;

  // ƒ read as a rational function with exact coefficients, and its points
  // from the exact isolation of the zeros of its numerators.
  std::unique_ptr<RationalTermReader> rational;
  struct Exact {
    TPoly z, n;      // ƒ = z/n in lowest terms
    TPoly z1, n1;    // ƒ' = z1/n1
    TPoly z2;        // ƒ'' = z2/n³
    std::vector<TPoly> gaps;  // where the term has no value
    std::vector<RealZero> candidates;  // of the section being listed
    std::size_t next = 0;
    bool listed = false;
  };
  std::unique_ptr<Exact> exact;
  enum class ExactKind { Zero, Extremum, Inflection };
  // Whether ƒ read as a rational function (then `exact` is set up).
  bool startExact();
  // One step of an exact section: its candidates, or one candidate's line;
  // true when the section is complete.
  bool exactStep(ExactKind kind);
  void exactPoint(ExactKind kind, std::size_t index);
  // One step of the exact sections, the headings between them; false when
  // the discussion is complete.
  bool exactSections();
  // Where the lines and points stood when the exact sections began.
  std::pair<std::size_t, std::size_t> exactFrom{0, 0};

  // The line of a point found in [a, b]: its x with the digits of the one
  // rule (PointDigits), or as many of them as the bracket makes certain; `at`:
  // the point for the chart.
  void point(const QString& name, int& counter, const Rational& a, const Rational& b, Extended at, const ValueText& y,
             const ValueText& m) {
    int digits = PointDigits(at, scan.h, y.value, y.digits, m.value);
    Rational x = 0;
    if (!(a <= 0 && b >= 0)) {
      while (digits > 1 && RoundedDecimal(a, digits) != RoundedDecimal(b, digits)) --digits;
      x = RoundedDecimal(a, digits) == RoundedDecimal(b, digits) ? RoundedDecimal(a, digits) : ShortDecimalIn(a, b, digits);
    }
    res.lines << PointLine(memo, name + SubScriptDigits(++counter), Signed6(x, digits), y.text, m.text);
    res.points.push_back({at, y.value});
  }
  // Work that finds the values at a point in the bracket b (PointValues)
  // and lists it.
  std::function<bool()> pointWork(PointValues::Kind kind, const SignBracket& b) {
    const PointFunction& g = kind == PointValues::Kind::Zero         ? *fAt
                             : kind == PointValues::Kind::Inflection ? *d2At
                                                                     : *d1At;
    auto values = std::make_shared<PointValues>(kind, b, *fAt, *d1At, g, scan.h);
    std::shared_ptr<SecantSlope> secant;
    return [this, kind, b, values, secant]() mutable {
      ++res.evaluations;
      if (!secant) {
        if (!values->step()) return false;
        if (!values->found()) return true;
        // No rule gave the slope: the secant over the point (SecantSlope).
        if (values->slopeOpen() && bounds) {
          secant = std::make_shared<SecantSlope>(*bounds, b.lo, b.hi, b.at, scan.h);
          return false;
        }
      } else if (!secant->step()) {
        return false;
      }
      const ValueText m = secant ? secant->result() : values->m();
      using K = PointValues::Kind;
      const QString name = kind == K::Zero || kind == K::Touching ? QStringLiteral("N")
                           : kind == K::Minimum                   ? QStringLiteral("T")
                           : kind == K::Maximum                   ? QStringLiteral("H")
                                                                  : QStringLiteral("W");
      int& counter = kind == K::Minimum ? minima : kind == K::Maximum ? maxima : n;
      point(name, counter, values->lo(), values->hi(), values->at(), values->y(), m);
      return true;
    };
  }
  // Whether [lo, hi] reaches into the range (an end typed as a term counts
  // as reached where the difference is 0 beyond every number shown).
  bool inRange(Extended lo, Extended hi) const {
    const auto reaches = [](const TypedReal& d) {
      const std::optional<int> s = d.sign();
      return !s || *s >= 0;
    };
    return reaches(TypedReal(ExactOf(hi)) - from) && reaches(to - TypedReal(ExactOf(lo)));
  }
  void heading(const QString& text) { res.lines << Underlined(memo, text); }
  // The end of one scan's lines and the start of the next scan.
  void nextScan(const QString& title, Phase next) {
    res.lines << QString();
    heading(title);
    k = 0;
    phase = next;
  }
  void check();
  void firstDerivative();
  void derivatives();
  // Step k of a scan; the bisections it finds follow as work.
  void zeroStep();
  void extremumStep();
  void inflectionStep();
  // Whether the scan goes on at step k: to the range's end and one step
  // beyond, so that a zero at the end is bracketed (points beyond the range
  // are not listed).
  bool scanning() const { return k <= scan.last + 1; }
  // Step k of the scan `s`: where its quick signs suggest a change, the
  // bounds `bound` verify it as work, and found(j0, sign at j0, j1) follows
  // for a change they prove between the grid points j0 and j1.
  void scanStep(SignScan& s, const SignAt& bound, std::function<void(int, int, int)> found);
  // The bisection of `sign` between the grid points j0 (sign s0) and j1 as
  // work, then the work `found` gives for its bracket (none: no point).
  using BracketFound = std::function<std::function<bool()>(const SignBracket&)>;
  void bisectThen(const SignAt& sign, bool differences, int j0, int s0, int j1, BracketFound found);
};

void CurveDiscussionSteps::State::check() {
  if (!(in.to > in.from)) throw InputRejected(KudisFromKey);
  badTerm = in.term.find(u"sqr(") != std::u16string::npos ? 55 : 43;
  const FormulaContext& c = in.context;
  {
    Extended v = 0;
    std::int32_t err = 0;
    EvaluateFormula(in.term, v, err, in.from, c);
    if (err > evalerr::Math) throw InputRejected(KudisTermKey, badTerm);
  }
  sym1 = in.symbolic1, sym2 = in.symbolic1 && in.symbolic2;
}

// Each symbolic derivative of a long term takes a step of its own.
void CurveDiscussionSteps::State::firstDerivative() {
  if (sym1) res.d1 = DerivativeOrRefused(in.term, 1, in.context, badTerm);
}

void CurveDiscussionSteps::State::derivatives() {
  const FormulaContext& c = in.context;
  if (sym2) res.d2 = DerivativeOrRefused(res.d1, 1, c, badTerm);
  fRead = BoundTree(in.term, c);
  fTree = fRead;
  if (sym1) d1Tree = BoundTree(res.d1, c);
  if (sym2) d2Tree = BoundTree(res.d2, c);
  if (fRead && ExactInX(*fRead)) rational = std::make_unique<RationalTermReader>(fRead);
  from = in.fromTyped ? *in.fromTyped : TypedReal(in.fromExact ? *in.fromExact : TableNumber(in.from).value());
  to = in.toTyped ? *in.toTyped : TypedReal(in.toExact ? *in.toExact : TableNumber(in.to).value());
  Extended h = std::fabs((in.to - in.from) / DiscussionSteps);
  if (h == 0) h = 1;
  scan = Scan{in.from, h, 0};
  // Rounding must not drop the step that ends at the range's end.
  while (scan.last < 4 * DiscussionSteps && scan.at(scan.last + 1) <= in.to + h * 1e-9L) ++scan.last;

  f = FunctionSign();
  QStringList& L = res.lines;
  heading(texts.function);
  L << QStringLiteral("  ") + f + QStringLiteral("(x) = ") + Q(in.term);
  L << QStringLiteral("  ") + texts.range + QStringLiteral("  ") + in.fromText.trimmed() + QStringLiteral("  ") +
           texts.to + QStringLiteral("  ") + in.toText.trimmed();
  L << QString();
  if (sym1) {
    heading(texts.derivatives);
    L << QStringLiteral("  ") + f + QStringLiteral("'(x) = ") + Q(res.d1);
    if (sym2) L << QStringLiteral("  ") + f + QStringLiteral("\"(x) = ") + Q(res.d2);
    L << QString();
  }

  int& evals = res.evaluations;
  // Signs by bounds: of the term where it is one (ƒ, a symbolic
  // derivative), else of ƒ's differences over a quarter of the bracket asked
  // for (a numeric derivative). Without a bound (a term that does not read)
  // no sign.
  const auto bySign = [this, &evals](std::shared_ptr<const FormulaTree> t) -> SignAt {
    return [this, &evals, t](Extended x, Extended) -> std::optional<int> {
      if (!t) return std::nullopt;
      ++evals;
      const std::optional<Interval> v = EncloseAt(*t, {x, x}, in.context);
      if (!v) return std::nullopt;
      return SignOf(*v);
    };
  };
  if (fTree) bounds = std::make_unique<PointBounds>(fTree, in.context, evals);
  fAt = std::make_unique<PointFunction>(fTree, nullptr, 0, in.context);
  d1At = std::make_unique<PointFunction>(fTree, d1Tree, 1, in.context);
  d2At = std::make_unique<PointFunction>(fTree, d2Tree, 2, in.context);
  const auto byDifferences = [this](int order) -> SignAt {
    return [this, order](Extended x, Extended width) -> std::optional<int> {
      if (!bounds) return std::nullopt;
      return DifferenceSign(*bounds, order, x, width / 4);
    };
  };
  fSign = bySign(fTree);
  d1Sign = sym1 ? bySign(d1Tree) : byDifferences(1);
  d2Sign = sym2 ? bySign(d2Tree) : byDifferences(2);
  // The quick signs: of the float values, and of the float differences of
  // ƒ for a numeric derivative.
  const auto floatSign = [this, &evals](const std::u16string* term) -> SignAt {
    return [this, &evals, term](Extended x, Extended) -> std::optional<int> {
      ++evals;
      Extended v = 0;
      if (!Value(*term, x, in.context, v)) return std::nullopt;
      return Sgn(v);
    };
  };
  const auto floatDifferences = [this, &evals](int order) -> SignAt {
    return [this, &evals, order](Extended x, Extended width) -> std::optional<int> {
      const Extended delta = width / 4;
      Extended p = 0, m = 0, c = 0;
      evals += order + 1;
      if (!Value(in.term, x + delta, in.context, p) || !Value(in.term, x - delta, in.context, m)) return std::nullopt;
      if (order == 1) return Sgn(p - m);
      if (!Value(in.term, x, in.context, c)) return std::nullopt;
      return Sgn((p - c) - (c - m));
    };
  };
  fQuick = floatSign(&in.term);
  d1Quick = sym1 ? floatSign(&res.d1) : floatDifferences(1);
  d2Quick = sym2 ? floatSign(&res.d2) : floatDifferences(2);
  // Zeros: changes of sign of ƒ, and touching zeros where ƒ' changes sign.
  heading(texts.zeros);
  zeros = std::make_unique<SignScan>(fQuick, mode);
  touching = std::make_unique<SignScan>(d1Quick, mode);
}

void CurveDiscussionSteps::State::bisectThen(const SignAt& sign, bool differences, int j0, int s0, int j1,
                                             BracketFound found) {
  // A sign from differences holds within a quarter of the bracket it was
  // asked for: at the grid points, of the scan's step.
  const Extended share = differences ? 0.25L : 0;
  auto bisection = std::make_shared<SignChangeBracket>(sign, scan.at(j0), scan.at(j1), s0, scan.h * share, share);
  std::function<bool()> then;
  work.push_back([this, bisection, found = std::move(found), then, over = false]() mutable {
    if (!over) {
      over = bisection->step();
      return false;
    }
    if (then) return then();
    const std::optional<SignBracket>& b = bisection->result();
    if (!b || !inRange(b->lo, b->hi)) return true;
    then = found(*b);
    return !then;
  });
}

void CurveDiscussionSteps::State::scanStep(SignScan& s, const SignAt& bound, std::function<void(int, int, int)> found) {
  const std::optional<Suggested> suggested = s.step(scan, k);
  if (!suggested) return;
  auto change = std::make_shared<VerifiedChange>(bound, *suggested, s.covered(), scan.last + 2);
  work.push_back([this, &s, change, found = std::move(found)]() {
    if (!change->step(scan)) return false;
    s.settled(change->rightAt(), change->rightSign());
    const std::optional<int>& right = change->rightSign();
    if (change->left() && right && *right != 0 && change->left()->second != *right)
      found(change->left()->first, change->left()->second, change->rightAt());
    return true;
  });
}

void CurveDiscussionSteps::State::zeroStep() {
  scanStep(*zeros, fSign, [this](int j0, int s0, int j1) {
    bisectThen(fSign, false, j0, s0, j1, [this](const SignBracket& b) -> std::function<bool()> {
      // A change of sign of ƒ where ƒ has a bound throughout (not a pole):
      // a zero, of odd multiplicity; its slope is ƒ' at the zero found.
      return pointWork(PointValues::Kind::Zero, b);
    });
  });
  scanStep(*touching, d1Sign, [this](int j0, int s0, int j1) {
    bisectThen(d1Sign, !sym1, j0, s0, j1, [this](const SignBracket& b) -> std::function<bool()> {
      // A zero of even multiplicity: a common zero of ƒ and ƒ', where ƒ'
      // changes its sign and the bound of ƒ about it holds 0. Its slope is 0.
      return pointWork(PointValues::Kind::Touching, b);
    });
  });
}

void CurveDiscussionSteps::State::extremumStep() {
  scanStep(*crossings, d1Sign, [this](int j0, int s0, int j1) {
    // Rising: a minimum. Its y is ƒ at the zero of ƒ' found, its slope 0.
    const bool minimum = s0 < 0;
    bisectThen(d1Sign, !sym1, j0, s0, j1, [this, minimum](const SignBracket& b) -> std::function<bool()> {
      return pointWork(minimum ? PointValues::Kind::Minimum : PointValues::Kind::Maximum, b);
    });
  });
}

void CurveDiscussionSteps::State::inflectionStep() {
  scanStep(*crossings, d2Sign, [this](int j0, int s0, int j1) {
    bisectThen(d2Sign, !sym2, j0, s0, j1, [this](const SignBracket& b) -> std::function<bool()> {
      return pointWork(PointValues::Kind::Inflection, b);
    });
  });
}

bool CurveDiscussionSteps::State::startExact() {
  if (!rational || !rational->result()) return false;
  const RationalTerm& t = *rational->result();
  auto e = std::make_unique<Exact>();
  try {
    if (!RationalDerivatives(t, e->z1, e->n1, e->z2)) return false;
  } catch (const std::exception&) {
    return false;  // a coefficient beyond its bits
  }
  e->z = t.num, e->n = t.den, e->gaps = t.gaps;
  exact = std::move(e);
  rational.reset();
  return true;
}

bool CurveDiscussionSteps::State::exactSections() {
  switch (phase) {
    case Phase::ExactZeros:
      if (exactStep(ExactKind::Zero)) {
        res.lines << QString();
        heading(texts.extrema);
        phase = Phase::ExactExtrema;
      }
      return true;
    case Phase::ExactExtrema:
      if (exactStep(ExactKind::Extremum)) {
        res.lines << QString();
        heading(texts.inflections);
        n = 0;
        phase = Phase::ExactInflections;
      }
      return true;
    default:
      if (!exactStep(ExactKind::Inflection)) return true;
      res.lines << QString();
      phase = Phase::Done;
      return false;
  }
}

bool CurveDiscussionSteps::State::exactStep(ExactKind kind) {
  Exact& e = *exact;
  if (!e.listed) {
    const TPoly& p = kind == ExactKind::Zero ? e.z : kind == ExactKind::Extremum ? e.z1 : e.z2;
    e.candidates = PolyDegree(p) >= 1 ? ZerosOf(p).ascending : std::vector<RealZero>{};
    e.next = 0;
    e.listed = true;
    return false;
  }
  if (e.next < e.candidates.size()) {
    exactPoint(kind, e.next++);
    return false;
  }
  e.listed = false;
  return true;
}

namespace {

// The sign of x − c at a zero x.
int SignAbove(RealZero& x, const Rational& c) {
  if (x.isRational()) return x.rational() < c ? -1 : x.rational() > c ? 1 : 0;
  TPoly p{};
  p[0] = -c, p[1] = 1;
  return x.signOf(p);
}

// The same of a bound typed as a term: by the enclosures of both, 0 where
// they meet beyond every number shown (√2 typed as the end, a zero of
// x² − 2).
int SignAbove(RealZero& x, const TypedReal& c) {
  if (const std::optional<Rational> r = c.rational()) return SignAbove(x, *r);
  for (const long bits : {GrowingFirstBits, GrowingSecondBits, GrowingMostBits}) {
    Rational lo, hi;
    x.enclosure(bits, lo, hi);
    const std::optional<WideInterval> e = c.enclose(bits + 64);
    if (!e) return 0;
    if (hi < ExactOfWide(e->lo)) return -1;
    if (lo > ExactOfWide(e->hi)) return 1;
  }
  return 0;
}

// num/den at x, as a point shows it: 6 digits, every one certain; 0 where
// it is 0.
ValueText ExactValueText(RealZero& x, const TPoly& num, const TPoly& den) {
  if (x.signOf(num) == 0) return {Signed6(0), 0, 0};
  if (x.isRational()) {
    const Rational v = PolyValueExact(num, x.rational()) / PolyValueExact(den, x.rational());
    return {Signed6(v), 6, NearestExtended(v)};
  }
  return {Q(x.valueText(NumberLayout::RealSigned, 6, num, den)), 6, x.valueAt(num, den)};
}

// The digits that tell the zero x from the zeros beside it (zeros 1E-8
// apart read 1 and 1,00000001), at least `digits`; 18 at most.
int ExactNeighbours(std::vector<RealZero>& zeros, std::size_t i, int digits) {
  const auto same = [&](std::size_t j) {
    return zeros[j].text(NumberLayout::Real, digits) == zeros[i].text(NumberLayout::Real, digits);
  };
  while (digits < 18 && ((i > 0 && same(i - 1)) || (i + 1 < zeros.size() && same(i + 1)))) ++digits;
  return digits;
}

}  // namespace

void CurveDiscussionSteps::State::exactPoint(ExactKind kind, std::size_t index) {
  Exact& e = *exact;
  RealZero& x = e.candidates[index];
  // Within the range, both ends included, and where the term has a value.
  if (SignAbove(x, from) < 0 || SignAbove(x, to) > 0 || x.signOf(e.n) == 0) return;
  for (const TPoly& g : e.gaps)
    if (x.signOf(g) == 0) return;
  const ValueText naught{Signed6(0), 0, 0};
  QString name;
  int* counter = &n;
  ValueText y = naught, m = naught;
  switch (kind) {
    case ExactKind::Zero:
      // A zero of any multiplicity; at a multiple one the slope is 0.
      name = QStringLiteral("N");
      m = ExactValueText(x, e.z1, e.n1);
      break;
    case ExactKind::Extremum: {
      // ƒ' = z1/n² changes its sign where z1 does: at a zero of odd
      // multiplicity; rising, a minimum.
      const FirstNonZero first = FirstNonZeroDerivative(e.z1, 1, x);
      if (first.order % 2 == 0) return;
      const bool minimum = first.sign > 0;
      name = minimum ? QStringLiteral("T") : QStringLiteral("H");
      counter = minimum ? &minima : &maxima;
      y = ExactValueText(x, e.z, e.n);
      break;
    }
    case ExactKind::Inflection:
      // ƒ'' = z2/n³, n not 0 here: a change of sign where z2 changes its sign.
      if (FirstNonZeroDerivative(e.z2, 1, x).order % 2 == 0) return;
      name = QStringLiteral("W");
      y = ExactValueText(x, e.z, e.n);
      m = ExactValueText(x, e.z1, e.n1);
      break;
  }
  const int digits = ExactNeighbours(e.candidates, index, PointDigits(x.value(), scan.h, y.value, y.digits, m.value));
  const QString xText = x.isRational() ? Signed6(x.rational(), digits) : Q(x.text(NumberLayout::RealSigned, digits));
  res.lines << PointLine(memo, name + SubScriptDigits(++*counter), xText, y.text, m.text);
  res.points.push_back({x.value(), y.value});
}

CurveDiscussionSteps::CurveDiscussionSteps(DiscussionInput in, DiscussionTexts texts, const TextMeasurer& memo,
                                           StepValues values)
    : s_(std::make_unique<State>(std::move(in), std::move(texts), memo, values)) {}

CurveDiscussionSteps::~CurveDiscussionSteps() = default;

bool CurveDiscussionSteps::step() {
  State& s = *s_;
  using Phase = State::Phase;
  if (s.bounds) s.bounds->newStep();
  // The work a scan step found comes before the scan goes on.
  if (!s.work.empty()) {
    if (s.work.front()()) s.work.pop_front();
    return true;
  }
  switch (s.phase) {
    case Phase::Check:
      s.check();
      s.phase = Phase::FirstDerivative;
      return true;
    case Phase::FirstDerivative:
      s.firstDerivative();
      s.phase = Phase::Derivatives;
      return true;
    case Phase::Derivatives:
      s.derivatives();
      s.k = 0;
      s.phase = Phase::ReadRational;
      return true;
    case Phase::ReadRational:
      if (s.rational && !s.rational->step()) return true;
      s.exactFrom = {s.res.lines.size(), s.res.points.size()};
      s.phase = s.startExact() ? Phase::ExactZeros : Phase::Zeros;
      return true;
    case Phase::ExactZeros:
    case Phase::ExactExtrema:
    case Phase::ExactInflections:
      try {
        return s.exactSections();
      } catch (const std::exception&) {
        // The exact arithmetic gave up (a coefficient beyond its bits): the
        // scan lists the points instead, from the zeros' heading on.
        s.res.lines.erase(s.res.lines.begin() + qsizetype(s.exactFrom.first), s.res.lines.end());
        s.res.points.resize(s.exactFrom.second);
        s.n = s.minima = s.maxima = 0;
        s.exact.reset();
        s.phase = Phase::Zeros;
        return true;
      }
    case Phase::Zeros:
      if (s.scanning()) {
        s.zeroStep();
        ++s.k;
        return true;
      }
      // Extrema: changes of sign of ƒ'.
      s.crossings = std::make_unique<SignScan>(s.d1Quick, s.mode);
      s.nextScan(s.texts.extrema, Phase::Extrema);
      return true;
    case Phase::Extrema:
      if (s.scanning()) {
        s.extremumStep();
        ++s.k;
        return true;
      }
      // Inflection points: changes of sign of ƒ''.
      s.crossings = std::make_unique<SignScan>(s.d2Quick, s.mode);
      s.nextScan(s.texts.inflections, Phase::Inflections);
      s.n = 0;
      return true;
    case Phase::Inflections:
      if (s.scanning()) {
        s.inflectionStep();
        ++s.k;
        return true;
      }
      s.res.lines << QString();
      s.phase = Phase::Done;
      return false;
    case Phase::Done:
      return false;
  }
  return false;
}

const DiscussionResult& CurveDiscussionSteps::result() const { return s_->res; }

DiscussionResult CurveDiscussionSteps::takeResult() { return std::move(s_->res); }

DiscussionResult DiscussCurve(const DiscussionInput& in, const DiscussionTexts& texts, const TextMeasurer& memo,
                              StepValues mode) {
  CurveDiscussionSteps steps(in, texts, memo, mode);
  while (steps.step()) {
  }
  return steps.takeResult();
}

// ----- value table

namespace {

// 10^k exactly.
Rational PowerOfTenExactly(int k) {
  const BigInteger p = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(k < 0 ? -k : k));
  return k >= 0 ? Rational(p) : Rational(BigInteger(1), p);
}

// The e with 10^e <= |r| < 10^(e + 1), for r ≠ 0.
int DecadeExactly(const Rational& r) {
  const Rational a = r < 0 ? Rational(-r) : r;
  int e = DecadeOf(NearestExtended(a));
  while (PowerOfTenExactly(e) > a) --e;
  while (PowerOfTenExactly(e + 1) <= a) ++e;
  return e;
}

// A value's text in a cell, a blank where its sign would be if positive.
QString SignedCellText(const std::u16string& t) { return (t.front() == u'-' ? QString() : QStringLiteral(" ")) + Q(t); }

// The text of a value enclosed at growing precision (GrowingEnclosure.h):
// `digits` significant digits, as many of them as are certain; 0 where the
// value is 0 beyond every number shown; nothing where it has no value there
// (also where a pole or a domain's edge is within the enclosure at the most
// bits), or not one digit is certain.
std::optional<QString> GrowingText(const EncloseAtBits& at, int digits) {
  const std::optional<std::u16string> t = GrowingRealText(at, digits);
  if (!t) return std::nullopt;
  return SignedCellText(*t);
}

// The text of an exact value a + b·π.
QString PiRationalText(const PiRational& v, int digits) {
  if (v.isRational()) return Signed6(v.a, digits);
  // Never 0 and never a tie (π is irrational): its digits show.
  return GrowingText([&v](long bits, BoundFailure&) { return std::optional<WideInterval>(WideIntervalOf(v, bits)); },
                     digits)
      .value_or(QStringLiteral("---"));
}

// The input of a bounded evaluation with X within the enclosure of x at
// that precision; false where x has none.
bool InputAt(const TypedReal& x, long bits, const FormulaContext& context, WideTermInput& in,
             std::optional<WideInterval>& xRange) {
  xRange = x.enclose(bits);
  if (!xRange) return false;
  in.precision = bits;
  in.context = context;
  in.variables = true;
  in.xRange = &*xRange;
  return true;
}

// A table cell's text made a part at a time, so that a stepper's step
// stays short however long the term: the quick tries one part each (each
// may settle the cell), then the enclosure at growing precision one
// precision a part. Nothing where the value has none.
class CellSteps {
public:
  using Try = std::function<bool(std::optional<QString>& text)>;
  CellSteps(std::vector<Try> tries, EncloseAtBits at, int digits)
      : tries_(std::move(tries)), grow_(GrowingTextSteps(std::move(at), digits)), digits_(digits) {}
  // True once the text is known.
  bool step() {
    if (done_) return true;
    if (next_ < tries_.size()) return done_ = tries_[next_++](text_);
    if (!grow_.step()) return false;
    if (const std::optional<std::u16string> t = GrowingResultText(grow_.result(), digits_))
      text_ = SignedCellText(*t);
    return done_ = true;
  }
  const std::optional<QString>& text() const { return text_; }

private:
  std::vector<Try> tries_;
  std::size_t next_ = 0;
  GrowingSteps grow_;
  int digits_;
  bool done_ = false;
  std::optional<QString> text_;
};

// A term's value at a table row's x, x itself (start + i·step, not the
// extended real nearest to it): exact where the term reads exactly there (x
// rational or a + b·π: PiRational.h), else enclosed at x at growing
// precision and shown with the digits every value of its enclosure shares.
// Nothing where the term has no value at x: proven (a division by 0, tan
// at π/2), or a pole or a domain's edge within the enclosure at the most
// bits. `enclosing`, where set, learns of each enclosure at its precision
// (64: the extended reals').
class RowValue : public std::enable_shared_from_this<RowValue> {
public:
  RowValue(const std::u16string& term, const FormulaContext& context, std::function<void(long)> enclosing = {})
      : context_(context), tree_(BoundTree(term, context)), enclosing_(std::move(enclosing)) {}
  std::optional<QString> operator()(const TypedReal& x, int digits) const { return whole(steps(x, digits)); }
  CellSteps steps(const TypedReal& x, int digits) const {
    if (!tree_) return none(digits);
    const auto self = shared_from_this();
    std::vector<CellSteps::Try> tries;
    tries.push_back([self, x, digits](std::optional<QString>& text) {
      const std::optional<PiRational> exact = x.exact();
      if (!exact) return false;
      BoundFailure failure = BoundFailure::None;
      if (const std::optional<PiRational> v = ExactPiValue(*self->tree_, &*exact, self->context_, failure)) {
        text = PiRationalText(*v, digits);
        return true;
      }
      return failure == BoundFailure::Domain;
    });
    // The extended reals' enclosure over the extended reals about x first:
    // most rows need no more, and a long term (a second derivative of
    // thousands of characters) takes a tenth of the time there.
    tries.push_back([self, x, digits](std::optional<QString>& text) {
      const std::optional<WideInterval> xi = x.enclose(GrowingFirstBits);
      if (!xi) return false;
      const Interval around{ExtendedBelow(xi->lo), ExtendedAbove(xi->hi)};
      if (self->enclosing_) self->enclosing_(64);
      const std::optional<Interval> e = EncloseAt(*self->tree_, around, self->context_);
      if (!e) return false;
      const WideInterval v = WideIntervalOf(e->lo, e->hi, 64);
      if (!CertainAtDigits(v, digits)) return false;
      const std::optional<std::u16string> t = CertainRealText(v, digits);
      if (!t) return false;
      text = SignedCellText(*t);
      return true;
    });
    return CellSteps(std::move(tries),
                     [self, x](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
                       WideTermInput in;
                       std::optional<WideInterval> xRange;
                       if (!self->inputAt(x, bits, in, xRange)) return std::nullopt;
                       return EncloseTermWide(*self->tree_, in, failure);
                     },
                     digits);
  }
  // ƒ' (order 1) or ƒ'' (order 2) at x without a symbolic derivative: the
  // enclosures of the derivatives by their rules (DerivativeEnclosure.h).
  std::optional<QString> derivative(const TypedReal& x, int order, int digits) const {
    return whole(derivativeSteps(x, order, digits));
  }
  CellSteps derivativeSteps(const TypedReal& x, int order, int digits) const {
    if (!tree_) return none(digits);
    return CellSteps({},
                     [self = shared_from_this(), x, order](long bits,
                                                           BoundFailure& failure) -> std::optional<WideInterval> {
                       WideTermInput in;
                       std::optional<WideInterval> xRange;
                       if (!self->inputAt(x, bits, in, xRange)) return std::nullopt;
                       std::optional<DerivativeEnclosures> d = EncloseDerivatives(*self->tree_, in, order, failure);
                       if (!d) return std::nullopt;
                       return std::move(order == 1 ? d->first : d->second);
                     },
                     digits);
  }

private:
  // A cell of no value: a term that does not read.
  static CellSteps none(int digits) {
    return CellSteps({[](std::optional<QString>&) { return true; }}, {}, digits);
  }
  static std::optional<QString> whole(CellSteps cell) {
    while (!cell.step()) {
    }
    return cell.text();
  }
  bool inputAt(const TypedReal& x, long bits, WideTermInput& in, std::optional<WideInterval>& xRange) const {
    if (enclosing_) enclosing_(bits);
    return InputAt(x, bits, context_, in, xRange);
  }

  FormulaContext context_;
  std::shared_ptr<const FormulaTree> tree_;
  std::function<void(long)> enclosing_;
};

}  // namespace

namespace {

// The x of a row with its digits (at least `digits`, and down to the unit
// of the step's decade).
QString RowXText(const Rational& x, int stepDecade, int digits, bool signBlank) {
  const QString blank = signBlank && x >= 0 ? QStringLiteral(" ") : QString();
  if (x == 0) return blank + QStringLiteral("0");
  digits = std::max(digits, DecadeExactly(x) - stepDecade + 1);
  if (digits > 18)
    if (const std::optional<std::u16string> all = FormatDecimalExactly(x)) return blank + Q(*all);
  return blank + Q(FormatReal(std::min(digits, 18), x));
}

}  // namespace

QString TableRowX(const Rational& x, const Rational& step, int digits, bool signBlank) {
  return RowXText(x, step > 0 ? DecadeExactly(step) : std::numeric_limits<int>::max() / 2, digits, signBlank);
}

QString TableRowX(const TypedReal& x, const TypedReal& step, int digits, bool signBlank) {
  const std::optional<Rational> exactX = x.rational(), exactStep = step.rational();
  if (exactX && exactStep) return TableRowX(*exactX, *exactStep, digits, signBlank);
  const Extended s = step.nearest();
  const int stepDecade = exactStep ? DecadeExactly(*exactStep)
                         : s > 0   ? DecadeOf(s)
                                   : std::numeric_limits<int>::max() / 2;
  if (exactX) return RowXText(*exactX, stepDecade, digits, signBlank);
  // x is no rational: as many digits as tell it from its neighbours, each
  // of them certain.
  const Extended near = x.nearest();
  if (near != 0 && std::isfinite(near)) digits = std::max(digits, DecadeOf(std::fabs(near)) - stepDecade + 1);
  const QString text = Q(FormatTypedReal(std::min(digits, 18), x));
  return signBlank && !text.startsWith(u'-') ? QStringLiteral(" ") + text : text;
}

ColumnCells::ColumnCells(std::shared_ptr<const TextMeasurer> m, const std::u16string& column)
    : memo(std::move(m)), width(memo->textWidth(column)) {}

QString ColumnCells::operator()(const QString& text) const {
  return Q(PadToPixel(*memo, width, text.toStdU16String()));
}

namespace {

// The head of a table of four value columns, and the text of its row of
// the given cells.
TableRows ValueColumnsHead(const ColumnCells& cell, const std::u16string& column,
                           QStringList title, const std::array<QString, 4>& heads, const QString& dashIndent,
                           int rows) {
  const QString sep = QStringLiteral("   ");
  TableRows out;
  out.head = std::move(title);
  out.head << QStringLiteral("     ") + cell(heads[0]) + sep + cell(heads[1]) + sep + cell(heads[2]) + sep +
                  cell(heads[3]);
  out.head << dashIndent + QStringList(4, Q(column)).join(sep);
  out.count = rows;
  return out;
}

QString ValueColumnsRow(const ColumnCells& cell, const std::array<QString, 4>& c) {
  const QString sep = QStringLiteral("   ");
  return QStringLiteral("    ") + cell(c[0]) + sep + cell(c[1]) + sep + cell(c[2]) + sep + cell(c[3]);
}

}  // namespace

TableRows ValueColumnsTable(std::shared_ptr<const TextMeasurer> measurer, QStringList title,
                            const std::array<QString, 4>& heads, const QString& dashIndent, int rows,
                            const TableGrid& grid, ValueRowCells cells) {
  const std::u16string column = EmDashesForWidth(*measurer, 7 * measurer->textWidth(u"\u2014"));
  const ColumnCells cell{measurer, column};
  TableRows out = ValueColumnsHead(cell, column, std::move(title), heads, dashIndent, rows);
  out.row = [cells = std::move(cells), cell, grid](int i) { return ValueColumnsRow(cell, cells(grid.xAt(i))); };
  return out;
}

TableRows ValueColumnsTable(std::shared_ptr<const TextMeasurer> measurer, QStringList title,
                            const std::array<QString, 4>& heads, const QString& dashIndent, int rows,
                            const TableGrid& grid, ValueRowParts parts) {
  const std::u16string column = EmDashesForWidth(*measurer, 7 * measurer->textWidth(u"\u2014"));
  const ColumnCells cell{measurer, column};
  TableRows out = ValueColumnsHead(cell, column, std::move(title), heads, dashIndent, rows);
  out.parts = [parts = std::move(parts), cell, grid](int i) -> RowPart {
    return [part = parts(grid.xAt(i)), cell]() -> std::optional<QString> {
      const std::optional<std::array<QString, 4>> c = part();
      if (!c) return std::nullopt;
      return ValueColumnsRow(cell, *c);
    };
  };
  return out;
}

TableGrid ValueTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey) {
  const std::optional<TableGrid> grid = MakeTableGrid(from, to, step, MaxTableRows);
  if (!grid) throw InputRejected(stepKey);
  return *grid;
}

int ValueTableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey) {
  return ValueTableGrid(from, to, step, stepKey).rows;
}

Extended ValueTableStep(const TableNumber& from, const TableNumber& to) { return TableStep(from, to); }

QStringList KudisValueTable(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                            const TextMeasurer& memo) {
  // The rows are taken at once: the measurer outlives them.
  return KudisValueTableRows(in, fromWord, toWord, std::shared_ptr<const TextMeasurer>(&memo, [](const TextMeasurer*) {}))
      .all();
}

namespace {

// What a value table needs before its first row: the symbolic derivatives
// (where the discussion did not make them) and the three terms read. Each
// is a long term's work of its own, so step() does one of them a call.
class KudisTableTerms {
public:
  explicit KudisTableTerms(const ValueTableInput& in)
      : term_(in.term), context_(in.context), sym1_(in.symbolic1), sym2_(in.symbolic1 && in.symbolic2),
        known_(in.derivativesKnown), enclosing_(in.enclosing), preparing_(in.preparing) {
    if (known_) d1_ = in.d1, d2_ = in.d2;
  }
  // One piece of the work; true once all is done.
  bool step() {
    while (stage_ < Done && !work(stage_++)) {
    }
    return stage_ == Done;
  }
  bool ready() const { return stage_ == Done; }
  std::shared_ptr<const RowValue> value, value1, value2;

private:
  enum { FirstDerivative, SecondDerivative, Term, FirstTerm, SecondTerm, Done };
  // True where the stage had work.
  bool work(int stage) {
    const bool derivative = stage == FirstDerivative || stage == SecondDerivative;
    const bool wanted = stage == FirstDerivative || stage == FirstTerm    ? sym1_
                        : stage == SecondDerivative || stage == SecondTerm ? sym2_
                                                                           : true;
    if (!wanted || (derivative && known_)) return false;
    if (preparing_) preparing_();
    switch (stage) {
      case FirstDerivative: d1_ = DerivativeOrRefused(term_, 1, context_, 0); break;
      case SecondDerivative: d2_ = DerivativeOrRefused(term_, 2, context_, 0); break;
      case Term: value = std::make_shared<const RowValue>(term_, context_, enclosing_); break;
      case FirstTerm: value1 = std::make_shared<const RowValue>(d1_, context_, enclosing_); break;
      default: value2 = std::make_shared<const RowValue>(d2_, context_, enclosing_); break;
    }
    return true;
  }

  std::u16string term_, d1_, d2_;
  FormulaContext context_;
  bool sym1_, sym2_, known_;
  std::function<void(long)> enclosing_;
  std::function<void()> preparing_;
  int stage_ = FirstDerivative;
};

}  // namespace

TableRows KudisValueTableRows(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                              std::shared_ptr<const TextMeasurer> measurer) {
  const TableGrid grid = ValueTableGrid(in.from, in.to, in.step, TableStepKey);
  const QString f = FunctionSign();
  QStringList title;
  title << QString() << QStringLiteral("  ") + f + QStringLiteral("(x) = ") + Q(in.term);
  title << QStringLiteral("  ") + fromWord + QStringLiteral(" ") + in.fromText.trimmed() + QStringLiteral(" ") + toWord +
               QStringLiteral(" ") + in.toText.trimmed();
  title << QString();
  // Each term read once; every row takes its values at its own x.
  const auto terms = std::make_shared<KudisTableTerms>(in);
  if (!in.stepwise)
    while (!terms->step()) {
    }
  const int digits = in.digits;
  return ValueColumnsTable(
      std::move(measurer), title,
      {QStringLiteral("x:"), f + QStringLiteral("(x):"), f + QStringLiteral("'(x):"), f + QStringLiteral("\"(x):")},
      QStringLiteral("  "), grid.rows, grid,
      ValueRowParts([terms, step = grid.step, digits](const TypedReal& x) {
        // ƒ, then ƒ' where ƒ has a value, then ƒ'' where ƒ' has one: a cell
        // at a time, each a precision a part. Without symbolic derivatives,
        // the enclosures of the derivatives by their rules.
        const auto cell = [terms, x, digits](int column) {
          if (column == 0) return terms->value->steps(x, digits);
          const std::shared_ptr<const RowValue>& symbolic = column == 1 ? terms->value1 : terms->value2;
          return symbolic ? symbolic->steps(x, digits) : terms->value->derivativeSteps(x, column, digits);
        };
        return [terms, cell, xText = TableRowX(x, step, 8, false), column = 0, current = std::optional<CellSteps>(),
                texts = std::array<std::optional<QString>, 3>()]() mutable -> std::optional<std::array<QString, 4>> {
          // The first row's first parts make what every row needs.
          if (!terms->ready()) {
            terms->step();
            return std::nullopt;
          }
          if (!current) current.emplace(cell(column));
          if (!current->step()) return std::nullopt;
          texts[std::size_t(column)] = current->text();
          current.reset();
          if (texts[std::size_t(column)] && ++column < 3) return std::nullopt;
          const QString none = QStringLiteral("---");
          return std::array<QString, 4>{xText, texts[0].value_or(none), texts[1].value_or(none),
                                        texts[2].value_or(none)};
        };
      }));
}

std::optional<WideInterval> EnclosePolynomial(const TPoly& p, const WideInterval& x, WideOperations& ops) {
  // Horner's scheme on enclosures.
  std::optional<WideInterval> v = ops.number(0);
  for (int k = PolyDegree(p); k >= 0 && v; --k) {
    const std::optional<WideInterval> c = ops.number(p[std::size_t(k)]);
    const std::optional<WideInterval> times = ops.product(*v, x);
    v = times && c ? ops.sum(*times, *c) : std::nullopt;
  }
  return v;
}

std::optional<QString> PolynomialValueAt(const TPoly& num, const TPoly& den, const TypedReal& x, int digits) {
  const bool one = PolyIsZero(den);
  if (const std::optional<Rational> r = x.rational()) {
    const Rational d = one ? Rational(1) : PolyValueExact(den, *r);
    if (d == 0) return std::nullopt;
    return Q(FormatNumber(NumberLayout::RealSigned, digits, PolyValueExact(num, *r) / d));
  }
  return GrowingText(
      [&](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
        const std::optional<WideInterval> xi = x.enclose(bits);
        if (!xi) return std::nullopt;
        WideTermInput in;
        in.precision = bits;
        WideOperations ops(in);
        std::optional<WideInterval> v = EnclosePolynomial(num, *xi, ops);
        if (v && !one) {
          const std::optional<WideInterval> d = EnclosePolynomial(den, *xi, ops);
          v = d ? ops.quotient(*v, *d) : std::nullopt;
        }
        if (!v) failure = ops.failure();
        return v;
      },
      digits);
}

}  // namespace zw
