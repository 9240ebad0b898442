// The topic-window frame's variants that the gcd topic does not use: the
// trimmed save, the field-by-field check, three pages, failed computations, the
// running memo, and long runs driven by LongRun.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QThreadPool>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/KernelMessages.h"
#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/KernelMessages.h"
#include "shell/Metrics.h"
#include "topics/frame/ResultsMemo.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "shell/commands/Commands.h"
#include "shell/kit/InputRows.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TopicWindow.h"
#include "tests/common/WaitFor.h"

namespace zw {
namespace {

// A stepper that counts its steps: `total` steps of `stepMs` each, then done;
// `throwAt` makes that step fail.
class CountingStepper : public Stepper {
public:
  struct Log {
    int steps = 0;
    int finishes = 0;
    End end = End::Finished;
    int message = -1;
  };
  CountingStepper(Log& log, int total, int stepMs = 0, int throwAt = -1)
      : log_(log), total_(total), stepMs_(stepMs), throwAt_(throwAt) {}
  bool step() override {
    if (log_.steps == throwAt_) throw CalcFailure(msg::DivisionByZero);
    ++log_.steps;
    if (stepMs_ > 0) QThread::msleep(static_cast<unsigned long>(stepMs_));
    return log_.steps < total_;
  }
  void finish(End end, int message) override {
    ++log_.finishes;
    log_.end = end;
    log_.message = message;
  }

private:
  Log& log_;
  int total_, stepMs_, throwAt_;
};

bool waitUntil(const std::function<bool()>& done) { return zw::WaitFor(done); }

// The listing of a text: "result of <text>" once its steps are done; an
// empty text is refused, on field c, by the run's first step.
class ListingRun : public Stepper {
public:
  ListingRun(std::function<void(const QStringList&)> show, QString text)
      : show_(std::move(show)), text_(std::move(text)) {}
  bool step() override {
    if (text_.isEmpty()) throw InputRejected("c");
    return ++steps_ < 3;
  }
  void finish(End end, int) override {
    if (end == End::Finished) show_({QStringLiteral("result of ") + text_});
  }

private:
  std::function<void(const QStringList&)> show_;
  QString text_;
  int steps_ = 0;
};

// A topic with three fields: a (> 0), b (>= 0) and a text c.
class FixtureTopic : public TopicWindow {
public:
  explicit FixtureTopic(TopicConfig config) : TopicWindow(nullptr, "TFProz", std::move(config)) {
    for (int i = 0; i < 3; ++i) edits[i] = new QLineEdit(inputArea());
    fields().addField("a", edits[0], u'p');
    fields().addField("b", edits[1], u'P');
    fields().addField("c", edits[2], 0);
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLineEdit* edits[3] = {};
  int computed = 0;
  int charts = 0;
  std::function<void(FixtureTopic&)> onCompute;
  using TopicWindow::appendMemoLines;
  using TopicWindow::setMemoLines;
  using TopicWindow::startLongRun;

protected:
  void compute() override {
    ++computed;
    if (onCompute) onCompute(*this);
  }
  void enterChartPage(int) override { ++charts; }
};

class FrameTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
  }
  std::unique_ptr<FixtureTopic> open(TopicConfig config = {}) {
    auto w = std::make_unique<FixtureTopic>(std::move(config));
    w->show();
    return w;
  }
};

TEST_F(FrameTest, TrimmedSaveErasesTheSectionAndSkipsEmptyFields) {
  TopicConfig c;
  c.save = SavePolicy::NonEmptyTrimmed;
  auto w = open(c);
  const QString path = file("sheet.dat");
  {
    IniFile ini(path);
    ini.writeString("proz", "old", "1");
    ini.writeString("other", "x", "2");
    ASSERT_TRUE(ini.save());
  }
  w->edits[0]->setText("  12 ");
  w->edits[1]->setText("   ");
  w->edits[2]->setText("text");
  ASSERT_TRUE(w->saveInputs(path));
  const IniFile ini(path);
  EXPECT_EQ(ini.keys("proz"), (QStringList{"a", "c"}));
  EXPECT_EQ(ini.readString("proz", "a"), "12");
  EXPECT_EQ(ini.readString("other", "x"), "2");

  // The raw policy writes every field as it stands.
  auto raw = open();
  raw->edits[0]->setText("1");
  ASSERT_TRUE(raw->saveInputs(path));
  EXPECT_EQ(IniFile(path).keys("proz"), (QStringList{"a", "c", "b"}));
}

// One OK shows one box however many fields are bad; the first bad field
// takes the cursor with its text selected, so the next key typed replaces
// it; put right, the next OK names the later one, the same way.
TEST_F(FrameTest, TheFirstBadFieldTakesTheNextKeyAfterOneBox) {
  auto w = open();
  w->activateWindow();
  w->edits[0]->setText("-1");
  w->edits[1]->setText("-2");
  w->edits[2]->setText("not a number, not checked");
  w->okButton(0)->click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->focusWidget(), w->edits[0]);
  EXPECT_EQ(w->edits[0]->selectedText(), "-1");
  EXPECT_EQ(w->computed, 0);
  QTest::keyClicks(w->edits[0], "2");
  EXPECT_EQ(w->edits[0]->text(), "2");

