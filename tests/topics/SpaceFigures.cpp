/*
 * Checks that a rotatable 3D view draws given figures, and in DrawsExactly that it draws nothing
 * else. read flattens the view's items into straight pieces with their pen, marks, and the kinds
 * of any other items. Per shape kind, helpers decide whether a piece lies on a figure: a line
 * clipped to the cube [-half, half]³, a circle by angle intervals, a sphere's short wire pieces,
 * or a plane's section on the cube faces. drawn then checks coverage, either as gap-free intervals
 * through coverage::FirstGap or as pieces reaching required points. One tolerance, in the view's
 * coordinates, is used for every test.
 */
#include "tests/topics/SpaceFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <utility>

#include "charts/Rot3D.h"
#include "tests/topics/Coverage.h"

namespace zw::figures3d {

namespace {

// Radians per degree; angleOf divides by it, so angles and kMaxArcPieceDegrees are in degrees.
constexpr double kDegree = std::numbers::pi / 180;
// Longer pieces are chords, not part of a circle or a sphere's wire.
constexpr double kMaxArcPieceDegrees = 15;

Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 operator*(double k, Point3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 cross(Point3 a, Point3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Point3 a) { return std::sqrt(dot(a, a)); }
double coord(Point3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
double distance(Point3 a, Point3 b) { return norm(a - b); }

// One drawn straight stroke, from a tkLine item or from a tkLineto following the current point.
struct Piece {
  Point3 a, b;
  QRgb color;
  int width;
};
struct MarkItem {
  Point3 p;
  QRgb color;
  // The mark item's marklw, compared against Mark3's code.
  int code;
};

struct Picture {
  std::vector<Piece> pieces;
  std::vector<MarkItem> marks;
  // DrawsExactly reports each of these as drawn by no figure.
  std::vector<int> others;  // kinds of items that are none of these
  double half = 0;          // the cube's half edge
};

// A tkLineto without an earlier moveto or lineto only sets the current point, so a path's first
// stroke needs a start. Consecutive linetos chain end to end, and tkNone items are skipped.
Picture read(const TRot3D& view) {
  Picture pic;
  pic.half = view.AxSize() / 2.0;
  bool haveCurrent = false;
  Point3 current;
  for (int i = 0; i < view.NumItems(); ++i) {
    const Tr3ChartItem it = view.GetItemParams(i);
    const Point3 p{it.x, it.y, it.z};
    switch (it.ItemKind) {
      case Tr3Item::tkMoveto: current = p, haveCurrent = true; break;
      case Tr3Item::tkLineto:
        if (haveCurrent) pic.pieces.push_back({current, p, it.color, it.marklw});
        current = p, haveCurrent = true;
        break;
      case Tr3Item::tkLine: pic.pieces.push_back({p, {it.x2, it.y2, it.z2}, it.color, it.marklw}); break;
      case Tr3Item::tkMarkAt: pic.marks.push_back({p, it.color, it.marklw}); break;
      case Tr3Item::tkNone: break;
      default: pic.others.push_back(int(it.ItemKind)); break;
    }
  }
  return pic;
}

// A figure without a colour or width takes any; a width of nullopt, passed for marks, skips the
// width check.
bool penOf(const Figure3& f, QRgb color, std::optional<int> width) {
  return (!f.color || f.color->rgba() == color) && (!f.width || !width || *f.width == *width);
}

using coverage::Intervals;
constexpr auto firstGap = coverage::FirstGap;

// ----- straight figures -------------------------------------------------------

// base + t·dir (|dir| = 1) for t in [lo, hi]: the part to be covered.
struct Straight {
  // lo and hi bound t: 0 to the length for a segment, the clipped interval for a line.
  Point3 base, dir;
  double lo, hi;
  // Set when the clipped interval is empty or a single point.
  bool missesCube = false;
};

// The parameter interval of the line inside the cube [-h, h]³.
std::pair<double, double> clipToCube(Point3 p, Point3 u, double h) {
  // Intersects the three slabs |coord| ≤ h. For example, p=(0,0,0), u=(1,0,0), h=2: the y and z
  // slabs are skipped and x gives [-2, 2].
  double lo = -HUGE_VAL, hi = HUGE_VAL;
  for (int a = 0; a < 3; ++a) {
    const double pa = coord(p, a), ua = coord(u, a);
    if (ua == 0) {
      // A direction parallel to a slab that starts outside it never enters the cube; {1, 0} is an
      // empty interval, so missesCube is set.
      if (std::fabs(pa) > h) return {1, 0};
      continue;
    }
    double t1 = (-h - pa) / ua, t2 = (h - pa) / ua;
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1), hi = std::min(hi, t2);
  }
  return {lo, hi};
}

// A zero-length segment or direction gives nullopt, so pieceBelongs rejects every piece for it.
std::optional<Straight> straightOf(const Shape3& s, double half) {
  if (const auto* g = std::get_if<Segment3>(&s)) {
    const double len = distance(g->a, g->b);
    if (len == 0) return std::nullopt;
    return Straight{g->a, (1 / len) * (g->b - g->a), 0, len};
  }
  if (const auto* l = std::get_if<Line3>(&s)) {
    const double len = norm(l->u);
    if (len == 0) return std::nullopt;
    Straight st{l->p, (1 / len) * l->u, 0, 0};
    std::tie(st.lo, st.hi) = clipToCube(st.base, st.dir, half);
    st.missesCube = !(st.lo < st.hi);
    return st;
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> onStraight(const Straight& st, const Piece& p, double tol) {
  // Distance of q from the line; dir has length 1, so the cross product's length is that distance.
  auto across = [&](Point3 q) { return norm(cross(q - st.base, st.dir)); };
  if (across(p.a) > tol || across(p.b) > tol) return std::nullopt;
  double a = dot(p.a - st.base, st.dir), b = dot(p.b - st.base, st.dir);
  if (a > b) std::swap(a, b);
  // The piece's parameter range must lie within the part to cover, widened by tol at both ends.
  if (a < st.lo - tol || b > st.hi + tol) return std::nullopt;
  return std::pair{a, b};
}

// ----- circles and spheres ----------------------------------------------------

struct Round {
  // e1 and e2 span the circle's plane; angleOf measures from e1 towards e2.
  Point3 c, n, e1, e2;  // n, e1, e2 of length 1
  double r;
};

std::optional<Round> roundOf(const Circle3& c) {
  const double len = norm(c.n);
  if (len == 0 || !(c.r > 0)) return std::nullopt;
  Round r{c.c, (1 / len) * c.n, {}, {}, c.r};
  // Any direction in the plane, then the one across it.
  const Point3 helper = std::fabs(r.n.x) < 0.9 ? Point3{1, 0, 0} : Point3{0, 1, 0};
  r.e1 = cross(r.n, helper);
  r.e1 = (1 / norm(r.e1)) * r.e1;
  r.e2 = cross(r.n, r.e1);
  return r;
}

bool onCircle(const Round& c, Point3 q, double tol) {
  // On the sphere of radius r about c, and on the circle's plane, both within tol.
  return std::fabs(distance(q, c.c) - c.r) <= tol && std::fabs(dot(q - c.c, c.n)) <= tol;
}

double angleOf(const Round& c, Point3 q) {
  const Point3 d = q - c.c;
  double a = std::atan2(dot(d, c.e2), dot(d, c.e1)) / kDegree;
  // Mapped into [0, 360).
  return a < 0 ? a + 360 : a;
}

// The angle intervals of a piece on the circle; none when it is off it.
std::optional<Intervals> onRound(const Round& c, const Piece& p, double tol) {
  if (!onCircle(c, p.a, tol) || !onCircle(c, p.b, tol)) return std::nullopt;
  double a = angleOf(c, p.a), b = angleOf(c, p.b);
  if (a > b) std::swap(a, b);
  // The shorter way between the ends is taken as the arc. For example, ends at 350° and 5° give
  // a=5, b=350 and a difference of 345; 360−345=15 ≤ 15, so the result is {350..360} and {0..5}.
  if (b - a <= 180) {
    if (b - a > kMaxArcPieceDegrees) return std::nullopt;
    return Intervals{{a, b}};
  }
  if (360 - (b - a) > kMaxArcPieceDegrees) return std::nullopt;
  return Intervals{{b, 360}, {0, a}};
}

bool onSphere(const Sphere3& s, const Piece& p, double tol) {
  if (std::fabs(distance(p.a, s.c) - s.r) > tol || std::fabs(distance(p.b, s.c) - s.r) > tol) return false;
  // The central angle between the ends: a wire's piece, never a chord across.
  const double chord = distance(p.a, p.b);
  // The chord of a 15° arc: for r=1, 2·sin(7.5°) ≈ 0.261.
  return chord <= 2 * s.r * std::sin(kMaxArcPieceDegrees * kDegree / 2) + tol;
}

// ----- a plane's section with the cube ----------------------------------------

bool inPlane(const PlaneSection3& e, Point3 q, double tol) { return std::fabs(dot(e.n, q) - e.d) <= tol * norm(e.n); }

// True when both ends sit on the same face plane, at ±half on a shared axis.
bool onOneFace(Point3 a, Point3 b, double half, double tol) {
  for (int axis = 0; axis < 3; ++axis)
    for (double side : {-half, half})
      if (std::fabs(coord(a, axis) - side) <= tol && std::fabs(coord(b, axis) - side) <= tol) return true;
  return false;
}

bool onSection(const PlaneSection3& e, const Piece& p, double half, double tol) {
  // A section piece is an edge of the polygon on the cube's surface, so it must lie in the plane
  // and on a single face.
  return inPlane(e, p.a, tol) && inPlane(e, p.b, tol) && onOneFace(p.a, p.b, half, tol);
}

// Where the plane crosses the cube's twelve edges (an edge the plane runs
// along counts with neither end), each point once.
std::vector<Point3> sectionCorners(const PlaneSection3& e, double half, double tol) {
  std::vector<Point3> out;
  for (int axis = 0; axis < 3; ++axis) {
    // Edges parallel to this axis sit at ±half on the other two axes. Four edges per axis, twelve
    // in all.
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    const double na = coord(e.n, axis);
    if (na == 0) continue;
    for (double sb : {-half, half})
      for (double sc : {-half, half}) {
        // Solves n·X = d for the edge's free coordinate. For example, n=(1,0,0), d=0, half=1 gives
        // t=0 on four edges: corners (0,±1,±1).
        const double t = (e.d - coord(e.n, b) * sb - coord(e.n, c) * sc) / na;
        if (std::fabs(t) > half + tol) continue;
        std::array<double, 3> q{};
        q[std::size_t(axis)] = t, q[std::size_t(b)] = sb, q[std::size_t(c)] = sc;
        const Point3 point{q[0], q[1], q[2]};
        // Where the plane passes through a cube vertex, several edges give the same point; it is
        // kept once.
        if (std::none_of(out.begin(), out.end(), [&](Point3 o) { return distance(o, point) <= tol; }))
          out.push_back(point);
      }
  }
  return out;
}

// ----- one figure -------------------------------------------------------------

constexpr auto num = coverage::Num;

// Formats a point like the printed memos, "(x|y|z)", with coverage::Num.
std::string text(Point3 p) { return "(" + num(p.x) + "|" + num(p.y) + "|" + num(p.z) + ")"; }

std::string pieceText(const Piece& p) {
  return text(p.a) + "-" + text(p.b) + " colour " + QColor::fromRgba(p.color).name().toStdString() + " width " +
         std::to_string(p.width);
}

// The pen is checked first, then the figure's shape kind; a Mark3 figure never takes a piece.
bool pieceBelongs(const Figure3& f, const Piece& p, const Picture& pic, double tol) {
  if (!penOf(f, p.color, p.width)) return false;
  if (const auto st = straightOf(f.shape, pic.half)) return onStraight(*st, p, tol).has_value();
  if (const auto* c = std::get_if<Circle3>(&f.shape)) {
    const auto r = roundOf(*c);
    return r && onRound(*r, p, tol).has_value();
  }
  if (const auto* s = std::get_if<Sphere3>(&f.shape)) return onSphere(*s, p, tol);
  if (const auto* e = std::get_if<PlaneSection3>(&f.shape)) return onSection(*e, p, pic.half, tol);
  return false;
}

bool markBelongs(const Figure3& f, const MarkItem& m, double tol) {
  const auto* mark = std::get_if<Mark3>(&f.shape);
  // A Mark3 without a code matches a mark of any code.
  return mark && penOf(f, m.color, std::nullopt) && distance(m.p, mark->p) <= tol && (!mark->code || *mark->code == m.code);
}

testing::AssertionResult drawn(const Picture& pic, const Figure3& f, double tol) {
  const std::string what = Describe(f);
  if (std::holds_alternative<Mark3>(f.shape)) {
    // For a mark, one matching mark item is enough.
    for (const MarkItem& m : pic.marks)
      if (markBelongs(f, m, tol)) return testing::AssertionSuccess() << "draws " << what;
    return testing::AssertionFailure() << "no " << what << " among " << pic.marks.size() << " marks";
  }
  std::vector<const Piece*> on;
  for (const Piece& p : pic.pieces)
    if (pieceBelongs(f, p, pic, tol)) on.push_back(&p);
  if (const auto st = straightOf(f.shape, pic.half)) {
    if (st->missesCube) return testing::AssertionFailure() << what << " misses the cube";
    if (on.empty()) return testing::AssertionFailure() << "no piece of " << what;
    Intervals iv;
    // Every piece in on passed onStraight in pieceBelongs, so each optional holds a value here.
    for (const Piece* p : on) iv.push_back(*onStraight(*st, *p, tol));
    // The union of the pieces' parameter intervals must cover [lo, hi], with gaps up to tol
    // allowed.
    if (const auto gap = firstGap(iv, st->lo, st->hi, tol))
      return testing::AssertionFailure() << what << ": " << on.size() << " pieces lie on it, but it is not drawn from "
                                         << num(*gap) << " of " << num(st->lo) << " .. " << num(st->hi);
    return testing::AssertionSuccess() << "draws " << what;
  }
  if (on.empty()) return testing::AssertionFailure() << "no piece of " << what;
  if (const auto* c = std::get_if<Circle3>(&f.shape)) {
    // on is non-empty only if roundOf gave a value inside pieceBelongs, so the optional holds one.
    const Round r = *roundOf(*c);
    Intervals iv;
    for (const Piece* p : on) {
      const Intervals i = *onRound(r, *p, tol);
      iv.insert(iv.end(), i.begin(), i.end());
    }
    // The length tolerance becomes degrees along the circle: tol/r radians. For example, tol=0.01
    // and r=1 allow about 0.57°.
    if (const auto gap = firstGap(iv, 0, 360, tol / r.r / kDegree))
      return testing::AssertionFailure() << what << ": " << on.size() << " pieces lie on it, but it is not drawn from "
                                         << num(*gap) << " degrees on";
    return testing::AssertionSuccess() << "draws " << what;
  }
  // A sphere reaches its extreme points, a section every corner (twice: the
  // polygon's two sides there), as ends of its pieces.
  std::vector<Point3> corners;
  // A sphere needs its six axis-extreme points, each as the end of at least one piece. A section
  // needs each corner as the end of at least two pieces, its two sides there.
  std::size_t ends = 1;
  if (const auto* s = std::get_if<Sphere3>(&f.shape)) {
    for (int axis = 0; axis < 3; ++axis)
      for (double side : {-1.0, 1.0}) {
        Point3 d;
        (axis == 0 ? d.x : axis == 1 ? d.y : d.z) = side * s->r;
        corners.push_back(s->c + d);
      }
  } else if (const auto* e = std::get_if<PlaneSection3>(&f.shape)) {
    corners = sectionCorners(*e, pic.half, tol);
    ends = 2;
    // Fewer than three crossings mean the plane misses the cube or only touches it.
    if (corners.size() < 3) return testing::AssertionFailure() << what << " does not cut the cube in a polygon";
  }
  for (Point3 q : corners) {
    // A piece counts once even when both of its ends are within tol of q.
    const auto n = std::count_if(on.begin(), on.end(), [&](const Piece* p) {
      return (distance(p->a, q) <= tol) + (distance(p->b, q) <= tol) > 0;
    });
    if (std::size_t(n) < ends)
      return testing::AssertionFailure() << what << ": " << on.size() << " pieces lie on it, " << n
                                         << " of them reach " << text(q);
  }
  return testing::AssertionSuccess() << "draws " << what;
}

}  // namespace

// A readable name of a figure with its numbers, pen colour and width, used in failure messages.
std::string Describe(const Figure3& f) {
  std::string s = std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Segment3>)
          return "segment " + text(v.a) + "-" + text(v.b);
        else if constexpr (std::is_same_v<T, Line3>)
          return "line through " + text(v.p) + " towards " + text(v.u);
        else if constexpr (std::is_same_v<T, Mark3>)
          return "mark at " + text(v.p) + (v.code ? " code " + std::to_string(*v.code) : "");
        else if constexpr (std::is_same_v<T, Circle3>)
          return "circle about " + text(v.c) + " r " + num(v.r) + " normal " + text(v.n);
        else if constexpr (std::is_same_v<T, Sphere3>)
          return "sphere about " + text(v.c) + " r " + num(v.r);
        else
          return "section of the plane " + text(v.n) + "·X = " + num(v.d);
      },
      f.shape);
  if (f.color) s += " colour " + f.color->name().toStdString();
  if (f.width) s += " width " + std::to_string(*f.width);
  return s;
}

// Three segments from the origin to -h on each axis, in the cube's hidden-line colour and without
// a width, so any width matches.
std::vector<Figure3> NegativeHalfAxes(const TRot3D& view) {
  const double h = view.AxSize() / 2.0;
  const QColor c = view.ColorCubeHidLin();
  return {{Segment3{{0, 0, 0}, {-h, 0, 0}}, c}, {Segment3{{0, 0, 0}, {0, -h, 0}}, c},
          {Segment3{{0, 0, 0}, {0, 0, -h}}, c}};
}

testing::AssertionResult Draws(const TRot3D& view, const Figure3& f, double tol) { return drawn(read(view), f, tol); }

// Gathers every fault before reporting. Each figure must be drawn, and each piece, mark and item
// of another kind must belong to some figure.
testing::AssertionResult DrawsExactly(const TRot3D& view, std::span<const Figure3> figures, double tol) {
  const Picture pic = read(view);
  std::vector<std::string> faults;
  for (const Figure3& f : figures)
    if (const auto r = drawn(pic, f, tol); !r) faults.push_back(r.message());
  for (const Piece& p : pic.pieces)
    if (std::none_of(figures.begin(), figures.end(), [&](const Figure3& f) { return pieceBelongs(f, p, pic, tol); }))
      faults.push_back("a piece of no figure: " + pieceText(p));
  for (const MarkItem& m : pic.marks)
    if (std::none_of(figures.begin(), figures.end(), [&](const Figure3& f) { return markBelongs(f, m, tol); }))
      faults.push_back("a mark of no figure at " + text(m.p) + " code " + std::to_string(m.code));
  for (int kind : pic.others) faults.push_back("an item of no figure: kind " + std::to_string(kind));
  return coverage::FaultsResult(faults);
}

}  // namespace zw::figures3d
