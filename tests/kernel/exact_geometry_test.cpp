// Verdicts of the geometry from numbers as typed: a figure typed exactly is
// decided exactly, however few digits separate it from the degenerate
// case; the same figure read as floats is decided within what reading may
// have rounded. The oracles are rational formulas written here.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/KernelState.h"

using namespace zw;

namespace {

using Big = boost::multiprecision::cpp_bin_float_100;

// The exact value of a decimal text ("-1000000000.000000001").
Rational Dec(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  std::string digits = negative ? text.substr(1) : text;
  const std::size_t dot = digits.find('.');
  int decimals = 0;
  if (dot != std::string::npos) {
    decimals = int(digits.size() - dot - 1);
    digits.erase(dot, 1);
  }
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  Rational v(BigInteger(digits), boost::multiprecision::pow(BigInteger(10), unsigned(decimals)));
  return negative ? Rational(-v) : v;
}

QVec2 V2(const char* x, const char* y) { return {Dec(x), Dec(y)}; }
QVec3 V3(const char* x, const char* y, const char* z) { return {Dec(x), Dec(y), Dec(z)}; }

Big InBig(const Rational& q) { return Big(numerator(q).str()) / Big(denominator(q).str()); }

// The two readings of a figure: its verdict from the typed values and from
// the floats they round to.
struct Verdicts {
  int exactly, rounded;
};

}  // namespace

