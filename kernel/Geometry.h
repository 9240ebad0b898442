#pragma once
// Points, vectors, lines and planes of the plane and of space. Angles are in
// degrees whatever the angle mode. A plane line is the TDrei a·x + b·y = c; a
// plane of space the TVec4 x·X + y·Y + z·Z = t; a 3D line a point and a
// direction. Degenerate input (a zero vector or direction, collinear points,
// sides that form no triangle) throws CalcFailure(msg::DivisionByZero) where a
// result would need a division by zero or the root of a negative number.
// Whatever cancels (points far from the origin, nearly flat triangles) is
// computed relative to the figure's own points in 50-digit arithmetic and
// rounded once.
#include "kernel/Types.h"

namespace zw {

// ---- vector basics ----
void Add2(const TVec2& a, const TVec2& b, TVec2& r);
void Sub2(const TVec2& a, const TVec2& b, TVec2& r);
void Sub3(const TVec3& a, const TVec3& b, TVec3& r);
Extended Dot2(const TVec2& a, const TVec2& b);
Extended Dot3(const TVec3& a, const TVec3& b);
Extended Length2(const TVec2& v);
void Unit2(const TVec2& v, TVec2& r);
void ScaleToLength2(const TVec2& v, TVec2& r, Extended len);
Extended Dist2(const TVec2& P, const TVec2& Q);
Extended VertexDist(const TVec2& P, const TVec2& Q);
Extended Dist3(const TVec3& P, const TVec3& Q);
Extended DistSqr3(const TVec3& P, const TVec3& Q);
void Midpoint2(const TVec2& P, const TVec2& Q, TVec2& M);
void Centroid(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& S);
// (w.x·P1 + w.y·P2 + w.z·P3) / (w.x + w.y + w.z)
void BarycentricPoint(const TVec3& w, const TVec2& P1, const TVec2& P2, const TVec2& P3, TVec2& R);
void PlaneNormal(const TVec4& E, TVec3& n);

// ---- plane lines ----
void LineThrough2(const TVec2& P, const TVec2& Q, TDrei& g);
// Through P parallel to g.
void LineThroughPointNormal(const TVec2& P, const TDrei& g, TDrei& h);
// Through P perpendicular to g.
void TangentLineRecord(const TVec2& P, const TDrei& g, TDrei& h);
void LineDirection(const TDrei& g, TVec2& d);
// Through P perpendicular to QR.
void PerpLineThroughPoint(const TVec2& P, const TVec2& Q, const TVec2& R, TDrei& g);
void PerpBisector(const TVec2& P, const TVec2& Q, TDrei& g);
// Parallel or equal lines leave S unchanged (callers test for that case).
void LineIntersection(const TDrei& g, const TDrei& h, TVec2& S);
void IntersectLines2(const TDrei& g, const TDrei& h, TVec2& S);
// Line a·x + b·y = c with the circle about M of radius r, computed relative
// to M. D is the square of half the chord (negative: no common point, S1 and
// S2 unchanged); a line whose distance from M is r within what reading the
// numbers may have rounded touches (D = 0, S1 = S2). Two points: S1 the one
// with the larger x (larger y for a vertical line).
void IntersectLineCircle(const TVec2& M, TVec2& S1, TVec2& S2, Extended r, Extended a, Extended b,
                         Extended c, Extended& D);
// Lines g and h: status 1 one common point S, 0 parallel, −1 identical
// (directions, and for identical lines the equations, proportional within
// what reading the coefficients may have rounded); `angle` between them, 0°
// to 90°; `distance` the distance of h from g (for parallel lines). S is
// left unchanged without one common point.
void IntersectTwoLines2(const TDrei& g, const TDrei& h, TVec2& S, int& status, Extended& angle,
                        Extended& distance);
// Two circles, computed relative to M1. sign −1: no common point (equal
// centres included); 0: they touch, S1 = S2 the point of contact and `line`
// the common tangent there (normal M1 − S1); 1: two points, S1 the one with
// the larger x (the larger y when the centres lie on one horizontal line),
// and `line` the line through them (a = S1.y − S2.y, b = S2.x − S1.x).
// Circles whose distance of centres is the sum or difference of the radii
// within what reading the numbers may have rounded touch.
void IntersectCircles2(const TVec2& M1, Extended r1, const TVec2& M2, Extended r2, TVec2& S1, TVec2& S2, int& sign,
                       TDrei& line);

// ---- exact predicates ----
// What reading a typed coordinate or length may have rounded, relative to
// it: a few units in the last place of an extended real. Shapes that lie
// within this of a degenerate one (collinear points, touching circles) are
// taken as degenerate, so that such a verdict never depends on how a typed
// decimal was rounded.
inline constexpr Extended ReadingNoise = 0x1p-62L;
// (B − A) × (C − A) from the coordinates in 50-digit arithmetic (which holds
// the differences and products whole), rounded once.
Extended Cross2(const TVec2& A, const TVec2& B, const TVec2& C);
// (B − A) · (C − A), computed the same way.
Extended DotAt2(const TVec2& A, const TVec2& B, const TVec2& C);
// How far Cross2(A, B, C) may move when every coordinate moves by
// ReadingNoise of itself.
Extended CrossNoise2(const TVec2& A, const TVec2& B, const TVec2& C);
// The sign of |PQ| − r: −1, 1, or 0 where they agree within what reading
// the coordinates and the radii may have rounded; `radii` is the sum of the
// radii r is made of (r itself for one radius).
int CompareDistance(const TVec2& P, const TVec2& Q, Extended r, Extended radii);
// Three points that span no triangle: their cross product is within
// CrossNoise2 of 0 (two coinciding points included).
bool PointsCollinear(const TVec2& A, const TVec2& B, const TVec2& C);
// The signed shoelace area of the polygon (positive counter-clockwise) and,
// when it is not 0, the area centroid; both relative to the first corner in
// 50-digit arithmetic and rounded once. An area within what reading the
// corners may have rounded is 0, without a centroid.
void PolygonAreaCentroid(const TVec2* p, int n, Extended& area, TVec2& centroid, bool& hasCentroid);
// The mean of the corners, rounded once.
TVec2 CornerCentroid(const TVec2* p, int n);

// ---- triangles (sides a = |BC|, b = |CA|, c = |AB|) ----
// Everything the triangle topics show of one triangle. Each value is
// computed relative to the triangle's own vertices in 50-digit arithmetic
// and rounded once, so a triangle far from the origin or nearly flat keeps
// its digits.
struct TriangleMeasures {
  TVec2 A, B, C;                       // the vertices
  TDrei sides, angles;                 // angles α, β, γ in degrees
  TDrei heights, medians, bisectors;   // onto a, b, c; from A, B, C
  Extended area = 0, perimeter = 0;
  Extended circumradius = 0, inradius = 0;
  TVec2 circumcentre, incentre, centroid, orthocentre;
  TVec2 excentres[3];                  // opposite A, B, C
  TDrei exradii;
  TVec2 ninePointCentre;
  Extended ninePointRadius = 0;
  TVec2 midpoints[3];                  // of AB, BC, CA
  TVec2 feet[3];                       // of the altitudes from A, B, C
};
// The triangle with these vertices. CalcFailure(msg::DivisionByZero) when
// they span no triangle (PointsCollinear).
void MeasureTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TriangleMeasures& t);
// A triangle from three of its sides (a, b, c) and angles (α, β, γ in
// degrees), with at least one side; 0 marks a quantity not given. The
// triangle is placed with A at `origin`, B on the parallel to the x-axis
// through it and C above. Two sides with an angle opposite the shorter one
// can give two triangles: `count` is 1 or 2 and `second` the other one.
// Throws CalcFailure(msg::NoSolution) when no triangle has these values
// (sides that break the triangle inequality, angles of 180° or more in
// sum). Degenerate values within ReadingNoise count as degenerate.
// Whether three angles (degrees) add up to 180° within what reading them may
// have rounded.
bool AnglesFillHalfTurn(const TDrei& angles);
void SolveTriangleFromParts(const TDrei& sides, const TDrei& angles, const TVec2& origin,
                            TriangleMeasures& first, TriangleMeasures& second, int& count);

