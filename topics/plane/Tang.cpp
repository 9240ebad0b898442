#include "topics/plane/Tang.h"

#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "kernel/BoundedGeometry.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

QString Sub(int i) { return Q(ksym::SubScriptDigits(i)); }
QString TouchPointLabel(int i, int j) {
  return "  k" + Sub(i) + " " + QString::fromStdU16String(ksym::IntersectionSign) + " t" + Sub(j) + " = ";
}
TDrei Rounded(const QLine2& l) { return {NearestExtended(l.a), NearestExtended(l.b), NearestExtended(l.c)}; }
TDrei Rounded(const BoundedLine2& l) { return {l.a.nearest(), l.b.nearest(), l.c.nearest()}; }

// The polar of p with respect to the circle about m of radius² rr, exactly:
// (p − m)·x = rr + (p − m)·m.
QLine2 Polar(const QVec2& p, const QVec2& m, const Rational& rr) {
  const Rational a = p.x - m.x, b = p.y - m.y;
  return {a, b, rr + a * m.x + b * m.y};
}

// The memo's texts of one figure, with the digits its scale takes.
struct Texts {
  FigureScale scale;
  QString F(Extended x) const { return Q(FormatReal(scale, x)); }
  QString F(const BoundedReal& x) const { return Q(FormatReal(scale, x)); }
  QString Pt(const QString& name, const TVec2& p) const { return name + "(" + F(p.x) + "|" + F(p.y) + ")"; }
  // A line exactly, or with the digits its bound makes certain.
  QString Eq(const QLine2& l) const { return Q(FormatLineEquation(scale, l)); }
  QString Eq(const BoundedLine2& l) const { return Q(FormatLineEquation(scale, l)); }
  QString TangentLine(int j, const BoundedLine2& t) const { return "  t" + Sub(j) + ": " + Eq(t); }
  // A touch point, with the digits its bound makes certain.
  QString Pt(const QString& name, const BoundedVec2& p) const { return Q(FormatBoundedPoint2(scale, name.toStdU16String(), p)); }
  QString Pt(const QString& name, const BoundedPoint2& p) const {
    return Q(FormatBoundedPoint2(scale, name.toStdU16String(), p));
  }
  QString TouchLine(int j, const BoundedPoint2& p) const {
    return "  k " + QString::fromStdU16String(ksym::IntersectionSign) + " t" + Sub(j) + " = " +
           Pt("B" + Sub(j), p);
  }
};

// A typed number repeated: with the digits it was typed with.
QString E(const TypedNumber& x) { return Q(FormatRealEcho(6, x)); }
QString TypedPt(const QString& name, const GivenVec2& p) { return name + "(" + E(p.x) + "|" + E(p.y) + ")"; }

QVec2 operator+(const QVec2& a, const QVec2& b) { return {a.x + b.x, a.y + b.y}; }
QVec2 operator-(const QVec2& a, const QVec2& b) { return {a.x - b.x, a.y - b.y}; }
QVec2 operator*(const Rational& k, const QVec2& a) { return {k * a.x, k * a.y}; }

// The points where a line meets a circle it must meet, decided from the
// exact line and circle, to 50 digits. `mayMiss`: the floats of terms, which
// may miss where the terms' enclosures proved a meeting: false then.
bool Meet(const QLine2& l, const QVec2& m, const Rational& r, Exactness typed, BoundedVec2& s1, BoundedVec2& s2,
          bool mayMiss = false) {
  Extended D = 0;
  if (IntersectLineCircle(m, r, l, typed, s1, s2, D)) return true;
  if (!mayMiss) throw CalcFailure(5);
  return false;
}

// The tangent at the point s of the circle about m: its normal is the
// radius s − m, from the touch point's 50 digits, so that the line keeps
// the digits of its direction however far from the origin it lies.
TDrei TangentAt(const QVec2& s, const QVec2& m) { return LineWithNormal(s - m, s); }

// A touch point within its bound.
BoundedPoint2 Within(const BoundedVec2& s) {
  return {BoundedReal::Within(s.at.x, s.radius), BoundedReal::Within(s.at.y, s.radius)};
}
// The line through s with the normal n, bounded: the tangent at s of the
// circle about m has the normal s − m.
BoundedLine2 LineThrough(const BoundedPoint2& n, const BoundedPoint2& s) { return {n.x, n.y, n.x * s.x + n.y * s.y}; }
BoundedLine2 TangentThrough(const BoundedPoint2& s, const BoundedPoint2& m) { return LineThrough({s.x - m.x, s.y - m.y}, s); }
BoundedLine2 TangentBounded(const BoundedVec2& s, const QVec2& m) { return TangentThrough(Within(s), BoundedOf(m)); }
BoundedLine2 WithNormalBounded(const QVec2& n, const BoundedVec2& s) { return LineThrough(BoundedOf(n), Within(s)); }

using Bounds = std::vector<BoundedReal>;

