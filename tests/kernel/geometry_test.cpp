#include "kernel/Geometry.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"

using namespace zw;

namespace {

void expectPoint(const TVec2& p, long double x, long double y, long double tol = 1e-15L) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

}  // namespace

TEST(GeometryLines, ThroughPointsAndIntersections) {
  TDrei g;
  LineThrough2({0, 0}, {2, 2}, g);
  EXPECT_EQ(g.a, 2);
  EXPECT_EQ(g.b, -2);
  EXPECT_EQ(g.c, 0);

  struct Case {
    TDrei g, h;
    bool meets;
    long double x, y;
  };
  const Case cases[] = {
      {{1, 1, 2}, {1, -1, 0}, true, 1, 1},
      {{1, 1, 2}, {2, 2, 1}, false, 0, 0},  // parallel: S unchanged
      {{1, 0, 3}, {0, 1, 1}, true, 3, 1},   // g.b = 0: y from h
      {{1, 1, 2}, {2, 2, 4}, false, 0, 0},  // equal lines
  };
  for (const Case& c : cases) {
    TVec2 S{-9, -9};
    LineIntersection(c.g, c.h, S);
    if (c.meets)
      expectPoint(S, c.x, c.y);
    else
      expectPoint(S, -9, -9);
  }
  TDrei p, t;
  LineThroughPointNormal({1, 2}, {3, 4, 0}, p);
  EXPECT_EQ(p.c, 11);
  TangentLineRecord({1, 2}, {3, 4, 0}, t);
  EXPECT_EQ(t.a * p.a + t.b * p.b, 0);
  EXPECT_EQ(t.a * 1 + t.b * 2, t.c);
  TDrei bis;
  PerpBisector({0, 0}, {2, 0}, bis);
  TVec2 S;
  IntersectLines2(bis, {0, 1, 5}, S);
  expectPoint(S, 1, 5);
}

TEST(GeometryLines, LineAndCircle) {
  struct Case {
    long double a, b, c;
    long double D;
    TVec2 S1, S2;
  };
  const Case cases[] = {
      {0, 1, 0, 1, {1, 0}, {-1, 0}},   // y = 0
      {1, 0, 0, 1, {0, 1}, {0, -1}},   // x = 0: the larger y first
      {0, 1, 1, 0, {0, 1}, {0, 1}},    // touching y = 1
      {1, 0, 1, 0, {1, 0}, {1, 0}},    // touching x = 1
  };
  for (const Case& c : cases) {
    TVec2 S1, S2;
    long double D = -5;
    IntersectLineCircle({0, 0}, S1, S2, 1, c.a, c.b, c.c, D);
    EXPECT_NEAR(D, c.D, 1e-18);
    expectPoint(S1, c.S1.x, c.S1.y);
    expectPoint(S2, c.S2.x, c.S2.y);
  }
  // No common point: S1 and S2 keep their values, also for a vertical line.
  for (const TDrei& line : {TDrei{0, 1, 2}, TDrei{1, 0, 2}}) {
    TVec2 S1{7, 8}, S2{9, 10};
    long double D = 0;
    IntersectLineCircle({0, 0}, S1, S2, 1, line.a, line.b, line.c, D);
    EXPECT_LT(D, 0);
    expectPoint(S1, 7, 8);
    expectPoint(S2, 9, 10);
  }
  TVec2 S1, S2;
  long double D;
  EXPECT_THROW(IntersectLineCircle({0, 0}, S1, S2, 1, 0, 0, 1, D), CalcFailure);
}

