// The space geometry at every distance from the origin and next to every
// degenerate case: the windows' examples (two spheres about x = 10^9, their
// point of contact, the angle of two nearly equal planes, lines whose
// directions differ by 10^-12, points 10^-15 apart), printed points on the
// printed objects at offsets 1 … 10^9, small angles with every shown digit
// right, and verdicts from typed values of 16 to 18 digits. The oracles are
// exact rationals (and 100 digits for roots and angles) written here.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <memory>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PrintedGeometry.h"
#include "tests/topics/GeometryWindowTest.h"
#include "tests/topics/plane/ShownDigits.h"
#include "topics/space/CoordSystemsWindow.h"
#include "topics/space/DistanceWindows.h"
#include "topics/space/Ebene.h"
#include "topics/space/Gerade.h"
#include "topics/space/XEbKu.h"
#include "topics/space/LinePlane.h"
#include "topics/space/LinePlaneWindow.h"
#include "topics/space/TwoLines.h"
#include "topics/space/TwoLinesWindow.h"
#include "topics/space/TwoPlanes.h"
#include "topics/space/TwoPlanesWindow.h"
#include "topics/space/XEbKuWindow.h"
#include "topics/space/XGerK.h"
#include "topics/space/XGerKWindow.h"
#include "topics/space/XKugel.h"
#include "topics/space/XKugelWindow.h"

