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

}  // namespace
}  // namespace zw