TEST(GeometryTriangles, SolveTheThreeFourFiveTriangle) {
  const TVec2 A{0, 0}, B{3, 0}, C{0, 4};
  TDrei s;
  TriangleSides(A, B, C, s);
  EXPECT_EQ(s.a, 5);
  TDrei w, h, sh, wh, ku, ki;
  TVec2 uf;
  SolveTriangle(s, A, B, C, w, h, sh, wh, ku, ki, uf);
  EXPECT_NEAR(w.a, 90, 1e-15);
  EXPECT_NEAR(w.b, 53.130102354155978703L, 1e-15);
  EXPECT_NEAR(w.c, 36.869897645844021297L, 1e-15);
  EXPECT_NEAR(uf.x, 6, 1e-15);
  EXPECT_NEAR(uf.y, 12, 1e-15);
  EXPECT_NEAR(ku.c, 2.5, 1e-15);
  EXPECT_NEAR(ki.c, 1, 1e-15);
  EXPECT_NEAR(ku.a, 1.5, 1e-15);
  EXPECT_NEAR(ku.b, 2, 1e-15);
  EXPECT_NEAR(ki.a, 1, 1e-15);
  EXPECT_NEAR(ki.b, 1, 1e-15);
  EXPECT_NEAR(h.a, 2.4, 1e-15);  // 2F/a
  EXPECT_NEAR(sh.a, 2.5, 1e-15);  // median to the hypotenuse
  EXPECT_NEAR(wh.a, std::sqrt(12 * (49 - 25.0L)) / 7, 1e-15);
  TDrei angles;
  TriangleAngles(A, B, C, angles);
  EXPECT_NEAR(angles.a, 90, 1e-15);
  EXPECT_NEAR(TriangleHeight(A, B, C), 4, 1e-15);
  // Sides that form no triangle, and a flat one.
  EXPECT_THROW(SolveTriangle({1, 1, 5}, A, B, C, w, h, sh, wh, ku, ki, uf), CalcFailure);
  EXPECT_THROW(SolveTriangle({2, 1, 1}, A, B, C, w, h, sh, wh, ku, ki, uf), CalcFailure);
}

TEST(GeometryTriangles, Centres) {
  const TVec2 A{0, 0}, B{4, 0}, C{1, 3};
  TVec2 P;
  Orthocentre(A, B, C, P);
  expectPoint(P, 1, 1);
  Circumcentre(A, B, C, P);
  expectPoint(P, 2, 1);
  Centroid(A, B, C, P);
  expectPoint(P, 5.0L / 3, 1);
  Incentre({0, 0}, {3, 0}, {0, 4}, P);
  expectPoint(P, 1, 1);
  EXPECT_THROW(Circumcentre({0, 0}, {1, 1}, {2, 2}, P), CalcFailure);
  EXPECT_THROW(Orthocentre({0, 0}, {1, 0}, {2, 0}, P), CalcFailure);
  TVec2 F;
  AltitudeFoot(C, A, B, F);
  expectPoint(F, 1, 0);
  TDrei m;
  MedianLine(A, B, C, m);
  EXPECT_NEAR(m.a * 2.5L + m.b * 1.5L, m.c, 1e-15);  // through the midpoint of BC
}

// A right angle measured exactly: the orthocentre is the vertex of the right angle.
TEST(GeometryTriangles, OrthocentreOfRightTriangles) {
  struct Case {
    TVec2 A, B, C, H;
  };
  const Case cases[] = {
      {{0, 0}, {3, 0}, {0, 4}, {0, 0}},
      {{3, 0}, {0, 0}, {0, 4}, {0, 0}},
      {{3, 0}, {0, 4}, {0, 0}, {0, 0}},
      {{1, 1}, {4, 5}, {5, -2}, {1, 1}},  // (3, 4)·(4, -3) = 0
  };
  for (const Case& c : cases) {
    TVec2 H{-1, -1};
    Orthocentre(c.A, c.B, c.C, H);
    expectPoint(H, c.H.x, c.H.y);
  }
}

