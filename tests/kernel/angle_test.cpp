/*
 * Tests the angle routines that read the kernel state's AngleMode at each call: sine, cosine and
 * arctangent, the full circle and the unit symbol per mode, polar and spherical conversions and
 * their round trips, and the split of degrees into degrees, minutes and seconds. Mode 0 acts as
 * degrees, 2 as gon, and 1 and 7 as radians. The fixture resets the state after each test, so a
 * mode set in one test never reaches the next.
 */
#include "kernel/Angle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"

using namespace zw;

namespace {

struct AngleModeTest : ::testing::Test {
  void TearDown() override { kernelState().reset(); }
  // Sets the mode directly in the shared kernel state.
  void mode(int m) { kernelState().AngleMode = m; }
};

}  // namespace

TEST_F(AngleModeTest, TrigonometryPerUnit) {
  mode(0);
  EXPECT_NEAR(SinAngleMode(30), 0.5, 1e-18);
  EXPECT_EQ(FullCircle(), 360);
  EXPECT_EQ(AngleUnitSymbol(), u"°");
  mode(2);
  EXPECT_NEAR(CosAngleMode(100), 0, 1e-18);
  EXPECT_NEAR(ArcTanAngleMode(1), 50, 1e-15);
  EXPECT_EQ(AngleUnitSymbol(), u"gon");
  // Modes 1 and 7 both act as radians here.
  for (int m : {1, 7}) {
    mode(m);
    EXPECT_NEAR(ArcTanAngleMode(1), M_PIl / 4, 1e-18);
    EXPECT_NEAR(SinAngleMode(M_PIl / 2), 1, 1e-18);
    // In radian mode the full circle is compared exactly with 2π.
    EXPECT_EQ(FullCircle(), 2 * M_PIl);
    EXPECT_EQ(AngleUnitSymbol(), u"rad");
  }
}

TEST_F(AngleModeTest, PolarAngles) {
  mode(0);
  struct Case {
    long double x, y, rho, phi;
  };
  // Every axis and three quadrants. The angle lands in [0, 360): (1, −1) gives 315, not −45.
  const Case cases[] = {{-1, 0, 1, 180}, {0, -2, 2, 270}, {1, -1, std::sqrt(2.0L), 315},
                        {1, 0, 1, 0},    {0, 3, 3, 90},   {-1, -1, std::sqrt(2.0L), 225}};
  for (const Case& c : cases) {
    long double rho, phi, h;
    // The third coordinate passes through unchanged as the height.
    CartesianToPolar(rho, phi, h, c.x, c.y, 5);
    EXPECT_NEAR(rho, c.rho, 1e-18) << c.x << "," << c.y;
    EXPECT_NEAR(phi, c.phi, 1e-15) << c.x << "," << c.y;
    EXPECT_EQ(h, 5);
  }
}

// On the axis the radius is never negative: the south pole lies at a
// radius |z| and three quarters of a turn of elevation (−90°).
TEST_F(AngleModeTest, SphericalOnTheAxisAndBelowThePlane) {
  // A quarter turn in modes 0, 1 and 2, indexed by the mode: 90°, π/2 rad, 100 gon.
  const long double quarter[] = {90, M_PIl / 2, 100};
  for (int m : {0, 1, 2}) {
    mode(m);
    struct Case {
      long double z, r, theta;
    };
    // z = −5 gives r = 5 and θ = 270° (three quarters), not −90°. The origin gives r = 0 with θ a
    // quarter turn.
    const Case cases[] = {{-5, 5, 3 * quarter[m]}, {-1, 1, 3 * quarter[m]}, {2, 2, quarter[m]}, {0, 0, quarter[m]}};
    for (const Case& c : cases) {
      long double r, phi, theta, x, y, z;
      CartesianToSpherical(r, phi, theta, 0, 0, c.z);
      EXPECT_EQ(r, c.r) << m << " " << c.z;
      // With x = y = 0 the azimuth is 0.
      EXPECT_EQ(phi, 0);
      EXPECT_NEAR(theta, c.theta, 1e-18) << m << " " << c.z;
      // Back to Cartesian: z is recovered, and x is near 0 within a tolerance, since the cosine of
      // the computed angle need not be exactly 0.
      SphericalToCartesian(x, y, z, r, phi, theta);
      EXPECT_NEAR(z, c.z, 1e-17) << m;
      EXPECT_NEAR(x, 0, 1e-17) << m;
    }
  }
  mode(0);
  long double r, phi, theta;
  // Elevation −45° comes out as 315°, inside [0, 360).
  CartesianToSpherical(r, phi, theta, 1, 0, -1);
  EXPECT_NEAR(r, std::sqrt(2.0L), 1e-18);
  EXPECT_EQ(phi, 0);
  EXPECT_NEAR(theta, 315, 1e-15);
}

