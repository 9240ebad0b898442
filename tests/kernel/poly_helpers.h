#pragma once
// Small builders for polynomial tests, and kernel texts as UTF-8 for
// comparisons (the prime tests use that too).
#include <initializer_list>
#include <string>

#include "kernel/Poly.h"

namespace zw::testing_poly {

// Coefficients lowest power first: P({-1, 0, 1}) is x² − 1.
inline TPoly P(std::initializer_list<Rational> byPower) {
  TPoly p{};
  int i = 0;
  for (const Rational& c : byPower) p[std::size_t(i++)] = c;
  return p;
}

// z/n (a negative n moves its sign to z).
inline Rational F(int64_t z, int64_t n = 1) { return n < 0 ? Rational(-z, -n) : Rational(z, n); }

inline std::string utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace zw::testing_poly
