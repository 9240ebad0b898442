#include "kernel/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/BasicMath.h"
#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/MatrixBounds.h"
#include "kernel/PowersOfTen.h"

namespace zw {

namespace {

// 50 decimal digits (168 bits): a product of two extended reals, and the
// difference of coordinates far apart in size, fit without rounding, so a
// cancellation that would eat an extended real's digits leaves this type
// more than enough.
using Wide = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>, boost::multiprecision::et_off>;

struct WPoint {
  Wide x, y;
};

WPoint W(const TVec2& p) { return {Wide(p.x), Wide(p.y)}; }
WPoint operator-(const WPoint& a, const WPoint& b) { return {a.x - b.x, a.y - b.y}; }
WPoint operator+(const WPoint& a, const WPoint& b) { return {a.x + b.x, a.y + b.y}; }
WPoint operator*(const Wide& k, const WPoint& a) { return {k * a.x, k * a.y}; }
Wide CrossW(const WPoint& u, const WPoint& v) { return u.x * v.y - u.y * v.x; }
Wide DotW(const WPoint& u, const WPoint& v) { return u.x * v.x + u.y * v.y; }

// The extended real nearest to w, ties to even (the library's own
// conversion truncates).
Extended Nearest(const Wide& w) {
  Extended x = w.convert_to<Extended>();
  if (!std::isfinite(x) || w == 0) return x;
  for (int step = 0; step < 4; ++step) {
    const Wide rest = w - Wide(x);
    if (rest == 0) return x;
    const Extended next = rest > 0 ? std::nextafter(x, std::numeric_limits<Extended>::infinity())
                                   : std::nextafter(x, -std::numeric_limits<Extended>::infinity());
    const Wide half = abs(Wide(next) - Wide(x)) / 2, off = abs(rest);
    if (off < half) return x;
    if (off == half) {
      // Ties to the even last digit.
      int e = 0;
      const Extended m = std::frexp(x, &e);
      const auto bits = static_cast<unsigned long long>(std::ldexp(std::fabs(m), 64));
      return (bits & 1) == 0 ? x : next;
    }
    x = next;
  }
  return x;
}

TVec2 Nearest(const WPoint& p) { return {Nearest(p.x), Nearest(p.y)}; }

// √w for w ≥ 0 (a value that rounding left below 0 is 0), rounded once.
Extended RootOf(const Wide& w) { return w > 0 ? std::sqrt(Nearest(w)) : 0; }

Extended quot(Extended num, Extended den) {
  if (den == 0) throw CalcFailure(msg::DivisionByZero);
  return num / den;
}

Extended sqr(Extended x) { return x * x; }
Extended distSqr2(const TVec2& P, const TVec2& Q) { return sqr(P.x - Q.x) + sqr(P.y - Q.y); }


// Degrees of the angle whose tangent is y / x (x may be negative), in
// [0°, 180°] for y ≥ 0.
Extended DegreesOf(Extended y, Extended x) { return RadToDeg(std::atan2(y, x)); }

// The line through P with the normal (a, b) rounded once: a·x + b·y = c
// with c from that normal, so that the line passes through P.
TDrei LineWithNormal(const Wide& a, const Wide& b, const WPoint& P) {
  const Extended ra = Nearest(a), rb = Nearest(b);
  return {ra, rb, Nearest(Wide(ra) * P.x + Wide(rb) * P.y)};
}

// ---- exact values ----

// An exact value in 50 digits (a decimal such as 0,1 has no binary form; a
// float's exact value converts without rounding).
Wide WideOf(const Rational& q) { return Wide(numerator(q)) / Wide(denominator(q)); }
WPoint WideOf(const QVec2& p) { return {WideOf(p.x), WideOf(p.y)}; }
Extended NearestOf(const Rational& q) { return NearestExtended(q); }
// A 50-digit value exactly (a binary float is a rational).
Rational RationalOf(const Wide& w) { return w.convert_to<Rational>(); }
QVec2 RationalOf(const WPoint& p) { return {RationalOf(p.x), RationalOf(p.y)}; }
Rational Abs(const Rational& q) { return q < 0 ? Rational(-q) : q; }
int Sign(const Rational& q) { return q > 0 ? 1 : q < 0 ? -1 : 0; }

QVec2 operator-(const QVec2& a, const QVec2& b) { return {a.x - b.x, a.y - b.y}; }
Rational CrossQ(const QVec2& u, const QVec2& v) { return u.x * v.y - u.y * v.x; }
Rational DotQ(const QVec2& u, const QVec2& v) { return u.x * v.x + u.y * v.y; }

// What the 50-digit computation of a point may be off, per unit of the
// magnitudes it adds (its few roundings, each of a unit of 2^-166 of those,
// taken generously): the bound of a point's coordinate.
Extended WideBound(const Wide& magnitudes) {
  const Wide r = magnitudes * boost::multiprecision::ldexp(Wide(1), -156);
  return std::nextafter(r.convert_to<Extended>(), std::numeric_limits<Extended>::infinity());
}

// Whether a value that is 0 for the degenerate shape is 0 as the figure
// decides: exactly for typed numbers, else within `noise` (what reading
// the numbers may have rounded, propagated through the value's terms).
bool Vanishes(const Rational& value, Exactness typed, const Wide& noise) {
  if (typed == Exactness::Exact) return value == 0;
  return abs(WideOf(value)) <= noise;
}

}  // namespace

Extended FiftyDigitBound(const Rational& size) { return WideBound(abs(WideOf(size))); }

std::u16string FormatReal(const FigureScale& scale, const Rational& x, Extended radius) {
  const Extended nearest = NearestExtended(x);
  const int digits = scale.digitsFor(nearest);
  if (radius == 0) return FormatReal(digits, nearest) == u"0" ? u"0" : FormatReal(digits, x);
  const CertainText t = CertainDigits(x, radius, digits, RealFormat);
  if (t.digits > 0) return t.text;
  // A bound about 0: 0 where it lies within half the figure's resolution
  // (the coordinate of a point on an axis, computed to 50 digits).
  const Extended resolution = scale.resolution();
  if (resolution > 0 && std::fabs(nearest) + radius <= resolution / 2) return u"0";
  return FormatReal(scale, nearest);
}

std::u16string FormatBoundedPoint2(const FigureScale& scale, const std::u16string& name, const BoundedVec2& p) {
  return name + u"(" + FormatReal(scale, p.at.x, p.radius) + u"|" + FormatReal(scale, p.at.y, p.radius) + u")";
}

std::u16string FormatBoundedPoint3(const FigureScale& scale, const std::u16string& name, const BoundedVec3& p) {
  return name + u"(" + FormatReal(scale, p.at.x, p.radius) + u"|" + FormatReal(scale, p.at.y, p.radius) + u"|" +
         FormatReal(scale, p.at.z, p.radius) + u")";
}

FigureValues FigureValuesOf(const std::vector<TypedNumber>& typed, std::initializer_list<Extended> floats) {
  return FigureValuesOf(typed, std::vector<Extended>(floats));
}

FigureValues FigureValuesOf(const std::vector<TypedNumber>& typed, const std::vector<Extended>& floats) {
  FigureValues v;
  if (typed.size() == floats.size() && !typed.empty()) {
    v.typed = Exactness::Exact;
    BigInteger common = 1;
    for (const TypedNumber& n : typed) {
      if (!n.exact) {
        v.typed = Exactness::Rounded;
        break;
      }
      common = boost::multiprecision::lcm(common, denominator(*n.exact));
      // Past the bound the figure is taken from the floats: no cell after
      // this one needs its denominator, and the common one of hundreds of
      // large cells would grow for seconds.
      if (boost::multiprecision::msb(common) >= ExactFigureBits) {
        v.typed = Exactness::Rounded;
        break;
      }
    }
    for (const TypedNumber& n : typed) v.q.push_back(v.typed == Exactness::Exact ? *n.exact : ExactOf(n.x));
    return v;
  }
  for (Extended x : floats) v.q.push_back(ExactOf(x));
  return v;
}

Extended TypedUnit(const Rational& q) {
  if (q == 0) return 0;
  BigInteger d = denominator(q);
  int twos = 0, fives = 0;
  while (d % 2 == 0) d /= 2, ++twos;
  while (d % 5 == 0) d /= 5, ++fives;
  if (d != 1) return 0;
  return NearestPowerOfTen(-std::max(twos, fives));
}

Extended TypedPlace(const FigureValues& values, std::size_t i, Extended length) {
  if (values.typed != Exactness::Exact || !(length > 0)) return 0;
  return TypedUnit(values[i]) / length;
}

QVec2 ExactOf(const TVec2& p) { return {ExactOf(p.x), ExactOf(p.y)}; }
QVec3 ExactOf(const TVec3& p) { return {ExactOf(p.x), ExactOf(p.y), ExactOf(p.z)}; }
TVec2 NearestExtended(const QVec2& p) { return {NearestExtended(p.x), NearestExtended(p.y)}; }
TVec3 NearestExtended(const QVec3& p) { return {NearestExtended(p.x), NearestExtended(p.y), NearestExtended(p.z)}; }

// ---- vector basics ----

void Add2(const TVec2& a, const TVec2& b, TVec2& r) { r = {a.x + b.x, a.y + b.y}; }
void Sub2(const TVec2& a, const TVec2& b, TVec2& r) { r = {a.x - b.x, a.y - b.y}; }
void Sub3(const TVec3& a, const TVec3& b, TVec3& r) { r = {a.x - b.x, a.y - b.y, a.z - b.z}; }
Extended Dot2(const TVec2& a, const TVec2& b) { return a.x * b.x + a.y * b.y; }
Extended Dot3(const TVec3& a, const TVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Extended Length2(const TVec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

void Unit2(const TVec2& v, TVec2& r) {
  const Extended l = Length2(v);
  r = {quot(v.x, l), quot(v.y, l)};
}

void ScaleToLength2(const TVec2& v, TVec2& r, Extended len) {
  TVec2 u;
  Unit2(v, u);
  r = {u.x * len, u.y * len};
}

// Each difference is rounded once, so a distance keeps its digits however
// far from the origin the points lie.
Extended Dist2(const TVec2& P, const TVec2& Q) { return std::sqrt(distSqr2(P, Q)); }
Extended VertexDist(const TVec2& P, const TVec2& Q) { return Dist2(P, Q); }
Extended DistSqr3(const TVec3& P, const TVec3& Q) {
  return sqr(P.x - Q.x) + sqr(P.y - Q.y) + sqr(P.z - Q.z);
}
Extended Dist3(const TVec3& P, const TVec3& Q) { return std::sqrt(DistSqr3(P, Q)); }
void Midpoint2(const TVec2& P, const TVec2& Q, TVec2& M) { M = Nearest(Wide(0.5L) * (W(P) + W(Q))); }

void Centroid(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& S) {
  const WPoint a = W(A);
  S = Nearest(a + Wide(1) / 3 * ((W(B) - a) + (W(C) - a)));
}

void BarycentricPoint(const TVec3& w, const TVec2& P1, const TVec2& P2, const TVec2& P3, TVec2& R) {
  const Wide sum = Wide(w.x) + w.y + w.z;
  if (sum == 0) throw CalcFailure(msg::DivisionByZero);
  const WPoint p = W(P1);
  R = Nearest(p + (1 / sum) * (Wide(w.y) * (W(P2) - p) + Wide(w.z) * (W(P3) - p)));
}

void PlaneNormal(const TVec4& E, TVec3& n) { n = {E.x, E.y, E.z}; }

// ---- exact predicates ----

Extended Cross2(const TVec2& A, const TVec2& B, const TVec2& C) {
  const WPoint a = W(A);
  return Nearest(CrossW(W(B) - a, W(C) - a));
}

Extended DotAt2(const TVec2& A, const TVec2& B, const TVec2& C) {
  const WPoint a = W(A);
  return Nearest(DotW(W(B) - a, W(C) - a));
}

Extended CrossNoise2(const TVec2& A, const TVec2& B, const TVec2& C) {
  // The cross product's partial derivatives times what each coordinate may
  // have been rounded by.
  const Extended sum = std::fabs(A.x) * std::fabs(B.y - C.y) + std::fabs(A.y) * std::fabs(C.x - B.x) +
                       std::fabs(B.x) * std::fabs(C.y - A.y) + std::fabs(B.y) * std::fabs(A.x - C.x) +
                       std::fabs(C.x) * std::fabs(A.y - B.y) + std::fabs(C.y) * std::fabs(B.x - A.x);
  return ReadingNoise * sum;
}

int CompareDistance(const QVec2& P, const QVec2& Q, const Rational& r, const Rational& radii, Exactness typed) {
  // The plane as the plane z = 0 of space.
  return CompareDistance3({P.x, P.y, 0}, {Q.x, Q.y, 0}, r, radii, typed);
}

int CompareDistance(const TVec2& P, const TVec2& Q, Extended r, Extended radii) {
  return CompareDistance(ExactOf(P), ExactOf(Q), ExactOf(r), ExactOf(radii), Exactness::Rounded);
}

bool PointsCollinear(const TVec2& A, const TVec2& B, const TVec2& C) {
  return !(std::fabs(Cross2(A, B, C)) > CrossNoise2(A, B, C));
}

bool PointsCollinear(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed) {
  if (typed == Exactness::Rounded) return PointsCollinear(NearestExtended(A), NearestExtended(B), NearestExtended(C));
  return CrossQ(B - A, C - A) == 0;
}

void PolygonAreaCentroid(const TVec2* p, int n, Extended& area, TVec2& centroid, bool& hasCentroid) {
  area = 0;
  hasCentroid = false;
  if (n < 3) return;
  const WPoint o = W(p[0]);
  Wide twice = 0, sx = 0, sy = 0;
  Extended noise = 0;
  for (int i = 0; i < n; ++i) {
    const TVec2 &prev = p[(i + n - 1) % n], &cur = p[i], &next = p[(i + 1) % n];
    const WPoint a = W(cur) - o, b = W(next) - o;
    const Wide e = CrossW(a, b);
    twice += e;
    sx += e * (a.x + b.x);
    sy += e * (a.y + b.y);
    noise += std::fabs(cur.x) * std::fabs(next.y - prev.y) + std::fabs(cur.y) * std::fabs(prev.x - next.x);
  }
  // An area within what reading the corners may have rounded is 0: the
  // corners may be typed on one line.
  if (!(abs(twice) > Wide(2 * ReadingNoise * noise))) return;
  area = Nearest(twice / 2);
  centroid = Nearest(o + WPoint{sx / (3 * twice), sy / (3 * twice)});
  hasCentroid = true;
}

TVec2 CornerCentroid(const TVec2* p, int n) {
  if (n <= 0) return {};
  const WPoint o = W(p[0]);
  WPoint sum{0, 0};
  for (int i = 1; i < n; ++i) sum = sum + (W(p[i]) - o);
  return Nearest(o + (Wide(1) / n) * sum);
}

namespace {

// The circumcentre of A, B, C in 50 digits; D = (B − A) × (C − A) ≠ 0.
WPoint CircumcentreWide(const WPoint& A, const WPoint& B, const WPoint& C) {
  const WPoint u = B - A, v = C - A;
  const Wide D = CrossW(u, v), uu = DotW(u, u), vv = DotW(v, v);
  return A + WPoint{(v.y * uu - u.y * vv) / (2 * D), (u.x * vv - v.x * uu) / (2 * D)};
}

// The side line n·X = c through P and Q, its normal n the side turned to the
// right, and s = |n|².
struct SideLine {
  QVec2 n;
  Rational c, s;
};
SideLine SideOf(const QVec2& P, const QVec2& Q) {
  const QVec2 d = Q - P, n{d.y, -d.x};
  return {n, DotQ(n, P), DotQ(d, d)};
}

// The square root of q ≥ 0 where it is rational.
std::optional<Rational> RationalRoot(const Rational& q) {
  const BigInteger n = numerator(q), d = denominator(q);
  const BigInteger rn = boost::multiprecision::sqrt(n), rd = boost::multiprecision::sqrt(d);
  if (rn * rn != n || rd * rd != d) return std::nullopt;
  return Rational(rn, rd);
}

// Whether Σ q·√s over the terms (q, s), s > 0, is 0. Square roots whose
// quotients are no squares of rationals are linearly independent over the
// rationals: the sum is 0 exactly where, for each class of roots with
// square quotients, the sum of q times the quotient's root is.
bool RootSumVanishes(const std::vector<std::pair<Rational, Rational>>& terms) {
  std::vector<bool> counted(terms.size(), false);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (counted[i]) continue;
    Rational sum = 0;
    for (std::size_t j = i; j < terms.size(); ++j) {
      if (counted[j]) continue;
      if (const auto t = RationalRoot(terms[j].second / terms[i].second)) {
        sum += terms[j].first * *t;
        counted[j] = true;
      }
    }
    if (sum != 0) return false;
  }
  return true;
}

Rational Det3(const Rational (&m)[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace

void PolygonAreaCentroid(const std::vector<QVec2>& p, Exactness typed, Extended& area, TVec2& centroid,
                         bool& hasCentroid) {
  const int n = int(p.size());
  if (typed == Exactness::Rounded) {
    std::vector<TVec2> f;
    for (const QVec2& q : p) f.push_back(NearestExtended(q));
    PolygonAreaCentroid(f.data(), n, area, centroid, hasCentroid);
    return;
  }
  area = 0;
  hasCentroid = false;
  if (n < 3) return;
  // Relative to the first corner.
  const QVec2 o = p[0];
  Rational twice = 0, sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    const QVec2 a = p[std::size_t(i)] - o, b = p[std::size_t((i + 1) % n)] - o;
    const Rational e = CrossQ(a, b);
    twice += e;
    sx += e * (a.x + b.x);
    sy += e * (a.y + b.y);
  }
  if (twice == 0) return;
  area = NearestOf(twice / 2);
  centroid = NearestExtended(QVec2{o.x + sx / (3 * twice), o.y + sy / (3 * twice)});
  hasCentroid = true;
}

TVec2 CornerCentroid(const std::vector<QVec2>& p) {
  if (p.empty()) return {};
  QVec2 sum{0, 0};
  for (const QVec2& q : p) sum = {sum.x + q.x, sum.y + q.y};
  const Rational n = int(p.size());
  return NearestExtended(QVec2{sum.x / n, sum.y / n});
}

Extended AngleAtVertex(const QVec2& P, const QVec2& Q, const QVec2& R, Exactness typed) {
  if (typed == Exactness::Rounded) return AngleAtVertex(NearestExtended(P), NearestExtended(Q), NearestExtended(R));
  const QVec2 a = P - Q, b = R - Q;
  if ((a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0)) throw CalcFailure(msg::DivisionByZero);
  const Rational cr = CrossQ(a, b), dot = DotQ(a, b);
  if (cr == 0) return dot > 0 ? 0 : 180;
  const Extended d = DegreesOf(NearestOf(cr), NearestOf(dot));
  return d < 0 ? d + 360 : d;
}

int TurnAt(const QVec2& P, const QVec2& Q, const QVec2& R, Exactness typed) {
  if (typed == Exactness::Rounded) {
    const TVec2 p = NearestExtended(P), q = NearestExtended(Q), r = NearestExtended(R);
    const Extended cr = Cross2(q, p, r);
    return std::fabs(cr) <= CrossNoise2(q, p, r) ? 0 : cr > 0 ? 1 : -1;
  }
  return Sign(CrossQ(P - Q, R - Q));
}

bool CornersOnCircle(const std::vector<QVec2>& p, Exactness typed, TVec2& centre, Extended& radius) {
  const std::size_t n = p.size();
  if (n < 3 || PointsCollinear(p[0], p[1], p[2], typed)) return false;
  // The circumcentre of the first three exactly: A + (v.y·|u|² − u.y·|v|²,
  // u.x·|v|² − v.x·|u|²) / 2D.
  const QVec2 u = p[1] - p[0], v = p[2] - p[0];
  const Rational D = CrossQ(u, v), uu = DotQ(u, u), vv = DotQ(v, v);
  const QVec2 U{p[0].x + (v.y * uu - u.y * vv) / (2 * D), p[0].y + (u.x * vv - v.x * uu) / (2 * D)};
  const Rational rr = DotQ(p[0] - U, p[0] - U);
  centre = NearestExtended(U);
  radius = RootOf(WideOf(rr));
  if (n == 3) return true;
  if (typed == Exactness::Rounded) return false;
  for (std::size_t j = 3; j < n; ++j)
    if (DotQ(p[j] - U, p[j] - U) != rr) return false;
  return true;
}

bool SidesTouchCircle(const std::vector<QVec2>& p, Exactness typed, TVec2& centre, Extended& radius) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  std::vector<SideLine> side;
  for (std::size_t j = 0; j < n; ++j) {
    side.push_back(SideOf(p[j], p[(j + 1) % n]));
    if (side.back().s == 0) return false;
  }
  // On the bisector of the angle at a corner the distances from the two
  // sides' lines, signed by their right normals, agree: the point M and the
  // distance r with n_j·M − √s_j·r = c_j for the sides at the first two
  // corners (the last, the first and the second side).
  const std::size_t rows[3] = {n - 1, 0, 1};
  Wide m[3][4];
  for (int i = 0; i < 3; ++i) {
    const SideLine& l = side[rows[i]];
    m[i][0] = WideOf(l.n.x), m[i][1] = WideOf(l.n.y), m[i][2] = -sqrt(WideOf(l.s)), m[i][3] = WideOf(l.c);
  }
  auto det = [&m](int c0, int c1, int c2) {
    return m[0][c0] * (m[1][c1] * m[2][c2] - m[1][c2] * m[2][c1]) - m[0][c1] * (m[1][c0] * m[2][c2] - m[1][c2] * m[2][c0]) +
           m[0][c2] * (m[1][c0] * m[2][c1] - m[1][c1] * m[2][c0]);
  };
  const Wide d = det(0, 1, 2);
  Wide size = 0;
  for (auto& row : m)
    for (int k = 0; k < 3; ++k) size = std::max(size, abs(row[k]));
  // Parallel bisectors (or a straight angle, which has none) meet nowhere.
  if (!(abs(d) > Wide(1e-30) * size * size * size)) return false;
  const WPoint M{det(3, 1, 2) / d, det(0, 3, 2) / d};
  const Wide r = det(0, 1, 3) / d;
  // A radius 0 (the three lines through one point) is no circle.
  if (!(abs(r) > Wide(1e-30) * (abs(M.x) + abs(M.y) + abs(m[0][3] / m[0][2])))) return false;
  centre = Nearest(M);
  radius = Nearest(abs(r));
  for (std::size_t j = 0; j < n; ++j) {
    if (j == rows[0] || j == rows[1] || j == rows[2]) continue;
    const SideLine& l = side[j];
    const Wide root = sqrt(WideOf(l.s)), signedDistance = (WideOf(l.n.x) * M.x + WideOf(l.n.y) * M.y - WideOf(l.c)) / root;
    // 50 digits tell distances apart that differ beyond their last few.
    const Wide scale = (abs(WideOf(l.n.x) * M.x) + abs(WideOf(l.n.y) * M.y) + abs(WideOf(l.c))) / root + abs(r);
    if (abs(abs(signedDistance) - abs(r)) > Wide(1e-35) * scale) return false;
    if (typed == Exactness::Rounded) return false;
    // Exactly: side j agrees with the three where the 4 × 4 determinant of
    // the rows (n_x, n_y, −ε·√s, c) vanishes, ε the sign of its distance
    // against r's; along the root column, a sum of roots with rational
    // minors.
    const std::size_t all[4] = {rows[0], rows[1], rows[2], j};
    const int sign[4] = {1, 1, 1, (signedDistance > 0) == (r > 0) ? 1 : -1};
    std::vector<std::pair<Rational, Rational>> terms;
    for (int k = 0; k < 4; ++k) {
      Rational minor[3][3];
      for (int i = 0, row = 0; i < 4; ++i) {
        if (i == k) continue;
        const SideLine& li = side[all[i]];
        minor[row][0] = li.n.x, minor[row][1] = li.n.y, minor[row][2] = li.c;
        ++row;
      }
      // The cofactor of (k, 2): (−1)^(k + 2) times the minor; the entry −ε·√s.
      const Rational q = ((k % 2 == 0) ? 1 : -1) * -sign[k] * Det3(minor);
      terms.emplace_back(q, side[all[k]].s);
    }
    if (!RootSumVanishes(terms)) return false;
  }
  return true;
}

// ---- plane lines ----

void LineThrough2(const TVec2& P, const TVec2& Q, TDrei& g) {
  g = LineWithNormal(Wide(Q.y - P.y), Wide(P.x - Q.x), W(Q));
}

void LineThroughPointNormal(const TVec2& P, const TDrei& g, TDrei& h) { h = LineWithNormal(g.a, g.b, W(P)); }

void TangentLineRecord(const TVec2& P, const TDrei& g, TDrei& h) { h = LineWithNormal(g.b, -g.a, W(P)); }

void LineDirection(const TDrei& g, TVec2& d) { d = {g.b, -g.a}; }

void PerpLineThroughPoint(const TVec2& P, const TVec2& Q, const TVec2& R, TDrei& g) {
  g = LineWithNormal(Wide(Q.x - R.x), Wide(Q.y - R.y), W(P));
}

void PerpBisector(const TVec2& P, const TVec2& Q, TDrei& g) {
  const WPoint p = W(P), q = W(Q);
  g = LineWithNormal(2 * (p.x - q.x), 2 * (p.y - q.y), Wide(0.5L) * (p + q));
}

void LineIntersection(const TDrei& g, const TDrei& h, TVec2& S) {
  const Wide det = Wide(g.a) * h.b - Wide(g.b) * h.a;
  if (det == 0) return;
  S = {Nearest((Wide(g.c) * h.b - Wide(g.b) * h.c) / det), Nearest((Wide(g.a) * h.c - Wide(g.c) * h.a) / det)};
}

void IntersectLines2(const TDrei& g, const TDrei& h, TVec2& S) { LineIntersection(g, h, S); }

QVec2 PointAlong(const QVec2& P, const QVec2& d, const Rational& length) {
  const Wide l = sqrt(WideOf(DotQ(d, d)));
  if (l == 0) throw CalcFailure(msg::DivisionByZero);
  const QVec2 step = RationalOf((WideOf(length) / l) * WideOf(d));
  return {P.x + step.x, P.y + step.y};
}

TDrei LineWithNormal(const QVec2& n, const QVec2& P) {
  const Extended a = NearestOf(n.x), b = NearestOf(n.y);
  return {a, b, NearestOf(ExactOf(a) * P.x + ExactOf(b) * P.y)};
}

TDrei NearestExtended(const QLine2& g) { return {NearestOf(g.a), NearestOf(g.b), NearestOf(g.c)}; }

QLine2 LineThrough2(const QVec2& P, const QVec2& Q) {
  const Rational a = Q.y - P.y, b = P.x - Q.x;
  return {a, b, a * Q.x + b * Q.y};
}

QLine2 PerpLineThroughPoint(const QVec2& P, const QVec2& Q, const QVec2& R) {
  const Rational a = Q.x - R.x, b = Q.y - R.y;
  return {a, b, a * P.x + b * P.y};
}

QLine2 PerpBisector(const QVec2& P, const QVec2& Q) {
  const Rational a = 2 * (P.x - Q.x), b = 2 * (P.y - Q.y);
  return {a, b, (a * (P.x + Q.x) + b * (P.y + Q.y)) / 2};
}

QLine2 MedianLine(const QVec2& A, const QVec2& B, const QVec2& C) {
  // Through A and the midpoint of BC.
  const Rational dx = (B.x + C.x) / 2 - A.x, dy = (B.y + C.y) / 2 - A.y;
  return {dy, -dx, dy * A.x - dx * A.y};
}

TDrei AngleBisector(const QVec2& A, const QVec2& B, const QVec2& C) {
  // Along |BC|·(A − B) + |BA|·(C − B), through B.
  const QVec2 u = A - B, v = C - B;
  const Wide ba = sqrt(WideOf(DotQ(u, u))), bc = sqrt(WideOf(DotQ(v, v)));
  if (ba == 0 || bc == 0) throw CalcFailure(msg::DivisionByZero);
  const WPoint d = bc * WideOf(u) + ba * WideOf(v);
  return LineWithNormal(RationalOf(WPoint{-d.y, d.x}), B);
}

void IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, TVec2& S1, TVec2& S2,
                         Extended& D) {
  QVec2 s1, s2;
  if (!IntersectLineCircle(M, r, g, typed, s1, s2, D)) return;  // S1 and S2 stay as they were
  S1 = NearestExtended(s1);
  S2 = NearestExtended(s2);
}

bool IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, QVec2& S1, QVec2& S2,
                         Extended& D) {
  BoundedVec2 b1{S1}, b2{S2};
  if (!IntersectLineCircle(M, r, g, typed, b1, b2, D)) return false;
  S1 = std::move(b1.at);
  S2 = std::move(b2.at);
  return true;
}

bool IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, BoundedVec2& S1,
                         BoundedVec2& S2, Extended& D) {
  if (g.a == 0 && g.b == 0) throw CalcFailure(msg::DivisionByZero);
  // Relative to the centre: the line is a·x + b·y = t, its foot from the
  // centre t/(a² + b²)·(a, b), and (r² (a² + b²) − t²)/(a² + b²)² the square
  // of half the chord over |(a, b)|².
  const Rational l2 = g.a * g.a + g.b * g.b;
  const Rational t = g.c - g.a * M.x - g.b * M.y;
  const Rational rr = r * r;
  Rational disc = rr * l2 - t * t;
  Wide noise = 0;
  if (typed == Exactness::Rounded)
    noise = 4 * Wide(ReadingNoise) *
            (WideOf(rr * l2) + abs(WideOf(t)) * (abs(WideOf(g.c)) + abs(WideOf(g.a * M.x)) + abs(WideOf(g.b * M.y))));
  if (Vanishes(disc, typed, noise)) disc = 0;
  D = NearestOf(disc / l2);
  if (disc < 0) return false;  // no common point: S1 and S2 stay as they were
  // Along the line (b, −a), turned so that S1 has the larger x (the larger
  // y for a vertical line).
  Wide dx = WideOf(g.b), dy = -WideOf(g.a);
  if (dx < 0 || (dx == 0 && dy < 0)) dx = -dx, dy = -dy;
  const Rational k = t / l2;
  const QVec2 foot{M.x + k * g.a, M.y + k * g.b};
  const Wide half = sqrt(WideOf(disc)) / WideOf(l2);
  const WPoint w = half * WPoint{dx, dy};
  const QVec2 step = RationalOf(w);
  // The foot is exact; the step off by a few roundings of its own size.
  const Extended bound = disc == 0 ? Extended(0) : WideBound(abs(w.x) + abs(w.y));
  S1 = {{foot.x + step.x, foot.y + step.y}, bound};
  S2 = {{foot.x - step.x, foot.y - step.y}, bound};
  return true;
}

