#include "kernel/ExactTerm.h"

#include <charconv>
#include <cmath>

#include "kernel/FormulaTree.h"

namespace zw {

namespace {

BigInteger Pow10(unsigned n) { return boost::multiprecision::pow(BigInteger(10), n); }

}  // namespace

std::optional<Rational> ExactValueOfTerm(const std::u16string& text) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactValueOf(tree);
}

Rational ShortestDecimal(Extended x) {
  if (!std::isfinite(x) || x == 0) return Rational(0);
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;  // "1.5e+20", "-0.1"
  if (auto r = ExactValueOfTerm(std::u16string(buf, end))) return *r;
  return ExactOf(x);
}

Extended RoundedToDigits(const Rational& x, int digits) {
  if (x == 0) return 0;
  const bool negative = x < 0;
  const BigInteger p = abs(numerator(x));
  const BigInteger& q = denominator(x);
  // E with 10^E <= |x| < 10^(E+1): estimated from the bits, then corrected.
  long long e = static_cast<long long>(
      std::floor((static_cast<double>(msb(p)) - static_cast<double>(msb(q))) * 0.30102999566398120));
  const auto atLeast = [&](long long k) {  // |x| >= 10^k
    return k >= 0 ? p >= q * Pow10(static_cast<unsigned>(k)) : p * Pow10(static_cast<unsigned>(-k)) >= q;
  };
  while (!atLeast(e)) --e;
  while (atLeast(e + 1)) ++e;
  // M = |x| · 10^(digits − 1 − E), rounded half up: digits digits.
  long long s = digits - 1 - e;
  BigInteger num = p, den = q;
  if (s >= 0) num *= Pow10(static_cast<unsigned>(s));
  else den *= Pow10(static_cast<unsigned>(-s));
  BigInteger m = (2 * num + den) / (2 * den);
  if (m == Pow10(static_cast<unsigned>(digits))) {
    m /= 10;
    --s;
  }
  const Rational d = s >= 0 ? Rational(m, Pow10(static_cast<unsigned>(s))) : Rational(m * Pow10(static_cast<unsigned>(-s)));
  const Extended v = NearestExtended(d);
  return negative ? -v : v;
}

std::u16string ExactText(const Rational& x) {
  std::string s = numerator(x).str();
  if (denominator(x) != 1) s += "/" + denominator(x).str();
  return std::u16string(s.begin(), s.end());
}

}  // namespace zw
