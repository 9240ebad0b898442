#include "kernel/NormalDistribution.h"

#include <cmath>

#include "kernel/CalcFailure.h"

namespace zw {

Extended NormalDensity(Extended x, Extended mu, Extended sigma) {
  if (sigma == 0) throw CalcFailure(msg::DivisionByZero);
  const Extended u = (x - mu) / sigma;
  return std::exp(-u * u / 2) / (sigma * std::sqrt(2 * M_PIl));
}

void NormalDistribution(Extended& P, int& ok, Extended x, Extended mu, Extended sigma) {
  if (x == mu) {
    P = 0.5;
    ok = 1;
    return;
  }
  if (sigma == 0) throw CalcFailure(msg::DivisionByZero);
  // Φ(x) = erfc(−z)/2 with z = (x − μ)/(σ·√2): below μ the small tail comes
  // straight from erfc, above it 1 − erfc(z)/2 loses nothing that shows.
  const Extended z = (x - mu) / (sigma * std::sqrt(2.0L));
  const Extended p = std::erfc(-z) / 2;
  ok = std::isfinite(p) ? 1 : 0;
  if (ok) P = p;
}

}  // namespace zw
