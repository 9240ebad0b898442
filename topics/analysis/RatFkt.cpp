/*
 * Builds the curve discussion of a rational function z/n, together with its value table.
 * Discussion::run finds the rational and numeric zeros of the denominator and cancels common
 * factors into zr/nr. It then fixes the asymptote and writes the sections in order: function,
 * gaps, extension, derivatives, zeros, extrema, inflections, behaviour, symmetry. The derivatives
 * must be computed before the point sections, because every point line reads its slope from z1/n1.
 * symmetry_ is overwritten by each centre or axis found, so the last one found is the one shown.
 * RationalValueTableRows evaluates ƒ, ƒ' and ƒ'' from the result's polynomial pairs.
 */
#include "topics/analysis/RatFkt.h"

#include <algorithm>
#include <cmath>

#include "kernel/Format.h"
#include "kernel/PolyRealRoots.h"
#include "kernel/PolyText.h"
#include "kernel/TextPadding.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/PolFkt.h"

namespace zw {

namespace {

QString ratFktQ(const std::u16string& s) { return QString::fromStdU16String(s); }

QStringList Indented(const FractionText3& f, const QString& indent = QStringLiteral("  ")) {
  return {indent + ratFktQ(f.numeratorLine), indent + ratFktQ(f.barLine), indent + ratFktQ(f.denominatorLine)};
}

bool Vanishes(const TPoly& p, const Rational& x) { return PolyValueExact(p, x) == 0; }

QString Signed6(const Rational& v) { return ratFktQ(FormatNumber(NumberLayout::RealSigned, 6, v)); }

// The remainder is discarded, so r must be a root of p. cancel checks that with Vanishes first.
void DivideByRoot(TPoly& p, const Rational& r) {
  TPoly f{}, q{}, rest{};
  bool exact = false;
  LinearFactor(r, f);
  PolyDivMod(p, f, q, rest, exact);
  p = q;
}

// zOut/nOut := (z/n)' = (z'·n − z·n')/n².
void QuotientRule(const TPoly& z, const TPoly& n, TPoly& nOut, TPoly& zOut) {
  TPoly dz{}, dn{}, a{}, b{};
  PolyDerivative(z, dz);
  PolyDerivative(n, dn);
  PolyMul(dz, n, a);
  PolyMul(z, dn, b);
  PolySub(a, b, zOut);
  PolyMul(n, n, nOut);
}

// The zeros of p: the rational ones in the order of the rational-root test,
// then the others ascending. A constant has none.
PolyZeros ZerosOf1(const TPoly& p) { return PolyDegree(p) >= 1 ? ZerosOf(p) : PolyZeros{}; }

// Whether p changes its sign at its zero x: a zero of odd multiplicity.
bool ChangesSign(const TPoly& p, RealZero& x) { return FirstNonZeroDerivative(p, 1, x).order % 2 == 1; }

class Discussion {
public:
  // A zero denominator is replaced by the constant 1, so ƒ is then just z.
  Discussion(const TPoly& z, const TPoly& n, const RatFktTexts& t, const TextMeasurer& memo) : t_(t), memo_(memo) {
    r_.z = z, r_.n = n;
    if (PolyIsZero(r_.n)) r_.n[0] = 1;
    r_.zr = r_.z, r_.nr = r_.n;
  }

