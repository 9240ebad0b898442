// A language switch by the main window's flags keeps the topic window the
// user works in active and in front of the others, whichever it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include "shell/State.h"
#include "shell/mainwindow/MainWindow.h"
#include "tests/shell/mainwindow_mouse.h"
#include "tests/windows/WindowVisit.h"

namespace zw {
namespace {

class LanguageSwitchTest : public WindowTestBase {};

TEST_F(LanguageSwitchTest, TheActiveWindowStaysInFront) {
  applyViewSetting({0, 100, false});
  TFMenu menu;
  menu.setQuitQuestion([] { return true; });
  menu.show();
  menu.activateWindow();
  if (!QTest::qWaitFor([&menu] { return QApplication::activeWindow() == &menu; }, 1000))
    QApplication::setActiveWindow(&menu);
  // Windows with fields, with grids (focus in a cell when opened), with a
  // chart and a calculator.
  const char* const items[] = {"MggT", "MLGS", "MFplot1", "MMatInv", "MBinVer", "MPolynom", "MAbbilden", "MSysteme"};
  for (const char* item : items) ASSERT_NE(menu.openTopic(item), nullptr) << item;
  settle();
  QMdiArea* mdi = menu.mdiArea();
  const QList<QMdiSubWindow*> windows = mdi->subWindowList();
  ASSERT_EQ(windows.size(), qsizetype(std::size(items)));
  for (QMdiSubWindow* sub : windows) {
    const QString name = sub->widget()->metaObject()->className();
    mdi->setActiveSubWindow(sub);
    settle();
    ASSERT_EQ(mdi->activeSubWindow(), sub) << name.toStdString();
    for (int k : {1, 2, 0}) {
      testing::click(menu.languageButton(k), Qt::LeftButton);
      settle();
      EXPECT_EQ(shellState().LanguageKind, k);
      EXPECT_EQ(mdi->activeSubWindow(), sub) << name.toStdString() << " after language " << k;
      EXPECT_EQ(mdi->subWindowList(QMdiArea::StackingOrder).constLast(), sub)
          << name.toStdString() << " after language " << k;
    }
  }
  menu.closeAllTopicWindows();
  settle();
}

}  // namespace
}  // namespace zw
