#include "topics/analysis/CurveDiscussion.h"

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "kernel/BasicMath.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaTree.h"
#include "kernel/FormulaText.h"
#include "kernel/Interval.h"
#include "kernel/TermEnclosure.h"
#include "kernel/Format.h"
#include "kernel/KernelMessages.h"
#include "kernel/MatrixBounds.h"
#include "kernel/NumericDerivative.h"
#include "kernel/PowersOfTen.h"
#include "kernel/TextPadding.h"
#include "platform/symbolic/Derivative.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr int kMaxHalvings = 200;
// How far the change of sign of a numeric derivative may lie from its zero.
constexpr Extended kNumericZeroWidth = 1e-6L;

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

// The sign of an exact term at x; nothing where it has no exact value there.
std::optional<int> ExactSign(const FormulaTree& g, const Rational& x) {
  const std::optional<Rational> v = ExactValueAt(g, x);
  if (!v) return std::nullopt;
  return *v > 0 ? 1 : *v < 0 ? -1 : 0;
}

// The x a point shows for the zero of g that a float bisection bracketed in
// [lo, hi] (within the scan's step [scanLo, scanHi]). Where g reads exactly
// (ExactInX), its signs are exact: the zero is proven by a change of sign
// (or a value of exactly 0), and the x shown is a short decimal that is the
// zero itself (0, 1,5) or the zero correctly rounded to 6 digits; a change
// of sign that exact values do not show (rounding noise) gives no point.
// Elsewhere the shortest decimal in the float bracket, so that its digits
// stay within what the bracket knows. One exact value of g per step: a long
// term takes milliseconds a value.
class ShownZero {
public:
  // `widen`: how far a float bracket may lie from the zero (a numeric
  // derivative's sign is known only beyond its error).
  // `digits`: what the x needs besides DigitsAt.
  ShownZero(std::shared_ptr<const FormulaTree> g, const Bisection& b, Extended scanLo, Extended scanHi,
            Extended widen = 0, int digits = 0)
      : g_(std::move(g)), lo_(std::min(b.lo, b.hi) - widen), hi_(std::max(b.lo, b.hi) + widen), scanLo_(scanLo),
        scanHi_(scanHi),
        digits_(std::max(digits, DigitsAt(b.x, std::fabs(scanHi - scanLo)))) {}
  int digits() const { return digits_; }
  // True when the x is known (or known not to exist).
  bool step() {
    switch (phase_) {
      case Phase::FloatBracket: return ends(ExactOf(lo_), ExactOf(hi_), Phase::ScanStep);
      case Phase::ScanStep: return ends(ExactOf(std::min(scanLo_, scanHi_)), ExactOf(std::max(scanLo_, scanHi_)), Phase::None);
      case Phase::Candidates: {
        if (candidates_.empty()) {
          phase_ = Phase::Halve;
          return false;
        }
        const Rational d = candidates_.back();
        candidates_.pop_back();
        const std::optional<int> s = ExactSign(*g_, d);
        if (!s) return floatX();
        if (*s == 0) return found(d);
        return false;
      }
      case Phase::Halve: {
        const Rational ra = RoundedDecimal(a_, digits_), rb = RoundedDecimal(b_, digits_);
        if (ra == rb) return bracketed(ra);
        if (++halvings_ > 400) return floatX();
        const Rational m = (a_ + b_) / 2;
        const std::optional<int> s = ExactSign(*g_, m);
        if (!s) return floatX();
        if (*s == 0) return found(m);
        (*s == sa_ ? a_ : b_) = m;
        return false;
      }
      case Phase::None: return true;
    }
    return true;
  }
  // The x shown; empty: exact values prove no zero here.
  const std::optional<Rational>& x() const { return x_; }
  // Where the zero found lies: [lo, hi], a point where it is known exactly;
  // proven where exact signs of g bracket it (then g is the exact term).
  const Rational& lo() const { return zeroLo_; }
  const Rational& hi() const { return zeroHi_; }
  bool proven() const { return proven_; }
  const std::shared_ptr<const FormulaTree>& exactTerm() const { return g_; }

private:
  enum class Phase { FloatBracket, ScanStep, Candidates, Halve, None };
  bool floatX() {
    zeroLo_ = ExactOf(std::min(lo_, hi_)), zeroHi_ = ExactOf(std::max(lo_, hi_));
    proven_ = false;
    x_ = ShortDecimalIn(zeroLo_, zeroHi_, digits_);
    return true;
  }
  // The zero itself.
  bool found(const Rational& x) {
    zeroLo_ = zeroHi_ = x;
    proven_ = true;
    x_ = RoundedDecimal(x, digits_);
    return true;
  }
  // A zero between exact signs, bracketed to the digits of x.
  bool bracketed(const Rational& x) {
    zeroLo_ = a_ < b_ ? a_ : b_, zeroHi_ = a_ < b_ ? b_ : a_;
    proven_ = true;
    x_ = x;
    return true;
  }
  // The exact signs at a and b: a zero there, a change of sign to narrow,
  // or (next) the wider bracket to try.
  bool ends(const Rational& a, const Rational& b, Phase next) {
    if (!g_) return floatX();
    const std::optional<int> sa = ExactSign(*g_, a), sb = ExactSign(*g_, b);
    if (!sa || !sb) return floatX();
    if (*sa == 0) return found(a);
    if (*sb == 0) return found(b);
    if (*sa == *sb) {
      phase_ = next;
      return next == Phase::None;
    }
    a_ = a, b_ = b, sa_ = *sa;
    // A zero that is a short decimal (0, 2, 1,5) is shown as it is.
    const Rational mid = (a + b) / 2;
    for (int k = std::min(digits_ + 1, 18); k >= 1; --k) {
      const Rational d = RoundedDecimal(mid, k);
      if (a <= d && d <= b && (candidates_.empty() || candidates_.back() != d)) candidates_.push_back(d);
    }
    if (a <= 0 && b >= 0) candidates_.push_back(0);
    phase_ = Phase::Candidates;
    return false;
  }