  RatFktResult run() {
    QStringList& L = r_.lines;
    Rational ratio;
    TPoly zInt{}, nInt{}, zRest{}, nRest{};
    std::u16string zText, nText;
    LeadingRatio(r_.z, r_.n, ratio, zInt, nInt);
    FactorisedText(ratio, zInt, nInt, nRest, zRest, nText, zText);
    // gaps_ and poles_ are filled from index 1, with their counts, as every loop here reads them.
    ZerosWithMultiplicity(zInt, nInt, gaps_, poles_, gapCount_, poleCount_);
    if (!PolyIsZero(nRest)) {
      TPoly zq = r_.zr, nq = r_.nr;
      // The irrational common zeros are located numerically into numGaps_ and numPoles_. zr and nr
      // go in as input and come back through the copies.
      NumericZerosRest(r_.zr, r_.nr, nRest, numGaps_, numPoles_, zq, nq);
      r_.zr = zq, r_.nr = nq;
    }
    // cancel needs the gap and pole lists, and asymptote uses the reduced zr/nr, so this order is
    // fixed.
    cancel();
    asymptote();

    L << Underlined(memo_, t_.function);
    L << Indented(FractionLinesEq(memo_, FunctionSign().toStdU16String() + u"(x) = ", u"", PolyToTextFrac(r_.z),
                                  PolyToTextFrac(r_.n), zText, nText));
    L << QString();
    gapLines();
    std::u16string denominator = PolyToTextFrac(r_.n);
    // The extension section appears only when cancelling changed the numerator. Its factorised
    // denominator then replaces the text used for the derivative denominators.
    if (PolyToTextFrac(r_.zr) != PolyToTextFrac(r_.z)) {
      TPoly zi{}, ni{}, zs{}, ns{};
      Rational k;
      std::u16string zt, nt;
      LeadingRatio(r_.zr, r_.nr, k, zi, ni);
      FactorisedText(k, zi, ni, ns, zs, nt, zt);
      L << Underlined(memo_, t_.extension);
      L << Indented(FractionLinesEq(memo_, FunctionSign().toStdU16String() + u"(x) = ", u"_", PolyToTextFrac(r_.zr),
                                    PolyToTextFrac(r_.nr), zt, nt));
      L << QString();
      if (!nt.empty()) denominator = nt;
    }
    derivatives(denominator);
    zeros();
    extrema();
    inflections();
    behaviour();
    // The poles are tried last, so a centre found at a pole overrides any symmetry found earlier.
    for (int i = 1; i <= poleCount_; ++i) poleSymmetry(poles_[std::size_t(i)]);
    L << Underlined(memo_, t_.symmetry);
    L << QStringLiteral("  ") + (symmetry_.isEmpty() ? t_.noneFound : symmetry_);
    L << QString();
    // The curves are split at every pole, also at those that are not rational.
    for (int i = 1; i <= poleCount_; ++i) r_.poles.push_back(NearestExtended(poles_[std::size_t(i)]));
    for (const RealZero& x : numPoles_) r_.poles.push_back(x.value());
    std::sort(r_.poles.begin(), r_.poles.end());
    const QString f = FunctionSign();
    r_.hints = {f + QStringLiteral("(x)"), f + QStringLiteral("'(x)"), f + QStringLiteral("\"(x)"),
                t_.verticalAsymptote, kind_};
    // r_ is moved out, so each Discussion serves a single run().
    return std::move(r_);
  }

private:
  // Cancels the common factors of the gaps and poles in zr/nr; z/n keeps one
  // factor of a removable gap.
  void cancel() {
    auto divideOut = [&](const Rational& r, bool keepLast) {
      // The loop stops once nr is a constant. For a gap of multiplicity 2 in both polynomials, the
      // first division leaves nr still vanishing at r, so z/n take the once-reduced pair. The
      // second division ends the loop, and z/n keep one factor (x − r).
      while (!PolyIsZero(r_.nr) && PolyDegree(r_.nr) > 0 && Vanishes(r_.zr, r) && Vanishes(r_.nr, r)) {
        DivideByRoot(r_.zr, r);
        DivideByRoot(r_.nr, r);
        if (keepLast && Vanishes(r_.nr, r)) r_.z = r_.zr, r_.n = r_.nr;
      }
      // Every gap and pole is also tried as an axis of symmetry.
      if (RatAxisSymmetric(r_.z, r_.n, r)) axis(ratFktQ(RationalToText(r)));
    };
    for (int i = 1; i <= gapCount_; ++i) divideOut(gaps_[std::size_t(i)], true);
    for (int i = 1; i <= poleCount_; ++i) divideOut(poles_[std::size_t(i)], false);
    // zc/nc: ƒ with every common factor cancelled, irrational ones too (the
    // value at a removable gap, the order of a pole).
    // ƒ ≡ 0 keeps its denominator: its zeros stay poles, as listed.
    zc_ = r_.zr, nc_ = r_.n;
    // A zero numerator has no gcd to take out, so zc_/nc_ stay as set.
    if (PolyIsZero(r_.zr)) return;
    TPoly g{}, rest{};
    bool exact = false;
    PolyGcd(r_.zr, r_.nr, g);
    PolyDivMod(r_.zr, g, zc_, rest, exact);
    PolyDivMod(r_.nr, g, nc_, rest, exact);
  }

