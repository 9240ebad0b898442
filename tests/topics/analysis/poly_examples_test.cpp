// The worked examples' memo lines: the polynomial sections of the example
// worksheet (DEMO.DAT) and a few more, byte for byte as they were shown
// while the coefficients were 32-bit fractions and the zeros floats. The
// exact computation must not change a line that was right (a factor before
// a lone x reads «-6·x», no longer «-6·(x)»: a change of the factor text).
#include <gtest/gtest.h>

#include "common/TextMeasurer.h"
#include "kernel/Fraction.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/PolyTopics.h"
#include "topics/analysis/RatFkt.h"

namespace zw {
namespace {

using ExpectedLines = std::vector<const char*>;

// Coefficients from x^0 upwards, F(z, n) the fraction z/n.
using testing_poly::F;
using testing_poly::P;

// Checks the count first with ASSERT_EQ, which on failure leaves only this helper and not the
// calling test, so the per-line loop never indexes past the shorter list; the whole produced memo
// is printed so a count mismatch shows every line at once.
void ExpectLines(const QStringList& got, const ExpectedLines& expected) {
  // The cast puts both sides in qsizetype, the signed type QStringList::size returns, so ASSERT_EQ
  // compares like with like rather than signed with unsigned std::size_t.
  ASSERT_EQ(got.size(), qsizetype(expected.size())) << got.join(u'\n').toStdString();
  // EXPECT_EQ keeps going after a mismatch, so one run reports every differing line, each tagged
  // with its zero-based index.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[qsizetype(i)].toStdString(), expected[i]) << "line " << i;
}

// Every discussion, table and division below gets this measurer, and the padded columns in the
// expected lines are the ones produced with it, so replacing it changes spacing throughout.
const FixedWidthMeasurer kExampleMemo;

// A reference to the shared namespace-scope texts, so each discussion call reads the same object.
const PolFktTexts& kPolTexts = discussion_texts::kPolynomial;

// Returns by value, so each rational discussion receives its own fresh set of texts.
RatFktTexts RatTexts() { return discussion_texts::Rational(); }

TEST(PolyWorkedExamples, PolynomialDiscussions) {
  // One row per example: the trace label, the polynomial, the bounds c and d, and the expected
  // memo lines; with c = d = 0, as in the third row, the memo has no Integral section.
  const struct {
    const char* what;
    TPoly f;
    // The integral bounds: the demo row's 0 and 2 give ∫₀² (1/4x³ − 3x + 2) dx = 1 − 6 + 4 = −1,
    // the «F(2) - F(0) = -1» line.
    Extended c, d;
    ExpectedLines lines;
  } rows[] = {
      {"demo", P({F(2), F(-3), F(0), F(1, 4)}), 0, 2,
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "  ƒ(x) = 1/4x³ - 3x + 2",
         "       = 1/4·(x³ - 12x + 8)",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  ƒ'(x)  = 3/4x² - 3",
         "  ƒ\"(x)  = 3/2x",
         "  ƒ'\"(x) = 3/2",
         "",
         "Stammfunktion",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  F(x) = 1/16x⁴ - 3/2x² + 2x + c",
         "",
         "Integral",
         "¯¯¯¯¯¯¯¯",
         "  F(2) - F(0) = -1",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  N₁(-3,75877 | 0 )       m =  7,59627",
         "  N₂( 0,694593 | 0 )      m = -2,63816",
         "  N₃( 3,06418 | 0 )       m =  4,04189",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  T( 2 |-2 )              m =  0",
         "  H(-2 | 6 )              m =  0",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  W₁( 0 | 2 )             m = -3",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Punktsymmetrisch zu   W₁( 0 | 2 )             ",
         ""}},
      {"x4-4x2+3", P({F(3), F(0), F(-4), F(0), F(1)}), -1, 1,
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "  ƒ(x) = x⁴ - 4x² + 3",
         "       = (x - 1)·(x + 1)·(x² - 3)",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  ƒ'(x)  = 4x³ - 8x",
         "  ƒ\"(x)  = 12x² - 8",
         "  ƒ'\"(x) = 24x",
         "",
         "Stammfunktion",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  F(x) = 1/5x⁵ - 4/3x³ + 3x + c",
         "",
         "Integral",
         "¯¯¯¯¯¯¯¯",
         "  F(1) - F(-1) = 3,7333333",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  N₁( 1 | 0 )             m = -4",
         "  N₂(-1 | 0 )             m =  4",
         "  N₃(-1,73205 | 0 )       m = -6,9282",
         "  N₄( 1,73205 | 0 )       m =  6,9282",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  H( 0 | 3 )              m =  0",
         "  T₁(-1,41421 |-1 )       m =  0",
         "  T₂( 1,41421 |-1 )       m =  0",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  W₁(-0,816497 | 0,777778 )m =  4,35465",
         "  W₂( 0,816497 | 0,777778 )m = -4,35465",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Achsensymmetrisch zu a: x =0",
         ""}},
      {"2/3x3-x2-x+7/5", P({F(7, 5), F(-1), F(-1), F(2, 3)}), 0, 0,
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "  ƒ(x) = 2/3x³ - x² - x + 7/5",
         "       = 1/15·(10x³ - 15x² - 15x + 21)",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  ƒ'(x)  = 2x² - 2x - 1",
         "  ƒ\"(x)  = 4x - 2",
         "  ƒ'\"(x) = 4",
         "",
         "Stammfunktion",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  F(x) = 1/6x⁴ - 1/3x³ - 1/2x² + 7/5x + c",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  N₁(-1,20187 | 0 )       m =  4,2927",
         "  N₂( 1,07212 | 0 )       m = -0,845363",
         "  N₃( 1,62975 | 0 )       m =  1,05266",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  H₁(-0,366025 | 1,59936 )m =  0",
         "  T₁( 1,36603 |-0,132692 )m =  0",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  W₁( 1/2 | 0,733333 )    m = -1,5",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Punktsymmetrisch zu   W₁( 0,5 | 0,733333 )    ",
         ""}},
  };
  for (const auto& r : rows) {
    // Tags any failure inside this iteration with the row's label, since ExpectLines alone only
    // reports a line index.
    SCOPED_TRACE(r.what);
    PolFktInput in;
    // The comma operator sets the polynomial and both floating bounds in one statement; cExact and
    // dExact keep their defaults for this first pass.
    in.f = r.f, in.c = r.c, in.d = r.d;
    ExpectLines(DiscussPolynomial(in, kPolTexts, kExampleMemo).lines, r.lines);
    // The window passes the bounds' exact values too: the same lines.
    in.cExact = Rational(static_cast<int>(r.c)), in.dExact = Rational(static_cast<int>(r.d));
    // The cast to int truncates, which is exact only because every row's bounds are whole numbers;
    // both passes are checked against the same expected lines.
    ExpectLines(DiscussPolynomial(in, kPolTexts, kExampleMemo).lines, r.lines);
  }
  // From −3 to 3 in steps of 0.5 gives the 13 data rows; at x = −2: ƒ = 1/4·(−8) + 6 + 2 = 6, ƒ' =
  // 3/4·4 − 3 = 0, ƒ" = 3/2·(−2) = −3, matching the «-2» row.
  ExpectLines(PolynomialValueTable(P({F(2), F(-3), F(0), F(1, 4)}), -3, 3, 0.5L, 6, kExampleMemo, "ed43"),
              {"",
         "   ƒ(x) = 1/4x³ - 3x + 2",
         "",
         "      x        ƒ(x)      ƒ'(x)     ƒ\"(x)  ",
         "   ———————   ———————   ———————   ———————",
         "    -3         4,25      3,75     -4,5   ",
         "    -2,5       5,59375    1,6875   -3,75  ",
         "    -2         6         0        -3     ",
         "    -1,5       5,65625   -1,3125   -2,25  ",
         "    -1         4,75     -2,25     -1,5   ",
         "    -0,5       3,46875   -2,8125   -0,75  ",
         "     0         2        -3         0     ",
         "     0,5       0,53125   -2,8125    0,75  ",
         "     1        -0,75     -2,25      1,5   ",
         "     1,5      -1,65625   -1,3125    2,25  ",
         "     2        -2         0         3     ",
         "     2,5      -1,59375    1,6875    3,75  ",
         "     3        -0,25      3,75      4,5   "});
}

