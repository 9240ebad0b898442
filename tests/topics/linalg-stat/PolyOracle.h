#pragma once
// The oracle of the polynomial regression tests: the least-squares
// polynomial from the normal equations in a wide float, written here
// independently of the fit under test.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zw::oracle {

// The least-squares polynomial of degree d in powers of x: normal equations
// in the centred and scaled variable, solved and expanded in the float F
// (50 digits, or 100 for degree 20), from the points' x and y in F.
template <class F>
std::vector<F> PolynomialIn(const std::vector<std::pair<F, F>>& p, int d) {
  const std::size_t n = p.size(), m = std::size_t(d) + 1;
  F mean = 0;
  for (const auto& q : p) mean += q.first;
  mean /= n;
  F spread = 0;
  for (const auto& q : p) spread = std::max(spread, F(abs(q.first - mean)));
  std::vector<std::vector<F>> g(m, std::vector<F>(m + 1, F(0)));
  for (const auto& q : p) {
    const F t = (q.first - mean) / spread;
    std::vector<F> pw(2 * m, F(1));
    for (std::size_t k = 1; k < 2 * m; ++k) pw[k] = pw[k - 1] * t;
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t k = 0; k < m; ++k) g[j][k] += pw[j + k];
      g[j][m] += pw[j] * q.second;
    }
  }
  for (std::size_t c = 0; c < m; ++c) {
    std::size_t piv = c;
    for (std::size_t r = c + 1; r < m; ++r)
      if (abs(g[r][c]) > abs(g[piv][c])) piv = r;
    std::swap(g[c], g[piv]);
    for (std::size_t r = 0; r < m; ++r) {
      if (r == c) continue;
      const F f = g[r][c] / g[c][c];
      for (std::size_t k = c; k <= m; ++k) g[r][k] -= f * g[c][k];
    }
  }
  // Σ b_j·((x − mean)/spread)^j in powers of x.
  std::vector<F> a(m, F(0));
  for (std::size_t j = 0; j < m; ++j) {
    const F b = g[j][m] / g[j][j] / pow(spread, int(j));
    F binom = 1;
    for (std::size_t k = 0; k <= j; ++k) {
      a[k] += b * binom * pow(-mean, int(j - k));
      binom = binom * F(j - k) / F(k + 1);
    }
  }
  return a;
}

// Σ (y − ȳ)² and Σ (y − p(x))² of the points for the polynomial a (in
// powers of x).
template <class F>
std::pair<F, F> SumsOfSquares(const std::vector<std::pair<F, F>>& p, const std::vector<F>& a) {
  F mean = 0, sst = 0, sse = 0;
  for (const auto& q : p) mean += q.second / p.size();
  for (const auto& q : p) {
    F fitted = 0;
    for (std::size_t j = a.size(); j-- > 0;) fitted = fitted * q.first + a[j];
    sst += (q.second - mean) * (q.second - mean);
    sse += (q.second - fitted) * (q.second - fitted);
  }
  return {sst, sse};
}

// "·x", "·x²" … "·x²⁰" after the term of x^j.
inline std::string PowerOfX(int j) {
  static const char* const sup[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  if (j == 0) return "";
  if (j == 1) return "\u00B7x";
  std::string digits;
  for (char c : std::to_string(j)) digits += sup[c - '0'];
  return "\u00B7x" + digits;
}

}  // namespace zw::oracle
