#pragma once
// Intervals of extended reals that hold a true value: each operation rounds
// its ends outward, by one unit in the last place only where the rounding
// of the result is not exact (Knuth's two-sum and Dekker's product tell),
// so that what comes out exactly stays a point.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

inline constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
// The neighbouring extended reals.
inline Extended NextBelow(Extended x) { return std::nextafter(x, -Infinity); }
inline Extended NextAbove(Extended x) { return std::nextafter(x, Infinity); }

struct Interval {
  Extended lo = 0, hi = 0;
  bool isPoint() const { return lo == hi; }
  bool holdsZero() const { return lo <= 0 && hi >= 0; }
};

// a + b, a − b, a·b and a / b with the ends rounded outward; nothing when an
// end leaves the extended range or the divisor holds 0.
std::optional<Interval> IntervalSum(const Interval& a, const Interval& b);
std::optional<Interval> IntervalDifference(const Interval& a, const Interval& b);
std::optional<Interval> IntervalProduct(const Interval& a, const Interval& b);
std::optional<Interval> IntervalQuotient(const Interval& a, const Interval& b);
// √a (a ≥ 0), rounded outward, a point where the root is exact.
std::optional<Interval> IntervalRoot(const Interval& a);

// op(x, y, dir) over the four corners of a × b, each rounded down (dir −1)
// and up (+1): the interval of a function monotone in each argument.
template <typename Op>
std::optional<Interval> IntervalCorners(const Interval& a, const Interval& b, Op op) {
  Extended lo = Infinity, hi = -Infinity;
  for (Extended x : {a.lo, a.hi})
    for (Extended y : {b.lo, b.hi}) {
      lo = std::min(lo, op(x, y, -1));
      hi = std::max(hi, op(x, y, 1));
    }
  if (!(std::isfinite(lo) && std::isfinite(hi) && lo <= hi)) return std::nullopt;
  return Interval{lo, hi};
}

// The interval of the values within radius of the rational centre.
Interval IntervalAround(const Rational& centre, Extended radius);
// Its midpoint as a rational and half its width rounded up: the centre
// and radius that CertainDigits reads.
Rational IntervalMidpoint(const Interval& v);
Extended IntervalRadius(const Interval& v);

namespace interval_detail {
// a op b rounded down (dir −1) or up (dir +1) exactly where it is not exact.
Extended SumDirected(Extended a, Extended b, int dir);
Extended ProductDirected(Extended a, Extended b, int dir);
Extended QuotientDirected(Extended a, Extended b, int dir);
Extended RootDirected(Extended a, int dir);
}  // namespace interval_detail

}  // namespace zw
