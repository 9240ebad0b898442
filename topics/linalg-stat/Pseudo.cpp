#include "topics/linalg-stat/Pseudo.h"

#include <functional>

#include "common/TextMeasurer.h"
#include "kernel/Matrix.h"
#include "kernel/MatrixBounds.h"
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

const RationalMatrix* orNull(const std::optional<RationalMatrix>& m) { return m ? &*m : nullptr; }

// The exact path: every cell exact, the products, inverses and
// pseudo-inverses in rationals within the budget (each part estimated
// before it runs, the inverses as they run); nothing past it. budgetNs
// keeps what is left for the bounded path: less what each part took, none
// after an inverse that ran out of it.
std::optional<PseudoResult> pseudoExactly(const RationalMatrix& A, double& budgetNs) {
  const auto fits = [&budgetNs](double cost) {
    if (cost > budgetNs) return false;
    budgetNs -= cost;
    return true;
  };
  const RationalMatrix t = Transposed(A);
  if (!fits(ProductCost(t, A) + ProductCost(A, t))) return std::nullopt;
  PseudoResult::Exact e{Product(t, A), Product(A, t), {}, {}, {}, {}};
  for (auto [p, inverse] : {std::pair{&e.AtA, &e.AtAInverse}, std::pair{&e.AAt, &e.AAtInverse}}) {
    if (!ExactMayFitInverse(*p)) return std::nullopt;
    std::optional<ExactInverse> inv = InvertExactly(*p, budgetNs);
    if (!inv) {
      budgetNs = 0;
      return std::nullopt;
    }
    budgetNs -= inv->cost;
    *inverse = std::move(inv->inverse);
  }
  if (e.AtAInverse && !fits(ProductCost(*e.AtAInverse, t))) return std::nullopt;
  if (e.AAtInverse && !fits(ProductCost(t, *e.AAtInverse))) return std::nullopt;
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

// A matrix known within radii.
struct Bounded {
  RationalMatrix centre;
  Matrix radius{};
};

// a·b within the radii of both: exactly on the centres where the budget
// allows, else in extended reals with their rounding added to the radii.
Bounded product(const Bounded& a, const Bounded& b, double& budgetNs) {
  Bounded c;
  const double cost = ProductCost(a.centre, b.centre);
  if (cost <= budgetNs) {
    budgetNs -= cost;
    c.centre = Product(a.centre, b.centre);
    ProductRadius(a.centre, a.radius, b.centre, b.radius, c.radius);
    return c;
  }
  FloatProductBounded(a.centre, a.radius, b.centre, b.radius, c.centre, c.radius);
  return c;
}

std::vector<std::u16string> texts(const Bounded& m, int digits) {
  std::vector<Rational> centres;
  std::vector<Extended> radii;
  for (int i = 1; i <= m.centre.rows(); ++i)
    for (int j = 1; j <= m.centre.cols(); ++j) {
      centres.push_back(m.centre(i, j));
      radii.push_back(m.radius[i][j]);
    }
  std::optional<std::vector<std::u16string>> t =
      CertainTexts(centres, radii, digits, digits == 8 ? RealFormat : GeneralFormat);
  return t ? std::move(*t) : std::vector<std::u16string>();
}

// Cells that are not all exact, or past the exact path's budget: the
// products within their radii, each product's inverse where every product
// within them is invertible (kernel/MatrixBounds.h), and the
// pseudo-inverses within theirs.
PseudoResult pseudoBounded(const CellBounds& cells, int n, int m, double budgetNs) {
  PseudoResult r;
  PseudoResult::Texts out;
  const Bounded A{cells.centre, cells.radius};
  Bounded t{Transposed(cells.centre), {}};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) t.radius[j][i] = cells.radius[i][j];
  double budget = budgetNs;
  const Bounded AtA = product(t, A, budget), AAt = product(A, t, budget);
  r.AtA = AtA.centre.Nearest();
  r.AAt = AAt.centre.Nearest();
  out.AtA = texts(AtA, 8);
  out.AAt = texts(AAt, 8);
  const auto side = [&](const Bounded& p, bool left, bool& exists, bool& open, Matrix& inverse, Matrix& pseudo,
                        std::vector<std::u16string>& inverseTexts, std::vector<std::u16string>& pseudoTexts) {
    // Aᵀ·A of order m has rank at most n (and A·Aᵀ of order n at most m):
    // singular whatever the cells.
    if (p.centre.rows() > (left ? n : m)) {
      exists = open = false;
      return;
    }
    BoundedInverse b = InvertBounded(p.centre, p.radius, std::max(budget, 0.0));
    budget -= b.cost;
    exists = b.regularity == Regularity::Regular;
    open = b.regularity == Regularity::Open;
    if (!exists) return;
    const Bounded inv{std::move(b.inverse), b.inverseRadius};
    const Bounded y = left ? product(inv, t, budget) : product(t, inv, budget);
    inverse = inv.centre.Nearest();
    pseudo = y.centre.Nearest();
    inverseTexts = texts(inv, 8);
    pseudoTexts = texts(y, 8);
    out.copied = texts(y, 15);
  };
  std::vector<std::u16string> copiedLeft;
  side(AtA, true, r.leftExists, r.leftOpen, r.AtAInverse, r.left, out.AtAInverse, out.left);
  copiedLeft = out.copied;
  out.copied.clear();
  side(AAt, false, r.rightExists, r.rightOpen, r.AAtInverse, r.right, out.AAtInverse, out.right);
  if (!r.rightExists) out.copied = std::move(copiedLeft);
  r.texts = std::move(out);
  return r;
}

}  // namespace

