// The sequences and Newton computations without a window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "platform/symbolic/Derivative.h"
#include "tests/common/OverlongTerm.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/analysis/SequenceTexts.h"
#include "common/TextMeasurer.h"
#include "topics/analysis/Newton.h"
#include "topics/analysis/Sequences.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

using sequence_texts::kLabels;
using sequence_texts::kMemo;

class SequenceTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  static QString Dec(const char* german) {
    // Numbers are written with the regional decimal separator.
    return QString::fromUtf8(german).replace(u',', QString::fromStdU16String(kernelState().LanguageDecimalSeparator));
  }
};

TEST_F(SequenceTest, FibonacciTermsAndSums) {
  const SequenceResult r = ComputeSequence({"1;1", "a[i-1]+a[i-2]", "10", false}, kMemo, kLabels);
  EXPECT_EQ(r.lines[0], QStringLiteral("a[0]=1;   a[1]=1;   a[ i ] = a[i-1]+a[i-2];   n = 10"));
  EXPECT_EQ(r.lines[1], QStringLiteral(" "));
  EXPECT_EQ(r.lines[2], QStringLiteral("Folge"));
  EXPECT_EQ(r.lines[4], QStringLiteral("( a[ i ] ) = (1; 1; 2; 3; 5; 8; 13; 21; 34; 55)"));
  EXPECT_EQ(r.lines[5], QString());
  EXPECT_EQ(r.lines[6], QStringLiteral("Reihe"));
  EXPECT_EQ(r.lines[8], QStringLiteral("( ∑ a[ i ] ) = (1; 2; 4; 7; 12; 20; 33; 54; 88; 143)"));
}

TEST_F(SequenceTest, ExplicitTermNumberedAndShortCases) {
  const SequenceResult r = ComputeSequence({"", "1/(i+1)", "4", true}, kMemo, kLabels);
  EXPECT_EQ(r.lines[0], QStringLiteral("a[ i ] = 1/(i+1);   n = 4"));
  EXPECT_EQ(r.terms.size(), 4);
  EXPECT_EQ(r.terms[1], Dec("0,5"));
  EXPECT_TRUE(r.lines[4].startsWith(QStringLiteral("a[0]=1; a[1]=") + Dec("0,5") + QStringLiteral("; a[2]=")));
  EXPECT_TRUE(r.lines[8].startsWith(QStringLiteral("∑[0]=1; ∑[1]=") + Dec("1,5")));
  // n not above the start terms: only the start terms; a trailing ";" adds none.
  const SequenceResult s = ComputeSequence({"1;2;", "a[i-1]", "1", false}, kMemo, kLabels);
  EXPECT_EQ(s.terms, QStringList({"1", "2"}));
  // Braces become brackets, and the shown term says so.
  EXPECT_EQ(ComputeSequence({"1", "a{i-1}*2", "3", false}, kMemo, kLabels).shownTerm, QStringLiteral("a[i-1]*2"));
}

TEST_F(SequenceTest, ReferencesEnterAsValuesAndFunctionsKeepTheirLetters) {
  EXPECT_EQ(ComputeSequence({"-2", "a[i-1]^2", "2", false}, kMemo, kLabels).terms[1], QStringLiteral("4"));
  const SequenceResult r = ComputeSequence({"", "int(i/2)+2i", "4", false}, kMemo, kLabels);
  EXPECT_EQ(r.terms, QStringList({"0", "2", "5", "7"}));
  // A fraction as start term sums like any term.
  EXPECT_EQ(ComputeSequence({"1/2", "a[i-1]", "2", false}, kMemo, kLabels).lines[8],
            QStringLiteral("( ∑ a[ i ] ) = (") + Dec("0,5") + QStringLiteral("; 1)"));
}

// A long start term taken in by many references: each reference is a slot
// of the term's one reading, filled with the start term's value, so the
// term does not grow with the texts it takes in (200 references to a
// number of 1,000 digits once made a text of 200,000 characters).
TEST_F(SequenceTest, ManyReferencesToALongTermStayShort) {
  const QString ones(1000, u'1');
  const SequenceResult r = ComputeSequence({ones, QStringLiteral("a[0]+").repeated(200) + "1", "3", false}, kMemo, kLabels);
  ASSERT_EQ(r.terms.size(), 3);
  // 200·(10^1000 − 1)/9 + 1 = 2,22222222222222E1001, rounded once.
  EXPECT_EQ(r.terms[1], Dec("2,22222222222222E1001"));
}