// Each row gives numerator z and denominator n; in the third row the shared factor x − 1 makes x =
// 1 a removable gap with value 1/(1 + 1) = 0,5, which is why that memo has an extra «Stetige
// Fortsetzung» section and the first-derivative numerator loses its x − 1.
TEST(PolyWorkedExamples, RationalDiscussions) {
  const struct {
    const char* what;
    TPoly z, n;
    ExpectedLines lines;
  } rows[] = {
      {"demo", P({F(-1), F(0), F(1)}), P({F(-4), F(0), F(1)}),
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "          x² - 1     (x - 1)·(x + 1) ",
         "  ƒ(x) = ———————— = —————————————————",
         "          x² - 4     (x - 2)·(x + 2) ",
         "",
         "Definitionslücken",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  x₁ = 2  Pol mit Vorzeichenwechsel",
         "  x₂ =-2  Pol mit Vorzeichenwechsel",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "                -6·x                -6·x       ",
         "  ƒ'(x) = ——————————————— = ———————————————————",
         "           x⁴ - 8x² + 16     (x - 2)²·(x + 2)² ",
         "",
         "                6·(3x² + 4)             6·(3x² + 4)    ",
         "  ƒ\"(x) = ——————————————————————— = ———————————————————",
         "           x⁶ - 12x⁴ + 48x² - 64     (x - 2)³·(x + 2)³ ",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  N₁( 1 | 0 )             m = -0,666667",
         "  N₂(-1 | 0 )             m =  0,666667",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  H₁( 0 | 0,25 )          m =  0",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  Keine gefunden",
         "",
         "Verhalten für  |x| → ∞",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  Waagerechte Asymptote  y = 1",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Achsensymmetrisch zu a: x =0",
         ""}},
      {"x3/(x2-1)", P({F(0), F(0), F(0), F(1)}), P({F(-1), F(0), F(1)}),
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "            x³              x³       ",
         "  ƒ(x) = ———————— = —————————————————",
         "          x² - 1     (x - 1)·(x + 1) ",
         "",
         "Definitionslücken",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  x₁ = 1  Pol mit Vorzeichenwechsel",
         "  x₂ =-1  Pol mit Vorzeichenwechsel",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "             x⁴ - 3x²          x²·(x² - 3)    ",
         "  ƒ'(x) = —————————————— = ———————————————————",
         "           x⁴ - 2x² + 1     (x - 1)²·(x + 1)² ",
         "",
         "               2·(x³ + 3x)          2·(x·(x² + 3))  ",
         "  ƒ\"(x) = ———————————————————— = ———————————————————",
         "           x⁶ - 3x⁴ + 3x² - 1     (x - 1)³·(x + 1)³ ",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  N₁( 0 | 0 )             m =  0",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  H₁(-1,73205 |-2,59808 ) m =  0",
         "  T₁( 1,73205 | 2,59808 ) m =  0",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  W₁( 0 | 0 )             m =  0",
         "",
         "Verhalten für  |x| → ∞",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  Schiefe Asymptote  y = x",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Punktsymmetrisch zu  W₁( 0 | 0 )",
         ""}},
      {"(x-1)/(x2-1)", P({F(-1), F(1)}), P({F(-1), F(0), F(1)}),
        {"Funktion",
         "¯¯¯¯¯¯¯¯",
         "           x - 1         (x - 1)     ",
         "  ƒ(x) = ———————— = —————————————————",
         "          x² - 1     (x - 1)·(x + 1) ",
         "",
         "Definitionslücken",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  x₁ = 1  Behebbare Lücke L( 1 | 0,5 )",
         "  x₂ =-1  Pol mit Vorzeichenwechsel",
         "",
         "Stetige Fortsetzung",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  _         1          1    ",
         "  ƒ(x) = ——————— = —————————",
         "          x + 1     (x + 1) ",
         "",
         "Ableitungen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "                -1            -1    ",
         "  ƒ'(x) = ————————————— = ——————————",
         "           x² + 2x + 1     (x + 1)² ",
         "",
         "                   2                 2    ",
         "  ƒ\"(x) = ——————————————————— = ——————————",
         "           x³ + 3x² + 3x + 1     (x + 1)³ ",
         "",
         "Nullstellen",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  Keine gefunden",
         "",
         "Extrema",
         "¯¯¯¯¯¯¯",
         "  Keine gefunden",
         "",
         "Wendepunkte",
         "¯¯¯¯¯¯¯¯¯¯¯",
         "  Keine gefunden",
         "",
         "Verhalten für  |x| → ∞",
         "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯",
         "  Waagerechte Asymptote  y = 0",
         "",
         "Symmetrie",
         "¯¯¯¯¯¯¯¯¯",
         "  Punktsymmetrisch zu Z(-1 |0)",
         ""}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Unlike the polynomial test, each rational row is discussed once, with no second pass using
    // exact values.
    ExpectLines(DiscussRational(r.z, r.n, RatTexts(), kExampleMemo).lines, r.lines);
  }
}

