#include "topics/space/Ebene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

namespace {

// The plane of points typed as terms, from their enclosures; the points
// proven off one line. A trace exists where the normal's component is
// proven not 0: each is decided on its own, so that a component no
// precision decides (two coordinates typed as the same term) leaves only
// its own trace open.
PlaneOfTerms PlaneOfTermsOf(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  using Bounds = std::vector<BoundedReal>;
  const auto normalOf = [](const Bounds& b) {
    const BoundedPoint3 A{b[0], b[1], b[2]};
    return BoundedCross3(BoundedDifference3({b[3], b[4], b[5]}, A), BoundedDifference3({b[6], b[7], b[8]}, A));
  };
  std::optional<int> signs[3];
  for (int k = 0; k < 3; ++k)
    signs[k] = VerdictFromTyped(v, typed, [&](const Bounds& b) {
      const BoundedPoint3 n = normalOf(b);
      return ProvenSign(k == 0 ? n.x : k == 1 ? n.y : n.z);
    });
  PlaneOfTerms shown = ComputeFromTyped(v, typed, [&](const Bounds& b) {
    const BoundedPoint3 A{b[0], b[1], b[2]}, n = normalOf(b);
    PlaneOfTerms p;
    p.r = OverLargestComponent(BoundedDifference3({b[3], b[4], b[5]}, A));
    p.s = OverLargestComponent(BoundedDifference3({b[6], b[7], b[8]}, A));
    const BoundedReal t = BoundedDot3(n, A);
    p.plane = {n.x, n.y, n.z, t};
    p.distance = Abs(t) / Sqrt(BoundedDot3(n, n));
    const BoundedReal* nk[3] = {&n.x, &n.y, &n.z};
    for (int k = 0; k < 3; ++k)
      if (signs[k] && *signs[k] != 0) p.traces[k] = t / *nk[k];
    return p;
  });
  for (int k = 0; k < 3; ++k) shown.traceOpen[k] = !signs[k];
  return shown;
}

}  // namespace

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
  // Points on one line (exactly as typed; of terms where their enclosures
  // prove it, not where their floats agree within reading noise) span no
  // plane; points of terms that no precision puts on a line or off one
  // span none that is proven.
  const std::optional<bool> collinear = PointsCollinear3(v, typed, 0, 3, 6);
  if (!collinear) {
    e.undecided = true;
    return e;
  }
  if (*collinear) throw CalcFailure(kEbeneCollinearPoints);
  if (v.typed == Exactness::Rounded && typed.size() == 9) {
    e.values = v;
    e.typed = typed;
  }
  if (TypedBoundsDecide(v, typed)) {
    // Of terms proven off a line, the plane comes from their enclosures:
    // their floats may lie on one line (points 1E-20 off it) and span none.
    e.terms = PlaneOfTermsOf(v, typed);
    const PlaneOfTerms& p = *e.terms;
    e.r = NearestOf(p.r);
    e.s = NearestOf(p.s);
    // The plane over the normal's largest component, for the picture and
    // the fields of a dialog.
    e.n = NearestPlane(p.plane);
    e.exact = {ExactOf(e.n.x), ExactOf(e.n.y), ExactOf(e.n.z), ExactOf(e.n.t)};
    e.d = p.distance.nearest();
    return e;
  }
  QVec3 r, s;
  QPlane n;
  PlaneNormalFormEx(v.vec3(0), v.vec3(3), v.vec3(6), r, s, n);
  if (n.x == 0 && n.y == 0 && n.z == 0) throw CalcFailure(kEbeneCollinearPoints);
  e.r = NearestExtended(r);
  e.s = NearestExtended(s);
  e.n = {NearestExtended(n.x), NearestExtended(n.y), NearestExtended(n.z), NearestExtended(n.t)};
  e.exact = n;
  e.d = std::fabs(DistPointPlane(QVec3{0, 0, 0}, n, Exactness::Exact).distance);
  return e;
}

QStringList EbeneMemoLines(const PlaneThroughPoints& e, const TextMeasurer& font) {
  QStringList lines;
  const QString dot = Q(ksym::MulDotSign);
  lines << GetText(IEbene, 2);
  // The given points as typed.
  lines << Q(FormatPoint3Echo(u"A", e.given.vec3(0), 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"B", e.given.vec3(3), 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"C", e.given.vec3(6), 15));
  lines << QString();
  if (e.undecided) {
    // On a line or not: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
    return lines;
  }
  // A term without an enclosure: no digit of the plane is proven.
  if (!e.typed.empty() && !e.terms) throw CalcFailure(msg::NoCertainDigit);
  const std::optional<PlaneOfTerms>& shown = e.terms;
  AppendHeading(lines, font, GetText(IEbene, 3));
  // The directions are whole numbers, shown whole; the equation and the
  // traces resolve the triangle ABC (its shortest side).
  FigureScale whole(12);
  whole.feature(1);
  // The traces: where the plane meets the axes, exactly; of terms, from
  // their enclosures where those prove the normal's component not 0.
  const QPlane& n = e.exact;
  const Rational normal[3] = {n.x, n.y, n.z};
  const char16_t* const traceNames[3] = {u"  Sx", u"  Sy", u"  Sz"};
  std::vector<std::pair<int, BoundedPoint3>> traces;
  for (int k = 0; k < 3; ++k) {
    BoundedPoint3 at{0, 0, 0};
    BoundedReal& coordinate = k == 0 ? at.x : k == 1 ? at.y : at.z;
    if (shown) {
      if (!shown->traces[k]) continue;
      coordinate = *shown->traces[k];
    } else {
      if (normal[k] == 0) continue;
      coordinate = Rational(n.t / normal[k]);
    }
    traces.emplace_back(k, at);
  }
  FigureScale scale(8);
  scale.feature(Dist3(e.a, e.b)).feature(Dist3(e.a, e.c)).feature(Dist3(e.b, e.c)).reach(e.a).reach(e.b).reach(e.c);
  for (const auto& trace : traces) scale.reach(NearestOf(trace.second));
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
  for (const auto& [k, at] : traces) lines << Q(FormatBoundedPoint3(scale.at(3), traceNames[k], at));
  // A trace whose normal component the enclosures leave open (the same
  // term typed twice): whether the plane meets that axis is not proven.
  for (int k = 0; k < 3; ++k)
    if (shown && shown->traceOpen[k]) lines << Q(traceNames[k]) + QStringLiteral(": ") + GetMessageText(msg::Undecidable);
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
