// The statistics window offscreen: computing from the value list, refused
// lists and class widths with their focus, the worksheet with one key per
// line, the picture's box plot and outliers, printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QInputMethodEvent>
#include <QTest>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/ini/IniFile.h"
#include "shell/texts/Texts.h"
#include "tests/common/RecordingPaintDevice.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/LoopBlocks.h"
#include "tests/topics/PdfText.h"
#include "tests/common/WaitFor.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/StatWindow.h"
#include "tests/topics/linalg-stat/ExactOracle.h"

namespace zw {
namespace {

using namespace figures;

// Drives the statistics window TFStat offscreen through its value-list and class-width fields, its
// OK and Esc buttons, its page control, worksheet commands and the chart page. The fixture's
// openWith fills the two fields of a fresh window; each test then presses OK or turns to page 2
// and reads the memo lines, the chart's display list or a printed PDF. Refusals and notices are
// read from errors_ and infos_, so tests clear errors_ before an action whose messages they count.
// Exact numbers come from the rational oracle, and long lists and memos are timed with LoopBlocks
// to show that work goes to the stepper in pieces.
class StatWindowTest : public TopicTestBase {
protected:
  // Opens a fresh window and types the list and the class width into their fields without pressing
  // OK, so each test decides when to compute; the width defaults to "1", one class per unit.
  std::unique_ptr<TFStat> openWith(const QString& list, const QString& width = QStringLiteral("1")) {
    auto w = openTopic<TFStat>();
    w->valueList()->setPlainText(list);
    w->classWidthEdit()->setText(width);
    return w;
  }
};

TEST_F(StatWindowTest, OkComputesTheMemoAndWritesTheWidthBack) {
  auto w = openWith(QStringLiteral("1 2 3\n4;5"), QStringLiteral("0.5"));
  // OK on page 0 computes and turns to the memo page, 1.
  w->okButton(0)->click();
  EXPECT_EQ(w->currentPage(), 1);
  const QStringList memo = w->memoLines();
  ASSERT_GT(memo.size(), 10);
  EXPECT_EQ(memo[0], GetText(IStat, 20));
  // The list mixes blank, newline and semicolon delimiters; all five values count, so the whiskers
  // reach from 1 to 5.
  EXPECT_TRUE(memo.contains(QStringLiteral("Left whisker=1;   Right whisker=5")));
  // The typed "0.5" is written back as "0,5", the decimal-comma form the memo uses.
  EXPECT_EQ(w->classWidthEdit()->text(), QStringLiteral("0,5"));
  EXPECT_TRUE(errors_.empty());
}

// The numbers of decimal data far from 0 are the exact values rounded at
// eight digits, and the class bounds are printed with the digits that keep
// every value inside the interval of its class.
TEST_F(StatWindowTest, ExactDataShowTheirExactNumbersAndClasses) {
  namespace o = oracle;
  // Each row holds four decimal values in comma notation, typed as they stand, and the class width
  // for them.
  struct Row {
    std::vector<std::string> values;
    std::string width;
  } rows[] = {
      {{"1000000000,1", "1000000000,2", "1000000000,3", "1000000001"}, "1"},
      {{"-1000000,7", "-1000000,1", "-999999,5", "-999998,9"}, "0,6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.values[0]);
    QString list;
    std::vector<o::Q> v;
    // The same strings feed both the typed list, joined by blanks, and the oracle's exact
    // rationals through o::Dec, so both sides start from identical values.
    for (const std::string& t : row.values) list += QString::fromStdString(t) + u' ', v.push_back(o::Dec(t));
    auto w = openWith(list, QString::fromStdString(row.width));
    w->okButton(0)->click();
    ASSERT_TRUE(errors_.empty());
    const QStringList memo = w->memoLines();
    // The oracle: mean, variance by the two-pass sum, quartiles by the
    // (n + 1)p rule on four values (t = 1,25; 2,5; 3,75).
    std::vector<o::Q> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    // For the first row the exact mean is 1000000000,4: the fractional parts 0,1 + 0,2 + 0,3 + 1
    // sum to 1,6, and 1,6 / 4 = 0,4.
    const o::Q mean = (v[0] + v[1] + v[2] + v[3]) / 4;
    o::Q squares = 0;
    for (const o::Q& x : v) squares += (x - mean) * (x - mean);
    // Divided by n − 1 = 3: for the first row the deviations −0,3, −0,2, −0,1 and 0,6 square to a
    // sum of 0,5, so s² = 1/6.
    const o::Q variance = squares / 3;
    // Each quartile interpolates between neighbours: for the first row Q₁ = …0,1 + 0,1/4 = …0,125,
    // Q₂ = …0,25 and Q₃ = …0,3 + 0,7 · 3/4 = …0,825, so IQR = 0,7.
    const o::Q q1 = sorted[0] + (sorted[1] - sorted[0]) / 4, q2 = (sorted[1] + sorted[2]) / 2,
               q3 = sorted[2] + (sorted[3] - sorted[2]) * 3 / 4;
    // Finds the memo line that starts with the caption of the given item and returns what follows
    // " = "; a missing line yields "(none)", which makes the comparison fail with both strings
    // printed.
    auto row27 = [&](int item) {
      for (const QString& l : memo)
        if (l.startsWith(GetText(IStat, item))) return l.mid(l.indexOf(QStringLiteral(" = ")) + 3).toStdString();
      return std::string("(none)");
    };
    // The memo's text must equal the oracle's value rounded by o::Real at eight digits exactly,
    // not just nearly.
    EXPECT_EQ(row27(24), o::Real(mean, 8));
    EXPECT_EQ(row27(26), o::Real(variance, 8));
    EXPECT_EQ(row27(27), o::Real(o::Root(variance), 8));
    EXPECT_TRUE(memo.contains(QString::fromStdString("Q\u2081=" + o::Real(q1, 8) + ";   Q\u2082=" + o::Real(q2, 8) +
                                                     ";   Q\u2083=" + o::Real(q3, 8) + ";   IQR=" + o::Real(q3 - q1, 8))))
        << memo.join(u'\n').toStdString();
    // The fewest digits from seven on that keep each value inside its class.
    const o::Q width = o::Dec(row.width);
    // Dividing the numerator by the denominator floors the span because it is never negative. In
    // the second row 1,8 / 0,6 = 3, so there are 4 classes, and the last one starts exactly at the
    // maximum −999998,9.
    const o::Q span = (sorted[3] - sorted[0]) / width;
    const int classes = int(numerator(span) / denominator(span)) + 1;
    // Tries seven digits, then more, until every value's class bounds printed at that many digits
    // still enclose it; only that precision's ranges are looked for in the memo.
    for (int digits = 7;; ++digits) {
      bool inside = true;
      for (const o::Q& x : v) {
        // A value's class index is the floor of (x − min) / width, the same rounding down as the
        // class count.
        const o::Q q = (x - sorted[0]) / width;
        const o::Q k = o::Q(numerator(q) / denominator(q));
        inside = inside && o::Dec(o::Real(sorted[0] + k * width, digits)) <= x &&
                 x < o::Dec(o::Real(sorted[0] + (k + 1) * width, digits));
      }
      // A precision that puts some value outside its printed class is not the one the memo is
      // expected to use.
      if (!inside) continue;
      for (int k = 0; k < classes; ++k) {
        const std::string range = o::Real(sorted[0] + k * width, digits) + " \u2264 x < " +
                                  o::Real(sorted[0] + (k + 1) * width, digits);
        // Each range must appear on exactly one memo line, so a class printed twice or with other
        // digits fails.
        EXPECT_EQ(memo.filter(QString::fromStdString(range)).size(), 1) << range;
      }
      break;
    }
  }
}

// Worked examples whose memos were right before the numbers were computed
// exactly keep them byte for byte: the shipped demonstration, a list with
// an outlier, decimals with every delimiter.
TEST_F(StatWindowTest, WorkedExamplesKeepTheirMemos) {
  // Each memo is compared whole, including the thin (U+2009) and hair (U+200A) spaces that pad the
  // table columns, so any change to spacing, rounding or wording shows here.
  const std::pair<const char*, std::vector<std::u16string>> expected[] = {
      {"stat demo", {
          u"Daten:",
          u"12 15 17 18 18 19 20 21",
          u"21;22;23;23;24;25;25",
          u"26 27 28 30 31 33 35 48",
          u"",
          u"Anzahl der Daten        \u2009\u200An = 23",
          u"Maximum                \u200A\u200Amax = 48",
          u"Minimum                  \u200A\u200Amin = 12",
          u"Mittelwert                     \u2009x\u0305 = 24,391304",
          u"Zentralwert                   c = 23",
          u"Varianz                        s\u00B2 = 59,158103",
          u"Standardabweichung   \u200As = 7,6914305",
          u" ",
          u"                 \u200Ax                          \u2009H                  \u2009h         ",
          u"\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014\u2014\u2014",
          u"        \u2009\u200A\u200A  12 \u2264 x < 14                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  14 \u2264 x < 16                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  16 \u2264 x < 18                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  18 \u2264 x < 20                 \u200A3          0,130435\u2009      ",
          u"        \u2009\u200A\u200A  20 \u2264 x < 22                 \u200A3          0,130435\u2009      ",
          u"        \u2009\u200A\u200A  22 \u2264 x < 24                 \u200A3          0,130435\u2009      ",
          u"        \u2009\u200A\u200A  24 \u2264 x < 26                 \u200A3          0,130435\u2009      ",
          u"        \u2009\u200A\u200A  26 \u2264 x < 28                 \u200A2          0,0869565\u2009    ",
          u"        \u2009\u200A\u200A  28 \u2264 x < 30                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  30 \u2264 x < 32                 \u200A2          0,0869565\u2009    ",
          u"        \u2009\u200A\u200A  32 \u2264 x < 34                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  34 \u2264 x < 36                 \u200A1          0,0434783\u2009    ",
          u"        \u2009\u200A\u200A  36 \u2264 x < 38                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  38 \u2264 x < 40                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  40 \u2264 x < 42                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  42 \u2264 x < 44                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  44 \u2264 x < 46                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  46 \u2264 x < 48                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  48 \u2264 x < 50                 \u200A1          0,0434783\u2009    ",
          u"",
          u"Boxplot:",
          u"Q\u2081=19;   Q\u2082=23;   Q\u2083=28;   IQR=9",
          u"Left whisker=12;   Right whisker=35",
      }},
      {"stat 1..9 30", {
          u"Daten:",
          u"1 2 3 4 5 6 7 8 9 30",
          u"",
          u"Anzahl der Daten        \u2009\u200An = 10",
          u"Maximum                \u200A\u200Amax = 30",
          u"Minimum                  \u200A\u200Amin = 1",
          u"Mittelwert                     \u2009x\u0305 = 7,5",
          u"Zentralwert                   c = 5,5",
          u"Varianz                        s\u00B2 = 69,166667",
          u"Standardabweichung   \u200As = 8,31665",
          u" ",
          u"                 \u200Ax                          \u2009H                  \u2009h         ",
          u"\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014\u2014\u2014",
          u"          \u200A  1 \u2264 x < 2                    \u200A1          0,1\u2009                ",
          u"          \u200A  2 \u2264 x < 3                    \u200A1          0,1\u2009                ",
          u"          \u200A  3 \u2264 x < 4                    \u200A1          0,1\u2009                ",
          u"          \u200A  4 \u2264 x < 5                    \u200A1          0,1\u2009                ",
          u"          \u200A  5 \u2264 x < 6                    \u200A1          0,1\u2009                ",
          u"          \u200A  6 \u2264 x < 7                    \u200A1          0,1\u2009                ",
          u"          \u200A  7 \u2264 x < 8                    \u200A1          0,1\u2009                ",
          u"          \u200A  8 \u2264 x < 9                    \u200A1          0,1\u2009                ",
          u"         \u2009\u200A\u200A  9 \u2264 x < 10                  \u200A1          0,1\u2009                ",
          u"        \u200A  10 \u2264 x < 11                  \u200A0          0\u2009                   ",
          u"        \u200A  11 \u2264 x < 12                  \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  12 \u2264 x < 13                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  13 \u2264 x < 14                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  14 \u2264 x < 15                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  15 \u2264 x < 16                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  16 \u2264 x < 17                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  17 \u2264 x < 18                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  18 \u2264 x < 19                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  19 \u2264 x < 20                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  20 \u2264 x < 21                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  21 \u2264 x < 22                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  22 \u2264 x < 23                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  23 \u2264 x < 24                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  24 \u2264 x < 25                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  25 \u2264 x < 26                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  26 \u2264 x < 27                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  27 \u2264 x < 28                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  28 \u2264 x < 29                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  29 \u2264 x < 30                 \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  30 \u2264 x < 31                 \u200A1          0,1\u2009                ",
          u"",
          u"Boxplot:",
          u"Q\u2081=2,75;   Q\u2082=5,5;   Q\u2083=8,25;   IQR=5,5",
          u"Left whisker=1;   Right whisker=9",
      }},
      {"stat decimals", {
          u"Daten:",
          u"1,5 2,25;3,125\\-4",
          u"0,75 2,25",
          u"",
          u"Anzahl der Daten        \u2009\u200An = 6",
          u"Maximum                \u200A\u200Amax = 3,125",
          u"Minimum                  \u200A\u200Amin = -4",
          u"Mittelwert                     \u2009x\u0305 = 0,97916667",
          u"Zentralwert                   c = 1,875",
          u"Varianz                        s\u00B2 = 6,5901042",
          u"Standardabweichung   \u200As = 2,5671198",
          u" ",
          u"                 \u200Ax                          \u2009H                  \u2009h         ",
          u"\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014   \u2014\u2014\u2014\u2014\u2014\u2014",
          u"        \u2009-4 \u2264 x < -3,5                  \u200A1          0,166667\u2009      ",
          u"        \u2009-3,5 \u2264 x < -3                  \u200A0          0\u2009                   ",
          u"        \u2009-3 \u2264 x < -2,5                  \u200A0          0\u2009                   ",
          u"        \u2009-2,5 \u2264 x < -2                  \u200A0          0\u2009                   ",
          u"        \u2009-2 \u2264 x < -1,5                  \u200A0          0\u2009                   ",
          u"        \u2009-1,5 \u2264 x < -1                  \u200A0          0\u2009                   ",
          u"        \u2009-1 \u2264 x < -0,5                  \u200A0          0\u2009                   ",
          u"         -0,5 \u2264 x < 0                   \u200A0          0\u2009                   ",
          u"          \u200A0 \u2264 x < 0,5                   \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  0,5 \u2264 x < 1                  \u200A1          0,166667\u2009      ",
          u"        \u2009\u200A\u200A  1 \u2264 x < 1,5                  \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  1,5 \u2264 x < 2                  \u200A1          0,166667\u2009      ",
          u"        \u2009\u200A\u200A  2 \u2264 x < 2,5                  \u200A2          0,333333\u2009      ",
          u"        \u2009\u200A\u200A  2,5 \u2264 x < 3                  \u200A0          0\u2009                   ",
          u"        \u2009\u200A\u200A  3 \u2264 x < 3,5                  \u200A1          0,166667\u2009      ",
          u"",
          u"Boxplot:",
          u"Q\u2081=-0,4375;   Q\u2082=1,875;   Q\u2083=2,46875;   IQR=2,90625",
          u"Left whisker=-4;   Right whisker=3,125",
      }},
  };
  // The demonstration data come from the shipped worksheet through the same load command a user's
  // file takes, replacing the empty list given to openWith.
  auto demo = openWith(QString());
  deliverCommand(demo.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT"));
  auto outlier = openWith(QStringLiteral("1 2 3 4 5 6 7 8 9 30"));
  // The memo echoes the typed dot in 2.25 as 2,25 but keeps the semicolon and backslash delimiters
  // as typed.
  auto decimals = openWith(QStringLiteral("1,5 2.25;3,125\\-4\n0,75 2,25"), QStringLiteral("0,5"));
  TFStat* windows[] = {demo.get(), outlier.get(), decimals.get()};
  // The quartiles follow the (n + 1)p rule: for the demo, n = 23 puts Q₁ at the 6th sorted value,
  // 19, and Q₃ at the 18th, 28; for 1..9 and 30, n = 10 puts Q₁ at position 2,75, between 2 and 3.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].first);
    windows[i]->okButton(0)->click();
    QStringList want;
    for (const std::u16string& l : expected[i].second) want << QString::fromStdU16String(l);
    // Joining both sides with newlines and comparing them as std::string prints the whole memo on
    // a mismatch.
    EXPECT_EQ(windows[i]->memoLines().join(u'\n').toStdString(), want.join(u'\n').toStdString());
  }
}

TEST_F(StatWindowTest, RefusedInputsKeepTheInputPageAndFocusTheirField) {
  // Each case pairs a list and a width with the expected message number and with where focus must
  // land: the list when onList is true, the width field otherwise.
  struct Case {
    QString list, width;
    int message;
    bool onList;
  } cases[] = {
      {QStringLiteral(""), QStringLiteral("1"), 3, true},
      {QStringLiteral("1 abc 3"), QStringLiteral("1"), 22, true},
      {QStringLiteral("1 2 3"), QStringLiteral("0"), 22, false},
      {QStringLiteral("1 2 3"), QStringLiteral("-2"), 22, false},
      {QStringLiteral("1 2 3"), QStringLiteral(""), 22, false},
      {QStringLiteral("1 2 3"), QStringLiteral("abc"), 22, false},
      {QStringLiteral("0 1000"), QStringLiteral("1"), 22, false},  // 1001 classes
  };
  // Every case opens its own window so focus and text cannot carry over, and errors_ is cleared
  // because exactly one message is expected per case.
  for (const Case& c : cases) {
    errors_.clear();
    auto w = openWith(c.list, c.width);
    w->okButton(0)->click();
    // Pending events run before focus is read.
    QApplication::processEvents();
    EXPECT_EQ(w->currentPage(), 0) << c.list.toStdString() << " / " << c.width.toStdString();
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_EQ(errors_[0], GetMessageText(c.message));
    // An empty list and an unreadable value expect focus on the list. A zero, negative, empty or
    // unreadable width expects it on the width field, as does 0 1000, whose span of 1000 at width
    // 1 makes 1001 classes.
    QWidget* expected = c.onList ? static_cast<QWidget*>(w->valueList()) : w->classWidthEdit();
    EXPECT_EQ(QApplication::focusWidget(), expected) << c.list.toStdString() << " / " << c.width.toStdString();
    EXPECT_EQ(w->valueList()->toPlainText(), c.list);  // nothing typed is lost
  }
}

TEST_F(StatWindowTest, WorksheetKeepsEveryLineAndTheWidth) {
  // Four lines, the second one empty, with a dot decimal in the list and a comma in the width.
  auto w = openWith(QStringLiteral("1 2\n\n3.5;4\n5"), QStringLiteral("0,25"));
  const QString path = file(QStringLiteral("stat.dat"));
  deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  const IniFile ini(path);
  // The section holds kb and one z key per line, z0 to z3, so the empty second line keeps its own
  // key.
  EXPECT_EQ(ini.keys(QStringLiteral("stat")),
            (QStringList{QStringLiteral("kb"), QStringLiteral("z0"), QStringLiteral("z1"), QStringLiteral("z2"),
                         QStringLiteral("z3")}));
  // The second window starts with width 7, so the check below shows the loaded width replacing it.
  auto v = openWith(QString(), QStringLiteral("7"));
  deliverCommand(v.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(v->valueList()->toPlainText(), QStringLiteral("1 2\n\n3.5;4\n5"));
  EXPECT_EQ(v->classWidthEdit()->text(), QStringLiteral("0,25"));
  // A loaded width stays while the window lays itself out again.
  v->resize(v->size() + QSize(40, 20));
  // Lets the relayout caused by the resize run before the width is read again.
  QApplication::processEvents();
  EXPECT_EQ(v->classWidthEdit()->text(), QStringLiteral("0,25"));
}

TEST_F(StatWindowTest, PictureShowsTheBoxPlotAndTheOutlier) {
  auto w = openWith(QStringLiteral("1 2 3 4 5 6 7 8 9 30"));
  // Page 2 is the chart; turning to it builds the picture without OK being pressed.
  w->pageControl()->setCurrentIndex(2);
  QApplication::processEvents();
  ASSERT_EQ(w->currentPage(), 2);
  // Depth 10 and angle 30 are what each set-up of the picture gives the two bars, as the check at
  // the end confirms.
  EXPECT_EQ(w->depthBar()->value(), 10);
  EXPECT_EQ(w->angleBar()->value(), 30);
  const TVIrada& chart = w->chartPage().chart();
  // y from −top/3: top = 125 · 1 / 10 per cent.
  const double R = -12.5 / 3, y1 = R / 3, y2 = R * 3 / 4, e = (y1 + y2) / 2;
  EXPECT_NEAR(chart.Layers().Y(1).RangeLow(), R, 1e-9);
  // The box's upper edge spans Q₁ = 2,75 to Q₃ = 8,25.
  EXPECT_TRUE(Draws(chart, {Segment{2.75, y1, 8.25, y1}}));
  EXPECT_TRUE(Draws(chart, {Segment{5.5, y1, 5.5, y2}}));       // the median
  EXPECT_TRUE(Draws(chart, {Segment{1, e, 2.75, e}}));          // left whisker
  EXPECT_TRUE(Draws(chart, {Segment{9, e, 8.25, e}}));          // right whisker ends at 9
  // 30 is drawn as an "o" at whisker height, while 9, where the right whisker ends, carries no
  // mark.
  EXPECT_TRUE(Draws(chart, {Text{30, e, QStringLiteral("o")}}));
  EXPECT_FALSE(Draws(chart, {Text{9, e, QStringLiteral("o")}}));
  // Moving a bar redraws at once; the next set-up brings both back.
  w->angleBar()->setValue(120);
  EXPECT_EQ(w->angleBar()->value(), 120);
  w->pageControl()->setCurrentIndex(0);
  w->pageControl()->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(w->angleBar()->value(), 30);
}

// Values near 1e9 make long x labels: drawn, no two of them run into one
// another.
TEST_F(StatWindowTest, XLabelsOfValuesNearABillionStayApart) {
  // Five values near 1e9 with width 0.5 give x labels about ten digits long.
  auto w = openWith(QStringLiteral("1000000000.25 1000000001 1000000001.5 1000000002.75 1000000003"),
                    QStringLiteral("0.5"));
  w->pageControl()->setCurrentIndex(2);
  QApplication::processEvents();
  ASSERT_EQ(w->currentPage(), 2);
  TVIrada& chart = w->chartPage().chart();
  // A recording device at 96 dpi with the chart's size captures each text call with its position
  // and font.
  test::RecordingPaintDevice dev(chart.width(), chart.height(), 96);
  {
    QPainter p(&dev);
    chart.RenderTo(p, {});
  }
  // The labels by their base line: left and right edge of each.
  std::map<long, std::vector<std::pair<double, double>>> rows;
  for (const auto& t : dev.callsOf(test::PaintCall::Text)) {
    bool number = false;
    // Labels use a decimal comma, so it becomes a dot before parsing; texts that are not numbers
    // within 100 of 1e9 are left out.
    const double v = QString(t.text).replace(u',', u'.').trimmed().toDouble(&number);
    if (!number || std::fabs(v - 1e9) > 100) continue;
    const double left = t.points[0].x();
    // Labels are grouped by their rounded base line, and each one spans from its drawn x to x plus
    // the text's advance in its own font.
    rows[std::lround(t.points[0].y())].push_back({left, left + QFontMetricsF(t.font).horizontalAdvance(t.text)});
  }
  ASSERT_FALSE(rows.empty());
  for (auto& [y, spans] : rows) {
    // At least two labels per base line, so the overlap check has pairs to compare; after sorting
    // by left edge, each label must start to the right of where the previous one ends.
    EXPECT_GE(spans.size(), 2u) << y;
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
      EXPECT_GT(spans[i].first, spans[i - 1].second) << "base line " << y << ", label " << i;
  }
}

TEST_F(StatWindowTest, EachValueInItsOwnClassAndTheBarsAgreeWithTheTable) {
  // Values far from 0 with a class width of a tenth: the memo's classes at
  // the typed precision, and a bar for each class that holds a value, on its
  // lower bound, as high as its share.
  struct Case {
    QString list;
    std::vector<QString> rows;  // the ranges of the classes holding a value
  };
  // In both cases each value sits on a class's lower bound and the maximum lies nine widths above
  // the minimum, so the table has 10 classes, four of which hold a value.
  const Case cases[] = {
      {QStringLiteral("100000.1 100000.2 100000.3 100001"),
       {QStringLiteral("100000,1 \u2264 x < 100000,2"), QStringLiteral("100000,2 \u2264 x < 100000,3"),
        QStringLiteral("100000,3 \u2264 x < 100000,4"), QStringLiteral("100001 \u2264 x < 100001,1")}},
      {QStringLiteral("1000000000.1 1000000000.2 1000000000.3 1000000001"),
       {QStringLiteral("1000000000,1 \u2264 x < 1000000000,2"), QStringLiteral("1000000000,2 \u2264 x < 1000000000,3"),
        QStringLiteral("1000000000,3 \u2264 x < 1000000000,4"), QStringLiteral("1000000001 \u2264 x < 1000000001,1")}},
  };
  for (const Case& c : cases) {
    auto w = openWith(c.list, QStringLiteral("0,1"));
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1);
    const QStringList memo = w->memoLines();
    // Table rows start after the rule of ten, four and six em dashes and end at the next empty
    // line; indexOf gives −1 when a line is missing, so first stays 0 and the ASSERT stops the
    // case.
    const qsizetype first = memo.indexOf(QString(10, QChar(0x2014)) + QStringLiteral("   ") + QString(4, QChar(0x2014)) +
                                         QStringLiteral("   ") + QString(6, QChar(0x2014))) + 1;
    ASSERT_GT(first, 0);
    const qsizetype end = memo.indexOf(QString(), first);
    EXPECT_EQ(end - first, 10) << c.list.toStdString();  // up to the class holding the maximum
    QStringList holding;
    for (qsizetype i = first; i < end; ++i) {
      // "lo ≤ x < hi", the count H, the share h.
      // Blanks, and the thin and hair spaces of the padding.
      static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
      const QStringList cells = memo[i].split(blanks, Qt::SkipEmptyParts);
      ASSERT_EQ(cells.size(), 7) << memo[i].toStdString();
      // Splitting on Unicode whitespace yields lo, ≤, x, <, hi, H and h; the first five cells
      // rebuild the range of a class whose count H is 1, and every other count must be 0.
      if (cells[5] == QStringLiteral("1")) holding << QStringList(cells.mid(0, 5)).join(u' ');
      else EXPECT_EQ(cells[5], QStringLiteral("0")) << memo[i].toStdString();
    }
    EXPECT_EQ(holding, QStringList(c.rows.begin(), c.rows.end()));
    w->pageControl()->setCurrentIndex(2);
    QApplication::processEvents();
    std::vector<TrcChartItem> bars;
    for (const TrcChartItem& it : w->chartPage().chart().DisplayList().items())
      if (it.ItemKind == TrcItem::tk3DBar) bars.push_back(it);
    // One 3D bar per class that holds a value, taken from the chart's display list after the
    // picture is set up.
    ASSERT_EQ(bars.size(), 4U);
    // The expected bar positions are the typed values themselves, parsed with their dots.
    const double lower[4] = {c.list.split(u' ')[0].toDouble(), c.list.split(u' ')[1].toDouble(),
                             c.list.split(u' ')[2].toDouble(), c.list.split(u' ')[3].toDouble()};
    for (std::size_t k = 0; k < 4; ++k) {
      // Each bar is centred on its value, the lower bound of its class, is 0,08 wide (eight tenths
      // of the 0,1 width), and is 25 high, the share of one value in four as a percentage.
      EXPECT_NEAR((bars[k].x + bars[k].x2) / 2, lower[k], 1e-6) << k;
      EXPECT_NEAR(bars[k].x2 - bars[k].x, 0.08, 1e-6) << k;
      EXPECT_DOUBLE_EQ(bars[k].y2, 25) << k;
    }
  }
}

TEST_F(StatWindowTest, TheListKeepsItsLimitsOnEveryRoadIn) {
  // A paste beyond the limits is cut and says so (message 4, on the list).
  auto w = openWith(QStringLiteral("1 2"));
  // StatMaxLines + 10 lines of "7", each ended by a newline.
  QString many;
  for (int i = 0; i < StatMaxLines + 10; ++i) many += QStringLiteral("7\n");
  // The first case keeps StatMaxLines lines of "7" joined by StatMaxLines − 1 newlines, with no
  // final newline. The second keeps one line of StatMaxLineLength nines. The third keeps "1", a
  // newline and the long line cut to its limit, dropping "2".
  struct Case {
    QString pasted;
    int lines;
    qsizetype length;
  } cases[] = {
      {many, StatMaxLines, 2 * StatMaxLines - 1},
      {QString(StatMaxListLength + 5, u'9'), 1, StatMaxLineLength},
      // A line past its limit is cut there; the lines after it go.
      {QStringLiteral("1\n") + QString(StatMaxLineLength + 1, u'9') + QStringLiteral("\n2"), 2, 2 + StatMaxLineLength},
  };
  for (const Case& c : cases) {
    errors_.clear();
    // Each case empties the list and pastes from the clipboard, the same path a user's paste
    // takes.
    w->valueList()->clear();
    QGuiApplication::clipboard()->setText(c.pasted);
    w->valueList()->paste();
    QApplication::processEvents();
    EXPECT_EQ(w->valueList()->document()->blockCount(), c.lines);
    EXPECT_EQ(w->valueList()->toPlainText().size(), c.length);
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_EQ(errors_[0], GetMessageText(4));
    EXPECT_EQ(QApplication::focusWidget(), w->valueList());
  }
  // A paste that fits goes in as it is, without a word.
  errors_.clear();
  w->valueList()->setPlainText(QStringLiteral("1 2"));
  w->valueList()->moveCursor(QTextCursor::End);
  QGuiApplication::clipboard()->setText(QStringLiteral("\n3;4"));
  w->valueList()->paste();
  EXPECT_EQ(w->valueList()->toPlainText(), QStringLiteral("1 2\n3;4"));
  EXPECT_TRUE(errors_.empty());
  // Typing at the limit adds nothing: at the list's length, and at a line's.
  const QString full = (QString(StatMaxLineLength - 1, u'5') + u'\n').repeated(StatMaxListLength / StatMaxLineLength);
  w->valueList()->setPlainText(full);
  w->valueList()->moveCursor(QTextCursor::End);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
  QApplication::sendEvent(w->valueList(), &key);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(w->valueList(), &enter);
  EXPECT_EQ(w->valueList()->toPlainText(), full);
  // A single line already at the line limit refuses one more character.
  w->valueList()->setPlainText(QString(StatMaxLineLength, u'5'));
  w->valueList()->moveCursor(QTextCursor::End);
  QApplication::sendEvent(w->valueList(), &key);
  EXPECT_EQ(w->valueList()->toPlainText(), QString(StatMaxLineLength, u'5'));
  // A text set whole beyond the limits keeps its start up to them.
  w->valueList()->setPlainText(many);
  EXPECT_EQ(w->valueList()->document()->blockCount(), StatMaxLines);
  EXPECT_TRUE(w->valueList()->toPlainText().startsWith(QStringLiteral("7\n7\n")));
  w->valueList()->setPlainText(QString(StatMaxListLength + 5, u'8'));
  EXPECT_EQ(w->valueList()->toPlainText(), QString(StatMaxLineLength, u'8'));
  // A worksheet of more lines loads as far as the limit and says so.
  const QString path = file(QStringLiteral("long.dat"));
  {
    // A worksheet with width kb = 100 and StatMaxLines + 5 z keys, each holding its own index.
    IniFile ini(path);
    std::vector<std::pair<QString, QString>> keys{{QStringLiteral("kb"), QStringLiteral("100")}};
    for (int i = 0; i < StatMaxLines + 5; ++i) keys.emplace_back(QStringLiteral("z%1").arg(i), QString::number(i));
    ini.writeSection(QStringLiteral("stat"), keys);
    ASSERT_TRUE(ini.save());
  }
  errors_.clear();
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->valueList()->document()->blockCount(), StatMaxLines);
  // The last line kept is z(StatMaxLines − 1); the ending 9999 here and the n = 10000 below hold
  // only when StatMaxLines is 10000.
  EXPECT_TRUE(w->valueList()->toPlainText().endsWith(QStringLiteral("\n9999")));
  ASSERT_EQ(errors_.size(), 1U);
  EXPECT_EQ(errors_[0], GetMessageText(4));
  // The list at its limit computes.
  errors_.clear();
  // A list filled to the limit still computes with no refusal.
  w->okButton(0)->click();
  EXPECT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(errors_.empty());
  finishRun(*w);
  const QStringList memo = w->memoLines();
  EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const QString& l) { return l.endsWith(QStringLiteral("n = 10000")); }));
}

