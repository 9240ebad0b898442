// The three key-pad calculators as windows: clicks, typed keys, Tab on its
// release, Help, and the commands they do not handle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include "platform/desktop/Desktop.h"
#include "shell/help/Help.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/algebra/BruchWindow.h"
#include "topics/algebra/ComplexWindow.h"
#include "topics/algebra/SystemeWindow.h"

namespace zw {
namespace {

class CalcWindowTest : public TopicTestBase {
protected:
  static void click(CalcWindow& w, std::initializer_list<int> codes) {
    for (int c : codes) {
      QPushButton* b = w.keyButton(c);
      ASSERT_NE(b, nullptr) << c;
      b->click();
    }
  }
  static QString shown(QLabel* l) { return l->text().trimmed(); }
  static QWidget* focus() { return QApplication::focusWidget(); }
  // A two-field calculator, active with the keys on its key pad, and 3 and
  // 4 typed into its fields.
  template <class W>
  static std::unique_ptr<W> openWithThreeAndFour() {
    auto w = openTopic<W>();
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(focus(), w.get());
    QTest::keyClicks(focus(), QStringLiteral("3"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), QStringLiteral("4"));
    return w;
  }
};

TEST_F(CalcWindowTest, NumberSystemsByClicksAndKeys) {
  auto w = openTopic<TFsysteme>();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Rechnen in Zahlensystemen"));
  click(*w, {'F', 'F'});
  EXPECT_EQ(shown(w->display1()), QStringLiteral("FF"));
  EXPECT_EQ(shown(w->display2()), QStringLiteral("255"));
  click(*w, {'+', '1', '='});
  EXPECT_EQ(shown(w->display1()), QStringLiteral("100"));
  // The keyboard: letters in either case, Enter for "=", Backspace.
  QTest::keyClicks(w.get(), QStringLiteral("a*2"));
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("14"));
  QTest::keyClicks(w.get(), QStringLiteral("12"));
  QTest::keyClick(w.get(), Qt::Key_Backspace);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("1"));
  // Space presses nothing: the keys of the pad never take the focus, and
  // OK, ESC and Help take it from the keyboard only.
  QTest::keyClick(w.get(), Qt::Key_Space);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("1"));
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    const bool frame = b == w->okButton() || b == w->escButton() || b == w->helpButton();
    EXPECT_EQ(b->focusPolicy(), frame ? Qt::TabFocus : Qt::NoFocus) << b->text().toStdString();
  }
  // Base changes.
  w->base1Box()->setValue(2);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("1"));
  click(*w, {'2'});  // no digit of base 2
  EXPECT_EQ(shown(w->display1()), QStringLiteral("1"));
  click(*w, {'/', '0', '='});
  EXPECT_EQ(shown(w->display1()), QStringLiteral("Fehler"));
  click(*w, {KeyAC, '5'});
  EXPECT_EQ(shown(w->display1()), QStringLiteral("Fehler"));
  click(*w, {KeyCE});
  EXPECT_EQ(shown(w->display1()), QStringLiteral("0"));
  // By the keyboard alone: Delete is CE, the one way out of an error.
  QTest::keyClicks(w.get(), QStringLiteral("1/0="));
  EXPECT_EQ(shown(w->display1()), QStringLiteral("Fehler"));
  QTest::keyClick(w.get(), Qt::Key_Delete);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("0"));
}

