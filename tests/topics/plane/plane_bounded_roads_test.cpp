// The plane roads beside the triangles print only digits their bounds
// prove: arbitrary polygons (area, perimeter, centroids, sides, angles),
// regular polygons, right triangles, the angle and distance of two lines,
// and the images of mapped polygons; each printed number is the true value
// rounded at its last shown digit. The oracle: exact rationals and Boost
// floats of 300 digits, written here.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <tuple>

#include "kernel/CalcFailure.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/plane/TriangleParts.h"
#include "topics/plane/Abb.h"
#include "topics/plane/Drei1.h"
#include "topics/plane/Drei2.h"
#include "topics/plane/Poly1.h"
#include "topics/plane/Poly2.h"
#include "topics/plane/Tang.h"
#include "topics/plane/XGer2d.h"
#include "topics/plane/XGerKr.h"
#include "topics/plane/XKreis.h"

namespace zw {
namespace {

using namespace printed;

Huge Pi() { return Pi300(); }
// The angle of (x, y) in degrees, in [0°, 360°).
Huge Polar(const Huge& y, const Huge& x) {
  Huge a = Degrees(y, x);
  if (a < 0) a += 360;
  return a;
}
QString After(const QString& line, const QString& label) { return NumberAfter(line, label); }

class PlaneBoundedRoadsTest : public PrintedTextsTest {};

template <class T>
struct CornerOf {
  T x, y;
};
using Corner = CornerOf<Rational>;
using printed::H;
Huge H(const Huge& x) { return x; }

// The polygon's memo against the truth: corners typed as `texts`, whose
// true values are c (exact rationals, or terms' values in 300 digits); the
// lengths, the area and the angles with at least `least` digits.
template <class T>
void CheckPolygonTexts(const std::vector<CornerOf<T>>& c, const std::vector<std::array<QString, 2>>& typedTexts,
                       Worst& worst, const std::string& where, int least = 8) {
  const std::size_t n = c.size();
  std::array<std::array<QString, 2>, PolygonMaxCorners> texts;
  std::vector<TypedNumber> typed;
  std::vector<TVec2> floats;
  for (std::size_t i = 0; i < n; ++i) {
    texts[i] = typedTexts[i];
    typed.push_back(Typed(texts[i][0]));
    typed.push_back(Typed(texts[i][1]));
    floats.push_back({typed[2 * i].x, typed[2 * i + 1].x});
  }
  const PolygonAnalysis a = AnalysePolygon(floats, texts, FixedWidthMeasurer(10), typed);
  // The truth: signed area and centroids exactly, relative to the first corner.
  T twice = 0, sx = 0, sy = 0, ex = 0, ey = 0;
  Huge perimeter = 0;
  std::vector<Huge> sides;
  for (std::size_t i = 0; i < n; ++i) {
    const CornerOf<T> &p = c[i], &q = c[(i + 1) % n];
    const T ax = p.x - c[0].x, ay = p.y - c[0].y, bx = q.x - c[0].x, by = q.y - c[0].y;
    const T e = ax * by - ay * bx;
    twice += e, sx += e * (ax + bx), sy += e * (ay + by);
    ex += p.x, ey += p.y;
    sides.push_back(sqrt(H((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y))));
    perimeter += sides.back();
  }
  const QString memo = Joined(a.memo);
  ExpectTrue(After(a.memo[0], QStringLiteral(" = ")), H(twice / 2), least, worst, where + " area");
  ExpectTrue(After(a.memo[2], QStringLiteral(" = ")), perimeter, least, worst, where + " perimeter");
  const auto point = [&](int row, const QString& name, const Huge& x, const Huge& y, const char* what) {
    const std::vector<Number> p = PointIn(a.memo[row], name);
    ASSERT_EQ(p.size(), 2u) << where << " " << what << "\n" << memo.toStdString();
    for (int k = 0; k < 2; ++k) {
      const Big off = UnitsOff(p[std::size_t(k)], ToBig(k == 0 ? x : y));
      worst.note(off.convert_to<double>(), where + " " + what);
      EXPECT_LE(off, HalfUnit()) << where << " " << what << ": " << a.memo[row].toStdString();
    }
  };
  point(5, GetText(IPoly2, 6), H(ex / T(int(n))), H(ey / T(int(n))), "corner centroid");
  if (twice != 0)
    point(8, GetText(IPoly2, 8), H(c[0].x + sx / (3 * twice)), H(c[0].y + sy / (3 * twice)), "area centroid");
  for (std::size_t j = 0; j < n; ++j) {
    const QString line = a.memo[qsizetype(11 + j)];
    ExpectTrue(After(line, QStringLiteral("| = ")), sides[j], least, worst, where + " side");
    // The angle at corner j from the next corner to the one before,
    // counter-clockwise; interior for clockwise corners; of a triangle the
    // smaller one.
    const CornerOf<T> &P = c[(j + 1) % n], &Q = c[j], &R = c[(j + n - 1) % n];
    const T ux = P.x - Q.x, uy = P.y - Q.y, vx = R.x - Q.x, vy = R.y - Q.y;
    const T cr = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    Huge w = cr == 0 ? Huge(dot > 0 ? 0 : 180) : Polar(H(cr), H(dot));
    if (twice < 0) w = 360 - w;
    if (n == 3 && w > 180) w = 360 - w;
    ExpectTrue(After(line.mid(line.indexOf(QChar(0x2221))), QStringLiteral(" = ")), w, least, worst, where + " angle");
  }
}

void CheckPolygon(const std::vector<Corner>& c, Worst& worst, const std::string& where) {
  std::vector<std::array<QString, 2>> texts;
  for (const Corner& p : c) texts.push_back({DecimalText(p.x), DecimalText(p.y)});
  CheckPolygonTexts(c, texts, worst, where);
}

TEST_F(PlaneBoundedRoadsTest, PolygonsFarOutAndFlat) {
  std::mt19937_64 rng(7);
  const auto decimal = [&rng](long long from, long long to) {
    return Rational(static_cast<long long>(rng() % static_cast<unsigned long long>(to - from)) + from, 1000);
  };
  Worst worst;
  // A table first: a square, a sliver far out, a triangle of thirds' decimals.
  CheckPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, worst, "square");
  CheckPolygon({{Pow10(14), 0}, {Pow10(14) + 1, Rational(1, 1000)}, {Pow10(14) + 2, 0}, {Pow10(14) + 1, -Rational(1, 1000)}},
               worst, "sliver far out");
  CheckPolygon({{Rational(333333333333, 1000000000000), 0}, {1, Rational(142857142857, 1000000000000)}, {0, 1}}, worst,
               "thirds to twelve places");
  for (int e = 3; e <= 15; e += 3) {
    const Rational offset = e < 15 ? Pow10(e) : 9 * Pow10(14);
    for (int k = 0; k < 8; ++k) {
      const std::size_t n = 3 + std::size_t(rng() % 6);
      std::vector<Corner> c;
      for (std::size_t i = 0; i < n; ++i) {
        // Round about a centre, nearly flat every third polygon.
        const Huge t = 2 * Pi() * Huge(int(i)) / Huge(int(n));
        const long long x = (long long)(cos(t) * 50000).convert_to<double>() + (long long)(rng() % 200) - 100;
        const long long y = (long long)(sin(t) * (k % 3 == 2 ? 3 : 50000)).convert_to<double>() + (long long)(rng() % 3);
        c.push_back({offset + Rational(x, 1000), offset + Rational(y, 1000) + decimal(0, 2)});
      }
      CheckPolygon(c, worst, "1e" + std::to_string(e) + " polygon " + std::to_string(k));
    }
  }
  worst.print("polygons: printed numbers off the true ones, in units of their last digit");
}

// Polygons of terms: every printed measure from the corners' enclosures.
// Far out, a term's float is off in digits the area and the short sides
// show: the first polygon printed its area as 3,446189 (for 3,4461863) and
// its angles tens of units of their last digit off when they were computed
// from the floats; now it shows the digits the terms prove.
TEST_F(PlaneBoundedRoadsTest, PolygonsOfTerms) {
  using HugeCorner = CornerOf<Huge>;
  struct TermPolygon {
    std::vector<std::array<const char*, 2>> texts;
    std::vector<HugeCorner> truth;
    int least;
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), E14 = Huge(100000000000000LL), E11 = Huge(100000000000LL);
  const std::vector<TermPolygon> cases = {
      {{{"10^14+sqrt(2)", "10^14"}, {"10^14+sqrt(8)", "10^14+sqrt(3)"}, {"10^14", "10^14+pi"}},
       {{E14 + r2, E14}, {E14 + 2 * r2, E14 + r3}, {E14, E14 + Pi()}},
       3},
      {{{"sqrt(2)", "0"}, {"pi", "1/3"}, {"pi", "sqrt(3)"}, {"0", "sqrt(3)"}},
       {{r2, 0}, {Pi(), Huge(1) / 3}, {Pi(), r3}, {0, r3}},
       8},
      {{{"1000*sqrt(2)+10^11", "sqrt(3)+10^11"}, {"10^11+1500", "10^11"}, {"10^11+pi*1000", "10^11+2000"},
        {"10^11+1000", "10^11+2000*sqrt(2)"}},
       {{E11 + 1000 * r2, r3 + E11}, {E11 + 1500, E11}, {E11 + 1000 * Pi(), E11 + 2000}, {E11 + 1000, E11 + 2000 * r2}},
       6},
  };
  Worst worst;
  for (const TermPolygon& c : cases) {
    std::vector<std::array<QString, 2>> texts;
    for (const auto& t : c.texts) texts.push_back({QString::fromUtf8(t[0]), QString::fromUtf8(t[1])});
    CheckPolygonTexts(c.truth, texts, worst, c.texts[0][0], c.least);
  }
  worst.print("polygons of terms: printed numbers off the true ones, in units of their last digit");
}

// Regular polygons and right triangles from one or two typed quantities.
TEST_F(PlaneBoundedRoadsTest, RegularPolygonsAndRightTriangles) {
  Worst worst;
  const FixedWidthMeasurer font(10);
  for (int n : {3, 4, 6, 7, 12, 99}) {
    for (const char* text : {"1", "0,001", "123456789,123"}) {
      const TypedNumber side = Typed(QString::fromUtf8(text));
      const RegularPolygon p = SolveRegularPolygon(n, PolygonQuantity::Side, side);
      const Huge a = H(*side.exact), half = Pi() / n;
      const Huge truth[5] = {a, a / (2 * sin(half)), a / (2 * tan(half)), n * a, a * a * n / (4 * tan(half))};
      const QStringList memo = Poly1MemoLines(p, PolygonQuantity::Side, font);
      // The results: circumradius, inradius, perimeter, area, then the angle.
      int k = 1;
      for (const QString& line : memo) {
        if (k > 4) break;
        if (!line.contains(GetText(IPoly1, 2 + k) + QStringLiteral(" = "))) continue;
        ExpectTrue(After(line, QStringLiteral(" = ")), truth[k], 8, worst,
                   "n = " + std::to_string(n) + " " + text + " #" + std::to_string(k));
        ++k;
      }
      EXPECT_EQ(k, 5) << Joined(memo).toStdString();
    }
  }
  // Right triangles: every pair from the legs (a, b) of 3-4-5 and of a
  // needle, against the truth from the legs.
  struct Legs {
    const char* a;
    const char* b;
  };
  for (const Legs& l : {Legs{"3", "4"}, Legs{"0,001", "1000000"}, Legs{"1,5", "2,25"}}) {
    const Huge a = H(*Typed(QString::fromUtf8(l.a)).exact), b = H(*Typed(QString::fromUtf8(l.b)).exact);
    const Huge c = sqrt(a * a + b * b);
    const Huge truth[RtCount] = {a, b, c, atan2(a, b) * 180 / Pi(), atan2(b, a) * 180 / Pi(), a * a / c, b * b / c,
                                 a * b / c, a * b / 2};
    const RightTriangle t = SolveRightTriangle(RtA, Typed(QString::fromUtf8(l.a)), RtB, Typed(QString::fromUtf8(l.b)));
    for (int k = 2; k < RtCount; ++k)
      ExpectTrue(QString::fromStdU16String(FormatReal(8, t.shown[std::size_t(k)])), truth[k], 8, worst,
                 std::string("legs ") + l.a + ", " + l.b + " #" + std::to_string(k));
    // And back from each other pair of exactly printed values.
    for (int i = 2; i < RtCount; ++i)
      for (int j = i + 1; j < RtCount; ++j) {
        if (i == RtAlpha && j == RtBeta) continue;
        // The given pair as exact decimals of 30 digits of the truth.
        const auto typed = [&](int k) {
          return Typed(QString::fromStdString(ToBig(truth[k]).str(30, std::ios_base::fixed)).replace('.', ','));
        };
        const TypedNumber ti = typed(i), tj = typed(j);
        const RightTriangle r = SolveRightTriangle(i, ti, j, tj);
        // The values of this triangle: near the truth, so its printed
        // digits of the legs agree with the truth's where both are certain.
        const QString shownA = QString::fromStdU16String(FormatReal(8, r.shown[RtA]));
        const Big off = abs(InBig(NumberOf(shownA).value) - ToBig(a)) / InBig(NumberOf(shownA).unit);
        EXPECT_LE(off, Big("0.51")) << l.a << " " << l.b << " pair " << i << j << ": " << shownA.toStdString();
      }
  }
  worst.print("regular polygons and right triangles: printed numbers off the true ones, in units of their last digit");
}

// The angle of two lines and the distance of two parallels.
TEST_F(PlaneBoundedRoadsTest, AngleAndDistanceOfTwoLines) {
  Worst worst;
  struct Case {
    std::array<const char*, 6> g;  // a1 b1 c1 a2 b2 c2
  };
  const Case cases[] = {
      {{"1", "0", "0", "1", "1", "5"}},                          // 45°
      {{"1", "1000000000000", "3", "1", "1000000000001", "7"}},  // a tiny angle
      {{"3", "4", "5", "3", "4", "1000000000000,5"}},            // parallels far apart
      {{"1", "3", "0,1", "2", "6", "0,3"}},                      // parallels a tenth apart
  };
  for (const Case& c : cases) {
    std::vector<TypedNumber> t;
    std::vector<Rational> q;
    for (const char* s : c.g) t.push_back(Typed(QString::fromUtf8(s))), q.push_back(*t.back().exact);
    const TwoLines two{t[0].x, t[1].x, t[2].x, t[3].x, t[4].x, t[5].x, t};
    const TwoLinesResult res = IntersectTwoLines(two);
    const QStringList lines = XGer2dMemoLines(two, res);
    const QString memo = Joined(lines);
    const Rational cross = q[0] * q[4] - q[3] * q[1], dot = q[0] * q[3] + q[1] * q[4];
    if (cross != 0) {
      const Huge angle = atan2(abs(H(cross)), abs(H(dot))) * 180 / Pi();
      const QString alpha = QString::fromStdU16String(ksym::AlphaSign) + QStringLiteral(" = ");
      ExpectTrue(After(LineWith(lines, alpha, true), alpha), angle, 8, worst, "angle " + memo.toStdString());
    } else {
      // d = |c2·(a1² + b1²)/(a1·a2 + b1·b2) − c1| / |(a1, b1)|.
      const Rational l1 = q[0] * q[0] + q[1] * q[1], l2 = q[3] * q[3] + q[4] * q[4];
      const Rational off = dot * q[5] / l2 - q[2];
      ExpectTrue(After(memo, QStringLiteral("d(g,h) = ")), sqrt(H(off * off / l1)), 8, worst, "distance");
    }
  }
  worst.print("two lines: printed numbers off the true ones, in units of their last digit");
}

// The images of a triangle through rotations, reflections and shears, far
// from the origin.
TEST_F(PlaneBoundedRoadsTest, MappedPolygonsPrintTheirOwnDigits) {
  const Extended far = 1e12L;
  MappingChain chain;
  Mapping rot;
  rot.kind = MkRotation, rot.w = {far, far, 30, 0, 0};
  Mapping refl;
  refl.kind = MkLineReflection, refl.w = {far, far, far + 1, far + 3, 0};
  Mapping shear;
  shear.kind = MkShear, shear.w = {far, far, far + 2, far, 10};
  chain.insert(1, rot);
  chain.insert(2, refl);
  chain.insert(3, shear);
  const std::vector<TVec2> corners{{far + 1, far}, {far + 2, far + 0.5L}, {far, far + 3}};
  const std::vector<std::vector<TVec2>> images = RunMappings(chain, corners);
  const QStringList memo = MappingResults(chain, images);
  // The truth: each mapping applied in 300 digits.
  const Huge F = Huge(1000000000000LL);
  std::vector<std::array<Huge, 2>> p{{F + 1, F}, {F + 2, F + Huge(0.5)}, {F, F + 3}};
  const auto rotate = [&](std::array<Huge, 2> q) {
    const Huge c = cos(Pi() / 6), s = sin(Pi() / 6), x = q[0] - F, y = q[1] - F;
    return std::array<Huge, 2>{F + x * c - y * s, F + x * s + y * c};
  };
  const auto reflect = [&](std::array<Huge, 2> q) {
    const Huge dx = 1, dy = 3, x = q[0] - F, y = q[1] - F, k = 2 * (dx * x + dy * y) / (dx * dx + dy * dy);
    return std::array<Huge, 2>{F + k * dx - x, F + k * dy - y};
  };
  const auto shearOf = [&](std::array<Huge, 2> q) {
    const Huge dx = 2, dy = 0, x = q[0] - F, y = q[1] - F, g = (dy * x - dx * y) * tan(Pi() / 18) / (dx * dx + dy * dy);
    return std::array<Huge, 2>{q[0] + g * dx, q[1] + g * dy};
  };
  Worst worst;
  int line = 0;
  for (int m = 1; m <= 3; ++m) {
    for (auto& q : p) q = m == 1 ? rotate(q) : m == 2 ? reflect(q) : shearOf(q);
    // The image's line follows its mapping's.
    while (line < memo.size() && !memo[line].startsWith(QString::number(m) + QStringLiteral(". "))) ++line;
    ASSERT_LT(line + 1, memo.size()) << Joined(memo).toStdString();
    const QString points = memo[line + 1];
    for (int c = 0; c < 3; ++c) {
      const QString name = QString(QChar(char16_t(u'A' + c))) + QString::fromStdU16String(ksym::SubScriptDigits(m));
      const std::vector<Number> shown = PointIn(points, name);
      ASSERT_EQ(shown.size(), 2u) << points.toStdString();
      for (int k = 0; k < 2; ++k) {
        const Big off = UnitsOff(shown[std::size_t(k)], ToBig(p[std::size_t(c)][std::size_t(k)]));
        worst.note(off.convert_to<double>(), points.toStdString());
        EXPECT_LE(off, HalfUnit()) << points.toStdString();
      }
    }
  }
  worst.print("mapped polygons: printed coordinates off the true ones, in units of their last digit");
}

// A number typed into a corner cell or a mapping's field, with its true
// value.
struct MappingInput {
  const char* text;
  Huge value;
};
struct MappingCase {
  const char* name;
  std::vector<std::array<MappingInput, 2>> corners;
  int kind;
  std::vector<MappingInput> w;
};

// The image of (x, y) under a mapping of the true parameters w.
std::array<Huge, 2> MappedTruly(int kind, const std::vector<Huge>& w, const std::array<Huge, 2>& p) {
  const Huge X = p[0] - w[0], Y = p[1] - w[1];
  const auto toRadians = [](const Huge& degrees) { return degrees * Pi() / 180; };
  switch (kind) {
    case MkTranslation: return {p[0] + w[0], p[1] + w[1]};
    case MkPointReflection: return {2 * w[0] - p[0], 2 * w[1] - p[1]};
    case MkDilation: return {w[0] + X * w[2], w[1] + Y * w[2]};
    case MkRotation: {
      const Huge c = cos(toRadians(w[2])), s = sin(toRadians(w[2]));
      return {w[0] + X * c - Y * s, w[1] + X * s + Y * c};
    }
    case MkLineReflection: {
      const Huge dx = w[2] - w[0], dy = w[3] - w[1], k = 2 * (dx * X + dy * Y) / (dx * dx + dy * dy);
      return {w[0] + k * dx - X, w[1] + k * dy - Y};
    }
    default: {  // a shear along the axis by tan α times the distance from it
      const Huge dx = w[2] - w[0], dy = w[3] - w[1];
      const Huge g = (dy * X - dx * Y) * tan(toRadians(w[4])) / (dx * dx + dy * dy);
      return {p[0] + g * dx, p[1] + g * dy};
    }
  }
}

// The images print the digits of the corners and parameters as typed: a
// fraction exactly, a term (√2, π) within its enclosure, not the float it
// was read as. The last case is where the float of a term is off in the
// digits shown: computed from the floats its images printed
// A₁(-40514234131,8171|1) for A₁(-40514234227,0698|1).
TEST_F(PlaneBoundedRoadsTest, MappedPolygonsOfTypedCornersAndParameters) {
  const Huge F15 = Huge(999999999999998LL), E14 = Huge(100000000000000LL);
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3));
  std::vector<MappingCase> cases = {
      {"decimal beside a tie far out",
       {{{{"999999999999998,00051", F15 + Huge("0.00051")}, {"0", 0}}},
        {{{"999999999999999", F15 + 1}, {"0", 0}}},
        {{{"999999999999998", F15}, {"1", 1}}}},
       MkPointReflection,
       {{"999999999999998", F15}, {"0", 0}}},
      {"thirds far out, translated by a third",
       {{{{"10^14+1/3", E14 + Huge(1) / 3}, {"1/3", Huge(1) / 3}}},
        {{{"10^14+2/3", E14 + Huge(2) / 3}, {"1/3", Huge(1) / 3}}},
        {{{"10^14+1/3", E14 + Huge(1) / 3}, {"5/3", Huge(5) / 3}}}},
       MkTranslation,
       {{"1/3", Huge(1) / 3}, {"-1/7", Huge(-1) / 7}}},
      {"points far out turned by a third of a degree",
       {{{{"100000000000679", E14 + 679}, {"99999999999337", E14 - 663}}},
        {{{"100000000000622", E14 + 622}, {"99999999999354", E14 - 646}}},
        {{{"100000000000633", E14 + 633}, {"99999999999362", E14 - 638}}}},
       MkRotation,
       {{"100000000000600", E14 + 600}, {"99999999999300", E14 - 700}, {"1/3", Huge(1) / 3}}},
      {"terms as corners, turned by a term",
       {{{{"sqrt(2)", r2}, {"pi/3", Pi() / 3}}},
        {{{"10^14+sqrt(2)", E14 + r2}, {"0", 0}}},
        {{{"sqrt(3)", r3}, {"10^14", E14}}}},
       MkRotation,
       {{"0", 0}, {"sqrt(2)", r2}, {"pi", Pi()}}},
      {"reflection in a line of terms",
       {{{{"1E-9", Huge("1E-9")}, {"2E-9", Huge("2E-9")}}},
        {{{"3E-9", Huge("3E-9")}, {"1E-9", Huge("1E-9")}}},
        {{{"sqrt(2)*1E-9", r2 / 1000000000}, {"0", 0}}}},
       MkLineReflection,
       {{"0", 0}, {"0", 0}, {"sqrt(2)", r2}, {"1/3", Huge(1) / 3}}},
      {"dilation by a term far out",
       {{{{"123456789012,345", Huge("123456789012.345")}, {"7/3", Huge(7) / 3}}},
        {{{"123456789013,345", Huge("123456789013.345")}, {"7/3", Huge(7) / 3}}},
        {{{"123456789012,845", Huge("123456789012.845")}, {"11/3", Huge(11) / 3}}}},
       MkDilation,
       {{"123456789012", Huge(123456789012LL)}, {"2", 2}, {"sqrt(2)", r2}}},
      {"shear by a typed angle",
       {{{{"1/3", Huge(1) / 3}, {"1/7", Huge(1) / 7}}},
        {{{"5", 5}, {"1/7", Huge(1) / 7}}},
        {{{"2", 2}, {"pi", Pi()}}}},
       MkShear,
       {{"0", 0}, {"0", 0}, {"1", 1}, {"1/9", Huge(1) / 9}, {"100/3", Huge(100) / 3}}},
  };
  // A shear a hair short of 90°: the float of its angle moves the images
  // by hundreds of units of their last digit.
  cases.push_back({"shear a hair short of 90 degrees",
                   {{{{"0", 0}, {"1", 1}}}, {{{"0", 0}, {"1,000001", Huge("1.000001")}}}, {{{"1", 1}, {"1", 1}}}},
                   MkShear,
                   {{"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"90-sqrt(2)*1E-9", 90 - r2 / 1000000000}}});
  Worst worst;
  for (const MappingCase& c : cases) {
    std::vector<TypedNumber> typed;
    std::vector<TVec2> corners;
    std::vector<std::array<Huge, 2>> truth;
    for (const auto& corner : c.corners) {
      for (const MappingInput& v : corner) typed.push_back(Typed(QString::fromUtf8(v.text)));
      corners.push_back({typed[typed.size() - 2].x, typed.back().x});
      truth.push_back({corner[0].value, corner[1].value});
    }
    Mapping m;
    m.kind = c.kind;
    std::vector<Huge> w;
    for (std::size_t i = 0; i < c.w.size(); ++i) {
      m.typed[i] = Typed(QString::fromUtf8(c.w[i].text));
      m.w[i] = m.typed[i].x;
      w.push_back(c.w[i].value);
    }
    MappingChain chain;
    chain.insert(1, m);
    const QStringList memo = MappingResults(chain, RunMappings(chain, corners), typed);
    ASSERT_GE(memo.size(), 5) << c.name;
    const QString points = memo[4];
    for (std::size_t k = 0; k < truth.size(); ++k) {
      const std::array<Huge, 2> image = MappedTruly(c.kind, w, truth[k]);
      const Huge oracle[2] = {image[0], image[1]};
      const QString name = QString(QChar(char16_t(u'A' + k))) + QString::fromStdU16String(ksym::SubScriptDigits(1));
      ExpectPoint(points, name, oracle, worst, c.name);
    }
  }
  worst.print("mapped polygons of typed values: printed coordinates off the true ones, in units of their last digit");
}

// Two lines of terms: the point, the angle and the distances printed from
// each term's enclosure. A meeting at a hair's angle far out is where the
// terms' floats are off in printed digits: the first case printed the point
// and the angle hundreds of units of their last digit off when they came
// from the floats. Parallel and identical only where the enclosures prove
// it (a normal's 0 typed as 0); lines whose enclosures leave it open say
// so, where the floats called them parallel.
TEST_F(PlaneBoundedRoadsTest, TwoLinesOfTerms) {
  enum Verdict { Meet, Parallel, Identical, Open };
  struct TermCase {
    std::array<MappingInput, 6> g;  // a1 b1 c1 a2 b2 c2
    Verdict verdict = Meet;
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), E14 = Huge(100000000000000LL);
  const std::vector<TermCase> cases = {
      {{{{"1", 1}, {"sqrt(2)", r2}, {"10^14", E14},
         {"1", 1}, {"sqrt(2)+1E-15", r2 + Huge("1E-15")}, {"10^14+1", E14 + 1}}}},
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"pi", Pi()}, {"1", 1}, {"-1", -1}, {"0", 0}}}},
      {{{{"17", 17}, {"57", 57}, {"10^15-sqrt(2)", E14 * 10 - r2},
         {"8", 8}, {"11", 11}, {"10^14+pi", E14 + Pi()}}}},
      {{{{"1", 1}, {"1", 1}, {"1", 1}, {"sqrt(2)", r2}, {"sqrt(2)", r2}, {"10^14", E14}}}, Open},
      {{{{"pi/3", Pi() / 3}, {"1E-9", Huge("1E-9")}, {"sqrt(2)*1E-9", r2 / 1000000000},
         {"1", 1}, {"1/3", Huge(1) / 3}, {"2/3", Huge(2) / 3}}}},
      {{{{"sqrt(2)", r2}, {"0", 0}, {"1", 1}, {"pi", Pi()}, {"0", 0}, {"10^14", E14}}}, Parallel},
      {{{{"0", 0}, {"sqrt(3)", r3}, {"0", 0}, {"0", 0}, {"pi", Pi()}, {"0", 0}}}, Identical},
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"1", 1}, {"sqrt(8)", 2 * r2}, {"sqrt(12)", 2 * r3}, {"2", 2}}}, Open},
  };
  Worst worst;
  for (const TermCase& c : cases) {
    std::vector<TypedNumber> t;
    Huge q[6];
    for (std::size_t i = 0; i < 6; ++i) t.push_back(Typed(QString::fromUtf8(c.g[i].text))), q[i] = c.g[i].value;
    const TwoLines two{t[0].x, t[1].x, t[2].x, t[3].x, t[4].x, t[5].x, t};
    const TwoLinesResult res = IntersectTwoLines(two);
    const QStringList lines = XGer2dMemoLines(two, res);
    const std::string memo = Joined(lines).toStdString();
    const Huge det = q[0] * q[4] - q[3] * q[1], dot = q[0] * q[3] + q[1] * q[4];
    if (c.verdict == Open) {
      EXPECT_TRUE(res.undecided) << memo;
      EXPECT_EQ(lines[3], GetMessageText(58)) << memo;
      EXPECT_EQ(LineWith(lines, QStringLiteral("d(g,h)"), true), QString()) << memo;
      EXPECT_EQ(LineWith(lines, QStringLiteral("S("), true), QString()) << memo;
    } else if (c.verdict == Identical) {
      ASSERT_EQ(res.status, -1) << memo;
      EXPECT_EQ(lines[3], GetText(IXGer2d, 8)) << memo;
    } else if (det != 0) {
      ASSERT_EQ(res.status, 1) << memo;
      const Huge S[2] = {(q[2] * q[4] - q[1] * q[5]) / det, (q[0] * q[5] - q[2] * q[3]) / det};
      ExpectPoint(LineWith(lines, QStringLiteral("S("), true), QStringLiteral("S"), S, worst, memo);
      const QString alpha = QString::fromStdU16String(ksym::AlphaSign) + QStringLiteral(" = ");
      ExpectTrue(After(LineWith(lines, alpha, true), alpha), atan2(abs(det), abs(dot)) * 180 / Pi(), 3, worst,
                 "angle " + memo);
    } else {
      ASSERT_EQ(res.status, 0) << memo;
      const Huge l2 = q[3] * q[3] + q[4] * q[4];
      ExpectTrue(After(QString::fromStdString(memo), QStringLiteral("d(g,h) = ")),
                 abs(dot * q[5] / l2 - q[2]) / sqrt(q[0] * q[0] + q[1] * q[1]), 5, worst, "distance " + memo);
    }
    ExpectTrue(After(QString::fromStdString(memo), QStringLiteral("d(O,g) = ")), abs(q[2]) / sqrt(q[0] * q[0] + q[1] * q[1]),
               5, worst, "d(O,g) " + memo);
    ExpectTrue(After(QString::fromStdString(memo), QStringLiteral("d(O,h) = ")), abs(q[5]) / sqrt(q[3] * q[3] + q[4] * q[4]),
               5, worst, "d(O,h) " + memo);
  }
  worst.print("two lines of terms: printed numbers off the true ones, in units of their last digit");
}

