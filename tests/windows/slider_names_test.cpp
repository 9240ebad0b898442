// A slider or scroll bar that stands as a control of its own (not the bar of
// a scrolled view) has no caption beside it: it carries a name a screen
// reader reads out, in the language of the moment.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QScrollBar>
#include <QTabWidget>
#include <map>

#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class SliderNamesTest : public WindowTestBase {};

bool barOfAScrolledView(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p);
        area && (area->verticalScrollBar() == w || area->horizontalScrollBar() == w))
      return true;
  return false;
}

TEST_F(SliderNamesTest, EveryStandingSliderIsNamedInEveryLanguage) {
  QStringList faults;
  // window and slider -> name in German
  std::map<QString, QString> german;
  int sliders = 0;
  for (int language : {0, 1}) {
    applyViewSetting({language, 100, false});
    for (const std::string& className : registeredTopicWindows()) {
      auto owner = computedExample(className);
      TopicWindow* w = asTopicWindow(owner.get());
      if (!w) continue;
      for (int page = 0; page < w->pageCount(); ++page) {
        w->pageControl()->setCurrentIndex(page);
        waitForRun(*w);
        if (w->currentPage() != page) continue;
        for (QAbstractSlider* s : w->page(page)->findChildren<QAbstractSlider*>()) {
          if (!s->isVisible() || barOfAScrolledView(s)) continue;
          const QString where = QString::fromStdString(className) + u' ' + s->objectName();
          sliders += language == 0;
          if (s->accessibleName().trimmed().isEmpty())
            faults << where + QStringLiteral(" has no name in language %1").arg(language);
          else if (language == 0)
            german[where] = s->accessibleName();
          else if (german.count(where) && german[where] == s->accessibleName())
            faults << where + QStringLiteral(" keeps its German name \"%1\"").arg(s->accessibleName());
        }
      }
    }
  }
  EXPECT_GT(sliders, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
