#include "kernel/MonotoneRoot.h"

#include <algorithm>

namespace zw {

namespace {

using B = BoundedReal;

// The side of v that g(t) lies on, where the enclosures decide it: +1
// above, −1 below, 0 undecided.
int RootSide(const std::function<B(const B&)>& g, const B& v, const B& t) {
  try {
    return (g(t) - v).sign();
  } catch (const BoundedUndecided&) {
    return 0;
  }
}

// A point of the precision in force.
B RootPoint(const WideReal& x) {
  WideInterval v(BoundedPrecision());
  mpfr_set(v.lo.get(), x.get(), MPFR_RNDD);
  mpfr_set(v.hi.get(), x.get(), MPFR_RNDU);
  return B(std::move(v));
}

}  // namespace

B MonotoneRoot(const std::function<B(const B&)>& g, const B& v, const B& a, const B& b) {
  const long p = BoundedPrecision();
  WideReal lo(p), hi(p);
  // From 0: a point of 2^-p (no root lies closer to 0 where the roads take it).
  if (a.exact() && *a.exact() == 0)
    mpfr_set_ui_2exp(lo.get(), 1, -p, MPFR_RNDN);
  else
    mpfr_set(lo.get(), a.interval().hi.get(), MPFR_RNDU);
  mpfr_set(hi.get(), b.interval().lo.get(), MPFR_RNDD);
  const int atLo = RootSide(g, v, RootPoint(lo)), atHi = RootSide(g, v, RootPoint(hi));
  if (atLo == 0 || atHi == 0) throw BoundedUndecided();
  if (atLo == atHi) throw CalcFailure(msg::NoSolution);
  // Each bisection keeps one end where the side is certain; a midpoint the
  // enclosures cannot place moves the other end. While the ends of a
  // positive bracket lie more than a factor 2 apart the midpoint is their
  // geometric mean, which halves the exponents between them; then enough
  // steps for digits far beyond those shown (each step one bit).
  const long steps = std::min<long>(p, 320) + 8 + 40;
  const auto bisect = [&](int keepSide, bool keepLow) {
    WideReal a2(p), b2(p), mid(p), twice(p);
    mpfr_set(a2.get(), lo.get(), MPFR_RNDN);
    mpfr_set(b2.get(), hi.get(), MPFR_RNDN);
    for (long step = 0; step < steps; ++step) {
      mpfr_mul_2ui(twice.get(), a2.get(), 1, MPFR_RNDN);
      if (a2.sign() > 0 && mpfr_greater_p(b2.get(), twice.get())) {
        mpfr_mul(mid.get(), a2.get(), b2.get(), MPFR_RNDN);
        mpfr_sqrt(mid.get(), mid.get(), MPFR_RNDN);
      } else {
        mpfr_add(mid.get(), a2.get(), b2.get(), MPFR_RNDN);
        mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
      }
      if (mpfr_equal_p(mid.get(), a2.get()) || mpfr_equal_p(mid.get(), b2.get())) break;
      const bool onKept = RootSide(g, v, RootPoint(mid)) == keepSide;
      // keepLow: a2 keeps the side atLo; else b2 keeps the side atHi.
      if (keepLow == onKept) mpfr_set(a2.get(), mid.get(), MPFR_RNDN);
      else mpfr_set(b2.get(), mid.get(), MPFR_RNDN);
    }
    return keepLow ? a2 : b2;
  };
  const WideReal below = bisect(atLo, true), above = bisect(atHi, false);
  WideInterval r(p);
  mpfr_set(r.lo.get(), below.get(), MPFR_RNDD);
  mpfr_set(r.hi.get(), above.get(), MPFR_RNDU);
  return B(std::move(r));
}

}  // namespace zw
