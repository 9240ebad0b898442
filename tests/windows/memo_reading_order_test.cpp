// The results of every window read the same from right to left as from left
// to right in the built-in languages, whose words are written from the left:
// a results line is written in the order it is read, never composed like a
// caption beside a mirrored field (":Matrix", "= Rang3"). Each window
// computes the example worksheet by OK in English, once each way, and the
// memo lines are compared.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "shell/State.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

using MemoReadingOrder = WindowTestBase;

TEST_F(MemoReadingOrder, ResultsReadTheSameFromTheRight) {
  shellState().MemoryOption = false;
  int compared = 0;
  for (const std::string& className : registeredTopicWindows()) {
    QStringList lines[2];
    for (const bool rightToLeft : {false, true}) {
      applyViewSetting({1, 100, rightToLeft});
      const std::unique_ptr<TopicWindowBase> w = computedExample(className);
      const TopicWindow* t = asTopicWindow(w.get());
      if (t && t->memo()) lines[rightToLeft] = t->memoLines();
    }
    if (lines[0].isEmpty()) continue;
    ++compared;
    EXPECT_EQ(lines[1].join(u'\n').toStdString(), lines[0].join(u'\n').toStdString()) << className;
  }
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace zw
