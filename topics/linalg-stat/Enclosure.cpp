/*
 * Implements interval arithmetic on 50-digit floats that rounds every result outward, and picks
 * the decimal digits an interval makes certain. It also fits a least-squares line whose slope,
 * intercept, r² and deviation all carry such intervals. Each operation widens its exact ends by a
 * relative unit, so the true value stays inside. EnclosedLine's constructor chooses a LineIn over
 * Enclosure or over 1024- or 8192-bit PreciseEnclosure floats and computes the results once, under
 * a BoundedPrecisionScope. It keeps the LineIn behind the Core interface so intercepts can be
 * asked for later. EnoughDigits applies CertainShown to a fit's results to decide whether their
 * precision suffices.
 */
#include "topics/linalg-stat/Enclosure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/TypedReal.h"
#include "kernel/WideInterval.h"
#include "kernel/PowersOfTen.h"
#include "kernel/FormulaFuncs.h"
#include "kernel/WideTerm.h"
#include "topics/linalg-stat/PreciseEnclosure.h"

namespace zw {

namespace {

// How far one operation of 50 digits (168 bits) may round: a few units of
// its last place. Logarithms and exponentials of the library may lose more
// of their last digits; they are taken within 10^-45 of their size.
const Wide kRounding = boost::multiprecision::ldexp(Wide(1), -160);
const Wide kTranscendental = Wide("1e-45");

// Moves x outward by its own size times the unit; 0 is left as 0, since an exact zero carries no
// relative rounding.
Wide Up(const Wide& x) { return x + abs(x) * kRounding; }
Wide Down(const Wide& x) { return x - abs(x) * kRounding; }

// The swap lets callers pass ends in either order, as division does with 1/b.hi and 1/b.lo;
// relative widening leaves an end at 0 unchanged.
Enclosure Widened(Wide lo, Wide hi, const Wide& relative = kRounding) {
  if (lo > hi) std::swap(lo, hi);
  return {lo - abs(lo) * relative, hi + abs(hi) * relative, true};
}

// Beyond this no text shows a number (the extended reals end near 10^±4932).
const Wide kLargestShown = Wide("1e4000");
const Wide kSmallestShown = Wide("1e-4000");

[[noreturn]] void EnclosureImproper() { throw CalcFailure(msg::ImproperData); }

}  // namespace

// The radius is taken by magnitude and rounded up before each end is rounded outward, so a
// negative radius acts like its absolute value.
Enclosure Enclosure::Around(const Wide& v, const Wide& radius) {
  const Wide r = Up(abs(radius));
  return {Down(v - r), Up(v + r), true};
}

// Any unbounded operand makes the sum the whole line.
Enclosure operator+(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || !b.bounded) return Enclosure::Unbounded();
  return Widened(a.lo + b.lo, a.hi + b.hi);
}

// Negation is exact, so it needs no widening; swapping the ends keeps lo ≤ hi.
Enclosure operator-(const Enclosure& a) {
  if (!a.bounded) return a;
  return {-a.hi, -a.lo, true};
}

Enclosure operator-(const Enclosure& a, const Enclosure& b) { return a + (-b); }

// The extremes lie among the four end products. For [-2, 3]·[4, 5] the products are -8, -10, 12
// and 15, which gives [-10, 15] before widening.
Enclosure operator*(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || !b.bounded) return Enclosure::Unbounded();
  const Wide p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return Widened(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}

// holdsZero is also true for an unbounded divisor, so both cases give the whole line. Otherwise b
// = [2, 4] becomes [0.25, 0.5] and is multiplied in.
Enclosure operator/(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || b.holdsZero()) return Enclosure::Unbounded();
  return a * Widened(1 / b.hi, 1 / b.lo);
}

// exp is increasing, so the ends map to the ends; they are widened by the library's looser
// transcendental bound.
Enclosure ExpOf(const Enclosure& a) {
  if (!a.bounded) return a;
  return Widened(exp(a.lo), exp(a.hi), kTranscendental);
}

// The negated test also rejects a NaN lower end; a lower end of exactly 0 gives the whole line.
Enclosure LogOf(const Enclosure& a) {
  if (!a.bounded || !(a.lo > 0)) return Enclosure::Unbounded();
  const Wide lo = log(a.lo), hi = log(a.hi);
  // Near 1 the logarithm's error is a part of its argument's distance from 1.
  return {lo - abs(lo) * kTranscendental - kRounding, hi + abs(hi) * kTranscendental + kRounding, true};
}

