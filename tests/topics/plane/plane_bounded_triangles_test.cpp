// Triangles typed as terms print the digits their parts' bounds prove, also
// where the triangle is long and slender (two sides of 10^12 and a short
// one), tiny, or barely a triangle: every measure is taken from the sides
// and angles, not from corners placed far out, whose coordinates' differences
// would lose the short side's digits. The same for three corners typed as
// terms far from the origin, for right triangles, and for the images of a
// mapped polygon, which print from a bound or say "Keine Ziffer mehr sicher".
// The oracle: the triangle placed and measured in Boost floats of 300
// digits, written here.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>

#include "kernel/CalcFailure.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/plane/TriangleParts.h"
#include "topics/plane/Abb.h"
#include "topics/plane/Drei1.h"
#include "topics/plane/Drei2.h"
#include "topics/plane/Drei3.h"

namespace zw {
namespace {

using namespace printed;

class PlaneBoundedTrianglesTest : public PrintedTextsTest {};

// A number as typed and its true value.
struct TruthPoint {
  Huge x, y;
};
TruthPoint operator-(const TruthPoint& p, const TruthPoint& q) { return {p.x - q.x, p.y - q.y}; }
Huge CrossOfTruth(const TruthPoint& u, const TruthPoint& v) { return u.x * v.y - u.y * v.x; }
Huge DotOfTruth(const TruthPoint& u, const TruthPoint& v) { return u.x * v.x + u.y * v.y; }

// A triangle's measures from its corners, at 300 digits: side i and angle
// i opposite and at corner i.
struct TriangleTruth {
  TruthPoint corner[3];
  Huge sides[3], angles[3], heights[3], medians[3], bisectors[3];
  Huge area, perimeter, circumradius, inradius;
  TruthPoint circumcentre, incentre;
};

TriangleTruth TruthOfCorners(const TruthPoint& A, const TruthPoint& B, const TruthPoint& C) {
  TriangleTruth t;
  t.corner[0] = A, t.corner[1] = B, t.corner[2] = C;
  const Huge twice = abs(CrossOfTruth(B - A, C - A));
  t.area = twice / 2;
  t.perimeter = 0;
  for (int i = 0; i < 3; ++i) {
    const TruthPoint &p = t.corner[i], &q = t.corner[(i + 1) % 3], &r = t.corner[(i + 2) % 3];
    t.sides[i] = sqrt(DotOfTruth(r - q, r - q));
    t.perimeter += t.sides[i];
    t.angles[i] = Degrees(twice, DotOfTruth(q - p, r - p));
    const TruthPoint mid{(q.x + r.x) / 2, (q.y + r.y) / 2};
    t.medians[i] = sqrt(DotOfTruth(mid - p, mid - p));
  }
  for (int i = 0; i < 3; ++i) {
    const Huge &y = t.sides[(i + 1) % 3], &z = t.sides[(i + 2) % 3];
    t.heights[i] = twice / t.sides[i];
    t.bisectors[i] = 2 * y * z * cos(t.angles[i] * Pi300() / 360) / (y + z);
  }
  t.circumradius = t.sides[0] * t.sides[1] * t.sides[2] / (2 * twice);
  t.inradius = twice / t.perimeter;
  const TruthPoint u = B - A, v = C - A;
  const Huge D = 2 * CrossOfTruth(u, v);
  t.circumcentre = {A.x + (v.y * DotOfTruth(u, u) - u.y * DotOfTruth(v, v)) / D,
                    A.y + (u.x * DotOfTruth(v, v) - v.x * DotOfTruth(u, u)) / D};
  t.incentre = {(t.sides[0] * A.x + t.sides[1] * B.x + t.sides[2] * C.x) / t.perimeter,
                (t.sides[0] * A.y + t.sides[1] * B.y + t.sides[2] * C.y) / t.perimeter};
  return t;
}

// The bounded measures printed with eight digits (the area with six) against
// the truth, with at least `least` digits each.
void ExpectTriangleTrue(const BoundedTriangle& b, const TriangleTruth& t, int least, Worst& worst,
                        const std::string& where) {
  const auto shown = [](int digits, const BoundedReal& x) { return QString::fromStdU16String(FormatReal(digits, x)); };
  for (int i = 0; i < 3; ++i) {
    const std::string at = where + " #" + std::to_string(i);
    ExpectTrue(shown(8, b.sides[i]), t.sides[i], least, worst, at + " side");
    ExpectTrue(shown(8, b.angles[i]), t.angles[i], least, worst, at + " angle");
    ExpectTrue(shown(8, b.heights[i]), t.heights[i], least, worst, at + " height");
    ExpectTrue(shown(8, b.medians[i]), t.medians[i], least, worst, at + " median");
    ExpectTrue(shown(8, b.bisectors[i]), t.bisectors[i], least, worst, at + " bisector");
  }
  ExpectTrue(shown(6, b.area), t.area, std::min(least, 6), worst, where + " area");
  ExpectTrue(shown(8, b.perimeter), t.perimeter, least, worst, where + " perimeter");
  ExpectTrue(shown(8, b.circumradius), t.circumradius, least, worst, where + " circumradius");
  ExpectTrue(shown(8, b.inradius), t.inradius, least, worst, where + " inradius");
}

// The memo's circumcentre and incentre (and the placed corners B and C where
// the triangle was placed) against the truth, at the figure's scale.
void ExpectMemoPointsTrue(const QStringList& memo, const TriangleTruth& t, bool placed, Worst& worst,
                          const std::string& where) {
  const QString all = memo.join(QLatin1Char('\n'));
  EXPECT_FALSE(all.contains(GetMessageText(msg::NoCertainDigit))) << where << "\n" << all.toStdString();
  const auto lineWith = [&](const QString& name) {
    for (const QString& line : memo)
      if (line.contains(name + QLatin1Char('('))) return line;
    return QString();
  };
  const auto expect = [&](const char* name, const TruthPoint& p) {
    const Huge truth[2] = {p.x, p.y};
    ExpectPoint(lineWith(QString::fromLatin1(name)), QString::fromLatin1(name), truth, worst, where + " " + name);
  };
  expect("M", t.circumcentre);
  expect("O", t.incentre);
  if (placed) {
    expect("B", t.corner[1]);
    expect("C", t.corner[2]);
  }
}

// Triangles from three parts typed as terms (a b c α β γ; "" not given):
// the missing sides completed by the laws of cosines and sines at 300
// digits, the triangle placed as the window places it (A at (1|1), B on
// y = 1, C above) and measured from its corners.
TEST_F(PlaneBoundedTrianglesTest, TrianglesFromPartsOfTermsPrintTheirProvenDigits) {
  struct PartsCase {
    std::array<TypedPart, TqCount> parts;
    int least;  // digits every measure shows at least
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), E12 = Huge(1000000000000LL), pi = Pi300(), none = -1;
  const Huge tiny = Huge("1E-300");
  const std::vector<PartsCase> cases = {
      // Long and slender: two sides of 10^12 that differ by π, and a short one.
      {{{{"1E12*sqrt(2)", E12 * r2}, {"1E12*sqrt(2)+pi", E12 * r2 + pi}, {"5", 5}, {"", none}, {"", none},
         {"", none}}},
       5},
      // The same two sides with a tiny angle between them.
      // (The short side opposite the angle hangs on the difference of the
      // long ones: their enclosures leave four digits.)
      {{{{"1E12*sqrt(2)", E12 * r2}, {"1E12*sqrt(2)+pi", E12 * r2 + pi}, {"", none}, {"", none}, {"", none},
         {"sqrt(3)*1E-11", r3 / Huge("1E11")}}},
       4},
      // Ordinary terms: two sides and the angle between, a side and two angles.
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"", none}, {"", none}, {"", none}, {"pi*10", pi * 10}}}, 8},
      {{{{"", none}, {"", none}, {"pi", pi}, {"sqrt(2)*30", r2 * 30}, {"45+1/3", 45 + Huge(1) / 3}, {"", none}}},
       8},
      // Tiny sides.
      {{{{"sqrt(2)*1E-300", r2 * tiny}, {"sqrt(3)*1E-300", r3 * tiny}, {"pi*1E-300", pi * tiny}, {"", none},
         {"", none}, {"", none}}},
       8},
      // Barely a triangle: a + b exceeds c by 10^-9, as terms and typed exactly.
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"sqrt(2)+sqrt(3)-1E-9", r2 + r3 - Huge("1E-9")}, {"", none},
         {"", none}, {"", none}}},
       5},
      {{{{"1", 1}, {"1", 1}, {"1,999999999", Huge("1.999999999")}, {"", none}, {"", none}, {"", none}}}, 8},
  };
  Worst worst;
  for (const PartsCase& c : cases) {
    const TriangleFromParts t = ReadTriangleParts(c.parts);
    const Huge* s = t.s;
    const std::string where =
        std::string(c.parts[0].text) + " " + c.parts[1].text + " " + c.parts[2].text + " " + c.parts[5].text;
    // Measured at the origin (1 + a tiny side is 1 in 300 digits), its
    // points then moved to (1|1).
    const Huge dx = (s[1] * s[1] + s[2] * s[2] - s[0] * s[0]) / (2 * s[2]);
    const TriangleTruth truth = TruthOfCorners({0, 0}, {s[2], 0}, {dx, sqrt(s[1] * s[1] - dx * dx)});
    TriangleTruth placed = truth;
    for (TruthPoint* p : {&placed.corner[0], &placed.corner[1], &placed.corner[2], &placed.circumcentre,
                          &placed.incentre})
      p->x += 1, p->y += 1;
    Drei2Result out;
    try {
      SolveDrei2(t.values, t.texts, font, out, t.typed);
    } catch (const CalcFailure& e) {
      ADD_FAILURE() << where << ": fails with message " << e.message();
      continue;
    }
    ASSERT_FALSE(out.hasSecond) << where;
    ExpectTriangleTrue(out.first.bounded, truth, c.least, worst, where);
    ExpectMemoPointsTrue(out.memo, placed, true, worst, where);
  }
  worst.print("triangles from parts of terms: printed numbers off the true ones, in units of their last digit");
}

