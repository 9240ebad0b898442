// Circle and circle parts print only digits their bounds prove: for every
// pair of given quantities, sectors from a hair's breadth to nearly the full
// turn, each printed quantity is the true value for the numbers typed,
// rounded at its last shown digit, with eight digits. The oracle: the sector
// (r, x) that the typed pair defines, found by Newton's method on the
// defining formulas in 300-digit floats, written here.
#include <gtest/gtest.h>

#include "tests/topics/PrintedOracle.h"
#include "shell/texts/Texts.h"
#include "topics/plane/Kreis.h"

namespace zw {
namespace {

using namespace printed;

class KreisBoundedTest : public PrintedTextsTest {};

struct CircleTruth {
  Huge r, x;  // radius, central angle in radians
};

// Quantity `bit` of the sector, from the definitions: α = x·180/π, b = r·x,
// s = 2r·sin(x/2), A1 = r²·x/2, d = r·|cos(x/2)|, h = r − r·cos(x/2).
Huge CircleQuantity(int bit, const CircleTruth& t) {
  switch (bit) {
    case KR: return t.r;
    case KAlpha: return t.x * 180 / Pi300();
    case KB: return t.r * t.x;
    case KS: return 2 * t.r * sin(t.x / 2);
    case KA1: return t.r * t.r * t.x / 2;
    case KD: return t.r * abs(cos(t.x / 2));
    default: return 2 * t.r * sin(t.x / 4) * sin(t.x / 4);
  }
}

// The sector whose quantities `bits` are v1 and v2: Newton's method from a
// nearby start, with the Jacobian from central differences far below the
// digits that count.
CircleTruth CircleFromPair(int bit1, const Huge& v1, int bit2, const Huge& v2, CircleTruth t) {
  for (int step = 0; step < 8; ++step) {
    const Huge f1 = CircleQuantity(bit1, t) - v1, f2 = CircleQuantity(bit2, t) - v2;
    const Huge hr = t.r * Huge("1e-120"), hx = t.x * Huge("1e-120");
    const auto partial = [&](int bit, bool inR) {
      CircleTruth up = t, down = t;
      (inR ? up.r : up.x) += inR ? hr : hx;
      (inR ? down.r : down.x) -= inR ? hr : hx;
      return (CircleQuantity(bit, up) - CircleQuantity(bit, down)) / (2 * (inR ? hr : hx));
    };
    const Huge a = partial(bit1, true), b = partial(bit1, false), c = partial(bit2, true), d = partial(bit2, false);
    const Huge det = a * d - b * c;
    t.r -= (d * f1 - b * f2) / det;
    t.x -= (a * f2 - c * f1) / det;
  }
  return t;
}

// A number of 26 significant digits near v, as a field reads it.
TypedNumber TypedNear(const Huge& v) {
  const std::string s = v.str(25, std::ios_base::scientific);
  const std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  mantissa.erase(mantissa.find('.'), 1);
  const int exponent = std::stoi(s.substr(e + 1)) - 25;
  const Rational q = Rational(BigInteger(mantissa)) * Pow10(exponent);
  return Typed(DecimalText(q));
}

// The memo's item of each quantity (1 r, 2 α, 3 b, 4 s, 5 A1, 9 d, 10 h).
int CircleItem(int bit) {
  switch (bit) {
    case KR: return 1;
    case KAlpha: return 2;
    case KB: return 3;
    case KS: return 4;
    case KA1: return 5;
    case KD: return 9;
    default: return 10;
  }
}

BoundedReal* CirclePart(BoundedCircleParts& p, int bit) {
  switch (bit) {
    case KR: return &p.r;
    case KAlpha: return &p.alpha;
    case KB: return &p.b;
    case KS: return &p.s;
    case KA1: return &p.A1;
    case KD: return &p.d;
    default: return &p.h;
  }
}

TEST_F(KreisBoundedTest, EveryPairPrintsTheTrueValuesRounded) {
  const int bits[7] = {KR, KAlpha, KB, KS, KA1, KD, KH};
  struct Sector {
    const char* r;
    const char* alpha;
  };
  // A hair's breadth, ordinary ones, nearly half and nearly the full circle,
  // small and large radii.
  const Sector sectors[] = {{"2,5", "37"},        {"0,000001", "120"}, {"10000000", "179,99"},
                            {"3", "0,0001"},      {"7", "300"},        {"1,25", "359,9"},
                            {"0,5", "200"}};
  Worst worst;
  int checked = 0;
  for (const Sector& sec : sectors) {
    const CircleTruth start{H(*Typed(QString::fromUtf8(sec.r)).exact),
                            H(*Typed(QString::fromUtf8(sec.alpha)).exact) * Pi300() / 180};
    const Huge alpha = H(*Typed(QString::fromUtf8(sec.alpha)).exact);
    for (int i = 0; i < 7; ++i)
      for (int j = i + 1; j < 7; ++j) {
        const int b1 = bits[i], b2 = bits[j], mask = b1 | b2;
        // The pairs that take one of two sectors: (s, A1) the one below
        // 133,5°, (A1, h) below 319,3°, (b, h) up to 180° or beyond 267,1°;
        // the distance d and the pair (r, s) the arc up to 180° (of α with d
        // beyond it there is none).
        if (mask == (KS | KA1) && alpha > 133) continue;
        if (mask == (KA1 | KH) && alpha > 319) continue;
        if (mask == (KB | KH) && alpha > 180 && alpha < 268) continue;
        if (alpha > 180 && ((mask & KD) || mask == (KR | KS))) continue;
        const TypedNumber t1 = TypedNear(CircleQuantity(b1, start)), t2 = TypedNear(CircleQuantity(b2, start));
        const CircleTruth truth = CircleFromPair(b1, H(*t1.exact), b2, H(*t2.exact), start);
        BoundedCircleParts given;
        *CirclePart(given, b1) = BoundedReal::Of(t1);
        *CirclePart(given, b2) = BoundedReal::Of(t2);
        const std::string where = std::string(sec.r) + " " + sec.alpha + " mask " + std::to_string(mask);
        BoundedCircleParts out;
        try {
          out = SolveCirclePartsBounded(mask, given);
        } catch (const CalcFailure& e) {
          ADD_FAILURE() << where << ": message " << e.message();
          continue;
        }
        std::vector<TypedNumber> typed(11);
        typed[std::size_t(CircleItem(b1))] = t1;
        typed[std::size_t(CircleItem(b2))] = t2;
        const QStringList memo = KreisMemoLines(mask, out, font, typed);
        const QString results = Joined(memo).section(QStringLiteral("Ergebnisse"), 1);
        for (int bit : bits) {
          if (mask & bit) continue;
          const QString label = GetText(IKreis, CircleItem(bit) + 1);
          const QString text = NumberAfter(results, label + (bit == KAlpha ? QStringLiteral(" α = ") : QStringLiteral(" = ")));
          ASSERT_FALSE(text.isEmpty()) << where << " " << label.toStdString() << "\n" << Joined(memo).toStdString();
          ExpectTrue(text, CircleQuantity(bit, truth), 8, worst, where + " " + label.toStdString());
          ++checked;
        }
        const Huge a2 = truth.r * truth.r / 2 * (truth.x - sin(truth.x)), pi = Pi300();
        ExpectTrue(NumberAfter(results, GetText(IKreis, 7) + QStringLiteral(" = ")), a2, 8, worst, where + " A2");
        ExpectTrue(NumberAfter(results, GetText(IKreis, 8) + QStringLiteral(" = ")), pi * truth.r * truth.r, 8, worst,
                   where + " area");
        ExpectTrue(NumberAfter(results, GetText(IKreis, 9) + QStringLiteral(" = ")), 2 * pi * truth.r, 8, worst,
                   where + " circumference");
      }
  }
  EXPECT_GT(checked, 400);
  worst.print("circle parts: printed quantities off the true ones, in units of their last digit");
}

// Where a quantity is rational for the numbers typed it is printed exactly:
// the chord of 60° is the radius, half the circle has d = 0 and h = r, the
// full turn a chord of 0 (not the rounding dust of sin 2π).
TEST_F(KreisBoundedTest, RationalQuantitiesArePrintedExactly) {
  struct Case {
    const char* r;
    const char* alpha;
    const char* expected[3];
  } cases[] = {
      {"2", "60", {"Sehne s = 2\n", "Abstand d = 1,7320508\n", "Pfeilhöhe h = 0,26794919\n"}},
      {"1", "180", {"Sehne s = 2\n", "Abstand d = 0\n", "Pfeilhöhe h = 1\n"}},
      {"1", "360", {"Sehne s = 0\n", "Abstand d = 1\n", "Pfeilhöhe h = 2\n"}},
  };
  for (const Case& c : cases) {
    BoundedCircleParts given;
    given.r = BoundedReal::Of(Typed(QString::fromUtf8(c.r)));
    given.alpha = BoundedReal::Of(Typed(QString::fromUtf8(c.alpha)));
    const QString memo = Joined(KreisMemoLines(KR | KAlpha, SolveCirclePartsBounded(KR | KAlpha, given), font, {}));
    for (const char* e : c.expected) EXPECT_TRUE(memo.contains(QString::fromUtf8(e))) << c.alpha << "\n" << memo.toStdString();
  }
}

// The inverse functions enclose their root on the monotone branch; a value
// outside g's range there has no root.
TEST_F(KreisBoundedTest, InverseFunctionsEncloseTheirRoot) {
  const BoundedReal t = SolveSinOverT(BoundedReal(Rational(1, 2)));
  // sin t / t = 1/2 at t = 1,895494267033981…
  EXPECT_EQ(QString::fromStdU16String(FormatReal(15, t)), QStringLiteral("1,89549426703398"));
  for (int v : {2, -1}) EXPECT_THROW(SolveSinOverT(BoundedReal(v)), CalcFailure) << v;
  // b/h just below π: an arc just short of the full circle, not one just
  // over the half.
  const BoundedReal x = ComputeBounded([] { return ArcHeightAngle(BoundedReal(Rational(314159, 100000)), BoundedReal(1)); });
  EXPECT_GT(x.nearest(), 6.2L);
  EXPECT_LT(x.nearest(), 6.2831853L);
  EXPECT_THROW(ComputeBounded([] { return ArcHeightAngle(BoundedReal(1), BoundedReal(1)); }), CalcFailure);
}

}  // namespace
}  // namespace zw
