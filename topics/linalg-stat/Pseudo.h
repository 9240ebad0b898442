#pragma once
// Pseudo-inverses, callable without a window: for A (n × m) the products
// Aᵀ·A and A·Aᵀ, their inverses where they exist, the left inverse
// (Aᵀ·A)⁻¹·Aᵀ and the right inverse Aᵀ·(A·Aᵀ)⁻¹, and the memo lines.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

inline constexpr int PseudoMinSize = 2;
inline constexpr int PseudoMaxRows = 30;
inline constexpr int PseudoMaxColumns = 25;

struct PseudoResult {
  Matrix AtA{}, AAt{};                // m × m and n × n
  bool leftExists = false, rightExists = false;  // full rank of Aᵀ·A, of A·Aᵀ
  Matrix AtAInverse{}, AAtInverse{};
  Matrix left{}, right{};             // both m × n
  // What copy and export of the output take: the right inverse when it
  // exists, else the left one.
  const Matrix* copied() const { return rightExists ? &right : leftExists ? &left : nullptr; }

  // The exact path (every cell typed exactly, within the budget): "not
  // invertible" then means exactly rank-deficient, and the matrices above
  // are the nearest extended reals of these.
  struct Exact {
    RationalMatrix AtA, AAt;
    std::optional<RationalMatrix> AtAInverse, AAtInverse, left, right;
  };
  std::optional<Exact> exact;
  const RationalMatrix* exactCopied() const {
    if (!exact) return nullptr;
    const std::optional<RationalMatrix>& p = rightExists ? exact->right : exact->left;
    return p ? &*p : nullptr;
  }

  // Some cell is not exact (or the exact path did not fit its budget): an
  // inverse "exists" when every product within the cells' accuracy is
  // invertible; open when that cannot be proven (message 56 in its place).
  // The matrices' texts are the digits they all share at eight digits, row
  // by row (empty: message 57), and the copied one's at fifteen (empty:
  // nothing to copy).
  struct Texts {
    std::vector<std::u16string> AtA, AAt, AtAInverse, AAtInverse, left, right, copied;
  };
  std::optional<Texts> texts;
  bool leftOpen = false, rightOpen = false;
};

PseudoResult ComputePseudo(const MatrixReading& a, int n, int m, double budgetNs = ExactBudgetNs);
// The matrix of the decimals the extended reals stand for, as if typed.
PseudoResult ComputePseudo(const Matrix& a, int n, int m);

// Headings underlined in the memo's font.
QStringList PseudoMemoLines(const MatrixReading& a, int n, int m, const PseudoResult& result,
                            const TextMeasurer& memoFont);
QStringList PseudoMemoLines(const Matrix& a, int n, int m, const PseudoResult& result, const TextMeasurer& memoFont);

void RegisterPseudoTexts();

}  // namespace zw
