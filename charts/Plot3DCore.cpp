/*
 * Holds the side-effect-free arithmetic behind the surface plot. GridCoord and CalibrateZ map grid
 * indices and heights into the -150..150 cube. CalcPlotRotMat builds the view matrix, and
 * ProjectPlot applies its first two rows with scales, magnification and centre. The third row is
 * the depth, which PlotCornerDepth, NearestPlotCorner and PlotFaceShade use to choose and shade
 * cube faces. Colour coding, cell order, tick values and labels, the edge each scale runs along,
 * and the hit test over the projection maps follow from the same conventions.
 */
#include "charts/Plot3DCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/Ticks.h"
#include "charts/Rot3DCore.h"
#include "common/StringHelpers.h"

namespace zw {

namespace {
double plotCoreRad(double degrees) { return degrees * std::numbers::pi / 180.0; }
// NaN gives 0, and the value is clamped to the int range before the cast.
int plotCoreRoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), -2147483647.0, 2147483647.0));
}
}  // namespace

// Spreads n nodes evenly over 300 units: for n = 5 the step is 75, so index 1 gives -150 and index
// 5 gives 150. A single node sits at 0.
double GridCoord(int i, int n) {
  const double step = n > 1 ? 300.0 / (n - 1) : 1.0;
  return (i - n / 2.0 - 0.5) * step;
}

// Maps zLow to -150 and zHigh to 150: for 0..10, k = 30 and d = -150.
TZCalib CalibrateZ(double zLow, double zHigh) {
  TZCalib c;
  c.k = 300.0 / (zHigh - zLow);
  c.d = -150.0 - zLow * c.k;
  return c;
}

TPlotMat CalcPlotRotMat(double ax, double az) {
  const double a = plotCoreRad(ax), c = plotCoreRad(az);
  TPlotMat m{{{std::cos(c), -std::sin(c), 0.0},
              {std::cos(a) * std::sin(c), std::cos(a) * std::cos(c), -std::sin(a)},
              {std::sin(a) * std::sin(c), std::sin(a) * std::cos(c), std::cos(a)}}};
  // Entries below 1e-6 become exactly 0, so cos(90°), about 6e-17, becomes 0.
  for (auto& row : m)
    for (double& e : row)
      if (std::fabs(e) < 1e-6) e = 0;
  return m;
}

// Only the first two matrix rows reach the screen; the third is the depth.
QPoint ProjectPlot(const TPlotView& v, double x, double y, double z) {
  const double px = v.sclX * x, py = v.sclY * y, pz = v.sclZ * z;
  return {plotCoreRoundHalfEven((px * v.m[0][0] + py * v.m[0][1] + pz * v.m[0][2]) * v.magnification + v.centX),
          plotCoreRoundHalfEven((px * v.m[1][0] + py * v.m[1][1] + pz * v.m[1][2]) * v.magnification + v.centY)};
}

// 400 becomes 40, -30 becomes 330 and 720 becomes 0. Exactly 360 stays 360, and -360 also gives
// 360.
double NormalisePlotAngle(double degrees) {
  const double q = degrees / 360.0;
  if (degrees > 360) return (q - std::trunc(q)) * 360.0;
  if (degrees < 0) return (q - std::trunc(q)) * 360.0 + 360.0;
  return degrees;
}

// In three-colour mode, the lower half of the range blends low to mid and the upper half mid to
// high. For a range of 0..10, the value 7.5 gives t = 0.75, halfway between mid and high. Values
// outside the range take the end colours.
QRgb ColorCode(double v, double low, double high, TColorCodingMode mode, QRgb colorLow, QRgb colorMid,
               QRgb colorHigh) {
  v = std::clamp(v, low, high);
  const double t = (v - low) / (high - low);
  auto mix = [](double f, QRgb from, QRgb to) {
    auto ch = [f](int a, int b) { return plotCoreRoundHalfEven(f * (b - a) + a); };
    return qRgb(ch(qRed(from), qRed(to)), ch(qGreen(from), qGreen(to)), ch(qBlue(from), qBlue(to)));
  };
  if (mode == TColorCodingMode::ccmTwoColors) return mix(t, colorLow, colorHigh);
  return t >= 0.5 ? mix(2 * (t - 0.5), colorMid, colorHigh) : mix(2 * t, colorLow, colorMid);
}

TCellOrder CellOrder(double ax, double az) {
  return {(ax > 180) != (az < 90 || az > 270), (ax > 180) == (az > 180)};
}

// With -2, the decimals follow the range width: 5 gives 1, 0.5 gives 2 and 50 gives 0. Ranges of
// at least 100 give 0, and ranges of 1e6 or more, or 1e-4 or less, give -1.
int ScaleDecimals(int decPlace, double low, double high) {
  if (decPlace != -2) return decPlace;
  const double r = std::fabs(high - low);
  if (r >= 1000000 || r <= 0.0001) return -1;
  if (r >= 100) return 0;
  return 2 - plotCoreRoundHalfEven(std::log(r) / 2.5);
}

// Steps on from NiceTickStep's first tick while ticks stay within high plus a thousandth of a
// step. The factor u makes the same test work for a falling range. A zero step yields just the
// first tick, and the loop stops at 1000 ticks.
std::vector<double> ScaleTicks(int minTicks, double low, double high) {
  long double first = 0, step = 0;
  std::uint16_t sub = 0;
  NiceTickStep(minTicks, low, high, first, step, sub);
  std::vector<double> ticks{static_cast<double>(first)};
  if (step == 0) return ticks;
  const long double u = high > low ? 1 : -1;
  for (int n = 1; n < 1000 && u * (first + n * step - high) <= 0.001L * u * step; ++n)
    ticks.push_back(static_cast<double>(first + n * step));
  return ticks;
}