  std::shared_ptr<const FormulaTree> g_;
  Extended lo_, hi_, scanLo_, scanHi_;
  int digits_;
  Phase phase_ = Phase::FloatBracket;
  Rational a_, b_;
  int sa_ = 0, halvings_ = 0;
  std::vector<Rational> candidates_;
  std::optional<Rational> x_;
  Rational zeroLo_, zeroHi_;
  bool proven_ = false;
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

// One scan over the steps [t, t + h], t = from + (k − 1)·h, k = 0 … last.
struct Scan {
  Extended from, h;
  int last;
  Extended left(int k) const { return from + (k - 1) * h; }
  Extended right(int k) const { return from + k * h; }
};

// Values of a function at the step ends; with Reuse the right end of a step
// is the next step's left end.
class StepEnds {
public:
  StepEnds(const ValueFn& g, StepValues mode, int& evaluations) : g_(g), mode_(mode), evaluations_(evaluations) {}
  void at(const Scan& s, int k, Extended& l, bool& lok, Extended& r, bool& rok) {
    if (mode_ == StepValues::Reuse && haveNext_ && nextK_ == k) {
      l = next_, lok = nextOk_;
    } else {
      lok = g_(s.left(k), l);
      ++evaluations_;
    }
    rok = g_(s.right(k), r);
    ++evaluations_;
    next_ = r, nextOk_ = rok, nextK_ = k + 1, haveNext_ = true;
  }

private:
  const ValueFn& g_;
  StepValues mode_;
  int& evaluations_;
  Extended next_ = 0;
  bool nextOk_ = false, haveNext_ = false;
  int nextK_ = 0;
};

// Whether step k changes sign. A value of exactly 0 at a shared step end
// belongs to the step it ends, and counts there only when the value one step
// further has the other sign (x² touching 0 at a step end is no crossing).
bool Crosses(const ValueFn& g, const Scan& s, int k, bool lok, Extended l, bool rok, Extended r) {
  if (!lok || !rok || Sgn(l) == Sgn(r) || (l == 0 && k > 0)) return false;
  if (r != 0 || k == s.last) return true;
  Extended beyond = 0;
  return g(s.right(k + 1), beyond) && Sgn(beyond) != Sgn(l) && Sgn(beyond) != 0;
}

// The digits an inflection point's x needs so that the point lies on the
// curve within the digits shown: moving x by a unit of its last digit moves
// ƒ by at most half a unit of the 6-digit y (slope m there); 6 at least,
// 18 at most.
int DigitsOnTheCurve(Extended x, Extended y, Extended m) {
  int digits = 6;
  if (x == 0 || y == 0 || m == 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(m)) return digits;
  const Extended halfUnitOfY = NearestPowerOfTen(DecadeOf(std::fabs(y)) - 5) / 2;
  const int e = DecadeOf(std::fabs(x));
  while (digits < 18 && std::fabs(m) * NearestPowerOfTen(e - digits + 1) > halfUnitOfY) ++digits;
  return digits;
}

// A value a point shows: 0 by what the point is (ƒ at a zero, ƒ' at an
// extremum), or a term's value at the point.
struct PointValue {
  bool zero = false;
  std::shared_ptr<const FormulaTree> exact;  // the term where it reads exactly (ExactInX), or null
  std::shared_ptr<const FormulaTree> tree;   // the term as read, or null (a numeric derivative)
  const ValueFn* g = nullptr;                // its float value
  QString text;
  Extended value = 0;
  bool known = false;
};

// The extended reals around an exact interval, rounded outward.
Interval Outward(const Rational& lo, const Rational& hi) {
  Extended l = NearestExtended(lo), h = NearestExtended(hi);
  if (ExactOf(l) > lo) l = NextBelow(l);
  if (ExactOf(h) < hi) h = NextAbove(h);
  return {l, h};
}

// A value's text and the significant digits it shows (0 for a value shown
// as 0).
struct ValueText {
  QString text;
  int digits = 0;
};

// The text of a value known to lie in [l, h], `digits` digits at most: the
// text both ends give; 0 where the interval holds 0; else the digits every
// value in it shares, or its middle where not one digit is shared.
ValueText EnclosureText(Extended l, Extended h, int digits) {
  const Rational a = ExactOf(l), b = ExactOf(h);
  const QString ta = Signed6(a, digits), tb = Signed6(b, digits);
  if (ta == tb) return {ta, a == 0 ? 0 : digits};
  if (l <= 0 && h >= 0) return {Signed6(0), 0};
  const Rational mid = (a + b) / 2;
  const CertainText certain = CertainDigits(mid, MagnitudeAbove((b - a) / 2), digits, RealFormat);
  if (certain.digits == 0) return {Signed6(mid, digits), digits};
  return {(mid >= 0 ? QStringLiteral(" ") : QString()) + Q(certain.text), certain.digits};
}

// The values of a point, each at the zero that was found (never at the
// rounded x the line shows): exact where the zero is known exactly and the
// term reads exactly; else enclosed over the zero's bracket (an interval
// evaluation), the bracket halved, one value of the zero's function g per
// step, until each value's text is the same at both ends of its enclosure.
// A value whose enclosure still holds 0 when the bracket narrows no further
// is shown as 0; a value without a term (a numeric derivative) is the float
// value at the point found.
class PointValues {
public:
  // `proven`: exact signs of gExact bracket the zero in [lo, hi]; else the
  // float g (`narrowing`: its signs may halve the bracket) found it there.
  // `shownX`: the x the line shows, to `xDigits` digits; where the float g
  // found the zero and narrows it, the x from the narrowed bracket (x()).
  PointValues(std::vector<PointValue> values, const Rational& lo, const Rational& hi, bool proven,
              std::shared_ptr<const FormulaTree> gExact, const ValueFn& g, bool narrowing, Extended at,
              const Rational& shownX, int xDigits, const FormulaContext& context)
      : values_(std::move(values)), lo_(lo), hi_(hi), proven_(proven && gExact), gExact_(std::move(gExact)), g_(g),
        narrowing_(proven_ || narrowing), at_(at), shownX_(shownX), xDigits_(xDigits),
        floatX_(!proven && narrowing), context_(context) {
    const Interval b = Outward(lo_, hi_);
    flo_ = b.lo, fhi_ = b.hi;
  }
  // True when every value is known.
  bool step() {
    if (lo_ == hi_ || !narrowing_ || ++halvings_ > 400) return finish(lo_ == hi_ || narrowing_);
    // A float bracket shows its x to the digits asked for once it is narrow enough.
    // (One that holds 0 shows 0.)
    bool open = floatX_ && !(lo_ <= 0 && hi_ >= 0) && RoundedDecimal(lo_, xDigits_) != RoundedDecimal(hi_, xDigits_);
    for (PointValue& v : values_)
      if (!v.known && !enclosed(v, false, false)) open = true;
    if (!open) return finish(false);
    if (!halve()) return finish(true);
    return false;
  }
  const std::vector<PointValue>& values() const { return values_; }
  const Rational& x() const { return shownX_; }
  // The point found, as an extended real.
  Extended at() const { return at_; }

private:
  // The value's text where its enclosure decides it (or, with `last`, the
  // best the enclosure tells); false when it does not decide.
  bool enclosed(PointValue& v, bool last, bool narrowest) {
    if (v.zero) return known(v, Signed6(0), 0);
    if (lo_ == hi_ && v.exact)
      if (const std::optional<Rational> e = ExactValueAt(*v.exact, lo_)) return known(v, Signed6(*e), NearestExtended(*e));
    Extended l = 0, h = 0;
    if (!v.tree || !EncloseTermOver(*v.tree, Interval{flo_, fhi_}, context_, l, h)) {
      if (!last) return v.tree == nullptr;  // a numeric value waits for the point
      if (!narrowing_) return atShownX(v);
      Extended f = 0;
      (*v.g)(at_, f);
      return known(v, Q(FormatRealSigned(6, f)), f);
    }
    const Rational a = ExactOf(l), b = ExactOf(h);
    const QString ta = Signed6(a), tb = Signed6(b);
    if (ta == tb) return known(v, ta, l / 2 + h / 2);
    if (!last) return false;
    if (!narrowest) return atShownX(v);
    if (l <= 0 && h >= 0) return known(v, Signed6(0), 0);
    // The bracket narrows no further and the enclosure still spans two
    // texts: only the digits every value in it shares are shown.
    const Rational mid = (a + b) / 2;
    const CertainText certain = CertainDigits(mid, MagnitudeAbove((b - a) / 2), 6, RealFormat);
    if (certain.digits == 0) return known(v, Signed6(mid), NearestExtended(mid));
    return known(v, (mid >= 0 ? QStringLiteral(" ") : QString()) + Q(certain.text), NearestExtended(mid));
  }
  // Where the bracket cannot be narrowed (the zero of a numeric
  // derivative, known only to its error), the x shown is the decimal the
  // line names within it: the value there, exact where the term reads
  // exactly.
  bool atShownX(PointValue& v) {
    if (v.exact)
      if (const std::optional<Rational> e = ExactValueAt(*v.exact, shownX_)) return known(v, Signed6(*e), NearestExtended(*e));
    Extended f = 0;
    (*v.g)(NearestExtended(shownX_), f);
    return known(v, Q(FormatRealSigned(6, f)), f);
  }
  bool known(PointValue& v, const QString& text, Extended value) {
    v.text = text, v.value = value, v.known = true;
    return true;
  }
  // `narrowest`: the bracket is as narrow as it gets.
  bool finish(bool narrowest) {
    if (floatX_) shownX_ = RoundedDecimal(ShortDecimalIn(lo_, hi_, xDigits_), xDigits_);
    for (PointValue& v : values_)
      if (!v.known) enclosed(v, true, narrowest);
    return true;
  }
  // One halving of the bracket; false when it narrows no further.
  bool halve() {
    if (proven_) {
      if (NextAbove(flo_) >= fhi_) return false;
      if (!signLo_) {
        signLo_ = ExactSignAt(lo_);
        if (!signLo_) return false;
      }
      const Rational mid = (lo_ + hi_) / 2;
      const std::optional<int> s = ExactSignAt(mid);
      if (!s) return false;
      if (*s == 0) lo_ = hi_ = mid;
      else (*s == *signLo_ ? lo_ : hi_) = mid;
      const Interval b = Outward(lo_, hi_);
      flo_ = b.lo, fhi_ = b.hi;
      at_ = NearestExtended((lo_ + hi_) / 2);
      return true;
    }
    const Extended mid = flo_ / 2 + fhi_ / 2;
    if (mid <= flo_ || mid >= fhi_) return false;
    Extended v = 0;
    if (!floatSignLo_) {
      if (!g_(flo_, v)) return false;
      floatSignLo_ = Sgn(v);
    }
    if (!g_(mid, v)) return false;
    at_ = mid;
    if (*floatSignLo_ == 0 || v == 0) {
      // A value of 0: the zero found is that point.
      at_ = *floatSignLo_ == 0 ? flo_ : mid;
      lo_ = hi_ = ExactOf(at_);
      flo_ = fhi_ = at_;
      return true;
    }
    (Sgn(v) == *floatSignLo_ ? flo_ : fhi_) = mid;
    lo_ = ExactOf(flo_), hi_ = ExactOf(fhi_);
    return true;
  }
  std::optional<int> ExactSignAt(const Rational& x) const {
    const std::optional<Rational> v = ExactValueAt(*gExact_, x);
    if (!v) return std::nullopt;
    return *v > 0 ? 1 : *v < 0 ? -1 : 0;
  }

