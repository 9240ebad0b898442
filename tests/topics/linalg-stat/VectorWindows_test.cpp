// The vector-product, linear-combination and combinatorics windows on the
// offscreen platform: reading, bad fields, worksheets and sizes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/KombiWindow.h"
#include "topics/linalg-stat/LinKomWindow.h"
#include "topics/linalg-stat/VecProductWindows.h"

namespace zw {
namespace {

// The fixture for all tests: memory option off, comma decimals. fill sets the first count edits;
// texts.value(i) gives an empty string past the end of the list.
class VectorWindows : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    kernelState().RegionalDecimalSeparator = u',';
  }
  template <typename W>
  static void fill(W& w, int count, const QStringList& texts) {
    for (int i = 0; i < count; ++i) w.edit(i)->setText(texts.value(i));
  }
};

TEST_F(VectorWindows, ScalarProductAndItsBadField) {
  auto w = openTopic<TFSProd>();
  // a = (1, 0, 0) and b = (0, 1, 0) have a scalar product of 0, so the angle is 90°.
  fill(*w, 6, {"1", "0", "0", "0", "1", "0"});
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(w->memoLines().last().endsWith(QStringLiteral("\u03B1 = 90°")));
  w->okButton(1)->click();
  const QStringList before = w->memoLines();
  // Edits 4 ("a?") and 5 ("1e999") are both bad. There is one message, the focus goes to edit 4,
  // and the memo keeps the earlier result.
  fill(*w, 6, {"1", "0", "0", "0", "a?", "1e999"});
  w->okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->focusWidget(), w->edit(4));
  EXPECT_EQ(w->memoLines(), before);
}

TEST_F(VectorWindows, ProductWindowsKeepTheirDefaultSize) {
  auto w = openTopic<TFVProd>();
  const QSize size = w->size();
  // After the relayout the window is back at its default size.
  w->resize(size + QSize(200, 100));
  w->relayout();
  EXPECT_EQ(w->size(), size);
  // a × b = (0·1 − 0·1, 0·0 − 1·1, 1·1 − 0·0) = (0, −1, 1), whose length is √2.
  fill(*w, 6, {"1", "0", "0", "0", "1", "1"});
  w->okButton(0)->click();
  EXPECT_TRUE(w->memoLines()[6].endsWith("|a x b|= √2 = 1,4142136"));
}

TEST_F(VectorWindows, WorksheetKeysRoundTrip) {
  auto spat = openTopic<TFSpat>();
  // a × b = (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3). Its product with c = (7, 8, 10) is
  // −21 + 48 − 30 = −3.
  fill(*spat, 9, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
  deliverCommand(spat.get(), WM_SAVEWORKSHEET, file("v.dat"));
  EXPECT_EQ(IniFile(file("v.dat")).keys("spat"), (QStringList{"ax", "ay", "az", "bx", "by", "bz", "cx", "cy", "cz"}));
  auto again = openTopic<TFSpat>();
  deliverCommand(again.get(), WM_LOADWORKSHEET, file("v.dat"));
  EXPECT_EQ(again->edit(8)->text(), "10");
  again->okButton(0)->click();
  EXPECT_EQ(again->memoLines().last(), QStringLiteral("  ( a x b ) · c = -3"));

  auto kom = openTopic<TFLinKom>();
  // The first nine fields make u, v and w the unit vectors, so d = (2, 3, 4) gives a = 2, b = 3, c
  // = 4.
  fill(*kom, 12, {"1", "0", "0", "0", "1", "0", "0", "0", "1", "2", "3", "4"});
  deliverCommand(kom.get(), WM_SAVEWORKSHEET, file("v.dat"));
  EXPECT_EQ(IniFile(file("v.dat")).keys("linkom").size(), 12);
  EXPECT_EQ(IniFile(file("v.dat")).readString("linkom", "dz"), "4");
  kom->okButton(0)->click();
  EXPECT_EQ(kom->memoLines().last(), "  a = 2  b = 3  c = 4");
  // The fields of each vector are its column: u = (1, 1, 0), v = (0, 1, 1),
  // w = (1, 0, 1).
  kom->okButton(1)->click();
  fill(*kom, 12, {"1", "1", "0", "0", "1", "1", "1", "0", "1", "2", "3", "4"});
  kom->okButton(0)->click();
  // a + c = 2, a + b = 3 and b + c = 4 sum to a + b + c = 4,5, giving a = 0,5, b = 2,5 and c =
  // 1,5.
  EXPECT_EQ(kom->memoLines().last(), "  a = 0,5  b = 2,5  c = 1,5");
  // An empty section: every field 0, dependent vectors.
  deliverCommand(kom.get(), WM_NEWWORKSHEET, file("v.dat"));
  kom->okButton(0)->click();
  EXPECT_EQ(kom->memoLines().last(), "Die Vektoren sind linear abhängig");
}

TEST_F(VectorWindows, CombinatoricsCountsAndFocus) {
  auto w = openTopic<TFKombi>();
  EXPECT_EQ(w->pageControl()->tabText(1), "Ergebnisse");
  // For 49 and 6: 49·48·…·44 = 10 068 347 520, C(54, 6) = 25 827 165 and 6! = 720.
  fill(*w, 2, {"49", "6"});
  w->okButton(0)->click();
  const QStringList lines = w->memoLines();
  ASSERT_EQ(lines.size(), 10);
  EXPECT_TRUE(lines[4].endsWith(" = 10 068 347 520"));
  EXPECT_TRUE(lines[7].endsWith(" = 25 827 165"));
  EXPECT_TRUE(lines[9].endsWith(" = 720"));
  // A huge k is answered at once.
  w->okButton(1)->click();
  fill(*w, 2, {"0,5", "1e15"});
  w->okButton(0)->click();
  EXPECT_TRUE(w->memoLines()[7].endsWith(" = 0"));
  EXPECT_TRUE(w->memoLines()[9].endsWith(" = overflow"));
  // The focus goes to n when it is bad, else to k.
  for (auto [n, k, focus] : {std::tuple{"?", "2", 0}, {"a b", "?", 0}, {"3", "1e999", 1}}) {
    errors_.clear();
    if (w->currentPage() == 1) w->okButton(1)->click();
    fill(*w, 2, {n, k});
    w->okButton(0)->click();
    EXPECT_EQ(errors_.size(), 1u) << n << " " << k;
    EXPECT_EQ(w->focusWidget(), w->edit(focus)) << n << " " << k;
  }
}

}  // namespace
}  // namespace zw
