#include "kernel/BoundedGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/FormatGeometry.h"

namespace zw {

namespace bounded_geometry {

using B = BoundedReal;
using P = BoundedPoint2;

P operator+(const P& a, const P& b) { return {a.x + b.x, a.y + b.y}; }
P operator-(const P& a, const P& b) { return {a.x - b.x, a.y - b.y}; }
P operator*(const B& k, const P& a) { return {k * a.x, k * a.y}; }
B Cross(const P& u, const P& v) { return u.x * v.y - u.y * v.x; }
B Dot(const P& u, const P& v) { return u.x * v.x + u.y * v.y; }
bool IsZero(const B& x) { return x.exact() && *x.exact() == 0; }

constexpr unsigned long Degrees = 360;

}  // namespace bounded_geometry

using namespace bounded_geometry;

BoundedPoint2 BoundedOf(const QVec2& p) { return {p.x, p.y}; }

std::vector<BoundedPoint2> BoundedPoints2(const std::vector<BoundedReal>& b) {
  std::vector<BoundedPoint2> p;
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) p.push_back({b[i], b[i + 1]});
  return p;
}
BoundedPoint3 BoundedOf(const QVec3& p) { return {p.x, p.y, p.z}; }
TVec2 NearestOf(const BoundedPoint2& p) { return {p.x.nearest(), p.y.nearest()}; }
TVec3 NearestOf(const BoundedPoint3& p) { return {p.x.nearest(), p.y.nearest(), p.z.nearest()}; }

void CircumcircleBounded(const P& A, const P& Bv, const P& C, P& centre, B& radius) {
  const P u = Bv - A, v = C - A, w = C - Bv;
  const B D = Cross(u, v);
  if (IsZero(D)) throw CalcFailure(msg::DivisionByZero);
  const B b2 = Dot(v, v), c2 = Dot(u, u);
  radius = Sqrt(Dot(w, w)) * Sqrt(b2) * Sqrt(c2) / (2 * Abs(D));
  centre = A + P{(v.y * c2 - u.y * b2) / (2 * D), (u.x * b2 - v.x * c2) / (2 * D)};
}

BoundedTriangle MeasureTriangleBounded(const P& A, const P& Bv, const P& C) {
  BoundedTriangle t;
  t.A = A, t.B = Bv, t.C = C;
  const P u = Bv - A, v = C - A, w = C - Bv;
  const B D = Cross(u, v);
  if (IsZero(D)) throw CalcFailure(msg::DivisionByZero);
  const B twiceArea = Abs(D);
  const B a2 = Dot(w, w), b2 = Dot(v, v), c2 = Dot(u, u);
  const B a = Sqrt(a2), b = Sqrt(b2), c = Sqrt(c2), p = a + b + c;
  // The dot products of the two sides at each vertex.
  const B dotA = Dot(u, v), dotB = -Dot(u, w), dotC = Dot(v, w);
  t.sides[0] = a, t.sides[1] = b, t.sides[2] = c;
  t.angles[0] = Atan2(twiceArea, dotA, Degrees);
  t.angles[1] = Atan2(twiceArea, dotB, Degrees);
  t.angles[2] = Atan2(twiceArea, dotC, Degrees);
  t.area = twiceArea / 2;
  t.perimeter = p;
  t.heights[0] = twiceArea / a, t.heights[1] = twiceArea / b, t.heights[2] = twiceArea / c;
  const P ma = u + v, mb = w - u, mc = B(-1) * (v + w);  // twice the medians
  t.medians[0] = Sqrt(Dot(ma, ma) / 4), t.medians[1] = Sqrt(Dot(mb, mb) / 4), t.medians[2] = Sqrt(Dot(mc, mc) / 4);
  // The bisector from A is 2bc·cos(α/2)/(b + c), and 2bc·cos²(α/2) = bc + dotA.
  const auto bisector = [](const B& x, const B& y, const B& dot) {
    return Sqrt(2 * x * y * (x * y + dot) / ((x + y) * (x + y)));
  };
  t.bisectors[0] = bisector(b, c, dotA), t.bisectors[1] = bisector(c, a, dotB), t.bisectors[2] = bisector(a, b, dotC);
  CircumcircleBounded(A, Bv, C, t.circumcentre, t.circumradius);
  t.inradius = twiceArea / p;
  // s − a, s − b, s − c.
  const B sa = (b + c - a) / 2, sb = (c + a - b) / 2, sc = (a + b - c) / 2;
  t.exradii[0] = twiceArea / 2 / sa, t.exradii[1] = twiceArea / 2 / sb, t.exradii[2] = twiceArea / 2 / sc;
  t.incentre = A + (1 / p) * (b * u + c * v);
  t.centroid = A + B(Rational(1, 3)) * (u + v);
  // The orthocentre H = A + h with h·(B − A) = h·(C − A) = (B − A)·(C − A).
  const P H = A + (dotA / D) * P{C.y - Bv.y, Bv.x - C.x};
  t.orthocentre = H;
  t.excentres[0] = A + (1 / (2 * sa)) * (b * u + c * v);
  t.excentres[1] = Bv + (1 / (2 * sb)) * (c * w - a * u);
  t.excentres[2] = C + (-1 / (2 * sc)) * (a * v + b * w);
  t.ninePointCentre = B(Rational(1, 2)) * (t.circumcentre + H);
  t.ninePointRadius = t.circumradius / 2;
  t.midpoints[0] = A + B(Rational(1, 2)) * u;
  t.midpoints[1] = Bv + B(Rational(1, 2)) * w;
  t.midpoints[2] = A + B(Rational(1, 2)) * v;
  t.feet[0] = Bv + (dotB / a2) * w;
  t.feet[1] = C - (dotC / b2) * v;
  t.feet[2] = A + (dotA / c2) * u;
  return t;
}