PseudoResult ComputePseudo(const MatrixReading& a, int n, int m, double budgetNs) {
  const CellBounds cells = BoundsOf(a, n, m);
  // Past the budget the bounded path gets what the exact one left: it would
  // otherwise eliminate the same products again until its own budget ran out.
  double budget = budgetNs;
  if (cells.exact)
    if (std::optional<PseudoResult> r = pseudoExactly(cells.centre, budget)) return std::move(*r);
  return pseudoBounded(cells, n, m, budget);
}

PseudoResult ComputePseudo(const Matrix& a, int n, int m) { return ComputePseudo(DecimalReading(a, n, m), n, m); }

QStringList PseudoMemoLines(const Matrix& a, int n, int m, const PseudoResult& r, const TextMeasurer& font) {
  return PseudoMemoLines(MatrixReading::Of(a), n, m, r, font);
}

QStringList PseudoMemoLines(const MatrixReading& a, int n, int m, const PseudoResult& r, const TextMeasurer& font) {
  QStringList lines{QString()};
  const auto heading = [&](const QString& text) { lines << UnderlineText(font, text).split(QStringLiteral("\r\n")); };
  // A matrix: its exact values, its certain digits (message 57 when an entry
  // has none), or its extended reals.
  const auto matrix = [&](const Matrix& x, const RationalMatrix* exact, const std::vector<std::u16string>* texts,
                          int rows, int cols) {
    if (!texts)
      lines << MatrixMemoLines(x, exact, rows, cols);
    else if (texts->empty())
      lines << GetMessageText(DigitsOpenMessage);
    else
      lines << MatrixMemoLines(TextsEntry(*texts, cols), rows, cols);
    lines << QString();
  };
  const QString notInvertible = u' ' + GetText(IPseudo, 5);
  const PseudoResult::Exact* e = r.exact ? &*r.exact : nullptr;
  const PseudoResult::Texts* t = r.texts ? &*r.texts : nullptr;

  heading(GetText(IPseudo, 4) + QStringLiteral(" A"));
  lines << MatrixMemoLines(ReadingTexts(a, n, m), n, m) << QString();

  // One product, its inverse and the pseudo-inverse built on it; without an
  // inverse the product's heading and "nicht invertierbar" (an empty line
  // after it only for the first product), or message 56 where the cells'
  // accuracy leaves it open.
  // (The exact twins, when the exact path ran, give the texts.)
  struct Part {
    const Matrix& p;
    const RationalMatrix* exactP;
    const std::vector<std::u16string>* textsP;
    bool exists, open;
    const Matrix& inverse;
    const RationalMatrix* exactInverse;
    const std::vector<std::u16string>* textsInverse;
    const Matrix& pseudo;
    const RationalMatrix* exactPseudo;
    const std::vector<std::u16string>* textsPseudo;
  };
  const auto part = [&](const QString& product, const Part& x, int order,
                        const std::function<QString(const QString&)>& pseudoHeading, bool emptyLineAfterNote) {
    heading(product);
    matrix(x.p, x.exactP, x.textsP, order, order);
    if (!x.exists) {
      lines << (x.open ? product + QStringLiteral(": ") + GetMessageText(RankOpenMessage) : product + notInvertible);
      if (emptyLineAfterNote) lines << QString();
      return;
    }
    const QString inverseHeading = QStringLiteral("( ") + product + QStringLiteral(" )") + kInv;
    heading(inverseHeading);
    matrix(x.inverse, x.exactInverse, x.textsInverse, order, order);
    heading(pseudoHeading(inverseHeading));
    matrix(x.pseudo, x.exactPseudo, x.textsPseudo, m, n);
  };
  part(QStringLiteral("A") + kT + QStringLiteral("\u00B7 A"),
       {r.AtA, e ? &e->AtA : nullptr, t ? &t->AtA : nullptr, r.leftExists, r.leftOpen, r.AtAInverse,
        e ? orNull(e->AtAInverse) : nullptr, t ? &t->AtAInverse : nullptr, r.left, e ? orNull(e->left) : nullptr,
        t ? &t->left : nullptr},
       m,
       [](const QString& inv) {
         return GetText(IPseudo, 7) + QStringLiteral(":  ") + inv + QStringLiteral("\u00B7 A") + kT + QStringLiteral(" :");
       },
       true);
  part(QStringLiteral("A \u00B7 A") + kT,
       {r.AAt, e ? &e->AAt : nullptr, t ? &t->AAt : nullptr, r.rightExists, r.rightOpen, r.AAtInverse,
        e ? orNull(e->AAtInverse) : nullptr, t ? &t->AAtInverse : nullptr, r.right, e ? orNull(e->right) : nullptr,
        t ? &t->right : nullptr},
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
