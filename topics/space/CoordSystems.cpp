/*
 * Converts a point between cartesian, spherical and cylindrical values in two ways: as floats
 * through the kernel's converters, and as bounded reals evaluated inside ComputeBounded.
 * BoundedCoordTexts takes a bounded cartesian point through FromCartesianBounded. It gives lengths
 * the digits of the scale and gives each angle the digits that resolve the same length at its
 * radius. BoundedCoordBlockLines sets the three systems side by side, aligned by measured pixel
 * widths. The float entry points wrap their point as exact and follow the same path, and the texts
 * of page IKoSys are registered here in three languages.
 */
#include "topics/space/CoordSystems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/TextMeasurer.h"
#include "kernel/Angle.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "shell/Fonts.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

// The array starts as the cartesian values, so the cartesian system returns them unchanged; the
// spherical and cylindrical cases write their values into it.
std::array<Extended, 3> FromCartesian(CoordSystem system, const TVec3& p) {
  std::array<Extended, 3> c{p.x, p.y, p.z};
  if (system == CoordSystem::Spherical) CartesianToSpherical(c[0], c[1], c[2], p.x, p.y, p.z);
  if (system == CoordSystem::Cylindrical) CartesianToPolar(c[0], c[1], c[2], p.x, p.y, p.z);
  return c;
}

// The inverse of FromCartesian, built the same way: the cartesian system passes the three values
// through as x, y, z.
TVec3 ToCartesian(CoordSystem system, const std::array<Extended, 3>& c) {
  TVec3 p{c[0], c[1], c[2]};
  if (system == CoordSystem::Spherical) SphericalToCartesian(p.x, p.y, p.z, c[0], c[1], c[2]);
  if (system == CoordSystem::Cylindrical) PolarToCartesian(p.x, p.y, p.z, c[0], c[1], c[2]);
  return p;
}

namespace {

using B = BoundedReal;

// Whether a value may be 0: exactly 0, or an enclosure about 0.
bool MayBeZero(const B& v) { return v.exact() ? *v.exact() == 0 : v.interval().holdsZero(); }

// The polar angle of (x, y) in [0, full turn), (x, y) not the origin; an
// angle about 0 that the enclosures cannot place is that enclosure.
B AngleOf(const B& y, const B& x, unsigned long perTurn) {
  // Only a y that is an inexact enclosure holding 0, with x proven positive, goes to Atan2, and
  // its result is kept as the enclosure about 0; every other case, an exact y included, goes to
  // PolarAngle.
  if (!y.exact() && MayBeZero(y) && x.sign() > 0) return Atan2(y, x, perTurn);
  return PolarAngle(y, x, perTurn);
}

}  // namespace

BoundedPoint3 ToCartesianBounded(CoordSystem system, const std::array<BoundedReal, 3>& c, unsigned long perTurn) {
  return ComputeBounded([&]() -> BoundedPoint3 {
    if (system == CoordSystem::Spherical) {
      const B ct = CosTurn(c[2], perTurn);
      // The elevation c[2] is measured from the xy plane, so cos θ scales the horizontal part and
      // sin θ gives z; e.g. r = 2, φ a quarter turn, θ = 0 gives (0, 2, 0).
      return {c[0] * ct * CosTurn(c[1], perTurn), c[0] * ct * SinTurn(c[1], perTurn), c[0] * SinTurn(c[2], perTurn)};
    }
    if (system == CoordSystem::Cylindrical) return {c[0] * CosTurn(c[1], perTurn), c[0] * SinTurn(c[1], perTurn), c[2]};
    return {c[0], c[1], c[2]};
  });
}

