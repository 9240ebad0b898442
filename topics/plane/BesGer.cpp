/*
 * Computes the special lines, centres and circles of a triangle and turns the chosen ones into
 * memo text. SolveSpecialLines builds the side lines, medians, perpendicular bisectors and
 * altitudes exactly from the figure values and the angle bisectors as bounded lines. It also fills
 * t.bounded, then copies plain values of the centres, radii, feet and angles out of it, and rounds
 * the exact lines to TDrei for drawing. SpecialLinesMemo prints the exact lines, the bounded
 * values and the typed vertices, and sizes its scale from the plain points, so its argument must
 * come from a successful SolveSpecialLines.
 */
#include "topics/plane/BesGer.h"

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

SpecialLines SolveSpecialLines(const TVec2& A, const TVec2& B, const TVec2& C,
                               const std::vector<TypedNumber>& typed) {
  SpecialLines t;
  t.A = A, t.B = B, t.C = C;
  // The floats back `typed` in the same order; the pairs at 0, 2 and 4 are A, B and C, as in
  // v.vec2 below.
  const std::initializer_list<Extended> floats = {A.x, A.y, B.x, B.y, C.x, C.y};
  const FigureValues v = FigureValuesOf(typed, floats);
  t.given = GivenValuesOf(typed, floats);
  // Any throw in this block leaves through the catch below, so no partly filled result is ever
  // returned.
  try {
    const QVec2 a = v.vec2(0), b = v.vec2(2), c = v.vec2(4);
    t.bounded = MeasureTriangle(v, typed);
    const BoundedPoint2 ba = BoundedOf(a), bb = BoundedOf(b), bc = BoundedOf(c);
    // The middle argument is the vertex: at A between B and C, at B between C and A, at C between
    // A and B, matching wa, wb, wc.
    t.bisectors[0] = AngleBisectorBounded(bb, ba, bc);
    t.bisectors[1] = AngleBisectorBounded(bc, bb, ba);
    t.bisectors[2] = AngleBisectorBounded(ba, bc, bb);
    TriangleMeasures m;
    // m receives plain values of the bounded measures, which are copied into t's Extended fields
    // below; t.bounded keeps the enclosures that the memo prints.
    NearestMeasures(t.bounded, m);
    auto& q = t.exact;
    // Each side line is named after the opposite vertex: ga runs through b and c.
    q.ga = LineThrough2(b, c), q.gb = LineThrough2(c, a), q.gc = LineThrough2(a, b);
    q.sa = MedianLine(a, b, c), q.sb = MedianLine(b, c, a), q.sc = MedianLine(c, a, b);
    q.ma = PerpBisector(b, c), q.mb = PerpBisector(c, a), q.mc = PerpBisector(a, b);
    // The first argument is the point the perpendicular passes through, so ha is the altitude from
    // A onto BC.
    q.ha = PerpLineThroughPoint(a, b, c), q.hb = PerpLineThroughPoint(b, c, a), q.hc = PerpLineThroughPoint(c, a, b);
    // Rounded copies for drawing; the memo prints the exact q lines instead.
    t.ga = NearestExtended(q.ga), t.gb = NearestExtended(q.gb), t.gc = NearestExtended(q.gc);
    t.sa = NearestExtended(q.sa), t.sb = NearestExtended(q.sb), t.sc = NearestExtended(q.sc);
    t.ma = NearestExtended(q.ma), t.mb = NearestExtended(q.mb), t.mc = NearestExtended(q.mc);
    t.ha = NearestExtended(q.ha), t.hb = NearestExtended(q.hb), t.hc = NearestExtended(q.hc);
    // Plain bisectors with the vertex again in the middle; the memo uses t.bisectors, not these.
    t.wa = AngleBisector(b, a, c), t.wb = AngleBisector(c, b, a), t.wc = AngleBisector(a, c, b);
    t.winkel = m.angles;
    t.La = m.feet[0];
    t.Lb = m.feet[1];
    t.Lc = m.feet[2];
    t.Ms = m.centroid;
    t.Oz = m.orthocentre;
    t.Mi = m.incentre;
    t.ri = m.inradius;
    t.Mu = m.circumcentre;
    t.ru = m.circumradius;
    t.Ms1 = m.midpoints[0];
    t.Ms2 = m.midpoints[1];
    t.Ms3 = m.midpoints[2];
    t.M9 = m.ninePointCentre;
    t.r9 = m.ninePointRadius;
    t.Ma1 = m.excentres[0];
    t.Ma2 = m.excentres[1];
    t.Ma3 = m.excentres[2];
    // The exradii's a, b and c go to r1, r2 and r3, opposite A, B and C like Ma1 to Ma3.
    t.r1 = m.exradii.a;
    t.r2 = m.exradii.b;
    t.r3 = m.exradii.c;
  } catch (const CalcFailure& e) {
    // What the terms' enclosures leave open (whether the points lie on a
    // line, a digit) is no verdict that they do.
    if (e.message() == msg::Undecidable || e.message() == msg::NoCertainDigit) throw;
    // Every other failure, including a zero-area triangle, is reported as failure 8, the
    // collinear-points message.
    throw CalcFailure(8);
  }
  return t;
}

