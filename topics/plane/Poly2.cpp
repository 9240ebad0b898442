#include "topics/plane/Poly2.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "common/TextMeasurer.h"
#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

QString Letter(int i) { return QString(QChar(char16_t(u'A' + i))); }

// A typed coordinate as the corner column shows it. A long term is cut after
// its first characters with "…": the column's width follows its widest
// text, and a term of thousands of characters would pad every line with as
// many blanks.
QString Typed(const QString& text) {
  constexpr qsizetype kShown = 40;
  const QString t = text.trimmed();
  return t.size() <= kShown ? t : t.left(kShown - 1) + QChar(0x2026);
}

// To the nearest 1/n, ties to even: the angle sum is compared at this grain.
Extended Grain(Extended x, int n) { return std::nearbyint(n * x) / n; }

// The area of the polygon (signed, counter-clockwise positive) and its area
// centroid where `centroid` asks for it (an area not 0), relative to the
// first corner: exact for exact corners.
struct BoundedArea {
  BoundedReal area;
  BoundedPoint2 centroid;
};
BoundedArea AreaOf(const std::vector<BoundedPoint2>& p, bool centroid) {
  const std::size_t n = p.size();
  const BoundedPoint2& o = p[0];
  BoundedReal twice = 0, sx = 0, sy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const BoundedPoint2 &pa = p[i], &pb = p[(i + 1) % n];
    const BoundedReal ax = pa.x - o.x, ay = pa.y - o.y, bx = pb.x - o.x, by = pb.y - o.y;
    const BoundedReal e = ax * by - ay * bx;
    twice = twice + e;
    sx = sx + e * (ax + bx);
    sy = sy + e * (ay + by);
  }
  BoundedArea a{twice / 2, {0, 0}};
  if (centroid) a.centroid = {o.x + sx / (3 * twice), o.y + sy / (3 * twice)};
  return a;
}

// What the enclosures of a polygon typed with terms prove of its shape: the
// sign of twice its area and the turn at each corner ((P_{j+1} − P_j) ×
// (P_{j−1} − P_j)), each nothing where the enclosure holds 0. Long exact
// corners decide from their enclosures first, exactly only where those
// leave a sign open (as ComputeFromTyped).
struct PolygonTurns {
  std::optional<int> area;
  std::vector<std::optional<int>> turns;
};
PolygonTurns ProvenTurns(const std::vector<TypedNumber>& typed) {
  const auto proven = [&typed](BoundedReal (*of)(const TypedNumber&)) {
    return ComputeBounded([&] {
      std::vector<BoundedPoint2> c;
      for (std::size_t i = 0; i + 1 < typed.size(); i += 2) c.push_back({of(typed[i]), of(typed[i + 1])});
      const std::size_t n = c.size();
      PolygonTurns t;
      BoundedReal twice = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const BoundedPoint2 &P = c[(j + 1) % n], &Q = c[j], &R = c[(j + n - 1) % n];
        t.turns.push_back(ProvenSign((P.x - Q.x) * (R.y - Q.y) - (P.y - Q.y) * (R.x - Q.x)));
        twice = twice + ((Q.x - c[0].x) * (P.y - c[0].y) - (Q.y - c[0].y) * (P.x - c[0].x));
      }
      t.area = ProvenSign(twice);
      return t;
    });
  };
  if (!std::any_of(typed.begin(), typed.end(), BoundedReal::EnclosesLong)) return proven(BoundedReal::Of);
  PolygonTurns t = proven(BoundedReal::OfEnclosingLong);
  const bool open = !t.area || std::any_of(t.turns.begin(), t.turns.end(), [](const auto& s) { return !s; });
  return open ? proven(BoundedReal::Of) : t;
}

}  // namespace