TEST_F(SequenceTest, RefusedInputsNameTheirField) {
  struct Case {
    SequenceInput in;
    const char* field;
  };
  const Case cases[] = {
      {{"1", "a[i-1]", "", false}, SequenceCountKey},
      {{"1", "a[i-1]", "2.5", false}, SequenceCountKey},
      {{"1", "a[i-1]", "10001", false}, SequenceCountKey},
      {{"1", "a[i+1]", "3", false}, SequenceTermKey},
      {{"1", "a[i-5]", "3", false}, SequenceTermKey},
      {{"1", "a[i-1]+(", "3", false}, SequenceTermKey},
      {{"1", "ln(-1)", "3", false}, SequenceTermKey},
      // A start term that names a term: refused, never searched again (it hung once).
      {{"a[0]", "a[i-1]", "3", false}, SequenceStartKey},
      {{"1;2+", "a[i-1]", "3", false}, SequenceStartKey},
  };
  for (const Case& c : cases) {
    try {
      ComputeSequence(c.in, kMemo, kLabels);
      ADD_FAILURE() << c.in.term.toStdString() << " n=" << c.in.count.toStdString();
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), c.field) << c.in.term.toStdString();
      EXPECT_EQ(e.message(), msg::InvalidInput);
    }
  }
}

class NewtonTest : public SequenceTest {};

TEST_F(NewtonTest, SquareRootOfTwoSettles) {
  const NewtonResult r = NewtonIteration(QStringLiteral("x^2-2"), 1, kMemo, QStringLiteral("divergent"));
  ASSERT_GE(r.lines.size(), 9);
  EXPECT_TRUE(r.lines[4].endsWith(QStringLiteral("x₀ = 1")));
  EXPECT_TRUE(r.lines[5].contains(QStringLiteral("x₁ = ") + Dec("1,5")));
  EXPECT_TRUE(r.lines[6].contains(QStringLiteral("x₂ = ") + Dec("1,4166667")));
  EXPECT_TRUE(r.lines[7].contains(QStringLiteral("x₃ = ") + Dec("1,4142157")));
  EXPECT_TRUE(r.lines[8].contains(Dec("1,4142136")));
  EXPECT_TRUE(r.lines[9].contains(Dec("1,4142136")));
  EXPECT_EQ(r.lines.size(), 10);
}

// Every column of the table is as wide as its widest value: the rows and the
// rule under the head end at the same place, however long the values.
TEST_F(NewtonTest, ColumnsHoldTheirWidestValue) {
  for (const char* term : {"x^2-2", "x^2-1e12", "1e9*x^3-5"}) {
    const NewtonResult r = NewtonIteration(QString::fromUtf8(term), 1, kMemo, QStringLiteral("divergent"));
    ASSERT_GE(r.lines.size(), 6) << term;
    const QString rule = r.lines[3];
    for (qsizetype i = 5; i < r.lines.size(); ++i) {
      if (!r.lines[i].contains(u'=') || r.lines[i].endsWith(QStringLiteral("..."))) continue;
      EXPECT_EQ(r.lines[i].size(), rule.size()) << term << ": " << r.lines[i].toStdString();
      // A column boundary of the rule (three blanks) falls on a column boundary of the row.
      for (qsizetype at = rule.indexOf(QStringLiteral("   "), 1); at > 0; at = rule.indexOf(QStringLiteral("   "), at + 3))
        EXPECT_EQ(r.lines[i].mid(at, 3), QStringLiteral("   ")) << term << ": " << r.lines[i].toStdString();
    }
  }
}

// The start value as a field reads it: a term stays the value it stands for.
TableNumber NewtonStartOf(const char* typed) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(typed).toStdU16String());
  EXPECT_TRUE(n) << typed;
  return n.value_or(TableNumber{});
}

