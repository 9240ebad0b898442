#pragma once
// The geometry of Geometry.h from the numbers as typed. A decimal or a
// fraction a user types is an exact rational (ExactNumber.h): a figure whose
// numbers were all typed exactly is decided exactly (touching, parallel,
// collinear, meeting, lying in a plane), whatever digits separate it from
// the degenerate case, and its results are computed in 50 digits from the
// exact values and rounded once. A figure with a number that has no exact
// value (a term with π or √) is taken at the exact values of the floats it
// was read as, and a shape within what reading may have rounded of a
// degenerate one counts as degenerate (ReadingNoise), as Geometry.h decides.
//
// The functions of Geometry.h that take extended reals are these with each
// number's float value and Exactness::Rounded.
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"

namespace zw {

struct QVec2 {
  Rational x, y;
};
struct QVec3 {
  Rational x, y, z;
};
// The line a·x + b·y = c of the plane.
struct QLine2 {
  Rational a, b, c;
};
// The plane x·X + y·Y + z·Z = t.
struct QPlane {
  Rational x, y, z, t;
};

// Whether a figure's numbers are exactly what was typed (every degenerate
// case decided exactly), or the exact values of the floats some were read
// as (decided within ReadingNoise).
enum class Exactness { Exact, Rounded };

// The numbers of a figure as a computation takes them, in the order its
// topic lists them: the exact values typed when every one of them was typed
// exactly (Exactness::Exact), else the exact values of their floats.
struct FigureValues {
  Exactness typed = Exactness::Rounded;
  std::vector<Rational> q;
  const Rational& operator[](std::size_t i) const { return q[i]; }
  QVec2 vec2(std::size_t i) const { return {q[i], q[i + 1]}; }
  QVec3 vec3(std::size_t i) const { return {q[i], q[i + 1], q[i + 2]}; }
};
// From the numbers as typed when there are as many as floats, else from
// the floats alone (a caller that knows only floats). Typed numbers whose
// common denominator passes ExactFigureBits are taken as floats too: the
// exact path stays within about 60 ms there (one figure of numbers sharing
// a denominator of 4,000 bits), where a dozen such numbers with
// denominators of their own would take seconds.
inline constexpr unsigned ExactFigureBits = 4096;
FigureValues FigureValuesOf(const std::vector<TypedNumber>& typed, std::initializer_list<Extended> floats);
FigureValues FigureValuesOf(const std::vector<TypedNumber>& typed, const std::vector<Extended>& floats);

// The place of the last digit of a typed decimal (1 for a whole number,
// 0.01 for 2,75), 0 for 0 and for a value with no finite decimal (1/3).
Extended TypedUnit(const Rational& q);
// The place value i of a figure was typed to, over `length` (the length of
// the normal whose constant it is, 1 for a coordinate): how finely the
// figure was given there. 0 for a figure of floats, which tells nothing.
Extended TypedPlace(const FigureValues& values, std::size_t i, Extended length = 1);

// ---- computed points with their bound ----
// A point a road computed: a value of its coordinates (exact where the
// point is rational, else the 50 digits the road computed), and how far
// each true coordinate may lie from it (0 where `at` is the point).
struct BoundedVec2 {
  QVec2 at;
  Extended radius = 0;
};
struct BoundedVec3 {
  QVec3 at;
  Extended radius = 0;
};
// A coordinate with the digits the figure's scale takes for it, of which
// only those its radius leaves certain: far from the origin, next to a tie
// of its last digit, a digit that the value's bound does not decide is not
// shown. A coordinate whose bound holds 0 within the figure's resolution
// is 0.
std::u16string FormatReal(const FigureScale& scale, const Rational& x, Extended radius);
std::u16string FormatBoundedPoint2(const FigureScale& scale, const std::u16string& name, const BoundedVec2& p);
std::u16string FormatBoundedPoint3(const FigureScale& scale, const std::u16string& name, const BoundedVec3& p);

QVec2 ExactOf(const TVec2& p);
QVec3 ExactOf(const TVec3& p);
TVec2 NearestExtended(const QVec2& p);
TVec3 NearestExtended(const QVec3& p);

// The equations of a figure's lines and planes (FormatLineEquation and
// FormatPlaneEquation of FormatGeometry.h) from their exact coefficients,
// or coefficients good to far more digits than are shown: whole where they
// are whole exactly.
std::u16string FormatLineEquation(const FigureScale& scale, const QLine2& g);
std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, const QLine2& g);
std::u16string FormatPlaneEquation(const FigureScale& scale, const QPlane& e);