  std::vector<PointValue> values_;
  Rational lo_, hi_;
  bool proven_;
  std::shared_ptr<const FormulaTree> gExact_;
  const ValueFn& g_;
  bool narrowing_;
  Extended at_;
  Rational shownX_;
  int xDigits_;
  bool floatX_;
  const FormulaContext& context_;
  Extended flo_ = 0, fhi_ = 0;
  std::optional<int> signLo_, floatSignLo_;
  int halvings_ = 0;
};

}  // namespace

// The discussion's state between two steps: the values at the step ends
// that the next step reuses, where the scan is, and the lines so far.
struct CurveDiscussionSteps::State {
  State(DiscussionInput input, DiscussionTexts t, const TextMeasurer& m, StepValues v)
      : in(std::move(input)), texts(std::move(t)), memo(m), mode(v) {}
  // The scan a phase runs: zeros, extrema, inflection points.
  enum class Phase { Check, FirstDerivative, Derivatives, Zeros, Extrema, Inflections, Done };

  DiscussionInput in;
  DiscussionTexts texts;
  const TextMeasurer& memo;
  StepValues mode;
  DiscussionResult res;
  Phase phase = Phase::Check;
  bool sym1 = false, sym2 = false;
  int badTerm = 43;
  Scan scan{0, 1, 0};
  int k = 0, n = 0, minima = 0, maxima = 0, scratch = 0;
  QString f;
  ValueFn fn, d1, numD1, numD2, d2sym;
  std::unique_ptr<StepEnds> ends, dEnds;
  // The work a scan step found (bisections, then their points), in order,
  // one unit per step: each returns true when it is done. A long term takes
  // milliseconds per value, so no step takes more than a few of them.
  std::deque<std::function<bool()>> work;