  errors_.clear();
  w->okButton(0)->click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(w->focusWidget(), w->edits[1]);
  EXPECT_EQ(w->edits[1]->selectedText(), "-2");
  QTest::keyClick(w->edits[1], Qt::Key_Delete);

  errors_.clear();
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w->computed, 1);
  EXPECT_EQ(w->fields().value(0), 2);
}

TEST_F(FrameTest, ThreePagesStepThroughAndBackToTheFirstField) {
  TopicConfig c;
  c.pages = TopicConfig::inputResultsChart();
  c.tabStyle = TabStyle::Shell;
  auto w = open(c);
  EXPECT_EQ(w->pageControl()->tabText(1), "Ergebnisse");
  EXPECT_EQ(w->pageControl()->tabText(2), "Grafik");
  w->edits[0]->setText("1");
  w->okButton(0)->click();
  EXPECT_EQ(w->currentPage(), 1);
  EXPECT_EQ(w->computed, 1);
  w->okButton(1)->click();
  EXPECT_EQ(w->currentPage(), 2);
  EXPECT_EQ(w->charts, 1);
  w->okButton(2)->click();
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->focusWidget(), w->edits[0]);

  // A page change made in code runs no handler; a click on a tab does.
  w->showPageSilently(1);
  EXPECT_EQ(w->computed, 1);
  w->pageControl()->setCurrentIndex(2);
  EXPECT_EQ(w->charts, 2);
}

TEST_F(FrameTest, FailedComputationShowsItsMessageOnTheInputPage) {
  struct Case {
    const char* what;
    std::function<void(FixtureTopic&)> fail;
    const char* message;
    int focus;  // the field that takes the focus
  };
  const Case cases[] = {
      {"calc failure", [](FixtureTopic&) { throw CalcFailure(msg::DivisionByZero); }, "Division durch Null", 0},
      // A refused input names its field, which takes the focus with its text selected.
      {"refused input", [](FixtureTopic&) { throw InputRejected("C"); }, "Unzulässige Eingabe", 2},
      {"refused, no field", [](FixtureTopic&) { throw InputRejected("", msg::Overflow); }, "overflow", 0},
      // What the failure is about follows its message.
      {"refused, naming what", [](FixtureTopic&) { throw InputRejected("C", msg::OutOfRange, u"a[9921]"); },
       "Außerhalb des Zahlenbereichs: a[9921]", 2},
      {"calc failure, naming what", [](FixtureTopic&) { throw CalcFailure(msg::OutOfRange, {}, u"a[7]"); },
       "Außerhalb des Zahlenbereichs: a[7]", 0},
      // Anything else shows the message of its family, not its own text.
      {"other exception", [](FixtureTopic&) { throw std::runtime_error("x"); }, "Unzulässiges Argument", 0},
  };
  for (const Case& c : cases) {
    errors_.clear();
    auto w = open();
    w->edits[0]->setText("1");
    w->edits[2]->setText("text c");
    w->onCompute = c.fail;
    w->okButton(0)->click();
    EXPECT_EQ(errors_, std::vector<QString>{c.message}) << c.what;
    EXPECT_EQ(w->currentPage(), 0) << c.what;
    EXPECT_EQ(w->focusWidget(), w->edits[c.focus]) << c.what;
    if (c.focus == 2) {
      EXPECT_EQ(w->edits[2]->selectedText(), "text c");
    }
  }
}

