#include "topics/linalg-stat/LinOpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <random>

#include "kernel/CalcFailure.h"
#include "kernel/TableGrid.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"

namespace zw {
namespace {

using boost::multiprecision::cpp_rational;
using Outcome = LinOptResult::Outcome;

using LinOpt = LinalgCompute;

// Rows as the user types them: a·x + b·y ≤ c (maximise) or ≥ c (minimise).
LinOptProblem problem(const Rational& zx, const Rational& zy, bool maximise,
                      std::vector<std::array<Rational, 3>> rows) {
  LinOptProblem p{zx, zy, maximise, {}};
  for (const auto& r : rows) p.constraints.push_back(StoredConstraint(r[0], r[1], r[2], maximise));
  return p;
}

TEST_F(LinOpt, WorkedProblems) {
  {
    const LinOptProblem p = problem(3, 2, true, {{1, 1, 4}, {1, 3, 6}});
    const LinOptResult r = SolveLinOpt(p);
    ASSERT_EQ(r.vertexCount, 4);
    const std::pair<Extended, Extended> found[] = {{0, 0}, {0, 2}, {4, 0}, {3, 1}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.points[i].x, found[i].first) << i;
      EXPECT_EQ(r.points[i].y, found[i].second) << i;
    }
    EXPECT_EQ(r.outcome, Outcome::Point);
    EXPECT_EQ(LinOptMemoLines(p, r),
              QStringList({"Zielfunktion:   ", "  ƒ(x,y) = 3·x + 2·y → Maximum", "", "Randbedingungen:", "  x≥0",
                           "  y≥0", "  x + y ≤ 4", "  x + 3·y ≤ 6", "", "Maximum", "  x = 4   y = 0",
                           "  ƒ(x,y) = 12"}));
  }
  {
    // Two vertices of the best value: the edge between them.
    const LinOptProblem p = problem(1, 1, true, {{1, 1, 4}});
    const LinOptResult r = SolveLinOpt(p);
    EXPECT_EQ(r.outcome, Outcome::Edge);
    EXPECT_EQ(LinOptMemoLines(p, r).mid(7), QStringList({"", "Maximum", "  [ (0|4) , (4|0) ]", "  ƒ(x,y) = 4"}));
  }
  {
    const LinOptProblem p = problem(2, 3, false, {{1, 1, 4}, {1, 3, 6}});
    const LinOptResult r = SolveLinOpt(p);
    EXPECT_EQ(r.outcome, Outcome::Point);
    EXPECT_EQ(r.optimum.x, 3);
    EXPECT_EQ(r.optimum.y, 1);
    EXPECT_EQ(r.value, 9);
  }
  {
    // The start value is a vertex: maximising −x − y gives the origin, a point.
    const LinOptResult r = SolveLinOpt(problem(-1, -1, true, {{1, 1, 4}}));
    EXPECT_EQ(r.outcome, Outcome::Point);
    EXPECT_EQ(r.value, 0);
  }
  {
    // Three lines through the optimum (4|0): one vertex, no edge with itself.
    const LinOptResult r = SolveLinOpt(problem(3, 2, true, {{1, 1, 4}, {1, 3, 4}, {2, 1, 8}}));
    EXPECT_EQ(r.outcome, Outcome::Point);
    EXPECT_EQ(r.optimum.x, 4);
  }
  {
    // (1/3 | 1/3) of 0,3·x + 0,6·y ≤ 0,3 and 0,6·x + 0,3·y ≤ 0,3, tenths
    // as typed.
    const Rational a(3, 10), b(6, 10);
    const LinOptResult r = SolveLinOpt(problem(1, 1, true, {{a, b, a}, {b, a, a}}));
    EXPECT_EQ(r.outcome, Outcome::Point);
    EXPECT_NEAR(r.value, 2.0L / 3, 1e-15L);
  }
  {
    const LinOptProblem p = problem(1, 1, true, {{1, -1, 2}});
    const LinOptResult r = SolveLinOpt(p);
    EXPECT_EQ(r.outcome, Outcome::Unbounded);
    EXPECT_EQ(LinOptMemoLines(p, r).mid(6), QStringList({"  x - y ≤ 2", "", "Maximum", "  Keine Lösung"}));
  }
  EXPECT_EQ(SolveLinOpt(problem(1, 1, true, {{1, 1, -1}})).outcome, Outcome::Infeasible);
}

TEST_F(LinOpt, ConstraintTexts) {
  const std::pair<std::array<Rational, 3>, std::u16string> cases[] = {
      {{2, 1, 8}, u"2·x + y ≥ 8"},
      {{-1, -2, -10}, u"x + 2·y ≤ 10"},
      {{0, 1, 3}, u"y ≥ 3"},
      {{0, -2, -3}, u"2·y ≤ 3"},
      {{1, -1, 0}, u"x - y ≥ 0"},
      {{-1, 0, 2}, u"-x ≥ 2"},
      {{3, -2, 1}, u"3·x – 2·y ≥ 1"},
      {{Rational(3, 2), 2, 1}, u"1,5·x + 2·y ≥ 1"},
      {{1, Rational(1, 2), 1}, u"x + 0,5000000·y ≥ 1"},  // FormatTerm pads its decimals
  };
  for (const auto& [line, text] : cases)
    EXPECT_EQ(FormatConstraintText({line[0], line[1], line[2]}), text) << QString::fromStdU16String(text).toStdString();
}

TEST_F(LinOpt, FarPointsCloseTheMinimiseRegion) {
  const LinOptResult r = SolveLinOpt(problem(1, 1, false, {{2, 1, 8}, {1, 3, 9}}));
  EXPECT_EQ(r.vertexCount, 3);
  EXPECT_EQ(r.xsmax, 9);
  EXPECT_EQ(r.ysmax, 8);
  const std::vector<std::pair<double, double>> polygon = {{0, 8}, {3, 2}, {9, 0}, {90, 0}, {90, 80}, {0, 80}};
  ASSERT_EQ(r.polygon.size(), polygon.size());
  // The same ring, whatever point it starts at.
  const auto start = std::find_if(r.polygon.begin(), r.polygon.end(), [](const TVec2& p) { return p.x == 0 && p.y == 8; });
  ASSERT_NE(start, r.polygon.end());
  const std::size_t s = static_cast<std::size_t>(start - r.polygon.begin());
  const bool forward = r.polygon[(s + 1) % 6].x == 3;
  for (std::size_t i = 0; i < 6; ++i) {
    const TVec2& p = r.polygon[(s + (forward ? i : 6 - i)) % 6];
    EXPECT_EQ(p.x, polygon[i].first) << i;
    EXPECT_EQ(p.y, polygon[i].second) << i;
  }
}

// A coefficient as a cell reads it.
TypedReal typedCell(const char16_t* text) {
  const std::optional<TableNumber> v = ReadTableNumber(text, u'f');
  EXPECT_TRUE(v.has_value()) << QString::fromStdU16String(text).toStdString();
  return v ? v->real() : TypedReal();
}

// The verdict and the last two memo lines of problems typed as texts. The
// expected digits are the true values rounded once (by hand: fractions and
// 40-digit values of π and √2). Where a line says "old", the float road with
// its 1e-12 tolerances printed another verdict or other digits.
TEST_F(LinOpt, TypedProblemsGiveTheTrueVerdictAndDigits) {
  struct Case {
    bool maximise;
    const char16_t *zx, *zy;
    std::vector<std::array<const char16_t*, 3>> rows;
    Outcome outcome;
    QString optimum, value;
  };
  const Case cases[] = {
      // Tiny: the vertices lie within 1e-12 of one another (old: one
      // vertex, the origin, value 0).
      {true, u"1", u"1", {{u"1", u"0", u"1E-15"}, {u"0", u"1", u"2E-15"}}, Outcome::Point,
       "  x = 1E-15   y = 2E-15", "  ƒ(x,y) = 3E-15"},
      // Nearly parallel: 1 at (1|0) against 1,00000000000001 at
      // (0|1/0,99999999999999) (old: a tie, the edge between them).
      {true, u"1", u"1", {{u"1", u"0,99999999999999", u"1"}}, Outcome::Point, "  x = 0   y = 1",
       "  ƒ(x,y) = 1,00000000000001"},
      // A tiny term and huge numbers, at the ends of what a cell takes.
      {true, u"1", u"1", {{u"1", u"0", u"pi*1E-18"}, {u"0", u"1", u"1E-18"}}, Outcome::Point,
       "  x = 3,1415927E-18   y = 1E-18", "  ƒ(x,y) = 4,14159265358979E-18"},
      {false, u"1E15", u"1E15", {{u"1", u"2", u"1E15"}}, Outcome::Point, "  x = 0   y = 5E14",
       "  ƒ(x,y) = 5E29"},
      // Tenths as typed: a tie exactly.
      {true, u"1", u"1", {{u"0,1", u"0,1", u"0,3"}}, Outcome::Edge, "  [ (0|3) , (3|0) ]", "  ƒ(x,y) = 3"},
      // Terms: x = y = π/(π + 1), value 2π/(π + 1).
      {true, u"1", u"1", {{u"pi", u"1", u"pi"}, {u"1", u"pi", u"pi"}}, Outcome::Point,
       "  x = 0,75854699   y = 0,75854699", "  ƒ(x,y) = 1,51709398598955"},
      // A tie of terms, that only the most precision settles: 1/√2 at both
      // ends of the edge.
      {true, u"1", u"1", {{u"sqrt(2)", u"sqrt(2)", u"1"}}, Outcome::Edge, "  [ (0|0,707107) , (0,707107|0) ]",
       "  ƒ(x,y) = 0,707106781186548"},
      // Three lines through the optimum (√2/2 | √2/2): one vertex.
      {true, u"1", u"1", {{u"1", u"1", u"sqrt(2)"}, {u"1", u"0", u"sqrt(2)/2"}, {u"0", u"1", u"sqrt(2)/2"}},
       Outcome::Point, "  x = 0,70710678   y = 0,70710678", "  ƒ(x,y) = 1,4142135623731"},
      // Degenerate: no end (minimising −x), no point.
      {false, u"-1", u"0", {{u"0", u"1", u"1"}}, Outcome::Unbounded, "  Keine Lösung", ""},
      {true, u"1", u"1", {{u"1", u"1", u"-1"}}, Outcome::Infeasible, "", ""},
  };
  for (const Case& c : cases) {
    LinOptProblem p{typedCell(c.zx), typedCell(c.zy), c.maximise, {}};
    for (const auto& row : c.rows)
      p.constraints.push_back(StoredConstraint(typedCell(row[0]), typedCell(row[1]), typedCell(row[2]), c.maximise));
    const std::string what = QString::fromStdU16String(c.rows[0][0]).toStdString() + " " + c.optimum.toStdString();
    const LinOptResult r = SolveLinOpt(p);
    ASSERT_EQ(r.outcome, c.outcome) << what;
    if (c.outcome == Outcome::Infeasible) continue;
    const QStringList memo = LinOptMemoLines(p, r);
    if (c.outcome == Outcome::Unbounded) {
      EXPECT_EQ(memo.back(), c.optimum) << what;
      continue;
    }
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo[memo.size() - 2], c.optimum) << what;
    EXPECT_EQ(memo.back(), c.value) << what;
  }
}

