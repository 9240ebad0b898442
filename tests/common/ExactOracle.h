#pragma once
// The exact side of the numeric tests that check shown digits: powers of
// ten, the decimal exponent of a rational, its rounding to significant
// digits (halves away from 0) by integer division, and the exact value of a
// number text as the program or a library writes it ("4,5035996273705E15",
// "-1.25e-03"). Built on Boost's integers only, never on the code under test.
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <string>

namespace zw::exact_oracle {

using BigInt = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

inline BigInt Pow10(int n) { return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(n)); }

// 10^n for either sign of n.
inline Rational TenTo(int n) { return n >= 0 ? Rational(Pow10(n)) : Rational(1, Pow10(-n)); }

// E with 10^E <= |x| < 10^(E+1), for x ≠ 0.
inline int DecimalExponent(const Rational& x) {
  const Rational a = abs(x);
  // From the bits within one or two of the answer, then counted.
  const double bits = static_cast<double>(msb(numerator(a))) - static_cast<double>(msb(denominator(a)));
  int e = static_cast<int>(std::floor(bits * 0.30102999566398120));
  while (a >= TenTo(e + 1)) ++e;
  while (a < TenTo(e)) --e;
  return e;
}

// x rounded to `digits` significant digits, halves away from 0.
inline Rational RoundedTo(const Rational& x, int digits) {
  if (x == 0) return 0;
  const int s = digits - 1 - DecimalExponent(x);
  const Rational t = Rational(abs(x) * TenTo(s));
  const BigInt m = (2 * numerator(t) + denominator(t)) / (2 * denominator(t));
  const Rational r = Rational(m) / TenTo(s);
  return x < 0 ? Rational(-r) : r;
}

// The value of a decimal text: an optional "-", digits with an optional
// "," or ".", an optional exponent after "E" or "e".
inline Rational DecimalValue(std::string text) {
  int exponent = 0;
  const std::size_t e = text.find_first_of("Ee");
  if (e != std::string::npos) {
    exponent = std::stoi(text.substr(e + 1));
    text.erase(e);
  }
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find_first_of(",.");
  if (point != std::string::npos) {
    exponent -= static_cast<int>(text.size() - point - 1);
    text.erase(point, 1);
  }
  // Leading zeros off: Boost would read "0123" as an octal number.
  const std::size_t first = text.find_first_not_of('0');
  text = first == std::string::npos ? std::string("0") : text.substr(first);
  const Rational v = Rational(BigInt(text)) * TenTo(exponent);
  return negative ? Rational(-v) : v;
}

// The long double nearest to a terminating decimal, as the standard
// library reads its digits.
inline long double NearestLongDouble(const Rational& d) {
  int shift = 0;
  while (denominator(Rational(d * TenTo(shift))) != 1) ++shift;
  const std::string text = numerator(Rational(d * TenTo(shift))).str() + "e" + std::to_string(-shift);
  long double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

}  // namespace zw::exact_oracle
