#include "topics/space/DialogInputs.h"

#include <algorithm>

#include "kernel/BoundedSpace.h"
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
  const bool fromA = direction == DirectionFrom::AToB;
  if (TypedBoundsDecide(v, typed)) {
    // Of terms, the points coincide (no direction) where their enclosures
    // prove it, not where their floats agree; the direction comes from the
    // same enclosures (points 1E-20 apart have equal floats).
    using Bounds = std::vector<BoundedReal>;
    const auto directionOf = [fromA](const Bounds& q) {
      const BoundedPoint3 p{q[0], q[1], q[2]}, r{q[3], q[4], q[5]};
      return fromA ? BoundedDifference3(r, p) : BoundedDifference3(p, r);
    };
    const std::optional<bool> same = VerdictFromTyped(v, typed, [&](const Bounds& q) { return ProvenZero(directionOf(q)); });
    if (!same) throw CalcFailure(msg::Undecidable);
    if (*same) throw CalcFailure(undeterminedMessage);
    const TVec3 u = NearestOrZero(ComputeFromTyped(v, typed, directionOf));
    return {NearestExtended(A),
            u,
            {FieldText(A.x, v.typed), FieldText(A.y, v.typed), FieldText(A.z, v.typed), FieldText(ExactOf(u.x), v.typed),
             FieldText(ExactOf(u.y), v.typed), FieldText(ExactOf(u.z), v.typed)}};
  }
  QVec3 u = fromA ? QVec3{B.x - A.x, B.y - A.y, B.z - A.z} : QVec3{A.x - B.x, A.y - B.y, A.z - B.z};
  if (u.x == 0 && u.y == 0 && u.z == 0) throw CalcFailure(undeterminedMessage);
  return {NearestExtended(A),
          NearestExtended(u),
          {FieldText(A.x, v.typed), FieldText(A.y, v.typed), FieldText(A.z, v.typed), FieldText(u.x, v.typed),
           FieldText(u.y, v.typed), FieldText(u.z, v.typed)}};
}

PlaneFields PlaneFieldsFromThreePoints(const TVec3& a, const TVec3& b, const TVec3& c,
                                       const std::vector<TypedNumber>& typed) {
  // The plane of the window "Ebene durch drei Punkte" (collinear points
  // throw CalcFailure(8) there; points of terms that no precision puts on
  // a line or off one give no plane).
  const PlaneThroughPoints e = PlaneThroughThreePoints(a, b, c, typed);
  if (e.undecided) throw CalcFailure(msg::Undecidable);
  return ToPlaneFields(e.exact, FigureValuesOf(typed, {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}).typed);
}

PlaneFields PlaneFieldsFromVectorEquation(const TVec3& p, const TVec3& u, const TVec3& v,
                                          const std::vector<TypedNumber>& typed) {
  const FigureValues x = FigureValuesOf(typed, {p.x, p.y, p.z, u.x, u.y, u.z, v.x, v.y, v.z});
  const QVec3 P = x.vec3(0), U = x.vec3(3), V = x.vec3(6);
  if (TypedBoundsDecide(x, typed)) {
    // Of terms, u and v are parallel (u × v = 0) where their enclosures
    // prove it; the plane comes from the same enclosures (directions 1E-20
    // from parallel have parallel floats).
    using Bounds = std::vector<BoundedReal>;
    const auto normalOf = [](const Bounds& q) {
      return BoundedCross3({q[3], q[4], q[5]}, {q[6], q[7], q[8]});
    };
    const std::optional<bool> parallel = VerdictFromTyped(x, typed, [&](const Bounds& q) { return ProvenZero(normalOf(q)); });
    if (!parallel) throw CalcFailure(msg::Undecidable);
    if (*parallel) throw CalcFailure(msg::InvalidInput);
    const TVec4 e = NearestPlane(ComputeFromTyped(x, typed, [&](const Bounds& q) {
      const BoundedPoint3 n = normalOf(q);
      return BoundedPlane{n.x, n.y, n.z, BoundedDot3(n, {q[0], q[1], q[2]})};
    }));
    return ToPlaneFields({ExactOf(e.x), ExactOf(e.y), ExactOf(e.z), ExactOf(e.t)}, x.typed);
  }
  // u and v span no plane where they are parallel: 0, u and v on a line.
  if (PointsCollinear3(QVec3{0, 0, 0}, U, V, x.typed)) throw CalcFailure(msg::InvalidInput);
  QVec3 n{U.y * V.z - U.z * V.y, U.z * V.x - U.x * V.z, U.x * V.y - U.y * V.x};
  if (n.x == 0 && n.y == 0 && n.z == 0) throw CalcFailure(msg::InvalidInput);
  NormalizeCoefs3(n.x, n.y, n.z);
  return ToPlaneFields({n.x, n.y, n.z, n.x * P.x + n.y * P.y + n.z * P.z}, x.typed);
}

}  // namespace zw
