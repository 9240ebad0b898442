#include "topics/space/DialogInputs.h"

#include <algorithm>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/Geometry.h"
#include "topics/space/Ebene.h"

namespace zw {

namespace {

// A field's text: from numbers typed exactly the number exactly, else with
// 18 digits (the floats of a term are no more than that).
std::u16string FieldText(const Rational& q, Exactness typed) {
  return typed == Exactness::Exact ? FormatExact(q) : FormatRealExactOr(18, q);
}

// The equation as fields take it: a constant beyond their range (10^15,
// which the whole normal of points typed far from the origin with many
// decimals reaches) is brought into it by dividing the equation by its
// largest coefficient.
PlaneFields ToPlaneFields(QPlane e, Exactness typed) {
  if (!InFieldRange(NearestExtended(e.t))) {
    Rational largest = abs(e.x);
    for (const Rational* c : {&e.y, &e.z}) largest = std::max(largest, Rational(abs(*c)));
    for (Rational* c : {&e.x, &e.y, &e.z, &e.t}) *c /= largest;
  }
  return {{NearestExtended(e.x), NearestExtended(e.y), NearestExtended(e.z), NearestExtended(e.t)},
          {FieldText(e.x, typed), FieldText(e.y, typed), FieldText(e.z, typed), FieldText(e.t, typed)}};
}

}  // namespace

LineFields LineFieldsFromTwoPoints(const TVec3& a, const TVec3& b, DirectionFrom direction, int undeterminedMessage,
                                   const std::vector<TypedNumber>& typed) {
  const FigureValues v = FigureValuesOf(typed, {a.x, a.y, a.z, b.x, b.y, b.z});
  const QVec3 A = v.vec3(0), B = v.vec3(3);
  QVec3 u = direction == DirectionFrom::AToB ? QVec3{B.x - A.x, B.y - A.y, B.z - A.z}
                                             : QVec3{A.x - B.x, A.y - B.y, A.z - B.z};
  if (u.x == 0 && u.y == 0 && u.z == 0) throw CalcFailure(undeterminedMessage);
  return {NearestExtended(A),
          NearestExtended(u),
          {FieldText(A.x, v.typed), FieldText(A.y, v.typed), FieldText(A.z, v.typed), FieldText(u.x, v.typed),
           FieldText(u.y, v.typed), FieldText(u.z, v.typed)}};
}

PlaneFields PlaneFieldsFromThreePoints(const TVec3& a, const TVec3& b, const TVec3& c,
                                       const std::vector<TypedNumber>& typed) {
  // The plane of the window "Ebene durch drei Punkte" (collinear points
  // throw CalcFailure(8) there).
  const PlaneThroughPoints e = PlaneThroughThreePoints(a, b, c, typed);
  return ToPlaneFields(e.exact, FigureValuesOf(typed, {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}).typed);
}

PlaneFields PlaneFieldsFromVectorEquation(const TVec3& p, const TVec3& u, const TVec3& v,
                                          const std::vector<TypedNumber>& typed) {
  const FigureValues x = FigureValuesOf(typed, {p.x, p.y, p.z, u.x, u.y, u.z, v.x, v.y, v.z});
  const QVec3 P = x.vec3(0), U = x.vec3(3), V = x.vec3(6);
  // u and v span no plane where they are parallel: 0, u and v on a line.
  if (PointsCollinear3(QVec3{0, 0, 0}, U, V, x.typed)) throw CalcFailure(msg::InvalidInput);
  QVec3 n{U.y * V.z - U.z * V.y, U.z * V.x - U.x * V.z, U.x * V.y - U.y * V.x};
  if (n.x == 0 && n.y == 0 && n.z == 0) throw CalcFailure(msg::InvalidInput);
  NormalizeCoefs3(n.x, n.y, n.z);
  return ToPlaneFields({n.x, n.y, n.z, n.x * P.x + n.y * P.y + n.z * P.z}, x.typed);
}

}  // namespace zw
