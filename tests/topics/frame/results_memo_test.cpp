// The results memo: what the user adds keeps within its limits (a paste is
// cut and says so, typing at a limit adds nothing) while the computations'
// own lines are never cut; a long paste goes in on the window's stepper and
// ESC stops it; a long memo prints on the stepper, and a run in progress
// gives way to such a printout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

#include "kernel/CalcFailure.h"
#include "shell/State.h"
#include "shell/texts/ReadingOrder.h"
#include "shell/texts/Texts.h"
#include "tests/topics/LoopBlocks.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/ResultsMemo.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

// Lines "n" of width digits each, n from 0.
QString NumberedLines(int lines, int width = 8) {
  QString t;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) t += u'\n';
    t += QString::number(i).rightJustified(width, u'0');
  }
  return t;
}

struct FitCase {
  const char* what;
  QString text;
  qsizetype chars, breaks, before, after;
  QString kept;
  bool cut;
};

TEST(FitMemoPasteTest, KeepsWhatTheRoomTakes) {
  const QString line(MemoMaxLineLength, u'x');
  const QString longer = line + QStringLiteral("yz");
  const FitCase cases[] = {
      {"room for all", QStringLiteral("ab\ncd"), 100, 5, 0, 0, QStringLiteral("ab\ncd"), false},
      {"no break left", QStringLiteral("ab\ncd\nef"), 100, 0, 0, 0, QStringLiteral("ab"), true},
      {"one break left", QStringLiteral("ab\ncd\nef"), 100, 1, 0, 0, QStringLiteral("ab\ncd"), true},
      {"characters run out in a line", QStringLiteral("abcdef"), 4, 5, 0, 0, QStringLiteral("abcd"), true},
      {"characters run out at a break", QStringLiteral("ab\ncd"), 2, 5, 0, 0, QStringLiteral("ab"), true},
      {"no room at all", QStringLiteral("ab"), 0, 0, 0, 0, QString(), true},
      {"a line too long", longer + QStringLiteral("\nab"), 1 << 20, 5, 0, 0, line + QStringLiteral("\nab"), true},
      {"the first line joins what stands before the caret", longer + QStringLiteral("\nab"), 1 << 20, 5, 10, 0,
       line.left(MemoMaxLineLength - 10) + QStringLiteral("\nab"), true},
      {"the last line joins what stands after it", QStringLiteral("ab\n") + longer, 1 << 20, 5, 10, 7,
       QStringLiteral("ab\n") + line.left(MemoMaxLineLength - 7), true},
      {"a single line joins both", longer, 1 << 20, 5, 10, 7, line.left(MemoMaxLineLength - 17), true},
      {"a text cut short ends in a line that joins the rest", QStringLiteral("ab\n") + line + QStringLiteral("\nc"),
       1 << 20, 1, 0, 5, QStringLiteral("ab\n") + line.left(MemoMaxLineLength - 5), true},
      {"a line just as long as a line may be", line, 1 << 20, 0, 0, 0, line, false},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    bool cut = !c.cut;
    const QString kept = FitMemoPaste(c.text, c.chars, c.breaks, c.before, c.after, cut);
    EXPECT_EQ(kept.size(), c.kept.size());
    EXPECT_TRUE(kept == c.kept);
    EXPECT_EQ(cut, c.cut);
  }
}

// Terms "1,42857142857143E-0001; …" as a run of 7^-i writes them.
QString Terms(int count, const QString& sep = QStringLiteral("; ")) {
  QStringList terms;
  for (int i = 0; i < count; ++i) terms << QStringLiteral("1,42857142857143E-%1").arg(i, 4, 10, QChar(u'0'));
  return terms.join(sep);
}