void IntersectLineCircle(const TVec2& Mc, TVec2& S1, TVec2& S2, Extended r, Extended a, Extended b, Extended c,
                         Extended& D) {
  IntersectLineCircle(ExactOf(Mc), ExactOf(r), QLine2{ExactOf(a), ExactOf(b), ExactOf(c)}, Exactness::Rounded, S1, S2, D);
}

void IntersectTwoLines2(const QLine2& g, const QLine2& h, Exactness typed, TVec2& S, int& status, Extended& angle,
                        Extended& distance) {
  const Rational &a1 = g.a, &b1 = g.b, &c1 = g.c, &a2 = h.a, &b2 = h.b, &c2 = h.c;
  // x − y vanishes: exactly, or within what reading may have rounded.
  auto same = [typed](const Rational& x, const Rational& y) {
    return Vanishes(x - y, typed, 4 * Wide(ReadingNoise) * (abs(WideOf(x)) + abs(WideOf(y))));
  };
  // The directions (b, −a): their cross and dot products.
  const Rational det = a1 * b2 - a2 * b1, dot = a1 * a2 + b1 * b2;
  const bool parallel = same(a1 * b2, a2 * b1);
  angle = parallel ? 0 : DegreesOf(NearestOf(Abs(det)), NearestOf(Abs(dot)));
  // A point of h, its foot from the origin, measured against g.
  const Rational l1 = a1 * a1 + b1 * b1, l2 = a2 * a2 + b2 * b2;
  distance = 0;
  if (l1 > 0 && l2 > 0) {
    const Rational v = (a1 * a2 + b1 * b2) * c2 / l2 - c1;
    distance = Nearest(abs(WideOf(v)) / sqrt(WideOf(l1)));
  }
  if (!parallel) {
    status = 1;
    S = {NearestOf((c1 * b2 - b1 * c2) / det), NearestOf((a1 * c2 - c1 * a2) / det)};
    return;
  }
  status = same(a1 * c2, a2 * c1) && same(b1 * c2, b2 * c1) ? -1 : 0;
}

