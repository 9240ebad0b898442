#include "shell/kit/TypedAtOnce.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace zw {

namespace {
// More than one character: more than a letter or a surrogate pair.
bool MoreThanOne(const QString& text) {
  return text.size() > 2 || (text.size() == 2 && !text[0].isHighSurrogate());
}
}  // namespace

QString TextAtOnce(const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return {};
  const QString text = event.text();
  if (!MoreThanOne(text)) return {};
  // What a text box types, as Qt's text controls judge it: Ctrl and
  // Ctrl+Shift are shortcuts (AltGr, Ctrl+Alt, types); the text starts with
  // a printable character, a format character, a private-use one, a
  // surrogate pair or a tab (control keys bring their own text).
  const QChar c = text[0];
  if (c.category() == QChar::Other_Format) return text;
  const Qt::KeyboardModifiers shortcut = event.modifiers() & ~Qt::KeypadModifier;
  if (shortcut == Qt::ControlModifier || shortcut == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
  const bool typed = c.isPrint() || c.category() == QChar::Other_PrivateUse ||
                     (c.isHighSurrogate() && text[1].isLowSurrogate()) || c == u'\t';
  return typed ? text : QString();
}

QString TextAtOnce(const QInputMethodEvent& event) {
  return MoreThanOne(event.commitString()) ? event.commitString() : QString();
}

bool TypeAsPaste(QKeyEvent& event, const PasteInto& paste) {
  const QString text = TextAtOnce(event);
  if (text.isEmpty()) return false;
  QMimeData data;
  data.setText(text);
  paste(data);
  event.accept();
  return true;
}

std::unique_ptr<QInputMethodEvent> TypeAsPaste(QPlainTextEdit& box, const QInputMethodEvent& event,
                                               const PasteInto& paste) {
  const QString text = TextAtOnce(event);
  if (text.isEmpty() || box.isReadOnly()) return nullptr;
  // The text the commit replaces, counted from the caret.
  if (event.replacementLength() > 0 || event.replacementStart() != 0) {
    QTextCursor c = box.textCursor();
    const int end = box.document()->characterCount() - 1;
    const int from = std::clamp(c.position() + event.replacementStart(), 0, end);
    c.setPosition(from);
    c.setPosition(std::clamp(from + event.replacementLength(), 0, end), QTextCursor::KeepAnchor);
    box.setTextCursor(c);
  }
  QMimeData data;
  data.setText(text);
  paste(data);
  return std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
}

namespace {
class CutToRoom : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress || edit->isReadOnly()) return false;
    const QString text = TextAtOnce(static_cast<const QKeyEvent&>(*event));
    const qsizetype room = edit->maxLength() - (edit->text().size() - edit->selectedText().size());
    if (text.size() <= room) return false;  // Qt's own way
    qsizetype n = std::max<qsizetype>(0, room);
    if (n > 0 && text[n - 1].isHighSurrogate()) --n;
    edit->insert(text.left(n));
    return true;
  }
};
}  // namespace

void CutTypedTextToRoom(QLineEdit& edit) { edit.installEventFilter(new CutToRoom(&edit)); }

}  // namespace zw
