#include "kernel/TextPadding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/TextSigns.h"

namespace zw {

namespace {

std::u16string blanks(int n) { return std::u16string(static_cast<size_t>(std::max(0, n)), u' '); }

// The filler: blanks, then the thin space and hair spaces that stand next to
// the text.
struct Fill {
  int blanks = 0;
  bool thin = false;
  int hairs = 0;
  std::u16string fine() const {
    std::u16string s = thin ? std::u16string(ksym::ThinSpace) : std::u16string();
    for (int i = 0; i < hairs; ++i) s += ksym::HairSpace;
    return s;
  }
};

// More hair spaces than this reach nothing a thin space would not: a font
// whose hair space is that narrow is padded to within those pixels.
constexpr int MaxHairs = 6;

// A padded text: the texts in their order, and the fill before, between and
// after them (parts may be empty; a fill between stands before a second text).
struct Padded {
  std::u16string before;
  std::u16string_view a;
  std::u16string between;
  std::u16string_view b;
  std::u16string after;
  std::u16string joined() const { return before + std::u16string(a) + between + std::u16string(b) + after; }
};

// Up to this many characters a padded text is measured whole for each fill
// tried, as it will be drawn. A longer one (a fraction's numerator of
// thousands of characters, or a short one under a long bar, padded with
// thousands of blanks) is measured from its parts: measuring it whole for
// each of the dozen fills tried held the window for half a second.
constexpr std::size_t MeasuredWhole = 256;
// The characters on either side of a boundary that its width is measured
// with: where a font kerns or shapes across a fill, it does so within these.
constexpr std::size_t Context = 8;

// The widths of padded texts as the measurer gives them for the whole text.
// A long one is its texts' advances, measured once, and each fill's share:
// the advance of the fill's ends between the characters they stand next
// to, less theirs, and the fill's inner blanks and spaces one by one (space
// characters in a row neither kern nor shape). Advances add up exactly (a
// font's fixed-point units), so the sum rounds to the whole text's width.
class PaddedWidth {
public:
  PaddedWidth(const TextMeasurer& font, std::u16string_view a, std::u16string_view b) : font_(font), a_(a), b_(b) {}
  int operator()(const Padded& p) const {
    const std::size_t n = p.before.size() + p.a.size() + p.between.size() + p.b.size() + p.after.size();
    if (n <= MeasuredWhole) return font_.textWidth(p.joined());
    if (!texts_) texts_ = font_.advance(a_) + font_.advance(b_);
    const std::u16string_view first = p.a.empty() ? p.b : p.a, last = p.b.empty() ? p.a : p.b;
    const double w = *texts_ + share({}, p.before, head(first)) + share(tail(p.a), p.between, head(p.b)) +
                     share(tail(last), p.after, {});
    return static_cast<int>(std::floor(w + 0.5));
  }

private:
  // A text's first and last Context characters, a surrogate pair kept whole.
  static std::u16string_view head(std::u16string_view t) {
    std::size_t n = std::min(t.size(), Context);
    if (n < t.size() && n > 0 && t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF) ++n;
    return t.substr(0, n);
  }
  static std::u16string_view tail(std::u16string_view t) {
    std::size_t n = std::min(t.size(), Context);
    if (n < t.size() && t[t.size() - n] >= 0xDC00 && t[t.size() - n] <= 0xDFFF) ++n;
    return t.substr(t.size() - n);
  }
  // What `fill` adds between left and right.
  double share(std::u16string_view left, std::u16string_view fill, std::u16string_view right) const {
    if (fill.empty() && (left.empty() || right.empty())) return 0;
    if (fill.size() > 2 * Context) {
      double inner = 0;
      for (char16_t c : fill.substr(Context, fill.size() - 2 * Context)) inner += spaceAdvance(c);
      return share(left, fill.substr(0, Context), {}) + inner + share({}, fill.substr(fill.size() - Context), right);
    }
    std::u16string all(left);
    all += fill;
    all += right;
    return font_.advance(all) - font_.advance(left) - font_.advance(right);
  }
  // A fill's characters are blanks, thin and hair spaces.
  double spaceAdvance(char16_t c) const {
    for (const auto& [ch, w] : spaces_)
      if (ch == c) return w;
    spaces_.emplace_back(c, font_.advance(std::u16string_view(&c, 1)));
    return spaces_.back().second;
  }

