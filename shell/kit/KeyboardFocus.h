#pragma once
// The keyboard rules every window shares, beyond Qt's own: Enter presses the
// push button that has the focus, as Space does; Tab and Shift+Tab enter a
// group of radio buttons at its chosen button, so that the arrow keys move
// the choice from there; and the frame that marks the focus where a control
// paints itself.
class QEvent;
class QKeyEvent;
class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace zw {

// Presses the enabled push button `focus` on Enter or Return (without Ctrl,
// Alt or Meta); true when it did. Outside a dialog Qt's buttons ignore
// Enter, and a user expects it to do what Space does.
bool PressButtonOnEnter(QWidget* focus, const QKeyEvent* event);

// Whether `event` switches a control that is a switch of the window's own
// making (a display or text box that a click toggles): a press of the mouse
// on it, or of Space (not a repeat) while it has the focus.
bool SwitchesControl(const QEvent* event);

// After Tab or Shift+Tab has put the focus on `focus`: when that is a radio
// button other than the chosen one of its exclusive group, the focus moves
// on to the chosen button (Qt enters a group at the button that last had
// the focus, or the first in the chain; an arrow key there would move the
// focus without changing the choice).
void EnterRadioGroupAtChoice(QWidget* focus, bool forward);

// The focus mark of a control that paints itself: a frame `width` pixels
// wide in the highlight colour along the inside of `rect` (a grid, the key
// pad of a calculator).
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, int width = 2);

}  // namespace zw
