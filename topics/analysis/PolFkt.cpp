/*
 * Discusses a polynomial with fraction coefficients and builds the value table of ƒ, ƒ' and ƒ''.
 * PolFktDiscussion derives ƒ', ƒ'', ƒ''' and the antiderivative in its constructor. run then
 * appends the sections to the result lines in a fixed order: the function with its factorisations,
 * the derivatives, the antiderivative, the integral, zeros, extrema, inflection points and
 * symmetry. Every listed point goes through exactLine or numericLine, and these widen the result's
 * rectangle as they write. symmetry_ starts as "none found" and is overwritten by the extrema pass
 * and then by the inflection pass, so the last match wins. The free functions build point lines
 * for other discussions and the value table.
 */
#include "topics/analysis/PolFkt.h"

#include <cmath>

#include "kernel/ExactTerm.h"
#include "kernel/Format.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PolyText.h"
#include "kernel/TextPadding.h"
#include "kernel/WideTerm.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveDiscussion.h"

namespace zw {

namespace {

QString polFktQ(const std::u16string& s) { return QString::fromStdU16String(s); }

// Point coordinates and slopes: six digits, a blank before a value that is
// not negative.
QString PolFktSigned6(const Rational& v) { return polFktQ(FormatNumber(NumberLayout::RealSigned, 6, v)); }

// Holds references to the input, the texts and the measurer, so all three must outlive run.
class PolFktDiscussion {
public:
  PolFktDiscussion(const PolFktInput& in, const PolFktTexts& t, const TextMeasurer& memo) : in_(in), t_(t), memo_(memo) {
    r_.f = in.f;
    // Each derivative is taken of the one before, so d3 is ƒ'''.
    PolyDerivative(r_.f, r_.d1);
    PolyDerivative(r_.d1, r_.d2);
    PolyDerivative(r_.d2, r_.d3);
    r_.antiderivative = Antiderivative(r_.f);
  }

  PolFktResult run() {
    QStringList& L = r_.lines;
    const TPoly* polys[4] = {&r_.f, &r_.d1, &r_.d2, &r_.d3};
    // All four texts are set before header, which reads texts[0].
    for (int i = 0; i < 4; ++i) r_.texts[std::size_t(i)] = polFktQ(PolyToTextFrac(*polys[i]));
    const QString f = FunctionSign();
    header();
    L << Underlined(memo_, t_.derivatives);
    const QString labels[3] = {f + QStringLiteral("'(x)"), f + QStringLiteral("\"(x)"), f + QStringLiteral("'\"(x)")};
    // Every label is padded to the width of the widest one, ƒ'"(x) plus a blank, so the "=" signs
    // line up.
    const std::u16string widest = (labels[2] + QStringLiteral(" ")).toStdU16String();
    for (int i = 0; i < 3; ++i)
      L << QStringLiteral("  ") + polFktQ(PadRightToWidth(memo_, widest, labels[i].toStdU16String())) + QStringLiteral("= ") +
               r_.texts[std::size_t(i + 1)];
    L << QString();
    L << Underlined(memo_, t_.antiderivative);
    // Antiderivative gives the one with F(0) = 0; the "+ c" stands for all the others.
    L << QStringLiteral("  F(x) = ") + polFktQ(PolyToTextFrac(r_.antiderivative)) + QStringLiteral(" + c");
    L << QString();
    integral();
    zeros();
    // Set after zeros and before the two passes that can replace it.
    symmetry_ = t_.noneFound;
    extrema();
    inflections();
    L << Underlined(memo_, t_.symmetry);
    L << QStringLiteral("  ") + symmetry_;
    L << QString();
    // r_ is moved out, so run gives its result once.
    return std::move(r_);
  }

private:
  void header() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.function);
    L << QStringLiteral("  ") + FunctionSign() + QStringLiteral("(x) = ") + r_.texts[0];
    TPoly whole{}, rest{};
    Rational k;
    // ƒ is split into a factor k and the polynomial `whole`, and the lines below show ƒ as
    // k·(whole).
    PolyToIntegerCoeffs(r_.f, whole, k);
    const QString factor = polFktQ(BruchFactorText(k));
    const QString wholeText = polFktQ(PolyToTextFrac(whole));
    std::u16string factorised;
    Rational ignored;
    PolyFactorisedText(whole, factorised, ignored, rest);
    // The blanks are as wide as "ƒ(x)", so these "=" signs stand under the first one.
    const QString indent =
        QStringLiteral("  ") + polFktQ(PadRightToWidth(memo_, (FunctionSign() + QStringLiteral("(x)")).toStdU16String(), u""));
    if (!factor.isEmpty()) L << indent + QStringLiteral(" = ") + factor + QStringLiteral("(") + wholeText + QStringLiteral(")");
    // The factorised form is written only when it differs from `whole`, which avoids a repeated
    // line.
    if (wholeText != polFktQ(factorised)) L << indent + QStringLiteral(" = ") + factor + polFktQ(factorised);
    L << QString();
  }

