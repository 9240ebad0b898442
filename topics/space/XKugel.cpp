#include "topics/space/XKugel.h"

#include <cmath>
#include <utility>
#include <algorithm>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kSpheresApart = 15;
constexpr int kIdenticalSpheres = 36;
}  // namespace

TwoSpheresResult IntersectSpheres(TwoSpheres k) {
  if (k.r1 <= k.r2) {
    std::swap(k.m1, k.m2);
    std::swap(k.r1, k.r2);
  }
  TwoSpheresResult res;
  res.k = k;
  if (k.m1.x == k.m2.x && k.m1.y == k.m2.y && k.m1.z == k.m2.z && k.r1 == k.r2) throw CalcFailure(kIdenticalSpheres);
  // Relative to the first centre; spheres that touch within what reading
  // may have rounded touch (a circle of radius 0).
  if (!IntersectSpheres3(k.m1, k.r1, k.m2, k.r2, res.m, res.r, res.n)) throw CalcFailure(kSpheresApart);
  return res;
}

QStringList XKugelMemoLines(const TwoSpheresResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXKugel, 2));
  auto sphere = [](int i, const TVec3& m, Extended r) {
    const std::u16string sub = ksym::SubScriptDigits(i);
    // The given spheres as typed.
    return QStringLiteral("K") + Q(sub) + QStringLiteral(" : ") + Q(FormatPoint3Echo(u"M" + sub, m, 27)) +
           QStringLiteral(" ,  r") + Q(sub) + QStringLiteral(" = ") + Q(FormatRealEcho(8, r));
  };
  lines << sphere(1, res.k.m1, res.k.r1) << sphere(2, res.k.m2, res.k.r2);
  lines << QString();
  AppendHeading(lines, font, GetText(IXKugel, 3));
  lines << QStringLiteral("  ") + Q(FormatPoint3(u"M", res.m, 27)) + QStringLiteral(" ,  r = ") +
               Q(FormatReal(8, res.r));
  lines << QString();
  AppendHeading(lines, font, GetText(IXKugel, 4));
  lines << QStringLiteral("  E : ") + Q(FormatPlaneEquation(res.n));
  return lines;
}

}  // namespace zw
