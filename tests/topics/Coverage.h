#pragma once
// What the 2D and 3D figure finders (ChartFigures.h, SpaceFigures.h) share:
// whether the pieces found on a figure cover it, as intervals of a parameter
// along it (a length along a line, an angle round a circle).
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zw::coverage {

using Intervals = std::vector<std::pair<double, double>>;

// Where [lo, hi] is first not covered by the intervals (joined across gaps up
// to `gap`); none when it is covered.
inline std::optional<double> FirstGap(Intervals iv, double lo, double hi, double gap) {
  std::sort(iv.begin(), iv.end());
  double reached = lo;
  for (const auto& [a, b] : iv) {
    if (a > reached + gap) break;
    reached = std::max(reached, b);
  }
  if (reached + gap >= hi) return std::nullopt;
  return reached;
}

}  // namespace zw::coverage
