#include "topics/plane/XGerKr.h"

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

CircleAndLineResult IntersectCircleLine(const CircleAndLine& in) {
  if (in.a == 0 && in.b == 0) throw CalcFailure(10);
  CircleAndLineResult res;
  Extended D = 0;
  const FigureValues v = FigureValuesOf(in.typed, {in.a, in.b, in.c, in.m.x, in.m.y, in.r});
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
  if (res.sign < 0) {
    lines << GetText(IXGerKr, 8);
  } else if (res.sign == 0) {
    AppendHeading(lines, font, GetText(IXGerKr, 7));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"B", res.p1));
  } else {
    AppendHeading(lines, font, GetText(IXGerKr, 5));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"S1", res.p1));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"S2", res.p2));
  }
  return lines;
}

}  // namespace zw
