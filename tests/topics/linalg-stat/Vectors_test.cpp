// Scalar, vector and triple products and the linear combination without
// their windows.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cstdio>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"
#include "topics/linalg-stat/LinKom.h"
#include "topics/linalg-stat/VecProducts.h"

namespace zw {
namespace {

using Vectors = LinalgCompute;

TEST_F(Vectors, LengthsShowTheirRootWhereItHelps) {
  EXPECT_EQ(LengthText(3), QStringLiteral("√3 = 1,7320508"));
  EXPECT_EQ(LengthText(9), QStringLiteral("3"));
  EXPECT_EQ(LengthText(2.25L), QStringLiteral("√2,25 = 1,5"));
  EXPECT_EQ(LengthText(0.02L), QStringLiteral("√0,02 = 0,14142136"));
  EXPECT_EQ(LengthText(2.125L), QStringLiteral("1,457738"));  // three decimals: no root form
  EXPECT_EQ(LengthText(0), QStringLiteral("0"));
}

// Lengths from exact squares: the radicand with every digit (or no root
// form where it has no such text), the root rounded once at eight digits.
// The roots written out to 20 digits are the oracle.
TEST_F(Vectors, ExactLengthsShowTheirExactRadicand) {
  const BigInteger far = BigInteger(1000000000001) * 1000000000001 + 1;  // |(10^12 + 1, 1, 0)|²
  const struct {
    Rational square;
    const char* text;
  } cases[] = {
      {3, "√3 = 1,7320508"},  // 1,7320508075688772935
      {9, "3"},
      {Rational(9, 4), "√2,25 = 1,5"},
      {Rational(1, 50), "√0,02 = 0,14142136"},  // 0,14142135623730950488
      {Rational(17, 8), "1,457738"},            // three decimals: no root form
      {Rational(1, 9), "0,33333333"},
      {Rational(far), "√1000000000002000000000002 = 1E12"},  // 1000000000001,0000000000005
      // More than two decimals: the root alone, never 0.
      {Rational(BigInteger(2), boost::multiprecision::pow(BigInteger(10), 30)), "1,4142136E-15"},
      // 99999999,5² + 1: the root 99999999,500000005 rounds up across the decade.
      {Rational(BigInteger(999999995) * 999999995, 100) + 1, "√9999999900000001,25 = 1E8"},
      // Beyond 60 digits the radicand has no text: the root alone.
      {Rational(boost::multiprecision::pow(BigInteger(10), 70) + 1), "1E35"},
  };
  for (const auto& c : cases) EXPECT_EQ(LengthText(c.square), QString::fromUtf8(c.text)) << c.square.str();
  // Through the window's memo: the length of a vector far from the origin.
  const FixedWidthMeasurer font(10, {{u' ', 5}});
  const QStringList lines = SProdMemoLines({1000000000001.0L, 1, 0}, {1, 0, 0}, font);
  EXPECT_TRUE(lines[7].endsWith(QString::fromUtf8(" = √1000000000002000000000002 = 1E12"))) << lines[7].toStdString();
  EXPECT_EQ(LengthText(1000000000002.0L), QString::fromUtf8("√1000000000002 = 1000000"));
}

TEST_F(Vectors, ScalarProduct) {
  const FixedWidthMeasurer font(10, {{u' ', 5}});
  const QStringList lines = SProdMemoLines({1, 0, 0}, {0, 1, 0}, font);
  ASSERT_EQ(lines.size(), 13);
  // The widest label is followed by " = " alone, as in the vector and triple
  // products; the others are padded to its width.
  EXPECT_EQ(lines[5], QStringLiteral("Skalarprodukt der Vektoren = 0"));
  EXPECT_TRUE(lines[7].endsWith(" = 1"));
  EXPECT_TRUE(lines[9].endsWith(" = 1"));
  EXPECT_EQ(lines[11], QString());
  EXPECT_TRUE(lines[12].startsWith("eingeschlossener Winkel "));
  EXPECT_TRUE(lines[12].endsWith(QStringLiteral("\u03B1 = 90°")));
  // Every " = " at one pixel position.
  const int at = font.textWidth(lines[5].section(" = ", 0, 0).toStdU16String());
  for (int i : {7, 9, 12}) EXPECT_EQ(font.textWidth(lines[i].section(" = ", 0, 0).toStdU16String()), at) << i;
  shellState().LanguageKind = 1;
  EXPECT_EQ(SProdMemoLines({1, 0, 0}, {0, 1, 0}, font)[5], QStringLiteral("Scalar product of the vectors = 0"));
  shellState().LanguageKind = 0;
  // A zero vector has no angle.
  EXPECT_EQ(SProdMemoLines({0, 0, 0}, {1, 2, 2}, font).size(), 11);
  EXPECT_TRUE(SProdMemoLines({1, 1, 1}, {1, 2, 2}, font)[7].endsWith(" = √3 = 1,7320508"));
  // Parallel vectors whose cosine rounds past 1.
  EXPECT_TRUE(SProdMemoLines({0.1L, 0.1L, 0.1L}, {0.3L, 0.3L, 0.3L}, font).last().endsWith(" = 0°"));
}

// The angle between exact vectors against atan2(|a × b|, a·b) in 300-digit
// floats: every printed digit is the true angle's, rounded once, also next
// to 0° and 180° with huge coordinates and where the angle lies a hair
// below the middle between two eight-digit texts.
TypedVec3 ExactVectorForAngle(const Rational& x, const Rational& y, const Rational& z) {
  return TypedVec3(TVec3{NearestExtended(x), NearestExtended(y), NearestExtended(z)}, std::array<Rational, 3>{x, y, z});
}

TEST_F(Vectors, AngleOfExactVectorsHasCertainDigits) {
  using printed::Huge;
  const Rational big = printed::Pow10(300);
  // (X, Y, 0) at `degrees` from the x axis, to 40 digits.
  const auto at = [](const char* degrees) {
    const Huge a = Huge(degrees) * printed::Pi300() / 180;
    const auto whole = [](const Huge& v) { return Rational(BigInteger(Huge(v * Huge("1e40")).convert_to<BigInteger>())); };
    return ExactVectorForAngle(whole(cos(a)), whole(sin(a)), 0);
  };
  const TypedVec3 xAxis = ExactVectorForAngle(1, 0, 0);
  const struct {
    TypedVec3 a, b;
    const char* shown;  // the text where it is known, else only the oracle decides
  } cases[] = {
      {xAxis, ExactVectorForAngle(0, 1, 0), "90"},
      {ExactVectorForAngle(1, 1, 0), ExactVectorForAngle(0, 1, 1), "60"},
      {xAxis, ExactVectorForAngle(1, 1, 0), "45"},
      {ExactVectorForAngle(1, 2, 3), ExactVectorForAngle(4, 5, 6), "12,933154"},
      {ExactVectorForAngle(Rational(1, 10), Rational(2, 10), Rational(3, 10)),
       ExactVectorForAngle(Rational(-3, 10), Rational(1, 10), Rational(-7, 10)), nullptr},
      {xAxis, ExactVectorForAngle(-1, 0, 0), "180"},
      // Nearly parallel and nearly opposite with coordinates of 300 digits.
      {ExactVectorForAngle(big, big + 1, 7), ExactVectorForAngle(big + 3, big + 4, 5), nullptr},
      {ExactVectorForAngle(big, 1, 0), ExactVectorForAngle(-big, 1, 0), "180"},
      {ExactVectorForAngle(big, 1, 0), ExactVectorForAngle(big, 3, 0), nullptr},
      {ExactVectorForAngle(-big, 3, 2), ExactVectorForAngle(big + 1, -5, 1), nullptr},
      // A hair (10^-25 degrees) below and above a middle: rounded down, up.
      {xAxis, at("31.41592649999999999999999999990000000000000000000"), "31,415926"},
      {xAxis, at("31.41592650000000000000000000010000000000000000000"), "31,415927"},
      {xAxis, at("0.00000000123456784999999999999999999"), "1,2345678E-9"},
      {xAxis, at("179.999994999999999999999999999"), "179,99999"},
  };
  const FixedWidthMeasurer font(10, {{u' ', 5}});
  printed::Worst worst;
  for (const auto& c : cases) {
    const std::array<Rational, 3>&u = *c.a.exact, &v = *c.b.exact;
    const Rational dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    const Rational cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2], cz = u[0] * v[1] - u[1] * v[0];
    const Huge truth = printed::Degrees(sqrt(printed::H(cx * cx + cy * cy + cz * cz)), printed::H(dot));
    const QString line = SProdMemoLines(c.a, c.b, font).last();
    const std::string where = line.toStdString();
    ASSERT_TRUE(line.endsWith(QStringLiteral("°"))) << where;
    const QString text = line.mid(line.lastIndexOf(QStringLiteral(" = ")) + 3).chopped(1);
    if (c.shown) {
      EXPECT_EQ(text, QString::fromUtf8(c.shown)) << where;
    }
    printed::ExpectTrue(text, truth, 8, worst, where);
  }
}

TEST_F(Vectors, VectorAndTripleProducts) {
  const QStringList v = VProdMemoLines({1, 0, 0}, {0, 1, 1});
  ASSERT_EQ(v.size(), 8);
  EXPECT_TRUE(v[6].startsWith(" a x b = "));
  EXPECT_TRUE(v[6].endsWith("   |a x b|= √2 = 1,4142136")) << v[6].toStdString();
  const TVec3 c = CrossProduct({1, 0, 0}, {0, 1, 1});
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, -1);
  EXPECT_EQ(c.z, 1);
  EXPECT_TRUE(VProdMemoLines({1, 2, 3}, {2, 4, 6})[6].endsWith("|a x b|= 0"));

