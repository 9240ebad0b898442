// The step, the rows and the x of a value table come from the decimals the
// bounds stand for: a range that does not start at 0 is stepped, counted and
// placed like one that does. The expected values are exact decimals worked
// out by hand.
#include <gtest/gtest.h>

#include <limits>

#include "kernel/ExactNumber.h"
#include "kernel/ExactTerm.h"
#include "kernel/PowersOfTen.h"
#include "kernel/TableGrid.h"

namespace zw {
namespace {

Rational Dec(long long m, int decimals) {
  BigInteger p = 1;
  for (int i = 0; i < decimals; ++i) p *= 10;
  return Rational(BigInteger(m), p);
}

TEST(TableGridTest, StepFollowsTheWidthWhereverTheRangeStarts) {
  const struct {
    Extended from, to, step;
  } cases[] = {
      {0, 0.16L, 0.01L},       {1, 1.16L, 0.01L},        {-1.16L, -1, 0.01L},   {1000, 1000.16L, 0.01L},
      {0.1L, 0.26L, 0.01L},    {2.5L, 2.516L, 0.001L},   {-10, 10, 1},          {1e6L, 1e6L + 16, 1},
      {7, 7, 1},               {1.16L, 1, 0.01L},        {0, 1.6e12L, 1e10L},   {0, 1.6e-29L, 1e-30L},
      {123.456L, 123.616L, 0.01L},
  };
  for (const auto& c : cases) EXPECT_EQ(TableStep(c.from, c.to), c.step) << double(c.from) << " … " << double(c.to);
}

TEST(TableGridTest, RowsAndTheirXAreExact) {
  const struct {
    Extended from, to, step;
    bool openEnd;
    int rows;
    int row;          // a row to look at
    Rational x;       // its x
  } cases[] = {
      {0, 0.16L, 0.01L, false, 17, 16, Dec(16, 2)},
      {1, 1.16L, 0.01L, false, 17, 16, Dec(116, 2)},
      {1, 1.16L, 0.001L, false, 161, 150, Dec(115, 2)},
      {0.1L, 0.7L, 0.1L, false, 7, 6, Dec(7, 1)},
      {-4, 4, 0.1L, true, 80, 40, 0},
      {-4, 4, 0.1L, false, 81, 80, 4},
      {1000.3L, 1000.9L, 0.3L, false, 3, 2, Dec(10009, 1)},
      {5, 4, 1, false, 0, 0, 5},
      {3, 3, 1, false, 1, 0, 3},
      {3, 3, 1, true, 0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(double(c.from));
    const std::optional<TableGrid> g = MakeTableGrid(c.from, c.to, c.step, 10000, c.openEnd);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rows, c.rows);
    EXPECT_EQ(g->exactAt(c.row), c.x);
    EXPECT_EQ(g->at(c.row), NearestExtended(c.x));
  }
}

// Bounds and steps typed exactly are taken so, not as the extended reals
// nearest to them: 1,00000000000000000001 to 2 by 0,1 has 10 rows, the last
// at 1,90000000000000000001 (its extended real is 1, which has 11); 0 to 1
// by 1/3 ends at 1 itself; and the first step over 1 to
// 1,00000000000000000016 is 10^-20 (over the decimal of its extended real,
// 1,0000000000000000001, it would be 10^-21).
// A term with π takes its extended real.
TEST(TableGridTest, TypedBoundsAreTakenExactly) {
  const auto typed = [](const char16_t* text) {
    TypedNumber v;
    std::int32_t ok = 0;
    ReadValueExact(text, v, u'e', ok);
    EXPECT_EQ(ok, 1);
    return TableNumber(v);
  };
  const std::optional<TableGrid> past = MakeTableGrid(typed(u"1,00000000000000000001"), 2, typed(u"0,1"), 10000);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->rows, 10);
  EXPECT_EQ(past->exactAt(9), Dec(19, 1) + Dec(1, 20));
  const std::optional<TableGrid> thirds = MakeTableGrid(0, 1, typed(u"1/3"), 10000);
  ASSERT_TRUE(thirds);
  EXPECT_EQ(thirds->rows, 4);
  EXPECT_EQ(thirds->exactAt(1), Rational(1, 3));
  EXPECT_EQ(thirds->exactAt(3), 1);
  EXPECT_EQ(TableStep(1, typed(u"1,00000000000000000016")), NearestPowerOfTen(-20));
  EXPECT_EQ(TableStep(1, 1.00000000000000000016L), NearestPowerOfTen(-21));
  EXPECT_EQ(typed(u"pi").value(), ShortestDecimal(3.14159265358979323846L));
}

TEST(TableGridTest, RefusedSteps) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const struct {
    Extended from, to, step;
  } cases[] = {{0, 1, 0}, {0, 1, -1}, {0, 1, inf}, {0, inf, 1}, {1e20L, 1e21L, 1e-3L}, {0, 1, 1e-5L}, {0, 10000, 1}};
  for (const auto& c : cases)
    EXPECT_FALSE(MakeTableGrid(c.from, c.to, c.step, 10000)) << double(c.from) << " " << double(c.step);
  // The limit itself is accepted.
  EXPECT_EQ(MakeTableGrid(0, 9999, 1, 10000)->rows, 10000);
}

}  // namespace
}  // namespace zw