  const TextMeasurer& font_;
  std::u16string_view a_, b_;
  mutable std::optional<double> texts_;
  mutable std::vector<std::pair<char16_t, double>> spaces_;
};

// The most blanks in [low, high] with which `fits` holds (it holds for
// fewer blanks whenever for more), sought by halves; low when none does.
template <class Fits>
int mostBlanks(int low, int high, Fits fits) {
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

// The filler that brings what `compose` makes of it to `width` pixels, or as
// near below as blanks, a thin space and hair spaces come, measured whole:
// PixelPadFor's estimate from the single widths, with fewer blanks where the
// whole text measures wider, or up to a quarter more where a blank's width
// rounded up counts too few of them for a long pad; then hair spaces while
// they fit. The blanks are sought by halves: a pad of thousands of blanks
// (a short numerator over a long bar) is measured a dozen times, not once
// per blank the estimate is off.
template <class Compose>
std::u16string fitTo(const TextMeasurer& font, int width, int textWidth, const PaddedWidth& measure,
                     Compose compose) {
  const PixelPad estimate = PixelPadFor(font, width, textWidth);
  Fill f{estimate.blanks, estimate.thin, 0};
  if (font.textWidth(u" ") <= 0) return compose(f).joined();
  const auto fits = [&](const Fill& x) { return measure(compose(x)) <= width; };
  f.blanks = mostBlanks(0, estimate.blanks, [&](int b) { return fits({b, f.thin, 0}); });
  if (f.thin && !fits(f)) f.thin = false;
  if (f.blanks == estimate.blanks)
    f.blanks = mostBlanks(f.blanks, estimate.blanks + estimate.blanks / 4 + 2,
                          [&](int b) { return fits({b, f.thin, 0}); });
  if (!f.thin && font.textWidth(ksym::ThinSpace) > 0 && fits({f.blanks, true, 0})) f.thin = true;
  if (font.textWidth(ksym::HairSpace) > 0)
    while (f.hairs < MaxHairs && fits({f.blanks, f.thin, f.hairs + 1})) ++f.hairs;
  return compose(f).joined();
}

}  // namespace

PixelPad PixelPadFor(const TextMeasurer& font, int referenceWidth, int textWidth) {
  const int wb = font.textWidth(u" ");
  if (wb <= 0) return {};
  const int wt = font.textWidth(ksym::ThinSpace);
  const int diff = referenceWidth - textWidth;
  PixelPad pad;
  pad.blanks = diff > 0 ? diff / wb : 0;
  // A thin space of no width would pad nothing, so it is never added.
  pad.thin = wt > 0 && diff - pad.blanks * wb >= wt;
  return pad;
}

std::u16string PadLeftToWidth(const TextMeasurer& font, std::u16string_view reference,
                              std::u16string_view text) {
  return fitTo(font, font.textWidth(reference), font.textWidth(text), PaddedWidth(font, text, {}),
               [&](const Fill& f) { return Padded{blanks(f.blanks) + f.fine(), text, {}, {}, {}}; });
}

std::u16string PadToPixel(const TextMeasurer& font, int width, std::u16string_view text) {
  return fitTo(font, width, font.textWidth(text), PaddedWidth(font, text, {}),
               [&](const Fill& f) { return Padded{{}, text, {}, {}, f.fine() + blanks(f.blanks)}; });
}

std::u16string PadRightToWidth(const TextMeasurer& font, std::u16string_view reference,
                               std::u16string_view text) {
  return PadToPixel(font, font.textWidth(reference), text);
}

std::u16string PadCenterToWidth(const TextMeasurer& font, std::u16string_view reference,
                                std::u16string_view text) {
  return fitTo(font, font.textWidth(reference), font.textWidth(text), PaddedWidth(font, text, {}),
               [&](const Fill& f) {
                 return Padded{blanks(f.blanks - f.blanks / 2) + f.fine(), text, {}, {}, blanks(f.blanks / 2)};
               });
}

std::u16string PadBetweenToWidth(const TextMeasurer& font, std::u16string_view reference,
                                 std::u16string_view a, std::u16string_view b) {
  // Measured as one text, so that the pair is measured as it will be shown.
  const std::u16string joined = std::u16string(a) + std::u16string(b);
  return fitTo(font, font.textWidth(reference), font.textWidth(joined), PaddedWidth(font, a, b),
               [&](const Fill& f) { return Padded{{}, a, blanks(f.blanks) + f.fine(), b, {}}; });
}

std::u16string BlanksCoveringWidth(const TextMeasurer& font, int width) {
  const int wb = font.textWidth(u" ");
  if (wb <= 0) return {};
  return blanks(std::max(0, width) / wb + 1);
}

std::u16string EmDashesForWidth(const TextMeasurer& font, int width) {
  const int we = font.textWidth(ksym::EmDash);
  if (we <= 0) return {};
  std::u16string bar;
  for (int i = width / we; i > 0; --i) bar += ksym::EmDash;
  return bar;
}

}  // namespace zw
