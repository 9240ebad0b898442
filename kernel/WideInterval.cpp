/*
 * Builds and inspects MPFR intervals whose lower end is rounded down and upper end up: rationals,
 * decimals and extended-real pairs go in, and float ends come back as exact dyadic rationals or as
 * extended reals just outside them. Other functions keep an interval within the bounded range of
 * magnitudes 2^±65536, intersect a sound enclosure with a quick one, widen an interval, and bound
 * its size. Integers pass between BigInteger and MPFR through GMP's mpz, in 64-bit words.
 */
#include "kernel/WideInterval.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include <cstdint>

namespace zw {

namespace {

using boost::multiprecision::msb;

// x := n rounded in direction rnd (exactly where x is wide enough).
void setInteger(mpfr_ptr x, const BigInteger& n, mpfr_rnd_t rnd) {
  if (n == 0) {
    mpfr_set_zero(x, 1);
    return;
  }
  // The magnitude as 64-bit words, most significant first, which order 1 in mpz_import matches;
  // the sign goes back onto the mpz afterwards.
  std::vector<std::uint64_t> words;
  boost::multiprecision::export_bits(n < 0 ? BigInteger(-n) : n, std::back_inserter(words), 64);
  mpz_t z;
  mpz_init(z);
  mpz_import(z, words.size(), 1, sizeof(std::uint64_t), 0, 0, words.data());
  if (n < 0) mpz_neg(z, z);
  mpfr_set_z(x, z, rnd);
  mpz_clear(z);
}

}  // namespace

WideInterval WideIntervalOf(const BigInteger& num, const BigInteger& den, long precision) {
  WideInterval v(precision);
  if (num == 0) return v;
  if (den == 1) {  // a whole number: rounded each way, no division
    setInteger(v.lo.get(), num, MPFR_RNDD);
    setInteger(v.hi.get(), num, MPFR_RNDU);
    return v;
  }
  // num and den exactly (as wide as they are), then one directed division each way.
  const long bitsN = static_cast<long>(msb(num < 0 ? BigInteger(-num) : num)) + 1;
  const long bitsD = static_cast<long>(msb(den < 0 ? BigInteger(-den) : den)) + 1;
  // Each operand gets as many bits as it has, 64 at least, so the RNDN settings below are exact
  // and the division is the only rounding: for 1/3 at 64 bits, lo and hi are the two 64-bit floats
  // around 1/3.
  WideReal n(std::max<long>(bitsN, 64)), d(std::max<long>(bitsD, 64));
  setInteger(n.get(), num, MPFR_RNDN);
  setInteger(d.get(), den, MPFR_RNDN);
  mpfr_div(v.lo.get(), n.get(), d.get(), MPFR_RNDD);
  mpfr_div(v.hi.get(), n.get(), d.get(), MPFR_RNDU);
  return v;
}

WideInterval WideIntervalOf(const Rational& r, long precision) {
  return WideIntervalOf(numerator(r), denominator(r), precision);
}

WideInterval WideIntervalOfDecimal(const std::u16string& text, std::size_t from, long precision) {
  std::string digits;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A sign counts only right after an E, so "1.5E-3" is read whole, while the text 2-1 stops
    // before its minus.
    const bool sign = (c == u'+' || c == u'-') && i > from && text[i - 1] == u'E';
    if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'E' || sign)) break;
    digits += static_cast<char>(c);
  }
  WideInterval v(precision);
  mpfr_strtofr(v.lo.get(), digits.c_str(), nullptr, 10, MPFR_RNDD);
  mpfr_strtofr(v.hi.get(), digits.c_str(), nullptr, 10, MPFR_RNDU);
  return v;
}

WideInterval WideIntervalOf(Extended lo, Extended hi, long precision) {
  WideInterval v(precision);
  mpfr_set_ld(v.lo.get(), lo, MPFR_RNDD);
  mpfr_set_ld(v.hi.get(), hi, MPFR_RNDU);
  return v;
}

bool IntoBoundedRange(WideInterval& v) {
  if (!v.finite()) return false;
  WideReal edge(64);
  mpfr_set_ui_2exp(edge.get(), 1, BoundedRangeBits, MPFR_RNDN);
  if (mpfr_cmpabs(v.lo.get(), edge.get()) > 0 || mpfr_cmpabs(v.hi.get(), edge.get()) > 0) return false;
  mpfr_set_ui_2exp(edge.get(), 1, -BoundedRangeBits, MPFR_RNDN);
  // An upper end of 2^-70000 goes up to 2^-65536 and a positive lower end of that size goes down
  // to 0; a lower end of −2^-70000 goes down to −2^-65536 and a negative upper end of that size
  // goes up to 0.
  for (WideReal* end : {&v.lo, &v.hi}) {
    const int sign = end->sign();
    if (sign == 0 || mpfr_cmpabs(end->get(), edge.get()) >= 0) continue;
    // Outward: a lower end down, an upper end up.
    const bool lower = end == &v.lo;
    if ((sign > 0) == lower) mpfr_set_zero(end->get(), 1);
    else mpfr_set_si_2exp(end->get(), lower ? -1 : 1, -BoundedRangeBits, MPFR_RNDN);
  }
  return true;
}