void TriangleSides(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& s);
void TriangleAngles(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& w);
// The sides must belong to the vertices (they are only checked to form a
// triangle; everything comes from the vertices). Outputs: angles (α, β, γ), heights,
// medians, bisectors, circumcircle and incircle (centre x, centre y, radius),
// areaPerimeter (area, perimeter).
void SolveTriangle(const TDrei& sides, const TVec2& A, const TVec2& B, const TVec2& C,
                   TDrei& angles, TDrei& heights, TDrei& medians, TDrei& bisectors,
                   TDrei& circumcircle, TDrei& incircle, TVec2& areaPerimeter);
// The height onto side AB.
Extended TriangleHeight(const TVec2& A, const TVec2& B, const TVec2& C);
void MedianLine(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& g);
// The bisector of the angle at B.
void AngleBisector(const TVec2& A, const TVec2& B, const TVec2& C, TDrei& g);
// Foot of the perpendicular from P onto the line QR.
void AltitudeFoot(const TVec2& P, const TVec2& Q, const TVec2& R, TVec2& F);
void Circumcentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& U);
void Incentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& I);
// For a right triangle the vertex of the right angle.
void Orthocentre(const TVec2& A, const TVec2& B, const TVec2& C, TVec2& H);
// Direction of v in degrees, 0 ≤ angle < 360.
Extended DirectionAngle(const TVec2& v);
// The angle at Q turning counter-clockwise from ray QP to ray QR, 0 to 360;
// exactly 0 or 180 when P, Q, R are collinear (PointsCollinear).
Extended AngleAtVertex(const TVec2& P, const TVec2& Q, const TVec2& R);

