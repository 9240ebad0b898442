// What the space memos print of the numbers typed and of the exact results:
// a typed number repeats as typed (every digit, or its fraction), a
// direction, normal or equation keeps the sign rule of the normal form on
// the exact path, and a distance shows its square with every digit and its
// root with the digits the typed places need. The oracles are exact
// rationals computed here.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <random>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/FormatGeometry.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "tests/topics/PrintedGeometry.h"
#include "topics/space/Distances.h"
#include "topics/space/Ebene.h"
#include "topics/space/Gerade.h"
#include "topics/space/Kugel2.h"
#include "topics/space/LinePlane.h"
#include "topics/space/TwoLines.h"
#include "topics/space/TwoPlanes.h"
#include "topics/space/XEbKu.h"
#include "topics/space/XGerK.h"
#include "topics/space/XKugel.h"

namespace zw {
namespace {

using namespace printed;

using SpaceTypedTexts = PrintedTextsTest;

TVec3 Vec(const std::vector<TypedNumber>& t, std::size_t i) { return {t[i].x, t[i + 1].x, t[i + 2].x}; }

// Each window's given numbers, typed with more digits than a float holds
// or as fractions: the memo repeats them as typed.
TEST_F(SpaceTypedTexts, GivenNumbersRepeatAsTyped) {
  const char* far = "1000000000000,000001";
  const std::vector<MemoShows> cases = {
      {"line through two points",
       [&] {
         const auto t = TypedNumbers({far, "1/3", "0", "2", "-123456789012345,67890123", "0"});
         return GeradeMemoLines(LineThroughTwoPoints(Vec(t, 0), Vec(t, 3), t), font);
       },
       {"A(1000000000000,000001|1/3|0)", "B(2|-123456789012345,67890123|0)", " 1/3 ⎟"}},
      {"plane through three points",
       [&] {
         const auto t = TypedNumbers({far, "0", "0", "0", "1/7", "0", "0", "0", "1"});
         return EbeneMemoLines(PlaneThroughThreePoints(Vec(t, 0), Vec(t, 3), Vec(t, 6), t), font);
       },
       {"A(1000000000000,000001|0|0)", "B(0|1/7|0)", "⎛ 1000000000000,000001 "}},
      {"sphere through four points",
       [&] {
         const auto t = TypedNumbers({far, "0", "0", "-1", "0", "0", "0", "1", "0", "0", "0", "1"});
         return Kugel2MemoLines(SphereThroughFourPoints({Vec(t, 0), Vec(t, 3), Vec(t, 6), Vec(t, 9)}, t), font);
       },
       {"A(1000000000000,000001|0|0)"}},
      {"two lines",
       [&] {
         const auto t = TypedNumbers({far, "0", "0", far, "1", "0", "0", "0", "1", "0", "0", "1/3"});
         return TwoLinesMemoLines(ComputeTwoLines(Vec(t, 0), Vec(t, 3), Vec(t, 6), Vec(t, 9), t), font);
       },
       // p as typed, the direction as typed where its normal form is long,
       // (0, 0, 1/3) in its normal form.
       {"⎛ 1000000000000,000001 ⎞     ⎛ 1000000000000,000001 ⎞", "⎝ 1 ⎠"}},
      {"line and plane",
       [&] {
         const auto t = TypedNumbers({far, "1", "0", "1", "0", "0", "1/3", "0", "1", "0"});
         return LinePlaneMemoLines(ComputeLinePlane({t[0].x, t[1].x, t[2].x, t[3].x}, Vec(t, 4), Vec(t, 7), t), font);
       },
       {"E : 1000000000000,000001·x + y = 1", "⎝ 1/3 ⎠"}},
      {"two planes",
       [&] {
         const auto t = TypedNumbers({"1", "1", "0", far, "0", "0", "1", "1/3"});
         return TwoPlanesMemoLines(
             ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t), font);
       },
       {"E1 : x + y = 1000000000000,000001", "E2 : z = 1/3"}},
      {"line and sphere",
       [&] {
         LineAndSphere in;
         in.typed = TypedNumbers({far, "0", "0", "1/3", far, "0", "0", "0", "0", "5"});
         in.m = Vec(in.typed, 0), in.r = in.typed[3].x, in.p = Vec(in.typed, 4), in.u = Vec(in.typed, 7);
         return XGerKMemoLines(in, IntersectLineSphere(in), font);
       },
       {"M(1000000000000,000001|0|0) ,  r = 1/3", "⎝ 1 ⎠"}},
      {"plane and sphere",
       [&] {
         PlaneAndSphere in;
         in.typed = TypedNumbers({"1", "0", "0", far, "1000000000000", "0", "0", "1000000000,000001"});
         in.e = {in.typed[0].x, in.typed[1].x, in.typed[2].x, in.typed[3].x};
         in.m = Vec(in.typed, 4), in.r = in.typed[7].x;
         return XEbKuMemoLines(in, IntersectPlaneSphere(in), font);
       },
       // r² from the typed r exactly.
       {"E : x = 1000000000000,000001", "1000000000000002000,000000000001"}},
      {"two spheres",
       [&] {
         TwoSpheres k;
         k.typed = TypedNumbers({"0", "0", "0", far, "0", "0", "1/3", far});
         k.m1 = Vec(k.typed, 0), k.m2 = Vec(k.typed, 3), k.r1 = k.typed[6].x, k.r2 = k.typed[7].x;
         try {
           return XKugelMemoLines(IntersectSpheres(k), font);
         } catch (const CalcFailure&) {
           return QStringList{};
         }
       },
       // The larger sphere first, its numbers with it.
       {"M₁(1000000000000,000001|0|0) ,  r₁ = 1000000000000,000001", "M₂(0|0|0) ,  r₂ = 1/3"}},
      {"point and line",
       [&] {
         const auto t = TypedNumbers({"0", "0", "0", far, "0", "0", "0", "1/3", "0"});
         return PointLineMemoLines({"a", "b", "c"}, Vec(t, 0), Vec(t, 3), Vec(t, 6), font, t);
       },
       {"⎛ 1000000000000,000001 ⎞", "⎜ 1/3 ⎟"}},
      {"point and plane",
       [&] {
         const auto t = TypedNumbers({"0", "0", "0", "1/3", "1", "0", far});
         return PointPlaneMemoLines({"a", "b", "c"}, Vec(t, 0), {t[3].x, t[4].x, t[5].x, t[6].x}, font, t);
       },
       {"E : 1/3·x + y = 1000000000000,000001"}},
  };
  for (const MemoShows& c : cases) EXPECT_EQ(MissingFrom(c.memo(), c.shown), "") << c.window;
}

// The float normal form, as NormalizeCoefs3 makes it: the oracle of the
// exact path's directions and normals.
TVec3 FloatNormalForm(TVec3 v) {
  NormalizeCoefs3(v.x, v.y, v.z);
  return v;
}

// Directions, normals and equations on the exact path arrange their signs
// as the float path does: a single number left is positive (the line
// through A(1|2|3) and B(1|2|7) has the direction (0, 0, 1), its projection
// reads y = 0, not −y = 0), two or more negative ones are turned.
TEST_F(SpaceTypedTexts, DirectionsAndEquationsKeepTheSignRule) {
  const struct {
    std::array<const char*, 6> ab;
    const char* projection;  // a projection the memo must show
  } lines[] = {
      {{"1", "2", "3", "1", "2", "7"}, "y = 2"},
      {{"1", "0", "0", "0", "0", "0"}, "y = 0"},
      {{"0", "5", "0", "0", "0", "0"}, "x = 0"},
      {{"2", "3", "1", "1", "1", "4"}, nullptr},
      {{"0", "0", "0", "1", "2", "-3"}, nullptr},
  };
  for (const auto& l : lines) {
    const auto t = TypedNumbers({l.ab[0], l.ab[1], l.ab[2], l.ab[3], l.ab[4], l.ab[5]});
    const LineThroughPoints g = LineThroughTwoPoints(Vec(t, 0), Vec(t, 3), t);
    const TVec3 d = Vec(t, 0), b = Vec(t, 3);
    const TVec3 expected = FloatNormalForm({d.x - b.x, d.y - b.y, d.z - b.z});
    EXPECT_EQ(g.u.x, expected.x) << l.ab[0];
    EXPECT_EQ(g.u.y, expected.y) << l.ab[0];
    EXPECT_EQ(g.u.z, expected.z) << l.ab[0];
    const QString memo = Joined(GeradeMemoLines(g, font));
    if (l.projection) {
      EXPECT_TRUE(memo.contains(QString::fromUtf8(l.projection))) << memo.toStdString();
    }
    for (const char* wrong : {"-x = 0", "-y = 0", "-z = 0"}) EXPECT_FALSE(memo.contains(QLatin1String(wrong))) << memo.toStdString();
  }
  // The plane through three points: its directions and normal.
  {
    const auto t = TypedNumbers({"0", "0", "0", "-1", "0", "0", "0", "-1", "0"});
    const PlaneThroughPoints e = PlaneThroughThreePoints(Vec(t, 0), Vec(t, 3), Vec(t, 6), t);
    for (const auto& [shown, along] : {std::pair{e.r, TVec3{-1, 0, 0}}, std::pair{e.s, TVec3{0, -1, 0}}}) {
      const TVec3 expected = FloatNormalForm(along);
      EXPECT_TRUE(shown.x == expected.x && shown.y == expected.y && shown.z == expected.z);
    }
    EXPECT_TRUE(e.n.x == 0 && e.n.y == 0 && e.n.z == 1 && e.n.t == 0);
    EXPECT_TRUE(EbeneMemoLines(e, font).contains("z = 0"));
  }
  // Two planes: the direction of their line, and parallel planes whose
  // normals a single negative number turns round (z = 0 and −z = 5 were
  // refused as opposite normals).
  {
    const auto t = TypedNumbers({"1", "0", "0", "0", "0", "-1", "0", "0"});
    const TwoPlanesResult r =
        ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
    const TVec3 expected = FloatNormalForm({0, 0, -1});  // (1, 0, 0) × (0, −1, 0)
    EXPECT_TRUE(r.direction.x == expected.x && r.direction.y == expected.y && r.direction.z == expected.z);
    EXPECT_EQ(r.directionLines[2], u"\u239D 1 \u23A0");
  }
  {
    const auto t = TypedNumbers({"0", "0", "1", "0", "0", "0", "-1", "5"});
    const TwoPlanesResult r =
        ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t);
    ASSERT_TRUE(r.parallel);
    const QStringList memo = TwoPlanesMemoLines(r, font);
    EXPECT_TRUE(memo.contains("E2 : z = -5")) << Joined(memo).toStdString();
    EXPECT_TRUE(memo.contains("  d(E1,E2) = 5")) << Joined(memo).toStdString();
  }
}