namespace zw {
namespace {

using namespace printed;

using SpaceScaleTest = GeometryWindowTest;

// The examples, through the windows: each line as the memo shows it.
TEST_F(SpaceScaleTest, ExamplesThroughTheWindows) {
  const auto check = [](const QStringList& memo, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_TRUE(has(memo, line)) << line << "\n" << memo.join('\n').toStdString();
  };
  // Two spheres of radius 5 about x = 10^9 and 10^9 + 6 (the plane read
  // x = 1E9, the centre M(1E9|1E9|1E9)).
  check(compute<TFXKugel>({"1E9", "1E9", "1E9", "5", "1000000006", "1E9", "1E9", "5"}),
        {"  M(1000000003|1000000000|1000000000) ,  r = 4", "  E : x = 1000000003"});
  // Spheres touching at x = 10^9 + 5: the point of contact, not a centre.
  check(compute<TFXKugel>({"1E9", "1E9", "1E9", "5", "1000000010", "1E9", "1E9", "5"}),
        {"  M(1000000005|1000000000|1000000000) ,  r = 0", "  E : x = 1000000005"});
  // A plane touching a sphere at 10^9 + 5.
  check(compute<TFXEbKu>({"1", "0", "0", "1000000005", "1E9", "1E9", "1E9", "5"}),
        {"  M(1000000005|1000000000|1000000000)"});
  // A line touching a sphere there.
  check(compute<TFXGerK>({"1E9", "1E9", "1E9", "5", "1000000005", "1E9", "1E9", "0", "1", "0"}),
        {"  S1(1000000005|1000000000|1000000000)"});
  // x + y + z = 1 against x + y + 1,0000001·z = 1 (2,7009238E-6° by the
  // arccos).
  check(compute<TFXEbene>({"1", "1", "1", "1", "1", "1", "1,0000001", "1"}), {"  α = 2,7009489E-6°"});
  // Lines whose directions differ by 10^-12 meet 10^12 away (they were
  // parallel at distance 1).
  check(compute<TFXGer3d>({"0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "-0,000000000001", "0"}),
        {"Schnittpunkt von g und h: S(1000000000000|0|0)"});
  // Points 10^-15 apart (√0 = 1,4142136E-15).
  check(compute<TFAbstPP>({"0", "0", "0", "1E-15", "1E-15", "0"}), {"  d(A,B) = √2E-30 = 1,4142136E-15"});
  // A typed point's distance from a plane: numerator and n·n whole.
  check(compute<TFAbstPE>({"1000000000,5", "0", "0", "1", "1", "0", "1000000000"}),
        {"  d(P,E) = 0,5 / √2 = 0,35355339"});
  // A point typed 10^9 from the origin keeps its digits in every system
  // (x read 1E9 and r 1E9).
  check(compute<TFKoSys>({"1000000003", "1", "1"}), {"x = 1000000003", "r = 1000000003"});
  // A line 10^-18 off parallel to a plane cuts it.
  check(compute<TFXGerEb>({"1", "1", "2", "0", "0", "0", "5", "1", "1", "-0,999999999999999999"}),
        {"Schnittpunkt von E und g :"});
}

// Property: two spheres at offsets 1 … 10^9, typed with three decimals. The
// circle's centre M printed lies on the printed plane E within the figure's
// resolution (its smallest length to seven digits), each shown digit of M
// is right, and M resolves the figure.
TEST_F(SpaceScaleTest, PrintedCircleCentreLiesOnThePrintedPlane) {
  std::mt19937_64 rng(7);
  auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst off, digits;
  int figures = 0;
  for (int k = 0; k <= 9; ++k) {
    const Rational offset = Pow10(k);
    for (int n = 0; n < 12; ++n) {
      const Rational r1 = decimal(500, 10000), r2 = decimal(500, 10000);
      const Rational m1[3] = {offset + decimal(-9000, 9000), offset + decimal(-9000, 9000), offset};
      Rational d[3], q = 0;
      do {
        for (Rational& x : d) x = decimal(-15000, 15000);
        q = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      } while (!(q < (r1 + r2) * (r1 + r2) && q > (r1 - r2) * (r1 - r2)));
      std::vector<TypedNumber> typed;
      for (const Rational& x : std::vector<Rational>{m1[0], m1[1], m1[2], m1[0] + d[0], m1[1] + d[1], m1[2] + d[2], r1, r2})
        typed.push_back(Typed(DecimalText(x)));
      const TwoSpheres s{{typed[0].x, typed[1].x, typed[2].x}, {typed[3].x, typed[4].x, typed[5].x}, typed[6].x,
                         typed[7].x, typed};
      const QStringList memo = XKugelMemoLines(IntersectSpheres(s), font);
      ++figures;
      // The oracle: the centre M1 + (q + r1² − r2²)/(2q)·d and the radius².
      const Rational f = (q + r1 * r1 - r2 * r2) / (2 * q), rr = r1 * r1 - f * f * q;
      const Rational centre[3] = {m1[0] + f * d[0], m1[1] + f * d[1], m1[2] + f * d[2]};
      const Big feature = std::min({InBig(r1), InBig(r2), sqrt(InBig(q)), sqrt(InBig(rr))});
      const Big resolution = feature * Big("1e-6");
      std::vector<Number> M;
      Equation E;
      for (const QString& line : memo) {
        if (line.startsWith(QStringLiteral("  M("))) M = PointIn(line, QStringLiteral("M"));
        if (line.startsWith(QStringLiteral("  E : "))) E = EquationIn(line.mid(6));
      }
      ASSERT_EQ(M.size(), 3u) << memo.join('\n').toStdString();
      const std::string where = "offset 1e" + std::to_string(k) + ": " + memo.join(" / ").toStdString();
      for (int i = 0; i < 3; ++i) {
        const Big x = InBig(centre[i]), err = abs(InBig(M[std::size_t(i)].value) - x);
        // Every digit shown is right, and the digits resolve the figure (or
        // reach the 18th): the shown value lies within half the resolution
        // of the exact one (a text's trailing zeros are not shown).
        const Big shown = InBig(M[std::size_t(i)].unit) / 2 + abs(x) * Big("1e-18");
        const Big resolved = std::max(resolution, abs(x) * Big("1e-17")) / 2 + abs(x) * Big("1e-18");
        digits.note((err / std::min(shown, resolved)).convert_to<double>(), where);
        EXPECT_LE(err, shown) << where;
        EXPECT_LE(err, resolved) << where;
      }
      const Big away = OffEquation(E, M) / std::max(resolution, InBig(offset) * Big("1e-17"));
      off.note(away.convert_to<double>(), where);
      EXPECT_LE(away, 2) << where;
    }
  }
  digits.print("two spheres, M: error in units of half its last digit or of the resolution");
  off.print("two spheres, M off E in units of the figure's resolution");
  EXPECT_EQ(figures, 120);
}

// Property: a line through a sphere, and a line through a plane, at offsets
// 1 … 10^9: the printed points lie on the sphere, the line and the plane
// within the figure's resolution.
TEST_F(SpaceScaleTest, PrintedPointsLieOnLinesSpheresAndPlanes) {
  std::mt19937_64 rng(11);
  auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst onSphere, onPlane;
  for (int k = 0; k <= 9; ++k) {
    const Rational offset = Pow10(k);
    for (int n = 0; n < 10; ++n) {
      // A sphere about (o, o, o) and a line through a point within it.
      const Rational r = decimal(1000, 9000);
      const Rational m[3] = {offset, offset, offset};
      const Rational p[3] = {offset + r / 4, offset - r / 5, offset + r / 8};
      const Rational u[3] = {decimal(-5000, 5000), decimal(-5000, 5000), decimal(1, 5000)};
      std::vector<TypedNumber> t;
      for (const Rational& x : std::vector<Rational>{m[0], m[1], m[2], r, p[0], p[1], p[2], u[0], u[1], u[2]})
        t.push_back(Typed(DecimalText(x)));
      const LineAndSphere in{{t[0].x, t[1].x, t[2].x}, t[3].x, {t[4].x, t[5].x, t[6].x}, {t[7].x, t[8].x, t[9].x}, t};
      const LineAndSphereResult res = IntersectLineSphere(in);
      const QStringList memo = XGerKMemoLines(in, res, font);
      const Big feature = std::min(InBig(r), Big(res.chord)), resolution = feature * Big("1e-6");
      for (const QString& name : {QStringLiteral("S1"), QStringLiteral("S2")}) {
        std::vector<Number> S;
        for (const QString& line : memo)
          if (line.startsWith(QStringLiteral("  ") + name)) S = PointIn(line, name);
        ASSERT_EQ(S.size(), 3u);
        Big dd = 0;
        for (int i = 0; i < 3; ++i) dd += (InBig(S[std::size_t(i)].value) - InBig(m[i])) * (InBig(S[std::size_t(i)].value) - InBig(m[i]));
        const Big away = abs(sqrt(dd) - InBig(r)) / std::max(resolution, InBig(offset) * Big("1e-17"));
        onSphere.note(away.convert_to<double>(), memo.join(" / ").toStdString());
        EXPECT_LE(away, 2) << memo.join('\n').toStdString();
      }
      // The plane x + 2y − 3z = n·(p + 2u) and the line p + t·u cut in p + 2u.
      const Rational e[4] = {1, 2, -3, (p[0] + 2 * u[0]) + 2 * (p[1] + 2 * u[1]) - 3 * (p[2] + 2 * u[2])};
      std::vector<TypedNumber> tp;
      for (const Rational& x : std::vector<Rational>{e[0], e[1], e[2], e[3], p[0], p[1], p[2], u[0], u[1], u[2]})
        tp.push_back(Typed(DecimalText(x)));
      const LinePlaneResult lp = ComputeLinePlane({tp[0].x, tp[1].x, tp[2].x, tp[3].x}, {tp[4].x, tp[5].x, tp[6].x},
                                                  {tp[7].x, tp[8].x, tp[9].x}, tp);
      if (lp.parallel) continue;
      std::vector<Number> S;
      for (const QString& line : LinePlaneMemoLines(lp, font))
        if (line.startsWith(QStringLiteral("  S("))) S = PointIn(line, QStringLiteral("S"));
      ASSERT_EQ(S.size(), 3u);
      Equation E;
      E.coef = {{QLatin1Char('x'), {e[0], 0}}, {QLatin1Char('y'), {e[1], 0}}, {QLatin1Char('z'), {e[2], 0}}};
      E.constant = {e[3], 0};
      // S resolves its distance from p (two directions' length) and the
      // typed places (a thousandth).
      const Big length = 2 * sqrt(InBig(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]));
      const Big resolution2 = std::max(std::min(length * Big("1e-6"), Big("1e-3")), InBig(offset) * Big("1e-17"));
      const Big away = OffEquation(E, S) / resolution2;
      onPlane.note(away.convert_to<double>(), "offset 1e" + std::to_string(k));
      EXPECT_LE(away, 4) << "offset 1e" << k;
    }
  }
  onSphere.print("line and sphere: S off the sphere in units of the resolution");
  onPlane.print("line and plane: S off E in units of the resolution");
}

// Property: every plane and line a space window prints (the plane through
// three points and its traces, the projections of a line and its traces,
// the plane of two spheres, the line of two planes, typed lines with their
// feet and intersection points, a typed plane with a circle's centre) holds
// every point the same memo prints on it, within the figure's resolution,
// at offsets 1 … 10^9 (typed with three decimals); and every digit of the
// computed equations is the oracle's (exact rationals).
TEST_F(SpaceScaleTest, PrintedPlanesAndLinesHoldTheirPrintedPoints) {
  std::mt19937_64 rng(23);
  auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst off, shown;
  int points = 0, equations = 0;
  std::string where;
  auto typed = [](const std::vector<Rational>& values) {
    std::vector<TypedNumber> t;
    for (const Rational& x : values) t.push_back(Typed(DecimalText(x)));
    return t;
  };
  // A distance of a printed point from a printed object: within twice the
  // figure's resolution or the point's last digit.
  auto near = [&](const Big& distance, const std::vector<Number>& P, const Big& resolution, const QStringList& memo) {
    ASSERT_GE(distance, 0) << where << "\n" << memo.join('\n').toStdString();
    const Big away = distance / std::max(resolution, InBig(CoarsestUnit(P)));
    off.note(away.convert_to<double>(), where);
    EXPECT_LE(away, 2) << where << "\n" << memo.join('\n').toStdString();
    ++points;
  };
  auto onPlane = [&](const Equation& e, const std::vector<Number>& P, const Big& resolution, const QStringList& memo) {
    ASSERT_EQ(P.size(), 3u) << where << "\n" << memo.join('\n').toStdString();
    ASSERT_FALSE(e.coef.empty()) << where << "\n" << memo.join('\n').toStdString();
    near(OffEquation(e, P), P, resolution, memo);
  };
  auto digitsOf = [&](const Equation& e, const std::vector<Big>& n, const Big& c, const QStringList& memo,
                      const QString& names = QStringLiteral("xyz")) {
    const Big d = ShownDigitsOff(e, n, c, names);
    shown.note(d.convert_to<double>(), where);
    EXPECT_LE(d, 1) << where << "\n" << memo.join('\n').toStdString();
    ++equations;
  };
  auto point3 = [](const QStringList& memo, const QString& name) {
    for (const QString& l : memo) {
      const qsizetype at = l.indexOf(name + QLatin1Char('('));
      if (at >= 0 && (at == 0 || !l[at - 1].isLetterOrNumber())) return PointIn(l, name);
    }
    return std::vector<Number>{};
  };
  auto middle = [](const QStringList& memo, const QString& start) {
    for (qsizetype i = 0; i < memo.size(); ++i)
      if (memo[i].startsWith(start)) return i;
    return qsizetype(-1);
  };
  for (int k = 0; k <= 9; ++k) {
    const Rational o = Pow10(k);
    const Big floor = InBig(o) * Big("1e-17");
    for (int n = 0; n < 6; ++n) {
      const Rational A[3] = {o + decimal(-999, 999), o + decimal(-999, 999), o + decimal(-999, 999)};
      const Rational B[3] = {A[0] + decimal(1000, 9000), A[1] + decimal(-5000, 5000), A[2] + decimal(-5000, 5000)};
      const Rational C[3] = {A[0] + decimal(-5000, 5000), A[1] + decimal(1000, 9000), A[2] + decimal(-5000, 5000)};
      auto length = [](const Rational* P, const Rational* Q) {
        return sqrt(InBig((P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]) + (P[2] - Q[2]) * (P[2] - Q[2])));
      };
      // The plane through A, B and C, with its traces.
      {
        where = "plane through three points, offset 1e" + std::to_string(k);
        const std::vector<TypedNumber> t = typed({A[0], A[1], A[2], B[0], B[1], B[2], C[0], C[1], C[2]});
        const QStringList memo = EbeneMemoLines(
            PlaneThroughThreePoints({t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x}, {t[6].x, t[7].x, t[8].x}, t),
            font);
        // The equation stands below its heading and the heading's line.
        const Equation E = EquationIn(memo.value(middle(memo, GetText(IEbene, 4)) + 2));
        const Big resolution =
            std::max(std::min({length(A, B), length(A, C), length(B, C)}) * Big("1e-7"), floor);
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("Sx"), QStringLiteral("Sy"), QStringLiteral("Sz")}) {
          const std::vector<Number> P = point3(memo, name);
          if (name.startsWith(QLatin1Char('S')) && P.empty()) continue;  // no trace on that axis
          onPlane(E, P, resolution, memo);
        }
        const Rational u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]}, v[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
        const Rational nx = u[1] * v[2] - u[2] * v[1], ny = u[2] * v[0] - u[0] * v[2], nz = u[0] * v[1] - u[1] * v[0];
        digitsOf(E, {InBig(nx), InBig(ny), InBig(nz)}, InBig(nx * A[0] + ny * A[1] + nz * A[2]), memo);
      }
      // The line through A and B: its projections hold the projections of
      // A and B and the traces.
      {
        where = "line through two points, offset 1e" + std::to_string(k);
        const std::vector<TypedNumber> t = typed({A[0], A[1], A[2], B[0], B[1], B[2]});
        const QStringList memo =
            GeradeMemoLines(LineThroughTwoPoints({t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x}, t), font);
        const Big feature = length(A, B);
        // Each projection (its heading, the names of its plane, the trace's
        // name, the two coordinates and the line's digits).
        const struct {
          int heading;
          const char* names;
          const char* trace;
          int i, j, digits;
        } projections[] = {{4, "xy", "S1", 0, 1, 8}, {5, "yz", "S2", 1, 2, 5}, {6, "xz", "S3", 0, 2, 5}};
        for (const auto& pr : projections) {
          const qsizetype at = middle(memo, GetText(IGerade, pr.heading));
          ASSERT_GE(at, 0) << memo.join('\n').toStdString();
          const QString line = memo[at + 2];
          const Equation e = EquationIn(line.mid(line.indexOf(QStringLiteral(": ")) + 2));
          const QChar a = QLatin1Char(pr.names[0]), b = QLatin1Char(pr.names[1]);
          const Big resolution = std::max(feature * Big(pr.digits == 8 ? "1e-7" : "1e-4"), floor);
          auto check = [&](const std::vector<Number>& P) {
            ASSERT_EQ(P.size(), 3u) << where << "\n" << memo.join('\n').toStdString();
            near(OffEquation(e, {{a, P[std::size_t(pr.i)]}, {b, P[std::size_t(pr.j)]}}), P, resolution, memo);
          };
          check(point3(memo, QStringLiteral("A")));
          check(point3(memo, QStringLiteral("B")));
          const std::vector<Number> S = point3(memo, QString::fromLatin1(pr.trace));
          if (!S.empty()) check(S);
          // The oracle: the normal (u_j, −u_i) through A's projection.
          const Big ui = InBig(B[pr.i] - A[pr.i]), uj = InBig(B[pr.j] - A[pr.j]);
          digitsOf(e, {uj, -ui}, uj * InBig(A[pr.i]) - ui * InBig(A[pr.j]), memo, QString::fromLatin1(pr.names));
        }
      }
      // Two spheres about A and B: the plane of their circle.
      {
        where = "two spheres, offset 1e" + std::to_string(k);
        const Rational q = (B[0] - A[0]) * (B[0] - A[0]) + (B[1] - A[1]) * (B[1] - A[1]) + (B[2] - A[2]) * (B[2] - A[2]);
        // Radii whose sum passes the distance of the centres.
        const Rational r1 = Rational(int(length(A, B).convert_to<double>() * 1000) + int(rng() % 3000) + 1, 1000);
        const Rational r2 = decimal(1000, 9000);
        const Rational big = r1 > r2 ? r1 : r2, small = r1 > r2 ? r2 : r1;
        if ((big - small) * (big - small) >= q) continue;
        const std::vector<TypedNumber> t = typed({A[0], A[1], A[2], B[0], B[1], B[2], r1, r2});
        const TwoSpheres s{{t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x}, t[6].x, t[7].x, t};
        const QStringList memo = XKugelMemoLines(IntersectSpheres(s), font);
        const Equation E = EquationAfter(memo, QStringLiteral("  E : "));
        const Big resolution = std::max(std::min({InBig(r1), InBig(r2), sqrt(InBig(q))}) * Big("1e-6"), floor);
        onPlane(E, point3(memo, QStringLiteral("M")), resolution, memo);
        const Rational c = B[0] * B[0] + B[1] * B[1] + B[2] * B[2] - A[0] * A[0] - A[1] * A[1] - A[2] * A[2] + r1 * r1 - r2 * r2;
        digitsOf(E, {InBig(2 * (B[0] - A[0])), InBig(2 * (B[1] - A[1])), InBig(2 * (B[2] - A[2]))}, InBig(c), memo);
      }
      // The planes n1·X = n1·A and n2·X = n2·A: their line holds A's
      // neighbourhood; its printed point lies on both typed planes.
      {
        where = "two planes, offset 1e" + std::to_string(k);
        const Rational n1[3] = {decimal(-999, 999), decimal(-999, 999), decimal(1, 999)};
        const Rational n2[3] = {decimal(1, 999), decimal(-999, 999), decimal(-999, 999)};
        const Rational c1 = n1[0] * A[0] + n1[1] * A[1] + n1[2] * A[2], c2 = n2[0] * A[0] + n2[1] * A[1] + n2[2] * A[2];
        const std::vector<TypedNumber> t = typed({n1[0], n1[1], n1[2], c1, n2[0], n2[1], n2[2], c2});
        const TwoPlanesResult r = ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
        if (r.parallel) continue;
        const QStringList memo = TwoPlanesMemoLines(r, font);
        const std::vector<std::vector<Number>> g = ColumnsAt(memo, middle(memo, QStringLiteral("g : x = ")));
        ASSERT_EQ(g.size(), 2u) << memo.join('\n').toStdString();
        for (const char* e : {"E1 : ", "E2 : "}) onPlane(EquationAfter(memo, QString::fromLatin1(e)), g[0], floor, memo);
      }
      // A typed line through A along a typed direction and one through C:
      // the feet of their common perpendicular on them.
      {
        where = "two lines, offset 1e" + std::to_string(k);
        const Rational u[3] = {decimal(-999, 999), decimal(-999, 999), decimal(1, 999)};
        const Rational v[3] = {decimal(1, 999), decimal(-999, 999), decimal(-999, 999)};
        const std::vector<TypedNumber> t = typed({A[0], A[1], A[2], u[0], u[1], u[2], C[0], C[1], C[2], v[0], v[1], v[2]});
        const SpaceLinesResult r = ComputeTwoLines({t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x},
                                                   {t[6].x, t[7].x, t[8].x}, {t[9].x, t[10].x, t[11].x}, t);
        const QStringList memo = TwoLinesMemoLines(r, font);
        const std::vector<std::vector<Number>> g = ColumnsAt(memo, middle(memo, QStringLiteral("g : x = ")));
        const std::vector<std::vector<Number>> h = ColumnsAt(memo, middle(memo, QStringLiteral("h : x = ")));
        ASSERT_EQ(g.size(), 2u) << memo.join('\n').toStdString();
        ASSERT_EQ(h.size(), 2u) << memo.join('\n').toStdString();
        // The feet resolve the distance of the lines and of the feet from
        // the typed points, to five digits.
        const Big resolution = std::max(Big(r.d) * Big("1e-4"), floor);
        const std::vector<Number> F1 = point3(memo, r.relation == LinesRelation::Skew ? QStringLiteral("F1") : QStringLiteral("S"));
        const std::vector<Number> F2 = point3(memo, r.relation == LinesRelation::Skew ? QStringLiteral("F2") : QStringLiteral("S"));
        ASSERT_EQ(F1.size(), 3u) << memo.join('\n').toStdString();
        ASSERT_EQ(F2.size(), 3u) << memo.join('\n').toStdString();
        near(OffLine(g[0], g[1], F1), F1, resolution, memo);
        near(OffLine(h[0], h[1], F2), F2, resolution, memo);
      }
      // A typed line through a sphere: its points on the line.
      {
        where = "line and sphere, offset 1e" + std::to_string(k);
        const Rational r = decimal(1000, 9000);
        const Rational u[3] = {decimal(-5000, 5000), decimal(-5000, 5000), decimal(1, 5000)};
        const Rational P[3] = {A[0] + r / 4, A[1] - r / 5, A[2] + r / 8};
        const std::vector<TypedNumber> t = typed({A[0], A[1], A[2], r, P[0], P[1], P[2], u[0], u[1], u[2]});
        const LineAndSphere in{{t[0].x, t[1].x, t[2].x}, t[3].x, {t[4].x, t[5].x, t[6].x}, {t[7].x, t[8].x, t[9].x}, t};
        const LineAndSphereResult res = IntersectLineSphere(in);
        const QStringList memo = XGerKMemoLines(in, res, font);
        const std::vector<std::vector<Number>> g = ColumnsAt(memo, middle(memo, QStringLiteral(" g : x = ")));
        ASSERT_EQ(g.size(), 2u) << memo.join('\n').toStdString();
        const Big resolution = std::max(std::min(InBig(r), Big(res.chord)) * Big("1e-6"), floor);
        for (const QString& name : {QStringLiteral("S1"), QStringLiteral("S2")}) {
          const std::vector<Number> S = point3(memo, name);
          ASSERT_EQ(S.size(), 3u) << memo.join('\n').toStdString();
          near(OffLine(g[0], g[1], S), S, resolution, memo);
        }
      }
      // A typed plane through a sphere about A: the circle's centre on it.
      {
        where = "plane and sphere, offset 1e" + std::to_string(k);
        const Rational n[3] = {decimal(-999, 999), decimal(-999, 999), decimal(1, 999)}, r = decimal(1000, 9000);
        const Rational c = n[0] * A[0] + n[1] * A[1] + n[2] * (A[2] + r / 4);
        const std::vector<TypedNumber> t = typed({n[0], n[1], n[2], c, A[0], A[1], A[2], r});
        const PlaneAndSphere in{{t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x}, t[7].x, t};
        const QStringList memo = XEbKuMemoLines(in, IntersectPlaneSphere(in), font);
        onPlane(EquationAfter(memo, QStringLiteral(" E : ")), point3(memo, QStringLiteral("M")),
                std::max(InBig(r) * Big("1e-6"), floor), memo);
      }
    }
  }
  off.print("space: printed points off the printed planes and lines, in units of the resolution");
  shown.print("space: equations' numbers off the oracle's, in units of half their last digit");
  std::printf("%d points on printed objects and %d equations checked\n", points, equations);
}