// A negative part maps to 0, so [-1, 4] gives [0, 2] widened, with the lower end never pushed
// below 0.
Enclosure RootOf(const Enclosure& a) {
  if (!a.bounded) return a;
  const Wide lo = a.lo > 0 ? sqrt(a.lo) : Wide(0), hi = a.hi > 0 ? sqrt(a.hi) : Wide(0);
  return {std::max(Wide(0), Down(lo)), Up(hi), true};
}

// Each end is clamped on its own, so an enclosure wholly above hi becomes the point [hi, hi].
Enclosure Clamped(const Enclosure& a, const Wide& lo, const Wide& hi) {
  if (!a.bounded) return a;
  return {std::clamp(a.lo, lo, hi), std::clamp(a.hi, lo, hi), true};
}

Wide Magnitude(const Enclosure& a) {
  if (!a.bounded) return std::numeric_limits<Wide>::infinity();
  return std::max(abs(a.lo), abs(a.hi));
}

// An interval that does not hold 0 has one sign throughout. The loop tries from the most digits
// down to 1 and stops at the first k where both ends round alike. For [1.2341, 1.2362] and most 4:
// k = 4 gives 1.234 against 1.236, and k = 3 gives 1.23 against 1.24. At k = 2 both ends give 1.2,
// so the result is Shown{1.2, 2}.
std::optional<Shown> CertainShown(const Enclosure& e, int most) {
  if (!e.bounded) return std::nullopt;
  if (e.holdsZero()) return Shown{0, 0};
  if (Magnitude(e) > kLargestShown || std::min(abs(e.lo), abs(e.hi)) < kSmallestShown) return std::nullopt;
  const Rational lo = ExactOfWide(e.lo), hi = ExactOfWide(e.hi);
  for (int k = std::clamp(most, 1, 18); k >= 1; --k) {
    const Rational a = RoundedDecimal(lo, k);
    if (a == RoundedDecimal(hi, k)) return Shown{a, k};
  }
  return std::nullopt;
}

std::optional<std::u16string> CertainEnclosureText(const Enclosure& e, int most,
                                          std::u16string (*format)(int, Extended)) {
  const std::optional<Shown> s = CertainShown(e, most);
  if (!s) return std::nullopt;
  // A Shown with 0 digits has the value 0; the formatter still receives at least one digit.
  return format(std::max(s->digits, 1), s->nearest());
}

// Walks powers of ten from the mean's decade down to one below the spread's decade, trying the
// multiple of 10^p nearest the mean. For values 1001 and 1003 the mean is 1002 and the spread 2.
// At p = 3 the quotient rounds to 1, and 1000 lies 2 from the mean, within the spread, so 1000 is
// returned.
std::optional<Rational> RoundOriginNear(const std::vector<Extended>& values, bool positive) {
  if (values.empty()) return std::nullopt;
  Extended sum = 0, lo = values[0], hi = values[0];
  for (Extended v : values) sum += v, lo = std::min(lo, v), hi = std::max(hi, v);
  const Extended mean = sum / Extended(values.size()), spread = hi - lo;
  // Equal values (spread 0), a zero mean, or an infinite or NaN mean give nothing.
  if (!(spread > 0) || mean == 0 || !std::isfinite(mean)) return std::nullopt;
  const int top = DecadeOf(std::fabs(mean)), bottom = DecadeOf(spread) - 1;
  for (int p = top; p >= bottom; --p) {
    const Extended unit = NearestPowerOfTen(p);
    const Extended q = std::nearbyint(mean / unit);
    // A zero quotient would make the origin 0. The 1e17 bound keeps q inside the int64 conversion
    // below.
    if (q == 0 || std::fabs(q) > 1e17L) continue;
    const BigInteger ten = boost::multiprecision::pow(BigInteger(10), unsigned(std::abs(p)));
    // Builds q·10^p exactly as a rational, with 10^p as the denominator when p < 0.
    const Rational x0 = p >= 0 ? Rational(BigInteger(std::int64_t(q)) * ten) : Rational(BigInteger(std::int64_t(q)), ten);
    const Extended near = NearestExtended(x0);
    if (std::fabs(near - mean) <= spread && (!positive || x0 > 0)) return x0;
  }
  return std::nullopt;
}

