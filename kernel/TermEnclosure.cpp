#include "kernel/TermEnclosure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "kernel/BasicMath.h"
#include "kernel/BoundedTerm.h"
#include "kernel/CalcFailure.h"
#include "kernel/Erf.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaMath.h"
#include "kernel/Interval.h"
#include "kernel/NumberLiteral.h"
#include "kernel/WideInterval.h"

namespace zw {

namespace {

using formula::kE;
using formula::kPi;
using boost::multiprecision::msb;

// What a function of the evaluator may be off, relative to its result. The
// kernels claim half a unit to two units in the last place (2^-64 each);
// 128 units leave room for the library's functions (asinh, acosh, atanh,
// asin, acos) and the conversion of an arc into the angle unit.
constexpr Extended kFunction = 0x1p-57L;
// Added to every function's bound: the results' underflow.
constexpr Extended kTiny = 0x1p-16300L;
// The rounding of a product a·f by the angle unit's factor f (itself
// rounded): four units, relative to the product.
constexpr Extended kAngleFactor = 0x1p-62L;
// Beyond this size sin and cos reduce by the library, whose reduction is
// not as close: a unit of 2^-58 of the argument.
constexpr Extended kLibraryReach = 0x1p30L;

using Iv = Interval;
using interval_detail::ProductDirected;
using interval_detail::SumDirected;

bool isPoint(const Iv& v) { return v.isPoint(); }
bool contains0(const Iv& v) { return v.holdsZero(); }

// The value v of a function widened by its error bound rel·|v| + abs.
Extended lowered(Extended v, Extended rel, Extended abs) { return NextBelow(v - (std::fabs(v) * rel + abs + kTiny)); }
Extended raised(Extended v, Extended rel, Extended abs) { return NextAbove(v + (std::fabs(v) * rel + abs + kTiny)); }

using Maybe = std::optional<Iv>;

Maybe enclosed(Iv v) {
  if (!(std::isfinite(v.lo) && std::isfinite(v.hi) && v.lo <= v.hi)) return std::nullopt;
  return v;
}

// A function of the evaluator that increases (or, with increasing false,
// decreases) over the interval, each end's value widened by the bound.
template <typename F>
Maybe monotoneEnclosure(const Iv& a, F f, bool increasing, Extended rel, Extended abs = 0) {
  const Extended x = f(a.lo), y = a.lo == a.hi ? x : f(a.hi);
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  const Extended low = increasing ? x : y, high = increasing ? y : x;
  if (rel == 0 && abs == 0) return enclosed({low, high});
  return enclosed({lowered(low, rel, abs), raised(high, rel, abs)});
}

// b^k for a whole k, |k| ≤ 64, of a point b: a point where the power is an
// extended real, else an enclosure a few units of its last place wide (the
// extended reals on either side of it where big integers find it). A base
// far from 1 (1E-4000) would make that power megabits long: there the
// evaluator's repeated squaring, off by a unit per product.
Maybe wholePowerOfPoint(Extended b, int k) {
  if (b == 0) return k > 0 ? Maybe(Iv{0, 0}) : std::nullopt;
  const unsigned e = static_cast<unsigned>(k < 0 ? -k : k);
  if (k > 0) {
    // Most powers need no big integers (a discussion takes thousands of
    // them). The k-th power of an odd mantissa of s bits has at least
    // (s − 1)·k + 1: beyond 64 it is no extended real, and k factors
    // multiplied in extended reals are off by less than half a unit of the
    // last place per product, as long as no partial product leaves the
    // normal range. Where s·k ≤ 64 every product is exact; a power
    // between the two is found with big integers below.
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(b), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const unsigned significant = 64U - static_cast<unsigned>(std::countr_zero(mantissa));
    const bool exact = significant * e <= 64U, inexact = (significant - 1) * e + 1 > 64U;
    if ((exact || inexact) && static_cast<unsigned>(std::abs(exponent)) * e < 16000U) {
      Extended v = b;
      for (unsigned i = 1; i < e; ++i) v *= b;
      if (exact) return Iv{v, v};  // every partial product fits the mantissa
      const Extended rel = static_cast<Extended>(e) * 0x1p-64L;
      return enclosed({lowered(v, rel, 0), raised(v, rel, 0)});
    }
  }
  const Rational base = ExactOf(b);
  const auto bits = [](const BigInteger& x) { return x == 0 ? 0u : static_cast<unsigned>(msb(x < 0 ? BigInteger(-x) : x)) + 1; };
  if ((bits(numerator(base)) + bits(denominator(base))) * e > 2 * ExactBitCap) {
    int status = 0;
    const Extended v = FormulaPower(b, k, status);
    if (status != 0) return std::nullopt;
    // Underflow: the true power is between 0 and the smallest numbers.
    if (v == 0) return Iv{-0x1p-16382L, 0x1p-16382L};
    const Extended rel = (2 * e + 2) * 0x1p-64L;
    return enclosed({lowered(v, rel, 0), raised(v, rel, 0)});
  }
  BigInteger num = boost::multiprecision::pow(numerator(base), e);
  BigInteger den = boost::multiprecision::pow(denominator(base), e);
  if (k < 0) std::swap(num, den);
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Rational r(num, den);
  const Extended v = NearestExtended(r);
  if (!std::isfinite(v)) return std::nullopt;
  const Rational at = ExactOf(v);
  if (at == r) return Iv{v, v};
  return at < r ? Iv{v, NextAbove(v)} : Iv{NextBelow(v), v};
}

// b^y as the evaluator computes it by exp and ln (b > 0), widened by the
// error of exp(y·ln b): a unit of the exponent y·ln b becomes a relative one.
Extended powerByLogs(Extended b, Extended y, int dir) {
  int status = 0;
  const Extended v = FormulaPower(b, y, status);
  if (status != 0) return dir < 0 ? -Infinity : Infinity;
  const Extended rel = (std::fabs(y * std::log(b)) + 8) * 0x1p-61L;
  return dir < 0 ? lowered(v, rel, 0) : raised(v, rel, 0);
}

Maybe enclosedPower(const Iv& b, const Iv& p) {
  if (isPoint(p) && formula::isWhole(p.lo) && std::fabs(p.lo) <= 64) {
    const int k = static_cast<int>(p.lo);
    if (k == 0) return Iv{1, 1};  // 0^0 = 1, as the evaluation gives it
    const auto at = [k](Extended x) { return wholePowerOfPoint(x, k); };
    if (isPoint(b)) return at(b.lo);
    if (k < 0 && contains0(b)) return std::nullopt;
    Maybe l = at(b.lo), h = at(b.hi);
    if (!l || !h) return std::nullopt;
    if (k % 2 != 0) {
      // Odd: increasing for k > 0, decreasing on each side of 0 for k < 0.
      return k > 0 ? enclosed({l->lo, h->hi}) : enclosed({h->lo, l->hi});
    }
    // Even: a function of |b|.
    if (contains0(b)) return enclosed({0, std::max(l->hi, h->hi)});
    const bool nearEndLow = std::fabs(b.lo) < std::fabs(b.hi);
    const Iv& near = nearEndLow ? *l : *h;
    const Iv& far = nearEndLow ? *h : *l;
    return k > 0 ? enclosed({near.lo, far.hi}) : enclosed({far.lo, near.hi});
  }
  // Any other exponent: exp(y·ln b), for b > 0 only (a negative base takes a
  // whole exponent, and an interval of exponents holds other values).
  if (isPoint(b) && b.lo == 0) return p.lo > 0 ? Maybe(Iv{0, 0}) : std::nullopt;
  if (b.lo <= 0) {
    if (!(isPoint(p) && formula::isWhole(p.lo) && isPoint(b))) return std::nullopt;
    // A point base below 0 to a long whole exponent: the sign by its parity.
    const Extended m = -b.lo;
    const Extended lo = powerByLogs(m, p.lo, -1), hi = powerByLogs(m, p.lo, 1);
    if (std::fmod(p.lo, 2) != 0) return enclosed({-hi, -lo});
    return enclosed({lo, hi});
  }
  return IntervalCorners(b, p, powerByLogs);
}

// sin or cos (sine true) of a·f, f the angle unit's factor: Lipschitz with
// f, the evaluation off by a few units of the result, the rounding of a·f
// and the reduction of the argument.
Maybe sinOrCos(const Iv& a, Extended f, bool sine) {
  if (f == 0) return Iv{0, 0};  // an unknown angle mode gives 0, as evaluated
  const Extended m = a.lo == a.hi ? a.lo : a.lo / 2 + a.hi / 2;
  const Extended w = std::max(SumDirected(a.hi, -m, 1), SumDirected(m, -a.lo, 1));
  const Extended x = m * f;
  const Extended v = sine ? xmath::Sin(x) : xmath::Cos(x);
  if (!std::isfinite(v)) return std::nullopt;
  const Extended ax = std::fabs(x);
  const Extended e = std::fabs(v) * kFunction + (f != 1 ? ax * kAngleFactor : 0) +
                     (ax >= kLibraryReach ? ax * 0x1p-58L : ax * 0x1p-120L) + w * f * (1 + 0x1p-60L);
  return enclosed({std::max<Extended>(-1, lowered(v, 0, e)), std::min<Extended>(1, raised(v, 0, e))});
}

// tan (or cot) of a·f: increasing (decreasing) between its poles. Each end
// as the evaluator computes it, sin/cos (cos/sin), with the errors of both
// parts carried through the quotient; no pole may lie within the interval.
Maybe tanOrCot(const Iv& a, Extended f, bool tangent) {
  if (f == 0) return std::nullopt;  // the evaluation divides by cos = 0
  struct End {
    Extended v, e, divisor;
  };
  const auto end = [&](Extended t) -> std::optional<End> {
    const Extended x = t * f, ax = std::fabs(x);
    Extended s = 0, c = 0;
    xmath::SinCos(x, s, c);
    const Extended num = tangent ? s : c, den = tangent ? c : s;
    const Extended d = (f != 1 ? ax * kAngleFactor : 0) + (ax >= kLibraryReach ? ax * 0x1p-58L : ax * 0x1p-120L) +
                       0x1p-60L;
    if (!(std::fabs(den) > 4 * d)) return std::nullopt;
    const Extended v = num / den;
    // |num| and |den| are each off by d: the quotient by (d + |v|·d)/(|den| − d).
    return End{v, (d + std::fabs(v) * d) / (std::fabs(den) - d) + std::fabs(v) * kFunction, den};
  };
  const std::optional<End> l = end(a.lo), h = end(a.hi);
  if (!l || !h) return std::nullopt;
  // A pole between the ends: the divisor changes its sign, or the interval
  // is too wide to tell.
  if ((l->divisor > 0) != (h->divisor > 0) || std::fabs((a.hi - a.lo) * f) >= 1) return std::nullopt;
  const End& low = tangent ? *l : *h;
  const End& high = tangent ? *h : *l;
  return enclosed({lowered(low.v, 0, low.e), raised(high.v, 0, high.e)});
}

Maybe enclosedFunction(FormulaFunc fn, const Iv& a, const FormulaContext& context) {
  const Extended f = AngleModeToRadians(context.AngleMode);
  const auto inAngleUnit = [&context](Extended r) { return RadiansToAngleMode(context.AngleMode, r); };
  switch (fn) {
    case FormulaFunc::Abs:
      if (a.lo >= 0) return a;
      if (a.hi <= 0) return Iv{-a.hi, -a.lo};
      return Iv{0, std::max(-a.lo, a.hi)};
    case FormulaFunc::Int: {
      // Whole values that do not decrease: exact at both ends.
      return Iv{formula::intPart(a.lo), formula::intPart(a.hi)};
    }
    case FormulaFunc::Sgn: {
      const auto sign = [](Extended x) -> Extended { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
      return Iv{sign(a.lo), sign(a.hi)};
    }
    case FormulaFunc::Rect:
      if (a.lo > 0.5L || a.hi < -0.5L) return Iv{0, 0};
      if (a.lo >= -0.5L && a.hi <= 0.5L) return Iv{1, 1};
      return Iv{0, 1};
    case FormulaFunc::Relu: return Iv{std::max<Extended>(a.lo, 0), std::max<Extended>(a.hi, 0)};
    case FormulaFunc::Sqrt: return IntervalRoot(a);
    case FormulaFunc::Sqr: {
      if (contains0(a)) return enclosed({0, std::max(ProductDirected(a.lo, a.lo, 1), ProductDirected(a.hi, a.hi, 1))});
      const Extended n = std::min(std::fabs(a.lo), std::fabs(a.hi)), m = std::max(std::fabs(a.lo), std::fabs(a.hi));
      return enclosed({ProductDirected(n, n, -1), ProductDirected(m, m, 1)});
    }
    case FormulaFunc::Sinh: return monotoneEnclosure(a, xmath::Sinh, true, kFunction);
    case FormulaFunc::Cosh: {
      if (contains0(a))
        return enclosed({1, raised(std::max(xmath::Cosh(a.lo), xmath::Cosh(a.hi)), kFunction, 0)});
      return monotoneEnclosure(a, xmath::Cosh, a.lo > 0, kFunction);
    }
    case FormulaFunc::Tanh: return monotoneEnclosure(a, xmath::Tanh, true, kFunction);
    case FormulaFunc::Coth:
      if (contains0(a)) return std::nullopt;
      return monotoneEnclosure(a, [](Extended x) { return 1 / xmath::Tanh(x); }, false, kFunction);
    case FormulaFunc::Asinh: return monotoneEnclosure(a, [](Extended x) { return std::asinh(x); }, true, kFunction);
    case FormulaFunc::Acosh:
      if (a.lo < 1) return std::nullopt;
      return monotoneEnclosure(a, [](Extended x) { return std::acosh(x); }, true, kFunction);
    case FormulaFunc::Atanh:
      if (!(a.lo > -1 && a.hi < 1)) return std::nullopt;
      return monotoneEnclosure(a, [](Extended x) { return std::atanh(x); }, true, kFunction);
    case FormulaFunc::Acoth:
      if (!(a.lo > 1 || a.hi < -1)) return std::nullopt;
      return monotoneEnclosure(a, [](Extended x) { return std::atanh(1 / x); }, false, kFunction);
    case FormulaFunc::Sin: return sinOrCos(a, f, true);
    case FormulaFunc::Cos: return sinOrCos(a, f, false);
    case FormulaFunc::Tan: return tanOrCot(a, f, true);
    case FormulaFunc::Cot: return tanOrCot(a, f, false);
    case FormulaFunc::Atan:
      return monotoneEnclosure(a, [&](Extended x) { return inAngleUnit(xmath::Atan(x)); }, true, kFunction);
    case FormulaFunc::Asin:
      if (!(a.lo >= -1 && a.hi <= 1)) return std::nullopt;
      return monotoneEnclosure(a, [&](Extended x) { return inAngleUnit(ArcSinRad(x)); }, true, kFunction);
    case FormulaFunc::Acos:
      if (!(a.lo >= -1 && a.hi <= 1)) return std::nullopt;
      return monotoneEnclosure(a, [&](Extended x) { return inAngleUnit(ArcCosRad(x)); }, false, kFunction);
    case FormulaFunc::Ln:
      if (!(a.lo > 0)) return std::nullopt;
      return monotoneEnclosure(a, xmath::Ln, true, kFunction);
    case FormulaFunc::Log:
      if (!(a.lo > 0)) return std::nullopt;
      return monotoneEnclosure(a, xmath::Log10, true, kFunction);
    case FormulaFunc::Exp:
    case FormulaFunc::E: return monotoneEnclosure(a, xmath::Exp, true, kFunction);
    case FormulaFunc::Fak: {
      if (!(a.lo >= -0.5L && a.hi <= 1754.5L)) return std::nullopt;
      // n! by the evaluator's product: exact up to 20!, beyond it one
      // rounding per factor.
      const auto at = [](Extended x, int dir) {
        const std::int64_t k = static_cast<std::int64_t>(std::nearbyint(x));
        const Extended v = Factorial(k);
        if (k <= 20) return v;
        const Extended rel = static_cast<Extended>(k + 2) * 0x1p-63L;
        return dir < 0 ? lowered(v, rel, 0) : raised(v, rel, 0);
      };
      try {
        return enclosed({at(a.lo, -1), at(a.hi, 1)});
      } catch (const CalcFailure&) {
        return std::nullopt;
      }
    }
    case FormulaFunc::Erf: {
      // Tiny arguments by the series in extended reals (ErfExtended): two
      // units of the result at most. Beyond 6, erf lies within erfc(6) <
      // 2^-55 of ±1. Between, in doubles: the argument rounded to one (a
      // unit of 2^-53 of it, times the slope 2/√π) and the result good to a
      // few of its units.
      const auto end = [](Extended x, int dir) {
        const Extended ax = std::fabs(x);
        if (ax >= 6) {
          const Extended one = x > 0 ? 1 : -1;
          return dir < 0 ? (x > 0 ? 1 - 0x1p-54L : one) : (x > 0 ? one : -1 + 0x1p-54L);
        }
        const Extended v = ErfExtended(x);
        const Extended rel = ax < ErfSeriesReach ? 0x1p-62L : 0x1p-48L, abs = ax < ErfSeriesReach ? 0 : ax * 0x1p-52L;
        return dir < 0 ? lowered(v, rel, abs) : raised(v, rel, abs);
      };
      return enclosed({end(a.lo, -1), end(a.hi, 1)});
    }
    case FormulaFunc::Pi: return Iv{NextBelow(kPi), NextAbove(kPi)};
    case FormulaFunc::W: return Iv{NextBelow(kE), NextAbove(kE)};
    case FormulaFunc::X:
    case FormulaFunc::Y:
    case FormulaFunc::Z:
    case FormulaFunc::K: return std::nullopt;  // variables have no value of their own
  }
  return std::nullopt;
}

// A typed number: a point where the decimal is an extended real, else the
// two extended reals around it (beyond the exact reading, of its decimal
// read each way: 1E-5000 lies between 0 and the least subnormal).
Iv enclosedNumber(const FormulaTree& tree, const FormulaNode& nd) {
  if (nd.textFrom < 0) return {nd.number, nd.number};  // the argument 1 of a name alone
  if (const std::optional<std::uint64_t> w = SmallWholeNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom))) {
    const auto v = static_cast<Extended>(*w);
    return {v, v};
  }
  if (const std::optional<Rational> r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom))) {
    const Extended v = NearestExtended(*r);
    const Rational at = ExactOf(v);
    if (at == *r) return {v, v};
    return at < *r ? Iv{v, NextAbove(v)} : Iv{NextBelow(v), v};
  }
  const WideInterval d = WideIntervalOfDecimal(tree.text, static_cast<std::size_t>(nd.textFrom), 64);
  return {ExtendedBelow(d.lo), ExtendedAbove(d.hi)};
}

}  // namespace

