/*
 * Encloses a value at growing precision and turns enclosures into text. GrowingSteps walks a fixed
 * ladder of precisions, one call to step() at a time, and keeps the last enclosure and failure in
 * result_. EncloseGrowing and GrowingRealText simply call step() until it returns true. The
 * `enough` test decides when to stop, and CertainAtDigits is the test used for text.
 * CertainRealText and CertainFixedText give text only where every value of the interval reads
 * alike.
 */
#include "kernel/GrowingEnclosure.h"

#include <iterator>
#include <utility>

#include "kernel/FormatFixed.h"
#include "kernel/MatrixBounds.h"

namespace zw {

bool ZeroBeyondShown(const WideInterval& v) {
  if (!v.finite() || !v.holdsZero()) return false;
  WideReal bound(64);
  mpfr_set_ui_2exp(bound.get(), 1, ZeroBelowExponent, MPFR_RNDN);
  return mpfr_cmpabs(v.lo.get(), bound.get()) <= 0 && mpfr_cmpabs(v.hi.get(), bound.get()) <= 0;
}

bool CertainAtDigits(const WideInterval& v, int digits, DigitsFormat format) {
  if (!v.finite()) return false;
  if (v.isPoint()) return true;
  // An interval that holds 0 without being a point has no certain leading digit, so it never
  // counts as enough and more bits are asked for.
  if (v.holdsZero()) return false;
  return CertainDigitsOf(v, digits, format ? format : RealFormat).digits >= digits;
}

GrowingSteps::GrowingSteps(EncloseAtBits at, std::function<bool(const WideInterval&)> enough, long most)
    : at_(std::move(at)), enough_(std::move(enough)), most_(most) {}

bool GrowingSteps::step() {
  static constexpr long kBits[] = {GrowingFirstBits, GrowingSecondBits, GrowingMostBits};
  if (done_) return true;
  // With most = 2048, only 128 and 2048 bits are tried. Once done_ is set, later calls return true
  // without evaluating again.
  if (next_ >= int(std::size(kBits)) || kBits[next_] > most_) return done_ = true;
  GrowingEnclosure& r = result_;
  // Reset so that a failure from a lower precision does not carry over.
  r.failure = BoundFailure::None;
  r.value = at_(kBits[next_++], r.failure);
  if (!r.value) {
    if (r.failure == BoundFailure::None) r.failure = BoundFailure::Unknown;
    // Only Undecided, where a pole or a domain's edge is still within reach, is tried again at
    // more bits; any other failure ends the run.
    if (r.failure != BoundFailure::Undecided) return done_ = true;
    return false;
  }
  if (enough_(*r.value)) return done_ = true;
  // Checked at every precision after `enough` refuses, but only when the ladder may reach
  // GrowingMostBits.
  if (most_ >= GrowingMostBits && ZeroBeyondShown(*r.value)) {
    r.zero = true;
    return done_ = true;
  }
  return false;
}

GrowingEnclosure EncloseGrowing(const EncloseAtBits& at, const std::function<bool(const WideInterval&)>& enough,
                                long most) {
  GrowingSteps steps(at, enough, most);
  while (!steps.step()) {
  }
  return steps.result();
}

std::optional<std::u16string> CertainRealText(const WideInterval& v, int digits, DigitsFormat format) {
  if (!format) format = RealFormat;
  if (!v.finite()) return std::nullopt;
  // A point is exact, so its text comes straight from that end.
  if (v.isPoint()) return format(digits, ExactOfWide(v.lo));
  const CertainText t = CertainDigitsOf(v, digits, format);
  if (t.digits == 0) return std::nullopt;
  return t.text;
}

GrowingSteps GrowingTextSteps(EncloseAtBits at, int digits, DigitsFormat format) {
  return GrowingSteps(std::move(at),
                      [digits, format](const WideInterval& v) { return CertainAtDigits(v, digits, format); });
}

std::optional<std::u16string> GrowingRealText(const EncloseAtBits& at, int digits, DigitsFormat format) {
  GrowingSteps steps = GrowingTextSteps(at, digits, format);
  while (!steps.step()) {
  }
  return GrowingResultText(steps.result(), digits, format);
}

std::optional<std::u16string> GrowingResultText(const GrowingEnclosure& g, int digits, DigitsFormat format) {
  // Zero goes through `format` so that its layout matches other values, or is a bare "0" without
  // one.
  if (g.zero) return format ? format(digits, Rational(0)) : u"0";
  if (!g.value) return std::nullopt;
  return CertainRealText(*g.value, digits, format);
}

std::optional<std::u16string> CertainFixedText(const WideInterval& v, int precision, int decimals) {
  if (!v.finite()) return std::nullopt;
  // Below a sixteenth of a unit of the last decimal both ends read 0,
  // without the long exact value of an end far below it (10^-3000).
  const std::optional<long> e = MagnitudeExponent(v);
  // With decimals = 2, a magnitude below 2^-16 (about 1.5·10^-5) is far below 0.01 and reads 0.
  if (!e || *e < -4L * (decimals + 2)) return FormatFixed(precision, decimals, Rational(0));
  WideInterval within = v;
  if (!IntoBoundedRange(within)) return std::nullopt;
  std::u16string lo = FormatFixed(precision, decimals, ExactOfWide(within.lo));
  // Both ends must give the same text; a point needs only one formatting.
  if (!within.isPoint() && lo != FormatFixed(precision, decimals, ExactOfWide(within.hi))) return std::nullopt;
  return lo;
}

}  // namespace zw