  const TVec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  EXPECT_EQ(TripleProduct(x, y, z), 1);
  EXPECT_EQ(TripleProduct(y, x, z), -1);
  EXPECT_EQ(TripleProduct(x, x, z), 0);
  EXPECT_EQ(SpatMemoLines(x, y, z).last(), QStringLiteral("  ( a x b ) · c = 1"));
}

TEST_F(Vectors, LinearCombination) {
  const TVec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, d{2, 3, 4};
  const LinKomResult r = ComputeLinKom(x, y, z, d);
  ASSERT_TRUE(r.independent);
  EXPECT_EQ(r.a, 2);
  EXPECT_EQ(r.b, 3);
  EXPECT_EQ(r.c, 4);
  const QStringList lines = LinKomMemoLines(x, y, z, d, r);
  EXPECT_EQ(lines.mid(5), QStringList({"Lösung :", "  a = 2  b = 3  c = 4"}));
  EXPECT_TRUE(lines[2].startsWith("  a·"));
  // Dependent vectors, also with d in their span, and dependent decimals.
  EXPECT_FALSE(ComputeLinKom(x, x, z, d).independent);
  EXPECT_FALSE(ComputeLinKom(x, y, {1, 1, 0}, {1, 1, 0}).independent);
  EXPECT_FALSE(ComputeLinKom({0.1L, 0.4L, 0.7L}, {0.2L, 0.5L, 0.8L}, {0.3L, 0.6L, 0.9L}, d).independent);
  EXPECT_FALSE(ComputeLinKom(TVec3{}, TVec3{}, TVec3{}, TVec3{}).independent);
  EXPECT_EQ(LinKomMemoLines(x, x, z, d, ComputeLinKom(x, x, z, d)).last(), "Die Vektoren sind linear abhängig");
}

