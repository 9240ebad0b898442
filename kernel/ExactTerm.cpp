#include "kernel/ExactTerm.h"

#include <charconv>
#include <cmath>

#include "kernel/FormulaTree.h"

namespace zw {

std::optional<Rational> ExactValueOfTerm(const std::u16string& text) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactValueOf(tree);
}

std::optional<ExactFraction> ExactFractionOfTerm(const std::u16string& text, unsigned bitCap) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactFractionOf(tree, nullptr, bitCap);
}

Rational ShortestDecimal(Extended x) {
  if (!std::isfinite(x) || x == 0) return Rational(0);
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;  // "1.5e+20", "-0.1"
  if (auto r = ExactValueOfTerm(std::u16string(buf, end))) return *r;
  return ExactOf(x);
}

namespace {

// "p" or "p/q" of p/q in lowest terms.
std::u16string FractionText(const BigInteger& p, const BigInteger& q) {
  std::string s = p.str();
  if (q != 1) s += "/" + q.str();
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string ExactText(const Rational& x) { return FractionText(numerator(x), denominator(x)); }

std::u16string ExactText(const ExactFraction& x) {
  const ExactFraction r = Reduced(x);
  return FractionText(r.num, r.den);
}

}  // namespace zw
