#include "topics/linalg-stat/LinOpt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/PointTypes.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/TextSigns.h"
#include "kernel/WideTerm.h"
#include "numerics/ConvexHull.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

constexpr TextItem kLinOptDe[] = {
    {1, u"Eine lineare Zielfunktion ƒ(x,y) = a·x + b·y wird unter bis zu sechs linearen Randbedingungen "
        u"und x ≥ 0, y ≥ 0 maximiert oder minimiert. Die Lösung ist eine Ecke oder eine Kante des "
        u"zulässigen Bereichs."},
    {2, u"Zielfunktion"},
    {3, u"Randbedingungen"},
    {4, u"maximieren"},
    {5, u"minimieren"},
    {6, u"Maximum"},
    {7, u"Minimum"},
};
constexpr TextItem kLinOptEn[] = {
    {1, u"A linear objective function ƒ(x,y) = a·x + b·y is maximized or minimized subject to up to six "
        u"linear constraints and x ≥ 0, y ≥ 0. The solution is a vertex or an edge of the feasible region."},
    {2, u"Objective function"},
    {3, u"Constraints"},
    {4, u"maximize"},
    {5, u"minimize"},
    {6, u"Maximum"},
    {7, u"Minimum"},
};
constexpr TextItem kLinOptFr[] = {
    {1, u"Une fonction objectif linéaire ƒ(x,y) = a·x + b·y est maximisée ou minimisée sous au plus six "
        u"contraintes linéaires et x ≥ 0, y ≥ 0. La solution est un sommet ou une arête du domaine "
        u"réalisable."},
    {2, u"Fonction objectif"},
    {3, u"Contraintes"},
    {4, u"maximiser"},
    {5, u"minimiser"},
    {6, u"Maximum"},
    {7, u"Minimum"},
};

// ---- the decisions ----------------------------------------------------
//
// A point is kept homogeneous, (xn/d, yn/d) as the triple (xn, yn, d): the
// meeting point of two lines is (cA·bB − bA·cB, aA·cB − cA·aB, aA·bB − bA·aB),
// and every test of it is the sign of a polynomial in the coefficients, no
// quotient taken. The arithmetic is a class F with a value type V:
// cell(t) (a coefficient), constant(q), sum, difference, product, sign and
// nearest(num, den) (the extended real nearest to num/den, den ≠ 0).

// Exact arithmetic, where every coefficient is rational.
struct ExactArith {
  using V = Rational;
  static V cell(const TypedReal& t) { return *t.rational(); }
  static V constant(const Rational& q) { return q; }
  static V sum(const V& a, const V& b) { return a + b; }
  static V difference(const V& a, const V& b) { return a - b; }
  static V product(const V& a, const V& b) { return a * b; }
  static int sign(const V& v) { return v.sign(); }
  static Extended nearest(const V& num, const V& den) { return NearestExtended(num / den); }
  static void scaleDown(std::initializer_list<V*>) {}
};

// A sign the enclosures at this precision leave open.
struct LinOptUndecided {};

