#include "topics/space/XEbKu.h"

#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kPlaneMissesSphere = 16;
}

PlaneAndSphereResult IntersectPlaneSphere(const PlaneAndSphere& in) {
  // The foot of the perpendicular from the centre to the plane and the
  // circle's radius, relative to the centre; a plane that touches within
  // what reading may have rounded touches.
  PlaneAndSphereResult res;
  if (!IntersectPlaneSphere3(in.e, in.m, in.r, res.m, res.r)) throw CalcFailure(kPlaneMissesSphere);
  return res;
}

QStringList XEbKuMemoLines(const PlaneAndSphere& in, const PlaneAndSphereResult& res, const TextMeasurer& font) {
  QStringList lines;
  AppendHeading(lines, font, GetText(IXEbKu, 2));
  // The given plane and sphere as typed.
  lines << QStringLiteral(" E : ") + Q(FormatPlaneEquationEcho(in.e));
  lines << QString();
  AppendHeading(lines, font, GetText(IXEbKu, 3));
  lines << SphereEquationLines(font, in.m, in.r * in.r, true);
  lines << QString();
  AppendHeading(lines, font, GetText(IXEbKu, 4));
  lines << Q(FormatPoint3(u"  M", res.m, 27));
  lines << QStringLiteral("  r = ") + Q(FormatReal(8, res.r));
  return lines;
}

}  // namespace zw
