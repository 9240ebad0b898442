#include "topics/space/XGerK.h"

#include <cmath>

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
constexpr int kXGerKLineUndetermined = 10;
constexpr int kXGerKLineMissesSphere = 19;

}  // namespace

LineAndSphereResult IntersectLineSphere(const LineAndSphere& in) {
  if (in.u.x == 0 && in.u.y == 0 && in.u.z == 0) throw CalcFailure(kXGerKLineUndetermined);
  // Relative to the centre, from the typed values; a line typed as a
  // tangent touches.
  const FigureValues v = FigureValuesOf(
      in.typed, {in.m.x, in.m.y, in.m.z, in.r, in.p.x, in.p.y, in.p.z, in.u.x, in.u.y, in.u.z});
  LineAndSphereResult res;
  using Bounds = std::vector<BoundedReal>;
  // |u|²·r² − |(P − M) × u|²: its sign says whether the line cuts, touches
  // or passes the sphere.
  const auto discriminant = [](const Bounds& b) {
    const BoundedPoint3 M{b[0], b[1], b[2]}, P{b[4], b[5], b[6]}, U{b[7], b[8], b[9]};
    const BoundedPoint3 c = BoundedCross3(BoundedDifference3(P, M), U);
    return BoundedDot3(U, U) * b[3] * b[3] - BoundedDot3(c, c);
  };
  if (TypedBoundsDecide(v, in.typed)) {
    // Of terms, the line cuts, touches or passes the sphere where the
    // terms' enclosures prove it, not where their floats agree within
    // reading noise; and the points and the chord come from the same
    // enclosures (their floats are off in digits that far points or a
    // short chord show).
    const std::optional<int> sign =
        VerdictFromTyped(v, in.typed, [&](const Bounds& b) { return ProvenSign(discriminant(b)); });
    if (!sign) {
      // Nothing that depends on the open verdict: no point, no chord.
      res.undecided = true;
      res.s1 = res.s2 = in.p;
      return res;
    }
    if (*sign < 0) throw CalcFailure(kXGerKLineMissesSphere);
    res.d = *sign;
    struct Meeting {
      BoundedPoint3 s1, s2;
      BoundedReal chord;
    };
    const Meeting m = ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
      const BoundedPoint3 M{b[0], b[1], b[2]}, P{b[4], b[5], b[6]}, U{b[7], b[8], b[9]};
      const BoundedReal a = BoundedDot3(U, U), qu = BoundedDot3(BoundedDifference3(P, M), U);
      const BoundedReal d = *sign == 0 ? BoundedReal(0) : discriminant(b), root = Sqrt(d);
      return Meeting{BoundedAlong3(P, -(qu + root) / a, U), BoundedAlong3(P, (root - qu) / a, U), 2 * Sqrt(d / a)};
    });
    res.b1 = m.s1;
    res.b2 = m.s2;
    res.chordShown = m.chord;
    res.s1 = NearestOf(m.s1);
    res.s2 = NearestOf(m.s2);
    res.chord = m.chord.nearest();
    return res;
  }
  int sign = 0;
  if (!IntersectLineSphere3(v.vec3(4), v.vec3(7), v.vec3(0), v[3], v.typed, res.p1, res.p2, sign, &res.chord))
    throw CalcFailure(kXGerKLineMissesSphere);
  res.s1 = NearestExtended(res.p1.at);
  res.s2 = NearestExtended(res.p2.at);
  res.d = sign;
  // |S1 S2|² = 4·((w·u)² − |u|²(|w|² − r²)) / |u|², w = P − M: 0 for a
  // tangent.
  if (sign != 0) {
    const QVec3 p = v.vec3(4), u = v.vec3(7), m = v.vec3(0);
    const Rational wx = p.x - m.x, wy = p.y - m.y, wz = p.z - m.z;
    const Rational wu = wx * u.x + wy * u.y + wz * u.z, uu = u.x * u.x + u.y * u.y + u.z * u.z;
    const Rational ww = wx * wx + wy * wy + wz * wz;
    res.chordSquare = 4 * (wu * wu - uu * (ww - v[3] * v[3])) / uu;
  }
  // A term without an enclosure: no digit of the points is proven.
  if (v.typed == Exactness::Rounded && in.typed.size() == v.q.size()) throw CalcFailure(msg::NoCertainDigit);
  return res;
}

QStringList XGerKMemoLines(const LineAndSphere& in, const LineAndSphereResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXGerK, 3));
  // The given sphere and line as typed.
  const GivenValues g =
      GivenValuesOf(in.typed, {in.m.x, in.m.y, in.m.z, in.r, in.p.x, in.p.y, in.p.z, in.u.x, in.u.y, in.u.z});
  lines << QStringLiteral("  K : ") + Q(FormatPoint3Echo(u"M", g.vec3(0), 27)) + QStringLiteral(" ,  r = ") +
               Q(FormatRealEcho(8, g[3]));
  lines << QString();
  AppendHeading(lines, font, GetText(IXGerK, 4));
  const ColumnLines p = ColumnOfTyped(g.vec3(4)), d = DirectionOfTyped(g.vec3(7));
  lines << QStringLiteral("     ->  ") + p.top + QStringLiteral("     ") + d.top;
  lines << QStringLiteral(" g : x = ") + p.middle + QStringLiteral(" + r") + Q(ksym::MulDotSign) + d.middle;
  lines << QStringLiteral("         ") + p.bottom + QStringLiteral("     ") + d.bottom;
  lines << QString();
  if (res.undecided) {
    // Cutting, touching or passing: beyond what the terms' enclosures
    // prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
  // The points resolve the figure: the sphere's radius and the chord.
  FigureScale scale(7);
  scale.feature(in.r).feature(res.chord).reach(in.m).reach(res.s1).reach(res.s2);
  const auto point = [&](const std::u16string& name, const std::optional<BoundedPoint3>& b, const BoundedVec3& p) {
    return QStringLiteral("  ") + Q(b ? FormatBoundedPoint3(scale, name, *b) : FormatBoundedPoint3(scale, name, p));
  };
  if (res.d <= 0) {
    AppendHeading(lines, font, GetText(IXGerK, 7));
    lines << point(u"S1", res.b1, res.p1);
    return lines;
  }
  AppendHeading(lines, font, GetText(IXGerK, 5));
  lines << point(u"S1", res.b1, res.p1);
  lines << point(u"S2", res.b2, res.p2);
  lines << QString();
  AppendHeading(lines, font, GetText(IXGerK, 6));
  lines << QStringLiteral("  s = ") +
               Q(res.chordShown ? FormatReal(FigureScale(8), *res.chordShown) : FormatRootOf(FigureScale(8), res.chordSquare));
  return lines;
}

}  // namespace zw