// ---- numbers as given, repeated in a memo ----
// (Constructed from typed numbers only: a point written {1, 2} stays a TVec2.)
struct GivenVec2 {
  GivenVec2(TypedNumber x_, TypedNumber y_) : x(std::move(x_)), y(std::move(y_)) {}
  TypedNumber x, y;
};
struct GivenVec3 {
  GivenVec3(TypedNumber x_, TypedNumber y_, TypedNumber z_) : x(std::move(x_)), y(std::move(y_)), z(std::move(z_)) {}
  TypedNumber x, y, z;
};
// The numbers of a figure as given, in the order its topic lists them:
// `typed` where it holds as many numbers as `floats`, else the floats (a
// caller that knows only floats), for the echoes of the memo.
struct GivenValues {
  std::vector<TypedNumber> n;
  const TypedNumber& operator[](std::size_t i) const { return n[i]; }
  GivenVec2 vec2(std::size_t i) const { return {n[i], n[i + 1]}; }
  GivenVec3 vec3(std::size_t i) const { return {n[i], n[i + 1], n[i + 2]}; }
};
GivenValues GivenValuesOf(const std::vector<TypedNumber>& typed, std::initializer_list<Extended> floats);
// The same of a float alone.
TypedNumber GivenValue(Extended x);
GivenVec2 GivenValue(const TVec2& p);
GivenVec3 GivenValue(const TVec3& p);

// A typed number repeated in a memo states the value typed, every digit of
// it: FormatReal(digits, r) where that is r, else the whole decimal
// (FormatDecimalExactly: 1000000000000,000001), else the fraction (1/3);
// only beyond 60 characters 18 digits. A number typed as a term with no
// rational value (π, √2/3, sin(1)·10^300) shows the digits its term proves,
// enclosed again at as many bits as they take: at most 18 significant ones
// in FormatGeneral's layout ("0,471404520791031683"), "0" where its value
// is 0 beyond every number shown (sin(π)), the rational where the term is
// one (√4: "2"); where no enclosure within a reading's budget proves a
// digit, the term as typed. A value the program computed (no term), as
// FormatRealEcho of its float.
std::u16string FormatRealEcho(int digits, const Rational& r);
std::u16string FormatRealEcho(int digits, const TypedNumber& t);
// The square of a typed value repeated alike (a sphere's r² from its typed
// radius): exactly where r is exact, from the term (r)^2 where r is a term.
std::u16string FormatSquareEcho(int digits, const TypedNumber& t);
std::u16string FormatPoint2Echo(const std::u16string& name, const GivenVec2& p, int width);
std::u16string FormatPoint3Echo(const std::u16string& name, const GivenVec3& p, int width);
// A typed line or plane repeated: its normal form (NormalizeCoefs3: whole
// numbers without a common divisor, the signs arranged) where that is whole
// numbers below 10^digits (a plane's constant then of at most eight
// digits), computed exactly where every number was typed exactly; else the
// coefficients as typed. Either states the line or plane typed.
std::u16string FormatLineEquationEcho(const TypedNumber& a, const TypedNumber& b, const TypedNumber& c,
                                      int digits = 8);
std::u16string FormatPlaneEquationEcho(const TypedNumber& x, const TypedNumber& y, const TypedNumber& z,
                                       const TypedNumber& t);
// A typed vector as a column, its numbers as typed (12 digits where that
// states them).
void FormatColumnVectorEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, const GivenVec3& v);
ColumnVectorPieces FormatColumnVectorPieces(const GivenVec3& v);
// A typed direction as a column: its normal form (NormalizeCoefs3) where
// every number was typed exactly and that form is whole numbers below
// 10^12, else the numbers as typed; a direction with a number that has no
// exact value in the normal form of its floats.
void FormatDirectionEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, const GivenVec3& u);

