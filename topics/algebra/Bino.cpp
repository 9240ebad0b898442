/*
 * Builds the memo lines that expand (a·x + b·y)^n term by term, and registers the topic's page
 * texts in German, English and French. BinoMemoLines writes a head such as "(2·x  + 3·y)² = ",
 * pads it to a blank width measured in font F, and pads each signed coefficient on the left to one
 * common width in the memo font M, so the coefficients form a right-aligned column under the first
 * term. Each coefficient comes from Binomial and RealPower, and a value that is not finite throws
 * CalcFailure with the overflow message.
 */
#include "topics/algebra/Bino.h"

#include <cmath>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "common/TextMeasurer.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

// ----- texts of the topic's page (RegisterBinoTexts below registers them)
constexpr TextItem kBinoDe[] = {{1, u"Berechnet werden Binome der Form"}, {2, u"mit  n < 500."}};
constexpr TextItem kBinoEn[] = {{1, u"Expands binomials of the form"}, {2, u"with  n < 500."}};
constexpr TextItem kBinoFr[] = {{1, u"Développe les binômes de la forme"}, {2, u"avec  n < 500."}};
// -----

QString real(Extended x) { return QString::fromStdU16String(FormatReal(15, x)); }

// The longest head that still has the first term beside it.
constexpr int kHeadWithTerm = 24;

}  // namespace

QStringList BinoMemoLines(Extended a, Extended b, int n, const TextMeasurer& F, const TextMeasurer& M) {
  // The k-th term's coefficient with its sign; the en dash is the minus sign.
  auto termText = [&](int k) {
    // The coefficient C(n,k)·a^(n−k)·b^k; for example, n = 2, a = 2, b = 3 and k = 1 give 2·2·3 =
    // 12.
    const Extended v = Binomial(n, k) * RealPower(a, n - k) * RealPower(b, k);
    if (!std::isfinite(v)) throw CalcFailure(msg::Overflow, "binomial coefficient overflow");
    return (v < 0 ? EnDash() : QStringLiteral("+")) + QString::fromStdU16String(FormatPowerOfTen(15, std::fabs(v)));
  };
  auto powerText = [](const QString& v, int e) {
    // With exponent 0 the variable and its dot are left out, so x⁰ and y⁰ never appear.
    if (e == 0) return QString();
    // Exponent 1 writes the bare variable, and higher exponents add superscript digits.
    return QStringLiteral(" ") + MulDot() + u' ' + v + (e == 1 ? QString() : SupScriptDigits(e));
  };

  QString h = u'(' + real(a) + MulDot() + QStringLiteral("x  ") + (b < 0 ? EnDash() : QStringLiteral("+")) + u' ' +
              real(std::fabs(b)) + MulDot() + QStringLiteral("y)") + SupScriptDigits(n) + QStringLiteral(" = ");
  const QString B = BlankWidthOf(F, h);
  // The column width is that of the term at k = n/2 plus two blanks; for n = 5 that is the term k
  // = 2.
  const QString C = BlankWidthOf(F, termText(n / 2) + QStringLiteral("  "));
  h = PadRightToWidth(F, B, h);
  // The lines after the first start at the head's padded width, so every term sits under the first
  // one.
  const QString indent = PadRightToWidth(F, B, QStringLiteral(" "));
  auto column = [&](int k) { return PadLeftToWidth(M, C, termText(k)); };

  // With both a and b zero, n = 0 gives 1 and any larger n gives 0.
  if (a == 0 && b == 0) return {h + (n < 1 ? QStringLiteral("1") : QStringLiteral("0"))};
  // With b = 0 only the term k = 0 is nonzero; with a = 0 (next line) only k = n is.
  if (b == 0) return {h + column(0) + powerText(QStringLiteral("x"), n)};
  if (a == 0) return {h + column(n) + powerText(QStringLiteral("y"), n)};

  QStringList lines;
  const QString first = column(0) + powerText(QStringLiteral("x"), n);
  // A head of at most 24 characters keeps the first term on its line; a longer head stands alone
  // and the first term starts the next, indented line.
  if (h.size() <= kHeadWithTerm)
    lines << h + first;
  else
    lines << h << indent + first;
  // One line per remaining term, with x's exponent falling from n−1 to 0 while y's rises to n.
  for (int k = 1; k <= n; ++k)
    lines << indent + column(k) + powerText(QStringLiteral("x"), n - k) + powerText(QStringLiteral("y"), k);
  return lines;
}

// The texts of the topic's page; called by the area's registration.
void RegisterBinoTexts() {
  static const TextPageRegistration regDe{IBino, TextLanguage::German, kBinoDe};
  static const TextPageRegistration regEn{IBino, TextLanguage::English, kBinoEn};
  static const TextPageRegistration regFr{IBino, TextLanguage::French, kBinoFr};
}

}  // namespace zw
