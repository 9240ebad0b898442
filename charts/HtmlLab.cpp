/*
 * Renders captions written in a small HTML subset (sub, sup, font, b, i, u, s) onto a QPainter,
 * measures them, and drives the THtmlLab widget that shows one. renderHtml walks the text and
 * draws each plain run in the style on top of a fixed ten-level stack. It then reads the next tag:
 * an opening tag pushes a copy of the top level and changes it, and an end tag is checked against
 * the open one and pops. RenderHtmlText returns where the drawing ended. MeasureHtmlText renders
 * into a scratch image only to collect the extent above and below the baseline. The widget's
 * setters repaint only on a change, and paintEvent renders off-screen and copies the aligned part.
 */
#include "charts/HtmlLab.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/StringHelpers.h"
#include "common/XmlTagReader.h"

namespace zw {

namespace {

// The nesting limit, with the untagged base level counted as one of the levels.
constexpr int kStackLevels = 10;
// One past the last tag index: the base level's tag, and the number that unknown tags turn into.
constexpr int kDefaultTag = 7;
// The order matches the Tag enum, so an index from the tag reader selects the case in applyTag.
constexpr std::array<std::u16string_view, 7> kTagNames = {u"sub", u"sup", u"font", u"b", u"i", u"u", u"s"};
enum Tag { tagSub, tagSup, tagFont, tagB, tagI, tagU, tagS };

struct THtmlLabStyle {
  int FntSize = 8;  // points
  QString FntName;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  QColor FntColor = Qt::black;
  int BaseLOfs = 0;  // pixels, positive downwards
};

struct TTextStyle {
  THtmlLabStyle LabStyle;
  int Tag = kDefaultTag;
};

// Used only in error messages; an index outside the names prints as "*default*".
QString tagName(int index) {
  return index >= 0 && index < static_cast<int>(kTagNames.size())
             ? QString::fromStdU16String(std::u16string(kTagNames[static_cast<size_t>(index)]))
             : QStringLiteral("*default*");
}

// Under the default rounding mode ties go to even: 7.5 becomes 8 and 4.5 becomes 4.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Attribute numbers come from the caption text: read them saturating.
std::int64_t readHex(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else break;
    // Capped at 0xFFFFFFFF instead of overflowing; reading stops at the first non-hex character,
    // so "1Ag" gives 0x1A.
    v = std::min<std::int64_t>(v * 16 + d, 0xFFFFFFFF);
  }
  return v;
}

std::int64_t readDecimal(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
    v = std::min<std::int64_t>(v * 10 + (s[i] - u'0'), std::numeric_limits<std::int32_t>::max());
  return negative ? -v : v;
}

// Red sits in the low byte and blue in bits 16 to 23, so 0x0000FF is red.
QColor colorFromValue(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void applyFontTag(THtmlLabStyle& style, std::u16string_view attributes, bool ignoreColorTags) {
  if (!ignoreColorTags) {
    const std::u16string color = ReadAttributeValue(attributes, u"color");
    if (!color.empty()) {
      // A "#" value is read as hex and passed through SwapRedBlue; any other value is read as
      // decimal and used as it is.
      if (color.front() == u'#')
        style.FntColor = colorFromValue(SwapRedBlue(static_cast<std::uint32_t>(readHex(std::u16string_view(color).substr(1)))));
      else
        style.FntColor = colorFromValue(static_cast<std::uint32_t>(readDecimal(color)));
    }
  }
  const std::u16string size = ReadAttributeValue(attributes, u"size");
  // The size is clamped to 1..500 points, so "0" gives 1.
  if (!size.empty()) style.FntSize = static_cast<int>(std::clamp<std::int64_t>(readDecimal(size), 1, 500));
  const std::u16string face = ReadAttributeValue(attributes, u"face");
  if (!face.empty()) style.FntName = QString::fromStdU16String(face);
}

void applyTag(TTextStyle& level, int tag, const THtmlLabStyle& defaultStyle, std::u16string_view attributes,
              bool ignoreColorTags) {
  THtmlLabStyle& s = level.LabStyle;
  switch (tag) {
    case tagSub:
    case tagSup: {
      // At size 10 the font becomes 8 (7.5 rounds to 8) and the shift round(6.4) = 6 pixels. sub
      // moves down and sup up; each nested level shrinks again and adds its own shift.
      s.FntSize = roundHalfEven(0.75 * s.FntSize);
      const int shift = roundHalfEven(0.8 * s.FntSize);
      s.BaseLOfs += tag == tagSub ? shift : -shift;
      break;
    }
    case tagFont: applyFontTag(s, attributes, ignoreColorTags); break;
    case tagB: s.bold = true; break;
    case tagI: s.italic = true; break;
    case tagU: s.underline = true; break;
    case tagS: s.strikeOut = true; break;
    default:
      // An unknown tag, reported as kDefaultTag, resets its level to the style the caption started
      // with.
      s = defaultStyle;
      tag = kDefaultTag;
      break;
  }
  level.Tag = tag;
}

// Fonts get pixel sizes at 96 ppi: a caption looks the same on every device.
QFont runFont(const THtmlLabStyle& s) {
  QFont f(s.FntName);
  // Points become pixels at 96 per inch: 9 pt gives 12 px.
  f.setPixelSize(std::max(1, roundHalfEven(s.FntSize * 96.0 / 72.0)));
  f.setBold(s.bold);
  f.setItalic(s.italic);
  f.setUnderline(s.underline);
  f.setStrikeOut(s.strikeOut);
  return f;
}

// The renderer; `x` is kept up to date so that a caller that catches an error
// knows how far the caption was drawn.
void renderHtml(QPainter& canvas, const QString& text, int& x, bool ignoreColorTags, bool suppressExceptions,
                int baseY, HtmlTextExtent* extent = nullptr) {
  THtmlLabStyle defaultStyle;
  const QFont cf = canvas.font();
  // A font sized in pixels has no point size (pointSizeF() is -1), so points come from pixels at
  // 96 per inch: 16 px gives 12 pt.
  const double points = cf.pointSizeF() > 0 ? cf.pointSizeF() : cf.pixelSize() * 72.0 / 96.0;
  defaultStyle.FntSize = std::max(1, roundHalfEven(points));
  defaultStyle.FntName = cf.family();
  defaultStyle.bold = cf.bold();
  defaultStyle.italic = cf.italic();
  defaultStyle.underline = cf.underline();
  defaultStyle.strikeOut = cf.strikeOut();
  defaultStyle.FntColor = canvas.pen().color();

  std::array<TTextStyle, kStackLevels> stack;
  // Every level starts as the default, so whatever has been popped, level 1 still draws in the
  // caption's starting style.
  stack.fill(TTextStyle{defaultStyle, kDefaultTag});
  int d = 1;  // depth; level d is stack[d - 1]
  const std::u16string u = text.toStdU16String();
  const int len = static_cast<int>(u.size());
  // pos counts from 1; each pass takes the run from pos up to the next '<' or the end, then the
  // tag there.
  int pos = 1;
  while (pos <= len) {
    const size_t lt = u.find(u'<', static_cast<size_t>(pos - 1));
    const std::u16string_view run =
        std::u16string_view(u).substr(static_cast<size_t>(pos - 1), lt == std::u16string::npos ? std::u16string::npos
                                                                                                 : lt - (pos - 1));
    int tagEnd = pos;
    bool isEndTag = false;
    std::u16string attributes;
    const int tag = ReadTagFromText(u, pos, tagEnd, isEndTag, attributes, kDefaultTag, kTagNames);
    // Scanning resumes after the end of the tag as ReadTagFromText reports it.
    pos = tagEnd + 1;

    if (!run.empty()) {
      const THtmlLabStyle& s = stack[static_cast<size_t>(d - 1)].LabStyle;
      const QFont f = runFont(s);
      canvas.setFont(f);
      canvas.setPen(s.FntColor);
      const QString r = QString::fromStdU16String(std::u16string(run));
      canvas.drawText(x, baseY + s.BaseLOfs, r);  // anchored at the baseline
      const QFontMetrics fm(f);
      // Each run is followed by a 2-pixel gap. BaseLOfs is positive downwards, so a superscript
      // raises `above` and a subscript raises `below`.
      x += fm.horizontalAdvance(r) + 2;
      if (extent) {
        extent->above = std::max(extent->above, fm.ascent() - s.BaseLOfs);
        extent->below = std::max(extent->below, s.BaseLOfs + fm.descent());
      }
    }

    if (isEndTag) {
      const int open = stack[static_cast<size_t>(d - 1)].Tag;
      // A mismatched end tag throws unless suppressed; when suppressed it still pops the top
      // level.
      if (tag != open && !suppressExceptions)
        throw EZwHtmlLabelError(("invalid tag sequence: </" + tagName(tag) + "> follows <" + tagName(open) + ">")
                                    .toStdString());
      // Level 1 is never popped, so extra end tags leave the default style in place.
      if (d > 1) --d;
      continue;
    }
    if (d < kStackLevels) {
      stack[static_cast<size_t>(d)] = stack[static_cast<size_t>(d - 1)];
      ++d;
    } else if (!suppressExceptions) {
      throw EZwHtmlLabelError("HTML label rendering stack overflow");
    }
    applyTag(stack[static_cast<size_t>(d - 1)], tag, defaultStyle, attributes, ignoreColorTags);
  }
}

}  // namespace

int RenderHtmlText(QPainter& canvas, const QString& text, int startX, bool ignoreColorTags,
                   bool suppressExceptions, int baseY) {
  int x = startX;
  renderHtml(canvas, text, x, ignoreColorTags, suppressExceptions, baseY);
  return x;
}

HtmlTextExtent MeasureHtmlText(const QFont& font, const QString& text) {
  HtmlTextExtent extent;
  // A 1x1 image is enough: only font metrics matter, not pixels. Suppressing errors means
  // measuring never throws on a malformed caption.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  p.setFont(font);
  int x = 0;
  renderHtml(p, text, x, true, true, 0, &extent);
  return extent;
}

THtmlLab::THtmlLab(QWidget* parent) : QWidget(parent) {
  FColorBkg = palette().color(QPalette::Button);
  resize(520, 50);
}

void THtmlLab::setAlignment(Qt::Alignment v) {
  // Only the horizontal bits are kept; vertical placement comes from FBaseY.
  v &= Qt::AlignHorizontal_Mask;
  if (v != FAlignment) {
    FAlignment = v;
    update();
  }
}

void THtmlLab::setColorBkg(QColor v) {
  if (v != FColorBkg) {
    FColorBkg = v;
    update();
  }
}

void THtmlLab::setTransparent(bool v) {
  if (v != FTransparent) {
    FTransparent = v;
    update();
  }
}

void THtmlLab::setFrameStyle(TFrameStyle v) {
  if (v != FFrameStyle) {
    FFrameStyle = v;
    update();
  }
}

void THtmlLab::setCaption(const QString& v) {
  if (v != FCaption) {
    FCaption = v;
    update();
  }
}

void THtmlLab::setPosY(int v) {
  if (v != FBaseY) {
    FBaseY = v;
    update();
  }
}

void THtmlLab::setIgnoreColorTags(bool v) {
  if (v != FIgnoreColTags) {
    FIgnoreColTags = v;
    update();
  }
}

void THtmlLab::Assign(const THtmlLab& source) {
  // Self-assignment is skipped; the copy ends with one repaint.
  if (&source == this) return;
  FAlignment = source.FAlignment;
  FColorBkg = source.FColorBkg;
  FFrameStyle = source.FFrameStyle;
  FCaption = source.FCaption;
  FBaseY = source.FBaseY;
  FSuppExcept = source.FSuppExcept;
  FIgnoreColTags = source.FIgnoreColTags;
  FTransparent = source.FTransparent;
  update();
}

void THtmlLab::paintEvent(QPaintEvent*) {
  const int W = width(), H = height();
  if (W <= 0 || H <= 0) return;
  // The line is rendered into an image twice the label's width (wider when
  // the caption needs it, so that a long centred caption shows its middle),
  // and the part the alignment selects is copied 1:1 onto the label.
  QImage line;
  int D = 1;
  // The first pass is 2W wide. If the caption ends beyond that, a second pass is D + 1 wide,
  // capped at 32767. With W = 100 and an end of 350, the second pass is 351 wide.
  for (int imageWidth = 2 * W;;) {
    line = QImage(imageWidth, H, QImage::Format_ARGB32_Premultiplied);
    line.fill(FTransparent ? QColor(Qt::transparent) : FColorBkg);
    // Text starts 1 pixel in; D is reset because renderHtml advances it in place.
    D = 1;
    QPainter p(&line);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    try {
      // After a throw, D still holds how far drawing got, since x is passed by reference.
      renderHtml(p, FCaption, D, FIgnoreColTags, FSuppExcept, FBaseY);
    } catch (const std::exception& e) {
      // A paint event must not throw: show what was drawn and say why once.
      if (FReportedCaption != FCaption) {
        FReportedCaption = FCaption;
        qWarning("THtmlLab \"%s\": %s", qPrintable(objectName()), e.what());
      }
    }
    if (D <= imageWidth || imageWidth >= 32767) break;
    imageWidth = std::min(D + 1, 32767);
  }
  FRenderedEndX = D;

  // Left alignment copies columns 1..D to x = 2.
  int srcLeft = 1, srcRight = D, destLeft = 2;
  if (FAlignment & Qt::AlignRight) {
    // Right alignment: W = 100 and D = 60 copy from column 1 to x = 40. D = 150 copies from column
    // 50 to x = -1.
    if (D > W) srcLeft = D - W;
    destLeft = (W - 1) - (srcRight - srcLeft);
  } else if (!(FAlignment & Qt::AlignLeft)) {
    int shown = D;
    if (D > W) {
      // Centring: D = 300 and W = 100 copy columns 100..200 to x = 0. D = 60 is placed at x = 20.
      srcLeft = (D - W) / 2;
      srcRight = srcLeft + W;
      shown = W;
    }
    destLeft = (W - shown) / 2;
  }

  QPainter painter(this);
  if (!FTransparent) painter.fillRect(rect(), FColorBkg);
  // The source starts at row 1 and is placed at y = 1 with height H - 1, leaving row 0 for the
  // frame.
  if (srcRight > srcLeft)
    painter.drawImage(QPoint(destLeft, 1), line, QRect(srcLeft, 1, srcRight - srcLeft, H - 1));
  // The frame is drawn last, over the edges of the copied text.
  DrawFrame3D(painter, FFrameStyle, 0, 0, W - 1, H - 1, QColor(0xFF, 0xFF, 0xFF), QColor(0xC0, 0xC0, 0xC0),
              QColor(0x80, 0x80, 0x80), Qt::black, Qt::black);
}

}  // namespace zw