// Enclosures at a precision: a sign is that of every value within one; an
// enclosure holding 0 is 0 where it is a point, or (at the most precision)
// where it lies within ±2^ZeroBelowExponent, and undecided else.
class EnclosedArith {
public:
  using V = WideInterval;
  explicit EnclosedArith(long bits) : bits_(bits), ops_(inputAt(bits)) {}
  V cell(const TypedReal& t) const {
    std::optional<WideInterval> v = t.enclose(bits_);
    if (!v) throw CalcFailure(msg::NoCertainDigit, "a coefficient has no enclosure");
    return std::move(*v);
  }
  V constant(const Rational& q) const { return WideIntervalOf(q, bits_); }
  V sum(const V& a, const V& b) { return need(ops_.sum(a, b)); }
  V difference(const V& a, const V& b) { return need(ops_.difference(a, b)); }
  V product(const V& a, const V& b) { return need(ops_.product(a, b)); }
  int sign(const V& v) const {
    if (!v.holdsZero()) return v.lo.sign() > 0 ? 1 : -1;
    if (v.isPoint() || (bits_ >= GrowingMostBits && ZeroBeyondShown(v))) return 0;
    throw LinOptUndecided{};
  }
  Extended nearest(const V& num, const V& den) {
    const V q = need(ops_.quotient(num, den));
    WideReal mid(bits_ + 2);
    mpfr_add(mid.get(), q.lo.get(), q.hi.get(), MPFR_RNDN);
    mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
    return mpfr_get_ld(mid.get(), MPFR_RNDN);
  }
  std::optional<WideInterval> quotient(const V& a, const V& b) { return ops_.quotient(a, b); }
  // The values times one power of two that brings the largest of them near
  // 1 (exactly: signs of ratios and of homogeneous polynomials stay), so
  // that what cancels to 0 cancels below 2^ZeroBelowExponent also for
  // coefficients of 10^±1000.
  static void scaleDown(std::initializer_list<V*> values) {
    std::optional<long> most;
    for (const V* v : values)
      if (const std::optional<long> e = MagnitudeExponent(*v)) most = most ? std::max(*most, *e) : *e;
    if (!most) return;
    for (V* v : values) {
      mpfr_mul_2si(v->lo.get(), v->lo.get(), -*most, MPFR_RNDD);
      mpfr_mul_2si(v->hi.get(), v->hi.get(), -*most, MPFR_RNDU);
    }
  }

private:
  static WideTermInput inputAt(long bits) {
    WideTermInput in;
    in.precision = bits;
    return in;
  }
  static V need(std::optional<WideInterval> v) {
    if (!v || !v->finite()) throw CalcFailure(msg::NoCertainDigit, "an enclosure left the range");
    return std::move(*v);
  }
  long bits_;
  WideOperations ops_;
};

bool allRational(const LinOptProblem& pr) {
  if (!pr.zx.rational() || !pr.zy.rational()) return false;
  return std::all_of(pr.constraints.begin(), pr.constraints.end(),
                     [](const LinOptLine& l) { return l.a.rational() && l.b.rational() && l.c.rational(); });
}

template <class F>
struct Line {
  typename F::V a, b, c;
};

template <class F>
struct Homogeneous {
  typename F::V xn, yn, d;
};

template <class F>
std::vector<Line<F>> linesIn(F& f, const std::vector<LinOptLine>& lines) {
  std::vector<Line<F>> out;
  out.reserve(lines.size());
  for (const LinOptLine& l : lines) out.push_back({f.cell(l.a), f.cell(l.b), f.cell(l.c)});
  return out;
}

template <class F>
Homogeneous<F> meeting(F& f, const Line<F>& A, const Line<F>& B) {
  return {f.difference(f.product(A.c, B.b), f.product(A.b, B.c)),
          f.difference(f.product(A.a, B.c), f.product(A.c, B.a)),
          f.difference(f.product(A.a, B.b), f.product(A.b, B.a))};
}

// Whether the point lies on the side of L the constraint allows (or on L).
template <class F>
bool onAllowedSide(F& f, const Line<F>& L, const Homogeneous<F>& p) {
  const auto lhs = f.sum(f.product(L.a, p.xn), f.product(L.b, p.yn));
  return f.sign(f.difference(lhs, f.product(L.c, p.d))) * f.sign(p.d) >= 0;
}

template <class F>
bool samePoint(F& f, const Homogeneous<F>& p, const Homogeneous<F>& q) {
  return f.sign(f.difference(f.product(p.xn, q.d), f.product(q.xn, p.d))) == 0 &&
         f.sign(f.difference(f.product(p.yn, q.d), f.product(q.yn, p.d))) == 0;
}

// The sign of value(p) − value(q) of the objective (zx, zy).
template <class F>
int compareValues(F& f, const typename F::V& zx, const typename F::V& zy, const Homogeneous<F>& p,
                  const Homogeneous<F>& q) {
  const auto np = f.sum(f.product(zx, p.xn), f.product(zy, p.yn));
  const auto nq = f.sum(f.product(zx, q.xn), f.product(zy, q.yn));
  return f.sign(f.difference(f.product(np, q.d), f.product(nq, p.d))) * f.sign(p.d) * f.sign(q.d);
}

