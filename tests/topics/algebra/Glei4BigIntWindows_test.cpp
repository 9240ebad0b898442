// The equation and big-number windows: grid input, bad cells, the running
// record; the big-number buttons, tables with ESC and "Continue", the
// clipboard undo, the held width, worksheets and the example worksheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/multiprecision/cpp_int.hpp>
#include <string>

#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/algebra/BigNumbersWindow.h"
#include "topics/algebra/Glei4Window.h"
#include "topics/frame/LongRun.h"
#include "tests/common/WaitFor.h"

namespace zw {
namespace {

// Fixture for the equation window; its only addition is the fill helper, and the memo and error
// checks come from the shared topic base.
class Glei4WindowTest : public TopicTestBase {
protected:
  // Writes the texts into row 1 from column 1 on, so the first text is cell a. Columns past the
  // list keep their old text, which is why every call lists all five cells.
  static void fill(TFGlei4& w, std::initializer_list<const char*> cells) {
    int c = 1;
    for (const char* t : cells) w.grid()->setCells(c++, 1, QString::fromUtf8(t));
  }
};

TEST_F(Glei4WindowTest, SolvesIntoARunningRecord) {
  auto w = openTopic<TFGlei4>();
  // Row 0 holds the coefficient names above the input row.
  EXPECT_EQ(w->grid()->Cells(1, 0), QStringLiteral("a"));
  EXPECT_EQ(w->grid()->colWidth(0), 0);  // no fixed column
  // With c = 1 and e = −1 the equation is x² − 1 = 0. Its line shows the factorised form after
  // "<=>", and the next line holds the ordered set {-1; 1}.
  fill(*w, {"", "", "1", "", "-1"});
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  QStringList lines = w->memoLines();
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("   <=>   ")));
  EXPECT_EQ(lines[1], QStringLiteral("L = {-1;  1}"));
  // The second solve starts again from page 0. It appends to the memo, so the first set must still
  // be there: the record grows and is not replaced.
  w->showPageSilently(0);
  // x² − 2x + 1 has the double root 1, which appears once in the set.
  fill(*w, {"", "", "1", "-2", "1"});
  w->okButton(0)->click();
  lines = w->memoLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("L = {-1;  1}")));
  EXPECT_TRUE(lines.contains(QStringLiteral("L = {1}")));
}

// x² − 2,000001x + 1,000001 = (x − 1)(x − 1,000001): the roots were merged at
// five decimals (L = {1}); exact coefficients tell them apart, and six
// digits would not, so both are written with seven.
TEST_F(Glei4WindowTest, DistinctRootsAreNeverMerged) {
  auto w = openTopic<TFGlei4>();
  fill(*w, {"", "", "1", "-2,000001", "1,000001"});
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  const QStringList lines = w->memoLines();
  ASSERT_GE(lines.size(), 2);
  // Coefficients show as reduced fractions. The factor holding the root 1000001/1000000 is cleared
  // of its denominator, giving 1000000x − 1000001 rather than a decimal.
  EXPECT_EQ(lines[0], QStringLiteral("x² - 2000001/1000000x + 1000001/1000000 = 0   <=>   "
                                     "(x - 1)·(1000000x - 1000001) = 0"));
  EXPECT_EQ(lines[1], QStringLiteral("L = {1;  1,000001}"));
}

TEST_F(Glei4WindowTest, BadCellsGiveOneBoxAndFocusTheLeftmost) {
  auto w = openTopic<TFGlei4>();
  // Cells b ("x+") and d ("1e20") are both bad, while the empty cells c and e count as valid.
  fill(*w, {"1", "x+", "", "1e20", ""});
  w->okButton(0)->click();
  // Two bad cells still raise exactly one message.
  EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("Unzulässige Eingabe")});
  EXPECT_EQ(w->currentPage(), 0);
  // Focus goes to column 2, which is b, the leftmost bad cell rather than the last one checked.
  EXPECT_EQ(w->grid()->Col(), 2);
  // A refused input writes no line at all.
  EXPECT_TRUE(w->memoLines().join(QString()).isEmpty());
  // A formula passes the check but is no fraction text: the same box, its cell.
  errors_.clear();
  fill(*w, {"1", "", "", "2*3", ""});
  w->okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("Unzulässige Eingabe")});
  // Column 4 is d, the cell holding the formula.
  EXPECT_EQ(w->grid()->Col(), 4);
  EXPECT_TRUE(w->memoLines().join(QString()).isEmpty());
}

