/*
 * Exact rational helpers for typed data: bit lengths, common denominators for rationals or binary
 * floats under a bit cap, and a decimal square root for text. CommonOfTyped first tries the data's
 * exact rationals and, when their common denominator would exceed the cap, falls back to the
 * binary expansion of the extended values read. Both denominator routines fill the numerators in
 * the order of the input.
 */
#include "topics/linalg-stat/ExactData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zw {

namespace {

BigInteger PowerOfTen(int n) { return boost::multiprecision::pow(BigInteger(10), unsigned(n)); }

// 10^k as a rational, k of either sign.
Rational TenTo(int k) { return k >= 0 ? Rational(PowerOfTen(k)) : Rational(BigInteger(1), PowerOfTen(-k)); }

// e with 10^e ≤ a < 10^(e + 1), a > 0.
int DecimalExponent(const Rational& a) {
  // The bit-length difference times log10 2 gives an estimate, and the loops correct it. For a =
  // 1000, bits is 10 − 1 = 9 and the estimate is ⌊2.709⌋ = 2; since 1000 ≥ 10^3, e rises to 3.
  const double bits = double(BitsOf(numerator(a))) - double(BitsOf(denominator(a)));
  int e = int(std::floor(bits * 0.30102999566398120));
  while (a < TenTo(e)) --e;
  while (a >= TenTo(e + 1)) ++e;
  return e;
}

}  // namespace

// The exact value when one was typed, otherwise the exact value of the extended real read.
Rational ExactOrRead(const TypedNumber& v) { return v.exact ? *v.exact : ExactOf(v.x); }

// The magnitude's bit length: 8 and −8 both give 4, and 0 gives 0.
unsigned BitsOf(const BigInteger& n) {
  if (n == 0) return 0;
  return unsigned(boost::multiprecision::msb(n < 0 ? BigInteger(-n) : n)) + 1;
}

// Accumulates the least common multiple, so denominators 10 and 4 give 20. It skips a denominator
// equal to the previous one or one that already divides d. It returns false, leaving out
// untouched, once d exceeds capBits.
bool ToCommonDenominator(const std::vector<const Rational*>& values, unsigned capBits, CommonDenominator& out) {
  BigInteger d = 1;
  BigInteger previous = 1;  // a denominator d is a multiple of
  for (const Rational* r : values) {
    const BigInteger q = denominator(*r);
    if (q == previous) continue;
    previous = q;
    if (d % q == 0) continue;
    d = d / boost::multiprecision::gcd(d, q) * q;
    if (BitsOf(d) > capBits) return false;
  }
  out.denominator = d;
  out.numerators.clear();
  out.numerators.reserve(values.size());
  // Typed data share a few denominators (1, 10, 100, …): each quotient once.
  std::vector<std::pair<BigInteger, BigInteger>> quotients;
  for (const Rational* r : values) {
    const BigInteger& q = denominator(*r);
    auto known = std::find_if(quotients.begin(), quotients.end(), [&q](const auto& p) { return p.first == q; });
    if (known == quotients.end()) {
      // Keeps up to 16 recent denominators with their quotients, newest first, and drops the
      // oldest.
      if (quotients.size() == 16) quotients.pop_back();
      quotients.insert(quotients.begin(), {q, d / q});
      known = quotients.begin();
    }
    out.numerators.push_back(numerator(*r) * known->second);
  }
  return true;
}

bool ToCommonDenominator(const std::vector<Rational>& values, unsigned capBits, CommonDenominator& out) {
  std::vector<const Rational*> p;
  p.reserve(values.size());
  for (const Rational& r : values) p.push_back(&r);
  return ToCommonDenominator(p, capBits, out);
}

// Writes each finite value as an odd mantissa times 2^e. For 0.75, frexp gives 0.75 with e = 0,
// the 64-bit mantissa is 3·2^62, and stripping 62 zeros leaves 3·2^-2. The denominator is
// 2^−min(lowest, 0) and the numerators shift to match; zeros stay 0. It fails on a non-finite
// value or when either the denominator or the largest numerator would pass capBits.
bool BinaryCommonDenominator(const std::vector<Extended>& values, unsigned capBits, CommonDenominator& out) {
  // x = m·2^e with m odd.
  std::vector<std::pair<std::uint64_t, int>> parts(values.size(), {0, 0});
  int lowest = 0, highest = 0;
  bool any = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Extended x = values[i];
    if (!std::isfinite(x)) return false;
    if (x == 0) continue;
    int e = 0;
    const Extended f = std::frexp(std::fabs(x), &e);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    e -= 64;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    parts[i] = {m, e};
    lowest = any ? std::min(lowest, e) : e;
    highest = any ? std::max(highest, e) : e;
    any = true;
  }
  const int shift = std::min(lowest, 0);
  if (-shift > int(capBits) || highest - shift + 64 > int(capBits)) return false;
  out.denominator = BigInteger(1) << -shift;
  out.numerators.clear();
  out.numerators.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    BigInteger n = BigInteger(parts[i].first) << (parts[i].second - shift);
    out.numerators.push_back(values[i] < 0 ? BigInteger(-n) : n);
  }
  return true;
}

// also, when given, is placed after values. The reserve lets the pointers into read stay valid
// while it grows. The fallback is given an almost unlimited cap.
CommonDenominator CommonOfTyped(const std::vector<TypedNumber>& values, unsigned capBits, const TypedNumber* also) {
  const std::size_t n = values.size() + (also ? 1 : 0);
  const auto at = [&](std::size_t i) -> const TypedNumber& { return i < values.size() ? values[i] : *also; };
  std::vector<Rational> read;  // the exact values of those typed without one
  std::vector<const Rational*> exact(n);
  read.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (!at(i).exact) read.push_back(ExactOf(at(i).x));
  for (std::size_t i = 0, k = 0; i < n; ++i) exact[i] = at(i).exact ? &*at(i).exact : &read[k++];
  CommonDenominator c;
  if (ToCommonDenominator(exact, capBits, c)) return c;
  std::vector<Extended> nearest(n);
  for (std::size_t i = 0; i < n; ++i) nearest[i] = at(i).x;
  BinaryCommonDenominator(nearest, ~0U >> 1, c);
  return c;
}

// Returns 0 for q ≤ 0. Otherwise it takes ⌊q·10^(2m)⌋, its integer square root, and then divides
// by 10^m, truncating. For q = 2, m = 45, so √(2·10^90) is floored and scaled back to 45 decimals.
Rational RootForText(const Rational& q) {
  if (q <= 0) return 0;
  // m decimals give √q about 45 significant digits.
  const int m = 45 - DecimalExponent(q) / 2;
  const BigInteger scaled = m >= 0 ? BigInteger(numerator(q) * PowerOfTen(2 * m) / denominator(q))
                                   : BigInteger(numerator(q) / (denominator(q) * PowerOfTen(-2 * m)));
  // ⌊√⌊x⌋⌋ = ⌊√x⌋.
  return Rational(boost::multiprecision::sqrt(scaled)) * TenTo(-m);
}

}  // namespace zw
