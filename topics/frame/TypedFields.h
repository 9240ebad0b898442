#pragma once
// The numbers of a window's fields and grid cells as typed: each with its
// exact value where its text is exact (a decimal, a fraction, a term of them:
// ExactNumber.h), for the computations that decide and compute from what was
// typed rather than from its rounded float.
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/TableGrid.h"

class QLineEdit;

namespace zw {

class FieldRegistry;
class StringGrid;

// The field with that key, read with its kind letter as the frame's check
// read it (0 for an unknown key or a field the check does not read).
TypedNumber TypedFieldValue(const FieldRegistry& fields, const QString& key);
// The fields with these keys, in this order.
std::vector<TypedNumber> TypedFieldValues(const FieldRegistry& fields, std::initializer_list<const char*> keys);
// A grid cell read with kind 'f' (an empty cell is exactly 0).
TypedNumber TypedCellValue(const StringGrid& grid, int col, int row);
// A text read with kind 'e', with its exact value where it has one; none
// where it does not read.
std::optional<TypedNumber> TypedTextNumber(const QString& text);
// A text read with kind 'e' (a value table's bound or step as a field or
// a printout takes it), a term that is no rational with its own value
// (ReadTableNumber); none where it does not read.
std::optional<TableNumber> TypedTextValue(const QString& text);
// A number field the topic reads itself (the bounds and step of a value
// table), read with kind 'e'; a text it refuses throws InputRejected(key).
TableNumber TypedEditValue(const QLineEdit& edit, const char* key);
// A registered field read with its kind letter as such a bound (the range
// of a discussion, which its value table takes; a family's k); 0 where it
// does not read.
TableNumber TypedFieldBound(const FieldRegistry& fields, const QString& key);

}  // namespace zw
