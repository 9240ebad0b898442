#include "topics/plane/PlaneKit.h"

#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

LineABC LineThroughPoints(const TVec2& A, const TVec2& B) {
  LineABC l;
  l.a = A.y - B.y;
  l.b = B.x - A.x;
  l.c = A.y * l.b + A.x * l.a;
  return l;
}

QStringList LineFieldTexts(const LineABC& line) {
  return {Q(FormatReal(15, line.a)), Q(FormatReal(15, line.b)), Q(FormatReal(15, line.c))};
}

TriangleData TriangleDataOf(const TriangleMeasures& m) {
  TriangleData t;
  t.A = m.A, t.B = m.B, t.C = m.C;
  t.s = m.sides;
  t.w = m.angles;
  t.h = m.heights;
  t.sh = m.medians;
  t.wh = m.bisectors;
  t.ku = {m.circumcentre.x, m.circumcentre.y, m.circumradius};
  t.ki = {m.incentre.x, m.incentre.y, m.inradius};
  t.uf = {m.area, m.perimeter};
  return t;
}

TriangleData SolveTriangleAt(const TVec2& A, const TVec2& B, const TVec2& C, int failMessage) {
  TriangleMeasures m;
  try {
    MeasureTriangle(A, B, C, m);
  } catch (const CalcFailure&) {
    throw CalcFailure(failMessage);
  }
  return TriangleDataOf(m);
}

TriangleColumns TriangleBlockColumns(const TextMeasurer& font, bool degreeInLabel, const QString& labelEnd) {
  TriangleColumns c;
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
  auto label = [&](int item, const char* end) {
    return PadLeftToWidth(font, cols.label, GetText(IDrei, item) + QString::fromLatin1(end));
  };
  auto column = [&](const QString& text) { return PadRightToWidth(font, cols.value, text); };
  auto point = [&](const char16_t* name, const TVec2& p) { return column(Q(FormatPoint2(name, p, 13))); };
  auto vertex = [&](const char16_t* name, const TVec2& p) {
    return typedVertices ? column(Q(FormatPoint2Echo(name, p, 13))) : point(name, p);
  };
  lines << label(1, ":    ") + vertex(u"A", t.A) + vertex(u"B", t.B) + vertex(u"C", t.C);
  auto row = [&](int item, const TDrei& v) {
    const QString unit = item == 3 ? DegreeSign() : QString();
    lines << label(item, ":    ") + column(Q(FormatReal(8, v.a)) + unit) + column(Q(FormatReal(8, v.b)) + unit) +
                 column(Q(FormatReal(8, v.c)) + unit);
  };
  row(2, t.s);
  row(3, t.w);
  row(4, t.h);
  row(5, t.sh);
  row(6, t.wh);
  lines << QString();
  lines << label(7, ":     ") + point(u"M", t.M()) + PadLeftToWidth(font, cols.value, QStringLiteral("ru = ")) +
               Q(FormatReal(6, t.ku.c));
  lines << label(8, ":     ") + point(u"O", t.O()) +
               PadLeftToWidth(font, cols.value, QStringLiteral("r") + ThinSpace() + QStringLiteral("i") + ThinSpace() +
                                                    QStringLiteral(" = ")) +
               Q(FormatReal(6, t.ki.c));
  lines << QStringLiteral(" ");
  lines << label(9, ":     ") + column(QStringLiteral("A = ") + Q(FormatReal(6, t.uf.x))) +
               PadLeftToWidth(font, cols.value, GetText(IDrei, 10) + QStringLiteral(":   u = ")) +
               Q(FormatReal(6, t.uf.y));
}

}  // namespace zw
