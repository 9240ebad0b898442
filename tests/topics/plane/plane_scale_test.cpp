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
#include "topics/plane/BesGer.h"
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

// Property: every line a plane window prints (the tangents of the four
// tasks, polars, the perpendicular through the centre, radical lines, the
// special lines of the triangle) holds every point the same memo prints on
// it, within the figure's resolution, at offsets 1 … 10^9 (typed with three
// decimals); and every digit of the equations is the oracle's (tangents and
// polars, radical lines, the triangle's lines, the angle bisectors among
// them). The oracles: exact rationals, 100 digits for roots.
TEST_F(PlaneScaleTest, PrintedLinesHoldTheirPrintedPoints) {
  std::mt19937_64 rng(17);
  auto decimal = [&rng](int from, int to) { return Rational(int(rng() % unsigned(to - from)) + from, 1000); };
  const FixedWidthMeasurer font(10);
  Worst off, shown;
  int points = 0, equations = 0;
  std::string where;
  // A printed point on a printed line: within twice the figure's resolution
  // or the point's last digit.
  auto on = [&](const Equation& eq, const std::vector<Number>& P, const Big& resolution, const QStringList& memo) {
    ASSERT_EQ(P.size(), 2u) << where << "\n" << memo.join('\n').toStdString();
    ASSERT_FALSE(eq.coef.empty()) << where << "\n" << memo.join('\n').toStdString();
    const Big away = OffEquation(eq, P) / std::max(resolution, InBig(CoarsestUnit(P)));
    off.note(away.convert_to<double>(), where);
    EXPECT_LE(away, 2) << where << "\n" << memo.join('\n').toStdString();
    ++points;
  };
  // A printed equation against the oracle's line n·X = c.
  auto digitsOf = [&](const Equation& eq, const Big& nx, const Big& ny, const Big& c, const QStringList& memo) {
    const Big d = ShownDigitsOff(eq, {nx, ny}, c);
    shown.note(d.convert_to<double>(), where);
    EXPECT_LE(d, 1) << where << "\n" << memo.join('\n').toStdString();
    ++equations;
  };
  auto typed = [](const std::vector<Rational>& values) {
    std::vector<TypedNumber> t;
    for (const Rational& x : values) t.push_back(Typed(DecimalText(x)));
    return t;
  };
  auto sub = [](int j) { return QString(QChar(0x2080 + j)); };
  for (int k = 0; k <= 9; ++k) {
    const Rational o = Pow10(k);
    const Big floor = InBig(o) * Big("1e-17");
    for (int n = 0; n < 6; ++n) {
      const Rational mx = o + decimal(-999, 999), my = o + decimal(-999, 999), r = decimal(500, 9000);
      const Big M[2] = {InBig(mx), InBig(my)};
      // Task 1: the tangent at B.
      {
        where = "tangent at B, offset 1e" + std::to_string(k);
        const Rational bx = mx + decimal(-3000, 3000), by = my + decimal(1, 3000);
        TangInput in;
        in.task = 1, in.typed = typed({mx, my, 1, bx, by, 1, 0, 0, 0});
        in.m = {in.typed[0].x, in.typed[1].x}, in.q = {in.typed[3].x, in.typed[4].x};
        const QStringList memo = SolveTangents(in, font).memo;
        const Equation t = EquationAfter(memo, QStringLiteral("  t: "));
        const Big rr = sqrt(InBig((bx - mx) * (bx - mx) + (by - my) * (by - my)));
        on(t, PointIn(LineWith(memo, QStringLiteral("B("), true), QStringLiteral("B")), std::max(rr * Big("1e-5"), floor), memo);
        digitsOf(t, InBig(bx - mx), InBig(by - my), InBig((bx - mx) * bx + (by - my) * by), memo);
      }
      // Task 2: the tangents from P and the polar.
      {
        where = "tangents from P, offset 1e" + std::to_string(k);
        const Rational px = mx + r + decimal(1, 20000), py = my + decimal(-9000, 9000);
        TangInput in;
        in.task = 2, in.typed = typed({mx, my, r, px, py, 1, 0, 0, 0});
        in.m = {in.typed[0].x, in.typed[1].x}, in.r = in.typed[2].x, in.q = {in.typed[3].x, in.typed[4].x};
        const QStringList memo = SolveTangents(in, font).memo;
        // The touch points M + (r²·d ± r·√(|d|² − r²)·d⊥)/|d|², d = P − M.
        const Big dx = InBig(px - mx), dy = InBig(py - my), d2 = dx * dx + dy * dy, R = InBig(r);
        const Big root = R * sqrt(d2 - R * R);
        const Big touch[2][2] = {{M[0] + (R * R * dx - root * dy) / d2, M[1] + (R * R * dy + root * dx) / d2},
                                 {M[0] + (R * R * dx + root * dy) / d2, M[1] + (R * R * dy - root * dx) / d2}};
        const Big chord = 2 * root / sqrt(d2), resolution = std::max(std::min(R, chord) * Big("1e-5"), floor);
        const Equation polar = EquationAfter(memo, QStringLiteral("  p : "));
        digitsOf(polar, dx, dy, R * R + dx * M[0] + dy * M[1], memo);
        const std::vector<Number> P = PointIn(LineWith(memo, QStringLiteral("P("), true), QStringLiteral("P"));
        for (int j : {1, 2}) {
          const std::vector<Number> B = PointIn(LineWith(memo, QStringLiteral("B") + sub(j) + "(", true), "B" + sub(j));
          const Equation t = EquationAfter(memo, "  t" + sub(j) + ": ");
          on(t, B, resolution, memo);
          on(t, P, resolution, memo);
          on(polar, B, resolution, memo);
          // The oracle's touch point nearer the printed one.
          ASSERT_EQ(B.size(), 2u);
          const Big e0 = abs(InBig(B[0].value) - touch[0][0]) + abs(InBig(B[1].value) - touch[0][1]);
          const Big e1 = abs(InBig(B[0].value) - touch[1][0]) + abs(InBig(B[1].value) - touch[1][1]);
          const Big* b = touch[e0 < e1 ? 0 : 1];
          digitsOf(t, b[0] - M[0], b[1] - M[1], (b[0] - M[0]) * b[0] + (b[1] - M[1]) * b[1], memo);
        }
      }
      // Task 3: the tangents parallel to g and the perpendicular through M.
      {
        where = "tangents parallel to g, offset 1e" + std::to_string(k);
        const Rational a = decimal(-999, 999), b = decimal(1, 999), c = decimal(-9000, 9000);
        TangInput in;
        in.task = 3, in.typed = typed({mx, my, r, 0, 0, 1, a, b, c});
        in.m = {in.typed[0].x, in.typed[1].x}, in.r = in.typed[2].x;
        in.g = {in.typed[6].x, in.typed[7].x, in.typed[8].x};
        const QStringList memo = SolveTangents(in, font).memo;
        const Big resolution = std::max(InBig(r) * Big("1e-5"), floor), A = InBig(a), B = InBig(b), l = sqrt(A * A + B * B);
        const Equation lot = EquationAfter(memo, QStringLiteral("  Lot: "));
        digitsOf(lot, B, -A, B * M[0] - A * M[1], memo);
        on(lot, PointIn(LineWith(memo, QStringLiteral("M("), true), QStringLiteral("M")), resolution, memo);
        for (int j : {1, 2}) {
          const std::vector<Number> T = PointIn(LineWith(memo, QStringLiteral("B") + sub(j) + "(", true), "B" + sub(j));
          const Equation t = EquationAfter(memo, "  t" + sub(j) + ": ");
          on(t, T, resolution, memo);
          on(lot, T, resolution, memo);
          // The touch point M ± r·(a, b)/|(a, b)| on the side of the printed one.
          ASSERT_EQ(T.size(), 2u);
          const Big side = (InBig(T[0].value) - M[0]) * A + (InBig(T[1].value) - M[1]) * B > 0 ? 1 : -1;
          digitsOf(t, A, B, A * M[0] + B * M[1] + side * InBig(r) * l, memo);
        }
      }
      // Task 4: the common tangents of two circles apart.
      {
        where = "common tangents, offset 1e" + std::to_string(k);
        const Rational r2 = decimal(300, 4000), r1 = r2 + decimal(1, 4000);
        const Rational nx = mx + r1 + r2 + decimal(1, 9000), ny = my + decimal(-9000, 9000);
        TangInput in;
        in.task = 4, in.typed = typed({mx, my, r1, nx, ny, r2, 0, 0, 0});
        in.m = {in.typed[0].x, in.typed[1].x}, in.r = in.typed[2].x, in.q = {in.typed[3].x, in.typed[4].x};
        in.r2 = in.typed[5].x;
        const QStringList memo = SolveTangents(in, font).memo;
        std::vector<Number> T[9];
        for (int j = 1; j <= 8; ++j) T[j] = PointIn(LineWith(memo, QStringLiteral("B") + sub(j) + "(", true), "B" + sub(j));
        Big feature = std::min({InBig(r1), InBig(r2), sqrt(InBig((nx - mx) * (nx - mx) + (ny - my) * (ny - my)))});
        for (int j = 1; j <= 7; j += 2) {
          ASSERT_EQ(T[j].size(), 2u) << memo.join('\n').toStdString();
          const Big ex = InBig(T[j][0].value - T[j + 1][0].value), ey = InBig(T[j][1].value - T[j + 1][1].value);
          feature = std::min(feature, sqrt(ex * ex + ey * ey));
        }
        const Big resolution = std::max(feature * Big("1e-5"), floor);
        // t1 through B1 and B3, t2 through B2 and B4, t3 through B5 and B7,
        // t4 through B6 and B8.
        const int pairs[5][2] = {{0, 0}, {1, 3}, {2, 4}, {5, 7}, {6, 8}};
        for (int j = 1; j <= 4; ++j) {
          const Equation t = EquationAfter(memo, "  t" + sub(j) + ": ");
          on(t, T[pairs[j][0]], resolution, memo);
          on(t, T[pairs[j][1]], resolution, memo);
        }
      }
      // Two circles: the radical line.
      {
        where = "radical line, offset 1e" + std::to_string(k);
        const Rational r1 = decimal(500, 9000), r2 = decimal(500, 9000);
        Rational dx = 0;
        do dx = decimal(1, 18000);
        while (!(dx < r1 + r2 && dx > (r1 > r2 ? r1 - r2 : r2 - r1)));
        const Rational dy = decimal(-999, 999);
        const std::vector<TypedNumber> c = typed({mx, my, mx + dx, my + dy, r1, r2});
        const TwoCircles circles{{c[0].x, c[1].x}, {c[2].x, c[3].x}, c[4].x, c[5].x, c};
        const TwoCirclesResult cut = IntersectCircles(circles);
        if (cut.sign > 0) {
          const QStringList memo = XKreisMemoLines(circles, cut, font);
          const QString last = memo.back().trimmed();
          if (!last.startsWith(QStringLiteral("y ="))) {
            const Equation rl = EquationIn(last);
            const Rational c2 = (mx + dx) * (mx + dx) + (my + dy) * (my + dy) - mx * mx - my * my + r1 * r1 - r2 * r2;
            digitsOf(rl, InBig(2 * dx), InBig(2 * dy), InBig(c2), memo);
            // The line has eight digits of the figure: its radii, the
            // distance of the centres and the chord.
            std::vector<Number> S[3];
            for (int j : {1, 2}) S[j] = PointIn(LineWith(memo, QStringLiteral("S") + sub(j) + "(", true), "S" + sub(j));
            ASSERT_EQ(S[1].size(), 2u);
            ASSERT_EQ(S[2].size(), 2u);
            const Big ex = InBig(S[1][0].value - S[2][0].value), ey = InBig(S[1][1].value - S[2][1].value);
            const Big feature = std::min({InBig(r1), InBig(r2), sqrt(InBig(dx * dx + dy * dy)), sqrt(ex * ex + ey * ey)});
            const Big resolution = std::max(feature * Big("1e-7"), floor);
            for (int j : {1, 2}) on(rl, S[j], resolution, memo);
          }
        }
      }
      // The special lines of a triangle.
      {
        where = "special lines, offset 1e" + std::to_string(k);
        const Rational A[2] = {mx, my}, B[2] = {mx + decimal(1000, 9000), my + decimal(-3000, 3000)},
                       C[2] = {mx + decimal(-3000, 9000), my + decimal(1000, 9000)};
        const std::vector<TypedNumber> t = typed({A[0], A[1], B[0], B[1], C[0], C[1]});
        const SpecialLines lines = SolveSpecialLines({t[0].x, t[1].x}, {t[2].x, t[3].x}, {t[4].x, t[5].x}, t);
        const QStringList memo = SpecialLinesMemo(lines, 255, font);
        auto len = [](const Rational* P, const Rational* Q) { return sqrt(InBig((P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]))); };
        const Big side = std::min({len(A, B), len(B, C), len(C, A)});
        const Big resolution = std::max(side * Big("1e-3"), floor);
        auto pt = [&memo](const char* name) {
          const QString n = QString::fromLatin1(name);
          for (const QString& l : memo) {
            const std::vector<Number> P = PointIn(l, n);
            if (!P.empty() && (l.indexOf(n + "(") == 0 || !l[l.indexOf(n + "(") - 1].isLetterOrNumber())) return P;
          }
          return std::vector<Number>{};
        };
        // Each line with its points, and its oracle through two points P, Q
        // (the normal (Q − P)⊥) or with the normal and a point.
        struct Incidence {
          const char* label;
          std::vector<const char*> points;
        };
        const Incidence incidences[] = {
            {"  a :  ", {"B", "C", "Ha"}}, {"  b :  ", {"C", "A", "Hb"}}, {"  c :  ", {"A", "B", "Hc"}},
            {" ma :  ", {"Mu"}},           {" mb :  ", {"Mu"}},           {" mc :  ", {"Mu"}},
            {" sa : ", {"A", "S"}},        {" sb : ", {"B", "S"}},        {" sc : ", {"C", "S"}},
            {" wa : ", {"A", "Mi", "Ma"}}, {" wb : ", {"B", "Mi", "Mb"}}, {" wc : ", {"C", "Mi", "Mc"}},
            {" ha : ", {"A", "Ha", "H"}},  {" hb : ", {"B", "Hb", "H"}},  {" hc : ", {"C", "Hc", "H"}},
        };
        for (const Incidence& i : incidences) {
          const Equation eq = EquationAfter(memo, QString::fromLatin1(i.label));
          for (const char* name : i.points) on(eq, pt(name), resolution, memo);
        }
        // The oracles: the line through P with the normal n.
        auto through = [&](const char* label, const Big& nx, const Big& ny, const Big& px, const Big& py) {
          digitsOf(EquationAfter(memo, QString::fromLatin1(label)), nx, ny, nx * px + ny * py, memo);
        };
        const Big a[2] = {InBig(A[0]), InBig(A[1])}, b[2] = {InBig(B[0]), InBig(B[1])}, c[2] = {InBig(C[0]), InBig(C[1])};
        const Big* V[3] = {a, b, c};
        const char* sides[3] = {"  a :  ", "  b :  ", "  c :  "};
        const char* bisectors[3] = {" ma :  ", " mb :  ", " mc :  "};
        const char* medians[3] = {" sa : ", " sb : ", " sc : "};
        const char* angles[3] = {" wa : ", " wb : ", " wc : "};
        const char* altitudes[3] = {" ha : ", " hb : ", " hc : "};
        for (int v = 0; v < 3; ++v) {
          const Big* P = V[v];
          const Big* Q = V[(v + 1) % 3];
          const Big* R = V[(v + 2) % 3];
          // The side opposite P, its perpendicular bisector, the median and
          // the altitude from P, the angle bisector at P.
          through(sides[v], R[1] - Q[1], Q[0] - R[0], Q[0], Q[1]);
          through(bisectors[v], R[0] - Q[0], R[1] - Q[1], (Q[0] + R[0]) / 2, (Q[1] + R[1]) / 2);
          through(medians[v], (Q[1] + R[1]) / 2 - P[1], P[0] - (Q[0] + R[0]) / 2, P[0], P[1]);
          through(altitudes[v], R[0] - Q[0], R[1] - Q[1], P[0], P[1]);
          const Big pq = sqrt((Q[0] - P[0]) * (Q[0] - P[0]) + (Q[1] - P[1]) * (Q[1] - P[1]));
          const Big pr = sqrt((R[0] - P[0]) * (R[0] - P[0]) + (R[1] - P[1]) * (R[1] - P[1]));
          const Big dx = pr * (Q[0] - P[0]) + pq * (R[0] - P[0]), dy = pr * (Q[1] - P[1]) + pq * (R[1] - P[1]);
          through(angles[v], -dy, dx, P[0], P[1]);
        }
      }
    }
  }
  off.print("plane lines: printed points off the printed lines, in units of the resolution");
  shown.print("plane lines: equations' numbers off the oracle's, in units of half their last digit");
  std::printf("%d points on %d equations checked\n", points, equations);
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