  void asymptote() {
    // The degrees come from z/n, which still hold one factor per removable gap. For example,
    // (2x²+1)/(x²−1) gives J = K and the asymptote y = 2. When K > J the asymptote stays 0.
    const int J = PolyDegree(r_.z), K = PolyDegree(r_.n);
    PolyClear(r_.asymptote);
    if (J == K) {
      r_.asymptote[0] = r_.z[std::size_t(J)] / r_.n[std::size_t(K)];
    } else if (K < J) {
      TPoly rest{};
      bool exact = false;
      PolyDivMod(r_.zr, r_.nr, r_.asymptote, rest, exact);
    }
    kind_ = K >= J ? t_.horizontal : J == K + 1 ? t_.oblique : t_.approximation;
  }

  void axis(const QString& x) { symmetry_ = t_.axisSymmetric + QStringLiteral(" a: x =") + x; }

  void widen(Extended x, Extended y) {
    r_.xmin = std::min(r_.xmin, x), r_.xmax = std::max(r_.xmax, x);
    r_.ymin = std::min(r_.ymin, y), r_.ymax = std::max(r_.ymax, y);
  }
  void widenX(Extended x) { r_.xmin = std::min(r_.xmin, x), r_.xmax = std::max(r_.xmax, x); }

  // One counter runs over all four gap lists, so the numbers x₁, x₂, … continue from one kind to
  // the next.
  QString gapHead() { return QStringLiteral("  x") + SubScriptDigits(++gapIndex_); }

  // "Pol mit / ohne Vorzeichenwechsel": a pole of odd order changes the sign.
  QString poleKind(RealZero& x) { return ChangesSign(nc_, x) ? t_.poleWithSign : t_.poleWithoutSign; }

  void gapLines() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.gaps);
    auto removable = [&](const QString& xText, RealZero& x) {
      // The point of a removable gap takes its y from the fully cancelled zc_/nc_, where the value
      // exists.
      widen(x.value(), x.valueAt(zc_, nc_));
      L << gapHead() + xText + QStringLiteral("  ") + t_.removable + QStringLiteral(" L(") +
               ratFktQ(x.text(NumberLayout::RealSigned, 6)) + QStringLiteral(" |") +
               ratFktQ(x.valueText(NumberLayout::RealSigned, 6, zc_, nc_)) + QStringLiteral(" )");
    };
    for (int i = 1; i <= gapCount_; ++i) {
      const Rational& g = gaps_[std::size_t(i)];
      RealZero x(g);
      removable(QStringLiteral(" = ") + ratFktQ(RationalToText(g)), x);
    }
    for (int i = 1; i <= poleCount_; ++i) {
      const Rational& p = poles_[std::size_t(i)];
      RealZero x(p);
      widenX(x.value());
      // A non-negative pole gets a blank so that it lines up with signed ones.
      L << gapHead() + QStringLiteral(" =") + (p >= 0 ? QStringLiteral(" ") : QString()) + ratFktQ(RationalToText(p)) +
               QStringLiteral("  ") + poleKind(x);
    }
    for (RealZero& x : numGaps_) removable(QStringLiteral(" =") + ratFktQ(x.text(NumberLayout::RealSigned, 6)), x);
    for (RealZero& x : numPoles_) {
      widenX(x.value());
      L << gapHead() + QStringLiteral(" =") + ratFktQ(x.text(NumberLayout::RealSigned, 6)) + QStringLiteral("  ") +
               poleKind(x);
    }
    // "None" appears only when none of the four lists wrote a line.
    if (gapIndex_ == 0) L << t_.noneFound;
    L << QString();
  }