TEST(GeometryAngles, DirectionsAndVertices) {
  struct Case {
    TVec2 v;
    long double angle;
  };
  const Case cases[] = {{{0, 1}, 90}, {{0, -1}, 270}, {{-1, 0}, 180}, {{1, 0}, 0}, {{-1, -1}, 225}, {{1, 1}, 45}};
  for (const Case& c : cases) EXPECT_NEAR(DirectionAngle(c.v), c.angle, 1e-15) << c.v.x << "," << c.v.y;
  EXPECT_THROW(DirectionAngle({0, 0}), CalcFailure);
  EXPECT_NEAR(AngleAtVertex({1, 0}, {0, 0}, {0, 1}), 90, 1e-15);
  EXPECT_NEAR(AngleAtVertex({0, 1}, {0, 0}, {1, 0}), 270, 1e-15);
  EXPECT_NEAR(AngleBetween3({1, 0, 0}, {-1, 1, 0}), 45, 1e-15);
  TVec2 u;
  ScaleToLength2({3, 4}, u, 10);
  expectPoint(u, 6, 8);
  EXPECT_THROW(Unit2({0, 0}, u), CalcFailure);
}

TEST(GeometrySpace, PlanesAndDistances) {
  TVec4 E;
  PlaneNormalForm({0, 0, 1}, {2, 0, 0}, {0, 3, 0}, E);
  EXPECT_EQ(E.x, 0);
  EXPECT_EQ(E.y, 0);
  EXPECT_EQ(E.z, 1);
  EXPECT_EQ(E.t, 1);
  TVec3 u, v;
  PlaneNormalFormEx({1, 0, 0}, {0, 2, 0}, {0, 0, 3}, u, v, E);
  EXPECT_NEAR(E.x * 1 + E.y * 0 + E.z * 0, E.t, 1e-12);
  EXPECT_NEAR(E.x * 0 + E.y * 2 + E.z * 0, E.t, 1e-12);
  EXPECT_NEAR(E.x * 0 + E.y * 0 + E.z * 3, E.t, 1e-12);
  EXPECT_NEAR(DistPointPlane({0, 0, 5}, {0, 0, 2, 2}), 4, 1e-18);
  EXPECT_NEAR(DistPointPlane({0, 0, -5}, {0, 0, 2, 2}), -6, 1e-18);
  long double num, nn;
  DistPointPlaneEx({0, 0, 5}, {0, 0, 2, 2}, num, nn);
  EXPECT_EQ(num, 8);
  EXPECT_EQ(nn, 4);
  EXPECT_THROW(DistPointPlane({1, 2, 3}, {0, 0, 0, 1}), CalcFailure);
  EXPECT_NEAR(DistLineOrigin3({1, 1, 0}, {0, 0, 1}), std::sqrt(2.0L), 1e-18);
  long double d2;
  EXPECT_NEAR(LineOriginFoot3({0, 3, 4}, {1, 0, 0}, d2), 5, 1e-18);
  EXPECT_NEAR(d2, 25, 1e-17);
  EXPECT_NEAR(DistPointLine3({0, 0, 0}, {1, 0, 0}, {5, 3, 4}), 5, 1e-18);
  EXPECT_THROW(DistPointLine3({0, 0, 0}, {0, 0, 0}, {5, 3, 4}), CalcFailure);
  EXPECT_EQ(DistSqr3({1, 2, 3}, {2, 4, 5}), 9);
  EXPECT_EQ(Dist3({1, 2, 3}, {2, 4, 5}), 3);
}

TEST(GeometrySpace, LineLineDistance) {
  struct Case {
    TVec3 p, u, q, v;
    bool parallel;
    long double dist;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, false, 1},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, true, 1},
      // Parallel directions with decimal parts.
      {{0, 0, 0}, {1, 1, 3}, {1, 0, 0}, {0.3L, 0.3L, 0.9L}, true, std::sqrt(10.0L / 11)},
      {{0, 0, 0}, {0.1L, 0.7L, 0}, {0, 0, 2}, {-0.3L, -2.1L, 0}, true, 2},
      {{1, 2, 3}, {1, 1, 0}, {0, 0, 0}, {1, -1, 0}, false, 3},
  };
  for (const Case& c : cases) {
    TVec3 F1, F2;
    long double s, t, dist, dist2;
    bool parallel = !c.parallel;
    LineLineDist3(c.p, c.u, c.q, c.v, F1, F2, s, t, dist, dist2, parallel);
    EXPECT_EQ(parallel, c.parallel) << c.dist;
    EXPECT_NEAR(dist, c.dist, 1e-15) << c.dist;
    EXPECT_NEAR(dist2, c.dist * c.dist, 1e-15) << c.dist;
    EXPECT_NEAR(Dist3(F1, F2), dist, 1e-15);
  }
  TVec3 F1, F2;
  long double s, t, dist, dist2;
  bool parallel = false;
  EXPECT_THROW(LineLineDist3({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, F1, F2, s, t, dist, dist2, parallel),
               CalcFailure);
  EXPECT_TRUE(parallel);  // set before the failure
}

