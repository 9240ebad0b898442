#pragma once
// The discussion of an arbitrary term on a range: zeros, extrema and
// inflection points; and the value table of ƒ, ƒ', ƒ''. A term that is a
// rational function with exact coefficients, however it is typed, has its
// points from the exact real-root isolation, each zero with its
// multiplicity. Any other term is scanned in 1000 steps for changes of sign
// of ƒ, ƒ' and ƒ'', each refined by bisection, the signs decided by bounds
// (kernel/TermEnclosure.h): a flat zero loses no change of sign to the
// rounding of its values, and noise makes none. The derivatives are
// symbolic where asked for and numeric otherwise (from the bounds of ƒ's
// differences).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/FormulaContext.h"
#include "kernel/NumericDerivative.h"
#include "kernel/Poly.h"
#include "kernel/TableGrid.h"
#include "kernel/Types.h"
#include "topics/frame/TableRows.h"

namespace zw {

inline constexpr char KudisTermKey[] = "fkt";
inline constexpr char KudisFromKey[] = "xvon";
inline constexpr char KudisToKey[] = "xbis";
inline constexpr int DiscussionSteps = 1000;

// The term as the discussion uses it: blank becomes "0", "," becomes ".".
std::u16string DiscussionTerm(const QString& typed);

// ƒ'(x) and ƒ''(x) by extrapolation (ExtrapolatedDerivative) from a first
// step of `scale` (the scan step of a discussion, the step of a table); 0
// where the term has no values around x.
Extended NumDerivative(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale);
Extended NumDerivative2(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale);

// A function of x with its success.
using ValueFn = RealFn;
struct Bisection {
  Extended x = 0;
  bool ok = false;
  int evaluations = 0;
  Extended lo = 0, hi = 0;  // the last bracket
};
// Halves [a, b] towards the sign change of g. Refused (ok false) where g fails
// at a midpoint or the values at the ends drift apart (a pole). Ends after
// 200 halvings, when the midpoint equals an end, or below max(tol, 4 ulp).
Bisection BisectSignChange(const ValueFn& g, Extended a, Extended b, Extended tol);

struct DiscussionTexts {
  QString function, range, to, derivatives, zeros, extrema, inflections;  // items 11, 12, 13, 20, 31, 32, 33
};

struct DiscussionInput {
  std::u16string term;     // DiscussionTerm
  QString fromText, toText;  // as typed, for the memo
  Extended from = 0, to = 0;
  // The bounds as typed where they are exact (a decimal, a fraction), or
  // the values of the terms typed (π, √2: TypedReal); else the decimals
  // `from` and `to` stand for. Points are listed from the one to the other,
  // both included.
  std::optional<Rational> fromExact, toExact;
  std::optional<TypedReal> fromTyped, toTyped;
  bool symbolic1 = true, symbolic2 = true;  // the second only with the first
  FormulaContext context;
};

struct DiscussionPoint {
  Extended x = 0, y = 0;
};

struct DiscussionResult {
  QStringList lines;
  std::u16string d1, d2;  // symbolic derivative texts (empty when not asked for)
  std::vector<DiscussionPoint> points;
  int evaluations = 0;  // of the term and its derivatives (benchmarks)
};

// How each step's values are obtained: the right end of a step is reused as
// the next left end (Reuse), or every value is evaluated afresh (Afresh, the
// plain method the benchmark compares with). Both give the same lines.
enum class StepValues { Reuse, Afresh };

// The discussion. A range with to <= from is refused on the "xvon" field
// (message 22); a term that does not read, or whose symbolic derivative
// fails, on "fkt" (message 55 when it contains "sqr(", else 43); a term too
// long to differentiate on "fkt" with message 44 ("overflow").
DiscussionResult DiscussCurve(const DiscussionInput& in, const DiscussionTexts& texts, const TextMeasurer& memo,
                              StepValues values = StepValues::Reuse);

// The same discussion a step at a time (the check of the inputs, the
// derivatives, then one step of a scan, one value of a bisection or one
// point's line per step), for a long run: a long term takes seconds, and a
// step only a few of its values. step() throws what DiscussCurve throws and
// returns false when the result is complete.
class CurveDiscussionSteps {
public:
  // `memo` must outlive the steps.
  CurveDiscussionSteps(DiscussionInput in, DiscussionTexts texts, const TextMeasurer& memo,
                       StepValues values = StepValues::Reuse);
  ~CurveDiscussionSteps();
  CurveDiscussionSteps(const CurveDiscussionSteps&) = delete;
  CurveDiscussionSteps& operator=(const CurveDiscussionSteps&) = delete;
  bool step();
  const DiscussionResult& result() const;
  DiscussionResult takeResult();

private:
  struct State;
  std::unique_ptr<State> s_;
};

// ----- the lines shared by the curve discussions

// "  " + name + "(x |y ) " padded to 24 letters "w", then "m = " + m.
QString PointLine(const TextMeasurer& memo, const QString& name, Extended x, Extended y, Extended m);
// The same of the number texts (FormatRealSigned).
QString PointLine(const TextMeasurer& memo, const QString& name, const QString& x, const QString& y, const QString& m);
// Heading text and its underline as two memo lines.
QStringList Underlined(const TextMeasurer& memo, const QString& text);

// The rows of a value table from `from` to `to` at `step` (TableGrid): x =
// from + i·step while x <= to, exactly. A step <= 0, one that does not
// advance x or more than MaxTableRows rows refuse `stepKey` with message 22.
inline constexpr int MaxTableRows = 10000;
TableGrid ValueTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey);
int ValueTableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey);
// The x of a value table's row: `digits` significant digits, and more
// where the unit of the last would exceed the table's step, so that each
// row's x tells it from its neighbours (100000000,1 beside 100000000,2, not
// 1E8 twice); past the 18 digits a number text rounds to, its whole
// decimal. With `signBlank`, a blank before a value that is not negative.
QString TableRowX(const Rational& x, const Rational& step, int digits, bool signBlank);
// The same of a row's x that need not be rational (a table by π/4): its
// certain digits, as many as tell it from its neighbours.
QString TableRowX(const TypedReal& x, const TypedReal& step, int digits, bool signBlank);
// The largest power of ten 10^k, k <= 10, not above (to − from) / 16 (TableStep).
Extended ValueTableStep(const TableNumber& from, const TableNumber& to);

