/*
 * Turns polynomials with TBruch coefficients into text (expanded, factorised over their rational
 * zeros, or plain with carets), lays fractions out as three padded lines, and moves coefficient
 * rows between a grid and a clipboard as semicolon-separated lines. polyText builds the expanded
 * forms. PolyFactorisedText splits off linear factors with RationalRoots and PolyDivideOut, and
 * FactorisedText adds a leading sign and a whole-number factor through signedFactorisedText,
 * withFactor and timesText. Pasting runs the other way: superscripts become carets, the dot
 * becomes "*", and a semicolon line is read highest power first.
 */
#include "kernel/PolyText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kernel/Format.h"
#include "kernel/PastedLine.h"
#include "kernel/TextPadding.h"
#include "kernel/TextSigns.h"

namespace zw {

namespace {

constexpr char16_t kMulDot = ksym::MulDotSign[0];

std::u16string digitsOf(int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// Polynomial text from the highest power down; decimal = false writes the
// coefficients as fractions, true as FormatReal numbers followed by "·".
std::u16string polyText(const TPoly& p, bool decimal) {
  std::u16string text;
  for (int k = PolyMaxDegree; k >= 0; --k) {
    TBruch c = p[k];
    if (c.z == 0) continue;
    // Only the fraction form treats a zero denominator as 1; the decimal form passes c to
    // BruchToReal unchanged.
    if (!decimal && c.n == 0) c.n = 1;
    // The sign comes from both parts, so z = 3, n = -4 counts as negative while z = -3, n = -4
    // does not.
    const bool negative = (c.z < 0) != (c.n < 0);
    // A negative first term still gets the spaced " - ", so the text can begin with a blank.
    if (negative)
      text += u" - ";
    else if (!text.empty())
      text += u" + ";
    const int64_t az = std::llabs(static_cast<int64_t>(c.z));
    const int64_t an = std::llabs(static_cast<int64_t>(c.n));
    // A coefficient of magnitude one is left out except on the constant, so -1/1 at k = 2 gives "
    // - x²" but at k = 0 gives " - 1".
    const bool showCoefficient = az != an || k == 0;
    if (showCoefficient) {
      if (decimal) {
        // The absolute value is written because the sign was already written as " - " or " + ".
        text += FormatReal(8, std::fabs(BruchToReal(c)));
        if (k > 0) text += kMulDot;
      } else {
        text += digitsOf(az);
        if (an != 1) text += u"/" + digitsOf(an);
      }
    }
    if (k >= 1) text += u"x";
    if (k >= 2) text += ksym::SupScriptDigits(k);
  }
  // The zero polynomial reads "0" as fractions but stays empty in the decimal form.
  if (text.empty() && !decimal) text = u"0";
  return text;
}

void replaceFirst(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  const auto pos = text.find(from);
  if (pos != std::u16string::npos) text.replace(pos, from.size(), to);
}

void replaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not replaced again.
  for (auto pos = text.find(from); pos != std::u16string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// The bar of a three-line fraction: as wide as the wider part and one em
// dash more on either side, so that the bar stands out over both.
std::u16string fractionBar(const TextMeasurer& font, const std::u16string& numerator,
                           const std::u16string& denominator) {
  const int w = std::max(font.textWidth(numerator), font.textWidth(denominator));
  return EmDashesForWidth(font, w) + ksym::EmDash + ksym::EmDash;
}

std::u16string firstLine(const std::u16string& text) {
  const auto end = text.find_first_of(u"\r\n");
  return end == std::u16string::npos ? text : text.substr(0, end);
}

// Splits at every ';' with nothing trimmed: "" gives one empty item, and "1;" gives "1" and "".
std::vector<std::u16string> splitItems(const std::u16string& line) {
  std::vector<std::u16string> items;
  size_t start = 0;
  for (;;) {
    const auto pos = line.find(u';', start);
    items.push_back(line.substr(start, pos - start));
    if (pos == std::u16string::npos) break;
    start = pos + 1;
  }
  return items;
}

// Joins the cells of the current row from the first editable column on with ';'; when toEmpty is
// given, each cell is cleared after it is read, which makes a cut.
std::u16string rowText(const CoefficientGrid& grid, CoefficientGrid* toEmpty) {
  std::u16string line;
  const int row = grid.currentRow();
  for (int col = grid.firstEditableColumn(); col < grid.columnCount(); ++col) {
    if (col > grid.firstEditableColumn()) line += u";";
    line += grid.cell(col, row);
    if (toEmpty) toEmpty->setCell(col, row, u"");
  }
  return line;
}

// Whether a sign written before the text would take only its first term: a
// sum or difference outside any bracket.
bool hasOpenSum(std::u16string_view text) {
  // Looks for " + " or " - " at bracket depth 0: "x - 1" counts, "(x - 1)·(x + 1)" does not.
  int depth = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == u'(') ++depth;
    else if (text[i] == u')') --depth;
    else if (depth == 0 && text[i] == u' ' && (text[i + 1] == u'+' || text[i + 1] == u'-') && text[i + 2] == u' ')
      return true;
  }
  return false;
}

// "-" before a text, with brackets where the sign would take only its first term.
std::u16string negatedText(const std::u16string& text) {
  return hasOpenSum(text) ? u"-(" + text + u")" : u"-" + text;
}

// Whether the text is one factor that needs no brackets after "k·": the
// variable, a power of it («x», «x²», «x¹²») or a whole number.
bool isBareFactor(std::u16string_view text) {
  if (text.empty()) return false;
  const auto superscriptDigit = [](char16_t c) {
    for (int d = 0; d <= 9; ++d)
      if (ksym::SupScriptDigits(d) == std::u16string(1, c)) return true;
    return false;
  };
  // "x" alone counts, since all_of over the empty rest is true; "2x" and "x + 1" do not.
  if (text.front() == u'x') return std::all_of(text.begin() + 1, text.end(), superscriptDigit);
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The number k times the text of a polynomial (with a leading "-" when the
// polynomial is negative), the sign in front: «-6·x», «6·x²», «6·(x² + 1)»,
// «-6·(x - 1)·(x + 1)».
std::u16string timesText(int64_t k, std::u16string text) {
  // Example: k = 6 and "-(x - 1)·(x + 1)" drop the '-' and flip the sign, and the text already
  // starts with '(', so the result is "-6·(x - 1)·(x + 1)". With k = 1, only the sign is applied,
  // through negatedText.
  bool negative = k < 0;
  if (negative) k = -k;
  if (!text.empty() && text.front() == u'-') {
    negative = !negative;
    text.erase(0, 1);
  }
  if (k == 1) return negative ? negatedText(text) : text;
  const std::u16string sign = negative ? u"-" : u"";
  const bool bracketed = !text.empty() && text.front() == u'(';
  return sign + digitsOf(k) + kMulDot + (bracketed || isBareFactor(text) ? text : u"(" + text + u")");
}

// The factorised text of p with a negative leading coefficient taken out as
// a leading "-" instead of a factor (-1): «-x», «-(x - 1)·(x + 1)»,
// «-(x² + 1)». The rest keeps p's sign.
void signedFactorisedText(const TPoly& p, std::u16string& text, TPoly& rest) {
  TPoly q = p;
  bool negated = false;
  // Only a polynomial of degree one or more has its leading coefficient made positive; a constant
  // keeps its sign in the text.
  if (PolyDegree(q) >= 1) PolyLeadingPositive(q, negated);
  TBruch unused;
  PolyFactorisedText(q, text, unused, rest);
  if (!negated) return;
  text = negatedText(text);
  // The rest was split off from the positive q, so its numerators are negated back to keep p's
  // sign.
  for (TBruch& c : rest) c.z = BruchNarrow(-static_cast<int64_t>(c.z));
}

// Numerator or denominator part of a factorised rational function.
std::u16string withFactor(int32_t k, const TPoly& pInt, const std::u16string& text) {
  // A constant polynomial becomes one whole number from k and its numerator; the denominator of
  // pInt[0] is not used.
  if (PolyDegree(pInt) == 0) return digitsOf(static_cast<int64_t>(k) * pInt[0].z);
  return timesText(k, text);
}

}  // namespace

std::u16string PolyToTextFrac(const TPoly& p) { return polyText(p, false); }

std::u16string PolyToTextDecimal(const TPoly& p) { return polyText(p, true); }

std::u16string PolyToTextPlain(const TPoly& p) { return SupToCaret(PolyToTextFrac(p)); }

std::u16string PolyToTextFactor(int32_t a, const TPoly& p) {
  if (PolyDegree(p) >= 1) {
    // With a = 1, the text keeps p's own signs and no factor is shown.
    if (a == 1) return PolyToTextFrac(p);
    TPoly q = p;
    bool negated = false;
    PolyLeadingPositive(q, negated);
    // The leading sign is passed to timesText as a '-' so that it folds into the sign of a.
    return timesText(a, (negated ? u"-" : u"") + PolyToTextFrac(q));
  }
  return digitsOf(static_cast<int64_t>(a) * p[0].z);
}

std::u16string SupToCaret(std::u16string text) {
  // Two-digit powers first, so that «x¹²» is not read as «x¹» and «²».
  for (int i = 10; i <= PolyMaxDegree; ++i) replaceFirst(text, ksym::SupScriptDigits(i), u"^" + digitsOf(i));
  // replaceFirst suffices because polyText writes each power in at most one term.
  for (int i = 0; i <= 9; ++i) replaceFirst(text, ksym::SupScriptDigits(i), u"^" + digitsOf(i));
  // Drops the dot between a decimal coefficient and x, so "2.5·x" becomes "2.5x".
  replaceAll(text, std::u16string{kMulDot, u'x'}, u"x");
  return text;
}

std::u16string BruchFactorText(TBruch f) {
  if (BruchIsOne(f)) return u"";
  return BruchToText(f) + kMulDot;
}

std::u16string ExponentText(int k) { return k > 1 ? ksym::SupScriptDigits(k) : u""; }

void PolyFactorisedText(const TPoly& p, std::u16string& text, TBruch& factor, TPoly& rest) {
  TPoly w = p;
  // The roots are found on the whole-number multiple w; `factor` receives what PolyMakeInteger
  // took out.
  PolyMakeInteger(w, factor);
  TPoly roots;
  int count = 0;
  RationalRoots(w, roots, count);
  TPoly w2 = w;
  TPoly r{};
  std::u16string t;
  for (int i = 1; i <= count; ++i) {
    TPoly f;
    LinearFactor(roots[i], f);
    // k is the multiplicity divided out of w2, so repeated roots appear once with an exponent.
    const int k = PolyDivideOut(w2, f);
    if (k == 0) continue;  // a factor that does not divide is not written
    if (!t.empty()) t += kMulDot;
    // The root 0 gives the factor "x", written without brackets.
    if (roots[i].z != 0)
      t += u"(" + PolyToTextFrac(f) + u")";
    else
      t += PolyToTextFrac(f);
    t += ExponentText(k);
  }
  // Whatever of degree one or more is left has no rational zero among the divided factors and is
  // returned as the rest.
  if (PolyDegree(w2) >= 1) {
    r = w2;
    if (t.empty())
      t = PolyToTextFrac(w2);
    else
      t += std::u16string(1, kMulDot) + u"(" + PolyToTextFrac(w2) + u")";
  } else if (t.empty()) {
    t = BruchToText(w2[0]);
  } else if (!BruchIsOne(w2[0])) {
    // A constant left over is shown only when it is not one.
    t += std::u16string(1, kMulDot) + u"(" + BruchToText(w2[0]) + u")";
  }
  if (t.empty()) t = PolyToTextFrac(w);
  text = t;
  rest = r;
}

void FactorisedText(TBruch ratio, const TPoly& zInt, const TPoly& nInt, TPoly& nRest,
                    TPoly& zRest, std::u16string& nText, std::u16string& zText) {
  std::u16string zt, nt;
  TPoly zr, nr;
  signedFactorisedText(zInt, zt, zr);
  signedFactorisedText(nInt, nt, nr);
  // ratio.z scales the numerator and ratio.n the denominator.
  zText = withFactor(ratio.z, zInt, zt);
  nText = withFactor(ratio.n, nInt, nt);
  zRest = zr;
  nRest = nr;
}

FractionText3 FractionLines(const TextMeasurer& font, const std::u16string& prefix,
                            const std::u16string& numerator, const std::u16string& denominator) {
  return FractionLinesEq(font, prefix, u" ", numerator, denominator, numerator, denominator);
}

FractionText3 FractionLinesEq(const TextMeasurer& font, const std::u16string& prefix,
                              const std::u16string& lead, const std::u16string& numerator1,
                              const std::u16string& denominator1,
                              const std::u16string& numerator2,
                              const std::u16string& denominator2) {
  const std::u16string bar1 = fractionBar(font, numerator1, denominator1);
  FractionText3 lines;
  // PadRightToWidth(font, prefix, prefix) yields the prefix itself on the bar line, so the other
  // lines pad their filler to the prefix's width and all three bars and parts start in the same
  // column.
  lines.numeratorLine =
      PadRightToWidth(font, prefix, lead) + PadCenterToWidth(font, bar1, numerator1);
  lines.barLine = PadRightToWidth(font, prefix, prefix) + bar1;
  lines.denominatorLine =
      PadRightToWidth(font, prefix, u" ") + PadCenterToWidth(font, bar1, denominator1);
  // A second fraction after " = " is drawn only when it differs from the first.
  if (numerator2 != numerator1 || denominator2 != denominator1) {
    const std::u16string eq = u" = ";
    const std::u16string bar2 = fractionBar(font, numerator2, denominator2);
    lines.numeratorLine += PadRightToWidth(font, eq, u"") + PadCenterToWidth(font, bar2, numerator2);
    lines.barLine += PadRightToWidth(font, eq, eq) + bar2;
    lines.denominatorLine +=
        PadRightToWidth(font, eq, u"") + PadCenterToWidth(font, bar2, denominator2);
  }
  return lines;
}

std::u16string FunctionFractionText(const TextMeasurer& font, const std::u16string& numerator,
                                    const std::u16string& denominator) {
  const std::u16string prefix = std::u16string(ksym::FunctionSign) + u"(x) = ";
  const FractionText3 l =
      FractionLinesEq(font, prefix, u"", numerator, denominator, numerator, denominator);
  return l.numeratorLine + u"\r\n" + l.barLine + u"\r\n" + l.denominatorLine;
}

void PolyCopyToClipboard(const TPoly& p, TextClipboard& clipboard) {
  std::u16string line;
  // Writes the coefficients of powers 9 down to 0, highest first, separated by ';', which is the
  // order PolyGridPaste reads back.
  for (int k = 9; k >= 0; --k) {
    line += BruchToText(p[k]);
    if (k > 0) line += u";";
  }
  clipboard.setText(line + u"\r\n");
}

void PolyGridCopy(const CoefficientGrid& grid, TextClipboard& clipboard) {
  clipboard.setText(rowText(grid, nullptr) + u"\r\n");
}

void PolyGridCut(CoefficientGrid& grid, TextClipboard& clipboard) {
  clipboard.setText(rowText(grid, &grid) + u"\r\n");
}

void PolyGridPasteRow(CoefficientGrid& grid, const TextClipboard& clipboard) {
  if (!clipboard.hasText()) return;
  // Only the first line is used; items beyond the last column are dropped, and cells past a short
  // list keep their content.
  const std::vector<std::u16string> items = splitItems(SplitPastedLine(firstLine(clipboard.text())));
  const int row = grid.currentRow();
  const int first = grid.firstEditableColumn();
  for (size_t i = 0; i < items.size(); ++i) {
    const int col = first + static_cast<int>(i);
    if (col >= grid.columnCount()) break;
    grid.setCell(col, row, items[i]);
  }
}

void PolyGridPaste(std::u16string& text, const TextClipboard& clipboard) {
  if (!clipboard.hasText()) {
    // With no clipboard text, the output is cleared rather than left as it was.
    text.clear();
    return;
  }
  std::u16string t = SupToCaret(clipboard.text());
  // SupToCaret replaces only the first of each superscript, so repeats, for example on later
  // pasted lines, are replaced here.
  for (int i = 2; i <= 9; ++i) replaceAll(t, ksym::SupScriptDigits(i), u"^" + digitsOf(i));
  replaceAll(t, std::u16string(1, kMulDot), u"*");
  if (t.find(u';') != std::u16string::npos) {
    const std::vector<std::u16string> items = splitItems(SplitPastedLine(firstLine(t)));
    if (items.size() > PolyMaxDegree + 1)
      throw CalcFailure(msg::ImproperData, "more coefficients than a polynomial holds");
    TPoly p{};
    // Items run highest power first: "1;0;-2" puts 1 at power 2 and -2 at power 0, giving x² - 2.
    for (size_t i = 0; i < items.size(); ++i) p[items.size() - 1 - i] = TextToBruch(items[i]);
    // A semicolon list is rewritten as plain polynomial text; any other text is returned with only
    // the sign and power replacements.
    t = PolyToTextPlain(p);
  }
  text = t;
}

}  // namespace zw
