#pragma once
// The oracle side of the exact statistics and regression tests: decimal
// texts as exact rationals, and the texts the memos show for an exact value,
// rounded half up at the shown digits by integer division. Written here from
// the layouts the memos use, never with the formatter under test.
#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <string>

namespace zw::oracle {

using Int = boost::multiprecision::cpp_int;
using Q = boost::multiprecision::cpp_rational;

inline Int Pow10(int n) { return boost::multiprecision::pow(Int(10), unsigned(n)); }
inline Q TenTo(int n) { return n >= 0 ? Q(Pow10(n)) : Q(Int(1), Pow10(-n)); }

// "-100000.1", "2,5e-7", "1E5" as the exact rational they name.
inline Q Dec(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  Int digits = 0;
  int exponent = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.' || text[i] == ',') {
      fraction = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    if (fraction) --exponent;
  }
  if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
  const Q value = Q(digits) * TenTo(exponent);
  return negative ? Q(-value) : value;
}

// The significant digits of |r| rounded half up at `digits` places, and the
// power of ten of the first: |r| ≈ 0.d1d2… · 10^(e + 1). Trailing zeros are
// dropped; r = 0 gives "".
inline std::string RoundedDigits(const Q& r, int digits, int& e) {
  Q a = r < 0 ? Q(-r) : r;
  e = 0;
  if (a == 0) return "";
  while (a >= TenTo(e + 1)) ++e;
  while (a < TenTo(e)) --e;
  const Q units = a / TenTo(e - digits + 1);
  Int n = (2 * numerator(units) + denominator(units)) / (2 * denominator(units));
  if (n == Pow10(digits)) n /= 10, ++e;
  std::string s = n.str();
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// The general layout: fixed from 10^lowest up to `digits` integer places,
// else d,ddd E[-]x with the exponent padded to expWidth digits.
inline std::string Layout(const std::string& d, int e, bool negative, int digits, int lowest, int expWidth) {
  std::string s = negative ? "-" : "";
  if (d.empty()) return "0";
  if (e >= lowest && e < digits) {
    if (e >= 0) {
      std::string whole = d.substr(0, std::min<std::size_t>(d.size(), std::size_t(e + 1)));
      whole.append(std::size_t(e + 1) - whole.size(), '0');
      s += whole;
      if (d.size() > std::size_t(e + 1)) s += "," + d.substr(std::size_t(e + 1));
    } else {
      s += "0," + std::string(std::size_t(-e - 1), '0') + d;
    }
    return s;
  }
  s += d.substr(0, 1);
  if (d.size() > 1) s += "," + d.substr(1);
  std::string exponent = std::to_string(std::abs(e));
  if (int(exponent.size()) < expWidth) exponent.insert(0, std::size_t(expWidth) - exponent.size(), '0');
  return s + "E" + (e < 0 ? "-" : "") + exponent;
}

// The text of an exact value in a memo line (the standard real text):
// `digits` significant digits, half up; below 1e-4 in fixed notation with
// `digits` decimals where those hold every digit shown, else with its
// exponent.
inline std::string Real(const Q& r, int digits) {
  int e = 0;
  const std::string d = RoundedDigits(r, digits, e);
  if (d.empty()) return "0";
  if (e < -4 && int(d.size()) <= digits + e + 1) {
    std::string frac(std::size_t(digits), '0');
    for (std::size_t i = 0; i < d.size(); ++i) frac[std::size_t(-e - 1) + i] = d[i];
    return std::string(r < 0 ? "-" : "") + "0," + frac;
  }
  return Layout(d, e, r < 0, digits, -4, 0);
}

// The text of a coefficient written as an added term: " + 1,5", " – 2",
// " + 2E-20", zeros appended to digits + 4 characters where a decimal comma
// shows and no exponent does.
inline std::string Term(const Q& r, int digits) {
  int e = 0;
  const std::string d = RoundedDigits(r, digits, e);
  std::string s = std::string(r < 0 ? " \u2013 " : " + ") + Layout(d, e, false, digits, -4, 0);
  // The en dash takes three bytes and counts as one character.
  const std::size_t length = s.size() - (r < 0 ? 2 : 0);
  if (s.find(',') != std::string::npos && s.find('E') == std::string::npos && int(length) < digits + 4)
    s.append(std::size_t(digits + 4) - length, '0');
  return s;
}

// The exact value of a binary float of any precision (a long double, a
// 50-digit Boost float): every one is a rational.
template <class F>
Q Exactly(const F& f) {
  if (f == 0) return 0;
  using std::frexp, std::ldexp;
  int e = 0;
  const F m = frexp(f < 0 ? F(-f) : f, &e);
  Int i;
  if constexpr (std::is_floating_point_v<F>) {
    i = Int(static_cast<unsigned long long>(ldexp(m, 64)));
    e -= 64;
  } else {
    i = ldexp(m, 240).template convert_to<Int>();
    e -= 240;
  }
  const Q r = e >= 0 ? Q(Int(i << e)) : Q(i, Int(1) << -e);
  return f < 0 ? Q(-r) : r;
}

// √q (q ≥ 0) cut after about 45 significant digits: its rounded text at 18
// digits or fewer is that of √q.
inline Q Root(const Q& q) {
  if (q == 0) return 0;
  int e = 0;
  while (q >= TenTo(e + 1)) ++e;
  while (q < TenTo(e)) --e;
  const int m = 46 - e / 2;
  const Q scaled = q * TenTo(2 * m);
  return Q(boost::multiprecision::sqrt(Int(numerator(scaled) / denominator(scaled)))) * TenTo(-m);
}

}  // namespace zw::oracle
