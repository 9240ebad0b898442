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

// The digits a number of a term may have: one of more lies beyond the
// extended range, and the evaluator refuses to read it.
constexpr std::size_t kDigitsRead = 4000;

// A whole number as a term: its digits, or beyond kDigitsRead digits
// "(((c·10^4000 + c′)·10^4000 + …)", each part a number the evaluator reads
// (the exact reading takes the power exactly; the float one may overflow).
std::string WholeText(const BigInteger& n) {
  const std::string digits = (n < 0 ? BigInteger(-n) : n).str();
  std::string s;
  if (digits.size() <= kDigitsRead) {
    s = digits;
  } else {
    const std::size_t head = digits.size() % kDigitsRead == 0 ? kDigitsRead : digits.size() % kDigitsRead;
    s = digits.substr(0, head);
    for (std::size_t at = head; at < digits.size(); at += kDigitsRead)
      s = "(" + s + "*10^" + std::to_string(kDigitsRead) + "+" + digits.substr(at, kDigitsRead) + ")";
  }
  return n < 0 ? "-" + s : s;
}

// "p" or "p/q" of p/q in lowest terms.
std::u16string FractionText(const BigInteger& p, const BigInteger& q) {
  std::string s = WholeText(p);
  if (q != 1) s += "/" + WholeText(q);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string ExactText(const Rational& x) { return FractionText(numerator(x), denominator(x)); }

std::u16string ExactText(const ExactFraction& x) {
  const ExactFraction r = Reduced(x);
  return FractionText(r.num, r.den);
}

}  // namespace zw
