// Every digit the polygon and triangle memos show is true: polygons and
// triangles far from the origin (offsets up to 10^8), nearly flat ones
// (angles up to 180° − 10^-6°), tiny and huge ones, against an oracle in
// exact rationals and 100-digit floats built here. The corners are on a
// binary grid, so the numbers the windows compute with are the exact values
// the oracle starts from; each test prints its worst error.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "tests/topics/plane/ShownDigits.h"
#include "topics/plane/Drei2.h"
#include "topics/plane/Drei3.h"
#include "topics/plane/Poly2.h"

namespace zw {
namespace {

using digits::Big;
using digits::Exact;
using digits::ExpectLine;
using digits::Rational;
using digits::ToBig;
using digits::WorstShown;

const Big& PiBig() {
  static const Big pi = boost::math::constants::pi<Big>();
  return pi;
}
Big Degrees(const Big& radians) { return radians * 180 / PiBig(); }

struct RPoint {
  Rational x, y;
};
RPoint R(const TVec2& p) { return {Exact(p.x), Exact(p.y)}; }
Rational CrossR(const RPoint& o, const RPoint& a, const RPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
Rational DotR(const RPoint& o, const RPoint& a, const RPoint& b) {
  return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}
Rational Dist2R(const RPoint& a, const RPoint& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
Big Sqrt(const Rational& q) { return sqrt(ToBig(q)); }

// Whether the cross product (B − A) × (C − A) is clearly more than what
// moving every coordinate by 2^-60 of itself could make of three points on
// one line (the window takes flatter ones for collinear).
bool BeyondReading(const RPoint& A, const RPoint& B, const RPoint& C) {
  const Rational sum = abs(A.x) * abs(B.y - C.y) + abs(A.y) * abs(C.x - B.x) + abs(B.x) * abs(C.y - A.y) +
                       abs(B.y) * abs(A.x - C.x) + abs(C.x) * abs(A.y - B.y) + abs(C.y) * abs(B.x - A.x);
  return abs(CrossR(A, B, C)) > sum / Rational(boost::multiprecision::pow(boost::multiprecision::cpp_int(2), 60));
}

// The circumcentre of A, B, C from the two perpendicular bisectors, exactly.
RPoint Circumcentre(const RPoint& A, const RPoint& B, const RPoint& C) {
  // 2(B − A)·X = |B|² − |A|², 2(C − A)·X = |C|² − |A|².
  const Rational a1 = 2 * (B.x - A.x), b1 = 2 * (B.y - A.y), c1 = B.x * B.x + B.y * B.y - A.x * A.x - A.y * A.y;
  const Rational a2 = 2 * (C.x - A.x), b2 = 2 * (C.y - A.y), c2 = C.x * C.x + C.y * C.y - A.x * A.x - A.y * A.y;
  const Rational det = a1 * b2 - a2 * b1;
  return {(c1 * b2 - b1 * c2) / det, (a1 * c2 - c1 * a2) / det};
}

// Random corners on a binary grid 40 bits below the figure's size, or as
// fine as an extended real holds far from the origin, so that each corner is
// an extended real exactly.
class Grid {
public:
  Grid(long double offsetX, long double offsetY, long double size)
      : ox_(offsetX), oy_(offsetY),
        step_(std::ldexp(1.0L, std::max(std::ilogb(size) - 40,
                                        std::ilogb(std::fabs(offsetX) + std::fabs(offsetY) + 2 * size) - 62))) {}
  TVec2 at(long double x, long double y) const {
    return {std::nearbyint((ox_ + x) / step_) * step_, std::nearbyint((oy_ + y) / step_) * step_};
  }

private:
  long double ox_, oy_, step_;
};

// Offsets and sizes: near the origin from 1e-15 to 1e15, and far from it.
struct Place {
  long double offset, size;
};
constexpr Place kPlaces[] = {{0, 1e-15L}, {0, 1},     {0, 1e15L},   {1e3L, 1},  {1e6L, 1},
                             {1e8L, 1},  {1e8L, 1e-2L}, {1e8L, 1e3L}, {-1e7L, 7}, {3e5L, 0.01L}};

// A random angle in degrees below 180 by at least 1e-6°: spread over the
// scales from 1e-6 to 1.
long double NearStraight(std::mt19937_64& rng) {
  std::uniform_real_distribution<long double> exponent(-6, 0);
  return 180 - 180 * std::pow(10.0L, exponent(rng)) / 180;
}

// ---------------------------------------------------------------- polygons

struct PolygonOracle {
  Rational twiceArea, esx, esy;
  std::optional<RPoint> fs;
  Big perimeter;
  std::vector<Big> sides, angles;
  bool convex = true, cyclic = true, tangent = true, crossed = false;
  RPoint mu;
  Big ru, mix, miy, ri;
};

Big GrainOf(const Big& x, int n) { return round(x * n) / n; }

PolygonOracle PolygonTruth(const std::vector<TVec2>& corners) {
  const int n = int(corners.size());
  std::vector<RPoint> p;
  for (const TVec2& c : corners) p.push_back(R(c));
  auto at = [&](int i) -> const RPoint& { return p[std::size_t((i % n + n) % n)]; };
  PolygonOracle o;
  Rational sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    const Rational e = at(i).x * at(i + 1).y - at(i + 1).x * at(i).y;
    o.twiceArea += e;
    sx += e * (at(i).x + at(i + 1).x);
    sy += e * (at(i).y + at(i + 1).y);
    o.esx += at(i).x / n;
    o.esy += at(i).y / n;
  }
  if (o.twiceArea != 0) o.fs = RPoint{sx / (3 * o.twiceArea), sy / (3 * o.twiceArea)};
  // The circle through the first three corners.
  std::vector<Big> cornerDist(std::size_t(n), Big(0));
  o.cyclic = CrossR(at(0), at(1), at(2)) != 0;
  if (o.cyclic) {
    o.mu = Circumcentre(at(0), at(1), at(2));
    for (int j = 0; j < n; ++j) cornerDist[std::size_t(j)] = Sqrt(Dist2R(o.mu, at(j)));
    o.ru = cornerDist[0];
  }
  // The bisectors at the first two corners, in 100 digits.
  auto dir = [&](int k) {
    const Big lp = Sqrt(Dist2R(at(k), at(k - 1))), ln = Sqrt(Dist2R(at(k), at(k + 1)));
    return std::array<Big, 2>{lp * ToBig(at(k + 1).x - at(k).x) + ln * ToBig(at(k - 1).x - at(k).x),
                              lp * ToBig(at(k + 1).y - at(k).y) + ln * ToBig(at(k - 1).y - at(k).y)};
  };
  const auto d1 = dir(0), d2 = dir(1);
  const Big det = d1[0] * d2[1] - d1[1] * d2[0];
  std::vector<Big> sideDist(std::size_t(n), Big(0));
  std::vector<Rational> cornerSquare(static_cast<std::size_t>(n));
  if (o.cyclic)
    for (int j = 0; j < n; ++j) cornerSquare[std::size_t(j)] = Dist2R(o.mu, at(j));
  o.tangent = abs(det) > Big("1e-18") * sqrt((d1[0] * d1[0] + d1[1] * d1[1]) * (d2[0] * d2[0] + d2[1] * d2[1]));
  if (o.tangent) {
    const Big ex = ToBig(at(1).x - at(0).x), ey = ToBig(at(1).y - at(0).y);
    const Big s = (ex * d2[1] - ey * d2[0]) / det;
    o.mix = ToBig(at(0).x) + s * d1[0];
    o.miy = ToBig(at(0).y) + s * d1[1];
    for (int j = 0; j < n; ++j) {
      const Big ax = ToBig(at(j).x), ay = ToBig(at(j).y), dx = ToBig(at(j + 1).x) - ax, dy = ToBig(at(j + 1).y) - ay;
      sideDist[std::size_t(j)] = abs(dx * (o.miy - ay) - dy * (o.mix - ax)) / sqrt(dx * dx + dy * dy);
    }
    o.ri = sideDist[0];
  }
  Big sum = 0;
  for (int j = 0; j < n; ++j) {
    const RPoint &P = at(j), &N = at(j + 1), &V = at(j - 1);
    const Big side = Sqrt(Dist2R(P, N));
    o.perimeter += side;
    o.sides.push_back(side);
    // From PN counter-clockwise to PV, then the interior side.
    const Rational cr = CrossR(P, N, V), dot = DotR(P, N, V);
    Big w = cr == 0 ? Big(dot > 0 ? 0 : 180) : Degrees(atan2(ToBig(cr), ToBig(dot)));
    if (w < 0) w += 360;
    if (o.twiceArea < 0) w = 360 - w;
    if (n == 3 && w > 180) w = 360 - w;
    o.angles.push_back(w);
    if (w > 180) o.convex = false;
    if (w == 180) o.tangent = false;
    sum += w;
    // The corners on the circle exactly; the sides' distances from the
    // bisectors' point equal to 100 digits (the shapes that have an incircle
    // are rhombi and squares of the grid, whose distances agree to the last).
    if (o.cyclic && cornerSquare[std::size_t(j)] != cornerSquare[0]) o.cyclic = false;
    if (o.tangent && abs(sideDist[std::size_t(j)] - o.ri) > Big("1e-80") * (o.ri + 1)) o.tangent = false;
  }
  o.crossed = Big(n * 180 - 360) != GrainOf(sum, 12);
  return o;
}

QString KindOf(const PolygonOracle& o) {
  QString kind = GetText(IPoly2, o.convex ? 11 : 12);
  if (o.cyclic) kind = GetText(IPoly2, 14);
  if (o.tangent) kind = GetText(IPoly2, 15);
  if (o.cyclic && o.tangent) kind = GetText(IPoly2, 14) + QStringLiteral(" + ") + GetText(IPoly2, 15);
  if (o.crossed) kind = GetText(IPoly2, 13);
  return kind;
}

// A polygon of one of the shapes the tests need: star-shaped random ones,
// rectangles, rhombi and squares (cyclic, tangential), thin triangles.
std::vector<TVec2> RandomPolygon(std::mt19937_64& rng, const Place& place) {
  std::uniform_real_distribution<long double> unit(0, 1);
  const Grid g(place.offset * (unit(rng) - 0.3L), place.offset * unit(rng), place.size);
  const long double s = place.size;
  std::vector<TVec2> p;
  switch (rng() % 5) {
    case 0: {  // star-shaped
      const int n = 3 + int(rng() % 6);
      std::vector<long double> angle(static_cast<std::size_t>(n));
      for (auto& a : angle) a = 2 * 3.14159265358979L * unit(rng);
      std::sort(angle.begin(), angle.end());
      for (long double a : angle) {
        const long double r = s * (0.3L + unit(rng));
        p.push_back(g.at(r * std::cos(a), r * std::sin(a)));
      }
      break;
    }
    case 1: {  // rectangle
      const long double w = s * (0.2L + unit(rng)), h = s * (0.2L + unit(rng));
      p = {g.at(0, 0), g.at(w, 0), g.at(w, h), g.at(0, h)};
      break;
    }
    case 2: {  // rhombus
      const long double w = s * (0.2L + unit(rng)), h = s * (0.2L + unit(rng));
      p = {g.at(0, 0), g.at(w, -h), g.at(2 * w, 0), g.at(w, h)};
      break;
    }
    case 3: {  // square
      const long double w = s * (0.2L + unit(rng));
      p = {g.at(0, 0), g.at(w, 0), g.at(w, w), g.at(0, w)};
      break;
    }
    default: {  // a thin triangle: the angle at C close to 180°
      const long double delta = (180 - NearStraight(rng)) * 3.14159265358979L / 180;
      const long double t = 0.1L + 0.8L * unit(rng);
      p = {g.at(0, 0), g.at(s, 0), g.at(t * s, t * (1 - t) * s * delta)};
      break;
    }
  }
  if (rng() % 2) std::reverse(p.begin(), p.end());
  return p;
}

TEST(PlaneDigits, PolygonMemoShowsOnlyTrueDigits) {
  resetShellState();
  kernelState().reset();
  std::mt19937_64 rng(20261212);
  WorstShown worst;
  int verdicts = 0;
  for (int round = 0; round < 300; ++round) {
    const Place& place = kPlaces[rng() % std::size(kPlaces)];
    const std::vector<TVec2> p = RandomPolygon(rng, place);
    const int n = int(p.size());
    const PolygonOracle o = PolygonTruth(p);
    // A flat shape the grid made degenerate is no test of the digits, nor
    // a corner straight within what reading may round.
    if (o.twiceArea == 0) continue;
    bool clear = true;
    for (int j = 0; j < n; ++j) {
      const RPoint P = R(p[std::size_t(j)]), N = R(p[std::size_t((j + 1) % n)]), V = R(p[std::size_t((j + n - 1) % n)]);
      if (CrossR(P, N, V) != 0 && !BeyondReading(P, N, V)) clear = false;
    }
    if (!clear) continue;
    std::array<std::array<QString, 2>, PolygonMaxCorners> texts;
    // The corners typed exactly as the grid's floats.
    std::vector<TypedNumber> typed;
    for (const TVec2& c : p)
      for (Extended v : {c.x, c.y}) typed.push_back({v, ExactOf(v)});
    const PolygonAnalysis a = AnalysePolygon(p, texts, FixedWidthMeasurer(10), typed);
    const std::string what = "polygon " + std::to_string(round);
    SCOPED_TRACE(what);
    // Area, perimeter, corner and area centroid.
    ExpectLine(a.memo[0], {{8, ToBig(o.twiceArea / 2)}}, worst, what + " area");
    ExpectLine(a.memo[2].mid(a.memo[2].indexOf(GetText(IPoly2, 4))), {{8, o.perimeter}}, worst, what + " perimeter");
    ExpectLine(a.memo[5].mid(a.memo[5].indexOf(GetText(IPoly2, 6) + "(")), {{6, ToBig(o.esx)}, {6, ToBig(o.esy)}},
               worst, what + " ES");
    ExpectLine(a.memo[8].mid(a.memo[8].indexOf(GetText(IPoly2, 8) + "(")), {{6, ToBig(o.fs->x)}, {6, ToBig(o.fs->y)}},
               worst, what + " FS");
    // Sides and angles.
    const int first = std::max(n, 8) + 3;
    for (int j = 0; j < n; ++j) {
      const QString line = a.memo[first + j];
      ExpectLine(line.mid(line.indexOf(QStringLiteral("| = ")) + 4), {{8, o.sides[std::size_t(j)]}, {8, o.angles[std::size_t(j)]}},
                 worst, what + " side and angle " + std::to_string(j));
    }
    // The kind and the circles.
    ++verdicts;
    EXPECT_EQ(a.memo[first + n + 1], KindOf(o)) << what;
    QStringList circles = a.memo.mid(first + n + 2);
    if (o.cyclic) {
      ASSERT_FALSE(circles.isEmpty()) << what;
      ExpectLine(circles.takeFirst().section(':', 1, -1), {{6, ToBig(o.mu.x)}, {6, ToBig(o.mu.y)}, {8, o.ru}}, worst,
                 what + " circumcircle");
    }
    if (o.tangent) {
      ASSERT_FALSE(circles.isEmpty()) << what;
      ExpectLine(circles.takeFirst().section(':', 1, -1), {{6, o.mix}, {6, o.miy}, {8, o.ri}}, worst, what + " incircle");
    }
    EXPECT_TRUE(circles.isEmpty()) << what;
  }
  worst.print("polygons");
  EXPECT_GT(verdicts, 250);
}

// ---------------------------------------------------------------- triangles

// Everything the result block shows of one triangle, from its three exact
// squared sides (Heron, the law of cosines, the median and bisector
// formulas) and, for the circles' centres, its vertices.
struct TriangleOracle {
  std::array<Big, 3> sides, angles, heights, medians, bisectors;
  Big area, perimeter, ru, ri;
  Big mx, my, ox, oy;
};

TriangleOracle TriangleTruth(const std::array<Big, 3>& sq, const std::array<Big, 2>& A, const std::array<Big, 2>& B,
                             const std::array<Big, 2>& C) {
  TriangleOracle t;
  for (int i = 0; i < 3; ++i) t.sides[std::size_t(i)] = sqrt(sq[std::size_t(i)]);
  const Big &a = t.sides[0], &b = t.sides[1], &c = t.sides[2];
  const Big &a2 = sq[0], &b2 = sq[1], &c2 = sq[2];
  const Big f16 = 2 * a2 * b2 + 2 * b2 * c2 + 2 * c2 * a2 - a2 * a2 - b2 * b2 - c2 * c2;
  t.area = sqrt(f16) / 4;
  t.perimeter = a + b + c;
  t.angles = {Degrees(acos((b2 + c2 - a2) / (2 * b * c))), Degrees(acos((a2 + c2 - b2) / (2 * a * c))),
              Degrees(acos((a2 + b2 - c2) / (2 * a * b)))};
  for (int i = 0; i < 3; ++i) t.heights[std::size_t(i)] = 2 * t.area / t.sides[std::size_t(i)];
  t.medians = {sqrt(2 * b2 + 2 * c2 - a2) / 2, sqrt(2 * c2 + 2 * a2 - b2) / 2, sqrt(2 * a2 + 2 * b2 - c2) / 2};
  t.bisectors = {sqrt(b * c * ((b + c) * (b + c) - a2)) / (b + c), sqrt(c * a * ((c + a) * (c + a) - b2)) / (c + a),
                 sqrt(a * b * ((a + b) * (a + b) - c2)) / (a + b)};
  t.ru = a * b * c / (4 * t.area);
  t.ri = 2 * t.area / t.perimeter;
  // The circumcentre from the bisectors of AB and AC.
  const Big a1 = 2 * (B[0] - A[0]), b1 = 2 * (B[1] - A[1]), k1 = B[0] * B[0] + B[1] * B[1] - A[0] * A[0] - A[1] * A[1];
  const Big a3 = 2 * (C[0] - A[0]), b3 = 2 * (C[1] - A[1]), k3 = C[0] * C[0] + C[1] * C[1] - A[0] * A[0] - A[1] * A[1];
  const Big det = a1 * b3 - a3 * b1;
  t.mx = (k1 * b3 - b1 * k3) / det;
  t.my = (a1 * k3 - k1 * a3) / det;
  t.ox = (a * A[0] + b * B[0] + c * C[0]) / t.perimeter;
  t.oy = (a * A[1] + b * B[1] + c * C[1]) / t.perimeter;
  return t;
}

// The lines of one result block from its first line ("Ecken").
void ExpectBlock(const QStringList& memo, qsizetype at, const TriangleOracle& t, WorstShown& worst,
                 const std::string& what) {
  ASSERT_GE(memo.size(), at + 11) << what;
  auto row = [&](int line, const std::array<Big, 3>& v, const char* name) {
    ExpectLine(memo[at + line].section(':', 1, -1), {{8, v[0]}, {8, v[1]}, {8, v[2]}}, worst, what + " " + name);
  };
  row(1, t.sides, "sides");
  row(2, t.angles, "angles");
  row(3, t.heights, "heights");
  row(4, t.medians, "medians");
  row(5, t.bisectors, "bisectors");
  ExpectLine(memo[at + 7].section(':', 1, -1), {{4, t.mx}, {4, t.my}, {6, t.ru}}, worst, what + " circumcircle");
  ExpectLine(memo[at + 8].section(':', 1, -1), {{4, t.ox}, {4, t.oy}, {6, t.ri}}, worst, what + " incircle");
  ExpectLine(memo[at + 10].section(':', 1, -1), {{6, t.area}, {6, t.perimeter}}, worst, what + " area and perimeter");
}

std::array<Big, 2> BigPoint(const TVec2& p) { return {ToBig(Exact(p.x)), ToBig(Exact(p.y))}; }

TEST(PlaneDigits, TriangleFromPointsShowsOnlyTrueDigits) {
  resetShellState();
  kernelState().reset();
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<long double> unit(0, 1);
  WorstShown worst, echo;
  int refused = 0, solved = 0;
  for (int round = 0; round < 300; ++round) {
    const Place& place = kPlaces[rng() % std::size(kPlaces)];
    const Grid g(place.offset * (unit(rng) - 0.5L), place.offset * unit(rng), place.size);
    const long double s = place.size;
    std::array<TVec2, 3> v;
    switch (rng() % 4) {
      case 0:  // any three points
        for (TVec2& q : v) q = g.at(s * unit(rng), s * unit(rng));
        break;
      case 1: {  // the angle at C nearly straight
        const long double delta = (180 - NearStraight(rng)) * 3.14159265358979L / 180, t = 0.05L + 0.9L * unit(rng);
        v = {g.at(0, 0), g.at(s, 0), g.at(t * s, t * (1 - t) * s * delta)};
        break;
      }
      case 2: {  // a needle: a tiny angle at A
        const long double delta = (180 - NearStraight(rng)) * 3.14159265358979L / 180;
        v = {g.at(0, 0), g.at(s, 0), g.at(s * (0.3L + unit(rng)), s * delta)};
        break;
      }
      default: {  // three points on one line: C = A + t·(B − A), t a few quarters
        const long double t = (int(rng() % 17) - 8) / 4.0L;
        v = {g.at(0, 0), g.at(s, s * unit(rng)), {}};
        v[2] = {v[0].x + t * (v[1].x - v[0].x), v[0].y + t * (v[1].y - v[0].y)};
        break;
      }
    }
    // Rotated by the grid's rounding, a shape may end up anywhere; the
    // oracle decides from the corners as they are.
    const RPoint A = R(v[0]), B = R(v[1]), C = R(v[2]);
    const bool flat = CrossR(A, B, C) == 0;
    // Flatter than what reading typed decimals may round is no triangle to
    // the window (typed points on one line would make one otherwise).
    if (!flat && !BeyondReading(A, B, C)) continue;
    const std::string what = "triangle " + std::to_string(round);
    if (flat) {
      ++refused;
      try {
        SolveDrei3(v[0], v[1], v[2]);
        ADD_FAILURE() << what << ": three points on one line make a triangle";
      } catch (const CalcFailure& f) {
        EXPECT_EQ(f.message(), 8) << what;
      }
      continue;
    }
    ++solved;
    const TriangleData t = SolveDrei3(v[0], v[1], v[2]);
    const QStringList memo = Drei3MemoLines(t, FixedWidthMeasurer(10));
    const TriangleOracle o =
        TriangleTruth({ToBig(Dist2R(B, C)), ToBig(Dist2R(C, A)), ToBig(Dist2R(A, B))}, BigPoint(v[0]), BigPoint(v[1]),
                      BigPoint(v[2]));
    ExpectBlock(memo, 1, o, worst, what);
    // The vertices as typed.
    const QStringList shown = digits::NumbersIn(memo[1].section(':', 1, -1));
    ASSERT_EQ(shown.size(), 6) << what;
    for (int k = 0; k < 6; ++k) {
      const long double typed = k % 2 ? v[std::size_t(k / 2)].y : v[std::size_t(k / 2)].x;
      digits::ExpectShown(shown[k], 18, ToBig(Exact(typed)), echo, what + " vertex");
    }
  }
  worst.print("triangles from points");
  echo.print("triangles from points, vertices as typed");
  EXPECT_GT(refused, 30);
  EXPECT_GT(solved, 200);
}

// A side or angle on a binary grid (the values a field holds exactly).
long double OnGrid(long double x) {
  const long double step = std::ldexp(1.0L, std::ilogb(x) - 40);
  return std::nearbyint(x / step) * step;
}

TEST(PlaneDigits, TriangleFromPartsShowsOnlyTrueDigits) {
  resetShellState();
  kernelState().reset();
  std::mt19937_64 rng(1234);
  std::uniform_real_distribution<long double> unit(0, 1);
  WorstShown worst;
  int counts[3] = {};
  for (int round = 0; round < 300; ++round) {
    const long double s = kPlaces[rng() % std::size(kPlaces)].size;
    std::array<Extended, TqCount> values{};
    // The three sides, in 100 digits, of each triangle these values have.
    std::vector<std::array<Big, 3>> truth;
    auto sinDeg = [](const Big& d) { return sin(d * PiBig() / 180); };
    auto cosDeg = [](const Big& d) { return cos(d * PiBig() / 180); };
    const int kind = int(rng() % 4);
    // The labels turned by 0, 1 or 2: the same case on other letters.
    const int turn = int(rng() % 3);
    std::array<Big, 3> sd, wd;  // sides and angles in the turned labelling
    std::array<bool, 3> hasS{}, hasW{};
    if (kind == 0) {  // three sides, now and then nearly flat
      const long double a = OnGrid(s * (0.2L + unit(rng))), b = OnGrid(s * (0.2L + unit(rng)));
      const long double c = rng() % 2 ? OnGrid(std::fabs(a - b) + (a + b - std::fabs(a - b)) * unit(rng))
                                      : OnGrid((a + b) * (1 - std::pow(10.0L, -3 - 12 * unit(rng))));
      sd = {ToBig(Exact(a)), ToBig(Exact(b)), ToBig(Exact(c))};
      hasS = {true, true, true};
      const Rational ra = Exact(a), rb = Exact(b), rc = Exact(c);
      if (ra < rb + rc && rb < ra + rc && rc < ra + rb) truth.push_back(sd);
    } else if (kind == 1) {  // two sides and the angle between, up to 180° − 1e-6°
      const long double a = OnGrid(s * (0.2L + unit(rng))), b = OnGrid(s * (0.2L + unit(rng)));
      const long double g = OnGrid(rng() % 2 ? NearStraight(rng) : 180 * unit(rng) + 1e-3L);
      sd = {ToBig(Exact(a)), ToBig(Exact(b)), 0};
      wd = {0, 0, ToBig(Exact(g))};
      hasS = {true, true, false};
      hasW = {false, false, true};
      sd[2] = sqrt(sd[0] * sd[0] + sd[1] * sd[1] - 2 * sd[0] * sd[1] * cosDeg(wd[2]));
      truth.push_back(sd);
    } else if (kind == 2) {  // two sides and the angle opposite one of them
      const long double e = OnGrid(s * (0.2L + unit(rng))), f = OnGrid(s * (0.1L + unit(rng)));
      const long double phi = OnGrid(rng() % 3 ? 80 * unit(rng) + 1 : 90 + 89 * unit(rng));
      // a = f opposite α = φ, b = e.
      sd = {ToBig(Exact(f)), ToBig(Exact(e)), 0};
      wd = {ToBig(Exact(phi)), 0, 0};
      hasS = {true, true, false};
      hasW = {true, false, false};
      const Big h = sd[1] * sinDeg(wd[0]), gg = sd[1] * cosDeg(wd[0]);
      if (wd[0] < 90) {
        if (sd[0] > h) {
          const Big o = sqrt(sd[0] * sd[0] - h * h);
          truth.push_back({sd[0], sd[1], gg + o});
          if (sd[0] < sd[1]) truth.push_back({sd[0], sd[1], gg - o});
        }
      } else if (sd[0] > sd[1]) {
        truth.push_back({sd[0], sd[1], gg + sqrt(sd[0] * sd[0] - h * h)});
      }
    } else {  // one side and two angles, the third one now and then tiny
      const long double a = OnGrid(s * (0.2L + unit(rng)));
      const long double al = OnGrid(10 + 100 * unit(rng));
      const long double be = OnGrid(rng() % 2 ? 180 - al - std::pow(10.0L, -6 + 6 * unit(rng)) : 60 * unit(rng) + 1);
      sd = {ToBig(Exact(a)), 0, 0};
      wd = {ToBig(Exact(al)), ToBig(Exact(be)), 0};
      hasS = {true, false, false};
      hasW = {true, true, false};
      wd[2] = 180 - wd[0] - wd[1];
      if (wd[2] > 0) {
        const Big k = sd[0] / sinDeg(wd[0]);
        truth.push_back({sd[0], k * sinDeg(wd[1]), k * sinDeg(wd[2])});
      }
    }
    // Into the fields of the turned labelling.
    std::array<QString, TqCount> texts;
    for (int i = 0; i < 3; ++i) {
      const int to = (i + turn) % 3;
      if (hasS[std::size_t(i)]) values[std::size_t(to)] = (Big(sd[std::size_t(i)])).convert_to<long double>();
      if (hasW[std::size_t(i)]) values[std::size_t(3 + to)] = (Big(wd[std::size_t(i)])).convert_to<long double>();
    }
    for (auto& tr : truth) {
      std::array<Big, 3> turned;
      for (int i = 0; i < 3; ++i) turned[std::size_t((i + turn) % 3)] = tr[std::size_t(i)];
      tr = turned;
    }
    const std::string what = "triangle from parts " + std::to_string(round);
    Drei2Result r;
    try {
      SolveDrei2(values, texts, FixedWidthMeasurer(10), r);
    } catch (const CalcFailure& f) {
      EXPECT_TRUE(truth.empty()) << what << ": refused with message " << f.message();
      EXPECT_EQ(f.message(), 5) << what;
      ++counts[0];
      continue;
    }
    ASSERT_EQ(r.hasSecond ? 2u : 1u, truth.size()) << what;
    ++counts[truth.size()];
    qsizetype at = 2 + (r.hasSecond ? 1 : 0);
    for (std::size_t k = 0; k < truth.size(); ++k) {
      const std::array<Big, 3>& sides = truth[k];
      const std::array<Big, 3> sq = {sides[0] * sides[0], sides[1] * sides[1], sides[2] * sides[2]};
      // Placed as the window places it: A at (1|1), B to its right, C above.
      const Big cosA = (sq[1] + sq[2] - sq[0]) / (2 * sides[1] * sides[2]);
      const Big sinA = sqrt(1 - cosA * cosA);
      const TriangleOracle o = TriangleTruth(sq, {1, 1}, {1 + sides[2], 1}, {1 + sides[1] * cosA, 1 + sides[1] * sinA});
      ExpectBlock(r.memo, at, o, worst, what + " solution " + std::to_string(k + 1));
      at = r.ruleLine + 3;
    }
  }
  worst.print("triangles from parts");
  std::printf("triangles from parts: %d refused, %d with one and %d with two solutions\n", counts[0], counts[1],
              counts[2]);
  EXPECT_GT(counts[0], 10);
  EXPECT_GT(counts[2], 10);
}

}  // namespace
}  // namespace zw