TEST_F(AngleModeTest, ConversionsRoundTripInEveryUnit) {
  const long double points[][3] = {{1, 0, -1}, {-2, 3, 4}, {-1, -1, -1}, {0.5L, -7, 0}, {0, 2, -3}, {0, 0, -5}};
  for (int m : {0, 1, 2})
    for (const auto& p : points) {
      mode(m);
      long double r, phi, theta, x, y, z;
      CartesianToSpherical(r, phi, theta, p[0], p[1], p[2]);
      // The azimuth always lies in [0, FullCircle()).
      EXPECT_GE(phi, 0);
      EXPECT_LT(phi, FullCircle());
      SphericalToCartesian(x, y, z, r, phi, theta);
      EXPECT_NEAR(x, p[0], 1e-15) << m;
      EXPECT_NEAR(y, p[1], 1e-15) << m;
      EXPECT_NEAR(z, p[2], 1e-15) << m;
      long double rho, h;
      CartesianToPolar(rho, phi, h, p[0], p[1], p[2]);
      PolarToCartesian(x, y, z, rho, phi, h);
      EXPECT_NEAR(x, p[0], 1e-15) << m;
      EXPECT_NEAR(y, p[1], 1e-15) << m;
      // The polar round trip keeps the height exactly.
      EXPECT_EQ(z, p[2]);
    }
}

TEST(DegToDMS, WholePartsWithCarry) {
  struct Case {
    long double x;
    int d, m;
    long double s;
  };
  // Each part takes the sign of x. For example, 10.5125° gives 0.5125·60 = 30.75′, so 30′ and
  // 0.75·60 = 45″; and −13.405° gives 24.3′, so −24′ and −18″. The value 0.99999999999999 carries
  // up to a whole degree, while 0.999999999999, a hundred times farther from 1, stays at 59′
  // 59.999999996″.
  const Case cases[] = {
      {12.5L, 12, 30, 0},
      {-0.25L, 0, -15, 0},
      {12.7L, 12, 42, 0},
      {12.7, 12, 42, 0},  // the double nearest 12.7 is 12.69999…
      {52.52, 52, 31, 12},
      {0.99999999999999L, 1, 0, 0},
      {0.999999999999L, 0, 59, 59.999999996L},
      {-13.405, -13, -24, -18},
      {10.5125L, 10, 30, 45},
  };
  for (const Case& c : cases) {
    // The outputs start at 99, so a part the call fails to set shows in the check.
    int d = 99, m = 99;
    long double s = 99;
    DegToDMS(d, m, s, c.x);
    EXPECT_EQ(d, c.d) << c.x;
    EXPECT_EQ(m, c.m) << c.x;
    EXPECT_NEAR(s, c.s, 1e-9) << c.x;
    // After any carry the seconds stay below 60 in size.
    EXPECT_LT(std::fabs(s), 60);
  }
  int d, m;
  long double s;
  EXPECT_THROW(DegToDMS(d, m, s, 1e12L), CalcFailure);
}
