/*
 * Draws the values of GridMat as a shaded surface inside a cube spanning -150 to 150 on each axis,
 * with tick scales and captions along three cube edges. Setters store ranges, view angles, scales
 * and colours and then call redraw. When GridMat changes, the next refreshGrid updates the z
 * extremes and sizes the three projection maps. renderScene paints back faces, then cells from
 * back to front, then front edges and scales. It also leaves each node's screen position in
 * ProjMapX/ProjMapY and a drawing sequence in ProjMapZ, which the mouse handler uses to find the
 * cell under the pointer. Mouse drags work from anchors taken at the press or at the last move
 * with no button held. Snapshot and printing swap colours and the painting flag and put them back
 * on exit.
 */
#include "charts/Plot3D.h"

#include "charts/LabelPlacer.h"

#include "charts/Rot3DCore.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// Rounds with the current floating-point rounding mode; in the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int plotRoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Bit 4 of a corner index picks x, bit 2 picks y and bit 1 picks z, as the callers pass them;
// corner 5 (binary 101) is (150, -150, 150).
double cubeCorner(int corner, int bit) { return (corner & bit) ? 150.0 : -150.0; }

// How far (in half label heights) a caption moves off a label it would
// cover before it is left out.
constexpr int kCaptionTries = 12;

}  // namespace

// The z calibration and the rotation matrix are built from the default range and angles before
// painting is switched on.
TPlot3D::TPlot3D(QWidget* parent) : TView3DBase(parent) {
  GridMat.OnChange = [this](TNumComponent&) { FGridStale = true; };  // refreshed once, before it is needed
  resize(650, 500);
  calibrate();
  calcRotMat();
  FSuppressPaint = false;  // on without a repaint
}

// ----- grid

void TPlot3D::refreshGrid(bool force) {
  // While painting is suppressed, a stale grid waits; setSuppressPaint(false) or a forced call
  // from renderScene catches up later.
  if (!FGridStale || (FSuppressPaint && !force)) return;
  FGridStale = false;
  // Matrix indices start at 1, so this scans the whole grid for its lowest and highest value.
  GridMat.MinMax(1, 1, GridMat.NrOfColumns(), GridMat.NrOfRows(), FMinZ, FMaxZ);
  const int c = GridMat.NrOfColumns(), r = GridMat.NrOfRows();
  // The three maps always share the grid's shape; they are reallocated only when that shape
  // changes.
  if (ProjMapX.NrOfColumns() != c || ProjMapX.NrOfRows() != r) {
    ProjMapX.Resize(c, r);
    ProjMapY.Resize(c, r);
    ProjMapZ.Resize(c, r);
  }
}

// ----- ranges

void TPlot3D::calibrate() { FCalibZ = CalibrateZ(FRange[4], FRange[5]); }

// A pair with equal ends is widened by half a unit each way, so 3..3 becomes 2.5..3.5 and
// CalibrateZ and the tick fraction never divide by zero.
void TPlot3D::SetRange(double xLow, double xHigh, double yLow, double yHigh, double zLow, double zHigh) {
  const double v[6] = {xLow, xHigh, yLow, yHigh, zLow, zHigh};
  for (int k = 0; k < 6; k += 2) {
    FRange[k] = v[k];
    FRange[k + 1] = v[k + 1];
    if (v[k] == v[k + 1]) {
      FRange[k] -= 0.5;
      FRange[k + 1] += 0.5;
    }
  }
  calibrate();
  redraw();
}

// An even index is a low end and its partner is the next index; an odd index is a high end. A
// value equal to the partner moves one unit away, so setting zLow (index 4) to 5 while zHigh is 5
// stores 4.
void TPlot3D::setRangeEnd(int index, double v) {
  const bool low = index % 2 == 0;
  const double other = FRange[static_cast<size_t>(index + (low ? 1 : -1))];
  FRange[static_cast<size_t>(index)] = v == other ? (low ? v - 1 : v + 1) : v;
  calibrate();
  redraw();
}

// ----- view

void TPlot3D::calcRotMat() { FRotMat = CalcPlotRotMat(FViewAngle[0], FViewAngle[2]); }

