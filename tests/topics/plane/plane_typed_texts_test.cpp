// What the plane memos print of the numbers typed and of exact lengths: a
// typed number repeats as typed (every digit, or its fraction) in every
// window that repeats its given values, and a distance from the origin
// shows its square with every digit and its root with the digits the typed
// places need. The oracles are exact rationals computed here.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <random>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "tests/topics/PrintedGeometry.h"
#include "topics/plane/BesGer.h"
#include "topics/plane/Drei1.h"
#include "topics/plane/Drei3.h"
#include "topics/plane/Kreis.h"
#include "topics/plane/Poly1.h"
#include "topics/plane/Tang.h"
#include "topics/plane/XGer2d.h"
#include "topics/plane/XGerKr.h"
#include "topics/plane/XKreis.h"

namespace zw {
namespace {

using namespace printed;

using PlaneTypedTexts = PrintedTextsTest;

// Each window's given numbers, typed with more digits than a float holds
// or as fractions: the memo repeats them as typed.
TEST_F(PlaneTypedTexts, GivenNumbersRepeatAsTyped) {
  const char* far = "1000000000000,000001";
  const std::vector<MemoShows> cases = {
      {"two lines",
       [&] {
         TwoLines in;
         in.typed = TypedNumbers({far, "1", "1/7", "1", "-1", "0"});
         in.a1 = in.typed[0].x, in.b1 = in.typed[1].x, in.c1 = in.typed[2].x;
         in.a2 = in.typed[3].x, in.b2 = in.typed[4].x, in.c2 = in.typed[5].x;
         return XGer2dMemoLines(in, IntersectTwoLines(in));
       },
       {"g : 1000000000000,000001·x + y = 1/7", "h : x - y = 0"}},
      {"circle and line",
       [&] {
         CircleAndLine in;
         in.typed = TypedNumbers({"1", "0", far, far, "1/3", "2"});
         in.a = in.typed[0].x, in.b = in.typed[1].x, in.c = in.typed[2].x;
         in.m = {in.typed[3].x, in.typed[4].x}, in.r = in.typed[5].x;
         return XGerKrMemoLines(in, IntersectCircleLine(in), font);
       },
       {"M(1000000000000,000001|1/3)   r = 2", "g : x = 1000000000000,000001"}},
      {"two circles",
       [&] {
         TwoCircles k;
         k.typed = TypedNumbers({far, "0", far, "1/2", "1/3", "1/4"});
         k.m1 = {k.typed[0].x, k.typed[1].x}, k.m2 = {k.typed[2].x, k.typed[3].x};
         k.r1 = k.typed[4].x, k.r2 = k.typed[5].x;
         return XKreisMemoLines(k, IntersectCircles(k), font);
       },
       {"M₁(1000000000000,000001|0)   r₁ = 1/3", "M₂(1000000000000,000001|0,5)   r₂ = 0,25"}},
      {"tangents from a point",
       [&] {
         TangInput in;
         in.task = 2;
         in.typed = TypedNumbers({far, "0", "1/3", far, "1", "1", "1", "1", "1"});
         in.m = {in.typed[0].x, in.typed[1].x}, in.r = in.typed[2].x, in.q = {in.typed[3].x, in.typed[4].x};
         return SolveTangents(in, font).memo;
       },
       {"M(1000000000000,000001 | 0) ,   r =1/3 ,    P(1000000000000,000001 | 1)"}},
      {"tangents parallel to a line",
       [&] {
         TangInput in;
         in.task = 3;
         in.typed = TypedNumbers({"0", "0", "1/3", "0", "0", "1", "1", "1", far});
         in.r = in.typed[2].x, in.g = {in.typed[6].x, in.typed[7].x, in.typed[8].x};
         return SolveTangents(in, font).memo;
       },
       {"r =1/3 ,      g : x + y = 1000000000000,000001"}},
      {"common tangents",
       [&] {
         TangInput in;
         in.task = 4;
         in.typed = TypedNumbers({"0", "0", "1/3", "5", "0", far, "1", "1", "1"});
         in.m = {in.typed[0].x, in.typed[1].x}, in.r = in.typed[2].x;
         in.q = {in.typed[3].x, in.typed[4].x}, in.r2 = in.typed[5].x;
         return SolveTangents(in, font).memo;
       },
       // The larger circle first, its numbers with it.
       {"k₁ : M(5|0) ,   r =1000000000000,000001", "k₂ : M(0|0) ,   r =1/3"}},
      {"special lines of a triangle",
       [&] {
         const auto t = TypedNumbers({far, "0", "0", "1/3", "0", "0"});
         return SpecialLinesMemo(SolveSpecialLines({t[0].x, t[1].x}, {t[2].x, t[3].x}, {t[4].x, t[5].x}, t), 0, font);
       },
       {"A(1000000000000,000001|0)   B(0|1/3)"}},
      {"triangle from three points",
       [&] {
         const auto t = TypedNumbers({far, "0", "0", "1/3", "0", "0"});
         return Drei3MemoLines(SolveDrei3({t[0].x, t[1].x}, {t[2].x, t[3].x}, {t[4].x, t[5].x}, t), font);
       },
       {"A(1000000000000,000001|0)", "B(0|1/3)"}},
      {"right triangle",
       [&] {
         std::vector<TypedNumber> typed(RtCount);
         typed[RtA] = Typed(QStringLiteral("3,00000000000000000001"));
         typed[RtB] = Typed(QStringLiteral("4"));
         return Drei1MemoLines(SolveRightTriangle(RtA, typed[RtA].x, RtB, typed[RtB].x), RtA, RtB, font, typed);
       },
       {"3,00000000000000000001"}},
      {"circle parts",
       [&] {
         std::vector<TypedNumber> typed(11);
         typed[1] = Typed(QStringLiteral("2,00000000000000000001"));
         typed[2] = Typed(QStringLiteral("1/3"));
         CircleParts p;
         p.r = typed[1].x, p.alpha = typed[2].x;
         return KreisMemoLines(KR | KAlpha, SolveCircleParts(KR | KAlpha, p), font, typed);
       },
       {"= 2,00000000000000000001", "= 1/3°"}},
      {"regular polygon",
       [&] {
         std::vector<TypedNumber> typed(PolygonQuantityCount);
         typed[0] = Typed(QStringLiteral("1/3"));
         return Poly1MemoLines(SolveRegularPolygon(4, PolygonQuantity::Side, typed[0].x), PolygonQuantity::Side, font,
                               typed);
       },
       {"= 1/3"}},
  };
  for (const MemoShows& c : cases) EXPECT_EQ(MissingFrom(c.memo(), c.shown), "") << c.window;
}

// The distances of two lines from the origin, c² / (a² + b²) exactly:
// lines typed to 0 to 3 places at offsets 1 … 10^14. The square shows
// every digit where the root form is written, and the root reaches the
// place the constant was typed to (over |n|: where the line lies).
TEST_F(PlaneTypedTexts, DistancesFromTheOriginFromTheExactSquares) {
  std::mt19937_64 rng(31);
  auto decimal = [&rng](const Rational& offset) {
    const int places = int(rng() % 4);
    return offset + Rational(int(rng() % 2000001) - 1000000) / Pow10(places);
  };
  for (int k = 0; k <= 14; ++k) {
    for (int n = 0; n < 4; ++n) {
      Rational a[2] = {int(rng() % 19) - 9, int(rng() % 19) - 9}, c[2] = {decimal(Pow10(k)), decimal(Pow10(k))};
      for (Rational* x : {&a[0], &a[1]})
        if (*x == 0) *x = 1;
      TwoLines in;
      for (const Rational* x : {&a[0], &a[1], &c[0], &a[1], &a[0], &c[1]}) in.typed.push_back(Typed(DecimalText(*x)));
      in.a1 = in.typed[0].x, in.b1 = in.typed[1].x, in.c1 = in.typed[2].x;
      in.a2 = in.typed[3].x, in.b2 = in.typed[4].x, in.c2 = in.typed[5].x;
      const QStringList memo = XGer2dMemoLines(in, IntersectTwoLines(in));
      for (int j = 0; j < 2; ++j) {
        const Rational nn = a[0] * a[0] + a[1] * a[1], q = c[j] * c[j] / nn;
        const QString text = TextAfter(memo, j == 0 ? QStringLiteral("d(O,g) = ") : QStringLiteral("d(O,h) = "));
        const std::string where = text.toStdString() + " for c = " + DecimalText(c[j]).toStdString();
        QString value = text;
        if (text.startsWith(QChar(0x221A))) {
          const qsizetype is = text.indexOf(QStringLiteral(" = "));
          EXPECT_EQ(NumberOf(text.mid(1, is - 1)).value, q) << where;
          value = text.mid(is + 3);
        }
        // At the place c was typed to, over |n|.
        EXPECT_EQ(RootOff(value, q, PlaceAlong(NumberOf(DecimalText(c[j])).unit, nn)), "") << where;
      }
    }
  }
  // The tangent at a point of a circle: its radius |MB| from the exact
  // square, with the figure's digits.
  TangInput in;
  in.task = 1;
  in.typed = TypedNumbers({"0", "0", "1", "1000000000001", "1", "1", "1", "1", "1"});
  in.m = {0, 0}, in.q = {in.typed[3].x, in.typed[4].x};
  const QString r = TextAfter(SolveTangents(in, font).memo, QStringLiteral("r ="));
  const Number shown = NumberOf(r.left(r.indexOf(QStringLiteral(" ,"))));
  const Rational q(BigInteger("1000000000002000000000002")), lo = shown.value - shown.unit / 2,
      hi = shown.value + shown.unit / 2;
  EXPECT_TRUE(lo * lo <= q && q <= hi * hi) << r.toStdString();
}

}  // namespace
}  // namespace zw
