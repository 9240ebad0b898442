/*
 * Builders of the result texts for the polynomial topics. Each builder takes polynomials and label
 * texts and returns a PolyComputation: its lines, and the optional polynomial for the clipboard.
 * Input polynomials are always written as fractions, while results follow the decimal switch where
 * there is one. A FractionOverflow thrown by the arithmetic is caught, and the affected part
 * becomes the overflow line. The gcd and factorisation builders give no result at all for constant
 * input. PolyGeneralForm writes the general shape of the input for the topic heads.
 */
#include "topics/analysis/PolyTopics.h"

#include "kernel/Format.h"
#include "kernel/Fraction.h"
#include "kernel/PolyText.h"
#include "kernel/PolyRealRoots.h"
#include "common/TextMeasurer.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

QString polyTopicsQ(const std::u16string& s) { return QString::fromStdU16String(s); }

// The decimal switch chooses the text of results only, never of the echoed inputs.
QString PolyText(const TPoly& p, bool decimal) { return polyTopicsQ(decimal ? PolyToTextDecimal(p) : PolyToTextFrac(p)); }

// The text of a result, or the overflow line when its coefficients left the
// 32-bit fraction range on the way.
template <typename F>
QString TextOrOverflow(F&& text, bool& overflow) {
  try {
    return text();
  } catch (const FractionOverflow&) {
    overflow = true;
    return PolyOverflowLine();
  }
}

}  // namespace

QString PolyOverflowLine() { return QStringLiteral("*** OVERFLOW ***"); }

// ----- division ------------------------------------------------------------

PolyDivLabels PolyDivLabels::current() {
  return {GetText(IPolDiv, 2), GetText(IPolDiv, 3), GetText(IPolDiv, 4), GetText(IPolDiv, 5),
          GetMessageText(24)};
}

PolyComputation PolyDivision(const TPoly& p1, const TPoly& p2, bool decimal, const TextMeasurer& memo,
                             const PolyDivLabels& labels) {
  // The labels are right-aligned to the width of the widest one's stand-in.
  const QString w = labels.polynomial + QString(8, u' ');
  auto head = [&](const QString& label) { return PadLeftToWidth(memo, w, label + QStringLiteral(": ")); };
  PolyComputation out;
  out.lines << head(QStringLiteral("1. ") + labels.polynomial) + polyTopicsQ(PolyToTextFrac(p1))
            << head(QStringLiteral("2. ") + labels.polynomial) + polyTopicsQ(PolyToTextFrac(p2)) << QString();

  bool productOverflow = false;
  const QString product = TextOrOverflow(
      [&] {
        TPoly p{};
        PolyMul(p1, p2, p);
        return PolyText(p, decimal);
      },
      productOverflow);

  QString quotient, remainder;
  bool divisionOverflow = false;
  std::optional<TPoly> q;
  // When both polynomials are zero, the else branch divides anyway.
  if (PolyIsZero(p2) && !PolyIsZero(p1)) {
    // Dividing by the zero polynomial has no result; say so in both lines.
    quotient = remainder = labels.divisionByZero;
  } else {
    try {
      TPoly qq{}, r{};
      bool exact = false;
      // The `exact` flag is not read here.
      PolyDivMod(p1, p2, qq, r, exact);
      quotient = PolyText(qq, decimal);
      remainder = PolyText(r, decimal);
      // q is set only after a successful division, so the clipboard stays empty after a division
      // by zero or an overflow.
      q = qq;
    } catch (const FractionOverflow&) {
      divisionOverflow = true;
      quotient = remainder = PolyOverflowLine();
    }
  }
  // An overflowed part gets only its label here, and the whole line is replaced just below.
  out.lines << head(labels.product) + (productOverflow ? QString() : product)
            << head(labels.quotient) + (divisionOverflow ? QString() : quotient)
            << head(labels.remainder) + (divisionOverflow ? QString() : remainder);
  // An overflow line stands alone, without its label.
  if (productOverflow) out.lines[3] = PolyOverflowLine();
  if (divisionOverflow) out.lines[4] = out.lines[5] = PolyOverflowLine();
  out.clipboard = q;
  return out;
}

// ----- gcd and lcm --------------------------------------------------------

PolyGcdLabels PolyGcdLabels::current() { return {GetText(IggT, 2), GetText(IggT, 3)}; }