// Triangles from three parts typed as terms: the sides, angles and area
// printed from each part's enclosure, at ordinary, tiny and huge sizes.
TEST_F(PlaneBoundedRoadsTest, TrianglesFromPartsOfTerms) {
  struct TermTriangle {
    std::array<TypedPart, TqCount> parts;  // a b c α β γ, "" for not given
    int least;
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), E12 = Huge(1000000000000LL), none = -1;
  const std::vector<TermTriangle> cases = {
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"pi/2", Pi() / 2}, {"", none}, {"", none}, {"", none}}}, 5},
      {{{{"sqrt(2)*1E-300", r2 * Huge("1E-300")}, {"sqrt(3)*1E-300", r3 * Huge("1E-300")}, {"", none},
         {"", none}, {"", none}, {"pi", Pi()}}},
       5},
      {{{{"", none}, {"", none}, {"10^12/7", E12 / 7}, {"pi*10", Pi() * 10}, {"45+1/3", 45 + Huge(1) / 3},
         {"", none}}},
       5},
  };
  const FixedWidthMeasurer font(10);
  Worst worst;
  for (const TermTriangle& c : cases) {
    const TriangleFromParts t = ReadTriangleParts(c.parts);
    const Huge *s = t.s, *w = t.w;
    Drei2Result out;
    SolveDrei2(t.values, t.texts, font, out, t.typed);
    ASSERT_FALSE(out.hasSecond) << c.parts[0].text;
    const Huge toRadians = Pi() / 180;
    const BoundedTriangle& b = out.first.bounded;
    const std::string where = c.parts[0].text + std::string(" ") + c.parts[1].text + " " + c.parts[2].text;
    for (int i = 0; i < 3; ++i) {
      ASSERT_GT(s[i], 0) << where;
      ExpectTrue(QString::fromStdU16String(FormatReal(8, b.sides[i])), s[i], c.least, worst, where + " side");
      ExpectTrue(QString::fromStdU16String(FormatReal(8, b.angles[i])), w[i], c.least, worst, where + " angle");
    }
    ExpectTrue(QString::fromStdU16String(FormatReal(6, b.area)), s[1] * s[2] * sin(w[0] * toRadians) / 2,
               std::min(c.least, 6), worst, where + " area");
  }
  worst.print("triangles from parts of terms: printed numbers off the true ones, in units of their last digit");
}

