// OK's fit of the point windows (the regression, the logistic growth) runs
// on a worker: 1,023 points typed as terms are fitted from their bounds,
// which takes longer than the event loop may wait. The results land after
// the event loop has turned, whole (memo, chart, value table), and equal
// the compute functions'; until then the last fit stays, ESC and a Load
// drop the run, a fit of inputs changed meanwhile lands nowhere, and a fit
// that fails on the worker refuses the grid as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <cmath>
#include <functional>
#include <memory>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "shell/Fonts.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/LoopBlocks.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/PointGridKit.h"
#include "topics/linalg-stat/RegrWindow.h"
#include "topics/linalg-stat/VerhulstWindow.h"

namespace zw {
namespace {

using namespace figures;

// Rows of (x, y) texts.
using FitPointRows = std::vector<std::pair<QString, QString>>;

void FillFitGrid(StringGrid* grid, const FitPointRows& points) {
  for (int r = 1; r <= PointFileMaxRows; ++r) {
    const bool filled = r <= int(points.size());
    grid->setCells(1, r, filled ? points[std::size_t(r - 1)].first : QString());
    grid->setCells(2, r, filled ? points[std::size_t(r - 1)].second : QString());
  }
}

// A window of each kind, its inputs, and what its compute functions give
// for them (the memo and the first coordinate range the table starts at).
struct PointFitCase {
  const char* what;
  std::function<std::unique_ptr<PointFitWindow>()> open;
  // Small data (a fit of a moment), and the long data of 1,023 terms.
  FitPointRows small, large;
  std::function<QStringList(PointFitWindow&)> expectedMemo;
  std::function<QString(PointFitWindow&)> fitText;  // what identifies the window's fit
  std::function<Extended(PointFitWindow&)> firstX;  // where the fit's value table starts
};

FitPointRows GrowthTerms() {
  // t = k, ƒ a term near a logistic curve below 1,000: √2 in every value.
  FitPointRows p;
  for (int k = 1; k <= PointFileMaxRows; ++k) {
    const int f = int(1000 / (1 + std::exp(-(k - 512) / 100.0))) + k % 7 + 1;
    p.push_back({QString::number(k), QStringLiteral("%1+sqrt(2)/%2").arg(f).arg(k + 1)});
  }
  return p;
}

FitPointRows RegressionTerms() {
  // x = π·k/7, y = √2·k + k % 5: no exact value anywhere.
  FitPointRows p;
  for (int k = 1; k <= PointFileMaxRows; ++k)
    p.push_back({QStringLiteral("pi*%1/7").arg(k), QStringLiteral("sqrt(2)*%1+%2").arg(k).arg(k % 5)});
  return p;
}

// 25 points of a growth towards 1,000 (t = 0 … 24): the regression at
// degree 20 takes them too.
FitPointRows SmallFitGrowth(int firstT = 0) {
  FitPointRows p;
  for (int t = 0; t < 25; ++t)
    p.push_back({QString::number(firstT + t), QString::number(std::lround(1000 / (1 + std::exp(-(t - 12) / 3.0))) + 1)});
  return p;
}

// The fit of the window's grid and fields by the compute functions, as the
// window reads them.
QStringList GrowthMemo(PointFitWindow& window) {
  auto& w = static_cast<TFVerhulst&>(window);
  std::vector<TVec2> points;
  std::vector<ExactPoint> exact;
  for (const TypedPoint& p : ReadGridPoints(w.grid(), false, "grid")) {
    points.push_back({p.x.x, p.y.x});
    exact.push_back({p.x.exact, p.y.exact, p.x.radius, p.y.radius, p.x.term, p.y.term});
  }
  const Extended limit = w.limitEdit()->text().toInt();
  const VerhulstFit fit = FitVerhulst(points, limit, 1, exact, Rational(w.limitEdit()->text().toInt()), 0);
  return VerhulstMemoLines(fit, QString(), FontTextMeasurer(fonts().TextFont.font));
}

QStringList RegressionMemo(PointFitWindow& window) {
  auto& w = static_cast<TFRegr&>(window);
  RegrInput in;
  for (const TypedPoint& p : ReadGridPoints(w.grid(), true, "grid")) {
    in.points.push_back({p.x.x, p.y.x});
    in.exact.push_back({p.x.exact, p.y.exact, p.x.radius, p.y.radius, p.x.term, p.y.term});
  }
  in.model = RegrPolynomial;
  in.degree = w.degreeSpin()->value();
  for (std::size_t i = 0; i < 4; ++i) in.shiftExact[i] = Rational(i < 2 ? 0 : 1);
  return RegrMemoLines(FitRegression(in), FontTextMeasurer(fonts().TextFont.font));
}

class PointFitWorker : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
  }
  static std::vector<PointFitCase> cases() {
    return {
        {"the logistic growth",
         [] {
           auto w = openTopic<TFVerhulst>();
           w->limitEdit()->setText(QStringLiteral("1100"));
           return std::unique_ptr<PointFitWindow>(std::move(w));
         },
         SmallFitGrowth(), GrowthTerms(), GrowthMemo,
         [](PointFitWindow& w) {
           return QString::fromStdU16String(static_cast<TFVerhulst&>(w).fit().denominator);
         },
         [](PointFitWindow& w) { return static_cast<TFVerhulst&>(w).fit().x1; }},
        {"the regression, degree 20",
         [] {
           auto w = openTopic<TFRegr>();
           w->modelButton(RegrPolynomial)->setChecked(true);
           w->degreeSpin()->setValue(RegrMaxDegree);
           return std::unique_ptr<PointFitWindow>(std::move(w));
         },
         SmallFitGrowth(), RegressionTerms(), RegressionMemo,
         [](PointFitWindow& w) { return QString::number(static_cast<TFRegr&>(w).fit().count); },
         [](PointFitWindow& w) { return static_cast<TFRegr&>(w).fit().x1; }},
    };
  }
  // OK on the input page, the run waited for.
  static void fitNow(PointFitWindow& w) {
    w.pageControl()->setCurrentIndex(0);
    w.okButton(0)->click();
    FinishRun(w);
  }
  static StringGrid* gridOf(PointFitWindow& w) {
    if (auto* g = dynamic_cast<TFVerhulst*>(&w)) return g->grid();
    return static_cast<TFRegr&>(w).grid();
  }
};

