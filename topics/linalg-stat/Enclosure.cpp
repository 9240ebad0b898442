#include "topics/linalg-stat/Enclosure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/TypedReal.h"
#include "kernel/WideInterval.h"
#include "kernel/PowersOfTen.h"

namespace zw {

namespace {

// How far one operation of 50 digits (168 bits) may round: a few units of
// its last place. Logarithms and exponentials of the library may lose more
// of their last digits; they are taken within 10^-45 of their size.
const Wide kRounding = boost::multiprecision::ldexp(Wide(1), -160);
const Wide kTranscendental = Wide("1e-45");

Wide Up(const Wide& x) { return x + abs(x) * kRounding; }
Wide Down(const Wide& x) { return x - abs(x) * kRounding; }

Enclosure Widened(Wide lo, Wide hi, const Wide& relative = kRounding) {
  if (lo > hi) std::swap(lo, hi);
  return {lo - abs(lo) * relative, hi + abs(hi) * relative, true};
}

// Beyond this no text shows a number (the extended reals end near 10^±4932).
const Wide kLargestShown = Wide("1e4000");
const Wide kSmallestShown = Wide("1e-4000");

[[noreturn]] void EnclosureImproper() { throw CalcFailure(msg::ImproperData); }

}  // namespace

Enclosure Enclosure::Around(const Wide& v, const Wide& radius) {
  const Wide r = Up(abs(radius));
  return {Down(v - r), Up(v + r), true};
}

Enclosure operator+(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || !b.bounded) return Enclosure::Unbounded();
  return Widened(a.lo + b.lo, a.hi + b.hi);
}

Enclosure operator-(const Enclosure& a) {
  if (!a.bounded) return a;
  return {-a.hi, -a.lo, true};
}

Enclosure operator-(const Enclosure& a, const Enclosure& b) { return a + (-b); }

Enclosure operator*(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || !b.bounded) return Enclosure::Unbounded();
  const Wide p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return Widened(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}

Enclosure operator/(const Enclosure& a, const Enclosure& b) {
  if (!a.bounded || b.holdsZero()) return Enclosure::Unbounded();
  return a * Widened(1 / b.hi, 1 / b.lo);
}

Enclosure ExpOf(const Enclosure& a) {
  if (!a.bounded) return a;
  return Widened(exp(a.lo), exp(a.hi), kTranscendental);
}

Enclosure LogOf(const Enclosure& a) {
  if (!a.bounded || !(a.lo > 0)) return Enclosure::Unbounded();
  const Wide lo = log(a.lo), hi = log(a.hi);
  // Near 1 the logarithm's error is a part of its argument's distance from 1.
  return {lo - abs(lo) * kTranscendental - kRounding, hi + abs(hi) * kTranscendental + kRounding, true};
}

Enclosure RootOf(const Enclosure& a) {
  if (!a.bounded) return a;
  const Wide lo = a.lo > 0 ? sqrt(a.lo) : Wide(0), hi = a.hi > 0 ? sqrt(a.hi) : Wide(0);
  return {std::max(Wide(0), Down(lo)), Up(hi), true};
}

Enclosure Clamped(const Enclosure& a, const Wide& lo, const Wide& hi) {
  if (!a.bounded) return a;
  return {std::clamp(a.lo, lo, hi), std::clamp(a.hi, lo, hi), true};
}

Wide Magnitude(const Enclosure& a) {
  if (!a.bounded) return std::numeric_limits<Wide>::infinity();
  return std::max(abs(a.lo), abs(a.hi));
}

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
  return format(std::max(s->digits, 1), s->nearest());
}