TEST_F(FrameTest, FailedComputationKeepsTheLastResultsUnlessItWroteSome) {
  auto w = open();
  w->edits[0]->setText("1");
  w->onCompute = [](FixtureTopic& t) { t.appendMemoLines({"last result"}); };
  w->okButton(0)->click();
  w->okButton(1)->click();
  w->onCompute = [](FixtureTopic&) { throw CalcFailure(msg::DivisionByZero); };
  w->okButton(0)->click();
  EXPECT_EQ(w->memoLines(), QStringList{"last result"});
  w->onCompute = [](FixtureTopic& t) {
    t.appendMemoLines({"partial"});
    throw CalcFailure(msg::DivisionByZero);
  };
  w->okButton(0)->click();
  EXPECT_EQ(w->memoLines(), QStringList{"partial"});
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(FrameTest, MemoIsClearedPerComputationOrKeptAsARecord) {
  for (MemoPolicy policy : {MemoPolicy::ClearPerComputation, MemoPolicy::RunningRecord}) {
    TopicConfig c;
    c.memo = policy;
    auto w = open(c);
    w->edits[0]->setText("1");
    w->onCompute = [](FixtureTopic& t) { t.appendMemoLines({"line"}); };
    w->okButton(0)->click();
    w->okButton(1)->click();
    w->okButton(0)->click();
    EXPECT_EQ(w->memoLines().size(), policy == MemoPolicy::RunningRecord ? 2 : 1);
  }
}

// A topic with one caption-and-field row, placed from the left as every topic does.
class RowTopic : public TopicWindow {
public:
  RowTopic() : TopicWindow(nullptr, "TFProz") {
    caption = new QLabel(inputArea());
    edit = new QLineEdit(inputArea());
    fields().addField("a", edit, u'p');
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLabel* caption;
  QLineEdit* edit;

protected:
  void layoutInputs() override {
    PlaceLabelEdit(caption, edit, ScalePixels(16), metrics().RowTop[1], ScalePixels(60), QStringLiteral("a = "));
  }
};

// In a right-to-left window the row reads from the right: its caption lies
// right of its field, the row starts at the right edge, the button bar stands
// on the left; through resizes, repeated layouts and back to left to right.
TEST_F(FrameTest, RightToLeftWindowsMirrorTheirInputRows) {
  RowTopic w;
  w.show();
  const int ltrMinimum = w.pageControl()->minimumWidth();
  const QRect ltrCaption = w.caption->geometry(), ltrEdit = w.edit->geometry();
  w.setLayoutDirection(Qt::RightToLeft);
  for (int extra : {0, 0, 120}) {
    w.resize(w.width() + extra, w.height());
    w.relayout();
    const int right = w.inputArea()->width() - ScalePixels(16);
    EXPECT_EQ(w.caption->geometry(), QRect(right - ltrCaption.width(), ltrCaption.y(), ltrCaption.width(),
                                           ltrCaption.height()));
    EXPECT_EQ(w.edit->geometry().right() + 1, w.caption->x());
    EXPECT_EQ(w.edit->width(), ltrEdit.width());
    // Its text is shown at its left, next to the field (a label aligns by
    // its text's own direction, and "a = " reads left to right).
    EXPECT_EQ(w.caption->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), Qt::AlignLeft | Qt::AlignAbsolute);
    const QImage shown = w.caption->grab().toImage();
    int firstInk = shown.width();
    for (int x = 0; x < shown.width() && firstInk == shown.width(); ++x)
      for (int y = 0; y < shown.height(); ++y)
        if (qGray(shown.pixel(x, y)) < 100) {
          firstInk = x;
          break;
        }
    EXPECT_LT(firstInk, ScalePixels(12));
    EXPECT_LT(w.legendBox(0)->x(), w.contentBox(0)->x());
    EXPECT_EQ(w.pageControl()->minimumWidth(), ltrMinimum);
  }
  w.setLayoutDirection(Qt::LeftToRight);
  w.resize(w.width() - 120, w.height());
  w.relayout();
  EXPECT_EQ(w.caption->geometry(), ltrCaption);
  EXPECT_EQ(w.edit->geometry(), ltrEdit);
  EXPECT_EQ(w.caption->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), Qt::AlignRight);
  EXPECT_GT(w.legendBox(0)->x(), w.contentBox(0)->x());
}

