#include "topics/linalg-stat/VecProducts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "common/TextMeasurer.h"
#include "kernel/BasicMath.h"
#include "kernel/BoundedReal.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/Geometry.h"
#include "kernel/FormatGeometry.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/Interval.h"
#include "kernel/Matrix.h"
#include "kernel/MatrixBounds.h"
#include "kernel/PowersOfTen.h"
#include "kernel/TextPadding.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

constexpr TextItem kSProdDe[] = {
    {1, u"Von zwei Vektoren werden das Skalarprodukt, ihre Längen und der eingeschlossene Winkel berechnet."},
    {2, u"Skalarprodukt der Vektoren"},
    {3, u"Länge des ersten Vektors"},
    {4, u"Länge des zweiten Vektors"},
    {5, u"eingeschlossener Winkel"},
};
constexpr TextItem kSProdEn[] = {
    {1, u"Given two vectors the scalar product, the length of the vectors and the included angle are calculated."},
    {2, u"Scalar product of the vectors"},
    {3, u"Length of the first vector"},
    {4, u"Length of the second vector"},
    {5, u"Included angle"},
};
constexpr TextItem kSProdFr[] = {
    {1, u"Calcule le produit scalaire de deux vecteurs, leurs longueurs et l'angle qu'ils forment."},
    {2, u"Produit scalaire des vecteurs"},
    {3, u"Longueur du premier vecteur"},
    {4, u"Longueur du second vecteur"},
    {5, u"Angle formé"},
};
constexpr TextItem kVProdDe[] = {{1, u"Von zwei Vektoren werden das Vektorprodukt und sein Betrag berechnet."}};
constexpr TextItem kVProdEn[] = {{1, u"Given two vectors the vector product and magnitude are calculated."}};
constexpr TextItem kVProdFr[] = {{1, u"Calcule le produit vectoriel de deux vecteurs et sa norme."}};
constexpr TextItem kSpatDe[] = {{1, u"Zu drei Vektoren wird das Spatprodukt berechnet."}};
constexpr TextItem kSpatEn[] = {{1, u"Given three vectors the mixed product is calculated."}};
constexpr TextItem kSpatFr[] = {{1, u"Calcule le produit mixte de trois vecteurs."}};

QString vecQ(const std::u16string& s) { return QString::fromStdU16String(s); }
QString vecReal(Extended x) { return vecQ(FormatReal(8, x)); }

using ExactVec = std::array<Rational, 3>;

// Half a unit of the eighth digit of `size`: a value within it of 0 is 0 at
// the precision of the terms it is the sum of.
Extended zeroAt(Extended size) {
  if (!(size > 0)) return 0;
  return 0.5L * NearestPowerOfTen(DecadeOf(size) - 7);
}

// The text of a value within radius of centre: its certain digits, 0 where
// it is 0 at the precision of its terms, else message 57.
QString boundedText(const Rational& centre, Extended radius, Extended terms) {
  const CertainText t = CertainDigits(centre, radius, 8, RealFormat);
  if (t.digits > 0) return vecQ(t.text);
  if (Above(MagnitudeAbove(centre) + radius) <= zeroAt(terms)) return QStringLiteral("0");
  return GetMessageText(DigitsOpenMessage);
}

// A number of the products: exact when both factors are; else a rational
// within a radius of the true value, and the size of the terms it sums.
struct Value {
  Extended x = 0;
  std::optional<Rational> exact;
  Rational centre;
  Extended radius = 0, terms = 0;
  bool bounded() const { return !exact; }
  Interval interval() const { return IntervalAround(exact ? *exact : centre, exact ? 0 : radius); }
  QString text() const { return exact ? vecQ(FormatReal(8, *exact)) : boundedText(centre, radius, terms); }
  // The length √(this): exactly as LengthText where the value is exact.
  QString length() const {
    if (exact) return LengthText(*exact);
    if (radius == 0) return LengthText(centre);
    const Interval v = interval();
    const std::optional<Interval> root = IntervalRoot({std::max<Extended>(v.lo, 0), v.hi});
    if (!root) return GetMessageText(DigitsOpenMessage);
    return boundedText(IntervalMidpoint(*root), IntervalRadius(*root), std::sqrt(terms));
  }
};

