// Two lines in space: every classification (lines a little apart are apart,
// however little), the root forms, the zero directions; the feet are the
// closest pair (checked with Eigen in long double).
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "topics/space/TwoLines.h"

namespace zw {
namespace {

// Each test starts from a reset shell and kernel state, so no setting from an earlier test changes
// a result or its text.
class TwoLinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    // Set after the reset, which would otherwise replace it; the expected texts such as "1.5" rely
    // on a point as the decimal separator.
    kernelState().RegionalDecimalSeparator = u'.';
  }
};

TEST_F(TwoLinesTest, Classification) {
  struct Case {
    const char* what;
    TVec3 p, u, q, v;
    LinesRelation relation;
    // A negative d marks a case whose distance is not checked; only the relation is compared.
    Extended d;
  } cases[] = {
      {"skew at distance 1", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, LinesRelation::Skew, 1},
      {"parallel at distance 1", {0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {2, 2, 0}, LinesRelation::Parallel, 1},
      {"identical", {1, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, 2, 2}, LinesRelation::Identical, 0},
      {"parallel at 0.1 are parallel", {0, 0, 0}, {1, 0, 0}, {0, 0.1L, 0}, {1, 0, 0}, LinesRelation::Parallel,
       0.1L},
      {"parallel at 1e-15 are parallel", {0, 0, 0}, {1, 0, 0}, {0, 1e-15L, 0}, {1, 0, 0}, LinesRelation::Parallel,
       1e-15L},
      {"skew at 0.05 are skew", {0, 0, 0}, {1, 0, 0}, {0, 0, 0.05L}, {0, 1, 0}, LinesRelation::Skew, 0.05L},
      {"directions 1e-12 apart meet far away", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, -1e-12L, 0},
       LinesRelation::Intersecting, 0},
      {"meeting at the origin", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 1, 0}, LinesRelation::Intersecting, 0},
      {"nearly parallel by the exact test is not parallel", {0, 0, 0}, {1, 2, 3}, {1, 0, 0}, {2, 4, 6.000001L},
       LinesRelation::Skew, -1},
      {"u = (0,0,1), v = (0,1,1) is not parallel", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 1},
       LinesRelation::Intersecting, 0},
  };
  // Distances are compared in double with an absolute tolerance of 1e-15, so small distances such
  // as 0.05 and 1e-15 are checked on their own scale.
  for (const Case& c : cases) {
    const SpaceLinesResult r = ComputeTwoLines(c.p, c.u, c.q, c.v);
    EXPECT_EQ(r.relation, c.relation) << c.what;
    if (c.d >= 0) {
      EXPECT_NEAR(static_cast<double>(r.d), static_cast<double>(c.d), 1e-15) << c.what;
    }
  }
  // The angle of (1,0,0) and (-1,1,0) is 45°, not 135°.
  EXPECT_NEAR(static_cast<double>(ComputeTwoLines({}, {1, 0, 0}, {}, {-1, 1, 0}).angle), 45, 1e-12);
}