// Only elements 0 and 2 of FViewAngle are used by this plot; both are wrapped into 0..360 by
// NormalisePlotAngle before the matrix is rebuilt.
void TPlot3D::SetViewAngles(double vax, double vaz) {
  if (vax == FViewAngle[0] && vaz == FViewAngle[2]) return;
  FViewAngle[0] = NormalisePlotAngle(vax);
  FViewAngle[2] = NormalisePlotAngle(vaz);
  calcRotMat();
  redraw();
}
void TPlot3D::setViewAngleX(double v) {
  if (v == FViewAngle[0]) return;
  FViewAngle[0] = NormalisePlotAngle(v);
  calcRotMat();
  redraw();
}
void TPlot3D::setViewAngleZ(double v) {
  if (v == FViewAngle[2]) return;
  FViewAngle[2] = NormalisePlotAngle(v);
  calcRotMat();
  redraw();
}

// A NaN is ignored, because std::clamp would pass it through; other values are held within
// 0.001..100.
void TPlot3D::setMagnification(double v) {
  if (std::isnan(v)) return;
  FMagnify = std::clamp(v, 0.001, 100.0);
  redraw();
}
void TPlot3D::setScaleFactX(double v) { FScl[0] = v; redraw(); }
void TPlot3D::setScaleFactY(double v) { FScl[1] = v; redraw(); }
void TPlot3D::setScaleFactZ(double v) { FScl[2] = v; redraw(); }

// Makes the grid square on screen and gives z the same extent. For 20 columns, 10 rows and z from
// 0 to 4: n = 20, x scale 1, y scale 2, z scale 5. A flat grid keeps a z scale of 1.
void TPlot3D::AutoScale() {
  refreshGrid();
  const double c = GridMat.NrOfColumns(), r = GridMat.NrOfRows(), n = std::max(c, r);
  FScl[0] = n / c;
  FScl[1] = n / r;
  FScl[2] = FMaxZ != FMinZ ? n / (FMaxZ - FMinZ) : 1.0;
  redraw();
}

// Integer halves, so a 651-pixel width centres at 325.
void TPlot3D::recentre() {
  FCentX = width() / 2;
  FCentY = height() / 2;
}

// With auto-centre on, the given value is ignored and the centre snaps back to the middle without
// a redraw. Otherwise the centre may lie up to one view width beyond either edge.
void TPlot3D::setCentX(int v) {
  if (FAutoCenter) {
    recentre();
    return;
  }
  if (v == FCentX) return;
  FCentX = std::clamp(v, -width(), 2 * width());
  redraw();
}
void TPlot3D::setCentY(int v) {
  if (FAutoCenter) {
    recentre();
    return;
  }
  if (v == FCentY) return;
  FCentY = std::clamp(v, -height(), 2 * height());
  redraw();
}
// Switching auto-centre off keeps the current centre.
void TPlot3D::setAutoCenter(bool v) {
  if (v == FAutoCenter) return;
  FAutoCenter = v;
  if (v) recentre();
}

// ----- look

void TPlot3D::setColorScaleLow(double v) {
  // The low end must stay strictly below the high end. A value that breaks this, such as 10 with a
  // high end of 10, is dropped without notice.
  if (v < FColorScaleHigh) {
    FColorScaleLow = v;
    redraw();
  }
}
void TPlot3D::setColorScaleHigh(double v) {
  if (v > FColorScaleLow) {
    FColorScaleHigh = v;
    redraw();
  }
}
void TPlot3D::setColorCodingMode(TColorCodingMode v) { setAndPaint(FColorCodingMode, v); }
void TPlot3D::setColorCodeAvg(bool v) { setAndPaint(FColorCodeAvg, v); }
void TPlot3D::setMeshKind(TMeshKind v) { setAndPaint(FMeshKind, v); }
void TPlot3D::setMeshVisible(bool v) { setAndPaint(FMeshVisible, v); }
void TPlot3D::setBoundBoxStyle(TBoundingBox v) { setAndPaint(FBoundBox, v); }
void TPlot3D::setFrameStyle(TFrameStyle v) { setAndPaint(FFrameStyle, v); }
void TPlot3D::setColorScheme(TColorScheme v) { setAndPaint(FColorScheme, v); }
void TPlot3D::setColor(ColorRole role, QColor v) { setAndPaint(FColors[role], v); }
// Tick counts are held within 2..20. Decimal places are held within -2..12, where -2 asks
// ScaleDecimals to choose.
void TPlot3D::setMinTick(int axis, int v) { setAndPaint(FNTicks[static_cast<size_t>(axis)], std::clamp(v, 2, 20)); }
void TPlot3D::setDecPlace(int axis, int v) { setAndPaint(FDecPlace[static_cast<size_t>(axis)], std::clamp(v, -2, 12)); }
void TPlot3D::setLabDist(int axis, int v) { setAndPaint(FLabDist[static_cast<size_t>(axis)], v); }
void TPlot3D::setCaption(int axis, const QString& v) { setAndPaint(FCapt[static_cast<size_t>(axis)], v); }
void TPlot3D::setVisibleCoords(int axis, bool v) { setAndPaint(FVisible[static_cast<size_t>(axis)], v); }