namespace {

// The extended reals as the number type of the bounded evaluation
// (BoundedTerm.h), x (when not null) standing for every value within it.
struct ExtendedArith {
  using Value = Iv;
  const Iv* x;
  const FormulaContext& context;
  BoundFailure failure = BoundFailure::None;

  Maybe number(const FormulaTree& tree, const FormulaNode& nd) const {
    if (nd.slot >= 0) return std::nullopt;  // no values of earlier terms here
    return enclosed(enclosedNumber(tree, nd));
  }
  static Maybe negated(const Iv& a) { return Iv{-a.hi, -a.lo}; }
  static Maybe sum(const Iv& a, const Iv& b) { return IntervalSum(a, b); }
  static Maybe difference(const Iv& a, const Iv& b) { return IntervalDifference(a, b); }
  static Maybe product(const Iv& a, const Iv& b) { return IntervalProduct(a, b); }
  static Maybe quotient(const Iv& a, const Iv& b) { return IntervalQuotient(a, b); }
  static Maybe power(const Iv& a, const Iv& b) { return enclosedPower(a, b); }
  Maybe function(FormulaFunc fn, const Iv* a) const {
    static const Iv kOne{1, 1};
    if (fn == FormulaFunc::X && x) return *x;
    return enclosedFunction(fn, a ? *a : kOne, context);
  }
};

bool Enclose(const FormulaTree& tree, const Iv* x, const FormulaContext& context, Extended& lo, Extended& hi) {
  ExtendedArith arith{x, context};
  const Maybe root = EvaluateBounded(tree, arith);
  if (!root) return false;
  lo = root->lo;
  hi = root->hi;
  return true;
}

}  // namespace

bool EncloseTerm(const FormulaTree& tree, Extended& lo, Extended& hi) {
  return Enclose(tree, nullptr, FormulaContext::current(), lo, hi);
}

bool EncloseTermOver(const FormulaTree& tree, const Interval& x, const FormulaContext& context, Extended& lo,
                     Extended& hi) {
  if (!(std::isfinite(x.lo) && std::isfinite(x.hi) && x.lo <= x.hi)) return false;
  return Enclose(tree, &x, context, lo, hi);
}

Extended TermRadius(const FormulaTree& tree, Extended x) {
  Extended lo = 0, hi = 0;
  if (!std::isfinite(x) || !EncloseTerm(tree, lo, hi)) return Infinity;
  const Extended r = std::max(SumDirected(hi, -x, 1), SumDirected(x, -lo, 1));
  return std::max<Extended>(r, 0);
}

}  // namespace zw