// A mapping's parameters repeated in its list and memo from their values
// as typed: a fraction as typed (1/3, not the digits of its float), a
// decimal as typed, a term with the digits its enclosure proves (no more
// than a plain number of its place shows); a term with no enclosure, or
// one whose enclosure holds 0, as every field repeats a typed number
// (FormatRealEcho), never from its float.
TEST_F(PlaneBoundedRoadsTest, MappingParametersEchoedAsTyped) {
  struct EchoCase {
    int kind;
    std::vector<const char*> w;
    const char* exact;  // the line's parameters where they are exact, else ""
    std::vector<Huge> truth;
  };
  const Huge E12 = Huge(1000000000000LL);
  // 10^-25·tan(π/2 − 10^-25) = 10^-25·cot(10^-25), a hair below 1.
  const Huge nearPole = Huge("1E-25") / tan(Huge("1E-25"));
  const std::vector<EchoCase> cases = {
      {MkTranslation, {"1/3", "-2/7"}, "dx=1/3, dy=-2/7", {}},
      {MkRotation, {"0,5", "1E-5", "100/3"}, "Z(0,5ǀ0,00001), α=100/3°", {}},
      {MkDilation, {"123456789,123456", "0", "1,23456"}, "Z(123456789,123456|0), k=1,23456", {}},
      {MkRotation, {"pi", "sqrt(2)*10^12", "pi/3"}, "", {Pi300(), sqrt(Huge(2)) * E12, Pi300() / 3}},
      {MkShear, {"0", "0", "sqrt(3)", "1E-300*sqrt(2)", "90-sqrt(2)*1E-9"}, "",
       {0, 0, sqrt(Huge(3)), sqrt(Huge(2)) * Huge("1E-300"), 90 - sqrt(Huge(2)) / 1000000000}},
      // Terms whose floats are off in their first digit and that have no
      // enclosure of extended reals (tan next to its pole), and one whose
      // enclosure holds 0: repeated as every typed number is, from the
      // digits the term proves (1, 10^25, 0), not from the float.
      {MkTranslation, {"1E-25*tan(pi/2-1E-25)", "sin(pi)"}, "", {nearPole, 0}},
      {MkLineReflection, {"0", "0", "1E-25*tan(pi/2-1E-25)", "1"}, "", {0, 0, nearPole, 1}},
      {MkPointReflection, {"1E-25*tan(pi/2-1E-25)", "-1E-25*tan(pi/2-1E-25)"}, "", {nearPole, -nearPole}},
      {MkRotation, {"0", "0", "1E-25*tan(pi/2-1E-25)"}, "", {0, 0, nearPole}},
      {MkRotation, {"0", "0", "sin(pi)"}, "", {0, 0, 0}},
      {MkDilation, {"0", "0", "tan(pi/2-1E-25)"}, "", {0, 0, nearPole * Huge("1E25")}},
      {MkShear, {"0", "0", "1", "1", "1E-25*tan(pi/2-1E-25)"}, "", {0, 0, 1, 1, nearPole}},
  };
  Worst worst;
  for (const EchoCase& c : cases) {
    Mapping m;
    m.kind = c.kind;
    for (std::size_t i = 0; i < c.w.size(); ++i) {
      m.typed[i] = Typed(QString::fromUtf8(c.w[i]));
      m.w[i] = m.typed[i].x;
    }
    const QString line = MappingText(1, m);
    const QString shown = line.mid(line.indexOf(QStringLiteral(": ")) + 2);
    if (*c.exact) {
      EXPECT_EQ(shown, QString::fromUtf8(c.exact));
      continue;
    }
    // Each number of the line, in the parameters' order, against its truth
    // with no more digits than the line's plain numbers take.
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:,\\d+)?(?:E-?\\d+)?"));
    std::vector<QString> found;
    for (auto it = number.globalMatch(shown); it.hasNext();) found.push_back(it.next().captured(0));
    ASSERT_EQ(found.size(), c.truth.size()) << line.toStdString();
    const int digits = c.kind == MkShear ? 4 : 5;
    for (std::size_t i = 0; i < found.size(); ++i) {
      ExpectTrue(found[i], c.truth[i], c.truth[i] == 0 ? 1 : digits, worst, line.toStdString());
      QString mantissa = found[i].section(QLatin1Char('E'), 0, 0).remove(QLatin1Char('-')).remove(QLatin1Char(','));
      while (mantissa.startsWith(QLatin1Char('0')) && mantissa.size() > 1) mantissa.remove(0, 1);
      EXPECT_LE(mantissa.size(), digits) << line.toStdString();
    }
  }
  worst.print("mapping parameters of terms: printed numbers off the true ones, in units of their last digit");
}

