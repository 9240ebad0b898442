#include "topics/space/TwoPlanes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/BasicMath.h"
#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "charts/Rot3D.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {

constexpr int kTwoPlanesParallel = 14;

// The reduced equation; a single normal coefficient left becomes 1 with the
// constant divided by it (a zero normal with a constant fails).
void TwoPlanesReduce(TVec4& e) {
  NormalizeCoefs4(e.x, e.y, e.z, e.t);
  auto single = [&e](Extended& c) {
    if (c == 0) throw CalcFailure(msg::ImproperArgument);
    e.t /= c;
    c = 1;
  };
  if (e.x == 0 && e.y == 0) single(e.z);
  else if (e.y == 0 && e.z == 0) single(e.x);
  else if (e.x == 0 && e.z == 0) single(e.y);
}

Extended TwoPlanesDot(const TVec3& a, const TVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A plane as the computation takes it: one typed as all zeros is x = 0 (as
// the reduction makes it), a zero normal with a constant fails.
QPlane TwoPlanesUsable(QPlane e) {
  if (e.x == 0 && e.y == 0 && e.z == 0) {
    if (e.t != 0) throw CalcFailure(msg::ImproperArgument);
    e.x = 1;
  }
  return e;
}

// Whether the normal form (NormalizeCoefs3) turns the normal round: two or
// more of its coefficients negative, or a single one (−z = 5 is z = −5).
bool TwoPlanesTurnedRound(const QVec3& n) {
  QVec3 m = n;
  NormalizeCoefs3(m.x, m.y, m.z);
  return m.x * n.x + m.y * n.y + m.z * n.z < 0;
}

// A coordinate of the line's point: the fraction when numerator and
// denominator are short, else the decimal with the digits of the figure.
std::u16string TwoPlanesPointText(const Rational& q, const FigureScale& scale) {
  std::u16string s = QString::fromStdString(numerator(q).str()).toStdU16String();
  if (denominator(q) != 1) s += u"/" + QString::fromStdString(denominator(q).str()).toStdU16String();
  if (s.size() <= 12) return s;
  return FormatReal(scale.digitsFor(NearestExtended(q)), q);
}

// The picture's size value of crossing planes.
TwoPlanesResult& FinishTwoPlanes(const TVec4& e1, const TVec4& e2, TwoPlanesResult& r) {
  const TVec3 m1{e1.x, e1.y, e1.z}, m2{e2.x, e2.y, e2.z};
  const Extended l1 = TwoPlanesDot(m1, m1), l2 = TwoPlanesDot(m2, m2);
  const Extended s1 = std::fabs(e1.t) / (l1 * l1), s2 = std::fabs(e2.t) / (l2 * l2);
  r.d = s1 > s2 ? s1 : s2;
  return r;
}

// The line of two crossing planes some of whose numbers were typed as terms,
// from each term's enclosure (their floats are off in digits that a far
// line or planes at a small angle show): its point with the coordinate of
// the last component of the direction that is certainly not 0 set to 0,
// its direction n1 × n2 over its largest component, its distance from the
// origin and the angle.
void TypedLineOfPlanes(const FigureValues& v, const std::vector<TypedNumber>& typed, const FigureScale& scale,
                       const FigureScale& whole, TwoPlanesResult& r) {
  struct Line {
    BoundedPoint3 point, direction;
    BoundedReal distance, angle;
  };
  std::optional<Line> line;
  try {
    line = ComputeFromTyped(v, typed, [](const std::vector<BoundedReal>& b) {
      const BoundedPoint3 n1{b[0], b[1], b[2]}, n2{b[4], b[5], b[6]}, c = BoundedCross3(n1, n2);
      const auto certain = [](const BoundedReal& x) {
        return x.isExact() ? *x.exact() != 0 : !x.interval().holdsZero();
      };
      BoundedPoint3 point{0, 0, 0};
      if (certain(c.z)) point = {(b[5] * b[3] - b[1] * b[7]) / c.z, (b[0] * b[7] - b[4] * b[3]) / c.z, 0};
      else if (certain(c.y)) point = {(b[2] * b[7] - b[6] * b[3]) / c.y, 0, (b[4] * b[3] - b[0] * b[7]) / c.y};
      else if (certain(c.x)) point = {0, (b[6] * b[3] - b[2] * b[7]) / c.x, (b[1] * b[7] - b[5] * b[3]) / c.x};
      else throw BoundedUndecided();
      return Line{point, OverLargestComponent(c), DistanceOriginLineBounded(point, c),
                  AngleBetweenBounded(n1, n2)};
    });
  } catch (const CalcFailure&) {
    return;  // the texts of the floats' values stay
  }
  FormatColumnOfTexts(r.pointLines[0], r.pointLines[1], r.pointLines[2], FormatReal(scale, line->point.x),
                      FormatReal(scale, line->point.y), FormatReal(scale, line->point.z));
  FormatColumnOfTexts(r.directionLines[0], r.directionLines[1], r.directionLines[2],
                      FormatReal(whole, line->direction.x), FormatReal(whole, line->direction.y),
                      FormatReal(whole, line->direction.z));
  r.point = NearestOf(line->point);
  r.direction = NearestOf(line->direction);
  r.dd = line->distance.nearest() * line->distance.nearest();
  r.angle = line->angle.nearest();
  r.dText = FormatReal(scale.at(8), line->distance);
  r.angleText = Q(FormatReal(8, line->angle));
}

}  // namespace

TwoPlanesResult ComputeTwoPlanes(TVec4 e1, TVec4 e2, Extended previousDd, const std::vector<TypedNumber>& typed) {
  TwoPlanesResult r;
  r.typed1 = e1;
  r.typed2 = e2;
  const std::initializer_list<Extended> floats = {e1.x, e1.y, e1.z, e1.t, e2.x, e2.y, e2.z, e2.t};
  const FigureValues v = FigureValuesOf(typed, floats);
  r.given = GivenValuesOf(typed, floats);
  TwoPlanesReduce(e1);
  TwoPlanesReduce(e2);
  r.e1 = e1;
  r.e2 = e2;
  r.dd = previousDd;
  QPlane q1 = TwoPlanesUsable({v[0], v[1], v[2], v[3]}), q2 = TwoPlanesUsable({v[4], v[5], v[6], v[7]});
  // Where some number was typed as a term (and neither plane was typed as
  // all zeros, which the computation takes as x = 0), what is shown comes
  // from each term's enclosure.
  const bool fromTerms = v.typed == Exactness::Rounded && !typed.empty() && (v[0] != 0 || v[1] != 0 || v[2] != 0) &&
                         (v[4] != 0 || v[5] != 0 || v[6] != 0);
  const TwoPlanes3 m = MeetPlanes3(q1, q2, v.typed);
  const QVec3 n1{q1.x, q1.y, q1.z}, n2{q2.x, q2.y, q2.z};
  bool parallel = m.parallel;
  if (fromTerms && TypedBoundsDecide(v, typed)) {
    // Of terms, the planes are parallel (n1 × n2 = 0) where the terms'
    // enclosures prove it, not where their floats agree within reading
    // noise; where no precision decides it, nothing that depends on it
    // is shown.
    const std::optional<bool> proven = VerdictFromTyped(v, typed, [](const std::vector<BoundedReal>& b) {
      return ProvenZero(BoundedCross3({b[0], b[1], b[2]}, {b[4], b[5], b[6]}));
    });
    if (!proven) {
      r.undecided = true;
      return FinishTwoPlanes(e1, e2, r);
    }
    parallel = *proven;
  }
  // The distances to the places the planes' constants were typed to (over
  // the normals' lengths: where each plane lies).
  const auto length = [](const QPlane& e) {
    return std::sqrt(NearestExtended(e.x * e.x + e.y * e.y + e.z * e.z));
  };
  FigureScale lengths(8);
  lengths.resolve(TypedPlace(v, 3, length(q1))).resolve(TypedPlace(v, 7, length(q2)));
  if (parallel) {
    // Parallel normals that their normal forms leave opposite (x − y = 0
    // and −x + y = 5) have no distance here.
    const Rational dot = n1.x * n2.x + n1.y * n2.y + n1.z * n2.z;
    if ((dot > 0) == (TwoPlanesTurnedRound(n1) != TwoPlanesTurnedRound(n2))) throw CalcFailure(kTwoPlanesParallel);
    r.parallel = true;
    // A point of plane 1 on the axis of its last non-zero coefficient; its
    // signed distance from plane 2 as reduced.
    QVec3 p{0, 0, 0};
    if (q1.z != 0) p.z = q1.t / q1.z;
    else if (q1.y != 0) p.y = q1.t / q1.y;
    else p.x = q1.t / q1.x;
    if (n2.x * e2.x + n2.y * e2.y + n2.z * e2.z < 0) q2 = {-q2.x, -q2.y, -q2.z, -q2.t};
    const PointPlaneDistance d = DistPointPlane(p, q2, v.typed);
    r.d = d.distance;
    r.dText = FormatPointPlaneDistance(lengths, d, false);
    if (fromTerms) {
      // The distance from each term's enclosure (its float is off in digits
      // that close planes show).
      const bool turned = q2.x != v[4] || q2.y != v[5] || q2.z != v[6];
      r.dText = FormatReal(lengths, ComputeFromTyped(v, typed, [&](const std::vector<BoundedReal>& b) {
        // The point of plane 1 on the axis the floats chose.
        BoundedPoint3 P{0, 0, 0};
        if (q1.z != 0) P.z = b[3] / b[2];
        else if (q1.y != 0) P.y = b[3] / b[1];
        else P.x = b[3] / b[0];
        const BoundedReal k = turned ? -1 : 1;
        return DistancePointPlaneBounded(P, {k * b[4], k * b[5], k * b[6]}, k * b[7]);
      }));
    }
    return r;
  }
  // The direction n1 × n2 in its normal form, the point exactly.
  QVec3 dir = m.direction;
  NormalizeCoefs3(dir.x, dir.y, dir.z);
  r.direction = NearestExtended(dir);
  r.point = NearestExtended(m.point);
  // A decimal resolves the places the planes' constants were typed to.
  const FigureScale scale = lengths.at(12);
  FormatColumnOfTexts(r.pointLines[0], r.pointLines[1], r.pointLines[2], TwoPlanesPointText(m.point.x, scale),
                      TwoPlanesPointText(m.point.y, scale), TwoPlanesPointText(m.point.z, scale));
  FigureScale whole(12);
  whole.feature(1);
  FormatColumnVector(whole, r.directionLines[0], r.directionLines[1], r.directionLines[2], r.direction.x,
                     r.direction.y, r.direction.z);
  r.dd = NearestExtended(m.footSquare);
  r.dText = FormatRootOf(lengths, m.footSquare);
  r.angle = m.angle;
  r.angleText = Q(FormatReal(8, AngleBetweenBounded(n1, n2)));
  if (fromTerms) TypedLineOfPlanes(v, typed, scale, whole, r);
  return FinishTwoPlanes(e1, e2, r);
}

SceneBox TwoPlanesSceneBox(const TwoPlanesResult& r) {
  SceneBox box;
  if (r.parallel || r.undecided) {
    box.addPlaneNear(r.e1, {0, 0, 0});
    box.addPlaneNear(r.e2, {0, 0, 0});
  } else {
    box.add(r.point);
  }
  return box;
}

SceneFrame BuildTwoPlanesScene(TRot3D& view, const TwoPlanesResult& r, const ScenePen& plane1, const ScenePen& plane2,
                         const ScenePen& line) {
  const SceneFrame f = SceneFrameFor(view.height(), TwoPlanesSceneBox(r));
  DrawPlaneInBox3D(view, r.e1, plane1.color, f, plane1.width);
  DrawPlaneInBox3D(view, r.e2, plane2.color, f, plane2.width);
  if (!r.parallel && !r.undecided) DrawLineInBox3D(view, line.color, line.width, r.point, r.direction, f);
  InitView3D(view, f);
  return f;
}

QStringList TwoPlanesMemoLines(const TwoPlanesResult& r, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXEbene, 2));
  // The given planes as typed.
  const GivenValues& g = r.given;
  lines << "E1 : " + Q(FormatPlaneEquationEcho(g[0], g[1], g[2], g[3]))
        << "E2 : " + Q(FormatPlaneEquationEcho(g[4], g[5], g[6], g[7])) << QString();
  if (r.undecided) {
    // Parallel or meeting: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
  if (r.parallel) {
    AppendHeading(lines, font, GetText(IXEbene, 9));
    lines << "  d(E1,E2) = " + Q(r.dText);
    return lines;
  }
  AppendHeading(lines, font, GetText(IXEbene, 3));
  lines << "    ->  " + Q(r.pointLines[0]) + "     " + Q(r.directionLines[0])
        << "g : x = " + Q(r.pointLines[1]) + QString::fromUtf16(u" + r·") + Q(r.directionLines[1])
        << "        " + Q(r.pointLines[2]) + "     " + Q(r.directionLines[2]) << QString();
  AppendHeading(lines, font, GetText(IXEbene, 4));
  lines << "  d = " + Q(r.dText) << QString();
  AppendHeading(lines, font, GetText(IXEbene, 5));
  lines << QString::fromUtf16(u"  α = ") + r.angleText + QString::fromUtf16(u"°");
  return lines;
}

