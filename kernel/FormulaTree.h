#pragma once
// A term as a tree, read by the evaluator's own reader (so every consumer,
// the compiled form and the symbolic derivative, reads a term exactly as the
// evaluation does).
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/FormulaFuncs.h"
#include "kernel/Types.h"

namespace zw {

// A term as the evaluator reads it. Every name has exactly one argument (a
// name that stands alone has the argument 1, as in the evaluation).
enum class FormulaOp : std::uint8_t { Number, Neg, Add, Sub, Mul, Div, Pow, Func };
struct FormulaNode {
  FormulaOp op = FormulaOp::Number;
  FormulaFunc func = FormulaFunc::Abs;  // Func only
  int a = -1, b = -1;                    // operands (indices into nodes)
  // Number only: where its digits begin in the tree's text, so that the
  // exact value of what was typed can be read from the same tree.
  std::int32_t textFrom = -1;
  // Number only: where not −1, a value given from outside the term (the
  // earlier term of a sequence that a reference names), by its index; only
  // a tree read with slots has such nodes (ParseFormulaTreeWithSlots).
  std::int32_t slot = -1;
  Extended number = 0;                   // Number only
};
struct FormulaTree {
  std::vector<FormulaNode> nodes;
  int root = -1;
  std::u16string text;  // the normalised text the tree was read from
};

// Reads text into a tree. Returns false when the evaluator would report a
// failure that does not depend on the values (a syntax error, an empty text,
// unbalanced parentheses, a number out of range).
bool ParseFormulaTree(const std::u16string& text, FormulaTree& tree);

// The mark of a slot in a text read with slots: the mark and the slot's
// index in decimal digits, "\uE000" "12", in parentheses where it stands
// for a factor ("(\uE00012)"). A character of the private use area, which
// no field's reading accepts.
inline constexpr char16_t FormulaSlotMark = u'\uE000';
// ParseFormulaTree of a text that may hold slots, and numbers beyond the
// extended range (1E5000, number ±∞), whose exact and bounded values are
// read from their digits.
bool ParseFormulaTreeWithSlots(const std::u16string& text, FormulaTree& tree);

// The number of levels of the tree (1 for a single number).
int FormulaTreeDepth(const FormulaTree& tree);

}  // namespace zw