// Lines come in a fixed order: heading, typed vertices, side lines, then each chosen layer
// (perpendicular bisectors, medians, angle bisectors, altitudes, incircle, circumcircle,
// excircles, nine-point circle), each followed by a blank line.
QStringList SpecialLinesMemo(const SpecialLines& t, int choice, const TextMeasurer& font) {
  auto item = [](int i) { return GetText(IDrei, i); };
  const QString blank = QStringLiteral(" ");
  // The label column is built in three passes over the label texts, each pass taking the previous
  // result as its first argument, with two spaces added as a gap.
  QString labelCol = BlankWidthOf3(font, item(12), item(5), item(8), item(4), item(6));
  labelCol = BlankWidthOf3(font, labelCol, item(7), item(22), item(21), item(18));
  labelCol = BlankWidthOf3(font, labelCol, item(23), blank, blank, blank) + QStringLiteral("  ");
  // The points and lines resolve the triangle (its shortest side), however
  // far from the origin it lies.
  FigureScale scale(4);
  scale.feature(Dist2(t.B, t.C)).feature(Dist2(t.C, t.A)).feature(Dist2(t.A, t.B));
  // The lines' coefficients keep their points, which reach as far as the
  // excentres of a flat triangle.
  for (const TVec2& p : {t.A, t.B, t.C, t.Mu, t.Ms, t.Mi, t.Oz, t.La, t.Lb, t.Lc, t.Ma1, t.Ma2, t.Ma3, t.M9})
    scale.reach(p);
  const BoundedTriangle& b = t.bounded;
  auto point = [&scale](const char16_t* name, const BoundedPoint2& p) { return Q(FormatBoundedPoint2(scale, name, p)); };
  auto pointZ = [&scale](const char16_t* name, const BoundedPoint2& p) {
    return Q(FormatBoundedPoint2Zeros(scale, name, p));
  };
  // The circles' column: twenty digits, or as wide as its widest centre.
  QString pointCol = BlankWidthOf(font, QString(20, QLatin1Char('9')));
  // Every centre is measured under the name Ma in place of its own two-letter name, so the column
  // fits the widest centre text.
  for (const BoundedPoint2* p : {&b.incentre, &b.circumcentre, &b.excentres[0], &b.excentres[1], &b.excentres[2],
                                 &b.ninePointCentre})
    pointCol = BlankWidthOf2(font, pointCol, QStringLiteral("   ") + pointZ(u"Ma", *p));

  QStringList lines;
  // The label is padded to the label column, so all texts start at the same offset.
  auto line = [&](const QString& label, const QString& text) { lines << PadLeftToWidth(font, labelCol, label) + text; };
  auto labelled = [&](int i) { return LineTextColon(IDrei, i); };
  auto radius = [&scale](const QString& name, const BoundedReal& r) { return name + Q(FormatRealZeros(scale, r)); };
  // The centre is padded to the point column, so the radii of all circles line up.
  auto circle = [&](const QString& label, const QString& p, const QString& r) {
    lines << PadLeftToWidth(font, labelCol, label) + PadRightToWidth(font, pointCol, QStringLiteral("   ") + p) + r;
  };
  // The lines through the vertices exactly with eight digits; the angle
  // bisectors with six.
  auto equation = [&scale](const QLine2& g) { return Q(FormatLineEquation(scale.at(8), g)); };
  auto bisector = [&scale](const BoundedLine2& g) { return Q(FormatLineEquation(scale.at(6), g)); };
  // Only the first of the three lines carries the label; the other two get a blank one and stay
  // aligned under it.
  auto three = [&](int label, const char* n1, const QString& g1, const char* n2, const QString& g2, const char* n3,
                   const QString& g3) {
    line(labelled(label), QString::fromLatin1(n1) + g1);
    line(blank, QString::fromLatin1(n2) + g2);
    line(blank, QString::fromLatin1(n3) + g3);
  };
  const auto& q = t.exact;

  AppendHeading(lines, font, GetMessageText(26));
  // The given vertices as typed.
  auto typed = [&t](const char16_t* name, std::size_t i) { return Q(FormatPoint2Echo(name, t.given.vec2(i), 12)); };
  line(labelled(1), QStringLiteral("   ") + typed(u"A", 0) + QStringLiteral("   ") + typed(u"B", 2) +
                        QStringLiteral("   ") + typed(u"C", 4));
  lines << blank;
  AppendHeading(lines, font, GetMessageText(27));
  three(2, "  a :  ", equation(q.ga), "  b :  ", equation(q.gb), "  c :  ", equation(q.gc));
  lines << blank;
  // The circumcentre stands here only when the circumcircle is not chosen, since that layer prints
  // Mu with its radius; the incentre below follows the same rule.
  if (choice & SlPerpBisectors) {
    three(12, " ma :  ", equation(q.ma), " mb :  ", equation(q.mb), " mc :  ", equation(q.mc));
    if (!(choice & SlCircumcircle)) line(labelled(11), QStringLiteral("   ") + pointZ(u"Mu", b.circumcentre));
    lines << blank;
  }
  if (choice & SlMedians) {
    three(5, " sa : ", equation(q.sa), " sb : ", equation(q.sb), " sc : ", equation(q.sc));
    line(labelled(22), blank + pointZ(u"S", b.centroid));
    lines << blank;
  }
  // Example: choice 20 (SlBisectors + SlIncircle) prints wa, wb, wc without an Mi line, because
  // the incircle line carries Mi with ri.
  if (choice & SlBisectors) {
    three(6, " wa : ", bisector(t.bisectors[0]), " wb : ", bisector(t.bisectors[1]), " wc : ", bisector(t.bisectors[2]));
    if (!(choice & SlIncircle)) line(labelled(11), QStringLiteral("   ") + pointZ(u"Mi", b.incentre));
    lines << blank;
  }
  if (choice & SlAltitudes) {
    three(4, " ha : ", equation(q.ha), " hb : ", equation(q.hb), " hc : ", equation(q.hc));
    // Feet and orthocentre use the plain point format, not the one used for the centres of
    // circles.
    line(labelled(23), blank + point(u"Ha", b.feet[0]) + QStringLiteral("   ") + point(u"Hb", b.feet[1]) + QStringLiteral("   ") +
                           point(u"Hc", b.feet[2]));
    line(labelled(21), blank + point(u"H", b.orthocentre));
    lines << blank;
  }
  if (choice & SlIncircle) {
    circle(labelled(8), pointZ(u"Mi", b.incentre), radius(QStringLiteral("  r") + ThinSpace() + QStringLiteral("i = "), b.inradius));
    lines << blank;
  }
  if (choice & SlCircumcircle) {
    circle(labelled(7), pointZ(u"Mu", b.circumcentre), radius(QStringLiteral("  ru = "), b.circumradius));
    lines << blank;
  }
  if (choice & SlExcircles) {
    circle(labelled(18), pointZ(u"Ma", b.excentres[0]), radius(QStringLiteral("  ra = "), b.exradii[0]));
    circle(blank, pointZ(u"Mb", b.excentres[1]), radius(QStringLiteral("  rb = "), b.exradii[1]));
    circle(blank, pointZ(u"Mc", b.excentres[2]), radius(QStringLiteral("  rc = "), b.exradii[2]));
    lines << blank;
  }
  if (choice & SlNinePoint) {
    circle(labelled(25), pointZ(u"M9", b.ninePointCentre), radius(QStringLiteral("  r9 = "), b.ninePointRadius));
    lines << blank;
  }
  return lines;
}

}  // namespace zw