// Each row against 300-digit floats at the point it is taken at (the start
// value as typed, then each iterate, a binary float): f and f' with every
// shown digit certain and 0 only where the value is 0, the row's x the
// Newton step from that point, and the next point the extended real nearest
// to it. Near a zero f lies far below the rounding of its own terms (x² − 2
// at the float nearest √2, a triple zero written out), where a float
// evaluation shows noise and takes its steps from it.
TEST_F(NewtonTest, RowsAreBoundedAtTheirPoints) {
  using printed::Huge;
  struct Case {
    const char* term;
    const char* x0;
    Huge start;
    std::function<Huge(const Huge&)> f, slope;
  } cases[] = {
      {"x^2-2", "1", 1, [](const Huge& x) { return x * x - 2; }, [](const Huge& x) { return 2 * x; }},
      {"x^2-2", "0.1", Huge(1) / 10, [](const Huge& x) { return x * x - 2; }, [](const Huge& x) { return 2 * x; }},
      {"x^2-4", "1", 1, [](const Huge& x) { return x * x - 4; }, [](const Huge& x) { return 2 * x; }},
      {"sin(x)", "3", 3, [](const Huge& x) { return sin(x); }, [](const Huge& x) { return cos(x); }},
      {"exp(x)-10", "2", 2, [](const Huge& x) { return exp(x) - 10; }, [](const Huge& x) { return exp(x); }},
      {"1e9*x^3-5", "1", 1, [](const Huge& x) { return 1000000000 * x * x * x - 5; },
       [](const Huge& x) { return 3000000000 * x * x; }},
      {"x^2-1e12", "1", 1, [](const Huge& x) { return x * x - 1000000000000; }, [](const Huge& x) { return 2 * x; }},
      {"(x-1)^2", "3", 3, [](const Huge& x) { return (x - 1) * (x - 1); }, [](const Huge& x) { return 2 * (x - 1); }},
      {"x^3-3*x^2+3*x-1", "1.001", Huge(1001) / 1000, [](const Huge& x) { return x * x * x - 3 * x * x + 3 * x - 1; },
       [](const Huge& x) { return 3 * x * x - 6 * x + 3; }},
      {"x^3-2*x+2", "0", 0, [](const Huge& x) { return x * x * x - 2 * x + 2; },
       [](const Huge& x) { return 3 * x * x - 2; }},
      {"tan(x)-1", "pi/5", printed::Pi300() / 5, [](const Huge& x) { return tan(x) - 1; },
       [](const Huge& x) { return 1 / (cos(x) * cos(x)); }},
      {"1e4000*(x^2-2)", "1", 1, [](const Huge& x) { return Huge("1e4000") * (x * x - 2); },
       [](const Huge& x) { return Huge("2e4000") * x; }},
  };
  printed::Worst worst;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const NewtonResult r = NewtonIteration(QString::fromUtf8(c.term), NewtonStartOf(c.x0), kMemo, "divergent");
    ASSERT_FALSE(r.valuesAt.empty());
    ASSERT_GE(r.lines.size(), qsizetype(5 + r.valuesAt.size()));
    printed::ExpectTrue(r.lines[4].mid(r.lines[4].indexOf(u'=') + 2), c.start, 8, worst, r.lines[4].toStdString());
    for (std::size_t k = 0; k < r.valuesAt.size(); ++k) {
      const QString line = r.lines[qsizetype(5 + k)];
      const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(parts.size(), 5) << line.toStdString();
      const std::optional<Rational> iterate = r.valuesAt[k].rational();
      ASSERT_TRUE(k == 0 || iterate) << line.toStdString();
      const Huge x = k == 0 ? c.start : printed::H(*iterate);
      const std::string where = line.toStdString();
      const Huge f = c.f(x), slope = c.slope(x), step = x - f / slope;
      for (const auto& [text, truth] : {std::pair{parts[3], f}, std::pair{parts[4], slope}}) {
        if (text == QStringLiteral("0")) {
          EXPECT_EQ(truth, 0) << where;
          continue;
        }
        printed::ExpectTrue(text, truth, 8, worst, where);
      }
      printed::ExpectTrue(parts[2], step, 8, worst, where);
      if (k + 1 < r.valuesAt.size()) {
        const Huge next = printed::H(r.valuesAt[k + 1].rational().value_or(Rational(0)));
        EXPECT_LE(abs(next - step), abs(step) * Huge("6e-20")) << where << ": the next point is not the step";
      }
    }
  }
  worst.print("Newton rows");
}

// The table's verdicts only where proven at the point itself: the start
// value a zero where f rounds to 0 at ten decimals for certain (not at a
// tie, which rounds away from 0; at the typed π/4, not at the float next to
// it), "divergent" where f' is 0 at the point (3·0.3² − 0.27, which floats
// do not make 0) or f has no value there.
TEST_F(NewtonTest, VerdictsOnlyWhereProven) {
  struct Case {
    const char* term;
    const char* x0;
    qsizetype lines;      // 0: more lines than the start value's
    const char* last;     // the last line where given
  } cases[] = {
      {"x-0.00000000004999", "0", 5, nullptr},
      {"x-0.00000000005", "0", 0, nullptr},
      {"(tan(x)-1)*1e30", "pi/4", 5, nullptr},
      {"(x-0.1)*1e30", "0.1", 5, nullptr},
      {"x^3-0.27*x", "0.3", 0, "   divergent"},
      {"x^2-2", "0", 0, "   divergent"},
      {"sqrt(x)-1", "0.25", 0, nullptr},
      {"x^3-2*x+2", "0", 0, "   x₃₀ =  ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const NewtonResult r = NewtonIteration(QString::fromUtf8(c.term), NewtonStartOf(c.x0), kMemo, "divergent");
    const std::string table = r.lines.join(u'\n').toStdString();
    if (c.lines > 0) {
      EXPECT_EQ(r.lines.size(), c.lines) << table;
    } else {
      EXPECT_GE(r.lines.size(), 6) << table;
    }
    if (c.last) {
      EXPECT_EQ(r.lines.last(), QString::fromUtf8(c.last)) << table;
    }
  }
  // The start line shows the typed value rounded once, not its float: a
  // tie at eight digits rounds away from 0 whichever way the float lies.
  EXPECT_EQ(NewtonIteration("x", NewtonStartOf("1.00000005"), kMemo, "divergent").lines[4],
            QStringLiteral("   x₀ = ") + Dec("1,0000001"));
  EXPECT_EQ(NewtonIteration("x", NewtonStartOf("pi/4"), kMemo, "divergent").lines[4],
            QStringLiteral("   x₀ = ") + Dec("0,78539816"));
  // Values at a decimal start value that are short decimals themselves
  // show as such (no enclosure of 0.1 makes −1.99 certain at eight digits).
  const QStringList row = NewtonIteration("x^2-2", NewtonStartOf("0.1"), kMemo, "divergent")
                              .lines[5]
                              .split(u' ', Qt::SkipEmptyParts);
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[3], Dec("-1,99"));
  EXPECT_EQ(row[4], Dec("0,2"));
}

