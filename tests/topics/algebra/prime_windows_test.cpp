// The three prime windows on the offscreen platform: runs started by OK,
// ESC during a run, refused second starts, closing during a run, two windows
// sieving at once, the memo's Return, the wrap toggle, re-running on
// activation and worksheets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <primesieve.hpp>

#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/texts/Texts.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/algebra/PrimFzWindow.h"
#include "topics/algebra/PrimWindow.h"
#include "topics/algebra/PrimtupWindow.h"
#include "topics/frame/LongRun.h"
#include "tests/common/WaitFor.h"

namespace zw {
namespace {

// Every wait in these tests goes through this one helper, so each condition is passed as a
// callable that is read again on each poll; the result is whatever WaitFor reports for it.
bool waitUntil(const std::function<bool()>& done) { return zw::WaitFor(done); }

template <class W>
std::unique_ptr<W> open() {
  auto w = std::make_unique<W>();
  // With Qt's delete-on-close left on, close() and the ESC button would delete the widget while
  // the unique_ptr still held it. Turning it off lets the tests close a window and still query
  // isVisible() and longRun() afterwards.
  w->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
  w->show();
  return w;
}

template <class W>
bool finished(const W& w) {
  // The lambda captures the window by reference, so every poll reads the live run state. Tests
  // call this after each OK click before they look at the memo.
  return waitUntil([&w] { return !w.longRun().running(); });
}

// errors_ (the message texts the frame shows) and file() used below come from TopicTestBase.
class PrimeWindowsTest : public TopicTestBase {};

TEST_F(PrimeWindowsTest, FactorisationOfASingleNumberAppendsToTheMemo) {
  // A fresh window: the interval fields, hidden in this mode, are empty.
  auto w = open<TFPrimFz>();
  for (const char* n : {"12", "360", "97"}) {
    // After a run the window shows the results page (1), and that page's OK returns to the input
    // page. The first pass starts on page 0, so this click only happens from the second number on.
    if (w->currentPage() == 1) w->okButton(1)->click();
    w->edn(0)->setText(n);
    w->okButton(0)->click();
    ASSERT_TRUE(finished(*w));
  }
  EXPECT_TRUE(errors_.empty());
  // A single-number run appends one line, so three runs leave three lines in the order typed. Each
  // line ends with the number and its factors because the number column is padded on the left.
  const QStringList lines = w->memoLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith(" 12 = 2² · 3")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(" 360 = 2³ · 3² · 5")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(" 97 = Primzahl"));
}

// An unusable interval is refused through the frame in the interval mode:
// message 22 on the input page, the field at fault focused, nothing runs.
// The other modes do not read the interval's hidden fields, whatever they hold.
TEST_F(PrimeWindowsTest, AnUnusableIntervalIsRefusedOnlyInTheIntervalMode) {
  const struct {
    const char* n1;
    const char* n2;
    const char* n3;
    // The objectName of the field that must hold focus after the refusal.
    const char* focus;
  } cases[] = {
      {"", "", "", "edn1"},                // both ends 0
      {"5", "10^18", "", "edn2"},          // an end above 10^17
      {"10^18", "", "", "edn1"},           // the start, taken as the end too
      {"1", "20", "-2", "edn3"},           // a negative step
      {"1", "x", "", "edn2"},              // no number
  };
  for (const auto& c : cases) {
    // Modes 0, 1 and 2 are single number, interval and sequence. Every mode gets valid texts for
    // its own fields, so only the interval fields differ from case to case.
    for (int mode : {0, 1, 2}) {
      auto w = open<TFPrimFz>();
      w->setMode(mode);
      w->edn(0)->setText("360");
      w->eda0()->setText("1; 1");
      w->edai()->setText("a[i-1] + a[i-2]");
      w->ednCount()->setText("5");
      w->edn(1)->setText(c.n1);
      w->edn(2)->setText(c.n2);
      w->edn(3)->setText(c.n3);
      errors_.clear();
      w->okButton(0)->click();
      // Outside the interval mode the bad interval is never read: the run completes, no message
      // appears, and the memo gets lines.
      if (mode != 1) {
        ASSERT_TRUE(finished(*w));
        EXPECT_TRUE(errors_.empty()) << c.focus << " mode " << mode;
        EXPECT_EQ(w->currentPage(), 1) << c.focus << " mode " << mode;
        EXPECT_FALSE(w->memoLines().isEmpty()) << c.focus << " mode " << mode;
        continue;
      }
      // In the interval mode the frame refuses instead of running: the input page stays, the
      // faulty field gets focus, no run starts and the memo stays empty.
      EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"}) << c.focus;
      EXPECT_EQ(w->currentPage(), 0) << c.focus;
      ASSERT_TRUE(w->focusWidget()) << c.focus;
      EXPECT_EQ(w->focusWidget()->objectName(), c.focus);
      EXPECT_FALSE(w->longRun().running());
      EXPECT_TRUE(w->memoLines().isEmpty());
    }
  }
}

TEST_F(PrimeWindowsTest, IntervalAndSequenceRunsFillTheMemo) {
  auto w = open<TFPrimFz>();
  w->setMode(1);
  // Only the chosen mode's group box is visible, so setMode(1) hides the single-number box.
  EXPECT_TRUE(w->modeBox(1)->isVisibleTo(w.get()));
  EXPECT_FALSE(w->modeBox(0)->isVisibleTo(w.get()));
  w->edn(1)->setText("10");
  w->edn(2)->setText("20");
  w->edn(3)->setText("5");
  w->okButton(0)->click();
  ASSERT_TRUE(finished(*w));
  QStringList lines = w->memoLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[2].endsWith(" 20 = 2² · 5"));
  EXPECT_EQ(lines[3], "");