TEST_F(LinOpt, TermsShowTheirCertainDigitsInTheConstraints) {
  const LinOptProblem p{typedCell(u"pi/4"), Rational(1), true,
                        {StoredConstraint(typedCell(u"sqrt(2)"), typedCell(u"1/3"), typedCell(u"pi"), true)}};
  const LinOptResult r = SolveLinOpt(p);
  const QStringList memo = LinOptMemoLines(p, r);
  EXPECT_EQ(memo[1], "  ƒ(x,y) = 0,785398·x + 1·y → Maximum");
  EXPECT_EQ(memo[6], "  1,4142136·x + 0,33333333·y ≤ 3,1415927");
}

// A tie of terms that only the most precision settles is refused where a
// problem may not take it (the window's long terms), never guessed.
TEST_F(LinOpt, ATieBeyondThePrecisionAllowedIsRefused) {
  LinOptProblem p{Rational(1), Rational(1), true,
                  {StoredConstraint(typedCell(u"sqrt(2)"), typedCell(u"sqrt(2)"), Rational(1), true)}};
  EXPECT_EQ(SolveLinOpt(p).outcome, Outcome::Edge);
  p.mostBits = GrowingSecondBits;
  try {
    SolveLinOpt(p);
    ADD_FAILURE() << "decided";
  } catch (const CalcFailure& e) {
    EXPECT_EQ(e.message(), msg::NoCertainDigit);
  }
}