std::optional<PolyComputation> PolyGcdLcm(const TPoly& p1, const TPoly& p2, bool decimal,
                                          const PolyGcdLabels& labels) {
  // Both inputs must be at least linear. For example, p₁ = 5 gives no result at all.
  if (PolyDegree(p1) < 1 || PolyDegree(p2) < 1) return std::nullopt;
  const QString s1 = SubScriptDigits(1), s2 = SubScriptDigits(2);
  // The shared tail of both result lines, "(p₁,p₂) =  ".
  const QString h = QStringLiteral("(p") + s1 + QStringLiteral(",p") + s2 + QStringLiteral(") =  ");
  PolyComputation out;
  out.lines << QStringLiteral("p") + s1 + QStringLiteral("(x) =  ") + polyTopicsQ(PolyToTextFrac(p1))
            << QStringLiteral("p") + s2 + QStringLiteral("(x) =  ") + polyTopicsQ(PolyToTextFrac(p2)) << QString();
  try {
    TPoly g{}, l{}, c1{}, c2{}, r{};
    bool exact = false;
    PolyGcd(p1, p2, g);
    PolyMulDiv(p1, p2, g, l);
    PolyDivMod(p1, g, c1, r, exact);
    PolyDivMod(p2, g, c2, r, exact);
    // A gcd that does not divide both inputs is treated like an overflow. Only the three input
    // lines and the overflow line remain.
    if (!PolyDivides(p1, g) || !PolyDivides(p2, g)) throw FractionOverflow();
    const QString dot = MulDot();
    out.lines << labels.gcd + h + PolyText(g, decimal) << labels.lcm + h + PolyText(l, decimal) << QString()
              << QStringLiteral("p") + s1 + QStringLiteral("(x) =  (") + PolyText(g, decimal) + QStringLiteral(")") +
                     dot + QStringLiteral("(") + PolyText(c1, decimal) + QStringLiteral(")")
              << QStringLiteral("p") + s2 + QStringLiteral("(x) =  (") + PolyText(g, decimal) + QStringLiteral(")") +
                     dot + QStringLiteral("(") + PolyText(c2, decimal) + QStringLiteral(")");
    // The gcd, not the lcm, goes to the clipboard.
    out.clipboard = g;
  } catch (const FractionOverflow&) {
    out.lines << PolyOverflowLine();
  }
  return out;
}

// ----- factorisation --------------------------------------------------------

PolyFactorLabels PolyFactorLabels::current() {
  return {GetText(IPolFak, 2), GetText(IPolFak, 3), GetText(IPolFak, 4)};
}

std::optional<PolyComputation> PolyFactorisation(const TPoly& input, const TextMeasurer& memo,
                                                 const PolyFactorLabels& labels) {
  // A constant has nothing to factor, so there is no result.
  if (PolyDegree(input) < 1) return std::nullopt;
  const QString head = QStringLiteral("p(x)");
  const QString eq = QStringLiteral(" = ");
  PolyComputation out;
  const QString t0 = polyTopicsQ(PolyToTextFrac(input));
  out.lines << head + eq + t0;
  try {
    TPoly p = input;
    Rational k = 1;
    // p becomes an integer polynomial, and the factor taken out is collected in k.
    PolyMakeInteger(p, k);
    const QString t1 = polyTopicsQ(BruchFactorText(k));
    const QString t2 = polyTopicsQ(PolyToTextFrac(p));
    TPoly zeros{};
    int m = 0;
    // The rational zeros land in zeros[1..m], starting at 1, as the loop below reads them.
    RationalRoots(p, zeros, m);
    std::u16string t3u;
    Rational factor = 1;
    TPoly rest{};
    PolyFactorisedText(p, t3u, factor, rest);
    const QString t3 = polyTopicsQ(t3u);
    const QString indent = BlankWidthOf(memo, head);
    // The factor line appears only when the factor has a text of its own.
    if (!t1.isEmpty()) out.lines << indent + eq + t1 + QStringLiteral("(") + t2 + QStringLiteral(")");
    // The factorised form is shown only when it differs from the plain integer polynomial, that
    // is, when some linear factor was split off.
    if (t2 != t3) out.lines << indent + eq + t1 + t3;
    out.lines << QString();

    // Both zero labels are padded to one common width, so their colons line up.
    const QString c = BlankWidthOf2(memo, labels.rationalZeros, labels.irrationalZeros);
    if (m < 1) {
      out.lines << labels.noRationalZeros;
    } else {
      QStringList list;
      for (int i = 1; i <= m; ++i) list << polyTopicsQ(RationalToText(zeros[static_cast<std::size_t>(i)]));
      out.lines << PadRightToWidth(memo, c, labels.rationalZeros) + QStringLiteral(":   ") +
                       list.join(QStringLiteral(", "));
    }
    // The real zeros of the remaining factor, whatever its degree: none is
    // rational, each is isolated exactly and its digits are certain.
    if (std::vector<RealZero> roots = PolyDegree(rest) >= 1 ? ZerosOf(rest).ascending : std::vector<RealZero>{};
        !roots.empty()) {
      QStringList list;
      // Each irrational zero is written with 6 digits.
      for (RealZero& x : roots) list << polyTopicsQ(x.text(NumberLayout::Real, 6));
      out.lines << PadRightToWidth(memo, c, labels.irrationalZeros) + QStringLiteral(":   ") +
                       list.join(QStringLiteral(",  "))
                << QString();
    }
  } catch (const FractionOverflow&) {
    out.lines << PolyOverflowLine();
  }
  return out;
}