namespace bounded_geometry {

// The triangle with sides a, b, c placed with A at `origin`, B to its right
// and C above, every measure taken from the sides (and the angles `known`
// where the caller has them), not from the placed corners: a long slender
// triangle's corners lie far out, and the differences of their coordinates
// would lose the digits of its short side, small angle and area.
BoundedTriangle PlaceBySides(const B (&side)[3], const std::optional<B> (&known)[3], const TVec2& origin) {
  const B &a = side[0], &b = side[1], &c = side[2];
  // s − a, s − b, s − c: positive for a triangle.
  const B sa = (b + c - a) / 2, sb = (c + a - b) / 2, sc = (a + b - c) / 2;
  if (!(sa.sign() > 0 && sb.sign() > 0 && sc.sign() > 0)) throw CalcFailure(msg::NoSolution);
  const B s = (a + b + c) / 2;
  // Heron in its product of positive factors.
  const B area = Sqrt(s * sa * sb * sc);
  BoundedTriangle t;
  t.sides[0] = a, t.sides[1] = b, t.sides[2] = c;
  const B rest[3] = {sa, sb, sc};
  for (int i = 0; i < 3; ++i) {
    // tan(α/2) = area / (s·(s − a)): a small angle and one next to 180°
    // keep their digits.
    t.angles[i] = known[i] ? *known[i] : 2 * Atan2(area, s * rest[i], Degrees);
    t.heights[i] = 2 * area / side[i];
    const B &y = side[(i + 1) % 3], &z = side[(i + 2) % 3];
    // 4·m² = 2y² + 2z² − x² = 4·s·(s − x) + (y − z)², both parts ≥ 0.
    t.medians[i] = Sqrt(s * rest[i] + (y - z) * (y - z) / 4);
    // 2yz·cos(α/2)/(y + z) with cos²(α/2) = s·(s − x)/(yz).
    t.bisectors[i] = 2 * Sqrt(y * z * s * rest[i]) / (y + z);
    t.exradii[i] = area / rest[i];
  }
  t.area = area;
  t.perimeter = 2 * s;
  t.circumradius = a * b * c / (4 * area);
  t.inradius = area / s;
  t.ninePointRadius = t.circumradius / 2;
  // C = A + (d|h): d = b·cos α, e = c − d = a·cos β, h = 2·area/c, with
  // b² − a² as (b − a)(b + a).
  const B d = ((b - a) * (b + a) + c * c) / (2 * c), e = ((a - b) * (a + b) + c * c) / (2 * c), h = 2 * area / c;
  const P O{ExactOf(origin.x), ExactOf(origin.y)};
  const auto at = [&O](const B& x, const B& y) { return P{O.x + x, O.y + y}; };
  t.A = O, t.B = at(c, 0), t.C = at(d, h);
  // The circumcentre above AB's midpoint by R·cos γ = c·(a² + b² − c²)/(8·area).
  const B my = c * ((a - c) * (a + c) + b * b) / (8 * area);
  t.circumcentre = at(c / 2, my);
  // The incircle and the excircles touch AB (or its line) s − a, s, c − s
  // and s − b from A.
  t.incentre = at(sa, t.inradius);
  t.excentres[0] = at(s, t.exradii[0]);
  t.excentres[1] = at(c - s, t.exradii[1]);
  t.excentres[2] = at(sb, -t.exradii[2]);
  t.centroid = at((c + d) / 3, h / 3);
  // Above the foot of the altitude from C by d·e/h.
  const B hy = d * e / h;
  t.orthocentre = at(d, hy);
  t.ninePointCentre = at((c / 2 + d) / 2, (my + hy) / 2);
  t.midpoints[0] = at(c / 2, 0);
  t.midpoints[1] = at((c + d) / 2, h / 2);
  t.midpoints[2] = at(d / 2, h / 2);
  // The feet on BC and CA at c·cos β and c·cos α from B and A.
  t.feet[0] = at(c * h * h / (a * a), c * e * h / (a * a));
  t.feet[1] = at(c * d * d / (b * b), c * d * h / (b * b));
  t.feet[2] = at(d, 0);
  return t;
}

}  // namespace bounded_geometry