// |q − p|², the square of the distance of two bounded points.
BoundedReal SquaredDistance(const BoundedPoint2& p, const BoundedPoint2& q) {
  const BoundedReal dx = q.x - p.x, dy = q.y - p.y;
  return dx * dx + dy * dy;
}

// Whether the two points `points` computes from a figure's bounds are to
// be named the other way round (B₂ before B₁): the first is the one with
// the larger x, as the exact road names the points where a line meets a
// circle; where their x are equal within every bound, the one with the
// larger y (the exact road's rule for a vertical line); where that too is
// open, the order `points` gives them. Never the floats' order: a term's
// float may lie on the other side of a tie that its bound leaves open.
template <class F>
bool SmallerXFirst(const std::vector<TypedNumber>& typed, F&& points) {
  for (const bool alongX : {true, false}) {
    const std::optional<int> sign = ProvenSignOfTyped(typed, [&](const Bounds& b) {
      const std::array<BoundedPoint2, 2> p = points(b);
      return alongX ? p[0].x - p[1].x : p[0].y - p[1].y;
    });
    if (sign && *sign != 0) return *sign < 0;
  }
  return false;
}

// The points where the tangents from p touch the circle about m of radius
// r (p outside it), bounded: m + (r²·d ± r·√(|d|² − r²)·d⊥)/|d|² with
// d = p − m.
std::array<BoundedPoint2, 2> TouchPointsFrom(const BoundedPoint2& m, const BoundedReal& r, const BoundedPoint2& p) {
  const BoundedReal dx = p.x - m.x, dy = p.y - m.y, D = dx * dx + dy * dy;
  const BoundedReal k = r * r / D, h = r * Sqrt(D - r * r) / D;
  return {BoundedPoint2{m.x + k * dx - h * dy, m.y + k * dy + h * dx},
          BoundedPoint2{m.x + k * dx + h * dy, m.y + k * dy - h * dx}};
}

// The unit normals n = (δ·d ± √(|d|² − δ²)·d⊥)/|d|² (d = m2 − m1) of the
// common tangents of the circles about m1 and m2: with δ = r1 − r2 the
// outer ones, which touch k1 at m1 + r1·n and k2 at m2 + r2·n, with δ =
// r1 + r2 the inner ones, which touch k2 at m2 − r2·n. Nothing is divided
// by δ, which is 0 for equal radii, and the normal keeps its digits
// however far from the origin the circles lie. With δ = 0 the second is
// d turned by −90°.
std::array<BoundedPoint2, 2> TangentNormals(const BoundedPoint2& m1, const BoundedPoint2& m2, const BoundedReal& delta) {
  const BoundedPoint2 dq{m2.x - m1.x, m2.y - m1.y};
  const BoundedReal D = dq.x * dq.x + dq.y * dq.y, h = Sqrt(D - delta * delta);
  return {BoundedPoint2{(delta * dq.x - h * dq.y) / D, (delta * dq.y + h * dq.x) / D},
          BoundedPoint2{(delta * dq.x + h * dq.y) / D, (delta * dq.y - h * dq.x) / D}};
}
BoundedPoint2 Along(const BoundedPoint2& m, const BoundedReal& r, const BoundedPoint2& n) {
  return {m.x + r * n.x, m.y + r * n.y};
}

// What the memo prints of two circles' common tangents: the touch points
// (0 the point of contact, 1 … 8 as TangResult::b) and the tangents 1 … 4.
struct TwoCirclesTouch {
  BoundedPoint2 touch[9];
  BoundedLine2 t[5];
};

// The same bounded, of the larger circle about m1 of radius r1 and the one
// about m2 of radius r2, in the position the figure was decided in (inner,
// outer: the signs of |m1 m2| − (r1 − r2) and |m1 m2| − (r1 + r2));
// `swapOuter`, `swapInner`: whether the outer and the inner tangents are
// named in the other order than TangentNormals gives them.
TwoCirclesTouch TwoCirclesTouchBounded(const BoundedPoint2& m1, const BoundedReal& r1, const BoundedPoint2& m2,
                                       const BoundedReal& r2, int inner, int outer, bool swapOuter, bool swapInner) {
  TwoCirclesTouch out;
  const BoundedPoint2 dq{m2.x - m1.x, m2.y - m1.y};
  if (inner == 0) {
    const BoundedReal k = r1 / Hypot(dq.x, dq.y);
    out.touch[1] = {m1.x + k * dq.x, m1.y + k * dq.y};
    out.t[1] = LineThrough(dq, out.touch[1]);
    return out;
  }
  const auto along = [&](const BoundedReal& delta, bool crossing, int onFirst, int onSecond, int line, bool swap) {
    std::array<BoundedPoint2, 2> n = TangentNormals(m1, m2, delta);
    if (swap) std::swap(n[0], n[1]);
    const BoundedReal k2 = crossing ? -r2 : r2;
    for (int i = 0; i < 2; ++i) {
      const BoundedPoint2& u = n[std::size_t(i)];
      out.touch[onFirst + i] = Along(m1, r1, u);
      out.touch[onSecond + i] = Along(m2, k2, u);
      out.t[line + i] = LineThrough(u, out.touch[onFirst + i]);
    }
  };
  along(r1 - r2, false, 1, 3, 1, swapOuter);
  if (outer == 0) {
    // The point of contact (r2·m1 + r1·m2)/(r1 + r2).
    const BoundedReal sum = r1 + r2;
    out.touch[0] = {(r2 * m1.x + r1 * m2.x) / sum, (r2 * m1.y + r1 * m2.y) / sum};
    out.t[3] = TangentThrough(out.touch[0], m1);
  } else if (outer > 0) {
    along(r1 + r2, true, 5, 7, 3, swapInner);
  }
  return out;
}