// Property: angles between planes, between a line and a plane, between two
// lines and between two vectors from 10^-3 down to 10^-15 radians (typed as
// exact decimals): every shown digit is the exact angle's.
TEST_F(SpaceScaleTest, SmallAnglesShowEveryDigitRight) {
  const FixedWidthMeasurer font(10);
  const Big pi = boost::math::constants::pi<Big>();
  digits::Worst worst;
  for (int e = 3; e <= 15; ++e) {
    const Rational t = Pow10(-e) * 7;
    const QString tt = DecimalText(t);
    const Big angle = atan(InBig(t)) * 180 / pi;  // degrees
    // Planes x = 0 and x + t·y = 0: the angle atan t.
    const std::vector<TypedNumber> planes = {Typed("1"), Typed("0"), Typed("0"), Typed("0"),
                                            Typed("1"), Typed(tt),  Typed("0"), Typed("0")};
    const TwoPlanesResult r = ComputeTwoPlanes({1, 0, 0, 0}, {1, planes[5].x, 0, 0}, 0, planes);
    for (const QString& line : TwoPlanesMemoLines(r, font))
      if (line.contains(QStringLiteral("α = ")))
        digits::ExpectShown(line.section(QStringLiteral(" = "), 1).chopped(1), 8, angle, worst, "planes 1e-" + std::to_string(e));
    // The line (1, t, 0) and the plane y = 0.
    const std::vector<TypedNumber> lp = {Typed("0"), Typed("1"), Typed("0"), Typed("0"), Typed("0"),
                                         Typed("0"), Typed("0"), Typed("1"), Typed(tt),  Typed("0")};
    const LinePlaneResult l = ComputeLinePlane({0, 1, 0, 0}, {0, 0, 0}, {1, lp[8].x, 0}, lp);
    for (const QString& line : LinePlaneMemoLines(l, font))
      if (line.contains(QStringLiteral("α = ")))
        digits::ExpectShown(line.section(QStringLiteral(" = "), 1).chopped(1), 8, angle, worst, "line and plane 1e-" + std::to_string(e));
    // The lines through the origin along (1, 0, 0) and (1, t, 0).
    std::vector<TypedNumber> ll;
    for (const char* x : {"0", "0", "0", "1", "0", "0", "0", "0", "0", "1"}) ll.push_back(Typed(x));
    ll.push_back(Typed(tt));
    ll.push_back(Typed("0"));
    const SpaceLinesResult g = ComputeTwoLines({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, ll[10].x, 0}, ll);
    EXPECT_EQ(g.relation, LinesRelation::Intersecting);
    for (const QString& line : TwoLinesMemoLines(g, font))
      if (line.contains(QStringLiteral("Winkel")))
        digits::ExpectShown(line.section(QStringLiteral(": "), 1).chopped(1), 8, angle, worst, "two lines 1e-" + std::to_string(e));
  }
  worst.print("small angles 1e-3 .. 1e-15 rad");
}

