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
// range at the same term.
constexpr long SequenceRangeBits = SequenceBitCap;
// The digits of a listed term or sum.
constexpr int ShownDigits = 15;

// The reference to term k as the term for a[i] takes it in: a slot.
std::u16string SlotText(std::size_t k) {
  const std::string d = std::to_string(k);
  return std::u16string(1, FormulaSlotMark) + std::u16string(d.begin(), d.end());
}

// Whether a bounded value lies beyond the range, all of its interval: a
// magnitude of 2^SequenceRangeBits or more, or below 2^-SequenceRangeBits
// and not 0.
bool BeyondRange(const WideInterval& v) {
  if (v.holdsZero()) return false;
  WideReal large(64);
  mpfr_set_ui_2exp(large.get(), 1, SequenceRangeBits, MPFR_RNDN);
  const bool positive = v.lo.sign() > 0;
  const WideReal& nearer = positive ? v.lo : v.hi;  // to 0
  const WideReal& farther = positive ? v.hi : v.lo;
  if (mpfr_cmpabs(nearer.get(), large.get()) >= 0) return true;
  mpfr_set_ui_2exp(large.get(), 1, -SequenceRangeBits, MPFR_RNDN);
  return mpfr_cmpabs(farther.get(), large.get()) < 0;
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
  // Each field on its own, in reading order: the start terms as typed (a
  // fraction too) are listed, taken in and summed like any term; one that
  // does not stand alone (it names a term) is refused before the run.
  starts = SequenceStartTerms(in.startTerms);
  ReadSequenceTerm(in.term);
  count_ = SequenceCount(in.count);
  term_ = SequenceTermText(in.term).toStdU16String();
  // As many bits as it takes, within about 2^23 bits times characters a
  // step. (An interval's width grows with each step by what the term's
  // operations make of it, not by the map's slope: x·(1 − x) takes x twice,
  // and 3,5·x·(1 − x) widens it 3,5 times a step, so a logistic map at rate
  // 3,5 takes some 18,000 bits to keep its digits to n = 10,000.)
  maxBits_ = std::clamp<long>((1L << 23) / static_cast<long>(std::max<std::size_t>(term_.size(), 1)), SequenceBits,
                              SequenceMaxBits);
  starts_ = static_cast<int>(starts.size());
  while (terms_.size() < starts.size())
    if (!compute(terms_.size())) moreBits();
}

SequenceRun::~SequenceRun() = default;

SequenceTerm SequenceRun::valued(const std::u16string& u, const char* field) const {
  // One reading of the term's text into one tree, whose references to
  // earlier terms are slots: its exact value where every part is exact and
  // within the cap (also beyond the extended range, 7^-10000), else its
  // bounded value from the earlier terms' values, never from their texts.
  SequenceTerm a;
  FormulaTree tree;
  const std::u16string name = TermName(terms_.size());
  if (!ParseFormulaTreeWithSlots(u, tree)) throw InputRejected(field, msg::InvalidInput, name);
  a.exact = ExactFractionOf(tree, nullptr, SequenceBitCap, [this](std::size_t k) -> const ExactFraction* {
    return k < terms_.size() && terms_[k].exact ? &*terms_[k].exact : nullptr;
  });
  if (a.exact) return a;
  WideTermInput in;
  in.precision = bits_;
  in.context = FormulaContext::current();
  in.variables = true;  // X = 0, as a field reads a term
  in.slot = [this](std::size_t k) -> std::optional<WideInterval> {
    if (k >= terms_.size()) return std::nullopt;
    return Enclosure(terms_[k].exact, terms_[k].bound, bits_);
  };
  BoundFailure failure = BoundFailure::None;
  a.bound = EncloseTermWide(tree, in, failure);
  if (!a.bound) {
    switch (failure) {
      case BoundFailure::Range: throw InputRejected(field, msg::OutOfRange, name);
      case BoundFailure::Undecided: throw InputRejected(field, msg::NoCertainDigit, name);
      default: throw InputRejected(field, msg::InvalidInput, name);
    }
  }
  return a;
}

bool SequenceRun::compute(std::size_t k) {
  SequenceTerm a;
  if (k < starts.size()) {
    a = valued(starts[k], SequenceStartKey);
    a.listed = starts[k];
  } else {
    // Each reference becomes a slot that the evaluation fills with the
    // earlier term's value.
    std::u16string u;
    if (!ExpandSequenceTerm(term_, static_cast<std::int64_t>(k), terms_.size(), SlotText, u))
      throw InputRejected(SequenceTermKey);
    a = valued(u, SequenceTermKey);
    if (a.exact) a.listed = FormatReal(ShownDigits, a.exact->num, a.exact->den);
  }
  return append(std::move(a));
}

bool SequenceRun::append(SequenceTerm term) {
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
  // A bounded value's certain digits: the memo's, or more bits where they
  // are fewer and more may be had.
  const auto shown = [this](const WideInterval& v, const std::u16string& name, std::u16string& text) {
    if (BeyondRange(v)) throw InputRejected(SequenceTermKey, msg::OutOfRange, name);
    // An enclosure of 0 narrower than what numbers show is 0 (sin(π·i)), as
    // a term typed into a cell reads; more bits would only narrow it further.
    if (v.holdsZero() && BelowMagnitude(v, SmallestShownMagnitude)) {
      text = u"0";
      return true;
    }
    const CertainText t = CertainDigitsOf(v, ShownDigits, RealFormat);
    if (t.digits < ShownDigits && bits_ < maxBits_) return false;
    if (t.digits == 0) throw InputRejected(SequenceTermKey, msg::NoCertainDigit, name);
    text = t.text;
    return true;
  };
  if (term.bound && !shown(*term.bound, TermName(i), term.listed)) return false;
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
    if (!shown(*s.bound, SumName(i), term.sum)) return false;
  } else {
    term.sum = FormatReal(ShownDigits, s.value.num, s.value.den);
  }
  terms_.push_back(std::move(term));
  return true;
}

void SequenceRun::moreBits() {
  bits_ = std::min(bits_ * 4, maxBits_);
  terms_.resize(firstBounded_);
  *sum_ = *sumBefore_;
}

bool SequenceRun::step() {
  const std::size_t i = terms_.size();
  if (static_cast<int>(i) >= count_) return false;
  if (!compute(i)) moreBits();
  return static_cast<int>(terms_.size()) < count_;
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
