// Line and plane, the three distances, distances on the sphere (the angle
// parser on both separators, the central angle against the haversine form)
// and the coordinate conversions in all three units.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/TextMeasurer.h"
#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "tests/topics/PrintedOracle.h"
#include "topics/space/CoordSystems.h"
#include "topics/space/Distances.h"
#include "topics/space/LinePlane.h"
#include "topics/space/SphereDistance.h"

namespace zw {
namespace {

class SpaceComputations : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u'.';
  }
  static int failure(const std::function<void()>& f) {
    try {
      f();
    } catch (const CalcFailure& e) {
      return e.message();
    }
    return 0;
  }
};

TEST_F(SpaceComputations, LineAndPlane) {
  const FixedWidthMeasurer font;
  {
    const LinePlaneResult r = ComputeLinePlane({0, 0, 1, 0}, {0, 0, 1}, {1, 0, 1});
    EXPECT_FALSE(r.parallel);
    EXPECT_NEAR(static_cast<double>(r.point.x), -1, 1e-18);
    EXPECT_NEAR(static_cast<double>(r.angle), 45, 1e-12);
    const QStringList expected = {"Ebene E :", QString(9, QChar(0xAF)), "  E : z = 0", "", "Gerade g :",
                                  QString(10, QChar(0xAF)), "      ->  ⎛ 0 ⎞     ⎛ 1 ⎞", "  g : x = ⎜ 0 ⎟ + r·⎜ 0 ⎟",
                                  "          ⎝ 1 ⎠     ⎝ 1 ⎠", "", "Schnittpunkt von E und g :",
                                  QString(26, QChar(0xAF)), "  S(-1|0|0)", "", "Schnittwinkel von E und g :",
                                  QString(27, QChar(0xAF)), "  α = 45°"};
    EXPECT_EQ(LinePlaneMemoLines(r, font), expected);
  }
  struct Parallel {
    TVec3 p;
    Extended d;
    QStringList tail;
  } parallels[] = {
      {{0, 0, 3}, 3, {"Ebene und Gerade sind parallel", QString(30, QChar(0xAF)), "  d(g,E) = 3"}},
      {{0, 0, -3}, -3, {"Ebene und Gerade sind parallel", QString(30, QChar(0xAF)), "  d(g,E) = -3"}},
      {{1, 2, 0}, 0, {"Die Gerade liegt in der Ebene", QString(29, QChar(0xAF))}},
  };
  for (const Parallel& c : parallels) {
    const LinePlaneResult r = ComputeLinePlane({0, 0, 1, 0}, c.p, {1, 1, 0});
    EXPECT_TRUE(r.parallel);
    EXPECT_EQ(r.d, c.d);
    EXPECT_EQ(LinePlaneMemoLines(r, font).mid(10), c.tail);
  }
  // Perpendicular, and the sign of u does not change the angle.
  EXPECT_NEAR(static_cast<double>(ComputeLinePlane({1, 2, 2, 1}, {}, {1, 2, 2}).angle), 90, 1e-12);
  EXPECT_EQ(ComputeLinePlane({1, 1, 0, 1}, {}, {1, 0, 1}).angle, ComputeLinePlane({1, 1, 0, 1}, {}, {-1, 0, -1}).angle);
  EXPECT_EQ(failure([] { ComputeLinePlane({0, 0, 0, 5}, {}, {1, 0, 0}); }), 18);
  EXPECT_EQ(failure([] { ComputeLinePlane({0, 0, 0, 0}, {}, {0, 0, 0}); }), 18);  // the plane first
  EXPECT_EQ(failure([] { ComputeLinePlane({1, 0, 0, 0}, {}, {0, 0, 0}); }), 10);
}