  // The term and its symbolic derivatives where they read exactly at an
  // exact x (ExactInX), else null.
  std::shared_ptr<const FormulaTree> fExact, d1Exact, d2Exact;
  // The terms as read, for the enclosures of the values at a point (null
  // where a term does not read, or ƒ' is not symbolic).
  std::shared_ptr<const FormulaTree> fTree, d1Tree;
  // `at`: where the point lies to the last bits (the chart's frame of the points).
  void point(const QString& name, int number, const Rational& x, int digits, const PointValue& y,
             const PointValue& m, Extended at) {
    res.lines << PointLine(memo, name + SubScriptDigits(number), Signed6(x, digits), y.text, m.text);
    res.points.push_back({at, y.value});
  }
  // ƒ at a zero and ƒ' at an extremum: 0 by what the point is.
  static PointValue zero() { return PointValue{true, nullptr, nullptr, nullptr, {}, 0, false}; }
  PointValue ofF() { return PointValue{false, fExact, fTree, &fn, {}, 0, false}; }
  PointValue slope() { return PointValue{false, sym1 ? d1Exact : nullptr, sym1 ? d1Tree : nullptr, &d1, {}, 0, false}; }
  // Work that computes y and m at the zero z of g found (the bisection's
  // point `at`), then adds the point's line as name + the next number of
  // `counter`. `narrowing`: g's float signs may narrow the zero's bracket.
  std::function<bool()> pointWork(const QString& name, int& counter, const ShownZero& z, const ValueFn& g,
                                  bool narrowing, Extended at, PointValue y, PointValue m) {
    auto values = std::make_shared<PointValues>(std::vector<PointValue>{std::move(y), std::move(m)}, z.lo(), z.hi(),
                                                z.proven(), z.exactTerm(), g, narrowing, at,
                                                RoundedDecimal(*z.x(), z.digits()), z.digits(), in.context);
    return [this, values, name, &counter, digits = z.digits(), at]() {
      if (!values->step()) return false;
      point(name, ++counter, values->x(), digits, values->values()[0], values->values()[1], at);
      return true;
    };
  }
  void heading(const QString& text) { res.lines << Underlined(memo, text); }
  // The end of one scan's lines and the start of the next scan, over g.
  void nextScan(const QString& title, const ValueFn& g, Phase next) {
    res.lines << QString();
    heading(title);
    ends = std::make_unique<StepEnds>(g, mode, scratch);
    k = 0;
    phase = next;
  }
  void check();
  void firstDerivative();
  void derivatives();
  // Step k of the zero scan; the bisections it finds follow as work.
  void zeroStep();
  // The bisection of g on [a, b] as work, then the x to show (ShownZero,
  // exact where `exact` is not null; null where the bisection failed), then
  // the work `found` gives for them (none: no point), each a step at a time.
  // `digits`, where given, tells the digits the x at the bisection's point
  // needs (at least those DigitsAt gives).
  using PointFound = std::function<std::function<bool()>(const Bisection&, const ShownZero*)>;
  void bisectThen(const ValueFn& g, std::shared_ptr<const FormulaTree> exact, Extended a, Extended b, Extended tol,
                  PointFound found, Extended widen = 0, std::function<int(Extended)> digits = {});
  // A touching zero in [a, b], where ƒ' changes sign from sign sl, as work.
  void touchingZero(Extended a, Extended b, int sl);
  void extremumStep(int k, Extended l, Extended r);
  void inflectionStep(int k);
  // Step k of a scan for the sign changes of g: found(k, left value, right
  // value) where g changes sign; with skipAfterZero a step whose right end
  // value is exactly 0 is followed by one step left out.
  template <class Found>
  void crossingStep(const ValueFn& g, bool skipAfterZero, Found found);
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
  const auto exactTree = [](const std::u16string& text) -> std::shared_ptr<const FormulaTree> {
    auto t = std::make_shared<FormulaTree>();
    if (text.empty() || !ParseFormulaTree(text, *t) || !ExactInX(*t)) return nullptr;
    return t;
  };
  const auto readTree = [](const std::u16string& text) -> std::shared_ptr<const FormulaTree> {
    auto t = std::make_shared<FormulaTree>();
    if (text.empty() || !ParseFormulaTree(text, *t)) return nullptr;
    return t;
  };
  fTree = readTree(in.term);
  if (sym1) d1Tree = readTree(res.d1);
  fExact = fTree && ExactInX(*fTree) ? fTree : nullptr;
  if (sym1) d1Exact = d1Tree && ExactInX(*d1Tree) ? d1Tree : nullptr;
  if (sym2) d2Exact = exactTree(res.d2);
  Extended h = std::fabs((in.to - in.from) / DiscussionSteps);
  if (h == 0) h = 1;
  scan = Scan{in.from, h, 0};
  // Rounding must not drop the step that ends at the range's end.
  while (scan.last < 4 * DiscussionSteps && scan.right(scan.last + 1) <= in.to + h * 1e-9L) ++scan.last;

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
  fn = [this, &evals](Extended x, Extended& v) {
    ++evals;
    return Value(in.term, x, in.context, v);
  };
  // The symbolic derivatives wherever the library gave them (also for the
  // slopes at zeros and the touching zeros), else the extrapolated ones. An
  // estimate no larger than its own error has no sign: it counts as 0, so
  // the rounding noise of a line's ƒ'' finds no inflection point.
  const auto extrapolated = [this, &evals](int order) {
    return [this, &evals, order](Extended x, Extended& v) {
      const DerivativeEstimate e = Extrapolated(in.term, x, in.context, order, scan.h);
      evals += e.evaluations;
      v = std::fabs(e.value) <= e.error ? 0 : e.value;
      return true;
    };
  };
  numD1 = extrapolated(1);
  numD2 = extrapolated(2);
  d1 = [this, &evals](Extended x, Extended& v) {
    if (!sym1) return numD1(x, v);
    ++evals;
    return Value(res.d1, x, in.context, v);
  };
  d2sym = [this, &evals](Extended x, Extended& v) {
    ++evals;
    return Value(res.d2, x, in.context, v);
  };
  // Zeros: sign changes of ƒ, and touching zeros where ƒ' changes sign.
  heading(texts.zeros);
  ends = std::make_unique<StepEnds>(fn, mode, scratch);
  dEnds = std::make_unique<StepEnds>(d1, mode, scratch);
}