// Whether the objective grows without end (maximising; falls when
// minimising) along a direction in which the region is unbounded. The
// region's directions form a cone whose edges are among the axes and the
// constraint lines, and a linear function that improves anywhere in the cone
// improves along one of its edges.
template <class F>
bool unboundedWith(F& f, const LinOptProblem& pr, const std::vector<Line<F>>& lines, const typename F::V& zx,
                   const typename F::V& zy) {
  using V = typename F::V;
  std::vector<std::pair<V, V>> directions;
  directions.emplace_back(f.constant(1), f.constant(0));
  directions.emplace_back(f.constant(0), f.constant(1));
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const Line<F>& l = lines[k];
    directions.emplace_back(l.b, f.difference(f.constant(0), l.a));
    directions.emplace_back(f.difference(f.constant(0), l.b), l.a);
  }
  const int sense = pr.maximise ? 1 : -1;
  for (const auto& [dx, dy] : directions) {
    const int sx = f.sign(dx), sy = f.sign(dy);
    if (sx < 0 || sy < 0 || (sx == 0 && sy == 0)) continue;
    bool inCone = true;
    for (std::size_t k = 2; k < lines.size() && inCone; ++k)
      inCone = f.sign(f.sum(f.product(lines[k].a, dx), f.product(lines[k].b, dy))) >= 0;
    if (inCone && sense * f.sign(f.sum(f.product(zx, dx), f.product(zy, dy))) > 0) return true;
  }
  return false;
}

template <class F>
LinOptResult solveWith(F& f, const LinOptProblem& pr) {
  LinOptResult r;
  std::vector<Line<F>> lines = linesIn(f, LinOptBoundaries(pr));
  for (Line<F>& l : lines) f.scaleDown({&l.a, &l.b, &l.c});
  const auto zx = f.cell(pr.zx), zy = f.cell(pr.zy);
  // The objective's direction, for the decisions.
  auto zxs = zx, zys = zy;
  f.scaleDown({&zxs, &zys});
  const auto feasible = [&](const Homogeneous<F>& p, std::size_t skipA, std::size_t skipB) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (k != skipA && k != skipB && !onAllowedSide(f, lines[k], p)) return false;
    return true;
  };
  // Every meeting point of two boundary lines, in pair order, once.
  std::vector<Homogeneous<F>> found;
  for (std::size_t g = 0; g + 1 < lines.size(); ++g)
    for (std::size_t l = g + 1; l < lines.size(); ++l) {
      Homogeneous<F> p = meeting(f, lines[g], lines[l]);
      if (f.sign(p.d) == 0 || !feasible(p, g, l)) continue;
      if (std::any_of(found.begin(), found.end(), [&](const Homogeneous<F>& q) { return samePoint(f, p, q); }))
        continue;
      r.points.push_back({f.nearest(p.xn, p.d), f.nearest(p.yn, p.d)});
      r.corners.emplace_back(static_cast<int>(g), static_cast<int>(l));
      found.push_back(std::move(p));
    }
  r.vertexCount = static_cast<int>(found.size());
  if (found.empty()) return r;  // Infeasible
  for (const TVec2& p : r.points) {
    r.xsmax = std::max(r.xsmax, p.x);
    r.ysmax = std::max(r.ysmax, p.y);
  }

  // The first vertex of the best value is the optimum, another of that
  // value the other end of the edge.
  const int sense = pr.maximise ? 1 : -1;
  int best = 0;
  for (int i = 1; i < r.vertexCount; ++i)
    if (sense * compareValues(f, zxs, zys, found[static_cast<std::size_t>(i)], found[static_cast<std::size_t>(best)]) > 0)
      best = i;
  int other = -1;
  for (int i = 0; i < r.vertexCount; ++i)
    if (i != best &&
        compareValues(f, zxs, zys, found[static_cast<std::size_t>(i)], found[static_cast<std::size_t>(best)]) == 0)
      other = i;
  r.optimumIndex = best;
  r.secondIndex = other;
  r.optimum = r.points[static_cast<std::size_t>(best)];
  if (other >= 0) r.second = r.points[static_cast<std::size_t>(other)];
  const Homogeneous<F>& o = found[static_cast<std::size_t>(best)];
  r.value = f.nearest(f.sum(f.product(zx, o.xn), f.product(zy, o.yn)), o.d);
  if (unboundedWith(f, pr, lines, zxs, zys)) r.outcome = LinOptResult::Outcome::Unbounded;
  else if (other >= 0) r.outcome = LinOptResult::Outcome::Edge;
  else r.outcome = LinOptResult::Outcome::Point;

  if (!pr.maximise && std::isfinite(10 * r.xsmax) && std::isfinite(10 * r.ysmax)) {
    // Far points beyond the chart close the region that is open towards
    // large x and y: (X, Y), and where each line meets y = Y and x = X.
    const auto X = f.constant(ExactOf(10 * r.xsmax)), Y = f.constant(ExactOf(10 * r.ysmax));
    // Each with the line it lies on by construction (none for the first).
    std::vector<std::pair<Homogeneous<F>, std::size_t>> far;
    far.push_back({{X, Y, f.constant(1)}, lines.size()});
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (const Line<F>& l = lines[k]; f.sign(l.a) != 0 && f.sign(Y) > 0)
        far.push_back({{f.difference(l.c, f.product(l.b, Y)), f.product(Y, l.a), l.a}, k});
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (const Line<F>& l = lines[k]; f.sign(l.b) != 0 && f.sign(X) > 0)
        far.push_back({{f.product(X, l.b), f.difference(l.c, f.product(l.a, X)), l.b}, k});
    for (auto& [point, on] : far) {
      Homogeneous<F>& p = point;
      if (!feasible(p, on, on)) continue;
      if (std::any_of(found.begin(), found.end(), [&](const Homogeneous<F>& q) { return samePoint(f, p, q); }))
        continue;
      r.points.push_back({f.nearest(p.xn, p.d), f.nearest(p.yn, p.d)});
      found.push_back(std::move(p));
    }
  }
  TPDblArray points, hull;
  for (const TVec2& p : r.points) points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  ConvexHull(points, hull);
  for (const TPointDouble& p : hull) r.polygon.push_back({p.X, p.Y});
  return r;
}

