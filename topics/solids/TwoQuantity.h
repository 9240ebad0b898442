#pragma once
// The solids given by two of seven quantities (cone, cylinder, square
// pyramid, regular prism), callable without a window. One engine serves all
// four: the pair is a bit mask (bit i for quantity i in edit order); a
// solid's pre-switch step turns quantities that fix a base quantity by
// themselves into it, its case for the pair computes the base pair, and its
// tail fills every quantity still 0 from the base pair. A pair may have two
// solutions (a second solid with the same given values).
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "shell/texts/Texts.h"
#include "topics/solids/SolidKit.h"

namespace zw {

class TextMeasurer;

enum class TwoQuantitySolid { Cone, Cylinder, Pyramid, Prism };

// The quantities in edit order:
//   cone      r, h, s, V, M, G, O
//   cylinder  r, h, u, V, G, M, O
//   pyramid   a, s, h1, h2 (the apothem), V, O, A
//   prism     a, h, ru, ri, V, G, O (and the vertex count n)
TTextIndex TwoQuantityPage(TwoQuantitySolid solid);
std::array<QString, 7> TwoQuantityKeys(TwoQuantitySolid solid);
// The indexes of the base pair (cone and cylinder r, h; pyramid a, s; prism a, h).
std::array<int, 2> TwoQuantityBase(TwoQuantitySolid solid);

struct TwoQuantityResult {
  Quantities first{};
  std::optional<Quantities> second;
};
// The same bounded: what the memo prints.
struct BoundedTwoQuantityResult {
  BoundedQuantities first{};
  std::optional<BoundedQuantities> second;
};
// The typed values in edit order (0 where not given).
using TypedQuantities = std::array<TypedNumber, 7>;

// The solid from the pair `mask` with the values `given` as typed (exact,
// or a term within its radius); n is the prism's vertex count (3 .. 99).
// Every quantity is an enclosure of the true value, taken again at more
// bits until eight digits of each are certain (or the most bits are
// spent), so that the memo prints only proven digits. A quantity solved
// from an equation without a closed form (the height of a cone from its
// slant height and volume, the radius of a cylinder from its volume and
// surface) is the root of a monotone function with proven sides.
// Throws CalcFailure with message 6 where the pair is two quantities of the
// base that fix each other, and message 5 where the arithmetic proves that
// no solid has these values (a root of a number below 0, a volume beyond
// the largest for the slant height, a quantity that is not above 0); with
// msg::NoCertainDigit where no precision decides it (a typed term whose own
// bound leaves a quantity's sign open).
BoundedTwoQuantityResult SolveTwoQuantitiesBounded(TwoQuantitySolid solid, int mask, const TypedQuantities& given,
                                                   int n = 3);
// The same of floats (their exact values), each quantity rounded once.
TwoQuantityResult SolveTwoQuantities(TwoQuantitySolid solid, int mask, const Quantities& given, int n = 3);
TwoQuantityResult NearestOf(const BoundedTwoQuantityResult& r);

// The memo: "Gegeben:" (the prism's vertex count first), the given quantities
// with their texts as typed, then "Ergebnisse:" with the others, or
// "1. Lösung" and "2. Lösung" with the others of each solution; each with
// the digits its bound makes certain, of eight.
QStringList TwoQuantityMemoLines(TwoQuantitySolid solid, int mask, const std::array<QString, 7>& typed,
                                 const BoundedTwoQuantityResult& result, int n, const TextMeasurer& font);
// The same of floats (their exact values).
QStringList TwoQuantityMemoLines(TwoQuantitySolid solid, int mask, const std::array<QString, 7>& typed,
                                 const TwoQuantityResult& result, int n, const TextMeasurer& font);

}  // namespace zw