// A value table's cell: a text padded on the right to the width of the
// column's reference text, measured once.
struct ColumnCells {
  ColumnCells(std::shared_ptr<const TextMeasurer> memo, const std::u16string& column);
  QString operator()(const QString& text) const;
  std::shared_ptr<const TextMeasurer> memo;
  int width = 0;
};

// A value table of x, ƒ, ƒ' and ƒ'' in four columns seven em dashes wide,
// three blanks apart (the curve, polynomial and rational discussions): the
// `title` lines, the heads, the dashes after `dashIndent`, then row i
// (i < rows) of the grid's x with the texts cells(x) gives, x's first.
// The rows keep the measurer.
using ValueRowCells = std::function<std::array<QString, 4>(const TypedReal& x)>;
TableRows ValueColumnsTable(std::shared_ptr<const TextMeasurer> measurer, QStringList title,
                            const std::array<QString, 4>& heads, const QString& dashIndent, int rows,
                            const TableGrid& grid, ValueRowCells cells);
// The same where a row is much work: parts(x) gives a function that does
// the next part of the row at x on each call, and gives its cells with the
// last (TableRows::parts).
using ValueRowParts =
    std::function<std::function<std::optional<std::array<QString, 4>>()>(const TypedReal& x)>;
TableRows ValueColumnsTable(std::shared_ptr<const TextMeasurer> measurer, QStringList title,
                            const std::array<QString, 4>& heads, const QString& dashIndent, int rows,
                            const TableGrid& grid, ValueRowParts parts);

// p over the interval x in the operations' arithmetic (Horner's scheme);
// nothing where an operation fails.
class WideOperations;
std::optional<WideInterval> EnclosePolynomial(const TPoly& p, const WideInterval& x, WideOperations& ops);
// num(x)/den(x) at a row's x (den the zero polynomial: 1), `digits`
// digits in the layout RealSigned: exact at a rational x; else enclosed at
// x itself with its certain digits. Nothing where den is 0 there (exactly,
// or within every enclosure).
std::optional<QString> PolynomialValueAt(const TPoly& num, const TPoly& den, const TypedReal& x, int digits);

struct ValueTableInput {
  std::u16string term;
  QString fromText, toText;
  TableNumber from = 0, to = 0, step = 1;
  int digits = 6;
  bool symbolic1 = true, symbolic2 = true;
  FormulaContext context;
  // The symbolic derivatives when the discussion of the same term made them
  // already: a long term's derivative takes a while.
  bool derivativesKnown = false;
  std::u16string d1, d2;
  // Where set, told of each enclosure a cell takes, with its precision in
  // bits (64: the extended reals'), before it is taken.
  std::function<void(long bits)> enclosing;
  // Where set, the derivatives (unless known) are made and the terms read
  // in the rows' first parts, one each, instead of before the rows come
  // back: a stepper's step stays short. A derivative too long is then
  // refused by that part.
  bool stepwise = false;
  // Where set, told of each of those pieces of work before it is done.
  std::function<void()> preparing;
};
inline constexpr char TableStepKey[] = "ed43";
// A derivative the library cannot give shows "---"; a term too long to
// differentiate is refused on "fkt" with message 44.
QStringList KudisValueTable(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                            const TextMeasurer& memo);
// The same a row at a time: each row evaluates the term and two
// derivatives, so a long term's table is written on the stepper, a row a
// part at a time (TableRows::parts): one part is one cell's exact value,
// or its enclosure at one precision. The rows keep the measurer.
TableRows KudisValueTableRows(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                              std::shared_ptr<const TextMeasurer> memo);

}  // namespace zw
