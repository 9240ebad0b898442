// The angles and radii of space geometry print only digits their bounds
// prove: the angle of two lines, of two planes and of a line and a plane
// (small ones keep their digits), the radius of the circle where a plane or
// a sphere meets a sphere, the chord of a line through a sphere, and the
// sphere through four points; each the true value rounded at its last
// shown digit. The oracle: exact rationals and Boost floats of 300 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "kernel/CalcFailure.h"
#include "tests/topics/PrintedOracle.h"
#include "topics/space/Distances.h"
#include "topics/space/Ebene.h"
#include "topics/space/Gerade.h"
#include "topics/space/Kugel2.h"
#include "topics/space/LinePlane.h"
#include "topics/space/TwoLines.h"
#include "topics/space/TwoPlanes.h"
#include "topics/space/XEbKu.h"
#include "topics/space/XGerK.h"
#include "topics/space/XKugel.h"

namespace zw {
namespace {

using namespace printed;

// The number after `label` in the memo's line that holds it.
QString After(const QStringList& memo, const QString& label) { return NumberAfter(LineWith(memo, label, true), label); }

struct V3 {
  Rational x, y, z;
};
Rational Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Minus(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

std::vector<TypedNumber> TypedOf(std::initializer_list<Rational> values) {
  std::vector<TypedNumber> t;
  for (const Rational& v : values) t.push_back(Typed(DecimalText(v)));
  return t;
}
TVec3 F(const std::vector<TypedNumber>& t, std::size_t i) { return {t[i].x, t[i + 1].x, t[i + 2].x}; }

class SpaceBoundedRoadsTest : public PrintedTextsTest {};

// Angles: two directions a hair apart, at 45°, at random; of lines, planes
// and a line with a plane.
TEST_F(SpaceBoundedRoadsTest, AnglesPrintOnlyProvenDigits) {
  std::mt19937_64 rng(17);
  const auto whole = [&rng](long long range) {
    return Rational(static_cast<long long>(rng() % static_cast<unsigned long long>(2 * range)) - range);
  };
  std::vector<std::pair<V3, V3>> pairs = {
      {{1, 0, 0}, {1, 1, 0}},                                          // 45°
      {{1, 0, 0}, {Rational(1), Rational(1, 1000000000), 0}},           // a nano-radian
      {{3, 4, 12}, {Rational(3), Rational(4), Rational(12000001, 1000000)}},
      {{1, 2, 3}, {-2, 1, 0}},                                          // 90°
  };
  for (int k = 0; k < 30; ++k)
    pairs.push_back({{whole(999), whole(999), whole(999) + 1000}, {whole(999), whole(999) + 1000, whole(9)}});
  Worst worst;
  for (const auto& [a, b] : pairs) {
    const V3 c = Cross(a, b);
    const Rational dot = Dot(a, b);
    const Huge acute = Degrees(sqrt(H(Dot(c, c))), abs(H(dot)));
    const std::string where = DecimalText(a.x).toStdString() + "," + DecimalText(b.y).toStdString();
    // Two lines through different points along a and b: skew or meeting.
    {
      const std::vector<TypedNumber> t = TypedOf({0, 0, 0, a.x, a.y, a.z, 1, 2, 3, b.x, b.y, b.z});
      const SpaceLinesResult r = ComputeTwoLines(F(t, 0), F(t, 3), F(t, 6), F(t, 9), t);
      if (!r.parallel) ExpectTrue(r.angleText, acute, 8, worst, "lines " + where);
    }
    // Two planes with the normals a and b.
    {
      const std::vector<TypedNumber> t = TypedOf({a.x, a.y, a.z, 5, b.x, b.y, b.z, 7});
      TwoPlanesResult r;
      try {
        r = ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
      } catch (const CalcFailure&) {
        continue;  // parallel planes facing apart
      }
      if (!r.parallel) ExpectTrue(r.angleText, acute, 8, worst, "planes " + where);
    }
    // The line along a and the plane with the normal b: 90° less the
    // angle to the normal.
    {
      const std::vector<TypedNumber> t = TypedOf({b.x, b.y, b.z, 5, 1, 2, 3, a.x, a.y, a.z});
      const LinePlaneResult r =
          ComputeLinePlane({t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), F(t, 7), t);
      if (!r.parallel) ExpectTrue(r.angleText, Degrees(abs(H(dot)), sqrt(H(Dot(c, c)))), 8, worst, "line and plane " + where);
    }
  }
  worst.print("space angles: printed numbers off the true ones, in units of their last digit");
}

// A line and a plane typed with terms: the point and the angle from each
// term's enclosure. A line that grazes the plane is where the terms'
// floats are off in printed digits: the first case printed its point with
// a wrong last digit when it came from the floats.
TEST_F(SpaceBoundedRoadsTest, LineAndPlaneOfTerms) {
  struct TermInput {
    const char* text;
    Huge value;
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), r5 = sqrt(Huge(5)), pi = Pi300();
  // a b c d of the plane, the line's point and direction.
  const std::vector<std::array<TermInput, 10>> cases = {
      {{{"sqrt(2)", r2}, {"1", 1}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}, {"0", 0},
        {"1", 1}, {"-sqrt(2)+1E-12", -r2 + Huge("1E-12")}, {"0", 0}}},
      {{{"pi", pi}, {"sqrt(2)", r2}, {"1", 1}, {"sqrt(3)", r3}, {"1/3", Huge(1) / 3}, {"0", 0}, {"0", 0},
        {"0", 0}, {"1", 1}, {"sqrt(5)", r5}}},
      {{{"1", 1}, {"1", 1}, {"1", 1}, {"10^14+sqrt(2)", Huge(100000000000000LL) + r2}, {"10^14", Huge(100000000000000LL)},
        {"0", 0}, {"pi", pi}, {"1", 1}, {"sqrt(3)", r3}, {"-1/7", Huge(-1) / 7}}},
  };
  Worst worst;
  for (const auto& c : cases) {
    std::vector<TypedNumber> t;
    Huge q[10];
    for (std::size_t i = 0; i < 10; ++i) t.push_back(Typed(QString::fromUtf8(c[i].text))), q[i] = c[i].value;
    const LinePlaneResult r = ComputeLinePlane({t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), F(t, 7), t);
    const QStringList memo = LinePlaneMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    ASSERT_FALSE(r.parallel) << where;
    const Huge nu = q[0] * q[7] + q[1] * q[8] + q[2] * q[9];
    const Huge k = (q[3] - (q[0] * q[4] + q[1] * q[5] + q[2] * q[6])) / nu;
    const Huge S[3] = {q[4] + k * q[7], q[5] + k * q[8], q[6] + k * q[9]};
    ExpectPoint(LineWith(memo, QStringLiteral("S("), true), QStringLiteral("S"), S, worst, where);
    const Huge cx = q[1] * q[9] - q[2] * q[8], cy = q[2] * q[7] - q[0] * q[9], cz = q[0] * q[8] - q[1] * q[7];
    ExpectTrue(r.angleText, Degrees(abs(nu), sqrt(cx * cx + cy * cy + cz * cz)), 5, worst, "angle " + where);
  }
  worst.print("line and plane of terms: printed numbers off the true ones, in units of their last digit");
}

// Radii and chords from their exact squares, far from the origin.
TEST_F(SpaceBoundedRoadsTest, RadiiAndChordsPrintOnlyProvenDigits) {
  std::mt19937_64 rng(23);
  const auto decimal = [&rng](long long from, long long to) {
    return Rational(static_cast<long long>(rng() % static_cast<unsigned long long>(to - from)) + from, 1000);
  };
  Worst worst;
  const FixedWidthMeasurer font(10);
  for (int e = 0; e <= 12; e += 3) {
    const Rational o = Pow10(e);
    for (int k = 0; k < 6; ++k) {
      const std::string where = "1e" + std::to_string(e) + " #" + std::to_string(k);
      const V3 m{o + decimal(-9999, 9999), o + decimal(-9999, 9999), o + decimal(-9999, 9999)};
      const Rational r = decimal(1000, 99999);
      // A plane through the sphere: n·x = n·m + f with |f| < r ≤ r·|n|.
      const V3 n{decimal(1000, 9999), decimal(-999, 999), decimal(-999, 999)};
      const Rational nn = Dot(n, n), f = r * decimal(0, 999) / 1000;
      {
        const std::vector<TypedNumber> t = TypedOf({n.x, n.y, n.z, Dot(n, m) + f, m.x, m.y, m.z, r});
        const PlaneAndSphere in{{t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), t[7].x, t};
        const PlaneAndSphereResult res = IntersectPlaneSphere(in);
        ExpectTrue(After(XEbKuMemoLines(in, res, font), QStringLiteral("r = ")), sqrt(H(r * r - f * f / nn)), 8, worst,
                   "plane and sphere " + where);
      }
      // A second sphere cutting the first.
      {
        const V3 m2{m.x + r / 2, m.y + r / 4, m.z};
        const Rational r2 = r * Rational(3, 4);
        const std::vector<TypedNumber> t = TypedOf({m.x, m.y, m.z, m2.x, m2.y, m2.z, r, r2});
        const TwoSpheres in{F(t, 0), F(t, 3), t[6].x, t[7].x, t};
        const TwoSpheresResult res = IntersectSpheres(in);
        const V3 d = Minus(m2, m);
        const Rational q = Dot(d, d), sum = r + r2, diff = r - r2;
        const QStringList memo = XKugelMemoLines(res, font);
        ExpectTrue(After(memo, QStringLiteral(" ,  r = ")), sqrt(H((sum * sum - q) * (q - diff * diff) / (4 * q))), 8,
                   worst, "two spheres " + where);
      }
      // A line through the sphere: its chord.
      {
        const V3 p{m.x + r / 5, m.y - r / 8, m.z + decimal(0, 999)}, u{decimal(1, 999), decimal(1, 999), decimal(1, 999)};
        const std::vector<TypedNumber> t = TypedOf({m.x, m.y, m.z, r, p.x, p.y, p.z, u.x, u.y, u.z});
        const LineAndSphere in{F(t, 0), t[3].x, F(t, 4), F(t, 7), t};
        const LineAndSphereResult res = IntersectLineSphere(in);
        const V3 w = Minus(p, m);
        const Rational wu = Dot(w, u), uu = Dot(u, u);
        ExpectTrue(After(XGerKMemoLines(in, res, font), QStringLiteral("s = ")),
                   sqrt(H(4 * (wu * wu - uu * (Dot(w, w) - r * r)) / uu)), 8, worst, "chord " + where);
      }
      // The sphere through four points: its centre and radius.
      {
        const V3 A{m.x + r, m.y, m.z}, B{m.x, m.y + r, m.z + decimal(1, 9)}, C{m.x - decimal(1, 999), m.y, m.z + r},
            D{m.x + decimal(1, 999), m.y - r, m.z - decimal(1, 999)};
        const std::vector<TypedNumber> t =
            TypedOf({A.x, A.y, A.z, B.x, B.y, B.z, C.x, C.y, C.z, D.x, D.y, D.z});
        const SphereThroughPoints k = SphereThroughFourPoints({F(t, 0), F(t, 3), F(t, 6), F(t, 9)}, t);
        // The oracle's centre: 2(P − A)·X = |P − A|² for P = B, C, D.
        const V3 b = Minus(B, A), c = Minus(C, A), d = Minus(D, A);
        const V3 cd = Cross(c, d), db = Cross(d, b), bc = Cross(b, c);
        const Rational det = Dot(b, cd);
        const Rational bb = Dot(b, b), cc = Dot(c, c), dd = Dot(d, d);
        const V3 X{(bb * cd.x + cc * db.x + dd * bc.x) / (2 * det), (bb * cd.y + cc * db.y + dd * bc.y) / (2 * det),
                   (bb * cd.z + cc * db.z + dd * bc.z) / (2 * det)};
        const QStringList memo = Kugel2MemoLines(k, font);
        ExpectTrue(After(memo, QStringLiteral("  r = ")), sqrt(H(Dot(X, X))), 8, worst, "four points " + where);
        const std::vector<Number> M = PointIn(LineWith(memo, QStringLiteral("  M("), true), QStringLiteral("M"));
        ASSERT_EQ(M.size(), 3u) << Joined(memo).toStdString();
        const Rational truth[3] = {A.x + X.x, A.y + X.y, A.z + X.z};
        for (int i = 0; i < 3; ++i) {
          const Big off = UnitsOff(M[std::size_t(i)], ToBig(H(truth[i])));
          worst.note(off.convert_to<double>(), "four points' centre " + where);
          EXPECT_LE(off, HalfUnit()) << where << " " << Joined(memo).toStdString();
        }
      }
    }
  }
  worst.print("space radii and chords: printed numbers off the true ones, in units of their last digit");
}

// A number typed as the user typed it, and its value to 300 digits.
struct SpaceTermInput {
  const char* text;
  Huge value;
};
template <std::size_t N>
std::vector<TypedNumber> ReadSpaceTerms(const std::array<SpaceTermInput, N>& c, Huge (&q)[N]) {
  std::vector<TypedNumber> t;
  for (std::size_t i = 0; i < N; ++i) t.push_back(Typed(QString::fromUtf8(c[i].text))), q[i] = c[i].value;
  return t;
}
struct HugeVec {
  Huge x, y, z;
};
HugeVec HugeAt(const Huge* q) { return {q[0], q[1], q[2]}; }
Huge HugeDot(const HugeVec& a, const HugeVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
HugeVec HugeCross(const HugeVec& a, const HugeVec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
HugeVec HugeMinus(const HugeVec& a, const HugeVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
HugeVec HugeAlong(const HugeVec& p, const Huge& t, const HugeVec& u) { return {p.x + t * u.x, p.y + t * u.y, p.z + t * u.z}; }
Huge HugeFromLine(const HugeVec& p, const HugeVec& u, const HugeVec& a) {
  const HugeVec c = HugeCross(HugeMinus(a, p), u);
  return sqrt(HugeDot(c, c) / HugeDot(u, u));
}
// The centre of the sphere through the four points q[0..11] less the
// first: X with 2·(P − A)·X = |P − A|² for P = B, C, D (Cramer's rule).
HugeVec HugeSphereOffset(const Huge* q) {
  const HugeVec A = HugeAt(q), b = HugeMinus(HugeAt(q + 3), A), cc = HugeMinus(HugeAt(q + 6), A),
                d = HugeMinus(HugeAt(q + 9), A);
  const HugeVec cd = HugeCross(cc, d), db = HugeCross(d, b), bc = HugeCross(b, cc);
  const Huge twice = 2 * HugeDot(b, cd), bb = HugeDot(b, b), c2 = HugeDot(cc, cc), dd = HugeDot(d, d);
  return {(bb * cd.x + c2 * db.x + dd * bc.x) / twice, (bb * cd.y + c2 * db.y + dd * bc.y) / twice,
          (bb * cd.z + c2 * db.z + dd * bc.z) / twice};
}
Huge HugeAcute(const HugeVec& a, const HugeVec& b) {
  const HugeVec c = HugeCross(a, b);
  return Degrees(sqrt(HugeDot(c, c)), abs(HugeDot(a, b)));
}
void ExpectSpacePoint(const QStringList& memo, const QString& name, const HugeVec& p, Worst& worst,
                      const std::string& where) {
  const Huge truth[3] = {p.x, p.y, p.z};
  ExpectPoint(LineWith(memo, name + QStringLiteral("("), true), name, truth, worst, where);
}
const Huge kSpaceR2 = sqrt(Huge(2)), kSpaceR3 = sqrt(Huge(3)), kSpacePi = Pi300();

// Two lines typed with terms: the feet or the point, the angle and the
// distances from each term's enclosure. Lines a hair apart are where the
// terms' floats are off in printed digits: the first case printed a wrong
// distance when it came from the floats.
TEST_F(SpaceBoundedRoadsTest, TwoLinesOfTerms) {
  const Huge far = kSpaceR2 * Huge("1E12");
  // p, u, q, v; `least`: the digits every distance shows at least.
  struct Case {
    std::array<SpaceTermInput, 12> in;
    LinesRelation relation;
    int least;
  };
  const std::vector<Case> cases = {
      {{{{"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"1", 1}, {"0", 0}, {"0", 0},
         {"0", 0}, {"0", 0}, {"pi+1E-15", kSpacePi + Huge("1E-15")}, {"0", 0}, {"1", 1}, {"0", 0}}},
       LinesRelation::Skew, 3},
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0},
         {"0", 0}, {"1/3", Huge(1) / 3}, {"0", 0}, {"sqrt(3)", kSpaceR3}, {"1", 1}, {"0", 0}}},
       LinesRelation::Intersecting, 8},
      {{{{"sqrt(2)*10^12", far}, {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"pi/3", kSpacePi / 3},
         {"0", 0}, {"1/3", Huge(1) / 3}, {"1", 1}, {"1", 1}, {"0", 0}, {"sqrt(3)", kSpaceR3}}},
       LinesRelation::Skew, 8},
      {{{{"0", 0}, {"1", 1}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0},
         {"0", 0}, {"1", 1}, {"pi*1E-300", kSpacePi * Huge("1E-300")}, {"2", 2}, {"0", 0}, {"0", 0}}},
       LinesRelation::Parallel, 8},
  };
  Worst worst;
  for (const Case& c : cases) {
    Huge q[12];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const SpaceLinesResult r = ComputeTwoLines(F(t, 0), F(t, 3), F(t, 6), F(t, 9), t);
    const QStringList memo = TwoLinesMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    ASSERT_EQ(r.relation, c.relation) << where;
    const HugeVec P = HugeAt(q), u = HugeAt(q + 3), Qp = HugeAt(q + 6), v = HugeAt(q + 9), O{0, 0, 0};
    ExpectTrue(After(memo, QStringLiteral("d(O,g) = ")), HugeFromLine(P, u, O), c.least, worst, "d(O,g) " + where);
    ExpectTrue(After(memo, QStringLiteral("d(O,h) = ")), HugeFromLine(Qp, v, O), c.least, worst, "d(O,h) " + where);
    if (c.relation == LinesRelation::Parallel) {
      ExpectTrue(After(memo, QStringLiteral("d(g,h) = ")), HugeFromLine(P, u, Qp), c.least, worst, "d(g,h) " + where);
      continue;
    }
    const HugeVec w = HugeMinus(Qp, P), n = HugeCross(u, v);
    const Huge nn = HugeDot(n, n), uv = HugeDot(u, v), wu = HugeDot(w, u), wv = HugeDot(w, v);
    const HugeVec f1 = HugeAlong(P, (wu * HugeDot(v, v) - uv * wv) / nn, u),
                  f2 = HugeAlong(Qp, (uv * wu - HugeDot(u, u) * wv) / nn, v);
    ExpectTrue(r.angleText, HugeAcute(u, v), 8, worst, "angle " + where);
    if (c.relation == LinesRelation::Intersecting) {
      ExpectSpacePoint(memo, QStringLiteral("S"), f1, worst, where);
    } else {
      ExpectTrue(After(memo, QStringLiteral("d(g,h) = ")), abs(HugeDot(w, n)) / sqrt(nn), c.least, worst, "d(g,h) " + where);
      ExpectSpacePoint(memo, QStringLiteral("F1"), f1, worst, where);
      ExpectSpacePoint(memo, QStringLiteral("F2"), f2, worst, where);
    }
  }
  worst.print("two lines of terms: printed numbers off the true ones, in units of their last digit");
}

// Two planes typed with terms: the line's point and direction, its
// distance from the origin and the angle, or the distance of parallel
// planes, from each term's enclosure. Planes at a tiny angle (their line
// far out) and parallel planes a hair apart are where the floats are off:
// the first and the last case printed wrong digits when they came from
// the floats.
TEST_F(SpaceBoundedRoadsTest, TwoPlanesOfTerms) {
  const Huge hair = 1 + kSpaceR2 * Huge("1E-15");
  struct Case {
    std::array<SpaceTermInput, 8> in;
    bool parallel;
    int least;
  };
  const std::vector<Case> cases = {
      {{{{"1", 1}, {"1", 1}, {"0", 0}, {"1", 1}, {"1", 1}, {"1+sqrt(2)*1E-15", hair}, {"0", 0}, {"2", 2}}}, false, 3},
      {{{{"1", 1}, {"0", 0}, {"0", 0}, {"sqrt(2)*10^12", kSpaceR2 * Huge("1E12")},
         {"0", 0}, {"1", 1}, {"sqrt(3)", kSpaceR3}, {"pi", kSpacePi}}}, false, 8},
      {{{{"pi/3", kSpacePi / 3}, {"sqrt(2)", kSpaceR2}, {"1", 1}, {"1/7", Huge(1) / 7},
         {"0", 0}, {"sqrt(3)", kSpaceR3}, {"-2", -2}, {"1E-300", Huge("1E-300")}}}, false, 8},
      {{{{"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"1", 1},
         {"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"1+pi*1E-15", 1 + kSpacePi * Huge("1E-15")}}}, true, 3},
  };
  Worst worst;
  for (const Case& c : cases) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const TwoPlanesResult r = ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
    const QStringList memo = TwoPlanesMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    ASSERT_EQ(r.parallel, c.parallel) << where;
    const HugeVec n1 = HugeAt(q), n2 = HugeAt(q + 4);
    if (c.parallel) {
      // Plane 1's point on the x axis, its signed distance from plane 2.
      const HugeVec P{q[3] / q[0], 0, 0};
      ExpectTrue(After(memo, QStringLiteral("d(E1,E2) = ")), (HugeDot(P, n2) - q[7]) / sqrt(HugeDot(n2, n2)), c.least,
                 worst, "d(E1,E2) " + where);
      continue;
    }
    const HugeVec d = HugeCross(n1, n2);
    // The point with z = 0 (every case's direction has a z).
    const HugeVec S{(q[5] * q[3] - q[1] * q[7]) / d.z, (q[0] * q[7] - q[4] * q[3]) / d.z, 0};
    const qsizetype middle = memo.indexOf(LineWith(memo, QStringLiteral("g : x = ")));
    const auto columns = ColumnsAt(memo, middle);
    ASSERT_EQ(columns.size(), 2u) << where;
    const Huge largest = std::max({abs(d.x), abs(d.y), abs(d.z)}) == abs(d.x)   ? d.x
                         : std::max({abs(d.x), abs(d.y), abs(d.z)}) == abs(d.y) ? d.y
                                                                                : d.z;
    const Huge point[3] = {S.x, S.y, S.z}, direction[3] = {d.x / largest, d.y / largest, d.z / largest};
    for (std::size_t k = 0; k < 3; ++k) {
      const Big offPoint = UnitsOff(columns[0][k], ToBig(point[k])), offDirection = UnitsOff(columns[1][k], ToBig(direction[k]));
      worst.note(std::max(offPoint, offDirection).convert_to<double>(), "line " + where);
      EXPECT_LE(offPoint, HalfUnit()) << where << " true " << ToBig(point[k]).str(30);
      EXPECT_LE(offDirection, HalfUnit()) << where << " true " << ToBig(direction[k]).str(30);
    }
    ExpectTrue(After(memo, QStringLiteral("  d = ")), HugeFromLine(S, d, {0, 0, 0}), c.least, worst, "d " + where);
    ExpectTrue(r.angleText, HugeAcute(n1, n2), c.least, worst, "angle " + where);
  }
  worst.print("two planes of terms: printed numbers off the true ones, in units of their last digit");
}

// The distances of two points, of a point and a line and of a point and a
// plane typed with terms, from each term's enclosure. Points a hair apart
// are where the floats are off: the first case of each road printed wrong
// digits when it came from the floats.
TEST_F(SpaceBoundedRoadsTest, DistancesOfTerms) {
  const FixedWidthMeasurer font(10);
  const PointTexts noTexts{};
  Worst worst;
  // Two points.
  const std::vector<std::array<SpaceTermInput, 6>> points = {
      {{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"pi+1E-15", kSpacePi + Huge("1E-15")}, {"0", 0}, {"0", 0}}},
      {{{"pi/3", kSpacePi / 3}, {"sqrt(2)", kSpaceR2}, {"1", 1}, {"-1/3", Huge(-1) / 3}, {"sqrt(3)", kSpaceR3}, {"0", 0}}},
      {{{"sqrt(2)*1E-300", kSpaceR2 * Huge("1E-300")}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}}},
      {{{"sqrt(2)*10^12", kSpaceR2 * Huge("1E12")}, {"1", 1}, {"0", 0}, {"sqrt(2)*10^12", kSpaceR2 * Huge("1E12")},
        {"0", 0}, {"pi", kSpacePi}}},
  };
  for (const auto& c : points) {
    Huge q[6];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = PointPointMemoLines(noTexts, noTexts, F(t, 0), F(t, 3), font, t);
    const HugeVec d = HugeMinus(HugeAt(q + 3), HugeAt(q));
    ExpectTrue(After(memo, QStringLiteral("d(A,B) = ")), sqrt(HugeDot(d, d)), 3, worst, "d(A,B) " + Joined(memo).toStdString());
  }
  // A point and a line: P, the line's point and direction.
  const std::vector<std::array<SpaceTermInput, 9>> lines = {
      {{{"0", 0}, {"0", 0}, {"pi+1E-15", kSpacePi + Huge("1E-15")},
        {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"1", 1}, {"1", 1}, {"0", 0}}},
      {{{"pi", kSpacePi}, {"1/3", Huge(1) / 3}, {"sqrt(3)", kSpaceR3}, {"1", 1}, {"0", 0}, {"0", 0},
        {"sqrt(2)", kSpaceR2}, {"pi/3", kSpacePi / 3}, {"1", 1}}},
  };
  for (const auto& c : lines) {
    Huge q[9];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = PointLineMemoLines(noTexts, F(t, 0), F(t, 3), F(t, 6), font, t);
    ExpectTrue(After(memo, QStringLiteral("d(P,g) = ")), HugeFromLine(HugeAt(q + 3), HugeAt(q + 6), HugeAt(q)), 3,
               worst, "d(P,g) " + Joined(memo).toStdString());
  }
  // A point and a plane: P, then a b c d.
  const std::vector<std::array<SpaceTermInput, 7>> planes = {
      {{{"pi", kSpacePi}, {"1", 1}, {"2", 2}, {"1", 1}, {"0", 0}, {"0", 0}, {"pi-1E-14", kSpacePi - Huge("1E-14")}}},
      {{{"1/3", Huge(1) / 3}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"pi/3", kSpacePi / 3}, {"1", 1}, {"-1", -1}, {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : planes) {
    Huge q[7];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = PointPlaneMemoLines(noTexts, F(t, 0), {t[3].x, t[4].x, t[5].x, t[6].x}, font, t);
    const HugeVec n = HugeAt(q + 3);
    ExpectTrue(After(memo, QStringLiteral("d(P,E) = ")), (HugeDot(HugeAt(q), n) - q[6]) / sqrt(HugeDot(n, n)), 3,
               worst, "d(P,E) " + Joined(memo).toStdString());
  }
  worst.print("distances of terms: printed numbers off the true ones, in units of their last digit");
}

// Spheres typed with terms: the circle where a plane or a second sphere
// meets a sphere, the points and the chord of a line through it, and the
// sphere through four points with its equation, from each term's
// enclosure. A plane, a
// sphere or a line that nearly touches, and points far out, are where the
// terms' floats are off in printed digits: the first case of each road
// printed wrong digits when it came from the floats.
TEST_F(SpaceBoundedRoadsTest, SpheresOfTerms) {
  const FixedWidthMeasurer font(10);
  const Huge graze = 1 - kSpaceR2 * Huge("1E-15"), farPi = kSpacePi * Huge("1E12");
  Worst worst;
  // A plane and a sphere: a b c d, M, r.
  const std::vector<std::array<SpaceTermInput, 8>> planes = {
      {{{"0", 0}, {"0", 0}, {"1", 1}, {"1-sqrt(2)*1E-15", graze}, {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}}},
      {{{"1", 1}, {"sqrt(2)", kSpaceR2}, {"-1", -1}, {"pi", kSpacePi}, {"1/3", Huge(1) / 3}, {"sqrt(3)", kSpaceR3},
        {"0", 0}, {"5", 5}}},
  };
  for (const auto& c : planes) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const PlaneAndSphere in{{t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), t[7].x, t};
    const QStringList memo = XEbKuMemoLines(in, IntersectPlaneSphere(in), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec n = HugeAt(q), M = HugeAt(q + 4);
    const Huge nn = HugeDot(n, n), f = q[3] - HugeDot(n, M);
    ExpectSpacePoint(memo, QStringLiteral("M"), HugeAlong(M, f / nn, n), worst, "plane and sphere " + where);
    ExpectTrue(After(memo, QStringLiteral("  r = ")), sqrt(q[7] * q[7] - f * f / nn), 3, worst, "plane and sphere " + where);
  }
  // Two spheres: M1, M2, r1, r2 (the first the larger).
  const std::vector<std::array<SpaceTermInput, 8>> spheres = {
      {{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"2-sqrt(2)*1E-15", 1 + graze}, {"1", 1}, {"1", 1}}},
      {{{"pi", kSpacePi}, {"0", 0}, {"1", 1}, {"sqrt(2)", kSpaceR2}, {"1/3", Huge(1) / 3}, {"0", 0}, {"3", 3},
        {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : spheres) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const TwoSpheres in{F(t, 0), F(t, 3), t[6].x, t[7].x, t};
    const QStringList memo = XKugelMemoLines(IntersectSpheres(in), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec M1 = HugeAt(q), e = HugeMinus(HugeAt(q + 3), M1);
    const Huge d = HugeDot(e, e), sum = q[6] + q[7], diff = q[6] - q[7];
    ExpectSpacePoint(memo, QStringLiteral("M"), HugeAlong(M1, (d + q[6] * q[6] - q[7] * q[7]) / (2 * d), e), worst,
                     "two spheres " + where);
    ExpectTrue(After(memo, QStringLiteral(" ,  r = ")), sqrt((sum * sum - d) * (d - diff * diff) / (4 * d)), 3, worst,
               "two spheres " + where);
  }
  // A line and a sphere: M, r, the line's point and direction.
  const std::vector<std::array<SpaceTermInput, 10>> lines = {
      {{{"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}, {"1-sqrt(2)*1E-15", graze}, {"1", 1}, {"0", 0}, {"0", 0}}},
      {{{"1/3", Huge(1) / 3}, {"0", 0}, {"pi", kSpacePi}, {"sqrt(5)", sqrt(Huge(5))}, {"0", 0}, {"1", 1}, {"3", 3},
        {"sqrt(2)", kSpaceR2}, {"-1", -1}, {"pi/3", kSpacePi / 3}}},
  };
  for (const auto& c : lines) {
    Huge q[10];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const LineAndSphere in{F(t, 0), t[3].x, F(t, 4), F(t, 7), t};
    const QStringList memo = XGerKMemoLines(in, IntersectLineSphere(in), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec M = HugeAt(q), P = HugeAt(q + 4), u = HugeAt(q + 7), w = HugeMinus(P, M);
    const Huge a = HugeDot(u, u), wu = HugeDot(w, u), root = sqrt(wu * wu - a * (HugeDot(w, w) - q[3] * q[3]));
    ExpectSpacePoint(memo, QStringLiteral("S1"), HugeAlong(P, -(wu + root) / a, u), worst, "line and sphere " + where);
    ExpectSpacePoint(memo, QStringLiteral("S2"), HugeAlong(P, (root - wu) / a, u), worst, "line and sphere " + where);
    ExpectTrue(After(memo, QStringLiteral("s = ")), 2 * root / sqrt(a), 3, worst, "chord " + where);
  }
  // The sphere through four points.
  const std::vector<std::array<SpaceTermInput, 12>> fours = {
      {{{"pi*10^12+sqrt(2)", farPi + kSpaceR2}, {"0", 0}, {"0", 0}, {"pi*10^12", farPi}, {"sqrt(2)", kSpaceR2}, {"0", 0},
        {"pi*10^12", farPi}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"pi*10^12-sqrt(2)", farPi - kSpaceR2}, {"0", 0}, {"0", 0}}},
      {{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0},
        {"0", 0}, {"0", 0}, {"1/3", Huge(1) / 3}, {"1", 1}, {"1", 1}, {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : fours) {
    Huge q[12];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = Kugel2MemoLines(SphereThroughFourPoints({F(t, 0), F(t, 3), F(t, 6), F(t, 9)}, t), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec A = HugeAt(q), X = HugeSphereOffset(q);
    const HugeVec M = HugeAlong(A, 1, X);
    ExpectSpacePoint(memo, QStringLiteral("  M"), M, worst, "four points " + where);
    ExpectTrue(After(memo, QStringLiteral("  r = ")), sqrt(HugeDot(X, X)), 3, worst, "four points " + where);
    // The equation "| x - ⎜ M ⎟ |2 = r²": the centre's column and r² (from
    // the floats, the far case printed r² and the column off).
    const qsizetype middle = memo.indexOf(LineWith(memo, QStringLiteral(" K : "), true));
    ASSERT_GE(middle, 0) << where;
    const auto columns = ColumnsAt(memo, middle);
    ASSERT_EQ(columns.size(), 1u) << where;
    ASSERT_EQ(columns[0].size(), 3u) << where;
    const Huge centre[3] = {M.x, M.y, M.z};
    for (std::size_t k = 0; k < 3; ++k) {
      const Big off = UnitsOff(columns[0][k], ToBig(centre[k]));
      worst.note(off.convert_to<double>(), "sphere " + where);
      EXPECT_LE(off, HalfUnit()) << where << " true " << ToBig(centre[k]).str(30);
    }
    ExpectTrue(After(memo, QStringLiteral("| = ")), HugeDot(X, X), 3, worst, "r² " + where);
  }
  worst.print("spheres of terms: printed numbers off the true ones, in units of their last digit");
}

// The angles of a memo, in the order of their lines ("…: 5,7E-15°").
std::vector<QString> SpaceAnglesIn(const QStringList& memo) {
  static const QRegularExpression angle(QStringLiteral("(-?[0-9][0-9,]*(?:E-?[0-9]+)?)\u00B0"));
  std::vector<QString> angles;
  for (const QString& line : memo)
    if (const auto m = angle.match(line); m.hasMatch()) angles.push_back(m.captured(1));
  return angles;
}

// The line through two points and the plane through three, typed with
// terms: the distance from the origin, the traces, the angles with the
// coordinate planes and the plane's equation, from each term's enclosure.
// Points a hair apart are where the floats are off: the first case of each
// road printed wrong digits of its far trace, its angle and its equation
// when they came from the floats.
TEST_F(SpaceBoundedRoadsTest, LineAndPlaneThroughPointsOfTerms) {
  const FixedWidthMeasurer font(10);
  Worst worst;
  const std::vector<std::array<SpaceTermInput, 6>> lines = {
      {{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"pi+1E-16", kSpacePi + Huge("1E-16")}, {"1", 1}, {"0", 0}}},
      {{{"pi/3", kSpacePi / 3}, {"sqrt(2)", kSpaceR2}, {"1", 1}, {"0", 0}, {"1", 1}, {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : lines) {
    Huge q[6];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = GeradeMemoLines(LineThroughTwoPoints(F(t, 0), F(t, 3), t), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec A = HugeAt(q), u = HugeMinus(A, HugeAt(q + 3));
    ExpectTrue(After(memo, QStringLiteral("  d = ")), HugeFromLine(A, u, {0, 0, 0}), 8, worst, "d " + where);
    // The traces where z, x and y are 0, and the angles with the planes
    // z = 0, x = 0 and y = 0.
    const Huge ak[3] = {A.z, A.x, A.y}, uk[3] = {u.z, u.x, u.y};
    const char* names[3] = {"S1", "S2", "S3"};
    const std::vector<QString> angles = SpaceAnglesIn(memo);
    ASSERT_EQ(angles.size(), 3u) << where;
    for (int k = 0; k < 3; ++k) {
      if (uk[k] != 0) ExpectSpacePoint(memo, QString::fromLatin1(names[k]), HugeAlong(A, -ak[k] / uk[k], u), worst, where);
      const Huge across = sqrt(HugeDot(u, u) - uk[k] * uk[k]);
      ExpectTrue(angles[std::size_t(k)], Degrees(abs(uk[k]), across), 1, worst, "angle " + where);
    }
  }
  const std::vector<std::array<SpaceTermInput, 9>> planes = {
      {{{"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"1", 1}, {"0", 0}, {"pi+1E-15", kSpacePi + Huge("1E-15")},
        {"0", 0}, {"1", 1}, {"pi", kSpacePi}}},
      {{{"pi/3", kSpacePi / 3}, {"0", 0}, {"1", 1}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"1", 1},
        {"1/3", Huge(1) / 3}, {"1", 1}, {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : planes) {
    Huge q[9];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = EbeneMemoLines(PlaneThroughThreePoints(F(t, 0), F(t, 3), F(t, 6), t), font);
    const std::string where = Joined(memo).toStdString();
    const HugeVec A = HugeAt(q), n = HugeCross(HugeMinus(HugeAt(q + 3), A), HugeMinus(HugeAt(q + 6), A));
    const Huge plane = HugeDot(n, A);
    ExpectTrue(After(memo, QStringLiteral("d = ")), abs(plane) / sqrt(HugeDot(n, n)), 3, worst, "d " + where);
    // The equation over the normal's largest coefficient (all signs
    // turned where the layout turns them).
    const Huge nk[3] = {n.x, n.y, n.z};
    std::size_t j = 0;
    for (std::size_t k = 1; k < 3; ++k)
      if (abs(nk[k]) > abs(nk[j])) j = k;
    const qsizetype row = memo.indexOf(QRegularExpression(QStringLiteral("^\\S.*[xyz] = -?[0-9].*$")));
    ASSERT_GE(row, 0) << where;
    const Equation eq = EquationIn(memo[row]);
    const QChar names[3] = {QLatin1Char('x'), QLatin1Char('y'), QLatin1Char('z')};
    ASSERT_TRUE(eq.coef.count(names[j])) << where;
    const Huge turn = eq.coef.at(names[j]).value < 0 ? -1 : 1;
    for (std::size_t k = 0; k < 3; ++k) {
      if (nk[k] == 0) continue;
      ASSERT_TRUE(eq.coef.count(names[k])) << memo[row].toStdString();
      const Big off = UnitsOff(eq.coef.at(names[k]), ToBig(turn * nk[k] / nk[j]));
      worst.note(off.convert_to<double>(), "equation " + where);
      EXPECT_LE(off, HalfUnit()) << memo[row].toStdString();
      // The trace on the axis.
      Huge at[3] = {0, 0, 0};
      at[k] = plane / nk[k];
      const QString name = QStringLiteral("S") + names[k];
      ExpectPoint(LineWith(memo, name + QStringLiteral("("), true), name, at, worst, where);
    }
    const Big offConstant = UnitsOff(eq.constant, ToBig(turn * plane / nk[j]));
    worst.note(offConstant.convert_to<double>(), "equation " + where);
    EXPECT_LE(offConstant, HalfUnit()) << memo[row].toStdString();
  }
  worst.print("line and plane through points of terms: printed numbers off the true ones, in units of their last digit");
}

// ---- verdicts of terms ----
// A figure typed with terms is parallel, touching, in a plane, meeting or
// not where the terms' enclosures prove it: a degenerate case only where
// the arithmetic gives an exact 0 (a term times an exact 0), a case a hair
// off it (even below what reading may round, 1E-20) as what it is, and a
// degenerate case that no enclosure can prove (√2 beside √8/2, the same
// term typed twice) as "Innerhalb der Genauigkeit der Werte nicht
// entscheidbar" with nothing that depends on it. The cases a hair below
// reading noise and those no enclosure proves are where the floats'
// verdict was wrong or a guess.
const QString kSpaceOpen = QStringLiteral("Innerhalb der Genauigkeit der Werte nicht entscheidbar");
// An open verdict: the road says so, and the memo says so and shows none
// of `shown` (what would depend on the verdict).
void ExpectSpaceOpen(bool undecided, const QStringList& memo, std::initializer_list<const char*> shown) {
  const QString all = Joined(memo);
  EXPECT_TRUE(undecided) << all.toStdString();
  EXPECT_TRUE(memo.contains(kSpaceOpen)) << all.toStdString();
  for (const char* text : shown) EXPECT_FALSE(all.contains(QString::fromUtf8(text))) << text << " in\n" << all.toStdString();
}
// A verdict that is a failure: f throws CalcFailure(message).
template <class F>
void ExpectSpaceFailure(F&& f, int message, const std::string& what) {
  try {
    f();
    ADD_FAILURE() << what << ": not reported";
  } catch (const CalcFailure& e) {
    EXPECT_EQ(e.message(), message) << what;
  }
}

TEST_F(SpaceBoundedRoadsTest, TwoLinesVerdictsOfTerms) {
  const Huge farPi = kSpacePi * Huge("1E12"), farR2 = kSpaceR2 * Huge("1E12");
  struct Case {
    std::array<SpaceTermInput, 12> in;  // p, u, q, v
    std::optional<LinesRelation> relation;  // nothing: not decidable
    bool feet = true;  // false: the feet of lines far out and a hair from parallel have no digit proven
  };
  const std::vector<Case> cases = {
      // Parallel and identical, proven: the terms stand beside exact zeros.
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"0", 0},
         {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}}},
       LinesRelation::Parallel},
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"0", 0},
         {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}}},
       LinesRelation::Identical},
      // A hair from parallel: 1E-16 and below reading noise, near and far.
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0},
         {"0", 0}, {"0", 0}, {"1", 1}, {"1", 1}, {"pi*1E-16", kSpacePi * Huge("1E-16")}, {"0", 0}}},
       LinesRelation::Skew},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0},
         {"0", 0}, {"0", 0}, {"1", 1}, {"1", 1}, {"pi*1E-20", kSpacePi * Huge("1E-20")}, {"0", 0}}},
       LinesRelation::Skew},
      {{{{"pi*10^12", farPi}, {"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0},
         {"pi*10^12", farPi}, {"0", 0}, {"1", 1}, {"1", 1}, {"pi*1E-20", kSpacePi * Huge("1E-20")}, {"0", 0}}},
       LinesRelation::Skew, false},
      // Meeting, proven: both lines in the plane z = 0, far out.
      {{{{"pi*10^12", farPi}, {"0", 0}, {"0", 0}, {"1", 1}, {"1", 1}, {"0", 0},
         {"0", 0}, {"sqrt(2)*10^12", farR2}, {"0", 0}, {"1", 1}, {"-1", -1}, {"0", 0}}},
       LinesRelation::Intersecting},
      // Parallel (√2·2 = √8) and meeting (the same point typed twice as a
      // term), which no enclosure proves.
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0},
         {"0", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"sqrt(8)", 2 * kSpaceR2}, {"0", 0}}},
       std::nullopt},
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0},
         {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"sqrt(3)", kSpaceR3}}},
       std::nullopt},
  };
  Worst worst;
  for (const Case& c : cases) {
    Huge q[12];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const SpaceLinesResult r = ComputeTwoLines(F(t, 0), F(t, 3), F(t, 6), F(t, 9), t);
    const QStringList memo = TwoLinesMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    const HugeVec P = HugeAt(q), u = HugeAt(q + 3), Qp = HugeAt(q + 6), v = HugeAt(q + 9);
    // Whatever the verdict, the distances from the origin are shown.
    ExpectTrue(After(memo, QStringLiteral("d(O,g) = ")), HugeFromLine(P, u, {0, 0, 0}), 3, worst, where);
    if (!c.relation) {
      ExpectSpaceOpen(r.undecided, memo, {"d(g,h)", "S(", "F1("});
      continue;
    }
    ASSERT_FALSE(r.undecided) << where;
    ASSERT_EQ(r.relation, *c.relation) << where;
    const HugeVec w = HugeMinus(Qp, P), n = HugeCross(u, v);
    const Huge nn = HugeDot(n, n);
    if (*c.relation == LinesRelation::Parallel)
      ExpectTrue(After(memo, QStringLiteral("d(g,h) = ")), HugeFromLine(P, u, Qp), 8, worst, "d(g,h) " + where);
    if (*c.relation == LinesRelation::Skew) {
      ExpectTrue(After(memo, QStringLiteral("d(g,h) = ")), abs(HugeDot(w, n)) / sqrt(nn), 3, worst, "d(g,h) " + where);
      const Huge uv = HugeDot(u, v), wu = HugeDot(w, u), wv = HugeDot(w, v);
      if (!c.feet) continue;
      ExpectSpacePoint(memo, QStringLiteral("F1"), HugeAlong(P, (wu * HugeDot(v, v) - uv * wv) / nn, u), worst, where);
      ExpectSpacePoint(memo, QStringLiteral("F2"), HugeAlong(Qp, (uv * wu - HugeDot(u, u) * wv) / nn, v), worst, where);
    }
    if (*c.relation == LinesRelation::Intersecting) {
      const Huge uv = HugeDot(u, v), wv = HugeDot(w, v);
      ExpectSpacePoint(memo, QStringLiteral("S"), HugeAlong(P, (HugeDot(w, u) * HugeDot(v, v) - uv * wv) / nn, u), worst,
                       where);
    }
  }
  worst.print("verdicts of two lines of terms: printed numbers off the true ones, in units of their last digit");
}