TEST_F(SpaceComputations, Distances) {
  const FixedWidthMeasurer font;
  const QString pp = QString(29, QChar(0xAF)), pg = QString(26, QChar(0xAF));
  EXPECT_EQ(PointPointMemoLines({"0", "0", "0"}, {"1", "2", "2"}, {0, 0, 0}, {1, 2, 2}, font),
            (QStringList{"Gegeben A(0|0|0), B(1|2|2)", "", "Entfernung zwischen A und B :", pp, "  d(A,B) = √9 = 3"}));
  // Typed as given (a term, an empty field), computed with the values.
  EXPECT_EQ(PointPointMemoLines({"", "1/3", ""}, {"", "1/3", ""}, {0, 1.0L / 3, 0}, {0, 1.0L / 3, 0}, font),
            (QStringList{"Gegeben A(|1/3|), B(|1/3|)", "", "Entfernung zwischen A und B :", pp, "  d(A,B) = √0 = 0"}));
  EXPECT_EQ(PointLineMemoLines({"1", "1", "1"}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, font),
            (QStringList{"Gegeben P(1|1|1)", "", "    ->  ⎛ 0 ⎞     ⎛ 1 ⎞", "g : x = ⎜ 0 ⎟ + s·⎜ 0 ⎟",
                         "        ⎝ 0 ⎠     ⎝ 0 ⎠", "", "Abstand zwischen P und g :", pg, "  d(P,g) = 1.4142136"}));
  // Neither the sign nor the length of v changes it.
  EXPECT_EQ(PointLineMemoLines({}, {1, 1, 1}, {0, 0, 0}, {-3, 0, 0}, font).back(), "  d(P,g) = 1.4142136");
  // Point and plane as the window reads them: each number as typed.
  struct Plane {
    std::array<const char*, 7> typed;  // P, then a, b, c, d
    const char* equation;
    const char* distance;
  } planes[] = {{{"0", "0", "5", "0", "0", "1", "2"}, "E : z = 2", "  d(P,E) = 3 / √1 = 3"},
                {{"0", "0", "-1", "0", "0", "1", "2"}, "E : z = 2", "  d(P,E) = -3 / √1 = -3"},
                {{"3", "0", "0", "2", "0", "0", "0"}, "E : x = 0", "  d(P,E) = 6 / √4 = 3"},
                // A tiny coefficient shows in the plane and in the formula.
                {{"1", "0", "0", "1E-18", "0", "0", "0"}, "E : 1E-18·x = 0", "  d(P,E) = 1E-18 / √1E-36 = 1"},
                {{"1", "0", "0", "1E-12", "0", "0", "0"}, "E : 1E-12·x = 0", "  d(P,E) = 1E-12 / √1E-24 = 1"},
                {{"2E-10", "0", "0", "1", "0", "0", "0"}, "E : x = 0", "  d(P,E) = 2E-10 / √1 = 2E-10"},
                // Cancelling terms cancel exactly.
                {{"0.1", "0.2", "0", "1", "1", "0", "0.3"}, "E : x + y = 0.3", "  d(P,E) = 0 / √2 = 0"},
                {{"100000/3", "200000/3", "0", "3", "3", "0", "3E5"}, "E : x + y = 100000", "  d(P,E) = 0 / √18 = 0"},
                // Far from the origin the distance has the digits the typed
                // places need, and the formula every digit of its numbers.
                {{"1000000000001", "0", "0", "1", "0", "0", "0"}, "E : x = 0",
                 "  d(P,E) = 1000000000001 / √1 = 1000000000001"},
                {{"0", "0", "0", "1", "1", "0", "1000000000000.000001"}, "E : x + y = 1000000000000.000001",
                 "  d(P,E) = -1000000000000.000001 / √2 = -707106781186.547525"}};
  for (const Plane& c : planes) {
    std::vector<TypedNumber> t;
    for (const char* text : c.typed) t.push_back(printed::Typed(QString::fromLatin1(text)));
    const QStringList lines =
        PointPlaneMemoLines({"a", "b", "c"}, {t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x, t[6].x}, font, t);
    EXPECT_EQ(lines, (QStringList{"Gegeben P(a|b|c)", "", QString::fromUtf8(c.equation), "",
                                  "Abstand zwischen P und E :", pg, QString::fromUtf8(c.distance)}));
  }
  // Numbers a caller knows only as floats: the formula where its numbers
  // are exactly the floats' (whole ones here), else the distance alone.
  EXPECT_EQ(PointPlaneMemoLines({}, {0, 0, 5}, {0, 0, 1, 2}, font).back(), "  d(P,E) = 3 / √1 = 3");
  EXPECT_EQ(PointPlaneMemoLines({}, {1, 0, 0}, {1e-300L, 0, 0, 0}, font)[2], "E : 1E-300·x = 0");
  EXPECT_EQ(PointPlaneMemoLines({}, {1, 0, 0}, {1e-300L, 0, 0, 0}, font).back(), "  d(P,E) = 1");
  EXPECT_EQ(failure([&] { PointLineMemoLines({}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, font); }), 10);
  EXPECT_EQ(failure([&] { PointPlaneMemoLines({}, {1, 1, 1}, {0, 0, 0, 4}, font); }), 18);
}