  void integral() {
    // Exact bounds give the exact integral, rounded once; bounds typed as
    // terms (π) the enclosure of F(d) − F(c) at them, with its certain digits.
    const auto bound = [](Extended v, const std::optional<Rational>& e, const std::optional<TypedReal>& t) {
      // Each bound is taken as its exact rational if it has one, else its typed value, else the
      // shortest decimal of the float.
      return e ? TypedReal(*e) : t ? *t : TypedReal(ShortestDecimal(v));
    };
    const TypedReal c = bound(in_.c, in_.cExact, in_.cTyped), d = bound(in_.d, in_.dExact, in_.dTyped);
    // Equal bounds leave out the whole section.
    if ((d - c).sign() == 0) return;
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.integral);
    QString value;
    const std::optional<Rational> ce = c.rational(), de = d.rational();
    // With both bounds rational, F(d) − F(c) is exact and is rounded only once, to 8 digits.
    if (ce && de) {
      value = polFktQ(FormatReal(8, PolyValueExact(r_.antiderivative, *de) - PolyValueExact(r_.antiderivative, *ce)));
    } else {
      const TPoly& F = r_.antiderivative;
      // The lambda is called at growing precisions. If either bound or F cannot be enclosed, it
      // gives nothing and passes the failure out. When no digit becomes certain, the text is
      // "---".
      value = polFktQ(GrowingRealText(
                    [&](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
                      const std::optional<WideInterval> ci = c.enclose(bits), di = d.enclose(bits);
                      if (!ci || !di) return std::nullopt;
                      WideTermInput in;
                      in.precision = bits;
                      WideOperations ops(in);
                      const std::optional<WideInterval> fd = EnclosePolynomial(F, *di, ops),
                                                        fc = EnclosePolynomial(F, *ci, ops);
                      std::optional<WideInterval> v = fd && fc ? ops.difference(*fd, *fc) : std::nullopt;
                      if (!v) failure = ops.failure();
                      return v;
                    },
                    8)
                    .value_or(u"---"));
    }
    L << QStringLiteral("  F(") + polFktQ(FormatTypedReal(8, d)) + QStringLiteral(") - F(") + polFktQ(FormatTypedReal(8, c)) +
             QStringLiteral(") = ") + value;
    L << QString();
  }

  void zeros() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.zeros);
    PolyZeros z = ZerosOf(r_.f);
    int n = 0;
    // The rational zeros come first as N₁, N₂, … with y exactly 0. The irrational ones follow in
    // ascending order, skipping rational entries that were already listed.
    for (const Rational& x : z.rational) L << exactLine(QStringLiteral("N") + SubScriptDigits(++n), x, true);
    for (RealZero& x : z.ascending)
      if (!x.isRational()) L << numericLine(QStringLiteral("N") + SubScriptDigits(++n), x, true, true);
    if (n == 0) L << t_.noneFound;
    L << QString();
  }

  // The candidates of the extrema (the zeros of ƒ') or of the inflection
  // points (of ƒ''): the rational ones in the order of the rational-root
  // test, then the others ascending. A constant has none.
  static PolyZeros candidates(const TPoly& p) { return PolyDegree(p) >= 1 ? ZerosOf(p) : PolyZeros{}; }

  // 1 a minimum, −1 a maximum, 0 neither, at a zero x of ƒ'.
  int extremumKind(RealZero& x) {
    const FirstNonZero first = FirstNonZeroDerivative(r_.f, 2, x);
    // The order is counted from ƒ'', and an even order gives an extremum whose kind is the sign.
    // For x⁴ at 0, ƒ'' and ƒ''' are 0 and ƒ'''' = 24 > 0: order 4, so a minimum. For x³, ƒ''' = 6
    // gives order 3, so 0.
    return first.order % 2 == 0 ? first.sign : 0;
  }

  void extrema() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.extrema);
    PolyZeros c = candidates(r_.d1);
    auto indexed = [&](int kind) {
      // The counters are members, so flat rational extrema and irrational ones share a single
      // numbering.
      return kind > 0 ? QStringLiteral("T") + SubScriptDigits(++minima_) : QStringLiteral("H") + SubScriptDigits(++maxima_);
    };
    for (const Rational& xb : c.rational) {
      RealZero x(xb);
      // A rational extremum where ƒ'' is not 0 is written exactly, its name
      // without an index; a flat one as a numeric point.
      const int s = PolyValueExact(r_.d2, xb).sign();
      if (s != 0) {
        L << exactLine(s > 0 ? QStringLiteral("T") : QStringLiteral("H"), xb, false);
      } else if (const int kind = extremumKind(x); kind != 0) {
        L << numericLine(indexed(kind), x, false, true);
      }
      // The axis test runs for every rational candidate, and a later match replaces an earlier
      // one.
      if (PolyAxisSymmetric(r_.f, xb)) symmetry_ = t_.axisSymmetric + QStringLiteral(" a: x =") + polFktQ(RationalToText(xb));
    }
    // An axis of symmetry of a polynomial is rational (−aₙ₋₁/(n·aₙ)): none here.
    for (RealZero& x : c.ascending) {
      if (x.isRational()) continue;
      if (const int kind = extremumKind(x); kind != 0) L << numericLine(indexed(kind), x, false, true);
    }
    // The test is on the candidates and not on the lines written: candidates that are no extremum
    // give neither a line nor "none found".
    if (c.ascending.empty()) L << t_.noneFound;
    L << QString();
  }

  // Whether ƒ'' changes its sign at its zero x.
  bool inflects(RealZero& x) { return FirstNonZeroDerivative(r_.f, 3, x).order % 2 == 1; }

  void inflections() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.inflections);
    PolyZeros c = candidates(r_.d2);
    int w = 0;
    for (const Rational& xb : c.rational) {
      RealZero x(xb);
      // ƒ''' ≠ 0 at a zero of ƒ'' means an inflection point, written exactly. Otherwise the order
      // test from ƒ''' decides: for x⁵ at 0, ƒ⁽⁵⁾ = 120 is the first non-zero derivative, order 5
      // is odd, so it is an inflection.
      if (PolyValueExact(r_.d3, xb) != 0)
        L << exactLine(QStringLiteral("W") + SubScriptDigits(++w), xb, false);
      else if (inflects(x))
        L << numericLine(QStringLiteral("W") + SubScriptDigits(++w), x, false, true);
      // The centre reuses the current index w, is not listed (so it does not widen the rectangle)
      // and carries no slope.
      if (PolyPointSymmetric(r_.f, xb, PolyValueExact(r_.f, xb)))
        symmetry_ = t_.pointSymmetric + QStringLiteral(" ") +
                    numericLine(QStringLiteral("W") + SubScriptDigits(w), x, false, false, false);
    }
    // A centre of symmetry of a polynomial is rational: none here.
    for (RealZero& x : c.ascending)
      if (!x.isRational() && inflects(x)) L << numericLine(QStringLiteral("W") + SubScriptDigits(++w), x, false, true);
    if (c.ascending.empty()) L << t_.noneFound;
    L << QString();
  }

  void widen(Extended x, Extended y) {
    // The infinite starting bounds make the first point set both ends of each axis.
    r_.xmin = std::min(r_.xmin, x), r_.xmax = std::max(r_.xmax, x);
    r_.ymin = std::min(r_.ymin, y), r_.ymax = std::max(r_.ymax, y);
  }
  QString exactLine(const QString& name, const Rational& x, bool zero) {
    // At a zero, y is 0 without evaluating ƒ.
    const Rational y = zero ? Rational(0) : PolyValueExact(r_.f, x);
    widen(NearestExtended(x), NearestExtended(y));
    return PaddedPoint(memo_, ExactPointText(name, x, PolFktSigned6(y))) + SlopeText(PolFktSigned6(PolyValueExact(r_.d1, x)));
  }
  // A line that is not listed leaves the rectangle alone; only the symmetry text uses this.
  QString numericLine(const QString& name, RealZero& x, bool zero, bool withSlope, bool listed = true) {
    const QString xText = polFktQ(x.text(NumberLayout::RealSigned, 6));
    const QString yText = zero ? PolFktSigned6(0) : polFktQ(x.valueText(NumberLayout::RealSigned, 6, r_.f));
    if (listed) widen(x.value(), zero ? 0 : x.valueAt(r_.f));
    return PaddedPoint(memo_, NumericPointText(name, xText, yText)) +
           (withSlope ? SlopeText(polFktQ(x.valueText(NumberLayout::RealSigned, 6, r_.d1))) : QString());
  }

  const PolFktInput& in_;
  const PolFktTexts& t_;
  const TextMeasurer& memo_;
  PolFktResult r_;
  QString symmetry_;
  int minima_ = 0, maxima_ = 0;
};

}  // namespace