void TPlot3D::Clear() {
  GridMat.Fill(0);
  redraw();
}

// Ranges, colours and styles are left as they are; only centre, scales, angles and magnification
// return to their defaults.
void TPlot3D::Reset() {
  recentre();
  FScl = {1, 1, 1};
  FViewAngle[0] = 66;
  FViewAngle[2] = 135;
  FMagnify = 1.0;
  calcRotMat();
  redraw();
}

// Leaving suppression picks up any grid change that arrived meanwhile and repaints once.
void TPlot3D::setSuppressPaint(bool v) {
  FSuppressPaint = v;
  if (!v) {
    refreshGrid();
    redraw();
  }
}

// ----- rendering

TPlotView TPlot3D::view() const {
  // Packs the current matrix, scales, magnification and centre for ProjectPlot, so each projection
  // in a frame uses one consistent view.
  return {FRotMat, FScl[0], FScl[1], FScl[2], FMagnify, FCentX, FCentY};
}

void TPlot3D::renderScene(QPainter& target) {
  refreshGrid(true);  // a picture always needs the current extremes and map sizes
  QPainter* canvas = &target;
  QPainter& p = *canvas;
  p.setRenderHint(QPainter::Antialiasing, false);
  const TPlotView v = view();
  auto corner = [&](int c) { return ProjectPlot(v, cubeCorner(c, 4), cubeCorner(c, 2), cubeCorner(c, 1)); };
  // s is the corner with the smallest depth; o = 7 - s flips all three bits and is the diagonally
  // opposite corner. The faces at o are painted first as the backdrop.
  const int s = NearestPlotCorner(FRotMat), o = 7 - s;
  // bbFrame draws outlines only; any other style except bbNone fills the faces with a shade from
  // PlotFaceShade.
  const bool cube = FBoundBox != TBoundingBox::bbNone;
  auto edges = [&](int from, const QColor& color) {
    p.setPen(QPen(color, 1));
    for (int n : kCornerNeighbours[from]) p.drawLine(corner(from), corner(n));
  };
  if (cube) {
    p.setPen(QPen(FColors[crCubeFrame], 1));
    for (int face : kFacesAtCorner[o]) {
      const QPoint poly[4] = {corner(kFaceCorners[face][0]), corner(kFaceCorners[face][1]),
                              corner(kFaceCorners[face][2]), corner(kFaceCorners[face][3])};
      if (FBoundBox == TBoundingBox::bbFrame) p.setBrush(Qt::NoBrush);
      else p.setBrush(QColor(PlotFaceShade(FRotMat, face, FColors[crCubeFaceHigh].rgb(), FColors[crCubeFaceLow].rgb())));
      p.drawPolygon(poly, 4);
    }
    // The edges at s are drawn before the cells, so the surface paints over them wherever it
    // covers them.
    edges(s, FColors[crCubeHidLin]);
  }

  // Cells, back to front. Every node is projected once into the maps.
  const int cols = GridMat.NrOfColumns(), rows = GridMat.NrOfRows();
  // At least two nodes each way are needed to form a cell.
  if (cols > 1 && rows > 1) {
    for (int i = 1; i <= cols; ++i) {
      const double x = GridCoord(i, cols);
      for (int j = 1; j <= rows; ++j) {
        // Node heights go through the z calibration, so zLow maps to -150 and zHigh to 150. A
        // height outside the range lands outside the cube.
        const QPoint q = ProjectPlot(v, x, GridCoord(j, rows), FCalibZ.k * GridMat.Elem(i, j) + FCalibZ.d);
        ProjMapX.SetElem(i, j, q.x());
        ProjMapY.SetElem(i, j, q.y());
      }
    }
    // The traversal direction follows the view angles so that farther cells are painted first and
    // nearer ones cover them.
    const TCellOrder order = CellOrder(FViewAngle[0], FViewAngle[2]);
    const QColor mesh = FColors[crMesh];
    QPen meshPen(mesh, 1);
    // With the mesh hidden, the starting pen takes the high colour; per-cell pens below then take
    // over.
    p.setPen(FMeshVisible ? meshPen : QPen(FColors[crHigh], 1));
    p.setBrush(FColors[crHigh]);
    const QRgb cLow = FColors[crLow].rgb(), cMid = FColors[crMid].rgb(), cHigh = FColors[crHigh].rgb();
    for (int m = 1; m < rows; ++m) {
      // With rowsForward false and 5 rows, m = 1..4 visits j = 4, 3, 2, 1.
      const int j = order.rowsForward ? m : rows - m;
      for (int k = 1; k < cols; ++k) {
        const int i = order.columnsForward ? k : cols - k;
        TQuad quad{QPoint(ProjMapX.Elem(i, j), ProjMapY.Elem(i, j)),
                   QPoint(ProjMapX.Elem(i + 1, j), ProjMapY.Elem(i + 1, j)),
                   QPoint(ProjMapX.Elem(i + 1, j + 1), ProjMapY.Elem(i + 1, j + 1)),
                   QPoint(ProjMapX.Elem(i, j + 1), ProjMapY.Elem(i, j + 1))};
        // Writes a sequence number that grows with drawing order at each of the cell's four nodes;
        // later cells overwrite shared nodes. With 4 columns, the first cell writes 1, 2, 6, 5.
        // FindCellAt reads the value at a cell's own (i, j) node to prefer the cell drawn last.
        ProjMapZ.SetElem(i, j, (m - 1) * cols + k);
        ProjMapZ.SetElem(i + 1, j, (m - 1) * cols + k + 1);
        ProjMapZ.SetElem(i + 1, j + 1, m * cols + k + 1);
        ProjMapZ.SetElem(i, j + 1, m * cols + k);
        const double h[4] = {GridMat.Elem(i, j), GridMat.Elem(i + 1, j), GridMat.Elem(i + 1, j + 1),
                             GridMat.Elem(i, j + 1)};
        // For heights 1, 2, 3, 6, averaging gives 3 and the maximum gives 6.
        const double value = FColorCodeAvg ? (h[0] + h[1] + h[2] + h[3]) / 4 : std::max({h[0], h[1], h[2], h[3]});
        QColor color = QColor::fromRgb(ColorCode(value, FColorScaleLow, FColorScaleHigh, FColorCodingMode, cLow, cMid, cHigh));
        // A handler that sets handled takes over the cell. Its ProjMapZ entries are already
        // written, so hover tests still find it.
        if (OnBeforeRenderPolygon) {
          bool handled = false;
          QPainter* c = &p;
          OnBeforeRenderPolygon(this, c, handled, i, j, quad, color);
          if (handled) continue;
        }
        p.setBrush(color);
        // Only a visible mkMesh outlines cells in the mesh pen. Every other case outlines in the
        // fill colour, which also resets any mesh pen left by the previous cell.
        const bool cellPen = !FMeshVisible || FMeshKind != TMeshKind::mkMesh;
        if (cellPen) p.setPen(QPen(color, 1));
        p.drawConvexPolygon(quad.data(), 4);
        switch (FMeshKind) {
          case TMeshKind::mkMesh: break;
          // Quad corners 0 and 3 share i, so the horizontal waterfall draws the two edges along j,
          // and the vertical one the two edges along i.
          case TMeshKind::mkWaterfallHorz:
            p.setPen(meshPen);
            p.drawLine(quad[0], quad[3]);
            p.drawLine(quad[2], quad[1]);
            break;
          case TMeshKind::mkWaterfallVert:
            p.setPen(meshPen);
            p.drawLine(quad[0], quad[1]);
            p.drawLine(quad[2], quad[3]);
            break;
          case TMeshKind::mkWaterfallDiag:
            p.setPen(meshPen);
            p.drawLine(quad[0], quad[2]);
            break;
          case TMeshKind::mkGrid:
            p.setPen(meshPen);
            // mkGrid marks only the four corner nodes.
            for (int c : {0, 1, 3, 2}) p.drawPoint(quad[static_cast<size_t>(c)]);
            break;
        }
      }
    }
  }

  // Edges at the far corner o are drawn after the cells, on top of the surface.
  if (cube) edges(o, FColors[crCubeFrame]);
  // The scales share the cube's corners: a label that would cover another
  // one (the x and y end labels at the front corner, a caption on a tick
  // label) is moved aside or left out.
  LabelPlacer labels;
  // One placer serves all three scales, in x, y, z order, so a label placed earlier keeps its spot
  // and a later one that would cover it is moved or left out.
  if (FVisible[0]) drawScale(p, v, TP3ScaleKind::p3skX, o, labels);
  if (FVisible[1]) drawScale(p, v, TP3ScaleKind::p3skY, o, labels);
  if (FVisible[2]) drawScale(p, v, TP3ScaleKind::p3skZ, o, labels);
  if (OnDataRendered) OnDataRendered(this, canvas);
}

