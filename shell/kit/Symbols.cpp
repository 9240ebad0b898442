/*
 * Wraps the kernel's UTF-16 sign constants, script-digit builders and padding routines as QString
 * functions. Texts go to the kernel as u16string_view over the QString's own UTF-16 buffer, and
 * the kernel's u16string results come back as new QStrings. The BlankWidthOf family first finds
 * the widest of its texts and asks for blanks covering that width. LinesOfColumns builds every
 * line column by column, each column starting at the pixel where the previous columns' widths add
 * up to.
 */
#include "shell/kit/Symbols.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "kernel/TextPadding.h"
#include "kernel/TextSigns.h"
#include "shell/Fonts.h"

// The signs, the script digits and the padding are the kernel's; this file
// only hands them out as QStrings.

namespace zw {

namespace {

QString sign(const char16_t* s) { return QString::fromUtf16(s); }

// The view points into s's buffer, so it is valid only while s lives unchanged; each use here
// passes it straight into one kernel call. size() counts UTF-16 code units, which matches
// char16_t.
std::u16string_view view(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

// Starts at 0, so an empty list gives 0 and no negative width can lower the result.
int widest(const TextMeasurer& font, std::initializer_list<const QString*> texts) {
  int w = 0;
  for (const QString* t : texts) w = std::max(w, textWidthOf(font, *t));
  return w;
}

}  // namespace

QString MulDot() { return sign(ksym::MulDotSign); }
QString MulDotSign() { return MulDot(); }
// Takes the first code unit of the kernel's sign as the character.
QChar FunctionChar() { return QChar(ksym::FunctionSign[0]); }
QChar FunctionCharSign() { return FunctionChar(); }
QString FunctionSign() { return sign(ksym::FunctionSign); }
QString MacronSign() { return sign(ksym::MacronSign); }
QString EmDash() { return sign(ksym::EmDash); }
QString EnDash() { return sign(ksym::EnDash); }
QString ElementSign() { return sign(ksym::ElementSign); }
QString SqrtSign() { return sign(ksym::SqrtSign); }
QString InfinitySign() { return sign(ksym::InfinitySign); }
QString LessEqualSign() { return sign(ksym::LessEqualSign); }
QString GreaterEqualSign() { return sign(ksym::GreaterEqualSign); }
QString IntersectionSign() { return sign(ksym::IntersectionSign); }
QString ArrowSign() { return sign(ksym::ArrowSign); }
QString DegreeSign() { return sign(ksym::DegreeSign); }
QString SuperscriptNSign() { return sign(ksym::SuperscriptNSign); }
QString ThinSpace() { return sign(ksym::ThinSpace); }
QString SigmaSign() { return sign(ksym::SigmaSign); }
QString MuSign() { return sign(ksym::MuSign); }
QString PhiSign() { return sign(ksym::PhiSign); }
QString AlphaSign() { return sign(ksym::AlphaSign); }
QString SumSign() { return sign(ksym::SumSign); }

QString SupScriptDigits(int n) { return qs(ksym::SupScriptDigits(n)); }
QString SubScriptDigits(int n) { return qs(ksym::SubScriptDigits(n)); }

QString BlankWidthOf(const TextMeasurer& font, const QString& t) {
  return qs(BlanksCoveringWidth(font, widest(font, {&t})));
}

QString BlankWidthOf2(const TextMeasurer& font, const QString& t1, const QString& t2) {
  return qs(BlanksCoveringWidth(font, widest(font, {&t1, &t2})));
}

QString BlankWidthOf3(const TextMeasurer& font, const QString& t1, const QString& t2, const QString& t3,
                      const QString& t4, const QString& t5) {
  return qs(BlanksCoveringWidth(font, widest(font, {&t1, &t2, &t3, &t4, &t5})));
}

QString BlankWidthOf4(const TextMeasurer& font, const QString& t1, const QString& t2, const QString& t3,
                      const QString& t4, const QString& t5, const QString& t6, const QString& t7) {
  return qs(BlanksCoveringWidth(font, widest(font, {&t1, &t2, &t3, &t4, &t5, &t6, &t7})));
}

QString PadLeftToWidth(const TextMeasurer& font, const QString& reference, const QString& text) {
  return qs(PadLeftToWidth(font, view(reference), view(text)));
}

QString PadRightToWidth(const TextMeasurer& font, const QString& reference, const QString& text) {
  return qs(PadRightToWidth(font, view(reference), view(text)));
}

QString PadToPixel(const TextMeasurer& font, int width, const QString& text) {
  return qs(PadToPixel(font, width, view(text)));
}

// The line count is the length of the longest column; every line starts empty and grows by one
// piece per column.
QStringList LinesOfColumns(const TextMeasurer& font, const std::vector<TextColumn>& columns) {
  qsizetype rows = 0;
  for (const TextColumn& c : columns) rows = std::max(rows, c.cells.size());
  QStringList lines(rows);
  // Pixel x where the current column begins: the sum of the widths of the columns before it.
  int start = 0;
  for (const TextColumn& c : columns) {
    int width = 0;
    for (const QString& cell : c.cells) width = std::max(width, textWidthOf(font, cell));
    for (qsizetype i = 0; i < c.cells.size(); ++i) {
      const int room = width - textWidthOf(font, c.cells[i]);
      // AlignRight is tested first and puts all spare room before the cell; AlignHCenter puts half
      // of it, rounded down (room 7 gives offset 3). With columns 40 and 30 wide, a right-aligned
      // 20-pixel cell in the second column aims at x = 40 + 10 = 50.
      const int offset = c.alignment & Qt::AlignRight ? room : c.alignment & Qt::AlignHCenter ? room / 2 : 0;
      // Blanks and a thin space from the single widths, then hair spaces
      // right before the cell for what the line measured whole still lacks:
      // so drawn, the pieces of a big bracket, one a line, join into one
      // stroke (with the hair spaces before the blanks, as PadToPixel puts
      // them, they were drawn a pixel apart).
      const PixelPad pad = PixelPadFor(font, start + offset, textWidthOf(font, lines[i]));
      // Padding is measured against the line as built so far, so a line a shorter column left
      // without a cell is still brought up to this column's start.
      if (pad.thin) lines[i] += ThinSpace();
      lines[i] += QString(pad.blanks, u' ');
      // A hair space of width 0 skips the loop, which could otherwise never end.
      const int hair = textWidthOf(font, QString(QChar(0x200A)));
      if (hair > 0)
        for (int rest = start + offset - textWidthOf(font, lines[i]); rest >= hair; rest -= hair)
          lines[i] += QChar(0x200A);
      lines[i] += c.cells[i];
    }
    // Advances by the column's widest cell; a column with no cells adds nothing.
    start += width;
  }
  return lines;
}

QString PadCenterToWidth(const TextMeasurer& font, const QString& reference, const QString& text) {
  return qs(PadCenterToWidth(font, view(reference), view(text)));
}

QString PadBetweenToWidth(const TextMeasurer& font, const QString& reference, const QString& a,
                          const QString& b) {
  return qs(PadBetweenToWidth(font, view(reference), view(a), view(b)));
}

// The width of t is measured once and filled with em dashes by the kernel.
QString FractionBar(const TextMeasurer& font, const QString& t) {
  return qs(EmDashesForWidth(font, textWidthOf(font, t)));
}

}  // namespace zw
