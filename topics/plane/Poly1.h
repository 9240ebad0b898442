#pragma once
// Regular polygons: one of side, circumradius, inradius, perimeter and area
// of a regular n-gon gives the others and the interior angle. Callable
// without a window.
#include <QStringList>
#include <vector>
#include <array>

#include "kernel/BoundedReal.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

inline constexpr int Poly1MinCorners = 3, Poly1MaxCorners = 99;

// The quantities in the order the window reads them.
enum class PolygonQuantity { Side, Circumradius, Inradius, Perimeter, Area };
inline constexpr int PolygonQuantityCount = 5;

struct RegularPolygon {
  int n = 3;
  // side a, circumradius ru, inradius ri, perimeter u, area A
  std::array<Extended, PolygonQuantityCount> v{};
  // The same bounded: what the memo prints.
  std::array<BoundedReal, PolygonQuantityCount> shown{};
  Extended interiorAngle() const { return (n * 180.0L - 360) / n; }
};

// All five quantities from the one given (a value > 0).
RegularPolygon SolveRegularPolygon(int n, PolygonQuantity given, Extended value);
// The same of the value as typed: exact where it is, a term within its
// radius.
RegularPolygon SolveRegularPolygon(int n, PolygonQuantity given, const TypedNumber& value);

// "Gegeben", the corner count and the given quantity, "Ergebnisse", the four
// others and the interior angle.
// `typed`: the quantities as typed, indexed like p.v (the given one repeats
// as typed); empty: its float.
QStringList Poly1MemoLines(const RegularPolygon& p, PolygonQuantity given, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed = {});

}  // namespace zw
