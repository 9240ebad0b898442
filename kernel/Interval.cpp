#include "kernel/Interval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/ExtendedMath.h"

namespace zw {

namespace {

// Beyond these magnitudes the splitting below would overflow or lose bits to
// underflow: a result there is widened by a unit without looking.
bool splittable(Extended x) { return x == 0 || (std::fabs(x) < 0x1p16000L && std::fabs(x) > 0x1p-16000L); }

// The sign of the rounding error of s = a + b (Knuth's two-sum): the exact
// sum is s plus a value of that sign.
int sumError(Extended a, Extended b, Extended s) {
  const Extended bb = s - a;
  const Extended e = (a - (s - bb)) + (b - bb);
  return e > 0 ? 1 : e < 0 ? -1 : 0;
}

// The same of p = a·b (Dekker's product on 32-bit halves); 2 when unknown.
int productError(Extended a, Extended b, Extended p) {
  if (!splittable(a) || !splittable(b) || !splittable(p)) return 2;
  // A product that underflowed to 0 (1E-2500·1E-2500): its partial
  // products underflow too and would claim it exact.
  if (p == 0 && a != 0 && b != 0) return 2;
  Extended ah, al, bh, bl;
  xmath::detail::split32(a, ah, al);
  xmath::detail::split32(b, bh, bl);
  const Extended e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  return e > 0 ? 1 : e < 0 ? -1 : 0;
}

// v moved one unit in the direction dir (−1 down, +1 up) unless the exact
// value lies on the other side or on v (error: its sign, 2 when unknown).
Extended directed(Extended v, int error, int dir) {
  if (error == 2 || error == dir) return dir < 0 ? NextBelow(v) : NextAbove(v);
  return v;
}

std::optional<Interval> bounded(Interval v) {
  if (!(std::isfinite(v.lo) && std::isfinite(v.hi) && v.lo <= v.hi)) return std::nullopt;
  return v;
}

}  // namespace

namespace interval_detail {

Extended SumDirected(Extended a, Extended b, int dir) {
  const Extended s = a + b;
  if (!std::isfinite(s)) return s;
  return directed(s, sumError(a, b, s), dir);
}

Extended ProductDirected(Extended a, Extended b, int dir) {
  const Extended p = a * b;
  if (!std::isfinite(p)) return p;
  return directed(p, productError(a, b, p), dir);
}

Extended QuotientDirected(Extended a, Extended b, int dir) {
  const Extended q = a / b;
  if (!std::isfinite(q)) return q;
  // Exact when q·b gives a back without a rounding.
  const Extended p = q * b;
  const bool exact = p == a && productError(q, b, p) == 0;
  return exact ? q : directed(q, 2, dir);
}

Extended RootDirected(Extended a, int dir) {
  const Extended s = std::sqrt(a);
  const Extended p = s * s;
  const bool exact = p == a && productError(s, s, p) == 0;
  return exact ? s : directed(s, 2, dir);
}

}  // namespace interval_detail

using namespace interval_detail;

std::optional<Interval> IntervalSum(const Interval& a, const Interval& b) {
  return bounded({SumDirected(a.lo, b.lo, -1), SumDirected(a.hi, b.hi, 1)});
}

std::optional<Interval> IntervalDifference(const Interval& a, const Interval& b) {
  return bounded({SumDirected(a.lo, -b.hi, -1), SumDirected(a.hi, -b.lo, 1)});
}

std::optional<Interval> IntervalProduct(const Interval& a, const Interval& b) {
  if (a.isPoint() && a.lo == 0) return Interval{0, 0};
  if (b.isPoint() && b.lo == 0) return Interval{0, 0};
  return IntervalCorners(a, b, ProductDirected);
}

std::optional<Interval> IntervalQuotient(const Interval& a, const Interval& b) {
  if (b.holdsZero()) return std::nullopt;
  return IntervalCorners(a, b, QuotientDirected);
}

std::optional<Interval> IntervalRoot(const Interval& a) {
  if (a.lo < 0) return std::nullopt;
  return bounded({RootDirected(a.lo, -1), RootDirected(a.hi, 1)});
}

Interval IntervalAround(const Rational& centre, Extended radius) {
  const Extended c = NearestExtended(centre);
  const Rational at = ExactOf(c);
  // The ends of the rational's own interval: c where it is exact.
  const Extended lo = at <= centre ? c : NextBelow(c), hi = at >= centre ? c : NextAbove(c);
  if (radius == 0) return {lo, hi};
  return {SumDirected(lo, -radius, -1), SumDirected(hi, radius, 1)};
}

Rational IntervalMidpoint(const Interval& v) {
  if (v.isPoint()) return ExactOf(v.lo);
  return (ExactOf(v.lo) + ExactOf(v.hi)) / 2;
}

Extended IntervalRadius(const Interval& v) {
  if (v.isPoint()) return 0;
  return NextAbove(NextAbove(v.hi / 2) - NextBelow(v.lo / 2));
}

}  // namespace zw