// Every key of the pad has a key on the keyboard that does the same: its
// character, Tab for TAB, Delete for CE, Escape for AC. Pressed between the
// same keys before and after, button and keyboard leave the same displays,
// and other ones than no key at all.
TEST_F(CalcWindowTest, EveryKeyOfThePadHasAKeyboardKey) {
  const auto typeCode = [](int code) {
    switch (code) {
      case KeyTab: QTest::keyClick(focus(), Qt::Key_Tab); break;
      case KeyCE: QTest::keyClick(focus(), Qt::Key_Delete); break;
      case KeyAC: QTest::keyClick(focus(), Qt::Key_Escape); break;
      default: QTest::keyClicks(focus(), QString(QChar(code))); break;
    }
  };
  // The displays after "7", the key (by `how`: 0 none, 1 button, 2
  // keyboard), "2" and Enter, in a new window.
  const auto displaysAfter = [&typeCode](auto open, int code, int how) {
    std::unique_ptr<CalcWindow> w = open();
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(focus(), w.get());
    QTest::keyClicks(focus(), QStringLiteral("7"));
    if (how == 1) w->keyButton(code)->click();
    if (how == 2) typeCode(code);
    QTest::keyClicks(focus(), QStringLiteral("2"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QStringList texts;
    for (QLabel* l : w->keyPadBox()->findChildren<QLabel*>()) texts << l->text();
    return texts;
  };
  const auto checkAll = [&](auto open) {
    std::unique_ptr<CalcWindow> keys = open();
    SCOPED_TRACE(keys->metaObject()->className());
    for (QPushButton* key : keys->keys()) {
      const int code = CalcWindow::keyCodeOf(key);
      SCOPED_TRACE(key->text().toStdString());
      const QStringList byButton = displaysAfter(open, code, 1);
      EXPECT_EQ(displaysAfter(open, code, 2), byButton);
      EXPECT_NE(displaysAfter(open, code, 0), byButton);
    }
  };
  checkAll([] { return std::unique_ptr<CalcWindow>(openTopic<TFsysteme>()); });
  checkAll([] { return std::unique_ptr<CalcWindow>(openTopic<TFBruch>()); });
  checkAll([] { return std::unique_ptr<CalcWindow>(openTopic<TFComplex>()); });
}

// Pixels of the highlight colour on the key pad's frame.
int keyPadMarkPixels(CalcWindow& w) {
  QWidget* box = w.keyPadBox();
  const QImage image = box->grab().toImage();
  const QRgb mark = box->palette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2) &&
           (image.pixel(x, y) & 0xFFFFFF) == mark;
  return n;
}

// The number-system calculator by the keyboard alone: Tab goes from the key
// pad through the two bases to OK, ESC and Help and back; the key pad's
// frame shows while it has the keys; a focused base takes the digits typed,
// a focused button Enter and Space, and the key pad the rest of the keys.
TEST_F(CalcWindowTest, NumberSystemsByTheKeyboardAlone) {
  auto w = openTopic<TFsysteme>();
  w->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(focus(), w.get());
  EXPECT_GE(keyPadMarkPixels(*w), 2 * w->keyPadBox()->height());
  const auto in = [](QWidget* stop) { return focus() == stop || (stop && stop->isAncestorOf(focus())); };
  const std::vector<QWidget*> chain{w->base1Box(), w->base2Box(), w->okButton(), w->escButton(), w->helpButton(),
                                    w.get()};
  for (QWidget* stop : chain) {
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_TRUE(in(stop)) << stop->metaObject()->className() << " " << stop->objectName().toStdString();
    if (stop != w.get()) {
      EXPECT_EQ(keyPadMarkPixels(*w), 0);
    }
  }
  EXPECT_GE(keyPadMarkPixels(*w), 2 * w->keyPadBox()->height());
  // Back round to the first base: it takes the digits; the key pad's keys
  // still reach the calculator.
  QTest::keyClick(focus(), Qt::Key_Backtab);
  QTest::keyClick(focus(), Qt::Key_Backtab);
  QTest::keyClick(focus(), Qt::Key_Backtab);
  QTest::keyClick(focus(), Qt::Key_Backtab);
  ASSERT_TRUE(in(w->base2Box()));
  QTest::keyClick(focus(), Qt::Key_Backtab);
  ASSERT_TRUE(in(w->base1Box()));
  QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus(), QStringLiteral("8"));
  EXPECT_EQ(w->base1Box()->value(), 8);
  // On OK, digits go to the key pad and Enter presses the button.
  QTest::keyClick(focus(), Qt::Key_Tab);
  QTest::keyClick(focus(), Qt::Key_Tab);
  ASSERT_TRUE(in(w->okButton()));
  QTest::keyClicks(focus(), QStringLiteral("7+1"));
  QTest::keyClick(focus(), Qt::Key_Return);
  EXPECT_EQ(shown(w->display1()), QStringLiteral("10"));
  EXPECT_EQ(shown(w->display2()), QStringLiteral("8"));
}

// Where Tab is a key of the pad, Shift+Tab leaves the key pad for Help, and
// Tab from the buttons comes back to it.
TEST_F(CalcWindowTest, TwoFieldCalculatorsReachTheirButtonsByShiftTab) {
  std::vector<std::unique_ptr<CalcWindow>> windows;
  windows.push_back(openTopic<TFBruch>());
  windows.push_back(openTopic<TFComplex>());
  for (const auto& w : windows) {
    SCOPED_TRACE(w->metaObject()->className());
    w->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.get());
    QTest::keyClick(w.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.get());
    for (QWidget* stop : {static_cast<QWidget*>(w->helpButton()), static_cast<QWidget*>(w->escButton()),
                          static_cast<QWidget*>(w->okButton())}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      EXPECT_EQ(QApplication::focusWidget(), stop);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.get());
  }
}