// The verdicts of a triangle from parts typed as terms come from their
// enclosures, not from their floats within reading noise: the floats of
// π + 10^-25 and π − 10^-25 are those of π. Sides π, 2π, 3π lie on a line
// exactly, but as different terms no precision proves it: "Innerhalb der
// Genauigkeit der Werte nicht entscheidbar", not "Keine Lösung"; 10^-25
// more is a flat triangle, 10^-25 less none. The same for a side as long as
// the altitude (π beside 2π at 30°: one right triangle only within the
// floats), two angles that fill a half turn, an angle a hair below 180° and
// a side opposite 120° a hair longer than the other. Each triangle shown is
// checked against the oracle; its third side, where two sides and an angle
// opposite one are given, from the roots g ± o of the law of cosines.
TEST_F(PlaneBoundedTrianglesTest, VerdictsOfPartsTypedAsTermsComeFromTheirEnclosures) {
  struct VerdictCase {
    std::array<TypedPart, TqCount> parts;
    int message;    // 0: triangles shown
    int triangles;  // how many
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), pi = Pi300(), none = -1, hair = Huge("1E-25");
  const std::vector<VerdictCase> cases = {
      // Three sides.
      {{{{"pi", pi}, {"2*pi", 2 * pi}, {"3*pi", 3 * pi}, {"", none}, {"", none}, {"", none}}}, msg::Undecidable, 0},
      {{{{"pi+1E-25", pi + hair}, {"2*pi", 2 * pi}, {"3*pi", 3 * pi}, {"", none}, {"", none}, {"", none}}}, 0, 1},
      {{{{"pi-1E-25", pi - hair}, {"2*pi", 2 * pi}, {"3*pi", 3 * pi}, {"", none}, {"", none}, {"", none}}},
       msg::NoSolution, 0},
      // Two sides and the angle opposite one: a as long as the altitude
      // 2π·sin 30°, a hair longer, a hair shorter; an ordinary pair of both
      // kinds.
      {{{{"pi", pi}, {"2*pi", 2 * pi}, {"", none}, {"30", 30}, {"", none}, {"", none}}}, msg::Undecidable, 0},
      {{{{"pi+1E-25", pi + hair}, {"2*pi", 2 * pi}, {"", none}, {"30", 30}, {"", none}, {"", none}}}, 0, 2},
      {{{{"pi-1E-25", pi - hair}, {"2*pi", 2 * pi}, {"", none}, {"30", 30}, {"", none}, {"", none}}},
       msg::NoSolution, 0},
      {{{{"sqrt(2)", r2}, {"sqrt(3)", r3}, {"", none}, {"pi*10", pi * 10}, {"", none}, {"", none}}}, 0, 2},
      {{{{"sqrt(3)", r3}, {"sqrt(2)", r2}, {"", none}, {"pi*10", pi * 10}, {"", none}, {"", none}}}, 0, 1},
      // At 120° the side opposite must be the longer: as long (typed as
      // different terms) is open, a hair longer a triangle.
      {{{{"2*pi", 2 * pi}, {"pi*2", 2 * pi}, {"", none}, {"120", 120}, {"", none}, {"", none}}}, msg::Undecidable, 0},
      {{{{"2*pi+1E-25", 2 * pi + hair}, {"pi*2", 2 * pi}, {"", none}, {"120", 120}, {"", none}, {"", none}}}, 0, 1},
      // A side and two angles: their sum 180° exactly, a hair less, a hair
      // more.
      {{{{"sqrt(2)", r2}, {"", none}, {"", none}, {"pi*10", pi * 10}, {"180-pi*10", 180 - pi * 10}, {"", none}}},
       msg::Undecidable, 0},
      {{{{"sqrt(2)", r2}, {"", none}, {"", none}, {"pi*10", pi * 10}, {"180-pi*10-1E-25", 180 - pi * 10 - hair},
         {"", none}}},
       0, 1},
      {{{{"sqrt(2)", r2}, {"", none}, {"", none}, {"pi*10", pi * 10}, {"180-pi*10+1E-25", 180 - pi * 10 + hair},
         {"", none}}},
       msg::NoSolution, 0},
      // Two sides and the angle between them a hair below 180° and a hair
      // above.
      {{{{"", none}, {"sqrt(2)", r2}, {"sqrt(3)", r3}, {"180-pi*1E-25", 180 - pi * hair}, {"", none}, {"", none}}},
       0, 1},
      {{{{"", none}, {"sqrt(2)", r2}, {"sqrt(3)", r3}, {"180+pi*1E-25", 180 + pi * hair}, {"", none}, {"", none}}},
       msg::NoSolution, 0},
  };
  Worst worst;
  for (const VerdictCase& c : cases) {
    const TriangleFromParts t = ReadTriangleParts(c.parts);
    std::string where;
    for (const TypedPart& part : c.parts) where += std::string(part.text) + " ";
    Drei2Result out;
    int message = 0;
    try {
      SolveDrei2(t.values, t.texts, font, out, t.typed);
    } catch (const CalcFailure& e) {
      message = e.message();
    }
    ASSERT_EQ(message, c.message) << where;
    if (message != 0) continue;
    ASSERT_EQ(out.hasSecond ? 2 : 1, c.triangles) << where;
    // The third side of each triangle: given, completed, or (a, b and α
    // given) the positive roots g + o, g − o of c² − 2·g·c + b² − a².
    std::vector<Huge> thirds;
    if (t.s[2] > 0) {
      thirds.push_back(t.s[2]);
    } else {
      const Huge angle = t.w[0] * pi / 180, g = t.s[1] * cos(angle);
      const Huge o = sqrt((t.s[0] - t.s[1] * sin(angle)) * (t.s[0] + t.s[1] * sin(angle)));
      thirds.push_back(t.s[0] > t.s[1] ? (t.s[0] - t.s[1]) * (t.s[0] + t.s[1]) / (o - g) : g + o);
      if (t.s[0] < t.s[1]) thirds.push_back((t.s[1] - t.s[0]) * (t.s[1] + t.s[0]) / (g + o));
    }
    ASSERT_EQ(thirds.size(), std::size_t(c.triangles)) << where;
    for (std::size_t k = 0; k < thirds.size(); ++k) {
      const Huge s[3] = {t.s[0], t.s[1], thirds[k]};
      const Huge dx = ((s[1] - s[0]) * (s[1] + s[0]) + s[2] * s[2]) / (2 * s[2]);
      const TriangleTruth truth = TruthOfCorners({0, 0}, {s[2], 0}, {dx, sqrt((s[1] - dx) * (s[1] + dx))});
      ExpectTriangleTrue((k == 0 ? out.first : out.second).bounded, truth, 8, worst, where + "#" + std::to_string(k));
    }
  }
  worst.print("verdicts of parts typed as terms: printed numbers off the true ones, in units of their last digit");
}