TEST_F(SpaceComputations, ParseAngle) {
  struct Case {
    const char16_t* text;
    std::optional<Extended> value;
  } cases[] = {
      {u"52°31'12\"N", 52.52L},
      {u"13°24'18\"E", 13.405L},
      {u"33°52'S", -(33 + 52.0L / 60)},
      {u"-0.1278", -0.1278L},
      {u"-0,1278", -0.1278L},
      {u"10°30'", 10.5L},
      {u"10,5", 10.5L},
      {u"10.5", 10.5L},
      {u" 30' ", 0.5L},
      {u"10.5°S", -10.5L},
      {u"10.5°W", -10.5L},
      {u"10°0'36\"", 10.01L},
      {u"12.5S", std::nullopt},
      {u"", std::nullopt},
      {u"°", std::nullopt},
      {u"°30'", std::nullopt},
      {u"abc", std::nullopt},
      {u"1e999", std::nullopt},
      {u"1.2.3", std::nullopt},
      {u"12x°", std::nullopt},
      {u"10\x01", std::nullopt},
      {u"1e-999", std::nullopt},  // it would read as 0
      {u"10°1e-30'", std::nullopt},
      {u"1e16", std::nullopt},
  };
  for (const char16_t sep : {u'.', u','}) {
    kernelState().RegionalDecimalSeparator = sep;
    for (const Case& c : cases) {
      const auto v = ParseAngle(c.text);
      ASSERT_EQ(v.has_value(), c.value.has_value()) << QString::fromStdU16String(c.text).toStdString();
      if (v) {
        EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(*c.value), 1e-15);
      }
    }
  }
  EXPECT_FALSE(ParseAngle(std::u16string(10000, u'9')).has_value());
  // Exactly as typed: decimals, minutes and seconds.
  EXPECT_EQ(ParseAngleExact(u"10°0'36\""), std::optional<Rational>(Rational(1001, 100)));
  EXPECT_EQ(ParseAngleExact(u"33°52'S"), std::optional<Rational>(Rational(-2032, 60)));
  EXPECT_EQ(ParseAngleExact(u"-0,1278"), std::optional<Rational>(Rational(-1278, 10000)));
  EXPECT_EQ(ParseAngleExact(u"1.5e-3"), std::optional<Rational>(Rational(15, 10000)));
}