void IntersectTwoLines2(const TDrei& g, const TDrei& h, TVec2& S, int& status, Extended& angle,
                        Extended& distance) {
  IntersectTwoLines2(QLine2{ExactOf(g.a), ExactOf(g.b), ExactOf(g.c)}, QLine2{ExactOf(h.a), ExactOf(h.b), ExactOf(h.c)},
                     Exactness::Rounded, S, status, angle, distance);
}

void IntersectCircles2(const QVec2& M1, const Rational& r1, const QVec2& M2, const Rational& r2, Exactness typed,
                       TVec2& S1, TVec2& S2, int& sign, TDrei& line) {
  BoundedVec2 b1, b2;
  IntersectCircles2(M1, r1, M2, r2, typed, b1, b2, sign, line);
  if (sign < 0) return;  // S1 and S2 stay as they were
  S1 = NearestExtended(b1.at);
  S2 = NearestExtended(b2.at);
}

void IntersectCircles2(const QVec2& M1, const Rational& r1, const QVec2& M2, const Rational& r2, Exactness typed,
                       BoundedVec2& S1, BoundedVec2& S2, int& sign, TDrei& line) {
  sign = -1;
  const QVec2 d = M2 - M1;
  const Rational d2 = DotQ(d, d);
  if (d2 == 0) return;
  const Rational sum = r1 + r2, diff = r1 - r2;
  // (r1 + r2)² − |d|² and |d|² − (r1 − r2)²: their product is 4·|d|²·h²,
  // h the half chord; each is 0 for touching circles.
  const Rational outer = sum * sum - d2, inner = d2 - diff * diff;
  Wide spread = 0;
  if (typed == Exactness::Rounded) {
    const WPoint m1 = WideOf(M1), m2 = WideOf(M2), w = m2 - m1;
    spread = abs(w.x) * (abs(m1.x) + abs(m2.x)) + abs(w.y) * (abs(m1.y) + abs(m2.y));
  }
  const Wide noise = 4 * Wide(ReadingNoise);
  const bool outerTouch = Vanishes(outer, typed, noise * (WideOf(sum * sum) + spread));
  const bool innerTouch = Vanishes(inner, typed, noise * (abs(WideOf(diff * sum)) + spread));
  if ((!outerTouch && outer < 0) || (!innerTouch && inner < 0)) return;
  // The foot of the chord on the line of centres.
  const Rational k = (d2 + r1 * r1 - r2 * r2) / (2 * d2);
  const QVec2 footQ{M1.x + k * d.x, M1.y + k * d.y};
  const WPoint foot = WideOf(footQ), m1 = WideOf(M1);
  if (outerTouch || innerTouch) {
    sign = 0;
    // The point of contact is the foot, exactly.
    S1 = S2 = {footQ, 0};
    line = LineWithNormal(m1.x - foot.x, m1.y - foot.y, foot);
    return;
  }
  sign = 1;
  // The half chord turned by 90°, over |d|.
  const WPoint wd = WideOf(d);
  WPoint half = (sqrt(WideOf(outer * inner)) / (2 * WideOf(d2))) * WPoint{-wd.y, wd.x};
  if (half.x < 0 || (half.x == 0 && half.y < 0)) half = Wide(-1) * half;
  const WPoint s1 = foot + half, s2 = foot - half;
  // The foot and the half chord, each off by a few roundings of its size.
  const Extended bound = WideBound(abs(foot.x) + abs(foot.y) + abs(half.x) + abs(half.y));
  S1 = {RationalOf(s1), bound};
  S2 = {RationalOf(s2), bound};
  line = LineWithNormal(s1.y - s2.y, s2.x - s1.x, s1);
}

