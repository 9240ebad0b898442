#pragma once
// Reading back what a geometry memo prints: its numbers, points and line or
// plane equations as exact rationals, with the place of each number's last
// shown digit; and typed inputs made from decimal texts as a field reads
// them. The geometry tests check with these that a printed point lies on
// the printed objects it belongs to, at the figure's scale, against
// oracles in exact rationals written in the tests.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/KernelState.h"

namespace zw::printed {

using Big = boost::multiprecision::cpp_bin_float_100;

inline Big InBig(const Rational& q) { return Big(numerator(q).str()) / Big(denominator(q).str()); }
inline Rational Abs(const Rational& q) { return q < 0 ? Rational(-q) : q; }
inline Rational Pow10(int k) {
  const BigInteger p = boost::multiprecision::pow(BigInteger(10), unsigned(k < 0 ? -k : k));
  return k >= 0 ? Rational(p) : Rational(BigInteger(1), p);
}

// A number as printed ("-1000000003", "2,25", "1,4142136E-15") or typed
// ("1000000000,25"): its value and the place of its last digit.
struct Number {
  Rational value, unit;
};

inline Number NumberOf(const QString& text) {
  const QChar sep = QChar(kernelState().RegionalDecimalSeparator);
  QString mantissa = text.trimmed();
  int exponent = 0;
  const qsizetype e = mantissa.indexOf(QLatin1Char('E'));
  if (e >= 0) {
    exponent = mantissa.mid(e + 1).toInt();
    mantissa = mantissa.left(e);
  }
  const bool negative = mantissa.startsWith(QLatin1Char('-'));
  if (negative) mantissa.remove(0, 1);
  const qsizetype dot = mantissa.indexOf(sep);
  const QString fraction = dot < 0 ? QString() : mantissa.mid(dot + 1);
  std::string digits = (dot < 0 ? mantissa : mantissa.left(dot) + fraction).toStdString();
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  const int place = exponent - int(fraction.size());
  Number n{Rational(BigInteger(digits)) * Pow10(place), Pow10(place)};
  if (negative) n.value = -n.value;
  return n;
}

// The typed value of a decimal text, as a number field reads it.
inline TypedNumber Typed(const QString& text) {
  TypedNumber t;
  std::int32_t ok = 0;
  ReadValueExact(text.toStdU16String(), t, u'e', ok);
  return t;
}

// A decimal text of `value` (a rational whose decimal ends within 40
// places) with the regional separator.
inline QString DecimalText(const Rational& value) {
  Rational v = Abs(value);
  int decimals = 0;
  while (denominator(v * Pow10(decimals)) != 1 && decimals < 40) ++decimals;
  std::string digits = numerator(v * Pow10(decimals)).str();
  if (decimals > 0) {
    if (int(digits.size()) <= decimals) digits.insert(0, std::size_t(decimals - int(digits.size()) + 1), '0');
    digits.insert(digits.size() - std::size_t(decimals), 1, char(kernelState().RegionalDecimalSeparator));
  }
  return QString::fromStdString((value < 0 ? "-" : "") + digits);
}

// The point named `name` in a line: "M(1000000003|1000000000|1000000000)".
inline std::vector<Number> PointIn(const QString& line, const QString& name) {
  const qsizetype at = line.indexOf(name + QLatin1Char('('));
  if (at < 0) return {};
  const qsizetype open = at + name.size(), close = line.indexOf(QLatin1Char(')'), open);
  std::vector<Number> p;
  for (const QString& c : line.mid(open + 1, close - open - 1).split(QLatin1Char('|'))) p.push_back(NumberOf(c));
  return p;
}

// A line or plane equation "3·x + 4·y = 7000000025", "- z + 2,5·x = -1E-12":
// the coefficient of each name (a bare name has the exact coefficient ±1,
// its unit 0) and the constant.
struct Equation {
  std::map<QChar, Number> coef;
  Number constant;
};

inline Equation EquationIn(const QString& text) {
  Equation eq;
  const qsizetype is = text.lastIndexOf(QStringLiteral(" = "));
  eq.constant = NumberOf(text.mid(is + 3));
  static const QRegularExpression term(
      QStringLiteral("([+\\-\u2013])?\\s*(?:([0-9][0-9,.]*(?:E-?[0-9]+)?)\u00B7)?([xyz])"));
  for (auto it = term.globalMatch(text.left(is)); it.hasNext();) {
    const auto m = it.next();
    Number c = m.captured(2).isEmpty() ? Number{1, 0} : NumberOf(m.captured(2));
    if (!m.captured(1).isEmpty() && m.captured(1) != QStringLiteral("+")) c.value = -c.value;
    eq.coef[m.captured(3)[0]] = c;
  }
  return eq;
}

// How far the printed point lies off the printed equation, along its
// normal: |a·p − c| / |a|, in 100 digits.
inline Big OffEquation(const Equation& eq, const std::vector<Number>& p) {
  static const QChar names[3] = {QLatin1Char('x'), QLatin1Char('y'), QLatin1Char('z')};
  Rational r = -eq.constant.value, nn = 0;
  for (std::size_t i = 0; i < p.size() && i < 3; ++i) {
    const auto c = eq.coef.find(names[i]);
    if (c == eq.coef.end()) continue;
    r += c->second.value * p[i].value;
    nn += c->second.value * c->second.value;
  }
  return abs(InBig(r)) / sqrt(InBig(nn));
}

// The largest unit of the printed point's coordinates.
inline Rational CoarsestUnit(const std::vector<Number>& p) {
  Rational u = 0;
  for (const Number& n : p) u = std::max(u, n.unit);
  return u;
}

// The worst of a property, with where.
struct Worst {
  double value = 0;
  std::string where;
  void note(double v, const std::string& w) {
    if (v > value) value = v, where = w;
  }
  void print(const char* what) const { std::printf("%s: worst %.3g%s%s\n", what, value, where.empty() ? "" : " at ", where.c_str()); }
};

}  // namespace zw::printed