// ---- space ----
// Three points on one line within what reading may have rounded.
bool PointsCollinear3(const TVec3& A, const TVec3& B, const TVec3& C);
// CompareDistance in space.
int CompareDistance3(const TVec3& P, const TVec3& Q, Extended r, Extended radii);
// The sphere through four points, relative to A: centre and radius; false
// when the points lie in one plane (within what reading may have rounded).
bool SphereThrough4(const TVec3& A, const TVec3& B, const TVec3& C, const TVec3& D, TVec3& M, Extended& r);
// The circle in which two spheres meet: its centre and radius (0 where they
// touch, within what reading may have rounded) and its plane, normal M2 − M1
// made small and whole. False when they do not meet or share their centre.
bool IntersectSpheres3(const TVec3& M1, Extended r1, const TVec3& M2, Extended r2, TVec3& centre, Extended& radius,
                       TVec4& plane);
// The circle in which the plane E meets the sphere about M: centre and
// radius (0 where it touches); false when they do not meet. A plane without
// a normal throws CalcFailure(msg::InvalidInput).
bool IntersectPlaneSphere3(const TVec4& E, const TVec3& M, Extended r, TVec3& centre, Extended& radius);
// The line P + t·U and the sphere about M: sign −1 (no point, false), 0
// (touching, S1 = S2), 1 (two points, S1 the one at the smaller t). A zero
// direction throws CalcFailure(msg::DivisionByZero).
bool IntersectLineSphere3(const TVec3& P, const TVec3& U, const TVec3& M, Extended r, TVec3& S1, TVec3& S2,
                          int& sign);
// Normal u × v made small and whole, through P.
void PlaneNormalForm(const TVec3& P, const TVec3& u, const TVec3& v, TVec4& E);
void PlaneNormalFormEx(const TVec3& A, const TVec3& B, const TVec3& C, TVec3& u, TVec3& v,
                       TVec4& E);
// The acute angle between two directions, 0 to 90 (atan2 of |a × b| and |a·b|).
Extended AngleBetween3(const TVec3& a, const TVec3& b);
Extended DistLineOrigin3(const TVec3& p, const TVec3& u);
Extended LineOriginFoot3(const TVec3& p, const TVec3& u, Extended& d2);
Extended DistPointLine3(const TVec3& p, const TVec3& u, const TVec3& A);
// Signed distance (P·n - E.t)/|n|. A numerator within the rounding error of
// its terms (P on E, with decimal coordinates) is exactly 0.
Extended DistPointPlane(const TVec3& P, const TVec4& E);
Extended DistPointPlaneEx(const TVec3& P, const TVec4& E, Extended& num, Extended& nn);
// Lines p + s·u and q + t·v: feet F1, F2 of the common perpendicular (for
// parallel lines s = 0), the distance and its square. parallel is set before
// anything can fail.
void LineLineDist3(const TVec3& p, const TVec3& u, const TVec3& q, const TVec3& v, TVec3& F1,
                   TVec3& F2, Extended& s, Extended& t, Extended& dist, Extended& dist2,
                   bool& parallel);

}  // namespace zw
