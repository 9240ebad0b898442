/*
 * Turns model geometry into polylines in view units and hands them to a TRot3D. SceneBox gathers
 * what a picture must show, and SceneFrameFor turns that box into a cube centre and a scale. The
 * chord, outline, sphere and circle builders map model points through that frame as scale·(p −
 * centre) in Extended precision, while directions and normals stay unscaled. The Draw and Mark
 * routines set the view's shared colour, and the width where given, just before adding their
 * items. InitView3D must run after all of them because it ends with MakeVisible.
 */
#include "topics/space/Scene3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/Rot3D.h"

namespace zw {

namespace {

// Kept in long double so the angle steps below lose no precision before std::cos and std::sin.
constexpr Extended DegToRad = std::numbers::pi_v<long double> / 180;
// The wire frames' step: 3° between points, 121 points to a closed circle.
constexpr int StepsPerTurn = 120;
constexpr Extended StepDeg = 3;
constexpr std::uint8_t MarkSymbol = 10;

// The only narrowing point: coordinates stay Extended through all arithmetic and become double
// just as the view takes them.
ViewPoint At(Extended x, Extended y, Extended z) {
  return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
}

// Axis 1 is x and 2 is y; any other value, 3 included, selects z.
Extended Component(const TVec3& v, int axis) { return axis == 1 ? v.x : axis == 2 ? v.y : v.z; }

void SetComponent(TVec3& v, int axis, Extended value) {
  (axis == 1 ? v.x : axis == 2 ? v.y : v.z) = value;
}

// The first point moves the pen and the rest draw, so separate polylines are never joined. An
// empty polyline adds nothing.
void AddPolyline(TRot3D& view, const Polyline3& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const ViewPoint& p = line[i];
    if (i == 0)
      view.Moveto(p.x, p.y, p.z);
    else
      view.Drawto(p.x, p.y, p.z);
  }
}

void SetPen(TRot3D& view, QColor color, int width) {
  view.setColorData(color);
  view.setLineWidth(width);
}

}  // namespace

// The first point sets both corners; later ones widen them component by component. Example: adding
// (1,5,0) and then (3,2,−1) gives lo (1,2,−1) and hi (3,5,0).
void SceneBox::add(const TVec3& p) {
  if (empty_) {
    lo_ = hi_ = p;
    empty_ = false;
    return;
  }
  lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
  hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
}

// The absolute value makes a negative radius give the same box; the two opposite corners of the
// sphere's bounding cube are enough.
void SceneBox::addSphere(const TVec3& centre, Extended radius) {
  const Extended r = std::fabs(radius);
  add({centre.x - r, centre.y - r, centre.z - r});
  add({centre.x + r, centre.y + r, centre.z + r});
}

// Foot of the perpendicular: k = (t − n·p)/|n|², foot = p + k·n. Example: the plane z = 2, stored
// as (0,0,1,2), and p at the origin give k = 2 and the foot (0,0,2). The test !(nn > 0) also
// rejects a NaN norm, and a non-finite k adds nothing.
void SceneBox::addPlaneNear(const TVec4& plane, const TVec3& p) {
  const Extended nn = plane.x * plane.x + plane.y * plane.y + plane.z * plane.z;
  if (!(nn > 0)) return;
  const Extended k = (plane.t - (plane.x * p.x + plane.y * p.y + plane.z * p.z)) / nn;
  if (std::isfinite(k)) add({p.x + k * plane.x, p.y + k * plane.y, p.z + k * plane.z});
}

ViewPoint SceneFrame::toView(const TVec3& p) const {
  return At(scale * (p.x - centre.x), scale * (p.y - centre.y), scale * (p.z - centre.z));
}

// Example with viewHeight 400 (size 200): a box from (−1,0,0) to (2,1,1) has half = 1.5 and around
// = 2 ≤ 3, so the cube stays about the origin with extent 2 and scale 200/(1.1·2) ≈ 90.9. A box
// from (1,1,1) to (3,3,3) has half = 1 and around = 3 > 2, so it is centred at (2,2,2) with extent
// 1.
SceneFrame SceneFrameFor(int viewHeight, const SceneBox& box) {
  constexpr Extended Spare = 1.1L;
  SceneFrame f;
  f.size = static_cast<Extended>(viewHeight / 2);
  Extended extent = 0;
  if (!box.empty()) {
    const TVec3 &lo = box.lo(), &hi = box.hi();
    // Half the box's largest edge, and the half edge of the cube about the
    // origin that holds it.
    const Extended half = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) / 2;
    const Extended around = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                      std::fabs(hi.y), std::fabs(hi.z)});
    if (around <= 2 * half) {
      extent = around;
    } else {
      extent = half;
      // The halves are summed separately so that lo + hi cannot overflow for huge coordinates.
      f.centre = {lo.x / 2 + hi.x / 2, lo.y / 2 + hi.y / 2, lo.z / 2 + hi.z / 2};
    }
  }
  // An empty box, a single point (half edge 0) or a non-finite extent falls back to one model
  // unit, which keeps the scale finite and positive.
  if (!(extent > 0) || !std::isfinite(extent)) extent = 1;
  f.scale = f.size / (Spare * extent);
  return f;
}

