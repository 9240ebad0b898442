#include "topics/analysis/Sequences.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/MatrixBounds.h"
#include "kernel/WideTerm.h"
#include "kernel/SequenceTerms.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

QString Text(const std::u16string& s) { return QString::fromStdU16String(s); }

// "a[i]", as the memo names the term.
std::u16string TermName(std::size_t i) { return QStringLiteral("a[%1]").arg(i).toStdU16String(); }
// "∑[i]", as the memo names the partial sum.
std::u16string SumName(std::size_t i) { return (SumSign() + QStringLiteral("[%1]").arg(i)).toStdU16String(); }

// Terms of 2^i or 3^-i up to the largest n stay exact: 3^-10000 has 15,850
// bits. Beyond this a term goes on as a bounded number.
constexpr unsigned SequenceBitCap = 1U << 16;
// The range of a bounded term or sum: what an exact one may reach, a
// magnitude from 2^-SequenceBitCap to 2^SequenceBitCap (or 0). So the closed
// form of a sequence and its recursion, exact up to the same cap, leave the
// range at the same term: the range of bounded numbers (BeyondBoundedRange).
constexpr long SequenceRangeBits = SequenceBitCap;
static_assert(SequenceRangeBits == BoundedRangeBits);
// The digits of a listed term or sum.
constexpr int ShownDigits = 15;

// The most bits a term of this length may take: about 2^23 bits times
// characters a step (each bit costs every operation of the term).
long MostBits(std::size_t length) {
  return std::clamp<long>((1L << 23) / static_cast<long>(std::max<std::size_t>(length, 1)), SequenceBits,
                          SequenceMaxBits);
}
// Four times the bits, or the most where that comes within a factor of two
// of it.
long MoreBits(long bits, long most) { return bits * 4 > most / 2 ? most : bits * 4; }

// The reference to term k as the term for a[i] takes it in: a slot.
std::u16string SlotText(std::size_t k) {
  const std::string d = std::to_string(k);
  return std::u16string(1, FormulaSlotMark) + std::u16string(d.begin(), d.end());
}

// Whether every value of v lies below 2^-SequenceRangeBits in magnitude,
// the least a term can show: then v's value is 0 for all the memo can tell
// (a value that small and not 0 would be out of range).
bool BelowRange(const WideInterval& v) {
  WideReal least(64);
  mpfr_set_ui_2exp(least.get(), 1, -SequenceRangeBits, MPFR_RNDN);
  return v.finite() && mpfr_cmpabs(v.lo.get(), least.get()) < 0 && mpfr_cmpabs(v.hi.get(), least.get()) < 0;
}

// How a bounded value is listed: its certain digits (digits 0: none), or
// "0" where it lies below anything a term can show.
struct Listing {
  std::u16string text;
  int digits = 0;
};
Listing Listed(const WideInterval& v) {
  if (v.holdsZero() && BelowRange(v)) return {u"0", ShownDigits};
  CertainText t = CertainDigitsOf(v, ShownDigits, RealFormat);
  return {std::move(t.text), t.digits};
}

// The width of v, rounded up, to 64 bits.
WideReal Width(const WideInterval& v) {
  WideReal w(64);
  mpfr_sub(w.get(), v.hi.get(), v.lo.get(), MPFR_RNDU);
  return w;
}

// Whether v is at most half as wide as before.
bool Halved(const WideInterval& before, const WideInterval& v) {
  WideReal w = Width(before);
  mpfr_div_2ui(w.get(), w.get(), 1, MPFR_RNDN);
  return mpfr_lessequal_p(Width(v).get(), w.get()) != 0;
}

// v with ends of as many bits as its width leaves meaning (64 more than its
// relative width's), rounded outward: a term shown to be 0 at 2^16 bits is
// kept in 64, and so costs later terms that take it in little.
void Compact(WideInterval& v) {
  if (v.isPoint() || !v.finite()) return;
  const std::optional<long> e = MagnitudeExponent(v);
  const WideReal w = Width(v);
  if (!e || w.sign() == 0) return;
  const long keep = std::max<long>(*e - static_cast<long>(mpfr_get_exp(w.get())) + 64, 64);
  if (keep * 2 > v.precision()) return;
  // (Into new ends: shrinking the old ones in place would leave the heap
  // full of small holes.)
  WideInterval c(keep);
  mpfr_set(c.lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_set(c.hi.get(), v.hi.get(), MPFR_RNDU);
  v = std::move(c);
}

}  // namespace

