#include "topics/space/CoordSystems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/TextMeasurer.h"
#include "kernel/Angle.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "shell/Fonts.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

std::array<Extended, 3> FromCartesian(CoordSystem system, const TVec3& p) {
  std::array<Extended, 3> c{p.x, p.y, p.z};
  if (system == CoordSystem::Spherical) CartesianToSpherical(c[0], c[1], c[2], p.x, p.y, p.z);
  if (system == CoordSystem::Cylindrical) CartesianToPolar(c[0], c[1], c[2], p.x, p.y, p.z);
  return c;
}

TVec3 ToCartesian(CoordSystem system, const std::array<Extended, 3>& c) {
  TVec3 p{c[0], c[1], c[2]};
  if (system == CoordSystem::Spherical) SphericalToCartesian(p.x, p.y, p.z, c[0], c[1], c[2]);
  if (system == CoordSystem::Cylindrical) PolarToCartesian(p.x, p.y, p.z, c[0], c[1], c[2]);
  return p;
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
    const bool length = system == CoordSystem::Cartesian || i == 0 || (system == CoordSystem::Cylindrical && i == 2);
    if (length && typed[std::size_t(i)].exact) scale.resolve(TypedUnit(*typed[std::size_t(i)].exact));
  }
  return scale;
}

std::array<QString, 3> CoordTexts(CoordSystem system, const TVec3& p, const FigureScale& scale) {
  const auto v = FromCartesian(system, p);
  const auto length = [&scale](Extended x) { return Q(FormatReal(scale, x)); };
  // An angle turning a radius resolves the length it moves by there.
  const Extended perRadian = FullCircle() / (2 * std::numbers::pi_v<Extended>);
  const auto angle = [&](Extended a, Extended radius) {
    return Q(FormatReal(scale.digitsFor(a, perRadian / radius), a));
  };
  const Extended rho = std::hypot(p.x, p.y), r = std::hypot(rho, p.z);
  switch (system) {
    case CoordSystem::Spherical: return {length(v[0]), angle(v[1], rho), angle(v[2], r)};
    case CoordSystem::Cylindrical: return {length(v[0]), angle(v[1], rho), length(v[2])};
    default: return {length(v[0]), length(v[1]), length(v[2])};
  }
}

QStringList CoordBlockLines(const TVec3& p, const TextMeasurer& font, const FigureScale& scale) {
  const QString unit = Q(AngleUnitSymbol());
  const auto c = CoordTexts(CoordSystem::Cartesian, p, scale);
  const auto s = CoordTexts(CoordSystem::Spherical, p, scale);
  const auto z = CoordTexts(CoordSystem::Cylindrical, p, scale);
  const QString phi = QString::fromUtf16(u"φ"), theta = QString::fromUtf16(u"θ"), rho = QString::fromUtf16(u"ρ");
  // Per column: its head, the lead before the names, and name and value of
  // its three lines.
  struct Column {
    QString head, lead;
    std::array<QString, 3> names, values;
  };
  const Column columns[3] = {
      {GetText(IKoSys, 3), QStringLiteral("   "), {"x", "y", "z"}, {c[0], c[1], c[2]}},
      {GetText(IKoSys, 4), QStringLiteral("  "), {"r", phi, theta}, {s[0], s[1] + unit, s[2] + unit}},
      {GetText(IKoSys, 5), QStringLiteral("   "), {rho, phi, "z"}, {z[0], z[1] + unit, z[2]}},
  };
  // Measured, not counted: in the memo's proportional font each column
  // starts at one pixel position in every line, and so do its " = " (the
  // names right-aligned before them).
  const auto w = [&font](const QString& t) { return textWidthOf(font, t); };
  int starts[4] = {0, 0, 0, 0}, nameEnds[3] = {};
  for (int c = 0; c < 3; ++c) {
    const Column& col = columns[c];
    int widestName = 0, widestValue = 0;
    for (int row = 0; row < 3; ++row) {
      widestName = std::max(widestName, w(col.names[row]));
      widestValue = std::max(widestValue, w(col.values[row]));
    }
    nameEnds[c] = starts[c] + w(col.lead) + widestName;
    const int cell =
        std::max(w(QStringLiteral("  ") + col.head), w(col.lead + QStringLiteral(" = ")) + widestName + widestValue);
    starts[c + 1] = starts[c] + cell + w(QStringLiteral("   "));
  }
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
        line = PadToPixel(font, nameEnds[c] - w(name), line) + name + QStringLiteral(" = ") +
               col.values[std::size_t(row - 1)];
      }
    }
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
  static const TextPageRegistration regs[] = {
      {IKoSys, TextLanguage::German, kDe}, {IKoSys, TextLanguage::English, kEn}, {IKoSys, TextLanguage::French, kFr}};
  (void)regs;
}

}  // namespace zw
