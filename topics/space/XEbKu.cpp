#include "topics/space/XEbKu.h"

#include <cmath>
#include <tuple>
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
constexpr int kPlaneMissesSphere = 16;
}

PlaneAndSphereResult IntersectPlaneSphere(const PlaneAndSphere& in) {
  // The foot of the perpendicular from the centre to the plane and the
  // circle's radius, relative to the centre, from the typed values; a plane
  // typed as touching touches.
  const FigureValues v =
      FigureValuesOf(in.typed, {in.e.x, in.e.y, in.e.z, in.e.t, in.m.x, in.m.y, in.m.z, in.r});
  PlaneAndSphereResult res;
  using Bounds = std::vector<BoundedReal>;
  if (TypedBoundsDecide(v, in.typed)) {
    // Of terms, the plane cuts, touches or passes the sphere (the sign of
    // r²·|n|² − f², f = t − n·M) where the terms' enclosures prove it, not
    // where their floats agree within reading noise; and the centre
    // M + (f/|n|²)·n and the radius √(r² − f²/|n|²) come from the same
    // enclosures (their floats are off in digits that a far sphere or a
    // grazing plane shows).
    const auto parts = [](const Bounds& b) {
      const BoundedPoint3 n{b[0], b[1], b[2]}, M{b[4], b[5], b[6]};
      const BoundedReal nn = BoundedDot3(n, n), f = b[3] - BoundedDot3(n, M);
      return std::tuple{n, M, nn, f, b[7] * b[7] * nn - f * f};
    };
    const std::optional<int> sign =
        VerdictFromTyped(v, in.typed, [&](const Bounds& b) { return ProvenSign(std::get<4>(parts(b))); });
    if (!sign) {
      // Nothing that depends on the open verdict: no circle, no point.
      res.undecided = true;
      res.m = in.m;
      return res;
    }
    if (*sign < 0) throw CalcFailure(kPlaneMissesSphere);
    const auto [centre, radius] = ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
      const auto [n, M, nn, f, disc] = parts(b);
      (void)disc;
      return std::pair{BoundedAlong3(M, f / nn, n), *sign == 0 ? BoundedReal(0) : Sqrt(b[7] * b[7] - f * f / nn)};
    });
    res.bounded = centre;
    res.radius = radius;
    res.m = NearestOf(centre);
    res.r = radius.nearest();
    return res;
  }
  if (!IntersectPlaneSphere3({v[0], v[1], v[2], v[3]}, v.vec3(4), v[7], v.typed, res.m, res.r))
    throw CalcFailure(kPlaneMissesSphere);
  res.centre = {PlaneSphereCircleCentre({v[0], v[1], v[2], v[3]}, v.vec3(4)), 0};
  // The radius² (r²·|n|² − f²) / |n|², f the plane's offset from the centre;
  // 0 where the plane touches.
  if (res.r != 0) {
    const Rational nn = v[0] * v[0] + v[1] * v[1] + v[2] * v[2], f = v[3] - v[0] * v[4] - v[1] * v[5] - v[2] * v[6];
    res.rr = (v[7] * v[7] * nn - f * f) / nn;
  }
  // A term without an enclosure: no digit of the circle is proven.
  if (v.typed == Exactness::Rounded && in.typed.size() == v.q.size()) throw CalcFailure(msg::NoCertainDigit);
  return res;
}

QStringList XEbKuMemoLines(const PlaneAndSphere& in, const PlaneAndSphereResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXEbKu, 2));
  // The given plane and sphere as typed.
  const GivenValues g =
      GivenValuesOf(in.typed, {in.e.x, in.e.y, in.e.z, in.e.t, in.m.x, in.m.y, in.m.z, in.r});
  lines << QStringLiteral(" E : ") + Q(FormatPlaneEquationEcho(g[0], g[1], g[2], g[3]));
  lines << QString();
  AppendHeading(lines, font, GetText(IXEbKu, 3));
  lines << SphereEquationLines(font, g.vec3(4), g[7]);
  lines << QString();
  if (res.undecided) {
    // Cutting, touching or passing: beyond what the terms' enclosures
    // prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
  AppendHeading(lines, font, GetText(IXEbKu, 4));
  // The circle's centre resolves the figure: the sphere's radius, the
  // circle's and the distance of the plane from the centre.
  FigureScale scale(7);
  scale.feature(in.r).feature(res.r).feature(Dist3(in.m, res.m)).reach(in.m).reach(res.m);
  lines << Q(res.bounded ? FormatBoundedPoint3(scale, u"  M", *res.bounded) : FormatBoundedPoint3(scale, u"  M", res.centre));
  lines << QStringLiteral("  r = ") +
               Q(res.radius ? FormatReal(FigureScale(8), *res.radius) : FormatRootOf(FigureScale(8), res.rr));
  return lines;
}

}  // namespace zw