TEST(MemoPieceEndsTest, CutsWhereTheMemoWouldWrapAndNeverInsideACharacter) {
  const QString digits(3 * MemoPieceChars + 10, u'7');
  QString pairs;  // a run of characters beyond the BMP, a surrogate pair each
  while (pairs.size() < 2 * MemoPieceChars) pairs += QString::fromUcs4(U"\U0001D400");
  QString joined = QString(MemoPieceChars - 2, u'x') + QStringLiteral("; ") + QChar(0x2060) + QStringLiteral("y");
  joined += QString(MemoPieceChars, u'z');
  struct Case {
    const char* what;
    QString line;
    bool atBreaks;  // every piece but the last ends after a blank or a ';'
  } cases[] = {
      {"a line as long as a piece", QString(MemoPieceChars, u'a'), true},
      {"terms", Terms(1000), true},
      {"terms parted by blanks", Terms(1000, QStringLiteral("   ")), true},
      {"digits without a place to break", digits, false},
      {"characters of two halves", pairs, false},
      {"a word joiner beside the only break", joined, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<qsizetype> ends = MemoPieceEnds(c.line);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), c.line.size());
    qsizetype start = 0;
    for (const qsizetype end : ends) {
      EXPECT_GT(end, start);
      EXPECT_LE(end - start, MemoPieceChars);
      if (end < c.line.size()) {
        // Pieces are as long as they may be, short of the last quarter.
        EXPECT_GT(end - start, MemoPieceChars * 3 / 4);
        EXPECT_FALSE(c.line[end].isLowSurrogate());
        EXPECT_NE(c.line[end], QChar(0x2060));
        EXPECT_NE(c.line[end - 1], QChar(0x2060));
        // Where the line has places to break, a piece ends at one.
        if (c.atBreaks) {
          EXPECT_TRUE(c.line[end - 1] == u' ' || c.line[end - 1] == u';') << end;
        }
      }
      start = end;
    }
  }
  EXPECT_EQ(MemoPieceEnds(QString(MemoPieceChars, u'a')).size(), 1u);
  EXPECT_EQ(MemoPieceEnds(digits).size(), 4u);
  // A word joiner keeps its neighbours together: no break after the blank
  // before it, and a cut short of the place where it would stand.
  EXPECT_EQ(MemoPieceEnds(joined).front(), MemoPieceChars - 1);
}

// A window with one field and a results memo.
class MemoTopic : public TopicWindow {
public:
  MemoTopic() : TopicWindow(nullptr, "TFProz") {
    edit = new QLineEdit(inputArea());
    fields().addField("a", edit, u'p', QStringLiteral("1"));
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLineEdit* edit = nullptr;
  std::function<void(MemoTopic&)> onCompute;
  using TopicWindow::appendMemoLines;
  using TopicWindow::setMemoLines;
  using TopicWindow::startLongRun;

protected:
  void compute() override {
    if (onCompute) onCompute(*this);
  }
};

class ResultsMemoTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    w_ = std::make_unique<MemoTopic>();
    w_->show();
    w_->showPageSilently(1);
    memo_ = w_->memo();
  }
  void TearDown() override {
    w_.reset();
    TopicTestBase::TearDown();
  }
  // A paste as the user makes it: Ctrl+V in the memo.
  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    memo_->setFocus();
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
  }
  // The memo's text and its length as a user reads them: a long line held
  // in display pieces is one line.
  QString text() const { return w_->memoLines().join(u'\n'); }
  int length() const { return int(text().size()); }
  int lines() const { return memo_->document()->isEmpty() ? 1 : int(w_->memoLines().size()); }

  std::unique_ptr<MemoTopic> w_;
  QPlainTextEdit* memo_ = nullptr;
};

