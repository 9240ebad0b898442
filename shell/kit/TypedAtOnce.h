#pragma once
// Text that comes in one event as if typed: an input method's commit, or a
// paste sent as a key event, may bring megabytes at once. A text box whose
// paste keeps to its limits (and says what it cut) takes such a text as it
// takes a paste, so that its limits apply before the text goes in: put in
// whole and cut afterwards, 7 MB held a list for seconds, and the cut went
// unsaid. One character is typing and goes its usual way (at a limit it
// adds nothing, as a full field takes no more).
#include <QString>
#include <functional>
#include <memory>

class QCoreApplication;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;

namespace zw {

// What the event would put in when that is more than one character (a
// surrogate pair is one): a key event's text that a text box types (not a
// Ctrl shortcut, not a control key), an input method's commit. Empty
// otherwise.
QString TextAtOnce(const QKeyEvent& event);
QString TextAtOnce(const QInputMethodEvent& event);

// The box's paste (its insertFromMimeData), which applies its limits.
using PasteInto = std::function<void(const QMimeData& text)>;

// A key event that brings more than one character goes in through `paste`,
// in place of the selection; true when it was taken so.
bool TypeAsPaste(QKeyEvent& event, const PasteInto& paste);
// An input method's commit of more than one character: the text it
// replaces selected in `box`, the commit through `paste`. Returns the
// event without its commit (the text still being composed) for the box's
// own handling; null when the commit was no more than typing.
std::unique_ptr<QInputMethodEvent> TypeAsPaste(QPlainTextEdit& box, const QInputMethodEvent& event,
                                               const PasteInto& paste);

// Every line edit of the application takes a key event's text only as far
// as its length allows: the event goes on with the text cut to the room
// (never inside a surrogate pair), so the edit's own filters (a grid's cell
// keys) see what goes in. Qt's insert would cut it too, but copies the
// room's worth of the longer text for each character it inserts, which for
// 7 MB held the window for seconds in a build with a checking allocator.
// One filter on the application, so no line edit a window makes is missed;
// installing it again changes nothing.
void CutTypedTextToRoomInEveryLineEdit(QCoreApplication& app);

}  // namespace zw
