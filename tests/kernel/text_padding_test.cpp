// Pixel padding, em-dash bars, pasted-line splitting and script digits: the
// text helpers the kernel's memo texts and the shell's QString forms share.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

#include "kernel/PastedLine.h"
#include "kernel/TextPadding.h"
#include "kernel/TextSigns.h"
#include "common/TextMeasurer.h"

namespace zw {
namespace {

// Letters (and the hair space) 1 px, so a text of n letters is n px wide;
// blank, thin space and em dash as given.
FixedWidthMeasurer font(int blank, int thin, int emDash = 6) {
  return FixedWidthMeasurer(1, {{u' ', blank}, {u'\u2009', thin}, {u'\u2014', emDash}});
}

std::u16string letters(int n) { return std::u16string(static_cast<size_t>(n), u'a'); }

TEST(TextPadding, PadCountsBlanksAndThinSpace) {
  struct Case { int blank, thin, wr, wx, blanks; bool thinSpace; } cases[] = {
      {4, 2, 30, 19, 2, true},    // rest 3 >= 2
      {4, 2, 28, 19, 2, false},   // rest 1 < 2
      {4, 2, 30, 27, 0, true},    // no whole blank, but room for a thin space
      {4, 2, 30, 30, 0, false},   // as wide
      {4, 2, 30, 45, 0, false},   // wider: no pad, and no thin space from a negative rest
      {4, 0, 30, 19, 2, false},   // a thin space without width pads nothing
      {4, 0, 27, 19, 2, false},
      {4, -1, 30, 19, 2, false},
      {0, 2, 30, 19, 0, false},   // a blank without width pads nothing
      {-3, 2, 30, 19, 0, false},
  };
  for (const Case& c : cases) {
    const PixelPad pad = PixelPadFor(font(c.blank, c.thin), c.wr, c.wx);
    EXPECT_EQ(pad.blanks, c.blanks) << c.blank << " " << c.thin << " " << c.wr << " " << c.wx;
    EXPECT_EQ(pad.thin, c.thinSpace) << c.blank << " " << c.thin << " " << c.wr << " " << c.wx;
  }
}

TEST(TextPadding, ThinSpaceStandsNextToTheText) {
  const FixedWidthMeasurer m = font(4, 2);
  // Width 30 against 23: one blank, a thin space (rest 3) and a hair space.
  const std::u16string ref = letters(30), text = letters(23);
  EXPECT_EQ(PadLeftToWidth(m, ref, text), u" \u2009\u200A" + text);
  EXPECT_EQ(PadRightToWidth(m, ref, text), text + u"\u2009\u200A ");
  EXPECT_EQ(PadBetweenToWidth(m, ref, letters(3), letters(20)), letters(3) + u" \u2009\u200A" + letters(20));
  // Five blanks: three, the thin and the hair space in front, two behind.
  EXPECT_EQ(PadCenterToWidth(m, ref, letters(7)), u"   \u2009\u200A" + letters(7) + u"  ");
  EXPECT_EQ(PadCenterToWidth(m, ref, letters(40)), letters(40));
  EXPECT_EQ(m.textWidth(PadRightToWidth(m, ref, text)), 30);  // to the pixel
  // A font without a hair space: within a pixel.
  const FixedWidthMeasurer noHair(1, {{u' ', 4}, {u'\u2009', 2}, {u'\u200A', 0}});
  EXPECT_EQ(PadRightToWidth(noHair, ref, text), text + u"\u2009 ");
}

// A font's advances are fractions of a pixel and a measured width is rounded
// once for the whole text: a blank measures 3 alone, ten of them 28. The
// padding is measured whole, so a long pad ends where a short one does.
// Letters next to a blank kern by −0.3 px, as some fonts do. Counts the
// measures of texts longer than `counted` characters.
class FractionalMeasurer : public TextMeasurer {
public:
  int textWidth(std::u16string_view text) const override { return static_cast<int>(advance(text) + 0.5); }
  double advance(std::u16string_view text) const override {
    if (text.size() > counted) ++longMeasures;
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      w += c == u' ' ? 2.8 : c == u'\u2009' ? 1.6 : c == u'\u200A' ? 0.7 : 1.0;
      if (i > 0 && (c == u' ') != (text[i - 1] == u' ') && (c == u'a' || text[i - 1] == u'a')) w -= 0.3;
    }
    return w;
  }
  std::size_t counted = std::size_t(-1);
  mutable int longMeasures = 0;
};

TEST(TextPadding, ALongPadEndsAtThePixelOfAShortOne) {
  const FractionalMeasurer m;
  for (int n = 0; n < 120; ++n) {
    const std::u16string text = letters(n);
    for (const std::u16string& padded : {PadRightToWidth(m, letters(120), text), PadLeftToWidth(m, letters(120), text),
                                         PadCenterToWidth(m, letters(120), text),
                                         PadBetweenToWidth(m, letters(120), text, u"=")}) {
      // To the pixel, give or take the hair space's part of one.
      EXPECT_LE(m.textWidth(padded), 120) << n;
      EXPECT_GE(m.textWidth(padded), 119) << n;
    }
  }
}

// A short text padded to a long one (a numerator over a long bar): the pad
// of thousands of blanks is found in a few dozen measures, not one per blank
// the single widths' estimate is off.
TEST(TextPadding, ALongPadIsFoundInFewMeasures) {
  FractionalMeasurer m;
  for (const int n : {1000, 20000}) {
    const std::u16string ref = letters(n), text = u"a a";
    m.counted = 500;
    m.longMeasures = 0;
    const std::u16string padded[] = {PadRightToWidth(m, ref, text), PadLeftToWidth(m, ref, text),
                                     PadCenterToWidth(m, ref, text), PadBetweenToWidth(m, ref, text, u"=")};
    // The reference once per pad; no padded text of the length of the pad.
    EXPECT_LE(m.longMeasures, 4 * 2) << n;
    for (const std::u16string& p : padded) {
      EXPECT_LE(m.textWidth(p), n) << n;
      EXPECT_GE(m.textWidth(p), n - 1) << n;
    }
  }
}

// A text of thousands of characters (a fraction's numerator) is padded as
// exactly as a short one, and measured a few times, not once per fill tried.
TEST(TextPadding, ALongTextIsPaddedExactlyAndMeasuredOnce) {
  FractionalMeasurer m;
  for (const int n : {300, 2000, 20000}) {
    std::u16string text;
    for (int i = 0; i < n; ++i) text += i % 7 == 3 ? u' ' : i % 5 == 0 ? u'x' : u'a';
    for (const int more : {0, 1, 7, 40}) {
      const std::u16string ref = letters(m.textWidth(text) + more) + u"\u2009";
      const int width = m.textWidth(ref);
      m.counted = std::size_t(n);
      m.longMeasures = 0;
      const std::u16string padded[] = {PadRightToWidth(m, ref, text), PadLeftToWidth(m, ref, text),
                                       PadCenterToWidth(m, ref, text), PadBetweenToWidth(m, ref, text, u"=a")};
      EXPECT_LE(m.longMeasures, 4 * 3) << n << " " << more;
      m.counted = std::size_t(-1);
      for (const std::u16string& p : padded) {
        EXPECT_LE(m.textWidth(p), width) << n << " " << more;
        EXPECT_GE(m.textWidth(p), width - 1) << n << " " << more;
      }
    }
  }
}

TEST(TextPadding, BlanksAndEmDashesForAWidth) {
  struct Case { int blank, emDash, width; size_t blanks, dashes; } cases[] = {
      {4, 6, 0, 1, 0},   {4, 6, 9, 3, 1},  {4, 6, 12, 4, 2},  {4, 6, 5, 2, 0},
      {0, 0, 30, 0, 0},  {-1, -6, 30, 0, 0},
  };
  for (const Case& c : cases) {
    const FixedWidthMeasurer m = font(c.blank, 2, c.emDash);
    EXPECT_EQ(BlanksCoveringWidth(m, c.width), std::u16string(c.blanks, u' ')) << c.width;
    std::u16string bar;
    for (size_t i = 0; i < c.dashes; ++i) bar += u'\u2014';
    EXPECT_EQ(EmDashesForWidth(m, c.width), bar) << c.width;
  }
}

TEST(PastedLine, BarsAndBlankRunsBecomeSemicolons) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"| 1  2 |", u"1;2"},
      {u"1 2", u"1;2"},
      {u"1;2", u"1;2"},
      {u"\t 1   2    3 \r", u"1;2;3"},
      {u"|1|2|", u"12"},
      {u"| 2  0 -1 |;", u"2;0;-1;;"},  // the blank before ";" separates too
      {u"1\t2", u"1\t2"},  // inner tabs are left to the item splitting
      {u"", u""},
      {u"  |  ", u""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SplitPastedLine(in), out);
}

TEST(ScriptDigits, DigitsAndMinus) {
  EXPECT_EQ(ksym::SupScriptDigits(1234567890), u"\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079\u2070");
  EXPECT_EQ(ksym::SubScriptDigits(1234567890), u"\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089\u2080");
  EXPECT_EQ(ksym::SupScriptDigits(-2), u"\u207B\u00B2");
  EXPECT_EQ(ksym::SubScriptDigits(-30), u"\u208B\u2083\u2080");
  const std::u16string lowest = ksym::SupScriptDigits(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(lowest.size(), 20u);  // minus and nineteen digits
  EXPECT_EQ(lowest.front(), u'\u207B');
}

}  // namespace
}  // namespace zw
