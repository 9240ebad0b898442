/*
 * Checks what a chart really drew against expected figures (lines, segments, rays, circles, arcs,
 * marks and texts) and reports the outcome as gtest assertions. read flattens the layer-1 display
 * list into straight pieces, made by joining MoveTo/LineTo runs and taking Line items, plus lists
 * of marks, texts, ellipses and other items, together with the visible range of layer 1. drawn
 * matches one figure: marks and texts by position, and straight figures by gathering the parameter
 * intervals of the pieces that lie on them and asking coverage::FirstGap for the first uncovered
 * point. Circles match either one ellipse item or angle intervals of short chord pieces.
 * DrawsExactly also reports every piece or item that no figure claims.
 */
#include "tests/topics/ChartFigures.h"
#include "tests/topics/Coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <utility>
#include <vector>

namespace zw::figures {

namespace {

// Multiplying by this turns degrees into radians, and dividing an atan2 result by it gives
// degrees.
constexpr double kDegree = std::numbers::pi / 180;
// Longer pieces are chords, not part of an arc.
constexpr double kMaxArcPieceDegrees = 15;

// One straight stroke in chart coordinates, with the colour and width it was drawn in.
struct Piece {
  double x1, y1, x2, y2;
  TColor color;
  int width;
};

// The items of layer 1 as pieces, and the other items as they are.
struct Picture {
  std::vector<Piece> pieces;
  std::vector<const TrcChartItem*> marks, texts, ellipses, others;
  // Taking min and max means a reversed axis, with RangeLow above RangeHigh, still gives lo <= hi.
  double xLo, xHi, yLo, yHi;  // the visible range
};

Picture read(const TVIrada& chart) {
  Picture pic;
  const TChartLayers& layers = chart.Layers();
  pic.xLo = std::min(layers.X(1).RangeLow(), layers.X(1).RangeHigh());
  pic.xHi = std::max(layers.X(1).RangeLow(), layers.X(1).RangeHigh());
  pic.yLo = std::min(layers.Y(1).RangeLow(), layers.Y(1).RangeHigh());
  pic.yHi = std::max(layers.Y(1).RangeLow(), layers.Y(1).RangeHigh());
  // A LineTo draws only from a current point. Any item of another layer clears that point, so a
  // path never joins across a foreign item, and a LineTo without a current point only sets it.
  bool haveCurrent = false;
  double cx = 0, cy = 0;
  for (const TrcChartItem& it : chart.DisplayList().items()) {
    if (it.Layer != 1) {
      haveCurrent = false;
      continue;
    }
    switch (it.ItemKind) {
      case TrcItem::tkMoveTo:
        cx = it.x, cy = it.y, haveCurrent = true;
        break;
      case TrcItem::tkLineto:
        if (haveCurrent) pic.pieces.push_back({cx, cy, it.x, it.y, it.Color, it.LWid});
        cx = it.x, cy = it.y, haveCurrent = true;
        break;
      // A Line item carries both ends and leaves the current point as it was.
      case TrcItem::tkLine: pic.pieces.push_back({it.x, it.y, it.x2, it.y2, it.Color, it.LWid}); break;
      case TrcItem::tkMarkAt: pic.marks.push_back(&it); break;
      case TrcItem::tkText:
      case TrcItem::tkTextOfs: pic.texts.push_back(&it); break;
      case TrcItem::tkEllipse: pic.ellipses.push_back(&it); break;
      case TrcItem::tkNone: break;
      // Item kinds not handled above are kept so that DrawsExactly can report each of them.
      default: pic.others.push_back(&it); break;
    }
  }
  return pic;
}

// A colour or width the figure leaves unset matches any pen.
bool penOf(const Figure& f, TColor color, int width) {
  return (!f.color || *f.color == color) && (!f.width || *f.width == width);
}

using coverage::Intervals;
constexpr auto firstGap = coverage::FirstGap;

// ----- figures along a straight line ------------------------------------------

// A straight figure: the points base + t * dir (dir of length 1) for t in
// [tLo, tHi] (infinite ends for lines and rays); the part to be covered.
struct Straight {
  // (bx, by) is the base point and (ux, uy) the unit direction.
  double bx, by, ux, uy;
  double tLo, tHi;
  // The need range is the whole length for a segment, the visible part for a line, and the visible
  // part from the start onwards for a ray.
  double needLo, needHi;  // needLo > needHi: the figure misses the visible range
};

// The parameter interval of the line inside the visible range.
std::pair<double, double> clipToView(const Picture& pic, double bx, double by, double ux, double uy) {
  double lo = -HUGE_VAL, hi = HUGE_VAL;
  auto clip = [&](double p, double u, double min, double max) {
    if (std::fabs(u) < 1e-300) {
      if (p < min || p > max) lo = 1, hi = 0;
      return;
    }
    double a = (min - p) / u, b = (max - p) / u;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a), hi = std::min(hi, b);
  };
  clip(bx, ux, pic.xLo, pic.xHi);
  clip(by, uy, pic.yLo, pic.yHi);
  return {lo, hi};
}

// Gives nothing for marks, texts and round shapes, and for a zero normal or zero length; drawn
// then treats a straight shape with no result as degenerate.
std::optional<Straight> straightOf(const Shape& s, const Picture& pic) {
  Straight st{};
  if (const auto* l = std::get_if<Line>(&s)) {
    const double n = std::hypot(l->a, l->b);
    if (n == 0) return std::nullopt;
    // Line stands for a x + b y = c. The base is the foot of the perpendicular from the origin, c
    // / (a² + b²) times (a, b), and the direction is (-b, a) / n. For example, Line{0, 1, 0} (y =
    // 0) has base (0, 0) and direction (-1, 0).
    st.bx = l->a * l->c / (n * n), st.by = l->b * l->c / (n * n);
    st.ux = -l->b / n, st.uy = l->a / n;
    st.tLo = -HUGE_VAL, st.tHi = HUGE_VAL;
    std::tie(st.needLo, st.needHi) = clipToView(pic, st.bx, st.by, st.ux, st.uy);
    return st;
  }
  if (const auto* g = std::get_if<Segment>(&s)) {
    const double len = std::hypot(g->x2 - g->x1, g->y2 - g->y1);
    if (len == 0) return std::nullopt;
    st.bx = g->x1, st.by = g->y1, st.ux = (g->x2 - g->x1) / len, st.uy = (g->y2 - g->y1) / len;
    // A segment must be covered over its full length, including any part outside the view.
    st.tLo = st.needLo = 0, st.tHi = st.needHi = len;
    return st;
  }
  if (const auto* r = std::get_if<Ray>(&s)) {
    const double len = std::hypot(r->dx, r->dy);
    if (len == 0) return std::nullopt;
    st.bx = r->x, st.by = r->y, st.ux = r->dx / len, st.uy = r->dy / len;
    st.tLo = 0, st.tHi = HUGE_VAL;
    const auto [lo, hi] = clipToView(pic, st.bx, st.by, st.ux, st.uy);
    // A ray is clipped to the view but never needed before its start, t = 0.
    st.needLo = std::max(0.0, lo), st.needHi = hi;
    return st;
  }
  return std::nullopt;
}

// The parameter interval of a piece on the figure; none when it is off it.
std::optional<std::pair<double, double>> onStraight(const Straight& st, const Piece& p, double tol) {
  // along is the signed distance from the base along the direction, and across is the distance
  // from the line, the cross product with the unit direction.
  auto along = [&](double x, double y) { return (x - st.bx) * st.ux + (y - st.by) * st.uy; };
  auto across = [&](double x, double y) { return std::fabs((x - st.bx) * st.uy - (y - st.by) * st.ux); };
  if (across(p.x1, p.y1) > tol || across(p.x2, p.y2) > tol) return std::nullopt;
  double a = along(p.x1, p.y1), b = along(p.x2, p.y2);
  if (a > b) std::swap(a, b);
  // A piece may not reach past the figure's own ends by more than tol, so a drawn segment longer
  // than the expected one is off the figure.
  if (a < st.tLo - tol || b > st.tHi + tol) return std::nullopt;
  return std::pair{a, b};
}

// ----- circles and arcs -------------------------------------------------------

struct Round {
  // from and span are in degrees, counterclockwise; full marks a whole circle.
  double cx, cy, r, from, span;  // degrees
  bool full;
};

std::optional<Round> roundOf(const Shape& s) {
  if (const auto* c = std::get_if<Circle>(&s)) return Round{c->cx, c->cy, c->r, 0, 360, true};
  if (const auto* a = std::get_if<Arc>(&s)) {
    const double span = a->to - a->from;
    // An arc of 360 degrees or more counts as a full circle, and a negative span is clamped to 0.
    if (span >= 360) return Round{a->cx, a->cy, a->r, 0, 360, true};
    return Round{a->cx, a->cy, a->r, a->from, std::max(0.0, span), false};
  }
  return std::nullopt;
}

// Degrees from the arc's start, counterclockwise, in [0, 360).
double angleFrom(const Round& c, double x, double y) {
  // Example: with from 90, a point straight below the centre gives atan2 -90 degrees, minus 90
  // gives -180, fmod keeps -180, and adding 360 gives 180.
  double a = std::atan2(y - c.cy, x - c.cx) / kDegree - c.from;
  a = std::fmod(a, 360);
  if (a < 0) a += 360;
  return a;
}

// The angle intervals of a piece on the circle; none when it is off it.
std::optional<Intervals> onRound(const Round& c, const Piece& p, double tol) {
  auto onCircle = [&](double x, double y) { return std::fabs(std::hypot(x - c.cx, y - c.cy) - c.r) <= tol; };
  // Both ends must lie within tol of the radius.
  if (!onCircle(p.x1, p.y1) || !onCircle(p.x2, p.y2)) return std::nullopt;
  double a = angleFrom(c, p.x1, p.y1), b = angleFrom(c, p.x2, p.y2);
  if (a > b) std::swap(a, b);
  // tol expressed as an angle at radius r (arc length over r), with r kept above zero for the
  // division.
  const double tolDeg = tol / std::max(c.r, 1e-300) / kDegree;
  Intervals out;
  // After sorting, b - a <= 180 means the short way between the ends does not pass angle 0.
  // Otherwise it does, and the piece is split in two: a = 2, b = 355 is a 7-degree piece giving
  // (355, 360) and (0, 2).
  if (b - a <= 180) {
    if (b - a > kMaxArcPieceDegrees) return std::nullopt;
    out.emplace_back(a, b);
  } else {
    // The piece runs through the start direction.
    if (360 - (b - a) > kMaxArcPieceDegrees) return std::nullopt;
    out.emplace_back(b, 360);
    out.emplace_back(0, a);
  }
  if (!c.full)
    for (auto& [lo, hi] : out) {
      // Just below 360 is just before the arc's start.
      if (lo >= 360 - tolDeg) lo -= 360, hi -= 360;
      // Every interval must stay inside [0, span] within the tolerance, otherwise the piece is off
      // the arc.
      if (lo < -tolDeg || hi > c.span + tolDeg) return std::nullopt;
    }
  return out;
}

// Only a full circle matches an ellipse item: the centre must match, and x2 and y2 must each equal
// the radius within tol.
bool ellipseIs(const Round& c, const TrcChartItem& e, double tol) {
  return c.full && std::fabs(e.x - c.cx) <= tol && std::fabs(e.y - c.cy) <= tol && std::fabs(e.x2 - c.r) <= tol &&
         std::fabs(e.y2 - c.r) <= tol;
}

// ----- one figure -------------------------------------------------------------

constexpr auto num = coverage::Num;

std::string pieceText(const Piece& p) {
  return "(" + num(p.x1) + "|" + num(p.y1) + ")-(" + num(p.x2) + "|" + num(p.y2) + ") colour " + num(p.color) +
         " width " + std::to_string(p.width);
}

// Whether an item of the picture belongs to the figure.
bool pieceBelongs(const Figure& f, const Piece& p, const Picture& pic, double tol) {
  if (!penOf(f, p.color, p.width)) return false;
  if (const auto st = straightOf(f.shape, pic)) return onStraight(*st, p, tol).has_value();
  if (const auto c = roundOf(f.shape)) return onRound(*c, p, tol).has_value();
  return false;
}

// A Mark without a code accepts any MarkOrAlign, and a Text must match its string exactly.
bool itemBelongs(const Figure& f, const TrcChartItem& it, double tol) {
  if (!penOf(f, it.Color, it.LWid)) return false;
  if (const auto* m = std::get_if<Mark>(&f.shape))
    return it.ItemKind == TrcItem::tkMarkAt && std::fabs(it.x - m->x) <= tol && std::fabs(it.y - m->y) <= tol &&
           (!m->code || *m->code == it.MarkOrAlign);
  if (const auto* t = std::get_if<Text>(&f.shape))
    return (it.ItemKind == TrcItem::tkText || it.ItemKind == TrcItem::tkTextOfs) && std::fabs(it.x - t->x) <= tol &&
           std::fabs(it.y - t->y) <= tol && it.text() == t->text;
  if (const auto c = roundOf(f.shape)) return it.ItemKind == TrcItem::tkEllipse && ellipseIs(*c, it, tol);
  return false;
}

// Marks and texts need one matching item; straight and round figures need their pieces to cover
// the whole need range.
testing::AssertionResult drawn(const Picture& pic, const Figure& f, double tol) {
  const std::string what = Describe(f);
  if (std::holds_alternative<Mark>(f.shape) || std::holds_alternative<Text>(f.shape)) {
    const auto& items = std::holds_alternative<Mark>(f.shape) ? pic.marks : pic.texts;
    for (const TrcChartItem* it : items)
      if (itemBelongs(f, *it, tol)) return testing::AssertionSuccess() << "draws " << what;
    return testing::AssertionFailure() << "no " << what << " among " << items.size() << " such items";
  }
  if (const auto st = straightOf(f.shape, pic)) {
    Intervals iv;
    for (const Piece& p : pic.pieces)
      if (penOf(f, p.color, p.width))
        if (const auto on = onStraight(*st, p, tol)) iv.push_back(*on);
    if (iv.empty()) return testing::AssertionFailure() << "no piece of " << what;
    // The check for an empty interval list comes first, so even a figure wholly outside the view
    // must have at least one piece on it before it passes.
    if (st->needLo > st->needHi) return testing::AssertionSuccess() << "draws " << what << " (outside the view)";
    // firstGap gives the first point of the need range that the union of intervals leaves
    // uncovered, within tol.
    if (const auto gap = firstGap(iv, st->needLo, st->needHi, tol))
      return testing::AssertionFailure() << what << ": " << iv.size() << " pieces lie on it, but it is not drawn from "
                                         << num(*gap) << " of " << num(st->needLo) << " .. " << num(st->needHi);
    return testing::AssertionSuccess() << "draws " << what;
  }
  if (const auto c = roundOf(f.shape)) {
    for (const TrcChartItem* e : pic.ellipses)
      if (penOf(f, e->Color, e->LWid) && ellipseIs(*c, *e, tol)) return testing::AssertionSuccess() << "draws " << what;
    Intervals iv;
    for (const Piece& p : pic.pieces)
      if (penOf(f, p.color, p.width))
        if (const auto on = onRound(*c, p, tol)) iv.insert(iv.end(), on->begin(), on->end());
    if (iv.empty()) return testing::AssertionFailure() << "no piece of " << what;
    const double tolDeg = tol / std::max(c->r, 1e-300) / kDegree;
    // Coverage is checked in degrees over [0, span], and a gap is reported as an absolute angle by
    // adding from.
    if (const auto gap = firstGap(iv, 0, c->span, tolDeg))
      return testing::AssertionFailure() << what << ": " << iv.size() << " pieces lie on it, but it is not drawn from "
                                         << num(c->from + *gap) << " degrees on";
    return testing::AssertionSuccess() << "draws " << what;
  }
  return testing::AssertionFailure() << "a degenerate figure: " << what;
}

}  // namespace

