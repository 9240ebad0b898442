/*
 * Builds the line through two points and the measures of a triangle for the plane topics, and lays
 * out the triangle's memo block. LineThroughPoints takes exact values from FigureValuesOf and
 * keeps both the exact equation and its nearest floats; LineFieldTexts turns that exact equation
 * into three field texts. SolveTriangleAt measures a triangle from its vertices, turns a plain
 * failure into the caller's message and passes the bounded result to TriangleDataOf, which adds
 * the nearest floats the chart uses. TriangleBlockColumns sizes the label and value columns, and
 * AppendTriangleBlock prints a TriangleData in them.
 */
#include "topics/plane/PlaneKit.h"

#include <algorithm>
#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "shell/Fonts.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

LineABC LineThroughPoints(const TVec2& A, const TVec2& B, const std::vector<TypedNumber>& typed) {
  const FigureValues v = FigureValuesOf(typed, {A.x, A.y, B.x, B.y});
  LineABC l;
  // v holds A.x, A.y, B.x, B.y, so a = A.y − B.y and b = B.x − A.x; c = a·A.x + b·A.y puts A on
  // the line. Example: A = (0|0), B = (2|1) give a = −1, b = 2, c = 0, and B fits: −2 + 2 = 0.
  const Rational a = v[1] - v[3], b = v[2] - v[0];
  l.exact = {a, b, a * v[0] + b * v[1]};
  // Only when all four numbers came out exact does LineFieldTexts print the coefficients exactly.
  l.typedExactly = v.typed == Exactness::Exact;
  l.a = NearestExtended(l.exact.a);
  l.b = NearestExtended(l.exact.b);
  l.c = NearestExtended(l.exact.c);
  return l;
}

QStringList LineFieldTexts(const LineABC& line) {
  // A constant beyond the fields' range (10^15: points far from the origin
  // and far apart) is brought into it by dividing the equation by its
  // larger coefficient.
  QLine2 g = line.exact;
  // The test on a and b leaves the all-zero equation of A = B undivided. Example: A = (10^9|0), B
  // = (0|10^9) give a = b = −10^9 and c = −10^18; dividing by 10^9 gives −1, −1, −10^9, the same
  // line.
  if (!InFieldRange(NearestExtended(g.c)) && (g.a != 0 || g.b != 0)) {
    const Rational larger = std::max(Rational(abs(g.a)), Rational(abs(g.b)));
    g = {g.a / larger, g.b / larger, g.c / larger};
  }
  QStringList texts;
  // The three texts come out in the order a, b, c, as FillLineFromTwoPoints puts them into its
  // fields.
  for (const Rational* x : {&g.a, &g.b, &g.c})
    texts << (line.typedExactly ? Q(FormatExact(*x)) : Q(FormatRealExactOr(18, *x)));
  return texts;
}

TriangleData TriangleDataOf(const BoundedTriangle& b) {
  TriangleMeasures m;
  // NearestMeasures rounds the bounded measures to floats; the bounded triangle itself is kept for
  // the memo.
  NearestMeasures(b, m);
  TriangleData t;
  t.bounded = b;
  t.A = m.A, t.B = m.B, t.C = m.C;
  t.s = m.sides;
  t.w = m.angles;
  t.h = m.heights;
  t.sh = m.medians;
  t.wh = m.bisectors;
  // ku and ki pack centre x, centre y and radius; M() and O() read the centres back from them.
  t.ku = {m.circumcentre.x, m.circumcentre.y, m.circumradius};
  t.ki = {m.incentre.x, m.incentre.y, m.inradius};
  t.uf = {m.area, m.perimeter};
  return t;
}

TriangleData SolveTriangleAt(const TVec2& A, const TVec2& B, const TVec2& C, int failMessage,
                             const std::vector<TypedNumber>& typed) {
  // The one list feeds both FigureValuesOf and GivenValuesOf, in the order A, B, C, x before y,
  // the order `typed` must follow.
  const std::initializer_list<Extended> floats = {A.x, A.y, B.x, B.y, C.x, C.y};
  const FigureValues v = FigureValuesOf(typed, floats);
  BoundedTriangle m;
  try {
    m = MeasureTriangle(v, typed);
  } catch (const CalcFailure& e) {
    // What the terms' enclosures leave open (whether the points lie on a
    // line, a digit) is no verdict that they do.
    if (e.message() == msg::Undecidable || e.message() == msg::NoCertainDigit) throw;
    // Every other failure becomes the caller's own message.
    throw CalcFailure(failMessage);
  }
  TriangleData t = TriangleDataOf(m);
  // AppendTriangleBlock shows the vertices as typed only when this holds all six numbers.
  t.given = GivenValuesOf(typed, floats);
  return t;
}