// ----- the exact oracle -------------------------------------------------

struct ExactLine {
  cpp_rational a, b, c;
};

cpp_rational rational(int tenths) { return cpp_rational(tenths, 10); }

struct ExactOptimum {
  Outcome outcome;
  cpp_rational value;
  std::vector<std::pair<cpp_rational, cpp_rational>> optimal;  // the optimal vertices
};

ExactOptimum bruteForce(const cpp_rational& zx, const cpp_rational& zy, bool maximise, const std::vector<ExactLine>& cons) {
  std::vector<ExactLine> lines{{1, 0, 0}, {0, 1, 0}};
  lines.insert(lines.end(), cons.begin(), cons.end());
  std::vector<std::pair<cpp_rational, cpp_rational>> vertices;
  for (std::size_t g = 0; g < lines.size(); ++g)
    for (std::size_t l = g + 1; l < lines.size(); ++l) {
      const cpp_rational det = lines[g].a * lines[l].b - lines[g].b * lines[l].a;
      if (det == 0) continue;
      const cpp_rational x = (lines[g].c * lines[l].b - lines[g].b * lines[l].c) / det;
      const cpp_rational y = (lines[g].a * lines[l].c - lines[g].c * lines[l].a) / det;
      bool ok = x >= 0 && y >= 0;
      for (const ExactLine& e : lines) ok = ok && e.a * x + e.b * y >= e.c;
      if (ok && std::find(vertices.begin(), vertices.end(), std::make_pair(x, y)) == vertices.end())
        vertices.emplace_back(x, y);
    }
  ExactOptimum e{Outcome::Infeasible, 0, {}};
  if (vertices.empty()) return e;
  const int sense = maximise ? 1 : -1;
  // Unbounded: an improving direction of the recession cone (its edges lie
  // on the axes or the constraint lines).
  std::vector<std::pair<cpp_rational, cpp_rational>> dirs{{1, 0}, {0, 1}};
  for (const ExactLine& l : cons) {
    dirs.emplace_back(l.b, -l.a);
    dirs.emplace_back(-l.b, l.a);
  }
  for (const auto& [dx, dy] : dirs) {
    bool in = dx >= 0 && dy >= 0 && (dx != 0 || dy != 0);
    for (const ExactLine& l : lines) in = in && l.a * dx + l.b * dy >= 0;
    if (in && sense * (zx * dx + zy * dy) > 0) {
      e.outcome = Outcome::Unbounded;
      return e;
    }
  }
  e.value = zx * vertices[0].first + zy * vertices[0].second;
  for (const auto& v : vertices) {
    const cpp_rational w = zx * v.first + zy * v.second;
    if (sense * w > sense * e.value) e.value = w;
  }
  for (const auto& v : vertices)
    if (zx * v.first + zy * v.second == e.value) e.optimal.push_back(v);
  e.outcome = e.optimal.size() > 1 ? Outcome::Edge : Outcome::Point;
  return e;
}

