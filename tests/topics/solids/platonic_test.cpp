// The Platonic solids: the formula tables both ways, the memo, the rule of
// one given quantity, and the wire frames.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/TextMeasurer.h"
#include "kernel/Format.h"
#include "tests/topics/solids/SolidsTestKit.h"
#include "topics/frame/InputCheck.h"
#include "topics/solids/Platonic.h"

namespace zw {
namespace {

// Checks the Platonic-solid code in four parts: ComputePlatonic against a printed table and in
// reverse from each quantity, PlatonicMemoLines for the text memo, JudgeCount for the rule of one
// given field, and PlatonicWireFrame for edge counts and lengths. ComputePlatonic takes a solid,
// the index of the given quantity and its value, and returns all seven quantities in the index
// order used throughout. Fmt prints a value with FormatReal at 8 digits, so table entries compare
// as strings.
QString Fmt(Extended x) { return QString::fromStdU16String(FormatReal(8, x)); }

// One solid with its seven quantities at edge a = 1. The order is a, h1, h2, ru, ri, V, O, the
// same order the memo lists them in.
struct Table {
  Platonic solid;
  const char* values[7];  // a = 1 and the six others, as printed
};

const Table kTables[] = {
    {Platonic::Tetra, {"1", "0.8660254", "0.81649658", "0.61237244", "0.20412415", "0.11785113", "1.7320508"}},
    {Platonic::Hexa, {"1", "1.4142136", "1.7320508", "0.8660254", "0.5", "1", "6"}},
    {Platonic::Okta, {"1", "0.8660254", "1.4142136", "0.70710678", "0.40824829", "0.47140452", "3.4641016"}},
    {Platonic::Dodeka, {"1", "1.618034", "1.5388418", "1.4012585", "1.1135164", "7.663119", "20.645729"}},
    {Platonic::Ikosa, {"1", "0.8660254", "1.902113", "0.95105652", "0.75576131", "2.181695", "8.660254"}},
};

using PlatonicCompute = SolidsCompute;

// Edge 1 must reproduce the table exactly once printed. Each other quantity, given alone, must
// then return every value to a relative 1e-15.
TEST_F(PlatonicCompute, EveryQuantityAloneGivesBackTheEdgeAndTheOthers) {
  for (const Table& t : kTables) {
    const Quantities fromEdge = ComputePlatonic(t.solid, 0, 1);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Fmt(fromEdge[k]), t.values[k]) << int(t.solid) << " k=" << k;
    for (int given = 1; given < 7; ++given) {
      // For example, for Hexa with given = 5, V = 1 must lead back to a = 1, h1 = 1.4142136, and
      // so on.
      const Quantities q = ComputePlatonic(t.solid, given, fromEdge[given]);
      for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(double(q[k]), double(fromEdge[k]), 1e-15 * double(fromEdge[k]))
            << int(t.solid) << " given " << given << " k=" << k;
    }
  }
  // The cube of volume 8.
  const Quantities cube = ComputePlatonic(Platonic::Hexa, 5, 8);
  // A volume of 8 gives edge 2, so every length doubles the table's values: ru = 2 · 0.8660254.
  // The surface is 6 · 2² = 24.
  const char* want[7] = {"2", "2.8284271", "3.4641016", "1.7320508", "1", "8", "24"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Fmt(cube[k]), want[k]) << k;
}

TEST_F(PlatonicCompute, MemoShowsTheTextAsTypedAndTheNamesInOneColumn) {
  // Each name is right-aligned so its "=" falls in one column. The given value appears as the
  // typed text "2*3", not as 6. With edge 6, h1 = 6 · 0.8660254 = 5.1961524.
  const FixedWidthMeasurer font(10);
  const Quantities q = ComputePlatonic(Platonic::Tetra, 0, 6);
  const QStringList lines = PlatonicMemoLines(Platonic::Tetra, 0, "2*3", q, font);
  // The widest name, "Umkugelradius ru", is 16 characters: every name ends at 19.
  const QStringList want{
      "Gegeben:",
      QString(8, QChar(0xAF)),
      "            Kante a = 2*3",
      "",
      "Ergebnisse:",
      QString(11, QChar(0xAF)),
      "     Flächenhöhe h1 = 5.1961524",
      "        Raumhöhe h2 = 4.8989795",
      "   Umkugelradius ru = 3.6742346",
      "   Inkugelradius ri = 1.2247449",
      "          Volumen V = 25.455844",
      "       Oberfläche O = 62.353829",
  };
  EXPECT_EQ(lines, want);
}

TEST_F(PlatonicCompute, ExactlyOneQuantityMustBeGiven) {
  // What each read left (values), which reads failed (bad) and which of
  // those were no number at all (too large, "2x", "abc").
  struct Case {
    const char* what;
    std::vector<Extended> values;
    std::vector<int> bad, notNumbers;
    int message, focus, given;
  } cases[] = {
      {"one", {0, 0, 3, 0, 0, 0, 0}, {}, {}, 0, -1, 2},
      {"none", {0, 0, 0, 0, 0, 0, 0}, {}, {}, 3, -1, -1},
      {"a negative number alone is none", {0, -2, 0, 0, 0, 0, 0}, {1}, {}, 3, -1, -1},
      {"two", {1, 0, 0, 0, 0, 0, 1}, {}, {}, 4, -1, 6},
      {"one and a failed read", {0, -2, 0, 3, 0, 0, 0}, {1}, {}, 22, 1, 3},
      {"one and two failed reads: the first keeps the focus", {0, 0, 0, 3, 0, -1, -1}, {5, 6}, {}, 22, 5, 3},
      {"too large is refused before counting", {0, 0, 0, 2e15L, 0, 0, 5}, {3}, {3}, 22, 3, -1},
      {"no number alone is refused, not too few", {0, 0, 0, 0, 0, 0, 0}, {4}, {4}, 22, 4, -1},
      {"no number beside two is refused, not too many", {1, 0, 0, 0, 0, 1, 0}, {2, 6}, {2, 6}, 22, 2, -1},
      // Refused for a text that is no number, the box goes to the first
      // failed field in reading order.
      {"a negative number before no number", {0, -1, 0, 0, 0, 0, 0}, {1, 4}, {4}, 22, 1, -1},
  };
  for (const Case& c : cases) {
    // The verdict gives the message (0 accepted, 3 none, 4 too many, 22 a failed read), the field
    // that gets focus (or -1), and the given index in last. For example, a failed field 1 beside a
    // valid field 3 yields 22, focus 1 and last 3.
    const CountVerdict v = JudgeCount(FieldReading{c.values, c.bad, c.notNumbers}, 7, 1);
    EXPECT_EQ(v.message, c.message) << c.what;
    EXPECT_EQ(v.focus, c.focus) << c.what;
    EXPECT_EQ(v.last, c.given) << c.what;
  }
}

TEST_F(PlatonicCompute, WireFramesHaveTheirEdgesAllOfOneLength) {
  // psi ≈ 0.618, so the dodecahedron's edges are about 1.236 long while the other four solids have
  // edge 2.
  const double psi = 2 / (std::sqrt(5.0) + 1);
  struct Case { Platonic solid; std::size_t vertices, edges; double length; } cases[] = {
      {Platonic::Tetra, 4, 6, 2},   {Platonic::Hexa, 8, 12, 2},  {Platonic::Okta, 6, 12, 2},
      {Platonic::Dodeka, 20, 30, 2 * psi}, {Platonic::Ikosa, 12, 30, 2},
  };
  for (const Case& c : cases) {
    const WireFrame w = PlatonicWireFrame(c.solid);
    EXPECT_EQ(w.vertices.size(), c.vertices);
    ASSERT_EQ(w.edges.size(), c.edges);
    // Storing each edge as an ordered (min, max) pair means a repeated edge, in either direction,
    // lowers the count checked below.
    std::set<std::pair<int, int>> distinct;
    for (auto [i, j] : w.edges) {
      const auto& a = w.vertices[i];
      const auto& b = w.vertices[j];
      EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), c.length, 1e-12) << int(c.solid);
      distinct.insert({std::min(i, j), std::max(i, j)});
    }
    EXPECT_EQ(distinct.size(), c.edges) << int(c.solid);
  }
}

}  // namespace
}  // namespace zw
