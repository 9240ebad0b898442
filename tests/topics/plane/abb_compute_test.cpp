// Mappings of polygons: every kind of mapping, chains, the editor's
// operations on the chain, the list and results texts and the worksheet
// fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/CalcFailure.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/plane/Abb.h"

namespace zw {
namespace {

// Fills a Mapping in its aggregate order: kind, the five parameters w, then the construction flag;
// unnamed trailing parameters are zero, so Make(MkTranslation, {1, 2}) leaves w[2] to w[4] at 0.
Mapping Make(int kind, std::array<Extended, 5> w, bool construction = false) { return {kind, w, construction}; }

TEST(AbbCompute, EveryKindOfMapping) {
  struct Case {
    const char* what;
    Mapping m;
    TVec2 in, out;
  };
  // Worked cases: the point reflection about (1|1) sends (3|0) to 2·(1|1) − (3|0) = (−1|2); the
  // dilation by 0 sends every point to its centre (1|2); the shear about the x axis at 45° moves
  // (0|−1) by +1 but (0|1) by −1, a shift opposite in sign to the point's side; MkNone leaves the
  // point as it is, whatever its parameters hold.
  const Case cases[] = {
      {"translation", Make(MkTranslation, {1, 2}), {3, 4}, {4, 6}},
      {"reflection in y = x", Make(MkLineReflection, {0, 0, 1, 1}), {2, 0}, {0, 2}},
      {"reflection in a vertical axis", Make(MkLineReflection, {1, 0, 1, 5}), {0, 0}, {2, 0}},
      {"point reflection", Make(MkPointReflection, {1, 1}), {3, 0}, {-1, 2}},
      {"rotation by 90°", Make(MkRotation, {0, 0, 90}), {1, 0}, {0, 1}},
      {"rotation about a centre", Make(MkRotation, {1, 1, 180}), {2, 1}, {0, 1}},
      {"dilation", Make(MkDilation, {1, 1, 3}), {2, 2}, {4, 4}},
      {"dilation by 0", Make(MkDilation, {1, 2, 0}), {5, 7}, {1, 2}},
      {"shear below the axis", Make(MkShear, {0, 0, 1, 0, 45}), {0, -1}, {1, -1}},
      {"shear above the axis", Make(MkShear, {0, 0, 1, 0, 45}), {0, 1}, {-1, 1}},
      {"empty slot", Make(MkNone, {9, 9}), {3, 4}, {3, 4}},
  };
  for (const Case& c : cases) {
    // Each image is compared as a double to 1e-12, and the case's name is printed with any
    // failure.
    const TVec2 r = ApplyMapping(c.m, c.in);
    EXPECT_NEAR(double(r.x), double(c.out.x), 1e-12) << c.what;
    EXPECT_NEAR(double(r.y), double(c.out.y), 1e-12) << c.what;
  }
}

TEST(AbbCompute, ChainAppliesEachToTheImageBefore) {
  MappingChain chain;
  // Slot 5 lies past the end, so the point reflection is appended as mapping 2; images[0] holds
  // the input corners and images[k] the corners after mapping k. Trace: (x|y) becomes (x+1|y+2),
  // then (−x−1|−y−2).
  chain.insert(1, Make(MkTranslation, {1, 2}));
  chain.insert(5, Make(MkPointReflection, {0, 0}));
  const auto images = RunMappings(chain, {{0, 0}, {1, 0}, {0, 1}});
  ASSERT_EQ(images.size(), 3u);
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_NEAR(double(images[2][c].x), double(-images[0][c].x - 1), 1e-12);
    EXPECT_NEAR(double(images[2][c].y), double(-images[0][c].y - 2), 1e-12);
  }
  // Resets the shell state so that MappingResults and GetText read their texts from the same
  // state.
  resetShellState();
  const QStringList memo = MappingResults(chain, images);
  EXPECT_EQ(memo[0], GetText(IAbb, 301));
  EXPECT_EQ(memo[1], "A(0|0), B(1|0), C(0|1)");
  EXPECT_EQ(memo[3], "1. " + GetText(IAbb, 210) + ": dx=1, dy=2");
  EXPECT_EQ(memo[4], "A₁(1|2), B₁(2|2), C₁(1|3)");
  EXPECT_EQ(memo[6], "2. " + GetText(IAbb, 230) + ": Z(0|0)");
}

TEST(AbbCompute, RotationOfTheTriangle) {
  MappingChain chain;
  // A quarter turn about the origin: B(1|0) goes to (0|1) and C(0|1) to (−1|0).
  chain.insert(1, Make(MkRotation, {0, 0, 90}));
  const auto images = RunMappings(chain, {{0, 0}, {1, 0}, {0, 1}});
  EXPECT_NEAR(double(images[1][1].y), 1, 1e-12);
  EXPECT_NEAR(double(images[1][2].x), -1, 1e-12);
}

TEST(AbbCompute, EditorOperations) {
  const Mapping a = Make(MkTranslation, {1, 0}), b = Make(MkTranslation, {2, 0}), c = Make(MkTranslation, {3, 0});
  MappingChain chain;
  // Replace on an empty chain stores into slot 0, which is no part of the chain.
  chain.replace(1, a);
  EXPECT_EQ(chain.count(), 0);
  EXPECT_EQ(chain.at(0).w[0], 1);
  EXPECT_EQ(chain.insert(1, a), 1);   // append on an empty chain
  EXPECT_EQ(chain.insert(9, c), 2);   // past the end: append
  EXPECT_EQ(chain.insert(2, b), 2);   // before mapping 2
  EXPECT_EQ(chain.insert(0, c), 4);   // below 1: append
  ASSERT_EQ(chain.count(), 4);
  EXPECT_EQ(chain.at(1).w[0], 1);
  EXPECT_EQ(chain.at(2).w[0], 2);
  EXPECT_EQ(chain.at(3).w[0], 3);
  // editorSlot clamps 7 to the last slot, 4.
  EXPECT_EQ(chain.editorSlot(7), 4);  // copy past the end shows the last
  // Removing slot 2 leaves a, c, c; the slot freed at 4 is reset to MkNone.
  chain.remove(2);                    // cut
  EXPECT_EQ(chain.count(), 3);
  EXPECT_EQ(chain.at(2).w[0], 3);
  EXPECT_EQ(chain.at(4).kind, MkNone);  // the freed slot is empty
  chain.replace(9, b);                  // past the end: the last
  EXPECT_EQ(chain.at(3).w[0], 2);
  chain.toggleConstruction(2);
  EXPECT_TRUE(chain.at(2).construction);
  chain.toggleConstruction(4);  // past the end: nothing
  EXPECT_FALSE(chain.at(4).construction);
  chain.remove(9);  // nothing
  EXPECT_EQ(chain.count(), 3);
}

TEST(AbbCompute, FullChain) {
  MappingChain chain;
  // MaxMappings is 36: slot 36 accepts a replace and the run yields 36 images plus the input, 37
  // in all.
  for (int i = 0; i < MaxMappings; ++i) chain.insert(i + 1, Make(MkRotation, {0, 0, 10}));
  int message = 0;
  try {
    // An insert into a full chain throws CalcFailure with message 4 and leaves the count as it is.
    chain.insert(1, Make(MkTranslation, {1, 1}));
  } catch (const CalcFailure& e) {
    message = e.message();
  }
  EXPECT_EQ(message, 4);
  EXPECT_EQ(chain.count(), MaxMappings);
  chain.replace(36, Make(MkTranslation, {5, 5}));  // replacing still works
  EXPECT_EQ(chain.at(36).kind, MkTranslation);
  const auto images = RunMappings(chain, {{1, 0}});
  EXPECT_EQ(images.size(), 37u);
  // images[35] comes after 35 rotations of 10°, that is 350°, so (1|0) has x = cos 350°; the
  // translation now in slot 36 only changes images[36].
  EXPECT_NEAR(double(images[35][0].x), std::cos(350 * M_PI / 180), 1e-12);
}

TEST(AbbCompute, ChainOutgrowingDoublesIsRefused) {
  MappingChain chain;
  // Twenty dilations by 1e15 scale (1|1) to 1e300, which still fits a double.
  for (int i = 0; i < 20; ++i) chain.insert(i + 1, Make(MkDilation, {0, 0, 1e15L}));
  EXPECT_NO_THROW(RunMappings(chain, {{1, 1}}));  // 1e300 still fits
  // Slot 30 lies past the end, so a 21st dilation is appended; 1e315 exceeds a double's largest
  // finite value, about 1.8e308, and RunMappings throws message 21.
  chain.insert(30, Make(MkDilation, {0, 0, 1e15L}));
  int message = 0;
  try {
    RunMappings(chain, {{1, 1}});
  } catch (const CalcFailure& e) {
    message = e.message();
  }
  EXPECT_EQ(message, 21);
}

TEST(AbbCompute, ListTexts) {
  resetShellState();
  EXPECT_EQ(MappingText(3, Make(MkRotation, {1, 2, 90})), "3. " + GetText(IAbb, 240) + ": Z(1ǀ2), α=90°");
  EXPECT_EQ(MappingText(1, Make(MkLineReflection, {1, 0, 1, 5}, true)),
            "1. " + GetText(IAbb, 220) + ": a=(PQ), P(1ǀ0), Q(1ǀ5)  🗹");
  // A typed parameter shows as typed (five digits would misstate k).
  EXPECT_EQ(MappingText(2, Make(MkDilation, {0.5, 1, 1.23456L})), "2. " + GetText(IAbb, 250) + ": Z(0,5|1), k=1,23456");
  EXPECT_EQ(MappingText(4, Make(MkShear, {0, 0, 1, 0, 45})), "4. " + GetText(IAbb, 260) + ": a=(PQ), P(0ǀ0), Q(1ǀ0), α=45°");
  // An empty slot shows its number with a colon instead of a period, then 30 blanks.
  EXPECT_EQ(MappingText(5, Mapping{}), "5: " + QString(30, ' '));
}

TEST(AbbCompute, WorksheetFallbacks) {
  struct Case {
    const char* text;
    double value;
    int kind, count;
  };
  const Case cases[] = {
      {"2,5", 2.5, 0, 2}, {"2.5", 2.5, 0, 2}, {"abc", 0, 0, 0}, {"", 0, 0, 0},   {"4", 4, 4, 4},
      {"7", 7, 0, 7},     {"-1", -1, 0, 0},   {"99", 99, 0, 36}, {"1e999", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(double(ReadMappingValue(c.text)), c.value) << c.text;
    EXPECT_EQ(ReadMappingKind(c.text), c.kind) << c.text;
    EXPECT_EQ(ReadMappingCount(c.text), c.count) << c.text;
  }
  MappingChain chain;
  // setCount clamps like ReadMappingCount: 99 becomes 36.
  chain.setCount(99);
  EXPECT_EQ(chain.count(), 36);
}

}  // namespace
}  // namespace zw
