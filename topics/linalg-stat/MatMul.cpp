/*
 * Multiplies A1 (nz × mz) by A2 (mz × lz) and builds the memo lines. ComputeMatMul first tries the
 * exact product of both readings. Failing that, it works on the cells' centres and radii: the
 * exact product of the centres with a radius bound when it fits the budget, otherwise
 * FloatProductBounded. The entries are then printed at the digits every product within the bounds
 * shares. The memo shows both inputs and then the product.
 */
#include "topics/linalg-stat/MatMul.h"

#include "kernel/Matrix.h"
#include "kernel/MatrixBounds.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

constexpr TextItem kMatMulDe[] = {
    {1, u"Zu zwei Matrizen A1 und A2 wird die Produktmatrix berechnet."},
    {2, u"Zeilen"},
    {3, u"Spalten"},
    {5, u"1. Matrix"},
    {6, u"2. Matrix"},
    {7, u"Produktmatrix"},
    {8, u"Produktmatrix kopieren"},
    {9, u"Produktmatrix exportieren"},
};
constexpr TextItem kMatMulEn[] = {
    {1, u"Given two matrices A1 and A2 the product matrix is calculated."},
    {2, u"Rows"},
    {3, u"Columns"},
    {5, u"1st Matrix"},
    {6, u"2nd Matrix"},
    {7, u"Product Matrix"},
    {8, u"Copy product matrix"},
    {9, u"Export product matrix"},
};
constexpr TextItem kMatMulFr[] = {
    {1, u"Calcule le produit de deux matrices A1 et A2."},
    {2, u"Lignes"},
    {3, u"Colonnes"},
    {5, u"1re matrice"},
    {6, u"2e matrice"},
    {7, u"Matrice produit"},
    {8, u"Copier la matrice produit"},
    {9, u"Exporter la matrice produit"},
};

}  // namespace

MatMulResult ComputeMatMul(const MatrixReading& a, const MatrixReading& b, int nz, int mz, int lz) {
  MatMulResult r;
  // Both pointers must be non-null, each reading exact at its own size, for the exact path.
  const RationalMatrix *x = a.exactOf(nz, mz), *y = b.exactOf(mz, lz);
  // Even exact cells fall to the bounded path when the product's cost exceeds the budget.
  if (x && y && ExactFits(ProductCost(*x, *y))) {
    r.exact = true;
    r.exactC = Product(*x, *y);
    r.c = r.exactC->Nearest();
    return r;
  }
  // A cell that is not exact, or a product past its budget: the digits
  // every product within the cells' radii (and the sums' rounding) shares.
  const CellBounds ca = BoundsOf(a, nz, mz), cb = BoundsOf(b, mz, lz);
  RationalMatrix c;
  Matrix radius{};
  // Exact centres with a separate radius matrix if affordable, else a float product whose radii
  // absorb its own rounding.
  if (ExactFits(ProductCost(ca.centre, cb.centre))) {
    c = Product(ca.centre, cb.centre);
    ProductRadius(ca.centre, ca.radius, cb.centre, cb.radius, radius);
  } else {
    FloatProductBounded(ca.centre, ca.radius, cb.centre, cb.radius, c, radius);
  }
  std::vector<Rational> centres;
  std::vector<Extended> radii;
  // Flattened row by row, so entry (i,j) is index (i−1)·lz + (j−1), matching TextsEntry(texts, lz)
  // in the memo.
  for (int i = 1; i <= nz; ++i)
    for (int j = 1; j <= lz; ++j) {
      centres.push_back(c(i, j));
      radii.push_back(radius[i][j]);
    }
  r.bounded = true;
  r.c = c.Nearest();
  // An empty vector means some entry has no certain digit: the memo shows a message and there is
  // nothing to copy.
  if (auto t = CertainTexts(centres, radii, 8, RealFormat)) r.texts = std::move(*t);
  if (auto t = CertainTexts(centres, radii, 15, GeneralFormat)) r.copyTexts = std::move(*t);
  return r;
}

// A plain floating product with no exactness or bounds.
Matrix ComputeMatMul(const Matrix& a, const Matrix& b, int nz, int mz, int lz) {
  Matrix c{};
  MatrixMultiply(a, b, nz, mz, lz, c);
  return c;
}

// The result is neither exact nor bounded, so the memo prints c's extended reals.
QStringList MatMulMemoLines(const Matrix& a, const Matrix& b, const Matrix& c, int nz, int mz, int lz) {
  MatMulResult r;
  r.c = c;
  return MatMulMemoLines(MatrixReading::Of(a), MatrixReading::Of(b), r, nz, mz, lz);
}

QStringList MatMulMemoLines(const MatrixReading& a, const MatrixReading& b, const MatMulResult& c, int nz, int mz,
                            int lz) {
  QStringList lines{QString(), GetText(IMatMul, 5), QString()};
  lines << MatrixMemoLines(ReadingTexts(a, nz, mz), nz, mz) << QString() << GetText(IMatMul, 6) << QString();
  lines << MatrixMemoLines(ReadingTexts(b, mz, lz), mz, lz) << QString() << GetText(IMatMul, 7) << QString();
  // Unbounded: exact or nearest entries. Bounded: certain digits, or the message when none exist.
  if (!c.bounded)
    lines << MatrixMemoLines(c.c, c.exactC ? &*c.exactC : nullptr, nz, lz);
  else if (c.texts.empty())
    lines << GetMessageText(DigitsOpenMessage);
  else
    lines << MatrixMemoLines(TextsEntry(c.texts, lz), nz, lz);
  return lines;
}

// Function-local statics register each language page only on the first call.
void RegisterMatMulTexts() {
  static const TextPageRegistration de{IMatMul, TextLanguage::German, kMatMulDe};
  static const TextPageRegistration en{IMatMul, TextLanguage::English, kMatMulEn};
  static const TextPageRegistration fr{IMatMul, TextLanguage::French, kMatMulFr};
}

}  // namespace zw
