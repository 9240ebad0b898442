// What the six stochastics windows share: the example worksheet computes in
// each of them, and their help buttons open the help of their own topic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "platform/desktop/Desktop.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/help/Help.h"
#include "shell/kit/Grids.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/RegrWindow.h"
#include "topics/linalg-stat/StatWindow.h"
#include "topics/linalg-stat/VerhulstWindow.h"

namespace zw {
namespace {

class StochasticsWindowsTest : public TopicTestBase {
protected:
  // Creates the window by its class name and returns null when the result is not a TopicWindow. It
  // turns off delete-on-close so the returned unique_ptr stays the only owner, even after a button
  // closes the window.
  static std::unique_ptr<TopicWindow> open(const char* className) {
    std::unique_ptr<TopicWindow> w(dynamic_cast<TopicWindow*>(createTopicWindow(className, nullptr)));
    if (!w) return w;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
  }
};

// Each window loads the demo worksheet, checks that one of its inputs arrived, then presses OK. It
// expects no reported errors, a page other than the first, and results.
TEST_F(StochasticsWindowsTest, ExampleWorksheetComputesInEveryWindow) {
  struct Case {
    const char* className;
    std::function<void(TopicWindow&)> check;  // the example's inputs arrived
  } cases[] = {
      {"TFNormVer", [](TopicWindow& w) { EXPECT_EQ(edit(w, "my")->text(), QStringLiteral("100")); }},
      {"TFBinVer", [](TopicWindow& w) { EXPECT_EQ(edit(w, "p")->text(), QStringLiteral("0.3")); }},
      {"TFHypVer", [](TopicWindow& w) { EXPECT_EQ(edit(w, "m")->text(), QStringLiteral("49")); }},
      {"TFStat",
       [](TopicWindow& w) {
         EXPECT_TRUE(static_cast<TFStat&>(w).valueList()->toPlainText().startsWith(QStringLiteral("12 15 17")));
       }},
      {"TFRegr", [](TopicWindow& w) { EXPECT_EQ(static_cast<TFRegr&>(w).grid()->Cells(2, 6), QStringLiteral("71,1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // Cleared per case so that only the current window's errors count.
    errors_.clear();
    auto w = open(c.className);
    ASSERT_TRUE(w);
    deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT"));
    c.check(*w);
    w->okButton(0)->click();
    // Runs the events queued by the click before the window's state is checked.
    QApplication::processEvents();
    EXPECT_TRUE(errors_.empty()) << errors_[0].toStdString();
    // The window leaves page 0 only after a successful computation.
    EXPECT_NE(w->currentPage(), 0);
    EXPECT_TRUE(w->hasResults());
  }
}

TEST_F(StochasticsWindowsTest, HelpButtonsOpenTheTopicsHelp) {
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  shellState().HelpFile = QStringLiteral("Zw100d.chm");
  // Each window class paired with the help context that all of its help buttons must open.
  const std::pair<const char*, int> cases[] = {{"TFStat", 1510},   {"TFRegr", 1520},   {"TFVerhulst", 1530},
                                               {"TFBinVer", 1550}, {"TFHypVer", 1560}, {"TFNormVer", 1570}};
  for (const auto& [className, context] : cases) {
    SCOPED_TRACE(className);
    auto w = open(className);
    ASSERT_TRUE(w);
    for (int page = 0; page < w->pageCount(); ++page) {
      if (std::string_view(className) == "TFVerhulst" && page == 2) continue;  // the chart controls' help
      rec.calls.clear();
      // The page is shown before its help button is clicked, so the click acts on a visible page.
      w->showPageSilently(page);
      w->helpButton(page)->click();
      ASSERT_EQ(rec.calls.size(), 1u) << page;
      // Page buttons always target the web help in language 'd', whatever the current help
      // language is.
      EXPECT_EQ(rec.calls.back().target, webHelpAddress(context, 'd')) << page;
    }
    // The main window's help command: the web page of the same context.
    rec.calls.clear();
    deliverCommand(w.get(), WM_TOPICHELP);
    ASSERT_EQ(rec.calls.size(), 1u);
    // Unlike the page buttons, this expects the letter of the current help language.
    EXPECT_EQ(rec.calls.back().target, webHelpAddress(context, currentHelpLanguageLetter()));
  }
}

}  // namespace
}  // namespace zw
