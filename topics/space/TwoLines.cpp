/*
 * Classifies two lines of space and measures them. The twelve numbers become figure values,
 * MeasureTwoLines3 gives the exact verdict, feet, distance and angle, and DistSqrPointLine3 gives
 * the origin's squared distance to each line. Where some number was typed as a term, the verdict
 * and the shown distances, feet and angle are redone from each term's enclosure and override the
 * exact ones. TwoLinesSceneBox and TwoLinesMemoLines read only the finished SpaceLinesResult, and
 * the memo takes its wording by number from the texts registered at the end.
 */
#include "topics/space/TwoLines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/RealHelpers.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

SpaceLinesResult ComputeTwoLines(const TVec3& p, const TVec3& u, const TVec3& q, const TVec3& v,
                                 const std::vector<TypedNumber>& typed) {
  SpaceLinesResult r;
  r.p = p;
  r.u = u;
  r.q = q;
  r.v = v;
  // Offsets 0, 3, 6 and 9 in this list are p, u, q and v; x.vec3, lineOf and TypedPlace all index
  // by them.
  const std::initializer_list<Extended> floats = {p.x, p.y, p.z, u.x, u.y, u.z, q.x, q.y, q.z, v.x, v.y, v.z};
  const FigureValues x = FigureValuesOf(typed, floats);
  r.given = GivenValuesOf(typed, floats);
  const QVec3 P = x.vec3(0), U = x.vec3(3), Qp = x.vec3(6), V = x.vec3(9), O{0, 0, 0};
  TwoLines3 l;
  Rational d1q, d2q;
  // Whatever failure the exact measurement raises, the caller sees only ImproperData.
  try {
    l = MeasureTwoLines3(P, U, Qp, V, x.typed);
    d1q = DistSqrPointLine3(P, U, O);
    d2q = DistSqrPointLine3(Qp, V, O);
  } catch (const CalcFailure&) {
    throw CalcFailure(msg::ImproperData);
  }
  r.f1 = l.f1;
  r.f2 = l.f2;
  r.e1 = {l.f1Exact, 0};
  r.e2 = {l.f2Exact, 0};
  r.r = l.r;
  r.s = l.s;
  r.d = l.d;
  // The float distances are the roots of the rounded exact squares; the texts below are built from
  // the exact squares instead.
  r.dq = NearestExtended(l.dq);
  r.angle = l.angle;
  r.d1q = NearestExtended(d1q);
  r.d2q = NearestExtended(d2q);
  r.d1 = std::sqrt(r.d1q);
  r.d2 = std::sqrt(r.d2q);
  // The exact verdict first; the block below may replace it with what the terms' enclosures prove.
  switch (l.relation) {
    case LinePair::Identical: r.relation = LinesRelation::Identical; break;
    case LinePair::Parallel: r.relation = LinesRelation::Parallel; break;
    case LinePair::Skew: r.relation = LinesRelation::Skew; break;
    case LinePair::Intersecting: r.relation = LinesRelation::Intersecting; break;
  }
  using Bounds = std::vector<BoundedReal>;
  const auto lineOf = [](const Bounds& b, std::size_t i) { return BoundedPoint3{b[i], b[i + 1], b[i + 2]}; };
  // True when the figure values are only rounded and a typed list was passed, the case in which
  // the texts are redone from enclosures.
  const bool fromTerms = x.typed == Exactness::Rounded && !typed.empty();
  if (TypedBoundsDecide(x, typed)) {
    // Of terms, the lines are parallel (u × v = 0), identical ((q − p) × u
    // = 0 besides), meeting ((q − p)·(u × v) = 0) or skew where the terms'
    // enclosures prove it, not where their floats agree within reading
    // noise.
    const std::optional<LinesRelation> proven =
        VerdictFromTyped(x, typed, [&](const Bounds& b) -> std::optional<LinesRelation> {
          const BoundedPoint3 u = lineOf(b, 3), v = lineOf(b, 9), w = BoundedDifference3(lineOf(b, 6), lineOf(b, 0));
          const BoundedPoint3 n = BoundedCross3(u, v);
          const std::optional<bool> parallel = ProvenZero(n);
          if (!parallel) return std::nullopt;
          if (*parallel) {
            const std::optional<bool> same = ProvenZero(BoundedCross3(w, u));
            if (!same) return std::nullopt;
            return *same ? LinesRelation::Identical : LinesRelation::Parallel;
          }
          // Example: u = (1,0,0), v = (0,1,0) give n = (0,0,1); with w = q − p = (0,0,1) the sign
          // is positive, so skew, and with w = (0,1,0) it is 0, so the lines meet. Any test left
          // unproven returns no verdict rather than a guess.
          const std::optional<int> apart = ProvenSign(BoundedDot3(w, n));
          if (!apart) return std::nullopt;
          return *apart == 0 ? LinesRelation::Intersecting : LinesRelation::Skew;
        });
    if (proven) r.relation = *proven;
    else r.undecided = true;
  }
  // Identical lines count as parallel here; the scene box and the drawing skip the feet for both.
  r.parallel = r.relation == LinesRelation::Identical || r.relation == LinesRelation::Parallel;
  // The angle text is set only for meeting or skew lines; for parallel or identical ones it stays
  // empty.
  if (r.undecided) r.angleText.clear();
  else if (r.relation == LinesRelation::Skew || r.relation == LinesRelation::Intersecting)
    r.angleText = Q(FormatReal(8, AngleBetweenBounded(U, V)));
  // The distances from their exact squares, to the places the lines'
  // points were typed to (far from the origin more than eight digits).
  FigureScale lengths(8);
  // Only the coordinates of p and q (offsets 0–2 and 6–8) decide how many places the lengths show;
  // the directions do not.
  for (std::size_t i : {0, 1, 2, 6, 7, 8}) lengths.resolve(TypedPlace(x, i));
  r.dText = Q(FormatLength(lengths, l.dq));
  r.d1Text = Q(FormatLength(lengths, d1q));
  r.d2Text = Q(FormatLength(lengths, d2q));
  // From here on, the origin distances always come from enclosures; which of the lines' own values
  // are redone depends on the verdict.
  if (fromTerms) {
    // Some number was typed as a term: what is shown comes from each term's
    // enclosure (its float is off in digits that far points, a short
    // distance or a small angle show).
    const auto [o1, o2] = ComputeFromTyped(x, typed, [&](const Bounds& b) {
      return std::pair{DistanceOriginLineBounded(lineOf(b, 0), lineOf(b, 3)),
                       DistanceOriginLineBounded(lineOf(b, 6), lineOf(b, 9))};
    });
    r.d1Text = Q(FormatReal(lengths, o1));
    r.d2Text = Q(FormatReal(lengths, o2));
    if (r.undecided) {
      // Nothing that depends on the open verdict: no feet, no distance.
      r.dText.clear();
      r.f1 = p;
      r.f2 = q;
      r.d = 0;
    } else if (r.relation == LinesRelation::Parallel) {
      // The distance of q from line g, which is the same for every point of h since the lines are
      // parallel.
      const BoundedReal d = ComputeFromTyped(x, typed, [&](const Bounds& b) {
        return DistancePointLineBounded(lineOf(b, 0), lineOf(b, 3), lineOf(b, 6));
      });
      r.dText = Q(FormatReal(lengths, d));
      r.d = d.nearest();
    } else if (r.relation == LinesRelation::Identical) {
      r.d = 0;
    } else {
      // The feet of the common perpendicular: p + r·u and q + s·v with
      // (q + s·v − p − r·u) at right angles to u and v.
      struct Feet {
        BoundedPoint3 f1, f2;
        BoundedReal d, angle;
      };
      // r = (wu·vv − uv·wv)/nn and s = (uv·wu − uu·wv)/nn solve the two right-angle conditions,
      // and |w·n|/|n| is the gap. Example: p = 0, u = (1,0,0), q = (0,0,1), v = (0,1,0) give w = n
      // = (0,0,1), nn = 1 and uv = wu = wv = 0, so r = s = 0, feet (0,0,0) and (0,0,1), distance
      // 1.
      const Feet f = ComputeFromTyped(x, typed, [&](const Bounds& b) {
        const BoundedPoint3 P = lineOf(b, 0), u = lineOf(b, 3), Qp = lineOf(b, 6), v = lineOf(b, 9);
        const BoundedPoint3 w = BoundedDifference3(Qp, P), n = BoundedCross3(u, v);
        const BoundedReal uu = BoundedDot3(u, u), uv = BoundedDot3(u, v), vv = BoundedDot3(v, v),
                          wu = BoundedDot3(w, u), wv = BoundedDot3(w, v), nn = BoundedDot3(n, n);
        return Feet{BoundedAlong3(P, (wu * vv - uv * wv) / nn, u), BoundedAlong3(Qp, (uv * wu - uu * wv) / nn, v),
                    Abs(BoundedDot3(w, n)) / Sqrt(nn), AngleBetweenBounded(u, v)};
      });
      r.b1 = f.f1;
      r.b2 = f.f2;
      r.angleText = Q(FormatReal(8, f.angle));
      // Meeting lines keep the exact dText; the memo prints no distance for them.
      if (r.relation == LinesRelation::Skew) r.dText = Q(FormatReal(lengths, f.d));
      // What the picture draws, from the same bounds (the floats' verdict
      // may have been another).
      r.f1 = NearestOf(f.f1);
      // For meeting lines both feet are the one point S, at distance zero.
      r.f2 = r.relation == LinesRelation::Intersecting ? r.f1 : NearestOf(f.f2);
      r.d = r.relation == LinesRelation::Intersecting ? 0 : f.d.nearest();
      r.angle = f.angle.nearest();
    }
  }
  // The points resolve the figure: the distance of the lines, and of the
  // points from the lines' typed points; and the places the numbers were
  // typed to.
  r.scale.feature(r.d).feature(Dist3(r.f1, p)).feature(Dist3(r.f2, q)).reach(r.f1).reach(r.f2).reach(p).reach(q);
  // The figure's texts resolve to the same typed places of p and q as the lengths do.
  for (std::size_t i : {0, 1, 2, 6, 7, 8}) r.scale.resolve(TypedPlace(x, i));
  return r;
}

