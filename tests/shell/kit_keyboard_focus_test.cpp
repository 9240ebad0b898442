// The keyboard rules every window shares: Enter presses the focused push
// button of a window as Space does, and Tab and Shift+Tab enter a group of
// radio buttons at its chosen button, from where the arrow keys move the
// choice. Real keys on the focused widget, in a window as the topics have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>

#include "shell/TopicWindowBase.h"
#include "tests/shell/kit_test_support.h"

namespace zw {
namespace {

class KeyboardFocusTest : public test::KitTest {
protected:
  // A window: a text box, three radio buttons (in a button group or as
  // auto-exclusive siblings), a push button, a text box.
  void build(bool inButtonGroup) {
    window_ = std::make_unique<TopicWindowBase>(nullptr, "TFggT");
    first_ = new QLineEdit(window_.get());
    auto* box = new QGroupBox(window_.get());
    box->setGeometry(0, 30, 200, 100);
    for (int i = 0; i < 3; ++i) {
      radios_[i] = new QRadioButton(QStringLiteral("r%1").arg(i), box);
      radios_[i]->setGeometry(10, 10 + 25 * i, 150, 20);
      if (inButtonGroup) group_.addButton(radios_[i], i);
    }
    button_ = new QPushButton(QStringLiteral("press"), window_.get());
    button_->setGeometry(0, 140, 80, 24);
    last_ = new QLineEdit(window_.get());
    last_->setGeometry(0, 170, 80, 24);
    QObject::connect(button_, &QPushButton::clicked, [this] { ++presses_; });
    window_->resize(240, 200);
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); }, 1000))
      QApplication::setActiveWindow(window_.get());
    first_->setFocus(Qt::OtherFocusReason);
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focus(), key, modifiers);
  }

  QButtonGroup group_;
  std::unique_ptr<TopicWindowBase> window_;
  QLineEdit* first_ = nullptr;
  QLineEdit* last_ = nullptr;
  std::array<QRadioButton*, 3> radios_{};
  QPushButton* button_ = nullptr;
  int presses_ = 0;
};

TEST_F(KeyboardFocusTest, EnterPressesTheFocusedButton) {
  build(false);
  press(Qt::Key_Return);  // in a text box: nothing is pressed
  EXPECT_EQ(presses_, 0);
  button_->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(focus(), button_);
  press(Qt::Key_Return);
  press(Qt::Key_Enter, Qt::KeypadModifier);
  press(Qt::Key_Space);
  EXPECT_EQ(presses_, 3);
  press(Qt::Key_Return, Qt::ControlModifier);  // a command, not a press
  EXPECT_EQ(presses_, 3);
  button_->setEnabled(false);
  last_->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Return);
  EXPECT_EQ(presses_, 3);
}

TEST_F(KeyboardFocusTest, TabEntersARadioGroupAtItsChoice) {
  for (bool inButtonGroup : {false, true}) {
    SCOPED_TRACE(inButtonGroup ? "button group" : "auto-exclusive");
    build(inButtonGroup);
    radios_[1]->setChecked(true);
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), radios_[1]);
    // The arrow keys move the choice with the focus.
    press(Qt::Key_Down);
    EXPECT_TRUE(radios_[2]->isChecked());
    EXPECT_EQ(focus(), radios_[2]);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_TRUE(radios_[0]->isChecked());
    // Tab leaves the group for the button; Shift+Tab comes back to the choice.
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), button_);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focus(), radios_[0]);
    // A choice made elsewhere (a click, a loaded worksheet) is where Tab
    // lands next, from either side.
    press(Qt::Key_Tab);
    radios_[2]->setChecked(true);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focus(), radios_[2]);
    first_->setFocus(Qt::OtherFocusReason);
    radios_[1]->setChecked(true);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), radios_[1]);
    for (QAbstractButton* b : group_.buttons()) group_.removeButton(b);
  }
}

}  // namespace
}  // namespace zw
