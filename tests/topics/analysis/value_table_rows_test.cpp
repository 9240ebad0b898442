// Every row of a value table names its own x and shows the values at that
// x: the decimal the row stands for (not the extended real nearest to it),
// against oracles built here (exact rationals, or 50-digit floats of the
// row's decimal). A value is right when it is the oracle rounded at its own
// last digit, and 0 only where the oracle is 0; a row's x reads back as its
// decimal, so that no two rows show the same x.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <functional>
#include <set>

#include "common/TextMeasurer.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/FiftyDigits.h"
#include "tests/topics/analysis/PointTexts.h"
#include "tests/topics/analysis/TableCells.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RatFkt.h"
#include "topics/frame/TableRun.h"

namespace zw {
namespace {

using namespace fifty_digits;
using point_texts::Parse;
using testing_poly::P;

// A bound or step as the table page reads it.
TableNumber Typed(const char* text) {
  TypedNumber v;
  std::int32_t ok = 0;
  ReadValueExact(QString::fromUtf8(text).toStdU16String(), v, u'e', ok);
  EXPECT_EQ(ok, 1) << text;
  return TableNumber(v);
}

// The text is v rounded at its own last digit, 0 only where v is.
::testing::AssertionResult CellRounds(const QString& text, const F& v) { return RoundsTo(text, v, F("1e-30")); }

using table_cells::Rows;

// Each row's x reads back as the row's decimal from + i·step.
void ExpectRowsAtTheirX(const std::vector<QStringList>& rows, const Q& from, const Q& step) {
  std::set<QString> seen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString& x = rows[i][0];
    EXPECT_EQ(Parse(x).value, from + Q(int(i)) * step) << "row " << i << ": " << x.toStdString();
    EXPECT_TRUE(seen.insert(x).second) << x.toStdString() << " twice";
  }
}

struct RowOracle {
  std::function<F(const F&)> f, d1, d2;
};

TEST(ValueTableRowsTest, CurveTableTakesEveryValueAtTheRowsDecimal) {
  const FixedWidthMeasurer memo;
  const F pi = boost::math::constants::pi<F>();
  const struct {
    const char* term;
    const char *from, *to, *step;
    bool symbolic;
    RowOracle oracle;
    int rows;
  } cases[] = {
      // Far from the origin: the float nearest to 100000000,1 is not it.
      {"(x-100000000)*10-1", "100000000", "100000000,5", "0,1", true,
       {[](const F& x) { return (x - 100000000) * 10 - 1; }, [](const F&) { return F(10); }, [](const F&) { return F(0); }},
       6},
      {"sin(x)", "100000000", "100000000,5", "0,1", true,
       {[](const F& x) { return sin(x); }, [](const F& x) { return cos(x); }, [](const F& x) { return -sin(x); }}, 6},
      // Numeric derivatives show the digits their error leaves.
      {"sin(x)", "100000000", "100000000,5", "0,1", false,
       {[](const F& x) { return sin(x); }, [](const F& x) { return cos(x); }, [](const F& x) { return -sin(x); }}, 6},
      // A zero at a row that only an enclosure shows as 0 (π cancels).
      {"x*pi/pi-0,1", "0", "0,3", "0,1", true,
       {[](const F& x) { return x - F("0.1"); }, [](const F&) { return F(1); }, [](const F&) { return F(0); }}, 4},
      {"exp(x)-pi", "1", "1,2", "0,05", false,
       {[pi](const F& x) { return exp(x) - pi; }, [](const F& x) { return exp(x); }, [](const F& x) { return exp(x); }},
       5},
      // Rows past the 18 digits of a number text.
      {"x^2", "999999999999999", "999999999999999,0004", "0,0001", true,
       {[](const F& x) { return x * x; }, [](const F& x) { return 2 * x; }, [](const F&) { return F(2); }}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.symbolic ? " symbolic" : " numeric") + " from " + c.from);
    ValueTableInput in;
    in.term = DiscussionTerm(QString::fromUtf8(c.term));
    in.fromText = c.from, in.toText = c.to;
    in.from = Typed(c.from), in.to = Typed(c.to), in.step = Typed(c.step);
    in.symbolic1 = in.symbolic2 = c.symbolic;
    in.context.AngleMode = 1;
    const std::vector<QStringList> rows = Rows(KudisValueTable(in, "von", "bis", memo));
    ASSERT_EQ(int(rows.size()), c.rows);
    ExpectRowsAtTheirX(rows, in.from.value(), in.step.value());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QStringList& r = rows[i];
      SCOPED_TRACE(r.join(u' ').toStdString());
      ASSERT_EQ(r.size(), 4);
      const F x = ToF(in.from.value() + Q(int(i)) * in.step.value());
      EXPECT_TRUE(CellRounds(r[1], c.oracle.f(x)));
      EXPECT_TRUE(CellRounds(r[2], c.oracle.d1(x)));
      EXPECT_TRUE(CellRounds(r[3], c.oracle.d2(x)));
    }
  }
}