// The fraction calculator's views by the keyboard alone: Shift+Tab from the
// key pad goes round by Help, ESC and OK to the chosen view, the arrow keys
// choose another, and Shift+Tab goes on to the key pad, which the digits
// reach from every stop.
TEST_F(CalcWindowTest, FractionViewsByTheKeyboardAlone) {
  auto w = openWithThreeAndFour<TFBruch>();
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Backtab);
  ASSERT_EQ(focus(), w->viewButton(0));
  QTest::keyClick(focus(), Qt::Key_Down);
  QTest::keyClick(focus(), Qt::Key_Down);
  EXPECT_EQ(focus(), w->viewButton(2));
  EXPECT_TRUE(w->viewButton(2)->isChecked());
  EXPECT_EQ(w->calc().view(), BruchView::Decimal);
  EXPECT_EQ(shown(w->secondLine()), QStringLiteral("0,75"));
  QTest::keyClick(focus(), Qt::Key_Up);
  EXPECT_EQ(w->calc().view(), BruchView::Mixed);
  // A view clicked with the mouse leaves the keys with the key pad; Tab
  // comes to the view clicked.
  QTest::keyClick(focus(), Qt::Key_Backtab);
  ASSERT_EQ(focus(), w.get());
  QTest::mouseClick(w->viewButton(3), Qt::LeftButton);
  EXPECT_EQ(focus(), w.get());
  EXPECT_EQ(w->calc().view(), BruchView::Percent);
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Backtab);
  EXPECT_EQ(focus(), w->viewButton(3));
  // Typed on a view, a digit goes to the key pad.
  QTest::keyClicks(focus(), QStringLiteral("5"));
  EXPECT_EQ(shown(w->denominatorLabel()), QStringLiteral("45"));
}

// The complex calculator's angle display by the keyboard alone: Shift+Tab
// reaches it after OK, Space switches degrees and radians, and the display
// is framed in the highlight colour while it has the focus.
TEST_F(CalcWindowTest, ComplexAngleModeByTheKeyboardAlone) {
  auto w = openWithThreeAndFour<TFComplex>();
  const QRgb mark = w->palette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
  const auto framed = [mark](QWidget* l) {
    const QImage image = l->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += (image.pixel(0, y) & 0xFFFFFF) == mark;
    return n;
  };
  EXPECT_EQ(framed(w->phiLabel()), 0);
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Backtab);
  ASSERT_EQ(focus(), w->phiLabel());
  EXPECT_EQ(framed(w->phiLabel()), w->phiLabel()->height());
  EXPECT_EQ(shown(w->phiLabel()), QStringLiteral("φ=0,927295218"));
  QTest::keyClick(focus(), Qt::Key_Space);
  EXPECT_EQ(shown(w->phiLabel()), QStringLiteral("φ=53,1301024°"));
  QTest::keyClick(focus(), Qt::Key_Space);
  EXPECT_EQ(shown(w->phiLabel()), QStringLiteral("φ=0,927295218"));
  QTest::keyClick(focus(), Qt::Key_Backtab);
  EXPECT_EQ(focus(), w.get());
  EXPECT_EQ(framed(w->phiLabel()), 0);
}

TEST_F(CalcWindowTest, FractionsWithTabOnRelease) {
  auto w = openTopic<TFBruch>();
  QTest::keyClicks(w.get(), QStringLiteral("1"));
  // The press alone does nothing; the release switches the column.
  QTest::keyPress(w.get(), Qt::Key_Tab);
  EXPECT_EQ(w->calc().column(), 0);
  QTest::keyRelease(w.get(), Qt::Key_Tab);
  EXPECT_EQ(w->calc().column(), 1);
  QTest::keyClicks(w.get(), QStringLiteral("2+1"));
  click(*w, {KeyTab, '3', '='});
  EXPECT_EQ(shown(w->numeratorLabel()), QStringLiteral("5"));
  EXPECT_EQ(shown(w->denominatorLabel()), QStringLiteral("6"));
  EXPECT_EQ(shown(w->secondLine()), QStringLiteral("5 / 6"));
  w->viewButton(2)->click();
  EXPECT_EQ(shown(w->secondLine()), QStringLiteral("0,833333333333333"));
  // A click on the denominator selects it.
  QTest::mouseClick(w->denominatorLabel(), Qt::LeftButton);
  EXPECT_EQ(w->calc().column(), 1);
  click(*w, {'0', '='});
  EXPECT_EQ(shown(w->denominatorLabel()), QStringLiteral("Fehler"));
}