TEST_F(Glei4WindowTest, SaveAndReloadTheCells) {
  auto w = openTopic<TFGlei4>();
  // The cells cover an integer, a negative fraction, a decimal comma, a mixed number and a
  // negative integer, so each text form must survive the round trip unchanged.
  fill(*w, {"1", "-1/2", "0,5", "2 1/3", "-7"});
  // The first window's cells are saved to a file, and a second window loads that file and must
  // show the same five texts.
  ASSERT_TRUE(deliverCommand(w.get(), WM_SAVEWORKSHEET, file("g.dat")));
  auto other = openTopic<TFGlei4>();
  deliverCommand(other.get(), WM_LOADWORKSHEET, file("g.dat"));
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(other->grid()->Cells(c, 1), w->grid()->Cells(c, 1));
}

// Fixture for the big-number window. Edits 0 and 1 are a and b; edits 2 to 4 sit under the three
// range heads, and the test below checks that placement.
class BigIntWindowTest : public TopicTestBase {};

// Without stored inputs, with the memory option on or off: a = 3, b = 4 and
// every range field 4.
TEST_F(BigIntWindowTest, InitialValuesWithoutStoredInputs) {
  // Neither memory setting finds stored values here, so both must fall back to the same defaults.
  for (bool memory : {false, true}) {
    shellState().MemoryOption = memory;
    auto w = openTopic<TFBigInt>();
    QStringList texts;
    for (int i = 0; i < 8; ++i) texts << w->edit(i)->text();
    // Streaming the flag names the failing setting in the output.
    EXPECT_EQ(texts, QStringList({"3", "4", "4", "4", "4", "4", "4", "4"})) << memory;
  }
}

// The range heads speak the user's language; the a and b rows stand a row
// step apart, their fields never touching.
TEST_F(BigIntWindowTest, RangeHeadsInEachLanguageAndRowsApart) {
  const char* heads[3][3] = {{"von", "bis", "step"}, {"from", "to", "step"}, {"de", "\u00e0", "pas"}};
  for (int language : {0, 1, 2}) {
    shellState().LanguageKind = language;
    auto w = openTopic<TFBigInt>();
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(w->rangeHead(j)->text(), QString::fromUtf8(heads[language][j])) << language;
      // Above its column.
      EXPECT_EQ(w->rangeHead(j)->geometry().center().x(), w->edit(2 + j)->geometry().center().x());
      EXPECT_LT(w->rangeHead(j)->geometry().bottom(), w->edit(2 + j)->geometry().top());
    }
    // In Qt, bottom() is top + height − 1, so the "+ 1" demands at least one empty pixel row
    // between the a and b fields, not just no overlap.
    EXPECT_GT(w->edit(1)->geometry().top(), w->edit(0)->geometry().bottom() + 1);
  }
  // Back to language 0, whose German texts the other expectations use.
  shellState().LanguageKind = 0;
}