std::string Describe(const Figure& f) {
  std::string s = std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Circle>)
          return "circle (" + num(v.cx) + "|" + num(v.cy) + ") r " + num(v.r);
        else if constexpr (std::is_same_v<T, Arc>)
          return "arc (" + num(v.cx) + "|" + num(v.cy) + ") r " + num(v.r) + " from " + num(v.from) + " to " +
                 num(v.to) + " degrees";
        else if constexpr (std::is_same_v<T, Line>)
          return "line " + num(v.a) + "x + " + num(v.b) + "y = " + num(v.c);
        else if constexpr (std::is_same_v<T, Segment>)
          return "segment (" + num(v.x1) + "|" + num(v.y1) + ")-(" + num(v.x2) + "|" + num(v.y2) + ")";
        else if constexpr (std::is_same_v<T, Ray>)
          return "ray from (" + num(v.x) + "|" + num(v.y) + ") towards (" + num(v.dx) + "|" + num(v.dy) + ")";
        else if constexpr (std::is_same_v<T, Mark>)
          return "mark at (" + num(v.x) + "|" + num(v.y) + ")" + (v.code ? " code " + std::to_string(*v.code) : "");
        else
          return "text \"" + v.text.toStdString() + "\" at (" + num(v.x) + "|" + num(v.y) + ")";
      },
      f.shape);
  // The pen parts appear only when the figure sets them.
  if (f.color) s += " colour " + num(*f.color);
  if (f.width) s += " width " + std::to_string(*f.width);
  return s;
}

