// The plane geometry at every distance from the origin and next to every
// degenerate case: the windows' examples (tangents and polars 7·10^9 from
// the origin, circles touching there, a lone intersection point, a sliver
// and a nearly straight angle typed with 16 to 18 digits), printed points on
// the printed lines at offsets 1 … 10^9, and verdicts from typed values of
// 16 to 18 digits. The oracles are exact rationals (100 digits for roots)
// written here.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "shell/kit/Grids.h"
#include "tests/topics/PrintedGeometry.h"
#include "tests/topics/GeometryWindowTest.h"
#include "topics/plane/Drei2Window.h"
#include "topics/plane/Drei3Window.h"
#include "topics/plane/Tang.h"
#include "topics/plane/TangWindow.h"
#include "topics/plane/XGer2d.h"
#include "topics/plane/XGer2dWindow.h"
#include "topics/plane/XGerKr.h"
#include "topics/plane/XKreis.h"
#include "topics/plane/XKreisWindow.h"

namespace zw {
namespace {

using namespace printed;

class PlaneScaleTest : public GeometryWindowTest {
protected:
  template <class W>
  static std::unique_ptr<W> open() {
    return openTopic<W>();
  }
  template <class W>
  QStringList computeGrid(W& w, const std::vector<std::pair<const char*, const char*>>& rows) {
    for (int r = 1; r <= int(rows.size()); ++r) {
      w.grid()->setCells(1, r, QString::fromUtf8(rows[std::size_t(r - 1)].first));
      w.grid()->setCells(2, r, QString::fromUtf8(rows[std::size_t(r - 1)].second));
    }
    errors_.clear();
    w.okButton(0)->click();
    return w.memoLines();
  }
};

// The examples, through the windows.
TEST_F(PlaneScaleTest, ExamplesThroughTheWindows) {
  {
    // The tangent at B = M + (3, 4) about M = (10^9, 10^9): its constant is
    // 7000000025 (it read 7E9).
    auto w = open<TFTang>();
    w->setTask(1);
    const QStringList memo = compute(*w, {{"x1", "1E9"}, {"y1", "1E9"}, {"x2", "1000000003"}, {"y2", "1000000004"}});
    EXPECT_TRUE(has(memo, "  t: 3·x + 4·y = 7000000025")) << memo.join('\n').toStdString();
  }
  {
    // The polar of P = M + (6, 8) and the tangents from it, radius 5.
    auto w = open<TFTang>();
    w->setTask(2);
    const QStringList memo =
        compute(*w, {{"x1", "1E9"}, {"y1", "1E9"}, {"r1", "5"}, {"x2", "1000000006"}, {"y2", "1000000008"}});
    // 6·x + 8·y = 14000000025 (whole numbers in their normal form).
    EXPECT_TRUE(has(memo, "  p : 6·x + 8·y = 14000000025")) << memo.join('\n').toStdString();
    // Each touch point lies on its tangent within the figure's resolution
    // (the radius 5 to six digits).
    for (int j : {1, 2}) {
      std::vector<Number> B;
      Equation t;
      for (const QString& line : memo) {
        if (line.contains(QStringLiteral("B") + QString(QChar(0x2080 + j)) + "(")) B = PointIn(line, QStringLiteral("B") + QString(QChar(0x2080 + j)));
        if (line.startsWith(QStringLiteral("  t") + QString(QChar(0x2080 + j)) + ": ")) t = EquationIn(line.mid(6));
      }
      ASSERT_EQ(B.size(), 2u) << memo.join('\n').toStdString();
      EXPECT_LE(OffEquation(t, B), Big("5e-5")) << memo.join('\n').toStdString();
    }
  }
  {
    // Circles touching at 10^9 + 2: the point of contact and the tangent.
    auto w = open<TFXKreis>();
    const QStringList memo = compute(
        *w, {{"x1", "1E9"}, {"y1", "1E9"}, {"r1", "2"}, {"x2", "1000000005"}, {"y2", "1E9"}, {"r2", "3"}});
    EXPECT_TRUE(has(memo, "  B(1000000002|1000000000)")) << memo.join('\n').toStdString();
    EXPECT_TRUE(has(memo, "  x = 1000000002")) << memo.join('\n').toStdString();
  }
  {
    // Two lines meeting 10^9 from the origin: the point to the places typed.
    auto w = open<TFXGer2d>();
    const QStringList memo = compute(
        *w, {{"a1", "1"}, {"b1", "1"}, {"c1", "2000000001"}, {"a2", "1"}, {"b2", "-1"}, {"c2", "0,5"}});
    EXPECT_TRUE(has(memo, "S(1000000000,75|1000000000,25)")) << memo.join('\n').toStdString();
  }
  {
    // A sliver typed with 18 digits 10^9 from the origin: its area 10^-8
    // exactly (the floats' coordinates gave it two to three digits wrong).
    auto w = open<TFDrei3>();
    const QStringList memo = computeGrid(
        *w, {{"1000000000", "1000000000"}, {"1000000002", "1000000000"}, {"1000000001", "1000000000,00000001"}});
    EXPECT_TRUE(has(memo, "A = 1E-8")) << memo.join('\n').toStdString();
    // Exactly on the line it is none.
    auto flat = open<TFDrei3>();
    computeGrid(*flat, {{"1000000000", "1000000000"}, {"1000000002", "1000000000"}, {"1000000001", "1000000000,0"}});
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(8)});
  }
  {
    // An angle 10^-13 degrees short of a half turn typed with 16 digits:
    // the triangle of sides 1, 1 exists and its circumradius is exact to
    // the digits shown.
    auto w = open<TFDrei2>();
    const QStringList memo = compute(*w, {{"a", "1"}, {"b", "1"}, {"gamma", "179,9999999999999"}});
    EXPECT_TRUE(has(memo, "ru = 572957795130823,2")) << memo.join('\n').toStdString();
  }
}

