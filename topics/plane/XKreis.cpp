#include "topics/plane/XKreis.h"

#include <algorithm>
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

namespace {
constexpr int kIdenticalCircles = 52;
}

TwoCirclesResult IntersectCircles(const TwoCircles& k) {
  TwoCirclesResult res;
  const FigureValues v = FigureValuesOf(k.typed, {k.m1.x, k.m1.y, k.m2.x, k.m2.y, k.r1, k.r2});
  const QVec2 m1 = v.vec2(0), m2 = v.vec2(2);
  if (m1.x == m2.x && m1.y == m2.y) {
    // No radical line: the same circle twice, or one inside the other.
    if (v[4] == v[5]) throw CalcFailure(kIdenticalCircles);
    return res;
  }
  IntersectCircles2(m1, v[4], m2, v[5], v.typed, res.p1, res.p2, res.sign, res.line);
  if (res.sign >= 0) {
    res.s1 = NearestExtended(res.p1.at);
    res.s2 = NearestExtended(res.p2.at);
  }
  // The radical line 2·(M2 − M1)·X = |M2|² − |M1|² + r1² − r2²: through
  // the points, or the tangent at the point of contact.
  const Rational a = 2 * (m2.x - m1.x), b = 2 * (m2.y - m1.y);
  res.exact = {a, b, m2.x * m2.x + m2.y * m2.y - m1.x * m1.x - m1.y * m1.y + v[4] * v[4] - v[5] * v[5]};
  // Centres on one horizontal line give a vertical radical line, which has
  // no form y = m·x + n.
  res.swapped = m1.y == m2.y;
  if (!res.swapped) {
    res.m = NearestExtended(-a / b);
    res.n = NearestExtended(res.exact.c / b);
  }
  return res;
}

QStringList XKreisMemoLines(const TwoCircles& k, const TwoCirclesResult& res, const TextMeasurer& font) {
  QStringList lines;
  const QString one = Q(ksym::SubScriptDigits(1)), two = Q(ksym::SubScriptDigits(2));
  AppendHeading(lines, font, GetText(IXKreis, 2));
  // The given circles as typed.
  const GivenValues t = GivenValuesOf(k.typed, {k.m1.x, k.m1.y, k.m2.x, k.m2.y, k.r1, k.r2});
  lines << QStringLiteral("  k") + one + QStringLiteral(" : ") +
               Q(FormatPoint2Echo(u"M" + ksym::SubScriptDigits(1), t.vec2(0), 27)) + QStringLiteral("   r") + one +
               QStringLiteral(" = ") + Q(FormatRealEcho(8, t[4]));
  lines << QStringLiteral("  k") + two + QStringLiteral(" : ") +
               Q(FormatPoint2Echo(u"M" + ksym::SubScriptDigits(2), t.vec2(2), 27)) + QStringLiteral("   r") + two +
               QStringLiteral(" = ") + Q(FormatRealEcho(8, t[5]));
  lines << QString();
  // The points and lines resolve the figure: the radii, the distance of the
  // centres and the chord.
  FigureScale scale(11);
  scale.feature(k.r1).feature(k.r2).feature(Dist2(k.m1, k.m2)).reach(k.m1).reach(k.m2);
  if (res.sign > 0) scale.feature(Dist2(res.s1, res.s2)).reach(res.s1).reach(res.s2);
  const FigureScale lineScale = scale.at(8);
  if (res.sign < 0) {
    lines << GetText(IXKreis, 7);
  } else if (res.sign == 0) {
    AppendHeading(lines, font, GetText(IXKreis, 5));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"B", res.p1));
    lines << QString();
    AppendHeading(lines, font, GetText(IXKreis, 6));
    // The tangent at the point of contact is the radical line.
    lines << QStringLiteral("  ") + Q(FormatLineEquation(lineScale, res.exact));
  } else {
    AppendHeading(lines, font, GetText(IXKreis, 3));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"S" + ksym::SubScriptDigits(1), res.p1));
    lines << QStringLiteral("  ") + Q(FormatBoundedPoint2(scale, u"S" + ksym::SubScriptDigits(2), res.p2));
    QString line = QStringLiteral("  ") + Q(FormatLineEquation(lineScale, res.exact));
    if (!res.swapped) {
      // y = m·x + n is m·x − y = −n: the line's normal (m, −1); m to the
      // resolution over the reach, n to the resolution (exactly where
      // their decimals are short).
      const Rational m = -res.exact.a / res.exact.b, n = res.exact.c / res.exact.b;
      const Extended length = std::hypot(res.m, Extended(1));
      const int km = lineScale.digitsFor(res.m, 1 / std::max(lineScale.reachSize(), std::fabs(res.n) / length));
      const QString alt = QStringLiteral("  y = ") + Q(FormatRealExactOr(km, m)) + QStringLiteral("x") +
                          Q(FormatTerm(lineScale.digitsFor(res.n, length), n));
      if (alt.size() < line.size()) line = alt;
    }
    lines << QString();
    AppendHeading(lines, font, GetText(IXKreis, 4));
    lines << line;
  }
  return lines;
}

void XKreisRange(const TwoCircles& k, Extended& xLo, Extended& yLo, Extended& xHi, Extended& yHi) {
  xLo = std::min(k.m1.x - 1.2L * k.r1, k.m2.x - 1.2L * k.r2);
  xHi = std::max(k.m1.x + 1.2L * k.r1, k.m2.x + 1.2L * k.r2);
  yLo = std::min(k.m1.y - 1.2L * k.r1, k.m2.y - 1.2L * k.r2);
  yHi = std::max(k.m1.y + 1.2L * k.r1, k.m2.y + 1.2L * k.r2);
}

}  // namespace zw