// Each figure lies one unit of its 16th to 18th digit from a degenerate
// one, or exactly on it: the typed values decide it, where the floats they
// round to cannot tell it from the degenerate one.
TEST(ExactGeometry, NearlyDegenerateFiguresAsTyped) {
  auto circles = [](const char* m2x, Exactness typed) {
    TVec2 S1, S2;
    int sign = 7;
    TDrei line;
    const QVec2 m1 = V2("0", "0"), m2 = V2(m2x, "0");
    const Rational r1 = Dec("0.1"), r2 = Dec("0.2");
    if (typed == Exactness::Exact)
      IntersectCircles2(m1, r1, m2, r2, typed, S1, S2, sign, line);
    else
      IntersectCircles2(NearestExtended(m1), NearestExtended(r1), NearestExtended(m2), NearestExtended(r2), S1, S2,
                        sign, line);
    return sign;
  };
  auto tangent = [](const char* c, Exactness typed) {
    TVec2 S1, S2;
    Extended D = 0;
    const QLine2 g{0, 1, Dec(c)};
    const QVec2 m = V2("0.1", "0.2");
    const Rational r = Dec("0.3");
    IntersectLineCircle(typed == Exactness::Exact ? m : ExactOf(NearestExtended(m)),
                        typed == Exactness::Exact ? r : ExactOf(NearestExtended(r)),
                        typed == Exactness::Exact ? g : QLine2{0, 1, ExactOf(NearestExtended(g.c))}, typed, S1, S2, D);
    return D > 0 ? 1 : D < 0 ? -1 : 0;
  };
  // Each typed value as the floats read it.
  auto floats = [](const QVec2& p) { return ExactOf(NearestExtended(p)); };
  auto collinear = [&](const char* y3, Exactness typed) {
    QVec2 a = V2("0.1", "0.1"), b = V2("0.2", "0.2"), c = V2("0.3", y3);
    if (typed == Exactness::Rounded) a = floats(a), b = floats(b), c = floats(c);
    return int(PointsCollinear(a, b, c, typed));
  };
  auto halfTurn = [](const char* gamma, Exactness typed) {
    Rational w[3] = {Dec("60"), Dec("60"), Dec(gamma)};
    if (typed == Exactness::Rounded)
      for (Rational& x : w) x = ExactOf(NearestExtended(x));
    return int(AnglesFillHalfTurn(w[0], w[1], w[2], typed));
  };
  auto spheres = [](const char* m2x, Exactness typed) {
    TVec3 c;
    Extended r = -1;
    TVec4 plane;
    QVec3 m1 = V3("1000000000", "1000000000", "1000000000"), m2 = V3(m2x, "1000000000", "1000000000");
    Rational r1 = Dec("0.0000005"), r2 = Dec("0.0000005");
    if (typed == Exactness::Rounded) {
      m2 = ExactOf(NearestExtended(m2));
      r1 = r2 = ExactOf(NearestExtended(r1));
    }
    if (!IntersectSpheres3(m1, r1, m2, r2, typed, c, r, plane)) return -1;
    return r == 0 ? 0 : 1;
  };
  auto lines3 = [](const char* vy, Exactness typed) {
    QVec3 v = V3("1", vy, "0");
    if (typed == Exactness::Rounded) v = ExactOf(NearestExtended(v));
    return int(MeasureTwoLines3(V3("0", "0", "0"), V3("1", "0", "0"), V3("0", "-1", "0"), v, typed).relation);
  };
  auto planes = [](const char* z2, Exactness typed) {
    QPlane e2{1, 1, Dec(z2), 1};
    if (typed == Exactness::Rounded) e2.z = ExactOf(NearestExtended(e2.z));
    return int(MeetPlanes3(QPlane{1, 1, 1, 1}, e2, typed).parallel);
  };
  auto linePlane = [](const char* uz, Exactness typed) {
    QVec3 u = V3("1", "1", uz);
    if (typed == Exactness::Rounded) u = ExactOf(NearestExtended(u));
    return int(MeetLinePlane3(V3("0", "0", "5"), u, QPlane{1, 1, Dec("2"), 0}, typed).parallel);
  };
  struct Case {
    const char* what;
    std::function<int(const char*, Exactness)> verdict;
    const char* value;
    int exactly;
  };
  const int lineIntersecting = int(LinePair::Intersecting), lineParallel = int(LinePair::Parallel);
  const Case cases[] = {
      {"circles touching", circles, "0.3", 0},
      {"circles 1e-17 apart", circles, "0.30000000000000001", -1},
      {"circles overlapping by 1e-17", circles, "0.29999999999999999", 1},
      {"tangent line", tangent, "0.5", 0},
      {"line 1e-17 outside", tangent, "0.50000000000000001", -1},
      {"line 1e-17 inside", tangent, "0.49999999999999999", 1},
      {"collinear decimals", collinear, "0.3", 1},
      {"sliver 1e-17 high", collinear, "0.30000000000000001", 0},
      {"angles of a half turn", halfTurn, "60", 1},
      {"angles 1e-15 short of a half turn", halfTurn, "59.999999999999999", 0},
      {"spheres touching at 1e9", spheres, "1000000000.000001", 0},
      {"spheres 1e-9 apart at 1e9", spheres, "1000000000.000001001", -1},
      {"directions 1e-12 apart meet", lines3, "0.000000000001", lineIntersecting},
      {"directions 1e-19 apart meet", lines3, "0.0000000000000000001", lineIntersecting},
      {"parallel directions", lines3, "0", lineParallel},
      {"planes 1e-17 from parallel", planes, "1.00000000000000001", 0},
      {"parallel planes", planes, "1", 1},
      {"line 1e-18 from parallel to a plane", linePlane, "-0.999999999999999999", 0},
      {"line parallel to a plane", linePlane, "-1", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.verdict(c.value, Exactness::Exact), c.exactly) << c.what;
    // The floats stay within reading noise of the degenerate case there, as
    // documented: the typed values are what decides.
    std::printf("%-40s typed %d, as floats %d\n", c.what, c.verdict(c.value, Exactness::Exact),
                c.verdict(c.value, Exactness::Rounded));
  }
  // Directions 1e-12 apart: the lines meet 10^12 away, where the exact
  // point is.
  const TwoLines3 l = MeasureTwoLines3(V3("0", "0", "0"), V3("1", "0", "0"), V3("0", "-1", "0"),
                                       V3("1", "0.000000000001", "0"), Exactness::Exact);
  EXPECT_EQ(l.f1.x, 1e12L);
  EXPECT_EQ(l.f1.y, 0);
  EXPECT_EQ(l.d, 0);
}