// Draws ticks, labels and the caption for one axis along the cube edge chosen by ScaleEdge. The
// enum value is the axis index, so the colour roles crXCoords onwards and the range pairs at
// 2*axis must follow x, y, z order.
void TPlot3D::drawScale(QPainter& p, const TPlotView& v, TP3ScaleKind kind, int farCorner, LabelPlacer& labels) {
  const int axis = static_cast<int>(kind);
  const QColor color = FColors[static_cast<size_t>(crXCoords + axis)];
  const double low = FRange[static_cast<size_t>(2 * axis)], high = FRange[static_cast<size_t>(2 * axis + 1)];
  const TScaleEdge edge = ScaleEdge(kind, FRotMat, farCorner);
  auto corner = [&](int c) { return ProjectPlot(v, cubeCorner(c, 4), cubeCorner(c, 2), cubeCorner(c, 1)); };
  const QPoint a = corner(edge.a), b = corner(edge.b);
  p.setPen(QPen(color, 1));
  p.setBrush(Qt::NoBrush);
  QFont f = font();
  // 8 * 96 / 72 = 10.67, so labels are 11 pixels high in the font's pixel size.
  f.setPixelSize(plotRoundHalfEven(8 * 96.0 / 72.0));  // 8 points at 96 ppi
  p.setFont(f);
  const QFontMetrics fm(f);
  const int zeroHeight = fm.height();

  const double ax = FViewAngle[0], az = FViewAngle[2];
  // Tick marks point down for x angles in 0..90 and (180, 270], and up otherwise.
  const bool downward = ax <= 90 || (ax > 180 && ax <= 270);
  const int sgn = ax <= 180 ? 1 : -1;
  const double sinZ = std::sin(az * M_PI / 180), cosZ = std::cos(az * M_PI / 180);
  const int decimals = ScaleDecimals(FDecPlace[static_cast<size_t>(axis)], low, high);
  for (double tick : ScaleTicks(FNTicks[static_cast<size_t>(axis)], low, high)) {
    const double t = (tick - low) / (high - low);
    // Ticks are interpolated along the projected edge: a tick a quarter of the way through the
    // range lands 25 pixels from a on a 100-pixel edge.
    const QPoint at(a.x() + plotRoundHalfEven(t * (b.x() - a.x())), a.y() + plotRoundHalfEven(t * (b.y() - a.y())));
    QPoint end = at;
    if (kind == TP3ScaleKind::p3skZ) end.rx() += 8;
    else end.ry() += downward ? 8 : -8;
    p.drawLine(at, end);
    QString label = QString::fromStdString(ScaleLabel(tick, low, high, decimals));
    if (OnBeforeDrawScaleLabel) {
      QPainter* c = &p;
      OnBeforeDrawScaleLabel(this, c, kind, label, at.x(), at.y());
    }
    // w is half the label width; the label starts about w left of the tick end and is then shifted
    // along the edge's screen direction.
    const int w = fm.horizontalAdvance(label) / 2;
    int left, top = end.y() + (downward ? 0 : -zeroHeight);
    switch (kind) {
      case TP3ScaleKind::p3skX:
        // The shift is sin(az) times the half width, and its sign depends on the z quadrant and on
        // sgn. At az = 135 and w = 20, the shift is 14 pixels.
        left = (az <= 90 || az > 270) ? end.x() - w - plotRoundHalfEven(sinZ * w) * sgn
                                      : end.x() - w + plotRoundHalfEven(sinZ * w) * sgn;
        break;
      case TP3ScaleKind::p3skY:
        left = az > 180 ? end.x() - w - plotRoundHalfEven(cosZ * w) * sgn : end.x() - w + plotRoundHalfEven(cosZ * w) * sgn;
        break;
      default:
        left = end.x() + 3;
        top = end.y() - zeroHeight / 2;
        break;
    }
    // take refuses a rectangle that overlaps one already taken, and the label is then left out.
    if (labels.take(QRect(left, top, fm.horizontalAdvance(label), fm.height())))
      p.drawText(left, top + fm.ascent(), label);
  }

  // Caption
  const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
  // d is floored so that a scale edge seen end-on, of zero screen length, does not divide by zero.
  const double dx = b.x() - a.x(), dy = b.y() - a.y(), d = std::max(1e-9, std::hypot(dx, dy));
  const int s2 = downward ? -1 : 1;
  // D is the caption's signed distance from the scale's midpoint; its sign flips with the tick
  // direction.
  const double D = FLabDist[static_cast<size_t>(axis)] * s2;
  const QString caption = FCapt[static_cast<size_t>(axis)];
  // Ticks and labels are drawn even when there is no caption.
  if (caption.isEmpty()) return;
  const QSize size(fm.horizontalAdvance(caption), fm.height());
  if (kind == TP3ScaleKind::p3skZ) {
    // Beside the middle of the z scale; covering a tick label, it moves up,
    // down or further right, whichever place is free nearest.
    QRect r(QPoint(a.x() + FLabDist[2], my - 8), size);
    const int h = fm.height() / 2;
    // place shifts r in up to kCaptionTries steps of half a label height; r then holds the spot
    // chosen, and a false result leaves the caption out.
    if (!labels.place(r, {QPoint(0, -h), QPoint(0, h), QPoint(h, 0)}, kCaptionTries)) return;
    p.drawText(r.left(), r.top() + fm.ascent(), caption);
    return;
  }
  // Picks which of the two perpendiculars the caption uses, by the same z-angle quadrants as the x
  // and y label shifts.
  const bool first = kind == TP3ScaleKind::p3skX ? (az <= 90 || az > 270) : az > 180;
  // The caption stands off the middle of its scale along the scale's normal;
  // covering a label, it moves further out that way or along the scale.
  const QPointF normal = first ? QPointF(dy / d, -dx / d) : QPointF(-dy / d, dx / d);
  const QPoint c(mx + plotRoundHalfEven(normal.x() * D), my + plotRoundHalfEven(normal.y() * D));
  QRect r(QPoint(c.x() - size.width() / 2, c.y() - size.height() / 2), size);
  // Each step outward is half a label height, taken in the direction of D's sign.
  const double out = D < 0 ? -fm.height() / 2.0 : fm.height() / 2.0;
  const QPoint step(plotRoundHalfEven(normal.x() * out), plotRoundHalfEven(normal.y() * out));
  const QPoint along(plotRoundHalfEven(dx / d * fm.height() / 2), plotRoundHalfEven(dy / d * fm.height() / 2));
  // If the outward step rounds to nothing, a downward half-height step is used instead.
  if (labels.place(r, {step == QPoint() ? QPoint(0, fm.height() / 2) : step, along, -along}, kCaptionTries))
    p.drawText(r.left(), r.top() + fm.ascent(), caption);
}

