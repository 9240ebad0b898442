#include "topics/linalg-stat/VecProducts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/BasicMath.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/Geometry.h"
#include "kernel/Matrix.h"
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

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }
QString real(Extended x) { return q(FormatReal(8, x)); }

using ExactVec = std::array<Rational, 3>;

Rational exactDot(const ExactVec& a, const ExactVec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A number of the products: exact when both factors are.
struct Value {
  Extended x = 0;
  std::optional<Rational> exact;
  QString text() const { return exact ? q(FormatReal(8, *exact)) : real(x); }
  QString length() const { return exact ? LengthText(*exact) : LengthText(x); }
};

Value dot(const TypedVec3& a, const TypedVec3& b) {
  if (a.exact && b.exact) {
    Rational d = exactDot(*a.exact, *b.exact);
    return {NearestExtended(d), std::move(d)};
  }
  return {Dot3(a.x, b.x), std::nullopt};
}

TypedVec3 typed(const TVec3& v) { return TypedVec3(v); }

}  // namespace

QString LengthText(Extended sq) {
  const Extended l = std::sqrt(sq);
  QString s;
  if (std::trunc(l) != l && std::trunc(100 * sq) == 100 * sq)
    s = q(ksym::SqrtSign) + real(sq) + QStringLiteral(" = ");
  return s + real(l);
}

QString LengthText(const Rational& sq) {
  const Extended l = std::sqrt(NearestExtended(sq));
  // Whole exactly when sq is the square of a whole number.
  bool whole = denominator(sq) == 1;
  if (whole) {
    const BigInteger root = boost::multiprecision::sqrt(numerator(sq));
    whole = root * root == numerator(sq);
  }
  QString s;
  if (!whole && denominator(Rational(sq * 100)) == 1) s = q(ksym::SqrtSign) + q(FormatReal(8, sq)) + QStringLiteral(" = ");
  return s + real(l);
}

QStringList SProdMemoLines(const TVec3& a, const TVec3& b, const TextMeasurer& font) {
  return SProdMemoLines(typed(a), typed(b), font);
}

QStringList SProdMemoLines(const TypedVec3& ta, const TypedVec3& tb, const TextMeasurer& font) {
  const TVec3& a = ta.x;
  const TVec3& b = tb.x;
  std::u16string labels[4];
  for (int i = 0; i < 4; ++i) labels[i] = GetText(ISProd, 2 + i).toStdU16String();
  // Every " = " stands where the widest label ends, the angle's label with
  // its "α" counted as one label; the widest has no blank before it.
  const std::u16string alpha = ksym::AlphaSign;
  std::u16string reference = labels[3] + u" " + alpha;
  for (const std::u16string& l : labels)
    if (font.textWidth(l) > font.textWidth(reference)) reference = l;
  const auto label = [&](int i) { return q(PadRightToWidth(font, reference, labels[i])) + QStringLiteral(" = "); };

  const auto va = ColumnVectorLines(a), vb = ColumnVectorLines(b);
  QStringList lines{QString(),
                    QStringLiteral("   ->  ") + va[0] + QStringLiteral("   ->  ") + vb[0],
                    QStringLiteral("   a = ") + va[1] + QStringLiteral("   b = ") + vb[1],
                    QStringLiteral("       ") + va[2] + QStringLiteral("       ") + vb[2],
                    QString()};
  const Value ab = dot(ta, tb), qa = dot(ta, ta), qb = dot(tb, tb);
  lines << label(0) + ab.text() << QString();
  lines << label(1) + qa.length() << QString();
  lines << label(2) + qb.length() << QString();
  const Extended la = std::sqrt(qa.x), lb = std::sqrt(qb.x);
  if (la * lb == 0) return lines;
  // atan2 of the exact cross and dot products: an angle next to 0° or 180°
  // keeps its digits.
  const auto exact = [](const TypedVec3& v) {
    return v.exact ? QVec3{(*v.exact)[0], (*v.exact)[1], (*v.exact)[2]} : ExactOf(v.x);
  };
  const Extended angle = VectorAngle3(exact(ta), exact(tb));
  lines << QString()
        << q(PadBetweenToWidth(font, reference, labels[3] + u" ", alpha)) + QStringLiteral(" = ") +
               real(angle) + q(ksym::DegreeSign);
  return lines;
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
  const TVec3& a = ta.x;
  const TVec3& b = tb.x;
  const TypedVec3 tc = CrossProduct(ta, tb);
  const TVec3& c = tc.x;
  const auto va = ColumnVectorLines(a), vb = ColumnVectorLines(b), vc = ColumnVectorLines(c);
  return {QString(),
          QStringLiteral("     ->  ") + va[0] + QStringLiteral("     ->  ") + vb[0],
          QStringLiteral("     a = ") + va[1] + QStringLiteral("     b = ") + vb[1],
          QStringLiteral("         ") + va[2] + QStringLiteral("         ") + vb[2],
          QString(),
          QStringLiteral(" ->  ->  ") + vc[0] + QStringLiteral("    ->  ->  "),
          QStringLiteral(" a x b = ") + vc[1] + QStringLiteral("   |a x b|= ") + dot(tc, tc).length(),
          QStringLiteral("         ") + vc[2]};
}

Extended TripleProduct(const TVec3& a, const TVec3& b, const TVec3& c) {
  return Determinant(ColumnsMatrix(a, b, c), 3);
}

QStringList SpatMemoLines(const TVec3& a, const TVec3& b, const TVec3& c) {
  return SpatMemoLines(typed(a), typed(b), typed(c));
}

QStringList SpatMemoLines(const TypedVec3& ta, const TypedVec3& tb, const TypedVec3& tc) {
  const TVec3& a = ta.x;
  const TVec3& b = tb.x;
  const TVec3& c = tc.x;
  // (a × b)·c: exactly the determinant of the columns a, b, c.
  const Value v = ta.exact && tb.exact && tc.exact ? dot(CrossProduct(ta, tb), tc) : Value{TripleProduct(a, b, c), std::nullopt};
  const auto va = ColumnVectorLines(a), vb = ColumnVectorLines(b), vc = ColumnVectorLines(c);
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
