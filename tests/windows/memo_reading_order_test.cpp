// The results of every window read the same from right to left as from left
// to right in the built-in languages, whose words are written from the left:
// a results line is written in the order it is read, never composed like a
// caption beside a mirrored field (":Matrix", "= Rang3"). Each window
// computes the example worksheet by OK in English, once each way, and the
// memo lines are compared.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <map>

#include "shell/State.h"
#include "shell/texts/ReadingOrder.h"
#include "tests/common/RecordingPaintDevice.h"
#include "topics/frame/TopicPrinting.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

using MemoReadingOrder = WindowTestBase;

TEST_F(MemoReadingOrder, ResultsReadTheSameFromTheRight) {
  shellState().MemoryOption = false;
  int compared = 0;
  for (const std::string& className : registeredTopicWindows()) {
    QStringList lines[2];
    for (const bool rightToLeft : {false, true}) {
      applyViewSetting({1, 100, rightToLeft});
      const std::unique_ptr<TopicWindowBase> w = computedExample(className);
      const TopicWindow* t = asTopicWindow(w.get());
      if (t && t->memo()) lines[rightToLeft] = t->memoLines();
    }
    if (lines[0].isEmpty()) continue;
    ++compared;
    EXPECT_EQ(lines[1].join(u'\n').toStdString(), lines[0].join(u'\n').toStdString()) << className;
  }
  EXPECT_GT(compared, 40);
}

// Right to left, the memo follows the window: a line stands at the memo's
// right edge and its label stands right of its value, read first, also
// where the words are the built-in left-to-right ones; printed, the line
// ends at the page's right margin. Left to right the label stands left.
TEST_F(MemoReadingOrder, RightToLeftALabelStandsRightOfItsValueOnScreenAndPrinted) {
  shellState().MemoryOption = false;
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    applyViewSetting({1, 100, rightToLeft});
    const std::unique_ptr<TopicWindowBase> owner = computedExample("TFRegr");
    TopicWindow* w = asTopicWindow(owner.get());
    ASSERT_NE(w, nullptr);
    settle();
    QPlainTextEdit* memo = w->memo();
    int checked = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
      const QString text = b.text();
      const qsizetype equals = text.indexOf(QStringLiteral(" = "));
      const QString label = WithoutIsolates(text.left(std::max<qsizetype>(0, equals))).trimmed();
      if (equals < 0 || label.isEmpty() || !label.front().isLetter() || !b.layout() || b.layout()->lineCount() != 1)
        continue;
      const QTextLine line = b.layout()->lineAt(0);
      const qsizetype labelAt = text.indexOf(label.front());
      qsizetype valueAt = equals + 3;
      while (valueAt < text.size() && (text[valueAt].isSpace() || text[valueAt].category() == QChar::Other_Format))
        ++valueAt;
      const qreal labelX = line.cursorToX(int(labelAt)), valueX = line.cursorToX(int(valueAt));
      EXPECT_EQ(labelX > valueX, rightToLeft) << label.toStdString();
      // Its reading side at the memo's edge: a short line leaves room on the other.
      const QRectF shown = line.naturalTextRect();
      if (rightToLeft)
        EXPECT_NEAR(shown.right(), line.x() + line.width(), 1) << label.toStdString();
      else
        EXPECT_NEAR(shown.left(), line.x(), 1) << label.toStdString();
      ++checked;
    }
    EXPECT_GT(checked, 3);

    // Printed: the memo's lines from x = 500, or ending at the right margin,
    // the head too.
    test::RecordingPaintDevice device(4960, 7016, 600);
    {
      QPainter painter(&device);
      PrintQueue queue;
      PrintCursor cursor;
      cursor.later = &queue;
      w->printContent(painter, device, cursor, 1, 1);
      while (queue.drawSome(painter, device, cursor)) {
      }
    }
    // The engine draws a line as its runs: they are gathered by base line.
    struct Printed {
      QString text;
      qreal left = 1e9, right = -1e9;
    };
    std::map<qreal, Printed> lines;
    for (const test::PaintCall& c : device.callsOf(test::PaintCall::Text)) {
      if (c.page != 0) continue;
      Printed& l = lines[c.points.value(0).y()];
      l.text += c.text;
      l.left = std::min(l.left, c.points.value(0).x());
      l.right = std::max(l.right, c.points.value(0).x() + QFontMetricsF(c.font, &device).horizontalAdvance(c.text));
    }
    int printed = 0;
    for (const auto& [y, l] : lines) {
      if (!l.text.contains(u'=')) continue;
      if (rightToLeft)
        EXPECT_NEAR(l.right, 4960 - PrintRightMargin, 2) << ShownText(l.text).toStdString();
      else
        EXPECT_NEAR(l.left, 500, 1) << ShownText(l.text).toStdString();
      ++printed;
    }
    EXPECT_GT(printed, 3);
  }
}

}  // namespace
}  // namespace zw