TEST_F(BigIntWindowTest, ButtonsWithTheDefaults) {
  auto w = openTopic<TFBigInt>();
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("3"));
  w->button(TFBigInt::BtnAdd)->click();
  // Addition with the defaults 3 and 4 writes its line at once.
  EXPECT_EQ(w->memoLines().value(0), QStringLiteral("3  +  4  =  7"));
  w->button(TFBigInt::BtnPot10)->click();
  // The power table runs as a long run. With every range field at 4 it has the single row 10^4 =
  // 10 000, grouped in threes, and it closes with an empty line, three memo lines in all.
  ASSERT_TRUE(zw::WaitFor([&] { return w->memoLines().size() >= 3; }));
  EXPECT_EQ(w->memoLines().size(), 3);
  EXPECT_EQ(w->memoLines().mid(1), (QStringList{QStringLiteral("10 ^ 4  =  10 000"), QString()}));
  // OK with "+" three times: a becomes 7, 11, 15.
  for (const char* a : {"7", "11", "15"}) {
    w->okButton(0)->click();
    EXPECT_EQ(w->edit(0)->text(), QString::fromLatin1(a));
  }
  // 17 div 5, then r -> b.
  w->edit(0)->setText(QStringLiteral("17"));
  w->edit(1)->setText(QStringLiteral("5"));
  w->button(TFBigInt::BtnDiv)->click();
  // The division runs asynchronously, so c and r exist only once it has finished.
  ASSERT_TRUE(zw::WaitFor([&] { return !w->longRun().running(); }));
  w->button(TFBigInt::BtnCopyrTob)->click();
  // 17 = 3·5 + 2, so r is 2.
  EXPECT_EQ(w->edit(1)->text(), QStringLiteral("2"));
  w->button(TFBigInt::BtnCopyToa)->click();
  // The quotient 3 goes into a.
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("3"));
  w->button(TFBigInt::BtnSwap)->click();
  // After r -> b and c -> a, a = 3 and b = 2, so the swap leaves a at 2.
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("2"));
  w->button(TFBigInt::BtnCLE)->click();
  EXPECT_TRUE(w->edit(0)->text().isEmpty());
  // CLE empties a and edit 5 but leaves edit 3 at 4: not every field is cleared.
  EXPECT_TRUE(w->edit(5)->text().isEmpty());
  EXPECT_EQ(w->edit(3)->text(), QStringLiteral("4"));
}

// The wait line stands in the memo from the click until the division's
// lines replace it; the hourglass goes with it.
TEST_F(BigIntWindowTest, DivisionShowsTheWaitLineUntilItsLinesReplaceIt) {
  using boost::multiprecision::cpp_int;
  auto w = openTopic<TFBigInt>();
  // The addition line gives the memo a first line, so the wait line has to be added below it.
  w->button(TFBigInt::BtnAdd)->click();
  // Dividing a 9001-digit number by a 4001-digit one takes long enough that the run is still going
  // right after the click.
  std::string a(9000, '7'), b(4000, '3');
  a.push_back('1');
  b.push_back('9');
  w->groupA()->click();  // no grouping: the fields keep the digits as typed
  w->groupB()->click();
  w->edit(0)->setText(QString::fromStdString(a));
  w->edit(1)->setText(QString::fromStdString(b));
  w->button(TFBigInt::BtnDiv)->click();
  // This is checked before any event processing, straight after the click.
  EXPECT_TRUE(w->longRun().running());
  EXPECT_EQ(w->memoLines(), (QStringList{QStringLiteral("3  +  4  =  7"), QStringLiteral("Bitte warten")}));
  // With no override cursor this falls back to the arrow shape, so a missing cursor fails the
  // comparison instead of dereferencing null.
  EXPECT_EQ(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
            Qt::WaitCursor);
  ASSERT_TRUE(zw::WaitFor([&] { return !w->longRun().running(); }));
  // The override cursor is gone once the run ends.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const QStringList lines = w->memoLines();
  EXPECT_EQ(lines.first(), QStringLiteral("3  +  4  =  7"));
  EXPECT_FALSE(lines.contains(QStringLiteral("Bitte warten")));
  EXPECT_GT(lines.size(), 1);
  w->button(TFBigInt::BtnCopyToa)->click();
  w->button(TFBigInt::BtnCopyrTob)->click();
  // Quotient and remainder are checked against the library's own division of the same digit
  // strings. Grouping was switched off, so the texts compare digit for digit.
  EXPECT_EQ(w->edit(0)->text().toStdString(), (cpp_int(a) / cpp_int(b)).str());
  EXPECT_EQ(w->edit(1)->text().toStdString(), (cpp_int(a) % cpp_int(b)).str());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(BigIntWindowTest, DivisionWaitLineInTheLanguageAndAsTheOnlyLine) {
  shellState().LanguageKind = 1;
  // Language 1 shows its own wait text.
  auto w = openTopic<TFBigInt>();
  w->edit(0)->setText(QStringLiteral("17"));
  w->edit(1)->setText(QStringLiteral("5"));
  w->button(TFBigInt::BtnDiv)->click();
  // The memo was empty, so the wait line stands alone.
  EXPECT_EQ(w->memoLines(), QStringList{QStringLiteral("Please Wait")});
  ASSERT_TRUE(zw::WaitFor([&] { return !w->longRun().running(); }));
  // The wait line was the memo's only line: the division's lines start at line 0.
  EXPECT_EQ(w->memoLines(), QStringList{QStringLiteral("17  div  5  =  3  remainder  2")});
}

// OK with the item "a : b : ... : b" puts the quotient into a once it is
// there; ESC before the division ran takes the wait line away and leaves c.
TEST_F(BigIntWindowTest, DivisionByOkAndStoppedDivision) {
  auto w = openTopic<TFBigInt>();
  w->edit(0)->setText(QStringLiteral("100"));
  w->edit(1)->setText(QStringLiteral("7"));
  // Operation item 3 makes OK divide a by b and put the quotient into a.
  w->operationItem(3)->click();
  w->okButton(0)->click();
  // Straight after OK, a still holds 100, because the quotient arrives only when the run ends.
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("100"));
  ASSERT_TRUE(zw::WaitFor([&] { return !w->longRun().running(); }));
  // 100 div 7 = 14 (remainder 2).
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("14"));
  const QStringList done = w->memoLines();
  // A second OK starts 14 div 7, with its wait line at the end of the memo.
  w->okButton(0)->click();
  EXPECT_EQ(w->memoLines().last(), QStringLiteral("Bitte warten"));
  w->escButton(0)->click();
  EXPECT_FALSE(w->longRun().running());
  // ESC before the division ran removes the wait line and writes nothing, so the memo is exactly
  // as before the second OK.
  EXPECT_EQ(w->memoLines(), done);
  // a is not set to 2, because the stopped division never delivered a result.
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("14"));
  // The wait gives a late result time to show up, which it must not do.
  QTest::qWait(30);
  EXPECT_EQ(w->memoLines(), done);
  w->button(TFBigInt::BtnCopyTob)->click();
  EXPECT_EQ(w->edit(1)->text(), QStringLiteral("14"));  // c is still 100 div 7
}

