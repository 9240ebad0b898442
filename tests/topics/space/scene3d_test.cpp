// The pictures' geometry without a view (chords, plane outlines, wire
// spheres, circles, extents), then what the routines add to a view.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charts/Rot3D.h"
#include "topics/space/Scene3D.h"

namespace zw {
namespace {

constexpr Extended S = 100;  // the cube's half edge in the tests

// The cube of half edge S about the origin at `scale`.
SceneFrame At(Extended scale, TVec3 centre = {}) { return {S, scale, centre}; }

double Dist(const ViewPoint& a, const ViewPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

TEST(Scene3D, LineChordsThroughTheCube) {
  struct Case {
    const char* what;
    TVec3 p, u;
    Extended scale;
    std::optional<std::array<ViewPoint, 2>> chord;
  } cases[] = {
      {"along x: the two x faces", {0, 10, 20}, {1, 0, 0}, 1, {{{{S, 10, 20}, {-S, 10, 20}}}}},
      {"the point is scaled, the direction not", {0, 5, 0}, {0, 0, 2}, 10, {{{{0, 50, S}, {0, 50, -S}}}}},
      {"diagonal", {0, 0, 0}, {2, 1, 0}, 1, {{{{S, 50, 0}, {-S, -50, 0}}}}},
      // The x faces are crossed outside the cube (z = ±200), y is skipped (uy = 0).
      {"steep", {0, 0, 0}, {1, 0, 2}, 2, {{{{50, 0, S}, {-50, 0, -S}}}}},
      // Touching an edge only: both accepted points are the same.
      {"along an edge's corner", {S, S, 0}, {1, -1, 0}, 1, {{{{S, S, 0}, {S, S, 0}}}}},
      {"misses the cube", {0, 2 * S, 0}, {1, 0, 0}, 1, std::nullopt},
      {"4e-8 beyond a face counts as on it", {0, S + 4e-8L, 0}, {1, 0, 0}, 1,
       {{{{S, double(S + 4e-8L), 0}, {-S, double(S + 4e-8L), 0}}}}},
      {"6e-8 beyond a face is outside", {0, S + 6e-8L, 0}, {1, 0, 0}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto chord = LineChordInBox(c.p, c.u, At(c.scale));
    ASSERT_EQ(chord.has_value(), c.chord.has_value()) << c.what;
    if (chord) {
      EXPECT_EQ(*chord, *c.chord) << c.what;
    }
  }
}

TEST(Scene3D, PlaneOutlinesOnTheCube) {
  struct Case {
    const char* what;
    TVec4 plane;
    Extended scale;
    std::vector<Polyline3> outline;
  } cases[] = {
      // z = 0: one side on each of the faces y = -S, x = -S, x = +S, y = +S,
      // from the crossings of the edges along z; the z faces add nothing.
      {"z = 0",
       {0, 0, 1, 0},
       1,
       {{{-S, -S, 0}, {S, -S, 0}}, {{-S, -S, 0}, {-S, S, 0}}, {{S, -S, 0}, {S, S, 0}}, {{-S, S, 0}, {S, S, 0}}}},
      // The constant is scaled, the normal not: 2x = 2·25 is x = 25 at scale 2.
      {"x = 25 at scale 2",
       {2, 0, 0, 25},
       2,
       {{{25, -S, -S}, {25, S, -S}}, {{25, -S, -S}, {25, -S, S}}, {{25, S, -S}, {25, S, S}}, {{25, -S, S}, {25, S, S}}}},
      // On the face itself: the crossings lie exactly on the edges (inclusive).
      {"y = S", {0, 1, 0, S}, 1, {{{-S, S, -S}, {S, S, -S}}, {{-S, S, -S}, {-S, S, S}}, {{S, S, -S}, {S, S, S}}, {{-S, S, S}, {S, S, S}}}},
      // The outline compares exactly: 4e-8 beyond the face is outside.
      {"y = S + 4e-8", {0, 1, 0, S + 4e-8L}, 1, {}},
      {"misses the cube", {1, 1, 1, 10 * S}, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaneOutlineInBox(c.plane, At(c.scale)), c.outline) << c.what;
  // A slanted plane: every point on the plane and on the cube's surface, at most 24.
  const TVec4 slanted{1, 2, 3, 40};
  int points = 0;
  for (const Polyline3& face : PlaneOutlineInBox(slanted, At(1)))
    for (const ViewPoint& p : face) {
      ++points;
      EXPECT_NEAR(p.x + 2 * p.y + 3 * p.z, 40, 1e-9);
      EXPECT_NEAR(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), S, 1e-9);
    }
  EXPECT_GT(points, 0);
  EXPECT_LE(points, 24);
}

TEST(Scene3D, WireSphereAndCircles) {
  const auto sphere = SphereWireFrame({1, 2, 3}, 4, At(10));
  ASSERT_EQ(sphere.size(), 26u);
  for (const Polyline3& l : sphere) {
    ASSERT_EQ(l.size(), 121u);
    EXPECT_NEAR(Dist(l.front(), l.back()), 0, 1e-9);  // every line closes
    for (const ViewPoint& p : l) EXPECT_NEAR(Dist(p, {10, 20, 30}), 40, 1e-9);
  }
  // Radius 0: every point at the centre.
  for (const Polyline3& l : SphereWireFrame({1, 2, 3}, 0, At(10)))
    for (const ViewPoint& p : l) EXPECT_EQ(p, (ViewPoint{10, 20, 30}));

  // The three direction cases; each circle lies in its plane at its radius.
  const TVec3 normals[] = {{1, 2, 3}, {1, 2, 0}, {1, 0, 0}, {0, 0, 5}};
  for (const TVec3& n : normals) {
    const Polyline3 c = CircleInSpace({1, 1, 1}, 2, n, At(3));
    ASSERT_EQ(c.size(), 121u);
    EXPECT_NEAR(Dist(c.front(), c.back()), 0, 1e-9);
    for (const ViewPoint& p : c) {
      EXPECT_NEAR(Dist(p, {3, 3, 3}), 6, 1e-9);
      EXPECT_NEAR(double(n.x) * (p.x - 3) + double(n.y) * (p.y - 3) + double(n.z) * (p.z - 3), 0, 1e-9);
    }
  }
  // Normal (1, 0, 0): in the plane x = cx and evenly spaced (3° apart).
  const Polyline3 c = CircleInSpace({7, 0, 0}, 1, {1, 0, 0}, At(1));
  const double step = 2 * std::sin(1.5 * std::numbers::pi / 180);
  for (std::size_t k = 1; k < c.size(); ++k) {
    EXPECT_EQ(c[k].x, 7);
    EXPECT_NEAR(Dist(c[k - 1], c[k]), step, 1e-12);
  }
  // Other planes are spaced unevenly.
  const Polyline3 slanted = CircleInSpace({0, 0, 0}, 1, {1, 0, 1}, At(1));
  EXPECT_GT(std::fabs(Dist(slanted[0], slanted[1]) - Dist(slanted[30], slanted[31])), 1e-3);
}

// The cube a scene gets: about the origin while the scene lies around it,
// else about the scene's own box; a tenth to spare on every side.
TEST(Scene3D, TheCubeFramesTheScene) {
  struct Case {
    const char* what;
    std::vector<std::pair<TVec3, Extended>> spheres;  // radius 0: a point
    TVec3 centre;
    Extended extent;  // model units from the centre to a face, before the tenth
  } cases[] = {
      {"nothing", {}, {0, 0, 0}, 1},
      {"one point at the origin", {{{0, 0, 0}, 0}}, {0, 0, 0}, 1},
      {"one point elsewhere", {{{5, 0, 0}, 0}}, {5, 0, 0}, 1},
      {"a small sphere about the origin", {{{0, 0, 0}, 0.5L}}, {0, 0, 0}, 0.5L},
      {"a tiny sphere about the origin", {{{0, 0, 0}, 1e-6L}}, {0, 0, 0}, 1e-6L},
      {"a sphere reaching the origin", {{{-10, 0, 0}, 10}}, {0, 0, 0}, 20},
      {"a sphere away from the origin", {{{-10, 0, 0}, 2}}, {-10, 0, 0}, 2},
      {"two spheres", {{{0, 0, 0}, 5}, {{8, 0, 0}, 5}}, {0, 0, 0}, 13},
      {"a radius typed negative counts by its size", {{{0, -3, 1}, -4}}, {0, 0, 0}, 7},
      {"far from the origin", {{{1e9L, 2e9L, -1e9L}, 1}}, {1e9L, 2e9L, -1e9L}, 1},
      {"tiny and far", {{{1e9L, 0, 0}, 1e-6L}}, {1e9L, 0, 0}, 1e-6L},
  };
  for (const Case& c : cases) {
    SceneBox box;
    for (const auto& [m, r] : c.spheres) box.addSphere(m, r);
    const SceneFrame f = SceneFrameFor(401, box);
    EXPECT_EQ(f.size, 200) << c.what;
    // Within what the box's corners hold of a radius of 10^-6 at 10^9 (64
    // bits of mantissa: 10^-10 there).
    const double tol = 1e-4;
    EXPECT_NEAR(double(f.centre.x), double(c.centre.x), 1e-9) << c.what;
    EXPECT_NEAR(double(f.centre.y), double(c.centre.y), 1e-9) << c.what;
    EXPECT_NEAR(double(f.centre.z), double(c.centre.z), 1e-9) << c.what;
    EXPECT_NEAR(double(f.scale * 1.1L * c.extent / f.size), 1, tol) << c.what;
    // Every sphere inside the cube and filling it along its largest edge.
    double reach = 0;
    for (const auto& [m, r] : c.spheres)
      for (const Polyline3& l : SphereWireFrame(m, r, f))
        for (const ViewPoint& p : l) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    EXPECT_LE(reach, 200 / 1.1 * (1 + tol)) << c.what;
    if (!c.spheres.empty() && c.spheres.front().second != 0) {
      EXPECT_NEAR(reach, 200 / 1.1, 200 * tol) << c.what;
    }
  }
}

// Far from the origin a scene keeps its shape: a sphere of radius 10^-3
// about (10^9, 10^9, 10^9) is a sphere in the view, its points at their
// radius, and a plane and a line near its centre where they belong. The
// bound: the box's corners hold 10^9 ± 10^-3 to 10^-10 (64 bits of
// mantissa), 10^-7 of the radius; a double at 10^9 would have lost
// everything below 10^-7.
TEST(Scene3D, FarScenesKeepTheirShape) {
  const TVec3 m{1e9L, 1e9L, 1e9L};
  SceneBox box;
  box.addSphere(m, 1e-3L);
  const SceneFrame f = SceneFrameFor(400, box);
  const double radius = double(f.scale * 1e-3L);
  EXPECT_NEAR(radius, 200 / 1.1, 1e-3);
  for (const Polyline3& l : SphereWireFrame(m, 1e-3L, f))
    for (const ViewPoint& p : l) EXPECT_NEAR(std::hypot(p.x, p.y, p.z), radius, 1e-3);
  for (const ViewPoint& p : CircleInSpace(m, 1e-3L, {1, 2, 3}, f)) EXPECT_NEAR(std::hypot(p.x, p.y, p.z), radius, 1e-3);
  // x + y + z = 3·10^9 + 3·10^-4 passes 10^-4 from the centre along each axis.
  const auto outline = PlaneOutlineInBox({1, 1, 1, 3e9L + 3e-4L}, f);
  ASSERT_FALSE(outline.empty());
  for (const Polyline3& face : outline)
    for (const ViewPoint& p : face) EXPECT_NEAR(p.x + p.y + p.z, 3 * double(f.scale * 1e-4L), 1e-3);
  const auto chord = LineChordInBox(m, {1, 0, 0}, f);
  ASSERT_TRUE(chord.has_value());
  EXPECT_NEAR((*chord)[0].x, double(f.size), 1e-9);
  EXPECT_NEAR((*chord)[0].y, 0, 1e-3);
  EXPECT_NEAR((*chord)[0].z, 0, 1e-3);
  const ViewPoint east = f.toView({1e9L + 1e-3L, 1e9L, 1e9L});
  EXPECT_NEAR(east.x, radius, 1e-3);
  EXPECT_NEAR(east.y, 0, 1e-3);
}

TEST(Scene3D, TheRoutinesFillTheViewWithTheirPens) {
  TRot3D view;
  view.resize(600, 340);
  SetUpSpaceView(view, true);
  EXPECT_EQ(view.AxNameX(), "x");
  const QColor red(Qt::red), blue(Qt::blue);

  DrawSphere3D(view, {0, 0, 0}, red, 1, At(50), 3);
  EXPECT_EQ(view.NumItems(), 3146);
  EXPECT_EQ(view.LineWidth(), 3);  // the sphere leaves its width
  EXPECT_EQ(view.GetItemParams(0).ItemKind, Tr3Item::tkMoveto);
  EXPECT_EQ(view.GetItemParams(0).color, red.rgba());

  view.Clear();
  DrawLineInBox3D(view, blue, 2, {0, 2 * S, 0}, {1, 0, 0}, At(1));
  EXPECT_EQ(view.NumItems(), 0);  // a line that misses the cube draws nothing
  EXPECT_EQ(view.LineWidth(), 1);
  DrawLineInBox3D(view, blue, 2, {0, 0, 0}, {1, 0, 0}, At(1));
  ASSERT_EQ(view.NumItems(), 1);
  EXPECT_EQ(view.GetItemParams(0).ItemKind, Tr3Item::tkLine);
  EXPECT_EQ(view.GetItemParams(0).marklw, 2);

  view.Clear();
  DrawPlaneInBox3D(view, {0, 0, 1, 0}, blue, At(1), 2);
  ASSERT_EQ(view.NumItems(), 8);  // four sides: a move and a draw each
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(view.GetItemParams(i).ItemKind, i % 2 ? Tr3Item::tkLineto : Tr3Item::tkMoveto) << i;
  DrawPlaneInBox3D(view, {0, 0, 1, 10 * S}, red, At(1), 2);
  EXPECT_EQ(view.NumItems(), 8);
  EXPECT_EQ(view.ColorData(), red);  // colour set even when nothing is drawn

  view.Clear();
  MarkPoint3D(view, red, {1, 2, 3}, At(10));
  DrawSegment3D(view, blue, 4, {0, 0, 0}, {1, 1, 1}, At(10));
  DrawCircle3D(view, red, 2, {0, 0, 0}, 1, {0, 0, 1}, At(10));
  ASSERT_EQ(view.NumItems(), 2 + 121);
  const Tr3ChartItem mark = view.GetItemParams(0);
  EXPECT_EQ(mark.ItemKind, Tr3Item::tkMarkAt);
  EXPECT_EQ(mark.marklw, 10);
  EXPECT_EQ(mark.z, 30);
  EXPECT_EQ(view.GetItemParams(1).x2, 10);
  EXPECT_EQ(view.LineWidth(), 1);

  // Last: the negative half axes, the cube of 2·size, the centre and the angles.
  const int before = view.NumItems();
  InitView3D(view, SceneFrame{170, 1, {}});
  EXPECT_EQ(view.NumItems(), before + 3);
  EXPECT_EQ(view.GetItemParams(before).x2, -170);
  EXPECT_EQ(view.GetItemParams(before).color, view.ColorCubeHidLin().rgba());
  EXPECT_EQ(view.AxSize(), 340);
  EXPECT_EQ(view.CentX(), 300);
  EXPECT_EQ(view.CentY(), 340 * 4 / 7);
  EXPECT_EQ(view.ViewAngleX(), 100);
  EXPECT_EQ(view.ViewAngleZ(), 240);
  EXPECT_EQ(view.MouseAction(), TMouseActMode::maRotAndZoom);
  EXPECT_TRUE(view.ShowAxes());

  // A cube about another centre: the view's own axes are hidden, and the
  // coordinate axes that pass through the cube are drawn there, each with
  // its name at its positive end. Here the x axis (y = z = 0) passes
  // through the cube about (150, 0, 0) of half edge 100; the others (x = 0)
  // miss it.
  view.Clear();
  InitView3D(view, SceneFrame{100, 1, {150, 0, 0}});
  EXPECT_FALSE(view.ShowAxes());
  ASSERT_EQ(view.NumItems(), 2);
  const Tr3ChartItem axis = view.GetItemParams(0);
  EXPECT_EQ(axis.ItemKind, Tr3Item::tkLine);
  EXPECT_EQ(std::min(axis.x, axis.x2), -100);
  EXPECT_EQ(std::max(axis.x, axis.x2), 100);
  EXPECT_EQ(axis.y, 0);
  EXPECT_EQ(axis.z, 0);
  const Tr3ChartItem name = view.GetItemParams(1);
  EXPECT_EQ(name.ItemKind, Tr3Item::tkMarkAt);
  EXPECT_EQ(name.marklw, 'x');
  EXPECT_EQ(name.x, 100);
}

}  // namespace
}  // namespace zw