// p and q always; the feet only for decided, non-parallel lines, matching what the window draws.
SceneBox TwoLinesSceneBox(const SpaceLinesResult& r) {
  SceneBox box;
  box.add(r.p);
  box.add(r.q);
  if (!r.parallel && !r.undecided) {
    box.add(r.f1);
    box.add(r.f2);
  }
  return box;
}

// The font is unused. Each line takes three rows, point and direction side by side, with the
// equation on the middle row; then come the verdict and last the origin distances. Feet and S
// print from b1 and b2 where these were computed, else from e1 and e2.
QStringList TwoLinesMemoLines(const SpaceLinesResult& r, const TextMeasurer& font) {
  (void)font;
  // The given lines as typed (directions in their normal form).
  const ColumnLines p = ColumnOfTyped(r.given.vec3(0)), uc = DirectionOfTyped(r.given.vec3(3)),
                    q = ColumnOfTyped(r.given.vec3(6)), vc = DirectionOfTyped(r.given.vec3(9));
  QStringList lines;
  lines << "    ->  " + p.top + "     " + uc.top
        << "g : x = " + p.middle + QString::fromUtf16(u" + r·") + uc.middle
        << "        " + p.bottom + "     " + uc.bottom << QString()
        << "    ->  " + q.top + "     " + vc.top
        << "h : x = " + q.middle + QString::fromUtf16(u" + s·") + vc.middle
        << "        " + q.bottom + "     " + vc.bottom << QString();
  // An open verdict prints only the message, with no feet, point, distance or angle.
  if (r.undecided) {
    // Parallel or not, meeting or not: beyond what the terms' enclosures
    // prove.
    lines << GetMessageText(msg::Undecidable);
  } else switch (r.relation) {
    case LinesRelation::Identical:
      lines << GetText(IXGer3d, 6);
      break;
    case LinesRelation::Parallel:
      lines << GetText(IXGer3d, 7) << GetText(IXGer3d, 9) + " d(g,h) = " + r.dText;
      break;
    case LinesRelation::Skew:
      lines << GetText(IXGer3d, 8) << GetText(IXGer3d, 9) + " d(g,h) = " + r.dText << QString()
            << LineTextColon(IXGer3d, 10)
            << Q(r.b1 ? FormatBoundedPoint3(r.scale.at(5), u"  F1", *r.b1) : FormatBoundedPoint3(r.scale.at(5), u"  F1", r.e1)) +
                   "   " +
                   Q(r.b2 ? FormatBoundedPoint3(r.scale.at(5), u"F2", *r.b2) : FormatBoundedPoint3(r.scale.at(5), u"F2", r.e2));
      break;
    case LinesRelation::Intersecting:
      lines << LineTextColon(IXGer3d, 4) +
                   Q(r.b1 ? FormatBoundedPoint3(r.scale.at(5), u"S", *r.b1) : FormatBoundedPoint3(r.scale.at(5), u"S", r.e1))
            << QString()
            << LineTextColon(IXGer3d, 5) + r.angleText + QString::fromUtf16(u"°");
      break;
  }
  lines << QString() << LineTextColon(IXGer3d, 11) << "  d(O,g) = " + r.d1Text << "  d(O,h) = " + r.d2Text;
  return lines;
}