TEST(PolyWorkedExamples, DivisionGcdFactorsAndTransforms) {
  // Fills the five label texts the division memo prints; only the first four appear in the
  // expected lines, because neither divisor is zero.
  const PolyDivLabels div{"Polynom", "Produkt", "Quotient", "Rest", "Division durch Null"};
  // With false the result stays in fractions: x = 3 is a zero of x³ − 2x² − 5x + 6 (27 − 18 − 15 +
  // 6 = 0), so dividing by x − 3 leaves remainder 0 and the quotient x² + x − 2.
  ExpectLines(PolyDivision(P({F(6), F(-5), F(-2), F(1)}), P({F(-3), F(1)}), false, kExampleMemo, div).lines,
              {"   1. Polynom: x³ - 2x² - 5x + 6",
         "   2. Polynom: x - 3",
         "",
         "      Produkt: x⁴ - 5x³ + x² + 21x - 18",
         "     Quotient: x² + x - 2",
         "         Rest: 0"});
  // With true the output is decimal and written with «·» between factor and power: the quotient's
  // lead 1/7 reads 0,14285714, and the remainder is p(3/7) = (27 − 126 − 735 + 2058)/343 =
  // 1224/343 ≈ 3,5685131.
  ExpectLines(PolyDivision(P({F(6), F(-5), F(-2), F(1)}), P({F(-3), F(7)}), true, kExampleMemo, div).lines,
              {"   1. Polynom: x³ - 2x² - 5x + 6",
         "   2. Polynom: 7x - 3",
         "",
         "      Produkt: 7·x⁴ - 17·x³ - 29·x² + 57·x - 18",
         "     Quotient: 0,14285714·x² - 0,2244898·x - 0,81049563",
         "         Rest: 3,5685131"});
  // x² − 1 = (x + 1)(x − 1) and x² + 2x + 1 = (x + 1)², so the ggT is x + 1 and the kgV is (x +
  // 1)²(x − 1) = x³ + x² − x − 1; the result is dereferenced with ->, so this example expects one
  // to be returned.
  ExpectLines(PolyGcdLcm(P({F(-1), F(0), F(1)}), P({F(1), F(2), F(1)}), false, {"ggT", "kgV"})->lines,
              {"p₁(x) =  x² - 1",
         "p₂(x) =  x² + 2x + 1",
         "",
         "ggT(p₁,p₂) =  x + 1",
         "kgV(p₁,p₂) =  x³ + x² - x - 1",
         "",
         "p₁(x) =  (x + 1)·(x - 1)",
         "p₂(x) =  (x + 1)·(x + 1)"});
  // Three labels: the heading used when rational zeros exist, the line used when none do, and the
  // heading before the decimal zeros.
  const PolyFactorLabels factor{"Rationale Nullstellen", "Keine rationalen Nullstellen", "Irrationale Nullstellen"};
  // None of ±1, ±3, ±1/2, ±3/2 is a zero of 2x³ − 3x² − 4x + 3 (e.g. p(1) = −2, p(3/2) = −3), so
  // the memo shows the no-rational-zeros line and then the three decimal zeros.
  ExpectLines(PolyFactorisation(P({F(3), F(-4), F(-3), F(2)}), kExampleMemo, factor)->lines,
              {"p(x) = 2x³ - 3x² - 4x + 3",
         "",
         "Keine rationalen Nullstellen",
         "Irrationale Nullstellen :   -1,20202,  0,591185,  2,11084",
         ""});
  // The first label goes with a shift, the second with a stretch; the bool argument below picks
  // which.
  const PolyTransformLabels transform{"Verschiebung um", "Streckung um"};
  // With false, dx = 2 and dy = 1 shift the graph: (x − 2)² − 4 + 1 = x² − 4x + 1.
  ExpectLines(PolyTransform(P({F(-4), F(0), F(1)}), TBruch{2, 1}, TBruch{1, 1}, false, transform).lines,
              {"ƒ(x) = x² - 4",
         "",
         "Verschiebung um dx = 2 ,  dy = 1",
         "",
         "ƒ(x -2) + 1 = x² - 4x + 1"});
  // With true the pair stretches instead: 3/2·((x/2)² − 4) = 3/8x² − 6, and sy prints as the
  // fraction 3/2.
  ExpectLines(PolyTransform(P({F(-4), F(0), F(1)}), TBruch{2, 1}, TBruch{3, 2}, true, transform).lines,
              {"ƒ(x) = x² - 4",
         "",
         "Streckung um sx = 2 ,  sy = 3/2",
         "",
         "3/2·ƒ(1/2·x) = 3/8x² - 6"});
}

}  // namespace
}  // namespace zw