// The background covers the whole widget before the scene; the frame, when asked for, goes on
// last.
void TPlot3D::PaintPicture(QPainter& canvas, bool includeFrame) {
  canvas.fillRect(QRect(0, 0, width(), height()), FColors[crBakGnd]);
  renderScene(canvas);
  if (includeFrame)
    DrawFrame3D(canvas, FFrameStyle, 0, 0, width() - 1, height() - 1, QColor(0xFF, 0xFF, 0xFF),
                QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80), Qt::black, FColors[crFrame]);
}

// The centre follows the new size only when auto-centre is on.
void TPlot3D::resizeEvent(QResizeEvent*) {
  if (FAutoCenter) recentre();
  renderGrafBmp();
}

// ----- mouse

void TPlot3D::takeAnchors(QPoint pos) {
  // Records the pointer position and the centre, magnification and angles it applies to; drag
  // deltas are measured from these.
  MouseAnchorX = pos.x();
  MouseAnchorY = pos.y();
  FCentXAnchor = FCentX;
  FCentYAnchor = FCentY;
  FMagAnchor = FMagnify;
  FAngleAnchor = FViewAngle;
}

void TPlot3D::mousePressEvent(QMouseEvent* event) {
  takeAnchors(event->position().toPoint());  // a drag never starts from stale anchors
  TView3DBase::mousePressEvent(event);
}