QString ExactPointText(const QString& name, const Rational& x, const QString& y) {
  // A blank stands in place of the minus sign for x ≥ 0, so the signed columns align.
  return name + QStringLiteral("(") + (x >= 0 ? QStringLiteral(" ") : QString()) + polFktQ(RationalToText(x)) +
         QStringLiteral(" |") + y + QStringLiteral(" )");
}

QString NumericPointText(const QString& name, const QString& x, const QString& y) {
  return name + QStringLiteral("(") + x + QStringLiteral(" |") + y + QStringLiteral(" )");
}

QString PaddedPoint(const TextMeasurer& memo, const QString& point) {
  // Padding to the width of 24 "w" in the measurer's font makes every slope start in the same
  // column.
  return QStringLiteral("  ") + polFktQ(PadRightToWidth(memo, std::u16string(24, u'w'), point.toStdU16String()));
}

QString SlopeText(const QString& m) { return QStringLiteral("m = ") + m; }

FirstNonZero FirstNonZeroDerivative(const TPoly& p, int from, RealZero& x) {
  TPoly d = p;
  // The loop differentiates `from` times, then steps up one order per pass until a derivative is
  // non-zero at x. When d becomes the zero polynomial, the result is {0, 0}.
  for (int j = 0; j < from; ++j) PolyDerivative(d, d);
  for (int order = from; !PolyIsZero(d); ++order) {
    if (const int s = x.signOf(d); s != 0) return {order, s};
    PolyDerivative(d, d);
  }
  return {};
}

