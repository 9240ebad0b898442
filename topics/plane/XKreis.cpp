#include "topics/plane/XKreis.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedReal.h"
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

// Two circles typed with terms (k.typed, TypedBoundsDecide): where they lie
// is the signs of (r1 + r2)² − |d|² and |d|² − (r1 − r2)² (d = M2 − M1)
// that the terms' enclosures prove, both positive for two points, one 0
// (exactly) for touching circles, one negative for none; undecided where a
// sign is not proven and none is negative. The points and the radical line
// are printed from the enclosures.
void IntersectCirclesOfTerms(const TwoCircles& k, const FigureValues& v, TwoCirclesResult& res) {
  using Bounds = std::vector<BoundedReal>;
  const auto gap = [&k](bool outer) {
    return ProvenSignOfTyped(k.typed, [outer](const Bounds& b) {
      const BoundedReal dx = b[2] - b[0], dy = b[3] - b[1], d2 = dx * dx + dy * dy;
      const BoundedReal radii = outer ? b[4] + b[5] : b[4] - b[5];
      return outer ? radii * radii - d2 : d2 - radii * radii;
    });
  };
  const std::optional<int> outer = gap(true), inner = gap(false);
  res.sign = -1;
  if ((outer && *outer < 0) || (inner && *inner < 0)) return;
  if (!outer || !inner) {
    res.undecided = true;
    return;
  }
  res.sign = std::min(*outer, *inner);
  // S1 the point on the side of the line of centres that the float figure
  // names first: the half chord along (−dy, dx), turned so that its x (else
  // its y) is not negative.
  const Extended fx = k.m2.x - k.m1.x, fy = k.m2.y - k.m1.y;
  const int turn = (fy > 0 || (fy == 0 && fx < 0)) ? -1 : 1;
  const int sign = res.sign;
  const auto [p1, p2, line] = ComputeFromTyped(v, k.typed, [sign, turn](const Bounds& b) {
    const BoundedReal dx = b[2] - b[0], dy = b[3] - b[1], d2 = dx * dx + dy * dy, rr = b[4] * b[4] - b[5] * b[5];
    // The radical line 2·d·X = |M2|² − |M1|² + r1² − r2², and the foot of
    // the chord on the line of centres.
    const BoundedLine2 radical{2 * dx, 2 * dy, dx * (b[0] + b[2]) + dy * (b[1] + b[3]) + rr};
    const BoundedReal along = (d2 + rr) / (2 * d2);
    const BoundedPoint2 foot{b[0] + along * dx, b[1] + along * dy};
    if (sign == 0) return std::tuple{foot, foot, radical};
    const BoundedReal sum = b[4] + b[5], diff = b[4] - b[5];
    const BoundedReal half = turn * Sqrt((sum * sum - d2) * (d2 - diff * diff)) / (2 * d2);
    return std::tuple{BoundedPoint2{foot.x - half * dy, foot.y + half * dx},
                      BoundedPoint2{foot.x + half * dy, foot.y - half * dx}, radical};
  });
  res.q1 = p1, res.q2 = p2, res.bounded = line;
  res.s1 = NearestOf(p1), res.s2 = NearestOf(p2);
  res.line = {line.a.nearest(), line.b.nearest(), line.c.nearest()};
  // A line whose y coefficient is not proven off 0 is not written y = m·x + n.
  try {
    res.swapped = line.b.sign() == 0;
  } catch (const BoundedUndecided&) {
    res.swapped = true;
  }
  if (!res.swapped) res.m = -res.line.a / res.line.b, res.n = res.line.c / res.line.b;
}

}  // namespace

TwoCirclesResult IntersectCircles(const TwoCircles& k) {
  TwoCirclesResult res;
  const FigureValues v = FigureValuesOf(k.typed, {k.m1.x, k.m1.y, k.m2.x, k.m2.y, k.r1, k.r2});
  if (TypedBoundsDecide(v, k.typed)) {
    IntersectCirclesOfTerms(k, v, res);
    return res;
  }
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
  // The points and the line as computed: of terms from their enclosures.
  const auto point = [&](const std::u16string& name, const BoundedVec2& p, const std::optional<BoundedPoint2>& q) {
    return QStringLiteral("  ") + Q(q ? FormatBoundedPoint2(scale, name, *q) : FormatBoundedPoint2(scale, name, p));
  };
  const QString equation =
      QStringLiteral("  ") + Q(res.bounded ? FormatLineEquation(lineScale, *res.bounded) : FormatLineEquation(lineScale, res.exact));
  if (res.undecided) {
    // Two points, one or none: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
  } else if (res.sign < 0) {
    lines << GetText(IXKreis, 7);
  } else if (res.sign == 0) {
    AppendHeading(lines, font, GetText(IXKreis, 5));
    lines << point(u"B", res.p1, res.q1);
    lines << QString();
    AppendHeading(lines, font, GetText(IXKreis, 6));
    // The tangent at the point of contact is the radical line.
    lines << equation;
  } else {
    AppendHeading(lines, font, GetText(IXKreis, 3));
    lines << point(u"S" + ksym::SubScriptDigits(1), res.p1, res.q1);
    lines << point(u"S" + ksym::SubScriptDigits(2), res.p2, res.q2);
    QString line = equation;
    if (res.bounded && !res.swapped) {
      // y = m·x + n from the line's enclosure, n's sign proven (else the
      // equation alone).
      const BoundedLine2& g = *res.bounded;
      const BoundedReal m = -g.a / g.b, n = g.c / g.b;
      const Extended length = std::hypot(res.m, Extended(1));
      const int km = lineScale.digitsFor(res.m, 1 / std::max(lineScale.reachSize(), std::fabs(res.n) / length));
      try {
        const QString term = (n.sign() < 0 ? QStringLiteral(" ") + Q(ksym::EnDash) + QStringLiteral(" ")
                                           : QStringLiteral(" + ")) +
                             Q(FormatReal(lineScale.digitsFor(res.n, length), Abs(n)));
        const QString alt = QStringLiteral("  y = ") + Q(FormatReal(km, m)) + QStringLiteral("x") + term;
        if (alt.size() < line.size()) line = alt;
      } catch (const BoundedUndecided&) {
      }
    } else if (!res.swapped) {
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
