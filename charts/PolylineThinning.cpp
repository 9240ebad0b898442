#include "charts/PolylineThinning.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zw {

namespace {
// Whether p lies within the tolerance of the segment a-b; tol2 is the
// tolerance squared. Integer coordinates of a chart (at most a few ten
// thousand apart) make every product exact in a double.
bool nearSegment(QPoint p, QPoint a, QPoint b, double tol2) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double px = p.x() - a.x(), py = p.y() - a.y();
  const double along = px * dx + py * dy, len2 = dx * dx + dy * dy;
  if (along <= 0) return px * px + py * py <= tol2;
  if (along >= len2) {
    const double qx = p.x() - b.x(), qy = p.y() - b.y();
    return qx * qx + qy * qy <= tol2;
  }
  const double cross = px * dy - py * dx;
  return cross * cross <= tol2 * len2;
}
}  // namespace

int ThinPolyline(QPoint* pts, int n, double tolerance, int maxRun) {
  if (n <= 2 || !(tolerance > 0)) return n;
  const double tol2 = tolerance * tolerance;
  // Greedy: from the last point kept, the line goes on to the farthest
  // point such that every point between lies near the segment to it.
  int kept = 1;  // pts[0, kept) are the points kept
  int anchor = 0;
  for (int i = 2; i < n; ++i) {
    bool fits = i - anchor - 1 <= maxRun;
    for (int j = anchor + 1; fits && j < i; ++j) fits = nearSegment(pts[j], pts[anchor], pts[i], tol2);
    if (fits) continue;
    anchor = i - 1;
    pts[kept++] = pts[anchor];
  }
  pts[kept++] = pts[n - 1];
  return kept;
}

double PrintedThinTolerance(const QPainter& p) {
  const QTransform t = p.deviceTransform();
  const double perPixel = std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
  if (!(perPixel > 0) || !std::isfinite(perPixel)) return 0;
  return 0.5 / std::min(1.0, perPixel);
}

}  // namespace zw