// The hover callback gets the cell under the pointer on every move; a cell index i of 0 means no
// cell, as grid indices start at 1.
void TPlot3D::mouseMoveEvent(QMouseEvent* event) {
  TView3DBase::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  const Qt::MouseButtons buttons = event->buttons();
  const bool left = buttons & Qt::LeftButton, right = buttons & Qt::RightButton;
  if (OnMouseMoveOverPlot) {
    const TCell cell = FindCellAt(ProjMapX, ProjMapY, ProjMapZ, pos.x(), pos.y());
    OnMouseMoveOverPlot(this, cell.i != 0, buttons, cell.i, cell.j);
  }
  // With no button held, the anchors follow the pointer.
  if (!left && !right) {
    takeAnchors(pos);
    return;
  }
  // Moves outside the widget are ignored, which keeps each drag offset within one view width or
  // height.
  if (pos.x() < 0 || pos.x() > width() || pos.y() < 0 || pos.y() > height()) return;
  const double W = std::max(1, width()), H = std::max(1, height());
  // A single correction suffices here: 370 becomes 10 and -20 becomes 340. The clamp catches
  // anything still outside 0..360.
  auto wrap = [](double a) {
    if (a > 360) a -= 360;
    if (a < 0) a += 360;
    return std::clamp(a, 0.0, 360.0);
  };
  double ax = FViewAngle[0], az = FViewAngle[2], mag = FMagnify;
  int cx = FCentX, cy = FCentY;
  // A drag across the full width turns the view a whole 360 degrees.
  auto rotZ = [&] { az = wrap(FAngleAnchor[2] + 360.0 * (MouseAnchorX - pos.x()) / W); };
  auto rotate = [&] {
    rotZ();
    ax = wrap(FAngleAnchor[0] + 360.0 * (MouseAnchorY - pos.y()) / H);
  };
  auto zoom = [&] {
    // Dragging up a full height adds about 50. The change is clamped so that the magnification
    // stays within 0.001..100.
    const double h = std::clamp((100 - 0.001) * (MouseAnchorY - pos.y()) / H / 2, 0.001 - FMagAnchor, 100 - FMagAnchor);
    mag = FMagAnchor + h;
  };
  // Only maRotAndZoom acts on the right button alone (by zooming); other modes need the left
  // button, and unknown modes do nothing.
  bool acted = left;
  switch (FMouseAction) {
    case TMouseActMode::maRotate: if (left) rotate(); break;
    case TMouseActMode::maRotXOnly:
      // X-only rotation turns the opposite way to the free rotation for the same vertical drag.
      if (left) ax = wrap(FAngleAnchor[0] + 360.0 * (pos.y() - MouseAnchorY) / H);
      break;
    case TMouseActMode::maRotZOnly: if (left) rotZ(); break;
    case TMouseActMode::maZoom: if (left) zoom(); break;
    case TMouseActMode::maPan:
      if (left) {
        cx = FCentXAnchor + pos.x() - MouseAnchorX;
        cy = FCentYAnchor + pos.y() - MouseAnchorY;
      }
      break;
    case TMouseActMode::maRotAndZoom:
      if (left) rotate();
      else zoom();
      acted = true;
      break;
    default: acted = false; break;
  }
  if (!acted) return;
  // The handler receives the new centre, angles and magnification before they are stored.
  if (OnMouseAction) OnMouseAction(this, cx, cy, ax, az, mag, buttons);
  FViewAngle[0] = ax;
  FViewAngle[2] = az;
  FMagnify = mag;
  FCentX = cx;
  FCentY = cy;
  calcRotMat();
  renderGrafBmp();
  repaint();
}