// Right to left the results memo is mirrored with the window (its scroll bar
// on the left), while its lines of numbers and formulas still read from the
// left.
// The memo follows the window's reading direction: right to left its scroll
// bar stands left and its lines are read from the right, a label right of
// its value; back to left to right, the lines written before read from the
// left again.
TEST_F(FrameTest, RightToLeftMemoHasItsScrollBarLeftAndItsLinesFromTheRight) {
  RowTopic w;
  w.show();
  w.setLayoutDirection(Qt::RightToLeft);
  w.showPageSilently(1);
  w.relayout();
  QApplication::processEvents();
  auto* memo = qobject_cast<ResultsMemo*>(w.memo());
  ASSERT_NE(memo, nullptr);
  memo->setLines({QStringLiteral("a = 3 + (4)")});
  QApplication::processEvents();
  const auto barCentre = [memo] {
    QScrollBar* bar = memo->verticalScrollBar();
    return bar->mapTo(memo, bar->rect().center()).x();
  };
  // Where the label and the value stand, and the line's ends.
  const auto laidOut = [memo] {
    const QTextBlock block = memo->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    struct {
      qreal label, value, left, right, lineLeft, lineRight;
      Qt::LayoutDirection direction;
    } r{line.cursorToX(int(block.text().indexOf(u'a'))), line.cursorToX(int(block.text().indexOf(u'3'))),
        line.naturalTextRect().left(), line.naturalTextRect().right(), line.x(), line.x() + line.width(),
        block.layout()->textOption().textDirection()};
    return r;
  };
  EXPECT_LT(barCentre(), memo->width() / 2);
  auto rtl = laidOut();
  EXPECT_EQ(rtl.direction, Qt::RightToLeft);
  EXPECT_GT(rtl.label, rtl.value);
  EXPECT_NEAR(rtl.right, rtl.lineRight, 1);
  EXPECT_EQ(w.memoLines(), QStringList{QStringLiteral("a = 3 + (4)")});
  w.setLayoutDirection(Qt::LeftToRight);
  QApplication::processEvents();
  EXPECT_GT(barCentre(), memo->width() / 2);
  auto ltr = laidOut();
  EXPECT_EQ(ltr.direction, Qt::LeftToRight);
  EXPECT_LT(ltr.label, ltr.value);
  EXPECT_NEAR(ltr.left, ltr.lineLeft, 1);
  EXPECT_EQ(w.memoLines(), QStringList{QStringLiteral("a = 3 + (4)")});
}

TEST_F(FrameTest, ClickOnAButtonBarRestoresTheDefaultSizeUnlessMaximised) {
  auto w = open();
  const QSize standard = w->size();
  EXPECT_EQ(standard, QSize(600, 340));
  w->resize(350, 220);
  QTest::mouseClick(w->legendBox(0), Qt::LeftButton, {}, QPoint(20, 150));  // below the buttons
  EXPECT_EQ(w->size(), standard);
  w->showMaximized();
  const QSize maximised = w->size();
  QTest::mouseClick(w->legendBox(0), Qt::LeftButton, {}, QPoint(20, 150));
  EXPECT_EQ(w->size(), maximised);
}

TEST_F(FrameTest, LongMemosPrintOnSeveralPages) {
  const QString pdf = printToPdf("long.pdf");
  auto w = open();
  w->edits[0]->setText("1");
  w->onCompute = [](FixtureTopic& t) {
    QStringList lines;
    for (int i = 1; i <= 300; ++i) lines << QStringLiteral("line %1").arg(i);
    t.appendMemoLines(lines);
  };
  w->okButton(0)->click();
  w->cmdPrint();
  const QStringList printed = PdfText(pdf).split(u'\n');
  EXPECT_EQ(printed.value(0), QStringLiteral("Zahlwerk 10.0: ") + GetText(IProz, 0));
  EXPECT_EQ(printed.filter(QRegularExpression("^line \\d+$")).size(), 300);
  EXPECT_EQ(printed.value(300), "line 300");
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_GE(f.readAll().count("/Type /Page\n"), 2);
}