TEST_F(NewtonTest, DivergentZeroStartAndThirtySteps) {
  EXPECT_EQ(NewtonIteration("x^2-2", 0, kMemo, "divergent").lines.last(), QStringLiteral("   divergent"));
  EXPECT_EQ(NewtonIteration("x-1", 1, kMemo, "divergent").lines.size(), 5);
  const NewtonResult r = NewtonIteration("x^3-2*x+2", 0, kMemo, "divergent");
  EXPECT_EQ(r.lines.last(), QStringLiteral("   x₃₀ =  ..."));
  EXPECT_EQ(NewtonTermText("0,5*x-1"), QStringLiteral("0.5*x-1"));
}

// The window's run computes the derivative on a worker thread: its table is
// the one the plain function gives, and a term too long to differentiate,
// or whose iteration term would be too long to evaluate, is refused on the
// term's field with "overflow" by both.
TEST_F(NewtonTest, RunGivesTheTableOfTheFunctionAndAnOverlongDerivativeIsRefused) {
  ASSERT_GT(SymbolicDerivative(testing_terms::NestedSine(210)).size(), 100'000u);
  struct Case {
    QString term;
    Extended x0;
    int message;  // 0: a table
  } cases[] = {{QStringLiteral("x^2-2"), 1, 0},
               {QStringLiteral("x^3-2*x+2"), 0, 0},
               {QStringLiteral("x-1"), 1, 0},
               {QString::fromStdU16String(testing_terms::NestedSine(210)), 1, msg::Overflow},
               {QString::fromStdU16String(testing_terms::NestedSine(3)), 1, 0},
               {QString::fromStdU16String(testing_terms::OverlongToDifferentiate()), 1, msg::Overflow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term.left(20).toStdString());
    int plainMessage = 0, runMessage = 0;
    NewtonResult plain;
    try {
      plain = NewtonIteration(c.term, c.x0, kMemo, QStringLiteral("divergent"));
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), NewtonTermKey);
      plainMessage = e.message();
    }
    EXPECT_EQ(plainMessage, c.message);
    QStringList stepped;
    NewtonRun run(c.term, c.x0, std::make_shared<FixedWidthMeasurer>(10), QStringLiteral("divergent"),
                  [&](const NewtonResult& r) { stepped = r.lines; });
    try {
      while (run.step()) {
      }
      run.finish(Stepper::End::Finished, 0);
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), NewtonTermKey);
      runMessage = e.message();
    }
    EXPECT_EQ(runMessage, c.message);
    EXPECT_EQ(stepped, plain.lines);
  }
  // A derivative the library cannot give still ends the table as divergent.
  EXPECT_EQ(NewtonIteration("int(x)-0.5", 3, kMemo, "divergent").lines.last(), QStringLiteral("   divergent"));
}

TEST_F(NewtonTest, RefusedTermAndStartValue) {
  try {
    NewtonIteration("x^2-", 1, kMemo, "divergent");
    ADD_FAILURE();
  } catch (const CalcFailure& f) {
    EXPECT_EQ(f.message(), msg::SyntaxError);
  }
  try {
    NewtonIteration("ln(x)", -1, kMemo, "divergent");
    ADD_FAILURE();
  } catch (const CalcFailure& f) {
    EXPECT_EQ(f.message(), msg::InvalidInput);
  }
  // The program's angle mode is left as it was.
  kernelState().AngleMode = 0;
  NewtonIteration("sin(x)", 3, kMemo, "divergent");
  EXPECT_EQ(kernelState().AngleMode, 0);
}

}  // namespace
}  // namespace zw
