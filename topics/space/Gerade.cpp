#include "topics/space/Gerade.h"

#include <optional>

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

LineThroughPoints LineThroughTwoPoints(const TVec3& a, const TVec3& b, const std::vector<TypedNumber>& typed) {
  LineThroughPoints g{a, b, {}, {}, {}, {}, FigureScale(8), {}, {}};
  const std::initializer_list<Extended> floats = {a.x, a.y, a.z, b.x, b.y, b.z};
  const FigureValues v = FigureValuesOf(typed, floats);
  g.given = GivenValuesOf(typed, floats);
  for (std::size_t i = 0; i < 6; ++i) g.lengths.resolve(TypedPlace(v, i));
  g.exactA = v.vec3(0);
  const QVec3 B = v.vec3(3);
  g.exactU = {g.exactA.x - B.x, g.exactA.y - B.y, g.exactA.z - B.z};
  if (g.exactU.x == 0 && g.exactU.y == 0 && g.exactU.z == 0) throw CalcFailure(msg::ImproperData);
  NormalizeCoefs3(g.exactU.x, g.exactU.y, g.exactU.z);
  g.u = NearestExtended(g.exactU);
  if (v.typed == Exactness::Rounded && typed.size() == 6) {
    g.values = v;
    g.typed = typed;
  }
  return g;
}

namespace {

// What the memo shows of a line through two points some of whose numbers
// were typed as terms, from each term's enclosure (its float is off in
// digits that close points or far traces show): the direction A − B over
// its largest component, the distance from the origin, the projections
// into the coordinate planes xy, yz and xz, the traces where they exist
// and the angles with those planes.
struct TypedLineShown {
  BoundedPoint3 direction;
  BoundedReal distance;
  BoundedLine2 projections[3];
  std::optional<BoundedPoint3> traces[3];  // z = 0, x = 0, y = 0
  BoundedReal angles[3];
};

TypedLineShown ShowTypedLine(const LineThroughPoints& g) {
  return ComputeFromTyped(g.values, g.typed, [&g](const std::vector<BoundedReal>& b) {
    const BoundedPoint3 A{b[0], b[1], b[2]}, u = BoundedDifference3(A, {b[3], b[4], b[5]});
    TypedLineShown s;
    s.direction = OverLargestComponent(u);
    s.distance = DistanceOriginLineBounded(A, u);
    s.projections[0] = {u.y, -u.x, u.y * A.x - u.x * A.y};
    s.projections[1] = {-u.z, u.y, u.y * A.z - u.z * A.y};
    s.projections[2] = {-u.z, u.x, u.x * A.z - u.z * A.x};
    // A trace where the float direction has the component (as the texts
    // of exact lines decide).
    const BoundedReal* ak[3] = {&A.z, &A.x, &A.y};
    const BoundedReal* uk[3] = {&u.z, &u.x, &u.y};
    const Extended floats[3] = {g.u.z, g.u.x, g.u.y};
    for (int k = 0; k < 3; ++k) {
      if (floats[k] == 0) continue;
      s.traces[k] = BoundedAlong3(A, -(*ak[k] / *uk[k]), u);
      // Its coordinate in the plane's axis is 0 exactly (the enclosures do
      // not know that A's and u's terms cancel there).
      (k == 0 ? s.traces[k]->z : k == 1 ? s.traces[k]->x : s.traces[k]->y) = 0;
    }
    s.angles[0] = AngleToPlaneBounded(u, {0, 0, 1});
    s.angles[1] = AngleToPlaneBounded(u, {1, 0, 0});
    s.angles[2] = AngleToPlaneBounded(u, {0, 1, 0});
    return s;
  });
}

}  // namespace