std::vector<Figure> Axes(const TVIrada& chart) {
  // The x axis (y = 0) and the y axis (x = 0), each in the chart's frame colour and width 1.
  return {{Line{0, 1, 0}, chart.ChartFrameColor(), 1}, {Line{1, 0, 0}, chart.ChartFrameColor(), 1}};
}

testing::AssertionResult Draws(const TVIrada& chart, const Figure& f, double tol) {
  return drawn(read(chart), f, tol);
}

// Collects every fault instead of stopping at the first: figures not drawn, then pieces and items
// that no figure claims.
testing::AssertionResult DrawsExactly(const TVIrada& chart, std::span<const Figure> figures, double tol) {
  const Picture pic = read(chart);
  std::vector<std::string> faults;
  for (const Figure& f : figures)
    if (const auto r = drawn(pic, f, tol); !r) faults.push_back(r.message());
  for (const Piece& p : pic.pieces)
    if (std::none_of(figures.begin(), figures.end(), [&](const Figure& f) { return pieceBelongs(f, p, pic, tol); }))
      faults.push_back("a piece of no figure: " + pieceText(p));
  for (const auto* list : {&pic.marks, &pic.texts, &pic.ellipses})
    for (const TrcChartItem* it : *list)
      if (std::none_of(figures.begin(), figures.end(), [&](const Figure& f) { return itemBelongs(f, *it, tol); }))
        faults.push_back("an item of no figure: kind " + std::to_string(int(it->ItemKind)) + " at (" + num(it->x) +
                         "|" + num(it->y) + ") colour " + num(it->Color));
  // No figure kind matches these items, so each one is a fault.
  for (const TrcChartItem* it : pic.others)
    faults.push_back("an item of no figure: kind " + std::to_string(int(it->ItemKind)));
  return coverage::FaultsResult(faults);
}

