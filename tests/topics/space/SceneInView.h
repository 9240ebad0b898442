#pragma once
// Figures given in model units, as a window's scene frame puts them into its
// view: the tests of the analytic-geometry windows say what a picture shows
// in the numbers the window lists, whatever cube the picture chose.
#include <variant>
#include <vector>

#include "charts/Rot3D.h"
#include "tests/topics/SpaceFigures.h"
#include "topics/space/Scene3D.h"

namespace zw::figures3d {

inline Point3 InView(const SceneFrame& f, const Point3& p) {
  const ViewPoint v = f.toView({p.x, p.y, p.z});
  return {v.x, v.y, v.z};
}

inline Figure3 InView(const SceneFrame& f, Figure3 figure) {
  const double s = double(f.scale);
  figure.shape = std::visit(
      [&](const auto& shape) -> Shape3 {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, Segment3>) return Segment3{InView(f, shape.a), InView(f, shape.b)};
        if constexpr (std::is_same_v<T, Line3>) return Line3{InView(f, shape.p), shape.u};
        if constexpr (std::is_same_v<T, Mark3>) return Mark3{InView(f, shape.p), shape.code};
        if constexpr (std::is_same_v<T, Circle3>) return Circle3{InView(f, shape.c), shape.r * s, shape.n};
        if constexpr (std::is_same_v<T, Sphere3>) return Sphere3{InView(f, shape.c), shape.r * s};
        if constexpr (std::is_same_v<T, PlaneSection3>) {
          const Extended nc = shape.n.x * f.centre.x + shape.n.y * f.centre.y + shape.n.z * f.centre.z;
          return PlaneSection3{shape.n, double(f.scale * (shape.d - nc))};
        }
      },
      figure.shape);
  return figure;
}

inline std::vector<Figure3> InView(const SceneFrame& f, const std::vector<Figure3>& figures) {
  std::vector<Figure3> out;
  for (const Figure3& figure : figures) out.push_back(InView(f, figure));
  return out;
}

// The coordinate axes InitView3D adds for the frame: the negative half axes
// about the origin; elsewhere each axis that passes through the cube, in the
// hidden-line colour, with its name's mark.
inline std::vector<Figure3> SceneAxes(const TRot3D& view, const SceneFrame& f) {
  if (f.atOrigin()) return NegativeHalfAxes(view);
  std::vector<Figure3> axes;
  const QString names[3] = {view.AxNameX(), view.AxNameY(), view.AxNameZ()};
  for (int axis = 0; axis < 3; ++axis) {
    TVec3 u{0, 0, 0};
    (axis == 0 ? u.x : axis == 1 ? u.y : u.z) = 1;
    const auto chord = LineChordInBox({0, 0, 0}, u, f);
    if (!chord) continue;
    const auto& [a, b] = *chord;
    axes.push_back({Line3{{a.x, a.y, a.z}, {double(u.x), double(u.y), double(u.z)}}, view.ColorCubeHidLin()});
    const auto along = [axis](const ViewPoint& q) { return axis == 0 ? q.x : axis == 1 ? q.y : q.z; };
    const ViewPoint& end = along(a) > along(b) ? a : b;
    axes.push_back({Mark3{{end.x, end.y, end.z}, int(names[axis][0].unicode())}});
  }
  return axes;
}

}  // namespace zw::figures3d
