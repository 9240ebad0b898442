#pragma once
// Reading back what a geometry memo prints: its numbers, points and line or
// plane equations as exact rationals, with the place of each number's last
// shown digit; and typed inputs made from decimal texts as a field reads
// them. The geometry tests check with these that a printed point lies on
// the printed objects it belongs to, at the figure's scale, against
// oracles in exact rationals written in the tests.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "kernel/KernelState.h"
#include "shell/State.h"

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
  // A fraction "117647061/7" is exact.
  if (const qsizetype slash = mantissa.indexOf(QLatin1Char('/')); slash > 0) {
    const Number n = NumberOf(mantissa.left(slash)), d = NumberOf(mantissa.mid(slash + 1));
    return {n.value / d.value, 0};
  }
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
// the coefficient of each name (a bare name has the exact coefficient ±1, a
// whole number is exact: their unit 0) and the constant.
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
    const QString text = m.captured(2);
    Number c = text.isEmpty() ? Number{1, 0} : NumberOf(text);
    if (!text.contains(QChar(kernelState().RegionalDecimalSeparator)) && !text.contains(QLatin1Char('E'))) c.unit = 0;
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

// The same of a point whose coordinates stand for the names given (the
// projection of a point of space into the yz plane: y and z).
inline Big OffEquation(const Equation& eq, const std::map<QChar, Number>& p) {
  Rational r = -eq.constant.value, nn = 0;
  for (const auto& [name, c] : eq.coef) {
    const auto x = p.find(name);
    if (x == p.end()) return Big(-1);  // a name without a coordinate
    r += c.value * x->second.value;
    nn += c.value * c.value;
  }
  return abs(InBig(r)) / sqrt(InBig(nn));
}

// How far the numbers of a printed equation lie from those of the oracle's
// line or plane n·X = c (any multiple of it), in units of half the place of
// each number's last shown digit: at most 1 when every digit shown is its
// own. The oracle's multiple is the one the exact coefficients (±1 and
// whole numbers) show; those must match it exactly. `names` the variables
// of n's coordinates.
inline Big ShownDigitsOff(const Equation& eq, const std::vector<Big>& n, const Big& c,
                          const QString& names = QStringLiteral("xyz")) {
  Big f = 0, largest = 0;
  for (int i = 0; i < int(n.size()); ++i) {
    const auto k = eq.coef.find(names[i]);
    if (k != eq.coef.end() && k->second.unit == 0 && abs(n[std::size_t(i)]) > largest)
      largest = abs(n[std::size_t(i)]), f = InBig(k->second.value) / n[std::size_t(i)];
  }
  if (largest == 0) return Big(1e30);
  Big worst = 0;
  for (int i = 0; i < int(n.size()); ++i) {
    const auto k = eq.coef.find(names[i]);
    const Big shown = k == eq.coef.end() ? Big(0) : InBig(k->second.value), exact = f * n[std::size_t(i)];
    const Big off = abs(shown - exact);
    // A coefficient left out must be 0; an exact one must be the oracle's.
    if (k == eq.coef.end() || k->second.unit == 0) {
      if (off > abs(exact) * Big("1e-40") + Big("1e-60")) return Big(1e30);
      continue;
    }
    worst = std::max(worst, (off - abs(exact) * Big("1e-18")) / (InBig(k->second.unit) / 2));
  }
  // The constant, beside its shown digits what the printed line's own
  // rounding (an extended real's) may have moved it.
  const Big exact = f * c, off = abs(InBig(eq.constant.value) - exact) - abs(exact) * Big("1e-18");
  if (eq.constant.unit == 0) return off > 0 ? Big(1e30) : worst;
  return std::max(worst, off / (InBig(eq.constant.unit) / 2));
}

// The numbers of the column vectors of a memo's three-line block about line
// `middle` ("x = ⎜ 1000000000,5 ⎟ + r·⎜ 3 ⎟"): column by column, top to
// bottom.
inline std::vector<std::vector<Number>> ColumnsAt(const QStringList& memo, qsizetype middle) {
  static const QRegularExpression cell(
      QStringLiteral("[\u239B\u239C\u239D|]\\s*(-?[0-9][0-9,./]*(?:E-?[0-9]+)?)\\s*[\u239E\u239F\u23A0|]"));
  std::vector<std::vector<Number>> columns;
  for (qsizetype row = middle - 1; row <= middle + 1; ++row) {
    std::size_t k = 0;
    for (auto it = cell.globalMatch(memo.value(row)); it.hasNext(); ++k) {
      if (columns.size() <= k) columns.resize(k + 1);
      columns[k].push_back(NumberOf(it.next().captured(1)));
    }
  }
  return columns;
}