void IntersectCircles2(const TVec2& M1, Extended r1, const TVec2& M2, Extended r2, TVec2& S1, TVec2& S2, int& sign,
                       TDrei& line) {
  IntersectCircles2(ExactOf(M1), ExactOf(r1), ExactOf(M2), ExactOf(r2), Exactness::Rounded, S1, S2, sign, line);
}

// ---- triangles ----

namespace {

// The orthocentre H = A + h with h·(B − A) = h·(C − A) = (B − A)·(C − A), from
// D = (B − A) × (C − A) and the dot products of the sides at each vertex;
// at a right angle (measured exactly) the vertex itself.
WPoint OrthocentreWide(const WPoint& A, const WPoint& B, const WPoint& C, const Wide& D, const Wide& dotA,
                       const Wide& dotB, const Wide& dotC) {
  if (dotA == 0) return A;
  if (dotB == 0) return B;
  if (dotC == 0) return C;
  return A + (dotA / D) * WPoint{C.y - B.y, B.x - C.x};
}

}  // namespace

void TriangleSides(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& s) {
  s = {Dist2(B, C), Dist2(C, A), Dist2(A, B)};
}

void TriangleAngles(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& w) {
  const Extended twice = std::fabs(Cross2(A, B, C));
  w = {DegreesOf(twice, DotAt2(A, B, C)), DegreesOf(twice, DotAt2(B, C, A)), DegreesOf(twice, DotAt2(C, A, B))};
}

void MeasureTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TriangleMeasures& t) {
  MeasureTriangle(ExactOf(A), ExactOf(B), ExactOf(C), Exactness::Rounded, t);
}

void MeasureTriangle(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed, TriangleMeasures& t) {
  NearestMeasures(MeasureTriangle(A, B, C, typed), t);
}

BoundedTriangle MeasureTriangle(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed) {
  if (PointsCollinear(A, B, C, typed)) throw CalcFailure(msg::DivisionByZero);
  return ComputeBounded([&] { return MeasureTriangleBounded(BoundedOf(A), BoundedOf(B), BoundedOf(C)); });
}

BoundedTriangle MeasureTriangle(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  if (v.typed == Exactness::Exact || typed.size() != 6) return MeasureTriangle(v.vec2(0), v.vec2(2), v.vec2(4), v.typed);
  if (TypedBoundsDecide(v, typed)) {
    // Of terms, the vertices lie on a line where their enclosures prove
    // (B − A) × (C − A) = 0, not where their floats agree within reading
    // noise: vertices 1E-20 off a line span a triangle, vertices on a line
    // typed as different terms (√2 beside √8/2) are open.
    const std::optional<bool> flat = PointsCollinear(v, typed, 0, 2, 4);
    if (!flat) throw CalcFailure(msg::Undecidable);
    if (*flat) throw CalcFailure(msg::DivisionByZero);
  } else if (PointsCollinear(v.vec2(0), v.vec2(2), v.vec2(4), v.typed)) {
    throw CalcFailure(msg::DivisionByZero);
  }
  return ComputeFromTyped(v, typed, [](const std::vector<BoundedReal>& b) {
    return MeasureTriangleBounded({b[0], b[1]}, {b[2], b[3]}, {b[4], b[5]});
  });
}

void SolveTriangle(const TDrei& sides, const TVec2& A, const TVec2& B, const TVec2& C, TDrei& angles,
                   TDrei& heights, TDrei& medians, TDrei& bisectors, TDrei& circumcircle, TDrei& incircle,
                   TVec2& areaPerimeter) {
  const Extended a = sides.a, b = sides.b, c = sides.c;
  if (!(a > 0 && b > 0 && c > 0 && a < b + c && b < a + c && c < a + b)) throw CalcFailure(msg::DivisionByZero);
  TriangleMeasures t;
  MeasureTriangle(A, B, C, t);
  angles = t.angles;
  heights = t.heights;
  medians = t.medians;
  bisectors = t.bisectors;
  circumcircle = {t.circumcentre.x, t.circumcentre.y, t.circumradius};
  incircle = {t.incentre.x, t.incentre.y, t.inradius};
  areaPerimeter = {t.area, t.perimeter};
}

bool AnglesFillHalfTurn(const Rational& alpha, const Rational& beta, const Rational& gamma, Exactness typed) {
  const Rational rest = 180 - alpha - beta - gamma;
  return Vanishes(rest, typed, Wide(ReadingNoise) * (180 + WideOf(Abs(alpha) + Abs(beta) + Abs(gamma))));
}

bool AnglesFillHalfTurn(const TDrei& w) {
  return AnglesFillHalfTurn(ExactOf(w.a), ExactOf(w.b), ExactOf(w.c), Exactness::Rounded);
}

void SolveTriangleFromParts(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                            const TVec2& origin, TriangleMeasures& first, TriangleMeasures& second, int& count) {
  BoundedTriangle b1, b2;
  SolveTriangleFromParts(sides, angles, typed, origin, b1, b2, count);
  NearestMeasures(b1, first);
  if (count > 1) NearestMeasures(b2, second);
}

void SolveTriangleFromParts(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                            const TVec2& origin, BoundedTriangle& first, BoundedTriangle& second, int& count) {
  ComputeBounded([&] { SolveTriangleFromPartsBounded(sides, angles, typed, origin, first, second, count); });
}

void SolveTriangleFromParts(const TDrei& sidesIn, const TDrei& anglesIn, const TVec2& origin,
                            TriangleMeasures& first, TriangleMeasures& second, int& count) {
  const Rational sides[3] = {ExactOf(sidesIn.a), ExactOf(sidesIn.b), ExactOf(sidesIn.c)};
  const Rational angles[3] = {ExactOf(anglesIn.a), ExactOf(anglesIn.b), ExactOf(anglesIn.c)};
  SolveTriangleFromParts(sides, angles, Exactness::Rounded, origin, first, second, count);
}

Extended TriangleHeight(const TVec2& A, const TVec2& B, const TVec2& C) {
  return quot(std::fabs(Cross2(A, B, C)), Dist2(A, B));
}

void MedianLine(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& g) {
  // Through A and the midpoint M of BC: a = M.y − A.y, b = A.x − M.x.
  const WPoint a = W(A), d = Wide(0.5L) * ((W(B) - a) + (W(C) - a));
  g = LineWithNormal(d.y, -d.x, a);
}

void AngleBisector(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& g) {
  // Through B and the incentre I: a = B.y − I.y, b = I.x − B.x, with
  // I − B = (|BC|·(A − B) + |BA|·(C − B)) / perimeter.
  const Extended ba = Dist2(B, A), bc = Dist2(B, C), p = ba + bc + Dist2(C, A);
  if (!(p > 0)) throw CalcFailure(msg::DivisionByZero);
  const WPoint b = W(B), d = (1 / Wide(p)) * (Wide(bc) * (W(A) - b) + Wide(ba) * (W(C) - b));
  g = LineWithNormal(-d.y, d.x, b);
}

void AltitudeFoot(const TVec2& P, const TVec2& Q, const TVec2& R, TVec2& F) {
  const WPoint q = W(Q), d = W(R) - q;
  const Wide l2 = DotW(d, d);
  if (l2 == 0) return;
  F = Nearest(q + (DotW(W(P) - q, d) / l2) * d);
}

void Circumcentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& U) {
  const WPoint a = W(A), b = W(B), c = W(C);
  if (CrossW(b - a, c - a) == 0) throw CalcFailure(msg::DivisionByZero);
  U = Nearest(CircumcentreWide(a, b, c));
}

void Incentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& I) {
  const Extended a = Dist2(B, C), b = Dist2(C, A), c = Dist2(A, B);
  const Extended p = a + b + c;
  if (p == 0) throw CalcFailure(msg::DivisionByZero);
  const WPoint o = W(A);
  I = Nearest(o + (1 / Wide(p)) * (Wide(b) * (W(B) - o) + Wide(c) * (W(C) - o)));
}

void Orthocentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& H) {
  const WPoint a = W(A), b = W(B), c = W(C);
  const Wide D = CrossW(b - a, c - a);
  if (D == 0) throw CalcFailure(msg::DivisionByZero);
  const Wide dotA = DotW(b - a, c - a), dotB = DotW(a - b, c - b), dotC = DotW(a - c, b - c);
  H = Nearest(OrthocentreWide(a, b, c, D, dotA, dotB, dotC));
}

Extended DirectionAngle(const TVec2& v) {
  if (v.x == 0 && v.y == 0) throw CalcFailure(msg::DivisionByZero);
  if (v.y == 0) return v.x > 0 ? 0 : 180;
  if (v.x == 0) return v.y > 0 ? 90 : 270;
  const Extended d = DegreesOf(v.y, v.x);
  return d < 0 ? d + 360 : d;
}

Extended AngleAtVertex(const TVec2& P, const TVec2& Q, const TVec2& R) {
  if ((P.x == Q.x && P.y == Q.y) || (R.x == Q.x && R.y == Q.y)) throw CalcFailure(msg::DivisionByZero);
  // Turning from QP to QR: the sign of (P − Q) × (R − Q). Neighbours on one
  // line within what reading may have rounded make 0° or 180° exactly.
  Extended cr = Cross2(Q, P, R);
  if (std::fabs(cr) <= CrossNoise2(Q, P, R)) cr = 0;
  const Extended dot = DotAt2(Q, P, R);
  if (cr == 0) return dot > 0 ? 0 : 180;
  const Extended d = DegreesOf(cr, dot);
  return d < 0 ? d + 360 : d;
}

