/*
 * The fraction calculator window. It shows the numerator and denominator displays from
 * TwoFieldCalcWindow, a label with calc_'s second line, and four radio buttons that choose the
 * view of that line. Clicking a view sets calc_'s view and refreshes the window. The constructor
 * creates the key buttons, and layoutCalc places them in rows of groups. handleKey copies the
 * regional decimal separator into calc_ before each key is handled, and refreshMore copies the
 * second line into its label.
 */
#include "topics/algebra/BruchWindow.h"

#include "kernel/KernelState.h"
#include "shell/Fonts.h"
#include "shell/Guard.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"

namespace zw {

TFBruch::TFBruch(QWidget* owner) : TwoFieldCalcWindow(owner, ClassName) {
  QWidget* box = inputBox();
  capZaehler_ = new QLabel(box);
  capNenner_ = new QLabel(box);
  dezimal_ = new QLabel(box);
  styleDisplay(dezimal_);
  dezimal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The second-line label takes the button colour instead of the grey that styleDisplay gives the
  // displays.
  QPalette p = dezimal_->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Button));
  dezimal_->setPalette(p);
  viewBox_ = new QGroupBox(box);
  // The button id is cast to BruchView, so these captions must follow that enum's order: fraction,
  // mixed, decimal, percent.
  const QString captions[4] = {QStringLiteral("b/c"), QStringLiteral("a b/c"), QStringLiteral("dez"), QStringLiteral("%")};
  for (int i = 0; i < 4; ++i) {
    auto* r = views_[static_cast<std::size_t>(i)] = new QRadioButton(captions[i], viewBox_);
    // Reached by Shift+Tab from the key pad (Tab there switches the column),
    // changed by the arrow keys; a click leaves the keys with the key pad.
    r->setFocusPolicy(Qt::TabFocus);
    viewGroup_.addButton(r, i);
  }
  // The plain fraction view is checked at the start.
  views_[0]->setChecked(true);
  connect(&viewGroup_, &QButtonGroup::idClicked, this, Guarded(this, [this] {
            calc_.setView(static_cast<BruchView>(viewGroup_.checkedId()));
            refresh();
          }));
  // Digit and parenthesis keys send their own character as the key code.
  for (char16_t c : std::u16string_view(u"0123456789()")) addKey(QString(QChar(c)), c);
  addKey(QStringLiteral("TAB"), KeyTab);
  addKey(QStringLiteral("y^x"), '^');
  // The codes 'K' (reciprocal) and 'Q' (square) are handled by BruchCalc::otherKey.
  addKey(QStringLiteral("1/x"), 'K');
  addKey(QStringLiteral("x^2"), 'Q');
  addOperatorKeys();
  refresh();
}

void TFBruch::handleKey(int code) {
  // Read at every key, so a change of the regional setting takes effect at the next key.
  calc_.decimalSign = kernelState().RegionalDecimalSeparator;
  TwoFieldCalcWindow::handleKey(code);
}

void TFBruch::refreshMore() { dezimal_->setText(QString::fromStdU16String(calc_.secondLine()) + QStringLiteral(" ")); }

void TFBruch::layoutCalc() {
  const int k = ScalePixels(32), gap = ScalePixels(14), left = ScalePixels(16);
  const int rowH = ScalePixels(24), w = ScalePixels(122);
  // The captions reuse items 2 and 3 of the fraction-to-decimal page: numerator and denominator.
  capZaehler_->setText(GetText(IBr2Dez, 2));
  capNenner_->setText(GetText(IBr2Dez, 3));
  QLabel* const zaehler = numeratorLabel();
  QLabel* const nenner = denominatorLabel();
  for (QLabel* l : {capZaehler_, capNenner_, zaehler, nenner, dezimal_}) l->setFont(fonts().TextFont.font);
  capZaehler_->setGeometry(left, ScalePixels(4), w, ScalePixels(18));
  capNenner_->setGeometry(left + w + ScalePixels(8), ScalePixels(4), w, ScalePixels(18));
  zaehler->setGeometry(left, ScalePixels(22), w, rowH);
  nenner->setGeometry(left + w + ScalePixels(8), ScalePixels(22), w, rowH);
  dezimal_->setGeometry(left, ScalePixels(52), 2 * w + ScalePixels(8), rowH);
  // The view box starts right of the two displays and reaches to 4 scaled pixels from the input
  // box's right edge.
  const int rx = left + 2 * w + ScalePixels(16);
  viewBox_->setGeometry(rx, ScalePixels(2), inputBox()->width() - rx - ScalePixels(4), ScalePixels(80));
  for (int i = 0; i < 4; ++i)
    views_[static_cast<std::size_t>(i)]->setGeometry(ScalePixels(4), ScalePixels(4 + 18 * i), viewBox_->width() - ScalePixels(6),
                                                     ScalePixels(18));
  const int top = ScalePixels(90);
  // Groups are separated by gap; a code of 0 leaves an empty key-sized slot, and a second number
  // such as {'0', 2} makes a key two keys wide.
  placeKeyRow(left, top, k, gap, {{{0}, {0}}, {{'7'}, {'8'}, {'9'}}, {{KeyCE}, {KeyAC}}});
  placeKeyRow(left, top + k, k, gap, {{{KeyTab}, {'^'}}, {{'4'}, {'5'}, {'6'}}, {{'*'}, {'/'}}});
  placeKeyRow(left, top + 2 * k, k, gap, {{{'K'}, {'Q'}}, {{'1'}, {'2'}, {'3'}}, {{'+'}, {'-'}}});
  placeKeyRow(left, top + 3 * k, k, gap, {{{'('}, {')'}}, {{'0', 2}, {'#'}}, {{'=', 2}}});
}

}  // namespace zw