WideValue WideLog(const Rational& q) {
  if (!(q > 0)) EnclosureImproper();
  WideValue w;
  w.v = log(WideOf(q));
  // q's own rounding to 50 digits moves its logarithm by a unit of that
  // rounding at most.
  w.error = abs(w.v) * kTranscendental + kRounding;
  return w;
}

// The error is the larger half-width, rounded up; an unbounded enclosure throws ImproperData.
WideValue ValueOf(const Enclosure& e) {
  if (!e.bounded) EnclosureImproper();
  WideValue w;
  w.v = e.mid();
  w.error = Up(std::max(e.hi - w.v, w.v - e.lo));
  return w;
}

// A non-finite radius gives the whole line. Otherwise the radius is added to q's own 50-digit
// rounding error before the radius is rounded up.
Enclosure TypedEnclosure(const Rational& q, Extended radius) {
  if (!std::isfinite(radius)) return Enclosure::Unbounded();
  const WideValue w = WideExactly(q);
  return Enclosure::Around(w.v, Up(w.error + Wide(std::fabs(radius))));
}

// When there is a term, it alone is enclosed, because the infinite radius discards the reading.
// Only a finite result is used, scaled unless scale is 1. Otherwise, or with no term, q ± radius
// is returned.
BoundedReal TypedBounded(const Rational& q, Extended radius, const std::shared_ptr<const TypedTerm>& term,
                         const Rational& scale) {
  if (term) {
    TypedNumber typed;
    typed.radius = std::numeric_limits<Extended>::infinity();  // nothing but the term
    typed.term = term;
    const BoundedReal v = BoundedReal::Of(typed);
    if (v.finite()) return scale == 1 ? v : v * BoundedReal(scale);
  }
  // q and radius are the value read, already scaled.
  return radius == 0 ? BoundedReal(q) : BoundedReal::Within(q, radius);
}

// An exact value needs only its 50-digit rounding. A non-finite interval becomes the whole line.
Enclosure EnclosureOf(const BoundedReal& v) {
  if (v.exact()) return TypedEnclosure(*v.exact(), 0);
  const WideInterval& iv = v.interval();
  if (!iv.finite()) return Enclosure::Unbounded();
  // Each end to 50 digits, within a few units of its last place.
  const auto wide = [](const WideReal& x) {
    BigInteger mantissa;
    long exponent = 0;
    // Each end is split into an integer mantissa and a power of two, then rebuilt in Wide, and the
    // result is widened by four units of WideRounding.
    DyadicOfWide(x, mantissa, exponent);
    return boost::multiprecision::ldexp(WideOf(mantissa, 1), int(exponent));
  };
  return Widened(wide(iv.lo), wide(iv.hi), 4 * WideRounding());
}

// Without a term this is q ± radius; with one, the term is enclosed again at 168 bits while the
// scope lasts.
Enclosure TypedEnclosure(const Rational& q, Extended radius, const std::shared_ptr<const TypedTerm>& term,
                         const Rational& scale) {
  if (!term) return TypedEnclosure(q, radius);
  const BoundedPrecisionScope bits(kEnclosureBits);
  return EnclosureOf(TypedBounded(q, radius, term, scale));
}

WideValue WideExactly(const Rational& q) {
  WideValue w;
  w.v = WideOf(q);
  w.error = abs(w.v) * kRounding;
  return w;
}

