/*
 * Exact arithmetic on values a + b·π with rational a and b. Sums, differences and rational
 * multiples stay in that form. WideIntervalOf encloses a value at a chosen precision, and SignOf
 * refines such enclosures until one side of 0 is decided. PiArith supplies the number, operator
 * and function steps that EvaluateBounded calls on a formula tree; each step either returns an
 * exact PiRational or records in failure why it cannot (Unknown or Domain) and returns nothing.
 * ExactPiValue runs that evaluation and passes back the recorded failure only when no value came
 * out.
 */
#include "kernel/PiRational.h"

#include <cstdint>

#include "kernel/NumberLiteral.h"

namespace zw {

PiRational operator+(const PiRational& x, const PiRational& y) { return {x.a + y.a, x.b + y.b}; }
PiRational operator-(const PiRational& x, const PiRational& y) { return {x.a - y.a, x.b - y.b}; }
PiRational operator*(const PiRational& x, const Rational& k) { return {x.a * k, x.b * k}; }

// The rational part's interval is the start. For b ≠ 0, b·π is formed with 8 guard bits, and each
// end is rounded away from the value so the sum still encloses a + b·π.
WideInterval WideIntervalOf(const PiRational& v, long precision) {
  WideInterval r = WideIntervalOf(v.a, precision);
  if (v.b == 0) return r;
  // b·π with b's ends and π's each way, then the sum outward.
  const WideInterval b = WideIntervalOf(v.b, precision + 8);
  WideInterval pi(precision + 8);
  mpfr_const_pi(pi.lo.get(), MPFR_RNDD);
  mpfr_const_pi(pi.hi.get(), MPFR_RNDU);
  WideReal lo(precision + 8), hi(precision + 8);
  // For b > 0 the product grows with π, so the low end pairs with π's low end; for b < 0 π's ends
  // swap, e.g. b = −1 gives lo = −π_hi, hi = −π_lo.
  if (v.b > 0) {
    mpfr_mul(lo.get(), b.lo.get(), pi.lo.get(), MPFR_RNDD);
    mpfr_mul(hi.get(), b.hi.get(), pi.hi.get(), MPFR_RNDU);
  } else {
    mpfr_mul(lo.get(), b.lo.get(), pi.hi.get(), MPFR_RNDD);
    mpfr_mul(hi.get(), b.hi.get(), pi.lo.get(), MPFR_RNDU);
  }
  mpfr_add(r.lo.get(), r.lo.get(), lo.get(), MPFR_RNDD);
  mpfr_add(r.hi.get(), r.hi.get(), hi.get(), MPFR_RNDU);
  return r;
}

int SignOf(const PiRational& v) {
  if (v.b == 0) return v.a > 0 ? 1 : v.a < 0 ? -1 : 0;
  if (v.a == 0) return v.b > 0 ? 1 : -1;
  // Not 0 (π is irrational): a bound of it decides, at as many bits as the
  // parts need; the cap only guards against parts of millions of bits.
  for (long bits = 128; bits <= (1L << 22); bits *= 4) {
    const WideInterval w = WideIntervalOf(v, bits);
    if (w.lo.sign() > 0) return 1;
    if (w.hi.sign() < 0) return -1;
  }
  // Reached only when no precision up to the cap separated the interval from 0.
  return 0;
}

namespace pi_rational {

using Maybe = std::optional<PiRational>;

Maybe Whole(long k) { return PiRational{Rational(k), 0}; }

bool IsWhole(const Rational& r) { return denominator(r) == 1; }

// The integer square root of n ≥ 0 where n is a square.
std::optional<BigInteger> ExactRoot(const BigInteger& n) {
  // A negative number has no square root.
  if (n < 0) return std::nullopt;
  // The floor root, checked by squaring back: n = 10 gives r = 3, and 9 ≠ 10 gives nothing.
  const BigInteger r = boost::multiprecision::sqrt(n);
  if (r * r != n) return std::nullopt;
  return r;
}

// sin(q·π) where 6q is whole and the value rational; nothing else.
std::optional<Rational> SineOfPiMultiple(const Rational& q) {
  // 6q reduced mod 12 is the angle in steps of π/6 within one period. A negative remainder is
  // moved up, so q = −1/6 lands on 11 and gives −1/2; q = 7/6 gives 7, also −1/2.
  const Rational six = q * 6;
  if (!IsWhole(six)) return std::nullopt;
  BigInteger m = numerator(six) % 12;
  if (m < 0) m += 12;
  switch (static_cast<int>(m)) {
    case 0: case 6: return Rational(0);
    case 1: case 5: return Rational(1, 2);
    case 3: return Rational(1);
    case 7: case 11: return Rational(-1, 2);
    case 9: return Rational(-1);
    default: return std::nullopt;  // ±√3/2
  }
}

// The arithmetic EvaluateBounded runs on. Every member returns a value or nothing, and on nothing
// failure holds the reason of the failing step. x is the value of X, null where none is given.
struct PiArith {
  using Value = PiRational;
  const PiRational* x;
  const FormulaContext& context;
  BoundFailure failure = BoundFailure::None;