// ---- far from the origin and nearly flat, against exact oracles ----

namespace {

using Big100 = boost::multiprecision::cpp_bin_float_100;

// The exact value of an extended real.
Rational Exact(long double x) { return ExactOf(x); }

// q in 100 digits (through the digits of its numerator and denominator,
// which keeps the compiler's view of the conversion simple).
Big100 InBig(const Rational& q) { return Big100(numerator(q).str()) / Big100(denominator(q).str()); }

// The extended real nearest to q, through 100 digits.
long double Nearest(const Rational& q) { return InBig(q).convert_to<long double>(); }

// Relative distance of x from the exact value q.
long double Off(long double x, const Big100& q) { return q == 0 ? std::fabs(x) : (abs(Big100(x) - q) / abs(q)).convert_to<long double>(); }

}  // namespace

// Cross products and polygon areas computed exactly, however far from the
// origin: the oracle is the rational value of the same extended reals.
TEST(GeometryFarAndFlat, CrossProductsAndAreas) {
  const long double o = 10000000.3L, p = 10000001.3L;
  const TVec2 square[4] = {{o, o}, {p, o}, {p, p}, {o, p}};
  Extended area;
  TVec2 fs;
  bool has = false;
  PolygonAreaCentroid(square, 4, area, fs, has);
  const Rational side = Exact(p) - Exact(o);
  EXPECT_EQ(area, Nearest(side * side));
  ASSERT_TRUE(has);
  EXPECT_EQ(fs.x, Nearest((Exact(o) + Exact(p)) / 2));
  EXPECT_EQ(fs.y, fs.x);
  TVec2 U;
  Circumcentre(square[0], square[1], square[2], U);
  EXPECT_EQ(U.x, fs.x);
  EXPECT_EQ(U.y, fs.y);
  // A triangle 10^8 from the origin, 10^-6 of a degree short of flat.
  const TVec2 A{1e8L, 1e8L}, B{1e8L + 2, 1e8L}, C{1e8L + 1, 1e8L + 0.0000000087266462599716L};
  const Rational cross = (Exact(B.x) - Exact(A.x)) * (Exact(C.y) - Exact(A.y)) -
                         (Exact(B.y) - Exact(A.y)) * (Exact(C.x) - Exact(A.x));
  EXPECT_EQ(Cross2(A, B, C), Nearest(cross));
  EXPECT_FALSE(PointsCollinear(A, B, C));
  TriangleMeasures t;
  MeasureTriangle(A, B, C, t);
  EXPECT_EQ(t.area, Nearest(cross / 2));
  // R = a·b·c / (4·area) with a = b = |AC|, c = 2.
  const Big100 ac2 = InBig(Exact(C.x) - Exact(A.x)) * InBig(Exact(C.x) - Exact(A.x)) +
                  InBig(Exact(C.y) - Exact(A.y)) * InBig(Exact(C.y) - Exact(A.y));
  EXPECT_LE(Off(t.circumradius, ac2 * 2 / (2 * InBig(cross))), 1e-18L);
  EXPECT_LE(Off(t.angles.c, 180 - Big100(t.angles.a) - Big100(t.angles.b)), 1e-18L);
  EXPECT_LE(Off(t.angles.a, atan(InBig(cross) / 2 / Big100(1)) * 180 / boost::math::constants::pi<Big100>() ), 1e-17L);
  // Typed decimals on one line stay collinear; a bow-tie has no centroid.
  EXPECT_TRUE(PointsCollinear({0.1L, 0.1L}, {0.2L, 0.2L}, {0.3L, 0.3L}));
  const TVec2 bow[4] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  PolygonAreaCentroid(bow, 4, area, fs, has);
  EXPECT_EQ(area, 0);
  EXPECT_FALSE(has);
}

