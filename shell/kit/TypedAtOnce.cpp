#include "shell/kit/TypedAtOnce.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "shell/kit/FieldBudget.h"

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
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // The room: the edit's length, or less where the fields of its window
    // share a budget (shell/kit/FieldBudget.h).
    const FieldTextBudget* budget = FieldTextBudget::of(edit);
    const qsizetype room = (budget ? budget->maxLength(edit) : edit->maxLength()) -
                           (edit->text().size() - edit->selectedText().size());
    const auto fitting = [room](const QString& text) {
      qsizetype n = std::max<qsizetype>(0, room);
      if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate()) --n;
      return n;
    };
    // A paste by its key keeps what fits, as Qt's paste keeps what the
    // edit's length takes; the budget's validator would refuse it whole.
    if (budget && key.matches(QKeySequence::Paste)) {
      const QString pasted = QGuiApplication::clipboard()->text();
      if (pasted.size() <= room) return false;  // Qt's own way
      if (const qsizetype n = fitting(pasted); n > 0) edit->insert(pasted.left(n));
      return true;
    }
    const QString text = TextAtOnce(key);
    if (text.size() <= room) return false;  // Qt's own way
    const qsizetype n = fitting(text);
    // A full edit takes nothing, as it takes no more letters.
    if (n == 0) return true;
    // The same key with the text that fits; it passes here again, now
    // within the room.
    QKeyEvent cut(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                  key.nativeModifiers(), text.left(n), key.isAutoRepeat(), quint16(key.count()), key.device());
    QCoreApplication::sendEvent(edit, &cut);
    event->setAccepted(cut.isAccepted());
    return true;
  }
};
}  // namespace

void CutTypedTextToRoomInEveryLineEdit(QCoreApplication& app) {
  static const QString name = QStringLiteral("cut typed text to room");
  if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new CutToRoom(&app);
  filter->setObjectName(name);
  app.installEventFilter(filter);
}

}  // namespace zw