void CurveDiscussionSteps::State::bisectThen(const ValueFn& g, std::shared_ptr<const FormulaTree> exact, Extended a,
                                             Extended b, Extended tol, PointFound found, Extended widen,
                                             std::function<int(Extended)> digits) {
  auto bisection = std::make_shared<SignChangeBisection>(g, a, b, tol);
  std::shared_ptr<ShownZero> shown;
  std::function<bool()> then;
  work.push_back([bisection, exact = std::move(exact), a, b, widen, shown, found = std::move(found),
                  digits = std::move(digits), then, over = false]() mutable {
    if (!over) {
      over = bisection->step();
      return false;
    }
    if (then) return then();
    const Bisection& r = bisection->result();
    if (r.ok) {
      if (!shown) shown = std::make_shared<ShownZero>(exact, r, a, b, widen, digits ? digits(r.x) : 0);
      if (!shown->step()) return false;
    }
    then = found(r, r.ok ? shown.get() : nullptr);
    return !then;
  });
}

void CurveDiscussionSteps::State::zeroStep() {
  Extended fl = 0, fr = 0, dl = 0, dr = 0;
  bool lok = false, rok = false, dlok = false, drok = false;
  ends->at(scan, k, fl, lok, fr, rok);
  dEnds->at(scan, k, dl, dlok, dr, drok);
  // A zero exactly at a shared step end belongs to the step it ends.
  if (Crosses(fn, scan, k, lok, fl, rok, fr))
    bisectThen(fn, fExact, scan.left(k), scan.right(k), 1e-8L,
               [this](const Bisection& b, const ShownZero* z) -> std::function<bool()> {
                 // Exact values prove the zero (a pole's bisection is no
                 // success); a float value must be near 0 there.
                 Extended y = 0;
                 if (!(b.ok && z && z->x() && (fExact || (fn(b.x, y) && RoundDecimals(1, y) == 0)))) return {};
                 return pointWork(QStringLiteral("N"), n, *z, fn, true, b.x, zero(), slope());
               });
  if (Crosses(d1, scan, k, dlok, dl, drok, dr)) touchingZero(scan.left(k), scan.right(k), Sgn(dl));
}

