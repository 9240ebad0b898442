#include "topics/linalg-stat/ExactData.h"

#include <cmath>

namespace zw {

namespace {

BigInteger PowerOfTen(int n) { return boost::multiprecision::pow(BigInteger(10), unsigned(n)); }

// 10^k as a rational, k of either sign.
Rational TenTo(int k) { return k >= 0 ? Rational(PowerOfTen(k)) : Rational(BigInteger(1), PowerOfTen(-k)); }

// e with 10^e ≤ a < 10^(e + 1), a > 0.
int DecimalExponent(const Rational& a) {
  const double bits = double(BitsOf(numerator(a))) - double(BitsOf(denominator(a)));
  int e = int(std::floor(bits * 0.30102999566398120));
  while (a < TenTo(e)) --e;
  while (a >= TenTo(e + 1)) ++e;
  return e;
}

}  // namespace

Rational ExactOrRead(const TypedNumber& v) { return v.exact ? *v.exact : ExactOf(v.x); }

unsigned BitsOf(const BigInteger& n) {
  if (n == 0) return 0;
  return unsigned(boost::multiprecision::msb(n < 0 ? BigInteger(-n) : n)) + 1;
}

bool ToCommonDenominator(const std::vector<Rational>& values, unsigned capBits, CommonDenominator& out) {
  BigInteger d = 1;
  for (const Rational& r : values) {
    const BigInteger& q = denominator(r);
    if (q == 1 || d % q == 0) continue;
    d = d / boost::multiprecision::gcd(d, q) * q;
    if (BitsOf(d) > capBits) return false;
  }
  out.denominator = d;
  out.numerators.clear();
  out.numerators.reserve(values.size());
  for (const Rational& r : values) out.numerators.push_back(numerator(r) * (d / denominator(r)));
  return true;
}

CommonDenominator CommonOfTyped(const std::vector<TypedNumber>& values, unsigned capBits) {
  std::vector<Rational> exact;
  exact.reserve(values.size());
  for (const TypedNumber& v : values) exact.push_back(ExactOrRead(v));
  CommonDenominator c;
  if (ToCommonDenominator(exact, capBits, c)) return c;
  for (std::size_t i = 0; i < values.size(); ++i) exact[i] = ExactOf(values[i].x);
  ToCommonDenominator(exact, ~0U, c);
  return c;
}

Rational RootForText(const Rational& q) {
  if (q <= 0) return 0;
  // m decimals give √q about 45 significant digits.
  const int m = 45 - DecimalExponent(q) / 2;
  const BigInteger scaled = m >= 0 ? BigInteger(numerator(q) * PowerOfTen(2 * m) / denominator(q))
                                   : BigInteger(numerator(q) / (denominator(q) * PowerOfTen(-2 * m)));
  // ⌊√⌊x⌋⌋ = ⌊√x⌋.
  return Rational(boost::multiprecision::sqrt(scaled)) * TenTo(-m);
}

Rational RoundedAsShown(const Rational& r, int digits) {
  if (r == 0) return r;
  const Rational a = r < 0 ? Rational(-r) : r;
  const Rational unit = TenTo(DecimalExponent(a) - digits + 1);
  const Rational units = a / unit;
  // ⌊units + 1/2⌋
  const BigInteger n = (2 * numerator(units) + denominator(units)) / (2 * denominator(units));
  const Rational shown = Rational(n) * unit;
  return r < 0 ? Rational(-shown) : shown;
}

}  // namespace zw