// ----- pictures

namespace {
// Colours and the painting flag set for one output come back on every exit.
struct PlotStateGuard {
  // saved is a copy of the colours taken at construction; the destructor writes it back into the
  // referenced array.
  std::array<QColor, TPlot3D::crCount> saved;
  std::array<QColor, TPlot3D::crCount>& colors;
  explicit PlotStateGuard(std::array<QColor, TPlot3D::crCount>& c) : saved(c), colors(c) {}
  ~PlotStateGuard() { colors = saved; }
};

// Replaces the low, middle and high colours with a grey ramp and draws lines, scales and frames in
// black on a white background.
void setBlackWhite(std::array<QColor, TPlot3D::crCount>& c) {
  c[TPlot3D::crHigh] = Qt::white;
  c[TPlot3D::crMid] = QColor(0x90, 0x90, 0x90);
  c[TPlot3D::crLow] = QColor(0x20, 0x20, 0x20);
  for (auto r : {TPlot3D::crMesh, TPlot3D::crXCoords, TPlot3D::crYCoords, TPlot3D::crZCoords,
                 TPlot3D::crCubeFrame, TPlot3D::crFrame})
    c[r] = Qt::black;
  c[TPlot3D::crCubeHidLin] = QColor(0xC0, 0xC0, 0xC0);
  c[TPlot3D::crCubeFaceHigh] = Qt::white;
  c[TPlot3D::crCubeFaceLow] = QColor(0xC0, 0xC0, 0xC0);
  c[TPlot3D::crBakGnd] = Qt::white;
}
}  // namespace

