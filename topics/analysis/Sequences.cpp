#include "topics/analysis/Sequences.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/TextMeasurer.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactTerm.h"
#include "kernel/Format.h"
#include "kernel/SequenceTerms.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

// The value of a term computed in floating point. One the evaluator cannot
// read refuses `field` with message 22; one that leaves the extended range
// (beyond it, or below its normal numbers, where digits are lost or the
// value reads 0) with the message saying so. Either names the term, `name`.
// The unit's flags tell an overflow or underflow on the way from a domain
// error; the caller's flags are given back.
Extended Evaluate(const std::u16string& term, const char* field, const std::u16string& name) {
  constexpr int kRange = FE_OVERFLOW | FE_UNDERFLOW;
  std::fexcept_t callers;
  std::fegetexceptflag(&callers, kRange);
  std::feclearexcept(kRange);
  Extended value = 0;
  std::int32_t err = 0;
  EvaluateFormula(term, value, err, 0);
  const bool over = std::fetestexcept(FE_OVERFLOW) != 0, under = std::fetestexcept(FE_UNDERFLOW) != 0;
  std::fesetexceptflag(&callers, kRange);
  const bool read = err == evalerr::Ok && std::isfinite(value);
  const bool lost = under && std::fabs(value) < std::numeric_limits<Extended>::min();
  if (read && !lost) return value;
  throw InputRejected(field, (read || over) ? msg::OutOfRange : msg::InvalidInput, name);
}

QString Text(const std::u16string& s) { return QString::fromStdU16String(s); }

// "a[i]", as the memo names the term.
std::u16string TermName(std::size_t i) { return QStringLiteral("a[%1]").arg(i).toStdU16String(); }

// A floating-point value as a text the evaluator reads back as exactly that
// value ("1.4142135623730950488", "2.5E-30"), so that a term taking it in
// works with all its digits, not with the 15 the memo shows.
std::u16string RoundTripText(Extended x) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
  std::u16string t;
  for (const char* c = buf; c != end; ++c)
    if (*c != '+') t.push_back(*c == 'e' ? u'E' : static_cast<char16_t>(*c));
  return t;
}

// Terms of 2^i or 3^-i up to the largest n stay exact: 3^-10000 has 15,850
// bits. Beyond this the float value stands.
constexpr unsigned SequenceBitCap = 1U << 16;

// A value that is not 0 never reads as 0 (3^-100 is no zero).
std::u16string Shown(const std::optional<ExactFraction>& exact, Extended value) {
  return exact ? FormatReal(15, exact->num, exact->den) : FormatRealVisible(15, value);
}

}  // namespace

// Exact terms and sums are fractions not in lowest terms (ExactFraction):
// a gcd of numbers of thousands of bits per term would take seconds over
// 10,000 terms. They are reduced where the bit cap is passed and where a
// later term takes the value in as a text.
struct SequenceTerm {
  std::u16string listed;    // as the memo lists it
  std::u16string inserted;  // as a later term takes it in; made when one does
  std::optional<ExactFraction> exact;
  Extended value = 0;
  std::u16string sum;  // the partial sum up to this term, as listed
};

// The sum of the terms, exactly: an exact term's value, and the value of a
// term computed in floating point as the binary fraction it is, so that a
// sum is rounded once when it is listed and never leaves the range its
// terms lie in. A sum that outgrows the bit cap goes on from its value
// rounded to 18 digits.
struct SequenceSum {
  ExactFraction value;

  std::u16string add(const SequenceTerm& t) {
    value = Sum(value, t.exact ? *t.exact : FractionOf(ExactOf(t.value)));
    if (!FitsBitCap(value, SequenceBitCap)) value = FractionOf(RoundedDecimal(RationalOf(value), 18));
    return Shown(value, 0);
  }
};

SequenceLabels SequenceLabels::current() {
  return {QStringLiteral("a[ i ] = "), GetText(IFolgen, 2), GetText(IFolgen, 3)};
}

int SequenceCount(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n < 0 || n > SequenceMaxTerms) throw InputRejected(SequenceCountKey);
  return n;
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
  // The start terms as typed (a fraction too) are listed, taken in and
  // summed like any term; one that does not stand alone (it names a term) is
  // refused before the run.
  for (const std::u16string& t : SplitStartTerms(in.startTerms.toStdU16String())) {
    if (!EvaluatesAlone(t)) throw InputRejected(SequenceStartKey);
    SequenceTerm a = valued(t, true, SequenceStartKey);
    a.listed = a.inserted = t;
    append(std::move(a));
  }
  starts_ = static_cast<int>(terms_.size());
}

SequenceRun::~SequenceRun() = default;

SequenceTerm SequenceRun::valued(const std::u16string& u, bool exactParts, const char* field) const {
  // An exact term is its exact value, also where it lies beyond the
  // extended range (7^-10000) and its float evaluation fails; only a term
  // computed in floating point must stay within the range.
  SequenceTerm a;
  if (exactParts) a.exact = ExactFractionOfTerm(u, SequenceBitCap);
  if (a.exact) {
    a.value = NearestExtended(a.exact->num, a.exact->den);
  } else {
    a.value = Evaluate(u, field, TermName(terms_.size()));
    a.inserted = RoundTripText(a.value);
  }
  return a;
}

void SequenceRun::append(SequenceTerm term) {
  term.sum = sum_->add(term);
  terms_.push_back(std::move(term));
}

bool SequenceRun::step() {
  const int i = static_cast<int>(terms_.size());
  if (i >= count_) return false;
  // Earlier terms go in with all their digits; the term is exact when every
  // one of them is. Should those texts make the term too long, they go in as
  // the memo lists them, and the term is computed in floating point.
  bool exactParts = true;
  std::u16string u;
  if (!ExpandSequenceTerm(
          term_, i, terms_.size(),
          [this, &exactParts](std::size_t k) {
            SequenceTerm& t = terms_[k];
            if (!t.exact) exactParts = false;
            else if (t.inserted.empty()) t.inserted = ExactText(*t.exact);
            return t.inserted;
          },
          u)) {
    exactParts = false;
    if (!ExpandSequenceTerm(term_, i, terms_.size(), [this](std::size_t k) { return terms_[k].listed; }, u))
      throw InputRejected(SequenceTermKey);
  }
  SequenceTerm a = valued(u, exactParts, SequenceTermKey);
  a.listed = Shown(a.exact, a.value);
  append(std::move(a));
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