void SolveTriangleFromPartsBounded(const Rational (&sIn)[3], const Rational (&wIn)[3], Exactness typed,
                                   const TVec2& origin, BoundedTriangle& first, BoundedTriangle& second, int& count) {
  const B sB[3] = {sIn[0], sIn[1], sIn[2]}, wB[3] = {wIn[0], wIn[1], wIn[2]};
  SolveTriangleFromPartsBounded(sIn, wIn, typed, sB, wB, false, origin, first, second, count);
}

namespace bounded_geometry {

// The sign of x where its bound proves it; else VerdictUndecided, which a
// higher precision may decide.
int VerdictSign(const B& x) {
  if (const std::optional<int> sign = ProvenSign(x)) return *sign;
  throw VerdictUndecided();
}

// Whether every x is positive: false where one is proven not, else
// VerdictUndecided where one is open (one proven ≤ 0 decides "no" whatever
// the others are).
bool AllProvenPositive(std::initializer_list<B> xs) {
  bool open = false;
  for (const B& x : xs) {
    const std::optional<int> sign = ProvenSign(x);
    if (sign && *sign <= 0) return false;
    open = open || !sign;
  }
  if (open) throw VerdictUndecided();
  return true;
}

}  // namespace bounded_geometry

void SolveTriangleFromPartsBounded(const Rational (&sIn)[3], const Rational (&wIn)[3], Exactness typed,
                                   const BoundedReal (&sB)[3], const BoundedReal (&wB)[3], bool boundsDecide,
                                   const TVec2& origin, BoundedTriangle& first, BoundedTriangle& second, int& count) {
  B s[3], w[3];
  bool hasS[3], hasW[3];
  int sz = 0, wz = 0;
  for (int i = 0; i < 3; ++i) {
    hasS[i] = sIn[i] > 0;
    hasW[i] = wIn[i] > 0;
    sz += hasS[i];
    wz += hasW[i];
    s[i] = hasS[i] ? sB[i] : B(0);
    w[i] = hasW[i] ? wB[i] : B(0);
  }
  if (sz == 0 || sz + wz != 3) throw CalcFailure(msg::NoSolution);
  // Every angle given lies below 180°.
  if (boundsDecide) {
    if (!AllProvenPositive({hasW[0] ? 180 - w[0] : B(1), hasW[1] ? 180 - w[1] : B(1), hasW[2] ? 180 - w[2] : B(1)}))
      throw CalcFailure(msg::NoSolution);
  } else {
    for (int i = 0; i < 3; ++i)
      if (hasW[i] && !(wIn[i] < 180)) throw CalcFailure(msg::NoSolution);
  }
  // What reading may have rounded, relative to the values; 0 for numbers
  // typed exactly, whose comparisons below are exact.
  const Rational noise = typed == Exactness::Exact ? Rational(0) : ExactOf(ReadingNoise);
  // Whether x > tol: exactly for typed numbers.
  const auto exceeds = [typed](const Rational& x, const Rational& tol) { return typed == Exactness::Exact ? x > 0 : x > tol; };
  count = 1;
  std::optional<B> second3;  // the third side of a second triangle
  int third = -1;            // the side computed for the second triangle
  if (sz == 3) {
    // Each side must stay below the sum of the others (by more than reading
    // could have rounded).
    if (boundsDecide) {
      if (!AllProvenPositive({s[1] + s[2] - s[0], s[2] + s[0] - s[1], s[0] + s[1] - s[2]}))
        throw CalcFailure(msg::NoSolution);
    } else {
      const Rational tol = 2 * noise * (sIn[0] + sIn[1] + sIn[2]);
      for (int i = 0; i < 3; ++i)
        if (!exceeds(sIn[(i + 1) % 3] + sIn[(i + 2) % 3] - sIn[i], tol)) throw CalcFailure(msg::NoSolution);
    }
  } else if (sz == 1) {
    int given = 0;
    while (!hasS[given]) ++given;
    // The angle left of the half turn: positive for a triangle.
    B rest = 180;
    for (int i = 0; i < 3; ++i)
      if (hasW[i]) rest = rest - w[i];
    if (boundsDecide) {
      if (VerdictSign(rest) <= 0) throw CalcFailure(msg::NoSolution);
    } else {
      Rational sum = 0;
      for (int i = 0; i < 3; ++i) sum += hasW[i] ? wIn[i] : Rational(0);
      if (!exceeds(180 - sum, noise * (180 + sum))) throw CalcFailure(msg::NoSolution);
    }
    for (int i = 0; i < 3; ++i)
      if (!hasW[i]) w[i] = rest;
    // The law of sines.
    const B k = s[given] / SinTurn(w[given], Degrees);
    for (int i = 0; i < 3; ++i)
      if (i != given) s[i] = k * SinTurn(w[i], Degrees);
  } else {
    int missing = 0;
    while (hasS[missing]) ++missing;
    const int i1 = (missing + 1) % 3, i2 = (missing + 2) % 3;
    if (hasW[missing]) {
      // The angle between the two given sides: the law of cosines where the
      // cosine is exact, else as (e − f)² + 4·e·f·sin²(φ/2), which keeps
      // the digits of a short side opposite a small angle between long
      // sides known only within their enclosures.
      const B cosine = CosTurn(w[missing], Degrees);
      const B half = SinTurn(w[missing] / 2, Degrees);
      const B c2 = cosine.exact() ? s[i1] * s[i1] + s[i2] * s[i2] - 2 * s[i1] * s[i2] * cosine
                                  : (s[i1] - s[i2]) * (s[i1] - s[i2]) + 4 * s[i1] * s[i2] * half * half;
      if (c2.sign() <= 0) throw CalcFailure(msg::NoSolution);
      s[missing] = Sqrt(c2);
    } else {
      // The given angle φ lies opposite the given side f and beside the
      // given side e; the third side is a positive root g ± o of
      // x² − 2·g·x + e² − f² with g = e·cos φ and o = √(f² − (e·sin φ)²).
      const int k = hasW[i1] ? i1 : i2, other = k == i1 ? i2 : i1;
      const B phi = w[k], f = s[k], e = s[other];
      const B h = e * SinTurn(phi, Degrees), g = e * CosTurn(phi, Degrees);
      if (boundsDecide) {
        // f longer than e: one triangle whatever φ (the roots' product
        // e² − f² is negative). Else none where f is shorter than the
        // altitude h or φ is not acute; one right triangle where f = h; two
        // where h < f < e, one where f = e (the other root is 0).
        const std::optional<int> longer = ProvenSign(f - e);
        if (longer && *longer > 0) {
          const B o = Sqrt(f * f - h * h);
          // g + o, written without the cancellation where g < 0.
          s[missing] = wIn[k] < 90 ? g + o : (f - e) * (f + e) / (o - g);
        } else {
          const int toAltitude = VerdictSign(f - h);
          if (toAltitude < 0) throw CalcFailure(msg::NoSolution);
          const int acute = VerdictSign(90 - phi);
          if (toAltitude == 0) {
            if (acute <= 0) throw CalcFailure(msg::NoSolution);
            s[missing] = g;
          } else {
            if (!longer) throw VerdictUndecided();
            if (acute <= 0) throw CalcFailure(msg::NoSolution);
            const B o = Sqrt(f * f - h * h);
            s[missing] = g + o;
            if (*longer < 0) {
              second3 = (e - f) * (e + f) / (g + o);
              third = missing;
            }
          }
        }
      } else {
        const Rational tol = 2 * noise * (sIn[other] + sIn[k]);
        if (wIn[k] < 90) {
          // The sign of f − h. Exactly, sin φ of a rational φ between 0° and
          // 90° is rational only at 30° (Niven): there f − e/2 is compared
          // exactly, at any other φ f ≠ h, and its enclosure decides the sign.
          int cmp = 0;
          if (typed == Exactness::Exact) {
            cmp = wIn[k] == 30 ? Rational(sIn[k] - sIn[other] / 2).sign() : (f - h).sign();
          } else {
            const B d = f - h;
            cmp = (d + tol).sign() < 0 ? -1 : (d - tol).sign() <= 0 ? 0 : 1;
          }
          if (cmp < 0) throw CalcFailure(msg::NoSolution);
          // f as long as the altitude: one right triangle.
          const B o = cmp == 0 ? B(0) : Sqrt(f * f - h * h);
          s[missing] = g + o;
          if (cmp > 0 && exceeds(sIn[other] - sIn[k], tol)) {
            // g − o, written without the cancellation.
            second3 = (e - f) * (e + f) / (g + o);
            third = missing;
          }
        } else {
          // An angle of 90° or more lies opposite the longest side.
          if (!exceeds(sIn[k] - sIn[other], tol)) throw CalcFailure(msg::NoSolution);
          const B o = Sqrt(f * f - h * h);
          s[missing] = (f - e) * (f + e) / (o - g);
        }
      }
    }
  }
  // The angles given (or, from one side, all three) as they are bounded.
  std::optional<B> known[3];
  for (int i = 0; i < 3; ++i)
    if (hasW[i] || sz == 1) known[i] = w[i];
  first = PlaceBySides(s, known, origin);
  if (third >= 0) {
    s[third] = *second3;
    try {
      second = PlaceBySides(s, known, origin);
      count = 2;
    } catch (const BoundedUndecided&) {
      throw;
    } catch (const CalcFailure&) {
      count = 1;
    }
  }
}