// Three corners typed as terms, far from the origin: the measures from the
// differences of the corners' bounds.
TEST_F(PlaneBoundedTrianglesTest, FarCornersOfTermsPrintTheirProvenDigits) {
  struct CornersCase {
    std::array<TypedPart, 6> xy;  // A.x A.y B.x B.y C.x C.y
    int least;
  };
  const Huge r2 = sqrt(Huge(2)), r3 = sqrt(Huge(3)), r5 = sqrt(Huge(5)), E12 = Huge(1000000000000LL), pi = Pi300();
  const std::vector<CornersCase> cases = {
      // A small triangle 10^12 out.
      {{{{"1E12*sqrt(2)", E12 * r2}, {"1E12", E12}, {"1E12*sqrt(2)+pi", E12 * r2 + pi}, {"1E12", E12},
         {"1E12*sqrt(2)", E12 * r2}, {"1E12+sqrt(3)", E12 + r3}}},
       5},
      // Long and slender, its far corners a short side apart.
      {{{{"0", 0}, {"0", 0}, {"1E12*sqrt(2)", E12 * r2}, {"1E12*sqrt(3)", E12 * r3},
         {"1E12*sqrt(2)+pi", E12 * r2 + pi}, {"1E12*sqrt(3)+sqrt(5)", E12 * r3 + r5}}},
       5},
  };
  Worst worst;
  for (const CornersCase& c : cases) {
    std::vector<TypedNumber> typed;
    for (const TypedPart& t : c.xy) typed.push_back(Typed(QString::fromUtf8(t.text)));
    const std::string where = std::string(c.xy[2].text) + " " + c.xy[5].text;
    const TriangleTruth truth =
        TruthOfCorners({c.xy[0].value, c.xy[1].value}, {c.xy[2].value, c.xy[3].value}, {c.xy[4].value, c.xy[5].value});
    TriangleData t;
    try {
      t = SolveDrei3({typed[0].x, typed[1].x}, {typed[2].x, typed[3].x}, {typed[4].x, typed[5].x}, typed);
    } catch (const CalcFailure& e) {
      ADD_FAILURE() << where << ": fails with message " << e.message();
      continue;
    }
    ExpectTriangleTrue(t.bounded, truth, c.least, worst, where);
    ExpectMemoPointsTrue(Drei3MemoLines(t, font), truth, false, worst, where);
  }
  worst.print("triangles from corners of terms: printed numbers off the true ones, in units of their last digit");
}