TEST_F(BigIntWindowTest, BadFieldsAreRefusedWithTheirFocus) {
  auto w = openTopic<TFBigInt>();
  // "12x" in b is refused before multiplying: one message and no memo line.
  w->edit(1)->setText(QStringLiteral("12x"));
  w->button(TFBigInt::BtnMult)->click();
  EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("Unzulässige Eingabe")});
  EXPECT_TRUE(w->memoLines().join(QString()).isEmpty());
  errors_.clear();
  w->edit(6)->setText(QStringLiteral("3-"));
  // "3-" in edit 6 refuses the binomial table before any long run starts.
  w->button(TFBigInt::BtnBino)->click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_FALSE(w->longRun().running());
}

// The result lines follow the window's two option boxes.
TEST_F(BigIntWindowTest, ResultLinesFollowTheOptionBoxes) {
  auto w = openTopic<TFBigInt>();
  // 1234567890123 + 1 = 1234567890124, a 13-digit result.
  w->edit(0)->setText(QStringLiteral("1234567890123"));
  w->edit(1)->setText(QStringLiteral("1"));
  // The memo is cleared first, so last() is the addition just done.
  w->memo()->clear();
  w->button(TFBigInt::BtnAdd)->click();
  // With result grouping and short form on, the sum is grouped in threes from the right and then
  // given to three significant digits as 1,23 ∙ 10^12.
  EXPECT_EQ(w->memoLines().last(), QStringLiteral("1234567890123  +  1  =  1 234 567 890 124 = 1,23 \u2219 10^12"));
  w->groupResult()->click();
  // Both clicks turn their boxes off, leaving the plain digits.
  w->shortForm()->click();
  w->button(TFBigInt::BtnAdd)->click();
  EXPECT_EQ(w->memoLines().last(), QStringLiteral("1234567890123  +  1  =  1234567890124"));
}