// Exact terms and sums are fractions not in lowest terms (ExactFraction):
// a gcd of numbers of thousands of bits per term would take seconds over
// 10,000 terms. A term that is not exact (π, sqrt, or past the bit cap) is
// a bounded number: an interval of binary floats that holds its true value
// (WideInterval.h), listed with the digits it makes certain.
struct SequenceTerm {
  std::u16string listed;  // as the memo lists it
  std::optional<ExactFraction> exact;
  std::optional<WideInterval> bound;  // where not exact
  std::u16string sum;  // the partial sum up to this term, as listed
};

// The sum of the terms: exactly while every term is exact and the sum
// within the bit cap, then as a bounded number.
struct SequenceSum {
  ExactFraction value;
  std::optional<WideInterval> bound;
};

namespace {

// The enclosure of an exact value or a bounded one at the precision.
WideInterval Enclosure(const std::optional<ExactFraction>& exact, const std::optional<WideInterval>& bound,
                       long precision) {
  if (exact) return WideIntervalOf(exact->num, exact->den, precision);
  return *bound;
}

}  // namespace

SequenceLabels SequenceLabels::current() {
  return {QStringLiteral("a[ i ] = "), GetText(IFolgen, 2), GetText(IFolgen, 3)};
}

int SequenceCount(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n < 0 || n > SequenceMaxTerms) throw InputRejected(SequenceCountKey);
  return n;
}

std::vector<std::u16string> SequenceStartTerms(const QString& typed) {
  std::vector<std::u16string> starts = SplitStartTerms(typed.toStdU16String());
  for (const std::u16string& t : starts)
    if (!EvaluatesAlone(t)) throw InputRejected(SequenceStartKey);
  return starts;
}

void ReadSequenceTerm(const QString& typed) {
  const std::u16string term = SequenceTermText(typed).toStdU16String();
  // The mark of a slot is no character of a term.
  if (term.find(FormulaSlotMark) != std::u16string::npos) throw InputRejected(SequenceTermKey);
  if (!term.empty() && !SequenceTermReads(term)) throw InputRejected(SequenceTermKey);
}

QString SequenceTermText(const QString& typed) {
  QString t = typed;
  t.remove(u' ');
  t.replace(u'{', u'[').replace(u'}', u']');
  return t;
}

SequenceRun::SequenceRun(const SequenceInput& in, std::shared_ptr<const TextMeasurer> memo, SequenceLabels labels,
                         Done done)
    : in_(in),
      memo_(std::move(memo)),
      labels_(std::move(labels)),
      done_(std::move(done)),
      sum_(std::make_unique<SequenceSum>()) {
  count_ = SequenceCount(in.count);
  term_ = SequenceTermText(in.term).toStdU16String();
  // The mark of a slot is no character of a term.
  if (term_.find(FormulaSlotMark) != std::u16string::npos) throw InputRejected(SequenceTermKey);
  // As many bits as it takes, within about 2^23 bits times characters a
  // step. (A recursion's interval widens with each step by the term's
  // slope, where the term takes an earlier one more than once too: the
  // mean-value form, WideTerm.h. A logistic map at rate 3,5 keeps its
  // digits at 256 bits; one at rate 4 loses a bit a step.)
  maxBits_ = MostBits(term_.size());
  // The start terms as typed (a fraction too) are listed, and read, taken
  // in and summed like any term, each at its step.
  starts = SplitStartTerms(in.startTerms.toStdU16String());
  starts_ = static_cast<int>(starts.size());
}

SequenceRun::~SequenceRun() = default;

std::optional<WideInterval> SequenceRun::enclosure(const FormulaTree& tree, long precision, bool variables,
                                                   BoundFailure& failure) const {
  WideTermInput in;
  in.precision = precision;
  in.context = FormulaContext::current();
  in.variables = variables;  // X = 0, as a field reads a term
  in.slot = [this, precision](std::size_t k) -> std::optional<WideInterval> {
    if (k >= terms_.size()) return std::nullopt;
    return Enclosure(terms_[k].exact, terms_[k].bound, precision);
  };
  // A term that takes in a bounded one more than once: by the mean-value
  // form where it is narrower (100000·a[i−1] − 99999·a[i−1] keeps a[i−1]'s
  // width, where the operations' own enclosure grows it 199,999 times a
  // step). Where each is taken once, the operations' own is as narrow.
  if (takesBounded(tree, 2)) return EncloseTermWideCentred(tree, in, failure);
  return EncloseTermWide(tree, in, failure);
}