// The distance of a printed point from the line p + t·u of space.
inline Big OffLine(const std::vector<Number>& p, const std::vector<Number>& u, const std::vector<Number>& point) {
  Big d[3], v[3];
  for (int i = 0; i < 3; ++i) d[i] = InBig(point[std::size_t(i)].value - p[std::size_t(i)].value), v[i] = InBig(u[std::size_t(i)].value);
  const Big cx = d[1] * v[2] - d[2] * v[1], cy = d[2] * v[0] - d[0] * v[2], cz = d[0] * v[1] - d[1] * v[0];
  return sqrt(cx * cx + cy * cy + cz * cz) / sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The line of a memo that starts with (or, `anywhere`, holds) a text.
inline QString LineWith(const QStringList& memo, const QString& text, bool anywhere = false) {
  for (const QString& l : memo)
    if (anywhere ? l.contains(text) : l.startsWith(text)) return l;
  return QString();
}

// The equation after a label in the memo ("  t₁: ", " ma :  ").
inline Equation EquationAfter(const QStringList& memo, const QString& label) {
  const QString line = LineWith(memo, label, true);
  return EquationIn(line.mid(line.indexOf(label) + label.size()));
}

// The largest unit of the printed point's coordinates.
inline Rational CoarsestUnit(const std::vector<Number>& p) {
  Rational u = 0;
  for (const Number& n : p) u = std::max(u, n.unit);
  return u;
}

// The power of ten of the decade of u / √nn (u, nn > 0): the place a
// constant typed to u resolves along a normal of squared length nn.
inline Rational PlaceAlong(const Rational& u, const Rational& nn) {
  const Rational s = u * u / nn;
  int k = 0;
  while (Pow10(2 * k + 2) <= s) ++k;
  while (Pow10(2 * k) > s) --k;
  return Pow10(k);
}

// Whether a printed length ("1000000000001", "-0,35355339") is the root of
// the exact square q, signed as `negative` says, rounded once, half up, at
// the place the texts take for it: eight digits, finer where the figure was
// typed to a finer `place` (0: none), eighteen at most. A text drops
// trailing zeros, so the place is the one the rule gives, not its last
// shown digit: |v| must be a multiple of it and (|v| − P/2)² ≤ q ≤
// (|v| + P/2)², checked exactly. Empty when it is; else what is wrong.
inline std::string RootOff(const QString& printed, const Rational& q, const Rational& place, bool negative = false) {
  const Number n = NumberOf(printed);
  if ((n.value < 0) != negative && n.value != 0) return "sign of " + printed.toStdString();
  const Rational v = Abs(n.value);
  if (v == 0) return q == 0 ? std::string() : printed.toStdString() + " for a square that is not 0";
  // The decade e of v (10^e ≤ v < 10^(e+1)), and of the place.
  auto decade = [](const Rational& x) {
    int e = 0;
    while (Pow10(e + 1) <= x) ++e;
    while (Pow10(e) > x) --e;
    return e;
  };
  const int e = decade(v);
  // The root rounded at the 8th digit may have gained a decade (99999999,6
  // is shown 100000000): either decade's place will do.
  for (const int d : {e, e - 1}) {
    int p = d - 7;
    if (place > 0) p = std::min(p, decade(place));
    p = std::max(p, d - 17);
    const Rational unit = Pow10(p);
    if (denominator(Rational(v / unit)) != 1) continue;
    const Rational lo = v - unit / 2, hi = v + unit / 2;
    if (lo * lo <= q && q <= hi * hi) return {};
  }
  return printed.toStdString() + " is not the root rounded at the place its figure takes";
}

// The fixture of tests that read what a geometry memo prints, with "," as
// the decimal separator.
class PrintedTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
  }
  void TearDown() override { kernelState().reset(); }
  FixedWidthMeasurer font{10};
};

// The numbers as a window reads its fields.
inline std::vector<TypedNumber> TypedNumbers(std::initializer_list<const char*> texts) {
  std::vector<TypedNumber> t;
  for (const char* text : texts) t.push_back(Typed(QString::fromUtf8(text)));
  return t;
}

inline QString Joined(const QStringList& memo) { return memo.join(QLatin1Char('\n')); }

// The text after `label` in the memo line that holds it.
inline QString TextAfter(const QStringList& memo, const QString& label) {
  const QString line = LineWith(memo, label, true);
  return line.mid(line.indexOf(label) + label.size());
}

// A window's memo and texts it must show.
struct MemoShows {
  const char* window;
  std::function<QStringList()> memo;
  std::vector<const char*> shown;
};

// Whether every text is in the memo; else the first that is not, and the memo.
inline std::string MissingFrom(const QStringList& memo, const std::vector<const char*>& texts) {
  for (const char* text : texts)
    if (!Joined(memo).contains(QString::fromUtf8(text))) return std::string(text) + " not in\n" + Joined(memo).toStdString();
  return {};
}

// The worst of a property, with where.
// How far a printed number lies from the true value, in units of its last
// digit: at most a half where every digit is certain.
inline Big UnitsOff(const Number& shown, const Big& truth) {
  if (shown.unit == 0) return InBig(shown.value) == truth ? Big(0) : Big(1e9);
  return abs(InBig(shown.value) - truth) / InBig(shown.unit);
}

struct Worst {
  double value = 0;
  std::string where;
  void note(double v, const std::string& w) {
    if (v > value) value = v, where = w;
  }
  void print(const char* what) const { std::printf("%s: worst %.3g%s%s\n", what, value, where.empty() ? "" : " at ", where.c_str()); }
};

}  // namespace zw::printed