// The feet are compared with the closest pair found independently: the least-squares parameters r
// and s solved in long double by Eigen.
TEST_F(TwoLinesTest, FeetAreTheClosestPair) {
  using V = Eigen::Matrix<long double, 3, 1>;
  struct Case {
    TVec3 p, u, q, v;
  } cases[] = {{{1, 2, 3}, {1, -1, 2}, {-4, 0.5L, 7}, {3, 1, 1}},
               {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
               {{10, -3, 2}, {0.3L, 0.1L, -2}, {1, 1, 1}, {5, 5, 0.25L}}};
  for (const Case& c : cases) {
    const SpaceLinesResult r = ComputeTwoLines(c.p, c.u, c.q, c.v);
    const V p(c.p.x, c.p.y, c.p.z), u(c.u.x, c.u.y, c.u.z), q(c.q.x, c.q.y, c.q.z), v(c.v.x, c.v.y, c.v.z);
    // Normal equations of min |p + r·u - q - s·v|².
    Eigen::Matrix<long double, 2, 2> m;
    // Setting the derivatives of |p + r·u − q − s·v|² by r and s to zero gives r·u·u − s·u·v =
    // (q−p)·u and r·u·v − s·v·v = (q−p)·v, the two rows of m.
    m << u.dot(u), -u.dot(v), u.dot(v), -v.dot(v);
    const Eigen::Matrix<long double, 2, 1> rhs((q - p).dot(u), (q - p).dot(v));
    // The determinant of m is (u·v)² − |u|²|v|², which equals −|u×v|², so it is nonzero for the
    // non-parallel directions of these cases.
    const Eigen::Matrix<long double, 2, 1> rs = m.fullPivLu().solve(rhs);
    const V f1 = p + rs(0) * u, f2 = q + rs(1) * v;
    // Dividing by the larger of 1 and |f1| makes the check relative for feet far from the origin
    // and absolute near it.
    const long double scale = std::max<long double>(1, f1.norm());
    EXPECT_NEAR(static_cast<double>((f1 - V(r.f1.x, r.f1.y, r.f1.z)).norm() / scale), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>((f2 - V(r.f2.x, r.f2.y, r.f2.z)).norm() / std::max<long double>(1, f2.norm())), 0,
                1e-15);
    EXPECT_NEAR(static_cast<double>(r.d), static_cast<double>((f1 - f2).norm()), 1e-15);
  }
}

// With g the x axis and h parallel to it through q, the distance is √(qy² + qz²); for q = (0,1,1)
// that is √2, shown in root form, and for (0,0.75,1) it is √1.5625 = 1.25, shown plainly.
TEST_F(TwoLinesTest, RootForms) {
  struct Case {
    TVec3 q;  // h through q parallel to the x axis g
    const char* text;
  } cases[] = {
      {{0, 1, 1}, "√2 = 1.4142136"},
      {{0, 0.5L, 1.5L}, "√2.5 = 1.5811388"},
      {{0, 0, 1.5L}, "√2.25 = 1.5"},
      {{0, 0.75L, 1}, "1.25"},        // 100·xq = 156.25 is not whole
      {{0, 2, 0}, "2"},
      {{0, 1, 0.125L}, "1.0077822"},  // nor 101.5625
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComputeTwoLines({}, {1, 0, 0}, c.q, {1, 0, 0}).dText, QString::fromUtf8(c.text)) << c.text;
}

TEST_F(TwoLinesTest, MemoLines) {
  const auto memo = [](TVec3 p, TVec3 u, TVec3 q, TVec3 v) {
    // A fixed-width measurer makes the column alignment of the bracket glyphs independent of
    // fonts.
    return TwoLinesMemoLines(ComputeTwoLines(p, u, q, v), FixedWidthMeasurer());
  };
  const QStringList skew = {"    ->  ⎛ 0 ⎞     ⎛ 1 ⎞", "g : x = ⎜ 0 ⎟ + r·⎜ 0 ⎟", "        ⎝ 0 ⎠     ⎝ 0 ⎠", "",
                            "    ->  ⎛ 0 ⎞     ⎛ 0 ⎞", "h : x = ⎜ 1 ⎟ + s·⎜ 0 ⎟", "        ⎝ 0 ⎠     ⎝ 1 ⎠", "",
                            "Windschiefe Geraden", "Abstand d(g,h) = 1", "", "Fußpunkte des gemeinsamen Lots: ",
                            "  F1(0|0|0)   F2(0|1|0)", "", "Abstände zum Ursprung: ", "  d(O,g) = 0", "  d(O,h) = 1"};
  EXPECT_EQ(memo({}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), skew);
  const QStringList cut = memo({1, 1, 0}, {2, 0, 0}, {0, 0, 0}, {-1, 1, 0});
  EXPECT_EQ(cut.mid(1, 1), QStringList{"g : x = ⎜ 1 ⎟ + r·⎜ 0 ⎟"});  // the direction reduced
  EXPECT_EQ(cut.mid(8), (QStringList{"Schnittpunkt von g und h: S(-1|1|0)", "", "Winkel zwischen g und h: 45°", "",
                                     "Abstände zum Ursprung: ", "  d(O,g) = 1", "  d(O,h) = 0"}));
  const QStringList parallel = memo({}, {1, 1, 0}, {0, 0, 1.5L}, {2, 2, 0});
  // The point (0,0,1.5) lies 1.5 from the line through the origin along (1,1,0), so the distance
  // reads √2.25 = 1.5.
  EXPECT_EQ(parallel.mid(8), (QStringList{"Parallele Geraden", "Abstand d(g,h) = √2.25 = 1.5", "",
                                          "Abstände zum Ursprung: ", "  d(O,g) = 0", "  d(O,h) = √2.25 = 1.5"}));
  EXPECT_EQ(memo({1, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, 2, 2})[8], "Identische Geraden");
}

// Each pair with a zero direction must throw CalcFailure with message 21; reaching ADD_FAILURE
// means nothing was thrown.
TEST_F(TwoLinesTest, ZeroDirectionsAreImproperData) {
  for (const auto& [u, v] : {std::pair<TVec3, TVec3>{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}, {{}, {}}}) {
    try {
      ComputeTwoLines({1, 2, 3}, u, {0, 1, 0}, v);
      ADD_FAILURE() << "no failure";
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), 21);
    }
  }
}

TEST_F(TwoLinesTest, PictureFramesTheLinesPointsAndFeet) {
  // Two lines through the origin: a box of one point, one unit about it.
  SceneFrame f = SceneFrameFor(400, TwoLinesSceneBox(ComputeTwoLines({}, {1, 0, 0}, {}, {0, 1, 0})));
  EXPECT_TRUE(f.atOrigin());
  // The comparison is exact in long double: 200 over 1.1 times the box extent, which is 1 here and
  // 2 in the second case.
  EXPECT_EQ(f.scale, 200 / 1.1L);
  // Skew lines with the feet (0|0|0) and (0|2|0): y from 0 to 2.
  f = SceneFrameFor(400, TwoLinesSceneBox(ComputeTwoLines({}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1})));
  EXPECT_TRUE(f.atOrigin());
  EXPECT_EQ(f.scale, 200 / (1.1L * 2));
}

}  // namespace
}  // namespace zw