// ---- the printed numbers ----------------------------------------------

// The vertex of two boundary lines: its x (which 0), its y (1), or the
// objective's value there (2), enclosed at `bits`.
std::optional<WideInterval> vertexPartAt(const LinOptProblem& pr, std::pair<int, int> corner, int which, long bits) {
  EnclosedArith f(bits);
  const std::vector<LinOptLine> boundaries = LinOptBoundaries(pr);
  const std::vector<LinOptLine> two{boundaries[static_cast<std::size_t>(corner.first)],
                                    boundaries[static_cast<std::size_t>(corner.second)]};
  const std::vector<Line<EnclosedArith>> l = linesIn(f, two);
  const Homogeneous<EnclosedArith> p = meeting(f, l[0], l[1]);
  const WideInterval num = which == 0   ? p.xn
                           : which == 1 ? p.yn
                                        : f.sum(f.product(f.cell(pr.zx), p.xn), f.product(f.cell(pr.zy), p.yn));
  return f.quotient(num, p.d);
}

std::optional<Rational> exactVertexPart(const LinOptProblem& pr, std::pair<int, int> corner, int which) {
  if (!allRational(pr)) return std::nullopt;
  ExactArith f;
  const std::vector<LinOptLine> boundaries = LinOptBoundaries(pr);
  const std::vector<Line<ExactArith>> l = linesIn(
      f, {boundaries[static_cast<std::size_t>(corner.first)], boundaries[static_cast<std::size_t>(corner.second)]});
  const Homogeneous<ExactArith> p = meeting(f, l[0], l[1]);
  const Rational num = which == 0 ? p.xn : which == 1 ? p.yn : *pr.zx.rational() * p.xn + *pr.zy.rational() * p.yn;
  return num / p.d;
}

