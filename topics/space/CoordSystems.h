#pragma once
// A point of space in cartesian, spherical and cylindrical coordinates, in
// the program's angle unit, and the memo block that lists it in all three.
// No window: the conversions and the block are plain functions.
#include <QString>
#include <QStringList>
#include <array>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

enum class CoordSystem { Cartesian = 0, Spherical = 1, Cylindrical = 2 };

// The three values of the point in a system (angles in the current unit).
std::array<Extended, 3> FromCartesian(CoordSystem system, const TVec3& p);
// The point of three values given in a system.
TVec3 ToCartesian(CoordSystem system, const std::array<Extended, 3>& c);

// The same bounded: the typed values (BoundedReal::Of) in a system, and
// the point's values in another, angles in the unit of `perTurn`
// (PerTurnOfAngleMode). A small angle keeps its digits; a point on the z
// axis has φ = 0 and θ a quarter turn up or three quarters (below the
// plane), as the floats have; an angle about 0 that the values cannot
// place on either side of it is its enclosure about 0.
BoundedPoint3 ToCartesianBounded(CoordSystem system, const std::array<BoundedReal, 3>& c, unsigned long perTurn);
std::array<BoundedReal, 3> FromCartesianBounded(CoordSystem system, const BoundedPoint3& p, unsigned long perTurn);

// The captions of the three edits after a switch: "x = ", "r = ", "φ = ", ...
std::array<QString, 3> SystemCaptions(CoordSystem system);

// How finely a point's texts resolve it: `digits` digits, and at least the
// places its lengths were typed to in `system` (x, y, z; r; ρ and z), so
// that a point typed 10^9 from the origin is not shown as another one.
FigureScale CoordScale(int digits, CoordSystem system, const std::array<TypedNumber, 3>& typed);
// The texts of the point's three values in a system: lengths with the
// digits of `scale`, each angle with those that resolve the same length at
// its radius.
// Each text has the digits its bound makes certain.
std::array<QString, 3> CoordTexts(CoordSystem system, const TVec3& p, const FigureScale& scale);
std::array<QString, 3> BoundedCoordTexts(CoordSystem system, const BoundedPoint3& p, const FigureScale& scale);
// An empty line and four lines of three columns: the point cartesian,
// spherical and cylindrical (6 digits, or those of `scale`), each column
// padded to its widest entry and three blanks, measured in the memo's font
// (`font`).
QStringList CoordBlockLines(const TVec3& p, const TextMeasurer& font, const FigureScale& scale = FigureScale(6));
QStringList BoundedCoordBlockLines(const BoundedPoint3& p, const TextMeasurer& font,
                                   const FigureScale& scale = FigureScale(6));

void RegisterCoordSystemsTexts();

}  // namespace zw