bool SequenceRun::takesBounded(const FormulaTree& tree, int times) const {
  std::vector<std::int32_t> seen;
  for (const FormulaNode& nd : tree.nodes) {
    if (nd.slot < 0 || static_cast<std::size_t>(nd.slot) >= terms_.size()) continue;
    const std::optional<WideInterval>& b = terms_[static_cast<std::size_t>(nd.slot)].bound;
    if (b && !b->isPoint()) seen.push_back(nd.slot);
  }
  if (times <= 1) return !seen.empty();
  std::sort(seen.begin(), seen.end());
  return std::adjacent_find(seen.begin(), seen.end()) != seen.end();
}

SequenceRun::Computed SequenceRun::compute(std::size_t k) {
  // A start term is taken where a number field takes its text, by the one
  // rule of every number field (EvaluatesAlone: no reference, no variable,
  // not below what numbers show, 1E-20 and 1E-5000 alike, nor 0 only by an
  // evaluation's rounding, sin(π)); else it is refused (message 22). Its
  // value is then read like any term's: exact where it is, else bounded.
  const bool start = k < starts.size();
  const char* field = start ? SequenceStartKey : SequenceTermKey;
  const std::u16string name = TermName(k);
  std::u16string u;
  FormulaTree tree;
  if (start) {
    u = starts[k];
    if (!EvaluatesAlone(u) || u.find(FormulaSlotMark) != std::u16string::npos || !ParseFormulaTreeWithSlots(u, tree))
      throw InputRejected(field);
  } else {
    // Each reference becomes a slot that the evaluation fills with the
    // earlier term's value.
    if (!ExpandSequenceTerm(term_, static_cast<std::int64_t>(k), terms_.size(), SlotText, u))
      throw InputRejected(field);
    if (!ParseFormulaTreeWithSlots(u, tree)) throw InputRejected(field, msg::InvalidInput, name);
  }
  // One reading of the term's text into one tree, whose references to
  // earlier terms are slots: its exact value where every part is exact and
  // within the cap (also beyond the extended range, 7^-10000), else its
  // bounded value from the earlier terms' values, never from their texts.
  SequenceTerm a;
  a.exact = ExactFractionOf(tree, nullptr, SequenceBitCap, [this](std::size_t j) -> const ExactFraction* {
    return j < terms_.size() && terms_[j].exact ? &*terms_[j].exact : nullptr;
  });
  if (a.exact) {
    a.listed = start ? u : FormatReal(ShownDigits, a.exact->num, a.exact->den);
    return append(std::move(a), field);
  }
  // Bounded: more bits for this term alone where its own operations lose
  // its digits (1/(sin(π·i) + 10^-100) at a pole's edge, sin(π·i) until it
  // lies below what a term shows), up to the most its length may take, a
  // precision per step; where the earlier terms' widths limit it, the run
  // takes more bits from its first bounded term.
  const long most = start ? MostBits(u.size()) : maxBits_;
  const long bits = termBits_ > 0 ? termBits_ : std::min(bits_, most);
  BoundFailure failure = BoundFailure::None;
  std::optional<WideInterval> v = enclosure(tree, bits, !start, failure);
  Listing listing;
  // More bits gain little where the width hardly shrinks: what the earlier
  // terms leave limits it.
  bool gains = bits < most;
  if (!v) {
    if (failure == BoundFailure::Range) throw InputRejected(field, msg::OutOfRange, name);
    if (failure != BoundFailure::Undecided) throw InputRejected(field, msg::InvalidInput, start ? std::u16string() : name);
  } else {
    if (BeyondBoundedRange(*v)) throw InputRejected(field, msg::OutOfRange, name);
    listing = Listed(*v);
    gains = gains && (!termBest_ || Halved(*termBest_, *v));
  }
  if (listing.digits < ShownDigits && gains) {
    if (v) termBest_ = std::make_unique<WideInterval>(std::move(*v));
    termBits_ = MoreBits(bits, most);
    return Computed::Again;
  }
  termBits_ = 0;
  termBest_.reset();
  if (listing.digits < ShownDigits && takesBounded(tree, 1) && bits_ < maxBits_) return Computed::MoreBits;
  if (!v || listing.digits == 0) throw InputRejected(field, msg::NoCertainDigit, name);
  Compact(*v);
  a.bound = std::move(v);
  a.listed = start ? u : listing.text;
  return append(std::move(a), field);
}

