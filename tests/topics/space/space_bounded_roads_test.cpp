// The angles and radii of space geometry print only digits their bounds
// prove: the angle of two lines, of two planes and of a line and a plane
// (small ones keep their digits), the radius of the circle where a plane or
// a sphere meets a sphere, the chord of a line through a sphere, and the
// sphere through four points; each the true value rounded at its last
// shown digit. The oracle: exact rationals and Boost floats of 300 digits.
#include <gtest/gtest.h>

#include <random>

#include "kernel/CalcFailure.h"
#include "tests/topics/PrintedOracle.h"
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

}  // namespace
}  // namespace zw