// The central angle against the haversine form in 300-digit floats, from
// the degrees as typed: every printed number (the angle in radians and in
// degrees, the distance, the position vectors) is the true value rounded at
// its last shown digit, with eight digits; equal points give exactly 0,
// antipodal ones π, and near-equal points keep every digit the memo shows.
TEST_F(SpaceComputations, CentralAnglePrintsTheTrueValueRounded) {
  using printed::Huge;
  struct Case {
    const char16_t *lat1, *lon1, *lat2, *lon2;
  } cases[] = {{u"52.52", u"13.405", u"48.8566", u"2.3522"},
               {u"0", u"0", u"0", u"180"},
               {u"90", u"0", u"-90", u"0"},
               {u"45", u"45", u"-45", u"-135"},
               {u"-33", u"151", u"33", u"-29"},
               {u"10", u"10", u"10", u"10"},
               {u"-89.5", u"179.75", u"-89.5", u"179.75"},
               {u"10", u"10", u"10.0000001", u"10"},
               {u"10", u"10", u"10", u"10.000000001"},
               {u"52.52", u"13.405", u"52.52000001", u"13.40500002"},
               {u"89.9999999", u"0", u"90", u"45"},
               {u"0", u"0", u"1e-7", u"180"},
               {u"-0.00001", u"-179.99999", u"0.00001", u"179.99999"},
               {u"0", u"179.9999999", u"0", u"-179.9999999"},
               {u"10", u"370", u"10", u"10.00000001"},
               {u"30", u"0", u"30", u"90"},
               {u"0", u"0", u"0", u"1e-15"},
               {u"12°34'56.789\"N", u"98°7'6\"W", u"12°34'56.79\"S", u"81°52'54\"E"}};
  const Huge pi = printed::Pi300();
  const Huge R = 6371;
  TypedNumber radius;
  std::int32_t ok = 0;
  ReadValueExact(u"6371", radius, u'p', ok);
  printed::Worst worst;
  kernelState().RegionalDecimalSeparator = u',';
  for (const Case& c : cases) {
    const SpherePoint p1{"A", *ParseAngleExact(c.lat1), *ParseAngleExact(c.lon1)};
    const SpherePoint p2{"B", *ParseAngleExact(c.lat2), *ParseAngleExact(c.lon2)};
    const auto r = ComputeSphereDistance(radius, p1, p2);
    const Huge f1 = printed::H(p1.latitude) * pi / 180, f2 = printed::H(p2.latitude) * pi / 180;
    const Huge l1 = printed::H(p1.longitude) * pi / 180, l2 = printed::H(p2.longitude) * pi / 180;
    const Huge sf = sin((f2 - f1) / 2), sl = sin((l2 - l1) / 2);
    const Huge h = std::min(Huge(1), Huge(sf * sf + cos(f1) * cos(f2) * sl * sl));
    const Huge omega = 2 * atan2(sqrt(h), sqrt(1 - h));
    const std::string name = QString::fromStdU16String(std::u16string(c.lat1) + u"/" + c.lon1 + u" " + c.lat2 + u"/" +
                                                        c.lon2)
                                 .toStdString();
    if (p1.latitude == p2.latitude && p1.longitude == p2.longitude) {
      EXPECT_EQ(r.angle.exact(), std::optional<Rational>(Rational(0))) << name;
      EXPECT_EQ(r.distance.exact(), std::optional<Rational>(Rational(0))) << name;
      continue;
    }
    const auto text = [](const BoundedReal& v) { return QString::fromStdU16String(FormatReal(8, v)); };
    printed::ExpectTrue(text(r.angle), omega, 8, worst, name + " angle");
    printed::ExpectTrue(text(r.angleDegrees), omega * 180 / pi, 8, worst, name + " degrees");
    printed::ExpectTrue(text(r.distance), omega * R, 8, worst, name + " distance");
    const Huge a[3] = {R * cos(f1) * cos(l1), R * cos(f1) * sin(l1), R * sin(f1)};
    const BoundedReal* shown[3] = {&r.a.x, &r.a.y, &r.a.z};
    for (int k = 0; k < 3; ++k) {
      // A coordinate below the shown magnitude prints 0.
      if (abs(a[k]) < Huge("1e-18")) continue;
      printed::ExpectTrue(text(*shown[k]), a[k], 8, worst, name + " a" + std::to_string(k));
    }
  }
  worst.print("sphere distances: printed numbers off the true ones, in units of their last digit");
  kernelState().RegionalDecimalSeparator = u'.';
  // The window's case: both points at 10°/10° show 0 and 0.
  const SpherePoint p{"A", Rational(10), Rational(10)};
  const QStringList equal =
      SphereDistanceMemoLines(radius, p, p, ComputeSphereDistance(radius, p, p), FixedWidthMeasurer());
  EXPECT_EQ(equal[34], QString::fromUtf8("     = 0 [rad] = 0°"));
  EXPECT_EQ(equal[38], QString::fromUtf8("   d = r · α [rad] = 0"));
  const SpherePoint berlin{"A", *ParseAngleExact(u"52.52"), *ParseAngleExact(u"13.405")};
  const auto berlinParis =
      ComputeSphereDistance(radius, berlin, {"B", *ParseAngleExact(u"48.8566"), *ParseAngleExact(u"2.3522")});
  // Antipodal points: exactly half a turn.
  TypedNumber one;
  ReadValueExact(u"1", one, u'p', ok);
  const auto antipodal = ComputeSphereDistance(one, {"A", Rational(0), Rational(0)}, {"B", Rational(0), Rational(180)});
  EXPECT_EQ(antipodal.angleDegrees.exact(), std::optional<Rational>(Rational(180)));
  EXPECT_EQ(FormatReal(8, antipodal.angle), u"3.1415927");
  const QStringList lines = SphereDistanceMemoLines(
      radius, {"1. Punkt : ", berlin.latitude, berlin.longitude},
      {"B: ", *ParseAngleExact(u"-33.8667"), *ParseAngleExact(u"-0.1278")}, berlinParis, FixedWidthMeasurer());
  ASSERT_EQ(lines.size(), 39);
  // Names right-aligned to the longer one; decimal points; no minus in the dms line.
  EXPECT_EQ(lines[6], "1. Punkt : 52.52, 13.405");
  EXPECT_EQ(lines[7], "        B: -33.8667, -0.1278");
  EXPECT_EQ(lines[12], "        B: 33°52'0.12\"S, 0°7'40.08\"W");
  EXPECT_EQ(lines[11], "1. Punkt : 52°31'12\"N, 13°24'18\"E");
  EXPECT_EQ(lines[17], "        B: (6371|-0.1278°|-33.8667°)");
  EXPECT_EQ(lines[34], "     = 0.13772772 [rad] = 7.8912173°");
  EXPECT_EQ(lines[38], "   d = r · α [rad] = 877.46333");
  // With "," as the separator the decimal and dms lines keep their points.
  kernelState().RegionalDecimalSeparator = u',';
  const QStringList comma = SphereDistanceMemoLines(radius, {"A", berlin.latitude, berlin.longitude},
                                                    {"B", Rational(1), Rational(2)}, berlinParis, FixedWidthMeasurer());
  EXPECT_EQ(comma[6], "A52.52, 13.405");
  EXPECT_EQ(comma[1 + 0], QString(16, QChar(0xAF)));
  EXPECT_EQ(comma[2], "   r = 6371");
}