TEST_F(ResultsMemoTest, AShortPasteGoesInAtOnceALongOneOnTheStepperAndEscStopsIt) {
  const QString small = NumberedLines(MemoPasteLinesAtOnce);
  paste(small);
  EXPECT_FALSE(w_->longRun().running());
  EXPECT_EQ(memo_->toPlainText(), small);
  memo_->clear();

  const QString large = NumberedLines(5 * MemoPasteLinesAtOnce);
  w_->longRun().setSliceMs(0);  // a piece a slice, whatever the machine's speed
  paste(large);
  ASSERT_TRUE(w_->longRun().running());
  EXPECT_TRUE(memo_->toPlainText().isEmpty());  // nothing inside the paste itself
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_TRUE(w_->longRun().running());
  QTest::keyClick(memo_, Qt::Key_Escape);
  EXPECT_FALSE(w_->longRun().running());
  // What went in stays: whole pieces from the start of the text.
  const QString kept = memo_->toPlainText();
  EXPECT_FALSE(kept.isEmpty());
  EXPECT_LT(kept.size(), large.size());
  EXPECT_TRUE(large.startsWith(kept));
  EXPECT_TRUE(errors_.empty());

  // Run to its end: the whole text in place of the selection, the caret
  // after it, and one undo takes it all back.
  w_->setMemoLines({QStringLiteral("before"), QStringLiteral("SELECTED"), QStringLiteral("after")});
  QTextCursor at(memo_->document());
  at.setPosition(7);
  at.setPosition(15, QTextCursor::KeepAnchor);
  memo_->setTextCursor(at);
  paste(large);
  finishRun(*w_);
  EXPECT_EQ(memo_->toPlainText(), QStringLiteral("before\n") + large + QStringLiteral("\nafter"));
  EXPECT_EQ(memo_->textCursor().position(), 7 + large.size());
  memo_->undo();
  EXPECT_EQ(memo_->toPlainText(), QStringLiteral("before\nSELECTED\nafter"));

  // A short text in place of a long selection: the selection goes out on
  // the stepper, a part a step, and one undo gives it back.
  w_->setMemoLines(large.split(u'\n'));
  memo_->selectAll();
  paste(QStringLiteral("short"));
  EXPECT_TRUE(w_->longRun().running());
  finishRun(*w_);
  EXPECT_EQ(memo_->toPlainText(), QStringLiteral("short"));
  memo_->undo();
  EXPECT_EQ(memo_->toPlainText(), large);
}

TEST_F(ResultsMemoTest, APasteBeyondTheLimitsIsCutAndSaysSo) {
  struct Case {
    const char* what;
    QString text;
    qsizetype length;  // of the memo after the paste
    int lines;
  } cases[] = {
      // A thousand lines of a thousand characters fill it; the next line
      // finds no room but its start.
      {"too many characters", (QString(999, u'7') + u'\n').repeated(1001), MemoMaxLength, 1001},
      {"too many lines", QString(MemoMaxLines + 10, u'\n'), MemoMaxLines - 1, MemoMaxLines},
      {"a line too long", QString(MemoMaxLineLength + 10, u'8'), MemoMaxLineLength, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memo_->clear();
    errors_.clear();
    paste(c.text);
    finishRun(*w_);
    EXPECT_EQ(length(), c.length);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_TRUE(c.text.startsWith(text()));
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData)});
  }
  // Typing at a limit adds nothing, and says nothing: the line is as long
  // as a line may be, at its end and in its middle alike.
  errors_.clear();
  memo_->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo_, QStringLiteral("9"));
  QTextCursor middle = memo_->textCursor();
  middle.setPosition(100);
  memo_->setTextCursor(middle);
  QTest::keyClicks(memo_, QStringLiteral("9"));
  EXPECT_EQ(text(), QString(MemoMaxLineLength, u'8'));
  EXPECT_TRUE(errors_.empty());
  // Backspace and Delete still take characters away.
  QTest::keyClick(memo_, Qt::Key_Backspace);
  QTest::keyClick(memo_, Qt::Key_Delete);
  EXPECT_EQ(length(), MemoMaxLineLength - 2);
  QTest::keyClicks(memo_, QStringLiteral("99"));
  EXPECT_EQ(length(), MemoMaxLineLength);
  // A line break still goes in, and on the new line it types as ever.
  memo_->moveCursor(QTextCursor::End);
  QTest::keyClick(memo_, Qt::Key_Return);
  QTest::keyClicks(memo_, QStringLiteral("ab"));
  EXPECT_EQ(lines(), 2);
  EXPECT_TRUE(text().endsWith(QStringLiteral("8\nab")));
}