// ---- plane ----
// The sign of |PQ| − r (exactly, or 0 within reading noise; `radii` as in
// CompareDistance).
int CompareDistance(const QVec2& P, const QVec2& Q, const Rational& r, const Rational& radii, Exactness typed);
bool PointsCollinear(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed);
// As IntersectLineCircle: D the square of half the chord.
void IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, TVec2& S1, TVec2& S2,
                         Extended& D);
// The same points to 50 digits (exactly where the half chord is rational),
// for what is built on them: a tangent at a point of a circle far from the
// origin keeps the digits of its direction. Whether they meet.
bool IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, QVec2& S1, QVec2& S2,
                         Extended& D);
// The same with the bound of those 50 digits: each coordinate of S1 and S2
// within `radius` of the true point's.
bool IntersectLineCircle(const QVec2& M, const Rational& r, const QLine2& g, Exactness typed, BoundedVec2& S1,
                         BoundedVec2& S2, Extended& D);
// P + length·d/|d| (d ≠ 0), to 50 digits.
QVec2 PointAlong(const QVec2& P, const QVec2& d, const Rational& length);
// How far each coordinate of a point computed to 50 digits (PointAlong, a
// point from IntersectLineCircle moved by exact steps) may lie from the
// true one, for a computation that adds magnitudes up to `size`.
Extended FiftyDigitBound(const Rational& size);
// The line through P with the normal n (≠ 0) as extended reals: the normal
// rounded once, and the constant from that normal through P, so that the
// line passes through P.
TDrei LineWithNormal(const QVec2& n, const QVec2& P);
// The lines of a triangle from exact points (as Geometry.h builds them from
// extended reals): exact. The angle bisector at B (its points equidistant
// from BA and BC) has an irrational direction: rounded once.
QLine2 LineThrough2(const QVec2& P, const QVec2& Q);
QLine2 PerpLineThroughPoint(const QVec2& P, const QVec2& Q, const QVec2& R);
QLine2 PerpBisector(const QVec2& P, const QVec2& Q);
QLine2 MedianLine(const QVec2& A, const QVec2& B, const QVec2& C);
TDrei AngleBisector(const QVec2& A, const QVec2& B, const QVec2& C);
TDrei NearestExtended(const QLine2& g);
// As IntersectTwoLines2.
void IntersectTwoLines2(const QLine2& g, const QLine2& h, Exactness typed, TVec2& S, int& status, Extended& angle,
                        Extended& distance);
// As IntersectCircles2.
void IntersectCircles2(const QVec2& M1, const Rational& r1, const QVec2& M2, const Rational& r2, Exactness typed,
                       TVec2& S1, TVec2& S2, int& sign, TDrei& line);
// The same with the points to 50 digits and their bound.
void IntersectCircles2(const QVec2& M1, const Rational& r1, const QVec2& M2, const Rational& r2, Exactness typed,
                       BoundedVec2& S1, BoundedVec2& S2, int& sign, TDrei& line);
// As MeasureTriangle: CalcFailure(msg::DivisionByZero) for collinear points.
void MeasureTriangle(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed, TriangleMeasures& t);
// As AnglesFillHalfTurn and SolveTriangleFromParts (0 marks a quantity not
// given).
bool AnglesFillHalfTurn(const Rational& alpha, const Rational& beta, const Rational& gamma, Exactness typed);
void SolveTriangleFromParts(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                            const TVec2& origin, TriangleMeasures& first, TriangleMeasures& second, int& count);

// ---- polygons (corners p[0] … p[n − 1], the side p[n − 1] p[0] last) ----
// As PolygonAreaCentroid: an area 0 exactly as typed, or within what
// reading may have rounded, has no centroid.
void PolygonAreaCentroid(const std::vector<QVec2>& p, Exactness typed, Extended& area, TVec2& centroid,
                         bool& hasCentroid);