// The numbers of a figure typed as terms, in TangInput's order, within
// their enclosures; the circles' centres as points.
struct TermFigure {
  const std::vector<BoundedReal>& b;
  BoundedPoint2 m() const { return {b[0], b[1]}; }
  BoundedPoint2 q() const { return {b[3], b[4]}; }
};

// The tangent at b of the circle about m through b; `terms`: the tangent
// from the enclosures of a figure typed as terms, whose caller has proven b
// off the centre (their floats may coincide where the points do not), else
// nothing and the tangent from the exact values.
void AtPoint(TangResult& res, const QVec2& m, const QVec2& b, const QString& prefix, const Texts& x,
             const TextMeasurer& font, const std::optional<BoundedLine2>& terms) {
  const Rational rr = (b.x - m.x) * (b.x - m.x) + (b.y - m.y) * (b.y - m.y);
  if (terms) {
    // Its normal is b − m.
    res.r = std::hypot(terms->a.nearest(), terms->b.nearest());
    res.polare = Rounded(*terms);
  } else {
    res.r = std::sqrt(NearestExtended(rr));
    if (!(res.r > 0)) throw CalcFailure(5);
    res.polare = Rounded(Polar(b, m, rr));
  }
  res.shown[1] = true;
  res.s[1] = NearestExtended(b);
  res.memo << prefix << QString();
  AppendHeading(res.memo, font, GetText(ITang, 11));
  res.memo << "  t: " + (terms ? x.Eq(*terms) : x.Eq(Polar(b, m, rr)));
}

