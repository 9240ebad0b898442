#pragma once
// Enclosures in binary floats of more digits than Wide's 50: the fits from
// bounds that grow their precision (1024 and 8192 bits) run in them, and
// hand their results on as 50-digit Enclosures, which hold more than a
// shown number needs.
#include <algorithm>
#include <limits>
#include <utility>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/BoundedReal.h"
#include "kernel/WideFloat.h"
#include "kernel/WideInterval.h"
#include "topics/linalg-stat/Enclosure.h"

namespace zw {

// An enclosure in binary floats of F's precision, as Enclosure is one in
// Wide's: every operation rounds to nearest and is widened by a few units
// of its result's last place.
template <class F>
struct PreciseEnclosure {
  F lo = 0, hi = 0;
  bool bounded = true;
  static const F& unit() {
    static const F u = boost::multiprecision::ldexp(F(1), 8 - std::numeric_limits<F>::digits);
    return u;
  }
  static PreciseEnclosure Widened(F a, F b) {
    using std::abs;
    if (a > b) std::swap(a, b);
    return {a - abs(a) * unit(), b + abs(b) * unit(), true};
  }
  static PreciseEnclosure Point(const F& v) { return {v, v, true}; }
  static PreciseEnclosure Around(const F& v, const F& radius) {
    using std::abs;
    const F r = abs(radius) + abs(radius) * unit();
    return Widened(v - r, v + r);
  }
  F mid() const { return (lo + hi) / 2; }
  bool holdsZero() const { return !bounded || (lo <= 0 && hi >= 0); }
};

template <class F>
PreciseEnclosure<F> operator+(const PreciseEnclosure<F>& a, const PreciseEnclosure<F>& b) {
  if (!a.bounded || !b.bounded) return {0, 0, false};
  return PreciseEnclosure<F>::Widened(a.lo + b.lo, a.hi + b.hi);
}
template <class F>
PreciseEnclosure<F> operator-(const PreciseEnclosure<F>& a) {
  if (!a.bounded) return a;
  return {-a.hi, -a.lo, true};
}
template <class F>
PreciseEnclosure<F> operator-(const PreciseEnclosure<F>& a, const PreciseEnclosure<F>& b) {
  return a + (-b);
}
template <class F>
PreciseEnclosure<F> operator*(const PreciseEnclosure<F>& a, const PreciseEnclosure<F>& b) {
  if (!a.bounded || !b.bounded) return {0, 0, false};
  const F p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return PreciseEnclosure<F>::Widened(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
template <class F>
PreciseEnclosure<F> operator/(const PreciseEnclosure<F>& a, const PreciseEnclosure<F>& b) {
  if (!a.bounded || b.holdsZero()) return {0, 0, false};
  return a * PreciseEnclosure<F>::Widened(1 / b.hi, 1 / b.lo);
}
template <class F>
F Magnitude(const PreciseEnclosure<F>& a) {
  using std::abs;
  if (!a.bounded) return std::numeric_limits<F>::infinity();
  return std::max(abs(a.lo), abs(a.hi));
}

// 1024 and 8192 bits, and some to spare.
using Float1024 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<312>, boost::multiprecision::et_off>;
using Float8192 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<2470>, boost::multiprecision::et_off>;

// To 50 digits, outward.
inline Wide ToWide(const Wide& v) { return v; }
template <class F>
Wide ToWide(const F& v) {
  return static_cast<Wide>(v);
}
inline Enclosure ToEnclosure(const Enclosure& e) { return e; }
template <class F>
Enclosure ToEnclosure(const PreciseEnclosure<F>& e) {
  if (!e.bounded) return Enclosure::Unbounded();
  // Each end rounded to nearest, then moved out by a few of its last places.
  const Wide unit = 4 * WideRounding(), lo = ToWide(e.lo), hi = ToWide(e.hi);
  return {lo - abs(lo) * unit, hi + abs(hi) * unit, true};
}

// A bounded real at F's precision, outward.
template <class F>
F FloatOf(const Rational& q) {
  return F(numerator(q)) / F(denominator(q));
}
template <class F>
F FloatOf(const WideReal& x) {
  BigInteger mantissa;
  long exponent = 0;
  DyadicOfWide(x, mantissa, exponent);
  return boost::multiprecision::ldexp(F(mantissa), int(exponent));
}
template <class F>
PreciseEnclosure<F> PreciseOf(const BoundedReal& v) {
  if (v.exact()) {
    const F q = FloatOf<F>(*v.exact());
    return PreciseEnclosure<F>::Widened(q, q);
  }
  const WideInterval& iv = v.interval();
  if (!iv.finite()) return {0, 0, false};
  return PreciseEnclosure<F>::Widened(FloatOf<F>(iv.lo), FloatOf<F>(iv.hi));
}

// √ of the part ≥ 0, and a ∩ [lo, hi], as for Enclosure.
template <class F>
PreciseEnclosure<F> RootOf(const PreciseEnclosure<F>& a) {
  using std::sqrt;
  if (!a.bounded) return a;
  const F lo = a.lo > 0 ? F(sqrt(a.lo)) : F(0), hi = a.hi > 0 ? F(sqrt(a.hi)) : F(0);
  const F u = PreciseEnclosure<F>::unit();
  return {std::max(F(0), F(lo - lo * u)), F(hi + hi * u), true};
}
template <class F>
PreciseEnclosure<F> Clamped(const PreciseEnclosure<F>& a, const F& lo, const F& hi) {
  if (!a.bounded) return a;
  return {std::clamp(a.lo, lo, hi), std::clamp(a.hi, lo, hi), true};
}

}  // namespace zw
