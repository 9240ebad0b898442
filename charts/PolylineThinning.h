#pragma once
// Polylines thinned for a printed page: a printout draws every point on the
// chart's pixel grid, a printer pixel being a fraction of a chart pixel. A
// curve sampled several times per chart pixel, or an arc whose chords are
// counted in printer pixels, carries many more points than that grid shows,
// and every one is written into the page and compressed as the file is
// finished (the longest block of a large chart's printout).
#include <QPoint>

class QPainter;

namespace zw {

// Thins the polyline pts[0..n) in place and gives the number of points
// kept: the first and the last stay, and an inner point is left out where
// it lies within `tolerance` of the segment between the points kept around
// it (of the segment, not of its line: a point where the curve turns back
// is kept, so the curve keeps its extent). At most `maxRun` points are left
// out in a row, which bounds the work per point. Nothing is left out for a
// tolerance of 0.
int ThinPolyline(QPoint* pts, int n, double tolerance, int maxRun = 32);

// The tolerance, in the chart's pixels, for polylines a chart draws on a
// printer through `p` (its transform scales chart pixels to printer
// pixels): half a chart pixel, or half a printer pixel where that is
// larger. A point left out then lies inside the ink of the thinned line (a
// pen is a chart pixel wide at least), and the line moves no farther than
// the rounding of its points to the grid already moves it.
double PrintedThinTolerance(const QPainter& p);

}  // namespace zw
