#include "topics/plane/XGerKr.h"

#include <optional>
#include <utility>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

// A circle and a line typed with terms (in.typed, TypedBoundsDecide): the
// sign of r²·(a² + b²) − t² (t = c − a·mx − b·my: the line relative to the
// centre) that the terms' enclosures prove, 0 only exactly; the points
// from the enclosures: the foot t/(a² + b²)·(a, b) from the centre and the
// half chord along (b, −a), S1 the one of larger x (larger y on a vertical
// line, as the floats have it).
void IntersectCircleLineOfTerms(const CircleAndLine& in, const FigureValues& v, CircleAndLineResult& res) {
  using Bounds = std::vector<BoundedReal>;
  const auto disc = [](const Bounds& b) {
    const BoundedReal l2 = b[0] * b[0] + b[1] * b[1], t = b[2] - b[0] * b[3] - b[1] * b[4];
    return b[5] * b[5] * l2 - t * t;
  };
  const std::optional<int> sign = ProvenSignOfTyped(in.typed, disc);
  res.sign = sign.value_or(-1);
  res.undecided = !sign;
  if (res.sign < 0) return;
  const int turn = (in.b < 0 || (in.b == 0 && in.a > 0)) ? -1 : 1;
  const int meet = res.sign;
  const auto [p1, p2] = ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
    const BoundedReal l2 = b[0] * b[0] + b[1] * b[1], t = b[2] - b[0] * b[3] - b[1] * b[4];
    const BoundedPoint2 foot{b[3] + t / l2 * b[0], b[4] + t / l2 * b[1]};
    if (meet == 0) return std::pair{foot, foot};
    const BoundedReal half = turn * Sqrt(disc(b)) / l2;
    return std::pair{BoundedPoint2{foot.x + half * b[1], foot.y - half * b[0]},
                     BoundedPoint2{foot.x - half * b[1], foot.y + half * b[0]}};
  });
  res.q1 = p1, res.q2 = p2;
  res.s1 = NearestOf(p1), res.s2 = NearestOf(p2);
}

}  // namespace

CircleAndLineResult IntersectCircleLine(const CircleAndLine& in) {
  if (in.a == 0 && in.b == 0) throw CalcFailure(10);
  CircleAndLineResult res;
  Extended D = 0;
  const FigureValues v = FigureValuesOf(in.typed, {in.a, in.b, in.c, in.m.x, in.m.y, in.r});
  if (TypedBoundsDecide(v, in.typed)) {
    IntersectCircleLineOfTerms(in, v, res);
    return res;
  }
  if (IntersectLineCircle(v.vec2(3), v[5], QLine2{v[0], v[1], v[2]}, v.typed, res.p1, res.p2, D)) {
    res.s1 = NearestExtended(res.p1.at);
    res.s2 = NearestExtended(res.p2.at);
  }
  res.sign = D > 0 ? 1 : (D < 0 ? -1 : 0);
  return res;
}

QStringList XGerKrMemoLines(const CircleAndLine& in, const CircleAndLineResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXGerKr, 3));
  // The given circle and line as typed.
  const GivenValues t = GivenValuesOf(in.typed, {in.a, in.b, in.c, in.m.x, in.m.y, in.r});
  lines << QStringLiteral("  k : ") + Q(FormatPoint2Echo(u"M", t.vec2(3), 27)) + QStringLiteral("   r = ") +
               Q(FormatRealEcho(8, t[5]));
  lines << QStringLiteral("  g : ") + Q(FormatLineEquationEcho(t[0], t[1], t[2]));
  lines << QString();
  // The points resolve the figure: the radius and the chord.
  FigureScale scale(11);
  scale.feature(in.r).reach(in.m);
  if (res.sign >= 0) scale.feature(Dist2(res.s1, res.s2)).reach(res.s1).reach(res.s2);
  // The points as computed: of terms from their enclosures.
  const auto point = [&](const std::u16string& name, const BoundedVec2& p, const std::optional<BoundedPoint2>& q) {
    return QStringLiteral("  ") + Q(q ? FormatBoundedPoint2(scale, name, *q) : FormatBoundedPoint2(scale, name, p));
  };
  if (res.undecided) {
    // Two points, one or none: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
  } else if (res.sign < 0) {
    lines << GetText(IXGerKr, 8);
  } else if (res.sign == 0) {
    AppendHeading(lines, font, GetText(IXGerKr, 7));
    lines << point(u"B", res.p1, res.q1);
  } else {
    AppendHeading(lines, font, GetText(IXGerKr, 5));
    lines << point(u"S1", res.p1, res.q1);
    lines << point(u"S2", res.p2, res.q2);
  }
  return lines;
}

}  // namespace zw
