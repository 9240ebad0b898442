// Triangles print only digits their bounds prove: every number of the
// memo of a triangle from three points (sides, angles, heights, medians,
// bisectors, circumcircle, incircle, area, perimeter), of the special lines
// (centres, feet, excentres, radii, the angle bisectors' equations) and of a
// triangle from three of its parts is the true value rounded at its last
// shown digit. The oracle: exact rationals and Boost floats of 300 digits
// (the road takes MPFR at 256 bits and more), written here.
#include <gtest/gtest.h>

#include <random>

#include "kernel/CalcFailure.h"

#include "tests/topics/PrintedOracle.h"
#include "topics/plane/BesGer.h"
#include "topics/plane/Drei2.h"
#include "topics/plane/Drei3.h"

namespace zw {
namespace {

using namespace printed;

// The numbers of a memo line in order, as printed.
std::vector<QString> NumbersOf(const QString& line) {
  static const QRegularExpression number(QStringLiteral("-?\\d+(?:,\\d+)?(?:E-?\\d+)?"));
  std::vector<QString> found;
  for (auto it = number.globalMatch(line); it.hasNext();) found.push_back(it.next().captured(0));
  return found;
}

struct Point {
  Rational x, y;
};

// Every true measure of the triangle ABC, as the memos list them.
struct Truth {
  Huge sides[3], angles[3], heights[3], medians[3], bisectors[3];
  Huge M[2], ru, O[2], ri, area, perimeter;
  Huge S[2], Hpt[2], feet[3][2], ex[3][2], exr[3], N[2], r9;
};

Truth TruthOf(const Point& A, const Point& B, const Point& C) {
  Truth t;
  const Rational ux = B.x - A.x, uy = B.y - A.y, vx = C.x - A.x, vy = C.y - A.y, wx = C.x - B.x, wy = C.y - B.y;
  const Rational D = ux * vy - uy * vx, D2 = D < 0 ? Rational(-D) : D;
  const Rational a2 = wx * wx + wy * wy, b2 = vx * vx + vy * vy, c2 = ux * ux + uy * uy;
  const Rational dotA = ux * vx + uy * vy, dotB = -(ux * wx + uy * wy), dotC = vx * wx + vy * wy;
  const Huge a = sqrt(H(a2)), b = sqrt(H(b2)), c = sqrt(H(c2)), p = a + b + c, twice = H(D2);
  const Huge s[3] = {a, b, c};
  const Rational dots[3] = {dotA, dotB, dotC};
  for (int i = 0; i < 3; ++i) {
    t.sides[i] = s[i];
    t.angles[i] = Degrees(twice, H(dots[i]));
    t.heights[i] = twice / s[i];
    const Huge x = s[(i + 1) % 3], y = s[(i + 2) % 3];
    t.bisectors[i] = sqrt(2 * x * y * (x * y + H(dots[i]))) / (x + y);
  }
  // Medians from the exact squares: 4·m_a² = 2b² + 2c² − a².
  t.medians[0] = sqrt(H((2 * b2 + 2 * c2 - a2) / 4));
  t.medians[1] = sqrt(H((2 * c2 + 2 * a2 - b2) / 4));
  t.medians[2] = sqrt(H((2 * a2 + 2 * b2 - c2) / 4));
  // The circumcentre: the rational solution of |X − A| = |X − B| = |X − C|.
  const Rational Mx = A.x + (vy * c2 - uy * b2) / (2 * D), My = A.y + (ux * b2 - vx * c2) / (2 * D);
  t.M[0] = H(Mx), t.M[1] = H(My);
  t.ru = a * b * c / (2 * twice);
  t.O[0] = (a * H(A.x) + b * H(B.x) + c * H(C.x)) / p;
  t.O[1] = (a * H(A.y) + b * H(B.y) + c * H(C.y)) / p;
  t.ri = twice / p;
  t.area = twice / 2;
  t.perimeter = p;
  t.S[0] = H((A.x + B.x + C.x) / 3), t.S[1] = H((A.y + B.y + C.y) / 3);
  // The orthocentre H = A + B + C − 2·M.
  const Rational Hx = A.x + B.x + C.x - 2 * Mx, Hy = A.y + B.y + C.y - 2 * My;
  t.Hpt[0] = H(Hx), t.Hpt[1] = H(Hy);
  // Feet: the projection of each vertex onto the opposite side.
  const Point P[3] = {A, B, C};
  for (int i = 0; i < 3; ++i) {
    const Point &V = P[i], &Q = P[(i + 1) % 3], &R = P[(i + 2) % 3];
    const Rational dx = R.x - Q.x, dy = R.y - Q.y, k = ((V.x - Q.x) * dx + (V.y - Q.y) * dy) / (dx * dx + dy * dy);
    t.feet[i][0] = H(Q.x + k * dx), t.feet[i][1] = H(Q.y + k * dy);
    // The excentre opposite V: (−s_V·V + s_Q·Q + s_R·R)/(−s_V + s_Q + s_R).
    const Huge sv = s[i], sq = s[(i + 1) % 3], sr = s[(i + 2) % 3], w = -sv + sq + sr;
    t.ex[i][0] = (-sv * H(V.x) + sq * H(Q.x) + sr * H(R.x)) / w;
    t.ex[i][1] = (-sv * H(V.y) + sq * H(Q.y) + sr * H(R.y)) / w;
    t.exr[i] = twice / w;
  }
  t.N[0] = H((Mx + Hx) / 2), t.N[1] = H((My + Hy) / 2);
  t.r9 = t.ru / 2;
  return t;
}

std::vector<TypedNumber> TypedOf(const Point& A, const Point& B, const Point& C) {
  std::vector<TypedNumber> t;
  for (const Rational& x : {A.x, A.y, B.x, B.y, C.x, C.y}) t.push_back(Typed(DecimalText(x)));
  return t;
}

// The Drei3 memo against the truth: the five rows of three, the circles,
// area and perimeter.
void CheckDrei3(const Point& A, const Point& B, const Point& C, Worst& worst, const std::string& where) {
  const std::vector<TypedNumber> typed = TypedOf(A, B, C);
  const TriangleData t =
      SolveDrei3({typed[0].x, typed[1].x}, {typed[2].x, typed[3].x}, {typed[4].x, typed[5].x}, typed);
  const QStringList memo = Drei3MemoLines(t, FixedWidthMeasurer(10));
  const Truth truth = TruthOf(A, B, C);
  const Huge* rows[5] = {truth.sides, truth.angles, truth.heights, truth.medians, truth.bisectors};
  for (int r = 0; r < 5; ++r) {
    const std::vector<QString> n = NumbersOf(memo[2 + r]);
    ASSERT_EQ(n.size(), 3u) << where << "\n" << Joined(memo).toStdString();
    for (int k = 0; k < 3; ++k) ExpectTrue(n[std::size_t(k)], rows[r][k], 8, worst, where + " row " + std::to_string(r));
  }
  const std::vector<QString> u = NumbersOf(memo[8]), i = NumbersOf(memo[9]), f = NumbersOf(memo[11]);
  ASSERT_EQ(u.size(), 3u) << Joined(memo).toStdString();
  ASSERT_EQ(i.size(), 3u) << Joined(memo).toStdString();
  ASSERT_EQ(f.size(), 2u) << Joined(memo).toStdString();
  ExpectTrue(u[0], truth.M[0], 4, worst, where + " M.x");
  ExpectTrue(u[1], truth.M[1], 4, worst, where + " M.y");
  ExpectTrue(u[2], truth.ru, 6, worst, where + " ru");
  ExpectTrue(i[0], truth.O[0], 4, worst, where + " O.x");
  ExpectTrue(i[1], truth.O[1], 4, worst, where + " O.y");
  ExpectTrue(i[2], truth.ri, 6, worst, where + " ri");
  ExpectTrue(f[0], truth.area, 6, worst, where + " area");
  ExpectTrue(f[1], truth.perimeter, 6, worst, where + " perimeter");
}

// The special lines' points and radii against the truth, and each angle
// bisector's printed equation against the true bisector: its shown digits
// are its own.
void CheckSpecialLines(const Point& A, const Point& B, const Point& C, Worst& worst, const std::string& where) {
  const std::vector<TypedNumber> typed = TypedOf(A, B, C);
  const SpecialLines s =
      SolveSpecialLines({typed[0].x, typed[1].x}, {typed[2].x, typed[3].x}, {typed[4].x, typed[5].x}, typed);
  const QStringList memo = SpecialLinesMemo(s, 255, FixedWidthMeasurer(10));
  const Truth t = TruthOf(A, B, C);
  const auto point = [&](const QString& line, const QString& name, const Huge (&truth)[2], const char* what) {
    ExpectPoint(line, name, truth, worst, where + " " + what);
  };
  const auto radius = [&](const QString& label, const Huge& truth, const char* what) {
    const QString line = LineWith(memo, label, true);
    const QString text = line.mid(line.indexOf(label) + label.size()).trimmed();
    ExpectTrue(text, truth, 4, worst, where + " " + what);
  };
  point(LineWith(memo, QStringLiteral("S("), true), QStringLiteral("S"), t.S, "centroid");
  point(LineWith(memo, QStringLiteral(" H("), true), QStringLiteral("H"), t.Hpt, "orthocentre");
  const QString feet = LineWith(memo, QStringLiteral("Ha("), true);
  const char* names[3] = {"Ha", "Hb", "Hc"};
  for (int i = 0; i < 3; ++i) point(feet, QString::fromLatin1(names[i]), t.feet[i], names[i]);
  point(LineWith(memo, QStringLiteral("Mi("), true), QStringLiteral("Mi"), t.O, "incentre");
  point(LineWith(memo, QStringLiteral("Mu("), true), QStringLiteral("Mu"), t.M, "circumcentre");
  const char* ex[3] = {"Ma", "Mb", "Mc"};
  for (int i = 0; i < 3; ++i)
    point(LineWith(memo, QString::fromLatin1(ex[i]) + '(', true), QString::fromLatin1(ex[i]), t.ex[i], ex[i]);
  point(LineWith(memo, QStringLiteral("M9("), true), QStringLiteral("M9"), t.N, "nine-point centre");
  radius(QStringLiteral("ru = "), t.ru, "ru");
  radius(QStringLiteral("ra = "), t.exr[0], "ra");
  radius(QStringLiteral("rb = "), t.exr[1], "rb");
  radius(QStringLiteral("rc = "), t.exr[2], "rc");
  radius(QStringLiteral("r9 = "), t.r9, "r9");
  // The bisector at A: through A along |AC|·(B − A) + |AB|·(C − A).
  const Point P[3] = {A, B, C};
  const char* labels[3] = {" wa : ", " wb : ", " wc : "};
  for (int i = 0; i < 3; ++i) {
    const Point &V = P[i], &Q = P[(i + 1) % 3], &R = P[(i + 2) % 3];
    const Huge q = sqrt(H((Q.x - V.x) * (Q.x - V.x) + (Q.y - V.y) * (Q.y - V.y)));
    const Huge r = sqrt(H((R.x - V.x) * (R.x - V.x) + (R.y - V.y) * (R.y - V.y)));
    const Huge dx = r * H(Q.x - V.x) + q * H(R.x - V.x), dy = r * H(Q.y - V.y) + q * H(R.y - V.y);
    const Huge nx = -dy, ny = dx, c = nx * H(V.x) + ny * H(V.y);
    const Equation eq = EquationAfter(memo, QString::fromLatin1(labels[i]));
    const Big off = ShownDigitsOff(eq, {ToBig(nx), ToBig(ny)}, ToBig(c));
    worst.note(off.convert_to<double>() / 2, where + " " + labels[i]);
    EXPECT_LE(off, Big(1)) << where << labels[i] << TextAfter(memo, QString::fromLatin1(labels[i])).toStdString();
  }
}

class TriangleBoundedTest : public PrintedTextsTest {};

// The triangle the tester met: its circumcentre's x is
// 100000000000646,4548989…, which an 18-digit text of its float rounded
// twice to …646,46.
TEST_F(TriangleBoundedTest, FarTriangleCentresPrintTheirOwnDigits) {
  const Point A{Rational(100000000000679), Rational(99999999999337)}, B{Rational(100000000000622), Rational(99999999999354)},
      C{Rational(100000000000633), Rational(99999999999362)};
  Worst worst;
  CheckDrei3(A, B, C, worst, "tester's triangle");
  CheckSpecialLines(A, B, C, worst, "tester's triangle");
  const std::vector<TypedNumber> typed = TypedOf(A, B, C);
  const QStringList memo = Drei3MemoLines(
      SolveDrei3({typed[0].x, typed[1].x}, {typed[2].x, typed[3].x}, {typed[4].x, typed[5].x}, typed), font);
  EXPECT_TRUE(Joined(memo).contains(QStringLiteral("M(100000000000646,45|"))) << Joined(memo).toStdString();
}

// A table of triangles whose measures meet the hard cases: exact ones
// (right angles, 45°, short decimals), a right triangle far out, a needle, a
// triangle of thirds.
TEST_F(TriangleBoundedTest, TableOfTriangles) {
  const Rational far = Pow10(14), third = Rational(333333333333, 1000000000000);
  struct Case {
    const char* what;
    Point A, B, C;
  };
  const Case cases[] = {
      {"3-4-5", {0, 0}, {4, 0}, {0, 3}},
      {"45° at A", {0, 0}, {4, 0}, {4, 4}},
      {"decimals", {Rational(1, 10), Rational(2, 10)}, {Rational(37, 10), Rational(-11, 10)}, {Rational(5, 4), Rational(29, 8)}},
      {"right far out", {far, far}, {far + 3, far}, {far, far + 4}},
      {"needle", {0, 0}, {Rational(1000000), Rational(1, 1000)}, {Rational(2000000), 0}},
      {"flat at 1e9", {Pow10(9), 0}, {Pow10(9) + 1, Rational(1, 1000000)}, {Pow10(9) + 2, 0}},
      {"obtuse", {0, 0}, {4, 0}, {5, 2}},
      {"thirds to twelve places", {third, 0}, {1, third}, {0, 1}},
  };
  Worst worst;
  for (const Case& c : cases) {
    CheckDrei3(c.A, c.B, c.C, worst, c.what);
    CheckSpecialLines(c.A, c.B, c.C, worst, c.what);
  }
  worst.print("triangles from points: printed numbers off the true ones, in units of their last digit");
}

// Random triangles with three decimals 10^3 … 9·10^14 from the origin, of
// sides from 10^-2 to 10^5, and flat ones whose third vertex lies a hair
// off the line of the other two.
TEST_F(TriangleBoundedTest, RandomFarAndFlatTrianglesPrintOnlyProvenDigits) {
  std::mt19937_64 rng(29);
  const auto decimal = [&rng](long long from, long long to) {
    return Rational(static_cast<long long>(rng() % static_cast<unsigned long long>(to - from)) + from, 1000);
  };
  Worst worst;
  for (int e = 3; e <= 15; e += 2) {
    const Rational offset = e < 15 ? Pow10(e) : 9 * Pow10(14);
    for (int n = 0; n < 12; ++n) {
      const std::string where = "1e" + std::to_string(e) + " case " + std::to_string(n);
      const Rational size = Pow10(int(rng() % 8) - 2);
      const Point A{offset + decimal(-99999, 99999), offset + decimal(-99999, 99999)};
      const Point B{A.x + size * decimal(1, 9999), A.y + size * decimal(-9999, 9999)};
      Point C{A.x + size * decimal(-9999, 9999), A.y + size * decimal(1, 9999)};
      if (n % 3 == 2) {
        // Flat: C on the line AB, moved by one unit of the last typed place.
        C = {A.x + 2 * (B.x - A.x), A.y + 2 * (B.y - A.y) + Rational(1, 1000)};
      }
      const Rational D = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
      if (D == 0) continue;
      CheckDrei3(A, B, C, worst, where);
      CheckSpecialLines(A, B, C, worst, where);
    }
  }
  worst.print("random triangles: printed numbers off the true ones, in units of their last digit");
}

// Vertices typed with terms span a triangle where their enclosures prove
// them off one line, in the triangle from three points and in the special
// lines: 1E-20 off a line near the origin and at 10^12 (the last
// coordinate typed exactly, so that only its float loses the offset) is a
// triangle, whose area prints its own digits (near the origin its other
// measures have none: "Keine Ziffer mehr sicher"); vertices on a line typed as
// different terms (π beside 2π, √2 beside √8/2) are "Innerhalb der
// Genauigkeit der Werte nicht entscheidbar" (58), not "on a line" (8),
// which the floats' verdict gave every row but the ordinary one.
TEST_F(TriangleBoundedTest, VerdictsOfTermsComeFromTheirEnclosures) {
  const Huge pi = Pi300(), r2 = sqrt(Huge(2)), far = Huge("1E12");
  struct TermCell {
    const char* text;
    Huge value;
  };
  struct Case {
    TermCell in[6];  // A, B, C
    int message;     // 0: a triangle
  };
  const Case cases[] = {
      {{{"pi", pi}, {"0", 0}, {"0", 0}, {"sqrt(2)", r2}, {"1", 1}, {"1", 1}}, 0},
      {{{"pi*10^12", pi * far}, {"0", 0}, {"0", 0}, {"sqrt(2)*10^12", r2 * far}, {"10^12", far}, {"10^12", far}}, 0},
      // A triangle 1E-20 flat, proven; its circumcentre lies some 10^20
      // out, where π's enclosure at its reading's 64 bits would move it by
      // more than itself: π is enclosed again at the road's precision.
      {{{"0", 0}, {"1", 1}, {"1", 1}, {"1", 1}, {"pi", pi}, {"1.00000000000000000001", Huge("1.00000000000000000001")}},
       0},
      {{{"0", 0}, {"1000000000000", far}, {"1", 1}, {"1000000000000", far}, {"pi", pi},
        {"1000000000000.00000001", Huge("1000000000000.00000001")}},
       0},
      {{{"0", 0}, {"0", 0}, {"pi", pi}, {"1", 1}, {"2*pi", 2 * pi}, {"2", 2}}, 58},
      {{{"0", 0}, {"0", 0}, {"sqrt(2)", r2}, {"1", 1}, {"sqrt(8)", 2 * r2}, {"2", 2}}, 58},
      {{{"pi", pi}, {"0", 0}, {"sqrt(2)", r2}, {"0", 0}, {"0", 0}, {"0", 0}}, 8},
  };
  Worst worst;
  for (const Case& c : cases) {
    std::vector<TypedNumber> typed;
    for (const TermCell& cell : c.in) typed.push_back(Typed(QString::fromUtf8(cell.text)));
    const TVec2 A{typed[0].x, typed[1].x}, B{typed[2].x, typed[3].x}, C{typed[4].x, typed[5].x};
    const std::string where = std::string(c.in[2].text) + " " + c.in[4].text + " " + c.in[5].text;
    const auto message = [](auto&& solve) {
      try {
        solve();
      } catch (const CalcFailure& e) {
        return e.message();
      }
      return 0;
    };
    EXPECT_EQ(message([&] { SolveSpecialLines(A, B, C, typed); }), c.message) << where << " (special lines)";
    ASSERT_EQ(message([&] { SolveDrei3(A, B, C, typed); }), c.message) << where;
    if (c.message != 0) continue;
    const QStringList memo = Drei3MemoLines(SolveDrei3(A, B, C, typed), FixedWidthMeasurer(10));
    const std::vector<QString> f = NumbersOf(memo[11]);
    ASSERT_EQ(f.size(), 2u) << Joined(memo).toStdString();
    const Huge twice = (c.in[2].value - c.in[0].value) * (c.in[5].value - c.in[1].value) -
                       (c.in[3].value - c.in[1].value) * (c.in[4].value - c.in[0].value);
    ExpectTrue(f[0], abs(twice) / 2, 1, worst, where + " area");
  }
  worst.print("triangles of terms: printed areas off the true ones, in units of their last digit");
}

// Three angles typed with terms and no side: similar triangles without a
// size ("Keine eindeutige Lösung") where their enclosures prove that they
// fill a half turn, none ("Keine Lösung") where they prove that they do not,
// open (58) where no enclosure decides; the floats' sum within reading
// noise took the open row for a half turn.
TEST_F(TriangleBoundedTest, AnglesOfTermsFillAHalfTurnWhereTheirEnclosuresProveIt) {
  struct Case {
    const char* angles[3];
    int message;
  };
  const Case cases[] = {
      {{"pi*10", "60", "120-pi*10"}, 58},
      // A hair more than a half turn: the terms enclosed again at more bits
      // prove it, within their reading's radius it was open.
      {{"pi*10", "60", "120-pi*10+1E-25"}, msg::NoSolution},
      {{"pi*10", "60", "30"}, msg::NoSolution},
      {{"pi*10", "60", "100"}, msg::NoSolution},
      {{"45", "60", "75"}, msg::NoUniqueSolution},
  };
  for (const Case& c : cases) {
    std::array<Extended, TqCount> values{};
    std::array<QString, TqCount> texts;
    std::vector<TypedNumber> typed{Typed(QString()), Typed(QString()), Typed(QString())};
    for (int i = 0; i < 3; ++i) {
      texts[std::size_t(3 + i)] = QString::fromUtf8(c.angles[i]);
      typed.push_back(Typed(texts[std::size_t(3 + i)]));
      values[std::size_t(3 + i)] = typed.back().x;
    }
    int message = 0;
    try {
      Drei2Result out;
      SolveDrei2(values, texts, FixedWidthMeasurer(10), out, typed);
    } catch (const CalcFailure& e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message) << c.angles[0] << " " << c.angles[1] << " " << c.angles[2];
  }
}

// Triangles from three parts: the sides and angles of the memo against the
// law of cosines and of sines in 300 digits.
TEST_F(TriangleBoundedTest, TrianglesFromPartsPrintOnlyProvenDigits) {
  struct Case {
    const char* what;
    std::array<const char*, TqCount> texts;  // a b c α β γ, "" for not given
  };
  const Case cases[] = {
      {"three sides", {"3", "4", "5", "", "", ""}},
      {"three far sides", {"1000000000,001", "1000000000,002", "0,003", "", "", ""}},
      {"sides and angle between", {"", "4", "3", "90", "", ""}},
      {"SAS 60°", {"7", "", "7,5", "", "60", ""}},
      {"ASA", {"", "", "10", "30", "45", ""}},
      {"ambiguous", {"4", "5", "", "40", "", ""}},
      {"obtuse given", {"", "7", "", "", "120", "2"}},
  };
  Worst worst;
  const Huge pi = Pi300();
  for (const Case& c : cases) {
    std::array<Extended, TqCount> values{};
    std::array<QString, TqCount> texts{};
    std::vector<TypedNumber> typed;
    for (int i = 0; i < TqCount; ++i) {
      texts[std::size_t(i)] = QString::fromUtf8(c.texts[std::size_t(i)]);
      typed.push_back(Typed(texts[std::size_t(i)]));
      values[std::size_t(i)] = typed.back().x;
    }
    Drei2Result out;
    SolveDrei2(values, texts, font, out, typed);
    // Every triangle of the memo: its three sides and angles, each checked
    // against the laws that the printed ones must satisfy with the given
    // parts: the sides' ratios to the sines of their angles.
    for (const TriangleData* t : {&out.first, &out.second}) {
      if (t == &out.second && !out.hasSecond) continue;
      const BoundedTriangle& b = t->bounded;
      // The truth of this triangle from its placed vertices' exact bounds:
      // each side from the law of cosines of the other two and the angle
      // between, each angle from the law of sines, in 300 digits.
      Huge s[3], w[3];
      for (int i = 0; i < 3; ++i) {
        const Rational& given = *typed[std::size_t(i)].exact;
        s[i] = given > 0 ? H(given) : Huge(-1);
        const Rational& angle = *typed[std::size_t(i + 3)].exact;
        w[i] = angle > 0 ? H(angle) : Huge(-1);
      }
      // Complete: the known sides and angles give the rest.
      for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 3; ++i) {
          const int j = (i + 1) % 3, k = (i + 2) % 3;
          if (w[i] < 0 && w[j] > 0 && w[k] > 0) w[i] = 180 - w[j] - w[k];
          if (s[i] < 0 && s[j] > 0 && s[k] > 0 && w[i] > 0)
            s[i] = sqrt(s[j] * s[j] + s[k] * s[k] - 2 * s[j] * s[k] * cos(w[i] * pi / 180));
          if (w[i] < 0 && s[i] > 0 && s[j] > 0 && s[k] > 0)
            w[i] = acos((s[j] * s[j] + s[k] * s[k] - s[i] * s[i]) / (2 * s[j] * s[k])) * 180 / pi;
          // A side from the law of sines, through another side and both angles.
          if (s[i] < 0 && w[i] > 0)
            for (int m : {j, k})
              if (s[m] > 0 && w[m] > 0 && s[i] < 0) s[i] = s[m] * sin(w[i] * pi / 180) / sin(w[m] * pi / 180);
          // The ambiguous case: the third side from the printed triangle's
          // own root of the quadratic (the one nearer its value).
          if (s[i] < 0 && s[j] > 0 && w[j] > 0 && s[k] > 0 && w[k] < 0 && w[i] < 0) {
            const Huge g = s[k] * cos(w[j] * pi / 180), o = sqrt(s[j] * s[j] - pow(s[k] * sin(w[j] * pi / 180), 2));
            const Huge near = Huge(b.sides[i].nearest());
            s[i] = abs(g + o - near) < abs(g - o - near) ? g + o : g - o;
          }
          if (s[i] < 0 && s[j] > 0 && w[k] > 0 && s[k] > 0 && w[j] < 0 && w[i] < 0) {
            const Huge g = s[j] * cos(w[k] * pi / 180), o = sqrt(s[k] * s[k] - pow(s[j] * sin(w[k] * pi / 180), 2));
            const Huge near = Huge(b.sides[i].nearest());
            s[i] = abs(g + o - near) < abs(g - o - near) ? g + o : g - o;
          }
        }
      for (int i = 0; i < 3; ++i) {
        ASSERT_GT(s[i], 0) << c.what;
        ASSERT_GT(w[i], 0) << c.what;
        ExpectTrue(QString::fromStdU16String(FormatReal(8, b.sides[i])), s[i], 8, worst, std::string(c.what) + " side");
        ExpectTrue(QString::fromStdU16String(FormatReal(8, b.angles[i])), w[i], 8, worst,
                   std::string(c.what) + " angle");
      }
    }
  }
  worst.print("triangles from parts: printed sides and angles off the true ones, in units of their last digit");
}

}  // namespace
}  // namespace zw