// Triangles from three of their parts: nearly straight angles, flat sides
// typed as decimals, both triangles of the ambiguous case at any size.
TEST(GeometryFarAndFlat, TrianglesFromParts) {
  TriangleMeasures first, second;
  int count = 0;
  // a = b = 1, γ = 180° − 10^-6°: R = 1 / (2·sin(½·10^-6°)).
  SolveTriangleFromParts({1, 1, 0}, {0, 0, 179.999999L}, {1, 1}, first, second, count);
  EXPECT_EQ(count, 1);
  const Big100 half = (180 - InBig(Exact(179.999999L))) / 2 * boost::math::constants::pi<Big100>() / 180;
  EXPECT_LE(Off(first.circumradius, 1 / (2 * sin(half))), 1e-17L);
  EXPECT_LE(Off(first.sides.c, 2 * cos(half)), 1e-18L);
  EXPECT_LE(Off(first.area, sin(2 * half) / 2), 1e-17L);
  // Just short of 180° is still a triangle.
  SolveTriangleFromParts({1, 1, 0}, {0, 0, 179.999999999999L}, {1, 1}, first, second, count);
  EXPECT_GT(first.area, 0);
  struct Refused {
    TDrei s, w;
  };
  const Refused refused[] = {
      {{1, 2, 3}, {}},             // flat
      {{0.1L, 0.2L, 0.3L}, {}},    // flat as typed, whatever reading rounded
      {{1, 2, 5}, {}},
      {{1, 0, 0}, {90, 90, 0}},    // no third angle
      {{3, 5, 0}, {150, 0, 0}},    // the obtuse angle opposite the shorter side
      {{3, 5, 0}, {40, 0, 0}},     // a shorter than the altitude 5·sin 40°
  };
  for (const Refused& r : refused)
    EXPECT_THROW(SolveTriangleFromParts(r.s, r.w, {1, 1}, first, second, count), CalcFailure) << double(r.s.a);
  // The ambiguous case at every size: c = e·cos φ ± √(f² − e²·sin² φ).
  for (long double scale : {1.0L, 0.001L, 1e12L}) {
    SolveTriangleFromParts({4 * scale, 5 * scale, 0}, {40, 0, 0}, {1, 1}, first, second, count);
    ASSERT_EQ(count, 2) << double(scale);
    const Big100 phi = Big100(40) * boost::math::constants::pi<Big100>() / 180, g = 5 * cos(phi),
              o = sqrt(Big100(16) - 25 * sin(phi) * sin(phi));
    EXPECT_LE(Off(first.sides.c / scale, g + o), 1e-17L);
    EXPECT_LE(Off(second.sides.c / scale, g - o), 1e-17L);
  }
  // f as long as the altitude: one right triangle.
  SolveTriangleFromParts({1, 2, 0}, {30, 0, 0}, {1, 1}, first, second, count);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(first.angles.b, 90, 1e-15);
}