TEST_F(SpaceBoundedRoadsTest, PlaneVerdictsOfTerms) {
  const Huge farPi = kSpacePi * Huge("1E12"), farR2 = kSpaceR2 * Huge("1E12");
  Worst worst;
  // Two planes a b c d, a b c d: parallel or not.
  struct Planes {
    std::array<SpaceTermInput, 8> in;
    std::optional<bool> parallel;
  };
  const std::vector<Planes> planes = {
      {{{{"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"1", 1}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"1", 1}}}, true},
      {{{{"1", 1}, {"0", 0}, {"0", 0}, {"pi*10^12", farPi}, {"2", 2}, {"0", 0}, {"0", 0}, {"sqrt(2)*10^12", farR2}}},
       true},
      {{{{"1", 1}, {"0", 0}, {"0", 0}, {"1", 1}, {"1", 1}, {"pi*1E-16", kSpacePi * Huge("1E-16")}, {"0", 0}, {"2", 2}}},
       false},
      {{{{"1", 1}, {"0", 0}, {"0", 0}, {"1", 1}, {"1", 1}, {"pi*1E-20", kSpacePi * Huge("1E-20")}, {"0", 0}, {"2", 2}}},
       false},
      {{{{"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"1", 1}, {"2", 2}, {"sqrt(8)", 2 * kSpaceR2}, {"0", 0}, {"1", 1}}},
       std::nullopt},
  };
  for (const Planes& c : planes) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const TwoPlanesResult r = ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
    const QStringList memo = TwoPlanesMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    if (!c.parallel) {
      ExpectSpaceOpen(r.undecided && !r.parallel, memo, {"d(E1,E2)", "g : x"});
      continue;
    }
    ASSERT_FALSE(r.undecided) << where;
    ASSERT_EQ(r.parallel, *c.parallel) << where;
    const HugeVec n1 = HugeAt(q), n2 = HugeAt(q + 4);
    if (*c.parallel) {
      const HugeVec P{q[3] / q[0], 0, 0};
      ExpectTrue(After(memo, QStringLiteral("d(E1,E2) = ")), (HugeDot(P, n2) - q[7]) / sqrt(HugeDot(n2, n2)), 8, worst,
                 "d(E1,E2) " + where);
    } else {
      // The line's distance from the origin (its point where z = 0) and
      // the angle.
      const HugeVec d = HugeCross(n1, n2);
      const HugeVec S{(q[5] * q[3] - q[1] * q[7]) / d.z, (q[0] * q[7] - q[4] * q[3]) / d.z, 0};
      ExpectTrue(After(memo, QStringLiteral("  d = ")), HugeFromLine(S, d, {0, 0, 0}), 3, worst, "d " + where);
      ExpectTrue(r.angleText, HugeAcute(n1, n2), 3, worst, "angle " + where);
    }
  }
  // A plane a b c d and a line p, u: meeting, parallel or in the plane.
  enum class Meets { Point, Parallel, InPlane };
  struct LineAndPlane {
    std::array<SpaceTermInput, 10> in;
    std::optional<Meets> meets;
  };
  const std::vector<LineAndPlane> lines = {
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0},
         {"pi", kSpacePi}, {"sqrt(2)", kSpaceR2}, {"0", 0}}},
       Meets::Parallel},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"0", 0}, {"pi*10^12", farPi}, {"0", 0}, {"0", 0},
         {"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0}}},
       Meets::InPlane},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0},
         {"1", 1}, {"0", 0}, {"pi*1E-16", kSpacePi * Huge("1E-16")}}},
       Meets::Point},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"sqrt(2)*10^12", farR2}, {"pi", kSpacePi}, {"0", 0}, {"0", 0},
         {"1", 1}, {"0", 0}, {"pi*1E-20", kSpacePi * Huge("1E-20")}}},
       Meets::Point},
      {{{{"1", 1}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}, {"0", 0},
         {"sqrt(8)", 2 * kSpaceR2}, {"-2", -2}, {"0", 0}}},
       std::nullopt},
  };
  for (const LineAndPlane& c : lines) {
    Huge q[10];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const LinePlaneResult r = ComputeLinePlane({t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), F(t, 7), t);
    const QStringList memo = LinePlaneMemoLines(r, FixedWidthMeasurer(10));
    const std::string where = Joined(memo).toStdString();
    if (!c.meets) {
      ExpectSpaceOpen(r.undecided, memo, {"S(", "d(g,E)"});
      continue;
    }
    ASSERT_FALSE(r.undecided) << where;
    ASSERT_EQ(r.parallel, *c.meets != Meets::Point) << where;
    ASSERT_EQ(r.inPlane, *c.meets == Meets::InPlane) << where;
    const HugeVec n = HugeAt(q), p = HugeAt(q + 4), u = HugeAt(q + 7);
    if (*c.meets == Meets::Parallel)
      ExpectTrue(After(memo, QStringLiteral("d(g,E) = ")), (HugeDot(p, n) - q[3]) / sqrt(HugeDot(n, n)), 8, worst,
                 "d(g,E) " + where);
    if (*c.meets == Meets::InPlane) {
      EXPECT_TRUE(Joined(memo).contains(QStringLiteral("Die Gerade liegt in der Ebene"))) << where;
    }
    if (*c.meets == Meets::Point)
      ExpectSpacePoint(memo, QStringLiteral("S"), HugeAlong(p, (q[3] - HugeDot(n, p)) / HugeDot(n, u), u), worst, where);
  }
  worst.print("verdicts of planes of terms: printed numbers off the true ones, in units of their last digit");
}