// Right triangles of two slender parts typed as terms: the hypotenuse and a
// leg of 10^12 that differ by π, and a leg with a tiny angle.
TEST_F(PlaneBoundedTrianglesTest, SlenderRightTrianglesOfTermsPrintTheirProvenDigits) {
  struct RightCase {
    int i, j;
    TypedPart vi, vj;
    int least;
  };
  const Huge r2 = sqrt(Huge(2)), E12 = Huge(1000000000000LL), pi = Pi300();
  const std::vector<RightCase> cases = {
      {RtA, RtC, {"1E12*sqrt(2)", E12 * r2}, {"1E12*sqrt(2)+pi", E12 * r2 + pi}, 5},
      {RtB, RtAlpha, {"1E12*sqrt(2)", E12 * r2}, {"sqrt(2)*1E-11", r2 / Huge("1E11")}, 7},
  };
  Worst worst;
  for (const RightCase& c : cases) {
    const TypedNumber ti = Typed(QString::fromUtf8(c.vi.text)), tj = Typed(QString::fromUtf8(c.vj.text));
    const RightTriangle r = SolveRightTriangle(c.i, ti, c.j, tj);
    // The legs from the pair, then the rest.
    Huge a, b;
    if (c.j == RtC) {
      a = c.vi.value, b = sqrt((c.vj.value - a) * (c.vj.value + a));
    } else {
      b = c.vi.value, a = b * tan(c.vj.value * Pi300() / 180);
    }
    const Huge hyp = sqrt(a * a + b * b);
    const Huge truth[RtCount] = {a, b, hyp, Degrees(a, b), Degrees(b, a), a * a / hyp, b * b / hyp, a * b / hyp,
                                 a * b / 2};
    const std::string where = std::string(c.vi.text) + " " + c.vj.text;
    for (int k = 0; k < RtCount; ++k)
      ExpectTrue(QString::fromStdU16String(FormatReal(8, r.shown[std::size_t(k)])), truth[k], c.least, worst,
                 where + " #" + std::to_string(k));
  }
  worst.print("right triangles of terms: printed numbers off the true ones, in units of their last digit");
}