namespace {

// The floats of an enclosure type, the unit its operations round by, and a
// rational in them.
template <class I>
using FloatIn = std::decay_t<decltype(I().lo)>;
// These overloads are chosen by a null pointer of the enclosure type, so templates get that type's
// rounding unit and its conversion of a rational.
const Wide& UnitOf(const Enclosure*) { return kRounding; }
template <class F>
const F& UnitOf(const PreciseEnclosure<F>*) {
  return PreciseEnclosure<F>::unit();
}
template <class I, class F>
F UpIn(const F& x) {
  using std::abs;
  return x + abs(x) * UnitOf(static_cast<const I*>(nullptr));
}
Wide RationalIn(const Enclosure*, const Rational& r) { return WideOf(r); }
template <class F>
F RationalIn(const PreciseEnclosure<F>*, const Rational& r) {
  return FloatOf<F>(r);
}

// A transformed coordinate in I's floats: its value and a bound of its error.
template <class I>
struct ValueIn {
  // v is the computed coordinate; error bounds its distance from the true one.
  FloatIn<I> v = 0, error = 0;
};

// The values of a column as whole multiples of one power of two, 2^scale,
// 22 bits more than the floats' digits below the largest magnitude (190 for
// 50 digits); each error grows by half that unit.
template <class I>
struct Quantized {
  using F = FloatIn<I>;
  // Each value divided by 2^scale and rounded to an integer, so the sums below are exact.
  std::vector<BigInteger> m;
  int scale = 0;
  F norm = 0, sum = 0;  // of the errors: √Σ e², Σ e
};

// frexp gives e with largest in [2^(e-1), 2^e), so scale lies digits + 22 bits below it: e − 190
// for Wide. When every value is 0, e stays 0 and scale is −190. Rounding to a multiple of 2^scale
// moves a value by at most half a unit, which is added to its error.
template <class I>
Quantized<I> Quantize(const std::vector<ValueIn<I>>& values) {
  using F = FloatIn<I>;
  using std::abs;
  const auto up = [](const F& x) { return UpIn<I>(x); };
  Quantized<I> q;
  F largest = 0;
  for (const ValueIn<I>& v : values) largest = std::max(largest, F(abs(v.v)));
  int e = 0;
  if (largest > 0) boost::multiprecision::frexp(largest, &e);
  q.scale = e - (std::numeric_limits<F>::digits + 22);
  const F half = boost::multiprecision::ldexp(F(1), q.scale - 1);
  q.m.reserve(values.size());
  F squares = 0;
  for (const ValueIn<I>& v : values) {
    q.m.push_back(F(round(boost::multiprecision::ldexp(v.v, -q.scale))).template convert_to<BigInteger>());
    const F error = up(v.error + half);
    squares += error * error;
    q.sum += error;
  }
  // The root of the summed squares and the plain sum are each rounded up more than once, so the
  // bounds cover the rounding of the accumulation.
  q.norm = up(up(F(sqrt(up(squares)))));
  q.sum = up(up(q.sum));
  return q;
}

// r·2^scale, within a few units of the floats' last place.
template <class I>
I Scaled(const Rational& r, int scale) {
  using F = FloatIn<I>;
  // The rational is converted to I's floats and scaled by 2^scale. For Enclosure, Around with
  // radius 0 still rounds both ends outward.
  const F v = boost::multiprecision::ldexp(RationalIn(static_cast<const I*>(nullptr), r), scale);
  return I::Around(v, F(0));
}

static_assert(std::numeric_limits<Wide>::digits + 22 == 190, "50 digits quantize 190 bits below the largest");

// Thrown where the bounds cannot settle the fit, so more precision may succeed.
[[noreturn]] void LineOpen() {
  throw CalcFailure(msg::NoCertainDigit, "the data's bounds leave the line open");
}

}  // namespace

// The line in enclosures I, its results handed on as 50-digit Enclosures.
struct EnclosedLine::Core {
  // Lets EnclosedLine hold a LineIn of any float type behind one pointer, with results returned in
  // 50 digits.
  virtual ~Core() = default;
  virtual Enclosure interceptAt(const WideValue& origin) const = 0;
  virtual Enclosure interceptAt(const BoundedReal& origin) const = 0;
  virtual Wide interceptValueAt(const Wide& origin) const = 0;
};

namespace {

template <class I>
I EnclosureIn(const WideValue& v) {
  using F = FloatIn<I>;
  return I::Around(F(v.v), F(v.error));
}
// Enclosure goes through the 50-digit EnclosureOf; the precise types enclose the bounded real at
// the precision in force.
template <class I>
I EnclosureIn(const BoundedReal& v) {
  if constexpr (std::is_same_v<I, Enclosure>)
    return EnclosureOf(v);
  else
    return PreciseOf<FloatIn<I>>(v);
}

template <class I>
class LineIn final : public EnclosedLine::Core {
public:
  using F = FloatIn<I>;
  I slope, r2, deviation;
  // Through the origin this is the slope enclosure's midpoint. Otherwise it is the exact ratio of
  // the integer sums, so it is the computed line's own slope.
  F slopeValue = 0;

