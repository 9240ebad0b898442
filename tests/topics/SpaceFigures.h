#pragma once
// Finding figures in a 3D view's item list by their geometry, for the tests
// of the analytic-geometry windows: a picture is asserted by what it shows
// (this intersection point, that common perpendicular, the circle two
// spheres meet in), never by how many items it took. The 3D counterpart of
// tests/topics/ChartFigures.h.
//
// The item list is read as straight pieces in the view's world units (each
// tkLine, and each tkLineto from the point before it) and marks. A figure is
// drawn when pieces of its pen lie on it and together cover it: a segment
// from end to end, a line across the view's cube (the chord the cube cuts
// from it), a circle all the way round (pieces of at most 15 degrees, so a
// chord is no part of it), a wire sphere through its six extreme points, a
// plane's section with the cube through every point where the plane crosses
// a cube edge. How many pieces a figure takes is free.
//
// Coordinates are the view's (model values times the scene's scale); the
// cube is [-h, h] on every axis with h = AxSize() / 2, as InitView3D sets it.
#include <QColor>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zw {
class TRot3D;
}

namespace zw::figures3d {

struct Point3 {
  double x = 0, y = 0, z = 0;
};
// Either direction.
struct Segment3 {
  Point3 a, b;
};
// The line through p with direction u, drawn as its chord of the cube.
struct Line3 {
  Point3 p, u;
};
struct Mark3 {
  Point3 p;
  std::optional<int> code = std::nullopt;  // the mark's symbol; any when unset
};
// The circle about c of radius r in the plane through c normal to n.
struct Circle3 {
  Point3 c;
  double r;
  Point3 n;
};
// A wire sphere: pieces on the sphere that reach its points c ± r along each axis.
struct Sphere3 {
  Point3 c;
  double r;
};
// The plane n·X = d, outlined where it cuts the cube's faces.
struct PlaneSection3 {
  Point3 n;
  double d;
};
using Shape3 = std::variant<Segment3, Line3, Mark3, Circle3, Sphere3, PlaneSection3>;

// A shape with the pen it must be drawn with (any colour or width when unset).
struct Figure3 {
  Shape3 shape;
  std::optional<QColor> color = std::nullopt;
  std::optional<int> width = std::nullopt;
};

std::string Describe(const Figure3& f);

// The negative half axes every analytic-geometry view adds (InitView3D), in
// the cube's hidden-line colour.
std::vector<Figure3> NegativeHalfAxes(const TRot3D& view);

// World units are compared within `tol`.
inline constexpr double kTolerance3 = 1e-6;

testing::AssertionResult Draws(const TRot3D& view, const Figure3& f, double tol = kTolerance3);
// Every figure drawn, and nothing else: every piece and mark of the list
// belongs to one of them, in that figure's pen.
testing::AssertionResult DrawsExactly(const TRot3D& view, std::span<const Figure3> figures,
                                      double tol = kTolerance3);

}  // namespace zw::figures3d