  w->okButton(1)->click();
  w->setMode(2);
  w->eda0()->setText("1; 1");
  w->edai()->setText("a[i-1] + a[i-2]");
  w->ednCount()->setText("10");
  w->okButton(0)->click();
  ASSERT_TRUE(finished(*w));
  lines = w->memoLines();
  // An interval or sequence run replaces the memo rather than appending to it, so the interval's
  // four lines are gone. Ten Fibonacci terms minus the two start terms leave 8 factorised lines
  // plus the empty one; the 8th is 55.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_TRUE(lines[7].endsWith(" 55 = 5 · 11"));
}

TEST_F(PrimeWindowsTest, ReturnInTheMemoFactorisesTheLastLine) {
  auto w = open<TFPrimFz>();
  // The text splits into the lines "12", "360" and two empty lines. Return acts on the last line
  // with text, 360, and leaves 12 above it untouched.
  w->memo()->setPlainText("12\n360\n\n");
  QTest::keyClick(w->memo(), Qt::Key_Return);
  const QStringList lines = w->memoLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "12");
  EXPECT_TRUE(lines[1].endsWith(" 360 = 2³ · 3² · 5"));
  EXPECT_EQ(lines[2], "");
  // A line that is no whole number stays as typed.
  w->memo()->setPlainText("abc");
  QTest::keyClick(w->memo(), Qt::Key_Return);
  EXPECT_EQ(w->memoLines().first(), "abc");
}

