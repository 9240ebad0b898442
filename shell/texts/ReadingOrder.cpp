#include "shell/texts/ReadingOrder.h"

#include <utility>

namespace zw {

namespace {

constexpr char16_t kWordJoiner = 0x2060, kLri = 0x2066, kRli = 0x2067, kPdi = 0x2069;

bool isRightToLeftLetter(QChar c) {
  const QChar::Direction d = c.direction();
  return d == QChar::DirR || d == QChar::DirAL;
}

// Signs that belong to the words before or after them rather than to a
// formula: at the ends of a run, blanks, sentence punctuation and the
// equals sign between a word and its value ("Rang = -1" reads word, sign,
// value from the right).
bool isWordPunctuation(QChar c) { return c.isSpace() || QStringLiteral(":;,.!?=").contains(c); }

// A run between right-to-left words holds a formula when it has a digit or a
// left-to-right letter.
bool holdsFormula(QStringView run) {
  for (QChar c : run)
    if (c.isDigit() || c.direction() == QChar::DirL || c.direction() == QChar::DirEN) return true;
  return false;
}

}  // namespace

QString ReadingOrderLine(const QString& line) {
  qsizetype i = 0;
  while (i < line.size() && !isRightToLeftLetter(line[i])) ++i;
  if (i == line.size()) return line;
  QString out = QString(QChar(kRli));
  i = 0;
  while (i < line.size()) {
    qsizetype end = i;
    const bool rtl = isRightToLeftLetter(line[i]);
    while (end < line.size() && isRightToLeftLetter(line[end]) == rtl) ++end;
    if (rtl) {
      out += QStringView(line).mid(i, end - i);
    } else {
      qsizetype a = i, b = end;
      while (a < b && isWordPunctuation(line[a])) ++a;
      while (b > a && isWordPunctuation(line[b - 1])) --b;
      const QStringView formula = QStringView(line).mid(a, b - a);
      out += QStringView(line).mid(i, a - i);
      if (holdsFormula(formula))
        out += QChar(kLri) + formula.toString() + QChar(kPdi);
      else
        out += formula;
      out += QStringView(line).mid(b, end - b);
    }
    i = end;
  }
  return out + QChar(kPdi);
}

QString WithoutIsolates(QString text) {
  text.removeIf([](QChar c) { return c >= QChar(kLri) && c <= QChar(kPdi); });
  return text;
}

QString ShownText(QString text) { return WithoutIsolates(std::move(text)).remove(QChar(kWordJoiner)); }

}  // namespace zw
