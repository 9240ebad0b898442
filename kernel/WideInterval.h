#pragma once
// Intervals of binary floats of any precision (MPFR), each end rounded
// outward: a bounded number, a value with its error bound in as many digits
// as a road takes. MPFR rounds every operation and every function correctly
// in the direction asked for, so an end computed downward (upward) lies
// below (above) the true value whatever the precision, and the interval
// holds the true value without a bound of our own for the library's error.
// The exponent range is MPFR's (about 2^±(2^30) bits), far beyond the
// extended reals'.
#include <mpfr.h>

#include <optional>
#include <string>
#include <utility>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

// One binary float of a given precision (bits).
class WideReal {
public:
  explicit WideReal(long precision = 64) { mpfr_init2(v_, static_cast<mpfr_prec_t>(precision)); mpfr_set_zero(v_, 1); }
  WideReal(const WideReal& o) {
    mpfr_init2(v_, mpfr_get_prec(o.v_));
    mpfr_set(v_, o.v_, MPFR_RNDN);
  }
  WideReal(WideReal&& o) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
  }
  WideReal& operator=(const WideReal& o) {
    if (this != &o) {
      mpfr_set_prec(v_, mpfr_get_prec(o.v_));
      mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    return *this;
  }
  WideReal& operator=(WideReal&& o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
  }
  ~WideReal() { mpfr_clear(v_); }

  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }
  long precision() const { return static_cast<long>(mpfr_get_prec(v_)); }
  int sign() const { return mpfr_sgn(v_); }
  bool finite() const { return mpfr_number_p(v_) != 0; }

private:
  mpfr_t v_;
};

// The intervals made on this thread so far: what a road's work comes to,
// counted the same on every machine (ComputeShowingDigits weighs a run at
// more bits by it).
inline thread_local unsigned long t_wideIntervalsMade = 0;

struct WideInterval {
  WideReal lo, hi;
  explicit WideInterval(long precision = 64) : lo(precision), hi(precision) { ++t_wideIntervalsMade; }
  long precision() const { return lo.precision(); }
  bool isPoint() const { return mpfr_equal_p(lo.get(), hi.get()) != 0; }
  bool holdsZero() const { return lo.sign() <= 0 && hi.sign() >= 0; }
  bool finite() const { return lo.finite() && hi.finite(); }
};

// The interval of r (or num/den, den ≠ 0) at the precision: a point where
// the value is a binary float of it.
WideInterval WideIntervalOf(const Rational& r, long precision);
WideInterval WideIntervalOf(const BigInteger& num, const BigInteger& den, long precision);
// The decimal whose digits begin at `from` of a term's normalised text
// (digits, "." and digits, "E" with a sign and digits), each end rounded
// outward: of any length and exponent (1E-5000, below the extended reals,
// or 2,000 digits, beyond the exact reading).
WideInterval WideIntervalOfDecimal(const std::u16string& text, std::size_t from, long precision);
// [lo, hi] of two extended reals (lo ≤ hi), exactly (64 bits hold them).
WideInterval WideIntervalOf(Extended lo, Extended hi, long precision);
// The range of bounded (and exact) numbers: magnitudes from 2^-65536 to
// 2^65536, and 0.
inline constexpr long BoundedRangeBits = 65536;
// v moved outward into that range where an end lies below it (to 0, or to
// ∓2^-65536 on the far side of 0): an end of MPFR's own range, 2^-(2^30),
// would make an exact value of a gigabit. False where an end lies beyond
// 2^65536 in magnitude or is not finite (v is then unchanged).
bool IntoBoundedRange(WideInterval& v);
// `sound` narrowed to `fast` where the two meet: both are to hold the same
// true value, so their intersection does. Where they are apart one of them
// is wrong, and `sound` (every end rounded outward by MPFR) stands alone: a
// quick bound that misses the value (an extended real's claimed error that
// does not hold) never wins over one that holds it.
void NarrowSoundBy(WideInterval& sound, const WideInterval& fast);
// Whether every value of v lies beyond that range: a magnitude of 2^65536
// or more, or below 2^-65536 and not 0 (an interval holding 0 never does).
bool BeyondBoundedRange(const WideInterval& v);
// Whether v lies within it: each end 0 or of a magnitude from 2^-65536 to
// 2^65536.
bool WithinBoundedRange(const WideInterval& v);
// The exact value of a finite float (a binary fraction).
Rational ExactOfWide(const WideReal& x);
// The same as mantissa·2^exponent (0·2^0 for 0 or a value that is not
// finite), without the gcd a rational of thousands of bits would take.
void DyadicOfWide(const WideReal& x, BigInteger& mantissa, long& exponent);
// The extended reals just outside the interval: below lo and above hi
// (±∞ beyond the extended range, the least subnormal or 0 below it).
Extended ExtendedBelow(const WideReal& x);
Extended ExtendedAbove(const WideReal& x);
// op over the corners of a × b, each end rounded outward: the enclosure of
// op over the box where op is monotone in each operand (a product, a
// quotient by an interval without 0, an angle of a box off its cut). op
// is called as op(result, x, y, rounding), as MPFR's functions of two
// operands are.
template <class Op>
WideInterval OverCorners(const WideInterval& a, const WideInterval& b, long precision, Op op) {
  WideInterval r(precision);
  WideReal t(precision);
  bool first = true;
  for (const WideReal* x : {&a.lo, &a.hi})
    for (const WideReal* y : {&b.lo, &b.hi}) {
      op(t.get(), x->get(), y->get(), MPFR_RNDD);
      if (first || mpfr_less_p(t.get(), r.lo.get())) mpfr_set(r.lo.get(), t.get(), MPFR_RNDD);
      op(t.get(), x->get(), y->get(), MPFR_RNDU);
      if (first || mpfr_greater_p(t.get(), r.hi.get())) mpfr_set(r.hi.get(), t.get(), MPFR_RNDU);
      first = false;
    }
  return r;
}

// The interval widened by `relative` of its largest magnitude (≥ 0), ends
// rounded outward.
void WidenBy(WideInterval& v, const WideReal& relative);
// Whether every value of the interval lies below m in magnitude (m > 0).
bool BelowMagnitude(const WideInterval& v, Extended m);
// log2 of the largest magnitude in the interval, rounded up (a bound of its
// binary exponent); nothing for an interval holding only 0.
std::optional<long> MagnitudeExponent(const WideInterval& v);

}  // namespace zw
