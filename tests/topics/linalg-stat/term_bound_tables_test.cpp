// The value tables of the normal distribution, the regression and the
// Verhulst model with bounds and step typed as terms (π, π/4): a row's x is
// from + i·step itself, shown with its own digits, and the end row is there
// where that sum is the end. The expected texts are the rows' x worked out
// by hand (π/4 = 0,785398163…).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/NormVer.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/linalg-stat/Verhulst.h"

namespace zw {
namespace {

class TermBoundTables : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterVerhulstTexts();
    RegisterRegrTexts();
  }
  void TearDown() override { kernelState().reset(); }
  const FixedWidthMeasurer font_;
};

TableNumber Typed(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(text).toStdU16String());
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

// The first cell of each row (from row `first` of the lines on).
QStringList FirstCells(const QStringList& lines, int first, int column = 0) {
  QStringList cells;
  for (int i = first; i < lines.size(); ++i) cells << lines[i].split(u' ', Qt::SkipEmptyParts).value(column);
  return cells;
}

TEST_F(TermBoundTables, RowsAtTheirOwnX) {
  // The normal distribution's table ends before its end: −π … π by π/2
  // holds −π, −π/2, 0 and π/2.
  NormalRange range;
  range.from = Typed("-pi"), range.to = Typed("pi"), range.step = Typed("pi/2");
  const QStringList normal = NormalTableLines(QStringLiteral("0"), QStringLiteral("1"), 0, 1, range, 6, font_);
  EXPECT_EQ(FirstCells(normal, 4), QStringList({"-3,14159", "-1,5708", "0", "1,5708"}));

  // The regression's table holds its end, π.
  std::vector<TVec2> points{{1, 2}, {2, 4}, {3, 6}};
  RegrInput in;
  in.points = points;
  in.model = RegrLinear;
  const QStringList regr = RegrValueTable(FitRegression(in), Typed("0"), Typed("pi"), Typed("pi/4"), 6, "s");
  EXPECT_EQ(FirstCells(regr, 2), QStringList({"0", "0,78539816", "1,5707963", "2,3561945", "3,1415927"}));

  // The Verhulst model's from π to 2π by π/2.
  const VerhulstFit f = FitVerhulst({{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}}, 200, 1);
  VerhulstTable t;
  t.from = Typed("pi"), t.to = Typed("2*pi"), t.step = Typed("pi/2"), t.day1 = u"kein Datum";
  const QStringList verhulst = VerhulstValueTable(
      f, t, [](std::chrono::year_month_day) { return QString(); }, font_, "s");
  EXPECT_EQ(FirstCells(verhulst, 6), QStringList({"3,1416", "4,7124", "6,2832"}));
}

}  // namespace
}  // namespace zw