TEST_F(CalcWindowTest, ComplexByKeysWithThePolarLine) {
  kernelState().AngleMode = 0;
  auto w = openTopic<TFComplex>();
  EXPECT_EQ(kernelState().AngleMode, 1);
  QTest::keyClicks(w.get(), QStringLiteral("3"));
  QTest::keyClick(w.get(), Qt::Key_Tab);
  QTest::keyClicks(w.get(), QStringLiteral("4"));
  EXPECT_EQ(shown(w->rhoLabel()), QStringLiteral("ρ=5"));
  EXPECT_EQ(shown(w->phiLabel()), QStringLiteral("φ=0,927295218"));
  QTest::mouseClick(w->phiLabel(), Qt::LeftButton);
  EXPECT_EQ(shown(w->phiLabel()), QStringLiteral("φ=53,1301024°"));
  // y is AC, x is CE; l is LN.
  QTest::keyClicks(w.get(), QStringLiteral("y0l"));
  EXPECT_EQ(shown(w->imagLabel()), QStringLiteral("Fehler"));
  QTest::keyClicks(w.get(), QStringLiteral("x"));
  EXPECT_EQ(shown(w->imagLabel()), QStringLiteral("0"));
  click(*w, {'2', 'W'});
  EXPECT_EQ(shown(w->realLabel()), QStringLiteral("1,41421356"));
}

// Typed keys: (1 + i)^100 is −2^50 exactly, with no noise in the
// imaginary part; e^(iπ) is −1 + 0·i.
TEST_F(CalcWindowTest, ComplexPowersExactAndNoiseAsZero) {
  auto w = openTopic<TFComplex>();
  QTest::keyClicks(w.get(), QStringLiteral("1"));
  QTest::keyClick(w.get(), Qt::Key_Tab);
  QTest::keyClicks(w.get(), QStringLiteral("1^100"));
  QTest::keyClick(w.get(), Qt::Key_Tab);  // the exponent's imaginary part: 0
  QTest::keyClicks(w.get(), QStringLiteral("0"));
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(shown(w->realLabel()), QStringLiteral("-1,12589991E15"));
  EXPECT_EQ(shown(w->imagLabel()), QStringLiteral("0"));
  QTest::keyClicks(w.get(), QStringLiteral("y"));
  QTest::keyClick(w.get(), Qt::Key_Tab);
  QTest::keyClicks(w.get(), QStringLiteral("pe"));
  EXPECT_EQ(shown(w->realLabel()), QStringLiteral("-1"));
  EXPECT_EQ(shown(w->imagLabel()), QStringLiteral("0"));
}

TEST_F(CalcWindowTest, HelpIsTheOnlyCommand) {
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  auto w = openTopic<TFBruch>();
  EXPECT_FALSE(deliverCommand(w.get(), WM_SAVEWORKSHEET, file("x.dat")));
  EXPECT_FALSE(deliverCommand(w.get(), WM_PRINTWORKSHEET));
  EXPECT_TRUE(deliverCommand(w.get(), WM_TOPICHELP));
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].target, webHelpAddress(HelpContextOf(IBruch), currentHelpLanguageLetter()));
}

// 17 hexadecimal digits are 68 binary ones: the second line shows them
// whole, in a smaller font, and both lines stand for the same number.
TEST_F(CalcWindowTest, TheSecondLineShowsEveryDigit) {
  auto w = openTopic<TFsysteme>();
  w->base2Box()->setValue(2);
  QTest::keyClicks(w.get(), QStringLiteral("FFFFFFFFFFFFFFFFF"));
  EXPECT_EQ(shown(w->display1()), QString(17, u'F'));
  EXPECT_EQ(shown(w->display2()), QString(68, u'1'));
  for (QLabel* l : {w->display1(), w->display2()})
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
  EXPECT_LT(QFontMetrics(w->display2()->font()).height(), QFontMetrics(w->display1()->font()).height());
  // A short line has the display's font again.
  click(*w, {KeyCE, '5'});
  EXPECT_EQ(shown(w->display2()), QStringLiteral("101"));
  EXPECT_EQ(w->display2()->font(), w->display1()->font());
}

// A language switch relays every open window out: the caption follows at once.
TEST_F(CalcWindowTest, CaptionFollowsALanguageSwitch) {
  std::vector<std::unique_ptr<CalcWindow>> windows;
  windows.push_back(openTopic<TFsysteme>());
  windows.push_back(openTopic<TFBruch>());
  windows.push_back(openTopic<TFComplex>());
  for (const auto& w : windows) {
    const QString german = w->windowTitle();
    shellState().LanguageKind = 1;
    w->relayout();
    EXPECT_EQ(w->windowTitle(), GetText(w->textPage(), 0));
    EXPECT_NE(w->windowTitle(), german);
    shellState().LanguageKind = 0;
    w->relayout();
    EXPECT_EQ(w->windowTitle(), german);
  }
}

TEST_F(CalcWindowTest, FixedSizeAtEveryZoom) {
  auto w = openTopic<TFsysteme>();
  EXPECT_EQ(w->size(), QSize(438, 256));
  applyZoom(125);
  w->relayout();
  EXPECT_EQ(w->size(), QSize(ScalePixels(438), ScalePixels(256)));
}

}  // namespace
}  // namespace zw
