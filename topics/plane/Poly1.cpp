/*
 * Solves a regular n-gon from one of five quantities and prints the memo lines for it. The solving
 * works in enclosures inside ComputeBounded, derives every quantity from the side, keeps those
 * enclosures in `shown` for the memo and their nearest floats in `v`. Poly1MemoLines prints the
 * given quantity as typed and the others from `shown`.
 */
#include "topics/plane/Poly1.h"

#include <cmath>
#include <numbers>

#include "kernel/BoundedReal.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

RegularPolygon SolveRegularPolygon(int n, PolygonQuantity given, Extended value) {
  // A float value is wrapped by GivenValue and solved as if typed.
  return SolveRegularPolygon(n, given, GivenValue(value));
}

RegularPolygon SolveRegularPolygon(int n, PolygonQuantity given, const TypedNumber& value) {
  RegularPolygon p;
  p.n = n;
  using B = BoundedReal;
  p.shown = ComputeBounded([&] {
    // sin and tan of half the central angle, 180°/n.
    const B half = Rational(180, n), s = SinTurn(half, 360), t = s / CosTurn(half, 360);
    std::array<B, PolygonQuantityCount> v;
    B& a = v[0];
    const B x = B::Of(value);
    switch (given) {
      case PolygonQuantity::Side: a = x; break;
      // From a = 2·ru·sin(180°/n), a = 2·ri·tan(180°/n), u = n·a and A = n·a²/(4·tan(180°/n)).
      // Example: a hexagon with ru = 1 gets a = 2·1·1/2 = 1.
      case PolygonQuantity::Circumradius: a = 2 * x * s; break;
      case PolygonQuantity::Inradius: a = 2 * x * t; break;
      case PolygonQuantity::Perimeter: a = x / n; break;
      case PolygonQuantity::Area: a = 2 * Sqrt(t * x / n); break;
    }
    // Every other quantity follows from the side; the given one keeps its
    // value.
    v[1] = a / (2 * s);
    v[2] = a / (2 * t);
    v[3] = n * a;
    v[4] = a * a * n / (4 * t);
    // The given quantity keeps its own enclosure instead of the one recomputed through the side.
    v[static_cast<std::size_t>(given)] = x;
    return v;
  });
  for (int i = 0; i < PolygonQuantityCount; ++i) p.v[std::size_t(i)] = p.shown[std::size_t(i)].nearest();
  return p;
}

QStringList Poly1MemoLines(const RegularPolygon& p, PolygonQuantity given, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed) {
  const QString place = BlankWidthOf4(font, GetText(IPoly1, 2), GetText(IPoly1, 3), GetText(IPoly1, 4),
                                      GetText(IPoly1, 5), GetText(IPoly1, 6), GetText(IPoly1, 7), GetText(IPoly1, 7)) +
                        QStringLiteral("    ");
  // The given quantity as typed, the others with eight digits.
  auto line = [&](int item, Extended x, bool given = false) {
    const std::size_t k = std::size_t(item - 2);
    // The typed number is used only when `typed` is indexed like p.v; otherwise the float.
    const TypedNumber shown = typed.size() == p.v.size() && k < typed.size() ? typed[k] : GivenValue(x);
    return PadLeftToWidth(font, place, GetText(IPoly1, item) + QStringLiteral(" = ")) +
           Q(given ? FormatRealEcho(8, shown) : k < p.shown.size() ? FormatReal(8, p.shown[k]) : FormatReal(8, x));
  };
  const int g = static_cast<int>(given);
  QStringList lines;
  AppendHeading(lines, font, GetMessageText(26));
  // Item 7 is the corner count; the given quantity follows as typed.
  lines << line(7, p.n) << line(2 + g, p.v[std::size_t(g)], true);
  lines << QStringLiteral(" ");
  AppendHeading(lines, font, GetMessageText(27));
  for (int i = 0; i < PolygonQuantityCount; ++i)
    if (i != g) lines << line(2 + i, p.v[std::size_t(i)]);
  lines << QString();
  lines << PadLeftToWidth(font, place, GetText(IDrei, 3) + QStringLiteral("  ") + AlphaSign() + QStringLiteral(" = ")) +
               Q(FormatReal(8, Rational(p.n * 180 - 360, p.n))) + QStringLiteral("°");
  return lines;
}

}  // namespace zw
