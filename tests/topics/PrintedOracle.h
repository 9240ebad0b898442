#pragma once
// The oracle of the tests that check printed geometry against the truth:
// exact rationals carried into Boost floats of 300 digits (far beyond the
// precision the roads compute at), and the check that a printed number is
// the true value rounded at its last shown digit.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <string>

#include "tests/topics/PrintedGeometry.h"

namespace zw::printed {

using Huge = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<300>>;

inline Huge H(const Rational& q) { return Huge(numerator(q).str()) / Huge(denominator(q).str()); }
inline Big ToBig(const Huge& x) { return Big(x.str(120, std::ios_base::scientific)); }
inline Huge Pi300() { return boost::math::constants::pi<Huge>(); }
// atan2 in degrees.
inline Huge Degrees(const Huge& y, const Huge& x) { return atan2(y, x) * 180 / Pi300(); }

// Half a unit of the last digit, and the slack of the oracle's 100-digit
// comparison at a tie that the text rounds half up.
inline Big HalfUnit() { return Big("0.5") + Big("1e-40"); }

// A printed number against the truth: within half a unit of its last
// digit, and as close as the truth rounded to `least` significant digits
// (a text drops trailing zeros: 4,472136 for 4,4721360) unless it is "0"
// (a value within the figure's resolution of 0).
inline void ExpectTrue(const QString& text, const Huge& truth, int least, Worst& worst, const std::string& where) {
  const Number n = NumberOf(text);
  const Big t = ToBig(truth);
  const Big off = UnitsOff(n, t);
  worst.note(off.convert_to<double>(), where + " " + text.toStdString());
  EXPECT_LE(off, HalfUnit()) << where << ": prints " << text.toStdString() << ", true " << t.str(30);
  if (t != 0 && text != QStringLiteral("0")) {
    const Big decade = floor(log10(abs(t)));
    const Big place = pow(Big(10), decade - least + 1);
    EXPECT_LE(abs(InBig(n.value) - t), place * Big("0.5000001"))
        << where << ": " << text.toStdString() << " shows fewer than " << least << " digits of " << t.str(30);
  }
}

// The number right after `label` in a text ("A = 16", "|AB| = 4"), empty
// where there is none.
inline QString NumberAfter(const QString& line, const QString& label) {
  const qsizetype at = line.indexOf(label);
  if (at < 0) return QString();
  static const QRegularExpression number(QStringLiteral("^-?\\d+(?:,\\d+)?(?:E-?\\d+)?"));
  return number.match(line.mid(at + label.size())).captured(0);
}

// The printed point's coordinates against the truth, each within half a
// unit of its last digit.
template <std::size_t N>
void ExpectPoint(const QString& line, const QString& name, const Huge (&truth)[N], Worst& worst,
                 const std::string& where) {
  const std::vector<Number> p = PointIn(line, name);
  ASSERT_EQ(p.size(), N) << where << ": " << line.toStdString();
  for (std::size_t k = 0; k < N; ++k) {
    const Big off = UnitsOff(p[k], ToBig(truth[k]));
    worst.note(off.convert_to<double>(), where);
    EXPECT_LE(off, HalfUnit()) << where << ": " << line.toStdString() << " true " << ToBig(truth[k]).str(30);
  }
}

}  // namespace zw::printed
