#include "topics/space/LinePlane.h"

#include <algorithm>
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
constexpr int kLinePlaneFault = 17;
constexpr int kLinePlaneUndetermined = 10;
}  // namespace

LinePlaneResult ComputeLinePlane(const TVec4& plane, const TVec3& p, const TVec3& u,
                                 const std::vector<TypedNumber>& typed) {
  if (plane.x == 0 && plane.y == 0 && plane.z == 0) throw CalcFailure(msg::IndeterminatePlane);
  if (u.x == 0 && u.y == 0 && u.z == 0) throw CalcFailure(kLinePlaneUndetermined);
  LinePlaneResult r;
  r.plane = plane;
  r.p = p;
  r.u = u;
  const std::initializer_list<Extended> floats = {plane.x, plane.y, plane.z, plane.t, p.x, p.y, p.z, u.x, u.y, u.z};
  const FigureValues v = FigureValuesOf(typed, floats);
  r.given = GivenValuesOf(typed, floats);
  // A direction at right angles to the normal (as typed, or within what
  // reading may have rounded: 0,1·x + 0,2·y − 0,3·z) is parallel.
  const LineAndPlane3 m = MeetLinePlane3(v.vec3(4), v.vec3(7), QPlane{v[0], v[1], v[2], v[3]}, v.typed);
  r.parallel = m.parallel;
  r.inPlane = m.parallel && m.distance.distance == 0;
  const bool fromTerms = v.typed == Exactness::Rounded && !typed.empty();
  using Bounds = std::vector<BoundedReal>;
  if (TypedBoundsDecide(v, typed)) {
    // Of terms, parallel (n·u = 0) and in the plane (n·p = t besides) where
    // the terms' enclosures prove it, not where their floats agree within
    // reading noise.
    enum class Meeting { Point, Parallel, InPlane };
    const std::optional<Meeting> proven = VerdictFromTyped(v, typed, [](const Bounds& b) -> std::optional<Meeting> {
      const BoundedPoint3 n{b[0], b[1], b[2]}, p{b[4], b[5], b[6]}, u{b[7], b[8], b[9]};
      const std::optional<int> slope = ProvenSign(BoundedDot3(n, u));
      if (!slope) return std::nullopt;
      if (*slope != 0) return Meeting::Point;
      const std::optional<int> off = ProvenSign(BoundedDot3(n, p) - b[3]);
      if (!off) return std::nullopt;
      return *off == 0 ? Meeting::InPlane : Meeting::Parallel;
    });
    if (!proven) {
      // Nothing that depends on the open verdict: no point, angle or
      // distance; the picture shows the plane and the line.
      r.undecided = true;
      r.parallel = false;
      r.d1 = std::max(DistPointPlane({}, plane), DistLineOrigin3(p, u)) / 2;
      return r;
    }
    r.parallel = *proven != Meeting::Point;
    r.inPlane = *proven == Meeting::InPlane;
  }
  if (r.parallel) {
    r.d1 = std::max(DistPointPlane({}, plane), DistLineOrigin3(p, u)) / 2;
    r.d = m.distance.distance;
    // To the places the line's point and the plane's constant (over the
    // normal's length) were typed to.
    FigureScale lengths(8);
    lengths.resolve(TypedPlace(v, 3, std::sqrt(NearestExtended(m.distance.normalSquare))));
    for (std::size_t i = 4; i < 7; ++i) lengths.resolve(TypedPlace(v, i));
    r.dText = FormatPointPlaneDistance(lengths, m.distance, false);
    if (fromTerms) {
      // The distance from each term's enclosure (its float is off in digits
      // a line close to the plane shows).
      const BoundedReal d = ComputeFromTyped(v, typed, [](const Bounds& b) {
        return DistancePointPlaneBounded({b[4], b[5], b[6]}, {b[0], b[1], b[2]}, b[3]);
      });
      r.dText = FormatReal(lengths, d);
      r.d = r.inPlane ? 0 : d.nearest();
    }
  } else {
    r.point = m.point;
    r.exact = {m.pointExact, 0};
    r.angle = m.angle;
    r.angleText = Q(FormatReal(8, AngleToPlaneBounded(v.vec3(7), QVec3{v[0], v[1], v[2]})));
    if (fromTerms) {
      // Some number was typed as a term: the point and the angle from each
      // term's enclosure (its float is off in digits a far point or a
      // grazing line shows).
      BoundedReal angle;
      std::tie(r.bounded, angle) = ComputeFromTyped(v, typed, [](const Bounds& b) {
        const BoundedPoint3 n{b[0], b[1], b[2]}, p{b[4], b[5], b[6]}, u{b[7], b[8], b[9]};
        const BoundedReal t = (b[3] - (n.x * p.x + n.y * p.y + n.z * p.z)) / (n.x * u.x + n.y * u.y + n.z * u.z);
        return std::pair{std::optional<BoundedPoint3>(BoundedPoint3{p.x + t * u.x, p.y + t * u.y, p.z + t * u.z}),
                         AngleToPlaneBounded(u, n)};
      });
      r.angleText = Q(FormatReal(8, angle));
      // What the picture marks, from the same bounds (the floats' verdict
      // may have been parallel).
      r.point = NearestOf(*r.bounded);
      r.angle = angle.nearest();
    }
    r.d = std::sqrt(r.point.x * r.point.x + r.point.y * r.point.y + r.point.z * r.point.z);
    r.d1 = r.d;
    // The point resolves the figure: its distance from the line's typed
    // point, and the places the plane's constant and that point were typed
    // to.
    r.scale.feature(Dist3(r.point, p)).reach(r.point).reach(p);
    r.scale.resolve(TypedPlace(v, 3, std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z)));
    for (std::size_t i = 4; i < 7; ++i) r.scale.resolve(TypedPlace(v, i));
  }
  if (!std::isfinite(r.d) || !std::isfinite(r.d1) || !std::isfinite(r.angle)) throw CalcFailure(kLinePlaneFault);
  return r;
}

