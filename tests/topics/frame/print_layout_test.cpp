// The layout of a printout on its page: lines wrapped at blanks and list
// separators (a run without either cut at the edge), and pictures made
// smaller where they would reach past the page, never cut.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include "charts/Rot3D.h"
#include "charts/VIrada.h"
#include "shell/Fonts.h"
#include "shell/State.h"
#include "shell/kit/Symbols.h"
#include "tests/common/RecordingPaintDevice.h"
#include "topics/frame/ChartPrinting.h"
#include "topics/frame/PrintRot3D.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {
namespace {

using test::PaintCall;

// A font of one advance for every character, so a width is a count.
class WrapTest : public ::testing::Test {
protected:
  void SetUp() override {
    font_.setFamilies(fontFamiliesFor(QStringLiteral("Lucida Console")));
    font_.setPixelSize(20);
    advance_ = QFontMetricsF(font_).horizontalAdvance(u'0');
  }
  QStringList wrap(const QString& line, int characters) const {
    return WrapToWidth(line, QFontMetricsF(font_), characters * advance_ + advance_ / 4);
  }
  QFont font_;
  qreal advance_ = 0;
};

TEST_F(WrapTest, BreaksAtBlanksAndListSeparatorsAndCutsARunAtTheEdge) {
  struct Case {
    const char* what;
    QString line;
    int width;  // characters
    QStringList pieces;
  } cases[] = {
      {"fits", "1234 5678", 9, {"1234 5678"}},
      {"at the last blank that fits", "1234567890 1234567891 1234567892", 22,
       {"1234567890 1234567891", "1234567892"}},
      {"blanks at a break are left out", "12345   67890", 7, {"12345", "67890"}},
      {"after a list separator", "1;22;333;4444", 8, {"1;22;", "333;4444"}},
      {"a separator and a blank", "1; 22; 333", 6, {"1; 22;", "333"}},
      {"never inside a decimal number", "1,5 22,25 3,125", 10, {"1,5 22,25", "3,125"}},
      {"a run without a break is cut at the edge", "123456789012345", 6, {"123456", "789012", "345"}},
      {"the indentation is no break", "    12345678", 6, {"    12", "345678"}},
      {"a word joiner keeps its neighbours", QStringLiteral("(3|\u2060 5|\u2060 7) (11|\u2060 13)"), 12,
       {QStringLiteral("(3|\u2060 5|\u2060 7)"), QStringLiteral("(11|\u2060 13)")}},
      {"an empty line", "", 5, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.line, c.width), c.pieces) << c.what;
}

// A character of many code units (a letter and 99 accents) is never cut,
// also where it reaches past the part of the line first searched for a cut.
TEST_F(WrapTest, NeverCutsInsideACharacterHoweverLong) {
  const QString letter = u'a' + QString(99, QChar(0x0301));
  const QString line = letter + QString(100, u'1');
  const QStringList pieces = wrap(line, 1);
  ASSERT_GE(pieces.size(), 2);
  EXPECT_EQ(pieces[0], letter);
  EXPECT_EQ(pieces.join(QString()), line);
}

// What a printout drew: each text's box, and the box of everything else.
struct Drawn {
  QRectF texts, pictures;
  QString text;  // the texts in order, a blank between two
};
Drawn drawnOn(test::RecordingPaintDevice& device) {
  Drawn d;
  for (const PaintCall& c : device.calls()) {
    if (c.kind == PaintCall::NewPage) continue;
    if (c.kind == PaintCall::Text) {
      const QFontMetricsF fm(c.font, &device);
      const QPointF at = c.points.value(0);
      d.texts |= QRectF(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(c.text), fm.height());
      d.text += (d.text.isEmpty() ? QString() : QStringLiteral(" ")) + c.text;
    } else {
      QRectF r = c.kind == PaintCall::Rect || c.kind == PaintCall::Ellipse || c.kind == PaintCall::Image
                     ? c.rect
                     : c.points.boundingRect();
      if (c.clipped) r = r.intersected(c.clip);
      if (!r.isNull()) d.pictures |= r;
    }
  }
  return d;
}

TEST(PrintLayout, AMemoLineOfManyValuesIsPrintedWholeWithinThePage) {
  // Seven values of ten digits on a line of a statistics list, and a list
  // far longer: every value on the page, in order, none cut.
  for (const int count : {7, 60}) {
    QStringList values;
    for (int i = 0; i < count; ++i) values << QString::number(1234567890LL + 1111111LL * i);
    test::RecordingPaintDevice device(4760, 6800, 600);
    {
      QPainter painter(&device);
      PrintCursor cursor;
      PrintPageHeader(painter, cursor, QStringLiteral("Statistik"));
      PrintMemoLines(painter, device, fonts().TextFont.font, {QStringLiteral("Daten:"), values.join(u' ')}, cursor);
    }
    const Drawn d = drawnOn(device);
    EXPECT_GE(d.texts.left(), 0);
    EXPECT_LE(d.texts.right(), device.width() - PrintRightMargin + 0.5) << count;
    EXPECT_TRUE(d.text.endsWith(values.join(u' '))) << count;
  }
}

TEST(PrintLayout, OneLineOfAWholeListPrintsOnTheStepperAFewLinesAtATime) {
  // A list of 100,000 characters on one line wraps into some 1,400 printed
  // lines: the printout waits in the queue, each part call draws no more
  // than PrintLinesPerCall of them, and every value is printed in order.
  QStringList values;
  for (int i = 0; i < 9000; ++i) values << QString::number(1000000000 + i);
  const QString line = values.join(u' ');
  test::RecordingPaintDevice device(4760, 6800, 600);
  QPainter painter(&device);
  PrintQueue queue;
  PrintCursor cursor;
  cursor.later = &queue;
  PrintLongMemoLines(painter, device, fonts().TextFont.font, {line}, cursor);
  EXPECT_TRUE(device.callsOf(PaintCall::Text).empty());
  int calls = 0;
  std::size_t drawn = 0;
  bool more = true;
  while (more) {
    more = queue.drawSome(painter, device, cursor);
    const std::size_t now = device.callsOf(PaintCall::Text).size();
    EXPECT_LE(now - drawn, std::size_t(PrintLinesPerCall));
    drawn = now;
    ++calls;
  }
  EXPECT_GT(calls, 50);
  QStringList printed;
  for (const PaintCall& c : device.callsOf(PaintCall::Text)) printed << c.text;
  EXPECT_EQ(printed.join(u' '), line);
  EXPECT_GT(device.pages(), 10);
}

TEST(PrintLayout, APictureWiderThanThePageIsMadeSmallerNotCut) {
  ShellState& s = shellState();
  const ShellState saved = s;
  s.PrintScale = 1.0;
  test::RecordingPaintDevice device(4760, 6800, 600);
  const QRectF page(0, 0, device.width() - PrintRightMargin + 0.5, device.height() + 0.5);
  // A chart 1200 pixels wide: 7500 device pixels at the print scale.
  TVIrada chart;
  chart.resize(1200, 500);
  chart.Line(0, 0, 1, 1);
  {
    QPainter painter(&device);
    PrintCursor cursor;
    cursor.lineStep = 100;
    PrintChart(painter, device, cursor, chart);
    EXPECT_GT(cursor.y, 300 + 200);
  }
  Drawn d = drawnOn(device);
  EXPECT_TRUE(page.contains(d.pictures)) << d.pictures.right();
  // Scaled as a whole: as wide as the room from x = 200 to the margin.
  EXPECT_NEAR(d.pictures.right(), device.width() - PrintRightMargin, 40);
  EXPECT_EQ(PrintedPictureScale(device, 200, {1200, 500}), (4760.0 - 200 - 200) / (1200 * 600 / 96.0));
  EXPECT_EQ(PrintedPictureScale(device, 200, {300, 200}), 1.0);  // a picture that fits keeps the print scale

  // A 3D view higher than a page.
  device.clear();
  TRot3D view;
  view.resize(900, 1400);
  view.Line(-1, -1, -1, 1, 1, 1);
  view.MakeVisible();
  {
    QPainter painter(&device);
    PrintRot3D(painter, device, 4000, view);
  }
  d = drawnOn(device);
  EXPECT_FALSE(d.pictures.isNull());
  EXPECT_TRUE(page.contains(d.pictures)) << d.pictures.bottom();
  s = saved;
}

// A fraction over three lines is printed as one block: where it does not
// fit, it breaks where its units meet (the lead, each fraction with the
// " = " after it), and a unit moves to the next rows whole; one wider than
// the page has its numerator and denominator cut and printed row by row.
// An empty row parts two groups of three.
TEST_F(WrapTest, AFractionBlockWrapsAsOneBlock) {
  const QString d5(5, QChar(0x2014)), d7(7, QChar(0x2014)), d13(13, QChar(0x2014));
  // f(x) = (x+1)/(x-1) = (x²+x)/(x²-x): lead 7, first unit 8, second unit 7.
  const QString top = QStringLiteral("        x+1      x²+x  ");
  const QString bar = QStringLiteral("f(x) = ") + d5 + QStringLiteral(" = ") + d7;
  const QString bottom = QStringLiteral("        x-1      x²-x  ");
  struct Case {
    const char* what;
    QString top, bar, bottom;
    int width;  // characters
    std::vector<QStringList> groups;
  } cases[] = {
      {"fits as it stands", top, bar, bottom, 30, {{top, bar, bottom}}},
      {"the second fraction moves to the next rows", top, bar, bottom, 16,
       {{QStringLiteral("        x+1"), QStringLiteral("f(x) = ") + d5 + QStringLiteral(" ="), QStringLiteral("        x-1")},
        {QString(), QStringLiteral("  x²+x"), d7, QStringLiteral("  x²-x")}}},
      {"the lead alone is its one row, right over its fraction", top, bar, bottom, 10,
       {{QStringLiteral("f(x) =")},
        {QStringLiteral(" x+1"), d5 + QStringLiteral(" ="), QStringLiteral(" x-1")},
        {QString(), QStringLiteral("  x²+x"), d7, QStringLiteral("  x²-x")}}},
      {"a fraction wider than the page is cut row by row, each bar under its pieces",
       QStringLiteral("  1 + 2 + 3 + 4  "), d13 + d5, QStringLiteral("  5 + 6  "), 8,
       {{QStringLiteral("  1 + 2"), d13.left(7), QStringLiteral("  5 + 6")},
        {QString(), QStringLiteral("+ 3 + 4"), d13.left(7), QString()}}},
      {"what follows such a bar ends its last piece", QStringLiteral("  1 + 2 + 3     "),
       d13 + QStringLiteral(" = "), QStringLiteral("  5 + 6         "), 8,
       {{QStringLiteral("  1 + 2"), d13.left(7), QStringLiteral("  5 + 6")},
        {QString(), QStringLiteral("+ 3"), d13.left(3) + QStringLiteral(" ="), QString()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<QStringList> groups =
        WrapFractionBlock(c.top, c.bar, c.bottom, QFontMetricsF(font_), c.width * advance_ + advance_ / 4);
    ASSERT_EQ(groups.size(), c.groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i], c.groups[i]) << i;
  }
}

TEST(PrintLayout, FractionBlocksAreThreeLinesAroundABar) {
  const QString bar = QStringLiteral("f = ") + QString(4, QChar(0x2014));
  struct Case {
    const char* what;
    QStringList lines;
    qsizetype at;
    bool block;
  } cases[] = {
      {"a bar between two lines", {"a", bar, "b"}, 0, true},
      {"a single dash is no bar", {"a", QStringLiteral("f = \u2014"), "b"}, 0, false},
      {"no line below the bar", {"a", bar}, 0, false},
      {"the bar must be the middle line", {bar, "a", "b"}, 0, false},
      {"a line too long for a block", {QString(FractionBlockLimit + 1, u'x'), bar, "b"}, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFractionBlock(c.lines, c.at), c.block) << c.what;
}

// Printed, a fraction block's rows stand one under another, group by group,
// and a group is never split by a page break: it starts a new page whole.
TEST(PrintLayout, AFractionBlockPrintsItsRowsTogether) {
  QStringList terms;
  for (int k = 40; k >= 1; --k) terms << QStringLiteral("%1x^%2").arg(1000003 * k).arg(k);
  const QString numerator = terms.join(QStringLiteral(" + ")), denominator = QStringLiteral("x - 1");
  // As a fraction's lines are made: the bar two em dashes wider than the numerator.
  const QString bar = FractionBar(FontTextMeasurer(fonts().TextFont.font), numerator) + QString(2, QChar(0x2014));
  const QStringList lines = {QStringLiteral("   ") + numerator, QStringLiteral("   ") + bar,
                             QStringLiteral("   ") + denominator};
  for (const bool nearTheBottom : {false, true}) {
    SCOPED_TRACE(nearTheBottom ? "starting near the bottom of a page" : "starting at the top");
    test::RecordingPaintDevice device(4760, 6800, 600);
    {
      QPainter painter(&device);
      PrintCursor cursor;
      PrintPageHeader(painter, cursor, QStringLiteral("Bruch"));
      if (nearTheBottom) {
        const int step = QFontMetrics(QFont(PrinterFont(fonts().TextFont.font), &device)).height();
        cursor.y = device.height() - 3 * step - step / 2;  // room for two rows only
      }
      PrintMemoLines(painter, device, fonts().TextFont.font, lines, cursor);
    }
    // The rows in the order printed: each bar piece right under a piece of
    // the numerator on its page, the denominator under the first.
    std::vector<PaintCall> rows;
    for (const PaintCall& c : device.calls())
      if (c.kind == PaintCall::Text && !c.text.startsWith(QStringLiteral("Zahlwerk"))) rows.push_back(c);
    const auto isBar = [](const PaintCall& c) { return c.text.contains(QChar(0x2014)); };
    QString top;
    int bars = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!isBar(rows[i])) continue;
      ++bars;
      ASSERT_GE(i, 1u);
      EXPECT_FALSE(isBar(rows[i - 1])) << i;
      EXPECT_EQ(rows[i - 1].page, rows[i].page) << i;
      EXPECT_LT(rows[i - 1].points[0].y(), rows[i].points[0].y()) << i;
      top += rows[i - 1].text.trimmed() + u' ';
      if (bars == 1) {
        ASSERT_LT(i + 1, rows.size());
        EXPECT_EQ(rows[i + 1].text.trimmed(), denominator);
      }
    }
    EXPECT_GE(bars, 2);
    EXPECT_EQ(top.simplified(), numerator);
    EXPECT_EQ(rows.front().page, nearTheBottom ? 1 : 0);
  }
}

}  // namespace
}  // namespace zw