using HugePoint = std::array<Huge, 2>;

// The true touch points of a tangent figure of TangInput's nine numbers
// q (tasks 2 to 4).
std::vector<HugePoint> TrueTouchPoints(int task, const Huge (&q)[9]) {
  // The points where the tangents from p touch the circle about m of radius r.
  const auto touchFrom = [](const HugePoint& m, const Huge& r, const HugePoint& p) {
    const Huge dx = p[0] - m[0], dy = p[1] - m[1], d2 = dx * dx + dy * dy, root = r * sqrt(d2 - r * r);
    return std::array<HugePoint, 2>{HugePoint{m[0] + (r * r * dx - root * dy) / d2, m[1] + (r * r * dy + root * dx) / d2},
                                    HugePoint{m[0] + (r * r * dx + root * dy) / d2, m[1] + (r * r * dy - root * dx) / d2}};
  };
  std::vector<HugePoint> truth;
  const HugePoint M{q[0], q[1]}, P{q[3], q[4]};
  if (task == 2) {
    for (const HugePoint& s : touchFrom(M, q[2], P)) truth.push_back(s);
  } else if (task == 3) {
    const Huge k = q[2] / sqrt(q[6] * q[6] + q[7] * q[7]);
    truth = {{M[0] + k * q[6], M[1] + k * q[7]}, {M[0] - k * q[6], M[1] - k * q[7]}};
  } else {
    // k1 the larger circle; outer tangents from the circle of radius
    // r1 − r2, inner ones from that of r1 + r2 (where k2 lies apart).
    const bool larger = q[2] >= q[5];
    const HugePoint m1 = larger ? M : P, m2 = larger ? P : M;
    const Huge R1 = larger ? q[2] : q[5], R2 = larger ? q[5] : q[2];
    const Huge d2 = (m2[0] - m1[0]) * (m2[0] - m1[0]) + (m2[1] - m1[1]) * (m2[1] - m1[1]);
    for (int sign : {-1, 1}) {
      if ((R1 + sign * R2) * (R1 + sign * R2) > d2) continue;
      if (R1 + sign * R2 == 0) {
        // Equal radii: the radii at right angles to the line of centres.
        const Huge k = R1 / sqrt(d2);
        for (int turn : {-1, 1}) {
          const HugePoint n{turn * k * (m2[1] - m1[1]), -turn * k * (m2[0] - m1[0])};
          truth.push_back({m1[0] + n[0], m1[1] + n[1]});
          truth.push_back({m2[0] + n[0], m2[1] + n[1]});
        }
        continue;
      }
      const Huge f = -sign * R2 / (R1 + sign * R2);
      for (const HugePoint& s : touchFrom(m1, R1 + sign * R2, m2)) {
        const HugePoint w{f * (s[0] - m1[0]), f * (s[1] - m1[1])};
        truth.push_back({s[0] + w[0], s[1] + w[1]});
        truth.push_back({m2[0] + w[0], m2[1] + w[1]});
      }
    }
  }
  return truth;
}

// The points of a memo named `names` against the true points: each
// coordinate the nearest true point's rounded at its last shown digit.
// How many of them the memo prints.
int CheckPrintedPoints(const QStringList& memo, const QStringList& names, const std::vector<HugePoint>& truth,
                       Worst& worst, const std::string& where) {
  int printed = 0;
  for (const QString& name : names) {
    const QString line = LineWith(memo, name + QStringLiteral("("), true);
    if (line.isEmpty()) continue;
    ++printed;
    const std::vector<Number> p = PointIn(line, name);
    EXPECT_EQ(p.size(), 2u) << where;
    if (p.size() != 2 || truth.empty()) continue;
    std::size_t best = 0;
    Big bestOff = -1;
    for (std::size_t k = 0; k < truth.size(); ++k) {
      const Big off = abs(InBig(p[0].value) - ToBig(truth[k][0])) + abs(InBig(p[1].value) - ToBig(truth[k][1]));
      if (bestOff < 0 || off < bestOff) best = k, bestOff = off;
    }
    for (std::size_t k = 0; k < 2; ++k) {
      const Big off = UnitsOff(p[k], ToBig(truth[best][k]));
      worst.note(off.convert_to<double>(), where);
      EXPECT_LE(off, HalfUnit()) << line.toStdString() << " true " << ToBig(truth[best][k]).str(30) << "\n" << where;
    }
  }
  return printed;
}

QStringList TouchPointNames() {
  QStringList names;
  for (int j = 1; j <= 8; ++j) names << QStringLiteral("B") + QString::fromStdU16String(ksym::SubScriptDigits(j));
  return names;
}

