#pragma once
// The rows of a value table: x = from + i·step for i = 0, 1, … while x does
// not pass `to`. Bounds and step are taken as typed (TableNumber: 1,16 is
// 116/100, not the binary value nearest to it, and 1/3 is a third), so that
// the width of a range, the number of its rows and the x of each row are
// exact: 1 to 1,16 at 0,01 has 17 rows as 0 to 0,16 has, and the value of
// row 150 is taken at 1,15, not at a sum of rounded steps.
#include <optional>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

// A bound or step of a table: its exact value where it was typed exactly
// (ReadValueExact), else its extended real (a term with π or √, a value the
// program computed) as the decimal it stands for (ShortestDecimal).
struct TableNumber {
  Extended x = 0;
  std::optional<Rational> exact;
  TableNumber(Extended value = 0) : x(value) {}
  TableNumber(const TypedNumber& typed) : x(typed.x), exact(typed.exact) {}
  explicit TableNumber(const Rational& value) : x(NearestExtended(value)), exact(value) {}
  Rational value() const;
};

// The step a table over the range takes at first: the largest power of ten
// 10^k, k ≤ 10, not above a sixteenth of the range's width (exactly), 1 for
// an empty range; the same wherever the range starts.
Extended TableStep(const TableNumber& from, const TableNumber& to);

struct TableGrid {
  Rational from, step;
  int rows = 0;
  // The x of row i, exactly, and the extended real nearest to it.
  Rational exactAt(int i) const { return from + Rational(i) * step; }
  Extended at(int i) const;
};
// The rows from `from` while x <= to (x < to with `openEnd`); none for a
// range that ends before it starts. Nothing for a step that is not above 0,
// a bound or step that is not finite, a step too small to move `from` as an
// extended real, or more than maxRows rows.
std::optional<TableGrid> MakeTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                       int maxRows, bool openEnd = false);

}  // namespace zw