// Example: v = 200.00000003 with size 200 gives 3·10^-8·10^7 = 0.3, which rounds to 0, so the
// point counts as on the face.
Extended BoxExcess(Extended v, Extended size) { return std::nearbyint((std::fabs(v) - size) * 1e7L) / 1e7L; }

// Only p is mapped into view units; u stays unscaled, since scaling a direction only changes the
// parameter t. Faces are tried as x = +size, x = −size, then y and z, and each crossing's t is
// (±size − p_axis)/u_axis. Example: size 200, P at the view origin and u = (1,0,0) give t = ±200
// and the ends (200,0,0) and (−200,0,0).
std::optional<std::array<ViewPoint, 2>> LineChordInBox(const TVec3& p, const TVec3& u, const SceneFrame& frame) {
  const Extended size = frame.size, scale = frame.scale;
  const TVec3 P{scale * (p.x - frame.centre.x), scale * (p.y - frame.centre.y), scale * (p.z - frame.centre.z)};
  std::array<ViewPoint, 2> ends;
  int count = 0;
  const auto addBoxPoint = [&](Extended t) {
    const TVec3 q{P.x + t * u.x, P.y + t * u.y, P.z + t * u.z};
    // The count check stops further points once two are accepted, even though the remaining faces
    // of the current axis are still tried.
    if (count < 2 && BoxExcess(q.x, size) <= 0 && BoxExcess(q.y, size) <= 0 && BoxExcess(q.z, size) <= 0)
      ends[static_cast<std::size_t>(count++)] = At(q.x, q.y, q.z);
  };
  for (int axis = 1; axis <= 3 && count < 2; ++axis) {
    const Extended pc = Component(P, axis), uc = Component(u, axis);
    // A zero component means the line runs parallel to both faces of this axis, so there is no t
    // and no division by zero.
    if (uc == 0) continue;
    addBoxPoint((size - pc) / uc);
    addBoxPoint((-size - pc) / uc);
  }
  if (count < 2) return std::nullopt;
  return ends;
}

// The right side is rescaled: view points are Y = scale·(X − c), so n·Y = scale·(t − n·c), with n
// unscaled. Example: the plane z = 0 on face x = −size meets that face's edges at (−size,−size,0)
// and (−size,size,0), one segment. Its faces z = ±size give nothing, because the only normal
// component is along z.
std::vector<Polyline3> PlaneOutlineInBox(const TVec4& plane, const SceneFrame& frame) {
  // n·X = t about the cube's centre c: n·(X − c) = t − n·c.
  const Extended size = frame.size;
  const TVec3& c = frame.centre;
  const Extended t = frame.scale * (plane.t - (plane.x * c.x + plane.y * c.y + plane.z * c.z));
  const TVec3 n{plane.x, plane.y, plane.z};
  std::vector<Polyline3> faces;
  for (const int i : {-3, -2, -1, 1, 2, 3}) {
    Polyline3 line;
    const int ai = std::abs(i);
    const Extended si = i < 0 ? -size : size;
    for (int j = -3; j <= 3; ++j) {
      const int aj = std::abs(j);
      if (j == 0 || aj == ai) continue;
      // Axis numbers are 1, 2 and 3 and add up to 6, so this is the one axis fixed by neither the
      // face nor the edge.
      const int k = 6 - ai - aj;  // the edge's free axis
      const Extended nk = Component(n, k);
      if (nk == 0) continue;
      const Extended sj = j < 0 ? -size : size;
      const Extended v = (t - Component(n, ai) * si - Component(n, aj) * sj) / nk;
      // Unlike the line chord, no BoxExcess rounding is used here: a crossing a hair beyond the
      // edge is dropped.
      if (std::fabs(v) > size) continue;
      TVec3 q;
      SetComponent(q, ai, si);
      SetComponent(q, aj, sj);
      SetComponent(q, k, v);
      line.push_back(At(q.x, q.y, q.z));
    }
    if (!line.empty()) faces.push_back(std::move(line));
  }
  return faces;
}