// A line of right-to-left words is laid out from the right in the memo, its
// number keeping its order, while what leaves the memo holds only what it
// shows: the lines read back are the lines given, and a copy and the
// printout carry none of the invisible layout marks, nor the word joiner
// that keeps a prime tuple whole.
TEST_F(FrameTest, MemoMarksLayOutLinesButNeverLeaveTheMemo) {
  const QString pdf = printToPdf("marks.pdf");
  auto w = open();
  w->edits[0]->setText("1");
  const QString word = QString::fromUtf16(u"\u05D3\u05E8\u05D2\u05D4");
  const QStringList given = {word + QStringLiteral(" = -1"), QString::fromUtf16(u"(41|\u206043|\u206047)"),
                             QStringLiteral("Rang = 3")};
  const QStringList shown = {given[0], QStringLiteral("(41|43|47)"), given[2]};
  w->onCompute = [&](FixtureTopic& t) { t.setMemoLines(given); };
  w->okButton(0)->click();
  QApplication::processEvents();
  // Read back as given: the reading-order marks stay in the memo.
  EXPECT_EQ(w->memoLines(), given);
  QPlainTextEdit* memo = w->memo();
  const QTextBlock first = memo->document()->firstBlock();
  const QString text = first.text();
  ASSERT_GT(first.layout()->lineCount(), 0);
  const QTextLine line = first.layout()->lineAt(0);
  const auto leftOf = [&](qsizetype i) {
    int leading = int(i), trailing = int(i);
    return std::min(line.cursorToX(&leading, QTextLine::Leading), line.cursorToX(&trailing, QTextLine::Trailing));
  };
  EXPECT_LT(leftOf(text.indexOf(u'-')), leftOf(text.indexOf(u'1')));
  // (The word's last letter: its first stands at the isolate's edge.)
  EXPECT_LT(leftOf(text.indexOf(u'1')), leftOf(text.indexOf(word) + word.size() - 1));

  memo->selectAll();
  memo->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), shown.join(u'\n'));
  w->cmdPrint();
  const QString printed = PdfText(pdf);
  for (const char16_t mark : {u'\u2060', u'\u2066', u'\u2067', u'\u2068', u'\u2069'})
    EXPECT_FALSE(printed.contains(QChar(mark))) << int(mark);
  EXPECT_TRUE(printed.contains(QStringLiteral("(41|43|47)"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Rang = 3")));
}

TEST_F(FrameTest, ActivationInTheMdiAreaFocusesOrRecomputesByPolicy) {
  struct Case {
    FocusPolicy policy;
    bool focusesFirst;  // activating the window on its input page focuses the first field
    bool recomputes;    // activating it on its results page computes again
  };
  const Case cases[] = {
      {FocusPolicy::OnShow, false, false},
      {FocusPolicy::None, false, false},
      {FocusPolicy::OnShowAndActivate, true, false},
      {FocusPolicy::RecomputeOnActivate, true, true},
  };
  for (const Case& c : cases) {
    const int policy = static_cast<int>(c.policy);
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    TopicConfig config;
    config.focus = c.policy;
    auto* w = new FixtureTopic(config);
    auto* other = new FixtureTopic(TopicConfig{});
    QMdiSubWindow* sub = area.addSubWindow(w);
    QMdiSubWindow* otherSub = area.addSubWindow(other);
    sub->show();
    otherSub->show();
    w->edits[0]->setText("1");

    area.setActiveSubWindow(sub);
    w->edits[1]->setFocus();
    area.setActiveSubWindow(otherSub);
    area.setActiveSubWindow(sub);
    EXPECT_EQ(w->focusWidget(), c.focusesFirst ? w->edits[0] : w->edits[1]) << policy;

    w->okButton(0)->click();
    ASSERT_EQ(w->computed, 1) << policy;
    area.setActiveSubWindow(otherSub);
    area.setActiveSubWindow(sub);
    EXPECT_EQ(w->computed, c.recomputes ? 2 : 1) << policy;

    // The main window regaining the activation (as after every message box)
    // activates no topic window, not even the active one.
    const int computed = w->computed;
    w->okButton(1)->click();
    w->edits[1]->setFocus();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&area, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&area, &activate);
    EXPECT_EQ(w->focusWidget(), w->edits[1]) << policy;
    EXPECT_EQ(other->computed, 0) << policy;
    EXPECT_EQ(w->computed, computed) << policy;
  }
}

TEST_F(FrameTest, TheMemoryFileNameIsTheTopicsAndLoadAndSaveCanBeReplaced) {
  // A topic that keeps its inputs in a CSV file of its own.
  class CsvTopic : public TopicWindow {
  public:
    explicit CsvTopic(TopicConfig c) : TopicWindow(nullptr, "TFProz", std::move(c)) { initTopic(); }
    QStringList loaded, saved;
    void loadInputs(const QString& f) override { loaded << f; }
    bool saveInputs(const QString& f, QString*) override {
      saved << f;
      return true;
    }
  };
  shellState().MemoryOption = true;
  TopicConfig c;
  c.memoryFileName = "memory.csv";
  auto w = std::make_unique<CsvTopic>(c);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  EXPECT_EQ(w->loaded, QStringList{file("memory.csv")});
  w->cmdLoad(file("DEMO.CSV"));
  w->close();
  EXPECT_EQ(w->loaded, (QStringList{file("memory.csv"), file("DEMO.CSV")}));
  EXPECT_EQ(w->saved, QStringList{file("memory.csv")});
  EXPECT_FALSE(QFile::exists(file("memory.dat")));
}

TEST_F(FrameTest, LongRunDrivesItsStepperInSlicesWithoutBlocking) {
  LongRun run;
  CountingStepper::Log log;
  ASSERT_TRUE(run.start(std::make_unique<CountingStepper>(log, 40, 2)));
  EXPECT_EQ(log.steps, 0);  // nothing runs inside start()
  EXPECT_TRUE(run.running());
  CountingStepper::Log second;
  EXPECT_FALSE(run.start(std::make_unique<CountingStepper>(second, 1)));  // refused while running
  ASSERT_TRUE(waitUntil([&] { return !run.running(); }));
  EXPECT_EQ(log.steps, 40);
  EXPECT_EQ(log.finishes, 1);
  EXPECT_EQ(log.end, Stepper::End::Finished);
  EXPECT_GE(run.slices(), 3);  // 80 ms of work in slices of about 15 ms
  EXPECT_EQ(second.steps, 0);
}

TEST_F(FrameTest, LongRunStopsAndFails) {
  LongRun run;
  CountingStepper::Log stopped;
  run.start(std::make_unique<CountingStepper>(stopped, 1000000, 1));
  ASSERT_TRUE(waitUntil([&] { return stopped.steps > 0; }));
  run.stop();
  const int at = stopped.steps;
  EXPECT_EQ(stopped.finishes, 1);
  EXPECT_EQ(stopped.end, Stepper::End::Stopped);
  QTest::qWait(50);
  EXPECT_EQ(stopped.steps, at);  // no step after the stop

  CountingStepper::Log failed;
  std::vector<int> ended;
  QObject::connect(&run, &LongRun::ended, [&](Stepper::End, int message) { ended.push_back(message); });
  ASSERT_TRUE(run.start(std::make_unique<CountingStepper>(failed, 100, 0, 5)));
  ASSERT_TRUE(waitUntil([&] { return !run.running(); }));
  EXPECT_EQ(failed.steps, 5);
  EXPECT_EQ(failed.end, Stepper::End::Failed);
  EXPECT_EQ(failed.message, msg::DivisionByZero);
  EXPECT_EQ(ended, std::vector<int>{msg::DivisionByZero});
}

TEST_F(FrameTest, WindowIgnoresOkDuringARunAndEscOrClosingStopsIt) {
  auto w = open();
  CountingStepper::Log log;
  int starts = 0;
  w->onCompute = [&](FixtureTopic& t) {
    if (t.startLongRun(std::make_unique<CountingStepper>(log, 1000000, 1))) ++starts;
  };
  w->edits[0]->setText("1");
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  w->okButton(1)->click();  // no page change, no second run
  EXPECT_EQ(w->currentPage(), 1);
  // A tab clicked during the run neither enters nor shows its page.
  w->pageControl()->setCurrentIndex(0);
  EXPECT_EQ(w->currentPage(), 1);
  w->pageControl()->setCurrentIndex(1);
  EXPECT_EQ(starts, 1);

  w->escButton(1)->click();  // stops the run, keeps the window
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(log.end, Stepper::End::Stopped);
  EXPECT_TRUE(w->isVisible());

  w->okButton(1)->click();
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  w->close();
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(log.finishes, 2);
}

TEST_F(FrameTest, FailedLongRunReportsLikeAFailedComputation) {
  auto w = open();
  CountingStepper::Log log;
  w->onCompute = [&](FixtureTopic& t) { t.startLongRun(std::make_unique<CountingStepper>(log, 100, 0, 3)); };
  w->edits[0]->setText("1");
  w->okButton(0)->click();
  ASSERT_TRUE(waitUntil([&] { return !w->longRun().running(); }));
  EXPECT_EQ(errors_, std::vector<QString>{"Division durch Null"});
  EXPECT_EQ(w->currentPage(), 0);
}

// A value short of digits at the first precision: OK computes again at
// more bits from an empty memo, and what the kernel said in the attempt
// that was made again is not shown. A running record is not computed
// again (its attempt may have left a line), and fails as before.
TEST_F(FrameTest, AValueShortOfDigitsIsComputedAgainFromTheStart) {
  InstallKernelMessageSinks();
  TakeKernelMessages();
  kernelState().RegionalDecimalSeparator = u',';
  TypedNumber cancelling;  // π, cancelled out of a term far out: 256 bits prove no digit of it
  std::int32_t read = 0;
  ReadValueExact(u"10^100+pi-10^100", cancelling, u'e', read);
  ASSERT_TRUE(read);
  for (const MemoPolicy policy : {MemoPolicy::ClearPerComputation, MemoPolicy::RunningRecord}) {
    const bool record = policy == MemoPolicy::RunningRecord;
    TopicConfig c;
    c.memo = policy;
    auto w = open(c);
    std::vector<long> precisions;
    w->onCompute = [&](FixtureTopic& t) {
      precisions.push_back(BoundedPrecision());
      CollectKernelMessage(precisions.size() == 1 ? 21 : 23);
      t.appendMemoLines({QStringLiteral("π =")});
      const BoundedReal pi = ComputeBounded([&] { return BoundedReal::Of(cancelling); });
      t.appendMemoLines({QString::fromStdU16String(FormatReal(8, pi))});
    };
    infos_.clear();
    errors_.clear();
    w->edits[0]->setText("1");
    w->okButton(0)->click();
    if (record) {
      EXPECT_EQ(precisions, std::vector<long>{256});
      EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::NoCertainDigit)});
      EXPECT_EQ(infos_, std::vector<QString>{GetMessageText(21)});
      continue;
    }
    EXPECT_EQ(precisions, (std::vector<long>{256, 1024}));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(w->memoLines(), (QStringList{QStringLiteral("π ="), QStringLiteral("3,1415927")}));
    EXPECT_EQ(infos_, std::vector<QString>{GetMessageText(23)});
  }
}