// The memory file's list beyond the limit loads as far as the limit and
// says so; the memory file as it was is kept beside it, so that the lines
// the window writes back without are not lost, and it keeps every section.
TEST_F(StatWindowTest, AMemoryListBeyondTheLimitIsKeptBesideTheMemoryFile) {
  // The memory file gets StatMaxLines + 5 list lines and an unrelated ggt section, so the test can
  // show that the write-back keeps other sections.
  const QString memory = file(QStringLiteral("memory.dat"));
  {
    IniFile ini(memory);
    std::vector<std::pair<QString, QString>> keys{{QStringLiteral("kb"), QStringLiteral("100")}};
    for (int i = 0; i < StatMaxLines + 5; ++i) keys.emplace_back(QStringLiteral("z%1").arg(i), QString::number(i));
    ini.writeSection(QStringLiteral("stat"), keys);
    ini.writeString(QStringLiteral("ggt"), QStringLiteral("a"), QStringLiteral("12"));
    ASSERT_TRUE(ini.save());
  }
  // Reads a file's raw bytes, or an empty array if it cannot be opened, so a missing .old file
  // fails the comparison.
  const auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytesOf(memory);
  const QString aside = memory + QStringLiteral(".old");
  resetInputsNotKeptNotice();
  // With MemoryOption set, opening the topic reads the memory file, as the cut list below shows.
  shellState().MemoryOption = true;
  {
    auto w = openTopic<TFStat>();
    EXPECT_EQ(w->valueList()->document()->blockCount(), StatMaxLines);
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData)});
    // One refusal for the cut and one notice that names the memory file and, after the IDatei
    // caption, the .old path holding the original bytes.
    EXPECT_EQ(infos_, std::vector<QString>{QDir::toNativeSeparators(memory) + u'\n' + GetTextColon(IDatei, 35) +
                                           QDir::toNativeSeparators(aside)});
    // Closing writes the cut list back to the memory file, as the key checks below show.
    w->close();
  }
  shellState().MemoryOption = false;
  resetInputsNotKeptNotice();
  // Ini writes can still be pending after close, so the checks wait until none are left.
  ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
  // The .old copy holds the file exactly as it was before the window opened.
  EXPECT_EQ(bytesOf(aside), before);
  ForgetKeptIniFiles();
  const IniFile back(memory);
  // The rewritten file ends at z(StatMaxLines − 1), and the ggt section survives the rewrite.
  EXPECT_TRUE(back.hasKey(QStringLiteral("stat"), QStringLiteral("z%1").arg(StatMaxLines - 1)));
  EXPECT_FALSE(back.hasKey(QStringLiteral("stat"), QStringLiteral("z%1").arg(StatMaxLines)));
  EXPECT_EQ(back.readString(QStringLiteral("ggt"), QStringLiteral("a")), QStringLiteral("12"));
}