  void derivatives(const std::u16string& denominator) {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.derivatives);
    // QuotientRule writes the denominator first: n1 = nr², and z1 = zr'·nr − zr·nr'.
    QuotientRule(r_.zr, r_.nr, r_.n1, r_.z1);
    L << derivativeLines(QStringLiteral("'"), r_.z1, r_.n1, 3, 2, denominator);
    L << QString();
    // ƒ'' = (z1'·nr − 2·z1·nr')/nr³: the quotient rule on z1/nr² with the
    // common factor nr taken out (no division of large polynomials).
    TPoly dz1{}, dnr{}, a{}, b{};
    PolyDerivative(r_.z1, dz1);
    PolyDerivative(r_.nr, dnr);
    PolyMul(dz1, r_.nr, a);
    PolyMul(r_.z1, dnr, b);
    // b becomes 2·z1·nr'.
    PolyScale(b, 2, b);
    PolySub(a, b, r_.z2);
    // n2 = nr²·nr = nr³.
    PolyMul(r_.n1, r_.nr, r_.n2);
    L << derivativeLines(QStringLiteral("\""), r_.z2, r_.n2, 4, 3, denominator);
    L << QString();
  }

  QStringList derivativeLines(const QString& primes, const TPoly& z, const TPoly& n, int limit, int power,
                              const std::u16string& denominatorText) {
    Rational ratio;
    TPoly zc{}, nc{}, zRest{}, nRest{};
    // Rational poles shared by both polynomials are cancelled before writing. If the factorised
    // denominator is no shorter than the plain one and its degree exceeds `limit`, the denominator
    // is shown as (denominatorText) to `power`. For example, ƒ' with nr of degree 2 has n1 of
    // degree 4 > 3, which gives the squared form.
    LeadingRatio(z, n, ratio, zc, nc);
    for (int i = 1; i <= poleCount_; ++i) {
      const Rational& p = poles_[std::size_t(i)];
      while (PolyDegree(nc) > 0 && Vanishes(zc, p) && Vanishes(nc, p)) {
        DivideByRoot(zc, p);
        DivideByRoot(nc, p);
      }
    }
    std::u16string zText, nText;
    FactorisedText(ratio, zc, nc, nRest, zRest, nText, zText);
    const std::u16string zPlain = PolyToTextFactor(numerator(ratio), zc),
                         nPlain = PolyToTextFactor(denominator(ratio), nc);
    if (nText == nPlain && PolyDegree(nc) > limit)
      nText = u"(" + denominatorText + u")" + SupScriptDigits(power).toStdU16String();
    const std::u16string prefix = (FunctionSign() + primes + QStringLiteral("(x) = ")).toStdU16String();
    return Indented(FractionLinesEq(memo_, prefix, u" ", zPlain, nPlain, zText, nText));
  }

  // The point lines: y from the cancelled function, m from ƒ'; a rational
  // point is also tried as the centre of a point symmetry (a centre that is
  // not rational there is none: its conjugate would be a second one).
  QString exactLine(const QString& name, const Rational& x) {
    // The exact y comes from the reduced zr/nr. Callers check first that nr does not vanish at x.
    const Rational y = PolyValueExact(r_.zr, x) / PolyValueExact(r_.nr, x);
    widen(NearestExtended(x), NearestExtended(y));
    const QString text = ExactPointText(name, x, Signed6(y));
    const QString line =
        PaddedPoint(memo_, text) + SlopeText(Signed6(PolyValueExact(r_.z1, x) / PolyValueExact(r_.n1, x)));
    if (RatPointSymmetric(r_.z, r_.n, x, y)) symmetry_ = t_.pointSymmetric + QStringLiteral("  ") + text;
    return line;
  }
  QString numericLine(const QString& name, RealZero& x) {
    widen(x.value(), x.valueAt(r_.zr, r_.nr));
    const QString line = PaddedPoint(memo_, NumericPointText(name, ratFktQ(x.text(NumberLayout::RealSigned, 6)),
                                                             ratFktQ(x.valueText(NumberLayout::RealSigned, 6, r_.zr, r_.nr)))) +
                         SlopeText(ratFktQ(x.valueText(NumberLayout::RealSigned, 6, r_.z1, r_.n1)));
    // A numeric point that is rational is also tried as a centre, with its exact y.
    if (x.isRational()) {
      const Rational y = PolyValueExact(r_.zr, x.rational()) / PolyValueExact(r_.nr, x.rational());
      if (RatPointSymmetric(r_.z, r_.n, x.rational(), y)) symmetry_ = t_.pointSymmetric + line;
    }
    return line;
  }
  // A numeric point belongs to the domain only where nr has a non-zero sign.
  bool defined(RealZero& x) { return x.signOf(r_.nr) != 0; }

  void zeros() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.zeros);
    PolyZeros c = ZerosOf1(r_.zr);
    int n = 0;
    // The rational zeros come first, with zeros of nr skipped. The numbering N₁, N₂, … continues
    // into the numeric ones.
    for (const Rational& x : c.rational)
      if (!Vanishes(r_.nr, x)) L << exactLine(QStringLiteral("N") + SubScriptDigits(++n), x);
    for (RealZero& x : c.ascending)
      if (!x.isRational() && defined(x)) L << numericLine(QStringLiteral("N") + SubScriptDigits(++n), x);
    if (c.ascending.empty()) L << QStringLiteral("  ") + t_.noneFound;
    L << QString();
  }

  void extrema() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.extrema);
    int maxima = 0, minima = 0;
    auto name = [&](bool minimum) {
      return minimum ? QStringLiteral("T") + SubScriptDigits(++minima) : QStringLiteral("H") + SubScriptDigits(++maxima);
    };
    // ƒ' = z1/n1 with n1 = nr² > 0: an extremum where z1 changes its sign,
    // a minimum where it rises.
    auto kindAt = [&](RealZero& x, int& order) {
      // Only an odd order changes the sign of z1. A positive sign means ƒ' goes from − to +, which
      // is a minimum T; otherwise it is a maximum H. An even order returns 0, so no point is
      // written.
      const FirstNonZero first = FirstNonZeroDerivative(r_.z1, 1, x);
      order = first.order;
      return first.order % 2 == 1 ? first.sign : 0;
    };
    PolyZeros c = ZerosOf1(r_.z1);
    for (const Rational& xb : c.rational) {
      RealZero x(xb);
      if (!Vanishes(r_.nr, xb)) {
        int order = 0;
        // A zero of ƒ' where ƒ'' is not 0 is written exactly; a flat one numerically.
        if (const int k = kindAt(x, order); k != 0)
          L << (order == 1 ? exactLine(name(k > 0), xb) : numericLine(name(k > 0), x));
      }
      // The axis test runs at every rational zero of z1, including those at poles.
      if (RatAxisSymmetric(r_.z, r_.n, xb)) axis(ratFktQ(RationalToText(xb)));
    }
    for (RealZero& x : c.ascending) {
      // Rational zeros were already handled in the loop above.
      if (x.isRational() || !defined(x)) continue;
      int order = 0;
      if (const int k = kindAt(x, order); k != 0) L << numericLine(name(k > 0), x);
    }
    if (c.ascending.empty()) L << QStringLiteral("  ") + t_.noneFound;
    L << QString();
  }

  void inflections() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.inflections);
    int w = 0;
    // ƒ'' = z2/n2 with n2 = nr³, of one sign next to a point of the domain.
    PolyZeros c = ZerosOf1(r_.z2);
    for (const Rational& xb : c.rational) {
      RealZero x(xb);
      // A point of inflection needs x in the domain and a sign change of z2, which means a zero of
      // odd multiplicity.
      if (!Vanishes(r_.nr, xb) && ChangesSign(r_.z2, x)) L << exactLine(QStringLiteral("W") + SubScriptDigits(++w), xb);
    }
    for (RealZero& x : c.ascending)
      if (!x.isRational() && defined(x) && ChangesSign(r_.z2, x))
        L << numericLine(QStringLiteral("W") + SubScriptDigits(++w), x);
    if (c.ascending.empty()) L << QStringLiteral("  ") + t_.noneFound;
    L << QString();
  }

  void behaviour() {
    QStringList& L = r_.lines;
    L << Underlined(memo_, t_.behaviour + QStringLiteral("  |x| ") + ArrowSign() + QStringLiteral(" ") + InfinitySign());
    L << QStringLiteral("  ") + kind_ + QStringLiteral("  y = ") + ratFktQ(PolyToTextFrac(r_.asymptote));
    L << QString();
  }

  // A pole that is not rational is no centre of symmetry (its conjugate
  // would be a second one): only the rational poles are tried.
  void poleSymmetry(const Rational& p) {
    // The candidate centre at a pole lies on the asymptote.
    const Rational y = PolyValueExact(r_.asymptote, p);
    if (RatPointSymmetric(r_.z, r_.n, p, y))
      symmetry_ = t_.pointSymmetric + QStringLiteral(" Z(") + ratFktQ(FormatGeneral(15, p)) + QStringLiteral(" |") +
                  ratFktQ(FormatGeneral(15, y)) + QStringLiteral(")");
  }

  const RatFktTexts& t_;
  const TextMeasurer& memo_;
  RatFktResult r_;
  // Polynomials used as arrays from index 1, with gapCount_ and poleCount_ entries.
  TPoly gaps_{}, poles_{};
  int gapCount_ = 0, poleCount_ = 0;
  std::vector<RealZero> numGaps_, numPoles_;
  TPoly zc_{}, nc_{};
  int gapIndex_ = 0;
  QString symmetry_, kind_;
};

}  // namespace