// Coordinate k of a vector as a value.
Value coordinate(const TypedVec3& v, int k) {
  Value c;
  if (v.exact) {
    c.exact = (*v.exact)[static_cast<std::size_t>(k)];
    c.x = NearestExtended(*c.exact);
    return c;
  }
  c.centre = v.centreAt(k);
  c.radius = v.radiusAt(k);
  c.terms = MagnitudeAbove(c.centre);
  c.x = NearestExtended(c.centre);
  return c;
}

// Σ ± a_k·b_k of values: exact when every factor is; else the centres' sum
// within the radii's bound |a|·rb + ra·|b| + ra·rb.
Value sumOfProducts(std::initializer_list<std::tuple<int, const Value*, const Value*>> terms) {
  bool exact = true;
  for (const auto& [sign, a, b] : terms) exact = exact && a->exact && b->exact;
  Value v;
  if (exact) {
    Rational s;
    for (const auto& [sign, a, b] : terms) s += sign * (*a->exact * *b->exact);
    v.x = NearestExtended(s);
    v.exact = std::move(s);
    return v;
  }
  Extended radius = 0, size = 0;
  for (const auto& [sign, a, b] : terms) {
    const Rational ca = a->exact ? *a->exact : a->centre, cb = b->exact ? *b->exact : b->centre;
    const Extended ra = a->exact ? 0 : a->radius, rb = b->exact ? 0 : b->radius;
    const Extended ma = MagnitudeAbove(ca), mb = MagnitudeAbove(cb);
    v.centre += sign * (ca * cb);
    radius += ma * rb + ra * (mb + rb);
    size = std::max(size, Above(ma * mb));
  }
  v.radius = Above(radius);
  v.terms = size;
  v.x = NearestExtended(v.centre);
  return v;
}

std::array<Value, 3> coordinates(const TypedVec3& v) { return {coordinate(v, 0), coordinate(v, 1), coordinate(v, 2)}; }

Value dot(const std::array<Value, 3>& a, const std::array<Value, 3>& b) {
  return sumOfProducts({{1, &a[0], &b[0]}, {1, &a[1], &b[1]}, {1, &a[2], &b[2]}});
}

Value dot(const TypedVec3& a, const TypedVec3& b) { return dot(coordinates(a), coordinates(b)); }

// a × b of values.
std::array<Value, 3> cross(const std::array<Value, 3>& a, const std::array<Value, 3>& b) {
  return {sumOfProducts({{1, &a[1], &b[2]}, {-1, &a[2], &b[1]}}), sumOfProducts({{1, &a[2], &b[0]}, {-1, &a[0], &b[2]}}),
          sumOfProducts({{1, &a[0], &b[1]}, {-1, &a[1], &b[0]}})};
}

// The three lines of a column vector of values: as FormatColumnVector (12
// digits) where they are exact, else their certain digits.
std::array<QString, 3> columnLines(const std::array<Value, 3>& v) {
  if (v[0].exact && v[1].exact && v[2].exact) return ColumnVectorLines(TVec3{v[0].x, v[1].x, v[2].x});
  const ColumnVectorPieces pieces = FormatColumnVectorPieces(0, 0, 0);
  std::u16string texts[3];
  int width = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const Value& c = v[k];
    const CertainText t = CertainDigits(c.exact ? *c.exact : c.centre, c.exact ? 0 : c.radius, 12, RealFormat);
    texts[k] = t.digits > 0 ? t.text
               : Above(MagnitudeAbove(c.centre) + c.radius) <= zeroAt(c.terms) * 1e-4L
                   ? std::u16string(u"0")
                   : GetMessageText(DigitsOpenMessage).toStdU16String();
    if (texts[k].empty() || texts[k].front() != u'-') texts[k] = u" " + texts[k];
    width = std::max(width, static_cast<int>(texts[k].size()));
  }
  std::array<QString, 3> lines;
  for (std::size_t k = 0; k < 3; ++k)
    lines[k] = vecQ(pieces.left[k] + PadLeft(texts[k], width) + u" " + pieces.right[k]);
  return lines;
}

TypedVec3 typed(const TVec3& v) { return DecimalVector(v); }