SceneBox LinePlaneSceneBox(const LinePlaneResult& r) {
  SceneBox box;
  box.add(r.p);
  if (r.parallel || r.undecided) {
    box.addPlaneNear(r.plane, r.p);
  } else {
    box.add(r.point);
  }
  return box;
}

QStringList LinePlaneMemoLines(const LinePlaneResult& r, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXGerEb, 5));
  // The given plane and line as typed.
  const GivenValues& g = r.given;
  lines << "  E : " + Q(FormatPlaneEquationEcho(g[0], g[1], g[2], g[3])) << QString();
  AppendHeading(lines, font, GetText(IXGerEb, 6));
  const ColumnLines p = ColumnOfTyped(g.vec3(4)), u = ColumnOfTyped(g.vec3(7));
  lines << "      ->  " + p.top + "     " + u.top
        << "  g : x = " + p.middle + QString::fromUtf16(u" + r·") + u.middle
        << "          " + p.bottom + "     " + u.bottom << QString();
  if (r.undecided) {
    // Meeting, parallel or in the plane: beyond what the terms' enclosures
    // prove.
    lines << GetMessageText(msg::Undecidable);
  } else if (r.parallel && !r.inPlane) {
    AppendHeading(lines, font, GetText(IXGerEb, 9));
    lines << "  d(g,E) = " + Q(r.dText);
  } else if (r.parallel) {
    AppendHeading(lines, font, GetText(IXGerEb, 10));
  } else {
    AppendHeading(lines, font, GetText(IXGerEb, 7));
    lines << "  " + Q(r.bounded ? FormatBoundedPoint3(r.scale, u"S", *r.bounded) : FormatBoundedPoint3(r.scale, u"S", r.exact))
          << QString();
    AppendHeading(lines, font, GetText(IXGerEb, 8));
    lines << QString::fromUtf16(u"  α = ") + r.angleText + QString::fromUtf16(u"°");
  }
  return lines;
}

namespace {
constexpr TextItem kLinePlaneDe[] = {
    {1, u"Zu einer Ebene und einer Geraden werden der Schnittpunkt und der Schnittwinkel bestimmt."},
    {2, u"E  vektoriell"}, {3, u"E  durch 3 Punkte"}, {4, u"g  durch 2 Punkte"}, {5, u"Ebene E :"},
    {6, u"Gerade g :"}, {7, u"Schnittpunkt von E und g :"}, {8, u"Schnittwinkel von E und g :"},
    {9, u"Ebene und Gerade sind parallel"}, {10, u"Die Gerade liegt in der Ebene"},
};
constexpr TextItem kLinePlaneEn[] = {
    {1, u"Given a plane and a line the program calculates the intersection point and the intersection angle."},
    {2, u"E  vectorial"}, {3, u"E  by 3 points"}, {4, u"g  by 2 points"}, {5, u"Plane E :"}, {6, u"Line g :"},
    {7, u"Intersection point :"}, {8, u"Intersection angle :"}, {9, u"Plane and line are parallel"},
    {10, u"The line lies in the plane"},
};
constexpr TextItem kLinePlaneFr[] = {
    {1, u"Pour un plan et une droite, le programme calcule le point et l'angle d'intersection."},
    {2, u"E  vectoriel"}, {3, u"E  par 3 points"}, {4, u"g  par 2 points"}, {5, u"Plan E :"}, {6, u"Droite g :"},
    {7, u"Point d'intersection de E et g :"}, {8, u"Angle d'intersection de E et g :"},
    {9, u"Le plan et la droite sont parallèles"}, {10, u"La droite est dans le plan"},
};
}  // namespace

void RegisterLinePlaneTexts() {
  static const TextPageRegistration regs[] = {
      {IXGerEb, TextLanguage::German, kLinePlaneDe}, {IXGerEb, TextLanguage::English, kLinePlaneEn},
      {IXGerEb, TextLanguage::French, kLinePlaneFr}};
  (void)regs;
}

}  // namespace zw