// Whether a right triangle of two parts typed as terms exists comes from
// their enclosures at the precision in force: a leg π beside a hypotenuse
// π + 10^-25 and an angle 90° − π·10^-25 are triangles (a leg of about
// 10^-12 and 10^-26), and print their proven digits; the hypotenuse a hair
// short or the angle a hair over 90° is none; a leg 2π beside a hypotenuse
// π·2 is open, as no precision proves them equal: not "Keine Lösung".
TEST_F(PlaneBoundedTrianglesTest, RightTrianglesOfTermsExistWhereTheirEnclosuresProveIt) {
  struct ExistCase {
    int i, j;
    TypedPart vi, vj;
    int message;  // 0: a triangle
  };
  const Huge pi = Pi300(), hair = Huge("1E-25");
  const std::vector<ExistCase> cases = {
      {RtA, RtC, {"pi", pi}, {"pi+1E-25", pi + hair}, 0},
      {RtA, RtC, {"pi+1E-25", pi + hair}, {"pi", pi}, msg::NoSolution},
      {RtA, RtC, {"2*pi", 2 * pi}, {"pi*2", 2 * pi}, msg::Undecidable},
      {RtC, RtAlpha, {"1", 1}, {"90-pi*1E-25", 90 - pi * hair}, 0},
      {RtC, RtAlpha, {"1", 1}, {"90+pi*1E-25", 90 + pi * hair}, msg::NoSolution},
  };
  Worst worst;
  for (const ExistCase& c : cases) {
    const TypedNumber ti = Typed(QString::fromUtf8(c.vi.text)), tj = Typed(QString::fromUtf8(c.vj.text));
    const std::string where = std::string(c.vi.text) + " " + c.vj.text;
    RightTriangle r;
    int message = 0;
    try {
      r = SolveRightTriangle(c.i, ti, c.j, tj);
    } catch (const CalcFailure& e) {
      message = e.message();
    }
    ASSERT_EQ(message, c.message) << where;
    if (message != 0) continue;
    // The legs: from the hypotenuse and a leg, or from the hypotenuse and α.
    Huge a, b;
    if (c.j == RtC) {
      a = c.vi.value, b = sqrt((c.vj.value - a) * (c.vj.value + a));
    } else {
      const Huge angle = c.vj.value * pi / 180;
      a = c.vi.value * sin(angle), b = c.vi.value * cos(angle);
    }
    const Huge hyp = sqrt(a * a + b * b);
    const Huge truth[RtCount] = {a, b, hyp, Degrees(a, b), Degrees(b, a), a * a / hyp, b * b / hyp, a * b / hyp,
                                 a * b / 2};
    for (int k = 0; k < RtCount; ++k)
      ExpectTrue(QString::fromStdU16String(FormatReal(8, r.shown[std::size_t(k)])), truth[k], 8, worst,
                 where + " #" + std::to_string(k));
  }
  worst.print("right triangles of terms on a hair: printed numbers off the true ones, in units of their last digit");
}