std::optional<Rational> RoundOriginNear(const std::vector<Extended>& values, bool positive) {
  if (values.empty()) return std::nullopt;
  Extended sum = 0, lo = values[0], hi = values[0];
  for (Extended v : values) sum += v, lo = std::min(lo, v), hi = std::max(hi, v);
  const Extended mean = sum / Extended(values.size()), spread = hi - lo;
  if (!(spread > 0) || mean == 0 || !std::isfinite(mean)) return std::nullopt;
  const int top = DecadeOf(std::fabs(mean)), bottom = DecadeOf(spread) - 1;
  for (int p = top; p >= bottom; --p) {
    const Extended unit = NearestPowerOfTen(p);
    const Extended q = std::nearbyint(mean / unit);
    if (q == 0 || std::fabs(q) > 1e17L) continue;
    const BigInteger ten = boost::multiprecision::pow(BigInteger(10), unsigned(std::abs(p)));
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

WideValue ValueOf(const Enclosure& e) {
  if (!e.bounded) EnclosureImproper();
  WideValue w;
  w.v = e.mid();
  w.error = Up(std::max(e.hi - w.v, w.v - e.lo));
  return w;
}

Enclosure TypedEnclosure(const Rational& q, Extended radius) {
  if (!std::isfinite(radius)) return Enclosure::Unbounded();
  const WideValue w = WideExactly(q);
  return Enclosure::Around(w.v, Up(w.error + Wide(std::fabs(radius))));
}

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

Enclosure EnclosureOf(const BoundedReal& v) {
  if (v.exact()) return TypedEnclosure(*v.exact(), 0);
  const WideInterval& iv = v.interval();
  if (!iv.finite()) return Enclosure::Unbounded();
  // Each end to 50 digits, within a few units of its last place.
  const auto wide = [](const WideReal& x) {
    BigInteger mantissa;
    long exponent = 0;
    DyadicOfWide(x, mantissa, exponent);
    return boost::multiprecision::ldexp(WideOf(mantissa, 1), int(exponent));
  };
  return Widened(wide(iv.lo), wide(iv.hi), 4 * WideRounding());
}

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

// The values of a column as whole multiples of one power of two, 2^scale,
// 190 bits below the largest magnitude; each error grows by half that unit.
struct Quantized {
  std::vector<BigInteger> m;
  int scale = 0;
  Wide norm = 0, sum = 0;  // of the errors: √Σ e², Σ e
};

Quantized Quantize(const std::vector<WideValue>& values) {
  Quantized q;
  Wide largest = 0;
  for (const WideValue& v : values) largest = std::max(largest, abs(v.v));
  int e = 0;
  if (largest > 0) boost::multiprecision::frexp(largest, &e);
  q.scale = e - 190;
  const Wide half = boost::multiprecision::ldexp(Wide(1), q.scale - 1);
  q.m.reserve(values.size());
  Wide squares = 0;
  for (const WideValue& v : values) {
    q.m.push_back(round(boost::multiprecision::ldexp(v.v, -q.scale)).convert_to<BigInteger>());
    const Wide error = Up(v.error + half);
    squares += error * error;
    q.sum += error;
  }
  q.norm = Up(Up(sqrt(Up(squares))));
  q.sum = Up(Up(q.sum));
  return q;
}

// r·2^scale, within a few units of 50 digits.
Enclosure Scaled(const Rational& r, int scale) {
  const Wide v = boost::multiprecision::ldexp(WideOf(r), scale);
  return Widened(v, v);
}

}  // namespace

EnclosedLine::EnclosedLine(const std::vector<WideValue>& X, const std::vector<WideValue>& Y) {
  n_ = int(X.size());
  if (n_ == 0 || Y.size() != X.size()) EnclosureImproper();
  const Quantized qx = Quantize(X), qy = Quantize(Y);
  BigInteger sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    const BigInteger &x = qx.m[i], &y = qy.m[i];
    sx += x, sy += y;
    sxx += x * x, sxy += x * y, syy += y * y;
  }
  const BigInteger n = n_;
  // n times the centred sums, in units of 2^(2·scale x), 2^(scale x + scale y), 2^(2·scale y).
  const BigInteger cxx = n * sxx - sx * sx, cxy = n * sxy - sx * sy, cyy = n * syy - sy * sy;
  if (cxx == 0) EnclosureImproper();
  const Enclosure Sxx = Scaled(Rational(cxx, n), 2 * qx.scale);
  const Enclosure Sxy = Scaled(Rational(cxy, n), qx.scale + qy.scale);
  const Enclosure Syy = Scaled(Rational(cyy, n), 2 * qy.scale);
  // The true centred sums: centring moves no vector farther, so √Sxx and
  // √Syy lie within the error norms of the computed ones, and Sxy within
  // ‖δX‖·‖Y‖ + ‖X‖·‖δY‖.
  const Enclosure nx = Enclosure::Around(0, qx.norm), ny = Enclosure::Around(0, qy.norm);
  const Enclosure rootXX = RootOf(Sxx), rootYY = RootOf(Syy);
  const Enclosure tx = Clamped(rootXX + nx, 0, rootXX.hi + 2 * qx.norm);
  const Enclosure ty = Clamped(rootYY + ny, 0, rootYY.hi + 2 * qy.norm);
  const Enclosure trueXX = tx * tx, trueYY = ty * ty;
  const Enclosure trueXY = Sxy + nx * Enclosure::Around(0, ty.hi) + Enclosure::Around(0, rootXX.hi) * ny;
  slope_ = trueXY / trueXX;
  slopeValue_ = WideOf(Rational(cxy, cxx)) * boost::multiprecision::ldexp(Wide(1), qy.scale - qx.scale);
  meanX_ = boost::multiprecision::ldexp(WideOf(Rational(sx, n)), qx.scale);
  meanY_ = boost::multiprecision::ldexp(WideOf(Rational(sy, n)), qy.scale);
  meanXs_ = Enclosure::Around(meanX_, Up(qx.sum / n_ + abs(meanX_) * kRounding));
  meanYs_ = Enclosure::Around(meanY_, Up(qy.sum / n_ + abs(meanY_) * kRounding));
  if (n_ < 3) {
    r2_ = Enclosure::Point(1);
    deviation_ = Enclosure::Point(0);
    return;
  }
  if (cyy == 0) EnclosureImproper();
  r2_ = Clamped(trueXY * trueXY / (trueXX * trueYY), 0, 1);
  // √SSE is the distance of Y from the span of 1 and X: it moves by ‖δY‖
  // at most, and by |slope|·‖δX‖ when X moves.
  const Enclosure sse = Clamped(Scaled(Rational(cyy * cxx - cxy * cxy, n * cxx), 2 * qy.scale), 0,
                                std::numeric_limits<Wide>::max());
  const Enclosure root = RootOf(sse) + ny + Enclosure::Around(0, Up(Magnitude(slope_) * qx.norm));
  deviation_ = root.bounded ? Clamped(root, 0, root.hi) / RootOf(Enclosure::Point(Wide(n_ - 2))) : root;
}

Enclosure EnclosedLine::interceptAt(const WideValue& origin) const {
  return meanYs_ - slope_ * (meanXs_ - EnclosureOf(origin));
}

}  // namespace zw
