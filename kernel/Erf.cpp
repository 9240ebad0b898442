#include "kernel/Erf.h"

#include <cmath>

namespace zw {

double Erf(double x) {
  // Taking the sign last keeps erf exactly odd.
  const double e = std::erf(std::fabs(x));
  return x < 0 ? -e : e;
}

}  // namespace zw
