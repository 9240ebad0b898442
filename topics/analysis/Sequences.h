#pragma once
// The sequences topic's computation, callable without a window: the first n
// terms a[0] … a[n−1] from start terms and a term for a[i] that may refer to
// earlier terms (a[i-1] + a[i-2]), and the partial sums of the series. A
// term of 32,767 characters, 10,000 times, takes minutes: the computation is
// a Stepper (one term per step) that the window runs on its LongRun.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "topics/frame/LongRun.h"

namespace zw {

class TextMeasurer;
struct FormulaTree;
struct WideInterval;
enum class BoundFailure : std::uint8_t;

struct SequenceInput {
  QString startTerms;  // "1;1": a[0], a[1], ...
  QString term;        // the term for a[i]
  QString count;       // n
  bool numbered = false;
};

struct SequenceLabels {
  QString termCaption;    // "a[ i ] = "
  QString sequence, series;  // items 2 and 3
  static SequenceLabels current();
};

// The worksheet keys of the three fields; a refused input names its field
// with them (InputRejected).
inline constexpr const char* SequenceStartKey = "a0";
inline constexpr const char* SequenceTermKey = "ai";
inline constexpr const char* SequenceCountKey = "n";

struct SequenceResult {
  QString shownTerm;  // the term as the field shows it afterwards ("{" → "[")
  QStringList lines;
  QStringList terms;  // a[0] … a[n−1] as listed
};

// The most terms one computation lists.
inline constexpr int SequenceMaxTerms = 10000;
// The bits of a bounded term's ends at first, and at most (for a term of a
// few characters; a longer one takes fewer): the range's 2^16 and 256 more,
// so that a value that is 0, taken from numbers up to 2^200 or so, is shown
// to lie below 2^-65536, the least a term can show.
inline constexpr long SequenceBits = 256;
inline constexpr long SequenceMaxBits = (1L << 16) + 256;

// The term with blanks removed and "{", "}" turned into "[", "]".
QString SequenceTermText(const QString& typed);

// n, a whole number from 0 to SequenceMaxTerms; InputRejected on the count
// field otherwise.
int SequenceCount(const QString& text);

// The start terms as typed (SplitStartTerms); InputRejected on the start
// field for one that is no number on its own (one that names a term, say).
std::vector<std::u16string> SequenceStartTerms(const QString& typed);

// The term field's reading on its own: InputRejected on it for a term that
// does not read (SequenceTermReads) or holds a slot's mark. An empty term
// passes: the start terms may be all the run needs.
void ReadSequenceTerm(const QString& typed);

// One term of a run: how the memo lists it, how later terms take it in,
// its value and the partial sum up to it; and the running sum
// (Sequences.cpp).
struct SequenceTerm;
struct SequenceSum;

// One computation: a term per step, the memo lines when it is done.
// Refusals throw InputRejected naming the field at fault: the count as
// SequenceCount does when the run is made; at the step that meets it, a
// start term that a number field would not take (one that names a term or
// a variable, or lies below what numbers show, 1E-20 and 1E-5000 alike:
// message 22; EvaluatesAlone, SequenceTerms.h), the term when the evaluator cannot read it
// or an index, an index names no existing term, or the term is not defined
// (ln(−1), 1/0) (message 22). A term or partial sum whose value leaves the
// range (message 61), or of which no digit is certain even at the most
// bits (message 62), is named in the refusal ("a[9921]", "∑[40]"), on the
// field of the term it comes from. `done` gets the result once the last
// term is computed; a run that is stopped or fails gives nothing, so the
// memo keeps what it showed before.
//
// Every term, a start term too, is read once into one tree whose
// references are slots (FormulaTree.h), filled with the earlier terms'
// values. Terms and sums that the exact reading covers (numbers and exact
// earlier terms with + − · / and whole powers: whole numbers and
// fractions, Fibonacci numbers far beyond 2^64, 1E-5000; ExactNumber.h)
// are computed exactly and rounded once for the memo, also beyond the
// extended range (7^-10000), up to a cap of 2^16 bits. Any other term (one
// with π, sin or sqrt, one that takes such a term in, one past the cap) is
// a bounded number, an interval of binary floats that holds its true value
// (WideInterval.h), and shows the digits it makes certain; one that takes
// an earlier bounded term more than once is enclosed by the mean-value
// form (WideTerm.h), so that a recursion whose steps cancel (10^30·a[i−1]
// − (10^30 − 1)·a[i−1]) keeps its digits. Where it shows fewer than the
// memo's, or reaches a pole (1/(sin(π·i) + 10^-100)), the term is computed
// again at four times the bits, a step each, and where the earlier terms'
// widths are what limits it, the run goes back to its first bounded term
// at more bits. One whose interval holds 0 is listed as 0 only where
// it lies below 2^-65536, the least a term can show (sin(π·i), at 2^16
// bits and more); where the most bits leave it wider, no digit is certain.
// The range of either kind is a magnitude from 2^-65536 to 2^65536, so
// that a closed form and a recursion of one sequence stop at the same
// term.
class SequenceRun : public Stepper {
public:
  using Done = std::function<void(const SequenceResult&)>;
  SequenceRun(const SequenceInput& in, std::shared_ptr<const TextMeasurer> memo, SequenceLabels labels, Done done);
  ~SequenceRun() override;
  bool step() override;
  void finish(End end, int message) override;

private:
  // The enclosure of a term's tree at the precision, its slots filled with
  // the earlier terms' values; nothing (and why) where it has none.
  std::optional<WideInterval> enclosure(const FormulaTree& tree, long precision, bool variables,
                                        BoundFailure& failure) const;
  // Whether the tree takes in an earlier term that is bounded (and no
  // point) once, or (times 2) one such term twice.
  bool takesBounded(const FormulaTree& tree, int times) const;
  // Computes term k (the next one) and its partial sum and lists them
  // (Done); or, where a bounded one shows fewer digits than the memo's,
  // takes more bits for it at the next step (Again), or where more bits for
  // the earlier terms may give them, says so (MoreBits: the run goes back).
  enum class Computed { Done, Again, MoreBits };
  Computed compute(std::size_t k);
  Computed append(SequenceTerm term, const char* field);
  // The bounded terms and sums again from the first one, with four times
  // the bits.
  void moreBits();

  SequenceInput in_;
  std::shared_ptr<const TextMeasurer> memo_;
  SequenceLabels labels_;
  Done done_;
  int count_ = 0;
  int starts_ = 0;                 // b: the start terms' count
  std::u16string term_;            // the term for a[i] as it is used
  std::vector<SequenceTerm> terms_;
  std::unique_ptr<SequenceSum> sum_;
  std::vector<std::u16string> starts;  // the start terms as typed, blanks removed
  // The bits of the bounded terms' ends: as many as it takes for the
  // memo's digits, up to maxBits_ (fewer for a long term, whose every step
  // costs more with each bit).
  long bits_ = SequenceBits;
  long maxBits_ = SequenceBits;
  // The first term whose value or partial sum is bounded, and the sum
  // before it: where more bits start again.
  std::size_t firstBounded_ = 0;
  bool bounded_ = false;
  std::unique_ptr<SequenceSum> sumBefore_;
  // The next term's own bits where it takes more than the run's (0: the
  // run's), and its enclosure at the bits before.
  long termBits_ = 0;
  std::unique_ptr<WideInterval> termBest_;
};

// The whole computation at once (tests, callers without a window).
SequenceResult ComputeSequence(const SequenceInput& in, const TextMeasurer& memo, const SequenceLabels& labels);

}  // namespace zw
