/*
 * Builds the integer rotation space and the cube geometry that the 3D view projects. The matrix
 * builders turn view angles into entries scaled by 1000 and rounded, swapping the first two
 * columns for right-handed axes. BuildRotationSpace first scans every item for per-axis extents
 * and sums. It then fills in whichever origin and scale factors the scaling asks for, and writes
 * one point per item end. The cube helpers derive corners, depth order and face brightness from
 * the third matrix row.
 */
#include "charts/Rot3DCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zw {

namespace {

// Keeps three decimals as an integer: 0.7071 becomes 707.
int round1000(double v) { return static_cast<int>(std::nearbyint(1000.0 * v)); }

double rotCoreRad(double degrees) { return degrees * std::numbers::pi / 180.0; }

TRotMat fromRows(const double r[3][3], TAxDir dir) {
  TRotMat m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = round1000(r[i][j]);
    // Exchanging the first two entries of every row swaps the roles of the x and y coordinates,
    // mirroring the picture.
    if (dir == TAxDir::adRightHanded) std::swap(m[i][0], m[i][1]);
  }
  return m;
}

// Rounds to a 32-bit rotation-space coordinate; manual scales may push any
// value out of range, and a NaN point lands on the origin.
std::int32_t saturateRound(double v) {
  // Within 32 bits, adding and taking away 1.5 · 2^52 leaves v rounded as
  // nearbyint rounds it (half to even, in the current mode), without a call
  // per coordinate.
  constexpr double kShift = 6755399441055744.0;
  if (std::fabs(v) < 2147483647.0) return static_cast<std::int32_t>((v + kShift) - kShift);
  // A NaN fails the range test above, so it is caught only here.
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

}  // namespace

// The product of the x rotation and the z rotation; no y angle enters. For example, ax 0 and az 90
// give rows {0,-1000,0}, {1000,0,0} and {0,0,1000}.
TRotMat CalcRotMat2Angles(double ax, double az, TAxDir dir) {
  const double a = rotCoreRad(ax), c = rotCoreRad(az);
  const double r[3][3] = {{std::cos(c), -std::sin(c), 0.0},
                          {std::cos(a) * std::sin(c), std::cos(a) * std::cos(c), -std::sin(a)},
                          {std::sin(a) * std::sin(c), std::sin(a) * std::cos(c), std::cos(a)}};
  return fromRows(r, dir);
}

// Rz(az)·Ry(ay)·Rx(ax): a column vector is turned about x first, then y, then z.
TRotMat CalcRotMat3Angles(double ax, double ay, double az, TAxDir dir) {
  const double a = rotCoreRad(ax), b = rotCoreRad(ay), c = rotCoreRad(az);
  const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
               cc = std::cos(c);
  const double r[3][3] = {{cb * cc, sa * sb * cc - ca * sc, sa * sc + ca * sb * cc},
                          {cb * sc, ca * cc + sa * sb * sc, ca * sb * sc - sa * cc},
                          {-sb, sa * cb, ca * cb}};
  return fromRows(r, dir);
}

