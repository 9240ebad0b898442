#pragma once
// The oracles of the exact linear algebra tests, written here and sharing
// nothing with the code under test: Gauss–Jordan in gcd-reduced rationals
// (the first non-zero entry of a column is the pivot; the reduced row
// echelon form does not depend on the pivots), and number texts rounded
// half up at a number of significant digits by integer division, in the
// layout of the runtime's "%g".
#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

namespace zw::oracle {

using Q = boost::multiprecision::cpp_rational;
using Z = boost::multiprecision::cpp_int;
using QRows = std::vector<std::vector<Q>>;

struct Reduced {
  QRows m;  // the reduced row echelon form
  int rank = 0;
  std::vector<int> pivots;  // pivot columns, from 0
  Q det = 1;                // of the leading square block, 0 below full rank
};

inline Reduced GaussJordan(QRows m, int pivotCols) {
  Reduced r;
  const int rows = static_cast<int>(m.size()), cols = rows ? static_cast<int>(m[0].size()) : 0;
  for (int c = 0; c < pivotCols && r.rank < rows; ++c) {
    int p = r.rank;
    while (p < rows && m[p][c] == 0) ++p;
    if (p == rows) continue;
    if (p != r.rank) {
      std::swap(m[p], m[r.rank]);
      r.det = -r.det;
    }
    const Q piv = m[r.rank][c];
    r.det *= piv;
    for (int j = 0; j < cols; ++j) m[r.rank][j] /= piv;
    for (int i = 0; i < rows; ++i)
      if (i != r.rank && m[i][c] != 0) {
        const Q f = m[i][c];
        for (int j = 0; j < cols; ++j) m[i][j] -= f * m[r.rank][j];
      }
    r.pivots.push_back(c);
    ++r.rank;
  }
  if (r.rank < rows || pivotCols != rows) r.det = 0;
  r.m = std::move(m);
  return r;
}

inline Z Pow10(int k) {
  Z p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

// |r| rounded half up to `digits` significant digits: the digits and the
// exponent e of the first one (|r| ≈ 0.d1d2… · 10^(e+1)).
inline void RoundedDigits(const Q& r, int digits, std::string& out, int& e) {
  Z p = boost::multiprecision::numerator(r), q = boost::multiprecision::denominator(r);
  if (p < 0) p = -p;
  // 10^e <= p/q < 10^(e+1)
  const auto below = [&](int k) { return k >= 0 ? p < q * Pow10(k) : p * Pow10(-k) < q; };
  e = 0;
  while (!below(e + 1)) ++e;
  while (below(e)) --e;
  const int shift = digits - 1 - e;  // N = p/q · 10^shift
  Z num = shift >= 0 ? Z(p * Pow10(shift)) : p;
  Z den = shift >= 0 ? q : Z(q * Pow10(-shift));
  Z n = num / den, rest = num % den;
  if (2 * rest >= den) ++n;
  if (n == Pow10(digits)) {
    n /= 10;
    ++e;
  }
  out = n.str();
}

// The "%g" text of r with `digits` significant digits, half up: fixed from
// 1E-5 up to an integer part of `digits` digits, else d.dddE±n; trailing
// zeros dropped; `sep` the decimal separator.
inline std::u16string General(const Q& r, int digits, char16_t sep = u',') {
  if (r == 0) return u"0";
  std::string d;
  int e = 0;
  RoundedDigits(r, digits, d, e);
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string s;
  if (e >= -5 && e < digits) {
    if (e < 0) {
      s = "0" + std::string(1, '.') + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else if (static_cast<int>(d.size()) <= e + 1) {
      s = d + std::string(static_cast<std::size_t>(e + 1) - d.size(), '0');
    } else {
      s = d.substr(0, static_cast<std::size_t>(e + 1)) + "." + d.substr(static_cast<std::size_t>(e + 1));
    }
  } else {
    s = d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + "E" + std::to_string(e);
  }
  std::u16string t = r < 0 ? u"-" : u"";
  for (char c : s) t += c == '.' ? sep : static_cast<char16_t>(c);
  return t;
}

}  // namespace zw::oracle
