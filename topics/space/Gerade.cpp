#include "topics/space/Gerade.h"

#include "kernel/BoundedGeometry.h"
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
  LineThroughPoints g{a, b, {}, {}, {}, {}, FigureScale(8)};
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
  return g;
}

QStringList GeradeMemoLines(const LineThroughPoints& g, const TextMeasurer& font) {
  const TVec3& u = g.u;
  const QVec3& qa = g.exactA;
  const QVec3& qu = g.exactU;
  const QString none = GetMessageText(msg::NoSolution);
  const QString projection = LineTextColon(IGerade, 7), trace = LineTextColon(IGerade, 8),
                angle = LineTextColon(IGerade, 9);
  auto angleTo = [&](const QVec3& normal) {
    return angle + Q(FormatReal(8, AngleToPlaneBounded(qu, normal))) + Q(ksym::DegreeSign);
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
  const ColumnLines a = ColumnOfTyped(g.given.vec3(0)), d = ColumnOf(whole, u);
  lines << QStringLiteral("  ->  ") + a.top + QStringLiteral("     ") + d.top;
  lines << QStringLiteral("  x = ") + a.middle + QStringLiteral(" + t") + Q(ksym::MulDotSign) + d.middle;
  lines << QStringLiteral("      ") + a.bottom + QStringLiteral("     ") + d.bottom;
  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 10));
  lines << QStringLiteral("  d = ") + Q(FormatRootOf(g.lengths, DistSqrPointLine3(qa, qu, QVec3{0, 0, 0})));

  // xy plane: only its value lines begin with a blank.
  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 4));
  lines << (u.x != 0 || u.y != 0
                ? QStringLiteral(" ") + projection + Q(FormatLineEquation(scale, projected(qu.y, -qu.x, qa.x, qa.y)))
                : projection + none);
  lines << (u.z != 0 ? QStringLiteral(" ") + trace + Q(FormatBoundedPoint3(traces, u"S1", BoundedOf(traceExact(qa.z, qu.z))))
                     : trace + none);
  lines << QStringLiteral(" ") + angleTo({0, 0, 1});

  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 5));
  lines << (u.y != 0 || u.z != 0
                ? projection + Q(FormatLineEquationNamed(named, u"y", u"z", projected(-qu.z, qu.y, qa.y, qa.z)))
                : projection + none);
  lines << (u.x != 0 ? trace + Q(FormatBoundedPoint3(traces, u"S2", BoundedOf(traceExact(qa.x, qu.x)))) : trace + none);
  lines << angleTo({1, 0, 0});

  lines << QString();
  AppendHeading(lines, font, GetText(IGerade, 6));
  lines << (u.x != 0 || u.z != 0
                ? projection + Q(FormatLineEquationNamed(named, u"x", u"z", projected(-qu.z, qu.x, qa.x, qa.z)))
                : projection + none);
  lines << (u.y != 0 ? trace + Q(FormatBoundedPoint3(traces, u"S3", BoundedOf(traceExact(qa.y, qu.y)))) : trace + none);
  lines << angleTo({0, 1, 0});
  return lines;
}

}  // namespace zw