namespace {
// Item numbers are what GetText(IXGer3d, n) reads: 2 and 3 caption the window's buttons, and 4 to
// 11 head the memo's lines.
constexpr TextItem kTwoLinesDe[] = {
    {1, u"Das Programm bestimmt zu zwei Geraden den Schnittpunkt, den Schnittwinkel und die Abstände vom "
        u"Ursprung."},
    {2, u"g durch 2 Pkte"}, {3, u"h durch 2 Pkte"}, {4, u"Schnittpunkt von g und h"},
    {5, u"Winkel zwischen g und h"}, {6, u"Identische Geraden"}, {7, u"Parallele Geraden"},
    {8, u"Windschiefe Geraden"}, {9, u"Abstand"}, {10, u"Fußpunkte des gemeinsamen Lots"},
    {11, u"Abstände zum Ursprung"},
};
constexpr TextItem kTwoLinesEn[] = {
    {1, u"Given two lines, the program calculates the intersection point, the intersection angle and their "
        u"distances from origin."},
    {2, u"g by 2 pts"}, {3, u"h by 2 pts"}, {4, u"Intersection point of g and h"},
    {5, u"Intersection angle of g and h"}, {6, u"Identical lines"}, {7, u"Parallel lines"}, {8, u"Skew lines"},
    {9, u"Distance"}, {10, u"Common perpendicular feet"}, {11, u"Distances from origin"},
};
constexpr TextItem kTwoLinesFr[] = {
    {1, u"Pour deux droites, le programme calcule le point d'intersection, l'angle d'intersection et leurs "
        u"distances à l'origine."},
    {2, u"g par 2 points"}, {3, u"h par 2 points"}, {4, u"Point d'intersection de g et h"},
    {5, u"Angle entre g et h"}, {6, u"Droites identiques"}, {7, u"Droites parallèles"},
    {8, u"Droites gauches"}, {9, u"Distance"}, {10, u"Pieds de la perpendiculaire commune"},
    {11, u"Distances à l'origine"},
};
}  // namespace

// regs is static, so the three pages are listed once, on the first call; nothing else here reads
// the array.
void RegisterTwoLinesTexts() {
  static const TextPageRegistration regs[] = {
      {IXGer3d, TextLanguage::German, kTwoLinesDe}, {IXGer3d, TextLanguage::English, kTwoLinesEn},
      {IXGer3d, TextLanguage::French, kTwoLinesFr}};
  (void)regs;
}

}  // namespace zw
