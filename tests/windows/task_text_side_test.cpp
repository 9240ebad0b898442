// The task text above the inputs starts on the side the window reads from:
// its last line (the one that does not fill the panel) ends at the right
// edge right to left and starts at the left edge left to right, in every
// window. Judged by the pixels the label draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <map>

#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class TaskTextSideTest : public WindowTestBase {};

// The room left and right of the ink of the label's last line of text.
struct Gaps {
  int left = -1, right = -1;
};

Gaps lastLineGaps(QLabel& label) {
  const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The background: the colour most pixels have.
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  QRgb background = 0;
  int most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) background = colour, most = n;
  const auto ink = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != background; };
  const auto rowHasInk = [&](int y) {
    for (int x = 0; x < image.width(); ++x)
      if (ink(x, y)) return true;
    return false;
  };
  int bottom = image.height() - 1;
  while (bottom >= 0 && !rowHasInk(bottom)) --bottom;
  if (bottom < 0) return {};
  int top = bottom;
  while (top > 0 && rowHasInk(top - 1)) --top;
  Gaps g{image.width(), image.width()};
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ink(x, y)) {
        g.left = std::min(g.left, x);
        g.right = std::min(g.right, image.width() - 1 - x);
      }
  return g;
}

TEST_F(TaskTextSideTest, TheTaskTextStartsOnTheReadingSide) {
  QStringList faults;
  int labels = 0;
  for (bool rightToLeft : {false, true}) {
    applyViewSetting({0, 100, rightToLeft});
    for (const std::string& className : registeredTopicWindows()) {
      auto owner = openWindow(className);
      TopicWindow* w = asTopicWindow(owner.get());
      if (!w || !w->taskLabel() || !w->taskLabel()->isVisible() || w->taskLabel()->text().trimmed().isEmpty()) continue;
      const Gaps g = lastLineGaps(*w->taskLabel());
      if (g.left < 0) continue;
      ++labels;
      // The side read from keeps the smaller room (a line that fills the
      // panel keeps little on both).
      const int start = rightToLeft ? g.right : g.left, end = rightToLeft ? g.left : g.right;
      if (start > end + 2)
        faults << QString::fromStdString(className) +
                      QStringLiteral(" %1: the task text's last line keeps %2 px on its reading side, %3 px on the other")
                          .arg(rightToLeft ? QStringLiteral("right to left") : QStringLiteral("left to right"))
                          .arg(start)
                          .arg(end);
    }
  }
  EXPECT_GT(labels, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