// Property: tangents from a point, two circles and a circle with a line at
// offsets 1 … 10^9, typed with three decimals: every printed point lies on
// the printed lines it belongs to (tangent, polar, radical line, typed
// line) within the figure's resolution.
TEST_F(PlaneScaleTest, PrintedPointsLieOnPrintedLines) {
  std::mt19937_64 rng(3);
  auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst tangents, radical, typedLine;
  auto line = [](const QStringList& memo, const QString& start) {
    for (const QString& l : memo)
      if (l.startsWith(start)) return l;
    return QString();
  };
  for (int k = 0; k <= 9; ++k) {
    const Rational offset = Pow10(k);
    for (int n = 0; n < 8; ++n) {
      const std::string where = "offset 1e" + std::to_string(k);
      // Tangents from P outside the circle about M.
      const Rational r = decimal(500, 9000), mx = offset + decimal(-999, 999), my = offset;
      const Rational px = mx + r + decimal(1, 20000), py = my + decimal(-9000, 9000);
      std::vector<TypedNumber> t;
      for (const Rational& x : std::vector<Rational>{mx, my, r, px, py, Rational(0), Rational(0), Rational(0), Rational(0)})
        t.push_back(Typed(DecimalText(x)));
      TangInput in;
      in.task = 2, in.m = {t[0].x, t[1].x}, in.r = t[2].x, in.q = {t[3].x, t[4].x}, in.typed = t;
      const TangResult res = SolveTangents(in, font);
      const Equation polar = EquationIn(line(res.memo, QStringLiteral("  p : ")).mid(6));
      // The resolution: the radius and the chord of the touch points, six digits.
      const Big d2 = InBig((px - mx) * (px - mx) + (py - my) * (py - my));
      const Big chord = 2 * InBig(r) * sqrt(d2 - InBig(r * r)) / sqrt(d2);
      const Big resolution = std::max(std::min(InBig(r), chord) * Big("1e-5"), InBig(offset) * Big("1e-17"));
      for (int j : {1, 2}) {
        const QString sub(QChar(0x2080 + j));
        const std::vector<Number> B = PointIn(line(res.memo, QStringLiteral("  k ") + QChar(0x2229) + " t" + sub), "B" + sub);
        const Equation tj = EquationIn(line(res.memo, "  t" + sub + ": ").mid(6));
        ASSERT_EQ(B.size(), 2u) << res.memo.join('\n').toStdString();
        const Big away = std::max(OffEquation(tj, B), OffEquation(polar, B)) / resolution;
        tangents.note(away.convert_to<double>(), where);
        EXPECT_LE(away, 2) << where << "\n" << res.memo.join('\n').toStdString();
      }
      // Two circles cutting: S₁, S₂ on the radical line.
      const Rational r1 = decimal(500, 9000), r2 = decimal(500, 9000);
      Rational dx = 0;
      do dx = decimal(1, 18000);
      while (!(dx < r1 + r2 && dx > (r1 > r2 ? r1 - r2 : r2 - r1)));
      std::vector<TypedNumber> c;
      for (const Rational& x : std::vector<Rational>{mx, my, mx + dx, my, r1, r2}) c.push_back(Typed(DecimalText(x)));
      const TwoCircles k2{{c[0].x, c[1].x}, {c[2].x, c[3].x}, c[4].x, c[5].x, c};
      const TwoCirclesResult cut = IntersectCircles(k2);
      const QStringList memo = XKreisMemoLines(k2, cut, font);
      const QString chordLine = memo.back().trimmed();
      if (!chordLine.startsWith(QStringLiteral("y ="))) {
        const Equation rl = EquationIn(chordLine);
        // The radical line is printed with eight digits of the figure.
        const Big res2 = std::max(InBig(std::min({r1, r2, dx})) * Big("1e-7"), InBig(offset) * Big("1e-17"));
        for (int j : {1, 2}) {
          const QString name = "S" + QString(QChar(0x2080 + j));
          const std::vector<Number> S = PointIn(line(memo, "  " + name), name);
          ASSERT_EQ(S.size(), 2u);
          // The half chord along the line, over the radical line's digits.
          const Big away = OffEquation(rl, S) / std::max(res2, InBig(CoarsestUnit(S)));
          radical.note(away.convert_to<double>(), where);
          EXPECT_LE(away, 2) << where << "\n" << memo.join('\n').toStdString();
        }
      }
      // A line a·x + b·y = c through the circle about M: its points on it.
      const Rational a = decimal(-999, 999), b = decimal(1, 999), cc = a * mx + b * (my + r / 2);
      std::vector<TypedNumber> g;
      for (const Rational& x : std::vector<Rational>{a, b, cc, mx, my, r}) g.push_back(Typed(DecimalText(x)));
      const CircleAndLine cl{g[0].x, g[1].x, g[2].x, {g[3].x, g[4].x}, g[5].x, g};
      const QStringList lm = XGerKrMemoLines(cl, IntersectCircleLine(cl), font);
      Equation typed;
      typed.coef = {{QLatin1Char('x'), {a, 0}}, {QLatin1Char('y'), {b, 0}}};
      typed.constant = {cc, 0};
      const Big res3 = std::max(InBig(r) * Big("1e-10"), InBig(offset) * Big("1e-17"));
      for (const char* name : {"S1", "S2"}) {
        const std::vector<Number> S = PointIn(line(lm, QStringLiteral("  ") + name), QString::fromLatin1(name));
        ASSERT_EQ(S.size(), 2u) << lm.join('\n').toStdString();
        const Big away = OffEquation(typed, S) / std::max(res3, InBig(CoarsestUnit(S)));
        typedLine.note(away.convert_to<double>(), where);
        EXPECT_LE(away, 2) << where;
      }
    }
  }
  tangents.print("tangents: touch points off tangent and polar, in units of the resolution");
  radical.print("two circles: S off the radical line, in units of the resolution");
  typedLine.print("circle and line: S off the typed line, in units of the resolution");
}