TEST_F(BigIntWindowTest, GroupingWhileTyping) {
  auto w = openTopic<TFBigInt>();
  w->edit(0)->clear();
  w->edit(0)->setFocus();
  // Typed digits are regrouped as they arrive, so seven digits become "1 234 567".
  QTest::keyClicks(w->edit(0), QStringLiteral("1234567"));
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("1 234 567"));
  // The cursor ends after the last digit even though blanks were inserted before it.
  EXPECT_EQ(w->edit(0)->cursorPosition(), w->edit(0)->text().size());
  w->groupA()->click();  // off: the blanks go
  EXPECT_EQ(w->edit(0)->text(), QStringLiteral("1234567"));
  // The check box and the kernel flag move together.
  EXPECT_FALSE(kernelState().BigIntGroupA);
  w->shortForm()->click();
  // Short form starts on, so one click turns it off.
  EXPECT_FALSE(kernelState().BigIntShortForm);
}

TEST_F(BigIntWindowTest, ClipboardUndoOfClearAndDelete) {
  auto w = openTopic<TFBigInt>();
  w->button(TFBigInt::BtnAdd)->click();
  // The powers of two table with from = to = 4 writes one row and an empty line, making three
  // lines after the addition.
  w->button(TFBigInt::BtnPot2)->click();
  ASSERT_TRUE(zw::WaitFor([&] { return w->memoLines().size() >= 3; }));
  EXPECT_EQ(w->memoLines().size(), 3);
  const QStringList before = w->memoLines();
  w->button(TFBigInt::BtnCLR)->click();
  EXPECT_TRUE(w->memoLines().join(QString()).isEmpty());
  // Reset brings back what CLR took, from the clipboard.
  w->button(TFBigInt::BtnReset)->click();
  EXPECT_EQ(w->memoLines(), before);
  // The table's empty line ends the last block: DEL takes the table row.
  w->button(TFBigInt::BtnPot10)->click();
  ASSERT_TRUE(zw::WaitFor([&] { return w->memoLines().size() >= 5; }));
  // The first three lines plus the new 10^4 row and its empty line make five.
  EXPECT_EQ(w->memoLines().size(), 5);
  w->button(TFBigInt::BtnDEL)->click();
  EXPECT_EQ(w->memoLines(), before);
  // No empty line above: DEL stops at the first line.
  w->button(TFBigInt::BtnDEL)->click();
  EXPECT_TRUE(w->memoLines().join(QString()).isEmpty());
  const QString kept = QGuiApplication::clipboard()->text();
  // A third DEL finds nothing to take, so the clipboard text from the previous DEL survives.
  w->button(TFBigInt::BtnDEL)->click();  // nothing on an empty memo, the clipboard kept
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kept);
  w->button(TFBigInt::BtnReset)->click();
  // Reset restores the last block DEL took, which begins with the addition line.
  EXPECT_EQ(w->memoLines().first(), QStringLiteral("3  +  4  =  7"));
}

TEST_F(BigIntWindowTest, ContinueAnsweredNoEndsTheTable) {
  auto w = openTopic<TFBigInt>();
  int asked = 0;
  // The stub counts the questions, expects the "Continue" text and answers no every time.
  commandUi().question = [&](QWidget*, const QString& text, const QString&) {
    ++asked;
    EXPECT_EQ(text, QStringLiteral("Continue"));
    return false;
  };
  // Edits 2 and 3 hold n from 3 to 9. Edits 5 to 7 take k from 1 to 2 in steps of 1.
  w->edit(2)->setText(QStringLiteral("3"));
  w->edit(3)->setText(QStringLiteral("9"));
  w->edit(5)->setText(QStringLiteral("1"));
  w->edit(6)->setText(QStringLiteral("2"));
  w->edit(7)->setText(QStringLiteral("1"));
  w->button(TFBigInt::BtnnPr)->click();
  ASSERT_TRUE(zw::WaitFor([&] { return asked >= 1; }));
  // Exactly one question comes before the run ends.
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(zw::WaitFor([&] { return !w->longRun().running(); }));
  EXPECT_EQ(asked, 1);
  // Only the two rows for n = 3 and the closing empty line remain after the refusal.
  EXPECT_EQ(w->memoLines(), (QStringList{QStringLiteral("nPr(3,1)  =  3"), QStringLiteral("nPr(3,2)  =  6"), QString()}));
}