bool isOptimal(const ExactOptimum& e, const TVec2& p) {
  for (const auto& [x, y] : e.optimal)
    if (std::fabs(p.x - x.convert_to<long double>()) < 1e-9L && std::fabs(p.y - y.convert_to<long double>()) < 1e-9L)
      return true;
  return false;
}

TEST_F(LinOpt, AgreesWithExactVertexEnumeration) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> coef(-4, 6), rhs(-3, 12), count(1, 6);
  int seen[4] = {};
  for (int trial = 0; trial < 3000; ++trial) {
    const bool maximise = trial % 2 == 0;
    const bool decimal = trial % 3 == 0;  // one decimal: tenths, which binary cannot hold
    const int scale = decimal ? 1 : 10;
    const auto pick = [&](std::uniform_int_distribution<int>& d) { return d(gen) * scale; };
    int zx = pick(coef), zy = pick(coef);
    if (zx == 0 && zy == 0) zx = 10;
    LinOptProblem p{Rational(zx, 10), Rational(zy, 10), maximise, {}};
    std::vector<ExactLine> exact;
    const int rows = count(gen);
    for (int i = 0; i < rows; ++i) {
      int a = pick(coef), b = pick(coef), c = pick(rhs);
      if (a == 0 && b == 0) b = 10;
      // Every third problem gets a row through an existing vertex.
      if (i == 2 && trial % 5 == 0) c = a * 0 + b * 0;
      const LinOptLine stored = StoredConstraint(Rational(a, 10), Rational(b, 10), Rational(c, 10), maximise);
      p.constraints.push_back(stored);
      const int s = maximise ? -1 : 1;
      exact.push_back({rational(s * a), rational(s * b), rational(s * c)});
    }
    const ExactOptimum e = bruteForce(rational(zx), rational(zy), maximise, exact);
    const LinOptResult r = SolveLinOpt(p);
    const std::string what = "trial " + std::to_string(trial);
    ++seen[static_cast<int>(e.outcome)];
    ASSERT_EQ(r.outcome, e.outcome) << what;
    if (e.outcome == Outcome::Point || e.outcome == Outcome::Edge) {
      EXPECT_NEAR(r.value, e.value.convert_to<long double>(), 1e-12L) << what;
      EXPECT_TRUE(isOptimal(e, r.optimum)) << what;
      if (e.outcome == Outcome::Edge) {
        EXPECT_TRUE(isOptimal(e, r.second)) << what;
      }
    }
  }
  // The random problems reach every outcome.
  for (int k = 0; k < 4; ++k) EXPECT_GT(seen[k], 50) << k;
}