// Property: figures typed with 16 to 18 significant digits one unit of
// their last digit from touching, parallel or meeting, or exactly so: the
// windows' computations give every verdict as the typed values say.
TEST_F(SpaceScaleTest, NearlyDegenerateFiguresAsTyped) {
  std::mt19937_64 rng(5);
  int wrong = 0, cases = 0;
  for (int n = 0; n < 60; ++n) {
    const int digits = 16 + int(n % 3), scale = int(rng() % 9);
    // A centre of `digits` digits about 10^scale, and the unit of its last.
    std::string m;
    for (int i = 0; i < digits; ++i) m += char('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    const Rational unit = Pow10(scale - digits + 1), x = Rational(BigInteger(m)) * unit;
    const int shift = int(n % 5) - 2;  // −2 … 2 units
    // Spheres of radii 1 and 2 about (x, 0, 0) and (x + 3 + shift units, 0, 0).
    const std::vector<TypedNumber> t = {Typed(DecimalText(x)), Typed("0"), Typed("0"),
                                        Typed(DecimalText(x + 3 + shift * unit)), Typed("0"), Typed("0"),
                                        Typed("1"), Typed("2")};
    const TwoSpheres s{{t[0].x, 0, 0}, {t[3].x, 0, 0}, 1, 2, t};
    int verdict = -1;
    try {
      verdict = IntersectSpheres(s).r == 0 ? 0 : 1;
    } catch (const CalcFailure&) {
    }
    ++cases;
    if (verdict != (shift < 0 ? 1 : shift == 0 ? 0 : -1)) ++wrong, ADD_FAILURE() << "spheres " << m << " " << shift;
    // Lines along (1, 0, 0) through (x, 0, 0) and along (1, shift·unit, 0)
    // through (x, 1, 0): parallel only for shift 0.
    std::vector<TypedNumber> l;
    for (const QString& v : {DecimalText(x), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                             QStringLiteral("0"), QStringLiteral("0"), DecimalText(x), QStringLiteral("1"),
                             QStringLiteral("0"), QStringLiteral("1"), DecimalText(shift * unit), QStringLiteral("0")})
      l.push_back(Typed(v));
    const SpaceLinesResult g =
        ComputeTwoLines({l[0].x, 0, 0}, {1, 0, 0}, {l[6].x, 1, 0}, {1, l[10].x, 0}, l);
    ++cases;
    if (g.relation != (shift == 0 ? LinesRelation::Parallel : LinesRelation::Intersecting))
      ++wrong, ADD_FAILURE() << "lines " << m << " " << shift;
  }
  std::printf("nearly degenerate spheres and lines typed with 16-18 digits: %d wrong verdicts of %d\n", wrong, cases);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zw