// Three points typed with terms span a plane where their enclosures prove
// them off one line: a point 1E-20 off a line (the third coordinate typed
// exactly, so that only its float loses the offset) near the origin and at
// 10^12; points on a line typed as different terms (3·√2 beside 7·√8/2,
// π beside 2π) and a point 1E-20 off a line whose offset only the floats'
// correlation would show are open. The floats' verdict took every one of
// these but the first and the ordinary planes for points on a line
// (message 8).
TEST_F(SpaceBoundedRoadsTest, PlaneThroughPointsVerdictsOfTerms) {
  const FixedWidthMeasurer font(10);
  const Huge far = Huge("1E12");
  enum class Points { Plane, OnALine, Open };
  struct Case {
    std::array<SpaceTermInput, 9> in;  // A, B, C
    Points verdict;
  };
  const std::vector<Case> cases = {
      // Ordinary, near and far.
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"0", 0},
         {"1", 1}}},
       Points::Plane},
      {{{{"pi*10^12", kSpacePi * far}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)*10^12", kSpaceR2 * far}, {"0", 0},
         {"0", 0}, {"0", 0}, {"10^12", far}}},
       Points::Plane},
      // On a line, proven: the terms stand beside exact zeros.
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0},
         {"0", 0}}},
       Points::OnALine},
      // 1E-20 off the line y = z = 1, and 1E-8 (1E-20 of the coordinates)
      // off the line y = z = 10^12: the plane y = 1, y = 10^12.
      {{{{"0", 0}, {"1", 1}, {"1", 1}, {"1", 1}, {"1", 1}, {"1", 1}, {"pi", kSpacePi}, {"1", 1},
         {"1.00000000000000000001", Huge("1.00000000000000000001")}}},
       Points::Plane},
      {{{{"0", 0}, {"1000000000000", far}, {"1000000000000", far}, {"1", 1}, {"1000000000000", far},
         {"1000000000000", far}, {"pi", kSpacePi}, {"1000000000000", far},
         {"1000000000000.00000001", Huge("1000000000000.00000001")}}},
       Points::Plane},
      // On a line, typed as different terms: no enclosure proves it.
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"3*sqrt(2)", 3 * kSpaceR2}, {"3", 3}, {"3*pi", 3 * kSpacePi},
         {"7*sqrt(8)/2", 7 * kSpaceR2}, {"7", 7}, {"7*pi", 7 * kSpacePi}}},
       Points::Open},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"1", 1}, {"0", 0}, {"2*pi", 2 * kSpacePi}, {"2", 2},
         {"0", 0}}},
       Points::Open},
      // 1E-20 off a line through (π, π, π): π enclosed at the precision
      // the road runs at, not at its reading's 64 bits, proves the plane.
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"pi", kSpacePi}, {"pi", kSpacePi}, {"2", 2}, {"2", 2},
         {"2.00000000000000000001", Huge("2.00000000000000000001")}}},
       Points::Plane},
  };
  Worst worst;
  for (const Case& c : cases) {
    Huge q[9];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const std::string what = std::string(c.in[3].text) + " " + c.in[6].text + " " + c.in[8].text;
    if (c.verdict == Points::OnALine) {
      ExpectSpaceFailure([&] { PlaneThroughThreePoints(F(t, 0), F(t, 3), F(t, 6), t); }, 8, what);
      continue;
    }
    const PlaneThroughPoints e = PlaneThroughThreePoints(F(t, 0), F(t, 3), F(t, 6), t);
    const QStringList memo = EbeneMemoLines(e, font);
    const std::string where = Joined(memo).toStdString();
    if (c.verdict == Points::Open) {
      ExpectSpaceOpen(e.undecided, memo, {"d = ", "Sx", "Sy", "Sz", "x = "});
      continue;
    }
    ASSERT_FALSE(e.undecided) << where;
    const HugeVec A = HugeAt(q), n = HugeCross(HugeMinus(HugeAt(q + 3), A), HugeMinus(HugeAt(q + 6), A));
    const Huge plane = HugeDot(n, A);
    ExpectTrue(After(memo, QStringLiteral("d = ")), abs(plane) / sqrt(HugeDot(n, n)), 3, worst, "d " + where);
    // A trace on each axis the plane meets, none on the others (where
    // the normal's component is 0 only within every bound, the line says
    // that it is open).
    const Huge nk[3] = {n.x, n.y, n.z};
    const QString names[3] = {QStringLiteral("Sx"), QStringLiteral("Sy"), QStringLiteral("Sz")};
    for (int k = 0; k < 3; ++k) {
      if (nk[k] == 0) {
        EXPECT_FALSE(Joined(memo).contains(names[k] + QStringLiteral("("))) << where;
        continue;
      }
      Huge at[3] = {0, 0, 0};
      at[k] = plane / nk[k];
      ExpectPoint(LineWith(memo, names[k] + QStringLiteral("("), true), names[k], at, worst, where);
    }
    // The picture's plane: its normal and constant over the normal's
    // largest component, as the floats show them.
    Huge largest = n.x;
    for (const Huge& k : {n.y, n.z})
      if (abs(k) > abs(largest)) largest = k;
    const Extended shown[4] = {e.n.x, e.n.y, e.n.z, e.n.t};
    const Huge truth[4] = {n.x / largest, n.y / largest, n.z / largest, plane / largest};
    for (int k = 0; k < 4; ++k)
      EXPECT_LE(abs(Huge(shown[k]) - truth[k]), Huge("1E-15") * (1 + abs(truth[k]))) << where << " " << k;
  }
  worst.print("planes through points of terms: printed numbers off the true ones, in units of their last digit");
}