// An input method's commit or a paste sent as a key event can bring
// megabytes in one event: the list takes it as it takes a paste, cut to its
// limits before it goes in, and says the cut once, as a cut paste does.
TEST_F(StatWindowTest, SevenMegabytesInOneKeyEventAreCutBeforeTheyGoInAndSaidOnce) {
  const QString line = QStringLiteral("1234567,25\n");
  // 11 characters per line, repeated 636363 times: 6999993 characters in all.
  const QString typed = line.repeated(7'000'000 / line.size());
  bool cut = false;
  // FitStatList gives the expected cut text and sets cut; both roads must reach exactly that text.
  const QString kept = FitStatList(typed, cut);
  ASSERT_TRUE(cut);
  // The two roads: one key press carrying the whole text, and one input-method commit of it.
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> roads = {
      {"key event", [&](QWidget* list) { QTest::sendKeyEvent(QTest::Press, list, Qt::Key_unknown, typed, Qt::NoModifier); }},
      {"input method",
       [&](QWidget* list) {
         QInputMethodEvent commit;
         commit.setCommitString(typed);
         QApplication::sendEvent(list, &commit);
       }},
  };
  for (const auto& [road, type] : roads) {
    SCOPED_TRACE(road);
    auto w = openWith(QStringLiteral("1 2"));
    StatValueList* list = w->valueList();
    list->setFocus();
    // Ctrl+A selects everything, so what comes in replaces "1 2".
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);  // in place of all it holds
    errors_.clear();
    LoopBlocks blocks;
    // LoopBlocks times the event-loop blocks while the text goes in, and no single block may
    // exceed kGenerousBlockMs.
    blocks.act([&, &t = type] { t(list); });
    EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
    EXPECT_EQ(list->toPlainText().size(), StatMaxListLength);
    // The kept text fills the list length limit exactly and matches FitStatList character for
    // character; one TooManyData refusal is raised and focus stays on the list.
    EXPECT_TRUE(list->toPlainText() == kept);
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData)});
    EXPECT_EQ(w->focusWidget(), list);
  }
  // Two letters that fit go in as typed, and say nothing.
  auto w = openWith(QStringLiteral("1 2"));
  w->valueList()->moveCursor(QTextCursor::End);
  errors_.clear();
  // A three-character key text typed at the end fits and goes in whole.
  QTest::sendKeyEvent(QTest::Press, w->valueList(), Qt::Key_unknown, QStringLiteral(" 34"), Qt::NoModifier);
  EXPECT_EQ(w->valueList()->toPlainText(), QStringLiteral("1 2 34"));
  EXPECT_TRUE(errors_.empty());
}