// A mapped corner prints from its bound, at the precision that proves its
// digits, or says "Keine Ziffer mehr sicher": a corner typed as a term
// without an enclosure, and exact corners moved 10^100 out, turned by 45°
// and back and moved back, whose images' digits 256 bits lose.
TEST_F(PlaneBoundedTrianglesTest, MappedCornersPrintFromABoundOrSaySoNotAGuess) {
  const QString noDigit = GetMessageText(msg::NoCertainDigit);
  const auto mapping = [](int kind, std::vector<const char*> w) {
    Mapping m;
    m.kind = kind;
    for (std::size_t i = 0; i < w.size(); ++i) {
      m.typed[i] = Typed(QString::fromUtf8(w[i]));
      m.w[i] = m.typed[i].x;
    }
    return m;
  };
  struct MappedCase {
    std::vector<Mapping> maps;
    std::vector<TypedNumber> corners;  // x and y of each corner
    QString last;                      // the last image's corners as printed
  };
  const TypedNumber unbounded{2, std::nullopt, std::numeric_limits<Extended>::infinity()};
  const std::vector<MappedCase> cases = {
      {{mapping(MkTranslation, {"1", "1"})},
       {Typed(QStringLiteral("0")), Typed(QStringLiteral("0")), Typed(QStringLiteral("4")), Typed(QStringLiteral("0")),
        unbounded, Typed(QStringLiteral("3"))},
       QStringLiteral("A₁(1|1), B₁(5|1), C₁(") + noDigit + QStringLiteral(")")},
      {{mapping(MkTranslation, {"1E100", "0"}), mapping(MkRotation, {"0", "0", "45"}),
        mapping(MkRotation, {"0", "0", "-45"}), mapping(MkTranslation, {"-1E100", "0"})},
       {Typed(QStringLiteral("0")), Typed(QStringLiteral("0")), Typed(QStringLiteral("1")), Typed(QStringLiteral("0")),
        Typed(QStringLiteral("0")), Typed(QStringLiteral("1"))},
       QStringLiteral("A₄(0|0), B₄(1|0), C₄(0|1)")},
  };
  for (const MappedCase& c : cases) {
    MappingChain chain;
    for (const Mapping& m : c.maps) chain.insert(chain.count() + 1, m);
    std::vector<TVec2> corners;
    for (std::size_t k = 0; k + 1 < c.corners.size(); k += 2) corners.push_back({c.corners[k].x, c.corners[k + 1].x});
    const QStringList lines = MappingResults(chain, RunMappings(chain, corners), c.corners);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], c.last) << lines.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
}  // namespace zw
