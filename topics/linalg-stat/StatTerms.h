#pragma once
// Values typed as terms without an exact value (π, π + 0,1, √2/2) compared
// with proof. Each is split into an exact rational and rational multiples of
// the subterms that have none (π, √2, sin 1), each subterm known by its
// structure: where two values' such parts cancel, their difference is an
// exact rational, so π + 0,1 lies exactly 0,1 above π, which their floats
// need not show. Otherwise the intervals that hold the values decide, or
// nothing does, and the caller must not claim an order it cannot prove.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/ExactNumber.h"

namespace zw {

// A value, or a rational combination of values: constant + Σ coefficient ·
// part, and an interval [lo, hi] that holds it (the whole line when not
// bounded).
struct TermForm {
  Rational constant;
  std::vector<std::pair<std::uint32_t, Rational>> parts;  // ascending part, no zero coefficient
  Rational lo, hi;
  bool bounded = true;

  static TermForm Exact(const Rational& r) { return {r, {}, r, r, true}; }
  bool exact() const { return parts.empty(); }
};

// a·x + b·y.
TermForm Combined(const Rational& a, const TermForm& x, const Rational& b, const TermForm& y);

// The sign of x − y: exact where their parts cancel, else from their
// intervals; nothing where these overlap.
std::optional<int> CompareForms(const TermForm& x, const TermForm& y);

// ⌊(x − y) / w⌋ for w > 0, where the arithmetic proves it; at least 0 when
// `atLeastZero` (x is known to be no smaller than y). Nothing otherwise.
std::optional<BigInteger> FloorOfQuotient(const TermForm& x, const TermForm& y, const TermForm& w, bool atLeastZero);

// The parts met in one list: a subterm gets the same part in every value
// (π in "π" and in "π + 0,1").
class TermParts {
public:
  // The form of a number as typed: its exact value, or the split of `text`
  // (the term it was read from), within x ± radius. A term that cannot be
  // split (or has more parts than is worth following) is a part of its own.
  TermForm formOf(const TypedNumber& number, const std::u16string& text);

private:
  std::uint32_t idOf(const std::tuple<int, int, std::int64_t, std::int64_t, std::uint32_t>& shape);
  std::uint32_t numberId(const std::string& exactText);
  std::map<std::tuple<int, int, std::int64_t, std::int64_t, std::uint32_t>, std::uint32_t> shapes_;
  std::map<std::string, std::uint32_t> numbers_;
  std::uint32_t next_ = 0;
};

}  // namespace zw