std::vector<TRotPoint> BuildRotationSpace(std::span<const Tr3ChartItem> items, TRotScaling& s) {
  // One extent per axis, in scalars the loop keeps in registers (through
  // arrays indexed by axis every point went through memory).
  struct Extent {
    double lo = 1.7e308, hi = -1.7e308, sum = 0;
    void take(double v) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
    }
  } ex, ey, ez;
  std::size_t count = 0;
  for (const Tr3ChartItem& it : items) {
    ex.take(it.x), ey.take(it.y), ez.take(it.z);
    // A line adds its second end to the extents and counts twice, so count equals the number of
    // points written below and the reserve is exact.
    if (it.ItemKind == Tr3Item::tkLine) ex.take(it.x2), ey.take(it.y2), ez.take(it.z2), ++count;
    ++count;
  }
  // An empty list leaves the scaling untouched.
  if (count == 0) return {};
  const std::array<double, 3> lo{ex.lo, ey.lo, ez.lo}, hi{ex.hi, ey.hi, ez.hi}, sum{ex.sum, ey.sum, ez.sum};

  if (s.autoOrigin)
    for (int k = 0; k < 3; ++k) s.origin[k] = sum[k] / static_cast<double>(count);
  if (s.autoScale) {
    for (int k = 0; k < 3; ++k) {
      const double range = std::fabs(hi[k] - lo[k]);
      // A range of 4 gives 250, so the axis spans 1000 units; a flat axis keeps the factor 1.
      s.scaleFact[k] = range > 1e-30 ? 1000.0 / range : 1.0;
    }
    // The smallest factor keeps the widest axis within 1000 units.
    if (s.isoMetric) s.scaleFact.fill(std::min({s.scaleFact[0], s.scaleFact[1], s.scaleFact[2]}));
  } else if (s.isoMetric) {
    // With manual scales, the x factor is used for all three axes.
    s.scaleFact.fill(s.scaleFact[0]);
  }

  std::vector<TRotPoint> pts;
  pts.reserve(count);
  // Each point is written where it stays: a point built aside and copied in
  // was stored field by field and read back whole, which stalled every copy.
  auto point = [&](double x, double y, double z, const Tr3ChartItem& it, std::int32_t index, TRotKind kind) {
    TRotPoint& p = pts.emplace_back();
    p.x = saturateRound((x - s.origin[0]) * s.scaleFact[0]);
    p.y = saturateRound((y - s.origin[1]) * s.scaleFact[1]);
    p.z = saturateRound((z - s.origin[2]) * s.scaleFact[2]);
    p.color = it.color;
    p.backLink = index;
    p.kind = kind;
    // marklw is the mark for a mark point and the line width for a line end.
    if (kind == TRotKind::mark) p.mark = it.marklw;
    if (kind == TRotKind::lineTo) p.lineWid = it.marklw;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Tr3ChartItem& it = items[i];
    const auto index = static_cast<std::int32_t>(i);
    switch (it.ItemKind) {
      case Tr3Item::tkMarkAt: point(it.x, it.y, it.z, it, index, TRotKind::mark); break;
      case Tr3Item::tkLineto: point(it.x, it.y, it.z, it, index, TRotKind::lineTo); break;
      case Tr3Item::tkMoveto: point(it.x, it.y, it.z, it, index, TRotKind::move); break;
      case Tr3Item::tkLine:
        point(it.x, it.y, it.z, it, index, TRotKind::move);
        point(it.x2, it.y2, it.z2, it, index, TRotKind::lineTo);
        break;
      // Any other kind still writes a point, so count matches the points written.
      default: point(it.x, it.y, it.z, it, index, TRotKind::none); break;
    }
  }
  return pts;
}

TCubeCorners MakeCubeCorners(int h) {
  TCubeCorners c{};
  // Bits 2, 1 and 0 choose the signs of x, y and z: i = 5 gives (h, -h, h).
  for (int i = 0; i < 8; ++i) c[i] = {(i & 4) ? h : -h, (i & 2) ? h : -h, (i & 1) ? h : -h};
  return c;
}

int CornerDepth(const TRotMat& m, int i) {
  // The depth of a unit corner: the third matrix row dotted with the corner's signs.
  return ((i & 4) ? m[2][0] : -m[2][0]) + ((i & 2) ? m[2][1] : -m[2][1]) + ((i & 1) ? m[2][2] : -m[2][2]);
}

int NearCorner(const TRotMat& m) {
  int best = 0;
  for (int i = 1; i < 8; ++i)
    if (CornerDepth(m, i) < CornerDepth(m, best)) best = i;
  return best;
}

QRgb FaceShade(const TRotMat& m, int face, QRgb high, QRgb low) {
  int sum = 0;
  for (int c : kFaceCorners[face]) sum += CornerDepth(m, c);
  // The negated depth sum of the face's corners, divided by 10 and clamped to 0..400. For example,
  // a sum of -2000 gives b = 200, and a channel with high 238 and low 192 becomes 215.
  const int b = std::clamp(-sum / 10, 0, 400);
  auto channel = [b](int h, int l) { return l + (h - l) * b / 400; };
  return qRgb(channel(qRed(high), qRed(low)), channel(qGreen(high), qGreen(low)), channel(qBlue(high), qBlue(low)));
}

}  // namespace zw
