#include "topics/space/Kugel2.h"

#include <cmath>
#include <utility>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kCoplanarPoints = 9;
}

SphereThroughPoints SphereThroughFourPoints(const std::array<TVec3, 4>& p, const std::vector<TypedNumber>& typed) {
  SphereThroughPoints k;
  k.p = p;
  const std::initializer_list<Extended> floats = {p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z,
                                                  p[2].x, p[2].y, p[2].z, p[3].x, p[3].y, p[3].z};
  const FigureValues v = FigureValuesOf(typed, floats);
  k.given = GivenValuesOf(typed, floats);
  if (TypedBoundsDecide(v, typed)) {
    // Of terms, the points lie in one plane (the volume
    // (B − A)·((C − A) × (D − A)) is 0) where the terms' enclosures prove
    // it, not where their floats agree within reading noise. The centre
    // A + X with 2·(P − A)·X = |P − A|² for P = B, C, D (Cramer's rule) and
    // the radius |X| come from the same enclosures (their floats are off in
    // digits that far or close points show).
    using Bounds = std::vector<BoundedReal>;
    struct Relative {
      BoundedPoint3 A, b, c, d;
    };
    const auto relative = [](const Bounds& q) {
      const BoundedPoint3 A{q[0], q[1], q[2]};
      return Relative{A, BoundedDifference3({q[3], q[4], q[5]}, A), BoundedDifference3({q[6], q[7], q[8]}, A),
                      BoundedDifference3({q[9], q[10], q[11]}, A)};
    };
    const std::optional<int> volume = VerdictFromTyped(v, typed, [&](const Bounds& q) {
      const Relative p = relative(q);
      return ProvenSign(BoundedDot3(p.b, BoundedCross3(p.c, p.d)));
    });
    if (!volume) {
      // Nothing that depends on the open verdict: no sphere.
      k.undecided = true;
      return k;
    }
    if (*volume == 0) throw CalcFailure(kCoplanarPoints);
    struct Sphere {
      BoundedPoint3 centre;
      BoundedReal radiusSquare;
    };
    const Sphere s = ComputeFromTyped(v, typed, [&](const Bounds& q) {
      const auto [A, b, c, d] = relative(q);
      const BoundedPoint3 cd = BoundedCross3(c, d), db = BoundedCross3(d, b), bc = BoundedCross3(b, c);
      const BoundedReal twice = 2 * BoundedDot3(b, cd), bb = BoundedDot3(b, b), cc = BoundedDot3(c, c),
                        dd = BoundedDot3(d, d);
      const BoundedPoint3 X{(bb * cd.x + cc * db.x + dd * bc.x) / twice, (bb * cd.y + cc * db.y + dd * bc.y) / twice,
                            (bb * cd.z + cc * db.z + dd * bc.z) / twice};
      return Sphere{BoundedPoint3{A.x + X.x, A.y + X.y, A.z + X.z}, BoundedDot3(X, X)};
    });
    k.bounded = s.centre;
    k.radiusSquare = s.radiusSquare;
    k.radius = Sqrt(s.radiusSquare);
    k.m = NearestOf(s.centre);
    k.r = k.radius->nearest();
    return k;
  }
  // |M − A| = |M − P| for P = B, C, D, solved relative to A, so that points
  // far from the origin keep their digits.
  if (!SphereThrough4(v.vec3(0), v.vec3(3), v.vec3(6), v.vec3(9), v.typed, k.exactCentre, k.rr))
    throw CalcFailure(kCoplanarPoints);
  k.m = NearestExtended(k.exactCentre);
  k.r = std::sqrt(NearestExtended(k.rr));
  // A term without an enclosure: no digit of the sphere is proven.
  if (v.typed == Exactness::Rounded && typed.size() == v.q.size()) throw CalcFailure(msg::NoCertainDigit);
  return k;
}

QStringList Kugel2MemoLines(const SphereThroughPoints& k, const TextMeasurer& font) {
  QStringList lines;
  lines << GetText(IKugel2, 2);
  // The given points as typed.
  const GivenValues& g = k.given;
  lines << Q(FormatPoint3Echo(u"A", g.vec3(0), 15)) + QStringLiteral(", ") + Q(FormatPoint3Echo(u"B", g.vec3(3), 15)) +
               QStringLiteral(", ") + Q(FormatPoint3Echo(u"C", g.vec3(6), 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"D", g.vec3(9), 15));
  lines << QString();
  if (k.undecided) {
    // In one plane or not: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
  AppendHeading(lines, font, GetText(IKugel2, 3));
  // The centre resolves the sphere: its radius.
  FigureScale scale(12);
  scale.feature(k.r).reach(k.m);
  // From bounds, the centre's column shows what its line below shows (a
  // coordinate whose enclosure holds 0 is 0 there).
  lines << (k.bounded ? SphereEquationLines(font, *k.bounded, *k.radiusSquare, scale.at(5))
                      : SphereEquationLines(font, k.exactCentre, k.rr, scale));
  lines << QString();
  AppendHeading(lines, font, GetText(IKugel2, 4));
  lines << Q(FormatBoundedPoint3(scale.at(5), u"  M", k.bounded ? *k.bounded : BoundedOf(k.exactCentre)));
  lines << QStringLiteral("  r = ") + Q(k.radius ? FormatReal(FigureScale(8), *k.radius) : FormatRootOf(FigureScale(8), k.rr));
  return lines;
}

}  // namespace zw
