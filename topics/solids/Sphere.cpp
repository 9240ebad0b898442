/*
 * Derives a sphere's radius, diameter, circumference, surface and volume from any one of them,
 * first as bounded reals and then rounded to plain numbers, and writes them as memo lines.
 * ComputeSphereBounded recovers the radius from the given quantity and rebuilds the other four
 * from it. The plain-number overloads only convert to and from the bounded forms.
 */
#include "topics/solids/Sphere.h"

#include <cmath>
#include <numbers>

#include "kernel/BasicMath.h"
#include "kernel/ExactGeometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/solids/SolidKit.h"

namespace zw {

BoundedSphere ComputeSphereBounded(int given, const TypedNumber& value) {
  using B = BoundedReal;
  return ComputeBounded([&] {
    BoundedSphere q{};
    const B x = B::Of(value), pi = FullTurn(0) / 2;
    B r = x;
    // Each case inverts its formula for r; index 0 and any unlisted index keep r = x. Example:
    // given 3, the surface 4π, gives r = √(4π/(4π)) = 1.
    switch (given) {
      case 1: r = x / 2; break;
      case 2: r = x / (2 * pi); break;
      case 3: r = Sqrt(x / (4 * pi)); break;
      case 4: r = Cbrt(x * 3 / (4 * pi)); break;
      default: break;
    }
    q[0] = r;
    q[1] = r * 2;
    q[2] = r * 2 * pi;
    q[3] = r * 4 * r * pi;
    q[4] = r * B(Rational(4, 3)) * r * r * pi;
    // The given quantity gets back its own value, so only the other four pass through r.
    q[static_cast<std::size_t>(given)] = x;
    return q;
  });
}

SphereQuantities ComputeSphere(int given, Extended value) {
  const BoundedSphere b = ComputeSphereBounded(given, GivenValue(value));
  SphereQuantities q{};
  for (std::size_t k = 0; k < q.size(); ++k) q[k] = b[k].nearest();
  return q;
}

QStringList SphereMemoLines(int given, const SphereQuantities& q, Extended alpha, const TextMeasurer& font) {
  BoundedSphere b{};
  // The rounded values are taken as exact, so the memo prints them as they are.
  for (std::size_t k = 0; k < q.size(); ++k) b[k] = ExactOf(q[k]);
  return SphereMemoLines(given, b, GivenValue(alpha), font);
}

QStringList SphereMemoLines(int given, const BoundedSphere& q, const TypedNumber& alpha, const TextMeasurer& font) {
  std::array<QString, 5> names;
  for (int k = 0; k < 5; ++k) names[static_cast<std::size_t>(k)] = GetText(IKugel1, k + 2);
  const QString angleName = GetText(IKugel1, 7) + u' ' + AlphaSign();
  const std::array<QString, 7> widthOf{names[0], names[1], names[2], names[3], names[4], GetText(IKugel1, 8),
                                       angleName};
  // The width is measured over all seven labels, so the lines align whether or not the angle lines
  // follow.
  const QString column = NameColumn(font, widthOf);
  QStringList lines = MessageHeading(font, 26);
  lines << ResultLine(font, column, names[static_cast<std::size_t>(given)], Real8(q[static_cast<std::size_t>(given)]))
        << QString() << MessageHeading(font, 27);
  for (int k = 0; k < 5; ++k)
    if (k != given)
      lines << ResultLine(font, column, names[static_cast<std::size_t>(k)], Real8(q[static_cast<std::size_t>(k)]));
  if (alpha.x != 0) {
    // The circle of latitude α: its radius r·cos α and its length.
    const BoundedReal a = BoundedReal::Of(alpha);
    // The angle counts as a part of a 360-unit turn, so it is read as degrees.
    const BoundedReal r1 = ComputeBounded([&] { return CosTurn(a, 360) * q[0]; });
    lines << QString() << ResultLine(font, column, angleName, Real8(a) + DegreeSign())
          << ResultLine(font, column, GetText(IKugel1, 9), Real8(r1))
          << ResultLine(font, column, GetText(IKugel1, 10), Real8(ComputeBounded([&] { return r1 * FullTurn(0); })));
  }
  return lines;
}

}  // namespace zw