TVec2 CornerCentroid(const std::vector<QVec2>& p);
// As AngleAtVertex: 0° or 180° where P, Q and R lie on a line exactly as
// typed (or within what reading may have rounded).
Extended AngleAtVertex(const QVec2& P, const QVec2& Q, const QVec2& R, Exactness typed);
// The sign of (P − Q) × (R − Q), the turn at Q the angle is measured by: 0
// where the three lie on a line as typed (or within what reading may have
// rounded). An angle a hair from 180° is 180 as an extended real; this
// tells it from a straight one.
int TurnAt(const QVec2& P, const QVec2& Q, const QVec2& R, Exactness typed);
// Whether every corner lies on the circle through the first three, and
// that circle. Decided exactly; from rounded values it is not proven for
// more than three corners (false), while three corners not on a line always
// have their circle.
bool CornersOnCircle(const std::vector<QVec2>& p, Exactness typed, TVec2& centre, Extended& radius);
// Whether every side's line touches the circle about the point where the
// bisectors of the angles at the first two corners meet, and that circle
// (its radius the distance of the point from the first side). Decided
// exactly (the distances are square roots: equal where the sum of roots
// that their equality comes to is 0 over each class of roots whose
// quotients are squares); from rounded values it is not proven for more
// than three corners (false). False too where the bisectors are parallel or
// a side has no length.
bool SidesTouchCircle(const std::vector<QVec2>& p, Exactness typed, TVec2& centre, Extended& radius);

// ---- space ----
bool PointsCollinear3(const QVec3& A, const QVec3& B, const QVec3& C, Exactness typed);
int CompareDistance3(const QVec3& P, const QVec3& Q, const Rational& r, const Rational& radii, Exactness typed);
bool SphereThrough4(const QVec3& A, const QVec3& B, const QVec3& C, const QVec3& D, Exactness typed, TVec3& M,
                    Extended& r);
// The same exactly: the centre and the square of the radius.
bool SphereThrough4(const QVec3& A, const QVec3& B, const QVec3& C, const QVec3& D, Exactness typed, QVec3& M,
                    Rational& rr);
bool IntersectSpheres3(const QVec3& M1, const Rational& r1, const QVec3& M2, const Rational& r2, Exactness typed,
                       TVec3& centre, Extended& radius, TVec4& plane);
bool IntersectPlaneSphere3(const QPlane& E, const QVec3& M, const Rational& r, Exactness typed, TVec3& centre,
                           Extended& radius);
// `chord`, when given, receives |S1 S2|.
bool IntersectLineSphere3(const QVec3& P, const QVec3& U, const QVec3& M, const Rational& r, Exactness typed, TVec3& S1,
                          TVec3& S2, int& sign, Extended* chord = nullptr);
// The same with the points to 50 digits and their bound.
bool IntersectLineSphere3(const QVec3& P, const QVec3& U, const QVec3& M, const Rational& r, Exactness typed,
                          BoundedVec3& S1, BoundedVec3& S2, int& sign, Extended* chord = nullptr);
