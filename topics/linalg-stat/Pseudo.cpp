#include "topics/linalg-stat/Pseudo.h"

#include <functional>

#include "common/TextMeasurer.h"
#include "kernel/Matrix.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

constexpr TextItem kPseudoDe[] = {
    {1, u"Von einer Matrix, deren Zeilen oder Spalten linear unabängig sind, werden die Pseudoinversen berechnet."},
    {2, u"Zeilen"},
    {3, u"Spalten"},
    {4, u"Matrix"},
    {5, u"nicht invertierbar"},
    {6, u"Pseudoinverse"},
    {7, u"Linksinverse"},
    {8, u"Rechtsinverse"},
    {9, u"Pseudoinverse kopieren"},
    {10, u"Pseudoinverse exportieren"},
};
constexpr TextItem kPseudoEn[] = {
    {1, u"To a matrix whose rows or columns are linearly independent the pseudo inverse are calculated."},
    {2, u"Rows"},
    {3, u"Columns"},
    {4, u"Matrix"},
    {5, u"singular"},
    {6, u"Pseudo Inverse"},
    {7, u"Left Inverse"},
    {8, u"Right Inverse"},
    {9, u"Copy pseudo inverse"},
    {10, u"Export pseudo inverse"},
};
constexpr TextItem kPseudoFr[] = {
    {1, u"Calcule les pseudo-inverses d'une matrice dont les lignes ou les colonnes sont linéairement "
        u"indépendantes."},
    {2, u"Lignes"},
    {3, u"Colonnes"},
    {4, u"Matrice"},
    {5, u"non inversible"},
    {6, u"Pseudo-inverse"},
    {7, u"Inverse à gauche"},
    {8, u"Inverse à droite"},
    {9, u"Copier la pseudo-inverse"},
    {10, u"Exporter la pseudo-inverse"},
};

// "ᵀ", the superscript minus "ᐨ" and "¹" of the headings.
const QString kT = QStringLiteral("\u1D40");
const QString kInv = QStringLiteral("\u1428\u00B9");

// The product's inverse when the product has full rank.
bool invert(const Matrix& p, int order, Matrix& inverse) {
  int rank = 0;
  Extended det = 0;
  MatrixRankDet(p, order, rank, det);
  if (rank < order) return false;
  MatrixInverse(p, order, inverse);
  return true;
}

const RationalMatrix* orNull(const std::optional<RationalMatrix>& m) { return m ? &*m : nullptr; }

}  // namespace

PseudoResult ComputePseudo(const MatrixReading& a, int n, int m) {
  const RationalMatrix* A = a.exactOf(n, m);
  if (!A) return ComputePseudo(a.x, n, m);
  // Each part is estimated before it runs (the inverses as they run),
  // against what the parts before it cost; beyond the budget the whole
  // computation takes the float path.
  double spent = 0;
  const auto fits = [&spent](double cost) {
    spent += cost;
    return ExactFits(spent);
  };
  const RationalMatrix t = Transposed(*A);
  if (!fits(ProductCost(t, *A) + ProductCost(*A, t))) return ComputePseudo(a.x, n, m);
  PseudoResult::Exact e{Product(t, *A), Product(*A, t), {}, {}, {}, {}};
  for (auto [p, inverse] : {std::pair{&e.AtA, &e.AtAInverse}, std::pair{&e.AAt, &e.AAtInverse}}) {
    if (!ExactMayFitInverse(*p)) return ComputePseudo(a.x, n, m);
    std::optional<ExactInverse> inv = InvertExactly(*p, ExactBudgetNs - spent);
    if (!inv || !fits(inv->cost)) return ComputePseudo(a.x, n, m);
    *inverse = std::move(inv->inverse);
  }
  if (e.AtAInverse && !fits(ProductCost(*e.AtAInverse, t))) return ComputePseudo(a.x, n, m);
  if (e.AAtInverse && !fits(ProductCost(t, *e.AAtInverse))) return ComputePseudo(a.x, n, m);
  if (e.AtAInverse) e.left = Product(*e.AtAInverse, t);
  if (e.AAtInverse) e.right = Product(t, *e.AAtInverse);
  PseudoResult r;
  r.AtA = e.AtA.Nearest();
  r.AAt = e.AAt.Nearest();
  r.leftExists = e.AtAInverse.has_value();
  r.rightExists = e.AAtInverse.has_value();
  if (r.leftExists) {
    r.AtAInverse = e.AtAInverse->Nearest();
    r.left = e.left->Nearest();
  }
  if (r.rightExists) {
    r.AAtInverse = e.AAtInverse->Nearest();
    r.right = e.right->Nearest();
  }
  r.exact = std::move(e);
  return r;
}

