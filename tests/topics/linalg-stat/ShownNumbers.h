#pragma once
// The numbers a memo or a solution set shows, read back exactly by the
// tests: the value, the unit of the last digit shown and the number of
// significant digits ("-3,1186564E-5": −31186564·10^-12, unit 10^-12, 8).
#include <boost/multiprecision/cpp_int.hpp>

#include <string>

#include <QString>

namespace zw::shown {

// A text as UTF-8, for messages of failed checks.
inline std::string str(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

using Q = boost::multiprecision::cpp_rational;
using Z = boost::multiprecision::cpp_int;

inline Q Power10(int e) {
  const Z p = boost::multiprecision::pow(Z(10), static_cast<unsigned>(e < 0 ? -e : e));
  return e >= 0 ? Q(p) : Q(Z(1), p);
}

struct Number {
  Q value, unit;
  int digits = 0;  // significant digits shown
};

inline Number Read(const std::u16string& text) {
  Z mantissa = 0;
  int scale = 0, exponent = 0, digits = 0;
  bool negative = false, fraction = false;
  std::size_t i = 0;
  if (i < text.size() && text[i] == u'-') negative = true, ++i;
  for (; i < text.size() && text[i] != u'E'; ++i) {
    if (text[i] == u',' || text[i] == u'.') {
      fraction = true;
      continue;
    }
    mantissa = mantissa * 10 + (text[i] - u'0');
    if (mantissa != 0) ++digits;
    if (fraction) --scale;
  }
  if (i < text.size()) exponent = std::stoi(std::string(text.begin() + static_cast<long>(i) + 1, text.end()));
  Number n;
  n.unit = Power10(scale + exponent);
  n.value = Q(mantissa) * n.unit;
  if (negative) n.value = -n.value;
  n.digits = digits;
  return n;
}

// Whether the shown number is the true value rounded at its last digit:
// the true value lies within half a unit of that digit of it.
inline bool RoundsTo(const Number& shown, const Q& truth) {
  const Q off = truth - shown.value;
  return (off < 0 ? Q(-off) : off) * 2 <= shown.unit;
}

}  // namespace zw::shown