// The first fit of small data, then OK on 1,023 terms: the results come
// after the event loop has turned, each turn a short block of the
// interface thread, and they are the compute functions' to the character.
TEST_F(PointFitWorker, OkFitsOnAWorkerAndTheResultsLandWhole) {
  for (const PointFitCase& c : cases()) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    auto w = c.open();
    FillFitGrid(gridOf(*w), c.small);
    fitNow(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    const QStringList first = w->memoLines();
    const QString firstFit = c.fitText(*w);

    w->pageControl()->setCurrentIndex(0);
    FillFitGrid(gridOf(*w), c.large);
    const QStringList expected = c.expectedMemo(*w);
    LoopBlocks blocks;
    blocks.act([&] { w->okButton(0)->click(); });
    ASSERT_TRUE(w->longRun().running());
    EXPECT_TRUE(w->fitting());
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_EQ(w->memoLines(), first);  // the last fit until the new one is complete
    EXPECT_EQ(c.fitText(*w), firstFit);
    ASSERT_TRUE(blocks.turnUntil([&] { return !w->longRun().running(); }));
    EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
    EXPECT_TRUE(errors_.empty()) << errors_[0].toStdString();
    EXPECT_FALSE(w->fitting());
    EXPECT_EQ(w->memoLines(), expected);
    EXPECT_TRUE(w->resultsCurrent());
  }
}