// Work on a worker: the window's run waits for it, its result reaches the
// memo on the interface thread, the kernel's messages it raised show after
// the run, and what it throws fails the run as a step's failure would. ESC
// before the worker is done leaves the memo as it was; the work's late
// result is dropped.
TEST_F(FrameTest, WorkOnAWorkerReachesTheWindowOrIsDroppedByEsc) {
  InstallKernelMessageSinks();
  TakeKernelMessages();
  TopicConfig c;
  c.memo = MemoPolicy::RunningRecord;  // the memo changes only when the work is done
  auto w = open(c);
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::thread::id workedOn;
  std::shared_future<void> released;
  bool fail = false;
  w->onCompute = [&](FixtureTopic& t) {
    t.startLongRun(RunOnWorker<QStringList>(
        [&workedOn, released, fail] {
          workedOn = std::this_thread::get_id();
          if (released.valid()) released.wait();
          CollectKernelMessage(21);
          if (fail) throw CalcFailure(msg::DivisionByZero);
          return QStringList{QStringLiteral("from the worker")};
        },
        [&t](QStringList& lines) { t.setMemoLines(lines); }));
  };
  w->edits[0]->setText("1");
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  FinishRun(*w);
  EXPECT_NE(workedOn, interfaceThread);
  EXPECT_EQ(w->memoLines(), QStringList{"from the worker"});
  EXPECT_EQ(infos_, std::vector<QString>{GetMessageText(21)});
  EXPECT_TRUE(errors_.empty());

  // A failure of the work: the input page and its message.
  infos_.clear();
  fail = true;
  w->okButton(1)->click();
  w->okButton(0)->click();
  FinishRun(*w);
  EXPECT_EQ(errors_, std::vector<QString>{"Division durch Null"});
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(w->memoLines(), QStringList{"from the worker"});

  // ESC while the worker holds: nothing of its late result arrives.
  errors_.clear();
  fail = false;
  std::promise<void> release;
  released = release.get_future().share();
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  w->setMemoLines({QStringLiteral("before")});
  QTest::keyClick(w->memo(), Qt::Key_Escape);
  EXPECT_FALSE(w->longRun().running());
  release.set_value();
  // The pool's worker ends its work unseen.
  QThreadPool::globalInstance()->waitForDone();
  QApplication::processEvents();
  EXPECT_EQ(w->memoLines(), QStringList{"before"});
  EXPECT_TRUE(errors_.empty());
}