// A list long in characters goes to the stepper however few lines it has:
// 200 lines of 499 characters hold 50,000 values, which OK once read at once.
TEST_F(StatWindowTest, AListLongInCharactersIsReadOnTheStepperInPieces) {
  // Builds "0 1 2 … 9 0 …" with single blanks and cuts it to length; 499 characters hold 250
  // one-digit values and end on a digit.
  const auto digits = [](int length) {
    QString t;
    for (int k = 0; t.size() < length; ++k) t += QChar(u'0' + k % 10) + QStringLiteral(" ");
    return t.left(length);
  };
  // 200 lines of 250 values give n = 50000; the single line of StatMaxLineLength − 1 characters
  // holds StatMaxLineLength / 2 values when that limit is even.
  struct Case {
    QString list;
    int n;
  } cases[] = {
      {QStringList(200, digits(499)).join(u'\n'), 200 * 250},
      {digits(StatMaxLineLength - 1), StatMaxLineLength / 2},
  };
  for (const Case& c : cases) {
    auto w = openWith(c.list);
    ASSERT_EQ(w->valueList()->toPlainText(), c.list);
    LoopBlocks blocks;
    blocks.act([&] { w->okButton(0)->click(); });
    // The run must still be going after the click, showing OK handed the reading to the stepper
    // rather than finishing it at once; if not, the first refusal's text is printed.
    ASSERT_TRUE(w->longRun().running()) << (errors_.empty() ? std::string() : errors_[0].toStdString());
    // turnUntil keeps the loop turning until the run ends, and the longest single block is then
    // held to kGenerousBlockMs.
    ASSERT_TRUE(blocks.turnUntil([&] { return !w->longRun().running(); }));
    EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
    EXPECT_TRUE(errors_.empty());
    const QStringList memo = w->memoLines();
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(),
                            [&](const QString& l) { return l.endsWith(QStringLiteral("n = %1").arg(c.n)); }));
  }
}

