#include "topics/plane/XGer2d.h"

#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

// Distance of the point p from a·x + b·y = c, and its square.
void DistanceFromLine(Extended a, Extended b, Extended c, const TVec2& p, Extended& d, Extended& q) {
  const Extended v = (a * p.x + b * p.y - c);
  q = v * v / (a * a + b * b);
  d = std::fabs(v) / std::sqrt(a * a + b * b);
}

// A whole number, also where reading a typed decimal rounded it a little.
bool Whole(Extended x) {
  const Extended n = std::nearbyint(x);
  return std::fabs(x - n) <= 4 * ReadingNoise * std::fabs(x);
}

}  // namespace

TwoLinesResult IntersectTwoLines(const TwoLines& in) {
  if (in.a2 == 0 && in.b2 == 0) throw CalcFailure(11);
  if (in.a1 == 0 && in.b1 == 0) throw CalcFailure(10);
  TwoLinesResult res;
  DistanceFromLine(in.a1, in.b1, in.c1, TVec2{}, res.dOg, res.qOg);
  DistanceFromLine(in.a2, in.b2, in.c2, TVec2{}, res.dOh, res.qOh);
  IntersectTwoLines2({in.a1, in.b1, in.c1}, {in.a2, in.b2, in.c2}, res.s, res.status, res.angle, res.dgh);
  return res;
}

QString RootForm(Extended d, Extended q) {
  if (!Whole(d) && Whole(100 * q)) return QString::fromStdU16String(ksym::SqrtSign) + Q(FormatReal(8, q)) + QStringLiteral(" = ");
  return {};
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
    lines << GetText(IXGer2d, 2) + QStringLiteral("  ") + Q(FormatPoint2(u"S", res.s, 21));
    lines << QString();
    lines << GetText(IXGer2d, 3) + QStringLiteral("  ") + QString::fromStdU16String(ksym::AlphaSign) + QStringLiteral(" = ") +
                 Q(FormatReal(8, res.angle)) + QStringLiteral("°");
  }
  lines << QString();
  lines << GetText(IXGer2d, 4);
  lines << QStringLiteral("  d(O,g) = ") + RootForm(res.dOg, res.qOg) + Q(FormatReal(8, res.dOg));
  lines << QStringLiteral("  d(O,h) = ") + RootForm(res.dOh, res.qOh) + Q(FormatReal(8, res.dOh));
  return lines;
}

}  // namespace zw