// Tangents of circles typed as terms: every touch point printed from the
// enclosures of the centres, radii and the line. Small circles far out are
// where the terms' floats (off by about 10^-7 at 10^12) are off in the
// touch points' printed digits (the first two cases, printed to 10^-9).
TEST_F(PlaneBoundedRoadsTest, TangentsOfTerms) {
  struct TangentCase {
    int task;
    std::array<MappingInput, 9> n;  // M(x|y), r, P or M2 (x|y), r2, g: a b c
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), r5 = sqrt(Huge(5)), E12 = Huge(1000000000000LL);
  const MappingInput zero{"0", 0};
  const std::vector<TangentCase> cases = {
      {2, {{{"sqrt(2)*10^12", r2 * E12}, {"pi*10^12", Pi() * E12}, {"sqrt(3)/1000", r3 / 1000},
            {"sqrt(2)*10^12+1/100", r2 * E12 + Huge(1) / 100}, {"pi*10^12+sqrt(5)/1000", Pi() * E12 + r5 / 1000}, zero,
            zero, zero, zero}}},
      {3, {{{"sqrt(2)*10^12", r2 * E12}, {"1/3", Huge(1) / 3}, {"sqrt(3)/1000", r3 / 1000}, zero, zero, zero,
            {"1", 1}, {"sqrt(2)", r2}, {"0", 0}}}},
      {4, {{{"sqrt(2)*10^12", r2 * E12}, {"0", 0}, {"sqrt(3)/100", r3 / 100},
            {"sqrt(2)*10^12+1/10", r2 * E12 + Huge(1) / 10}, {"pi/100", Pi() / 100}, {"1/100", Huge(1) / 100}, zero,
            zero, zero}}},
      {2, {{{"0", 0}, {"0", 0}, {"sqrt(2)", r2}, {"pi", Pi()}, {"1/3", Huge(1) / 3}, zero, zero, zero, zero}}},
      {4, {{{"sqrt(2)*1E-300", r2 * Huge("1E-300")}, {"0", 0}, {"1E-300", Huge("1E-300")}, {"0", 0},
            {"pi*1E-300", Pi() * Huge("1E-300")}, {"sqrt(3)*1E-300", r3 * Huge("1E-300")}, zero, zero, zero}}},
  };
  const FixedWidthMeasurer font(10);
  Worst worst;
  for (const TangentCase& c : cases) {
    TangInput in;
    in.task = c.task;
    std::vector<TypedNumber> t;
    Huge q[9];
    for (std::size_t i = 0; i < 9; ++i) t.push_back(Typed(QString::fromUtf8(c.n[i].text))), q[i] = c.n[i].value;
    in.m = {t[0].x, t[1].x}, in.r = t[2].x, in.q = {t[3].x, t[4].x}, in.r2 = t[5].x, in.g = {t[6].x, t[7].x, t[8].x};
    in.typed = t;
    const QStringList memo = SolveTangents(in, font).memo;
    const std::string where = Joined(memo).toStdString();
    // Every true touch point of the figure.
    const std::vector<HugePoint> truth = TrueTouchPoints(c.task, q);
    EXPECT_EQ(CheckPrintedPoints(memo, TouchPointNames(), truth, worst, where), int(truth.size())) << where;
  }
  worst.print("tangents of terms: printed touch points off the true ones, in units of their last digit");
}

// Where a point, a second circle or a line lies against a circle is a
// verdict only where the numbers prove it: exactly for exact numbers,
// however far out or a hair from touching; for terms where their
// enclosures prove it, else "Innerhalb der Genauigkeit der Werte nicht
// entscheidbar" and no tangent, touch point or meeting point. Terms truly
// touching (P(√2|√2) on r = 2, circles of radius √2 √8 apart) are not
// proven touching; a hair of π·10^-17 or 10^-15 beside them is proven
// apart or meeting, where reading noise called every one of them
// touching. Every point printed is the true one rounded at its last digit.
TEST_F(PlaneBoundedRoadsTest, CircleVerdictsOfTermsAndHairs) {
  enum class CircleRoad { FromPoint, Tangents2, TwoCircles, CircleLine };
  struct VerdictRow {
    CircleRoad road;
    // FromPoint: M(x|y), r, P(x|y); Tangents2: M1(x|y), r1, M2(x|y), r2;
    // TwoCircles: M1(x|y), M2(x|y), r1, r2; CircleLine: a, b, c, M(x|y), r.
    std::vector<MappingInput> n;
    QString verdict;  // a text the memo shows
    int points;       // how many points it prints
  };
  const Huge r2 = sqrt(Huge(2)), r8 = sqrt(Huge(8)), r3 = sqrt(Huge(3)), E12 = Huge(1000000000000LL);
  const Huge hair = Pi() * Huge("1E-17"), rel = Huge("1E-15");
  const QString open = GetMessageText(58), outside = GetText(ITang, 12), inside = GetText(ITang, 7),
                atPoint = GetText(ITang, 11), apart = GetText(ITang, 15), touchingOutside = GetText(ITang, 16),
                cutting = GetText(ITang, 14), nested = GetText(ITang, 8), twoPoints = GetText(IXKreis, 3),
                contact = GetText(IXKreis, 5), none = GetText(IXKreis, 7), lineTwo = GetText(IXGerKr, 5),
                lineTouch = GetText(IXGerKr, 7), lineNone = GetText(IXGerKr, 8);
  using R = CircleRoad;
  const MappingInput z{"0", 0};
  const std::vector<VerdictRow> rows = {
      // P on, a hair outside and inside the circle about the origin.
      {R::FromPoint, {z, z, {"2", 2}, {"sqrt(2)", r2}, {"sqrt(2)", r2}}, open, 0},
      {R::FromPoint, {z, z, {"2", 2}, {"sqrt(2)+pi*1E-17", r2 + hair}, {"sqrt(2)", r2}}, outside, 2},
      {R::FromPoint, {z, z, {"2", 2}, {"sqrt(2)-pi*1E-17", r2 - hair}, {"sqrt(2)", r2}}, inside, 0},
      {R::FromPoint, {z, z, {"2", 2}, {"sqrt(2)*(1+1E-15)", r2 * (1 + rel)}, {"sqrt(2)", r2}}, outside, 2},
      {R::FromPoint, {z, z, {"2", 2}, {"sqrt(2)*(1-1E-15)", r2 * (1 - rel)}, {"sqrt(2)", r2}}, inside, 0},
      // Far out, where the terms' floats are some 10^-7 apart: a hair
      // off the circle is decided by the terms enclosed at the road's
      // precision; on it exactly, no enclosure proves it.
      {R::FromPoint, {{"sqrt(2)*10^12", r2 * E12}, z, {"1", 1}, {"sqrt(2)*10^12+1+1E-4", r2 * E12 + 1 + Huge("1E-4")}, z},
       outside, 2},
      {R::FromPoint, {{"sqrt(2)*10^12", r2 * E12}, z, {"1", 1}, {"sqrt(2)*10^12+1-1E-4", r2 * E12 + 1 - Huge("1E-4")}, z},
       inside, 0},
      {R::FromPoint, {{"sqrt(2)*10^12", r2 * E12}, z, {"1", 1}, {"sqrt(2)*10^12+1+1E-12", r2 * E12 + 1 + Huge("1E-12")}, z},
       outside, 2},
      {R::FromPoint, {{"sqrt(2)*10^12", r2 * E12}, z, {"1", 1}, {"sqrt(2)*10^12+1-1E-20", r2 * E12 + 1 - Huge("1E-20")}, z},
       inside, 0},
      {R::FromPoint, {{"sqrt(2)*10^12", r2 * E12}, z, {"1", 1}, {"sqrt(2)*10^12+1", r2 * E12 + 1}, z}, open, 0},
      // Exact numbers a hair off, far out: decided exactly.
      {R::FromPoint, {{"10^12", E12}, z, {"1", 1}, {"10^12+1+1E-15", E12 + 1 + rel}, z}, outside, 2},
      {R::FromPoint, {{"10^12", E12}, z, {"1", 1}, {"10^12+1-1E-15", E12 + 1 - rel}, z}, inside, 0},
      {R::FromPoint, {{"10^12", E12}, z, {"1", 1}, {"10^12+1", E12 + 1}, z}, atPoint, 0},
      // Two circles of radius √2 touching from outside, a hair apart and a
      // hair cutting; touching from inside, a hair nested; concentric;
      // identical as terms.
      {R::Tangents2, {z, z, {"sqrt(2)", r2}, {"sqrt(8)", r8}, z, {"sqrt(2)", r2}}, open, 0},
      {R::Tangents2, {z, z, {"sqrt(2)", r2}, {"sqrt(8)+pi*1E-17", r8 + hair}, z, {"sqrt(2)", r2}}, apart, 8},
      {R::Tangents2, {z, z, {"sqrt(2)", r2}, {"sqrt(8)-pi*1E-17", r8 - hair}, z, {"sqrt(2)", r2}}, cutting, 4},
      {R::Tangents2, {z, z, {"sqrt(8)", r8}, {"sqrt(2)", r2}, z, {"sqrt(2)", r2}}, open, 0},
      {R::Tangents2, {z, z, {"sqrt(8)", r8}, {"sqrt(2)-pi*1E-17", r2 - hair}, z, {"sqrt(2)", r2}}, nested, 0},
      {R::Tangents2, {z, z, {"sqrt(8)", r8}, {"sqrt(2)+pi*1E-17", r2 + hair}, z, {"sqrt(2)", r2}}, cutting, 4},
      {R::Tangents2, {{"pi", Pi()}, {"pi", Pi()}, {"2", 2}, {"pi", Pi()}, {"pi", Pi()}, {"1", 1}}, nested, 0},
      {R::Tangents2, {{"pi", Pi()}, z, {"sqrt(2)", r2}, {"pi", Pi()}, z, {"sqrt(8)/2", r2}}, open, 0},
      {R::Tangents2, {{"10^12", E12}, z, {"1", 1}, {"10^12+2+1E-15", E12 + 2 + rel}, z, {"1", 1}}, apart, 8},
      {R::Tangents2, {{"10^12", E12}, z, {"1", 1}, {"10^12+2", E12 + 2}, z, {"1", 1}}, touchingOutside, 5},
      // The same for the points where two circles meet.
      {R::TwoCircles, {z, z, {"sqrt(8)", r8}, z, {"sqrt(2)", r2}, {"sqrt(2)", r2}}, open, 0},
      {R::TwoCircles, {z, z, {"sqrt(8)+pi*1E-17", r8 + hair}, z, {"sqrt(2)", r2}, {"sqrt(2)", r2}}, none, 0},
      {R::TwoCircles, {z, z, {"sqrt(8)-pi*1E-17", r8 - hair}, z, {"sqrt(2)", r2}, {"sqrt(2)", r2}}, twoPoints, 2},
      {R::TwoCircles, {{"pi", Pi()}, z, {"pi", Pi()}, z, {"sqrt(2)", r2}, {"sqrt(8)/2", r2}}, open, 0},
      {R::TwoCircles, {{"pi", Pi()}, z, {"pi", Pi()}, z, {"sqrt(2)", r2}, {"1", 1}}, none, 0},
      {R::TwoCircles,
       {{"sqrt(2)*10^12", r2 * E12}, {"pi*10^12", Pi() * E12}, {"sqrt(2)*10^12+1", r2 * E12 + 1},
        {"pi*10^12+1", Pi() * E12 + 1}, {"sqrt(3)", r3}, {"1", 1}},
       twoPoints, 2},
      {R::TwoCircles, {{"10^12", E12}, z, {"10^12+2-1E-15", E12 + 2 - rel}, z, {"1", 1}, {"1", 1}}, twoPoints, 2},
      {R::TwoCircles, {{"10^12", E12}, z, {"10^12+2+1E-15", E12 + 2 + rel}, z, {"1", 1}, {"1", 1}}, none, 0},
      {R::TwoCircles, {{"10^12", E12}, z, {"10^12+2", E12 + 2}, z, {"1", 1}, {"1", 1}}, contact, 1},
      // And for a line: x + y = 2·√2 touches the circle of radius 2.
      {R::CircleLine, {{"1", 1}, {"1", 1}, {"2*sqrt(2)", 2 * r2}, z, z, {"2", 2}}, open, 0},
      {R::CircleLine, {{"1", 1}, {"1", 1}, {"2*sqrt(2)+pi*1E-17", 2 * r2 + hair}, z, z, {"2", 2}}, lineNone, 0},
      {R::CircleLine, {{"1", 1}, {"1", 1}, {"2*sqrt(2)-pi*1E-17", 2 * r2 - hair}, z, z, {"2", 2}}, lineTwo, 2},
      {R::CircleLine,
       {{"1", 1}, z, {"sqrt(2)*10^12+1/1000", r2 * E12 + Huge(1) / 1000}, {"sqrt(2)*10^12", r2 * E12},
        {"pi*10^12", Pi() * E12}, {"1/100", Huge(1) / 100}},
       lineTwo, 2},
      {R::CircleLine, {{"1", 1}, z, {"10^12+1-1E-15", E12 + 1 - rel}, {"10^12", E12}, z, {"1", 1}}, lineTwo, 2},
      {R::CircleLine, {{"1", 1}, z, {"10^12+1+1E-15", E12 + 1 + rel}, {"10^12", E12}, z, {"1", 1}}, lineNone, 0},
      {R::CircleLine, {{"1", 1}, z, {"10^12+1", E12 + 1}, {"10^12", E12}, z, {"1", 1}}, lineTouch, 1},
  };
  const FixedWidthMeasurer font(10);
  const QString s1 = QStringLiteral("S") + QString::fromStdU16String(ksym::SubScriptDigits(1)),
                s2 = QStringLiteral("S") + QString::fromStdU16String(ksym::SubScriptDigits(2));
  Worst worst;
  for (const VerdictRow& row : rows) {
    std::vector<TypedNumber> t;
    std::vector<Huge> q;
    for (const MappingInput& x : row.n) t.push_back(Typed(QString::fromUtf8(x.text))), q.push_back(x.value);
    QStringList memo, names;
    std::vector<HugePoint> truth;
    if (row.road == R::FromPoint || row.road == R::Tangents2) {
      TangInput in;
      in.task = row.road == R::FromPoint ? 2 : 4;
      t.resize(9, Typed(QStringLiteral("0")));
      in.m = {t[0].x, t[1].x}, in.r = t[2].x, in.q = {t[3].x, t[4].x}, in.r2 = t[5].x;
      in.typed = t;
      memo = SolveTangents(in, font).memo;
      Huge all[9] = {};
      for (std::size_t i = 0; i < q.size(); ++i) all[i] = q[i];
      names = TouchPointNames();
      if (row.points > 0) truth = TrueTouchPoints(in.task, all);
    } else if (row.road == R::TwoCircles) {
      TwoCircles k;
      k.m1 = {t[0].x, t[1].x}, k.m2 = {t[2].x, t[3].x}, k.r1 = t[4].x, k.r2 = t[5].x;
      k.typed = t;
      memo = XKreisMemoLines(k, IntersectCircles(k), font);
      names = {s1, s2, QStringLiteral("B")};
      // The foot of the chord on the line of centres and the half chord.
      const Huge dx = q[2] - q[0], dy = q[3] - q[1], d2 = dx * dx + dy * dy;
      const Huge along = (d2 + q[4] * q[4] - q[5] * q[5]) / (2 * d2);
      const Huge outer = (q[4] + q[5]) * (q[4] + q[5]) - d2, inner = d2 - (q[4] - q[5]) * (q[4] - q[5]);
      const Huge half = outer * inner > 0 ? sqrt(outer * inner) / (2 * d2) : Huge(0);
      for (int sign : {-1, 1})
        truth.push_back({q[0] + along * dx - sign * half * dy, q[1] + along * dy + sign * half * dx});
    } else {
      CircleAndLine in;
      in.a = t[0].x, in.b = t[1].x, in.c = t[2].x, in.m = {t[3].x, t[4].x}, in.r = t[5].x;
      in.typed = t;
      memo = XGerKrMemoLines(in, IntersectCircleLine(in), font);
      names = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("B")};
      const Huge l2 = q[0] * q[0] + q[1] * q[1], off = q[2] - q[0] * q[3] - q[1] * q[4];
      const Huge disc = q[5] * q[5] * l2 - off * off, half = disc > 0 ? sqrt(disc) / l2 : Huge(0);
      for (int sign : {-1, 1})
        truth.push_back({q[3] + off / l2 * q[0] + sign * half * q[1], q[4] + off / l2 * q[1] - sign * half * q[0]});
    }
    const std::string where = Joined(memo).toStdString();
    EXPECT_TRUE(memo.contains(row.verdict) || LineWith(memo, row.verdict, true).size() > 0)
        << row.verdict.toStdString() << "\n" << where;
    EXPECT_EQ(memo.contains(open), row.verdict == open) << where;
    EXPECT_EQ(CheckPrintedPoints(memo, names, truth, worst, where), row.points) << where;
  }
  worst.print("circle verdicts: printed points off the true ones, in units of their last digit");
}

