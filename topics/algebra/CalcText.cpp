/*
 * Converts long doubles to calculator display text and back. CalcFloatText formats with to_chars
 * in general notation with up to `digits` significant digits. It replaces '.' with the chosen
 * decimal sign and rewrites the exponent as 'E', keeping its sign only when negative and dropping
 * leading zeros; for example, "1.5e+20" becomes "1,5E20" and "2e-05" becomes "2E-5".
 * CalcTextToFloat reads ',' as '.', rejects any character outside ASCII, accepts a leading '+',
 * and accepts a number only when the whole text is consumed.
 */
#include "topics/algebra/CalcText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zw {

std::u16string CalcFloatText(long double x, int digits, char16_t decimalSign) {
  if (x == 0) return u"0";  // also -0
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
  std::string s(buf, r.ptr);
  std::u16string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.') {
      out.push_back(decimalSign);
    } else if (c == 'e') {
      out.push_back(u'E');
      std::size_t j = i + 1;
      if (j < s.size() && s[j] == '-') out.push_back(u'-');
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
      while (j + 1 < s.size() && s[j] == '0') ++j;
      for (; j < s.size(); ++j) out.push_back(static_cast<char16_t>(s[j]));
      break;
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// The extended real nearest to the rounded decimal: written with the same
// number of digits, it shows exactly that decimal's.
std::u16string CalcExactText(const Rational& x, int digits, char16_t decimalSign) {
  return CalcFloatText(NearestExtended(RoundedDecimal(x, digits)), digits, decimalSign);
}

std::optional<long double> CalcTextToFloat(const std::u16string& text) {
  std::string s;
  for (char16_t c : text) {
    // A comma becomes a point, so either decimal sign reads.
    if (c == u',') s.push_back('.');
    else if (c < 128) s.push_back(static_cast<char>(c));
    else return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  long double v = 0;
  const char* first = s.data();
  // The leading '+' is skipped here, since from_chars accepts only '-' as a sign.
  if (*first == '+') ++first;
  const auto r = std::from_chars(first, s.data() + s.size(), v);
  // Trailing characters reject the text; for example, "12a" gives nothing.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace zw
