// Intersection points far from the origin print only digits the
// computation proves: two circles, a circle and a line, and two lines,
// 10^9 to 9·10^14 from the origin, where an
// extended real's rounding of the 50-digit point can cross a tie of the
// 17th or 18th digit shown. Every printed coordinate is the true one
// rounded at its last digit (within half a unit of it); the oracle is exact
// rationals with 100-digit roots, written here.
#include <gtest/gtest.h>

#include <random>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "tests/topics/PrintedGeometry.h"
#include "topics/plane/XGer2d.h"
#include "topics/plane/XGerKr.h"
#include "topics/plane/XKreis.h"

namespace zw {
namespace {

using namespace printed;

class PlaneBoundedPointsTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
};

QString LineStarting(const QStringList& memo, const QString& start) {
  for (const QString& l : memo)
    if (l.startsWith(start)) return l;
  return QString();
}

// Both points of a memo against the oracle's, S1 first.
void ExpectPoints(const QStringList& memo, const QString& prefix, const QString& n1, const QString& n2,
                  const std::array<Big, 2>& s1, const std::array<Big, 2>& s2, Worst& worst, const std::string& where) {
  int i = 0;
  for (const QString& name : {n1, n2}) {
    const std::vector<Number> p = PointIn(LineStarting(memo, prefix + name), name);
    ASSERT_EQ(p.size(), 2u) << where << "\n" << memo.join('\n').toStdString();
    const std::array<Big, 2>& truth = i++ == 0 ? s1 : s2;
    for (std::size_t k = 0; k < 2; ++k) {
      const Big off = UnitsOff(p[k], truth[k]);
      worst.note(off.convert_to<double>(), where);
      EXPECT_LE(off, Big("0.5")) << where << " " << name.toStdString() << "\n" << memo.join('\n').toStdString();
    }
  }
}

// Two circles cutting, a circle and a line cutting, and two lines, each
// typed with three decimals at 10^9 … 9·10^14 from the origin; the circles
// of radii from 0,5 to 9000 (so the points need 16 to 18 digits).
TEST_F(PlaneBoundedPointsTest, FarIntersectionPointsPrintOnlyProvenDigits) {
  std::mt19937_64 rng(13);
  const auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst circles, circleLine, lines;
  for (int e = 9; e <= 15; ++e) {
    // (A field takes no number beyond 10^15: the last offset is 9·10^14.)
    const Rational offset = e < 15 ? Pow10(e) : 9 * Pow10(14);
    for (int n = 0; n < 40; ++n) {
      const std::string where = "1e" + std::to_string(e) + " case " + std::to_string(n);
      const Rational mx = offset + decimal(-99999, 99999), my = offset + decimal(-99999, 99999);
      // Two circles: centres dx, dy apart, radii that cut.
      const Rational r1 = decimal(500, 9000000), r2 = decimal(500, 9000000);
      const Rational lo = r1 > r2 ? r1 - r2 : r2 - r1, hi = r1 + r2;
      const Rational dy = hi * decimal(-500, 500);
      Rational dx = 0;
      int tries = 0;
      do dx = hi * decimal(1, 1000);
      while (!(dx * dx + dy * dy < hi * hi && dx * dx + dy * dy > lo * lo) && ++tries < 1000);
      if (tries == 1000) continue;
      std::vector<TypedNumber> c;
      for (const Rational& x : std::vector<Rational>{mx, my, mx + dx, my + dy, r1, r2}) c.push_back(Typed(DecimalText(x)));
      const TwoCircles k{{c[0].x, c[1].x}, {c[2].x, c[3].x}, c[4].x, c[5].x, c};
      const TwoCirclesResult cut = IntersectCircles(k);
      ASSERT_EQ(cut.sign, 1) << where;
      {
        // The oracle: the foot of the chord and half the chord across.
        const Rational d2 = dx * dx + dy * dy, kq = (d2 + r1 * r1 - r2 * r2) / (2 * d2);
        const Big fx = InBig(mx + kq * dx), fy = InBig(my + kq * dy);
        const Big h = sqrt(InBig((r1 * r1 - kq * kq * d2) / d2));
        Big hx = -h * InBig(dy), hy = h * InBig(dx);
        if (hx < 0 || (hx == 0 && hy < 0)) hx = -hx, hy = -hy;
        ExpectPoints(XKreisMemoLines(k, cut, font), QStringLiteral("  "), QStringLiteral("S₁"), QStringLiteral("S₂"),
                     {fx + hx, fy + hy}, {fx - hx, fy - hy}, circles, where);
      }
      // A line a·x + b·y = c through the first circle.
      const Rational a = decimal(-999, 999), b = decimal(1, 999), cc = a * mx + b * (my + r1 / 4);
      std::vector<TypedNumber> g;
      for (const Rational& x : std::vector<Rational>{a, b, cc, mx, my, r1}) g.push_back(Typed(DecimalText(x)));
      const CircleAndLine cl{g[0].x, g[1].x, g[2].x, {g[3].x, g[4].x}, g[5].x, g};
      {
        const Rational l2 = a * a + b * b, t = cc - a * mx - b * my;
        const Big fx = InBig(mx + t / l2 * a), fy = InBig(my + t / l2 * b);
        const Big half = sqrt(InBig(r1 * r1 * l2 - t * t)) / InBig(l2);
        Big sx = half * InBig(b), sy = -half * InBig(a);
        if (sx < 0 || (sx == 0 && sy < 0)) sx = -sx, sy = -sy;
        ExpectPoints(XGerKrMemoLines(cl, IntersectCircleLine(cl), font), QStringLiteral("  "), QStringLiteral("S1"),
                     QStringLiteral("S2"), {fx + sx, fy + sy}, {fx - sx, fy - sy}, circleLine, where);
      }
      // Two lines near (mx, my): their point is a rational of no short decimal.
      const Rational a2 = decimal(-999, 999) + 1, b2 = decimal(1, 999);
      const Rational c1 = a * mx + b * my + decimal(-99999, 99999), c2 = a2 * mx + b2 * my + decimal(-99999, 99999);
      if (a * b2 == a2 * b) continue;
      std::vector<TypedNumber> l;
      for (const Rational& x : std::vector<Rational>{a, b, c1, a2, b2, c2}) l.push_back(Typed(DecimalText(x)));
      const TwoLines two{l[0].x, l[1].x, l[2].x, l[3].x, l[4].x, l[5].x, l};
      const TwoLinesResult res = IntersectTwoLines(two);
      ASSERT_EQ(res.status, 1) << where;
      const QStringList memo = XGer2dMemoLines(two, res);
      QString sLine;
      for (const QString& m : memo)
        if (m.contains(QStringLiteral("S("))) sLine = m;
      const std::vector<Number> S = PointIn(sLine, QStringLiteral("S"));
      ASSERT_EQ(S.size(), 2u) << where << "\n" << memo.join('\n').toStdString();
      const Rational det = a * b2 - a2 * b;
      const Big sx = InBig((c1 * b2 - b * c2) / det), sy = InBig((a * c2 - c1 * a2) / det);
      for (std::size_t k2 = 0; k2 < 2; ++k2) {
        const Big off = UnitsOff(S[k2], k2 == 0 ? sx : sy);
        lines.note(off.convert_to<double>(), where);
        EXPECT_LE(off, Big("0.5")) << where << "\n" << memo.join('\n').toStdString();
      }
    }
  }
  circles.print("two circles: printed coordinates off the true ones, in units of their last digit");
  circleLine.print("circle and line: printed coordinates off the true ones, in units of their last digit");
  lines.print("two lines: printed coordinates off the true ones, in units of their last digit");
}

}  // namespace
}  // namespace zw
