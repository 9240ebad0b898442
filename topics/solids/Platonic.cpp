/*
 * Measures of the five Platonic solids from any one of seven quantities. Each solid has a table of
 * six rows, one for every quantity other than the edge a, each with a formula from a and its
 * inverse back to a. ComputePlatonicBounded first turns the given quantity into a, then fills the
 * other slots from a, all in bounded arithmetic; ComputePlatonic and the float memo overload wrap
 * it. The memo lists the given value as typed and the six others, and PlatonicWireFrame holds
 * fixed vertex and edge tables for drawing.
 */
#include "topics/solids/Platonic.h"

#include <cmath>
#include <numbers>

#include "kernel/BasicMath.h"
#include "kernel/ExactGeometry.h"
#include "topics/solids/SolidKit.h"

namespace zw {

namespace {

using B = BoundedReal;

// One quantity: from the edge a, and the edge from it, bounded. `q` holds
// what is known so far (the icosahedron's h2 is twice its ru).
struct Row {
  // Quantity slot 1 to 6 (slot 0, the edge, has no row), in PlatonicKeys order: second and third
  // quantity, ru, ri, V, O.
  int index;
  // q lets a row reuse a slot filled earlier in the table; only the icosahedron's h2 row does so.
  B (*fromA)(const B& a, const BoundedQuantities& q);
  B (*aFrom)(const B& x);
};

B r2() { return Sqrt(B(2)); }
B r3() { return Sqrt(B(3)); }
B r5() { return Sqrt(B(5)); }
B r6() { return Sqrt(B(6)); }
B SinD(int degrees) { return SinTurn(B(degrees), 360); }
B TanD(int degrees) { return SinTurn(B(degrees), 360) / CosTurn(B(degrees), 360); }
// One bounded 1/4, built on first use and shared by the dodecahedron rows.
const B& Quarter() {
  static const B q = Rational(1, 4);
  return q;
}

// The tables list the quantities in the order they are computed.
constexpr Row kTetra[] = {
    {1, [](const B& a, const BoundedQuantities&) { return r3() * (a / 2); }, [](const B& x) { return x * 2 / r3(); }},
    {2, [](const B& a, const BoundedQuantities&) { return r6() * (a / 3); }, [](const B& x) { return x * 3 / r6(); }},
    {3, [](const B& a, const BoundedQuantities&) { return r6() * (a / 4); }, [](const B& x) { return x * 4 / r6(); }},
    {4, [](const B& a, const BoundedQuantities&) { return r6() * (a / 12); }, [](const B& x) { return x * 12 / r6(); }},
    {5, [](const B& a, const BoundedQuantities&) { return r2() * (a * a * a / 12); },
     [](const B& x) { return Cbrt(x * 12 / r2()); }},
    {6, [](const B& a, const BoundedQuantities&) { return a * a * r3(); }, [](const B& x) { return Sqrt(x / r3()); }},
};
// Cube example, given V = 8: a = ∛8 = 2, then d1 = 2√2, d2 = 2√3, ru = √3, ri = 1 and O = 24.
constexpr Row kHexa[] = {
    {1, [](const B& a, const BoundedQuantities&) { return r2() * a; }, [](const B& x) { return x / r2(); }},
    {2, [](const B& a, const BoundedQuantities&) { return r3() * a; }, [](const B& x) { return x / r3(); }},
    {3, [](const B& a, const BoundedQuantities&) { return r3() * (a / 2); }, [](const B& x) { return x * 2 / r3(); }},
    {4, [](const B& a, const BoundedQuantities&) { return a / 2; }, [](const B& x) { return x * 2; }},
    {5, [](const B& a, const BoundedQuantities&) { return a * a * a; }, [](const B& x) { return Cbrt(x); }},
    {6, [](const B& a, const BoundedQuantities&) { return a * a * 6; }, [](const B& x) { return Sqrt(x / 6); }},
};
// The surface row's inverse divides by √12, which equals the 2·√3 of its forward formula.
constexpr Row kOkta[] = {
    {1, [](const B& a, const BoundedQuantities&) { return r3() * (a / 2); }, [](const B& x) { return x * 2 / r3(); }},
    {2, [](const B& a, const BoundedQuantities&) { return r2() * a; }, [](const B& x) { return x / r2(); }},
    {3, [](const B& a, const BoundedQuantities&) { return r2() * (a / 2); }, [](const B& x) { return x * 2 / r2(); }},
    {4, [](const B& a, const BoundedQuantities&) { return r6() * (a / 6); }, [](const B& x) { return x * 6 / r6(); }},
    {5, [](const B& a, const BoundedQuantities&) { return r2() * (a * a * a / 3); },
     [](const B& x) { return Cbrt(x * 3 / r2()); }},
    {6, [](const B& a, const BoundedQuantities&) { return a * a * 2 * r3(); },
     [](const B& x) { return Sqrt(x / Sqrt(B(12))); }},
};
// sin 54° = sin(0,3·π), tan 18° = tan(π/10).
constexpr Row kDodeka[] = {
    {1, [](const B& a, const BoundedQuantities&) { return SinD(54) * (a * 2); },
     [](const B& x) { return x / (SinD(54) * 2); }},
    {2, [](const B& a, const BoundedQuantities&) { return a / (TanD(18) * 2); },
     [](const B& x) { return TanD(18) * (x * 2); }},
    {3, [](const B& a, const BoundedQuantities&) { return a * Quarter() * r3() * (r5() + 1); },
     [](const B& x) { return x * 4 / ((r5() + 1) * r3()); }},
    {4, [](const B& a, const BoundedQuantities&) { return Sqrt(r5() * B(Rational(22, 5)) + 10) * (a * Quarter()); },
     [](const B& x) { return x * 4 / Sqrt(r5() * B(Rational(22, 5)) + 10); }},
    {5, [](const B& a, const BoundedQuantities&) { return a * Quarter() * a * a * (r5() * 7 + 15); },
     [](const B& x) { return Cbrt(x * 4 / (r5() * 7 + 15)); }},
    {6, [](const B& a, const BoundedQuantities&) { return Sqrt(r5() * 90 + 225) * a * a; },
     [](const B& x) { return Sqrt(x / Sqrt(r5() * 90 + 225)); }},
};
// sqrt(sqrt5 + 10 + sqrt5), the factor of the icosahedron's circumradius.
B ikosaRoot() { return Sqrt(r5() + 10 + r5()); }
// Slot 3 comes before slot 2 because the h2 row adds q[3] to itself, so ru must be filled first
// unless ru itself was given. The h2 inverse, 2·x/ikosaRoot, is the ru inverse applied to x/2.
constexpr Row kIkosa[] = {
    {1, [](const B& a, const BoundedQuantities&) { return r3() * (a / 2); }, [](const B& x) { return x * 2 / r3(); }},
    {3, [](const B& a, const BoundedQuantities&) { return ikosaRoot() * (a / 4); },
     [](const B& x) { return x * 4 / ikosaRoot(); }},
    {2, [](const B&, const BoundedQuantities& q) { return q[3] + q[3]; }, [](const B& x) { return x * 2 / ikosaRoot(); }},
    {4, [](const B& a, const BoundedQuantities&) { return a / 12 * r3() * (r5() + 3); },
     [](const B& x) { return x * 12 / ((r5() + 3) * r3()); }},
    {5, [](const B& a, const BoundedQuantities&) { return a * a * a / 12 * (r5() * 5 + 15); },
     [](const B& x) { return Cbrt(x * 12 / (r5() * 5 + 15)); }},
    {6, [](const B& a, const BoundedQuantities&) { return a * a * 5 * r3(); },
     [](const B& x) { return Sqrt(x / (r3() * 5)); }},
};

// Maps the enumerator to its table; the final return runs only for a value outside the five
// enumerators.
std::span<const Row> rowsOf(Platonic solid) {
  switch (solid) {
    case Platonic::Tetra: return kTetra;
    case Platonic::Hexa: return kHexa;
    case Platonic::Okta: return kOkta;
    case Platonic::Dodeka: return kDodeka;
    case Platonic::Ikosa: return kIkosa;
  }
  return kTetra;
}

}  // namespace

TTextIndex PlatonicPage(Platonic solid) {
  // Indexed by the enumerator's value, so this list follows the enum order Tetra, Hexa, Okta,
  // Dodeka, Ikosa.
  constexpr TTextIndex pages[] = {ITetra, IHexa, IOkta, IDodeka, IIkosa};
  return pages[static_cast<int>(solid)];
}

std::array<QString, 7> PlatonicKeys(Platonic solid) {
  // The cube names its diagonals d1 and d2, the dodecahedron d and h, and the three others h1 and
  // h2.
  const QString second = solid == Platonic::Hexa ? "d1" : solid == Platonic::Dodeka ? "d" : "h1";
  const QString third = solid == Platonic::Hexa ? "d2" : solid == Platonic::Dodeka ? "h" : "h2";
  return {"a", second, third, "ru", "ri", "V", "O"};
}

BoundedQuantities ComputePlatonicBounded(Platonic solid, int given, const TypedNumber& value) {
  return ComputeBounded([&] {
    // Slots start value-initialized; the given one is set next and the rest by the table loop.
    BoundedQuantities q{};
    const B x = B::Of(value);
    q[static_cast<std::size_t>(given)] = x;
    const std::span<const Row> rows = rowsOf(solid);
    // When a itself is given, slot 0 already holds it; otherwise the row with the given index
    // turns the value into a.
    if (given != 0)
      for (const Row& r : rows)
        if (r.index == given) q[0] = r.aFrom(x);
    // The given slot is skipped, so the given quantity keeps its value as typed instead of a round
    // trip through a. The rest follow in table order, which the icosahedron's h2 row relies on.
    for (const Row& r : rows)
      if (r.index != given) q[static_cast<std::size_t>(r.index)] = r.fromA(q[0], q);
    return q;
  });
}

Quantities ComputePlatonic(Platonic solid, int given, Extended value) {
  // The float is wrapped as a given value and computed bounded, and each slot is rounded back to
  // its nearest float.
  const BoundedQuantities b = ComputePlatonicBounded(solid, given, GivenValue(value));
  Quantities q{};
  for (std::size_t k = 0; k < q.size(); ++k) q[k] = b[k].nearest();
  return q;
}

QStringList PlatonicMemoLines(Platonic solid, int given, const QString& typed, const Quantities& q,
                              const TextMeasurer& font) {
  BoundedQuantities b{};
  // Each float is taken at its exact value, so both overloads share one layout.
  for (std::size_t k = 0; k < q.size(); ++k) b[k] = ExactOf(q[k]);
  return PlatonicMemoLines(solid, given, typed, b, font);
}

QStringList PlatonicMemoLines(Platonic solid, int given, const QString& typed, const BoundedQuantities& q,
                              const TextMeasurer& font) {
  const TTextIndex page = PlatonicPage(solid);
  std::array<QString, 7> names;
  // Items 2 to 8 of the solid's page: k = 0, the edge, takes item 2, and k = 6, the surface, takes
  // item 8.
  for (int k = 0; k < 7; ++k) names[static_cast<std::size_t>(k)] = GetText(page, k + 2);
  const QString column = NameColumn(font, names);
  QStringList lines = MessageHeading(font, 26);
  // The given quantity shows the text as typed, not a formatted number; the six others follow with
  // 8 digits.
  lines << ResultLine(font, column, names[static_cast<std::size_t>(given)], typed) << QString();
  lines << MessageHeading(font, 27);
  for (int k = 0; k < 7; ++k)
    if (k != given) lines << ResultLine(font, column, names[static_cast<std::size_t>(k)], Real8(q[static_cast<std::size_t>(k)]));
  return lines;
}

WireFrame PlatonicWireFrame(Platonic solid) {
  // φ and ψ = 1/φ = φ − 1 place the dodecahedron's and icosahedron's vertices.
  const double phi = (std::sqrt(5.0) + 1) / 2, psi = 1 / phi;
  WireFrame w;
  auto edges = [&w](std::initializer_list<std::pair<int, int>> oneBased) {
    // Edge lists are written 1-based and stored 0-based as indexes into vertices.
    for (auto [i, j] : oneBased) w.edges.emplace_back(i - 1, j - 1);
  };
  switch (solid) {
    case Platonic::Tetra: {
      const double c = std::sqrt(3.0) / 2, t = std::sqrt(2.0 / 3);
      // Edge 2: the base points lie 2 apart, and the apex (0, c/3, t) is √(4/3 + 8/3) = 2 from (0,
      // −c, −t).
      w.vertices = {{-1, c, -t}, {1, c, -t}, {0, -c, -t}, {0, c / 3, t}};
      edges({{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}});
      break;
    }
    case Platonic::Hexa:
      w.vertices = {{1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}};
      edges({{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}});
      break;
    case Platonic::Okta: {
      const double s = std::sqrt(2.0);
      // A square of side 2 in z = 0 with apexes at ±√2, so each apex is √(1 + 1 + 2) = 2 from
      // every corner.
      w.vertices = {{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {0, 0, s}, {0, 0, -s}};
      edges({{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
      break;
    }
    case Platonic::Dodeka:
      // The cube's eight corners ±1 plus twelve points on the axis planes; edges are 2ψ = 2/φ
      // long, e.g. (ψ, 0, φ) to (−ψ, 0, φ).
      w.vertices = {{1, 1, 1},      {-1, 1, 1},     {-1, -1, 1},     {1, -1, 1},      {1, 1, -1},
                    {-1, 1, -1},    {-1, -1, -1},   {1, -1, -1},     {psi, 0, phi},   {-psi, 0, phi},
                    {psi, 0, -phi}, {-psi, 0, -phi}, {0, phi, -psi}, {0, phi, psi},   {0, -phi, -psi},
                    {0, -phi, psi}, {phi, -psi, 0}, {phi, psi, 0},   {-phi, -psi, 0}, {-phi, psi, 0}};
      // Thirty edges: each pair of axis-plane points is joined first, and each of its points then
      // to two cube corners.
      edges({{9, 10},  {1, 9},   {2, 10},  {3, 10},  {4, 9},   {11, 12}, {5, 11},  {6, 12},  {7, 12},  {8, 11},
             {13, 14}, {1, 14},  {2, 14},  {5, 13},  {6, 13},  {15, 16}, {4, 16},  {3, 16},  {8, 15},  {7, 15},
             {17, 18}, {1, 18},  {5, 18},  {4, 17},  {8, 17},  {19, 20}, {2, 20},  {6, 20},  {3, 19},  {7, 19}});
      break;
    case Platonic::Ikosa:
      // Twelve points of the form (0, ±φ, ±1) and its cyclic shifts; edge 2, e.g. (0, φ, 1) to (0,
      // φ, −1), with thirty edges below.
      w.vertices = {{0, phi, 1},  {0, phi, -1},  {0, -phi, 1}, {0, -phi, -1}, {1, 0, phi},  {1, 0, -phi},
                    {-1, 0, phi}, {-1, 0, -phi}, {phi, 1, 0},  {phi, -1, 0},  {-phi, 1, 0}, {-phi, -1, 0}};
      edges({{1, 2},  {1, 5},  {1, 7},  {1, 9},  {1, 11}, {2, 6},  {2, 8},  {2, 9},  {2, 11}, {3, 4},
             {3, 5},  {3, 7},  {3, 10}, {3, 12}, {4, 6},  {4, 8},  {4, 10}, {4, 12}, {5, 7},  {5, 9},
             {5, 10}, {7, 11}, {7, 12}, {6, 8},  {6, 9},  {6, 10}, {8, 11}, {8, 12}, {9, 10}, {11, 12}});
      break;
  }
  return w;
}

}  // namespace zw