void CurveDiscussionSteps::State::touchingZero(Extended a, Extended b, int sl) {
  struct Touch {
    Extended a, b;
    int sl, i = 0;
    bool over = false;
  };
  // Each halving takes three values of ƒ and a step of its own.
  work.push_back([this, t = Touch{a, b, sl}]() mutable {
    if (!t.over) {
      const Extended mid = (t.a + t.b) / 2;
      if (!(t.i < kMaxHalvings && std::fabs(t.b - t.a) >= 1e-8L) || mid == t.a || mid == t.b) {
        t.over = true;
        return false;
      }
      Extended dm = 0;
      d1(mid, dm);
      // A slope of exactly 0: the extremum is found.
      if (Sgn(dm) == 0) {
        t.a = mid;
        t.over = true;
        return false;
      }
      (Sgn(dm) == t.sl ? t.a : t.b) = mid;
      ++t.i;
      return false;
    }
    Extended y = 0;
    // The zero of ƒ' that the halvings bracketed: its slope is 0.
    if (fn(t.a, y) && RoundDecimals(8, y) == 0) {
      PointValue naught = zero();
      naught.text = Signed6(0);
      const int digits = DigitsAt(t.a, scan.h);
      point(QStringLiteral("N"), ++n, ShortDecimalIn(ExactOf(std::min(t.a, t.b)), ExactOf(std::max(t.a, t.b)), digits),
            digits, naught, naught, t.a);
    }
    return true;
  });
}

template <class Found>
void CurveDiscussionSteps::State::crossingStep(const ValueFn& g, bool skipAfterZero, Found found) {
  Extended l = 0, r = 0;
  bool lok = false, rok = false;
  ends->at(scan, k, l, lok, r, rok);
  if (Crosses(g, scan, k, lok, l, rok, r)) found(k, l, r);
  if (skipAfterZero && rok && r == 0) ++k;
}