TEST_F(SpaceBoundedRoadsTest, SphereVerdictsOfTerms) {
  const FixedWidthMeasurer font(10);
  const Huge farPi = kSpacePi * Huge("1E12"), farR2 = kSpaceR2 * Huge("1E12");
  const Huge up16 = 2 + kSpacePi * Huge("1E-16"), down16 = 2 - kSpacePi * Huge("1E-16");
  // What a road decides: touching, cutting, apart (its failure), or
  // nothing (not decidable).
  enum class Meets { Touch, Cut, Apart };
  Worst worst;
  // A line and a sphere: M, r, the line's point and direction.
  struct LineCase {
    std::array<SpaceTermInput, 10> in;
    std::optional<Meets> meets;
  };
  const std::vector<LineCase> lines = {
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2", 2}, {"0", 0}, {"2", 2}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}}},
       Meets::Touch},
      {{{{"pi*10^12", farPi}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"1", 1},
         {"0", 0}, {"0", 0}}},
       std::nullopt},
      {{{{"pi*10^12", farPi}, {"0", 0}, {"0", 0}, {"2", 2}, {"0", 0}, {"2", 2}, {"0", 0}, {"1", 1}, {"0", 0}, {"0", 0}}},
       Meets::Touch},
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2+pi*1E-16", up16}, {"0", 0}, {"2", 2}, {"0", 0}, {"1", 1}, {"0", 0},
         {"0", 0}}},
       Meets::Cut},
      {{{{"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2-pi*1E-16", down16}, {"0", 0}, {"2", 2}, {"0", 0}, {"1", 1}, {"0", 0},
         {"0", 0}}},
       Meets::Apart},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"2", 2}, {"0", 0}, {"2", 2}, {"0", 0},
         {"1", 1}, {"pi*1E-20", kSpacePi * Huge("1E-20")}, {"0", 0}}},
       Meets::Cut},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1},
         {"0", 0}}},
       std::nullopt},
  };
  for (const LineCase& c : lines) {
    Huge q[10];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const LineAndSphere in{F(t, 0), t[3].x, F(t, 4), F(t, 7), t};
    if (c.meets == Meets::Apart) {
      ExpectSpaceFailure([&] { IntersectLineSphere(in); }, 19, std::string("line passing, r = ") + c.in[3].text);
      continue;
    }
    const LineAndSphereResult res = IntersectLineSphere(in);
    const QStringList memo = XGerKMemoLines(in, res, font);
    const std::string where = Joined(memo).toStdString();
    if (!c.meets) {
      ExpectSpaceOpen(res.undecided, memo, {"S1("});
      continue;
    }
    ASSERT_FALSE(res.undecided) << where;
    ASSERT_EQ(res.d > 0, *c.meets == Meets::Cut) << where;
    const HugeVec M = HugeAt(q), P = HugeAt(q + 4), u = HugeAt(q + 7), w = HugeMinus(P, M);
    const Huge a = HugeDot(u, u), wu = HugeDot(w, u);
    const Huge root = *c.meets == Meets::Touch ? Huge(0) : sqrt(wu * wu - a * (HugeDot(w, w) - q[3] * q[3]));
    ExpectSpacePoint(memo, QStringLiteral("S1"), HugeAlong(P, -(wu + root) / a, u), worst, "line and sphere " + where);
    if (*c.meets == Meets::Cut) {
      ExpectSpacePoint(memo, QStringLiteral("S2"), HugeAlong(P, (root - wu) / a, u), worst, "line and sphere " + where);
      ExpectTrue(After(memo, QStringLiteral("s = ")), 2 * root / sqrt(a), 3, worst, "chord " + where);
    }
  }
  // A plane and a sphere: a b c d, M, r.
  struct PlaneCase {
    std::array<SpaceTermInput, 8> in;
    std::optional<Meets> meets;
  };
  const std::vector<PlaneCase> planes = {
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2", 2}}}, Meets::Touch},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"pi*10^12", farPi}, {"sqrt(2)*10^12", farR2}, {"0", 0}, {"2", 2}}},
       Meets::Touch},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2+pi*1E-16", up16}}}, Meets::Cut},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"2-pi*1E-16", down16}}},
       Meets::Apart},
      {{{{"0", 0}, {"pi*1E-20", kSpacePi * Huge("1E-20")}, {"1", 1}, {"2", 2}, {"0", 0}, {"0", 0}, {"0", 0}, {"2", 2}}},
       Meets::Cut},
      {{{{"0", 0}, {"0", 0}, {"1", 1}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}}}, std::nullopt},
  };
  for (const PlaneCase& c : planes) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const PlaneAndSphere in{{t[0].x, t[1].x, t[2].x, t[3].x}, F(t, 4), t[7].x, t};
    if (c.meets == Meets::Apart) {
      ExpectSpaceFailure([&] { IntersectPlaneSphere(in); }, 16, std::string("plane passing, r = ") + c.in[7].text);
      continue;
    }
    const PlaneAndSphereResult res = IntersectPlaneSphere(in);
    const QStringList memo = XEbKuMemoLines(in, res, font);
    const std::string where = Joined(memo).toStdString();
    if (!c.meets) {
      ExpectSpaceOpen(res.undecided, memo, {"M(", "  r = "});
      continue;
    }
    ASSERT_FALSE(res.undecided) << where;
    const HugeVec n = HugeAt(q), M = HugeAt(q + 4);
    const Huge nn = HugeDot(n, n), f = q[3] - HugeDot(n, M);
    ExpectSpacePoint(memo, QStringLiteral("M"), HugeAlong(M, f / nn, n), worst, "plane and sphere " + where);
    if (*c.meets == Meets::Touch) {
      EXPECT_EQ(res.r, 0) << where;
      EXPECT_EQ(After(memo, QStringLiteral("  r = ")), QStringLiteral("0")) << where;
    } else {
      EXPECT_GT(res.r, 0) << where;
      // A radius of 3,5E-8 from r = 2 + π·1E-16 keeps two digits of the
      // term's enclosure.
      ExpectTrue(After(memo, QStringLiteral("  r = ")), sqrt(q[7] * q[7] - f * f / nn), 2, worst, "plane and sphere " + where);
    }
  }
  // Two spheres: M1, M2, r1, r2 (the first the larger); `message` the
  // failure of spheres apart (15) or identical (36).
  struct SpheresCase {
    std::array<SpaceTermInput, 8> in;
    std::optional<Meets> meets;
    int message;
  };
  const Huge one16 = 1 + kSpacePi * Huge("1E-16");
  const std::vector<SpheresCase> spheres = {
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"3", 3}, {"2", 2}, {"1+pi*1E-16", one16}}}, Meets::Cut, 0},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"3", 3}, {"2", 2}, {"1-pi*1E-16", 2 - one16}}}, Meets::Apart, 15},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"1", 1}}}, Meets::Apart, 15},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"3*10^12", Huge("3E12")}, {"2*10^12", Huge("2E12")},
         {"10^12+pi*1E-3", Huge("1E12") + kSpacePi / 1000}}},
       Meets::Cut, 0},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"4", 4}, {"pi", kSpacePi}, {"4-pi", 4 - kSpacePi}}},
       std::nullopt, 0},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"pi", kSpacePi}}}, std::nullopt, 0},
  };
  for (const SpheresCase& c : spheres) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    const TwoSpheres in{F(t, 0), F(t, 3), t[6].x, t[7].x, t};
    if (c.meets == Meets::Apart) {
      ExpectSpaceFailure([&] { IntersectSpheres(in); }, c.message, std::string("spheres apart, r2 = ") + c.in[7].text);
      continue;
    }
    const TwoSpheresResult res = IntersectSpheres(in);
    const QStringList memo = XKugelMemoLines(res, font);
    const std::string where = Joined(memo).toStdString();
    if (!c.meets) {
      ExpectSpaceOpen(res.undecided, memo, {"M(", "E : "});
      continue;
    }
    ASSERT_FALSE(res.undecided) << where;
    const HugeVec M1 = HugeAt(q), M2 = HugeAt(q + 3), e = HugeMinus(M2, M1);
    const Huge d = HugeDot(e, e), sum = q[6] + q[7], diff = q[6] - q[7];
    ExpectSpacePoint(memo, QStringLiteral("M"), HugeAlong(M1, (d + q[6] * q[6] - q[7] * q[7]) / (2 * d), e), worst,
                     "two spheres " + where);
    EXPECT_GT(res.r, 0) << where;
    ExpectTrue(After(memo, QStringLiteral(" ,  r = ")), sqrt((sum * sum - d) * (d - diff * diff) / (4 * d)), 3, worst,
               "two spheres " + where);
  }
  // Four points: in one plane (proven, or not decidable) or a hair off it.
  struct FourCase {
    std::array<SpaceTermInput, 12> in;
    std::optional<bool> coplanar;
  };
  const Huge h2 = kSpaceR2 / 2;
  const std::vector<FourCase> fours = {
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0},
         {"1", 1}, {"1", 1}, {"0", 0}}},
       true},
      {{{{"0", 0}, {"0", 0}, {"0", 0}, {"pi", kSpacePi}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0},
         {"1", 1}, {"1", 1}, {"pi*1E-20", kSpacePi * Huge("1E-20")}}},
       false},
      {{{{"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"0", 0}, {"0", 0},
         {"sqrt(2)", kSpaceR2}, {"sqrt(2)/2", h2}, {"sqrt(2)/2", h2}, {"0", 0}}},
       std::nullopt},
  };
  for (const FourCase& c : fours) {
    Huge q[12];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c.in, q);
    if (c.coplanar == true) {
      ExpectSpaceFailure([&] { SphereThroughFourPoints({F(t, 0), F(t, 3), F(t, 6), F(t, 9)}, t); }, 9, "four points in a plane");
      continue;
    }
    const SphereThroughPoints k = SphereThroughFourPoints({F(t, 0), F(t, 3), F(t, 6), F(t, 9)}, t);
    const QStringList memo = Kugel2MemoLines(k, font);
    const std::string where = Joined(memo).toStdString();
    if (!c.coplanar) {
      ExpectSpaceOpen(k.undecided, memo, {"M(", " K : "});
      continue;
    }
    ASSERT_FALSE(k.undecided) << where;
    const HugeVec A = HugeAt(q), X = HugeSphereOffset(q);
    ExpectSpacePoint(memo, QStringLiteral("  M"), HugeAlong(A, 1, X), worst, "four points " + where);
    ExpectTrue(After(memo, QStringLiteral("  r = ")), sqrt(HugeDot(X, X)), 3, worst, "four points " + where);
  }
  worst.print("verdicts of spheres of terms: printed numbers off the true ones, in units of their last digit");
}

