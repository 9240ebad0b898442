// Every grid of every window counts against the one text budget of its
// window (shell/kit/GridCellStore.h), including grids that a worksheet or a
// page makes grow: a grid without it would take a term of the longest length
// in every cell, and OK would read them for seconds.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>

#include "shell/kit/GridCellStore.h"
#include "shell/kit/Grids.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

using GridBudget = WindowTestBase;

TEST_F(GridBudget, EveryGridOfAWindowSharesItsBudget) {
  int withGrids = 0;
  for (const std::string& className : registeredTopicWindows()) {
    SCOPED_TRACE(className);
    const std::unique_ptr<TopicWindowBase> w = computedExample(className);
    TopicWindow* t = asTopicWindow(w.get());
    if (!t) continue;
    for (int p = 0; p < t->pageCount(); ++p) {
      t->pageControl()->setCurrentIndex(p);
      waitForRun(*t);
    }
    const QList<StringGrid*> grids = t->findChildren<StringGrid*>();
    if (grids.isEmpty()) continue;
    ++withGrids;
    const std::shared_ptr<GridTextBudget> budget = grids.front()->textBudget();
    ASSERT_TRUE(budget);
    EXPECT_LE(budget->used(), MaxGridTermLength);
    for (StringGrid* g : grids) EXPECT_EQ(g->textBudget(), budget) << g->objectName().toStdString();
  }
  EXPECT_GT(withGrids, 10);
}

}  // namespace
}  // namespace zw