// A coordinate or the value in `format`'s layout (FormatReal's where none):
// the exact value rounded once, else the digits its enclosures make certain.
QString vertexText(const LinOptProblem& pr, std::pair<int, int> corner, int which, int digits,
                   DigitsFormat format = nullptr) {
  if (const std::optional<Rational> q = exactVertexPart(pr, corner, which))
    return QString::fromStdU16String(format ? format(digits, *q) : FormatReal(digits, *q));
  const std::optional<std::u16string> text = GrowingRealText(
      [&](long bits, BoundFailure& failure) {
        std::optional<WideInterval> v = vertexPartAt(pr, corner, which, bits);
        if (!v) failure = BoundFailure::Undecided;
        return v;
      },
      digits, format);
  if (!text) throw CalcFailure(msg::NoCertainDigit, "a vertex has no certain digit");
  return QString::fromStdU16String(*text);
}

std::u16string generalText(int digits, const Rational& q) { return FormatGeneral(digits, q); }
std::u16string termText(int digits, const Rational& q) { return FormatTerm(digits, q); }

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A typed coefficient in `format`'s layout: exactly rounded, else its
// certain digits.
std::u16string coefficientText(int digits, const TypedReal& v, DigitsFormat format = nullptr) {
  if (const std::optional<Rational> r = v.rational()) return format ? format(digits, *r) : FormatReal(digits, *r);
  if (!format) return FormatTypedReal(digits, v);
  return GrowingRealText(
             [&v](long bits, BoundFailure& failure) {
               std::optional<WideInterval> e = v.enclose(bits);
               if (!e) failure = BoundFailure::Unknown;
               return e;
             },
             digits, format)
      .value_or(u"---");
}

// −1, 0 or 1 of a typed coefficient; msg::NoCertainDigit where no
// enclosure decides.
int signOf(const TypedReal& v) {
  const std::optional<int> s = v.sign();
  if (!s) throw CalcFailure(msg::NoCertainDigit, "a coefficient's sign stays open");
  return *s;
}

}  // namespace

TypedReal LinOptZero() { return TypedReal(Rational(0)); }

LinOptLine StoredConstraint(const TypedReal& a, const TypedReal& b, const TypedReal& c, bool maximise) {
  if (!maximise) return LinOptLine{a, b, c};
  const Rational minus(-1);
  return LinOptLine{a * minus, b * minus, c * minus};
}

std::vector<LinOptLine> LinOptBoundaries(const LinOptProblem& problem) {
  std::vector<LinOptLine> lines{{Rational(1), Rational(0), Rational(0)}, {Rational(0), Rational(1), Rational(0)}};
  lines.insert(lines.end(), problem.constraints.begin(), problem.constraints.end());
  return lines;
}

LinOptResult SolveLinOpt(const LinOptProblem& pr) {
  if (allRational(pr)) {
    ExactArith f;
    return solveWith(f, pr);
  }
  for (const long bits : {GrowingFirstBits, GrowingSecondBits, GrowingMostBits}) {
    if (bits > pr.mostBits) break;
    try {
      EnclosedArith f(bits);
      return solveWith(f, pr);
    } catch (const LinOptUndecided&) {
    }
  }
  throw CalcFailure(msg::NoCertainDigit, "a decision stays open at every precision");
}

std::u16string FormatConstraintText(const LinOptLine& line) {
  const bool greater = signOf(line.c) >= 0;
  const Rational flip(greater ? 1 : -1);
  const TypedReal qx = line.a * flip, ry = line.b * flip, s = line.c * flip;
  const auto is = [](const TypedReal& v, int k) { return v.rational() == Rational(k); };
  std::u16string x;
  if (is(qx, 1)) x = u"x";
  else if (is(qx, -1)) x = u"-x";
  else if (signOf(qx) != 0) x = coefficientText(8, qx) + ksym::MulDotSign + u"x";
  std::u16string y;
  if (signOf(qx) != 0) {
    if (is(ry, 1)) y = u" + y";
    else if (is(ry, -1)) y = u" - y";
    else if (signOf(ry) != 0) y = coefficientText(8, ry, termText) + ksym::MulDotSign + u"y";
  } else {
    if (is(ry, 1)) y = u"y";
    else if (is(ry, -1)) y = u"-y";
    else if (signOf(ry) != 0) y = coefficientText(8, ry) + ksym::MulDotSign + u"y";
  }
  return x + y + u" " + (greater ? ksym::GreaterEqualSign : ksym::LessEqualSign) + u" " + coefficientText(8, s);
}

