// Intersection points of space far from the origin print only digits the
// computation proves: a line meeting a sphere, the centre of the circle in
// which two spheres meet, and a line meeting a plane, 10^9 to 9·10^14 from
// the origin. Every printed coordinate is the true one rounded at its last
// digit (within half a unit of it); the oracle is exact rationals with
// 100-digit roots, written here.
#include <gtest/gtest.h>

#include <random>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "tests/topics/PrintedGeometry.h"
#include "topics/space/LinePlane.h"
#include "topics/space/XGerK.h"
#include "topics/space/XKugel.h"

namespace zw {
namespace {

using namespace printed;

class SpaceBoundedPointsTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
};

QString LineWithPoint(const QStringList& memo, const QString& name) {
  for (const QString& l : memo)
    if (l.contains(name + QLatin1Char('('))) return l;
  return QString();
}

void ExpectPoint(const QStringList& memo, const QString& name, const std::array<Big, 3>& truth, Worst& worst,
                 const std::string& where) {
  const std::vector<Number> p = PointIn(LineWithPoint(memo, name), name);
  ASSERT_EQ(p.size(), 3u) << where << "\n" << memo.join('\n').toStdString();
  for (std::size_t k = 0; k < 3; ++k) {
    const Big off = UnitsOff(p[k], truth[k]);
    worst.note(off.convert_to<double>(), where);
    EXPECT_LE(off, Big("0.5")) << where << " " << name.toStdString() << "\n" << memo.join('\n').toStdString();
  }
}

TEST_F(SpaceBoundedPointsTest, FarIntersectionPointsPrintOnlyProvenDigits) {
  std::mt19937_64 rng(29);
  const auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst lineSphere, spheres, linePlane;
  for (int e = 9; e <= 15; ++e) {
    // (A field takes no number beyond 10^15: the last offset is 9·10^14.)
    const Rational offset = e < 15 ? Pow10(e) : 9 * Pow10(14);
    for (int n = 0; n < 30; ++n) {
      const std::string where = "1e" + std::to_string(e) + " case " + std::to_string(n);
      const Rational mx = offset + decimal(-99999, 99999), my = offset + decimal(-99999, 99999),
                     mz = offset + decimal(-99999, 99999), r = decimal(500, 9000000);
      // A line through a point inside the sphere.
      const Rational px = mx + r / 4, py = my - r / 5, pz = mz + decimal(-9, 9);
      const Rational ux = decimal(-999, 999), uy = decimal(-999, 999), uz = decimal(1, 999);
      std::vector<TypedNumber> t;
      for (const Rational& x : std::vector<Rational>{mx, my, mz, r, px, py, pz, ux, uy, uz}) t.push_back(Typed(DecimalText(x)));
      const LineAndSphere ls{{t[0].x, t[1].x, t[2].x}, t[3].x, {t[4].x, t[5].x, t[6].x}, {t[7].x, t[8].x, t[9].x}, t};
      {
        const Rational qx = px - mx, qy = py - my, qz = pz - mz;
        const Rational a = ux * ux + uy * uy + uz * uz, qu = qx * ux + qy * uy + qz * uz;
        const Rational cx = qy * uz - qz * uy, cy = qz * ux - qx * uz, cz = qx * uy - qy * ux;
        const Big root = sqrt(InBig(a * r * r - (cx * cx + cy * cy + cz * cz)));
        const Big t1 = (-InBig(qu) - root) / InBig(a), t2 = (root - InBig(qu)) / InBig(a);
        const QStringList memo = XGerKMemoLines(ls, IntersectLineSphere(ls), font);
        ExpectPoint(memo, QStringLiteral("S1"), {InBig(px) + t1 * InBig(ux), InBig(py) + t1 * InBig(uy), InBig(pz) + t1 * InBig(uz)},
                    lineSphere, where);
        ExpectPoint(memo, QStringLiteral("S2"), {InBig(px) + t2 * InBig(ux), InBig(py) + t2 * InBig(uy), InBig(pz) + t2 * InBig(uz)},
                    lineSphere, where);
      }
      // Two spheres cutting: the centre of their circle, a rational.
      const Rational r2 = decimal(500, 9000000), dx = decimal(1, 9000), dy = decimal(-9000, 9000);
      const Rational dz = (r > r2 ? r - r2 : r2 - r) + decimal(1, 900);
      std::vector<TypedNumber> s;
      for (const Rational& x : std::vector<Rational>{mx, my, mz, mx + dx, my + dy, mz + dz, r, r2}) s.push_back(Typed(DecimalText(x)));
      const TwoSpheres k{{s[0].x, s[1].x, s[2].x}, {s[3].x, s[4].x, s[5].x}, s[6].x, s[7].x, s};
      const Rational q = dx * dx + dy * dy + dz * dz;
      if (q < (r + r2) * (r + r2) && q > (r - r2) * (r - r2)) {
        // The result orders the spheres by radius: the centre is the same.
        const Rational f = (q + r * r - r2 * r2) / (2 * q);
        const QStringList memo = XKugelMemoLines(IntersectSpheres(k), font);
        ExpectPoint(memo, QStringLiteral("M"), {InBig(mx + f * dx), InBig(my + f * dy), InBig(mz + f * dz)}, spheres, where);
      }
      // A line through P along a direction w meeting the plane with the
      // normal u near M: the point is rational.
      // (The normal u/8, so that the constant stays within a field's 10^15.)
      const Rational nx = ux / 8, ny = uy / 8, nz = uz / 8;
      const Rational pt = nx * mx + ny * my + nz * mz + decimal(-9999, 9999);
      const Rational wx = decimal(-999, 999), wy = decimal(-999, 999), wz = decimal(1, 999);
      const Rational nw = nx * wx + ny * wy + nz * wz;
      if (nw != 0) {
        std::vector<TypedNumber> lp;
        for (const Rational& x : std::vector<Rational>{nx, ny, nz, pt, px, py, pz, wx, wy, wz}) lp.push_back(Typed(DecimalText(x)));
        const LinePlaneResult res = ComputeLinePlane({lp[0].x, lp[1].x, lp[2].x, lp[3].x}, {lp[4].x, lp[5].x, lp[6].x},
                                                     {lp[7].x, lp[8].x, lp[9].x}, lp);
        const Rational f = (pt - (nx * px + ny * py + nz * pz)) / nw;
        ExpectPoint(LinePlaneMemoLines(res, font), QStringLiteral("S"),
                    {InBig(px + f * wx), InBig(py + f * wy), InBig(pz + f * wz)}, linePlane, where);
      }
    }
  }
  lineSphere.print("line and sphere: printed coordinates off the true ones, in units of their last digit");
  spheres.print("two spheres: the circle's centre off the true one, in units of its last digit");
  linePlane.print("line and plane: printed coordinates off the true ones, in units of their last digit");
}

}  // namespace
}  // namespace zw
