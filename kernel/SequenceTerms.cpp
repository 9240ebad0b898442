#include "kernel/SequenceTerms.h"

#include <cmath>
#include <map>
#include <optional>

#include "kernel/CheckedInput.h"
#include "kernel/Evaluator.h"
#include "kernel/FormulaText.h"
#include "kernel/TermVariables.h"

namespace zw {

namespace {

constexpr std::u16string_view kReference = u"a[";

std::u16string Decimal(std::int64_t i) {
  const std::string s = std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::vector<std::u16string> SplitStartTerms(std::u16string_view typed) {
  std::u16string s;
  for (char16_t c : typed)
    if (c != u' ') s += c;
  if (!s.empty() && s.back() == u';') s.pop_back();
  std::vector<std::u16string> terms;
  if (s.empty()) return terms;
  std::size_t from = 0;
  for (std::size_t semi; (semi = s.find(u';', from)) != std::u16string::npos; from = semi + 1)
    terms.push_back(s.substr(from, semi - from));
  terms.push_back(s.substr(from));
  return terms;
}

bool EvaluatesAlone(std::u16string_view text) {
  Extended value = 0;
  return ReadNumberTextUnbounded(std::u16string(text), value) == NumberText::Number;
}

namespace {

// The term with every free i outside the references put in as `index`
// (not the i of sin or pi), and each reference "a[" inside "]" (up to the
// first "]" after it) as "(" + put(reference, inside with i put in) + ")".
// What is put in is never searched again. False where a reference has no
// "]", put gives nothing, or the result would be longer than
// MaxBuiltTermLength.
bool PutIntoReferences(
    std::u16string_view term, const std::u16string& index,
    const std::function<std::optional<std::u16string>(std::u16string_view reference, const std::u16string& inside)>& put,
    std::u16string& out) {
  out.clear();
  const auto withIndex = [&](std::u16string_view part) {
    return SubstituteVariable(std::u16string(part), u'i', index);
  };
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = term.find(kReference, pos);
    if (at == std::u16string_view::npos) break;
    const std::size_t close = term.find(u']', at + kReference.size());
    if (close == std::u16string_view::npos) return false;
    out += withIndex(term.substr(pos, at - pos));
    const std::optional<std::u16string> text =
        put(term.substr(at, close + 1 - at), withIndex(term.substr(at + kReference.size(), close - at - kReference.size())));
    if (!text) return false;
    out += u'(';
    out += *text;
    out += u')';
    if (out.size() > MaxBuiltTermLength) return false;
    pos = close + 1;
  }
  out += withIndex(term.substr(pos));
  return out.size() <= MaxBuiltTermLength;
}

}  // namespace

bool ExpandSequenceTerm(std::u16string_view term, std::int64_t i, std::size_t count,
                        const std::function<std::u16string(std::size_t)>& termAt, std::u16string& out) {
  // The same reference text names the same term: its index is read once.
  std::map<std::u16string_view, std::size_t> named;
  return PutIntoReferences(
      term, u"(" + Decimal(i) + u")",
      [&](std::u16string_view reference, const std::u16string& inside) -> std::optional<std::u16string> {
        auto known = named.find(reference);
        if (known == named.end()) {
          Extended value = 0;
          std::int32_t err = 0;
          EvaluateFormula(inside, value, err, 0);
          if (err != 0 || !std::isfinite(value)) return std::nullopt;
          const Extended k = std::nearbyint(value);
          if (!(k >= 0 && k < static_cast<Extended>(count))) return std::nullopt;
          known = named.emplace(reference, static_cast<std::size_t>(k)).first;
        }
        return termAt(known->second);
      },
      out);
}

bool SequenceTermReads(std::u16string_view term) {
  // At i = 1, and each reference as a term of value 0: what is left is
  // whether the texts read.
  const auto reads = [](const std::u16string& text) {
    Extended value = 0;
    std::int32_t err = 0;
    EvaluateFormula(text, value, err, 0);
    return err <= evalerr::Math;
  };
  std::u16string out;
  return PutIntoReferences(
             term, u"(1)",
             [&](std::u16string_view, const std::u16string& inside) -> std::optional<std::u16string> {
               if (!reads(inside)) return std::nullopt;
               return u"0";
             },
             out) &&
         reads(out);
}

}  // namespace zw