TEST_F(PrimeWindowsTest, EscStopsALongIntervalRunAndASecondEscClosesTheWindow) {
  auto w = open<TFPrimFz>();
  w->setMode(1);
  w->stopwatch()->setChecked(true);
  // An empty step field is completed to 1, so this interval holds 10^7 + 1 numbers, enough that
  // the run is still going once 20 lines exist.
  w->edn(1)->setText("10^15");
  w->edn(2)->setText("10^15+10^7");
  w->okButton(0)->click();
  ASSERT_TRUE(waitUntil([&w] { return w->memoLines().size() > 20; }));
  ASSERT_TRUE(w->longRun().running());
  // A second OK while running starts nothing and stays on the results page.
  w->okButton(1)->click();
  EXPECT_EQ(w->currentPage(), 1);
  // The first Esc only stops the run: the memo ends with an empty line and a centred
  // "Abgebrochen", and no stopwatch line is added even though the stopwatch is checked.
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->longRun().running());
  const QStringList lines = w->memoLines();
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.last().trimmed(), "Abgebrochen");
  EXPECT_TRUE(w->isVisible());
  // With delete-on-close off, this close only hides the window.
  w->escButton(1)->click();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(PrimeWindowsTest, ClosingDuringARunStopsIt) {
  auto w = open<TFPrimFz>();
  w->setMode(1);
  w->edn(1)->setText("1");
  w->edn(2)->setText("10^17");
  w->okButton(0)->click();
  ASSERT_TRUE(waitUntil([&w] { return !w->memoLines().isEmpty(); }));
  w->close();
  EXPECT_FALSE(w->longRun().running());
  // And a window destroyed while running leaves nothing behind.
  auto t = std::make_unique<TFPrimtup>();
  t->show();
  t->edit(0)->setText("10^15-40000");
  t->edit(1)->setText("10^15");
  t->okButton(0)->click();
  t.reset();
  // Lets queued work from the destroyed run be processed before checking that no override cursor
  // was left set.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrimeWindowsTest, TwoPrimeWindowsSieveAtTheSameTime) {
  auto p = open<TFPrim>();
  auto t = open<TFPrimtup>();
  // a = 10^15 − 40000, so both intervals span exactly the 40000 numbers a run keeps when it cuts
  // its bounds (1000000 to 1040000 in the run tests), and neither listing is cut.
  const std::int64_t a = 999'999'999'960'000;
  p->edit(0)->setText(QString::number(a));
  p->edit(1)->setText("10^15");
  t->edit(0)->setText(QString::number(a));
  t->edit(1)->setText("10^15");
  p->okButton(0)->click();
  t->okButton(0)->click();
  // Both report running right after their clicks, before either has finished, so the two sieves
  // overlap.
  EXPECT_TRUE(p->longRun().running());
  EXPECT_TRUE(t->longRun().running());
  ASSERT_TRUE(finished(*p));
  ASSERT_TRUE(finished(*t));
  const auto primes = primesieve::count_primes(a, 1'000'000'000'000'000);
  EXPECT_EQ(p->memoLines().last(), QString::number(primes) + " Primzahlen");
  // A tuple listing is title, blank, tuples, blank, count line, so index 4 holds the pair count.
  EXPECT_EQ(t->memoLines()[4], QString::number(primesieve::count_twins(a, 1'000'000'000'000'000)) +
                                   " Paare Primzahlzwillinge");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// However narrow the memo, every line it wraps the listing into starts and
// ends with whole tuples: "(41|" / "43|47)" never happens.
TEST_F(PrimeWindowsTest, TupleListWrapsOnlyBetweenTuples) {
  auto w = open<TFPrimtup>();
  w->edit(0)->setText("1");
  w->edit(1)->setText("3000");
  for (int choice : {0, 3}) {
    w->setChoice(choice);
    // The first pass leaves the results page showing, and OK on page 0 needs the input page again.
    w->showPageSilently(0);
    w->okButton(0)->click();
    ASSERT_TRUE(finished(*w));
    for (int width : {700, 430, 300}) {
      w->resize(width, w->height());
      QApplication::processEvents();
      // Block 2 is the listing line after the title and the blank line. Its layout gives the
      // visual lines the memo wrapped it into at the current width.
      const QTextBlock block = w->memo()->document()->findBlockByNumber(2);
      const QTextLayout* layout = block.layout();
      ASSERT_NE(layout, nullptr);
      ASSERT_GT(layout->lineCount(), 1) << width;  // the listing does wrap
      for (int i = 0; i < layout->lineCount(); ++i) {
        // Each visual line, trimmed, must open with "(" or "[" and close with ")" or "]", the two
        // bracket forms a triplet listing uses.
        const QString line = block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()).trimmed();
        EXPECT_TRUE(line.startsWith(u'(') || line.startsWith(u'[')) << width << ": " << line.toStdString();
        EXPECT_TRUE(line.endsWith(u')') || line.endsWith(u']')) << width << ": " << line.toStdString();
      }
    }
  }
}

// Ctrl+C copies what the memo shows: the word joiners that keep a tuple
// whole where the memo wraps are not part of the copied text.
TEST_F(PrimeWindowsTest, CopiedTuplesHoldOnlyWhatIsShown) {
  auto w = open<TFPrimtup>();
  w->edit(0)->setText("1");
  w->edit(1)->setText("20");
  w->setChoice(3);
  w->okButton(0)->click();
  ASSERT_TRUE(finished(*w));
  QApplication::clipboard()->clear();
  w->memo()->setFocus();
  w->memo()->selectAll();
  QTest::keyClick(w->memo(), Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  // U+2060 is the word joiner put between the parts of a tuple.
  EXPECT_FALSE(copied.contains(QChar(0x2060)));
  EXPECT_TRUE(copied.contains(QStringLiteral("(5|7|11) [7|11|13]"))) << copied.toStdString();
  // The whole copy must equal the memo lines joined by newlines with every word joiner removed.
  EXPECT_EQ(copied, w->memoLines().join(u'\n').remove(QChar(0x2060)));
  // A part of a line, too.
  QTextCursor c = w->memo()->textCursor();
  // Selects block 2, the listing, from its first character to the end of the block.
  c.setPosition(w->memo()->document()->findBlockByNumber(2).position());
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  w->memo()->setTextCursor(c);
  w->memo()->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), w->memoLines()[2].remove(QChar(0x2060)));
}

TEST_F(PrimeWindowsTest, TupleWindowChecksItsFieldsAndListsTheChosenKind) {
  auto w = open<TFPrimtup>();
  w->edit(0)->setText("1");
  w->edit(1)->setText("-5");
  // A negative end is refused: the message appears, the input page stays and the end field gets
  // focus.
  w->okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->focusWidget(), w->edit(1));
  w->edit(1)->setText("20");
  w->setChoice(3);
  w->okButton(0)->click();
  ASSERT_TRUE(finished(*w));
  EXPECT_EQ(w->memoLines()[5], JoinTuple("2 der Form (p|p+2|p+6) und 2 der Form [p|p+4|p+6]"));
}

TEST_F(PrimeWindowsTest, PrimWindowTogglesTheNumberedListAndRerunsOnActivation) {
  auto w = open<TFPrim>();
  w->setMode(PrimMode::Numbered);
  w->edit(0)->setText("0");
  w->edit(1)->setText("5");
  w->okButton(0)->click();
  // Number 0 is refused in the numbered mode, and the focus goes to the field holding it.
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->focusWidget(), w->edit(0));
  w->edit(0)->setText("1");
  w->okButton(0)->click();
  ASSERT_TRUE(finished(*w));
  const QStringList first = w->memoLines();
  EXPECT_EQ(first[2], "prim(1)=2 prim(2)=3 prim(3)=5 prim(4)=7 prim(5)=11");
  QTest::mouseClick(w->legendBox(1), Qt::LeftButton);
  EXPECT_TRUE(w->wrapped());
  EXPECT_EQ(w->memoLines()[3], "prim(2)=3");
  QTest::mouseClick(w->legendBox(1), Qt::LeftButton);
  EXPECT_EQ(w->memoLines(), first);

  // Activation lists again while the results page shows.
  w->memo()->setPlainText("stale");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(w.get(), &activate);
  ASSERT_TRUE(finished(*w));
  EXPECT_EQ(w->memoLines(), first);
}