void CurveDiscussionSteps::State::extremumStep(int at, Extended l, Extended r) {
  const ValueFn& g = sym1 ? d1 : numD1;
  const bool minimum = Sgn(l) < Sgn(r);
  // Found as a zero of ƒ' (a bisection whose values close in on it): its
  // slope is 0; its y is ƒ at the zero found.
  bisectThen(g, sym1 ? d1Exact : nullptr, scan.left(at), scan.right(at), 1e-8L,
             [this, minimum, &g](const Bisection& b, const ShownZero* z) -> std::function<bool()> {
               if (!b.ok || !z || !z->x()) return {};
               return pointWork(minimum ? QStringLiteral("T") : QStringLiteral("H"), minimum ? minima : maxima, *z, g,
                                sym1, b.x, ofF(), zero());
             },
             sym1 ? 0 : kNumericZeroWidth);
}

void CurveDiscussionSteps::State::inflectionStep(int at) {
  const ValueFn& g = sym2 ? d2sym : numD2;
  bisectThen(g, sym2 ? d2Exact : nullptr, scan.left(at), scan.right(at), sym2 ? 1e-8L : 1e-9L,
             [this, &g](const Bisection& b, const ShownZero* z) -> std::function<bool()> {
               if (!b.ok || !z || !z->x()) return {};
               return pointWork(QStringLiteral("W"), n, *z, g, sym2, b.x, ofF(), slope());
             },
             sym2 ? 0 : kNumericZeroWidth,
             // The x an inflection point needs to lie on the curve within
             // the digits of its y (its slope is not 0).
             [this](Extended x) {
               Extended y = 0, m = 0;
               if (!fn(x, y) || !d1(x, m)) return 0;
               return DigitsOnTheCurve(x, y, m);
             });
}

CurveDiscussionSteps::CurveDiscussionSteps(DiscussionInput in, DiscussionTexts texts, const TextMeasurer& memo,
                                           StepValues values)
    : s_(std::make_unique<State>(std::move(in), std::move(texts), memo, values)) {}

CurveDiscussionSteps::~CurveDiscussionSteps() = default;