// ---- space ----

namespace {

struct WVec3 {
  Wide x, y, z;
};
WVec3 W3(const TVec3& p) { return {Wide(p.x), Wide(p.y), Wide(p.z)}; }
WVec3 WideOf(const QVec3& p) { return {WideOf(p.x), WideOf(p.y), WideOf(p.z)}; }
TVec3 Nearest3(const WVec3& p) { return {Nearest(p.x), Nearest(p.y), Nearest(p.z)}; }

// The same vector arithmetic in 50 digits and in exact rationals.
template <class V>
concept SpaceVector = std::is_same_v<V, WVec3> || std::is_same_v<V, QVec3>;
template <SpaceVector V>
V operator-(const V& a, const V& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <SpaceVector V>
V operator+(const V& a, const V& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <SpaceVector V, class K>
V operator*(const K& k, const V& a) {
  return {k * a.x, k * a.y, k * a.z};
}
template <SpaceVector V>
auto Dot(const V& a, const V& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <SpaceVector V>
V Cross(const V& u, const V& v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
Wide DotW3(const WVec3& a, const WVec3& b) { return Dot(a, b); }
WVec3 CrossW3(const WVec3& u, const WVec3& v) { return Cross(u, v); }
Rational DotQ3(const QVec3& a, const QVec3& b) { return Dot(a, b); }
QVec3 CrossQ3(const QVec3& u, const QVec3& v) { return Cross(u, v); }
bool IsZero(const QVec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
Wide MaxAbsW(const QVec3& p) { return WideOf(std::max({Abs(p.x), Abs(p.y), Abs(p.z)})); }
// The length of an exact vector, in 50 digits.
Wide LengthQ3(const QVec3& v) { return sqrt(WideOf(DotQ3(v, v))); }
QVec3 NormalOf(const QPlane& E) { return {E.x, E.y, E.z}; }

}  // namespace

bool PointsCollinear3(const TVec3& A, const TVec3& B, const TVec3& C) {
  // Collinear in space: collinear in each of the three coordinate planes.
  return PointsCollinear({A.y, A.z}, {B.y, B.z}, {C.y, C.z}) && PointsCollinear({A.z, A.x}, {B.z, B.x}, {C.z, C.x}) &&
         PointsCollinear({A.x, A.y}, {B.x, B.y}, {C.x, C.y});
}

bool PointsCollinear3(const QVec3& A, const QVec3& B, const QVec3& C, Exactness typed) {
  if (typed == Exactness::Rounded) return PointsCollinear3(NearestExtended(A), NearestExtended(B), NearestExtended(C));
  return IsZero(CrossQ3(B - A, C - A));
}

int CompareDistance3(const QVec3& P, const QVec3& Q, const Rational& r, const Rational& radii, Exactness typed) {
  const QVec3 d = Q - P;
  const Rational diff = DotQ3(d, d) - r * r;
  Wide noise = 0;
  if (typed == Exactness::Rounded) {
    const WVec3 p = WideOf(P), q = WideOf(Q), w = q - p;
    const Wide spread =
        abs(w.x) * (abs(p.x) + abs(q.x)) + abs(w.y) * (abs(p.y) + abs(q.y)) + abs(w.z) * (abs(p.z) + abs(q.z));
    noise = 4 * Wide(ReadingNoise) * (abs(WideOf(r)) * abs(WideOf(radii)) + spread);
  }
  return Vanishes(diff, typed, noise) ? 0 : Sign(diff);
}

int CompareDistance3(const TVec3& P, const TVec3& Q, Extended r, Extended radii) {
  return CompareDistance3(ExactOf(P), ExactOf(Q), ExactOf(r), ExactOf(radii), Exactness::Rounded);
}

bool SphereThrough4(const QVec3& A, const QVec3& B, const QVec3& C, const QVec3& D, Exactness typed, TVec3& M,
                    Extended& r) {
  QVec3 centre;
  Rational rr;
  if (!SphereThrough4(A, B, C, D, typed, centre, rr)) return false;
  M = NearestExtended(centre);
  r = Nearest(sqrt(WideOf(rr)));
  return true;
}

bool SphereThrough4(const QVec3& A, const QVec3& B, const QVec3& C, const QVec3& D, Exactness typed, QVec3& M,
                    Rational& rr) {
  // Relative to A: M − A = X with 2(P − A)·X = |P − A|² for P = B, C, D.
  const QVec3 b = B - A, c = C - A, d = D - A;
  const QVec3 cd = CrossQ3(c, d), db = CrossQ3(d, b), bc = CrossQ3(b, c);
  const Rational det = DotQ3(b, cd);
  // Four points in one plane (within what reading may have rounded).
  Wide noise = 0;
  if (typed == Exactness::Rounded) {
    const Wide coords = std::max({MaxAbsW(A), MaxAbsW(B), MaxAbsW(C), MaxAbsW(D)});
    noise = 8 * Wide(ReadingNoise) * coords * (LengthQ3(cd) + LengthQ3(db) + LengthQ3(bc));
  }
  if (Vanishes(det, typed, noise)) return false;
  const QVec3 X = (1 / (2 * det)) * (DotQ3(b, b) * cd + DotQ3(c, c) * db + DotQ3(d, d) * bc);
  M = A + X;
  rr = DotQ3(X, X);
  return true;
}

bool SphereThrough4(const TVec3& A, const TVec3& B, const TVec3& C, const TVec3& D, TVec3& M, Extended& r) {
  return SphereThrough4(ExactOf(A), ExactOf(B), ExactOf(C), ExactOf(D), Exactness::Rounded, M, r);
}

QVec3 SpheresCircleCentre(const QVec3& M1, const Rational& r1, const QVec3& M2, const Rational& r2) {
  const QVec3 v = M2 - M1;
  const Rational q = DotQ3(v, v);
  if (q == 0) return M1;
  return M1 + ((q + r1 * r1 - r2 * r2) / (2 * q)) * v;
}

QVec3 PlaneSphereCircleCentre(const QPlane& E, const QVec3& M) {
  const QVec3 n = NormalOf(E);
  const Rational nn = DotQ3(n, n);
  if (nn == 0) return M;
  return M + ((E.t - DotQ3(n, M)) / nn) * n;
}

bool IntersectSpheres3(const QVec3& M1, const Rational& r1, const QVec3& M2, const Rational& r2, Exactness typed,
                       TVec3& centre, Extended& radius, TVec4& plane) {
  const QVec3 v = M2 - M1;
  const Rational q = DotQ3(v, v);
  if (q == 0) return false;
  const Rational sum = r1 + r2, diff = r1 - r2;
  const int inner = CompareDistance3(M1, M2, Abs(diff), sum, typed), outer = CompareDistance3(M1, M2, sum, sum, typed);
  if (inner < 0 || outer > 0) return false;
  // The circle's centre along the line of centres, and its radius² as
  // ((r1 + r2)² − q)(q − (r1 − r2)²) / 4q: 0 for touching spheres.
  const QVec3 m = SpheresCircleCentre(M1, r1, M2, r2);
  const Rational rr = inner == 0 || outer == 0 ? Rational(0) : (sum * sum - q) * (q - diff * diff) / (4 * q);
  centre = NearestExtended(m);
  radius = Nearest(sqrt(WideOf(rr)));
  // The plane at right angles to the line of centres, its normal small and
  // whole, through the circle's centre.
  QVec3 n = v;
  NormalizeCoefs3(n.x, n.y, n.z);
  plane = {NearestOf(n.x), NearestOf(n.y), NearestOf(n.z), NearestOf(DotQ3(n, m))};
  return true;
}

bool IntersectSpheres3(const TVec3& M1, Extended r1, const TVec3& M2, Extended r2, TVec3& centre, Extended& radius,
                       TVec4& plane) {
  return IntersectSpheres3(ExactOf(M1), ExactOf(r1), ExactOf(M2), ExactOf(r2), Exactness::Rounded, centre, radius, plane);
}

bool IntersectPlaneSphere3(const QPlane& E, const QVec3& M, const Rational& r, Exactness typed, TVec3& centre,
                           Extended& radius) {
  const QVec3 n = NormalOf(E);
  const Rational nn = DotQ3(n, n);
  if (nn == 0) throw CalcFailure(msg::InvalidInput);
  // f = t − n·M: the plane relative to the centre; the circle's radius² is
  // (r²·|n|² − f²) / |n|².
  const Rational f = E.t - DotQ3(n, M);
  Rational disc = r * r * nn - f * f;
  Wide noise = 0;
  if (typed == Exactness::Rounded) {
    const Wide terms =
        abs(WideOf(E.t)) + abs(WideOf(n.x * M.x)) + abs(WideOf(n.y * M.y)) + abs(WideOf(n.z * M.z));
    noise = 4 * Wide(ReadingNoise) * (WideOf(r * r * nn) + abs(WideOf(f)) * terms);
  }
  if (Vanishes(disc, typed, noise)) disc = 0;
  if (disc < 0) return false;
  centre = NearestExtended(PlaneSphereCircleCentre(E, M));
  radius = Nearest(sqrt(WideOf(disc / nn)));
  return true;
}

bool IntersectPlaneSphere3(const TVec4& E, const TVec3& M, Extended r, TVec3& centre, Extended& radius) {
  return IntersectPlaneSphere3(QPlane{ExactOf(E.x), ExactOf(E.y), ExactOf(E.z), ExactOf(E.t)}, ExactOf(M), ExactOf(r),
                               Exactness::Rounded, centre, radius);
}

bool IntersectLineSphere3(const QVec3& P, const QVec3& U, const QVec3& M, const Rational& r, Exactness typed, TVec3& S1,
                          TVec3& S2, int& sign, Extended* chord) {
  BoundedVec3 b1, b2;
  if (!IntersectLineSphere3(P, U, M, r, typed, b1, b2, sign, chord)) return false;
  S1 = NearestExtended(b1.at);
  S2 = NearestExtended(b2.at);
  return true;
}

bool IntersectLineSphere3(const QVec3& P, const QVec3& U, const QVec3& M, const Rational& r, Exactness typed,
                          BoundedVec3& S1, BoundedVec3& S2, int& sign, Extended* chord) {
  const Rational a = DotQ3(U, U);
  if (a == 0) throw CalcFailure(msg::DivisionByZero);
  // a·r² − |q × u|² is a times the square of half the chord.
  const QVec3 q = P - M, c = CrossQ3(q, U);
  Rational d = a * r * r - DotQ3(c, c);
  Wide noise = 0;
  if (typed == Exactness::Rounded)
    noise = 4 * Wide(ReadingNoise) *
            (WideOf(a * r * r) + LengthQ3(c) * LengthQ3(U) * (MaxAbsW(P) + MaxAbsW(M)) * 2);
  if (Vanishes(d, typed, noise)) d = 0;
  sign = Sign(d);
  if (d < 0) return false;
  const Wide qu = WideOf(DotQ3(q, U)), root = sqrt(WideOf(d)), wa = WideOf(a);
  const WVec3 p = WideOf(P), u = WideOf(U);
  const WVec3 s1 = p + (-(qu + root) / wa) * u, s2 = p + ((root - qu) / wa) * u;
  // Each coordinate off by a few roundings of P, of the step along U and
  // of the point itself.
  const Wide step = (abs(qu) + root) / wa * (abs(u.x) + abs(u.y) + abs(u.z));
  const Wide sizes = abs(p.x) + abs(p.y) + abs(p.z) + step;
  S1 = {{RationalOf(s1.x), RationalOf(s1.y), RationalOf(s1.z)}, WideBound(sizes)};
  S2 = {{RationalOf(s2.x), RationalOf(s2.y), RationalOf(s2.z)}, WideBound(sizes)};
  // The chord 2·√(d / a), from the exact d.
  if (chord) *chord = Nearest(2 * sqrt(WideOf(d / a)));
  return true;
}

bool IntersectLineSphere3(const TVec3& P, const TVec3& U, const TVec3& M, Extended r, TVec3& S1, TVec3& S2,
                          int& sign) {
  return IntersectLineSphere3(ExactOf(P), ExactOf(U), ExactOf(M), ExactOf(r), Exactness::Rounded, S1, S2, sign);
}

void NormalizeCoefs3(Rational& a, Rational& b, Rational& c) {
  if (a == 0 && b == 0 && c == 0) return;
  using boost::multiprecision::gcd;
  using boost::multiprecision::lcm;
  const BigInteger l = lcm(lcm(denominator(a), denominator(b)), denominator(c));
  BigInteger n[3] = {BigInteger(numerator(a) * (l / denominator(a))), BigInteger(numerator(b) * (l / denominator(b))),
                     BigInteger(numerator(c) * (l / denominator(c)))};
  BigInteger g = 0;
  int negatives = 0;
  for (const BigInteger& x : n) {
    g = gcd(g, x);
    negatives += x < 0;
  }
  // A single coefficient left is 1, whatever its sign, as the float
  // normal form makes it: the direction (0, 0, −4) is (0, 0, 1).
  const int nonZero = (n[0] != 0) + (n[1] != 0) + (n[2] != 0);
  if (negatives >= 2 || (nonZero == 1 && negatives == 1)) g = -g;
  a = Rational(n[0] / g);
  b = Rational(n[1] / g);
  c = Rational(n[2] / g);
}

void PlaneNormalForm(const TVec3& P, const TVec3& u, const TVec3& v, TVec4& E) {
  const WVec3 c = CrossW3(W3(u), W3(v));
  TVec3 n = Nearest3(c);
  NormalizeCoefs3(n.x, n.y, n.z);
  E = {n.x, n.y, n.z, Nearest(DotW3(W3(P), W3(n)))};
}

void PlaneNormalFormEx(const TVec3& A, const TVec3& B, const TVec3& C, TVec3& u, TVec3& v,
                       TVec4& E) {
  TVec3 uu, vv;
  Sub3(B, A, uu);
  Sub3(C, A, vv);
  NormalizeCoefs3(uu.x, uu.y, uu.z);
  NormalizeCoefs3(vv.x, vv.y, vv.z);
  TVec4 plane;
  PlaneNormalForm(A, uu, vv, plane);
  u = uu;
  v = vv;
  E = plane;
}

Extended AngleBetween3(const QVec3& a, const QVec3& b) {
  // atan2(|a × b|, |a·b|) from the exact products: a small angle keeps its
  // digits, where the arccos of a value next to 1 keeps only half of them.
  if (IsZero(a) || IsZero(b)) throw CalcFailure(msg::DivisionByZero);
  return DegreesOf(Nearest(LengthQ3(CrossQ3(a, b))), NearestOf(Abs(DotQ3(a, b))));
}

Extended AngleBetween3(const TVec3& a, const TVec3& b) { return AngleBetween3(ExactOf(a), ExactOf(b)); }

Extended VectorAngle3(const QVec3& a, const QVec3& b) {
  if (IsZero(a) || IsZero(b)) throw CalcFailure(msg::DivisionByZero);
  return DegreesOf(Nearest(LengthQ3(CrossQ3(a, b))), NearestOf(DotQ3(a, b)));
}

Extended AngleToPlane3(const QVec3& u, const QVec3& n) {
  if (IsZero(u) || IsZero(n)) throw CalcFailure(msg::DivisionByZero);
  return DegreesOf(NearestOf(Abs(DotQ3(n, u))), Nearest(LengthQ3(CrossQ3(n, u))));
}

void PlaneNormalFormEx(const QVec3& A, const QVec3& B, const QVec3& C, QVec3& u, QVec3& v, QPlane& E) {
  u = B - A;
  v = C - A;
  NormalizeCoefs3(u.x, u.y, u.z);
  NormalizeCoefs3(v.x, v.y, v.z);
  QVec3 n = CrossQ3(u, v);
  NormalizeCoefs3(n.x, n.y, n.z);
  E = {n.x, n.y, n.z, DotQ3(n, A)};
}

Rational RootCut(const Rational& q) {
  if (q <= 0) return 0;
  // √q = √(q·10^(2m)) / 10^m, the whole part of the root of the scaled
  // value (⌊√⌊y⌋⌋ = ⌊√y⌋) holding at least 45 digits.
  using boost::multiprecision::msb;
  const long bits = static_cast<long>(msb(numerator(q))) - static_cast<long>(msb(denominator(q)));
  const int m = 46 - static_cast<int>(std::floor(static_cast<double>(bits) * 0.30102999566398120 / 2));
  const BigInteger ten = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(m < 0 ? -2 * m : 2 * m));
  const BigInteger scaled = m >= 0 ? BigInteger(numerator(q) * ten / denominator(q))
                                   : BigInteger(numerator(q) / (denominator(q) * ten));
  const BigInteger unit = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(m < 0 ? -m : m));
  const BigInteger root = boost::multiprecision::sqrt(scaled);
  return m >= 0 ? Rational(root, unit) : Rational(root * unit);
}

std::u16string FormatRootOf(const FigureScale& scale, const Rational& q) {
  const Rational root = RootCut(q);
  return FormatReal(scale.digitsFor(NearestExtended(root)), root);
}

namespace {

// Whether q ≥ 0 is the square of a whole number.
bool WholeSquare(const Rational& q) {
  if (denominator(q) != 1) return false;
  const BigInteger r = boost::multiprecision::sqrt(numerator(q));
  return r * r == numerator(q);
}

}  // namespace

std::u16string FormatLength(const FigureScale& scale, const Rational& square, bool always) {
  const std::u16string value = FormatRootOf(scale, square);
  if (!always && (WholeSquare(square) || denominator(Rational(square * 100)) != 1)) return value;
  const std::optional<std::u16string> radicand = FormatDecimalExactly(square);
  if (!radicand) return value;
  return std::u16string(u"\u221A") + *radicand + u" = " + value;
}

std::u16string FormatLength(const Rational& square, int digits, bool always) {
  return FormatLength(FigureScale(digits), square, always);
}

std::u16string FormatPointPlaneDistance(const FigureScale& scale, const PointPlaneDistance& d, bool formula) {
  if (d.normalSquare == 0) throw CalcFailure(msg::DivisionByZero);
  std::u16string value = FormatRootOf(scale, d.numerator * d.numerator / d.normalSquare);
  if (d.numerator < 0) value.insert(0, 1, u'-');
  if (!formula) return value;
  const std::optional<std::u16string> numerator = FormatDecimalExactly(d.numerator),
                                      normal = FormatDecimalExactly(d.normalSquare);
  if (!numerator || !normal) return value;
  return *numerator + u" / \u221A" + *normal + u" = " + value;
}

Rational DistSqr3(const QVec3& P, const QVec3& Q) {
  const QVec3 d = P - Q;
  return DotQ3(d, d);
}

Extended LineOriginFoot3(const TVec3& p, const TVec3& u, Extended& d2) {
  // The foot p − (p·u / u·u)·u, and its distance |p × u| / |u|.
  const WVec3 wp = W3(p), wu = W3(u);
  const Wide uu = DotW3(wu, wu);
  if (uu == 0) throw CalcFailure(msg::DivisionByZero);
  const WVec3 c = CrossW3(wp, wu);
  d2 = Nearest(DotW3(c, c) / uu);
  return std::sqrt(d2);
}

Extended DistLineOrigin3(const TVec3& p, const TVec3& u) {
  Extended d2;
  return LineOriginFoot3(p, u, d2);
}

Rational DistSqrPointLine3(const QVec3& p, const QVec3& u, const QVec3& A) {
  const Rational uu = DotQ3(u, u);
  if (uu == 0) throw CalcFailure(msg::DivisionByZero);
  const QVec3 c = CrossQ3(A - p, u);
  return DotQ3(c, c) / uu;
}

Extended DistPointLine3(const QVec3& p, const QVec3& u, const QVec3& A) {
  return Nearest(sqrt(WideOf(DistSqrPointLine3(p, u, A))));
}

Extended DistPointLine3(const TVec3& p, const TVec3& u, const TVec3& A) {
  return DistPointLine3(ExactOf(p), ExactOf(u), ExactOf(A));
}

PointPlaneDistance DistPointPlane(const QVec3& P, const QPlane& E, Exactness typed) {
  const QVec3 n = NormalOf(E);
  PointPlaneDistance d;
  d.numerator = DotQ3(P, n) - E.t;
  d.normalSquare = DotQ3(n, n);
  // What is left of terms that cancel is rounding, not a distance: compared
  // with the terms' size, so that a plane with tiny coefficients keeps its
  // (tiny, exact) numerator.
  if (typed == Exactness::Rounded) {
    const Wide terms =
        abs(WideOf(P.x * n.x)) + abs(WideOf(P.y * n.y)) + abs(WideOf(P.z * n.z)) + abs(WideOf(E.t));
    if (Vanishes(d.numerator, typed, 8 * Wide(std::numeric_limits<Extended>::epsilon()) * terms)) d.numerator = 0;
  }
  if (d.normalSquare == 0) throw CalcFailure(msg::DivisionByZero);
  d.distance = Nearest(WideOf(d.numerator) / sqrt(WideOf(d.normalSquare)));
  return d;
}

Extended DistPointPlaneEx(const TVec3& P, const TVec4& E, Extended& num, Extended& nn) {
  const PointPlaneDistance d =
      DistPointPlane(ExactOf(P), QPlane{ExactOf(E.x), ExactOf(E.y), ExactOf(E.z), ExactOf(E.t)}, Exactness::Rounded);
  num = NearestOf(d.numerator);
  nn = NearestOf(d.normalSquare);
  return d.distance;
}

Extended DistPointPlane(const TVec3& P, const TVec4& E) {
  Extended num, nn;
  return DistPointPlaneEx(P, E, num, nn);
}

TwoLines3 MeasureTwoLines3(const QVec3& p, const QVec3& u, const QVec3& q, const QVec3& v, Exactness typed) {
  if (IsZero(u) || IsZero(v)) throw CalcFailure(msg::DivisionByZero);
  TwoLines3 l;
  const QVec3 c = CrossQ3(u, v), w = q - p;
  const Rational f = DotQ3(u, u), m = DotQ3(u, v), o = DotQ3(v, v), cc = DotQ3(c, c);
  // Rounded: directions parallel within what reading may have rounded,
  // lines whose distance is within that of the points' coordinates.
  const Wide noise = 8 * Wide(ReadingNoise);
  const Wide reach = noise * (MaxAbsW(p) + MaxAbsW(q));
  const bool parallel = Vanishes(cc, typed, noise * noise * WideOf(f * o));
  QVec3 f1, f2;
  if (parallel) {
    // F1 = p, F2 its foot on h.
    const Rational s = DotQ3(u, p - q) / m;
    f1 = p;
    f2 = q + s * v;
    l.s = NearestOf(s);
    l.dq = DistSqr3(f1, f2);
    l.relation = Vanishes(l.dq, typed, reach * reach) ? LinePair::Identical : LinePair::Parallel;
  } else {
    const Rational e1 = DotQ3(w, u), e2 = DotQ3(w, v), det = m * m - f * o;
    const Rational r = (m * e2 - o * e1) / det, s = (f * e2 - m * e1) / det;
    f1 = p + r * u;
    f2 = q + s * v;
    l.r = NearestOf(r);
    l.s = NearestOf(s);
    // The distance from the triple product: (w·(u × v))² / |u × v|².
    const Rational triple = DotQ3(w, c);
    l.dq = triple * triple / cc;
    l.relation = Vanishes(l.dq, typed, reach * reach) ? LinePair::Intersecting : LinePair::Skew;
    l.angle = AngleBetween3(u, v);
  }
  l.f1 = NearestExtended(f1);
  l.f2 = NearestExtended(f2);
  l.f1Exact = f1;
  l.f2Exact = f2;
  l.d = Nearest(sqrt(WideOf(l.dq)));
  return l;
}

void LineLineDist3(const TVec3& p, const TVec3& u, const TVec3& q, const TVec3& v, TVec3& F1,
                   TVec3& F2, Extended& s, Extended& t, Extended& dist, Extended& dist2,
                   bool& parallel) {
  // A zero direction, which has no line, is parallel to any other.
  parallel = (u.x == 0 && u.y == 0 && u.z == 0) || (v.x == 0 && v.y == 0 && v.z == 0);
  const TwoLines3 l = MeasureTwoLines3(ExactOf(p), ExactOf(u), ExactOf(q), ExactOf(v), Exactness::Rounded);
  parallel = l.relation == LinePair::Identical || l.relation == LinePair::Parallel;
  F1 = l.f1;
  F2 = l.f2;
  s = l.r;
  t = l.s;
  dist = l.d;
  dist2 = NearestOf(l.dq);
}

LineAndPlane3 MeetLinePlane3(const QVec3& p, const QVec3& u, const QPlane& E, Exactness typed) {
  const QVec3 n = NormalOf(E);
  if (IsZero(n) || IsZero(u)) throw CalcFailure(msg::DivisionByZero);
  LineAndPlane3 r;
  const Rational g = DotQ3(n, u);
  // A direction at right angles to the normal (within what reading may
  // have rounded: 0,1·x + 0,2·y − 0,3·z) is parallel.
  const Wide terms = abs(WideOf(n.x * u.x)) + abs(WideOf(n.y * u.y)) + abs(WideOf(n.z * u.z));
  r.parallel = Vanishes(g, typed, 4 * Wide(ReadingNoise) * terms);
  r.distance = DistPointPlane(p, E, typed);
  if (r.parallel) {
    r.inPlane = r.distance.numerator == 0;
    return r;
  }
  r.pointExact = p + (-r.distance.numerator / g) * u;
  r.point = NearestExtended(r.pointExact);
  r.angle = AngleToPlane3(u, n);
  return r;
}

TwoPlanes3 MeetPlanes3(const QPlane& e1, const QPlane& e2, Exactness typed) {
  const QVec3 n1 = NormalOf(e1), n2 = NormalOf(e2);
  if (IsZero(n1) || IsZero(n2)) throw CalcFailure(msg::DivisionByZero);
  TwoPlanes3 r;
  const QVec3 c = CrossQ3(n1, n2);
  const Rational cc = DotQ3(c, c);
  const Wide noise = 8 * Wide(ReadingNoise);
  r.direction = c;
  r.parallel = Vanishes(cc, typed, noise * noise * WideOf(DotQ3(n1, n1) * DotQ3(n2, n2)));
  if (r.parallel) return r;
  r.angle = DegreesOf(Nearest(sqrt(WideOf(cc))), NearestOf(Abs(DotQ3(n1, n2))));
  // The point with the coordinate of the last non-zero component of the
  // direction set to 0, by Cramer's rule over that component.
  const Rational &a1 = e1.x, &b1 = e1.y, &c1 = e1.z, &d1 = e1.t, &a2 = e2.x, &b2 = e2.y, &c2 = e2.z, &d2 = e2.t;
  if (c.z != 0) r.point = {(b2 * d1 - b1 * d2) / c.z, (a1 * d2 - a2 * d1) / c.z, 0};
  else if (c.y != 0) r.point = {(c1 * d2 - c2 * d1) / c.y, 0, (a2 * d1 - a1 * d2) / c.y};
  else r.point = {0, (c2 * d1 - c1 * d2) / c.x, (b1 * d2 - b2 * d1) / c.x};
  const QVec3 foot = r.point - (DotQ3(c, r.point) / cc) * c;
  r.footSquare = DotQ3(foot, foot);
  return r;
}

}  // namespace zw
