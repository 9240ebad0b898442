// Results lines in the reading order of their words: a line of right-to-left
// words (here Hebrew, as an external language file would bring them) reads
// from the right while each number and formula in it keeps its order; a line
// of left-to-right words stays as it is; the marks take no room and leave
// the shown text unchanged.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>

#include "shell/Fonts.h"
#include "shell/texts/ReadingOrder.h"

namespace zw {
namespace {

const QString kRank = QString::fromUtf16(u"\u05D3\u05E8\u05D2\u05D4");      // "Rang"
const QString kMatrix = QString::fromUtf16(u"\u05DE\u05D8\u05E8\u05D9\u05E6\u05D4");  // "Matrix"

// x of the left edge of each character of `text`, laid out in a
// left-to-right paragraph as the memo lays out its lines.
std::vector<qreal> leftEdges(const QString& text) {
  QTextLayout layout(text, fonts().TextFont.font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(10000);
  layout.endLayout();
  std::vector<qreal> x;
  for (int i = 0; i < text.size(); ++i) {
    int at = i;
    const qreal a = line.cursorToX(&at, QTextLine::Leading);
    at = i;
    const qreal b = line.cursorToX(&at, QTextLine::Trailing);
    x.push_back(std::min(a, b));
  }
  return x;
}

TEST(ReadingOrder, LeftToRightLinesStayAsTheyAre) {
  for (const QString& line : {QStringLiteral("Ordnung = 3,  Rang = 3,  Determinante = -1"), QStringLiteral("Matrix:"),
                              QString::fromUtf16(u"\u239B 1  2 \u239E"), QString(), QStringLiteral("   ")})
    EXPECT_EQ(ReadingOrderLine(line), line);
}

TEST(ReadingOrder, RightToLeftWordsAroundFormulas) {
  const QChar lri(0x2066), rli(0x2067), pdi(0x2069);
  const struct {
    QString line, marked;
  } cases[] = {
      {kRank + QStringLiteral(" = -1"), rli + kRank + QStringLiteral(" = ") + lri + QStringLiteral("-1") + pdi + pdi},
      {kRank + QStringLiteral(": x = 2, y = 3."),
       rli + kRank + QStringLiteral(": ") + lri + QStringLiteral("x = 2, y = 3") + pdi + QStringLiteral(".") + pdi},
      {kMatrix + u':', rli + kMatrix + u':' + pdi},
      {kMatrix + QStringLiteral(": (1|-2|3), ") + kRank,
       rli + kMatrix + QStringLiteral(": ") + lri + QStringLiteral("(1|-2|3)") + pdi + QStringLiteral(", ") + kRank + pdi},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadingOrderLine(c.line), c.marked) << c.line.toStdString();
    EXPECT_EQ(ShownText(c.marked), c.line);
  }
}

// Laid out, the word stands right of its equals sign, the number left of it,
// and the minus sign left of its digit; without the marks the minus would
// move to the digit's right.
TEST(ReadingOrder, NumbersKeepTheirOrderBesideRightToLeftWords) {
  const QString line = kRank + QStringLiteral(" = -1");
  const QString marked = ReadingOrderLine(line);
  const std::vector<qreal> x = leftEdges(marked);
  const qsizetype minus = marked.indexOf(u'-'), one = marked.indexOf(u'1'), equals = marked.indexOf(u'=');
  EXPECT_LT(x[std::size_t(minus)], x[std::size_t(one)]);
  EXPECT_LT(x[std::size_t(one)], x[std::size_t(equals)]);
  // (The word's last letter: the first stands at the isolate's edge, where
  // the cursor's place is ambiguous.)
  EXPECT_LT(x[std::size_t(equals)], x[std::size_t(marked.indexOf(kRank) + kRank.size() - 1)]);
  const std::vector<qreal> plain = leftEdges(line);
  EXPECT_GT(plain[std::size_t(line.indexOf(u'-'))], plain[std::size_t(line.indexOf(u'1'))]);
  // The marks take no room.
  EXPECT_EQ(QFontMetrics(fonts().TextFont.font).horizontalAdvance(marked),
            QFontMetrics(fonts().TextFont.font).horizontalAdvance(line));
}

// In a window read from the right, a line of left-to-right words reads from
// the right too: its parts, where blanks of padding, an equals sign or a
// colon with a blank part them, each keep their order and stand from the
// right in the order read; one blank or a sign alone parts nothing.
TEST(ReadingOrder, InAWindowReadFromTheRightEveryLineIsReadFromTheRight) {
  const QChar lri(0x2066), rli(0x2067), pdi(0x2069);
  const auto part = [&](const QString& p) { return lri + p + pdi; };
  const QString thin = QString(QChar(0x2009)) + QChar(0x200A);
  const struct {
    QString line, marked;
  } cases[] = {
      {QStringLiteral("Rang = 3"), rli + part(QStringLiteral("Rang")) + QStringLiteral(" = ") + part(QStringLiteral("3")) + pdi},
      {QStringLiteral("Matrix:"), rli + part(QStringLiteral("Matrix")) + QStringLiteral(":") + pdi},
      {QStringLiteral("  x - 1 = 0"), rli + QStringLiteral("  ") + part(QStringLiteral("x - 1")) + QStringLiteral(" = ") +
                                          part(QStringLiteral("0")) + pdi},
      {QStringLiteral("x=3"), rli + part(QStringLiteral("x=3")) + pdi},
      {QStringLiteral("Mittelwert") + thin + QStringLiteral("= 2,5   n = 4"),
       rli + part(QStringLiteral("Mittelwert")) + thin + QStringLiteral("= ") + part(QStringLiteral("2,5")) +
           QStringLiteral("   ") + part(QStringLiteral("n")) + QStringLiteral(" = ") + part(QStringLiteral("4")) + pdi},
      {QString(), QString()},
      {QStringLiteral("   "), QStringLiteral("   ")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadingOrderLine(c.line, Qt::RightToLeft), c.marked) << c.line.toStdString();
    EXPECT_EQ(ShownText(ReadingOrderLine(c.line, Qt::RightToLeft)), c.line);
    EXPECT_EQ(ReadingOrderLine(c.line, Qt::LeftToRight), c.line);
  }
  // Right-to-left words are read as in any window.
  const QString words = kRank + QStringLiteral(" = -1");
  EXPECT_EQ(ReadingOrderLine(words, Qt::RightToLeft), ReadingOrderLine(words));
  // Laid out, the label stands right of its value.
  const QString marked = ReadingOrderLine(QStringLiteral("Rang = 31"), Qt::RightToLeft);
  const std::vector<qreal> x = leftEdges(marked);
  EXPECT_LT(x[std::size_t(marked.indexOf(u'3'))], x[std::size_t(marked.indexOf(u'='))]);
  EXPECT_LT(x[std::size_t(marked.indexOf(u'='))], x[std::size_t(marked.indexOf(u'n'))]);
  EXPECT_LT(x[std::size_t(marked.indexOf(u'3'))], x[std::size_t(marked.indexOf(u'1'))]);  // 31 as written
}

TEST(ReadingOrder, ShownTextDropsTheInvisibleMarks) {
  EXPECT_EQ(ShownText(QString::fromUtf16(u"(41|\u206043|\u206047)")), QStringLiteral("(41|43|47)"));
  EXPECT_EQ(ShownText(QString::fromUtf16(u"\u2067a\u2066b\u2068c\u2069\u2069|\u2060")), QStringLiteral("abc|"));
}

}  // namespace
}  // namespace zw