// The guard puts the colours back even when painting throws. The image is at least 1 by 1 pixel,
// so a collapsed widget still yields a valid image.
QImage TPlot3D::Snapshot(bool includeFrame, bool blkWhite) {
  PlotStateGuard guard(FColors);
  if (blkWhite) setBlackWhite(FColors);
  QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter p(&img);
  PaintPicture(p, includeFrame);
  return img;
}

// The grid is refreshed before painting is suppressed. The guards are destroyed in reverse order,
// colours first, then the painting flag is cleared. setSuppressPaint(false) below is reached only
// if printScaled returns normally.
void TPlot3D::CopyToOpenPrinter(QPainter& printer, int& x, int& y, double scaleF, bool blkWhite,
                                bool includeFrame) {
  refreshGrid();
  {
    // Painting is switched back on (without a repaint) and the colours come
    // back on every exit; a repaint follows only when the output went through.
    struct PaintingOff {
      bool& flag;
      ~PaintingOff() { flag = false; }
    } paintingOff{FSuppressPaint};
    PlotStateGuard guard(FColors);
    // Suppression holds back refreshes in between; renderScene still forces its own, so the
    // printout uses the current grid.
    FSuppressPaint = true;
    if (blkWhite) setBlackWhite(FColors);
    printScaled(printer, x, y, scaleF, [&](QPainter& p) { PaintPicture(p, includeFrame); });
  }
  setSuppressPaint(false);
}

// Same painting-flag handling as printing, without a frame or a colour swap.
void TPlot3D::DrawOnForeignCanvas(QPainter& canvas) {
  refreshGrid();
  {
    struct PaintingOff {
      bool& flag;
      ~PaintingOff() { flag = false; }
    } paintingOff{FSuppressPaint};
    FSuppressPaint = true;
    PaintPicture(canvas, false);
  }
  setSuppressPaint(false);
}

}  // namespace zw