// Print takes only results of the inputs as they stand: those of a
// computation on the stepper once it has completed. Refused by a step, the
// input leaves nothing to print: Print computes first and says why, as OK
// did; stopped by ESC, it leaves the listing before, which Print does not
// take for the new one; printed at once after OK, the printout waits for
// the listing OK started.
TEST_F(FrameTest, PrintTakesOnlyResultsOfACompletedComputation) {
  TopicConfig c;
  c.memo = MemoPolicy::RunningRecord;  // a refused or stopped run leaves the listing before
  auto w = open(c);
  w->onCompute = [](FixtureTopic& t) {
    t.startLongRun(std::make_unique<ListingRun>([&t](const QStringList& lines) { t.setMemoLines(lines); },
                                                t.edits[2]->text()));
  };
  w->edits[0]->setText("1");
  const auto ok = [&w](const QString& text) {
    w->showPageSilently(0);
    w->edits[2]->setText(text);
    QTest::mouseClick(w->okButton(0), Qt::LeftButton);
  };
  // The printout's lines below its head; none when nothing was printed.
  const auto print = [&](const QString& name) {
    const QString pdf = printToPdf(name);
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    FinishRun(*w);
    return QFile::exists(pdf) ? PrintedLines(PdfText(pdf)).mid(1).join(QStringLiteral(" / ")).toStdString()
                              : std::string("(nothing printed)");
  };
  struct Case {
    const char* road;
    QString text;
    std::function<void()> after;  // what follows OK before Print
    std::string printed;
    int boxes;
  };
  const Case cases[] = {
      {"completed", "x", [&] { FinishRun(*w); }, {"result of x"}, 0},
      {"refused by a step", "", [&] { FinishRun(*w); }, {"(nothing printed)"}, 2},
      {"stopped by ESC", "y", [&] { QTest::mouseClick(w->escButton(1), Qt::LeftButton); }, {"result of y"}, 0},
      {"printed at once", "z", [] {}, {"result of z"}, 0},
  };
  for (const Case& k : cases) {
    errors_.clear();
    ok(k.text);
    ASSERT_TRUE(w->longRun().running()) << k.road;
    k.after();
    EXPECT_EQ(print(QString::fromLatin1(k.road) + QStringLiteral(".pdf")), k.printed) << k.road;
    EXPECT_EQ(int(errors_.size()), k.boxes) << k.road;
    if (k.boxes > 0) {
      EXPECT_EQ(errors_.front(), errors_.back()) << k.road;
      EXPECT_EQ(w->focusWidget(), w->edits[2]) << k.road;
    }
  }
}