// The plane where two spheres typed with terms meet prints its equation
// from each term's enclosure: radii that nearly cancel in its constant are
// where the floats printed wrong digits.
TEST_F(SpaceBoundedRoadsTest, PlaneOfTwoSpheresOfTerms) {
  const FixedWidthMeasurer font(10);
  Worst worst;
  // M1, M2, r1, r2.
  const Huge big = kSpacePi * Huge("1E6");
  const std::vector<std::array<SpaceTermInput, 8>> spheres = {
      {{{"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"0", 0}, {"1", 1}, {"pi*10^6+1E-7", big + Huge("1E-7")}, {"pi*10^6", big}}},
      {{{"pi", kSpacePi}, {"0", 0}, {"1", 1}, {"0", 0}, {"sqrt(2)", kSpaceR2}, {"0", 0}, {"3", 3}, {"sqrt(3)", kSpaceR3}}},
  };
  for (const auto& c : spheres) {
    Huge q[8];
    const std::vector<TypedNumber> t = ReadSpaceTerms(c, q);
    const QStringList memo = XKugelMemoLines(IntersectSpheres({F(t, 0), F(t, 3), t[6].x, t[7].x, t}), font);
    const std::string where = Joined(memo).toStdString();
    // 2·(M2 − M1)·X = |M2|² − |M1|² + r1² − r2².
    const HugeVec M1 = HugeAt(q), M2 = HugeAt(q + 3), e = HugeMinus(M2, M1);
    const std::vector<Big> n = {ToBig(2 * e.x), ToBig(2 * e.y), ToBig(2 * e.z)};
    const Big constant = ToBig(HugeDot(M2, M2) - HugeDot(M1, M1) + q[6] * q[6] - q[7] * q[7]);
    const QString line = LineWith(memo, QStringLiteral("  E : "));
    ASSERT_FALSE(line.isEmpty()) << where;
    const Big off = ShownDigitsOff(EquationIn(line.mid(6)), n, constant);
    worst.note(off.convert_to<double>(), "plane " + where);
    EXPECT_LE(off, Big(1)) << line.toStdString();
  }
  worst.print("plane of two spheres of terms: printed numbers off the true ones, in units of their last digit");
}


}  // namespace
}  // namespace zw