RatFktTexts RatFktTexts::current() {
  auto t = [](int item) { return GetText(IRatFkt, item); };
  RatFktTexts r;
  r.function = GetText(IKudis, 11);
  r.gaps = t(60), r.removable = t(61), r.poleWithSign = t(62), r.poleWithoutSign = t(63), r.verticalAsymptote = t(64);
  r.extension = t(21), r.derivatives = t(20), r.zeros = t(31), r.extrema = t(32), r.inflections = t(33);
  r.noneFound = t(41), r.axisSymmetric = t(42), r.pointSymmetric = t(43), r.symmetry = t(44);
  r.behaviour = t(70), r.horizontal = t(71), r.oblique = t(72), r.approximation = t(73);
  return r;
}

RatFktResult DiscussRational(const TPoly& z, const TPoly& n, const RatFktTexts& texts, const TextMeasurer& memo) {
  return Discussion(z, n, texts, memo).run();
}

QStringList RationalValueTable(const RatFktResult& r, const TableNumber& from, const TableNumber& to,
                               const TableNumber& step, int digits, const TextMeasurer& memo, const char* stepKey) {
  // The no-op deleter leaves memo owned by the caller. all() gathers every row before memo can go
  // away.
  return RationalValueTableRows(r, from, to, step, digits,
                                std::shared_ptr<const TextMeasurer>(&memo, [](const TextMeasurer*) {}), stepKey)
      .all();
}

