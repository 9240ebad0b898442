#include "kernel/CheckedInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/Evaluator.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PiRational.h"
#include "kernel/TermEnclosure.h"
#include "kernel/WideTerm.h"

namespace zw {

namespace {
bool whole(Extended x) { return std::trunc(x) == x; }

void reject(InputReactions& ui, int pageIndex) {
  ui.showPage(pageIndex);
  ui.showError(msg::InvalidInput);
}

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Whether the term reads one of the variables: with X = 0 such a term
// always has a value, but it is no number.
bool NamesVariable(const FormulaTree& tree) {
  for (const FormulaNode& n : tree.nodes)
    if (n.op == FormulaOp::Func && (n.func == FormulaFunc::X || n.func == FormulaFunc::Y ||
                                    n.func == FormulaFunc::Z || n.func == FormulaFunc::K))
      return true;
  return false;
}

// Whether a typed number the evaluation gave 0 is proven not to be 0: a
// value below the extended range (1E-5000) that underflowed. Its exact
// value where it has one, else its bound in wide floats, which reach far
// below.
bool ProvenNotZero(const FormulaTree& tree) {
  if (const std::optional<ExactFraction> exact = ExactFractionOf(tree, nullptr, ExactBitCap)) return exact->num != 0;
  WideTermInput in;
  in.precision = 64;
  in.context = FormulaContext::current();
  BoundFailure failure = BoundFailure::None;
  const std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
  return v && !v->holdsZero();
}

// Whether the tree is one typed number, perhaps negated: the evaluation
// reads its digits to the nearest extended real, so it needs no bound.
bool PlainNumber(const FormulaTree& tree) {
  for (const FormulaNode& n : tree.nodes)
    if (n.op != FormulaOp::Number && n.op != FormulaOp::Neg) return false;
  return true;
}

// What the bound of a term says of its float value x.
enum class TermBound {
  Value,           // x is the term's value to the extended reals' digits (perhaps replaced)
  BelowShownZero,  // the bound holds 0 below what numbers show (0 beyond them, for BoundTermValue)
  Refused,         // below what numbers show and not 0, undefined, or not narrowed
};

// The precisions a term is enclosed at, coarse to fine; the last caps the
// cost of a field's reading (a few evaluations in MPFR, microseconds each).
constexpr long TermBoundBits[] = {128, 512, 2048};
// What the wide enclosures of one field's term may take, in nodes of its
// tree times bits (summed over the precisions tried): a power or a
// function costs up to about 0.1 µs a bit, so a field is read within some
// 50 ms however long its term (a typed term of a hundred nodes gets every
// precision, one of 32,767 characters only the extended reals' bound).
constexpr long TermBoundBudget = 1L << 19;
// How narrow the extended reals' bound of a term must be for its float to
// stand without a wide enclosure: more digits than any number text shows.
constexpr Extended SettledWidth = 0x1p-53L;

// The extended real an enclosure rounds to, where both its ends round to it.
std::optional<Extended> CertainExtended(const WideInterval& v) {
  const Extended lo = mpfr_get_ld(v.lo.get(), MPFR_RNDN);
  const Extended hi = mpfr_get_ld(v.hi.get(), MPFR_RNDN);
  if (lo != hi || !std::isfinite(lo)) return std::nullopt;
  return lo;
}

// x replaced by the term's value v where it is off by more than a few
// units of its last place: the float's last bits, which values are computed
// with today, stay where they were right.
void TakeUnlessClose(Extended& x, Extended v) {
  if (!(std::fabs(x - v) <= std::fabs(v) * 0x1p-60L)) x = v;
}

TermBound EnclosedTermValue(const FormulaTree& tree, Extended& x);

// The float evaluation rounds every step and does not bound the error it
// carries, which a cancellation (sin(pi)·10^100, (pi + 10^-15) − pi) or a
// pole makes larger than the value. A term with an exact value takes the
// extended real nearest to it where the float is off by more than a few
// units of its last place (keeping the last bits values are computed with
// today). A term whose value is a + b·π exactly is 0 where that is 0, and
// never 0 where it is not. Any other term keeps its float where the
// evaluation's own bound settles its digits, else is enclosed in wide
// floats, more bits at a time within the budget, until the enclosure rounds
// to one extended real or lies below what numbers show; there it is 0
// (BelowShownZero) only where the most bits prove it 0 beyond every number
// shown, and refused otherwise.
TermBound BoundTermValue(const FormulaTree& tree, Extended& x) {
  if (std::optional<ExactFraction> exact = ExactFractionOf(tree, nullptr, ExactBitCap)) {
    if (exact->num == 0) {
      x = 0;
      return TermBound::Value;
    }
    const Extended nearest = NearestExtended(exact->num, exact->den);
    if (!(std::fabs(nearest) >= SmallestShownMagnitude)) return TermBound::Refused;
    TakeUnlessClose(x, nearest);
    return TermBound::Value;
  }
  // A term whose value is a + b·π exactly (sin(pi), (pi + 1E-1000) - pi):
  // 0 is 0, whatever its float; another value is never taken for 0.
  BoundFailure piFailure = BoundFailure::None;
  const std::optional<PiRational> pi = ExactPiValue(tree, nullptr, FormulaContext::current(), piFailure);
  if (pi && SignOf(*pi) == 0) {
    x = 0;
    return TermBound::Value;
  }
  if (piFailure == BoundFailure::Domain) return TermBound::Refused;
  const TermBound bound = EnclosedTermValue(tree, x);
  if (bound != TermBound::BelowShownZero) return bound;
  // A bound that holds 0 below what numbers show is 0 only where more bits
  // prove it 0 beyond every number shown; a value that is not 0 is refused
  // as any other below the shown magnitudes is.
  if (pi) return TermBound::Refused;
  const long nodes = std::max<long>(1, static_cast<long>(tree.nodes.size()));
  const long most = std::min(GrowingMostBits, TermBoundBudget / nodes);
  if (most < GrowingMostBits) return TermBound::Refused;
  WideTermInput in;
  in.context = FormulaContext::current();
  const GrowingEnclosure g = EncloseGrowing(
      [&in, &tree](long bits, BoundFailure& failure) {
        in.precision = bits;
        return EncloseTermWide(tree, in, failure);
      },
      [](const WideInterval& v) { return !BelowMagnitude(v, SmallestShownMagnitude) || !v.holdsZero(); });
  return g.zero ? TermBound::BelowShownZero : TermBound::Refused;
}

// BoundTermValue's enclosures of a term with no exact value: BelowShownZero
// where the bound holds 0 below what numbers show (not yet proven 0).
TermBound EnclosedTermValue(const FormulaTree& tree, Extended& x) {
  // The evaluation's own bound in extended reals, cheap as the float
  // itself: where it settles the float's digits, the float stands.
  Extended lo = 0, hi = 0;
  const bool enclosed = EncloseTerm(tree, lo, hi);
  if (enclosed && (lo > 0 || hi < 0) && lo <= x && x <= hi && hi - lo <= std::fabs(x) * SettledWidth)
    return TermBound::Value;
  WideTermInput in;
  in.context = FormulaContext::current();
  std::optional<WideInterval> best;
  BoundFailure failure = BoundFailure::None;
  const long nodes = static_cast<long>(tree.nodes.size());
  long spent = 0;
  for (const long bits : TermBoundBits) {
    spent += nodes * bits;
    if (spent > TermBoundBudget) {
      // Beyond what a field's reading may take, the extended reals' bound
      // decides, as the finest bound does at the cap below.
      if (best) break;
      if (!enclosed) return TermBound::Refused;
      if (std::fabs(lo) < SmallestShownMagnitude && std::fabs(hi) < SmallestShownMagnitude)
        return lo <= 0 && hi >= 0 ? TermBound::BelowShownZero : TermBound::Refused;
      return (lo > 0 || hi < 0) && lo <= x && x <= hi ? TermBound::Value : TermBound::Refused;
    }
    in.precision = bits;
    failure = BoundFailure::None;
    std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
    // A failure at few bits may clear at more ((pi + 1E-60) - pi under ln).
    if (!v || !v->finite()) continue;
    if (v->isPoint() && v->lo.sign() == 0) {
      x = 0;
      return TermBound::Value;
    }
    if (BelowMagnitude(*v, SmallestShownMagnitude))
      return v->holdsZero() ? TermBound::BelowShownZero : TermBound::Refused;
    if (const std::optional<Extended> value = CertainExtended(*v)) {
      TakeUnlessClose(x, *value);
      return TermBound::Value;
    }
    best = std::move(v);
  }
  // Not narrowed at the cap. A bound that still holds 0 leaves even the
  // value's sign open, and no float is taken from it; else the float stands
  // where it lies within the finest bound, and where the bounded evaluation
  // does not take the term at all (a pole or an undefined value it found
  // the float did not see is refused).
  if (best)
    return !best->holdsZero() && mpfr_get_ld(best->lo.get(), MPFR_RNDD) <= x &&
                   x <= mpfr_get_ld(best->hi.get(), MPFR_RNDU)
               ? TermBound::Value
               : TermBound::Refused;
  return failure == BoundFailure::Unknown ? TermBound::Value : TermBound::Refused;
}

// ReadNumberTextUnbounded keeping the tree it reads: the one reading of a
// typed number, which every field, cell and list takes. A term whose value
// is 0 (sin(pi), cos(pi/2), proven exactly or beyond every number shown)
// reads as 0; a value that is not 0 is never read as 0 nor as another
// value: below what numbers show (1E-20, 1E-5000, (pi + 1E-1000) - pi) or
// beyond the extended range (1E4933) it is refused.
NumberText ReadNumberTree(const std::u16string& text, Extended& x, FormulaTree& tree) {
  x = 0;
  tree = FormulaTree{};
  const std::u16string t = TrimInput(text);
  if (t.empty()) return NumberText::Empty;
  for (char16_t c : t)
    if (IsControl(c)) return NumberText::NotANumber;
  std::int32_t err = 0;
  // One reading gives the value and the tree.
  EvaluateFormulaTree(t, x, err, tree);
  // (A tree the reader cannot build names no variable; it only has no exact value.)
  if (err != 0 || !std::isfinite(x) || NamesVariable(tree)) {
    tree = FormulaTree{};
    return NumberText::NotANumber;
  }
  if (tree.root >= 0 && !PlainNumber(tree)) {
    switch (BoundTermValue(tree, x)) {
      case TermBound::Value: break;
      case TermBound::BelowShownZero:
        x = 0;
        return NumberText::Number;
      case TermBound::Refused: return NumberText::NotANumber;
    }
  }
  // A value the results would print as 0 is refused rather than computed
  // with, and so is one that only its evaluation's underflow made 0.
  if (x == 0 && tree.root >= 0 && PlainNumber(tree) && ProvenNotZero(tree)) return NumberText::NotANumber;
  if (x != 0 && std::fabs(x) < SmallestShownMagnitude) return NumberText::NotANumber;
  return NumberText::Number;
}

bool InRange(Extended x) {
  return x == 0 || (std::fabs(x) >= SmallestShownMagnitude && std::fabs(x) <= 1e15L);
}

}  // namespace

bool IsInputBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string TrimInput(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsInputBlank(text[b])) ++b;
  while (e > b && IsInputBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

NumberText ReadNumberTextUnbounded(const std::u16string& text, Extended& x) {
  FormulaTree tree;
  return ReadNumberTree(text, x, tree);
}

bool InFieldRange(Extended x) { return InRange(x); }

NumberText ReadNumberText(const std::u16string& text, Extended& x) {
  const NumberText r = ReadNumberTextUnbounded(text, x);
  if (r == NumberText::Number && !InFieldRange(x)) return NumberText::NotANumber;
  return r;
}

void ReadValueTree(const std::u16string& text, Extended& x, char16_t kind, std::int32_t& ok,
                   FormulaTree& tree) {
  NumberText read = ReadNumberTree(text, x, tree);
  if (read == NumberText::Number && !InRange(x)) read = NumberText::NotANumber;
  ok = read == NumberText::NotANumber ? 0 : 1;
  if (ok == 1) {
    if (kind == u'i') x = x >= 0 ? std::trunc(x + 0.5L) : -std::trunc(0.5L - x);
    if (!KindAccepts(kind, x)) ok = 0;
  }
  if (!(std::fabs(x) <= 1e15L)) ok = 0;
}

bool KindAccepts(char16_t kind, Extended x) {
  switch (kind) {
    case u'B': return whole(x) && x <= 500;
    case u'M': return whole(x) && x >= 2 && x <= 20;
    case u'N': return whole(x) && x >= 0;
    case u'P': return x >= 0;
    case u'Z': return whole(x);
    case u'n': return whole(x) && x > 0;
    case u'p': return x > 0;
    case u'r': return std::fabs(x) <= 90;
    default: return true;
  }
}

void ReadValue(const std::u16string& text, Extended& x, char16_t kind, std::int32_t& ok) {
  FormulaTree tree;
  ReadValueTree(text, x, kind, ok, tree);
}

std::u16string LongestAcceptedNumber(char16_t kind, char16_t separator) {
  const std::u16string fraction = u"99999999999999" + std::u16string(1, separator) + u"9";
  switch (kind) {
    case 0: return {};
    case u'M': return u"20";
    case u'n':
    case u'N': return u"1000000000000000";
    case u'B':
    case u'Z': return u"-999999999999999";
    case u'p':
    case u'P': return fraction;
    case u'r': return u"-89" + std::u16string(1, separator) + u"9999999999999";
    default: return u'-' + fraction;
  }
}

void ReadEditValue(const std::u16string& text, Extended& x, char16_t kind, InputReactions& ui,
                   int pageIndex, std::int32_t& ok) {
  std::int32_t accepted = 0;
  ReadValue(text, x, kind, accepted);
  if (accepted) return;
  reject(ui, pageIndex);
  ui.focusEdit();
  ok = 0;
}

void ReadGridValues(const GridCells& grid, InputReactions& ui, int pageIndex, std::int32_t& ok, char16_t kind) {
  ok = 1;
  for (int c = 1; c < grid.columnCount(); ++c) {
    for (int r = 1; r < grid.rowCount(); ++r) {
      Extended x = 0;
      std::int32_t accepted = 0;
      ReadValue(grid.cell(c, r), x, kind, accepted);
      if (accepted) continue;
      reject(ui, pageIndex);
      ui.editGridCell(c, r);
      ok = 0;
    }
  }
}

void EvalToInt64(const std::u16string& text, std::int64_t& n, std::int32_t& ok) {
  n = 0;
  ok = 0;
  Extended x = 0;
  if (ReadNumberTextUnbounded(text, x) == NumberText::NotANumber) return;
  Extended r = std::nearbyint(x);
  // The 64-bit range is [-2^63, 2^63); both bounds are exact in extended reals.
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) return;
  n = static_cast<std::int64_t>(r);
  ok = 1;
}

}  // namespace zw