TEST(ValueTableRowsTest, CurveTableHasNoValueWhereTheTermHasNone) {
  const FixedWidthMeasurer memo;
  ValueTableInput in;
  in.term = DiscussionTerm(QStringLiteral("1/(3x-1)"));
  in.fromText = "0", in.toText = "1";
  in.from = Typed("0"), in.to = Typed("1"), in.step = Typed("1/3");
  in.context.AngleMode = 1;
  const std::vector<QStringList> rows = Rows(KudisValueTable(in, "von", "bis", memo));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], QStringList({"0,33333333", "---", "---", "---"}));
  EXPECT_EQ(rows[2], QStringList({"0,66666667", "1", "-3", "18"}));
}

// The polynomial and rational tables were exact already; their x far from
// the origin is told from its neighbours too.
TEST(ValueTableRowsTest, PolynomialAndRationalTablesTellTheirRowsApart) {
  const FixedWidthMeasurer memo;
  const TableNumber from = Typed("123456,7"), to = Typed("123456,75"), step = Typed("0,01");
  const TPoly f = P({-123456, 1});  // x − 123456
  const std::vector<QStringList> poly = Rows(PolynomialValueTable(f, from, to, step, 6, memo, "ed43"));
  ASSERT_EQ(poly.size(), 6u);
  ExpectRowsAtTheirX(poly, from.value(), step.value());
  for (std::size_t i = 0; i < poly.size(); ++i)
    EXPECT_EQ(Parse(poly[i][1]).value, from.value() + Q(int(i)) * step.value() - 123456) << i;
  const RatFktResult r = DiscussRational(P({1}), f, discussion_texts::Rational(), memo);
  const std::vector<QStringList> rational = Rows(RationalValueTable(r, from, to, step, 6, memo, "ed43"));
  ASSERT_EQ(rational.size(), 6u);
  ExpectRowsAtTheirX(rational, from.value(), step.value());
  for (std::size_t i = 0; i < rational.size(); ++i)
    EXPECT_TRUE(CellRounds(rational[i][1], 1 / ToF(from.value() + Q(int(i)) * step.value() - 123456))) << i;
}

// A stepper takes a long term's table a part at a time: no part encloses
// more than one cell at one precision or makes more than one derivative or
// reads more than one term, and the rows so made are the rows taken whole.
TEST(ValueTableRowsTest, CurveTablePartEnclosesOneCellAtOnePrecision) {
  const struct {
    const char* term;
    const char *from, *to, *step;
    bool symbolic;
  } cases[] = {
      // Values that cancel need more bits than the first.
      {"sqrt(x^2+1)-x", "10000000000", "10000000000,2", "0,1", true},
      {"sin(x)", "100000000", "100000000,5", "0,1", false},
      {"exp(x)-pi", "1", "1,2", "0,05", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.symbolic ? " symbolic" : " numeric"));
    ValueTableInput in;
    in.term = DiscussionTerm(QString::fromUtf8(c.term));
    in.fromText = c.from, in.toText = c.to;
    in.from = Typed(c.from), in.to = Typed(c.to), in.step = Typed(c.step);
    in.symbolic1 = in.symbolic2 = c.symbolic;
    in.context.AngleMode = 1;
    const auto memo = std::make_shared<FixedWidthMeasurer>();
    const QStringList whole = KudisValueTable(in, "von", "bis", *memo);
    // A piece of work is an enclosure, a derivative made or a term read;
    // what is done before the rows come back counts to the first part.
    int enclosures = 0, prepared = 0, most = 0;
    in.enclosing = [&enclosures](long) { ++enclosures; };
    in.preparing = [&prepared] { ++prepared; };
    in.stepwise = true;
    TableSource source = SourceOf(KudisValueTableRows(in, "von", "bis", memo));
    QStringList parts = source.head;
    int calls = 0, preparedInAll = 0;
    for (bool more = true; more && calls < 10000; ++calls) {
      more = source.next(parts, 1);
      EXPECT_LE(enclosures + prepared, 1) << "part " << calls;
      most = std::max(most, enclosures);
      preparedInAll += prepared;
      enclosures = prepared = 0;
    }
    EXPECT_EQ(parts, whole);
    // Both derivatives made and three terms read, or the term alone.
    EXPECT_EQ(preparedInAll, c.symbolic ? 5 : 1);
    // The term's rows take enclosures at all, each row several parts.
    EXPECT_EQ(most, 1);
    EXPECT_GT(calls, 3 * (int(whole.size()) - int(source.head.size())));
  }
}

}  // namespace
}  // namespace zw