// Whether two oracle values are one (equal to far beyond what any road
// computes).
bool HugeTie(const Huge& a, const Huge& b) { return abs(a - b) <= Huge("1e-200") * (1 + abs(a) + abs(b)); }

// Two points in the order the memo names them: the larger x first, the
// larger y where the x are one.
std::array<HugePoint, 2> LargerXFirst(std::array<HugePoint, 2> p) {
  if (HugeTie(p[0][0], p[1][0]) ? p[0][1] < p[1][1] : p[0][0] < p[1][0]) std::swap(p[0], p[1]);
  return p;
}

// Where the tangents from p touch the circle about m of radius r.
std::array<HugePoint, 2> TouchFromOracle(const HugePoint& m, const Huge& r, const HugePoint& p) {
  const Huge dx = p[0] - m[0], dy = p[1] - m[1], d2 = dx * dx + dy * dy, root = r * sqrt(d2 - r * r);
  return {HugePoint{m[0] + (r * r * dx - root * dy) / d2, m[1] + (r * r * dy + root * dx) / d2},
          HugePoint{m[0] + (r * r * dx + root * dy) / d2, m[1] + (r * r * dy - root * dx) / d2}};
}

// The true touch points of a tangent figure of TangInput's nine numbers,
// by the names the memo gives them (b[j]: B_j), and the centre of k1.
// Tasks 2 and 3: B1 the point with the larger x (the larger y where the x
// are one). Task 4: k1 the larger circle, the one typed first where the
// radii are one; B1, B2 on k1 and B3, B4 on k2 at the outer tangents, B5,
// B6 and B7, B8 at the inner ones, each pair on k1 named as above, and of
// equal radii B1 = M1 + n with n the normal M2 − M1 turned by −90°.
struct NamedTouchPoints {
  std::array<HugePoint, 9> b;
  HugePoint k1;
};
NamedTouchPoints TrueNamedTouchPoints(int task, const std::vector<Huge>& q) {
  NamedTouchPoints out{};
  const HugePoint M{q[0], q[1]}, P{q[3], q[4]};
  out.k1 = M;
  const auto name = [&out](int first, const std::array<HugePoint, 2>& p) {
    out.b[std::size_t(first)] = p[0], out.b[std::size_t(first + 1)] = p[1];
  };
  if (task == 2) {
    name(1, LargerXFirst(TouchFromOracle(M, q[2], P)));
  } else if (task == 3) {
    const Huge k = q[2] / sqrt(q[6] * q[6] + q[7] * q[7]);
    name(1, LargerXFirst({HugePoint{M[0] + k * q[6], M[1] + k * q[7]}, HugePoint{M[0] - k * q[6], M[1] - k * q[7]}}));
  } else {
    const bool swapped = !HugeTie(q[2], q[5]) && q[2] < q[5];
    const HugePoint m1 = swapped ? P : M, m2 = swapped ? M : P;
    const Huge R1 = swapped ? q[5] : q[2], R2 = swapped ? q[2] : q[5];
    out.k1 = m1;
    const Huge dx = m2[0] - m1[0], dy = m2[1] - m1[1], d = sqrt(dx * dx + dy * dy);
    if (HugeTie(R1, R2)) {
      const HugePoint n{R1 * dy / d, -R1 * dx / d};
      name(1, {HugePoint{m1[0] + n[0], m1[1] + n[1]}, HugePoint{m1[0] - n[0], m1[1] - n[1]}});
      name(3, {HugePoint{m2[0] + n[0], m2[1] + n[1]}, HugePoint{m2[0] - n[0], m2[1] - n[1]}});
    } else {
      // The radius to s on the circle about m1 of radius r1 − r2, to length r1.
      const std::array<HugePoint, 2> s = LargerXFirst(TouchFromOracle(m1, R1 - R2, m2));
      const Huge f = R2 / (R1 - R2);
      for (std::size_t i = 0; i < 2; ++i) {
        const HugePoint w{f * (s[i][0] - m1[0]), f * (s[i][1] - m1[1])};
        out.b[1 + i] = {s[i][0] + w[0], s[i][1] + w[1]};
        out.b[3 + i] = {m2[0] + w[0], m2[1] + w[1]};
      }
    }
    if (d > R1 + R2 && !HugeTie(d, R1 + R2)) {
      const std::array<HugePoint, 2> s = LargerXFirst(TouchFromOracle(m1, R1 + R2, m2));
      const Huge f = -R2 / (R1 + R2);
      for (std::size_t i = 0; i < 2; ++i) {
        const HugePoint w{f * (s[i][0] - m1[0]), f * (s[i][1] - m1[1])};
        out.b[5 + i] = {s[i][0] + w[0], s[i][1] + w[1]};
        out.b[7 + i] = {m2[0] + w[0], m2[1] + w[1]};
      }
    }
  }
  return out;
}