LinOptTexts LinOptResultTexts(const LinOptProblem& pr, const LinOptResult& r) {
  LinOptTexts t;
  t.zx = coefficientText(6, pr.zx);
  t.zy = coefficientText(6, pr.zy);
  for (const LinOptLine& l : pr.constraints) t.constraints.push_back(FormatConstraintText(l));
  if (r.outcome == LinOptResult::Outcome::Unbounded) return t;
  const std::pair<int, int> at = r.corners[static_cast<std::size_t>(r.optimumIndex)];
  if (r.outcome == LinOptResult::Outcome::Edge) {
    const std::pair<int, int> to = r.corners[static_cast<std::size_t>(r.secondIndex)];
    for (const std::pair<int, int>& end : {at, to})
      for (int which : {0, 1}) t.vertex.push_back(vertexText(pr, end, which, 6).toStdU16String());
  } else {
    for (int which : {0, 1}) t.vertex.push_back(vertexText(pr, at, which, 8).toStdU16String());
  }
  t.value = vertexText(pr, at, 2, 15, generalText).toStdU16String();
  return t;
}

QStringList LinOptMemoLines(const LinOptProblem& pr, const LinOptResult& r, const LinOptTexts& t) {
  const QString f = QString::fromStdU16String(ksym::FunctionSign) + QStringLiteral("(x,y) = ");
  const QString dot = QString::fromStdU16String(ksym::MulDotSign);
  const QString extremum = GetText(ILinOpt, pr.maximise ? 6 : 7);
  QStringList lines;
  lines << GetText(ILinOpt, 2) + QStringLiteral(":   ")
        << QStringLiteral("  ") + f + q(t.zx) + dot + QStringLiteral("x + ") + q(t.zy) + dot + QStringLiteral("y ") +
               QString::fromStdU16String(ksym::ArrowSign) + u' ' + extremum
        << QString() << GetText(ILinOpt, 3) + u':'
        << QStringLiteral("  x") + QString::fromStdU16String(ksym::GreaterEqualSign) + u'0'
        << QStringLiteral("  y") + QString::fromStdU16String(ksym::GreaterEqualSign) + u'0';
  for (const std::u16string& c : t.constraints) lines << QStringLiteral("  ") + q(c);
  lines << QString() << extremum;
  switch (r.outcome) {
    case LinOptResult::Outcome::Unbounded:
      lines << QStringLiteral("  ") + GetMessageText(5);
      return lines;
    case LinOptResult::Outcome::Edge:
      lines << QStringLiteral("  [ (") + q(t.vertex[0]) + u'|' + q(t.vertex[1]) + QStringLiteral(") , (") +
                   q(t.vertex[2]) + u'|' + q(t.vertex[3]) + QStringLiteral(") ]");
      break;
    default: lines << QStringLiteral("  x = ") + q(t.vertex[0]) + QStringLiteral("   y = ") + q(t.vertex[1]); break;
  }
  lines << QStringLiteral("  ") + f + q(t.value);
  return lines;
}

QStringList LinOptMemoLines(const LinOptProblem& pr, const LinOptResult& r) {
  return LinOptMemoLines(pr, r, LinOptResultTexts(pr, r));
}

void RegisterLinOptTexts() {
  static const TextPageRegistration de{ILinOpt, TextLanguage::German, kLinOptDe};
  static const TextPageRegistration en{ILinOpt, TextLanguage::English, kLinOptEn};
  static const TextPageRegistration fr{ILinOpt, TextLanguage::French, kLinOptFr};
}

}  // namespace zw