PseudoResult ComputePseudo(const Matrix& a, int n, int m) {
  PseudoResult r;
  Matrix t{};
  MatrixClearCopy(a, n, m, t);  // Aᵀ, m × n
  MatrixMultiply(t, a, m, n, m, r.AtA);
  if ((r.leftExists = invert(r.AtA, m, r.AtAInverse))) MatrixMultiply(r.AtAInverse, t, m, m, n, r.left);
  MatrixMultiply(a, t, n, m, n, r.AAt);
  if ((r.rightExists = invert(r.AAt, n, r.AAtInverse))) MatrixMultiply(t, r.AAtInverse, m, n, n, r.right);
  return r;
}

QStringList PseudoMemoLines(const Matrix& a, int n, int m, const PseudoResult& r, const TextMeasurer& font) {
  return PseudoMemoLines(MatrixReading{a, std::nullopt}, n, m, r, font);
}

QStringList PseudoMemoLines(const MatrixReading& a, int n, int m, const PseudoResult& r, const TextMeasurer& font) {
  QStringList lines{QString()};
  const auto heading = [&](const QString& text) { lines << UnderlineText(font, text).split(QStringLiteral("\r\n")); };
  const auto matrix = [&](const Matrix& x, const RationalMatrix* exact, int rows, int cols) {
    lines << MatrixMemoLines(x, exact, rows, cols) << QString();
  };
  const QString notInvertible = u' ' + GetText(IPseudo, 5);
  const PseudoResult::Exact* e = r.exact ? &*r.exact : nullptr;

  heading(GetText(IPseudo, 4) + QStringLiteral(" A"));
  matrix(a.x, a.exactOf(n, m), n, m);

  // One product, its inverse and the pseudo-inverse built on it; without an
  // inverse the product's heading and "nicht invertierbar" (an empty line
  // after it only for the first product).
  // (The exact twins, when the exact path ran, give the texts.)
  struct Part {
    const Matrix& p;
    const RationalMatrix* exactP;
    bool exists;
    const Matrix& inverse;
    const RationalMatrix* exactInverse;
    const Matrix& pseudo;
    const RationalMatrix* exactPseudo;
  };
  const auto part = [&](const QString& product, const Part& x, int order,
                        const std::function<QString(const QString&)>& pseudoHeading, bool emptyLineAfterNote) {
    heading(product);
    matrix(x.p, x.exactP, order, order);
    if (!x.exists) {
      lines << product + notInvertible;
      if (emptyLineAfterNote) lines << QString();
      return;
    }
    const QString inverseHeading = QStringLiteral("( ") + product + QStringLiteral(" )") + kInv;
    heading(inverseHeading);
    matrix(x.inverse, x.exactInverse, order, order);
    heading(pseudoHeading(inverseHeading));
    matrix(x.pseudo, x.exactPseudo, m, n);
  };
  part(QStringLiteral("A") + kT + QStringLiteral("\u00B7 A"),
       {r.AtA, e ? &e->AtA : nullptr, r.leftExists, r.AtAInverse, e ? orNull(e->AtAInverse) : nullptr, r.left,
        e ? orNull(e->left) : nullptr},
       m,
       [](const QString& inv) {
         return GetText(IPseudo, 7) + QStringLiteral(":  ") + inv + QStringLiteral("\u00B7 A") + kT + QStringLiteral(" :");
       },
       true);
  part(QStringLiteral("A \u00B7 A") + kT,
       {r.AAt, e ? &e->AAt : nullptr, r.rightExists, r.AAtInverse, e ? orNull(e->AAtInverse) : nullptr, r.right,
        e ? orNull(e->right) : nullptr},
       n, [](const QString& inv) { return GetText(IPseudo, 8) + QStringLiteral(":  A") + kT + QStringLiteral(" \u00B7 ") + inv; },
       false);
  return lines;
}

void RegisterPseudoTexts() {
  static const TextPageRegistration de{IPseudo, TextLanguage::German, kPseudoDe};
  static const TextPageRegistration en{IPseudo, TextLanguage::English, kPseudoEn};
  static const TextPageRegistration fr{IPseudo, TextLanguage::French, kPseudoFr};
}

}  // namespace zw
