/*
 * Shared helpers of the solid windows. JudgeCount decides whether exactly the required number of
 * positive values was entered. The others build memo text: underlined headings, names padded to a
 * common column so the '=' signs line up, and values to 8 digits.
 */
#include "topics/solids/SolidKit.h"

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/TextPadding.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputCheck.h"

namespace zw {

CountVerdict JudgeCount(const FieldReading& reading, int count, int required) {
  CountVerdict v;
  // Refused then with message 22 anyway, the first failed field in reading
  // order has the box, a negative number before a text that is none too.
  if (!reading.notNumbers.empty()) {
    v.message = msg::InvalidInput;
    v.focus = reading.bad.front();
    return v;
  }
  // Only values above 0 count as given; mask sets bit i for each, and last keeps the highest such
  // index.
  int above = 0;
  for (int i = 0; i < count && i < static_cast<int>(reading.values.size()); ++i)
    if (reading.values[static_cast<std::size_t>(i)] > 0) {
      v.mask |= 1 << i;
      v.last = i;
      ++above;
    }
  // Example with count 7 and required 1, 3 in field 1 and 5 in field 4: above is 2, so the result
  // is TooManyData, ahead of any bad field.
  if (reading.bad.empty() && above == required) return v;
  if (above < required)
    v.message = msg::TooFewData;
  else if (above > required)
    v.message = msg::TooManyData;
  else {
    // The count is right yet a field is bad: refused at the first bad one.
    v.message = msg::InvalidInput;
    v.focus = reading.bad.front();
  }
  return v;
}

QStringList HeadingLines(const TextMeasurer& font, const QString& text) {
  return UnderlineText(font, text).split(QStringLiteral("\r\n"));
}

QStringList MessageHeading(const TextMeasurer& font, int message) {
  return HeadingLines(font, GetMessageText(message) + u':');
}

QString NameColumn(const TextMeasurer& font, std::span<const QString> names) {
  int widest = 0;
  for (const QString& n : names) widest = std::max(widest, font.textWidth(n.toStdU16String()));
  // Blanks at least as wide as the widest name, plus two spaces; ResultLine pads each name to this
  // width.
  return QString::fromStdU16String(BlanksCoveringWidth(font, widest)) + QStringLiteral("  ");
}

QString ResultLine(const TextMeasurer& font, const QString& column, const QString& name, const QString& value) {
  return PadLeftToWidth(font, column, name) + QStringLiteral(" = ") + value;
}

QString Real8(Extended x) { return QString::fromStdU16String(FormatRealVisible(8, x)); }

QString Real8(const BoundedReal& x) { return QString::fromStdU16String(FormatReal(8, x)); }

}  // namespace zw