// A decimal typed to 0 to 3 places, about `offset`, within ±10^spread.
struct Decimals {
  std::mt19937_64 rng{2024};
  Rational next(const Rational& offset, int spread = 3) {
    const int places = int(rng() % 4);
    const int range = 2 * int(Pow10(spread + places).convert_to<double>()) + 1;
    const Rational digits = Rational(int(rng() % unsigned(range)) - range / 2);
    return offset + digits / Pow10(places);
  }
};

// The place the number was typed to (0 for 0).
Rational PlaceOf(const Rational& q) { return q == 0 ? Rational(0) : NumberOf(DecimalText(q)).unit; }
Rational Finest(std::initializer_list<Rational> values) {
  Rational place = 0;
  for (const Rational& v : values) {
    const Rational p = PlaceOf(v);
    if (p > 0 && (place == 0 || p < place)) place = p;
  }
  return place;
}

// Distances far from the origin, typed to 0 to 3 places at offsets 1 …
// 10^12 (a field takes up to 10^15): the square shows every digit, and the root is rounded once at a
// place that reaches what was typed (eight digits at least, eighteen at
// most). d(A,B) for A(0|0|0), B(1000000000001|1|0) reads
// √1000000000002000000000002 = 1000000000001, no longer √1E24 = 1E12.
TEST_F(SpaceTypedTexts, DistancesShowTheirExactSquareAndTheDigitsTheTypedPlacesNeed) {
  {
    const auto t = TypedNumbers({"0", "0", "0", "1000000000001", "1", "0"});
    EXPECT_EQ(PointPointMemoLines({}, {}, Vec(t, 0), Vec(t, 3), font, t).back(),
              QString::fromUtf8("  d(A,B) = √1000000000002000000000002 = 1000000000001"));
  }
  Decimals dec;
  for (int k = 0; k <= 12; ++k) {
    const Rational offset = Pow10(k);
    for (int n = 0; n < 4; ++n) {
      Rational a[3], b[3], v[3];
      for (int i = 0; i < 3; ++i) {
        a[i] = dec.next(i == 0 ? offset : Rational(0));
        b[i] = dec.next(n % 2 ? offset : Rational(0));
        v[i] = dec.next(0, 0);
      }
      if (v[0] == 0 && v[1] == 0 && v[2] == 0) v[2] = 1;
      std::vector<TypedNumber> t;
      for (const Rational* p : {&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], &v[0], &v[1], &v[2]})
        t.push_back(Typed(DecimalText(*p)));
      const std::string where = "offset 1e" + std::to_string(k) + " A(" + DecimalText(a[0]).toStdString() + "|" +
                                DecimalText(a[1]).toStdString() + "|" + DecimalText(a[2]).toStdString() + ")";
      const Rational typedPlace = Finest({a[0], a[1], a[2], b[0], b[1], b[2]});
      // Two points: √q = d.
      Rational q = 0;
      for (int i = 0; i < 3; ++i) q += (a[i] - b[i]) * (a[i] - b[i]);
      const QString pp = TextAfter(PointPointMemoLines({}, {}, Vec(t, 0), Vec(t, 3), font,
                                                   {t.begin(), t.begin() + 6}),
                               QStringLiteral("d(A,B) = "));
      ASSERT_TRUE(pp.startsWith(QChar(0x221A))) << where;
      const qsizetype is = pp.indexOf(QStringLiteral(" = "));
      EXPECT_EQ(NumberOf(pp.mid(1, is - 1)).value, q) << where << " " << pp.toStdString();
      EXPECT_EQ(RootOff(pp.mid(is + 3), q, typedPlace), "") << where;
      // A point and the line through B along v: |(A − B) × v|² / |v|².
      const Rational d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
      const Rational c[3] = {d[1] * v[2] - d[2] * v[1], d[2] * v[0] - d[0] * v[2], d[0] * v[1] - d[1] * v[0]};
      const Rational line = (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      const QString pg = TextAfter(PointLineMemoLines({}, Vec(t, 0), Vec(t, 3), Vec(t, 6), font, t),
                               QStringLiteral("d(P,g) = "));
      EXPECT_EQ(RootOff(pg, line, typedPlace), "") << where << " " << pg.toStdString();
      // A point and the plane v·X = v·B + 1/1000: (v·A − t) / √(v·v).
      const Rational plane = v[0] * b[0] + v[1] * b[1] + v[2] * b[2] + Rational(1, 1000);
      const Rational num = v[0] * a[0] + v[1] * a[1] + v[2] * a[2] - plane, nn = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
      std::vector<TypedNumber> pe(t.begin(), t.begin() + 3);
      for (const Rational* p : std::initializer_list<const Rational*>{&v[0], &v[1], &v[2], &plane})
        pe.push_back(Typed(DecimalText(*p)));
      const QString dpe = TextAfter(PointPlaneMemoLines({}, Vec(pe, 0), {pe[3].x, pe[4].x, pe[5].x, pe[6].x}, font, pe),
                                QStringLiteral("d(P,E) = "));
      const QStringList parts = dpe.split(QStringLiteral(" = "));
      ASSERT_EQ(parts.size(), 2) << where << " " << dpe.toStdString();
      const QStringList fraction = parts[0].split(QString::fromUtf8(" / √"));
      ASSERT_EQ(fraction.size(), 2) << where;
      EXPECT_EQ(NumberOf(fraction[0]).value, num) << where;
      EXPECT_EQ(NumberOf(fraction[1]).value, nn) << where;
      // Its place reaches A's and the constant's over |v| (where the plane
      // lies).
      Rational place = Finest({a[0], a[1], a[2]});
      if (plane != 0) {
        const Rational along = PlaceAlong(PlaceOf(plane), nn);
        if (place == 0 || along < place) place = along;
      }
      EXPECT_EQ(RootOff(parts[1], num * num / nn, place, num < 0), "") << where << " " << dpe.toStdString();
    }
  }
}

