#include "kernel/NumericDerivative.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zw {

namespace {

constexpr Extended kEps = std::numeric_limits<Extended>::epsilon();

int Sign(Extended v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// x − h and x + h as the numbers nearest them.
struct Points {
  Extended lo, hi;
};
Points Around(Extended x, Extended h) { return {x - h, x + h}; }

}  // namespace

Extended FirstDifferenceStep(Extended x) {
  static const Extended root = std::sqrt(kEps);
  return root * std::max<Extended>(1, std::fabs(x));
}

Extended SecondDifferenceStep(Extended x) {
  static const Extended root = std::cbrt(kEps);
  return root * std::max<Extended>(1, std::fabs(x));
}

bool CentralSlope(const RealFn& g, Extended x, Extended h, Extended& slope) {
  slope = 0;
  const Points p = Around(x, h);
  Extended a = 0, m = 0, b = 0;
  if (!g(p.lo, a) || !g(x, m) || !g(p.hi, b)) return false;
  if (Sign(m - a) == Sign(b - m)) slope = (b - a) / (p.hi - p.lo);
  return true;
}

bool SecondDifference(const RealFn& g, Extended x, Extended h, Extended& value) {
  value = 0;
  const Points p = Around(x, h);
  Extended a = 0, m = 0, b = 0;
  if (!g(p.lo, a) || !g(x, m) || !g(p.hi, b)) return false;
  // The two one-sided quotients over their actual widths.
  const Extended left = x - p.lo, right = p.hi - x;
  value = 2 * ((b - m) / right - (m - a) / left) / (p.hi - p.lo);
  return true;
}

}  // namespace zw
