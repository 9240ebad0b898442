#include "topics/space/XKugel.h"

#include <cmath>
#include <utility>
#include <algorithm>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kSpheresApart = 15;
constexpr int kIdenticalSpheres = 36;
}  // namespace

TwoSpheresResult IntersectSpheres(TwoSpheres k) {
  const FigureValues v = FigureValuesOf(k.typed, {k.m1.x, k.m1.y, k.m1.z, k.m2.x, k.m2.y, k.m2.z, k.r1, k.r2});
  QVec3 m1 = v.vec3(0), m2 = v.vec3(3);
  Rational r1 = v[6], r2 = v[7];
  if (r1 <= r2) {
    std::swap(k.m1, k.m2);
    std::swap(k.r1, k.r2);
    std::swap(m1, m2);
    std::swap(r1, r2);
    // The numbers as typed follow their spheres.
    if (k.typed.size() == 8) {
      std::swap_ranges(k.typed.begin(), k.typed.begin() + 3, k.typed.begin() + 3);
      std::swap(k.typed[6], k.typed[7]);
    }
  }
  TwoSpheresResult res;
  res.k = k;
  if (m1.x == m2.x && m1.y == m2.y && m1.z == m2.z && r1 == r2) throw CalcFailure(kIdenticalSpheres);
  // Relative to the first centre, from the typed values; spheres typed as
  // touching touch (a circle of radius 0).
  if (!IntersectSpheres3(m1, r1, m2, r2, v.typed, res.m, res.r, res.n)) throw CalcFailure(kSpheresApart);
  res.centre = {SpheresCircleCentre(m1, r1, m2, r2), 0};
  // The radius² ((r1 + r2)² − q)(q − (r1 − r2)²) / 4q, q = |M2 − M1|²; 0
  // where the spheres touch.
  if (res.r != 0) {
    const QVec3 e{m2.x - m1.x, m2.y - m1.y, m2.z - m1.z};
    const Rational q = e.x * e.x + e.y * e.y + e.z * e.z, sum = r1 + r2, diff = r1 - r2;
    res.rr = (sum * sum - q) * (q - diff * diff) / (4 * q);
  }
  if (v.typed == Exactness::Rounded && k.typed.size() == 8) {
    // Some number was typed as a term: the centre
    // M1 + (q + r1² − r2²)/(2q)·(M2 − M1) and the radius from each term's
    // enclosure (its float is off in digits that far or close spheres
    // show); touching spheres as decided.
    const FigureValues w = FigureValuesOf(k.typed, {k.m1.x, k.m1.y, k.m1.z, k.m2.x, k.m2.y, k.m2.z, k.r1, k.r2});
    const bool touch = res.r == 0;
    const auto [centre, radius] = ComputeFromTyped(w, k.typed, [&](const std::vector<BoundedReal>& b) {
      const BoundedPoint3 M1{b[0], b[1], b[2]}, e = BoundedDifference3({b[3], b[4], b[5]}, M1);
      const BoundedReal q = BoundedDot3(e, e), sum = b[6] + b[7], diff = b[6] - b[7];
      return std::pair{BoundedAlong3(M1, (q + b[6] * b[6] - b[7] * b[7]) / (2 * q), e),
                       touch ? BoundedReal(0) : Sqrt((sum * sum - q) * (q - diff * diff) / (4 * q))};
    });
    res.bounded = centre;
    res.radius = radius;
  }
  // 2·(M2 − M1)·X = |M2|² − |M1|² + r1² − r2².
  const QVec3 d{m2.x - m1.x, m2.y - m1.y, m2.z - m1.z};
  res.exact = {2 * d.x, 2 * d.y, 2 * d.z,
               m2.x * m2.x + m2.y * m2.y + m2.z * m2.z - m1.x * m1.x - m1.y * m1.y - m1.z * m1.z + r1 * r1 - r2 * r2};
  return res;
}

QStringList XKugelMemoLines(const TwoSpheresResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXKugel, 2));
  const TwoSpheres& k = res.k;
  const GivenValues g = GivenValuesOf(k.typed, {k.m1.x, k.m1.y, k.m1.z, k.m2.x, k.m2.y, k.m2.z, k.r1, k.r2});
  auto sphere = [](int i, const GivenVec3& m, const TypedNumber& r) {
    const std::u16string sub = ksym::SubScriptDigits(i);
    // The given spheres as typed.
    return QStringLiteral("K") + Q(sub) + QStringLiteral(" : ") + Q(FormatPoint3Echo(u"M" + sub, m, 27)) +
           QStringLiteral(" ,  r") + Q(sub) + QStringLiteral(" = ") + Q(FormatRealEcho(8, r));
  };
  lines << sphere(1, g.vec3(0), g[6]) << sphere(2, g.vec3(3), g[7]);
  lines << QString();
  AppendHeading(lines, font, GetText(IXKugel, 3));
  // The circle's centre and plane resolve the figure: its radii, the
  // distance of the centres and the circle's radius.
  FigureScale scale(7);
  scale.feature(res.k.r1).feature(res.k.r2).feature(Dist3(res.k.m1, res.k.m2)).feature(res.r);
  scale.reach(res.k.m1).reach(res.k.m2).reach(res.m);
  lines << QStringLiteral("  ") +
               Q(res.bounded ? FormatBoundedPoint3(scale, u"M", *res.bounded) : FormatBoundedPoint3(scale, u"M", res.centre)) +
               QStringLiteral(" ,  r = ") +
               Q(res.radius ? FormatReal(FigureScale(8), *res.radius) : FormatRootOf(FigureScale(8), res.rr));
  lines << QString();
  AppendHeading(lines, font, GetText(IXKugel, 4));
  lines << QStringLiteral("  E : ") + Q(FormatPlaneEquation(scale.at(8), res.exact));
  return lines;
}

}  // namespace zw