// The angle in degrees between two vectors from the exact square of their
// cross product and their exact dot product: atan2(|a × b|, a·b), enclosed
// at more bits until its eight digits are certain. An angle next to 0° or
// 180° keeps its digits (the arccos of a cosine next to ±1 loses them), and
// a value next to the middle between two eight-digit texts rounds to the
// side it lies on.
std::u16string exactAngleText(const Rational& crossSquare, const Rational& dotProduct) {
  const auto angleAt = [&](long bits) {
    BoundedPrecisionScope scope(bits);
    return Atan2(Sqrt(BoundedReal(crossSquare)), BoundedReal(dotProduct), 360);
  };
  // Parallel, antiparallel, perpendicular or on a diagonal: exactly.
  const BoundedReal first = angleAt(GrowingFirstBits);
  if (first.exact()) return FormatReal(8, *first.exact());
  const std::optional<std::u16string> text = GrowingRealText(
      [&](long bits, BoundFailure&) -> std::optional<WideInterval> { return angleAt(bits).interval(); }, 8);
  return text ? *text : GetMessageText(DigitsOpenMessage).toStdU16String();
}

}  // namespace

QString LengthText(Extended sq) {
  const Extended l = std::sqrt(sq);
  QString s;
  // The radicand with the digits that state it (√1000000000002, not √1E12).
  if (std::trunc(l) != l && std::trunc(100 * sq) == 100 * sq)
    s = vecQ(ksym::SqrtSign) + vecQ(FormatRealEcho(8, sq)) + QStringLiteral(" = ");
  return s + vecReal(l);
}

// From the exact square: the radicand with every digit (or no root form)
// and the root rounded once, so that a vector far from the origin reads
// √1000000000002000000000002 = 1E12, not √1E24 = 1E12.
QString LengthText(const Rational& sq) { return vecQ(FormatLength(sq, 8)); }

QStringList SProdMemoLines(const TVec3& a, const TVec3& b, const TextMeasurer& font) {
  return SProdMemoLines(typed(a), typed(b), font);
}

QStringList SProdMemoLines(const TypedVec3& ta, const TypedVec3& tb, const TextMeasurer& font) {
  std::u16string labels[4];
  for (int i = 0; i < 4; ++i) labels[i] = GetText(ISProd, 2 + i).toStdU16String();
  // Every " = " stands where the widest label ends, the angle's label with
  // its "α" counted as one label; the widest has no blank before it.
  const std::u16string alpha = ksym::AlphaSign;
  std::u16string reference = labels[3] + u" " + alpha;
  for (const std::u16string& l : labels)
    if (font.textWidth(l) > font.textWidth(reference)) reference = l;
  const auto label = [&](int i) { return vecQ(PadRightToWidth(font, reference, labels[i])) + QStringLiteral(" = "); };

  const auto va = TypedVectorLines(ta), vb = TypedVectorLines(tb);
  QStringList lines{QString(),
                    QStringLiteral("   ->  ") + va[0] + QStringLiteral("   ->  ") + vb[0],
                    QStringLiteral("   a = ") + va[1] + QStringLiteral("   b = ") + vb[1],
                    QStringLiteral("       ") + va[2] + QStringLiteral("       ") + vb[2],
                    QString()};
  const Value ab = dot(ta, tb), qa = dot(ta, ta), qb = dot(tb, tb);
  lines << label(0) + ab.text() << QString();
  lines << label(1) + qa.length() << QString();
  lines << label(2) + qb.length() << QString();
  const QString angleLabel = vecQ(PadBetweenToWidth(font, reference, labels[3] + u" ", alpha)) + QStringLiteral(" = ");
  if (!ab.bounded() && !qa.bounded() && !qb.bounded()) {
    if (*qa.exact == 0 || *qb.exact == 0) return lines;
    const std::array<Value, 3> c = cross(coordinates(ta), coordinates(tb));
    return lines << QString() << angleLabel + vecQ(exactAngleText(*dot(c, c).exact, *ab.exact)) + vecQ(ksym::DegreeSign);
  }
  // A length that is 0 exactly: no angle; one that may be 0: no digit of it.
  const Interval ia = qa.interval(), ib = qb.interval(), iab = ab.interval();
  if ((ia.isPoint() && ia.lo == 0) || (ib.isPoint() && ib.lo == 0)) return lines;
  // cos α = a·b / √(|a|²·|b|²) within intervals; α = arccos, which decreases,
  // a cosine a hair past ±1 counting as ±1.
  const std::optional<Interval> product = IntervalProduct(ia, ib);
  const std::optional<Interval> root = product ? IntervalRoot(*product) : std::nullopt;
  const std::optional<Interval> cosine = root && root->lo > 0 ? IntervalQuotient(iab, *root) : std::nullopt;
  QString angle = GetMessageText(DigitsOpenMessage);
  if (cosine) {
    const Extended lo = ArcCosDeg(cosine->hi), hi = ArcCosDeg(cosine->lo);
    // arccos and the degrees within a few units of 2^-64 of 180°.
    const Extended slack = 180 * 0x1p-56L;
    const Interval a{NextBelow(lo - slack), NextAbove(hi + slack)};
    angle = boundedText(IntervalMidpoint(a), IntervalRadius(a), 180) + vecQ(ksym::DegreeSign);
  }
  return lines << QString() << angleLabel + angle;
}