// A run is dropped when the inputs or the texts change under it: Load,
// New, another language and closing stop it (its stepper ends as ESC ends
// it), and nothing of it lands afterwards: not the late result of its
// worker, not a printout that waited for it, also when the run had ended
// and the printout only waited for its turn.
TEST_F(FrameTest, LoadNewLanguageAndClosingDropTheRunAndWhatWaitsForIt) {
  TopicConfig c;
  c.memo = MemoPolicy::RunningRecord;  // the memo changes only when the work is done
  const QString sheet = file("sheet.dat");
  {
    IniFile ini(sheet);
    ini.writeString(QStringLiteral("proz"), QStringLiteral("a"), QStringLiteral("7"));
    ASSERT_TRUE(ini.save());
  }
  struct Road {
    const char* name;
    std::function<void(FixtureTopic&)> take;
    bool afterTheRun = false;  // taken once the run has ended, before the printout's turn
  };
  const Road roads[] = {
      {"Load", [&](FixtureTopic& t) { deliverCommand(&t, WM_LOADWORKSHEET, sheet); }},
      {"New", [](FixtureTopic& t) { deliverCommand(&t, WM_NEWWORKSHEET, QString()); }},
      {"another language", [](FixtureTopic& t) { t.languageChanging(); }},
      {"closing", [](FixtureTopic& t) { t.close(); }},
      {"Load after the run", [&](FixtureTopic& t) { deliverCommand(&t, WM_LOADWORKSHEET, sheet); }, true},
  };
  for (const Road& road : roads) {
    errors_.clear();
    auto w = open(c);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    w->onCompute = [released](FixtureTopic& t) {
      t.startLongRun(RunOnWorker<QStringList>(
          [released] {
            released.wait();
            return QStringList{QStringLiteral("late")};
          },
          [&t](QStringList& lines) { t.setMemoLines(lines); }));
    };
    w->setMemoLines({QStringLiteral("before")});
    w->edits[0]->setText("1");
    QTest::mouseClick(w->okButton(0), Qt::LeftButton);
    ASSERT_TRUE(w->longRun().running()) << road.name;
    const QString pdf = printToPdf(QString::fromLatin1(road.name) + QStringLiteral(".pdf"));
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    ASSERT_TRUE(w->outputWaiting()) << road.name;
    if (road.afterTheRun) {
      // The run's end sends the printout to a turn of its own; the road
      // comes in between.
      QObject::connect(&w->longRun(), &LongRun::ended, w.get(), [&] { road.take(*w); }, Qt::SingleShotConnection);
      release.set_value();
    } else {
      road.take(*w);
      EXPECT_FALSE(w->longRun().running()) << road.name;
      release.set_value();
    }
    const QString memo = w->memoLines().join(u'|');
    EXPECT_TRUE(waitUntil([&] { return !w->longRun().running() && !w->outputWaiting(); })) << road.name;
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    if (!road.afterTheRun) {
      EXPECT_EQ(w->memoLines().join(u'|'), memo) << road.name;
    }
    EXPECT_FALSE(QFile::exists(pdf)) << road.name;
    EXPECT_TRUE(errors_.empty()) << road.name;
  }
}

}  // namespace
}  // namespace zw
