// The solids from two typed quantities print only digits their bounds
// prove: every pair of cone, cylinder, square pyramid and regular prism,
// at ordinary sizes and at 1E300 and 1E-300, pairs that lose digits to
// cancellation in floats, and pairs at the edge of having a solid. Each
// printed quantity is the true value rounded at its last shown digit.
//
// The oracle: the solid's measures from its base pair written out here in
// 300-digit floats, and the base pair of the typed values solved from them
// by Newton's method (started at the printed solid, so that a pair with two
// solids is checked solid by solid).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/topics/PrintedOracle.h"
#include "tests/topics/solids/SolidsTestKit.h"
#include "topics/solids/TwoQuantity.h"

namespace zw {
namespace {

using namespace printed;
using S = TwoQuantitySolid;
using HugeSolid = std::array<Huge, 7>;

// The seven quantities in edit order from the base pair (cone and cylinder
// r, h; pyramid a, s; prism a, h).
HugeSolid SolidFromBase(S solid, const Huge& x, const Huge& y, int n) {
  const Huge pi = Pi300();
  switch (solid) {
    case S::Cone: {
      const Huge s = sqrt(x * x + y * y), g = pi * x * x, m = pi * x * s;
      return {x, y, s, g * y / 3, m, g, g + m};
    }
    case S::Cylinder: {
      const Huge g = pi * x * x, m = 2 * pi * x * y;
      return {x, y, 2 * pi * x, g * y, g, m, 2 * g + m};
    }
    case S::Pyramid: {
      const Huge h1 = sqrt(y * y - x * x / 2), hs = sqrt(y * y - x * x / 4), f = x * hs / 2;
      return {x, y, h1, hs, x * x * h1 / 3, x * x + 4 * f, f};
    }
    case S::Prism: {
      const Huge t = tan(pi / n), g = n * x * x / (4 * t);
      return {x, y, x / (2 * sin(pi / n)), x / (2 * t), g * y, g, 2 * g + n * x * y};
    }
  }
  return {};
}

// The base pair whose solid has the values v[i], v[j], from `start`.
std::array<Huge, 2> BaseOf(S solid, int i, int j, const Huge& vi, const Huge& vj, std::array<Huge, 2> u, int n) {
  const auto residual = [&](const std::array<Huge, 2>& w) {
    const HugeSolid q = SolidFromBase(solid, w[0], w[1], n);
    return std::array<Huge, 2>{q[std::size_t(i)] / vi - 1, q[std::size_t(j)] / vj - 1};
  };
  for (int step = 0; step < 60; ++step) {
    const std::array<Huge, 2> f = residual(u);
    Huge jac[2][2];
    for (int k = 0; k < 2; ++k) {
      std::array<Huge, 2> up = u, down = u;
      const Huge d = u[std::size_t(k)] * Huge("1e-100");
      up[std::size_t(k)] += d;
      down[std::size_t(k)] -= d;
      const std::array<Huge, 2> fu = residual(up), fd = residual(down);
      for (int e = 0; e < 2; ++e) jac[e][k] = (fu[std::size_t(e)] - fd[std::size_t(e)]) / (2 * d);
    }
    const Huge det = jac[0][0] * jac[1][1] - jac[0][1] * jac[1][0];
    const Huge d0 = (f[0] * jac[1][1] - f[1] * jac[0][1]) / det, d1 = (jac[0][0] * f[1] - jac[1][0] * f[0]) / det;
    u[0] -= d0;
    u[1] -= d1;
    if (abs(d0) < abs(u[0]) * Huge("1e-200") && abs(d1) < abs(u[1]) * Huge("1e-200")) break;
  }
  const std::array<Huge, 2> f = residual(u);
  EXPECT_LT(abs(f[0]) + abs(f[1]), Huge("1e-150")) << "the oracle's Newton steps did not settle";
  return u;
}

// A decimal text of x with 25 significant digits, "," as the separator.
std::string TypedText(const Huge& x) {
  std::string t = x.str(25, std::ios_base::scientific);
  for (char& ch : t)
    if (ch == '.') ch = ',';
    else if (ch == 'e') ch = 'E';
  if (const std::size_t plus = t.find("E+"); plus != std::string::npos) t.erase(plus + 1, 1);
  return t;
}

// The pairs a window refuses as not fixing a solid.
bool FixEachOther(S solid, int mask) {
  switch (solid) {
    case S::Cone: return mask == 33;
    case S::Cylinder: return mask == 5 || mask == 17 || mask == 20;
    case S::Pyramid: return false;
    case S::Prism: return mask == 5 || mask == 9 || mask == 12 || mask == 33 || mask == 36 || mask == 40;
  }
  return false;
}

class TwoQuantityBounded : public PrintedTextsTest {
protected:
  // Solves the pair as typed and checks every quantity it prints.
  void expectPrintedTrue(S solid, int n, int i, int j, const std::string& ti, const std::string& tj,
                         const std::string& what) {
    TypedQuantities typed{};
    typed[std::size_t(i)] = Typed(QString::fromStdString(ti));
    typed[std::size_t(j)] = Typed(QString::fromStdString(tj));
    const int mask = (1 << i) | (1 << j);
    BoundedTwoQuantityResult r;
    try {
      r = SolveTwoQuantitiesBounded(solid, mask, typed, n);
    } catch (const CalcFailure& e) {
      ADD_FAILURE() << what << ": message " << e.message();
      return;
    }
    // The typed decimals (a number beyond the exact reading's bits is read
    // as its float within its radius, which the bounds carry).
    const auto decimal = [](std::string t) {
      for (char& ch : t)
        if (ch == ',') ch = '.';
      return Huge(t);
    };
    const Huge vi = decimal(ti), vj = decimal(tj);
    int which = 0;
    for (const BoundedQuantities* q : {&r.first, r.second ? &*r.second : nullptr}) {
      if (!q) continue;
      ++which;
      const std::array<Huge, 2> base =
          BaseOf(solid, i, j, vi, vj, {Huge((*q)[0].nearest()), Huge((*q)[1].nearest())}, n);
      const HugeSolid truth = SolidFromBase(solid, base[0], base[1], n);
      for (int k = 0; k < 7; ++k)
        if (!(mask & (1 << k)))
          ExpectTrue(Real8((*q)[std::size_t(k)]), truth[std::size_t(k)], 8, worst,
                     what + " solution " + std::to_string(which) + " #" + std::to_string(k));
    }
  }
  Worst worst;
};

TEST_F(TwoQuantityBounded, EveryPairAtEverySizePrintsTrueDigits) {
  struct Solid {
    S solid;
    int n;
    const char* x;  // the base pair of the solid the pairs come from
    const char* y;
  };
  const Solid solids[] = {
      {S::Cone, 3, "3", "4"}, {S::Cylinder, 3, "3", "4"}, {S::Pyramid, 3, "6", "5,8"}, {S::Prism, 6, "2", "5"},
      {S::Prism, 3, "0,7", "11"}, {S::Prism, 99, "1,25", "0,5"},
  };
  for (const Solid& s : solids)
    for (const char* scale : {"1", "1e300", "1e-300", "1e1500"}) {
      const Huge f(scale);
      const HugeSolid q = SolidFromBase(s.solid, Huge(QString(s.x).replace(',', '.').toStdString()) * f,
                                        Huge(QString(s.y).replace(',', '.').toStdString()) * f, s.n);
      for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j)
          if (!FixEachOther(s.solid, (1 << i) | (1 << j)))
            expectPrintedTrue(s.solid, s.n, i, j, TypedText(q[std::size_t(i)]), TypedText(q[std::size_t(j)]),
                              std::to_string(int(s.solid)) + "/" + std::to_string(s.n) + " scale " + scale + " pair " +
                                  std::to_string(i) + "," + std::to_string(j));
    }
  worst.print("solids from two quantities: printed quantities off the true ones, in units of their last digit");
}

TEST_F(TwoQuantityBounded, PairsWhoseFloatsLoseDigits) {
  // Each pair leaves little of a difference: the slant height a hair above
  // the radius (h = √(s² − r²) keeps 5 of 19 digits in extended reals), a
  // volume near the largest for its slant height or surface, an apothem a
  // hair above the height.
  struct Case {
    const char* what;
    S solid;
    int n, i, j;
    const char* ti;
    const char* tj;
  } cases[] = {
      {"cone r, s a hair apart", S::Cone, 3, 0, 2, "1", "1,000000000000001"},
      {"cone h, s a hair apart", S::Cone, 3, 1, 2, "7", "7,00000000000000000003"},
      {"cone r, O just above 2πr²", S::Cone, 3, 0, 6, "1", "6,283185307179586476925286766559005768395"},
      {"cone s, V near its largest", S::Cone, 3, 2, 3, "3", "10,882796185405307"},
      {"cone s, V tiny", S::Cone, 3, 2, 3, "1E100", "1E-100"},
      {"cone V, M of a needle", S::Cone, 3, 3, 4, "1E-200", "1"},
      {"cylinder V, O near one solid", S::Cylinder, 3, 3, 6, "1", "5,53581044593209"},
      {"cylinder r, O just above 2πr²", S::Cylinder, 3, 0, 6, "1", "6,28318530717958647692528676656"},
      {"pyramid s, V near its largest", S::Pyramid, 3, 1, 4, "1", "0,2566001196"},
      {"pyramid h2, V near its largest", S::Pyramid, 3, 3, 4, "1", "0,5132002392"},
      {"pyramid h1, h2 a hair apart", S::Pyramid, 3, 2, 3, "2", "2,000000000000000001"},
      {"pyramid V, A tiny volume", S::Pyramid, 3, 4, 6, "1E-300", "1"},
      {"prism V, O near the cube", S::Prism, 4, 4, 6, "1", "6,000000001"},
      {"prism 99 a, O", S::Prism, 99, 0, 6, "1", "1559,9"},
  };
  for (const Case& c : cases) expectPrintedTrue(c.solid, c.n, c.i, c.j, c.ti, c.tj, c.what);
  worst.print("solids from two quantities, hard pairs: printed quantities off the true ones");
}

TEST_F(TwoQuantityBounded, VerdictsOnlyWhereProven) {
  struct Case {
    const char* what;
    S solid;
    int n, mask;
    const char* ti;
    const char* tj;
    int message;  // 0: a solid
  } cases[] = {
      {"cone s = r", S::Cone, 3, 5, "1", "1", msg::NoSolution},
      {"cone s a hair above r", S::Cone, 3, 5, "1", "1,0000000000000000000000000000001", 0},
      {"cone s a hair below r", S::Cone, 3, 5, "1", "0,9999999999999999999999999999999", msg::NoSolution},
      // The largest volume for s = 3 is 2√3·π = 10,88279618540530710356...
      {"cone V a hair below the largest for s", S::Cone, 3, 12, "3", "10,882796185405307", 0},
      {"cone V a hair above the largest for s", S::Cone, 3, 12, "3", "10,8827961854053072", msg::NoSolution},
      // Cylinders of O = 6 reach the volume 2/√π = 1,12837916709551257389...
      {"cylinder V, O just inside", S::Cylinder, 3, 72, "1,1283791670955125", "6", 0},
      {"cylinder V, O just outside", S::Cylinder, 3, 72, "1,1283791670955126", "6", msg::NoSolution},
      {"cylinder r, O a hair below 2G", S::Cylinder, 3, 65, "1", "6,2831853071795864769", msg::NoSolution},
      // The largest volume for s = 1 is 4/√243 = 0,25660011963983365...
      {"pyramid s, V near the largest", S::Pyramid, 3, 18, "1", "0,256600119639833", 0},
      {"pyramid O = 4A", S::Pyramid, 3, 96, "60", "15", msg::NoSolution},
      {"pyramid h1 = h2", S::Pyramid, 3, 12, "2", "2", msg::NoSolution},
      {"prism V, O of no prism", S::Prism, 4, 80, "1000", "1", msg::NoSolution},
  };
  for (const Case& c : cases) {
    int i = -1, j = -1;
    for (int k = 0; k < 7; ++k)
      if (c.mask & (1 << k)) (i < 0 ? i : j) = k;
    TypedQuantities typed{};
    typed[std::size_t(i)] = Typed(QString::fromUtf8(c.ti));
    typed[std::size_t(j)] = Typed(QString::fromUtf8(c.tj));
    EXPECT_EQ(FailureOf([&] { SolveTwoQuantitiesBounded(c.solid, c.mask, typed, c.n); }), c.message) << c.what;
    if (c.message == 0) expectPrintedTrue(c.solid, c.n, i, j, c.ti, c.tj, c.what);
  }
  // The cube of edge 1 is the one square prism of V = 1 and O = 6 (a double
  // root of the cubic): both solutions are it.
  TypedQuantities typed{};
  typed[4] = Typed(QStringLiteral("1"));
  typed[6] = Typed(QStringLiteral("6"));
  const BoundedTwoQuantityResult cube = SolveTwoQuantitiesBounded(S::Prism, 80, typed, 4);
  ASSERT_TRUE(cube.second);
  for (const BoundedQuantities* q : {&cube.first, &*cube.second}) {
    EXPECT_EQ(Real8((*q)[0]), QStringLiteral("1"));
    EXPECT_EQ(Real8((*q)[1]), QStringLiteral("1"));
    EXPECT_EQ(Real8((*q)[5]), QStringLiteral("1"));
  }
}

TEST_F(TwoQuantityBounded, FloatsOfTheOldRoadLoseDigitsTheBoundsKeep) {
  // In extended reals √(s² − r²) of r = 1, s = 1,000000000000001 is
  // 4,4720458E-8: five true digits of 4,472136E-8. The bounded road prints
  // the true value.
  TypedQuantities typed{};
  typed[0] = Typed(QStringLiteral("1"));
  typed[2] = Typed(QStringLiteral("1,000000000000001"));
  const BoundedTwoQuantityResult r = SolveTwoQuantitiesBounded(S::Cone, 5, typed, 3);
  EXPECT_EQ(Real8(r.first[1]), QStringLiteral("4,472136E-8"));
}

}  // namespace
}  // namespace zw