QStringList GeradeMemoLines(const LineThroughPoints& g, const TextMeasurer& font) {
  const TVec3& u = g.u;
  const QVec3& qa = g.exactA;
  const QVec3& qu = g.exactU;
  const QString none = GetMessageText(msg::NoSolution);
  const QString projection = LineTextColon(IGerade, 7), trace = LineTextColon(IGerade, 8),
                angle = LineTextColon(IGerade, 9);
  const std::optional<TypedLineShown> shown =
      g.typed.empty() ? std::nullopt : std::optional<TypedLineShown>(ShowTypedLine(g));
  auto angleTo = [&](const QVec3& normal, int k) {
    return angle + Q(FormatReal(8, shown ? shown->angles[k] : AngleToPlaneBounded(qu, normal))) + Q(ksym::DegreeSign);
  };
  // A trace and a projection from the typed terms where there were some.
  auto traceText = [&](const FigureScale& s, const std::u16string& name, int k, const QVec3& exact) {
    return Q(shown && shown->traces[k] ? FormatBoundedPoint3(s, name, *shown->traces[k])
                                       : FormatBoundedPoint3(s, name, BoundedOf(exact)));
  };
  auto projectionText = [&](const FigureScale& s, const std::u16string& n1, const std::u16string& n2, int k,
                            const QLine2& exact) {
    return Q(shown ? FormatLineEquationNamed(s, n1, n2, shown->projections[k]) : FormatLineEquationNamed(s, n1, n2, exact));
  };
  // The trace in the coordinate plane where coordinate k is 0: A − (A_k/u_k)·u.
  auto traceExact = [&](const Rational& ak, const Rational& uk) {
    const Rational t = ak / uk;
    return QVec3{qa.x - t * qu.x, qa.y - t * qu.y, qa.z - t * qu.z};
  };
  auto traceAt = [&](const Rational& ak, const Rational& uk) { return NearestExtended(traceExact(ak, uk)); };
  // The projections and traces resolve the line: the distance of A and B.
  FigureScale scale(8);
  scale.feature(Dist3(g.a, g.b)).reach(g.a).reach(g.b);
  if (qu.z != 0) scale.reach(traceAt(qa.z, qu.z));
  if (qu.x != 0) scale.reach(traceAt(qa.x, qu.x));
  if (qu.y != 0) scale.reach(traceAt(qa.y, qu.y));
  const FigureScale traces = scale.at(4), named = scale.at(5);
  // The projection of the line into a coordinate plane: the line with the
  // normal (n1, n2), at right angles to u's projection, through A's.
  auto projected = [&](const Rational& n1, const Rational& n2, const Rational& a1, const Rational& a2) {
    return QLine2{n1, n2, n1 * a1 + n2 * a2};
  };
  QStringList lines;
  // The given points as typed.
  lines << GetText(IGerade, 2) + QStringLiteral(" ") + Q(FormatPoint3Echo(u"A", g.given.vec3(0), 15)) +
               QStringLiteral(", ") + Q(FormatPoint3Echo(u"B", g.given.vec3(3), 15));
  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 3));
  FigureScale whole(12);
  whole.feature(1);
  ColumnLines d = ColumnOf(whole, u);
  if (shown) {
    std::u16string l1, l2, l3;
    FormatColumnOfTexts(l1, l2, l3, FormatReal(whole, shown->direction.x), FormatReal(whole, shown->direction.y),
                        FormatReal(whole, shown->direction.z));
    d = {Q(l1), Q(l2), Q(l3)};
  }
  const ColumnLines a = ColumnOfTyped(g.given.vec3(0));
  lines << QStringLiteral("  ->  ") + a.top + QStringLiteral("     ") + d.top;
  lines << QStringLiteral("  x = ") + a.middle + QStringLiteral(" + t") + Q(ksym::MulDotSign) + d.middle;
  lines << QStringLiteral("      ") + a.bottom + QStringLiteral("     ") + d.bottom;
  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 10));
  lines << QStringLiteral("  d = ") + Q(shown ? FormatReal(g.lengths, shown->distance)
                                              : FormatRootOf(g.lengths, DistSqrPointLine3(qa, qu, QVec3{0, 0, 0})));

  // xy plane: only its value lines begin with a blank.
  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 4));
  lines << (u.x != 0 || u.y != 0
                ? QStringLiteral(" ") + projection + projectionText(scale, u"x", u"y", 0, projected(qu.y, -qu.x, qa.x, qa.y))
                : projection + none);
  lines << (u.z != 0 ? QStringLiteral(" ") + trace + traceText(traces, u"S1", 0, traceExact(qa.z, qu.z)) : trace + none);
  lines << QStringLiteral(" ") + angleTo({0, 0, 1}, 0);

  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 5));
  lines << (u.y != 0 || u.z != 0
                ? projection + projectionText(named, u"y", u"z", 1, projected(-qu.z, qu.y, qa.y, qa.z))
                : projection + none);
  lines << (u.x != 0 ? trace + traceText(traces, u"S2", 1, traceExact(qa.x, qu.x)) : trace + none);
  lines << angleTo({1, 0, 0}, 1);

  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 6));
  lines << (u.x != 0 || u.z != 0
                ? projection + projectionText(named, u"x", u"z", 2, projected(-qu.z, qu.x, qa.x, qa.z))
                : projection + none);
  lines << (u.y != 0 ? trace + traceText(traces, u"S3", 2, traceExact(qa.y, qu.y)) : trace + none);
  lines << angleTo({0, 1, 0}, 2);
  return lines;
}

}  // namespace zw