TEST_F(StatWindowTest, ALongMemoIsWrittenAndPrintedOnTheStepperAndEscStopsBoth) {
  QStringList values;
  // 600 values, 10000 to 10599, one per line, with class width 10.
  for (int i = 0; i < 600; ++i) values << QString::number(10000 + i);
  auto w = openWith(values.join(u'\n'), QStringLiteral("10"));
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  ASSERT_TRUE(w->longRun().running()) << (errors_.empty() ? std::string() : errors_[0].toStdString());
  // Right after OK the run has started, but the memo is still empty.
  EXPECT_EQ(w->memoLines().join(QString()), QString());  // nothing before the first slice
  // Esc on page 1 stops the run and stays on the memo page.
  w->escButton(1)->click();
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->currentPage(), 1);
  // Back to the inputs and OK again: the memo whole.
  w->pageControl()->setCurrentIndex(0);
  ASSERT_EQ(w->currentPage(), 0);
  w->okButton(0)->click();
  finishRun(*w);
  const QStringList memo = w->memoLines();
  ASSERT_GT(memo.size(), 600);
  // The first memo line is the heading, and the next 600 echo the values one per line as typed.
  EXPECT_EQ(memo.mid(1, 600), values);
  EXPECT_TRUE(memo.contains(QStringLiteral("Left whisker=10000;   Right whisker=10599"))) << memo.last().toStdString();
  EXPECT_TRUE(errors_.empty());

  // printStoppedThenWhole must give back the 600 value lines, and the whole printout must reach
  // the whisker line after them.
  EXPECT_EQ(printStoppedThenWhole(*w, QStringLiteral("long.pdf"), values), values);
  EXPECT_TRUE(PdfText(file(QStringLiteral("long.pdf"))).contains(QStringLiteral("Left whisker=10000")));
}

TEST_F(StatWindowTest, PrintoutHoldsTheMemoAndTheChartNeverOpened) {
  auto w = openWith(QStringLiteral("1 2 3 4 5"));
  w->okButton(0)->click();
  // printToPdf names the PDF that the print command writes; the chart page is never opened before
  // printing, yet its scale must appear.
  const QString pdf = printToPdf(QStringLiteral("stat.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Left whisker=1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("%"))) << text.toStdString();  // the percent scale
}

}  // namespace
}  // namespace zw
