/*
 * Converts between exact numbers and 168-bit Wide floats. An integer keeps only its top 168 bits,
 * built from three 56-bit chunks that each convert exactly, so the cut is its one rounding. A
 * quotient is then a single Wide division of two such integers. A finite Wide converts back
 * exactly through its frexp mantissa.
 */
#include "kernel/WideFloat.h"

#include <cstdint>

namespace zw {

namespace {

// v to 168 bits, its lower bits cut off (within a unit of the last place):
// built from chunks of 56 bits, each taken exactly.
Wide wideOfInteger(const BigInteger& v) {
  if (v == 0) return 0;
  const BigInteger magnitude = v < 0 ? BigInteger(-v) : v;
  const long bits = static_cast<long>(boost::multiprecision::msb(magnitude)) + 1;
  const long cut = bits > 168 ? bits - 168 : 0;
  const BigInteger top = magnitude >> cut;
  const BigInteger mask = (BigInteger(1) << 56) - 1;
  Wide w = 0;
  for (int chunk = 2; chunk >= 0; --chunk)
    w = boost::multiprecision::ldexp(w, 56) + Wide(static_cast<std::uint64_t>((top >> (56 * chunk)) & mask));
  w = boost::multiprecision::ldexp(w, static_cast<int>(cut));
  return v < 0 ? Wide(-w) : w;
}

}  // namespace

Rational ExactOfWide(const Wide& w) {
  if (w == 0 || !boost::multiprecision::isfinite(w)) return 0;
  int e = 0;
  const Wide f = boost::multiprecision::frexp(abs(w), &e);  // [0.5, 1)
  // f lies in [0.5, 1) with at most 168 bits, so f·2^168 is a whole number and the conversion
  // loses nothing.
  const BigInteger m = boost::multiprecision::ldexp(f, 168).convert_to<BigInteger>();
  e -= 168;
  Rational r = e >= 0 ? Rational(BigInteger(m << e)) : Rational(m, BigInteger(1) << -e);
  return w < 0 ? Rational(-r) : r;
}

Wide WideOf(const BigInteger& num, const BigInteger& den) {
  if (num == 0) return 0;
  return wideOfInteger(num) / wideOfInteger(den);
}

Wide WideOf(const Rational& r) { return WideOf(numerator(r), denominator(r)); }

Wide WideRounding() {
  static const Wide unit = boost::multiprecision::ldexp(Wide(1), -160);
  return unit;
}

}  // namespace zw
