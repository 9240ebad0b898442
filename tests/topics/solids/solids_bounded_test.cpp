// The solids print only digits their bounds prove: the Platonic solids and
// the sphere from one typed quantity, each printed quantity the true value
// rounded at its last shown digit (an exact one exactly: the cube of volume
// 8 has the edge 2). The oracle: the solids' measures from the edge in
// 300-digit floats, written here.
#include <gtest/gtest.h>

#include "tests/topics/PrintedOracle.h"
#include "topics/solids/Platonic.h"
#include "topics/solids/Sphere.h"

namespace zw {
namespace {

using namespace printed;

class SolidsBoundedTest : public PrintedTextsTest {};

TEST_F(SolidsBoundedTest, PlatonicSolidsFromATypedQuantity) {
  const Huge s2 = sqrt(Huge(2)), s3 = sqrt(Huge(3)), s5 = sqrt(Huge(5)), s6 = sqrt(Huge(6));
  struct Case {
    const char* what;
    Platonic solid;
    int given;  // a, ·, ·, ru, ri, V, O
    const char* text;
    // The edge from the given value, and ru, ri, V, O from the edge.
    Huge (*edge)(const Huge& x);
    Huge ru, ri, v, o;  // per unit edge
  };
  const Case cases[] = {
      {"cube of volume 8", Platonic::Hexa, 5, "8", [](const Huge& x) { return cbrt(x); }, s3 / 2, Huge(0.5), 1, 6},
      {"cube of volume 2", Platonic::Hexa, 5, "2", [](const Huge& x) { return cbrt(x); }, s3 / 2, Huge(0.5), 1, 6},
      {"tetrahedron of ru 0,001", Platonic::Tetra, 3, "0,001", [](const Huge& x) { return x * 4 / sqrt(Huge(6)); },
       s6 / 4, s6 / 12, s2 / 12, s3},
      {"dodecahedron of volume 1000", Platonic::Dodeka, 5, "1000",
       [](const Huge& x) { return cbrt(x * 4 / (15 + 7 * sqrt(Huge(5)))); }, s3 * (1 + s5) / 4,
       sqrt((25 + 11 * s5) / 10) / 2, (15 + 7 * s5) / 4, 3 * sqrt(25 + 10 * s5)},
      {"icosahedron of edge 123456,789", Platonic::Ikosa, 0, "123456,789", [](const Huge& x) { return x; },
       sqrt(10 + 2 * s5) / 4, s3 * (3 + s5) / 12, 5 * (3 + s5) / 12, 5 * s3},
  };
  Worst worst;
  for (const Case& c : cases) {
    const TypedNumber typed = Typed(QString::fromUtf8(c.text));
    const BoundedQuantities q = ComputePlatonicBounded(c.solid, c.given, typed);
    const Huge a = c.edge(H(*typed.exact));
    const Huge truth[7] = {a, -1, -1, a * c.ru, a * c.ri, a * a * a * c.v, a * a * c.o};
    for (int k : {0, 3, 4, 5, 6})
      if (k != c.given) ExpectTrue(Real8(q[std::size_t(k)]), truth[k], 8, worst, std::string(c.what) + " #" + std::to_string(k));
  }
  // Exact where the edge is rational: the cube of volume 8.
  EXPECT_EQ(Real8(ComputePlatonicBounded(Platonic::Hexa, 5, Typed(QStringLiteral("8")))[0]), QStringLiteral("2"));
  worst.print("Platonic solids: printed quantities off the true ones, in units of their last digit");
}

TEST_F(SolidsBoundedTest, SphereFromATypedQuantityAndItsCircleOfLatitude) {
  const Huge pi = Pi300();
  Worst worst;
  for (const char* text : {"1", "0,000001", "4188,790204786391"}) {
    const TypedNumber v = Typed(QString::fromUtf8(text));
    const BoundedSphere q = ComputeSphereBounded(4, v);
    const Huge r = cbrt(3 * H(*v.exact) / (4 * pi));
    const Huge truth[4] = {r, 2 * r, 2 * pi * r, 4 * pi * r * r};
    for (int k = 0; k < 4; ++k) ExpectTrue(Real8(q[std::size_t(k)]), truth[k], 8, worst, std::string(text) + " #" + std::to_string(k));
  }
  // The circle of latitude 60° has half the radius, exactly where r is.
  const QStringList memo =
      SphereMemoLines(0, ComputeSphereBounded(0, Typed(QStringLiteral("3"))), Typed(QStringLiteral("60")), font);
  EXPECT_TRUE(Joined(memo).contains(QStringLiteral(" = 1.5\n")) || Joined(memo).contains(QStringLiteral(" = 1,5\n")))
      << Joined(memo).toStdString();
  worst.print("sphere: printed quantities off the true ones, in units of their last digit");
}

}  // namespace
}  // namespace zw
