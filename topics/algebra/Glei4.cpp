#include "topics/algebra/Glei4.h"

#include <algorithm>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/Fraction.h"
#include "kernel/Poly.h"
#include "kernel/PolyRealRoots.h"
#include "kernel/PolyText.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr int kInvalidData = 21;  // "Unzulässige Daten"

constexpr TextItem kGlei4De[] = {{1, u"Berechnet werden die Lösungen einer Gleichung der Form"}};
constexpr TextItem kGlei4En[] = {{1, u"Computes the solutions of an equation of the form"}};
constexpr TextItem kGlei4Fr[] = {{1, u"Calcule les solutions d'une équation de la forme"}};

std::u16string trimmed(const std::u16string& s) {
  const auto b = s.find_first_not_of(u" \t");
  if (b == std::u16string::npos) return {};
  return s.substr(b, s.find_last_not_of(u" \t") - b + 1);
}

// The roots' texts: six significant digits, more (up to 18) for two
// neighbours that six would not tell apart (1 and 1,000001), each digit
// certain.
std::vector<std::u16string> RootTexts(std::vector<RealZero>& roots) {
  const std::size_t n = roots.size();
  std::vector<int> digits(n, 6);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    int d = 6;
    while (d < 18 && roots[i].text(NumberLayout::Real, d) == roots[i + 1].text(NumberLayout::Real, d)) ++d;
    digits[i] = std::max(digits[i], d);
    digits[i + 1] = std::max(digits[i + 1], d);
  }
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < n; ++i) texts.push_back(roots[i].text(NumberLayout::Real, digits[i]));
  return texts;
}

// The coefficients are exact, so are the roots: the rational ones are found
// by the rational-root test, the others isolated exactly and written with
// every digit certain. Distinct roots are never merged, however close.
QStringList solve(const TPoly& p, const QString& identityText) {
  if (PolyIsZero(p)) return {QStringLiteral("0 = 0  ") + identityText, QString()};
  std::u16string factorised;
  Rational factor;
  TPoly rest;
  PolyFactorisedText(p, factorised, factor, rest);
  std::u16string line = PolyToTextFrac(p) + u" = 0";
  const std::u16string factorLine = factorised + u" = 0";
  if (factorLine != line) line += u"   <=>   " + factorLine;
  std::u16string set = u"L = {";
  if (PolyDegree(p) >= 1) {
    PolyZeros zeros = ZerosOf(p);
    const std::vector<std::u16string> texts = RootTexts(zeros.ascending);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) set += u";  ";
      set += texts[i];
    }
  }
  set += u"}";
  return {QString::fromStdU16String(line), QString::fromStdU16String(set), QString(), QString()};
}

}  // namespace

std::string Glei4CellKey(int cell) { return std::string(1, static_cast<char>('a' + cell)); }

namespace {
// The coefficient of a cell's text; throws CalcFailure where it is no
// fraction text.
auto CellCoefficient(const std::u16string& text) { return RationalOf(ReadBruchInput(trimmed(text))); }
}  // namespace

bool Glei4CellReads(const std::u16string& text) {
  try {
    (void)CellCoefficient(text);
    return true;
  } catch (const CalcFailure&) {
    return false;
  }
}

QStringList Glei4Lines(const Glei4Cells& cells, const QString& identityText) {
  TPoly p;
  PolyClear(p);
  for (int i = 0; i < 5; ++i) {
    try {
      p[static_cast<std::size_t>(4 - i)] = CellCoefficient(cells[static_cast<std::size_t>(i)]);
    } catch (const CalcFailure&) {
      throw InputRejected(Glei4CellKey(i));
    }
  }
  try {
    return solve(p, identityText);
  } catch (const FractionOverflow&) {
    throw CalcFailure(kInvalidData);
  }
}

// The texts of the topic's page; called by the area's registration.
void RegisterGlei4Texts() {
  static const TextPageRegistration regDe{IGlei4, TextLanguage::German, kGlei4De};
  static const TextPageRegistration regEn{IGlei4, TextLanguage::English, kGlei4En};
  static const TextPageRegistration regFr{IGlei4, TextLanguage::French, kGlei4Fr};
}

}  // namespace zw
