#pragma once
// The 50-digit oracles of the analysis tests: a term's value with its first
// two derivatives (a jet) in 50-digit floats, and the check that a shown
// number is such a value rounded at its own last digit.
#include <gtest/gtest.h>

#include <QString>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "tests/topics/analysis/PointTexts.h"

namespace zw::fifty_digits {

using F = boost::multiprecision::cpp_bin_float_50;
using Q = boost::multiprecision::cpp_rational;

inline F ToF(const Q& q) { return F(numerator(q)) / F(denominator(q)); }

// A term's value and its first two derivatives at a point.
struct Jet {
  F v, d, dd;
};
inline Jet operator+(const Jet& a, const Jet& b) { return {a.v + b.v, a.d + b.d, a.dd + b.dd}; }
inline Jet operator-(const Jet& a, const Jet& b) { return {a.v - b.v, a.d - b.d, a.dd - b.dd}; }
inline Jet operator*(const Jet& a, const Jet& b) {
  return {a.v * b.v, a.d * b.v + a.v * b.d, a.dd * b.v + 2 * a.d * b.d + a.v * b.dd};
}
inline Jet Constant(const F& c) { return {c, 0, 0}; }
// g(a) for g with the values g0, g1, g2 of g, g', g'' at a.v.
inline Jet Chain(const Jet& a, const F& g0, const F& g1, const F& g2) {
  return {g0, g1 * a.d, g2 * a.d * a.d + g1 * a.dd};
}

// The text is v rounded at its own last digit (a tie either way, and v's
// own 50 digits), and reads 0 only where |v| <= zero.
inline ::testing::AssertionResult RoundsTo(const QString& text, const F& v, const F& zero) {
  const point_texts::ShownNumber s = point_texts::Parse(text);
  if (s.value == 0) {
    if (abs(v) <= zero) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "0 shown for " << v.str(20);
  }
  if (abs(ToF(s.value) - v) <= ToF(s.unit) / 2 * (1 + F("1e-30"))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text.toStdString() << " is not " << v.str(25);
}

}  // namespace zw::fifty_digits