// An input method's commit or a paste sent as a key event can bring
// megabytes in one event: the memo takes it as a paste, cut to its room
// before it goes in (a long text on the stepper), and says the cut once.
TEST_F(ResultsMemoTest, SevenMegabytesInOneKeyEventGoInAsAPaste) {
  const QString typed = (QString(999, u'7') + u'\n').repeated(7000);
  bool cut = false;
  const QString kept = FitMemoPaste(typed, MemoMaxLength, MemoMaxLines - 1, 0, 0, cut);
  ASSERT_TRUE(cut);
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"key event", [&] { QTest::sendKeyEvent(QTest::Press, memo_, Qt::Key_unknown, typed, Qt::NoModifier); }},
      {"input method",
       [&] {
         QInputMethodEvent commit;
         commit.setCommitString(typed);
         QApplication::sendEvent(memo_, &commit);
       }},
  };
  for (const auto& [road, type] : roads) {
    SCOPED_TRACE(road);
    memo_->clear();
    memo_->setFocus();
    errors_.clear();
    LoopBlocks blocks;
    blocks.act(type);
    ASSERT_TRUE(blocks.turnUntil([&] { return !w_->longRun().running(); }));
    EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
    EXPECT_EQ(length(), kept.size());
    EXPECT_TRUE(memo_->toPlainText() == kept);
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData)});
  }
  // ESC stops it, keeping what went in so far.
  memo_->clear();
  w_->longRun().setSliceMs(0);
  QTest::sendKeyEvent(QTest::Press, memo_, Qt::Key_unknown, typed, Qt::NoModifier);
  ASSERT_TRUE(w_->longRun().running());
  QApplication::processEvents();
  QTest::keyClick(memo_, Qt::Key_Escape);
  EXPECT_FALSE(w_->longRun().running());
  EXPECT_FALSE(memo_->toPlainText().isEmpty());
  EXPECT_LT(length(), kept.size());
  EXPECT_TRUE(kept.startsWith(memo_->toPlainText()));
}

TEST_F(ResultsMemoTest, AComputationsOwnLinesAreNeverCut) {
  const QString line = QStringLiteral("4444 ").repeated(2 * MemoMaxLineLength / 5);
  QStringList lines;
  for (int i = 0; i < MemoMaxLength / line.size() + 2; ++i) lines << line;
  w_->onCompute = [&](MemoTopic& t) { t.setMemoLines(lines); };
  w_->showPageSilently(0);
  w_->okButton(0)->click();
  ASSERT_EQ(w_->currentPage(), 1);
  EXPECT_GT(length(), MemoMaxLength);
  EXPECT_TRUE(w_->memoLines() == lines);
  // A paste into it finds no room: nothing goes in, and the window says so.
  paste(QStringLiteral("1"));
  EXPECT_TRUE(w_->memoLines() == lines);
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData)});
}

// A run's results of two lines of 10,000 terms each (a sequence and its
// series): Qt lays out a paragraph whole wherever a part of it shows, so
// the memo holds each long line in pieces and lays out only those near
// what shows; the lines read back whole: the window's lines, a copy of
// everything, the printout's reading and a new reading direction.
TEST_F(ResultsMemoTest, ALongLineIsLaidOutAPieceAtATimeAndReadWhole) {
  const QString terms = Terms(10000);
  const QStringList lines = {QStringLiteral("a[0]=1;   a[i] = a[i-1]/7;   n = 10000"), QStringLiteral(" "),
                             QStringLiteral("( a[ i ] ) = (") + terms + u')', QString(),
                             QStringLiteral("( s[ i ] ) = (") + terms + u')'};
  w_->setMemoLines(lines);
  memo_->viewport()->repaint();
  QApplication::processEvents();
  int longest = 0, laidOut = 0;
  for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) {
    longest = std::max(longest, b.length() - 1);
    if (b.layout() && b.layout()->lineCount() > 0) laidOut += b.length() - 1;
  }
  EXPECT_LE(longest, MemoPieceChars);
  // What shows, and the last paragraphs that size the scroll bar: a small
  // part of either long line.
  EXPECT_LT(laidOut, terms.size() / 10) << laidOut;
  EXPECT_GT(laidOut, 0);
  EXPECT_EQ(w_->memoLines(), lines);

  memo_->selectAll();
  memo_->copy();
  EXPECT_TRUE(QApplication::clipboard()->text() == lines.join(u'\n'));

  // The printout reads a line at a time: a long one whole.
  auto* results = qobject_cast<ResultsMemo*>(memo_);
  ASSERT_NE(results, nullptr);
  int block = 0;
  const QStringList firstThree = results->linesFrom(block, 3, memo_->document()->blockCount());
  EXPECT_EQ(firstThree, lines.mid(0, 3));
  EXPECT_EQ(results->linesFrom(block, 10, memo_->document()->blockCount()), lines.mid(3));
  EXPECT_EQ(block, memo_->document()->blockCount());

  // Right to left the pieces are marked one by one, and still one line.
  const int paragraphs = memo_->document()->blockCount();
  w_->setLayoutDirection(Qt::RightToLeft);
  finishRun(*w_);
  EXPECT_EQ(memo_->document()->blockCount(), paragraphs);
  EXPECT_EQ(w_->memoLines(), lines);
  w_->setLayoutDirection(Qt::LeftToRight);
  finishRun(*w_);
  EXPECT_EQ(w_->memoLines(), lines);
}