PolFktTexts PolFktTexts::current() {
  auto t = [](int item) { return GetText(IPolFkt, item); };
  // The order of these texts follows the order of PolFktTexts' fields.
  return {GetText(IKudis, 11), t(3),  t(20), t(21), t(31), t(32), t(33), t(41), t(42), t(43), t(44)};
}

TPoly Antiderivative(const TPoly& p) {
  TPoly F{};
  // Coefficient i becomes coefficient i + 1, divided by i + 1: 3x² gives F[3] = 1, that is x³.
  // F[0] stays 0.
  for (int i = 0; i < PolyMaxDegree; ++i) F[std::size_t(i + 1)] = p[std::size_t(i)] / (i + 1);
  PolyCheckSize(F);
  return F;
}

PolFktResult DiscussPolynomial(const PolFktInput& in, const PolFktTexts& texts, const TextMeasurer& memo) {
  return PolFktDiscussion(in, texts, memo).run();
}

QStringList PolynomialValueTable(const TPoly& f, const TableNumber& from, const TableNumber& to,
                                 const TableNumber& step, int digits, const TextMeasurer& memo, const char* stepKey) {
  // The no-op deleter leaves the measurer with the caller, and all() produces every row before
  // returning.
  return PolynomialValueTableRows(f, from, to, step, digits,
                                  std::shared_ptr<const TextMeasurer>(&memo, [](const TextMeasurer*) {}), stepKey)
      .all();
}

TableRows PolynomialValueTableRows(const TPoly& f, const TableNumber& from, const TableNumber& to,
                                   const TableNumber& step, int digits, std::shared_ptr<const TextMeasurer> measurer,
                                   const char* stepKey) {
  // A from, to and step that cannot make a table are refused under stepKey.
  const TableGrid grid = ValueTableGrid(from, to, step, stepKey);
  TPoly d1{}, d2{};
  // Both derivatives are computed once and captured by value in the row function.
  PolyDerivative(f, d1);
  PolyDerivative(d1, d2);
  const QString fs = FunctionSign();
  const QStringList title{QString(), QStringLiteral("   ") + fs + QStringLiteral("(x) = ") + polFktQ(PolyToTextFrac(f)),
                          QString()};
  // Exact values at a rational x, each rounded once; at any other x (a
  // bound typed as π/4) enclosed at x itself.
  return ValueColumnsTable(
      std::move(measurer), title,
      {QStringLiteral(" x"), fs + QStringLiteral("(x)"), fs + QStringLiteral("'(x)"), fs + QStringLiteral("\"(x)")},
      QStringLiteral("   "), std::max(1, grid.rows), grid, [f, d1, d2, digits, step = grid.step](const TypedReal& x) {
        // A value that PolynomialValueAt cannot give is shown as " ---".
        const auto shown = [&](const TPoly& p) {
          return PolynomialValueAt(p, TPoly{}, x, digits).value_or(QStringLiteral(" ---"));
        };
        // The x column is written with the grid's step.
        return std::array<QString, 4>{TableRowX(x, step, 5, true), shown(f), shown(d1), shown(d2)};
      });
}

}  // namespace zw
