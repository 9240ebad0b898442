/*
 * Builds the complex calculator's window around calc_: the two entry fields with "+ i·" between
 * them, a polar line of ρ and φ, and the function, digit and operator keys. refresh fills the
 * displays from calc_, and refreshMore adds the polar texts. φ is also a switch: a press, or Space
 * once Tab has reached it, goes through eventFilter, which toggles the angle mode inside the guard
 * and refreshes. layoutCalc places the displays and four key rows inside the input box.
 */
#include "topics/algebra/ComplexWindow.h"

#include <QEvent>
#include <QPainter>

#include "shell/Fonts.h"
#include "shell/Guard.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/kit/KeyboardFocus.h"

namespace zw {

namespace {

// A display that is also a switch: framed in the highlight colour while it
// has the focus, as the key pad is.
class SwitchDisplay : public QLabel {
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    // The frame is drawn over the label's own painting, and only while it has the focus.
    if (!hasFocus()) return;
    QPainter p(this);
    DrawFocusFrame(p, rect(), palette());
  }
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    // The repaint makes the frame appear on focus-in and disappear on focus-out.
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }
};

}  // namespace

TFComplex::TFComplex(QWidget* owner) : TwoFieldCalcWindow(owner, ClassName) {
  QWidget* box = inputBox();
  plusI_ = new QLabel(QStringLiteral("+ i·"), box);
  rho_ = new QLabel(box);
  phi_ = new SwitchDisplay(box);
  // The angle display switches degrees and radians on a click, and on Space
  // once Shift+Tab has reached it; a click leaves the keys with the key pad.
  phi_->setFocusPolicy(Qt::TabFocus);
  // Both polar displays share the entry displays' style but are right-aligned in navy.
  for (QLabel* l : {rho_, phi_}) {
    styleDisplay(l);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));  // navy
    l->setPalette(p);
  }
  plusI_->setAlignment(Qt::AlignCenter);
  // The window watches φ's events, so a press reaches eventFilter before the label.
  phi_->installEventFilter(this);
  struct Fn {
    const char* caption;
    int code;
  };
  const Fn functions[] = {{"TAB", KeyTab}, {"LN", 'L'},  {"EXP", 'E'}, {"y^x", '^'}, {"SIN", 'S'}, {"COS", 'C'},
                          {"TAN", 'T'},    {"ATN", 'A'}, {"PI", 'P'},  {"SQR", 'W'}, {"x^2", 'Q'}, {"1/x", 'I'},
                          {"KON", 'K'}};
  // Function keys are bold and added first, so keys() starts with TAB and ends with the operator
  // keys.
  for (const Fn& f : functions) addKey(QString::fromLatin1(f.caption), f.code, true);
  // The digits, "(", ")" and "," each carry their own character as key code.
  for (char16_t c : std::u16string_view(u"0123456789(),")) addKey(QString(QChar(c)), c);
  addOperatorKeys();
  // Fills the displays from the calculator's initial state before the window is shown.
  refresh();
}

// A press on φ, or Space while it has the focus, switches the angle mode.
bool TFComplex::eventFilter(QObject* watched, QEvent* event) {
  if (watched == phi_ && SwitchesControl(event)) {
    RunGuarded(this, [&] {
      calc_.toggleAngleMode();
      refresh();
    });
    // Returning true consumes the event, so the label never handles the press itself.
    return true;
  }
  return TwoFieldCalcWindow::eventFilter(watched, event);
}

void TFComplex::refreshMore() {
  // The trailing space keeps the right-aligned text one space clear of the display's edge.
  rho_->setText(QString::fromStdU16String(calc_.rhoText()) + QStringLiteral(" "));
  phi_->setText(QString::fromStdU16String(calc_.phiText()) + QStringLiteral(" "));
}

void TFComplex::layoutCalc() {
  const int k = ScalePixels(32), gap = ScalePixels(14), left = ScalePixels(16);
  const int rowH = ScalePixels(24);
  const int full = inputBox()->width() - 2 * left;
  const int iw = ScalePixels(36);
  // The entry fields split what "+ i·" leaves: a 400-pixel width gives fields of (400 − 36)/2 =
  // 182 pixels.
  const int w = (full - iw) / 2;
  QLabel* const re = realLabel();
  QLabel* const im = imagLabel();
  for (QLabel* l : {re, plusI_, im, rho_, phi_}) l->setFont(fonts().TextFont.font);
  re->setGeometry(left, ScalePixels(16), w, rowH);
  plusI_->setGeometry(left + w, ScalePixels(16), iw, rowH);
  im->setGeometry(left + w + iw, ScalePixels(16), w, rowH);
  rho_->setGeometry(left, ScalePixels(46), full / 2 - ScalePixels(2), rowH);
  phi_->setGeometry(left + full / 2 + ScalePixels(2), ScalePixels(46), full / 2 - ScalePixels(2), rowH);
  const int top = ScalePixels(86);
  // Each row has groups of 4, 3 and 2 keys. In the last row, the double-width 0 with "," fills
  // three places and the double-width "=" fills two, so the columns line up.
  placeKeyRow(left, top, k, gap, {{{KeyTab}, {'L'}, {'E'}, {'^'}}, {{'7'}, {'8'}, {'9'}}, {{KeyCE}, {KeyAC}}});
  placeKeyRow(left, top + k, k, gap, {{{'S'}, {'C'}, {'T'}, {'A'}}, {{'4'}, {'5'}, {'6'}}, {{'*'}, {'/'}}});
  placeKeyRow(left, top + 2 * k, k, gap, {{{'P'}, {'W'}, {'Q'}, {'I'}}, {{'1'}, {'2'}, {'3'}}, {{'+'}, {'-'}}});
  placeKeyRow(left, top + 3 * k, k, gap, {{{'K'}, {'#'}, {'('}, {')'}}, {{'0', 2}, {','}}, {{'=', 2}}});
}

}  // namespace zw
