#include "kernel/ExactTerm.h"

#include <charconv>
#include <cmath>

#include "kernel/FormulaTree.h"

namespace zw {

std::optional<Rational> ExactValueOfTerm(const std::u16string& text, unsigned bitCap) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactValueOf(tree, nullptr, bitCap);
}

Rational ShortestDecimal(Extended x) {
  if (!std::isfinite(x) || x == 0) return Rational(0);
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;  // "1.5e+20", "-0.1"
  if (auto r = ExactValueOfTerm(std::u16string(buf, end))) return *r;
  return ExactOf(x);
}

std::u16string ExactText(const Rational& x) {
  std::string s = numerator(x).str();
  if (denominator(x) != 1) s += "/" + denominator(x).str();
  return std::u16string(s.begin(), s.end());
}

}  // namespace zw