std::array<BoundedReal, 3> FromCartesianBounded(CoordSystem system, const BoundedPoint3& p, unsigned long perTurn) {
  return ComputeBounded([&]() -> std::array<BoundedReal, 3> {
    if (system == CoordSystem::Cartesian) return {p.x, p.y, p.z};
    // MayBeZero counts a point whose x and y enclosures merely hold 0 as on the axis, so φ becomes
    // exactly 0 instead of an angle of an enclosure about the origin.
    const bool onAxis = MayBeZero(p.x) && MayBeZero(p.y);
    const B rho = Hypot(p.x, p.y);
    const B phi = onAxis ? B(0) : AngleOf(p.y, p.x, perTurn);
    if (system == CoordSystem::Cylindrical) return {rho, phi, p.z};
    if (onAxis) {
      // On the axis: the radius is a length, and the elevation is a quarter
      // turn up or, below the plane, three quarters.
      const bool below = !MayBeZero(p.z) && p.z.sign() < 0;
      // For (0, 0, −5) in degrees this gives r = 5, φ = 0, θ = 360 · 3/4 = 270; a z that may be 0
      // counts as not below and takes a quarter turn.
      return {Abs(p.z), phi, FullTurn(perTurn) * B(Rational(below ? 3 : 1, 4))};
    }
    // θ is the angle of (ρ, z), so a z about 0 with ρ proven positive keeps its enclosure about 0.
    return {Hypot(p.x, p.y, p.z), phi, AngleOf(p.z, rho, perTurn)};
  });
}

std::array<QString, 3> SystemCaptions(CoordSystem system) {
  switch (system) {
    case CoordSystem::Spherical:
      return {"r = ", QString::fromUtf16(u"φ = "), QString::fromUtf16(u"θ = ")};
    case CoordSystem::Cylindrical:
      return {QString::fromUtf16(u"ρ = "), QString::fromUtf16(u"φ = "), "z = "};
    default:
      return {"x = ", "y = ", "z = "};
  }
}

FigureScale CoordScale(int digits, CoordSystem system, const std::array<TypedNumber, 3>& typed) {
  FigureScale scale(digits);
  for (int i = 0; i < 3; ++i) {
    // Only lengths widen the scale: every cartesian value, r of spherical, ρ and z of cylindrical;
    // angles and values that were not typed exactly leave it at `digits`.
    const bool length = system == CoordSystem::Cartesian || i == 0 || (system == CoordSystem::Cylindrical && i == 2);
    if (length && typed[std::size_t(i)].exact) scale.resolve(TypedUnit(*typed[std::size_t(i)].exact));
  }
  return scale;
}

std::array<QString, 3> CoordTexts(CoordSystem system, const TVec3& p, const FigureScale& scale) {
  return BoundedCoordTexts(system, BoundedOf(ExactOf(p)), scale);
}

std::array<QString, 3> BoundedCoordTexts(CoordSystem system, const BoundedPoint3& p, const FigureScale& scale) {
  const auto v = FromCartesianBounded(system, p, PerTurnOfAngleMode(kernelState().AngleMode));
  const auto length = [&scale](const BoundedReal& x) { return Q(FormatReal(scale, x)); };
  // An angle turning a radius resolves the length it moves by there.
  const Extended perRadian = FullCircle() / (2 * std::numbers::pi_v<Extended>);
  const auto angle = [&](const BoundedReal& a, Extended radius) {
    // The angle's resolution is the length resolution times perRadian / radius; e.g. degrees (≈
    // 57.3 per radian), R = 100 and a length resolution of 0.01 give about 0.0057 degrees.
    return Q(FormatReal(scale.digitsFor(a.nearest(), perRadian / radius), a, scale.resolution() * perRadian / radius));
  };
  const TVec3 q = NearestOf(p);
  // The radii that set the angles' digits come from the nearest floats of the point, not from its
  // enclosures.
  const Extended rho = std::hypot(q.x, q.y), r = std::hypot(rho, q.z);
  switch (system) {
    case CoordSystem::Spherical: return {length(v[0]), angle(v[1], rho), angle(v[2], r)};
    case CoordSystem::Cylindrical: return {length(v[0]), angle(v[1], rho), length(v[2])};
    default: return {length(v[0]), length(v[1]), length(v[2])};
  }
}

QStringList CoordBlockLines(const TVec3& p, const TextMeasurer& font, const FigureScale& scale) {
  return BoundedCoordBlockLines(BoundedOf(ExactOf(p)), font, scale);
}

