#include "kernel/TextPadding.h"

#include <algorithm>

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

// The filler that brings what `compose` makes of it to `width` pixels, or as
// near below as blanks, a thin space and hair spaces come, measured whole:
// PixelPadFor's estimate from the single widths, corrected where the whole
// text measures otherwise, then hair spaces while they fit.
template <class Compose>
std::u16string fitTo(const TextMeasurer& font, int width, int textWidth, Compose compose) {
  const PixelPad estimate = PixelPadFor(font, width, textWidth);
  Fill f{estimate.blanks, estimate.thin, 0};
  if (font.textWidth(u" ") <= 0) return compose(f);
  const auto fits = [&](const Fill& x) { return font.textWidth(compose(x)) <= width; };
  while (f.blanks > 0 && !fits(f)) --f.blanks;
  if (f.thin && !fits(f)) f.thin = false;
  if (f.blanks == estimate.blanks) {
    // A blank's width rounded up counts too few of them for a long pad.
    const int most = estimate.blanks + estimate.blanks / 4 + 2;
    while (f.blanks < most && fits({f.blanks + 1, f.thin, 0})) ++f.blanks;
  }
  if (!f.thin && font.textWidth(ksym::ThinSpace) > 0 && fits({f.blanks, true, 0})) f.thin = true;
  if (font.textWidth(ksym::HairSpace) > 0)
    while (f.hairs < MaxHairs && fits({f.blanks, f.thin, f.hairs + 1})) ++f.hairs;
  return compose(f);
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
  return fitTo(font, font.textWidth(reference), font.textWidth(text),
               [&](const Fill& f) { return blanks(f.blanks) + f.fine() + std::u16string(text); });
}

std::u16string PadToPixel(const TextMeasurer& font, int width, std::u16string_view text) {
  return fitTo(font, width, font.textWidth(text),
               [&](const Fill& f) { return std::u16string(text) + f.fine() + blanks(f.blanks); });
}

std::u16string PadRightToWidth(const TextMeasurer& font, std::u16string_view reference,
                               std::u16string_view text) {
  return PadToPixel(font, font.textWidth(reference), text);
}

std::u16string PadCenterToWidth(const TextMeasurer& font, std::u16string_view reference,
                                std::u16string_view text) {
  return fitTo(font, font.textWidth(reference), font.textWidth(text), [&](const Fill& f) {
    return blanks(f.blanks - f.blanks / 2) + f.fine() + std::u16string(text) + blanks(f.blanks / 2);
  });
}

std::u16string PadBetweenToWidth(const TextMeasurer& font, std::u16string_view reference,
                                 std::u16string_view a, std::u16string_view b) {
  // Measured as one text, so that the pair is measured as it will be shown.
  const std::u16string joined = std::u16string(a) + std::u16string(b);
  return fitTo(font, font.textWidth(reference), font.textWidth(joined), [&](const Fill& f) {
    return std::u16string(a) + blanks(f.blanks) + f.fine() + std::u16string(b);
  });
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