  // equalX, equalY: what all computed X, or Y, being equal says.
  LineIn(const std::vector<ValueIn<I>>& X, const std::vector<ValueIn<I>>& Y, bool throughOrigin, void (*equalX)(),
         void (*equalY)())
      : origin_(throughOrigin) {
    const int n = int(X.size());
    // No points, or columns of different lengths, are improper data.
    if (n == 0 || Y.size() != X.size()) EnclosureImproper();
    if (throughOrigin) {
      // About the origin: the raw sums; X ≠ 0 somewhere is all it needs.
      I sxx = I::Point(0), sxy = sxx, syy = sxx;
      for (std::size_t i = 0; i < X.size(); ++i) {
        const I x = I::Around(X[i].v, X[i].error), y = I::Around(Y[i].v, Y[i].error);
        sxx = sxx + x * x, sxy = sxy + x * y, syy = syy + y * y;
      }
      // Every callback passed in the shown constructors throws, so the division below never meets
      // a denominator that holds 0.
      if (sxx.holdsZero()) equalX();
      if (syy.holdsZero()) equalY();
      slope = sxy / sxx;
      slopeValue = slope.mid();
      // Below three points r² is 1 and the deviation 0, since n − 2 would not be positive.
      r2 = I::Point(1), deviation = I::Point(0);
      if (n >= 3) {
        // r² = Sxy² / (Sxx·Syy), clamped because interval widening can push it beyond [0, 1].
        r2 = Clamped(sxy * sxy / (syy * sxx), F(0), F(1));
        deviation = RootOf((syy - sxy * sxy / sxx) / I::Point(F(n - 2)));
      }
      return;
    }
    const auto up = [](const F& x) { return UpIn<I>(x); };
    const Quantized<I> qx = Quantize<I>(X), qy = Quantize<I>(Y);
    // Integer sums add no rounding; every error comes from quantizing and from the bounds carried
    // in.
    BigInteger sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < X.size(); ++i) {
      const BigInteger &x = qx.m[i], &y = qy.m[i];
      sx += x, sy += y;
      sxx += x * x, sxy += x * y, syy += y * y;
    }
    const BigInteger count = n;
    // n times the centred sums, in units of 2^(2·scale x), 2^(scale x + scale y), 2^(2·scale y).
    const BigInteger cxx = count * sxx - sx * sx, cxy = count * sxy - sx * sy, cyy = count * syy - sy * sy;
    // n·Σx² − (Σx)² is 0 only when all quantized X are equal.
    if (cxx == 0) equalX();
    // Dividing by n gives the centred sums, scaled back by 2^(2·scale x) and so on.
    const I Sxx = Scaled<I>(Rational(cxx, count), 2 * qx.scale);
    const I Sxy = Scaled<I>(Rational(cxy, count), qx.scale + qy.scale);
    const I Syy = Scaled<I>(Rational(cyy, count), 2 * qy.scale);
    // The true centred sums: centring moves no vector farther, so √Sxx and
    // √Syy lie within the error norms of the computed ones, and Sxy within
    // ‖δX‖·‖Y‖ + ‖X‖·‖δY‖.
    const I nx = I::Around(F(0), qx.norm), ny = I::Around(F(0), qy.norm);
    const I rootXX = RootOf(Sxx), rootYY = RootOf(Syy);
    // The true root is not negative, so the enclosure is clamped at 0 before squaring; this keeps
    // trueXX's lower end from going negative.
    const I tx = Clamped(rootXX + nx, F(0), F(rootXX.hi + 2 * qx.norm));
    const I ty = Clamped(rootYY + ny, F(0), F(rootYY.hi + 2 * qy.norm));
    const I trueXX = tx * tx, trueYY = ty * ty;
    const I trueXY = Sxy + nx * I::Around(F(0), ty.hi) + I::Around(F(0), rootXX.hi) * ny;
    slope = trueXY / trueXX;
    const I* const tag = nullptr;
    // The point slope is cxy/cxx times 2^(scale y − scale x), which undoes the two quantizations.
    slopeValue = RationalIn(tag, Rational(cxy, cxx)) * boost::multiprecision::ldexp(F(1), qy.scale - qx.scale);
    meanX_ = boost::multiprecision::ldexp(RationalIn(tag, Rational(sx, count)), qx.scale);
    meanY_ = boost::multiprecision::ldexp(RationalIn(tag, Rational(sy, count)), qy.scale);
    using std::abs;
    // Each mean's bound is the average quantization error plus the rounding of the mean itself.
    meanXs_ = I::Around(meanX_, up(qx.sum / n + abs(meanX_) * UnitOf(tag)));
    meanYs_ = I::Around(meanY_, up(qy.sum / n + abs(meanY_) * UnitOf(tag)));
    if (n < 3) {
      r2 = I::Point(1);
      deviation = I::Point(0);
      return;
    }
    // Equal Y are tested only from three points on, as r² and the deviation need them.
    if (cyy == 0) equalY();
    r2 = Clamped(trueXY * trueXY / (trueXX * trueYY), F(0), F(1));
    // √SSE is the distance of Y from the span of 1 and X: it moves by ‖δY‖
    // at most, and by |slope|·‖δX‖ when X moves.
    const I sse = Clamped(Scaled<I>(Rational(cyy * cxx - cxy * cxy, count * cxx), 2 * qy.scale), F(0),
                          std::numeric_limits<F>::max());
    const I root = RootOf(sse) + ny + I::Around(F(0), up(Magnitude(slope) * qx.norm));
    // An unbounded root is passed on as it is; otherwise √SSE is divided by √(n − 2).
    deviation = root.bounded ? Clamped(root, F(0), root.hi) / RootOf(I::Point(F(n - 2))) : root;
  }

