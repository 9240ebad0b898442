#pragma once
// Checks that a number a memo shows is its exact value rounded at the last
// place it shows, against an oracle in exact rationals and 100-digit floats
// built in the test.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <string>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {
namespace digits {

using Rational = zw::Rational;
using Big = boost::multiprecision::cpp_bin_float_100;

// The exact value of an extended real.
inline Rational Exact(long double x) { return ExactOf(x); }

inline Big ToBig(const Rational& q) { return Big(numerator(q)) / Big(denominator(q)); }

// The numbers of a memo line in the order shown ("1,5", "-2E-7", "3,25E12").
inline QStringList NumbersIn(const QString& line) {
  static const QRegularExpression number(QStringLiteral("-?\\d+(?:,\\d+)?(?:E-?\\d+)?"));
  QStringList found;
  for (auto it = number.globalMatch(line); it.hasNext();) found << it.next().captured(0);
  return found;
}

// The value of a number text with "," as the separator.
inline Rational ValueOf(const QString& text) {
  QString mantissa = text;
  int exponent = 0;
  const qsizetype e = text.indexOf(QLatin1Char('E'));
  if (e >= 0) {
    mantissa = text.left(e);
    exponent = text.mid(e + 1).toInt();
  }
  const bool negative = mantissa.startsWith(QLatin1Char('-'));
  if (negative) mantissa.remove(0, 1);
  const qsizetype comma = mantissa.indexOf(QLatin1Char(','));
  const QString whole = comma < 0 ? mantissa : mantissa.left(comma);
  const QString fraction = comma < 0 ? QString() : mantissa.mid(comma + 1);
  // Without leading zeros: the big integers read those as octal.
  std::string all = (whole + fraction).toStdString();
  all.erase(0, std::min(all.find_first_not_of('0'), all.size() - 1));
  Rational v = Rational(boost::multiprecision::cpp_int(all));
  exponent -= int(fraction.size());
  const Rational ten = 10;
  for (int i = 0; i < std::abs(exponent); ++i) v = exponent > 0 ? Rational(v * ten) : Rational(v / ten);
  return negative ? Rational(-v) : v;
}

// The worst error met, in units of the last shown place, and where.
struct WorstShown {
  double units = 0;
  std::string where;
  void print(const char* what) const {
    std::printf("%s: worst shown error %.3g units of the last digit%s%s\n", what, units, where.empty() ? "" : " at ",
                where.c_str());
  }
};

// `text` shows `exact` with `digits` significant digits; a number below
// 1e-4 written without an exponent shows its decimals, and a bare "0" any
// value below 1e-18 (SmallestShownMagnitude). The text must be the exact value rounded at its last
// place (a half may go either way).
inline void ExpectShown(const QString& text, int digits, const Big& exact, WorstShown& worst, const std::string& what) {
  const Rational v = ValueOf(text);
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  const int decimals = comma < 0 ? 0 : int(text.size() - comma - 1);
  Big unit;
  if (v == 0 && !text.contains(QLatin1Char('E'))) {
    // A bare "0" is what the number texts write below 1e-18.
    unit = decimals > 0 ? pow(Big(10), -decimals) : Big("2e-18");
  } else {
    const Big a = abs(ToBig(v));
    int e = int(floor(log10(a)).convert_to<double>());
    // log10 of a power of ten may land just below the integer.
    if (pow(Big(10), e + 1) <= a) ++e;
    const bool fixedSmall = !text.contains(QLatin1Char('E')) && e < -4;
    unit = pow(Big(10), fixedSmall ? -decimals : e - digits + 1);
  }
  const double units = (abs(ToBig(v) - exact) / unit).convert_to<double>();
  if (units > worst.units) {
    worst.units = units;
    worst.where = what + " shows " + text.toStdString();
  }
  EXPECT_LE(units, 0.5 + 1e-9) << what << ": shows " << text.toStdString() << ", exact "
                               << exact.str(25, std::ios_base::scientific);
}

// The numbers of a memo line with their digits, against the exact values.
inline void ExpectLine(const QString& line, std::initializer_list<std::pair<int, Big>> expected, WorstShown& worst,
                       const std::string& what) {
  const QStringList shown = NumbersIn(line);
  ASSERT_EQ(shown.size(), qsizetype(expected.size())) << what << ": " << line.toStdString();
  int k = 0;
  for (const auto& [d, exact] : expected) {
    ExpectShown(shown[k], d, exact, worst, what + " #" + std::to_string(k) + " in «" + line.toStdString() + "»");
    ++k;
  }
}

}  // namespace digits
}  // namespace zw