SequenceRun::Computed SequenceRun::append(SequenceTerm term, const char* field) {
  const std::size_t i = terms_.size();
  SequenceSum& s = *sum_;
  // Where the first bounded value comes, the run keeps the sum before it.
  std::optional<SequenceSum> before;
  if (!bounded_) before = s;
  const auto boundedFromHere = [&] {
    if (bounded_) return;
    bounded_ = true;
    firstBounded_ = i;
    sumBefore_ = std::make_unique<SequenceSum>(std::move(*before));
  };
  if (term.bound) boundedFromHere();
  // The partial sum: exact while it can be, then bounded.
  if (!s.bound && term.exact) {
    s.value = Sum(s.value, *term.exact);
    if (!FitsBitCap(s.value, SequenceBitCap)) {
      boundedFromHere();
      s.bound = WideIntervalOf(s.value.num, s.value.den, bits_);
    }
  } else {
    WideInterval v = Enclosure(s.bound ? std::nullopt : std::optional<ExactFraction>(s.value), s.bound, bits_);
    const WideInterval t = Enclosure(term.exact, term.bound, bits_);
    mpfr_add(v.lo.get(), v.lo.get(), t.lo.get(), MPFR_RNDD);
    mpfr_add(v.hi.get(), v.hi.get(), t.hi.get(), MPFR_RNDU);
    s.bound = std::move(v);
  }
  if (s.bound) {
    // Its certain digits; more bits for the terms where they are fewer
    // than the memo's and more may be had (the sum's width is the terms').
    if (BeyondBoundedRange(*s.bound)) throw InputRejected(field, msg::OutOfRange, SumName(i));
    Listing listing = Listed(*s.bound);
    if (listing.digits < ShownDigits && bits_ < maxBits_) return Computed::MoreBits;
    if (listing.digits == 0) throw InputRejected(field, msg::NoCertainDigit, SumName(i));
    term.sum = std::move(listing.text);
  } else {
    term.sum = FormatReal(ShownDigits, s.value.num, s.value.den);
  }
  terms_.push_back(std::move(term));
  return Computed::Done;
}

void SequenceRun::moreBits() {
  bits_ = MoreBits(bits_, maxBits_);
  terms_.resize(firstBounded_);
  *sum_ = *sumBefore_;
}

bool SequenceRun::step() {
  // Every start term is listed, n or not.
  const std::size_t last = static_cast<std::size_t>(std::max(count_, starts_));
  const std::size_t i = terms_.size();
  if (i >= last) return false;
  if (compute(i) == Computed::MoreBits) moreBits();
  return terms_.size() < last;
}

void SequenceRun::finish(End end, int) {
  if (end != End::Finished) return;
  SequenceResult r;
  r.shownTerm = Text(term_);
  for (const SequenceTerm& t : terms_) r.terms << Text(t.listed);

  // The first line repeats the task.
  QString head;
  for (int i = 0; i < starts_; ++i) head += QStringLiteral("a[%1]=").arg(i) + r.terms[i] + QStringLiteral(";   ");
  head += labels_.termCaption + r.shownTerm + QStringLiteral(";   n = ") + in_.count;
  r.lines << head << QStringLiteral(" ") << UnderlineText(*memo_, labels_.sequence).split(QStringLiteral("\r\n"));

  QStringList shown, sums;
  const QString sumSign = SumSign();
  for (int i = 0; i < r.terms.size(); ++i) {
    shown << (in_.numbered ? QStringLiteral("a[%1]=").arg(i) : QString()) + r.terms[i];
    sums << (in_.numbered ? sumSign + QStringLiteral("[%1]=").arg(i) : QString()) +
                Text(terms_[static_cast<std::size_t>(i)].sum);
  }
  const QString sep = QStringLiteral("; ");
  r.lines << (in_.numbered ? shown.join(sep) : QStringLiteral("( a[ i ] ) = (") + shown.join(sep) + QStringLiteral(")"));
  r.lines << QString() << UnderlineText(*memo_, labels_.series).split(QStringLiteral("\r\n"));
  r.lines << (in_.numbered ? sums.join(sep)
                           : QStringLiteral("( ") + sumSign + QStringLiteral(" a[ i ] ) = (") + sums.join(sep) +
                                 QStringLiteral(")"));
  if (done_) done_(r);
}

SequenceResult ComputeSequence(const SequenceInput& in, const TextMeasurer& memo, const SequenceLabels& labels) {
  SequenceResult result;
  // The measurer outlives the run here: no ownership is taken.
  SequenceRun run(in, std::shared_ptr<const TextMeasurer>(std::shared_ptr<const TextMeasurer>(), &memo), labels,
                  [&result](const SequenceResult& r) { result = r; });
  while (run.step()) {
  }
  run.finish(Stepper::End::Finished, 0);
  return result;
}

}  // namespace zw