// Of a figure typed with terms, the names follow the bounds, never the
// floats: B1 is the touch point with the larger x (the larger y where the
// x are one within every bound: a point or centre at y = sin(π), whose
// float is not 0), and k1 the circle proven larger, else the one typed
// first (radii √2 and √8/2 are one within every bound; their outer
// tangents are then named as those of equal radii). Among the rows: P or k2
// a hair outside, where reading noise calls the floats touching and their
// touch points coincide. Every printed touch point is its named true one
// rounded at its last digit, and the chart's touch points and tangents
// carry the names of the memo's.
TEST_F(PlaneBoundedRoadsTest, TouchPointsAndCirclesNamedFromTheBounds) {
  struct NamingRow {
    int task;
    std::vector<MappingInput> n;  // M(x|y), r, P or M2 (x|y), r2, g: a b c
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), hair = Pi() * Huge("1E-17");
  const MappingInput z{"0", 0}, sinPi{"sin(pi)", 0}, minusSinPi{"-sin(pi)", 0};
  const std::vector<NamingRow> rows = {
      // Tangents from P: a hair outside k on either side, and P level with M.
      {2, {z, z, {"2", 2}, {"sqrt(2)+pi*1E-17", r2 + hair}, {"sqrt(2)", r2}}},
      {2, {z, z, {"2", 2}, {"sqrt(2)", r2}, {"sqrt(2)+pi*1E-17", r2 + hair}}},
      {2, {z, z, {"2", 2}, {"-sqrt(2)-pi*1E-17", -r2 - hair}, {"-sqrt(2)", -r2}}},
      {2, {{"pi", Pi()}, z, {"1", 1}, {"pi+3", Pi() + 3}, sinPi}},
      {2, {{"pi", Pi()}, z, {"1", 1}, {"pi+3", Pi() + 3}, minusSinPi}},
      {2, {{"pi", Pi()}, sinPi, {"1", 1}, {"pi", Pi()}, {"3", 3}}},
      {2, {{"1", 1}, {"2", 2}, {"1", 1}, {"4", 4}, {"6", 6}}},
      // Tangents parallel to g: g level within every bound, and a slant one.
      {3, {z, z, {"2", 2}, z, z, z, sinPi, {"1", 1}, z}},
      {3, {z, z, {"2", 2}, z, z, z, minusSinPi, {"1", 1}, z}},
      {3, {{"pi", Pi()}, {"1/3", Huge(1) / 3}, {"sqrt(2)", r2}, z, z, z, {"1", 1}, {"sqrt(3)", r3}, {"1", 1}}},
      // Two circles: the line of centres level within every bound; radii
      // one within every bound, typed either way; k2 the larger; k2 a hair
      // apart of equal radii (the inner tangents all but one).
      {4, {z, z, {"2", 2}, {"10", 10}, sinPi, {"1", 1}}},
      {4, {z, z, {"2", 2}, {"10", 10}, minusSinPi, {"1", 1}}},
      {4, {z, z, {"sqrt(2)", r2}, {"5", 5}, {"1", 1}, {"sqrt(8)/2", r2}}},
      {4, {z, z, {"sqrt(8)/2", r2}, {"5", 5}, {"1", 1}, {"sqrt(2)", r2}}},
      {4, {{"1", 1}, {"1", 1}, {"1", 1}, {"7", 7}, {"3", 3}, {"pi", Pi()}}},
      {4, {z, z, {"sqrt(2)", r2}, {"sqrt(8)+pi*1E-17", 2 * r2 + hair}, z, {"sqrt(2)", r2}}},
      {4, {sinPi, z, {"1", 1}, z, {"5", 5}, {"2", 2}}},
  };
  const FixedWidthMeasurer font(10);
  const QString k1Label = QStringLiteral("k") + QString::fromStdU16String(ksym::SubScriptDigits(1)) + QStringLiteral(" : ");
  Worst worst;
  for (const NamingRow& row : rows) {
    std::vector<TypedNumber> t;
    std::vector<Huge> q;
    for (const MappingInput& x : row.n) t.push_back(Typed(QString::fromUtf8(x.text))), q.push_back(x.value);
    t.resize(9, Typed(QStringLiteral("0")));
    q.resize(9, Huge(0));
    TangInput in;
    in.task = row.task;
    in.m = {t[0].x, t[1].x}, in.r = t[2].x, in.q = {t[3].x, t[4].x}, in.r2 = t[5].x, in.g = {t[6].x, t[7].x, t[8].x};
    in.typed = t;
    const TangResult res = SolveTangents(in, font);
    const std::string where = Joined(res.memo).toStdString();
    const NamedTouchPoints truth = TrueNamedTouchPoints(row.task, q);
    // The memo's names.
    const int count = row.task < 4 ? 2 : res.position == 3 ? 8 : 4;
    for (int j = 1; j <= count; ++j) {
      const QString name = QStringLiteral("B") + QString::fromStdU16String(ksym::SubScriptDigits(j));
      ExpectPoint(LineWith(res.memo, name + QStringLiteral("("), true), name,
                  {truth.b[std::size_t(j)][0], truth.b[std::size_t(j)][1]}, worst, where);
    }
    if (row.task == 4) ExpectPoint(LineWith(res.memo, k1Label, true), QStringLiteral("M"), {truth.k1[0], truth.k1[1]}, worst, where);
    // The chart's: each touch point nearer its own true point than its
    // partner's, each tangent through its own.
    const auto off = [](const TVec2& p, const HugePoint& h) {
      return abs(Huge(p.x) - h[0]) + abs(Huge(p.y) - h[1]);
    };
    const auto offLine = [](const TDrei& l, const HugePoint& h) {
      return abs(Huge(l.a) * h[0] + Huge(l.b) * h[1] - Huge(l.c)) /
             sqrt(Huge(l.a) * Huge(l.a) + Huge(l.b) * Huge(l.b));
    };
    for (int j = 1; j <= (row.task < 4 ? 2 : res.position == 3 ? 4 : 2); ++j) {
      const int own = row.task < 4 ? j : j <= 2 ? j : j + 2, other = own % 2 == 1 ? own + 1 : own - 1;
      const TVec2 p = row.task < 4 ? res.s[std::size_t(j)] : res.b[std::size_t(own)];
      EXPECT_LT(off(p, truth.b[std::size_t(own)]), off(p, truth.b[std::size_t(other)])) << "point " << own << "\n" << where;
      EXPECT_LT(offLine(res.t[std::size_t(j)], truth.b[std::size_t(own)]),
                offLine(res.t[std::size_t(j)], truth.b[std::size_t(other)]))
          << "tangent " << j << "\n" << where;
    }
  }
  worst.print("named touch points: printed coordinates off the true ones, in units of their last digit");
}

// Whether B or P is the centre of k and whether g is a line at all are
// verdicts of the bounds too: exact zeros fail as typed ("Keine Lösung",
// "Gerade g unbestimmt"); a point that is the centre only within every
// bound (4·atan(1) beside π) and a g whose normal is 0 within every bound
// are open ("Innerhalb der Genauigkeit der Werte nicht entscheidbar"),
// where the floats failed on them; a hair the bounds prove (π + 10^-25,
// whose float is π's) goes on to the figure.
TEST_F(PlaneBoundedRoadsTest, CentreAndLineOfTermsAreVerdictsOfTheBounds) {
  struct CentreRow {
    int task;
    std::vector<MappingInput> n;  // M(x|y), r, B or P (x|y), r2, g: a b c
    int failure;                  // the message of the failure, else 0
    QString verdict;              // else a text the memo shows
  };
  const QString open = GetMessageText(58), inside = GetText(ITang, 7), atPoint = GetText(ITang, 11),
                parallel = GetText(ITang, 13);
  const MappingInput z{"0", 0}, one{"1", 1}, pi{"pi", Pi()};
  const std::vector<CentreRow> rows = {
      {2, {pi, one, one, {"pi+1E-25", Pi() + Huge("1E-25")}, one}, 0, inside},
      {2, {pi, one, one, {"4*atan(1)", Pi()}, one}, 0, open},
      {2, {pi, one, one, {"pi+1E-15", Pi() + Huge("1E-15")}, one}, 0, inside},
      {2, {one, one, pi, one, one}, 5, QString()},
      {2, {one, one, one, one, one}, 5, QString()},
      {1, {pi, z, z, {"pi+1E-25", Pi() + Huge("1E-25")}, z}, 0, atPoint},
      {1, {pi, z, z, {"4*atan(1)", Pi()}, z}, 0, open},
      {1, {pi, z, z, {"pi+1E-15", Pi() + Huge("1E-15")}, z}, 0, atPoint},
      {1, {one, one, z, one, one}, 5, QString()},
      {3, {z, z, one, z, z, z, {"sin(pi)", 0}, {"sin(2*pi)", 0}, one}, 0, open},
      {3, {pi, z, one, z, z, z, z, z, one}, 10, QString()},
      {3, {pi, z, one, z, z, z, {"pi*1E-30", Pi() * Huge("1E-30")}, z, one}, 0, parallel},
  };
  const FixedWidthMeasurer font(10);
  for (const CentreRow& row : rows) {
    std::vector<TypedNumber> t;
    for (const MappingInput& x : row.n) t.push_back(Typed(QString::fromUtf8(x.text)));
    t.resize(9, Typed(QStringLiteral("0")));
    TangInput in;
    in.task = row.task;
    in.m = {t[0].x, t[1].x}, in.r = t[2].x, in.q = {t[3].x, t[4].x}, in.r2 = t[5].x, in.g = {t[6].x, t[7].x, t[8].x};
    in.typed = t;
    const std::string where = row.n[3].text + std::string(" / ") + row.n.back().text;
    int failure = 0;
    TangResult res;
    try {
      res = SolveTangents(in, font);
    } catch (const CalcFailure& e) {
      failure = e.message();
    }
    EXPECT_EQ(failure, row.failure) << where;
    if (row.failure != 0) continue;
    const QString memo = Joined(res.memo);
    EXPECT_TRUE(memo.contains(row.verdict)) << row.verdict.toStdString() << "\n" << memo.toStdString();
    EXPECT_EQ(res.undecided, row.verdict == open) << memo.toStdString();
    if (row.verdict == open) {
      EXPECT_FALSE(res.shown[1] || res.shown[2]) << memo.toStdString();
    }
  }
}

// The polygon with corners typed as these texts.
PolygonAnalysis AnalyseTyped(const std::vector<std::array<const char*, 2>>& corners) {
  std::array<std::array<QString, 2>, PolygonMaxCorners> texts;
  std::vector<TypedNumber> typed;
  std::vector<TVec2> floats;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    texts[i] = {QString::fromUtf8(corners[i][0]), QString::fromUtf8(corners[i][1])};
    typed.push_back(Typed(texts[i][0]));
    typed.push_back(Typed(texts[i][1]));
    floats.push_back({typed[2 * i].x, typed[2 * i + 1].x});
  }
  return AnalysePolygon(floats, texts, FixedWidthMeasurer(10), typed);
}