QStringList BoundedCoordBlockLines(const BoundedPoint3& p, const TextMeasurer& font, const FigureScale& scale) {
  const QString unit = Q(AngleUnitSymbol());
  const auto c = BoundedCoordTexts(CoordSystem::Cartesian, p, scale);
  const auto s = BoundedCoordTexts(CoordSystem::Spherical, p, scale);
  const auto z = BoundedCoordTexts(CoordSystem::Cylindrical, p, scale);
  const QString phi = QString::fromUtf16(u"φ"), theta = QString::fromUtf16(u"θ"), rho = QString::fromUtf16(u"ρ");
  // Per column: its head, the lead before the names, and name and value of
  // its three lines.
  struct Column {
    QString head, lead;
    std::array<QString, 3> names, values;
  };
  // The angle rows of the spherical and cylindrical columns carry the unit symbol after their
  // value.
  const Column columns[3] = {
      {GetText(IKoSys, 3), QStringLiteral("   "), {"x", "y", "z"}, {c[0], c[1], c[2]}},
      {GetText(IKoSys, 4), QStringLiteral("  "), {"r", phi, theta}, {s[0], s[1] + unit, s[2] + unit}},
      {GetText(IKoSys, 5), QStringLiteral("   "), {rho, phi, "z"}, {z[0], z[1] + unit, z[2]}},
  };
  // Measured, not counted: in the memo's proportional font each column
  // starts at one pixel position in every line, and so do its " = " (the
  // names right-aligned before them).
  const auto w = [&font](const QString& t) { return textWidthOf(font, t); };
  // starts[c] is the pixel where column c begins and starts[3] the end of the last one;
  // nameEnds[c] is where the names of column c end, right before " = ".
  int starts[4] = {0, 0, 0, 0}, nameEnds[3] = {};
  for (int c = 0; c < 3; ++c) {
    const Column& col = columns[c];
    int widestName = 0, widestValue = 0;
    for (int row = 0; row < 3; ++row) {
      widestName = std::max(widestName, w(col.names[row]));
      widestValue = std::max(widestValue, w(col.values[row]));
    }
    nameEnds[c] = starts[c] + w(col.lead) + widestName;
    // A column is as wide as its indented head or its widest name, " = " and widest value,
    // whichever is wider.
    const int cell =
        std::max(w(QStringLiteral("  ") + col.head), w(col.lead + QStringLiteral(" = ")) + widestName + widestValue);
    starts[c + 1] = starts[c] + cell + w(QStringLiteral("   "));
  }
  // The block opens with an empty line; the loop then adds the head row and the three value rows.
  QStringList lines{QString()};
  for (int row = 0; row < 4; ++row) {
    QString line;
    for (int c = 0; c < 3; ++c) {
      const Column& col = columns[c];
      line = PadToPixel(font, starts[c], line);
      if (row == 0) {
        line += QStringLiteral("  ") + col.head;
      } else {
        const QString& name = col.names[std::size_t(row - 1)];
        // Each name is padded to end at nameEnds[c], so the " = " of all three rows stand one
        // above the other.
        line = PadToPixel(font, nameEnds[c] - w(name), line) + name + QStringLiteral(" = ") +
               col.values[std::size_t(row - 1)];
      }
    }
    // Padding every line to starts[3] gives all four lines the same pixel width.
    lines << PadToPixel(font, starts[3], line);
  }
  return lines;
}

namespace {
constexpr TextItem kDe[] = {
    {1, u"Umwandlungen zwischen kartesischen Koordinaten, Polarkoordinaten und Zylinderkoordinaten."},
    {2, u"Koordinaten"}, {3, u"kartesisch"}, {4, u"polar"}, {5, u"zylinderisch"},
};
constexpr TextItem kEn[] = {
    {1, u"Transformation between Cartesian coordinates, polar coordinates and cylindrical coordinates."},
    {2, u"Coordinates"}, {3, u"Cartesian"}, {4, u"polar"}, {5, u"cylindrical"},
};
constexpr TextItem kFr[] = {
    {1, u"Conversions entre coordonnées cartésiennes, coordonnées polaires et coordonnées cylindriques."},
    {2, u"Coordonnées"}, {3, u"cartésiennes"}, {4, u"polaires"}, {5, u"cylindriques"},
};
}  // namespace

void RegisterCoordSystemsTexts() {
  // The registrations take effect by constructing this static array, which happens on the first
  // call only; later calls do nothing.
  static const TextPageRegistration regs[] = {
      {IKoSys, TextLanguage::German, kDe}, {IKoSys, TextLanguage::English, kEn}, {IKoSys, TextLanguage::French, kFr}};
  (void)regs;
}

}  // namespace zw
