/*
 * The window around SystemeCalc: two right-aligned labels show the engine's display and its second
 * line, two spin boxes pick the bases, and a grid of keys feeds digits, parentheses and operators
 * to it. A key reaching handleKey goes to runKey on calc_, and a base change goes to setBase1 or
 * setBase2; after either, refresh reads the engine's two strings and draws them. The window holds
 * no number of its own, only what calc_ reports. layoutCalc places every widget from ScalePixels
 * sizes and redraws, because the text may have to shrink to the new width.
 */
#include "topics/algebra/SystemeWindow.h"

#include <QFontMetricsF>
#include <algorithm>

#include "shell/Fonts.h"
#include "shell/Guard.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"

namespace zw {

namespace {

// ----- registration of the window (one place, moved as a whole) -----

constexpr TextItem kSystemeWindowDe[] = {{1, u"Basis"}};
// The English and French pages carry the same single item 1, the caption that layoutCalc reads
// with GetText(ISysteme, 1) for the label above the spin boxes.
constexpr TextItem kSystemeWindowEn[] = {{1, u"Base"}};
constexpr TextItem kSystemeWindowFr[] = {{1, u"Base"}};

// The text in the display's font, or in a smaller one when it is wider than
// the display: the second line has no length limit (17 hexadecimal digits
// are 68 binary ones), and a cut line would show another number.
void ShowWhole(QLabel* label, const QString& text, const QFont& font) {
  QFont f = font;
  // The usable width is the content width less the margin on both sides and the indent; while the
  // label has no size yet (room 0 or less) the font stays as given.
  const qreal room = label->contentsRect().width() - 2 * label->margin() - label->indent();
  const qreal width = QFontMetricsF(f).horizontalAdvance(text);
  if (room > 0 && width > room) {
    // The font shrinks by the ratio of room to text width: with room 200 and a measured width of
    // 250 the scale is 0.8, so a 20-pixel font becomes 16 pixels.
    const qreal scale = room / width;
    // A pixel-sized font is scaled in whole pixels and never below 1; a point-sized one is scaled
    // 2 % further than the ratio, never below 1 point.
    if (f.pixelSize() > 0)
      f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * scale)));
    else
      f.setPointSizeF(std::max(1.0, f.pointSizeF() * scale * 0.98));
  }
  // The font is rebuilt from the passed base font on every call, so a shorter text later is shown
  // at full size again.
  label->setFont(f);
  label->setText(text);
}

}  // namespace

TFsysteme::TFsysteme(QWidget* owner) : CalcWindow(owner, ClassName) {
  QWidget* box = inputBox();
  result1_ = new QLabel(box);
  result2_ = new QLabel(box);
  for (QLabel* l : {result1_, result2_}) {
    styleDisplay(l);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  basis_ = new QLabel(box);
  base1_ = new QSpinBox(box);
  base2_ = new QSpinBox(box);
  base1_->setObjectName(QStringLiteral("edBase1"));
  base2_->setObjectName(QStringLiteral("edBase2"));
  // Both boxes allow bases 2 to 16 only, matching the keys, which offer digits up to F.
  for (QSpinBox* s : {base1_, base2_}) s->setRange(2, 16);
  // These values are set before the connects below, so they don't reach the engine; its own
  // starting bases are the same 16 and 10.
  base1_->setValue(16);
  base2_->setValue(10);
  connect(base1_, &QSpinBox::valueChanged, this, Guarded(this, [this] {
            calc_.setBase1(base1_->value());
            refresh();
          }));
  connect(base2_, &QSpinBox::valueChanged, this, Guarded(this, [this] {
            calc_.setBase2(base2_->value());
            refresh();
          }));
  // Each digit and parenthesis key uses its own character as its key code; the operator keys come
  // from addOperatorKeys.
  for (char16_t c : std::u16string_view(u"0123456789ABCDEF()")) addKey(QString(QChar(c)), c);
  addOperatorKeys();
  refresh();
}

void TFsysteme::handleKey(int code) {
  runKey(calc_, code);
}

void TFsysteme::refresh() {
  // Each line gets a trailing blank, which ShowWhole measures along with the digits.
  ShowWhole(result1_, QString::fromStdU16String(calc_.display()) + QStringLiteral(" "), fonts().TextFont.font);
  ShowWhole(result2_, QString::fromStdU16String(calc_.secondLine()) + QStringLiteral(" "), fonts().TextFont.font);
}

void TFsysteme::layoutCalc() {
  const int k = ScalePixels(32), gap = ScalePixels(16), left = ScalePixels(16);
  const int rowH = ScalePixels(24);
  const int spinW = ScalePixels(48);
  // The display width is the box width less the left margin on both sides, the spin box column and
  // an 8-pixel gap.
  const int displayW = inputBox()->width() - 2 * left - spinW - ScalePixels(8);
  result1_->setGeometry(left, ScalePixels(20), displayW, rowH);
  result2_->setGeometry(left, ScalePixels(20) + rowH + ScalePixels(6), displayW, rowH);
  // Redrawn right after the labels get their geometry, because ShowWhole fits the text to the new
  // width.
  refresh();
  const int spinX = left + displayW + ScalePixels(8);
  basis_->setText(GetText(ISysteme, 1));
  basis_->setFont(fonts().TextFont.font);
  basis_->setGeometry(spinX, ScalePixels(2), spinW, ScalePixels(18));
  base1_->setGeometry(spinX, ScalePixels(20), spinW, rowH);
  base2_->setGeometry(spinX, ScalePixels(20) + rowH + ScalePixels(6), spinW, rowH);
  const int top = ScalePixels(88);
  placeKeyRow(left, top, k, gap, {{{'E'}, {'F'}}, {{'7'}, {'8'}, {'9'}}, {{KeyCE}, {KeyAC}}});
  placeKeyRow(left, top + k, k, gap, {{{'C'}, {'D'}}, {{'4'}, {'5'}, {'6'}}, {{'*'}, {'/'}}});
  placeKeyRow(left, top + 2 * k, k, gap, {{{'A'}, {'B'}}, {{'1'}, {'2'}, {'3'}}, {{'+'}, {'-'}}});
  placeKeyRow(left, top + 3 * k, k, gap, {{{'('}, {')'}}, {{'0', 2}, {'#'}}, {{'=', 2}}});
}

// The texts of the topic's page; called by the area's registration.
void RegisterSystemeTexts() {
  // Function-local statics: built on the first call only and kept for the whole run.
  static const TextPageRegistration regDe{ISysteme, TextLanguage::German, kSystemeWindowDe};
  static const TextPageRegistration regEn{ISysteme, TextLanguage::English, kSystemeWindowEn};
  static const TextPageRegistration regFr{ISysteme, TextLanguage::French, kSystemeWindowFr};
}

}  // namespace zw
