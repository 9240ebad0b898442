#pragma once
// The rows of a value table: x = from + i·step for i = 0, 1, … while x does
// not pass `to`. Bounds and step are taken as typed (TableNumber: 1,16 is
// 116/100, not the binary value nearest to it, and 1/3 is a third), so that
// the width of a range, the number of its rows and the x of each row are
// exact: 1 to 1,16 at 0,01 has 17 rows as 0 to 0,16 has, and the value of
// row 150 is taken at 1,15, not at a sum of rounded steps.
#include <optional>
#include <string>

#include "kernel/ExactNumber.h"
#include "kernel/TypedReal.h"
#include "kernel/Types.h"

namespace zw {

// A bound or step of a table: its exact value where it was typed exactly
// (ReadValueExact), else its extended real (a value the program computed)
// as the decimal it stands for (ShortestDecimal). A term that is no
// rational (π/4, √2) read by ReadTableNumber also keeps its own value
// (`typed`), from which the rows are counted and taken.
struct TableNumber {
  Extended x = 0;
  std::optional<Rational> exact;
  std::optional<TypedReal> typed;
  TableNumber(Extended value = 0) : x(value) {}
  TableNumber(const TypedNumber& typed) : x(typed.x), exact(typed.exact) {}
  explicit TableNumber(const Rational& value) : x(NearestExtended(value)), exact(value) {}
  // The exact value, or the decimal x stands for.
  Rational value() const;
  // The value the rows count with: the typed one, else value().
  TypedReal real() const;
};

// A bound or step as a field of that kind reads it (the program-wide angle
// mode, Y, Z and K); nothing where the field refuses the text.
std::optional<TableNumber> ReadTableNumber(const std::u16string& text, char16_t kind = u'e');

// The step a table over the range takes at first: the largest power of ten
// 10^k, k ≤ 10, not above a sixteenth of the range's width (exactly), 1 for
// an empty range; the same wherever the range starts.
Extended TableStep(const TableNumber& from, const TableNumber& to);

struct TableGrid {
  TypedReal from, step;
  int rows = 0;
  // The x of row i, from + i·step itself; where it is rational, exactly;
  // and the extended real nearest to it.
  TypedReal xAt(int i) const { return from + step * Rational(i); }
  std::optional<Rational> exactAt(int i) const { return xAt(i).rational(); }
  Extended at(int i) const;
};
// The rows from `from` while x <= to (x < to with `openEnd`); none for a
// range that ends before it starts. The last row is there exactly when
// from + k·step is `to` or below: decided exactly where the three are exact
// (rationals, a + b·π), else by their enclosures, a difference that is 0
// beyond every number shown counting as 0 (GrowingEnclosure.h). Nothing
// for a step that is not above 0, a bound or step that is not finite (or
// has no enclosure), a step too small to move `from` as an extended real,
// or more than maxRows rows.
std::optional<TableGrid> MakeTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                       int maxRows, bool openEnd = false);

}  // namespace zw
