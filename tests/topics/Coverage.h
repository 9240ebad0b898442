#pragma once
// What the 2D and 3D figure finders (ChartFigures.h, SpaceFigures.h) share:
// whether the pieces found on a figure cover it, as intervals of a parameter
// along it (a length along a line, an angle round a circle), and how they
// write numbers and report what they found.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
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

// A number in a fault text, with ten significant digits.
inline std::string Num(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// Success without faults; otherwise the first eight faults, a line each.
inline testing::AssertionResult FaultsResult(const std::vector<std::string>& faults) {
  if (faults.empty()) return testing::AssertionSuccess();
  auto r = testing::AssertionFailure();
  const std::size_t shown = std::min<std::size_t>(faults.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) r << "\n  " << faults[i];
  if (faults.size() > shown) r << "\n  ... and " << faults.size() - shown << " more";
  return r;
}

}  // namespace zw::coverage
