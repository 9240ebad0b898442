/*
 * Finds a, b, c with a·u + b·v + c·w = d by inverting the 3×3 matrix whose columns are u, v and w,
 * and builds the memo lines for the result. ComputeLinKom splits each coordinate into a rational
 * centre and a radius, lets InvertBounded decide regularity, then multiplies the inverse by d. It
 * keeps the rational coefficients only when both the inverse and d are exact; otherwise it bounds
 * the error and keeps only the certain digits. LinKomMemoLines reads the result's flags in a fixed
 * order. The TVec3 overloads convert their vectors and forward to the typed ones.
 */
#include "topics/linalg-stat/LinKom.h"

#include "kernel/Format.h"
#include "kernel/MatrixBounds.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

// Item numbers are the k of GetText(ILinKom, k) below: 2 is the dependent verdict and 3 the
// heading of the coefficients.
constexpr TextItem kLinKomDe[] = {
    {1, u"Das Programm bestimmt die Linearkombination eines Vektors aus drei linear unabhängigen Vektoren."},
    {2, u"Die Vektoren sind linear abhängig"},
    {3, u"Lösung :"},
};
constexpr TextItem kLinKomEn[] = {
    {1, u"The linear combination of a vector out of three linearly independent vectors is determined."},
    {2, u"The vectors are linearly dependent"},
    {3, u"Solution :"},
};
constexpr TextItem kLinKomFr[] = {
    {1, u"Détermine la combinaison linéaire d'un vecteur à partir de trois vecteurs linéairement indépendants."},
    {2, u"Les vecteurs sont linéairement dépendants"},
    {3, u"Solution :"},
};

QString linKomQ(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

LinKomResult ComputeLinKom(const TypedVec3& u, const TypedVec3& v, const TypedVec3& w, const TypedVec3& d) {
  // The matrix [u v w] and d as rationals within their radii.
  const TypedVec3* columns[3] = {&u, &v, &w};
  // Column j of A is vector j and row i its coordinate i − 1, so A·(a, b, c) = d; R holds each
  // cell's radius in the same place.
  RationalMatrix A(3, 3);
  Matrix R{};
  Vektor rd{};
  std::array<Rational, 3> b;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      A.set(i, j, columns[j - 1]->centreAt(i - 1));
      R[i][j] = columns[j - 1]->radiusAt(i - 1);
    }
    b[static_cast<std::size_t>(i - 1)] = d.centreAt(i - 1);
    rd[i] = d.radiusAt(i - 1);
  }
  const BoundedInverse inv = InvertBounded(A, R);
  LinKomResult r;
  // r still has independent false, which the memo reports as dependent.
  if (inv.regularity == Regularity::Singular) return r;  // dependent, proven
  if (inv.regularity == Regularity::Open) {
    r.open = true;
    return r;
  }
  r.independent = true;
  std::array<Rational, 3> x;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < 3; ++k) x[i] += inv.inverse(static_cast<int>(i) + 1, static_cast<int>(k) + 1) * b[k];
  r.a = NearestExtended(x[0]);
  r.b = NearestExtended(x[1]);
  r.c = NearestExtended(x[2]);
  const bool exactRight = rd[1] == 0 && rd[2] == 0 && rd[3] == 0;
  // Only here is x the exact solution; texts stay empty and the memo rounds the rationals once.
  if (inv.exact && exactRight) {
    r.exact = x;
    return r;
  }
  // x within its bound of the true coefficients: the residual of x against
  // the rationals (0 for an exact inverse), the radii of [u v w] and d.
  Matrix G{};
  Vektor absX{}, residual{}, error{};
  for (int i = 1; i <= 3; ++i) {
    Rational res = b[static_cast<std::size_t>(i - 1)];
    for (int k = 1; k <= 3; ++k) {
      G[i][k] = MagnitudeAbove(inv.inverse(i, k));
      res -= A(i, k) * x[static_cast<std::size_t>(k - 1)];
    }
    residual[i] = MagnitudeAbove(res);
    absX[i] = MagnitudeAbove(x[static_cast<std::size_t>(i - 1)]);
  }
  // An exact inverse has no bound of its own, so BoundInverse derives one from the magnitudes in G
  // and the radii R.
  BoundSolution(inv.exact ? BoundInverse(G, R, 3) : inv.bound, R, absX, rd, residual, error);
  // Eight digits per coefficient; nullopt as soon as any coefficient has no digit its error bound
  // makes certain.
  const std::optional<std::vector<std::u16string>> texts =
      CertainTexts({x.begin(), x.end()}, {error[1], error[2], error[3]}, 8, RealFormat);
  if (!texts) {
    r.digitsOpen = true;
    return r;
  }
  r.texts = std::array<std::u16string, 3>{(*texts)[0], (*texts)[1], (*texts)[2]};
  return r;
}

LinKomResult ComputeLinKom(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d) {
  return ComputeLinKom(DecimalVector(u), DecimalVector(v), DecimalVector(w), DecimalVector(d));
}

QStringList LinKomMemoLines(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d, const LinKomResult& r) {
  return LinKomMemoLines(TypedVec3(u), TypedVec3(v), TypedVec3(w), TypedVec3(d), r);
}

QStringList LinKomMemoLines(const TypedVec3& u, const TypedVec3& v, const TypedVec3& w, const TypedVec3& d,
                            const LinKomResult& r) {
  const auto cu = TypedVectorLines(u), cv = TypedVectorLines(v), cw = TypedVectorLines(w), cd = TypedVectorLines(d);
  QStringList lines{
      QString(),
      QStringLiteral("    ") + cu[0] + QStringLiteral("     ") + cv[0] + QStringLiteral("     ") + cw[0] +
          QStringLiteral("   ") + cd[0],
      QStringLiteral("  a\u00B7") + cu[1] + QStringLiteral(" + b\u00B7") + cv[1] + QStringLiteral(" + c\u00B7") +
          cw[1] + QStringLiteral(" = ") + cd[1],
      QStringLiteral("    ") + cu[2] + QStringLiteral("     ") + cv[2] + QStringLiteral("     ") + cw[2] +
          QStringLiteral("   ") + cd[2],
      QString()};
  // open is tested first because an open result also has independent false and would otherwise
  // read as dependent.
  if (r.open) return lines << GetMessageText(RankOpenMessage);
  if (!r.independent) return lines << GetText(ILinKom, 2);
  if (r.digitsOpen) return lines << GetText(ILinKom, 3) << GetMessageText(DigitsOpenMessage);
  const auto text = [&r](int k, Extended x) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Precedence: the exact rational rounded once, then the certain digits, and only without
    // either the extended value itself.
    return linKomQ(r.exact ? FormatReal(8, (*r.exact)[i]) : r.texts ? (*r.texts)[i] : FormatRealVisible(8, x));
  };
  return lines << GetText(ILinKom, 3)
               << QStringLiteral("  a = ") + text(0, r.a) + QStringLiteral("  b = ") + text(1, r.b) +
                      QStringLiteral("  c = ") + text(2, r.c);
}

void RegisterLinKomTexts() {
  // Function-local statics, so each page is registered once however often this is called.
  static const TextPageRegistration de{ILinKom, TextLanguage::German, kLinKomDe};
  static const TextPageRegistration en{ILinKom, TextLanguage::English, kLinKomEn};
  static const TextPageRegistration fr{ILinKom, TextLanguage::French, kLinKomFr};
}

}  // namespace zw