  Maybe fail(BoundFailure why) {
    failure = why;
    return std::nullopt;
  }
  // Within the bit cap of exact values, else to be enclosed.
  Maybe capped(PiRational v) {
    // Both parts are checked, so a sum of small parts that grows too large also leaves the exact
    // path.
    if (!WithinExactBitCap(v.a) || !WithinExactBitCap(v.b)) return fail(BoundFailure::Unknown);
    return v;
  }
  static Maybe rational(const Rational& r) { return PiRational{r, 0}; }

  Maybe number(const FormulaTree& tree, const FormulaNode& nd) {
    // Nodes with a slot are not taken as exact values here.
    if (nd.slot >= 0) return fail(BoundFailure::Unknown);
    if (nd.textFrom < 0) return rational(ExactOf(nd.number));  // a value the evaluation takes as it is
    // A number from the formula text is read from its digits, a small whole number first, so the
    // rational matches what was typed.
    if (const std::optional<std::uint64_t> w = SmallWholeNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom)))
      return rational(Rational(*w));
    if (const std::optional<Rational> r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom)))
      return rational(*r);
    return fail(BoundFailure::Unknown);
  }
  static Maybe negated(const PiRational& v) { return PiRational{-v.a, -v.b}; }
  Maybe sum(const PiRational& u, const PiRational& v) { return capped(u + v); }
  Maybe difference(const PiRational& u, const PiRational& v) { return capped(u - v); }
  Maybe product(const PiRational& u, const PiRational& v) {
    // One factor must be rational; (a + b·π)(c + d·π) with b and d both nonzero would carry π².
    if (v.isRational()) return capped(u * v.a);
    if (u.isRational()) return capped(v * u.a);
    return fail(BoundFailure::Unknown);  // π²
  }
  Maybe quotient(const PiRational& u, const PiRational& v) {
    if (v.a == 0 && v.b == 0) return fail(BoundFailure::Domain);
    if (v.isRational()) return capped(u * Rational(1 / v.a));
    // (a + b·π)/(c + d·π) is rational where the two are proportional.
    const Rational k = u.b / v.b;
    if (u.a == k * v.a) return capped({k, 0});
    return fail(BoundFailure::Unknown);
  }
  // Order matters: e = 0 gives 1 even for a π base or base 0, and e = 1 returns the base
  // unchanged; only after that must the base be rational.
  Maybe power(const PiRational& base, const PiRational& e) {
    if (!e.isRational()) return fail(BoundFailure::Unknown);
    if (e.a == 0) return Whole(1);  // 0^0 = 1, as the evaluation gives it
    if (e.a == 1) return base;
    if (!base.isRational()) return fail(BoundFailure::Unknown);
    // 0 to a negative power is a division by 0.
    if (base.a == 0) return e.a > 0 ? Whole(0) : fail(BoundFailure::Domain);
    if (IsWhole(e.a)) {
      const std::optional<ExactFraction> p = ExactWholePower(FractionOf(base.a), FractionOf(e.a), ExactBitCap);
      if (!p) return fail(BoundFailure::Unknown);
      return rational(RationalOf(*p));
    }
    // A negative base takes whole exponents only; a square root of a
    // square stays exact.
    if (base.a < 0) return fail(BoundFailure::Domain);
    // Only halves remain exact: base^(p/2) = (√base)^p, e.g. (9/4)^(3/2): root 3/2, then (3/2)³ =
    // 27/8.
    if (denominator(e.a) != 2) return fail(BoundFailure::Unknown);
    const Maybe r = root(base.a);
    if (!r) return r;
    return power(*r, {Rational(numerator(e.a)), 0});
  }
  // √r of a rational r ≥ 0 that is a square of one.
  Maybe root(const Rational& r) {
    if (r < 0) return fail(BoundFailure::Domain);
    // The rational is reduced, so it is a square of a rational exactly when its numerator and
    // denominator are both squares.
    const std::optional<BigInteger> n = ExactRoot(numerator(r)), d = ExactRoot(denominator(r));
    if (!n || !d) return fail(BoundFailure::Unknown);
    return rational(Rational(*n, *d));
  }

  // The argument of an angle function as a multiple q of π, in radians.
  std::optional<Rational> turns(const PiRational& v) const {
    // Mode 1 takes only a pure multiple b·π (q = b). Modes 0 and 2 have half turns of 180 and 200,
    // so 90 in mode 0 gives q = 1/2.
    switch (context.AngleMode) {
      case 1:
        if (v.a == 0) return v.b;
        return std::nullopt;
      case 0: return v.isRational() ? std::optional<Rational>(v.a / 180) : std::nullopt;
      case 2: return v.isRational() ? std::optional<Rational>(v.a / 200) : std::nullopt;
      default: return std::nullopt;
    }
  }
  // q·π as an arc in the angle unit.
  Maybe arc(const Rational& q) const {
    // The inverse of turns: q back to an arc in the same unit.
    switch (context.AngleMode) {
      case 1: return PiRational{0, q};
      case 0: return rational(q * 180);
      case 2: return rational(q * 200);
      default: return std::nullopt;
    }
  }
  // The inverse of sin at v: q with sin(q·π) = v, |q| ≤ 1/2.
  static std::optional<Rational> arcSine(const Rational& v) {
    // Only 0, ±1/2 and ±1 have a rational multiple of π as arcsine.
    if (v == 0) return Rational(0);
    if (v == Rational(1, 2) || v == Rational(-1, 2)) return Rational(v > 0 ? 1 : -1, 6);
    if (v == 1 || v == -1) return Rational(v > 0 ? 1 : -1, 2);
    return std::nullopt;
  }

  Maybe trigonometric(FormulaFunc fn, const PiRational& v) {
    const std::optional<Rational> q = turns(v);
    if (!q) return fail(BoundFailure::Unknown);
    if (fn == FormulaFunc::Sin || fn == FormulaFunc::Cos) {
      // cos(qπ) = sin((q + 1/2)π), so one table serves both.
      const std::optional<Rational> s = SineOfPiMultiple(fn == FormulaFunc::Sin ? *q : *q + Rational(1, 2));
      return s ? rational(*s) : fail(BoundFailure::Unknown);
    }
    // tan and cot at multiples of π/4: 0, ±1, or a pole.
    const Rational four = *q * 4;
    if (!IsWhole(four)) return fail(BoundFailure::Unknown);
    // 4q mod 4 is the angle in steps of π/4 within tan's period π; q = 3/4 gives k = 3 and tan =
    // −1.
    BigInteger m = numerator(four) % 4;
    if (m < 0) m += 4;
    const int k = static_cast<int>(m);
    if (fn == FormulaFunc::Cot) {
      // cot by k: 0 is a pole (cot 0), then 1, 0 at π/2, −1.
      static const int cot[4] = {2, 1, 0, -1};  // 2: a pole
      if (cot[k] == 2) return fail(BoundFailure::Domain);
      return Whole(cot[k]);
    }
    static const int tan[4] = {0, 1, 2, -1};
    if (tan[k] == 2) return fail(BoundFailure::Domain);
    return Whole(tan[k]);
  }

  // A null argument stands for 1. The sign is computed once for all cases.
  Maybe function(FormulaFunc fn, const PiRational* arg) {
    static const PiRational kOne{1, 0};
    const PiRational& v = arg ? *arg : kOne;
    const bool r = v.isRational();
    const int sign = SignOf(v);
    switch (fn) {
      case FormulaFunc::X:
        if (!x) return fail(BoundFailure::Unknown);
        return *x;
      case FormulaFunc::Pi: return PiRational{0, 1};
      case FormulaFunc::Abs: return sign < 0 ? negated(v) : v;
      case FormulaFunc::Sgn: return Whole(sign);
      case FormulaFunc::Relu: return sign < 0 ? Whole(0) : v;
      case FormulaFunc::Sqr: return product(v, v);
      case FormulaFunc::Sqrt:
        if (sign < 0) return fail(BoundFailure::Domain);
        if (!r) return fail(BoundFailure::Unknown);
        return root(v.a);
      case FormulaFunc::Int: {
        if (!r) return fail(BoundFailure::Unknown);
        // trunc(x) for x ≥ 0, trunc(x − 0,9999999) below, as evaluated
        // (with the extended real of 0,9999999).
        const Rational t = v.a >= 0 ? v.a : Rational(v.a - ExactOf(0.9999999L));
        return rational(Rational(numerator(t) / denominator(t)));
      }
      case FormulaFunc::Rect:
        if (!r) return fail(BoundFailure::Unknown);
        return Whole(v.a >= Rational(-1, 2) && v.a <= Rational(1, 2) ? 1 : 0);
      case FormulaFunc::Fak: {
        if (!r || !IsWhole(v.a)) return fail(BoundFailure::Unknown);
        if (v.a < 0) return fail(BoundFailure::Domain);
        // Arguments above 300 are left to enclosure rather than formed exactly.
        if (v.a > 300) return fail(BoundFailure::Unknown);
        BigInteger f = 1;
        for (long k = 2; k <= static_cast<long>(numerator(v.a)); ++k) f *= k;
        return rational(Rational(f));
      }
      case FormulaFunc::Sin:
      case FormulaFunc::Cos:
      case FormulaFunc::Tan:
      case FormulaFunc::Cot: return trigonometric(fn, v);
      case FormulaFunc::Asin:
      case FormulaFunc::Acos: {
        if (!r) return fail(BoundFailure::Unknown);
        if (v.a > 1 || v.a < -1) return fail(BoundFailure::Domain);
        const std::optional<Rational> q = arcSine(v.a);
        if (!q) return fail(BoundFailure::Unknown);
        // acos = π/2 − asin, in turns 1/2 − q: for v = 1/2, asin gives 1/6 and acos gives 1/3.
        return arc(fn == FormulaFunc::Asin ? *q : Rational(Rational(1, 2) - *q));
      }
      case FormulaFunc::Atan:
        if (!r || (v.a != 0 && v.a != 1 && v.a != -1)) return fail(BoundFailure::Unknown);
        // atan of 0, 1 and −1 is 0, π/4 and −π/4, i.e. q = v/4.
        return arc(Rational(v.a) / 4);
      case FormulaFunc::Exp:
      case FormulaFunc::E: return sign == 0 ? Whole(1) : fail(BoundFailure::Unknown);
      case FormulaFunc::Ln:
      case FormulaFunc::Log: {
        if (sign <= 0) return fail(BoundFailure::Domain);
        if (!r) return fail(BoundFailure::Unknown);
        if (v.a == 1) return Whole(0);
        if (fn == FormulaFunc::Ln) return fail(BoundFailure::Unknown);
        // log of a power of ten.
        BigInteger n = numerator(v.a), d = denominator(v.a);
        long k = 0;
        while (n % 10 == 0) n /= 10, ++k;
        while (d % 10 == 0) d /= 10, --k;
        if (n != 1 || d != 1) return fail(BoundFailure::Unknown);
        return Whole(k);
      }
      case FormulaFunc::Sinh:
      case FormulaFunc::Tanh:
      case FormulaFunc::Asinh:
      case FormulaFunc::Atanh:
      case FormulaFunc::Erf:
        // Each of these is 0 at 0; elsewhere only atanh's domain is decided.
        if (sign == 0) return Whole(0);
        if (fn == FormulaFunc::Atanh && r && (v.a >= 1 || v.a <= -1)) return fail(BoundFailure::Domain);
        return fail(BoundFailure::Unknown);
      case FormulaFunc::Cosh: return sign == 0 ? Whole(1) : fail(BoundFailure::Unknown);
      case FormulaFunc::Coth: return sign == 0 ? fail(BoundFailure::Domain) : fail(BoundFailure::Unknown);
      case FormulaFunc::Acosh:
        if (r && v.a == 1) return Whole(0);
        if (r && v.a < 1) return fail(BoundFailure::Domain);
        return fail(BoundFailure::Unknown);
      case FormulaFunc::Acoth:
        if (r && v.a >= -1 && v.a <= 1) return fail(BoundFailure::Domain);
        return fail(BoundFailure::Unknown);
      case FormulaFunc::W:
      case FormulaFunc::Y:
      case FormulaFunc::Z:
      case FormulaFunc::K: return fail(BoundFailure::Unknown);
    }
    return fail(BoundFailure::Unknown);
  }
};

}  // namespace pi_rational

// failure is None whenever a value is returned.
std::optional<PiRational> ExactPiValue(const FormulaTree& tree, const PiRational* x, const FormulaContext& context,
                                       BoundFailure& failure) {
  pi_rational::PiArith arith{x, context};
  std::optional<PiRational> v = EvaluateBounded(tree, arith);
  failure = v ? BoundFailure::None : arith.failure;
  return v;
}

}  // namespace zw