BoundedReal AngleBetweenBounded(const QVec3& a, const QVec3& b) {
  return ComputeBounded([&] { return AngleBetweenBounded(BoundedOf(a), BoundedOf(b)); });
}

BoundedReal AngleToPlaneBounded(const QVec3& u, const QVec3& n) {
  return ComputeBounded([&] { return AngleToPlaneBounded(BoundedOf(u), BoundedOf(n)); });
}

BoundedReal AngleToPlaneBounded(const BoundedPoint3& u, const BoundedPoint3& n) {
  const BoundedPoint3 c = BoundedCross3(n, u);
  return Atan2(Abs(BoundedDot3(n, u)), Sqrt(BoundedDot3(c, c)), Degrees);
}

BoundedReal BoundedDot3(const BoundedPoint3& a, const BoundedPoint3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
BoundedPoint3 BoundedCross3(const BoundedPoint3& a, const BoundedPoint3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
BoundedPoint3 BoundedDifference3(const BoundedPoint3& a, const BoundedPoint3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
BoundedPoint3 BoundedAlong3(const BoundedPoint3& p, const BoundedReal& t, const BoundedPoint3& u) {
  return {p.x + t * u.x, p.y + t * u.y, p.z + t * u.z};
}

BoundedReal AngleBetweenBounded(const BoundedPoint3& a, const BoundedPoint3& b) {
  const BoundedPoint3 c = BoundedCross3(a, b);
  return Atan2(Sqrt(BoundedDot3(c, c)), Abs(BoundedDot3(a, b)), Degrees);
}

BoundedReal DistancePointLineBounded(const BoundedPoint3& p, const BoundedPoint3& u, const BoundedPoint3& A) {
  const BoundedPoint3 c = BoundedCross3(BoundedDifference3(A, p), u);
  return Sqrt(BoundedDot3(c, c) / BoundedDot3(u, u));
}

BoundedReal DistanceOriginLineBounded(const BoundedPoint3& p, const BoundedPoint3& u) {
  return DistancePointLineBounded(p, u, BoundedPoint3{0, 0, 0});
}

BoundedReal DistancePointPlaneBounded(const BoundedPoint3& P, const BoundedPoint3& n, const BoundedReal& t) {
  return (BoundedDot3(P, n) - t) / Sqrt(BoundedDot3(n, n));
}

std::optional<bool> PointsCollinear3(const FigureValues& v, const std::vector<TypedNumber>& typed, std::size_t a,
                                     std::size_t b, std::size_t c) {
  if (!TypedBoundsDecide(v, typed)) return PointsCollinear3(v.vec3(a), v.vec3(b), v.vec3(c), v.typed);
  return VerdictFromTyped(v, typed, [&](const std::vector<BoundedReal>& q) {
    const BoundedPoint3 A{q[a], q[a + 1], q[a + 2]};
    return ProvenZero(BoundedCross3(BoundedDifference3({q[b], q[b + 1], q[b + 2]}, A),
                                    BoundedDifference3({q[c], q[c + 1], q[c + 2]}, A)));
  });
}

std::optional<bool> PointsCollinear(const FigureValues& v, const std::vector<TypedNumber>& typed, std::size_t a,
                                    std::size_t b, std::size_t c) {
  if (!TypedBoundsDecide(v, typed)) return PointsCollinear(v.vec2(a), v.vec2(b), v.vec2(c), v.typed);
  return VerdictFromTyped(v, typed, [&](const std::vector<BoundedReal>& q) -> std::optional<bool> {
    const P A{q[a], q[a + 1]};
    const std::optional<int> sign = ProvenSign(Cross(P{q[b], q[b + 1]} - A, P{q[c], q[c + 1]} - A));
    return sign ? std::optional<bool>(*sign == 0) : std::nullopt;
  });
}

namespace {

std::vector<QVec2> CornersOf(const FigureValues& v) {
  std::vector<QVec2> p;
  for (std::size_t i = 0; i + 1 < v.q.size(); i += 2) p.push_back(v.vec2(i));
  return p;
}

// The sides at the first two corners (the last, the first and the second)
// as rows (n.x, n.y, −|n|, n·a) of n·M − |n|·r = n·a, n the side's
// direction turned to the right and a its first corner: the centre M and
// the signed distance r of the circle that touches all three solve it.
struct BisectorRows {
  B m[3][4];
  explicit BisectorRows(const std::vector<P>& p) {
    const std::size_t n = p.size(), rows[3] = {n - 1, 0, 1};
    for (int i = 0; i < 3; ++i) {
      const P &a = p[rows[i]], &b = p[(rows[i] + 1) % n];
      const B nx = b.y - a.y, ny = a.x - b.x;
      m[i][0] = nx, m[i][1] = ny, m[i][2] = -Hypot(nx, ny);
      m[i][3] = nx * a.x + ny * a.y;
    }
  }
  // The determinant of the columns c0, c1, c2.
  B det(int c0, int c1, int c2) const {
    return m[0][c0] * (m[1][c1] * m[2][c2] - m[1][c2] * m[2][c1]) -
           m[0][c1] * (m[1][c0] * m[2][c2] - m[1][c2] * m[2][c0]) +
           m[0][c2] * (m[1][c0] * m[2][c1] - m[1][c1] * m[2][c0]);
  }
};

// A verdict that holds only where each of its parts is proven exactly 0,
// and fails where one part is proven not 0.
struct AllZero {
  bool proven = true;
  // Whether x is proven not 0; else notes whether it is proven 0.
  bool offZero(const B& x) {
    const std::optional<int> s = ProvenSign(x);
    proven = proven && s.has_value();
    return s && *s != 0;
  }
  std::optional<bool> verdict() const { return proven ? std::optional<bool>(true) : std::nullopt; }
};

}  // namespace

void TouchingCircleBounded(const std::vector<BoundedPoint2>& p, BoundedPoint2& centre, BoundedReal& radius) {
  const BisectorRows s(p);
  const B d = s.det(0, 1, 2);
  centre = {s.det(3, 1, 2) / d, s.det(0, 3, 2) / d};
  radius = Abs(s.det(0, 1, 3) / d);
}

std::optional<bool> CornersOnCircle(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  if (!TypedBoundsDecide(v, typed)) {
    TVec2 centre;
    Extended radius = 0;
    return CornersOnCircle(CornersOf(v), v.typed, centre, radius);
  }
  return VerdictFromTyped(v, typed, [](const std::vector<BoundedReal>& q) -> std::optional<bool> {
    const std::vector<P> p = BoundedPoints2(q);
    if (p.size() < 3) return false;
    // Three corners on a line lie on no circle.
    const std::optional<int> flat = ProvenSign(Cross(p[1] - p[0], p[2] - p[0]));
    if (!flat) return std::nullopt;
    if (*flat == 0) return false;
    // D lies on the circle through A, B and C where the determinant of the
    // rows (X − D, |X − D|²) for X = A, B, C is 0: no division, so that the
    // enclosure stays as narrow as the corners'.
    AllZero on;
    for (std::size_t j = 3; j < p.size(); ++j) {
      const P a = p[0] - p[j], b = p[1] - p[j], c = p[2] - p[j];
      if (on.offZero(Dot(a, a) * Cross(b, c) - Dot(b, b) * Cross(a, c) + Dot(c, c) * Cross(a, b))) return false;
    }
    return on.verdict();
  });
}

std::optional<bool> SidesTouchCircle(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  if (!TypedBoundsDecide(v, typed)) {
    TVec2 centre;
    Extended radius = 0;
    return SidesTouchCircle(CornersOf(v), v.typed, centre, radius);
  }
  return VerdictFromTyped(v, typed, [](const std::vector<BoundedReal>& q) -> std::optional<bool> {
    // Terms whose enclosures are points (√4) and long exact numbers taken
    // exactly: the exact road, on which the radii of the sides' lengths
    // cancel where the distances agree, as no enclosure of them can.
    if (std::all_of(q.begin(), q.end(), [](const B& x) { return x.isExact(); })) {
      std::vector<QVec2> exact;
      for (std::size_t i = 0; i + 1 < q.size(); i += 2) exact.push_back({*q[i].exact(), *q[i + 1].exact()});
      TVec2 centre;
      Extended radius = 0;
      return SidesTouchCircle(exact, Exactness::Exact, centre, radius);
    }
    const std::vector<P> p = BoundedPoints2(q);
    const std::size_t n = p.size();
    if (n < 3) return false;
    // A side of length 0 has no line.
    for (std::size_t j = 0; j < n; ++j) {
      const P u = p[(j + 1) % n] - p[j];
      const std::optional<int> length = ProvenSign(Dot(u, u));
      if (!length) return std::nullopt;
      if (*length == 0) return false;
    }
    // Parallel bisectors meet nowhere; three lines through one point touch
    // no circle. The centre is (X, Y)/d, the signed radius R/d.
    const BisectorRows s(p);
    const B d = s.det(0, 1, 2), R = s.det(0, 1, 3), X = s.det(3, 1, 2), Y = s.det(0, 3, 2);
    for (const B* x : {&d, &R}) {
      const std::optional<int> sign = ProvenSign(*x);
      if (!sign) return std::nullopt;
      if (*sign == 0) return false;
    }
    // Every other side touches the circle where its line lies |r| from the
    // centre: (n·M − n·a)² = |n|²·r², times d².
    AllZero on;
    for (std::size_t j = 1; j + 2 < n; ++j) {
      const P &a = p[j + 1], &b = p[j + 2];
      const B nx = b.y - a.y, ny = a.x - b.x;
      const B offset = nx * X + ny * Y - (nx * a.x + ny * a.y) * d;
      if (on.offZero(offset * offset - (nx * nx + ny * ny) * R * R)) return false;
    }
    return on.verdict();
  });
}

namespace {
Extended NearestOrZeroOf(const BoundedReal& x) {
  const std::optional<int> sign = ProvenSign(x);
  return sign && *sign == 0 ? 0 : x.nearest();
}
}  // namespace

TVec3 NearestOrZero(const BoundedPoint3& u) { return {NearestOrZeroOf(u.x), NearestOrZeroOf(u.y), NearestOrZeroOf(u.z)}; }

TVec4 NearestPlane(const BoundedPlane& e) {
  const TVec3 n = NearestOrZero({e.x, e.y, e.z});
  const Extended t = NearestOrZeroOf(e.t);
  Extended largest = n.x;
  for (Extended k : {n.y, n.z})
    if (std::fabs(k) > std::fabs(largest)) largest = k;
  if (largest == 0) throw CalcFailure(msg::DivisionByZero);
  return {n.x / largest, n.y / largest, n.z / largest, t / largest};
}

BoundedPoint3 OverLargestComponent(const BoundedPoint3& u) {
  const BoundedReal* largest = &u.x;
  for (const BoundedReal* k : {&u.y, &u.z})
    if (std::fabs(k->nearest()) > std::fabs(largest->nearest())) largest = k;
  const auto over = [&](const BoundedReal& k) { return &k == largest ? BoundedReal(1) : k / *largest; };
  return {over(u.x), over(u.y), over(u.z)};
}

BoundedLine2 AngleBisectorBounded(const P& A, const P& Bv, const P& C) {
  // Along |BC|·(A − B) + |BA|·(C − B), through B.
  const P u = A - Bv, v = C - Bv;
  const P d = Sqrt(Dot(v, v)) * u + Sqrt(Dot(u, u)) * v;
  const B a = -d.y, b = d.x;
  return {a, b, a * Bv.x + b * Bv.y};
}

void NearestMeasures(const BoundedTriangle& b, TriangleMeasures& t) {
  const auto three = [](const BoundedReal (&v)[3]) { return TDrei{v[0].nearest(), v[1].nearest(), v[2].nearest()}; };
  t.A = NearestOf(b.A), t.B = NearestOf(b.B), t.C = NearestOf(b.C);
  t.sides = three(b.sides);
  t.angles = three(b.angles);
  t.heights = three(b.heights);
  t.medians = three(b.medians);
  t.bisectors = three(b.bisectors);
  t.area = b.area.nearest();
  t.perimeter = b.perimeter.nearest();
  t.circumradius = b.circumradius.nearest();
  t.inradius = b.inradius.nearest();
  t.circumcentre = NearestOf(b.circumcentre);
  t.incentre = NearestOf(b.incentre);
  t.centroid = NearestOf(b.centroid);
  t.orthocentre = NearestOf(b.orthocentre);
  for (int i = 0; i < 3; ++i) {
    t.excentres[i] = NearestOf(b.excentres[i]);
    t.midpoints[i] = NearestOf(b.midpoints[i]);
    t.feet[i] = NearestOf(b.feet[i]);
  }
  t.exradii = three(b.exradii);
  t.ninePointCentre = NearestOf(b.ninePointCentre);
  t.ninePointRadius = b.ninePointRadius.nearest();
}

std::u16string FormatBoundedPoint2(const FigureScale& scale, const std::u16string& name, const BoundedPoint2& p) {
  return name + u"(" + FormatReal(scale, p.x) + u"|" + FormatReal(scale, p.y) + u")";
}

std::u16string FormatBoundedPoint2Zeros(const FigureScale& scale, const std::u16string& name, const BoundedPoint2& p) {
  return name + u"(" + FormatRealZeros(scale, p.x) + u"|" + FormatRealZeros(scale, p.y) + u")";
}

std::u16string FormatBoundedPoint3(const FigureScale& scale, const std::u16string& name, const BoundedPoint3& p) {
  return name + u"(" + FormatReal(scale, p.x) + u"|" + FormatReal(scale, p.y) + u"|" + FormatReal(scale, p.z) + u")";
}

}  // namespace zw
