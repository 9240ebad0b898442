#pragma once
// Entering data pairs into a curve fit, as the curve-fit tests share it.
#include <utility>
#include <vector>

#include "numerics/CurveFit.h"

namespace zw::curve_fit_tests {

inline void Enter(TCurveFit& f, const std::vector<std::pair<double, double>>& pairs) {
  for (auto [x, y] : pairs) f.EnterStatValue(x, y);
}

}  // namespace zw::curve_fit_tests
