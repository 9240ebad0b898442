#include "topics/space/Ebene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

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
constexpr int kEbeneCollinearPoints = 8;
}

PlaneThroughPoints PlaneThroughThreePoints(const TVec3& a, const TVec3& b, const TVec3& c,
                                           const std::vector<TypedNumber>& typed) {
  PlaneThroughPoints e;
  e.a = a;
  e.b = b;
  e.c = c;
  const std::initializer_list<Extended> floats = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
  const FigureValues v = FigureValuesOf(typed, floats);
  e.given = GivenValuesOf(typed, floats);
  for (std::size_t i = 0; i < 9; ++i) e.lengths.resolve(TypedPlace(v, i));
  // Points on one line (as typed, or within what reading may have rounded)
  // span no plane.
  if (PointsCollinear3(v.vec3(0), v.vec3(3), v.vec3(6), v.typed)) throw CalcFailure(kEbeneCollinearPoints);
  QVec3 r, s;
  QPlane n;
  PlaneNormalFormEx(v.vec3(0), v.vec3(3), v.vec3(6), r, s, n);
  if (n.x == 0 && n.y == 0 && n.z == 0) throw CalcFailure(kEbeneCollinearPoints);
  e.r = NearestExtended(r);
  e.s = NearestExtended(s);
  e.n = {NearestExtended(n.x), NearestExtended(n.y), NearestExtended(n.z), NearestExtended(n.t)};
  e.exact = n;
  e.d = std::fabs(DistPointPlane(QVec3{0, 0, 0}, n, Exactness::Exact).distance);
  if (v.typed == Exactness::Rounded && typed.size() == 9) {
    e.values = v;
    e.typed = typed;
  }
  return e;
}

namespace {

// What the memo shows of a plane through three points some of whose
// numbers were typed as terms, from each term's enclosure (its float is off
// in digits that close points or far traces show): B − A and C − A over
// their largest components, the equation, the distance from the origin and
// the traces on the axes where the exact plane of the floats has them.
struct TypedPlaneShown {
  BoundedPoint3 r, s;
  BoundedPlane plane;
  BoundedReal distance;
  std::optional<BoundedReal> traces[3];
};

TypedPlaneShown ShowTypedPlane(const PlaneThroughPoints& e) {
  return ComputeFromTyped(e.values, e.typed, [&e](const std::vector<BoundedReal>& b) {
    const BoundedPoint3 A{b[0], b[1], b[2]}, r = BoundedDifference3({b[3], b[4], b[5]}, A),
                        s = BoundedDifference3({b[6], b[7], b[8]}, A), n = BoundedCross3(r, s);
    TypedPlaneShown shown;
    shown.r = OverLargestComponent(r);
    shown.s = OverLargestComponent(s);
    const BoundedReal t = BoundedDot3(n, A);
    shown.plane = {n.x, n.y, n.z, t};
    shown.distance = Abs(t) / Sqrt(BoundedDot3(n, n));
    const Rational normal[3] = {e.exact.x, e.exact.y, e.exact.z};
    const BoundedReal* nk[3] = {&n.x, &n.y, &n.z};
    for (int k = 0; k < 3; ++k)
      if (normal[k] != 0) shown.traces[k] = t / *nk[k];
    return shown;
  });
}

}  // namespace