TableRows RationalValueTableRows(const RatFktResult& r, const TableNumber& from, const TableNumber& to,
                                 const TableNumber& step, int digits, std::shared_ptr<const TextMeasurer> measurer,
                                 const char* stepKey) {
  const TableGrid grid = ValueTableGrid(from, to, step, stepKey);
  const QString fs = FunctionSign();
  QStringList title = Indented(
      FractionLines(*measurer, fs.toStdU16String() + u"(x) = ", PolyToTextFrac(r.z), PolyToTextFrac(r.n)), QString());
  title << QString();
  // Exact values at a rational x, each rounded once, else enclosed at x
  // itself; "---" where the denominator is 0 there.
  return ValueColumnsTable(
      std::move(measurer), title,
      {QStringLiteral("x:"), fs + QStringLiteral("(x):"), fs + QStringLiteral("'(x):"), fs + QStringLiteral("\"(x):")},
      QStringLiteral("   "), std::max(1, grid.rows), grid,
      [z = r.z, n = r.n, z1 = r.z1, n1 = r.n1, z2 = r.z2, n2 = r.n2, digits, step = grid.step](const TypedReal& x) {
        auto value = [&](const TPoly& p, const TPoly& q) {
          // Where no value comes back, for instance where the denominator is 0, the cell reads "
          // ---".
          return PolynomialValueAt(p, q, x, digits).value_or(QStringLiteral(" ---"));
        };
        return std::array<QString, 4>{TableRowX(x, step, 5, true), value(z, n), value(z1, n1),
                                      value(z2, n2)};
      });
}

}  // namespace zw