// The centre of the circle in which two spheres, or a plane and a sphere,
// meet: a rational (the functions above give it rounded).
QVec3 SpheresCircleCentre(const QVec3& M1, const Rational& r1, const QVec3& M2, const Rational& r2);
QVec3 PlaneSphereCircleCentre(const QPlane& E, const QVec3& M);
// The acute angle between two directions in degrees, 0 to 90, from the
// exact cross and dot products: a small angle keeps every digit.
Extended AngleBetween3(const QVec3& a, const QVec3& b);
// The angle between two vectors in degrees, 0 to 180: atan2(|a × b|, a·b),
// which keeps the digits of an angle next to 0° or 180° (the arccos of a
// normalised dot product keeps half of them, and none below 1e-8).
Extended VectorAngle3(const QVec3& a, const QVec3& b);
// The angle in degrees (0 to 90) between the direction u and a plane with
// the normal n: atan2(|n·u|, |n × u|), which keeps the digits of a line
// nearly parallel to the plane (90° less the angle to the normal loses them).
Extended AngleToPlane3(const QVec3& u, const QVec3& n);
// The plane through A, B and C exactly: u = B − A and v = C − A, each in
// its normal form (NormalizeCoefs3), the normal u × v in its normal form and
// the constant through A. The points must span a plane.
void PlaneNormalFormEx(const QVec3& A, const QVec3& B, const QVec3& C, QVec3& u, QVec3& v, QPlane& E);
// √q (q ≥ 0) cut after 45 significant digits: a text rounds at most 18
// digits half up from the first 40 digits of a value, which are the same
// for this cut and for √q itself, so the text is √q rounded once.
Rational RootCut(const Rational& q);
// √q (a length from its exact square) with the digits the figure's scale
// takes for it (scale.digitsFor), rounded once: far from the origin the
// digits that resolve the figure (1000000000001 for the distance of
// (0|0|0) and (1000000000001|1|0) typed to whole numbers, not 1E12).
std::u16string FormatRootOf(const FigureScale& scale, const Rational& q);
// A length from its exact square as FormatRootOf: "√q = x", or x alone unless `always` where x is
// whole or 100·q is not (a root form only where the square is short). The
// radicand shows with every digit (FormatDecimalExactly); a square that has
// no such text (1/9, or a square of floats) leaves the root form out.
std::u16string FormatLength(const FigureScale& scale, const Rational& square, bool always = false);
// The same at `digits` digits without a scale.
std::u16string FormatLength(const Rational& square, int digits, bool always = false);
// The squared distance of two points, exact.
Rational DistSqr3(const QVec3& P, const QVec3& Q);
// The distance of A from the line p + t·u (u ≠ 0), and its square exactly.
Rational DistSqrPointLine3(const QVec3& p, const QVec3& u, const QVec3& A);
Extended DistPointLine3(const QVec3& p, const QVec3& u, const QVec3& A);
// The signed point-plane distance (P·n − t)/|n|, with its numerator and
// n·n exactly (a numerator of floats within their rounding is 0).
struct PointPlaneDistance {
  Rational numerator, normalSquare;
  Extended distance = 0;
};
PointPlaneDistance DistPointPlane(const QVec3& P, const QPlane& E, Exactness typed);
// The signed distance from the exact numerator and n·n, with the digits
// the figure's scale takes for it; with `formula` as "numerator / √(n·n) =
// distance" where both numbers show with every digit
// (FormatDecimalExactly), else the distance alone.
std::u16string FormatPointPlaneDistance(const FigureScale& scale, const PointPlaneDistance& d, bool formula = true);

// The normal form of three coefficients (NormalizeCoefs3) exactly: whole
// numbers without a common divisor, all signs turned when two or more are
// negative, a single one left that is not 0 made 1; (0, 0, 0) stays.
void NormalizeCoefs3(Rational& a, Rational& b, Rational& c);

// Two lines p + r·u and q + s·v of space (u, v ≠ 0).
enum class LinePair { Identical, Parallel, Skew, Intersecting };
struct TwoLines3 {
  LinePair relation = LinePair::Skew;
  TVec3 f1, f2;                // the feet of the common perpendicular (f1 the intersection point)
  QVec3 f1Exact, f2Exact;      // the same exactly
  Extended r = 0, s = 0;       // their parameters
  Extended d = 0;              // the distance of the lines
  Rational dq;                 // its square, exactly where the inputs are exact
  Extended angle = 0;          // degrees, 0 to 90
};
TwoLines3 MeasureTwoLines3(const QVec3& p, const QVec3& u, const QVec3& q, const QVec3& v, Exactness typed);

// The line p + t·u and the plane E (u ≠ 0, a normal ≠ 0).
struct LineAndPlane3 {
  bool parallel = false;
  bool inPlane = false;  // parallel and in the plane
  TVec3 point;           // the intersection point
  QVec3 pointExact;      // the same exactly
  Extended angle = 0;    // degrees, 0 to 90
  PointPlaneDistance distance;  // of p from E (the line's, when parallel)
};
LineAndPlane3 MeetLinePlane3(const QVec3& p, const QVec3& u, const QPlane& E, Exactness typed);

// Two planes with normals ≠ 0: their line (a point with the coordinate the
// direction's largest-index non-zero component names set to 0, as a
// fraction over that component) and angle, or that they are parallel.
struct TwoPlanes3 {
  bool parallel = false;
  QVec3 direction;     // n1 × n2
  QVec3 point;         // exact point of the line
  Rational footSquare;  // the squared distance of the line from the origin
  Extended angle = 0;  // degrees, 0 to 90
};
TwoPlanes3 MeetPlanes3(const QPlane& e1, const QPlane& e2, Exactness typed);

}  // namespace zw