// Verdicts that rounding must not decide: circles and lines typed as
// touching touch, lines typed as one are one.
TEST(GeometryFarAndFlat, TouchingAndIdenticalAsTyped) {
  TVec2 S1{7, 7}, S2{7, 7};
  Extended D = -1;
  IntersectLineCircle({0.1L, 0.2L}, S1, S2, 0.3L, 0, 1, 0.5L, D);
  EXPECT_EQ(D, 0);
  EXPECT_NEAR(S1.y, 0.5L, 1e-18);
  // Far from the origin the chord keeps its digits.
  IntersectLineCircle({1e8L, 1e8L}, S1, S2, 1, 1, 0, 1e8L + 0.6L, D);
  EXPECT_LE(Off(S1.y - 1e8L, sqrt(Big100(1) - InBig(Exact(1e8L + 0.6L) - Exact(1e8L)) * InBig(Exact(1e8L + 0.6L) - Exact(1e8L)))), 1e-9L);
  int sign = 5;
  TDrei line;
  IntersectCircles2({0, 0}, 0.1L, {0.3L, 0}, 0.2L, S1, S2, sign, line);
  EXPECT_EQ(sign, 0);
  EXPECT_NEAR(S1.x, 0.1L, 1e-18);
  IntersectCircles2({1e8L, 1e8L}, 1, {1e8L + 2, 1e8L}, 1, S1, S2, sign, line);
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(S1.x, 1e8L + 1);
  EXPECT_EQ(S1.y, 1e8L);
  IntersectCircles2({1e8L, 1e8L}, 5, {1e8L + 6, 1e8L}, 5, S1, S2, sign, line);
  EXPECT_EQ(sign, 1);
  EXPECT_EQ(S1.x, 1e8L + 3);
  EXPECT_EQ(std::fabs(S1.y - 1e8L), 4);
  TVec2 S{9, 9};
  int status = 5;
  Extended angle = 0, distance = 0;
  IntersectTwoLines2({1, 1, 0.1L}, {3, 3, 0.3L}, S, status, angle, distance);
  EXPECT_EQ(status, -1);
  IntersectTwoLines2({1, 1, 1}, {1, 1, 3}, S, status, angle, distance);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(distance, std::sqrt(2.0L), 1e-18);
  // A tiny angle between two lines keeps its digits (the arccos of a value
  // next to 1 kept half of them).
  IntersectTwoLines2({1e-9L, 1, 0}, {0, 1, 0}, S, status, angle, distance);
  EXPECT_EQ(status, 1);
  EXPECT_LE(Off(angle, atan(Big100("1e-9")) * 180 / boost::math::constants::pi<Big100>()), 1e-17L);
}

// Space: the sphere through four points far from the origin, touching
// spheres typed as decimals, the angle between nearly parallel directions.
TEST(GeometryFarAndFlat, SpaceFarFromTheOrigin) {
  TVec3 M;
  Extended r = 0;
  const long double o = 1e8L;
  ASSERT_TRUE(SphereThrough4({o + 1, o, o}, {o - 1, o, o}, {o, o + 1, o}, {o, o, o + 1}, M, r));
  EXPECT_EQ(M.x, o);
  EXPECT_EQ(M.y, o);
  EXPECT_EQ(M.z, o);
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(SphereThrough4({0.1L, 0.1L, 0}, {0.2L, 0.3L, 0}, {0.3L, 0.1L, 0}, {0.7L, 0.9L, 0}, M, r));
  TVec3 centre;
  Extended radius = -1;
  TVec4 plane;
  ASSERT_TRUE(IntersectSpheres3({0, 0, 0}, 0.1L, {0.3L, 0, 0}, 0.2L, centre, radius, plane));
  EXPECT_EQ(radius, 0);
  EXPECT_NEAR(centre.x, 0.1L, 1e-18);
  ASSERT_TRUE(IntersectPlaneSphere3({0, 0, 1, 0.3L}, {0, 0, 0.1L}, 0.2L, centre, radius));
  EXPECT_EQ(radius, 0);
  TVec3 S1, S2;
  int sign = 5;
  ASSERT_TRUE(IntersectLineSphere3({o, o, o + 1}, {1, 0, 0}, {o, o, o}, 1, S1, S2, sign));
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(S1.x, o);
  EXPECT_LE(Off(AngleBetween3({1, 1e-9L, 0}, {1, 0, 0}), atan(Big100("1e-9")) * 180 / boost::math::constants::pi<Big100>()),
            1e-17L);
  EXPECT_TRUE(PointsCollinear3({0.1L, 0.2L, 0.3L}, {0.2L, 0.4L, 0.6L}, {0.3L, 0.6L, 0.9L}));
  EXPECT_LE(Off(DistLineOrigin3({o, o, 1}, {1, 1, 0}), Big100(1)), 1e-18L);
}
