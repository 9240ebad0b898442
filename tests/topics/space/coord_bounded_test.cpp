// Coordinate conversions print only digits their bounds prove: a point
// typed in one system shows its values in all three, each the true value
// rounded at its last shown digit; a small angle keeps its digits (it is
// not taken modulo a full turn). The oracle: exact rationals and Boost
// floats of 300 digits, written here.
#include <gtest/gtest.h>

#include <random>

#include "kernel/BoundedReal.h"
#include "tests/topics/PrintedOracle.h"
#include "topics/space/CoordSystems.h"

namespace zw {
namespace {

using namespace printed;

// A full turn in the angle mode (0 degrees, 1 radians, 2 gon).
Huge Turn(int mode) { return mode == 0 ? Huge(360) : mode == 2 ? Huge(400) : 2 * Pi300(); }

// The angle of (x, y) in [0, full turn).
Huge Polar(const Huge& y, const Huge& x, int mode) {
  Huge a = atan2(y, x) / (2 * Pi300()) * Turn(mode);
  if (a < 0) a += Turn(mode);
  return a;
}

// The point's true values in each system: x y z, r φ θ, ρ φ z.
std::array<std::array<Huge, 3>, 3> TruthOf(const Huge& x, const Huge& y, const Huge& z, int mode) {
  const Huge rho = sqrt(x * x + y * y), r = sqrt(rho * rho + z * z);
  const bool axis = x == 0 && y == 0;
  const Huge phi = axis ? Huge(0) : Polar(y, x, mode);
  const Huge theta = axis ? Turn(mode) * (z < 0 ? 3 : 1) / 4 : Polar(z, rho, mode);
  return {{{x, y, z}, {r, phi, theta}, {rho, phi, z}}};
}

class CoordBoundedTest : public PrintedTextsTest {};

// Each system's three texts of a point typed in a system, against the truth.
void Check(CoordSystem typedIn, const std::array<const char*, 3>& texts, int mode, Worst& worst,
           const std::string& where) {
  kernelState().AngleMode = mode;
  const unsigned long perTurn = PerTurnOfAngleMode(mode);
  std::array<TypedNumber, 3> t;
  std::array<BoundedReal, 3> v;
  for (int i = 0; i < 3; ++i) {
    t[std::size_t(i)] = Typed(QString::fromUtf8(texts[std::size_t(i)]));
    v[std::size_t(i)] = BoundedReal::Of(t[std::size_t(i)]);
  }
  // The Cartesian truth of the typed values.
  Huge x, y, z;
  const Huge a = H(*t[0].exact), b = H(*t[1].exact), c = H(*t[2].exact);
  const Huge toRadians = 2 * Pi300() / Turn(mode);
  if (typedIn == CoordSystem::Cartesian) x = a, y = b, z = c;
  if (typedIn == CoordSystem::Spherical)
    x = a * cos(c * toRadians) * cos(b * toRadians), y = a * cos(c * toRadians) * sin(b * toRadians),
    z = a * sin(c * toRadians);
  if (typedIn == CoordSystem::Cylindrical) x = a * cos(b * toRadians), y = a * sin(b * toRadians), z = c;
  const auto truth = TruthOf(x, y, z, mode);
  const BoundedPoint3 p = ToCartesianBounded(typedIn, v, perTurn);
  const FigureScale scale = CoordScale(8, typedIn, t).at(6);
  const char* names[3] = {"cartesian", "spherical", "cylindrical"};
  for (int s = 0; s < 3; ++s) {
    const auto shown = BoundedCoordTexts(static_cast<CoordSystem>(s), p, scale);
    for (int i = 0; i < 3; ++i)
      ExpectTrue(shown[std::size_t(i)], truth[std::size_t(s)][std::size_t(i)], 6, worst,
                      where + " " + names[s] + " #" + std::to_string(i));
  }
}

TEST_F(CoordBoundedTest, TableOfPoints) {
  struct Case {
    const char* what;
    CoordSystem system;
    std::array<const char*, 3> texts;
    int mode;
  };
  const Case cases[] = {
      // The tester's point: φ = 1,3093468E-15 rad, which the turn's modulo
      // left at 1,30928E-15.
      {"small angle far out", CoordSystem::Cartesian, {"661398484473257,39", "0,866", "0,6"}, 1},
      {"small angle below the axis", CoordSystem::Cartesian, {"661398484473257,39", "-0,866", "0,6"}, 1},
      {"small elevation", CoordSystem::Cartesian, {"3", "4", "0,000000001"}, 0},
      {"small negative elevation", CoordSystem::Cartesian, {"3", "4", "-0,000000001"}, 2},
      {"diagonal", CoordSystem::Cartesian, {"1", "1", "0"}, 0},
      {"south pole", CoordSystem::Cartesian, {"0", "0", "-2"}, 2},
      {"spherical 30°", CoordSystem::Spherical, {"2", "30", "60"}, 0},
      {"spherical radians", CoordSystem::Spherical, {"1000000", "0,000001", "1,5"}, 1},
      {"cylindrical gon", CoordSystem::Cylindrical, {"5", "399,99999", "-7"}, 2},
      {"cylindrical far", CoordSystem::Cylindrical, {"100000000,5", "0,25", "3"}, 0},
  };
  Worst worst;
  for (const Case& c : cases) Check(c.system, c.texts, c.mode, worst, c.what);
  worst.print("coordinate texts off the true values, in units of their last digit");
}

TEST_F(CoordBoundedTest, TheSmallAngleShowsItsOwnDigits) {
  kernelState().AngleMode = 1;
  std::array<TypedNumber, 3> t;
  const char* texts[3] = {"661398484473257,39", "0,866", "0,6"};
  std::array<BoundedReal, 3> v;
  for (int i = 0; i < 3; ++i) t[std::size_t(i)] = Typed(QString::fromUtf8(texts[i])), v[std::size_t(i)] = BoundedReal::Of(t[std::size_t(i)]);
  const BoundedPoint3 p = ToCartesianBounded(CoordSystem::Cartesian, v, 0);
  EXPECT_EQ(BoundedCoordTexts(CoordSystem::Spherical, p, CoordScale(8, CoordSystem::Cartesian, t).at(6))[1],
            QStringLiteral("1,30935E-15"));
}

// Random points typed in each system and unit, far out and near the axes.
TEST_F(CoordBoundedTest, RandomPointsPrintOnlyProvenDigits) {
  std::mt19937_64 rng(41);
  const auto decimal = [&rng](long long from, long long to, int places) {
    return DecimalText(Rational(static_cast<long long>(rng() % static_cast<unsigned long long>(to - from)) + from) /
                       Pow10(places));
  };
  Worst worst;
  for (int n = 0; n < 120; ++n) {
    const int mode = n % 3;
    const CoordSystem system = static_cast<CoordSystem>((n / 3) % 3);
    const int e = int(rng() % 15);
    std::array<QString, 3> texts;
    if (system == CoordSystem::Cartesian) {
      texts = {decimal(-99999, 99999, 3 - e % 4) + QStringLiteral("E") + QString::number(e / 2),
               decimal(-999, 999, 3), decimal(-999, 999, n % 5)};
    } else {
      const int full = mode == 0 ? 360 : mode == 2 ? 400 : 6;
      texts = {decimal(1, 99999, 2) + QStringLiteral("E") + QString::number(e / 2), decimal(-full * 100, full * 100, 5),
               system == CoordSystem::Spherical ? decimal(-full * 25, full * 25, 5) : decimal(-9999, 9999, 2)};
    }
    std::array<std::string, 3> s;
    std::array<const char*, 3> p;
    for (int i = 0; i < 3; ++i) s[std::size_t(i)] = texts[std::size_t(i)].toStdString(), p[std::size_t(i)] = s[std::size_t(i)].c_str();
    Check(system, p, mode, worst, "case " + std::to_string(n) + " (" + s[0] + ", " + s[1] + ", " + s[2] + ")");
  }
  worst.print("random points: coordinate texts off the true values, in units of their last digit");
}

}  // namespace
}  // namespace zw
