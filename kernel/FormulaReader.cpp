/*
 * Turns a formula text into a value or a tree: the public entry points normalise the text with
 * NormalizeFormula, then readNormal evaluates it with Reader<false>, or parseNormal records it
 * into a FormulaTree with Reader<true>. Both readers use convertNumber to convert numbers, and it
 * parses in the C locale. Errors come back as an err code, which is evalerr::Ok, a 1-based
 * position or another evalerr value. A normalisation error code passes through unchanged.
 */
#include "kernel/FormulaReader.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <new>

#include "kernel/Evaluator.h"

namespace zw {

namespace formula {

std::int32_t convertNumber(const std::u16string& s, size_t from, size_t to, Extended& value,
                           int& status) {
  status = 0;
  std::string ascii;
  ascii.reserve(to - from);
  size_t i = from;
  // Positions are 1-based from `from`. For example, in "1.5Ex" the E is not followed by a digit,
  // so the result is 5.
  auto pos = [&] { return static_cast<std::int32_t>(i - from + 1); };
  while (i < to && isDigit(s[i])) ascii.push_back(static_cast<char>(s[i++]));
  if (i < to && s[i] == u'.') {
    ascii.push_back('.');
    ++i;
    while (i < to && isDigit(s[i])) ascii.push_back(static_cast<char>(s[i++]));
  }
  if (i < to && s[i] == u'E') {
    ascii.push_back('E');
    ++i;
    if (i < to && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
    // After E there must be at least one digit, following an optional sign.
    if (!(i < to && isDigit(s[i]))) return pos();
    while (i < to && isDigit(s[i])) ascii.push_back(static_cast<char>(s[i++]));
  }
  // Any character left before `to` is refused at its position.
  if (i < to) return pos();
  // The locale is created once, so '.' is the decimal point whatever the process locale is.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  value = strtold_l(ascii.c_str(), nullptr, cLocale);
  // An out-of-range value is still stored in value, and the position result stays 0.
  if (!finite(value)) status = 2;
  return 0;
}

void readNormal(std::int32_t code, const std::u16string& normal, Extended& value,
                std::int32_t& err, Extended x, const FormulaContext& context) {
  // A normalisation failure passes on with value 0, and nothing is read.
  if (code != evalerr::Ok) {
    value = 0;
    err = code;
    return;
  }
  try {
    Reader<false> reader(normal, x, context, nullptr);
    reader.run(value, err);
  } catch (const std::bad_alloc&) {
    err = evalerr::Prepare;
  }
}

bool parseNormal(std::int32_t code, const std::u16string& normal, FormulaTree& tree, bool slots) {
  // The tree is reset first, so a failed parse leaves an empty tree.
  tree = FormulaTree{};
  if (code != evalerr::Ok) return false;
  tree.text = normal;
  // About a node per character at most: a long term's nodes are not moved
  // again and again as the list grows.
  tree.nodes.reserve(normal.size() + 1);
  Reader<true> reader(normal, 0, FormulaContext{}, &tree, slots);
  Extended ignored = 0;
  std::int32_t err = 0;
  reader.run(ignored, err);
  // A tree is accepted only with no error, no failure recorded while building (such as a number
  // beyond range without slots), and a recorded root.
  return err == evalerr::Ok && !reader.staticFailure() && tree.root >= 0;
}

}  // namespace formula

void EvaluateFormulaDirect(const std::u16string& text, Extended& value, std::int32_t& err,
                           Extended x) {
  EvaluateFormulaDirect(text, value, err, x, FormulaContext::current());
}

void EvaluateFormulaDirect(const std::u16string& text, Extended& value, std::int32_t& err,
                           Extended x, const FormulaContext& context) {
  std::u16string normal;
  std::int32_t code;
  try {
    code = NormalizeFormula(text, normal);
  } catch (const std::bad_alloc&) {
    err = evalerr::Prepare;
    return;
  }
  formula::readNormal(code, normal, value, err, x, context);
}

bool ParseFormulaTreeWithSlots(const std::u16string& text, FormulaTree& tree) {
  std::u16string normal;
  std::int32_t code = NormalizeFormula(text, normal);
  // With slots, slot marks are read and numbers beyond the extended range are kept.
  return formula::parseNormal(code, normal, tree, true);
}

int FormulaTreeDepth(const FormulaTree& tree) {
  // Operands are always recorded before the node that uses them.
  std::vector<int> depth(tree.nodes.size(), 1);
  int deepest = 0;
  for (size_t n = 0; n < tree.nodes.size(); ++n) {
    const FormulaNode& nd = tree.nodes[n];
    if (nd.a >= 0) depth[n] = std::max(depth[n], depth[nd.a] + 1);
    if (nd.b >= 0) depth[n] = std::max(depth[n], depth[nd.b] + 1);
    deepest = std::max(deepest, depth[n]);
  }
  return deepest;
}

bool ParseFormulaTree(const std::u16string& text, FormulaTree& tree) {
  std::u16string normal;
  std::int32_t code = NormalizeFormula(text, normal);
  return formula::parseNormal(code, normal, tree);
}

}  // namespace zw