TriangleColumns TriangleBlockColumns(const TextMeasurer& font, bool degreeInLabel, const QString& labelEnd) {
  TriangleColumns c;
  // The label column is measured against the item texts 1 to 10, with the degree sign counted
  // after the angles' text when asked, and labelEnd appended.
  c.label = BlankWidthOf4(font, GetText(IDrei, 1), GetText(IDrei, 2), GetText(IDrei, 7), GetText(IDrei, 6),
                          GetText(IDrei, 5), GetText(IDrei, 4),
                          GetText(IDrei, 3) + (degreeInLabel ? DegreeSign() : QString()));
  c.label = BlankWidthOf3(font, c.label, GetText(IDrei, 8), QStringLiteral(" "), GetText(IDrei, 10), GetText(IDrei, 9)) +
            labelEnd;
  c.value = BlankWidthOf(font, QString(14, QLatin1Char('9')) + QLatin1Char(' '));
  return c;
}

void AppendTriangleBlock(QStringList& lines, const TextMeasurer& font, const TriangleColumns& cols,
                         const TriangleData& t, bool typedVertices) {
  // The centres resolve the triangle (its shortest side), however far from
  // the origin it lies.
  FigureScale scale(4);
  scale.feature(t.s.a).feature(t.s.b).feature(t.s.c).reach(t.A).reach(t.B).reach(t.C);
  const BoundedTriangle& b = t.bounded;
  auto point = [&](const char16_t* name, const BoundedPoint2& p) { return Q(FormatBoundedPoint2(scale, name, p)); };
  // Typed vertices as typed (the floats where the caller had only them).
  const GivenValues given = t.given.n.size() == 6 ? t.given : GivenValuesOf({}, {t.A.x, t.A.y, t.B.x, t.B.y, t.C.x, t.C.y});
  auto vertex = [&](const char16_t* name, std::size_t i, const BoundedPoint2& p) {
    return typedVertices ? Q(FormatPoint2Echo(name, given.vec2(i), 13)) : point(name, p);
  };
  const QString vertices[3] = {vertex(u"A", 0, b.A), vertex(u"B", 2, b.B), vertex(u"C", 4, b.C)};
  const QString centres[2] = {point(u"M", b.circumcentre), point(u"O", b.incentre)};
  const QString area = QStringLiteral("A = ") + Q(FormatReal(6, b.area));
  // One row per quantity, each an array of three values, one per column.
  const BoundedReal(*rows[5])[3] = {&b.sides, &b.angles, &b.heights, &b.medians, &b.bisectors};
  // Item 3 is the angles' row, the only one given a degree sign.
  auto value = [](int item, const BoundedReal& v) { return Q(FormatReal(8, v)) + (item == 3 ? DegreeSign() : QString()); };
  // Each value column as wide as its widest text and a blank, at least
  // fourteen digits: a long point never runs into the next column.
  QString width[3] = {cols.value, cols.value, cols.value};
  auto widen = [&](int c, const QString& text) {
    if (textWidthOf(font, text + QLatin1Char(' ')) > textWidthOf(font, width[c])) width[c] = BlankWidthOf(font, text + QLatin1Char(' '));
  };
  for (int c = 0; c < 3; ++c) widen(c, vertices[c]);
  // Only columns 0 and 1 widen for the value rows; column 2 is last, so nothing follows that could
  // collide with it.
  for (int r = 0; r < 5; ++r) widen(0, value(r + 2, (*rows[r])[0])), widen(1, value(r + 2, (*rows[r])[1]));
  // The centres and the area also sit in the first column, so they widen it as well.
  for (const QString& text : {centres[0], centres[1], area}) widen(0, text);
  auto label = [&](int item, const char* end) {
    return PadLeftToWidth(font, cols.label, GetText(IDrei, item) + QString::fromLatin1(end));
  };
  auto column = [&](int c, const QString& text) { return PadRightToWidth(font, width[c], text); };
  // Item 1 labels the vertices; the five value rows take items 2 to 6.
  lines << label(1, ":    ") + column(0, vertices[0]) + column(1, vertices[1]) + column(2, vertices[2]);
  for (int r = 0; r < 5; ++r)
    lines << label(r + 2, ":    ") + column(0, value(r + 2, (*rows[r])[0])) + column(1, value(r + 2, (*rows[r])[1])) +
                 column(2, value(r + 2, (*rows[r])[2]));
  lines << QString();
  // The radii of the circles resolve the triangle as their centres do.
  lines << label(7, ":     ") + column(0, centres[0]) + PadLeftToWidth(font, width[1], QStringLiteral("ru = ")) +
               Q(FormatReal(scale.at(6), b.circumradius));
  lines << label(8, ":     ") + column(0, centres[1]) +
               PadLeftToWidth(font, width[1], QStringLiteral("r") + ThinSpace() + QStringLiteral("i") + ThinSpace() +
                                                  QStringLiteral(" = ")) +
               Q(FormatReal(scale.at(6), b.inradius));
  lines << QStringLiteral(" ");
  lines << label(9, ":     ") + column(0, area) +
               PadLeftToWidth(font, width[1], GetText(IDrei, 10) + QStringLiteral(":   u = ")) + Q(FormatReal(6, b.perimeter));
}

}  // namespace zw