bool CurveDiscussionSteps::step() {
  State& s = *s_;
  using Phase = State::Phase;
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
      s.phase = Phase::Zeros;
      return true;
    case Phase::Zeros:
      if (s.k <= s.scan.last) {
        s.zeroStep();
        ++s.k;
        return true;
      }
      // Extrema: sign changes of ƒ'.
      s.nextScan(s.texts.extrema, s.sym1 ? s.d1 : s.numD1, Phase::Extrema);
      return true;
    case Phase::Extrema:
      if (s.k <= s.scan.last) {
        s.crossingStep(s.sym1 ? s.d1 : s.numD1, false, [&](int k, Extended l, Extended r) { s.extremumStep(k, l, r); });
        ++s.k;
        return true;
      }
      // Inflection points: sign changes of ƒ''.
      s.nextScan(s.texts.inflections, s.sym2 ? s.d2sym : s.numD2, Phase::Inflections);
      s.n = 0;
      return true;
    case Phase::Inflections:
      if (s.k <= s.scan.last) {
        // A numeric ƒ'' of exactly 0 at a step's end: the next step starts one h further on.
        s.crossingStep(s.sym2 ? s.d2sym : s.numD2, !s.sym2, [&](int k, Extended, Extended) { s.inflectionStep(k); });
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

// A term's value at a table row's x, the decimal the row names (not the
// extended real nearest to it): exact where the term reads exactly there;
// else enclosed over the extended reals around x and shown with the digits
// every value of the enclosure shares (0 where it holds 0); the float value
// where the term cannot be enclosed (it names Y, Z or K). Nothing where the
// term has no value at x.
class RowValue {
public:
  RowValue(std::u16string term, const FormulaContext& context) : term_(std::move(term)), context_(context) {
    auto t = std::make_shared<FormulaTree>();
    if (!term_.empty() && ParseFormulaTree(term_, *t)) tree_ = std::move(t);
    exact_ = tree_ && ExactInX(*tree_);
  }
  std::optional<QString> operator()(const Rational& x, int digits) const {
    if (exact_)
      if (const std::optional<Rational> v = ExactValueAt(*tree_, x)) return Signed6(*v, digits);
    Extended v = 0;
    if (!Value(term_, NearestExtended(x), context_, v)) return std::nullopt;
    Extended lo = 0, hi = 0;
    if (tree_ && EncloseTermOver(*tree_, Outward(x, x), context_, lo, hi)) return EnclosureText(lo, hi, digits).text;
    return Q(FormatRealSigned(digits, v));
  }

private:
  std::u16string term_;
  FormulaContext context_;
  std::shared_ptr<const FormulaTree> tree_;
  bool exact_ = false;
};

// A numeric derivative with the digits its error leaves certain (0 within
// its error); nothing where no step gave values on both sides of x.
std::optional<QString> EstimateText(const DerivativeEstimate& e, int digits) {
  if (!e.ok || !std::isfinite(e.value)) return std::nullopt;
  return EnclosureText(e.value - e.error, e.value + e.error, digits).text;
}

}  // namespace

QString TableRowX(const Rational& x, const Rational& step, int digits, bool signBlank) {
  const QString blank = signBlank && x >= 0 ? QStringLiteral(" ") : QString();
  if (x == 0) return blank + QStringLiteral("0");
  if (step > 0) digits = std::max(digits, DecadeExactly(x) - DecadeExactly(step) + 1);
  if (digits > 18)
    if (const std::optional<std::u16string> all = FormatDecimalExactly(x)) return blank + Q(*all);
  return blank + Q(FormatReal(std::min(digits, 18), x));
}


ColumnCells::ColumnCells(std::shared_ptr<const TextMeasurer> m, const std::u16string& column)
    : memo(std::move(m)), width(memo->textWidth(column)) {}

QString ColumnCells::operator()(const QString& text) const {
  return Q(PadToPixel(*memo, width, text.toStdU16String()));
}

TableRows ValueColumnsTable(std::shared_ptr<const TextMeasurer> measurer, QStringList title,
                            const std::array<QString, 4>& heads, const QString& dashIndent, int rows,
                            const TableGrid& grid, ValueRowCells cells) {
  const TextMeasurer& memo = *measurer;
  const std::u16string column = EmDashesForWidth(memo, 7 * memo.textWidth(u"\u2014"));
  const ColumnCells cell{measurer, column};
  const QString sep = QStringLiteral("   ");
  TableRows out;
  out.head = std::move(title);
  out.head << QStringLiteral("     ") + cell(heads[0]) + sep + cell(heads[1]) + sep + cell(heads[2]) + sep +
                  cell(heads[3]);
  out.head << dashIndent + QStringList(4, Q(column)).join(sep);
  out.count = rows;
  out.row = [cells = std::move(cells), cell, sep, grid](int i) {
    const std::array<QString, 4> c = cells(grid.exactAt(i));
    return QStringLiteral("    ") + cell(c[0]) + sep + cell(c[1]) + sep + cell(c[2]) + sep + cell(c[3]);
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

TableRows KudisValueTableRows(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                              std::shared_ptr<const TextMeasurer> measurer) {
  const TableGrid grid = ValueTableGrid(in.from, in.to, in.step, TableStepKey);
  const FormulaContext& c = in.context;
  const bool sym1 = in.symbolic1, sym2 = in.symbolic1 && in.symbolic2;
  const std::u16string d1 =
      !sym1 ? std::u16string() : in.derivativesKnown ? in.d1 : DerivativeOrRefused(in.term, 1, c, 0);
  const std::u16string d2 =
      !sym2 ? std::u16string() : in.derivativesKnown ? in.d2 : DerivativeOrRefused(in.term, 2, c, 0);
  const QString f = FunctionSign();
  QStringList title;
  title << QString() << QStringLiteral("  ") + f + QStringLiteral("(x) = ") + Q(in.term);
  title << QStringLiteral("  ") + fromWord + QStringLiteral(" ") + in.fromText.trimmed() + QStringLiteral(" ") + toWord +
               QStringLiteral(" ") + in.toText.trimmed();
  title << QString();
  // Each term read once; every row takes its values at its own x.
  const auto value = std::make_shared<const RowValue>(in.term, c);
  const auto value1 = sym1 ? std::make_shared<const RowValue>(d1, c) : nullptr;
  const auto value2 = sym2 ? std::make_shared<const RowValue>(d2, c) : nullptr;
  return ValueColumnsTable(
      std::move(measurer), title,
      {QStringLiteral("x:"), f + QStringLiteral("(x):"), f + QStringLiteral("'(x):"), f + QStringLiteral("\"(x):")},
      QStringLiteral("  "), grid.rows, grid,
      [in, c, value, value1, value2, step = grid.step](const Rational& exactX) {
        const Extended x = NearestExtended(exactX);
        const std::optional<QString> y = (*value)(exactX, in.digits);
        // A numeric derivative at the extended real nearest to x (its error
        // is far larger than that rounding), shown with its certain digits.
        const auto numeric = [&](int order) -> std::optional<QString> {
          const DerivativeEstimate e = Extrapolated(in.term, x, c, order, in.step.x);
          return EstimateText(e, in.digits);
        };
        const std::optional<QString> y1 = !y ? std::nullopt : value1 ? (*value1)(exactX, in.digits) : numeric(1);
        const std::optional<QString> y2 = !y1 ? std::nullopt : value2 ? (*value2)(exactX, in.digits) : numeric(2);
        const QString none = QStringLiteral("---");
        return std::array<QString, 4>{TableRowX(exactX, step, 8, false), y.value_or(none), y1.value_or(none),
                                      y2.value_or(none)};
      });
}

}  // namespace zw
