#include "topics/space/Kugel2.h"

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kCoplanarPoints = 9;
}

SphereThroughPoints SphereThroughFourPoints(const std::array<TVec3, 4>& p) {
  SphereThroughPoints k;
  k.p = p;
  // |M − A| = |M − P| for P = B, C, D, solved relative to A, so that points
  // far from the origin keep their digits.
  if (!SphereThrough4(p[0], p[1], p[2], p[3], k.m, k.r)) throw CalcFailure(kCoplanarPoints);
  return k;
}

QStringList Kugel2MemoLines(const SphereThroughPoints& k, const TextMeasurer& font) {
  QStringList lines;
  lines << GetText(IKugel2, 2);
  // The given points as typed.
  lines << Q(FormatPoint3Echo(u"A", k.p[0], 15)) + QStringLiteral(", ") + Q(FormatPoint3Echo(u"B", k.p[1], 15)) +
               QStringLiteral(", ") + Q(FormatPoint3Echo(u"C", k.p[2], 15)) + QStringLiteral(", ") +
               Q(FormatPoint3Echo(u"D", k.p[3], 15));
  lines << QString();
  AppendHeading(lines, font, GetText(IKugel2, 3));
  lines << SphereEquationLines(font, k.m, k.r * k.r);
  lines << QString();
  AppendHeading(lines, font, GetText(IKugel2, 4));
  lines << Q(FormatPoint3(u"  M", k.m, 21));
  lines << QStringLiteral("  r = ") + Q(FormatReal(8, k.r));
  return lines;
}

}  // namespace zw
