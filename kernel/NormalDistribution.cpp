#include "kernel/NormalDistribution.h"

#include <cmath>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/FormulaFuncs.h"
#include "kernel/WideTerm.h"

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

namespace {

// u = (x − μ)/(σ·c) over X, c = 1 or √2 (`root2`).
std::optional<WideInterval> StandardisedOver(WideOperations& ops, const WideInterval& X, const WideInterval& m,
                                             const WideInterval& s, bool root2) {
  if (s.lo.sign() <= 0 || !s.finite() || !m.finite() || !X.finite()) return std::nullopt;
  std::optional<WideInterval> scale = s;
  if (root2) {
    const std::optional<WideInterval> two = ops.number(Rational(2));
    const std::optional<WideInterval> r = two ? ops.function(FormulaFunc::Sqrt, &*two) : std::nullopt;
    scale = r ? ops.product(s, *r) : std::nullopt;
  }
  const std::optional<WideInterval> d = ops.difference(X, m);
  return d && scale ? ops.quotient(*d, *scale) : std::nullopt;
}

// μ and σ as the extended reals they are (σ ≤ 0 or not finite: none).
std::optional<std::pair<WideInterval, WideInterval>> PointParameters(Extended mu, Extended sigma) {
  if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(mu)) return std::nullopt;
  return std::pair{WideIntervalOf(mu, mu, 64), WideIntervalOf(sigma, sigma, 64)};
}

}  // namespace

std::optional<WideInterval> NormalDensityEnclosure(const WideInterval& X, Extended mu, Extended sigma, long bits) {
  const auto ms = PointParameters(mu, sigma);
  return ms ? NormalDensityEnclosure(X, ms->first, ms->second, bits) : std::nullopt;
}

std::optional<WideInterval> NormalDistributionEnclosure(const WideInterval& X, Extended mu, Extended sigma,
                                                        long bits) {
  const auto ms = PointParameters(mu, sigma);
  return ms ? NormalDistributionEnclosure(X, ms->first, ms->second, bits) : std::nullopt;
}

std::optional<WideInterval> NormalDensityEnclosure(const WideInterval& X, const WideInterval& mu,
                                                   const WideInterval& sigma, long bits) {
  WideTermInput in;
  in.precision = bits;
  WideOperations ops(in);
  using V = std::optional<WideInterval>;
  // e^(−u²/2) / (σ·√(2π)).
  const V u = StandardisedOver(ops, X, mu, sigma, false);
  const V u2 = u ? ops.function(FormulaFunc::Sqr, &*u) : V();
  const V half = ops.number(Rational(-1, 2));
  const V power = u2 && half ? ops.product(*u2, *half) : V();
  const V e = power ? ops.function(FormulaFunc::Exp, &*power) : V();
  const V pi = ops.function(FormulaFunc::Pi, nullptr);
  const V two = ops.number(Rational(2));
  const V twoPi = pi && two ? ops.product(*two, *pi) : V();
  const V root = twoPi ? ops.function(FormulaFunc::Sqrt, &*twoPi) : V();
  const V den = root ? ops.product(sigma, *root) : V();
  return e && den ? ops.quotient(*e, *den) : V();
}

std::optional<WideInterval> NormalDistributionEnclosure(const WideInterval& X, const WideInterval& mu,
                                                        const WideInterval& sigma, long bits) {
  WideTermInput in;
  in.precision = bits;
  WideOperations ops(in);
  // Φ(x) = erfc(w)/2 with w = −z, z = (x − μ)/(σ·√2): w's lower end −z.hi
  // gives Φ's upper end, since erfc falls; each negation rounds the way
  // that keeps its end outside (it is exact where the precisions match), and
  // the halving is exact.
  const std::optional<WideInterval> z = StandardisedOver(ops, X, mu, sigma, true);
  if (!z) return std::nullopt;
  WideInterval p(bits);
  WideReal w(bits);
  mpfr_neg(w.get(), z->hi.get(), MPFR_RNDD);
  mpfr_erfc(p.hi.get(), w.get(), MPFR_RNDU);
  mpfr_neg(w.get(), z->lo.get(), MPFR_RNDU);
  mpfr_erfc(p.lo.get(), w.get(), MPFR_RNDD);
  mpfr_div_2ui(p.lo.get(), p.lo.get(), 1, MPFR_RNDD);
  mpfr_div_2ui(p.hi.get(), p.hi.get(), 1, MPFR_RNDU);
  if (!p.finite()) return std::nullopt;
  return p;
}

}  // namespace zw