void NarrowSoundBy(WideInterval& sound, const WideInterval& fast) {
  if (mpfr_greater_p(fast.lo.get(), sound.hi.get()) || mpfr_less_p(fast.hi.get(), sound.lo.get())) return;
  mpfr_max(sound.lo.get(), sound.lo.get(), fast.lo.get(), MPFR_RNDD);
  mpfr_min(sound.hi.get(), sound.hi.get(), fast.hi.get(), MPFR_RNDU);
}

bool BeyondBoundedRange(const WideInterval& v) {
  if (v.holdsZero()) return false;
  WideReal edge(64);
  mpfr_set_ui_2exp(edge.get(), 1, BoundedRangeBits, MPFR_RNDN);
  // With no 0 inside, the interval lies on one side of 0: its end nearer 0 decides whether all of
  // it is too large, and its farther end whether all of it is too small.
  const bool positive = v.lo.sign() > 0;
  const WideReal& nearer = positive ? v.lo : v.hi;  // to 0
  const WideReal& farther = positive ? v.hi : v.lo;
  if (mpfr_cmpabs(nearer.get(), edge.get()) >= 0) return true;
  mpfr_set_ui_2exp(edge.get(), 1, -BoundedRangeBits, MPFR_RNDN);
  return mpfr_cmpabs(farther.get(), edge.get()) < 0;
}

bool WithinBoundedRange(const WideInterval& v) {
  if (!v.finite()) return false;
  WideReal large(64), small(64);
  mpfr_set_ui_2exp(large.get(), 1, BoundedRangeBits, MPFR_RNDN);
  mpfr_set_ui_2exp(small.get(), 1, -BoundedRangeBits, MPFR_RNDN);
  for (const WideReal* end : {&v.lo, &v.hi})
    if (end->sign() != 0 && (mpfr_cmpabs(end->get(), large.get()) > 0 || mpfr_cmpabs(end->get(), small.get()) < 0))
      return false;
  return true;
}

void DyadicOfWide(const WideReal& x, BigInteger& mantissa, long& exponent) {
  mantissa = 0, exponent = 0;
  if (!x.finite() || x.sign() == 0) return;
  mpz_t m;
  mpz_init(m);
  // x = m·2^exponent exactly, with m an integer.
  exponent = static_cast<long>(mpfr_get_z_2exp(m, x.get()));
  // The mantissa into a BigInteger by 64-bit words.
  const bool negative = mpz_sgn(m) < 0;
  // One word per 64 bits of |m|; count receives how many words mpz_export wrote, and that count
  // sizes the import.
  std::vector<std::uint64_t> words((mpz_sizeinbase(m, 2) + 63) / 64);
  std::size_t count = 0;
  mpz_export(words.data(), &count, 1, sizeof(std::uint64_t), 0, 0, m);
  mpz_clear(m);
  boost::multiprecision::import_bits(mantissa, words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count), 64);
  if (negative) mantissa = -mantissa;
}

Rational ExactOfWide(const WideReal& x) {
  BigInteger mantissa;
  long e = 0;
  DyadicOfWide(x, mantissa, e);
  if (mantissa == 0) return 0;
  if (e >= 0) return Rational(BigInteger(mantissa << static_cast<unsigned long>(e)));
  return Rational(mantissa, BigInteger(1) << static_cast<unsigned long>(-e));
}

Extended ExtendedBelow(const WideReal& x) {
  // An end that is not finite, NaN included, gives −∞, which lies below any value.
  if (!x.finite()) return -std::numeric_limits<Extended>::infinity();
  return mpfr_get_ld(x.get(), MPFR_RNDD);
}

Extended ExtendedAbove(const WideReal& x) {
  if (!x.finite()) return std::numeric_limits<Extended>::infinity();
  return mpfr_get_ld(x.get(), MPFR_RNDU);
}

void WidenBy(WideInterval& v, const WideReal& relative) {
  WideReal m(v.precision()), a(v.precision());
  // m is the larger end magnitude times relative, each step rounded up, and it is taken off lo and
  // added to hi: [2, 3] widened by 0.1 gives [1.7, 3.3].
  mpfr_abs(m.get(), v.lo.get(), MPFR_RNDU);
  mpfr_abs(a.get(), v.hi.get(), MPFR_RNDU);
  mpfr_max(m.get(), m.get(), a.get(), MPFR_RNDU);
  mpfr_mul(m.get(), m.get(), relative.get(), MPFR_RNDU);
  mpfr_sub(v.lo.get(), v.lo.get(), m.get(), MPFR_RNDD);
  mpfr_add(v.hi.get(), v.hi.get(), m.get(), MPFR_RNDU);
}

bool BelowMagnitude(const WideInterval& v, Extended m) {
  WideReal bound(64);
  mpfr_set_ld(bound.get(), m, MPFR_RNDN);  // exactly: 64 bits hold it
  return v.finite() && mpfr_cmpabs(v.lo.get(), bound.get()) < 0 && mpfr_cmpabs(v.hi.get(), bound.get()) < 0;
}

std::optional<long> MagnitudeExponent(const WideInterval& v) {
  // LONG_MIN marks that no end was nonzero and finite. MPFR's exponent e puts |x| in [2^(e−1),
  // 2^e): for an end of 3 it is 2.
  long e = LONG_MIN;
  for (const WideReal* x : {&v.lo, &v.hi})
    if (x->sign() != 0 && x->finite()) e = std::max<long>(e, static_cast<long>(mpfr_get_exp(x->get())));
  if (e == LONG_MIN) return std::nullopt;
  return e;
}

}  // namespace zw
