#pragma once
// A vector d of space as a linear combination a·u + b·v + c·w of three
// vectors, callable without a window: the coefficients or the note that the
// vectors are linearly dependent, and the memo lines.
#include <QStringList>
#include <array>
#include <optional>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

struct LinKomResult {
  bool independent = false;  // u, v, w span space: the coefficients are unique
  Extended a = 0, b = 0, c = 0;
  // The exact coefficients when every coordinate was typed exactly (then
  // "dependent" means exactly dependent, and a, b, c are their nearest reals).
  std::optional<std::array<Rational, 3>> exact;
};

// Exact when all four vectors are, else in extended reals.
LinKomResult ComputeLinKom(const TypedVec3& u, const TypedVec3& v, const TypedVec3& w, const TypedVec3& d);
LinKomResult ComputeLinKom(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d);
QStringList LinKomMemoLines(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d, const LinKomResult& result);

void RegisterLinKomTexts();

}  // namespace zw