namespace {
constexpr TextItem kTwoPlanesDe[] = {
    {1, u"Zu zwei Ebenen werden Schnittgerade und Schnittwinkel, sowie der Abstand der Schnittgeraden zum "
        u"Ursprung bestimmt."},
    {2, u"Gegeben sind die beiden Ebenen:"}, {3, u"Schnittgerade der Ebenen:"}, {4, u"Abstand vom Ursprung:"},
    {5, u"Schnittwinkel der Ebenen:"}, {6, u"durch 3 Pkte"}, {7, u"vektoriell"},
    {9, u"Die beiden Ebenen sind parallel"},
};
constexpr TextItem kTwoPlanesEn[] = {
    {1, u"Given two planes the program determines the intersection line, the distance from the origin and the "
        u"intersection angle."},
    {2, u"Given the two planes:"}, {3, u"Intersection line:"}, {4, u"Distance from origin:"},
    {5, u"Intersection angle:"}, {6, u"by 3 pts."}, {7, u"vect. equ."}, {9, u"Parallel planes"},
};
constexpr TextItem kTwoPlanesFr[] = {
    {1, u"Pour deux plans, le programme détermine la droite et l'angle d'intersection, ainsi que la distance de "
        u"la droite à l'origine."},
    {2, u"Les deux plans donnés :"}, {3, u"Droite d'intersection :"}, {4, u"Distance de l'origine :"},
    {5, u"Angle d'intersection :"}, {6, u"par 3 points"}, {7, u"équ. vect."}, {9, u"Les deux plans sont parallèles"},
};
}  // namespace

void RegisterTwoPlanesTexts() {
  static const TextPageRegistration regs[] = {
      {IXEbene, TextLanguage::German, kTwoPlanesDe}, {IXEbene, TextLanguage::English, kTwoPlanesEn},
      {IXEbene, TextLanguage::French, kTwoPlanesFr}};
  (void)regs;
}

}  // namespace zw
