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

// The signs that part a line read from the right: blanks (padding's thin
// and hair spaces among them), an equals sign and a colon.
bool isPartingSign(QChar c) { return c.isSpace() || c == u'=' || c == u':'; }

// A line without right-to-left letters read from the right: a run of
// parting signs parts it where it is two signs or more (" = ", ": ", two
// blanks of padding) or stands at an end of the line; one blank or one
// sign alone ("x - 1", "x=3") does not.
QString partsFromTheRight(const QString& line) {
  const qsizetype n = line.size();
  const auto partingRunAt = [&line, n](qsizetype at) {
    qsizetype run = at;
    while (run < n && isPartingSign(line[run])) ++run;
    return run > at && (run - at >= 2 || at == 0 || run == n) ? run : at;
  };
  QString out = QString(QChar(kRli));
  qsizetype i = 0;
  while (i < n) {
    if (const qsizetype run = partingRunAt(i); run > i) {
      out += QStringView(line).mid(i, run - i);
      i = run;
      continue;
    }
    qsizetype end = i + 1;
    while (end < n && partingRunAt(end) == end) ++end;
    out += QChar(kLri) + line.mid(i, end - i) + QChar(kPdi);
    i = end;
  }
  return out + QChar(kPdi);
}

}  // namespace

QString ReadingOrderLine(const QString& line, Qt::LayoutDirection direction) {
  qsizetype i = 0;
  while (i < line.size() && !isRightToLeftLetter(line[i])) ++i;
  if (i == line.size())
    return direction == Qt::RightToLeft && !line.trimmed().isEmpty() ? partsFromTheRight(line) : line;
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