// Typing, pasting and appending into a memo that holds a long line in
// pieces: a line break typed or pasted in a piece begins a line there,
// Backspace and Delete beside a break between pieces take a character, an
// undo gives the line back whole, a long pasted line goes in as pieces too,
// and a copy that spans a break between pieces holds none.
TEST_F(ResultsMemoTest, EditsOfALongLineHeldInPiecesActOnTheLine) {
  const QString terms = Terms(600);  // three pieces
  const QStringList lines = {QStringLiteral("head"), terms, QStringLiteral("tail")};
  const auto setUp = [&] {
    w_->setMemoLines(lines);
    memo_->setFocus();
    ASSERT_GE(memo_->document()->blockCount(), 5);
    ASSERT_TRUE(ResultsMemo::continuesLine(memo_->document()->findBlockByNumber(2)));
  };
  // Positions of the second piece: its start, and its line's offset there.
  const auto secondPiece = [&] { return memo_->document()->findBlockByNumber(2).position(); };
  const auto firstPieceLength = [&] { return memo_->document()->findBlockByNumber(1).length() - 1; };
  const auto caretAt = [&](int position) {
    QTextCursor c = memo_->textCursor();
    c.setPosition(position);
    memo_->setTextCursor(c);
  };

  setUp();
  const int k = firstPieceLength() + 5;  // the line's offset at the caret below
  caretAt(secondPiece() + 5);
  QTest::keyClick(memo_, Qt::Key_Return);
  EXPECT_EQ(w_->memoLines(), (QStringList{lines[0], terms.left(k), terms.mid(k), lines[2]}));
  memo_->undo();
  EXPECT_EQ(w_->memoLines(), lines);

  setUp();
  const int joinAt = firstPieceLength();
  caretAt(secondPiece());
  QTest::keyClick(memo_, Qt::Key_Backspace);
  EXPECT_EQ(w_->memoLines(), (QStringList{lines[0], QString(terms).remove(joinAt - 1, 1), lines[2]}));
  setUp();
  caretAt(secondPiece() - 1);
  QTest::keyClick(memo_, Qt::Key_Delete);
  EXPECT_EQ(w_->memoLines(), (QStringList{lines[0], QString(terms).remove(joinAt, 1), lines[2]}));

  // A copy across the break between two pieces.
  setUp();
  QTextCursor across = memo_->textCursor();
  across.setPosition(secondPiece() - 3);
  across.setPosition(secondPiece() + 3, QTextCursor::KeepAnchor);
  memo_->setTextCursor(across);
  memo_->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), terms.mid(firstPieceLength() - 2, 5));

  // A paste of two lines into a piece, the second long: it begins a line.
  setUp();
  const QString pasted = QStringLiteral("X\n") + Terms(300);
  caretAt(secondPiece() + 5);
  paste(pasted);
  EXPECT_EQ(w_->memoLines(),
            (QStringList{lines[0], terms.left(k) + u'X', Terms(300) + terms.mid(k), lines[2]}));
  for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) EXPECT_LE(b.length() - 1, MemoPieceChars);
  memo_->undo();
  EXPECT_EQ(w_->memoLines(), lines);

  // Lines appended with the caret in a piece are lines of their own.
  setUp();
  caretAt(secondPiece() + 5);
  w_->appendMemoLines({QStringLiteral("more"), terms});
  EXPECT_EQ(w_->memoLines(), lines + QStringList({QStringLiteral("more"), terms}));
}

