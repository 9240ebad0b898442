// A toolbar button is enabled only where the active window takes its
// command: opened from the menu, every registered window leaves the
// worksheet buttons (New, Open, Save, Print, Snapshot, Demo) enabled exactly
// for the commands its class handles (a window that shows a picture but has
// no snapshot, the calculators' worksheets); another window made active
// changes them at once, and with no window open they are enabled again (and
// say why they do nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "shell/catalogue/TopicRegistry.h"
#include "shell/mainwindow/MainWindow.h"
#include "tests/windows/WindowVisit.h"

namespace zw {
namespace {

class ToolbarCommandsTest : public WindowTestBase {};

struct ButtonCommand {
  const char* button;
  TopicCommand command;
};
constexpr ButtonCommand kButtons[] = {{"BtnNew", WM_NEWWORKSHEET},     {"btnopen", WM_LOADWORKSHEET},
                                      {"BtnSave", WM_SAVEWORKSHEET},   {"BtnPrint", WM_PRINTWORKSHEET},
                                      {"BtnSnap", WM_SNAPSHOT},        {"BtnHint", WM_LOADWORKSHEET}};

// The buttons whose state differs from what the window takes, by name.
QStringList wrongButtons(const TFMenu& menu, const TopicWindowBase* active) {
  QStringList wrong;
  for (const ButtonCommand& b : kButtons) {
    const auto* button = menu.findChild<QToolButton*>(QString::fromLatin1(b.button));
    const bool expected = !active || active->handles(b.command);
    if (!button || button->isEnabled() != expected) wrong << QString::fromLatin1(b.button);
  }
  return wrong;
}

TEST_F(ToolbarCommandsTest, ButtonsFollowTheCommandsOfTheActiveWindow) {
  TFMenu menu;
  menu.setQuitQuestion([] { return true; });
  menu.show();
  settle();
  EXPECT_TRUE(wrongButtons(menu, nullptr).isEmpty());
  QStringList faults;
  int withoutSnapshot = 0;
  for (const CatalogueItem& item : catalogueItems()) {
    if (item.kind != CatalogueItem::Kind::Topic || !hasTopicFactory(item.className)) continue;
    TopicWindowBase* w = menu.openTopic(item.name);
    settle();
    if (!w) {
      faults << QString::fromUtf8(item.name.data(), qsizetype(item.name.size())) + QStringLiteral(": not opened");
      continue;
    }
    withoutSnapshot += !w->handles(WM_SNAPSHOT);
    if (const QStringList wrong = wrongButtons(menu, w); !wrong.isEmpty())
      faults << QString::fromUtf8(item.className.data(), qsizetype(item.className.size())) + QStringLiteral(": ") +
                    wrong.join(u' ');
    menu.closeAllTopicWindows();
    settle();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  // The right triangle shows a chart and has no snapshot; so have the solids.
  EXPECT_GT(withoutSnapshot, 40);
  EXPECT_TRUE(wrongButtons(menu, nullptr).isEmpty());

  // Two windows: the buttons follow the one made active.
  TopicWindowBase* triangle = menu.openTopic("MDrei1");
  TopicWindowBase* circles = menu.openTopic("MXKK2d");
  ASSERT_TRUE(triangle && circles);
  ASSERT_FALSE(triangle->handles(WM_SNAPSHOT));
  ASSERT_TRUE(circles->handles(WM_SNAPSHOT));
  auto* area = menu.findChild<QMdiArea*>();
  ASSERT_NE(area, nullptr);
  for (TopicWindowBase* w : {triangle, circles, triangle}) {
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    settle();
    EXPECT_TRUE(wrongButtons(menu, w).isEmpty()) << w->windowTitle().toStdString();
  }
  menu.closeAllTopicWindows();
  settle();
}

}  // namespace
}  // namespace zw
