#include "kernel/Erf.h"

#include <algorithm>
#include <cmath>

namespace zw {

double Erf(double x) {
  // Taking the sign last keeps erf exactly odd.
  const double e = std::erf(std::fabs(x));
  return x < 0 ? -e : e;
}

Extended ErfExtended(Extended x) {
  if (std::fabs(x) < ErfSeriesReach) {
    // 2/√π to 64 bits; the next term of the series, x²/3 of the first,
    // lies below 2^-65 of it.
    constexpr Extended twoOverRootPi = 0x906eba8214db688dp-63L;
    return twoOverRootPi * x;
  }
  // Beyond the double range erf is +-1 anyway; the clamp keeps the conversion defined.
  return Erf(static_cast<double>(std::clamp(x, -1e300L, 1e300L)));
}

}  // namespace zw
