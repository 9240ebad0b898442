#include "kernel/NumericDerivative.h"

#include <algorithm>
#include <cfloat>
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

namespace {

// One Ridders tableau from step h0. Returns the best entry; ok false when a
// value failed before any estimate.
DerivativeEstimate Ridders(const RealFn& g, Extended x, int order, Extended h0, Extended center, Extended hMin) {
  constexpr int kLevels = 8;
  constexpr Extended kShrink = 1.4L, kShrink2 = kShrink * kShrink, kSafe = 2;
  DerivativeEstimate best;
  best.error = std::numeric_limits<Extended>::infinity();
  Extended a[kLevels][kLevels];
  Extended h = h0;
  for (int i = 0; i < kLevels && h >= hMin; ++i, h /= kShrink) {
    const Points p = Around(x, h);
    Extended lo = 0, hi = 0;
    best.evaluations += 2;
    if (!g(p.lo, lo) || !g(p.hi, hi)) break;
    const Extended width = p.hi - p.lo;  // the points' actual distance
    if (order == 1) {
      a[0][i] = (hi - lo) / width;
    } else {
      const Extended left = x - p.lo, right = p.hi - x;
      a[0][i] = 2 * ((hi - center) / right - (center - lo) / left) / width;
    }
    if (!std::isfinite(a[0][i])) break;
    if (i == 0) {
      best.value = a[0][0];
      best.ok = true;
      continue;
    }
    Extended factor = kShrink2;
    for (int j = 1; j <= i; ++j) {
      a[j][i] = (a[j - 1][i] * factor - a[j - 1][i - 1]) / (factor - 1);
      factor *= kShrink2;
      const Extended err = std::max(std::fabs(a[j][i] - a[j - 1][i]), std::fabs(a[j][i] - a[j - 1][i - 1]));
      if (err <= best.error) {
        best.error = err;
        best.value = a[j][i];
      }
    }
    // Higher levels only add the noise of smaller steps now.
    if (std::fabs(a[i][i] - a[i - 1][i - 1]) >= kSafe * best.error) break;
  }
  return best;
}

// The rounding noise of g's values around x: the fourth difference at a
// spacing of a few units of the last place of x holds nothing of the
// function but its noise (and at least the rounding of g(x) itself).
Extended ValueNoise(const RealFn& g, Extended x, Extended gx, int& evaluations) {
  const Extended d = 8 * std::max(std::fabs(x), static_cast<Extended>(LDBL_MIN) / kEps) * kEps;
  Extended v[4];
  const Extended at[4] = {x - 2 * d, x - d, x + d, x + 2 * d};
  Extended noise = kEps * std::fabs(gx);
  for (int i = 0; i < 4; ++i) {
    ++evaluations;
    if (!g(at[i], v[i])) return noise;
  }
  const Extended fourth = v[0] - 4 * v[1] + 6 * gx - 4 * v[2] + v[3];
  return std::max(noise, std::fabs(fourth) / 8);
}

}  // namespace

DerivativeEstimate ExtrapolatedDerivative(const RealFn& g, Extended x, int order, Extended scale) {
  DerivativeEstimate best;
  Extended gx = 0;
  ++best.evaluations;
  if (!g(x, gx)) return best;
  // Measured only when the first tableau is not good to far more digits
  // than any text shows.
  Extended noise = -1;
  // Steps of a few units of the last place of x resolve nothing but the
  // values' noise (the points' distance itself is exact).
  const Extended hMin = 64 * std::max(std::fabs(x), static_cast<Extended>(LDBL_MIN) / kEps) * kEps;
  Extended h = std::fabs(scale);
  if (!(h > 0) || !std::isfinite(h)) h = FirstDifferenceStep(x);
  h = std::max(h, hMin);
  best.error = std::numeric_limits<Extended>::infinity();
  const auto divided = [order](Extended v, Extended step) { return order == 1 ? v / step : v / (step * step); };
  for (int attempt = 0; attempt < 12; ++attempt) {
    DerivativeEstimate e = Ridders(g, x, order, h, gx, hMin);
    best.evaluations += e.evaluations;
    if (e.ok && (!best.ok || e.error < best.error)) {
      best.value = e.value;
      best.error = e.error;
      best.ok = true;
    }
    if (best.ok && best.error <= 1e-13L * std::fabs(best.value)) break;
    if (noise < 0) noise = ValueNoise(g, x, gx, best.evaluations);
    // As good as the noise of the values allows at this step.
    if (best.ok && best.error <= divided(16 * noise, h)) break;
    const Extended next = h / 100;
    // A smaller step would only divide the noise by less.
    if (next < hMin || (best.ok && divided(16 * noise, next) > 1e-6L * (std::fabs(best.value) + best.error))) break;
    h = next;
  }
  if (!best.ok) best.error = 0;
  return best;
}

}  // namespace zw