std::string ScaleLabel(double v, double low, double high, int decimals) {
  const double range = high - low;
  std::string text;
  // A value tiny against the range prints as zero, so rounding noise near zero does not print as a
  // long number.
  if (std::fabs(v / range) < 1e-14) {
    if (std::fabs(range) <= 100000) text = FormatFixedWidth(1, decimals, 0.0L);
    else text = decimals != 0 ? "0.0" : "0";
  } else {
    text = FormatFixedWidth(1, decimals, static_cast<long double>(v));
  }
  // Labels are cut to 14 characters.
  if (text.size() > 14) text.resize(14);
  return text;
}

// Dot product of the matrix's depth row with the corner taken as ±1 per axis.
double PlotCornerDepth(const TPlotMat& m, int i) {
  return ((i & 4) ? m[2][0] : -m[2][0]) + ((i & 2) ? m[2][1] : -m[2][1]) + ((i & 1) ? m[2][2] : -m[2][2]);
}

// Smallest depth wins; on a tie the lower corner index is kept.
int NearestPlotCorner(const TPlotMat& m) {
  int best = 0;
  double depth = 2147483647.0;
  for (int i = 0; i < 8; ++i)
    if (PlotCornerDepth(m, i) < depth) {
      depth = PlotCornerDepth(m, i);
      best = i;
    }
  return best;
}

// The four corner depths summed and times 50 give a weight clamped to 0..200. A sum of 2 gives
// 100, a colour halfway between low and high.
QRgb PlotFaceShade(const TPlotMat& m, int face, QRgb high, QRgb low) {
  double sum = 0;
  for (int c : kFaceCorners[face]) sum += PlotCornerDepth(m, c);
  const int g = std::clamp(plotCoreRoundHalfEven(50 * sum), 0, 200);
  auto ch = [g](int h, int l) { return l + (h - l) * g / 200; };
  return qRgb(ch(qRed(high), qRed(low)), ch(qGreen(high), qGreen(low)), ch(qBlue(high), qBlue(low)));
}

// Scales run from the far corner with its z bit flipped. The x and y edges are ordered so that
// their first corner has that axis bit clear, the low end at -150. The z scale uses the corner
// with the largest screen x and its z partner.
TScaleEdge ScaleEdge(TP3ScaleKind kind, const TPlotMat& m, int farCorner) {
  const int a = farCorner ^ 1;
  switch (kind) {
    case TP3ScaleKind::p3skX: return (a & 4) ? TScaleEdge{a ^ 4, a} : TScaleEdge{a, a ^ 4};
    case TP3ScaleKind::p3skY: return (a & 2) ? TScaleEdge{a ^ 2, a} : TScaleEdge{a, a ^ 2};
    case TP3ScaleKind::p3skZ: {
      int best = 0;
      double row1 = -2147483647.0;
      for (int i = 0; i < 8; ++i) {
        const double v = ((i & 4) ? m[0][0] : -m[0][0]) + ((i & 2) ? m[0][1] : -m[0][1]) +
                         ((i & 1) ? m[0][2] : -m[0][2]);
        if (v > row1) {
          row1 = v;
          best = i;
        }
      }
      return {best, best ^ 1};
    }
  }
  return {0, 1};
}

// Tests each cell's projected quad with the signs of four cross products. Four equal signs put the
// point inside for either winding, and a zero product counts as positive. Among hits, the highest
// ProjMapZ value wins, which is the cell painted last. With no hit, a default TCell comes back.
TCell FindCellAt(const TIntMatrix& mapX, const TIntMatrix& mapY,
                 const TIntMatrix& mapZ, int x, int y) {
  TCell found;
  std::int32_t bestSeq = 0;
  bool any = false;
  const int cols = mapX.NrOfColumns(), rows = mapX.NrOfRows();
  for (int i = 1; i < cols; ++i)
    for (int j = 1; j < rows; ++j) {
      const QPoint p[4] = {{mapX.Elem(i, j), mapY.Elem(i, j)},
                           {mapX.Elem(i + 1, j), mapY.Elem(i + 1, j)},
                           {mapX.Elem(i + 1, j + 1), mapY.Elem(i + 1, j + 1)},
                           {mapX.Elem(i, j + 1), mapY.Elem(i, j + 1)}};
      // edges P0->P3, P3->P2, P2->P1, P1->P0
      const int order[5] = {0, 3, 2, 1, 0};
      int sum = 0;
      for (int e = 0; e < 4; ++e) {
        const QPoint& a = p[order[e]];
        const QPoint& b = p[order[e + 1]];
        // Differences are widened to 64 bits before multiplying, so far-off projected coordinates
        // cannot overflow.
        const std::int64_t cross = static_cast<std::int64_t>(b.x() - a.x()) * (y - a.y()) -
                                   static_cast<std::int64_t>(b.y() - a.y()) * (x - a.x());
        sum += cross >= 0 ? 1 : -1;
      }
      if (std::abs(sum) > 2 && (!any || mapZ.Elem(i, j) > bestSeq)) {
        any = true;
        bestSeq = mapZ.Elem(i, j);
        found = {i, j};
      }
    }
  return found;
}

}  // namespace zw