// Property: circles, tangents and triangles typed with 16 to 18 digits one
// unit of their last digit from touching or flat, or exactly so: every
// verdict as the typed values say.
TEST_F(PlaneScaleTest, NearlyDegenerateFiguresAsTyped) {
  std::mt19937_64 rng(9);
  int wrong = 0, cases = 0;
  const FixedWidthMeasurer font(10);
  for (int n = 0; n < 60; ++n) {
    const int digits = 16 + n % 3, scale = int(rng() % 9);
    std::string m;
    for (int i = 0; i < digits; ++i) m += char('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    const Rational unit = Pow10(scale - digits + 1), x = Rational(BigInteger(m)) * unit;
    const int shift = n % 5 - 2;
    // Circles of radii 1 and 2 about (x, 0) and (x + 3 + shift units, 0).
    std::vector<TypedNumber> c;
    for (const QString& v : {DecimalText(x), QStringLiteral("0"), DecimalText(x + 3 + shift * unit), QStringLiteral("0"),
                             QStringLiteral("1"), QStringLiteral("2")})
      c.push_back(Typed(v));
    const TwoCircles k{{c[0].x, 0}, {c[2].x, 0}, 1, 2, c};
    ++cases;
    if (IntersectCircles(k).sign != (shift < 0 ? 1 : shift == 0 ? 0 : -1)) ++wrong, ADD_FAILURE() << "circles " << m << " " << shift;
    // The line y = 1 + shift units and the unit circle about (x, 0).
    std::vector<TypedNumber> g;
    for (const QString& v : {QStringLiteral("0"), QStringLiteral("1"), DecimalText(1 + shift * unit), DecimalText(x),
                             QStringLiteral("0"), QStringLiteral("1")})
      g.push_back(Typed(v));
    const CircleAndLine cl{0, 1, g[2].x, {g[3].x, 0}, 1, g};
    ++cases;
    if (IntersectCircleLine(cl).sign != (shift < 0 ? 1 : shift == 0 ? 0 : -1)) ++wrong, ADD_FAILURE() << "line " << m;
    // The triangle (x, 0), (x + 2, 0), (x + 1, shift units).
    std::vector<TypedNumber> p;
    for (const QString& v : {DecimalText(x), QStringLiteral("0"), DecimalText(x + 2), QStringLiteral("0"), DecimalText(x + 1),
                             DecimalText(shift * unit)})
      p.push_back(Typed(v));
    int failure = 0;
    try {
      SolveTriangleAt({p[0].x, 0}, {p[2].x, 0}, {p[4].x, p[5].x}, 8, p);
    } catch (const CalcFailure& e) {
      failure = e.message();
    }
    ++cases;
    if ((failure == 8) != (shift == 0)) ++wrong, ADD_FAILURE() << "triangle " << m << " " << shift;
  }
  std::printf("nearly degenerate circles, lines and triangles typed with 16-18 digits: %d wrong verdicts of %d\n", wrong,
              cases);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zw