// The hull of a point set by Andrew's monotone chain, corners only.
std::vector<TVec2> monotoneChain(std::vector<TVec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const TVec2& a, const TVec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const auto cross = [](const TVec2& o, const TVec2& a, const TVec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<TVec2> h(2 * pts.size());
  std::size_t k = 0;
  for (const TVec2& p : pts) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
    h[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  h.resize(k - 1);
  return h;
}

TEST_F(LinOpt, PolygonIsTheHullOfTheRegionsPoints) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> coef(0, 6), rhs(1, 12), count(1, 6);
  for (int trial = 0; trial < 500; ++trial) {
    const bool maximise = trial % 2 == 0;
    LinOptProblem p{Rational(1), Rational(2), maximise, {}};
    for (int i = count(gen); i > 0; --i) {
      int a = coef(gen), b = coef(gen);
      if (a == 0 && b == 0) a = 1;
      p.constraints.push_back(StoredConstraint(Rational(a), Rational(b), Rational(rhs(gen)), maximise));
    }
    const LinOptResult r = SolveLinOpt(p);
    if (r.outcome == Outcome::Infeasible || r.points.size() < 3) continue;
    const std::vector<TVec2> hull = monotoneChain(r.points);
    ASSERT_EQ(r.polygon.size(), hull.size()) << "trial " << trial;
    // Same corners in the same cyclic order (either direction).
    std::size_t s = 0;
    while (s < hull.size() && !(std::fabs(hull[s].x - r.polygon[0].x) < 1e-9 && std::fabs(hull[s].y - r.polygon[0].y) < 1e-9)) ++s;
    ASSERT_LT(s, hull.size()) << "trial " << trial;
    const std::size_t n = hull.size();
    const bool forward = std::fabs(hull[(s + 1) % n].x - r.polygon[1].x) < 1e-9 && std::fabs(hull[(s + 1) % n].y - r.polygon[1].y) < 1e-9;
    for (std::size_t i = 0; i < n; ++i) {
      const TVec2& h = hull[(s + (forward ? i : n - i)) % n];
      EXPECT_NEAR(r.polygon[i].x, h.x, 1e-9) << "trial " << trial;
      EXPECT_NEAR(r.polygon[i].y, h.y, 1e-9) << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace zw