TEST_F(BigIntWindowTest, EscStopsALongTableAfterARow) {
  auto w = openTopic<TFBigInt>();
  w->edit(2)->setText(QStringLiteral("1"));
  // A table of a million powers of ten cannot finish during the test.
  w->edit(3)->setText(QStringLiteral("1000000"));
  w->button(TFBigInt::BtnPot10)->click();
  // The memo starts empty, so more than three lines means table rows are being written.
  ASSERT_TRUE(zw::WaitFor([&] { return w->memoLines().size() > 3; }));
  w->escButton(0)->click();
  EXPECT_FALSE(w->longRun().running());
  const int rows = static_cast<int>(w->memoLines().size());
  // No row may land after ESC.
  QTest::qWait(50);
  EXPECT_EQ(w->memoLines().size(), rows);
  // The run stopped long before its last row.
  EXPECT_LT(rows, 1000000);
}

TEST_F(BigIntWindowTest, WidthHeldInTheNormalState) {
  QMdiArea area;
  area.resize(1200, 900);
  auto* w = new TFBigInt();
  QMdiSubWindow* sub = area.addSubWindow(w);
  area.show();
  sub->show();
  // The sub-window is 1000 wide, but in the normal state the widget stays at the held width of 760
  // scaled pixels. QTRY_ retries until the layout settles.
  sub->resize(1000, 500);
  QTRY_COMPARE(w->width(), ScalePixels(760));
  sub->showMaximized();
  // Maximised, the held width no longer applies.
  QTRY_VERIFY(w->width() > ScalePixels(760));
}

TEST_F(BigIntWindowTest, SaveAndReloadTheEightFields) {
  auto w = openTopic<TFBigInt>();
  // Fields get 10 to 17, so each one is distinct and a mix-up between fields would show.
  for (int i = 0; i < 8; ++i) w->edit(i)->setText(QString::number(10 + i));
  ASSERT_TRUE(deliverCommand(w.get(), WM_SAVEWORKSHEET, file("b.dat")));
  auto other = openTopic<TFBigInt>();
  deliverCommand(other.get(), WM_LOADWORKSHEET, file("b.dat"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(other->edit(i)->text(), QString::number(10 + i));
  other->button(TFBigInt::BtnAdd)->click();
  // A new worksheet empties the memo and puts the defaults back, with a = 3 again.
  deliverCommand(other.get(), WM_NEWWORKSHEET, file("b.dat"));
  EXPECT_TRUE(other->memoLines().join(QString()).isEmpty());
  EXPECT_EQ(other->edit(0)->text(), QStringLiteral("3"));
}

TEST_F(BigIntWindowTest, ExampleWorksheetsLoad) {
  auto g = openTopic<TFGlei4>();
  // The same example file loads into both topics.
  ASSERT_TRUE(deliverCommand(g.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT")));
  g->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  // The example equation has four real roots: two irrational at six digits and two rational.
  EXPECT_EQ(g->memoLines().value(1), QStringLiteral("L = {-1,41421;  0,5;  1,41421;  2}"));
  auto b = openTopic<TFBigInt>();
  ASSERT_TRUE(deliverCommand(b.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT")));
  // b comes back grouped.
  EXPECT_EQ(b->edit(1)->text(), QStringLiteral("987 654 321"));
  // Answering yes to every question lets the binomial table run to its end.
  commandUi().question = [](QWidget*, const QString&, const QString&) { return true; };
  b->button(TFBigInt::BtnBino)->click();
  // Waits for real output first, then for the end of the run.
  ASSERT_TRUE(zw::WaitFor([&] { return b->memoLines().size() > 10; }));
  ASSERT_TRUE(zw::WaitFor([&] { return !b->longRun().running(); }));
  EXPECT_TRUE(errors_.empty());
  // Any text conflict found while loading both windows is printed line by line.
  EXPECT_TRUE(RegisteredTextConflicts().isEmpty()) << RegisteredTextConflicts().join('\n').toStdString();
}

}  // namespace
}  // namespace zw