// A polygon of terms is called convex or not, and its area 0 or not, only
// where the corners' enclosures prove it. A corner a hair above a long side
// (pi·10^-15 over 10^6) turns the polygon in: reading noise took it for a
// straight angle and called the polygon convex. Corners truly on a line
// (√2|√3 on the way to √8|√12) leave their turn and a flat triangle its
// area open: no kind, no area digits, where the floats called the one
// convex and failed on the other.
TEST_F(PlaneBoundedRoadsTest, PolygonVerdictsOfTerms) {
  struct VerdictCase {
    std::vector<std::array<const char*, 2>> corners;
    QString kind;
    bool areaShown;
  };
  const QString convex = GetText(IPoly2, 11), notConvex = GetText(IPoly2, 12), open = GetMessageText(58);
  const std::vector<VerdictCase> cases = {
      {{{"0", "0"}, {"sqrt(2)", "0"}, {"sqrt(2)", "sqrt(2)"}, {"0", "sqrt(2)"}}, convex, true},
      {{{"0", "0"}, {"10^6", "pi*1E-15"}, {"2*10^6", "0"}, {"10^6", "10^6"}}, notConvex, true},
      {{{"0", "0"}, {"10^6", "-pi*1E-15"}, {"2*10^6", "0"}, {"10^6", "10^6"}}, convex, true},
      {{{"0", "0"}, {"sqrt(2)", "sqrt(3)"}, {"sqrt(8)", "sqrt(12)"}, {"0", "5"}}, open, true},
      {{{"0", "0"}, {"sqrt(2)", "sqrt(3)"}, {"sqrt(8)", "sqrt(12)"}}, open, false},
  };
  for (const VerdictCase& c : cases) {
    const PolygonAnalysis a = AnalyseTyped(c.corners);
    const std::string memo = Joined(a.memo).toStdString();
    ASSERT_FALSE(c.kind.isEmpty());
    EXPECT_TRUE(a.memo.contains(c.kind)) << c.kind.toStdString() << "\n" << memo;
    EXPECT_EQ(a.memo[0].contains(GetMessageText(msg::NoCertainDigit)), !c.areaShown) << memo;
    if (!c.areaShown) {
      EXPECT_TRUE(a.memo[8].contains(open)) << memo;
    }
    // A straight corner of terms shows 180° from its enclosure.
    if (c.kind == open && c.areaShown) {
      EXPECT_TRUE(a.memo[12].contains(QStringLiteral(" = 180°"))) << memo;
    }
  }
}

// Whether the corners of a polygon of terms lie on one circle, and whether
// its sides touch one, is what the corners' enclosures prove. A circle they
// leave open is said to be undecidable in its place, with no centre or
// radius: a square of π corners or a rectangle of π and 2·π, whose offsets
// from the circle are exactly 0 but not as enclosures, were called merely
// convex; three corners on a line typed as different terms, or whose float
// lies off the line. A kite 1E-20 off the circle is proven off it by its
// terms enclosed at the road's precision. Corners whose terms are enclosed
// exactly (√4) are proven on both circles, which floats never said of more
// than three corners. A triangle proven off a line has both circles, with
// the digits its bounds prove.
TEST_F(PlaneBoundedRoadsTest, CirclesOfPolygonsOfTerms) {
  using HugeCorner = CornerOf<Huge>;
  enum class Shown { None, Open, NoDigit, Circle };
  struct CircleCase {
    std::vector<std::array<const char*, 2>> corners;
    std::vector<HugeCorner> truth;  // for the circles of a triangle
    QString kind;
    Shown circum, in;
  };
  const QString convex = GetText(IPoly2, 11), open = GetMessageText(msg::Undecidable),
                noDigit = GetMessageText(msg::NoCertainDigit);
  const QString both = GetText(IPoly2, 14) + QStringLiteral(" + ") + GetText(IPoly2, 15);
  const Huge r2 = sqrt(Huge(2));
  const std::vector<CircleCase> cases = {
      // Cyclic and tangential, but no enclosure proves an offset exactly 0.
      {{{"pi", "0"}, {"0", "pi"}, {"-pi", "0"}, {"0", "-pi"}}, {}, convex, Shown::Open, Shown::Open},
      // A kite: its first corner 1E-20 off the circle through the other
      // three (proven); its sides touch one (open).
      {{{"pi+1E-20", "0"}, {"0", "pi"}, {"-pi", "0"}, {"0", "-pi"}}, {}, convex, Shown::None, Shown::Open},
      // A rectangle: cyclic (open), sides 2·π and π touch no circle (proven).
      {{{"0", "0"}, {"2*pi", "0"}, {"2*pi", "pi"}, {"0", "pi"}}, {}, convex, Shown::Open, Shown::None},
      // Neither, proven.
      {{{"0", "0"}, {"sqrt(2)", "0"}, {"pi", "sqrt(3)"}, {"0", "2"}}, {}, convex, Shown::None, Shown::None},
      // On a line exactly, typed as different terms.
      {{{"0", "0"}, {"1", "3*sqrt(2)"}, {"7/3", "7*sqrt(8)/2"}}, {}, open, Shown::Open, Shown::Open},
      {{{"0", "0"}, {"pi", "1"}, {"2*pi", "2"}}, {}, open, Shown::Open, Shown::Open},
      // The float of 10^20+sqrt(4)-10^20 is 0: its corner off the line, by its float.
      {{{"0", "0"}, {"1", "1"}, {"10^20+sqrt(4)-10^20", "2"}}, {}, open, Shown::Open, Shown::Open},
      // Terms whose enclosures are points (√4 is 2): proven on both circles.
      {{{"sqrt(4)", "0"}, {"0", "sqrt(4)"}, {"-sqrt(4)", "0"}, {"0", "-sqrt(4)"}}, {{2, 0}, {0, 2}, {-2, 0}}, both,
       Shown::Circle, Shown::Circle},
      // Proven off a line: both circles from the enclosures.
      {{{"0", "0"}, {"pi", "0"}, {"0", "sqrt(2)"}}, {{0, 0}, {Pi(), 0}, {0, r2}}, both, Shown::Circle, Shown::Circle},
      {{{"1E-3", "0"}, {"pi*1E-3", "1E-3"}, {"0", "sqrt(2)*1E-3"}},
       {{Huge("1e-3"), 0}, {Pi() / 1000, Huge("1e-3")}, {0, r2 / 1000}}, both, Shown::Circle, Shown::Circle},
      // A corner whose float evaluation cancelled its digits (its reading's
      // bound is ±8): enclosed again, its circles have their digits.
      {{{"40+(10^20+sqrt(1)-10^20)", "0"}, {"0", "1"}, {"1", "0"}}, {{41, 0}, {0, 1}, {1, 0}}, both, Shown::Circle,
       Shown::Circle},
  };
  Worst worst;
  for (const CircleCase& c : cases) {
    const std::string where = std::string(c.corners.back()[0]) + "|" + c.corners.back()[1];
    const PolygonAnalysis a = AnalyseTyped(c.corners);
    const std::string memo = Joined(a.memo).toStdString();
    EXPECT_TRUE(a.memo.contains(c.kind)) << where << ": " << c.kind.toStdString() << "\n" << memo;
    EXPECT_EQ(a.cyclic, c.circum == Shown::Circle) << where;
    EXPECT_EQ(a.tangent, c.in == Shown::Circle) << where;
    const auto line = [&a](int label) {
      for (const QString& l : a.memo)
        if (l.startsWith(GetText(IDrei, label))) return l;
      return QString();
    };
    const QString circum = line(7), in = line(8);
    for (const auto& [shown, text, what] : {std::tuple{c.circum, circum, "circumcircle"}, std::tuple{c.in, in, "incircle"}}) {
      EXPECT_EQ(text.isEmpty(), shown == Shown::None) << where << " " << what << "\n" << memo;
      EXPECT_EQ(text.endsWith(QStringLiteral(":  ") + open), shown == Shown::Open) << where << " " << what << "\n" << memo;
      EXPECT_EQ(text.endsWith(QStringLiteral(":  ") + noDigit), shown == Shown::NoDigit) << where << " " << what << "\n" << memo;
    }
    if (c.circum != Shown::Circle) continue;
    // The circles from the true corners: the circumcircle of the first three.
    const HugeCorner &A = c.truth[0], &B = c.truth[1], &C = c.truth[2];
    const Huge bx = B.x - A.x, by = B.y - A.y, cx = C.x - A.x, cy = C.y - A.y, d = 2 * (bx * cy - by * cx);
    const Huge ux = A.x + (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const Huge uy = A.y + (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    const Huge sa = sqrt((C.x - B.x) * (C.x - B.x) + (C.y - B.y) * (C.y - B.y)), sb = sqrt(cx * cx + cy * cy),
               sc = sqrt(bx * bx + by * by), p = sa + sb + sc;
    const Huge circumTruth[2] = {ux, uy}, inTruth[2] = {(sa * A.x + sb * B.x + sc * C.x) / p, (sa * A.y + sb * B.y + sc * C.y) / p};
    ExpectPoint(circum, QStringLiteral("M"), circumTruth, worst, where + " circumcentre");
    ExpectTrue(After(circum, QStringLiteral("r=")), sqrt((A.x - ux) * (A.x - ux) + (A.y - uy) * (A.y - uy)), 6, worst,
               where + " circumradius");
    // The incircle of a triangle; the square's is its circumcircle's
    // centre, with the distance of its sides.
    if (c.corners.size() > 3) {
      EXPECT_TRUE(in.endsWith(QStringLiteral("M(0|0)  r=1,4142136"))) << in.toStdString();
      continue;
    }
    ExpectPoint(in, QStringLiteral("M"), inTruth, worst, where + " incentre");
    ExpectTrue(After(in, QStringLiteral("r=")), abs(d) / 2 / p, 6, worst, where + " inradius");
  }
  worst.print("circles of polygons of terms: printed numbers off the true ones, in units of their last digit");
}

// Where the terms' enclosures prove no digit (a step they leave undecided,
// or a term without an enclosure), the figure says "Keine Ziffer mehr
// sicher" instead of printing its floats' values, which would read as
// exact: a triangle and a polygon with a number of unbounded radius.
TEST_F(PlaneBoundedRoadsTest, UnprovenFiguresSayNoDigitIsCertain) {
  const TypedNumber unbounded{2, std::nullopt, std::numeric_limits<Extended>::infinity()};
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"triangle with an unbounded side",
       [&] {
         std::array<Extended, TqCount> values{3, 4, 2, 0, 0, 0};
         std::array<QString, TqCount> texts{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("?")};
         std::vector<TypedNumber> typed{Typed(QStringLiteral("3")), Typed(QStringLiteral("4")), unbounded,
                                        Typed(QString()), Typed(QString()), Typed(QString())};
         Drei2Result out;
         SolveDrei2(values, texts, font, out, typed);
       }},
      {"polygon with an unbounded corner",
       [&] {
         std::array<std::array<QString, 2>, PolygonMaxCorners> texts;
         texts[0] = {QStringLiteral("0"), QStringLiteral("0")}, texts[1] = {QStringLiteral("4"), QStringLiteral("0")};
         texts[2] = {QStringLiteral("?"), QStringLiteral("3")};
         const std::vector<TypedNumber> typed{Typed(QStringLiteral("0")), Typed(QStringLiteral("0")),
                                              Typed(QStringLiteral("4")), Typed(QStringLiteral("0")), unbounded,
                                              Typed(QStringLiteral("3"))};
         AnalysePolygon({{0, 0}, {4, 0}, {2, 3}}, texts, font, typed);
       }},
  };
  for (const auto& [what, road] : roads) {
    int message = 0;
    try {
      road();
    } catch (const CalcFailure& e) {
      message = e.message();
    }
    EXPECT_EQ(message, msg::NoCertainDigit) << what;
  }
}

}  // namespace
}  // namespace zw