// The other lengths of the space windows far from the origin: the
// distances of two lines from the origin (root forms), of a line through
// two points, of a plane through three and of the line of two planes.
TEST_F(SpaceTypedTexts, DistancesFromTheOriginFarAway) {
  const char* far = "1000000000001";
  {
    // g through (10^12 + 1, 0, 0) along (0, 1, 0): d(O,g) = 10^12 + 1.
    const auto t = TypedNumbers({far, "0", "0", "0", "1", "0", "0", "0", "1,5", "1", "1", "0"});
    const QStringList memo = TwoLinesMemoLines(ComputeTwoLines(Vec(t, 0), Vec(t, 3), Vec(t, 6), Vec(t, 9), t), font);
    EXPECT_TRUE(memo.contains("  d(O,g) = 1000000000001")) << Joined(memo).toStdString();
    // h through (0, 0, 1,5) along (1, 1, 0): 1,5, whole squares 2,25.
    EXPECT_TRUE(memo.contains(QString::fromUtf8("  d(O,h) = √2,25 = 1,5"))) << Joined(memo).toStdString();
  }
  {
    // The line through (10^12 + 1, 0, 0) and (10^12 + 1, 1, 1).
    const auto t = TypedNumbers({far, "0", "0", far, "1", "1"});
    const QStringList memo = GeradeMemoLines(LineThroughTwoPoints(Vec(t, 0), Vec(t, 3), t), font);
    EXPECT_TRUE(memo.contains("  d = 1000000000001")) << Joined(memo).toStdString();
  }
  {
    const auto t = TypedNumbers({far, "0", "0", far, "1", "0", far, "0", "1"});
    const QStringList memo = EbeneMemoLines(PlaneThroughThreePoints(Vec(t, 0), Vec(t, 3), Vec(t, 6), t), font);
    EXPECT_TRUE(memo.contains("d = 1000000000001")) << Joined(memo).toStdString();
  }
  {
    // x = 10^12 + 1 and y = 0: their line along z, 10^12 + 1 from O.
    const auto t = TypedNumbers({"1", "0", "0", far, "0", "1", "0", "0"});
    const QStringList memo = TwoPlanesMemoLines(
        ComputeTwoPlanes({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x, t[7].x}, 0, t), font);
    EXPECT_TRUE(memo.contains("  d = 1000000000001")) << Joined(memo).toStdString();
  }
}

}  // namespace
}  // namespace zw