  Enclosure interceptAt(const WideValue& origin) const override { return ToEnclosure(at(EnclosureIn<I>(origin))); }
  Enclosure interceptAt(const BoundedReal& origin) const override {
    return ToEnclosure(at(EnclosureIn<I>(origin)));
  }
  // The point intercept is meanY − slopeValue·(meanX − origin), computed in I's floats and rounded
  // to Wide.
  Wide interceptValueAt(const Wide& origin) const override {
    if (origin_) return 0;
    return ToWide(F(meanY_ - slopeValue * (meanX_ - F(origin))));
  }

private:
  // The enclosure form of the same formula; through the origin the intercept is the point 0.
  I at(const I& origin) const {
    if (origin_) return I::Point(0);
    return meanYs_ - slope * (meanXs_ - origin);
  }
  // The means are set only on the path that is not through the origin; at and interceptValueAt
  // return 0 there before reading them.
  bool origin_ = false;
  I meanXs_, meanYs_;
  F meanX_ = 0, meanY_ = 0;
};

// Thrown where equal values are proven, not just computed.
[[noreturn]] void EqualImproper() { EnclosureImproper(); }

// Each bounded real becomes its midpoint and a rounded-up half-width, and exact stays true only
// while every value is exact. An unbounded value leaves the fit open.
template <class I>
std::vector<ValueIn<I>> ValuesIn(const std::vector<BoundedReal>& values, bool& exact) {
  using F = FloatIn<I>;
  std::vector<ValueIn<I>> out;
  out.reserve(values.size());
  for (const BoundedReal& b : values) {
    exact = exact && b.isExact();
    const I e = EnclosureIn<I>(b);
    if (!e.bounded) LineOpen();
    ValueIn<I> w;
    w.v = e.mid();
    w.error = UpIn<I>(F(std::max(F(e.hi - w.v), F(w.v - e.lo))));
    out.push_back(w);
  }
  return out;
}

}  // namespace

// provenX and provenY decide whether equal computed values throw ImproperData or NoCertainDigit.
EnclosedLine::EnclosedLine(const std::vector<WideValue>& X, const std::vector<WideValue>& Y, bool throughOrigin,
                           bool provenX, bool provenY) {
  std::vector<ValueIn<Enclosure>> x, y;
  x.reserve(X.size()), y.reserve(Y.size());
  for (const WideValue& v : X) x.push_back({v.v, v.error});
  for (const WideValue& v : Y) y.push_back({v.v, v.error});
  const auto line = std::make_shared<LineIn<Enclosure>>(x, y, throughOrigin, provenX ? EqualImproper : LineOpen,
                                                        provenY ? EqualImproper : LineOpen);
  n_ = int(X.size());
  slope_ = line->slope, r2_ = line->r2, deviation_ = line->deviation;
  slopeValue_ = line->slopeValue;
  // core_ shares the line, so later intercept queries use its sums and means.
  core_ = line;
}

namespace {

// Equal values count as proven only when every value in that column is exact.
template <class I>
std::shared_ptr<const LineIn<I>> LineOfBounded(const std::vector<BoundedReal>& X, const std::vector<BoundedReal>& Y,
                                               bool throughOrigin) {
  bool exactX = true, exactY = true;
  const std::vector<ValueIn<I>> x = ValuesIn<I>(X, exactX), y = ValuesIn<I>(Y, exactY);
  return std::make_shared<LineIn<I>>(x, y, throughOrigin, exactX ? EqualImproper : LineOpen,
                                     exactY ? EqualImproper : LineOpen);
}

}  // namespace