// ESC (the key anywhere in the window, the button), a Load and a grid cell
// changed while the fit runs: the last fit stays in the memo, and none of
// it is the results of the inputs as they stand.
TEST_F(PointFitWorker, EscALoadOrANewInputDropTheRunningFit) {
  for (const PointFitCase& c : cases()) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    auto w = c.open();
    FillFitGrid(gridOf(*w), c.small);
    const QString sheet = file(QStringLiteral("small.csv"));
    w->cmdSave(sheet);
    fitNow(*w);
    const QStringList first = w->memoLines();
    const QString firstFit = c.fitText(*w);
    const std::vector<std::pair<const char*, std::function<void()>>> drops = {
        {"the Escape key", [&] { QTest::keyClick(w->memo(), Qt::Key_Escape); }},
        {"the ESC button", [&] { w->escButton(1)->click(); }},
        {"a Load", [&] { deliverCommand(w.get(), WM_LOADWORKSHEET, sheet); }},
        {"a grid cell changed", [&] { gridOf(*w)->setCells(2, 1, QStringLiteral("21")); }},
    };
    for (const auto& [road, drop] : drops) {
      SCOPED_TRACE(road);
      w->pageControl()->setCurrentIndex(0);
      FillFitGrid(gridOf(*w), c.large);
      w->okButton(0)->click();
      ASSERT_TRUE(w->fitting());
      drop();
      FinishRun(*w);
      QThreadPool::globalInstance()->waitForDone();
      QApplication::processEvents();
      EXPECT_FALSE(w->fitting());
      EXPECT_EQ(w->memoLines(), first);
      EXPECT_EQ(c.fitText(*w), firstFit);
      EXPECT_FALSE(w->resultsCurrent());
      EXPECT_TRUE(errors_.empty()) << errors_[0].toStdString();
    }
  }
}

// The chart and the value table entered by their tabs before any fit wait
// for the fit their entry started, and show it once it has landed: the
// figures at the points, the table's fields at the fit's range.
TEST_F(PointFitWorker, ChartAndTablePagesShowTheFitOnceItLanded) {
  for (const PointFitCase& c : cases()) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    auto charted = c.open();
    FillFitGrid(gridOf(*charted), c.small);
    charted->pageControl()->setCurrentIndex(2);
    EXPECT_TRUE(charted->fitting());
    FinishRun(*charted);
    ASSERT_EQ(charted->currentPage(), 2);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    EXPECT_TRUE(Draws(charted->chartPage().chart(), {Mark{12, 501}}));

    auto tabled = c.open();
    FillFitGrid(gridOf(*tabled), SmallFitGrowth(100));
    auto* from = tabled->findChild<QLineEdit*>(QStringLiteral("Edit41"));
    ASSERT_TRUE(from);
    const QString before = from->text();
    tabled->pageControl()->setCurrentIndex(3);
    EXPECT_TRUE(tabled->fitting());
    EXPECT_EQ(from->text(), before);
    FinishRun(*tabled);
    ASSERT_EQ(tabled->currentPage(), 3);
    EXPECT_TRUE(errors_.empty()) << errors_[0].toStdString();
    EXPECT_EQ(from->text(), QString::fromStdU16String(FormatReal(8, c.firstX(*tabled))));
    EXPECT_NE(from->text(), before);
    EXPECT_FALSE(tabled->contentBox(3)->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
  }
}

// A fit that fails on the worker (the logistic growth's values above its
// limit) refuses the grid at its first cell, as one that failed at once
// did, and leaves nothing to print.
TEST_F(PointFitWorker, AFitThatFailsOnTheWorkerRefusesTheGrid) {
  auto w = openTopic<TFVerhulst>();
  FillFitGrid(w->grid(), SmallFitGrowth());
  w->limitEdit()->setText(QStringLiteral("500"));
  w->grid()->setCurrentGridCell(2, 5);
  w->okButton(0)->click();
  EXPECT_TRUE(w->fitting());
  FinishRun(*w);
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::ImproperData)});
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->grid()->Col(), 1);
  EXPECT_EQ(w->grid()->Row(), 1);
  EXPECT_FALSE(w->resultsCurrent());
}

}  // namespace
}  // namespace zw
