#pragma once
// A vector d of space as a linear combination a·u + b·v + c·w of three
// vectors, callable without a window: the coefficients or the note that the
// vectors are linearly dependent, and the memo lines.
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

struct LinKomResult {
  bool independent = false;  // u, v, w span space: the coefficients are unique
  Extended a = 0, b = 0, c = 0;
  // The exact coefficients when every coordinate is exact (then "dependent"
  // means exactly dependent, and a, b, c are their nearest reals).
  std::optional<std::array<Rational, 3>> exact;
  // A coordinate that is not exact (π, √2): "independent" and "dependent"
  // hold for all vectors within the coordinates' accuracy; open when
  // neither can be proven (message 56). The coefficients' certain digits,
  // or, when one has none, digitsOpen (message 57).
  bool open = false, digitsOpen = false;
  std::optional<std::array<std::u16string, 3>> texts;
};

// Exact when all four vectors are; else decided by what every vector within
// the coordinates' accuracy shares (kernel/MatrixBounds.h).
LinKomResult ComputeLinKom(const TypedVec3& u, const TypedVec3& v, const TypedVec3& w, const TypedVec3& d);
// The vectors of the decimals the extended reals stand for, as if typed.
LinKomResult ComputeLinKom(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d);
QStringList LinKomMemoLines(const TVec3& u, const TVec3& v, const TVec3& w, const TVec3& d, const LinKomResult& result);
// The same of the vectors as read: coordinates typed as terms echoed from
// their bounds.
QStringList LinKomMemoLines(const TypedVec3& u, const TypedVec3& v, const TypedVec3& w, const TypedVec3& d,
                            const LinKomResult& result);

void RegisterLinKomTexts();

}  // namespace zw