// Bases other than the unit vectors, where taking the vectors as rows instead
// of columns gives other numbers, and a check against Eigen.
TEST_F(Vectors, LinearCombinationOfAnyBasis) {
  struct Case {
    TVec3 u, v, w, d;
    Extended a, b, c;
    QString line;
  };
  const Case cases[] = {
      {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {2, 3, 4}, 0.5L, 2.5L, 1.5L, "  a = 0,5  b = 2,5  c = 1,5"},
      // Negative and fractional coefficients.
      {{2, 1, 0}, {0, 1, 3}, {1, 0, -1}, {-3, 1.75L, 9}, -0.75L, 2.5L, -1.5L, "  a = -0,75  b = 2,5  c = -1,5"},
      {{3, 0, 0}, {0, -2, 1}, {0, 0, 4}, {1, 1, 1}, 1.0L / 3, -0.5L, 0.375L,
       "  a = 0,33333333  b = -0,5  c = 0,375"},
  };
  for (const Case& c : cases) {
    const LinKomResult r = ComputeLinKom(c.u, c.v, c.w, c.d);
    ASSERT_TRUE(r.independent) << c.line.toStdString();
    EXPECT_NEAR(r.a, c.a, 1e-18L) << c.line.toStdString();
    EXPECT_NEAR(r.b, c.b, 1e-18L) << c.line.toStdString();
    EXPECT_NEAR(r.c, c.c, 1e-18L) << c.line.toStdString();
    EXPECT_EQ(LinKomMemoLines(c.u, c.v, c.w, c.d, r).last(), c.line);
  }
  // Random bases: a·u + b·v + c·w = d as Eigen solves it.
  using M3 = Eigen::Matrix<long double, 3, 3>;
  using V3 = Eigen::Matrix<long double, 3, 1>;
  std::mt19937 gen(45);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  long double worst = 0;
  for (int trial = 0; trial < 200; ++trial) {
    TVec3 vec[4];
    for (TVec3& x : vec) x = {coordinate(gen), coordinate(gen), coordinate(gen)};
    M3 m;
    for (int j = 0; j < 3; ++j) m.col(j) << vec[j].x, vec[j].y, vec[j].z;
    const V3 expected = m.fullPivLu().solve(V3(vec[3].x, vec[3].y, vec[3].z));
    const LinKomResult r = ComputeLinKom(vec[0], vec[1], vec[2], vec[3]);
    ASSERT_TRUE(r.independent) << trial;
    const long double size = std::max<long double>(1, expected.cwiseAbs().maxCoeff());
    const long double off = std::max({std::fabs(r.a - expected(0)), std::fabs(r.b - expected(1)), std::fabs(r.c - expected(2))});
    worst = std::max(worst, off / size);
  }
  std::printf("linear combination: worst coefficient error %.3Lg against Eigen\n", worst);
  EXPECT_LE(worst, 1e-15L);
}

}  // namespace
}  // namespace zw