// Meridian k is a full great circle at azimuth k·15°, so azimuths 0° to 180° already cover the
// whole sphere. Parallel k sits at latitude k·15° with radius R·cos ψ, so the two polar ones
// shrink to about a point. 13 + 13 lines explain the reserve of 26.
std::vector<Polyline3> SphereWireFrame(const TVec3& centre, Extended radius, const SceneFrame& frame) {
  const Extended scale = frame.scale, R = scale * radius;
  const Extended cx = scale * (centre.x - frame.centre.x), cy = scale * (centre.y - frame.centre.y),
                 cz = scale * (centre.z - frame.centre.z);
  std::vector<Polyline3> lines;
  lines.reserve(26);
  for (int k = 0; k <= 12; ++k) {
    const Extended phi = k * 15 * DegToRad;
    Polyline3 meridian;
    meridian.reserve(StepsPerTurn + 1);
    for (int j = 0; j <= StepsPerTurn; ++j) {
      const Extended theta = j * StepDeg * DegToRad;
      meridian.push_back(At(cx + R * std::cos(theta) * std::cos(phi), cy + R * std::cos(theta) * std::sin(phi),
                            cz + R * std::sin(theta)));
    }
    lines.push_back(std::move(meridian));
  }
  for (int k = -6; k <= 6; ++k) {
    const Extended psi = k * 15 * DegToRad;
    const Extended rho = R * std::cos(psi), h = R * std::sin(psi);
    Polyline3 parallel;
    parallel.reserve(StepsPerTurn + 1);
    // The first point is the j = 0 value written directly, as cos 0 = 1 and sin 0 = 0.
    parallel.push_back(At(cx + rho, cy, cz + h));
    for (int j = 1; j <= StepsPerTurn; ++j) {
      const Extended a = j * StepDeg * DegToRad;
      parallel.push_back(At(cx + rho * std::cos(a), cy + rho * std::sin(a), cz + h));
    }
    lines.push_back(std::move(parallel));
  }
  return lines;
}

// Each direction d satisfies n·d = 0 by construction; for nz ≠ 0: nx·c + ny·s + nz·(−(nx·c +
// ny·s)/nz) = 0. d is then rescaled to length R. Example: normal (0,0,1) gives d = (cos θ, sin θ,
// 0), an evenly spaced circle in the xy plane. A normal along x, or a zero normal, takes the last
// branch and draws in the yz plane.
Polyline3 CircleInSpace(const TVec3& centre, Extended radius, const TVec3& normal, const SceneFrame& frame) {
  const Extended scale = frame.scale, R = scale * radius;
  const Extended cx = scale * (centre.x - frame.centre.x), cy = scale * (centre.y - frame.centre.y),
                 cz = scale * (centre.z - frame.centre.z);
  const Extended nx = normal.x, ny = normal.y, nz = normal.z;
  Polyline3 line;
  line.reserve(StepsPerTurn + 1);
  for (int k = 0; k <= StepsPerTurn; ++k) {
    const Extended theta = k * StepDeg * DegToRad, c = std::cos(theta), s = std::sin(theta);
    TVec3 d;
    if (nz != 0)
      d = {c, s, -(nx * c + ny * s) / nz};
    else if (ny != 0)
      d = {c, -(nx * c + nz * s) / ny, s};
    else
      d = {0, c, s};
    const Extended f = R / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    line.push_back(At(cx + f * d.x, cy + f * d.y, cz + f * d.z));
  }
  return line;
}

// ----- the view ---------------------------------------------------------------

void SetUpSpaceView(TRot3D& view, bool lowerCaseAxes) {
  view.setAllocSize(1000);
  view.setAutoScale(false);
  view.setAutoOrigin(false);
  view.setMagnification(2.0);
  view.setAxDir(TAxDir::adLeftHanded);
  view.setAxSize(300);
  view.setBoundBoxSize(300);
  view.setTextMarkSize(8);
  view.setColorCubeFrame(QColor(64, 64, 64));
  view.setColorCubeHidLin(QColor(176, 176, 176));
  view.setColorCubeFaceLow(QColor(192, 192, 192));
  view.setColorCubeFaceHigh(QColor(238, 238, 238));
  view.setFrameStyle(TFrameStyle::fsLowered);
  view.setAxNameX(lowerCaseAxes ? QStringLiteral("x") : QStringLiteral("X"));
  view.setAxNameY(lowerCaseAxes ? QStringLiteral("y") : QStringLiteral("Y"));
  view.setAxNameZ(lowerCaseAxes ? QStringLiteral("z") : QStringLiteral("Z"));
}

