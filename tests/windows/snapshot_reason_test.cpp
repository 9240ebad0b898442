// A snapshot copies a picture or says why there is none: in every window that
// takes the command, just opened (nothing computed) and with its example
// computed, either the clipboard holds the picture or one error box gives the
// reason, never neither and never both; and a window with a chart or a 3D
// view copies its picture once its example is computed, whatever page shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "charts/View3DBase.h"
#include "charts/VIrada.h"
#include "shell/TopicWindowBase.h"
#include "shell/texts/Texts.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class SnapshotReasonTest : public WindowTestBase {};

TEST_F(SnapshotReasonTest, ASnapshotCopiesAPictureOrSaysWhyNot) {
  const QStringList reasons = {GetMessageText(59), GetMessageText(60)};
  ASSERT_FALSE(reasons.contains(QString()));
  QStringList faults;
  int copied = 0, told = 0;
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w || !w->handles(WM_SNAPSHOT)) continue;
    const bool hasPicture = w->findChild<TVIrada*>() || w->findChild<TView3DBase*>();
    for (const char* state : {"opened", "computed"}) {
      const bool computed = QLatin1String(state) == QLatin1String("computed");
      boxes_.clear();
      if (computed) computeExample(w);
      const bool computedWell = computed && boxes_.isEmpty();
      QApplication::clipboard()->clear();
      boxes_.clear();
      deliverCommand(w, WM_SNAPSHOT);
      waitForRun(*w);
      const bool image = !QApplication::clipboard()->image().isNull();
      const QString where = QString::fromStdString(className) + u' ' + QLatin1String(state) + QStringLiteral(": ");
      if (image && !boxes_.isEmpty())
        faults << where + QStringLiteral("copied and said \"") + boxes_.join(u'|') + u'"';
      else if (!image && (boxes_.size() != 1 || !reasons.contains(boxes_.front())))
        faults << where + QStringLiteral("copied nothing and said \"") + boxes_.join(u'|') + u'"';
      else if (!image && computedWell && hasPicture)
        faults << where + QStringLiteral("has a picture of the computation and said \"") + boxes_.join(u'|') + u'"';
      copied += image;
      told += !image;
    }
  }
  // Charts copy nothing before their first computation; after it they do.
  EXPECT_GT(copied, 0);
  EXPECT_GT(told, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