// The float type follows bits: up to 168 gives Enclosure, up to 1024 gives Float1024, and above
// that Float8192, so 2000 bits uses Float8192. The scope never falls below 168 bits.
EnclosedLine::EnclosedLine(const std::vector<BoundedReal>& X, const std::vector<BoundedReal>& Y, long bits,
                           bool throughOrigin)
    : n_(int(X.size())), bits_(bits) {
  const BoundedPrecisionScope precision(std::max(bits, kEnclosureBits));
  // A generic lambda, so one body takes each LineIn type and converts its results to 50 digits.
  const auto take = [this](const auto& line) {
    slope_ = ToEnclosure(line->slope), r2_ = ToEnclosure(line->r2), deviation_ = ToEnclosure(line->deviation);
    slopeValue_ = ToWide(line->slopeValue);
    core_ = line;
  };
  if (bits <= kEnclosureBits)
    take(LineOfBounded<Enclosure>(X, Y, throughOrigin));
  else if (bits <= 1024)
    take(LineOfBounded<PreciseEnclosure<Float1024>>(X, Y, throughOrigin));
  else
    take(LineOfBounded<PreciseEnclosure<Float8192>>(X, Y, throughOrigin));
}

Enclosure EnclosedLine::interceptAt(const WideValue& origin) const { return core_->interceptAt(origin); }

// This overload sets the precision scope because the origin may be enclosed again as a bounded
// real; the WideValue overload only converts.
Enclosure EnclosedLine::interceptAt(const BoundedReal& origin) const {
  const BoundedPrecisionScope precision(std::max(bits_, kEnclosureBits));
  return core_->interceptAt(origin);
}

Wide EnclosedLine::interceptValueAt(const Wide& origin) const { return core_->interceptValueAt(origin); }

// The checks run in order. A proven value ≤ 0 is improper, and so is an interval whose upper end
// is ≤ 0. An interval that is not finite, or that reaches 0 from above, such as [-1, 2], leaves
// the result open (NoCertainDigit).
BoundedReal LogOfBounded(const BoundedReal& v, long bits) {
  const BoundedPrecisionScope precision(bits);
  if (v.exact() && !(*v.exact() > 0)) EnclosureImproper();
  const WideInterval& iv = v.interval();
  if (!iv.finite()) LineOpen();
  if (iv.hi.sign() <= 0) EnclosureImproper();
  if (iv.lo.sign() <= 0) LineOpen();
  WideTermInput in;
  in.precision = bits;
  WideOperations ops(in);
  // The kernel's logarithm works at the same bits; a missing or infinite result is treated as
  // open.
  const std::optional<WideInterval> ln = ops.function(FormulaFunc::Ln, &iv);
  if (!ln || !ln->finite()) LineOpen();
  return BoundedReal(*ln);
}

// Noise is 10^-30 of the largest |y| over the points.
EnoughDigits::EnoughDigits(const std::vector<TVec2>& at) {
  for (const TVec2& p : at) xMax_ = std::max(xMax_, std::fabs(p.x)), yMax_ = std::max(yMax_, std::fabs(p.y));
  noise_ = Wide(yMax_) * Wide("1e-30");
}

// The k-th coefficient's weight is xMax^k; with xMax 10 the weights run 1, 10, 100. r² is weighted
// by yMax and the deviation by 1.
bool EnoughDigits::operator()(const std::vector<Enclosure>& coefficients, const Enclosure& r2,
                              const Enclosure& dev) const {
  Wide power = 1;
  for (const Enclosure& c : coefficients) {
    if (!serves(c, power)) return false;
    power *= Wide(xMax_);
  }
  return serves(r2, Wide(yMax_)) && serves(dev, 1);
}

// The test passes when all requested digits are certain, or when e reads 0 and its largest size
// times weight is within noise.
bool EnoughDigits::serves(const Enclosure& e, const Wide& weight, int digits) const {
  const std::optional<Shown> s = CertainShown(e, digits);
  return s && (s->digits == digits || (s->digits == 0 && Magnitude(e) * weight <= noise_));
}

}  // namespace zw