// ----- shift and stretch ----------------------------------------------------

PolyTransformLabels PolyTransformLabels::current() { return {GetText(IPolTrans, 2), GetText(IPolTrans, 3)}; }

PolyComputation PolyTransform(const TPoly& p, TBruch u, TBruch v, bool stretch, const PolyTransformLabels& labels) {
  const QString f = FunctionSign();
  const QString dot = MulDot();
  PolyComputation out;
  out.lines << f + QStringLiteral("(x) = ") + polyTopicsQ(PolyToTextFrac(p)) << QString();
  auto text = [](TBruch b) { return polyTopicsQ(BruchToText(b)); };
  try {
    TPoly r{};
    if (!stretch) {
      TPoly shifted{};
      // For shift mode with u = 2 and v = 3: h = −2, so the line reads ƒ(x with the text of −2,
      // then ), then " + 3". A zero dx or dy leaves its part out entirely.
      PolyShift(p, -RationalOf(u), shifted);
      PolyAddConst(shifted, RationalOf(v), r);
      const TBruch h = BruchNeg(u);
      QString shiftPart, liftPart;
      if (h.z < 0) shiftPart = text(h);
      else if (h.z > 0) shiftPart = QStringLiteral("+ ") + text(h);
      if (v.z < 0) liftPart = text(v);
      else if (v.z > 0) liftPart = QStringLiteral(" + ") + text(v);
      out.lines << labels.shiftBy + QStringLiteral(" dx = ") + text(u) + QStringLiteral(" ,  dy = ") + text(v)
                << QString()
                << f + QStringLiteral("(x ") + shiftPart + QStringLiteral(")") + liftPart + QStringLiteral(" = ") +
                       polyTopicsQ(PolyToTextFrac(r));
    } else {
      // A zero stretch factor is taken as 1, which means no stretch in that direction. Since u and
      // v are copies, the header line also shows 1.
      if (u.z == 0) u = TBruch{1, 1};
      if (v.z == 0) v = TBruch{1, 1};
      TPoly stretched{};
      PolyStretchX(p, RationalOf(u), stretched);
      PolyScale(stretched, RationalOf(v), r);
      const TBruch one{1, 1};
      QString line;
      // A factor of 1 is not written, on either side.
      if (!(v == one)) line += text(v) + dot;
      line += f + QStringLiteral("(");
      // The stretch by u appears inside as 1/u: with u = 2, the line reads ƒ( followed by the text
      // of 1/2, the dot and x).
      if (!(u == one)) line += polyTopicsQ(RationalToText(1 / RationalOf(u))) + dot;
      line += QStringLiteral("x) = ") + polyTopicsQ(PolyToTextFrac(r));
      out.lines << labels.stretchBy + QStringLiteral(" sx = ") + text(u) + QStringLiteral(" ,  sy = ") + text(v)
                << QString() << line;
    }
    // The clipboard is filled only when no overflow occurred.
    out.clipboard = r;
  } catch (const FractionOverflow&) {
    out.lines << PolyOverflowLine();
  }
  return out;
}

// For example "p (x) = a₉·x⁹ + a₈·x⁸ + ... + a₀". With two polynomials, a p₁ form with a and a p₂
// form with b stand on one line, five blanks apart.
QString PolyGeneralForm(bool twoPolynomials) {
  const QString dot = MulDot();
  auto form = [&](const QString& head, QChar c) {
    return head + QStringLiteral("(x) = ") + c + SubScriptDigits(9) + dot + QStringLiteral("x") + SupScriptDigits(9) +
           QStringLiteral(" + ") + c + SubScriptDigits(8) + dot + QStringLiteral("x") + SupScriptDigits(8) +
           QStringLiteral(" + ... + ") + c + SubScriptDigits(0);
  };
  if (!twoPolynomials) return form(QStringLiteral("p "), u'a');
  return form(QStringLiteral("p") + SubScriptDigits(1), u'a') + QStringLiteral("     ") +
         form(QStringLiteral("p") + SubScriptDigits(2), u'b');
}

}  // namespace zw