TVec3 CrossProduct(const TVec3& a, const TVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

TypedVec3 CrossProduct(const TypedVec3& a, const TypedVec3& b) {
  if (!a.exact || !b.exact) return TypedVec3(CrossProduct(a.x, b.x));
  const ExactVec& u = *a.exact;
  const ExactVec& v = *b.exact;
  ExactVec c{Rational(u[1] * v[2] - u[2] * v[1]), Rational(u[2] * v[0] - u[0] * v[2]), Rational(u[0] * v[1] - u[1] * v[0])};
  const TVec3 x{NearestExtended(c[0]), NearestExtended(c[1]), NearestExtended(c[2])};
  return TypedVec3(x, std::move(c));
}

QStringList VProdMemoLines(const TVec3& a, const TVec3& b) { return VProdMemoLines(typed(a), typed(b)); }

QStringList VProdMemoLines(const TypedVec3& ta, const TypedVec3& tb) {
  const std::array<Value, 3> c = cross(coordinates(ta), coordinates(tb));
  const auto va = TypedVectorLines(ta), vb = TypedVectorLines(tb), vc = columnLines(c);
  return {QString(),
          QStringLiteral("     ->  ") + va[0] + QStringLiteral("     ->  ") + vb[0],
          QStringLiteral("     a = ") + va[1] + QStringLiteral("     b = ") + vb[1],
          QStringLiteral("         ") + va[2] + QStringLiteral("         ") + vb[2],
          QString(),
          QStringLiteral(" ->  ->  ") + vc[0] + QStringLiteral("    ->  ->  "),
          QStringLiteral(" a x b = ") + vc[1] + QStringLiteral("   |a x b|= ") + dot(c, c).length(),
          QStringLiteral("         ") + vc[2]};
}

Extended TripleProduct(const TVec3& a, const TVec3& b, const TVec3& c) {
  return Determinant(ColumnsMatrix(a, b, c), 3);
}

QStringList SpatMemoLines(const TVec3& a, const TVec3& b, const TVec3& c) {
  return SpatMemoLines(typed(a), typed(b), typed(c));
}

QStringList SpatMemoLines(const TypedVec3& ta, const TypedVec3& tb, const TypedVec3& tc) {
  // (a × b)·c: the determinant of the columns a, b, c.
  const Value v = dot(cross(coordinates(ta), coordinates(tb)), coordinates(tc));
  const auto va = TypedVectorLines(ta), vb = TypedVectorLines(tb), vc = TypedVectorLines(tc);
  return {QString(),
          QStringLiteral("  ->  ") + va[0] + QStringLiteral("     ->  ") + vb[0] + QStringLiteral("   ->  ") + vc[0],
          QStringLiteral("  a = ") + va[1] + QStringLiteral("     b = ") + vb[1] + QStringLiteral("   c = ") + vc[1],
          QStringLiteral("      ") + va[2] + QStringLiteral("         ") + vb[2] + QStringLiteral("       ") + vc[2],
          QString(),
          QStringLiteral("    ->  ->    ->  "),
          QStringLiteral("  ( a x b ) \u00B7 c = ") + v.text()};
}

void RegisterVecProductTexts() {
  static const TextPageRegistration sde{ISProd, TextLanguage::German, kSProdDe};
  static const TextPageRegistration sen{ISProd, TextLanguage::English, kSProdEn};
  static const TextPageRegistration sfr{ISProd, TextLanguage::French, kSProdFr};
  static const TextPageRegistration vde{IVProd, TextLanguage::German, kVProdDe};
  static const TextPageRegistration ven{IVProd, TextLanguage::English, kVProdEn};
  static const TextPageRegistration vfr{IVProd, TextLanguage::French, kVProdFr};
  static const TextPageRegistration pde{ISpat, TextLanguage::German, kSpatDe};
  static const TextPageRegistration pen{ISpat, TextLanguage::English, kSpatEn};
  static const TextPageRegistration pfr{ISpat, TextLanguage::French, kSpatFr};
}

}  // namespace zw