TEST_F(ResultsMemoTest, ALongPasteDuringARunIsRefused) {
  class Endless : public Stepper {
  public:
    bool step() override { return true; }
    void finish(End, int) override {}
  };
  ASSERT_TRUE(w_->startLongRun(std::make_unique<Endless>()));
  paste(NumberedLines(2 * MemoPasteLinesAtOnce));
  EXPECT_TRUE(memo_->toPlainText().isEmpty());
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(46)});
  // A short one goes in as ever.
  paste(QStringLiteral("12"));
  EXPECT_EQ(memo_->toPlainText(), QStringLiteral("12"));
  w_->longRun().stop();
}

// A memo that follows a new reading direction marks its lines anew; a long
// one a part at a time on the stepper, short blocks each, every line read
// from the right once the run has ended, the text as it was.
TEST_F(ResultsMemoTest, ALongMemoTakesANewDirectionOnTheStepper) {
  QStringList lines;
  for (int i = 0; i < 6000; ++i) lines << QStringLiteral("  x%1 = %2   y = 1,25").arg(i).arg(3 * i);
  w_->setMemoLines(lines);
  LoopBlocks blocks;
  blocks.act([&] { w_->setLayoutDirection(Qt::RightToLeft); });
  EXPECT_TRUE(w_->longRun().running());
  ASSERT_TRUE(blocks.turnUntil([&] { return !w_->longRun().running(); }));
  EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
  const QStringList shown = memo_->toPlainText().split(u'\n');
  ASSERT_EQ(shown.size(), lines.size());
  for (qsizetype i = 0; i < lines.size(); i += 997)
    EXPECT_EQ(shown[i], ReadingOrderLine(lines[i], Qt::RightToLeft)) << i;
  EXPECT_EQ(w_->memoLines(), lines);
  // Back to left to right: the lines as written.
  w_->setLayoutDirection(Qt::LeftToRight);
  finishRun(*w_);
  EXPECT_EQ(memo_->toPlainText(), lines.join(u'\n'));
}

// A memo of more lines than print at once is read and printed on the
// stepper: ESC drops the printout and its file; let run, it prints every
// line in order. A run in progress gives way to it.
TEST_F(ResultsMemoTest, ALongMemoPrintsOnTheStepperAndARunGivesWay) {
  const QStringList lines = NumberedLines(PrintLinesAtOnce + 3 * PrintLinesPerCall + 1).split(u'\n');
  w_->setMemoLines(lines);
  EXPECT_EQ(printStoppedThenWhole(*w_, QStringLiteral("memo.pdf"), lines), simplified(lines));

  class Endless : public Stepper {
  public:
    explicit Endless(bool& stopped) : stopped_(stopped) {}
    bool step() override { return true; }
    void finish(End end, int) override { stopped_ = end == End::Stopped; }

  private:
    bool& stopped_;
  };
  bool stopped = false;
  ASSERT_TRUE(w_->startLongRun(std::make_unique<Endless>(stopped)));
  const QString pdf = printToPdf(QStringLiteral("during.pdf"));
  deliverCommand(w_.get(), WM_PRINTWORKSHEET);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(w_->longRun().running());  // now the printout's run
  finishRun(*w_);
  QStringList printed;
  for (const QString& l : PdfText(pdf).split(u'\n'))
    if (lines.contains(l.trimmed())) printed << l.trimmed();
  EXPECT_EQ(printed, lines);
}

}  // namespace
}  // namespace zw