TEST_F(SpaceComputations, CoordinateConversions) {
  struct Case {
    int mode;
    TVec3 p;
    std::array<Extended, 3> spherical, cylindrical;
  } cases[] = {
      {0, {1, 1, 0}, {std::sqrt(2.0L), 45, 0}, {std::sqrt(2.0L), 45, 0}},
      {0, {1, 0, -1}, {std::sqrt(2.0L), 0, 315}, {1, 0, -1}},
      {0, {0, 0, -2}, {2, 0, 270}, {0, 0, -2}},  // the south pole: a radius, not −2
      {0, {0, 0, 0}, {0, 0, 90}, {0, 0, 0}},
      {1, {0, -1, 0}, {1, 3 * std::numbers::pi_v<long double> / 2, 0}, {1, 3 * std::numbers::pi_v<long double> / 2, 0}},
      {2, {-1, 0, 1}, {std::sqrt(2.0L), 200, 50}, {1, 200, 1}},
      {2, {0, 0, 3}, {3, 0, 100}, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    kernelState().AngleMode = c.mode;
    const auto s = FromCartesian(CoordSystem::Spherical, c.p);
    const auto z = FromCartesian(CoordSystem::Cylindrical, c.p);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(static_cast<double>(s[i]), static_cast<double>(c.spherical[i]), 1e-15) << c.mode << " " << i;
      EXPECT_NEAR(static_cast<double>(z[i]), static_cast<double>(c.cylindrical[i]), 1e-15) << c.mode << " " << i;
    }
    // Back again.
    for (CoordSystem sys : {CoordSystem::Spherical, CoordSystem::Cylindrical}) {
      const TVec3 b = ToCartesian(sys, FromCartesian(sys, c.p));
      EXPECT_NEAR(static_cast<double>(b.x), static_cast<double>(c.p.x), 1e-15);
      EXPECT_NEAR(static_cast<double>(b.y), static_cast<double>(c.p.y), 1e-15);
      EXPECT_NEAR(static_cast<double>(b.z), static_cast<double>(c.p.z), 1e-15);
    }
  }
  kernelState().AngleMode = 0;
  const FixedWidthMeasurer even(10);
  EXPECT_EQ(CoordBlockLines({1, 1, 0}, even),
            (QStringList{"", "  kartesisch     polar           zylinderisch   ",
                         "   x = 1         r = 1.41421      ρ = 1.41421   ",
                         "   y = 1         φ = 45°          φ = 45°       ",
                         "   z = 0         θ = 0°           z = 0         "}));
  kernelState().AngleMode = 2;
  // On the z axis below the origin: the radius is a length, θ three
  // quarters of a turn (the south pole).
  EXPECT_EQ(CoordBlockLines({0, 0, -2}, even)[2].simplified(), "x = 0 r = 2 ρ = 0");
  EXPECT_EQ(CoordBlockLines({0, 0, -2}, even)[4].simplified(), "z = -2 θ = 300gon z = -2");
}