// Property: figures made degenerate exactly from typed decimals of 16 to 18
// significant digits at offsets up to 10^9, each also moved by one unit of
// its last digit either way: the typed values decide every one as its
// exact construction says (fixed seed; the count of wrong verdicts is
// printed and must be 0).
TEST(ExactGeometry, NoFalseVerdictNearDegenerate) {
  std::mt19937_64 rng(20261212);
  // A decimal of `digits` significant digits about `scale` (a power of ten),
  // and the unit of its last digit.
  auto decimal = [&rng](int digits, int scaleExp, Rational& unit) {
    std::string m;
    for (int i = 0; i < digits; ++i) m += char('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    const int last = scaleExp - digits + 1;  // the place of the last digit
    unit = last >= 0 ? Rational(boost::multiprecision::pow(BigInteger(10), unsigned(last)))
                     : Rational(1, boost::multiprecision::pow(BigInteger(10), unsigned(-last)));
    return Rational(BigInteger(m)) * unit;
  };
  int wrong = 0, cases = 0;
  Rational closest = 1;
  auto check = [&](bool ok, const Rational& separation, const std::string& what) {
    ++cases;
    if (!ok) {
      ++wrong;
      ADD_FAILURE() << what;
    }
    if (separation > 0 && separation < closest) closest = separation;
  };
  for (int round = 0; round < 300; ++round) {
    const int digits = 16 + int(rng() % 3), scale = int(rng() % 10);
    Rational unit, u2;
    const Rational mx = decimal(digits, scale, unit), my = decimal(digits, scale, u2);
    Rational ru, ru2;
    const Rational r1 = decimal(digits, 0, ru), r2 = decimal(digits, 0, ru2);
    const int shift = int(rng() % 3) - 1;  // −1, 0, +1 units of the last digit
    const Rational step = unit * shift;
    // Circles touching from outside: M2 = M1 + (r1 + r2)·(3/5, 4/5), moved.
    {
      const QVec2 m1{mx, my}, m2{mx + (r1 + r2) * Rational(3, 5) + step, my + (r1 + r2) * Rational(4, 5)};
      TVec2 S1, S2;
      int sign = 7;
      TDrei line;
      IntersectCircles2(m1, r1, m2, r2, Exactness::Exact, S1, S2, sign, line);
      const Rational dx = m2.x - m1.x, dy = m2.y - m1.y, outer = (r1 + r2) * (r1 + r2) - dx * dx - dy * dy;
      const int truth = outer > 0 ? 1 : outer < 0 ? -1 : 0;
      check(sign == truth, step < 0 ? Rational(-step) : step, "circles, shift " + std::to_string(shift));
    }
    // Spheres touching from outside along (2/3, 1/3, 2/3).
    {
      const QVec3 m1{mx, my, mx}, m2{mx + (r1 + r2) * Rational(2, 3), my + (r1 + r2) * Rational(1, 3),
                                     mx + (r1 + r2) * Rational(2, 3) + step};
      TVec3 c;
      Extended r = -1;
      TVec4 plane;
      const bool meet = IntersectSpheres3(m1, r1, m2, r2, Exactness::Exact, c, r, plane);
      const Rational dx = m2.x - m1.x, dy = m2.y - m1.y, dz = m2.z - m1.z;
      const Rational outer = (r1 + r2) * (r1 + r2) - dx * dx - dy * dy - dz * dz;
      const int verdict = !meet ? -1 : r == 0 ? 0 : 1;
      check(verdict == (outer > 0 ? 1 : outer < 0 ? -1 : 0), step < 0 ? Rational(-step) : step, "spheres");
    }
    // Three points on a line through M with direction (r1, r2), the last
    // one moved across it.
    {
      const QVec2 a{mx, my}, b{mx + r1, my + r2}, c{mx + 3 * r1, my + 3 * r2 + step};
      check(PointsCollinear(a, b, c, Exactness::Exact) == (shift == 0), unit, "collinear");
    }
    // Two lines of space through M: directions (r1, r2, 1) and that turned
    // by one unit; they meet at M, whatever the angle.
    {
      const QVec3 p{mx, my, 0}, u{r1, r2, 1}, v{r1 + step, r2, 1};
      const QVec3 q{mx - 2 * v.x, my - 2 * v.y, -2 * v.z};
      const LinePair rel = MeasureTwoLines3(p, u, q, v, Exactness::Exact).relation;
      check(rel == (shift == 0 ? LinePair::Identical : LinePair::Intersecting), unit, "lines in space");
    }
    // Two planes: normals (r1, r2, 1) and that moved by one unit.
    {
      const QPlane e1{r1, r2, 1, mx}, e2{r1, r2 + step, 1, my};
      check(MeetPlanes3(e1, e2, Exactness::Exact).parallel == (shift == 0), unit, "planes");
    }
  }
  std::printf("near-degenerate figures: %d wrong verdicts of %d, closest separation %s\n", wrong, cases,
              InBig(closest).str(3, std::ios_base::scientific).c_str());
  EXPECT_EQ(wrong, 0);
}

// Small angles between planes, lines and directions keep every digit: the
// angle is atan2 of the exact cross and dot products.
TEST(ExactGeometry, SmallAnglesKeepTheirDigits) {
  const Big pi = boost::math::constants::pi<Big>();
  // x + y + z = 1 against x + y + 1,0000001·z = 1.
  const TwoPlanes3 planes = MeetPlanes3({1, 1, 1, 1}, {1, 1, Dec("1.0000001"), 1}, Exactness::Exact);
  const Big cross = sqrt(Big(2) * Big("1e-14")), dot = Big(3) + Big("1e-7");
  const Big exact = atan2(cross, dot) * 180 / pi;
  EXPECT_LE(abs((Big(planes.angle) - exact) / exact), Big("1e-18"));
  double worst = 0;
  for (int e = 3; e <= 15; ++e) {
    // Directions (1, 0, 0) and (1, 10^-e, 0).
    const Rational t(1, boost::multiprecision::pow(BigInteger(10), unsigned(e)));
    const Extended a = AngleBetween3(QVec3{1, 0, 0}, QVec3{1, t, 0});
    const Big truth = atan(InBig(t)) * 180 / pi;
    worst = std::max(worst, (abs(Big(a) - truth) / truth).convert_to<double>());
  }
  std::printf("small angles 1e-3 .. 1e-15 rad: worst relative error %.3g\n", worst);
  EXPECT_LE(worst, 1e-18);
}

// A length from its exact square: the radicand with all its digits where it
// has at most 18, never 0 when it is not (points 10^-15 apart read √0).
TEST(ExactGeometry, LengthTextsShowTheirRadicand) {
  kernelState().reset();
  kernelState().RegionalDecimalSeparator = u',';
  struct Case {
    Rational square;
    bool always;
    const char16_t* text;
  } cases[] = {
      {2, false, u"\u221A2 = 1,4142136"},
      {Dec("2.25"), false, u"\u221A2,25 = 1,5"},
      {4, false, u"2"},
      {Dec("2.001"), false, u"1,4145671"},  // 100·q is not whole
      {Dec("0.000000000000000000000000000002"), true, u"\u221A2E-30 = 1,4142136E-15"},
      {Dec("1000000002"), true, u"\u221A1000000002 = 31622,777"},
      // The radicand with all its digits, or no root form: its root is the
      // length shown.
      {Dec("1000000000002000000000002"), true, u"\u221A1000000000002000000000002 = 1E12"},
      {Dec("0.0000000000000000000000000000000000000000000000000000000000002"), true,
       u"\u221A2E-61 = 4,472136E-31"},
      {Rational(1, 3), true, u"0,57735027"},
      {Rational(1, 9), false, u"0,33333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLength(c.square, 8, c.always), c.text);
  // The place is 10^-k rounded once, as the compiler rounds a literal;
  // 1/powl(10, k) rounds twice and is an ulp off at k = 30 and 41 on some
  // processors.
  const struct {
    const char* typed;
    Extended unit;
  } units[] = {
      {"1000000000.25", 0.01L},
      {"2000000001", 1},
      {"0.0000000000000000000000001", 1e-25L},
      {"1.0000000000000000000000003", 1e-25L},
      {"-0.000000000000000000000000000025", 1e-30L},
      {"7.000000000000000000000000000000000000001", 1e-39L},
      {"0.0000000000000000000000000000000000000001", 1e-40L},
      {"0.00000000000000000000000000000000000000005", 1e-41L},
  };
  for (const auto& u : units) EXPECT_EQ(TypedUnit(Dec(u.typed)), u.unit) << u.typed;
  EXPECT_EQ(TypedUnit(Rational(1, 3)), 0);
  EXPECT_EQ(TypedUnit(0), 0);
  kernelState().reset();
}

Rational PowerOfTenQ(int k) {
  const BigInteger p = boost::multiprecision::pow(BigInteger(10), unsigned(k < 0 ? -k : k));
  return k >= 0 ? Rational(p) : Rational(BigInteger(1), p);
}

// The exact value and the place of the last digit of a printed number
// ("1000000000001", "0,35355339", "1,4142136E-15").
struct PrintedLength {
  Rational value, unit;
};
PrintedLength PrintedNumber(const std::u16string& text) {
  std::string s;
  for (char16_t c : text) s += c == u',' ? '.' : char(c);
  int exponent = 0;
  if (const std::size_t e = s.find('E'); e != std::string::npos) {
    exponent = std::stoi(s.substr(e + 1));
    s.erase(e);
  }
  const std::size_t dot = s.find('.');
  const int decimals = dot == std::string::npos ? 0 : int(s.size() - dot - 1);
  return {Dec(s) * PowerOfTenQ(exponent), PowerOfTenQ(exponent - decimals)};
}

// Lengths far from the origin: the square with every digit, and the root
// rounded once at a place no coarser than the figure was typed to (with
// eight digits at least, eighteen at most): (v − u/2)² ≤ q ≤ (v + u/2)²
// for the printed v and its last place u, checked exactly.
TEST(ExactGeometry, LengthsShowTheDigitsTheTypedPlacesNeed) {
  kernelState().reset();
  kernelState().RegionalDecimalSeparator = u',';
  struct Case {
    const char* square;
    const char* place;  // what the figure was typed to
    const char16_t* text;  // where given: the whole text
  } cases[] = {
      // d(A,B) for A(0|0|0), B(1000000000001|1|0): not √1E24 = 1E12.
      {"1000000000002000000000002", "1", u"\u221A1000000000002000000000002 = 1000000000001"},
      {"999999999999000000000000.25", "0.1", u"\u221A999999999999000000000000,25 = 999999999999,5"},
      {"2", "1", u"\u221A2 = 1,4142136"},
      {"2000000000000000000000000000000000001", "1", nullptr},  // eighteen digits at most
      {"123456789012345678901234.5678", "0.0001", nullptr},
      {"0.000000000000000000000000000002", "0.000000000000001", u"\u221A2E-30 = 1,4142136E-15"},
      {"3.0000000000000000000000000001", "0.00000000000001", nullptr},
  };
  for (const Case& c : cases) {
    const Rational q = Dec(c.square), place = Dec(c.place);
    FigureScale scale(8);
    scale.resolve(NearestExtended(place));
    const std::u16string text = FormatLength(scale, q, true);
    const std::string what = std::string(c.square) + " at " + c.place;
    if (c.text) {
      EXPECT_EQ(text, c.text) << what;
    }
    const std::size_t is = text.find(u" = ");
    ASSERT_NE(is, std::u16string::npos) << what;
    EXPECT_EQ(PrintedNumber(text.substr(1, is - 1)).value, q) << what;
    const PrintedLength root = PrintedNumber(text.substr(is + 3));
    const Rational lo = root.value - root.unit / 2, hi = root.value + root.unit / 2;
    EXPECT_TRUE(lo * lo <= q && q <= hi * hi) << what;
    if (root.value * root.value == q) continue;  // exact: its own digits
    // The place typed to, unless eighteen digits cannot reach it; never
    // fewer than eight digits.
    const int digits = int(numerator(Rational(root.value / root.unit)).str().size());
    EXPECT_TRUE(root.unit <= place || digits == 18) << what;
    EXPECT_GE(digits, 8) << what;
    EXPECT_LE(digits, 18) << what;
  }
  // The signed distance of a point from a plane: the formula where its
  // numbers show whole, the distance at the figure's digits.
  FigureScale scale(8);
  scale.resolve(1);
  PointPlaneDistance d;
  d.numerator = Dec("-1000000000001");
  d.normalSquare = 1;
  EXPECT_EQ(FormatPointPlaneDistance(scale, d), u"-1000000000001 / \u221A1 = -1000000000001");
  EXPECT_EQ(FormatPointPlaneDistance(scale, d, false), u"-1000000000001");
  d.numerator = Rational(1, 3);
  EXPECT_EQ(FormatPointPlaneDistance(FigureScale(8), d), u"0,33333333");
  kernelState().reset();
}

// The exact normal form arranges the signs as the float one does: all
// turned where two or more are negative, a single coefficient left made 1
// (the direction of A(1|2|3), B(1|2|7) is (0, 0, 1), not (0, 0, −1)).
TEST(ExactGeometry, NormalFormsArrangeTheSignsAsTheFloatOne) {
  const Rational cases[][3] = {
      {0, 0, -4},  {-3, 0, 0},  {0, -2, 0},  {0, 0, 7},   {1, -2, -3}, {-1, 2, 3},           {0, -1, 1},
      {0, 1, -1},  {-2, -4, 6}, {-5, 0, -10}, {6, -9, 0}, {-6, 9, 0},  {Rational(-1, 2), 0, 0}, {0, 0, 0},
      {Rational(-1, 2), Rational(-1, 4), Rational(3, 8)},
  };
  for (const auto& c : cases) {
    Rational a = c[0], b = c[1], z = c[2];
    NormalizeCoefs3(a, b, z);
    Extended fa = NearestExtended(c[0]), fb = NearestExtended(c[1]), fz = NearestExtended(c[2]);
    NormalizeCoefs3(fa, fb, fz);
    const std::string what = c[0].str() + " " + c[1].str() + " " + c[2].str();
    EXPECT_EQ(a, ExactOf(fa)) << what;
    EXPECT_EQ(b, ExactOf(fb)) << what;
    EXPECT_EQ(z, ExactOf(fz)) << what;
    // Along the given direction (either way), whole, without a common divisor.
    EXPECT_TRUE(a * c[1] == b * c[0] && b * c[2] == z * c[1] && a * c[2] == z * c[0]) << what;
    EXPECT_TRUE(denominator(a) == 1 && denominator(b) == 1 && denominator(z) == 1) << what;
    if (a != 0 || b != 0 || z != 0) {
      using boost::multiprecision::gcd;
      EXPECT_EQ(gcd(gcd(numerator(a), numerator(b)), numerator(z)), 1) << what;
    }
  }
}

// A figure is taken exactly while its numbers' common denominator stays
// within ExactFigureBits; beyond, as floats (checked by the flag, not by
// time: the exact path would take seconds there).
TEST(ExactGeometry, FiguresBeyondTheBudgetAreTakenAsFloats) {
  auto typed = [](const Rational& q) { return TypedNumber{NearestExtended(q), q}; };
  const BigInteger big3 = boost::multiprecision::pow(BigInteger(3), 2500), big5 = boost::multiprecision::pow(BigInteger(5), 1700);
  const Rational a = 1 + Rational(BigInteger(1), big3), b = 2 + Rational(BigInteger(1), big3);
  const Rational c = 1 + Rational(BigInteger(1), big5);
  EXPECT_EQ(FigureValuesOf({typed(a), typed(b)}, {1, 2}).typed, Exactness::Exact);  // one denominator of 3,963 bits
  const FigureValues past = FigureValuesOf({typed(a), typed(c)}, {1, 1});
  EXPECT_EQ(past.typed, Exactness::Rounded);
  EXPECT_EQ(past[1], ExactOf(NearestExtended(c)));
  EXPECT_EQ(FigureValuesOf({typed(Dec("0.1")), TypedNumber{2, std::nullopt}}, {0.1L, 2}).typed, Exactness::Rounded);
  EXPECT_EQ(FigureValuesOf({}, {0.1L}).typed, Exactness::Rounded);
}

// Polygons: whether the corners lie on one circle and the sides touch one,
// decided exactly, also where the distances are square roots of several
// classes (a kite of sides 5 and √41) and where one corner lies 10^-20 off;
// from rounded values never for more than three corners. The tangential
// pentagon has the incircle x² + y² = 2, its sides tangent at rational
// points, so its corners are rational and its sides multiples of √2.
TEST(ExactGeometry, PolygonsOnACircleAndAboutOne) {
  auto q = [](long long n, long long d = 1) { return Rational(n, d); };
  const Rational tiny(BigInteger(1), boost::multiprecision::pow(BigInteger(10), 20));
  struct Case {
    const char* what;
    std::vector<QVec2> p;
    bool onCircle, aboutCircle;
  };
  const std::vector<QVec2> pentagon = {{q(0), q(2)}, {q(-3, 2), q(1, 2)}, {q(-4, 3), q(-2, 3)}, {q(1), q(-3)},
                                       {q(3, 2), q(1, 2)}};
  std::vector<QVec2> pentagonOff = pentagon;
  pentagonOff[3].x += tiny;
  const Case cases[] = {
      {"square", {{q(0), q(0)}, {q(4), q(0)}, {q(4), q(4)}, {q(0), q(4)}}, true, true},
      {"square clockwise", {{q(0), q(0)}, {q(0), q(4)}, {q(4), q(4)}, {q(4), q(0)}}, true, true},
      {"rectangle", {{q(0), q(0)}, {q(4), q(0)}, {q(4), q(2)}, {q(0), q(2)}}, true, false},
      {"kite", {{q(0), q(0)}, {q(3), q(-4)}, {q(8), q(0)}, {q(3), q(4)}}, false, true},
      {"tangential pentagon", pentagon, false, true},
      {"pentagon one corner 1E-20 off", pentagonOff, false, false},
      {"square one corner 1E-20 off", {{q(0), q(0)}, {q(4), q(0)}, {q(4), q(4)}, {tiny, q(4)}}, false, false},
      {"triangle", {{q(0), q(0)}, {q(1), q(0)}, {tiny, tiny}}, true, true},
      {"triangle on a line", {{q(0), q(0)}, {q(1), q(1)}, {q(2), q(2)}}, false, false},
  };
  for (const Case& c : cases) {
    TVec2 centre;
    Extended radius = 0;
    EXPECT_EQ(CornersOnCircle(c.p, Exactness::Exact, centre, radius), c.onCircle) << c.what;
    EXPECT_EQ(SidesTouchCircle(c.p, Exactness::Exact, centre, radius), c.aboutCircle) << c.what;
    // Rounded values prove neither beyond three corners.
    if (c.p.size() > 3) {
      EXPECT_FALSE(CornersOnCircle(c.p, Exactness::Rounded, centre, radius)) << c.what;
      EXPECT_FALSE(SidesTouchCircle(c.p, Exactness::Rounded, centre, radius)) << c.what;
    }
  }
  TVec2 centre;
  Extended radius = 0;
  ASSERT_TRUE(SidesTouchCircle(pentagon, Exactness::Exact, centre, radius));
  EXPECT_NEAR(double(centre.x), 0, 1e-18);
  EXPECT_NEAR(double(centre.y), 0, 1e-18);
  EXPECT_NEAR(double(radius), std::sqrt(2.0), 1e-15);
  // Area 0 and straight angles exactly as typed.
  Extended area = 1;
  TVec2 fs;
  bool has = true;
  PolygonAreaCentroid({{q(0), q(0)}, {q(1), q(1)}, {q(3), q(3)}, {q(2), q(2)}}, Exactness::Exact, area, fs, has);
  EXPECT_EQ(area, 0);
  EXPECT_FALSE(has);
  PolygonAreaCentroid({{q(0), q(0)}, {q(1), q(1)}, {q(3), q(3)}, {q(2), q(2) + tiny}}, Exactness::Exact, area, fs, has);
  EXPECT_EQ(double(area), 1.5e-20);
  EXPECT_TRUE(has);
  EXPECT_EQ(AngleAtVertex({q(2), q(2)}, {q(1), q(1)}, {q(0), q(0)}, Exactness::Exact), 180);
  EXPECT_EQ(AngleAtVertex({q(2), q(2)}, {q(1), q(1)}, {q(3), q(3)}, Exactness::Exact), 0);
  // A hair from straight: 180 as an extended real, a turn all the same.
  EXPECT_EQ(AngleAtVertex({q(2), q(2) + tiny}, {q(1), q(1)}, {q(0), q(0)}, Exactness::Exact), 180);
  EXPECT_EQ(TurnAt({q(2), q(2) + tiny}, {q(1), q(1)}, {q(0), q(0)}, Exactness::Exact), 1);
  EXPECT_EQ(TurnAt({q(2), q(2)}, {q(1), q(1)}, {q(0), q(0)}, Exactness::Exact), 0);
  EXPECT_EQ(TurnAt({q(2), q(2) + tiny}, {q(1), q(1)}, {q(0), q(0)}, Exactness::Rounded), 0);
}
