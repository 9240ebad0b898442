// The "=" signs a results memo lines up stand in one column to the pixel, as
// the memo draws them: in the windows whose memo pads its labels in the
// proportional memo font, in every language, each "=" is placed by laying
// out its line in the memo's font, and the signs of one column lie within
// a pixel of each other.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextLayout>
#include <algorithm>

#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class MemoColumnsTest : public WindowTestBase {};

// The x of every "=" between blanks in the line, as the memo lays it out.
std::vector<double> equalsSigns(const QString& line, const QFont& font) {
  QTextLayout layout(line, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine l = layout.createLine();
  layout.endLayout();
  std::vector<double> xs;
  for (qsizetype i = line.indexOf(QStringLiteral(" = ")); i >= 0; i = line.indexOf(QStringLiteral(" = "), i + 1))
    xs.push_back(l.cursorToX(int(i + 1)));
  return xs;
}

TEST_F(MemoColumnsTest, EqualsSignsOfAColumnStandWithinAPixel) {
  QStringList faults;
  for (int language : {0, 1, 2}) {
    applyViewSetting({language, 100, false});
    // Each with a line that must be among those measured: the scalar
    // product's angle line, its "α" padded apart from its label.
    const std::pair<const char*, QString> windows[] = {
        {"TFKoSys", QStringLiteral(" = ")}, {"TFRegr", QStringLiteral(" = ")}, {"TFSProd", QStringLiteral("\u03B1 = ")}};
    for (const auto& window : windows) {
      const char* className = window.first;
      const QString& shown = window.second;  // a lambda below takes it: no structured binding
      auto owner = computedExample(className);
      TopicWindow* w = asTopicWindow(owner.get());
      ASSERT_NE(w, nullptr) << className;
      const QStringList lines = w->memoLines();
      ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(shown); }))
          << className << " in language " << language;
      std::vector<double> xs;
      for (const QString& line : lines)
        for (double x : equalsSigns(line, w->memo()->font())) xs.push_back(x);
      // Signs within 4 pixels of their neighbour form a column (columns
      // stand a blank or more apart); each must lie within one pixel.
      std::sort(xs.begin(), xs.end());
      for (std::size_t first = 0, k = 1; k <= xs.size(); ++k) {
        if (k < xs.size() && xs[k] - xs[k - 1] < 4) continue;
        if (xs[k - 1] - xs[first] > 1.0)
          faults << QStringLiteral("%1 in language %2: the \"=\" of one column stand from x = %3 to %4")
                        .arg(QLatin1String(className))
                        .arg(language)
                        .arg(xs[first])
                        .arg(xs[k - 1]);
        first = k;
      }
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