// In a proportional font the block's columns are padded by measured width:
// the " = " of a column stand at one x in its three lines, and its head
// stands as far left of them in every column, whatever the widths of the
// names and numbers before them (up to the padding's step: a blank of 4
// pixels, a thin space of 2, so 1 pixel).
TEST_F(SpaceComputations, CoordinateBlockLinesUpByPixels) {
  kernelState().AngleMode = 0;
  const FixedWidthMeasurer font(9, {{u' ', 4}, {u'\u2009', 2}, {u'1', 5}, {u'-', 4}, {u'.', 3}, {u'r', 5},
                                    {u'x', 8}, {u'\u03C6', 11}, {u'\u03B8', 8}, {u'\u03C1', 9}, {u'z', 7}});
  const QStringList lines = CoordBlockLines({1, -11.5L, 0.25L}, font);
  ASSERT_EQ(lines.size(), 5);
  const auto x = [&](const QString& line, qsizetype at) { return font.textWidth(line.left(at).toStdU16String()); };
  const auto equalsAt = [&](const QString& line, int k) {
    qsizetype at = -1;
    for (int i = 0; i <= k; ++i) at = line.indexOf(QStringLiteral(" = "), at + 1);
    return x(line, at);
  };
  const QString heads[3] = {QStringLiteral("kartesisch"), QStringLiteral("polar"), QStringLiteral("zylinderisch")};
  const int leads[3] = {3, 2, 3};
  const int widestNames[3] = {8, 11, 9};  // x, φ, ρ
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const int at = equalsAt(lines[2], k);
    EXPECT_NEAR(equalsAt(lines[3], k), at, 1);
    EXPECT_NEAR(equalsAt(lines[4], k), at, 1);
    // Column start + two blanks = the head; column start + lead + widest name = " = ".
    const int headAt = x(lines[1], lines[1].indexOf(heads[k]));
    EXPECT_NEAR(at - headAt, 4 * leads[k] + widestNames[k] - 4 * 2, 2);
  }
}

}  // namespace
}  // namespace zw