// The tangents and their memo, with the texts at the scale `x`.
TangResult Solve(const TangInput& in, const TextMeasurer& font, const Texts& x) {
  TangResult res;
  res.task = in.task;
  res.m = in.m;
  res.r = in.r;
  const std::initializer_list<Extended> floats = {in.m.x, in.m.y, in.r, in.q.x, in.q.y, in.r2, in.g.a, in.g.b, in.g.c};
  const FigureValues v = FigureValuesOf(in.typed, floats);
  const GivenValues t = GivenValuesOf(in.typed, floats);
  const QVec2 M = v.vec2(0), P = v.vec2(3);
  const Rational R = v[2], R2 = v[5];
  // A figure typed with terms prints from their enclosures (ComputeFromTyped),
  // where their floats are off in digits a far or slender figure shows.
  const bool terms = TypedBoundsDecide(v, in.typed);
  AppendHeading(res.memo, font, GetMessageText(26) + ":");
  // The given circles, points and line as typed.
  const QString k = "k : M(" + E(t[0]) + " | " + E(t[1]) + ") ,   r =";
  // Of terms, whether B or P lies off the centre, where their enclosures
  // prove it: an exact 0 is the centre as typed; where no precision proves
  // either, the figure is open ("Innerhalb der Genauigkeit der Werte nicht
  // entscheidbar"). Their floats may coincide where the points do not.
  const auto offCentre = [&in] {
    return ProvenSignOfTyped(in.typed, [](const Bounds& b) {
      const TermFigure f{b};
      return SquaredDistance(f.m(), f.q());
    });
  };
  switch (in.task) {
    case 1: {
      res.task = 1;
      // The radius |MB| from its exact square, or bounded from the terms.
      QString radius = Q(FormatRootOf(x.scale, (P.x - M.x) * (P.x - M.x) + (P.y - M.y) * (P.y - M.y)));
      std::optional<BoundedLine2> tangent;
      const auto given = [&] { return k + radius + " ,    B(" + E(t[3]) + " | " + E(t[4]) + ")"; };
      if (terms) {
        const std::optional<int> apart = offCentre();
        if (apart == 0) throw CalcFailure(5);
        radius = x.F(ComputeFromTyped(v, in.typed, [](const Bounds& b) {
          const TermFigure f{b};
          return Hypot(f.q().x - f.m().x, f.q().y - f.m().y);
        }));
        if (!apart) {
          // No tangent: B may be the centre.
          res.undecided = true;
          res.r = Dist2(in.m, in.q);
          res.memo << given() << QString() << GetMessageText(msg::Undecidable);
          break;
        }
        tangent = ComputeFromTyped(v, in.typed, [](const Bounds& b) {
          const TermFigure f{b};
          return TangentThrough(f.q(), f.m());
        });
      }
      AtPoint(res, M, P, given(), x, font, tangent);
      break;
    }
    case 2: {
      res.p = in.q;
      const QString prefix = k + E(t[2]) + " ,    P(" + E(t[3]) + " | " + E(t[4]) + ")";
      if (terms) {
        const std::optional<int> apart = offCentre();
        if (apart == 0) throw CalcFailure(5);
        if (!apart) {
          // No polar and no tangent: P may be the centre.
          res.undecided = true;
          res.memo << prefix << QString() << GetMessageText(msg::Undecidable);
          break;
        }
      } else if (M.x == P.x && M.y == P.y) {
        throw CalcFailure(5);
      }
      // P on k (as typed, or within what reading may have rounded): the
      // tangent at P. Of terms, where P lies is the sign of |MP|² − r² that
      // their enclosures prove; nothing where they prove none.
      std::optional<int> proven;
      if (terms)
        proven = ProvenSignOfTyped(in.typed, [](const Bounds& b) {
          const TermFigure f{b};
          return SquaredDistance(f.m(), f.q()) - b[2] * b[2];
        });
      else
        proven = CompareDistance(M, P, R, R, v.typed);
      res.undecided = !proven;
      const int position = proven.value_or(-1);
      if (proven == 0) {
        res.task = 1;
        std::optional<BoundedLine2> tangent;
        if (terms)
          tangent = ComputeFromTyped(v, in.typed, [](const Bounds& b) {
            const TermFigure f{b};
            return TangentThrough(f.q(), f.m());
          });
        AtPoint(res, M, P, prefix, x, font, tangent);
        break;
      }
      res.position = res.undecided ? 0 : position;
      Midpoint2(in.m, in.q, res.m2);
      res.r2 = Dist2(in.m, res.m2);
      const QLine2 polar = Polar(P, M, R * R);
      res.polare = Rounded(polar);
      res.memo << prefix << QString();
      // The polar (P − M)·X = r² + (P − M)·M, bounded.
      const auto polarOf = [](const TermFigure& f) {
        const BoundedReal a = f.q().x - f.m().x, b = f.q().y - f.m().y;
        return BoundedLine2{a, b, f.b[2] * f.b[2] + a * f.m().x + b * f.m().y};
      };
      const QString polarText = terms ? x.Eq(ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
        return polarOf(TermFigure{b});
      }))
                                      : x.Eq(polar);
      if (res.undecided) {
        // Inside, on or outside k: beyond what the terms' enclosures prove.
        // No tangent is drawn; the polar is P's whichever it is.
        res.memo << GetMessageText(msg::Undecidable) << QString();
        AppendHeading(res.memo, font, GetText(ITang, 6));
        res.memo << "  p: " + polarText;
      } else if (res.position > 0) {
        // Of terms a P a hair outside k may be inside it as its floats have
        // it: the figure is the bounded one, its points named from their
        // bounds (SmallerXFirst).
        BoundedVec2 s1, s2;
        Extended D = 0;
        const bool floatsMeet = IntersectLineCircle(M, R, polar, v.typed, s1, s2, D);
        if (!floatsMeet && !terms) throw CalcFailure(5);
        std::array<BoundedPoint2, 2> touch{Within(s1), Within(s2)};
        std::array<BoundedLine2, 2> tangents{TangentBounded(s1, M), TangentBounded(s2, M)};
        if (terms) {
          const auto touchOf = [](const Bounds& b) {
            const TermFigure f{b};
            return TouchPointsFrom(f.m(), b[2], f.q());
          };
          const bool swap = SmallerXFirst(in.typed, touchOf);
          std::tie(touch, tangents) = ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
            std::array<BoundedPoint2, 2> on = touchOf(b);
            if (swap) std::swap(on[0], on[1]);
            const TermFigure f{b};
            return std::pair{on, std::array<BoundedLine2, 2>{TangentThrough(on[0], f.m()), TangentThrough(on[1], f.m())}};
          });
        }
        if (floatsMeet && !terms) {
          res.s[1] = NearestExtended(s1.at), res.s[2] = NearestExtended(s2.at);
          res.t[1] = TangentAt(s1.at, M);
          res.t[2] = TangentAt(s2.at, M);
        } else {
          res.s[1] = NearestOf(touch[0]), res.s[2] = NearestOf(touch[1]);
          res.t[1] = Rounded(tangents[0]), res.t[2] = Rounded(tangents[1]);
        }
        res.shown[1] = res.shown[2] = true;
        AppendHeading(res.memo, font, GetText(ITang, 12));
        res.memo << x.TangentLine(1, tangents[0]) << x.TangentLine(2, tangents[1]) << QString();
        AppendHeading(res.memo, font, GetText(ITang, 10));
        res.memo << x.TouchLine(1, touch[0]) << x.TouchLine(2, touch[1]) << QString();
        AppendHeading(res.memo, font, GetText(ITang, 6));
        res.memo << "  p : " + polarText;
      } else {
        AppendHeading(res.memo, font, GetText(ITang, 7));
        AppendHeading(res.memo, font, GetText(ITang, 6));
        res.memo << "  p: " + polarText;
      }
      break;
    }
    case 3: {
      const QLine2 g{v[6], v[7], v[8]};
      const QString given = "  " + k + E(t[2]) + " ,      g : " + Q(FormatLineEquationEcho(t[6], t[7], t[8], 6));
      res.g = in.g;
      if (terms) {
        // Of terms, g is a line where its normal's enclosures prove a² + b²
        // off 0; where no precision proves it, the figure is open.
        const std::optional<int> normal = ProvenSignOfTyped(in.typed, [](const Bounds& b) {
          return b[6] * b[6] + b[7] * b[7];
        });
        if (normal == 0) throw CalcFailure(10);
        if (!normal) {
          res.undecided = true;
          res.memo << given << QString() << GetMessageText(msg::Undecidable);
          break;
        }
      }
      if (g.a == 0 && g.b == 0) throw CalcFailure(10);
      // The perpendicular to g through M.
      const QLine2 lot{g.b, -g.a, g.b * M.x - g.a * M.y};
      res.lot = Rounded(lot);
      BoundedVec2 s1, s2;
      Meet(lot, M, R, v.typed, s1, s2);
      res.s[1] = NearestExtended(s1.at), res.s[2] = NearestExtended(s2.at);
      // The parallels to g through the touch points.
      res.t[1] = LineWithNormal(QVec2{g.a, g.b}, s1.at);
      res.t[2] = LineWithNormal(QVec2{g.a, g.b}, s2.at);
      res.shown[1] = res.shown[2] = true;
      // The touch points M ± r·n/|n| of g's normal n, the parallels through
      // them and the perpendicular: exactly or to 50 digits, or from the
      // terms' enclosures.
      std::array<BoundedPoint2, 2> touch{Within(s1), Within(s2)};
      std::array<BoundedLine2, 2> tangents{WithNormalBounded(QVec2{g.a, g.b}, s1), WithNormalBounded(QVec2{g.a, g.b}, s2)};
      QString lotText = x.Eq(lot);
      if (terms) {
        BoundedLine2 lotShown;
        const auto touchOf = [](const Bounds& b) {
          const TermFigure f{b};
          const BoundedReal na = b[6], nb = b[7], along = b[2] / Hypot(na, nb);
          return std::array<BoundedPoint2, 2>{BoundedPoint2{f.m().x + along * na, f.m().y + along * nb},
                                              BoundedPoint2{f.m().x - along * na, f.m().y - along * nb}};
        };
        const bool swap = SmallerXFirst(in.typed, touchOf);
        std::tie(touch, tangents, lotShown) = ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
          const TermFigure f{b};
          const BoundedReal na = b[6], nb = b[7];
          std::array<BoundedPoint2, 2> on = touchOf(b);
          if (swap) std::swap(on[0], on[1]);
          return std::tuple{on,
                            std::array<BoundedLine2, 2>{LineThrough({na, nb}, on[0]), LineThrough({na, nb}, on[1])},
                            BoundedLine2{nb, -na, nb * f.m().x - na * f.m().y}};
        });
        lotText = x.Eq(lotShown);
        // The figure drawn is the bounded one, named as the memo names it.
        res.s[1] = NearestOf(touch[0]), res.s[2] = NearestOf(touch[1]);
        res.t[1] = Rounded(tangents[0]), res.t[2] = Rounded(tangents[1]);
      }
      res.memo << given << QString();
      AppendHeading(res.memo, font, GetText(ITang, 13));
      res.memo << x.TangentLine(1, tangents[0]) << x.TangentLine(2, tangents[1]) << QString();
      AppendHeading(res.memo, font, GetText(ITang, 10));
      res.memo << x.TouchLine(1, touch[0]) << x.TouchLine(2, touch[1]) << QString();
      AppendHeading(res.memo, font, GetText(ITang, 9));
      res.memo << "  Lot: " + lotText;
      break;
    }
    default: {
      res.task = 4;
      TVec2 m1 = in.m, m2 = in.q;
      Extended r1 = in.r, r2 = in.r2;
      QVec2 M1 = M, M2 = P;
      Rational R1 = R, Rr2 = R2;
      GivenVec2 typedM1 = t.vec2(0), typedM2 = t.vec2(3);
      TypedNumber typedR1 = t[2], typedR2 = t[5];
      // Identical circles as typed (or within reading noise); of terms,
      // only the position below proves anything.
      if (!terms && M1.x == M2.x && M1.y == M2.y && R1 == Rr2) throw CalcFailure(52);
      // k1 is the larger circle from here on: of terms, where their
      // enclosures prove the radii unequal; where no precision does (equal
      // within every bound), the circle typed first, and the outer tangents
      // are named as those of equal radii are.
      std::optional<int> radii;
      if (terms) radii = ProvenSignOfTyped(in.typed, [](const Bounds& b) { return b[2] - b[5]; });
      const bool swapped = terms ? radii == -1 : R1 < Rr2;
      if (swapped) {
        std::swap(m1, m2);
        std::swap(r1, r2);
        std::swap(M1, M2);
        std::swap(R1, Rr2);
        std::swap(typedM1, typedM2);
        std::swap(typedR1, typedR2);
      }
      res.m = m1, res.r = r1, res.m2 = m2, res.r2 = r2;
      Midpoint2(m1, m2, res.m3);
      res.mm = Dist2(m1, m2);
      // Where k2 lies: inside k1, touching it from inside, or (outer) apart,
      // touching from outside, or cutting it; as typed (or within what
      // reading may have rounded). Of terms, the signs of |M1 M2|² − (r1 ∓
      // r2)² that their enclosures prove; nothing where they prove none
      // (concentric circles of equal radii among them).
      int inner = 0, outer = 0;
      if (terms) {
        const auto gap = [&in](bool sum) {
          return ProvenSignOfTyped(in.typed, [sum](const Bounds& b) {
            const TermFigure f{b};
            const BoundedReal apart = sum ? b[2] + b[5] : b[2] - b[5];
            return SquaredDistance(f.m(), f.q()) - apart * apart;
          });
        };
        const std::optional<int> provenInner = gap(false);
        const std::optional<int> provenOuter = provenInner > 0 ? gap(true) : std::optional<int>(-1);
        res.undecided = !provenInner || !provenOuter;
        inner = provenInner.value_or(-1), outer = provenOuter.value_or(-1);
      } else {
        inner = CompareDistance(M1, M2, R1 - Rr2, R1 + Rr2, v.typed);
        outer = CompareDistance(M1, M2, R1 + Rr2, R1 + Rr2, v.typed);
      }
      res.memo << "  k" + Sub(1) + " : " + TypedPt("M", typedM1) + " ,   r =" + E(typedR1)
               << "  k" + Sub(2) + " : " + TypedPt("M", typedM2) + " ,   r =" + E(typedR2) << QString();
      if (res.undecided) {
        // Apart, touching, cutting or nested: beyond what the terms'
        // enclosures prove. The circles alone are drawn.
        res.position = -1;
        res.memo << GetMessageText(msg::Undecidable);
        break;
      }
      if (inner < 0) {
        res.position = -1;
        res.memo << GetText(ITang, 8);
        break;
      }
      // The line of centres, exactly.
      const QVec2 dq = M2 - M1;
      // The touch points with their bounds, for the memo: each to 50 digits
      // from a figure of this size.
      const Rational size = abs(M1.x) + abs(M1.y) + abs(M2.x) + abs(M2.y) + abs(R1) + abs(Rr2);
      BoundedVec2 touch[9];
      // The tangents as the memo prints them, bounded.
      BoundedLine2 shownT[5];
      // What the memo prints, bounded: from the terms' enclosures where the
      // figure was typed with terms, else the points and lines above. The
      // circles of terms as k1 and k2, and the touch points on k1 of their
      // outer or inner tangents, which name them (SmallerXFirst): the outer
      // ones of radii equal within every bound as those of equal radii (the
      // first on the normal m2 − m1 turned by −90°).
      const auto circlesOf = [swapped](const Bounds& b) {
        const TermFigure f{b};
        return std::tuple{swapped ? f.q() : f.m(), swapped ? b[5] : b[2], swapped ? f.m() : f.q(), swapped ? b[2] : b[5]};
      };
      const auto touchOnK1 = [&circlesOf](const Bounds& b, bool innerTangents) {
        const auto [c1, q1, c2, q2] = circlesOf(b);
        const std::array<BoundedPoint2, 2> n = TangentNormals(c1, c2, innerTangents ? q1 + q2 : q1 - q2);
        return std::array<BoundedPoint2, 2>{Along(c1, q1, n[0]), Along(c1, q1, n[1])};
      };
      const auto termTouch = [&] {
        const bool swapOuter =
            inner <= 0 || !radii || *radii == 0 ||
            SmallerXFirst(in.typed, [&touchOnK1](const Bounds& b) { return touchOnK1(b, false); });
        const bool swapInner =
            outer > 0 && SmallerXFirst(in.typed, [&touchOnK1](const Bounds& b) { return touchOnK1(b, true); });
        return ComputeFromTyped(v, in.typed, [&](const Bounds& b) {
          const auto [c1, q1, c2, q2] = circlesOf(b);
          return TwoCirclesTouchBounded(c1, q1, c2, q2, inner, outer, swapOuter, swapInner);
        });
      };
      if (inner == 0) {
        res.position = 0;
        const QVec2 b1 = PointAlong(M1, dq, R1);
        touch[1] = {b1, FiftyDigitBound(size)};
        res.b[1] = NearestExtended(b1);
        res.t[1] = LineWithNormal(dq, b1);
        res.shown[1] = true;
        TwoCirclesTouch shown;
        shown.touch[1] = Within(touch[1]), shown.t[1] = WithNormalBounded(dq, touch[1]);
        if (terms) shown = termTouch();
        AppendHeading(res.memo, font, GetText(ITang, 14));
        res.memo << x.TangentLine(1, shown.t[1]) << QString();
        AppendHeading(res.memo, font, GetText(ITang, 10));
        res.memo << TouchPointLabel(1, 1) + x.Pt("B" + Sub(1), shown.touch[1]);
        break;
      }
      // Outer tangents: through the touch points on k1 (the radius to s on
      // the circle about M1 of radius r1 − r2, lengthened to r1) and on k2
      // (the same radius of length r2 from M2).
      if (R1 != Rr2) {
        BoundedVec2 s[3];
        const bool met = Meet(Polar(M2, M1, (R1 - Rr2) * (R1 - Rr2)), M1, R1 - Rr2, v.typed, s[1], s[2], terms);
        for (int i = 1; i <= 2 && met; ++i) {
          const Rational f = Rr2 / (R1 - Rr2);
          const QVec2 w = f * (s[i].at - M1);
          res.s[std::size_t(i)] = NearestExtended(s[i].at);
          const QVec2 b = s[i].at + w;
          // s's bound, carried exactly through w = f·(s − M1).
          const Extended bound = s[i].radius * (1 + std::fabs(NearestExtended(f))) * (1 + 0x1p-60L);
          touch[i] = {b, bound};
          touch[i + 2] = {M2 + w, bound};
          res.b[std::size_t(i)] = NearestExtended(b);
          res.b[std::size_t(i + 2)] = NearestExtended(M2 + w);
          res.t[std::size_t(i)] = TangentAt(b, M1);
          shownT[i] = TangentBounded(touch[i], M1);
        }
      } else {
        // Equal radii: the radii at right angles to the line of centres.
        const QVec2 n = PointAlong(QVec2{0, 0}, QVec2{dq.y, -dq.x}, R1);
        const QVec2 b1 = M1 + n, b2 = M1 - n;
        touch[1] = {b1, FiftyDigitBound(size)}, touch[3] = {M2 + n, FiftyDigitBound(size)};
        touch[2] = {b2, FiftyDigitBound(size)}, touch[4] = {M2 - n, FiftyDigitBound(size)};
        res.b[1] = NearestExtended(b1), res.b[3] = NearestExtended(M2 + n);
        res.b[2] = NearestExtended(b2), res.b[4] = NearestExtended(M2 - n);
        res.t[1] = LineWithNormal(n, b1);
        res.t[2] = LineWithNormal(n, b2);
        // Their normal: the radius n, within the touch points' bound.
        const BoundedVec2 normal{n, FiftyDigitBound(size)};
        shownT[1] = LineThrough(Within(normal), Within(touch[1]));
        shownT[2] = LineThrough(Within(normal), Within(touch[2]));
      }
      res.shown[1] = res.shown[2] = true;
      res.position = 1;
      if (outer == 0) {
        res.position = 2;
        // The point of contact (r2·M1 + r1·M2)/(r1 + r2), exactly.
        const QVec2 b{(Rr2 * M1.x + R1 * M2.x) / (R1 + Rr2), (Rr2 * M1.y + R1 * M2.y) / (R1 + Rr2)};
        touch[0] = {b, 0};
        res.b[0] = NearestExtended(b);
        const QLine2 polar = Polar(b, M1, R1 * R1);
        res.t[3] = Rounded(polar);
        shownT[3] = {polar.a, polar.b, polar.c};
        res.shown[3] = true;
      } else if (outer > 0) {
        res.position = 3;
        // Inner tangents: the radius to s on the circle about M1 of radius
        // r1 + r2, shortened to r1, and the opposite radius of length r2
        // from M2.
        BoundedVec2 s[5];
        const bool met = Meet(Polar(M2, M1, (R1 + Rr2) * (R1 + Rr2)), M1, R1 + Rr2, v.typed, s[3], s[4], terms);
        for (int i = 3; i <= 4 && met; ++i) {
          const Rational f = -Rr2 / (R1 + Rr2);
          const QVec2 w = f * (s[i].at - M1);
          res.s[std::size_t(i)] = NearestExtended(s[i].at);
          const QVec2 b = s[i].at + w;
          const Extended bound = s[i].radius * (1 + std::fabs(NearestExtended(f))) * (1 + 0x1p-60L);
          touch[i + 2] = {b, bound};
          touch[i + 4] = {M2 + w, bound};
          res.b[std::size_t(i + 2)] = NearestExtended(b);
          res.b[std::size_t(i + 4)] = NearestExtended(M2 + w);
          res.t[std::size_t(i)] = TangentAt(b, M1);
          shownT[i] = TangentBounded(touch[i + 2], M1);
        }
        res.shown[3] = res.shown[4] = true;
      }
      TwoCirclesTouch shown;
      for (int i = 0; i < 9; ++i) shown.touch[i] = Within(touch[i]);
      for (int i = 0; i < 5; ++i) shown.t[i] = shownT[i];
      if (terms) {
        shown = termTouch();
        // The figure drawn is the bounded one: the terms' floats may place
        // k2 otherwise than their enclosures proved. The points of the
        // auxiliary circles about M1 of radius r1 ∓ r2 on the radii to the
        // touch points.
        for (std::size_t i = 0; i < 9; ++i) res.b[i] = NearestOf(shown.touch[i]);
        for (std::size_t j = 1; j <= 4; ++j)
          if (res.shown[j]) res.t[j] = Rounded(shown.t[j]);
        for (std::size_t i = 1; i <= 4; ++i) {
          const TVec2 b = res.b[i <= 2 ? i : i + 2];
          const Extended k = (i <= 2 ? r1 - r2 : r1 + r2) / r1;
          res.s[i] = {m1.x + k * (b.x - m1.x), m1.y + k * (b.y - m1.y)};
        }
      }
      AppendHeading(res.memo, font, GetText(ITang, outer > 0 ? 15 : 14));
      res.memo << x.TangentLine(1, shown.t[1]) << x.TangentLine(2, shown.t[2]);
      if (res.position >= 2) {
        res.memo << QString();
        AppendHeading(res.memo, font, GetText(ITang, 16));
        res.memo << x.TangentLine(3, shown.t[3]);
        if (res.position == 3) res.memo << x.TangentLine(4, shown.t[4]);
      }
      res.memo << QString();
      AppendHeading(res.memo, font, GetText(ITang, 10));
      res.memo << TouchPointLabel(1, 1) + x.Pt("B" + Sub(1), shown.touch[1])
               << TouchPointLabel(1, 2) + x.Pt("B" + Sub(2), shown.touch[2])
               << TouchPointLabel(2, 1) + x.Pt("B" + Sub(3), shown.touch[3])
               << TouchPointLabel(2, 2) + x.Pt("B" + Sub(4), shown.touch[4]);
      if (res.position == 2) res.memo << TouchPointLabel(1, 3) + x.Pt("B" + Sub(5), shown.touch[0]);
      if (res.position == 3)
        res.memo << TouchPointLabel(1, 3) + x.Pt("B" + Sub(5), shown.touch[5])
                 << TouchPointLabel(1, 4) + x.Pt("B" + Sub(6), shown.touch[6])
                 << TouchPointLabel(2, 3) + x.Pt("B" + Sub(7), shown.touch[7])
                 << TouchPointLabel(2, 4) + x.Pt("B" + Sub(8), shown.touch[8]);
      break;
    }
  }
  for (int j = 1; j <= 4; ++j)
    if (res.shown[std::size_t(j)])
      for (Extended c : {res.t[std::size_t(j)].a, res.t[std::size_t(j)].b, res.t[std::size_t(j)].c})
        if (!std::isfinite(c)) throw CalcFailure(5);
  return res;
}