namespace {
testing::AssertionResult boxInView(const TVIrada& chart, double xLo, double yLo, double xHi, double yHi) {
  const TScaleProps& x = chart.Layers().X(1);
  const TScaleProps& y = chart.Layers().Y(1);
  // The box must lie inside both ranges, edges included.
  const bool in = xLo >= x.RangeLow() && xHi <= x.RangeHigh() && yLo >= y.RangeLow() && yHi <= y.RangeHigh();
  return (in ? testing::AssertionSuccess() : testing::AssertionFailure())
         << "x " << xLo << " .. " << xHi << ", y " << yLo << " .. " << yHi << " against the range x "
         << x.RangeLow() << " .. " << x.RangeHigh() << ", y " << y.RangeLow() << " .. " << y.RangeHigh();
}
}  // namespace

testing::AssertionResult InView(const TVIrada& chart, double x, double y) { return boxInView(chart, x, y, x, y); }

testing::AssertionResult InView(const TVIrada& chart, const Circle& c) {
  // The circle's bounding box must fit inside the range.
  return boxInView(chart, c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r);
}

// The mark must first be drawn. R2M then gives its pixel, and the mark plus pixels of room on
// every side must stay inside the plot's pixel rectangle.
testing::AssertionResult MarkInside(const TVIrada& chart, const Mark& m, int pixels) {
  if (auto found = Draws(chart, Figure{m}); !found) return found;
  const TChartLayers& l = chart.Layers();
  int px = 0, py = 0;
  l.R2M(1, m.x, m.y, px, py);
  const bool in = px - pixels >= l.xL() && px + pixels <= l.xR() && py - pixels >= l.yT() && py + pixels <= l.yB();
  return (in ? testing::AssertionSuccess() : testing::AssertionFailure())
         << "mark at (" << m.x << "|" << m.y << "), pixel (" << px << "|" << py << ") with " << pixels
         << " to spare, against the plot's pixels x " << l.xL() << " .. " << l.xR() << ", y " << l.yT() << " .. "
         << l.yB();
}

testing::AssertionResult PassesThrough(const TVIrada& chart, double x, double y, double tol,
                                       std::optional<TColor> color) {
  const Picture pic = read(chart);
  double nearest = std::numeric_limits<double>::infinity();
  for (const Piece& p : pic.pieces) {
    if (color && p.color != *color) continue;
    const double lo = std::min(p.x1, p.x2), hi = std::max(p.x1, p.x2);
    if (x < lo || x > hi) continue;
    // Interpolates the piece's height at x; for example, piece (0, 0)-(2, 4) at x = 1 gives 2. A
    // vertical piece (hi == lo) uses y1.
    const double at = hi > lo ? p.y1 + (p.y2 - p.y1) * (x - p.x1) / (p.x2 - p.x1) : p.y1;
    if (std::fabs(at - y) <= tol) return testing::AssertionSuccess();
    // nearest starts at infinity, so the first piece spanning x replaces it; if none spans x, the
    // message shows inf.
    if (std::fabs(at - y) < std::fabs(nearest - y)) nearest = at;
  }
  return testing::AssertionFailure() << "no piece passes (" << x << ", " << y << ") within " << tol
                                     << "; the nearest height at that x is " << nearest;
}

}  // namespace zw::figures
