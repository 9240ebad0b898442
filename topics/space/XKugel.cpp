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
  if (k.typed.size() == 8 && TypedBoundsDecide(v, k.typed)) {
    // Of terms, the spheres are identical, apart (or one inside the other),
    // touching or meeting in a circle where the terms' enclosures prove it,
    // not where their floats agree within reading noise: by q = |M2 − M1|²
    // against (r1 + r2)² and (r1 − r2)². The centre
    // M1 + (q + r1² − r2²)/(2q)·(M2 − M1), the radius and the plane come
    // from the same enclosures (their floats are off in digits that far or
    // close spheres show).
    using Bounds = std::vector<BoundedReal>;
    const FigureValues w = FigureValuesOf(k.typed, {k.m1.x, k.m1.y, k.m1.z, k.m2.x, k.m2.y, k.m2.z, k.r1, k.r2});
    enum class Spheres { Identical, Apart, Touching, Circle };
    const std::optional<Spheres> proven = VerdictFromTyped(w, k.typed, [](const Bounds& b) -> std::optional<Spheres> {
      const BoundedPoint3 e = BoundedDifference3({b[3], b[4], b[5]}, {b[0], b[1], b[2]});
      const std::optional<bool> concentric = ProvenZero(e);
      if (!concentric) return std::nullopt;
      const BoundedReal sum = b[6] + b[7], diff = b[6] - b[7];
      if (*concentric) {
        const std::optional<int> differ = ProvenSign(diff * diff);
        if (!differ) return std::nullopt;
        return *differ == 0 ? Spheres::Identical : Spheres::Apart;
      }
      const BoundedReal q = BoundedDot3(e, e);
      const std::optional<int> outer = ProvenSign(sum * sum - q), inner = ProvenSign(q - diff * diff);
      if ((outer && *outer < 0) || (inner && *inner < 0)) return Spheres::Apart;
      if (!outer || !inner) return std::nullopt;
      return *outer == 0 || *inner == 0 ? Spheres::Touching : Spheres::Circle;
    });
    if (!proven) {
      // Nothing that depends on the open verdict: no circle, no plane.
      res.undecided = true;
      res.m = k.m1;
      return res;
    }
    if (*proven == Spheres::Identical) throw CalcFailure(kIdenticalSpheres);
    if (*proven == Spheres::Apart) throw CalcFailure(kSpheresApart);
    struct Circle {
      BoundedPoint3 centre;
      BoundedReal radius;
      BoundedPlane plane;
    };
    const bool touch = *proven == Spheres::Touching;
    const Circle c = ComputeFromTyped(w, k.typed, [&](const Bounds& b) {
      const BoundedPoint3 M1{b[0], b[1], b[2]}, M2{b[3], b[4], b[5]}, e = BoundedDifference3(M2, M1);
      const BoundedReal q = BoundedDot3(e, e), sum = b[6] + b[7], diff = b[6] - b[7];
      return Circle{BoundedAlong3(M1, (q + b[6] * b[6] - b[7] * b[7]) / (2 * q), e),
                    touch ? BoundedReal(0) : Sqrt((sum * sum - q) * (q - diff * diff) / (4 * q)),
                    BoundedPlane{2 * e.x, 2 * e.y, 2 * e.z,
                                 BoundedDot3(M2, M2) - BoundedDot3(M1, M1) + b[6] * b[6] - b[7] * b[7]}};
    });
    res.bounded = c.centre;
    res.radius = c.radius;
    res.plane = c.plane;
    res.m = NearestOf(c.centre);
    res.r = c.radius.nearest();
    res.n = {c.plane.x.nearest(), c.plane.y.nearest(), c.plane.z.nearest(), c.plane.t.nearest()};
    return res;
  }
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
  // A term without an enclosure: no digit of the circle is proven.
  if (v.typed == Exactness::Rounded && k.typed.size() == 8) throw CalcFailure(msg::NoCertainDigit);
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
  if (res.undecided) {
    // Apart, touching or meeting: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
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
  lines << QStringLiteral("  E : ") +
               Q(res.plane ? FormatPlaneEquation(scale.at(8), *res.plane) : FormatPlaneEquation(scale.at(8), res.exact));
  return lines;
}

}  // namespace zw