// How finely the figure's texts resolve it: its radii, the distance of the
// centres and of the touch points on one circle, over the reach of its
// points.
FigureScale ScaleOf(const TangInput& in, const TangResult& res) {
  FigureScale s(6);
  s.feature(res.r).reach(in.m).reach(in.q);
  if (res.task == 4) s.feature(res.r2).feature(res.mm);
  if (res.task == 2 && res.shown[1]) s.feature(Dist2(res.s[1], res.s[2]));
  if (res.task == 4)
    for (int i = 1; i <= 7; i += 2) s.feature(Dist2(res.b[std::size_t(i)], res.b[std::size_t(i + 1)]));
  for (const TVec2& p : res.s) s.reach(p);
  for (const TVec2& p : res.b) s.reach(p);
  return s;
}

}  // namespace

TangResult SolveTangents(const TangInput& in, const TextMeasurer& font) {
  // The figure first, then its texts at its scale.
  const TangResult first = Solve(in, font, Texts{FigureScale(6)});
  return Solve(in, font, Texts{ScaleOf(in, first)});
}

void TangRange(const TangInput& in, const TangResult& res, Extended& xLo, Extended& yLo, Extended& xHi,
               Extended& yHi) {
  const TVec2 m = res.m;
  const Extended r = res.r;
  xLo = m.x - 2 * r, xHi = m.x + 2 * r, yLo = m.y - 2 * r, yHi = m.y + 2 * r;
  if (in.task == 2) {
    const TVec2 p = in.q;
    if (p.x < m.x - r) xLo = m.x - 1.5L * std::fabs(p.x - m.x);
    if (p.x > m.x + r) xHi = m.x + 1.5L * std::fabs(p.x - m.x);
    if (p.y < m.y - r) yLo = m.y - 1.5L * std::fabs(p.y - m.y);
    if (p.y > m.y + r) yHi = m.y + 1.5L * std::fabs(p.y - m.y);
  } else if (res.task == 4) {
    const TVec2 m2 = res.m2;
    const Extended r2 = res.r2;
    if (m.x - r > m2.x - r2) xLo = m2.x - 1.5L * r2;
    if (m.x + r < m2.x + r2) xHi = m2.x + 1.5L * r2;
    if (m.y - r > m2.y - r2) yLo = m2.y - 1.5L * r2;
    if (m.y + r < m2.y + r2) yHi = m2.y + 1.5L * r2;
  }
}

}  // namespace zw