PolygonAnalysis AnalysePolygon(const std::vector<TVec2>& corners,
                               const std::array<std::array<QString, 2>, PolygonMaxCorners>& cellTexts,
                               const TextMeasurer& font, const std::vector<TypedNumber>& typed) {
  PolygonAnalysis r;
  r.p = corners;
  const int n = int(corners.size());
  if (n < 3) throw CalcFailure(msg::TooFewData);
  const auto& p = r.p;
  auto at = [&](int i) -> const TVec2& { return p[std::size_t(((i % n) + n) % n)]; };
  // The corners as the decisions take them: as typed, or the floats' values.
  std::vector<Extended> floats;
  for (const TVec2& c : corners) floats.push_back(c.x), floats.push_back(c.y);
  const FigureValues values = FigureValuesOf(typed, floats);
  std::vector<QVec2> q;
  for (int i = 0; i < n; ++i) q.push_back(values.vec2(std::size_t(2 * i)));
  auto qat = [&](int i) -> const QVec2& { return q[std::size_t(((i % n) + n) % n)]; };
  // The printed measures come from the corners as typed: exactly where
  // they were, else from each term's enclosure. A side's length and the
  // area are taken relative to the corners, so that a polygon far from the
  // origin keeps its digits.
  using Bounds = std::vector<BoundedReal>;
  std::vector<BoundedReal> sides;
  BoundedReal perimeter;
  std::tie(sides, perimeter) = ComputeFromTyped(values, typed, [n](const Bounds& b) {
    const std::vector<BoundedPoint2> c = BoundedPoints2(b);
    std::vector<BoundedReal> l;
    BoundedReal sum = 0;
    for (int i = 0; i < n; ++i) {
      const BoundedPoint2 &a = c[std::size_t(i)], &e = c[std::size_t((i + 1) % n)];
      l.push_back(Hypot(e.x - a.x, e.y - a.y));
      sum = sum + l.back();
    }
    return std::pair{l, sum};
  });
  auto side = [&](int i) { return sides[std::size_t(((i % n) + n) % n)].nearest(); };

  // Area and area centroid relative to the first corner, so that a polygon
  // far from the origin keeps its digits.
  bool fsDefined = false;
  PolygonAreaCentroid(q, values.typed, r.area, r.FS, fsDefined);
  r.ES = CornerCentroid(q);
  r.perimeter = perimeter.nearest();
  // The printed area and centroids: 0 where the decision above found the
  // area 0 (exactly, or within what reading may have rounded).
  // Of terms, what their enclosures prove: an area not 0 where its
  // enclosure excludes 0, and the turn at each corner; an area or a turn
  // they leave open decides nothing (no centroid, no kind of polygon).
  const bool terms = TypedBoundsDecide(values, typed);
  const PolygonTurns proven = terms ? ProvenTurns(typed) : PolygonTurns{};
  const bool areaOpen = terms && !proven.area;
  if (areaOpen) fsDefined = false;
  // An area the enclosures prove not 0, which reading noise took for 0.
  if (terms && proven.area && *proven.area != 0 && r.area == 0)
    PolygonAreaCentroid(q, Exactness::Exact, r.area, r.FS, fsDefined);
  const auto [shownArea, cornerCentroid] = ComputeFromTyped(values, typed, [&](const Bounds& b) {
    const std::vector<BoundedPoint2> c = BoundedPoints2(b);
    BoundedPoint2 sum{0, 0};
    for (const BoundedPoint2& p : c) sum = {sum.x + p.x, sum.y + p.y};
    return std::pair{AreaOf(c, r.area != 0 && !areaOpen), BoundedPoint2{sum.x / n, sum.y / n}};
  });
  const BoundedReal area = r.area == 0 ? BoundedReal(0) : shownArea.area;
  const BoundedPoint2& areaCentroid = shownArea.centroid;

  // The points and radii resolve the polygon: its shortest side, however far
  // from the origin it lies.
  FigureScale scale(8);
  for (int i = 0; i < n; ++i) scale.feature(side(i)).reach(at(i));
  const FigureScale points = scale.at(6);
  auto real = [](const BoundedReal& x) { return Q(FormatReal(8, x)); };
  auto item = [](int i) { return GetText(IPoly2, i); };
  auto sideText = [&](int j) {
    return QStringLiteral(" |") + Letter(j) + Letter((j + 1) % n) + QStringLiteral("| = ") + real(sides[std::size_t(j)]);
  };

  // The left column as wide as its widest text (the corners as typed, the
  // sides, the headings) and five blanks, measured in the memo's font: a
  // long value never runs into the right column.
  QStringList cornerTexts;
  auto width = [&font](const QString& t) {
    const std::u16string u = t.toStdU16String();
    return font.textWidth(u);
  };
  QString widest = QStringLiteral("P(1|1)");
  auto widen = [&](const QString& t) {
    if (width(t) > width(widest)) widest = t;
  };
  for (int i = 0; i < PolygonMaxCorners; ++i) {
    cornerTexts << QStringLiteral(" ") + Letter(i) + QStringLiteral("(") + Typed(cellTexts[std::size_t(i)][0]) +
                       QStringLiteral("|") + Typed(cellTexts[std::size_t(i)][1]) + QStringLiteral(")");
    widen(cornerTexts.last());
  }
  for (int j = 0; j < n; ++j) widen(sideText(j));
  widen(item(2) + QStringLiteral(":"));
  widen(GetText(IDrei, 2) + QStringLiteral(":"));
  const QString place1 = BlankWidthOf(font, widest) + QStringLiteral("     ");
  const QString place2 = BlankWidthOf2(font, GetText(IDrei, 7), GetText(IDrei, 8));
  auto left = [&](const QString& t) { return PadRightToWidth(font, place1, t); };

  QStringList& m = r.memo;
  // An area whose enclosure holds 0 has no digit the terms prove.
  m << left(item(2) + QStringLiteral(":")) + item(3) + QStringLiteral(" = ") +
           (areaOpen ? GetMessageText(msg::NoCertainDigit) : real(area));
  for (int k = 1; k <= std::max(n, 8); ++k) {
    QString right;
    switch (k) {
      case 2: right = item(4) + QStringLiteral(" = ") + real(perimeter); break;
      case 4: right = item(5) + QStringLiteral(": "); break;
      case 5: right = Q(FormatBoundedPoint2(points, item(6).toStdU16String(), cornerCentroid)); break;
      case 7: right = item(7) + QStringLiteral(": "); break;
      case 8:
        // An area of 0 has no area centroid.
        right = fsDefined ? Q(FormatBoundedPoint2(points, item(8).toStdU16String(), areaCentroid))
                          : item(8) + QStringLiteral("  ") + GetMessageText(areaOpen ? msg::Undecidable : 42);
        break;
      default: break;
    }
    m << left(k <= n ? cornerTexts[k - 1] : QString()) + right;
  }
  m << QString() << left(GetText(IDrei, 2) + QStringLiteral(":")) + GetText(IDrei, 3) + QStringLiteral(":");

  // The circle through the first three corners, on which every corner must
  // lie; the one about the point where the bisectors at the first two
  // corners meet, which every side must touch.
  // Of terms, from their enclosures: an offset they prove not 0 says no,
  // and one they leave open leaves the circle open (nothing).
  bool cyclicOpen = false, tangentOpen = false;
  if (terms) {
    const std::optional<bool> cyclic = CornersOnCircle(values, typed), tangent = SidesTouchCircle(values, typed);
    r.cyclic = cyclic.value_or(false), cyclicOpen = !cyclic;
    r.tangent = tangent.value_or(false), tangentOpen = !tangent;
  } else {
    r.cyclic = CornersOnCircle(q, values.typed, r.Mu, r.ru);
    r.tangent = SidesTouchCircle(q, values.typed, r.Mi, r.ri);
  }

  Extended sum = 0;
  bool open = areaOpen;  // a turn or the area the enclosures leave open
  for (int j = 0; j < n; ++j) {
    Extended w = AngleAtVertex(qat(j + 1), qat(j), qat(j - 1), values.typed);
    // The turn decides what the angle's float cannot: a hair beyond 180° is
    // 180 there. Above 180° the turn is right (left for corners given
    // clockwise, whose interior angle is the other side); a straight angle
    // has no turn and the neighbours on either side.
    int turn = TurnAt(qat(j + 1), qat(j), qat(j - 1), values.typed);
    if (terms) {
      const std::optional<int>& t = proven.turns[std::size_t(j)];
      if (t) {
        turn = *t;
        // A turn the enclosures prove: not a straight or zero angle.
        if (turn != 0 && (w == 180 || w == 0 || w == 360)) w = AngleAtVertex(qat(j + 1), qat(j), qat(j - 1), Exactness::Exact);
      } else {
        open = true;
      }
    }
    const bool straight = turn == 0 && w == 180;
    if (r.area < 0) w = 360 - w;
    // Without a turn the angle is exactly 0°, 180° or 360°.
    bool reflex = turn == 0 ? w > 180 : r.area < 0 ? turn > 0 : turn < 0;
    // The printed angle: from its exact turn and dot product, a small one
    // with its own digits; exactly w without a turn.
    BoundedReal shown = w;
    // An angle of terms whose turn the enclosures leave open: its certain
    // digits where it lies off 0° (a straight one shows 180), else none.
    std::optional<QString> angleText;
    if (turn != 0 || (terms && !proven.turns[std::size_t(j)])) {
      try {
        shown = ComputeFromTyped(values, typed, [&](const Bounds& b) {
          const std::vector<BoundedPoint2> c = BoundedPoints2(b);
          const BoundedPoint2 &P = c[std::size_t((j + 1) % n)], &Qv = c[std::size_t(j)], &R = c[std::size_t((j + n - 1) % n)];
          const BoundedReal ux = P.x - Qv.x, uy = P.y - Qv.y, vx = R.x - Qv.x, vy = R.y - Qv.y;
          BoundedReal a = PolarAngle(ux * vy - uy * vx, ux * vx + uy * vy, 360);
          if (r.area < 0) a = 360 - a;
          return a;
        });
      } catch (const CalcFailure& e) {
        if (e.message() != msg::NoCertainDigit) throw;
        angleText = GetMessageText(msg::NoCertainDigit);
      }
    }
    if (n == 3 && w > 180) w = 360 - w, shown = 360 - shown;
    if (n == 3) reflex = false;
    r.sides.push_back(side(j));
    r.angles.push_back(w);
    if (reflex) r.convex = false;
    // A straight angle has no circle that touches both its sides; of terms
    // only one the enclosures prove (a turn they leave open may be one).
    if (straight && (!terms || proven.turns[std::size_t(j)])) r.tangent = tangentOpen = false;
    sum += w;
    m << left(sideText(j)) + QString(QChar(0x2221)) + Letter((j + 1) % n) + Letter(j) + Letter((j + n - 1) % n) + QStringLiteral(" = ") +
             (angleText ? *angleText : real(shown) + DegreeSign());
  }
  r.crossed = Extended(n) * 180 - 360 != Grain(sum, 12);
  if (open) r.convex = r.crossed = false;
  // A turn left open may be a straight angle, which no circle touches.
  if (open && r.tangent) r.tangent = false, tangentOpen = true;

  QString kind = item(r.convex ? 11 : 12);
  if (r.cyclic) kind = item(14);
  if (r.tangent) kind = item(15);
  if (r.cyclic && r.tangent) kind = item(14) + QStringLiteral(" + ") + item(15);
  if (r.crossed) kind = item(13);
  // Where the enclosures leave a turn or the area open, no kind is proven.
  if (open) kind = GetMessageText(msg::Undecidable);
  m << QString() << kind;
  // A circle is printed where the arithmetic proves it, with every digit
  // its bound proves; where the verdict is open, it says so in the
  // circle's place.
  const auto circleLine = [&](int label, bool& on, bool undecided, auto&& circle, TVec2& centre, Extended& radius) {
    const QString head = PadRightToWidth(font, place2, GetText(IDrei, label)) + QStringLiteral(":  ");
    if (undecided) {
      m << head + GetMessageText(msg::Undecidable);
      return;
    }
    if (!on) return;
    try {
      const auto [c, l] = ComputeFromTyped(values, typed, [&](const Bounds& b) {
        std::pair<BoundedPoint2, BoundedReal> cl = circle(BoundedPoints2(b));
        // Too few bits for a digit: again with more.
        if (!ShowsProven(points, cl.first.x) || !ShowsProven(points, cl.first.y) || !ShowsProven(scale, cl.second))
          throw BoundedUndecided();
        return cl;
      });
      if (terms) centre = NearestOf(c), radius = l.nearest();
      m << head + Q(FormatBoundedPoint2(points, u"M", c)) + QStringLiteral("  r=") + Q(FormatReal(scale, l));
    } catch (const CalcFailure& e) {
      if (e.message() != msg::NoCertainDigit) throw;
      m << head + GetMessageText(msg::NoCertainDigit);
      on = false;  // nor a centre and radius to draw
    }
  };
  // The circle through the first three corners: exactly, its centre
  // rational and its radius the root of a rational, where they were typed
  // exactly. Three corners on a line were decided above.
  if (!terms && r.cyclic && PointsCollinear(q[0], q[1], q[2], values.typed)) throw CalcFailure(msg::DivisionByZero);
  circleLine(7, r.cyclic, cyclicOpen, [](const std::vector<BoundedPoint2>& c) {
    std::pair<BoundedPoint2, BoundedReal> cl;
    CircumcircleBounded(c[0], c[1], c[2], cl.first, cl.second);
    return cl;
  }, r.Mu, r.ru);
  circleLine(8, r.tangent, tangentOpen, [](const std::vector<BoundedPoint2>& c) {
    std::pair<BoundedPoint2, BoundedReal> cl;
    TouchingCircleBounded(c, cl.first, cl.second);
    return cl;
  }, r.Mi, r.ri);
  return r;
}

}  // namespace zw
