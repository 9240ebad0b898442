#pragma once
// Statistics of a list of measured values, callable without a window: the
// value list read from the lines a user typed or pasted, the characteristic
// numbers, the class table, the quartiles and whiskers of the box plot, the
// memo lines, and the bars and box plot of the picture.
#include "kernel/CalcFailure.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"
#include "topics/linalg-stat/StatTerms.h"

namespace zw {

class TVIrada;
struct GraphPens;

// Worksheet keys of the window: the class width, and the list's lines as
// "z0", "z1", ...; "z" also names the list when a value is refused.
inline constexpr char StatWidthKey[] = "kb";
inline constexpr char StatListKey[] = "z";
// More classes than the picture can draw are refused.
inline constexpr int StatMaxClasses = 500;
// The most the value list holds, by every road in (typing, a paste or a
// drop, a worksheet): 10,000 lines and 100,000 characters, and 10,000
// characters on one line, so that taking, showing, echoing and storing the
// list stays a short pause on a busy machine (a line of 100,000 characters
// without a blank, one long term, took the list and the memo a third of a
// second to lay out). More is cut where it comes in, and a longer list is
// refused with message 4.
inline constexpr int StatMaxLines = 10000;
inline constexpr int StatMaxListLength = 100000;
inline constexpr int StatMaxLineLength = 10000;
// "Innerhalb der Genauigkeit der Werte nicht entscheidbar": a class, an
// order or an outlier that values typed as terms leave open.
inline constexpr int StatOpenMessage = msg::Undecidable;
// Values typed as terms are enclosed to this many bits (about 77 digits):
// values near 10^30 apart by less than 10^-30 still give their variance.
inline constexpr long StatWideBits = 256;
// The mean and the variance of such a list are bounded in binary floats of
// this many bits, far below the values' own bounds.
inline constexpr long StatSumBits = 512;
// The nodes of a list's terms evaluated to StatWideBits (a function costs
// tens of microseconds there): a list of long terms stays a short pause.
inline constexpr std::size_t StatWideNodeBudget = 2000;
// Where a memo number's bound holds 0 (and it is not proven 0) or leaves no
// digit certain, the terms are enclosed again with four times the bits, up
// to StatCloserMostBits, while their nodes times the bits stay within this
// budget (a function of 65,536 bits costs milliseconds).
inline constexpr long StatCloserMostBits = 65536;
inline constexpr long StatCloserBudget = 2000L * 4096;

// What of `text` the list holds: whole lines while the limits allow, the
// line that reaches a length limit cut there. `cut` tells whether anything
// was left out.
QString FitStatList(const QString& text, bool& cut);

// The values of a list as typed: each number, with its exact value where
// the token is exact (a decimal, a fraction, a term of them); for each value
// typed as a term without an exact value (π + 0,1) its form, by index, so
// that classes and outliers are decided from the typed values.
struct StatValues {
  std::vector<TypedNumber> numbers;
  std::vector<std::pair<std::size_t, TermForm>> terms;
  // The text of each of `terms`, read again at more bits where a memo
  // number's bound holds 0 or leaves no digit certain.
  std::vector<std::u16string> termTexts;
  TermParts parts;
  // The nodes of the terms' trees still to be evaluated in wide floats
  // (StatWideBits), which bound a term far closer than its extended
  // reading: the variance of 1E25 + π and 1E25 + 2·π needs its 25th digit.
  // Terms beyond it keep the bound of their reading.
  std::size_t wideNodesLeft = StatWideNodeBudget;
};

// The values of the lines in order. A token ends at a blank, ";" or "\";
// empty tokens are skipped; in each token the first "." reads as the
// decimal comma. A token that does not read as a number throws
// InputRejected(StatListKey) at the token's place in the list (the lines
// joined by line breaks); no value at all throws InputRejected with
// message 3.
StatValues ReadStatValues(const std::vector<std::u16string>& lines);
// The values of the tokens of `line` from `from` on appended to `values`,
// until the tokens read pass `budget` characters (a long list is read a
// piece at a time); returns where the next token starts (line.size() when
// the line is done). A token that does not read throws as above; `start` is
// where the line starts in the list.
std::size_t AppendStatValues(const std::u16string& line, StatValues& values, std::size_t from = 0,
                             std::size_t budget = std::u16string::npos, std::size_t start = 0);

struct StatClass {
  Extended lo = 0, hi = 0;  // lo ≤ x < hi, the bounds below to the nearest
  int count = 0;
  Rational exactLo, exactHi;
  // How far the true bounds may lie from those (0 unless the minimum or the
  // width was typed as a term without an exact value, which counts at the
  // value it was read as).
  Rational loRadius, hiRadius;
  // Below the smallest and above the largest value counted (count > 0):
  // those values themselves where they are exact.
  Rational least, greatest;
};

// The numbers of the memo exactly, as the values were typed (a value typed
// as a term without an exact value, such as pi, at the value it was read
// as). The fences are Q1 − 1.5·IQR and Q3 + 1.5·IQR.
struct StatExact {
  Rational min, max, mean, variance, q1, q2, q3, iqr, leftWhisker, rightWhisker, lowFence, highFence, width;
  Rational deviation;  // √variance cut after 45 digits, for its text
};

// The memo's numbers of a list holding terms without an exact value, each
// written with the digits its bound makes certain (at most eight): the
// bound of the mean from the values' radii, of the variance from the
// values' intervals, of the quartiles and whiskers from the values they
// lie between. A number is 0 where the values' forms prove it (the
// variance of π, π) or its bound lies below 2^-65536; a bound that holds
// 0 otherwise is made closer until its digits show.
struct StatCertainTexts {
  std::u16string max, min, mean, variance, deviation, q1, q2, q3, iqr, leftWhisker, rightWhisker;
};

struct StatResult {
  int n = 0;
  // Set where the list holds terms without an exact value (the memo writes
  // these in place of the exact numbers' eight digits).
  std::optional<StatCertainTexts> certain;
  // The exact numbers below to the nearest extended real, for the picture.
  Extended min = 0, max = 0, mean = 0;
  Extended s = 0;  // sample standard deviation (0 for a single value)
  Extended q1 = 0, q2 = 0, q3 = 0, iqr = 0;
  Extended leftWhisker = 0, rightWhisker = 0;
  Extended width = 1;  // class width
  std::vector<StatClass> classes;
  std::vector<Extended> outliers;  // the values on or beyond a fence, in input order
  StatExact exact;
};

// The whiskers end at the last values inside the fences Q1 − 1.5·IQR and
// Q3 + 1.5·IQR (strict: a value on a fence is an outlier), at Q1 and Q3 when
// no value lies between.
bool StatIsOutlier(const StatResult& r, const Rational& v);

// Everything the memo shows, computed exactly from the values as typed.
// width ≤ 0, a width making more than StatMaxClasses classes, or one below
// what the picture's doubles tell apart there, throws
// InputRejected(StatWidthKey). values must not be empty. Class k runs from
// min + (k − 1)·width to min + k·width, up to the one holding the maximum; a
// value on a bound belongs to the class it starts. Where values or the
// width (typed as `widthText`) are terms without an exact value, the order
// of the values, their classes and the outliers are decided from the typed
// terms (π + 0,1 lies on the bound π + 0,1), their bounds made closer (four
// times the bits, up to StatCloserMostBits within StatCloserBudget) where
// those in StatWideBits leave an order, a class or an outlier open; what
// even the closest leave open throws InputRejected with StatOpenMessage: on
// the width for a class, else on the list. A memo number of which the values' bounds leave not one digit
// certain throws InputRejected(StatListKey) with msg::NoCertainDigit and
// the number's symbol.
StatResult ComputeStatistics(const StatValues& values, const TypedNumber& width,
                             const std::u16string& widthText = {});

// How the memo writes the class bounds: FormatReal with 7 significant
// digits, or as many more as it takes for every value to lie inside the
// interval its class is printed with, for the two bounds of every class to
// read differently, and for every digit of a bound to be certain.
struct StatBoundFormat {
  int digits = 7;
  std::u16string text(const Rational& x) const;
};
StatBoundFormat StatBoundsFormat(const StatResult& r);

// The memo: "Daten:" and the echo of the lines, the characteristic numbers,
// the class table and the box-plot line.
QStringList StatMemoLines(const std::vector<std::u16string>& lines, const StatResult& r,
                          const TextMeasurer& font);

// The picture of the chart page: the classes of the table, the share of
// each in percent as 3D bars on the lower class edge, and the box plot under
// the axis.
struct StatPicture {
  Extended width = 1;
  std::vector<StatClass> classes;  // the table's classes, class k at index k − 1
  int maxCount = 0;
  int n = 0;
  Extended mean = 0, q1 = 0, q2 = 0, q3 = 0;
  Extended leftWhisker = 0, rightWhisker = 0;
  std::vector<Extended> outliers;
};
StatPicture MakeStatPicture(const StatResult& r);
// x from the first class bound − 2·width to the last + 2·width; y from −top/3 to top = 125·maxCount/n.
void StatPictureRange(const StatPicture& p, double& xLo, double& yLo, double& xHi, double& yHi);
// Bars (coloured by class through colorOf(k), or white), back to front from
// an angle of 90° on; then the box plot in the chart's current y range.
void DrawStatPicture(TVIrada& chart, const StatPicture& p, const GraphPens& pens, int depth, int angle,
                     bool coloured);

void RegisterStatTexts();

}  // namespace zw
