#include "topics/plane/XGer2d.h"

#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

TwoLinesResult IntersectTwoLines(const TwoLines& in) {
  if (in.a2 == 0 && in.b2 == 0) throw CalcFailure(11);
  if (in.a1 == 0 && in.b1 == 0) throw CalcFailure(10);
  TwoLinesResult res;
  const FigureValues v = FigureValuesOf(in.typed, {in.a1, in.b1, in.c1, in.a2, in.b2, in.c2});
  const QLine2 g{v[0], v[1], v[2]}, h{v[3], v[4], v[5]};
  // The distances from the origin: c² / (a² + b²) exactly.
  const Rational qg = g.c * g.c / (g.a * g.a + g.b * g.b), qh = h.c * h.c / (h.a * h.a + h.b * h.b);
  res.qOg = NearestExtended(qg);
  res.qOh = NearestExtended(qh);
  res.dOg = std::sqrt(res.qOg);
  res.dOh = std::sqrt(res.qOh);
  res.dOgText = Q(FormatLength(qg, 8));
  res.dOhText = Q(FormatLength(qh, 8));
  IntersectTwoLines2(g, h, v.typed, res.s, res.status, res.angle, res.dgh);
  // The point resolves the places the lines' constants were typed to (over
  // their normals: where each line lies).
  res.scale.reach(res.s);
  res.scale.resolve(TypedPlace(v, 2, std::hypot(in.a1, in.b1))).resolve(TypedPlace(v, 5, std::hypot(in.a2, in.b2)));
  return res;
}

QStringList XGer2dMemoLines(const TwoLines& in, const TwoLinesResult& res) {
  QStringList lines;
  // The given lines as typed.
  lines << QStringLiteral("g : ") + Q(FormatLineEquationEcho(in.a1, in.b1, in.c1));
  lines << QStringLiteral("h : ") + Q(FormatLineEquationEcho(in.a2, in.b2, in.c2));
  lines << QString();
  if (res.status == 0) {
    lines << GetText(IXGer2d, 7);
    lines << QStringLiteral("  d(g,h) = ") + Q(FormatReal(8, res.dgh));
  } else if (res.status < 0) {
    lines << GetText(IXGer2d, 8);
  } else {
    lines << GetText(IXGer2d, 2) + QStringLiteral("  ") + Q(FormatPoint2(res.scale, u"S", res.s));
    lines << QString();
    lines << GetText(IXGer2d, 3) + QStringLiteral("  ") + QString::fromStdU16String(ksym::AlphaSign) + QStringLiteral(" = ") +
                 Q(FormatReal(8, res.angle)) + QStringLiteral("°");
  }
  lines << QString();
  lines << GetText(IXGer2d, 4);
  lines << QStringLiteral("  d(O,g) = ") + res.dOgText;
  lines << QStringLiteral("  d(O,h) = ") + res.dOhText;
  return lines;
}

}  // namespace zw