QStringList EbeneMemoLines(const PlaneThroughPoints& e, const TextMeasurer& font) {
  QStringList lines;
  const QString dot = Q(ksym::MulDotSign);
  lines << GetText(IEbene, 2);
  // The given points as typed.
  lines << Q(FormatPoint3Echo(u"A", e.given.vec3(0), 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"B", e.given.vec3(3), 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"C", e.given.vec3(6), 15));
  lines << QString();
  AppendHeading(lines, font, GetText(IEbene, 3));
  // The directions are whole numbers, shown whole; the equation and the
  // traces resolve the triangle ABC (its shortest side).
  FigureScale whole(12);
  whole.feature(1);
  // The traces: where the plane meets the axes, exactly.
  const QPlane& n = e.exact;
  const Rational normal[3] = {n.x, n.y, n.z};
  std::vector<std::tuple<const char16_t*, QVec3, int>> traces;
  for (int k = 0; k < 3; ++k) {
    if (normal[k] == 0) continue;
    QVec3 p{0, 0, 0};
    (k == 0 ? p.x : k == 1 ? p.y : p.z) = n.t / normal[k];
    traces.emplace_back(k == 0 ? u"  Sx" : k == 1 ? u"  Sy" : u"  Sz", p, k);
  }
  FigureScale scale(8);
  scale.feature(Dist3(e.a, e.b)).feature(Dist3(e.a, e.c)).feature(Dist3(e.b, e.c)).reach(e.a).reach(e.b).reach(e.c);
  for (const auto& trace : traces) scale.reach(NearestExtended(std::get<1>(trace)));
  const std::optional<TypedPlaneShown> shown =
      e.typed.empty() ? std::nullopt : std::optional<TypedPlaneShown>(ShowTypedPlane(e));
  const auto column = [&whole](const BoundedPoint3& u) {
    std::u16string l1, l2, l3;
    FormatColumnOfTexts(l1, l2, l3, FormatReal(whole, u.x), FormatReal(whole, u.y), FormatReal(whole, u.z));
    return ColumnLines{Q(l1), Q(l2), Q(l3)};
  };
  const ColumnLines a = ColumnOfTyped(e.given.vec3(0)), r = shown ? column(shown->r) : ColumnOf(whole, e.r),
                    s = shown ? column(shown->s) : ColumnOf(whole, e.s);
  lines << QStringLiteral("->  ") + a.top + QStringLiteral("     ") + r.top + QStringLiteral("     ") + s.top;
  lines << QStringLiteral("x = ") + a.middle + QStringLiteral(" + r") + dot + r.middle + QStringLiteral(" + s") + dot +
               s.middle;
  lines << QStringLiteral("    ") + a.bottom + QStringLiteral("     ") + r.bottom + QStringLiteral("     ") +
               s.bottom;
  lines << QString();
  AppendHeading(lines, font, GetText(IEbene, 4));
  lines << Q(shown ? FormatPlaneEquation(scale, shown->plane) : FormatPlaneEquation(scale, e.exact));
  lines << QString();
  AppendHeading(lines, font, GetText(IEbene, 5));
  // |t| / |n| from its exact square.
  lines << QStringLiteral("d = ") + Q(shown ? FormatReal(e.lengths, shown->distance)
                                           : FormatRootOf(e.lengths, n.t * n.t / (n.x * n.x + n.y * n.y + n.z * n.z)));
  lines << QString();
  AppendHeading(lines, font, GetText(IEbene, 6));
  for (const auto& [name, p, k] : traces) {
    BoundedPoint3 at = BoundedOf(p);
    if (shown && shown->traces[k]) (k == 0 ? at.x : k == 1 ? at.y : at.z) = *shown->traces[k];
    lines << Q(FormatBoundedPoint3(scale.at(3), name, at));
  }
  return lines;
}

std::vector<TVec3> EbeneTraceMarks(const TVec4& n) {
  std::vector<TVec3> marks;
  const Extended normal[3] = {n.x, n.y, n.z};
  for (int k = 0; k < 3; ++k) {
    if (normal[k] == 0) continue;
    const Extended v = n.t / normal[k];
    if (!std::isfinite(v)) continue;
    TVec3 p{0, 0, 0};
    (k == 0 ? p.x : k == 1 ? p.y : p.z) = v;
    marks.push_back(p);
  }
  return marks;
}

SceneBox EbeneSceneBox(const PlaneThroughPoints& e) {
  SceneBox box;
  for (const TVec3& p : {e.a, e.b, e.c}) box.add(p);
  for (const TVec3& p : EbeneTraceMarks(e.n)) box.add(p);
  return box;
}

}  // namespace zw
