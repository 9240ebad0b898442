#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <utility>
#include <string>

#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/KernelState.h"
#include "kernel/SequenceTerms.h"
#include "kernel/TableGrid.h"
#include "tests/kernel/KernelTestHelpers.h"

namespace zw {
namespace {
using kernel_tests::u16;


struct KindCase {
  const char* text;
  char16_t kind;
  std::int32_t ok;
  Extended x;  // NAN: not checked
};

TEST(CheckedInput, KindsAndBounds) {
  kernelState().reset();
  const KindCase cases[] = {
      {"", u'n', 0, 0},        {"", u'P', 1, 0},        {"   ", u'P', 1, 0},
      {"", u'M', 0, 0},        {"", u'p', 0, 0},        {" \t12\r\n", u'B', 1, 12},
      {"12", u'B', 1, 12},     {"500", u'B', 1, 500},   {"501", u'B', 0, NAN},
      {"2.5", u'B', 0, NAN},   {"-3", u'B', 1, -3},     {"2", u'M', 1, 2},
      {"20", u'M', 1, 20},     {"21", u'M', 0, NAN},    {"1", u'M', 0, NAN},
      {"0", u'N', 1, 0},       {"-1", u'N', 0, NAN},    {"0", u'P', 1, 0},
      {"-0.1", u'P', 0, NAN},  {"2*pi", u'P', 1, 2 * 3.141592653589793238462643383279502884L},
      {"2*pi", u'Z', 0, NAN},  {"-7", u'Z', 1, -7},     {"2.5", u'i', 1, 3},
      {"-2.5", u'i', 1, -3},   {"2.4", u'i', 1, 2},     {"0", u'n', 0, NAN},
      {"3", u'n', 1, 3},       {"0", u'p', 0, NAN},     {"0.1", u'p', 1, 0.1L},
      {"90", u'r', 1, 90},     {"-90", u'r', 1, -90},   {"90.5", u'r', 0, NAN},
      {"1e16", u'e', 0, NAN},  {"1e16", u'Z', 0, NAN},  {"-1e16", u'f', 0, NAN},
      {"1e15", u'e', 1, 1e15L}, {"abc", u'e', 0, NAN},  {"abc", u'f', 0, NAN},
      {"sqrt(-1)", u'e', 0, NAN}, {"3,5", u'f', 1, 3.5}, {"1/0", u'e', 0, NAN},
      // A term whose value is 0 reads as 0 for every kind that takes 0;
      // a typed tiny number stays refused everywhere.
      {"sin(pi)", u'c', 1, 0}, {"cos(pi/2)", u'c', 1, 0}, {"-tan(pi)", u'c', 1, 0},
      {"sin(pi)", u'f', 1, 0}, {"cos(pi/2)", u'e', 1, 0}, {"1E-19", u'c', 0, NAN},
      {"sin(pi)", u'p', 0, NAN},
      {"1E-20*pi", u'c', 0, NAN}, {"sin(pi)+2", u'c', 1, NAN}, {"1E16", u'c', 0, NAN},
  };
  for (const auto& c : cases) {
    Extended x = -99;
    std::int32_t ok = -1;
    ReadValue(u16(c.text), x, c.kind, ok);
    EXPECT_EQ(ok, c.ok) << c.text << " kind " << static_cast<char>(c.kind);
    if (!std::isnan(static_cast<double>(c.x))) {
      EXPECT_EQ(x, c.x) << c.text;
    }
  }
}

// A term whose float evaluation cancels or meets a pole is read from its
// bound, refined until its digits are certain: the value it shows, or 0
// where the bound holds 0 below what numbers show (for a matrix cell), or
// no number. The oracle is MPFR at 1024 bits; a value is checked to the
// 18 digits the extended reals carry beyond the shown ones.
struct BoundedReadCase {
  const char* text;
  char16_t kind;
  std::int32_t ok;
  // The true value at 1024 bits into r; null where not checked.
  void (*oracle)(mpfr_t r);
};

TEST(CheckedInput, TermsAreReadFromTheirBound) {
  kernelState().reset();
  const BoundedReadCase cases[] = {
      // 0 in truth: the float gave about -5E80 and -3E33.
      {"sin(pi)*10^100", u'c', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
      {"sin(pi)*10^100", u'f', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
      {"cos(pi/2)*10^50", u'c', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
      {"cos(pi/2)*10^50", u'e', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
      // Cancellations whose true value numbers show.
      {"(pi+10^-15)-pi", u'f', 1, [](mpfr_t r) { mpfr_set_str(r, "1e-15", 10, MPFR_RNDN); }},
      {"sqrt(10^30+1)-10^15", u'f', 1,
       [](mpfr_t r) {
         mpfr_set_str(r, "1e30", 10, MPFR_RNDN);
         mpfr_add_ui(r, r, 1, MPFR_RNDN);
         mpfr_sqrt(r, r, MPFR_RNDN);
         mpfr_sub_d(r, r, 1e15, MPFR_RNDN);
       }},
      // The float gives 0; 128 bits hold 0 as well, 512 and 2048 bits not.
      {"((pi+1E-60)-pi)*1E60", u'f', 1, [](mpfr_t r) { mpfr_set_ui(r, 1, MPFR_RNDN); }},
      {"((pi+1E-300)-pi)*1E300", u'f', 1, [](mpfr_t r) { mpfr_set_ui(r, 1, MPFR_RNDN); }},
      // Beyond the cap of bits the bound still holds 0: no value.
      {"((pi+1E-1000)-pi)*1E1000", u'c', 0, nullptr},
      {"erf(1E-320)*1E320", u'f', 1,
       [](mpfr_t r) {
         mpfr_const_pi(r, MPFR_RNDN);
         mpfr_rec_sqrt(r, r, MPFR_RNDN);
         mpfr_mul_ui(r, r, 2, MPFR_RNDN);
       }},
      // An exact term that the float rounds wrong (10^20 + 1 is 10^20 there).
      {"10^20+1-10^20+1", u'f', 1, [](mpfr_t r) { mpfr_set_ui(r, 2, MPFR_RNDN); }},
      // Near a pole: the float's digits of pi/2 decide the value.
      {"tan(pi/2-1E-10)", u'f', 1,
       [](mpfr_t r) {
         mpfr_set_str(r, "1e-10", 10, MPFR_RNDN);
         mpfr_cot(r, r, MPFR_RNDN);
       }},
      {"tan(pi/2)", u'c', 0, nullptr},
      {"1/((pi+1E-30)-pi)", u'f', 0, nullptr},  // 1E30 in truth, beyond the fields
      // Below what numbers show and not 0: refused for every kind.
      {"(pi+1E-30)-pi", u'c', 0, nullptr},
      {"exp(-20000)", u'c', 0, nullptr},
      // Terms the float reads right keep their value.
      {"sqrt(2)*3", u'f', 1, [](mpfr_t r) {
         mpfr_sqrt_ui(r, 2, MPFR_RNDN);
         mpfr_mul_ui(r, r, 3, MPFR_RNDN);
       }},
      {"sin(0)", u'f', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
      {"pi-pi", u'f', 1, [](mpfr_t r) { mpfr_set_zero(r, 1); }},
  };
  mpfr_t want;
  mpfr_init2(want, 1024);
  for (const auto& c : cases) {
    Extended x = -99;
    std::int32_t ok = -1;
    ReadValue(u16(c.text), x, c.kind, ok);
    EXPECT_EQ(ok, c.ok) << c.text << " kind " << static_cast<char>(c.kind);
    if (!c.oracle || ok != 1) continue;
    c.oracle(want);
    const Extended w = mpfr_get_ld(want, MPFR_RNDN);
    EXPECT_LE(std::fabs(x - w), std::fabs(w) * 1e-18L) << c.text << ": " << static_cast<double>(x);
  }
  mpfr_clear(want);
  // The unbounded reading (whole numbers in the 64-bit range) refuses a
  // pole as well rather than taking the float's 4E19.
  Extended x = 0;
  EXPECT_EQ(ReadNumberTextUnbounded(u"tan(pi/2)", x), NumberText::NotANumber);
  std::int64_t n = 0;
  std::int32_t ok = 1;
  EvalToInt64(u"sin(pi)*10^18", n, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(n, 0);
}

// A term as long as a field takes is read within the budget of its bound:
// where the extended reals' bound settles it, its value; where that bound
// holds 0 far above what numbers show, no number (never its float), in a
// matrix cell too.
TEST(CheckedInput, LongTermsAreReadFromTheBoundTheyAfford) {
  kernelState().reset();
  const auto longTerm = [](const std::string& head, const std::string& unit, const std::string& end) {
    std::string t = head;
    while (t.size() + unit.size() + end.size() <= 32767) t += unit;
    return t + end;
  };
  const std::string sines = longTerm("", "sin(1)+", "1");
  const long count = static_cast<long>(sines.size() / 7);
  mpfr_t want;
  mpfr_init2(want, 256);
  mpfr_set_ui(want, 1, MPFR_RNDN);
  mpfr_sin(want, want, MPFR_RNDN);
  mpfr_mul_si(want, want, count, MPFR_RNDN);
  mpfr_add_ui(want, want, 1, MPFR_RNDN);
  const Extended w = mpfr_get_ld(want, MPFR_RNDN);
  mpfr_clear(want);
  const struct {
    std::string text;
    char16_t kind;
    std::int32_t ok;
    bool zero = false;  // read as 0, else as the sum of the sines
  } cases[] = {{sines, u'f', 1},
               {sines, u'c', 1},
               // The float is about -5E10, within the fields' range; the
               // value is 0 exactly (a + b·π all along).
               {longTerm("sin(pi)*10^30", "+0", ""), u'f', 1, true},
               {longTerm("sin(pi)*10^30", "+0", ""), u'c', 1, true},
               {longTerm("sin(pi)*10^30", "+sin(1)", ""), u'f', 0}};
  for (const auto& c : cases) {
    Extended x = -99;
    std::int32_t ok = -1;
    ReadValue(u16(c.text), x, c.kind, ok);
    EXPECT_EQ(ok, c.ok) << c.text.substr(0, 20) << " kind " << static_cast<char>(c.kind);
    if (ok == 1 && c.zero) {
      EXPECT_EQ(x, 0);
    } else if (ok == 1) {
      EXPECT_LE(std::fabs(x - w), std::fabs(w) * 1e-15L) << static_cast<double>(x);
    }
  }
}

// Plain decimals keep the float reading's value, to the last bit.
TEST(CheckedInput, PlainDecimalsUnchanged) {
  kernelState().reset();
  const std::pair<const char*, Extended> cases[] = {
      {"0.1", 0.1L}, {"-2.5E-10", -2.5E-10L}, {"123456.789", 123456.789L}, {"1/3", 1.0L / 3}, {"3,25", 3.25L}};
  for (const auto& [text, value] : cases) {
    Extended x = -99;
    std::int32_t ok = -1;
    ReadValue(u16(text), x, u'f', ok);
    EXPECT_EQ(ok, 1) << text;
    EXPECT_EQ(x, value) << text;
  }
}

// What a field's text holds before any kind check: a term in a variable, a
// control character and a value the number texts would print as 0 are no
// numbers, whatever the kind; blanks around a number are not part of it.
TEST(CheckedInput, TextsThatAreNoNumbers) {
  kernelState().reset();
  struct Case {
    std::u16string text;
    NumberText verdict;
    Extended x;  // checked for Number
  };
  const Case cases[] = {
      {u"", NumberText::Empty, 0},
      {u"  \t ", NumberText::Empty, 0},
      {u"\r\n12\t", NumberText::Number, 12},
      {u"2*pi", NumberText::Number, 2 * 3.141592653589793238462643383279502884L},
      {u"e", NumberText::Number, 2.718281828459045235360287471352662498L},
      {u"-0", NumberText::Number, 0},
      {u"1e-18", NumberText::Number, 1e-18L},
      {u"-1e15", NumberText::Number, -1e15L},
      {u"2x", NumberText::NotANumber, 0},
      {u"x", NumberText::NotANumber, 0},
      {u"x-x", NumberText::NotANumber, 0},
      {u"pi x", NumberText::NotANumber, 0},
      {u"2y", NumberText::NotANumber, 0},
      {u"3z", NumberText::NotANumber, 0},
      {u"2K", NumberText::NotANumber, 0},
      {u"abc", NumberText::NotANumber, 0},
      {u"\x01", NumberText::NotANumber, 0},
      {u"1\x01", NumberText::NotANumber, 0},
      {u"\x7f", NumberText::NotANumber, 0},
      {std::u16string(1, u'\x85') + u"5", NumberText::NotANumber, 0},
      {u"1e-999", NumberText::NotANumber, 0},
      // Below the extended range: the evaluation gives 0, the value is not.
      {u"1E-5000", NumberText::NotANumber, 0},
      {u"-1E-5000", NumberText::NotANumber, 0},
      {u"1E-2500*1E-2500", NumberText::NotANumber, 0},
      {u"exp(-20000)", NumberText::NotANumber, 0},
      {u"0*1E-5000", NumberText::Number, 0},
      {u"1E-5000-1E-5000", NumberText::Number, 0},
      {u"pi-pi", NumberText::Number, 0},
      {u"-9e-19", NumberText::NotANumber, 0},
      {u"1e16", NumberText::NotANumber, 0},
      {u"1/0", NumberText::NotANumber, 0},
  };
  for (const Case& c : cases) {
    const std::string name(c.text.begin(), c.text.end());
    Extended x = -99;
    EXPECT_EQ(ReadNumberText(c.text, x), c.verdict) << name;
    if (c.verdict == NumberText::Number) {
      EXPECT_EQ(x, c.x) << name;
    }
    // ReadValue refuses the same texts for every kind, even one that accepts any number.
    std::int32_t ok = -1;
    ReadValue(c.text, x, u'f', ok);
    EXPECT_EQ(ok, c.verdict == NumberText::NotANumber ? 0 : 1) << name;
  }
}

// The widest number named for each kind is one the kind accepts, with either
// decimal separator; for the whole kinds one more is refused.
TEST(CheckedInput, TheLongestAcceptedNumberIsAccepted) {
  kernelState().reset();
  for (char16_t kind : {u'B', u'M', u'N', u'P', u'Z', u'i', u'n', u'p', u'r', u'e', u'f'})
    for (char16_t separator : {u',', u'.'}) {
      const std::u16string text = LongestAcceptedNumber(kind, separator);
      Extended x = 0;
      std::int32_t ok = 0;
      ReadValue(text, x, kind, ok);
      EXPECT_EQ(ok, 1) << static_cast<char>(kind) << " " << std::string(text.begin(), text.end());
    }
  EXPECT_TRUE(LongestAcceptedNumber(0, u',').empty());
  struct Beyond {
    char16_t kind;
    const char* text;
  };
  for (const Beyond& b : {Beyond{u'n', "1000000000000001"}, Beyond{u'Z', "-1000000000000001"}, Beyond{u'M', "21"}}) {
    Extended x = 0;
    std::int32_t ok = 1;
    ReadValue(u16(b.text), x, b.kind, ok);
    EXPECT_EQ(ok, 0) << b.text;
  }
}

TEST(CheckedInput, EditFieldsKeepOkAndReactPerBadField) {
  RecordingInputReactions ui;
  std::int32_t ok = 1;
  Extended a = 0, b = 0, c = 0;
  ReadEditValue(u"4", a, u'n', ui, 0, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(ui.events.empty());
  ReadEditValue(u"x+", b, u'n', ui, 0, ok);
  ReadEditValue(u"7", c, u'n', ui, 0, ok);
  ReadEditValue(u"", c, u'p', ui, 2, ok);
  EXPECT_EQ(ok, 0);  // an accepted field later does not set it back
  EXPECT_EQ(a, 4);
  EXPECT_EQ(ui.events, (std::vector<std::string>{"page 0", "error 22", "focus", "page 2", "error 22",
                                                  "focus"}));
}

class TestGrid : public GridCells {
public:
  std::vector<std::vector<std::string>> cols;  // cols[c][r], fixed column/row included
  int columnCount() const override { return static_cast<int>(cols.size()); }
  int rowCount() const override { return static_cast<int>(cols[0].size()); }
  std::u16string cell(int c, int r) const override { return u16(cols[c][r]); }
};

TEST(CheckedInput, GridReportsEveryBadCellColumnByColumn) {
  TestGrid grid;
  grid.cols = {{"", "head", "head"}, {"x", "1", "bad"}, {"y", "oops", "2,5"}};
  RecordingInputReactions ui;
  std::int32_t ok = 1;
  ReadGridValues(grid, ui, 0, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(ui.events, (std::vector<std::string>{"page 0", "error 22", "edit 1 2", "page 0",
                                                  "error 22", "edit 2 1"}));
  grid.cols = {{"", "", ""}, {"", "1", "2"}, {"", "", "pi"}};
  ui.events.clear();
  ReadGridValues(grid, ui, 0, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(ui.events.empty());
  // The cells of a matrix (kind 'c') and of other grids alike take sin(pi).
  grid.cols = {{"", "", ""}, {"", "1", "sin(pi)"}};
  ReadGridValues(grid, ui, 0, ok, u'c');
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(ui.events.empty());
  ReadGridValues(grid, ui, 0, ok);
  EXPECT_EQ(ok, 1);
}

// One rule on every road a typed number takes (fields of every kind, the
// extended and unbounded readings, whole numbers, exact readings, the
// bounds of value tables and the start terms of sequences, grid cells): a
// value that is 0 (proven exactly or beyond every number shown) reads as 0;
// any other value reads as itself or is refused where it lies below what
// numbers show or beyond the range, never as 0.
TEST(CheckedInput, OneReadingRuleOnEveryRoad) {
  kernelState().reset();
  struct Case {
    const char* text;
    bool read;  // read, as 0 or as `value`
    Extended value;
  };
  const Case cases[] = {
      {"1E-5000", false, 0},
      {"-1E-5000", false, 0},
      {"1E-20", false, 0},
      {"-1E-19", false, 0},
      {"1E4933", false, 0},
      {"-1E5000", false, 0},
      // Not 0, though the float and a bound of 2048 bits hold 0.
      {"(pi+1E-1000)-pi", false, 0},
      {"1E-20+sqrt(2)-sqrt(2)", false, 0},
      {"(1+sqrt(2)*1E-1000)-1", false, 0},
      // 0 in truth, whatever the float (-5E-20, about 5E280).
      {"sin(pi)", true, 0},
      {"-sin(pi)*1E300", true, 0},
      {"cos(pi/2)", true, 0},
      {"sqrt(2)^2-2", true, 0},
      {"1E-5000-1E-5000", true, 0},
      // Values numbers show read as themselves.
      {"1E-18", true, 1e-18L},
      {"1E-15+sqrt(2)-sqrt(2)", true, 1e-15L},
  };
  const char16_t kinds[] = {u'f', u'e', u'c', u'P', u'N'};
  for (const Case& c : cases) {
    const std::u16string text = u16(c.text);
    const auto expectValue = [&](bool read, Extended x, const std::string& road) {
      EXPECT_EQ(read, c.read) << c.text << " on " << road;
      if (read && c.read) {
        EXPECT_LE(std::fabs(x - c.value), c.value * 1e-18L) << c.text << " on " << road;
      }
    };
    for (char16_t kind : kinds) {
      if (kind == u'N' && c.value != 0) continue;  // not whole
      Extended x = -99;
      std::int32_t ok = -1;
      ReadValue(text, x, kind, ok);
      expectValue(ok == 1, x, std::string("field kind ") + static_cast<char>(kind));
      TypedNumber t;
      ok = -1;
      ReadValueExact(text, t, kind, ok);
      expectValue(ok == 1, t.x, std::string("exact reading kind ") + static_cast<char>(kind));
      if (ok == 1 && t.exact) {
        EXPECT_EQ(NearestExtended(*t.exact), t.x) << c.text;
      }
    }
    Extended x = -99;
    const bool number = ReadNumberText(text, x) == NumberText::Number;
    expectValue(number, x, "number text");
    x = -99;
    const bool unbounded = ReadNumberTextUnbounded(text, x) == NumberText::Number;
    expectValue(unbounded, x, "unbounded number text");
    const std::optional<TableNumber> bound = ReadTableNumber(text);
    expectValue(bound.has_value(), bound ? bound->x : 0, "table bound");
    if (bound && c.read && c.value == 0) {
      EXPECT_EQ(bound->value(), 0) << c.text;
    }
    expectValue(EvaluatesAlone(text), c.value, "sequence start");
    if (c.value == 0) {
      std::int64_t n = -1;
      std::int32_t ok = -1;
      EvalToInt64(text, n, ok);
      expectValue(ok == 1, static_cast<Extended>(n), "whole number");
    }
    TestGrid grid;
    grid.cols = {{"", ""}, {"", c.text}};
    RecordingInputReactions ui;
    std::int32_t ok = -1;
    for (char16_t kind : {u'f', u'c'}) {
      ReadGridValues(grid, ui, 0, ok, kind);
      EXPECT_EQ(ok == 1, c.read) << c.text << " in a grid of kind " << static_cast<char>(kind);
    }
  }
}

TEST(CheckedInput, EvalToInt64) {
  struct Case {
    const char* text;
    std::int64_t n;
    std::int32_t ok;
  };
  const Case cases[] = {
      {"12", 12, 1},
      {" 2^62 ", 4611686018427387904LL, 1},
      {"9223372036854775807", 9223372036854775807LL, 1},  // beyond the 1e15 bound of ReadValue
      {"-9223372036854775808", INT64_MIN, 1},
      {"9223372036854775808", 0, 0},
      {"2.5", 2, 1},  // halves to the even neighbour
      {"3.5", 4, 1},
      {"-3", -3, 1},   // the kind does not matter here
      {"", 0, 1},
      {"12a", 0, 0},   // not 12: a text that cannot be evaluated gives 0
      {"1/0", 0, 0},
      {"2x", 0, 0},    // a term in x is no number, although it has a value for x = 0
      {"\x01", 0, 0},
      {"1e-30", 0, 0},
  };
  for (const auto& c : cases) {
    std::int64_t n = -1;
    std::int32_t ok = -1;
    EvalToInt64(u16(c.text), n, ok);
    EXPECT_EQ(n, c.n) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace
}  // namespace zw