TEST_F(PrimeWindowsTest, WorksheetsRestoreEveryFieldAndTheChoices) {
  const QString sheet = file("sheet.dat");
  {
    auto f = open<TFPrimFz>();
    const char* texts[4] = {"360", "10", "20", "5"};
    for (int i = 0; i < 4; ++i) f->edn(i)->setText(texts[i]);
    f->eda0()->setText("1;1");
    f->edai()->setText("a[i-1]+a[i-2]");
    f->ednCount()->setText("10");
    f->setMode(2);
    deliverCommand(f.get(), WM_SAVEWORKSHEET, sheet);
    auto t = open<TFPrimtup>();
    t->edit(0)->setText("100");
    t->edit(1)->setText("50");
    t->setChoice(2);
    // All three windows save into the same file, each under its own section, as the keys checked
    // at the end show.
    deliverCommand(t.get(), WM_SAVEWORKSHEET, sheet);
    auto p = open<TFPrim>();
    p->edit(0)->setText("7");
    p->edit(1)->setText("9");
    deliverCommand(p.get(), WM_SAVEWORKSHEET, sheet);
  }
  auto f = open<TFPrimFz>();
  deliverCommand(f.get(), WM_LOADWORKSHEET, sheet);
  EXPECT_EQ(f->edn(3)->text(), "5");
  EXPECT_EQ(f->edai()->text(), "a[i-1]+a[i-2]");
  EXPECT_EQ(f->ednCount()->text(), "10");
  // Loading also restores the mode and shows its group box, not only the field texts.
  EXPECT_EQ(f->mode(), 2);
  EXPECT_TRUE(f->modeBox(2)->isVisibleTo(f.get()));
  auto t = open<TFPrimtup>();
  deliverCommand(t.get(), WM_LOADWORKSHEET, sheet);
  EXPECT_EQ(t->edit(1)->text(), "50");
  EXPECT_EQ(t->choice(), 2);
  auto p = open<TFPrim>();
  deliverCommand(p.get(), WM_LOADWORKSHEET, sheet);
  EXPECT_EQ(p->edit(0)->text(), "7");
  const IniFile ini(file("sheet.dat"));
  // idx holds the fraction window's mode, auswahl the tuple window's choice and a the prime
  // window's first field.
  EXPECT_EQ(ini.readString("primfz", "idx", ""), "2");
  EXPECT_EQ(ini.readString("primtup", "auswahl", ""), "2");
  EXPECT_EQ(ini.readString("prim", "a", ""), "7");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(PrimeTopicTexts, RegisterWithoutConflictsInAllThreeLanguages) {
  EXPECT_TRUE(RegisteredTextConflicts().isEmpty()) << RegisteredTextConflicts().join("; ").toStdString();
  // For every language, each listed page and item must have a non-empty built-in text.
  for (TextLanguage l : {TextLanguage::German, TextLanguage::English, TextLanguage::French})
    for (auto [page, item] : {std::pair{IPrfz, 15}, std::pair{IPrimtup, 14}, std::pair{IPrim, 7}})
      EXPECT_FALSE(BuiltInText(l, page, item).isEmpty()) << page << " " << item;
}

}  // namespace
}  // namespace zw
