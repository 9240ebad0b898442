#pragma once
// The points a curve discussion lists, read back from its lines: the name,
// the x and y texts and the slope text; and a shown number's exact value
// with the unit of its last digit, for the tests that check each digit.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdlib>
#include <vector>

#include "topics/analysis/CurveDiscussion.h"

namespace zw::point_texts {

// A shown number: its exact value and the unit of its last digit.
struct ShownNumber {
  boost::multiprecision::cpp_rational value, unit;
};
inline ShownNumber Parse(QString text) {
  using Q = boost::multiprecision::cpp_rational;
  using Z = boost::multiprecision::cpp_int;
  text.remove(u' ');
  text.replace(u',', u'.');
  int exponent = 0;
  if (const qsizetype e = text.indexOf(u'E'); e >= 0) {
    exponent = text.mid(e + 1).toInt();
    text = text.left(e);
  }
  const bool negative = text.startsWith(u'-');
  if (negative) text = text.mid(1);
  const qsizetype dot = text.indexOf(u'.');
  const int decimals = dot < 0 ? 0 : int(text.size() - dot - 1);
  text.remove(u'.');
  // (A leading 0 would make the reading octal.)
  while (text.size() > 1 && text.startsWith(u'0')) text.remove(0, 1);
  if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("[^0-9]")))) {
    ADD_FAILURE() << "not a number: " << text.toStdString();
    return {0, 1};
  }
  const Z digits(text.toStdString());
  const int scale = exponent - decimals;
  const Z ten = boost::multiprecision::pow(Z(10), unsigned(std::abs(scale)));
  const Q unit = scale >= 0 ? Q(ten) : Q(Z(1), ten);
  return {Q(negative ? Z(-digits) : digits) * unit, unit};
}

struct PointText {
  QString name, x, y, m;
};
inline std::vector<PointText> PointTexts(const DiscussionResult& r) {
  static const QRegularExpression line(QStringLiteral("^(\\S+?)\\((.*)\\|(.*)\\)\\s*m = (.*)$"));
  std::vector<PointText> out;
  for (const QString& l : r.lines) {
    const QRegularExpressionMatch m = line.match(l.simplified());
    if (m.hasMatch()) out.push_back({m.captured(1), m.captured(2), m.captured(3), m.captured(4)});
  }
  return out;
}

}  // namespace zw::point_texts
