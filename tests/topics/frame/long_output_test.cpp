// Long output on the stepper: a value table written into its memo a batch of
// rows per step, and a printout whose long memo waits in the print queue
// and is drawn a part call at a time, in order with what follows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

#include "tests/topics/PdfText.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {
namespace {

TableRows Numbered(int count) {
  TableRows t;
  t.head = {QStringLiteral("head"), QString()};
  t.count = count;
  t.row = [](int i) { return QStringLiteral("row %1").arg(i); };
  return t;
}

QStringList Lines(const QPlainTextEdit& memo) { return memo.toPlainText().split(u'\n'); }

TEST(TableRunTest, WritesTheHeadAtOnceAndABatchOfRowsPerStep) {
  QPlainTextEdit memo;
  const int count = 2 * TableRun::RowsPerStep + 7;
  TableRun run(&memo, Numbered(count));
  bool complete = false;
  run.whenComplete([&] { complete = true; });
  EXPECT_EQ(Lines(memo), (QStringList{QStringLiteral("head"), QString()}));
  ASSERT_TRUE(run.step());
  EXPECT_EQ(Lines(memo).size(), 2 + TableRun::RowsPerStep);
  ASSERT_TRUE(run.step());
  EXPECT_FALSE(run.step());
  run.finish(Stepper::End::Finished, 0);
  const QStringList lines = Lines(memo);
  ASSERT_EQ(lines.size(), 2 + count);
  for (int i = 0; i < count; ++i) ASSERT_EQ(lines[2 + i], QStringLiteral("row %1").arg(i));
  EXPECT_TRUE(complete);
  EXPECT_EQ(memo.textCursor().position(), 0);
}

TEST(TableRunTest, StoppedItKeepsTheRowsWrittenAndIsNotComplete) {
  QPlainTextEdit memo;
  TableRun run(&memo, Numbered(10 * TableRun::RowsPerStep));
  bool complete = false;
  run.whenComplete([&] { complete = true; });
  ASSERT_TRUE(run.step());
  run.finish(Stepper::End::Stopped, 0);
  EXPECT_EQ(Lines(memo).size(), 2 + TableRun::RowsPerStep);
  EXPECT_FALSE(complete);
}

TEST(TableRunTest, RowsWithoutAHeadStartOnTheFirstLine) {
  QPlainTextEdit memo;
  memo.setPlainText(QStringLiteral("old"));
  TableRows t = Numbered(3);
  t.head.clear();
  TableRun run(&memo, t);
  EXPECT_FALSE(run.step());
  EXPECT_EQ(Lines(memo), (QStringList{QStringLiteral("row 0"), QStringLiteral("row 1"), QStringLiteral("row 2")}));
  EXPECT_EQ(t.all(), Lines(memo));
}

class PrintQueueTest : public ::testing::Test {
protected:
  QTemporaryDir dir_;
  QString path_ = dir_.filePath(QStringLiteral("out.pdf"));
};

QStringList PrintedLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("line%1").arg(i);
  return lines;
}

// What the PDF shows of the lines "lineN" and the closing mark, in order.
QStringList Shown(const QString& pdf) {
  QStringList out;
  for (const QString& l : PdfText(pdf).split(u'\n'))
    if (l.trimmed().startsWith(QStringLiteral("line")) || l.trimmed() == QStringLiteral("end")) out << l.trimmed();
  return out;
}

TEST_F(PrintQueueTest, ALongMemoWaitsAndPrintsEveryLineBeforeWhatFollows) {
  const int count = PrintLinesAtOnce + 2 * PrintLinesPerCall + 1;
  const QStringList lines = PrintedLines(count);
  QPdfWriter writer(path_);
  QPainter painter(&writer);
  PrintQueue queue;
  PrintCursor cursor;
  cursor.later = &queue;
  PrintLongMemoLines(painter, writer, QFont(), PrintedLines(3), cursor);  // short: drawn now
  EXPECT_TRUE(queue.empty());
  PrintLongMemoLines(painter, writer, QFont(), lines, cursor);
  ASSERT_FALSE(queue.empty());
  // Behind a waiting part even a short memo and a drawing wait.
  PrintLongMemoLines(painter, writer, QFont(), {QStringLiteral("line-after")}, cursor);
  PrintInOrder(painter, writer, cursor, [](QPainter& p, QPagedPaintDevice&, PrintCursor& c) {
    p.drawText(500, c.y + 100, QStringLiteral("end"));
  });
  int calls = 0;
  while (queue.drawSome(painter, writer, cursor)) ++calls;
  // The long memo a part call per PrintLinesPerCall lines, one call each for the rest.
  EXPECT_EQ(calls + 1, (count + PrintLinesPerCall - 1) / PrintLinesPerCall + 1 + 1);
  EXPECT_EQ(cursor.later, &queue);
  painter.end();
  QStringList expected = PrintedLines(3) + lines;
  expected << QStringLiteral("line-after") << QStringLiteral("end");
  EXPECT_EQ(Shown(path_), expected);
}

TEST_F(PrintQueueTest, WithoutAQueueEveryLineIsDrawnAtOnce) {
  const QStringList lines = PrintedLines(PrintLinesAtOnce + 10);
  QPdfWriter writer(path_);
  QPainter painter(&writer);
  PrintCursor cursor;
  PrintLongMemoLines(painter, writer, QFont(), lines, cursor);
  painter.end();
  EXPECT_EQ(Shown(path_), lines);
}

}  // namespace
}  // namespace zw