void InitView3D(TRot3D& view, const SceneFrame& frame) {
  const Extended size = frame.size;
  view.setMouseAction(TMouseActMode::maRotAndZoom);
  view.setBoundBoxStyle(TBoundingBox::bbFaces);
  view.setShowAxes(frame.atOrigin());
  view.setIsoMetric(true);
  // Example: size 200 gives axes and cube of 400 view units, so the cube's faces lie at ±size.
  view.setAxSize(static_cast<int>(std::trunc(2 * size)));
  view.setBoundBoxSize(view.AxSize());
  // Both axis branches draw in the hidden-line colour, at whatever width the last routine left.
  view.setColorData(view.ColorCubeHidLin());
  if (frame.atOrigin()) {
    const double s = static_cast<double>(size);
    view.Line(0, 0, 0, -s, 0, 0);
    view.Line(0, 0, 0, 0, -s, 0);
    view.Line(0, 0, 0, 0, 0, -s);
  } else {
    // The view's own axes would cross at the cube's centre, which is not the
    // origin: the coordinate axes are drawn where they are, if they pass
    // through the cube at all.
    const QString names[3] = {view.AxNameX(), view.AxNameY(), view.AxNameZ()};
    for (int axis = 0; axis < 3; ++axis) {
      TVec3 u{0, 0, 0};
      SetComponent(u, axis + 1, 1);
      // Each coordinate axis is treated as the line through the model origin along a unit vector,
      // clipped to the cube like any other line.
      const auto chord = LineChordInBox({0, 0, 0}, u, frame);
      if (!chord) continue;
      const auto& [a, b] = *chord;
      view.Line(a.x, a.y, a.z, b.x, b.y, b.z);
      const auto along = [axis](const ViewPoint& q) { return axis == 0 ? q.x : axis == 1 ? q.y : q.z; };
      // The end with the larger coordinate along this axis is the positive end, where the name
      // goes.
      const ViewPoint& end = along(a) > along(b) ? a : b;
      const char16_t name = names[axis].isEmpty() ? u'?' : names[axis][0].unicode();
      // The name's first character is marked only when its code lies in 52..255, since MarkAt
      // takes it as one byte; an empty name becomes '?'.
      if (name >= 52 && name <= 255) view.MarkAt(end.x, end.y, end.z, static_cast<std::uint8_t>(name));
    }
  }
  view.setCentX(view.width() / 2);
  // Integer arithmetic: a view 400 high puts the centre at 1600/7 = 228.
  view.setCentY(view.height() * 4 / 7);
  view.SetViewAngles(100, 0, 240);
  view.MakeVisible();
}

// The points and the plane outline show with the picture at InitView3D's
// MakeVisible, which every picture ends with; converting the whole list for
// each of them before would only cost time.
void MarkPoint3D(TRot3D& view, QColor color, const TVec3& p, const SceneFrame& frame) {
  view.setColorData(color);
  const ViewPoint q = frame.toView(p);
  view.MarkAt(q.x, q.y, q.z, MarkSymbol);
}

void DrawSegment3D(TRot3D& view, QColor color, int width, const TVec3& a, const TVec3& b, const SceneFrame& frame) {
  SetPen(view, color, width);
  // Both ends are only mapped, not clipped, so a segment can reach beyond the cube.
  const ViewPoint p = frame.toView(a), q = frame.toView(b);
  view.Line(p.x, p.y, p.z, q.x, q.y, q.z);
  view.setLineWidth(1);
}

void DrawLineInBox3D(TRot3D& view, QColor color, int width, const TVec3& p, const TVec3& u,
                     const SceneFrame& frame) {
  // The pen is set and the width reset even when there is no chord, so the view's pen state after
  // the call does not depend on whether the line showed.
  const auto chord = LineChordInBox(p, u, frame);
  SetPen(view, color, width);
  if (chord) {
    const auto& [a, b] = *chord;
    view.Line(a.x, a.y, a.z, b.x, b.y, b.z);
  }
  view.setLineWidth(1);
}

void DrawPlaneInBox3D(TRot3D& view, const TVec4& plane, QColor color, const SceneFrame& frame, int width) {
  SetPen(view, color, width);
  for (const Polyline3& face : PlaneOutlineInBox(plane, frame)) AddPolyline(view, face);
  view.setLineWidth(1);
}

void DrawSphere3D(TRot3D& view, const TVec3& centre, QColor color, Extended radius, const SceneFrame& frame,
                  int width) {
  SetPen(view, color, width);
  for (const Polyline3& line : SphereWireFrame(centre, radius, frame)) AddPolyline(view, line);
}

void DrawCircle3D(TRot3D& view, QColor color, int width, const TVec3& centre, Extended radius,
                  const TVec3& normal, const SceneFrame& frame) {
  SetPen(view, color, width);
  AddPolyline(view, CircleInSpace(centre, radius, normal, frame));
  view.setLineWidth(1);
}

}  // namespace zw
