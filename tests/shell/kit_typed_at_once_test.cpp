// What a key event or an input method's commit brings at once: more than
// one character goes in as a paste (shell/kit/TypedAtOnce.h), one character
// (a letter, a surrogate pair) is typing, and a shortcut is neither.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "shell/kit/TypedAtOnce.h"

namespace zw {
namespace {

TEST(TypedAtOnceTest, MoreThanOneCharacterIsTakenAsAPaste) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
  struct Case {
    const char* what;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool atOnce;
  } cases[] = {
      {"a letter", QStringLiteral("a"), Qt::NoModifier, false},
      {"a character beyond the first plane", emoji, Qt::NoModifier, false},
      {"two letters", QStringLiteral("ab"), Qt::NoModifier, true},
      {"two characters beyond the first plane", emoji + emoji, Qt::NoModifier, true},
      {"shifted letters", QStringLiteral("AB"), Qt::ShiftModifier, true},
      {"a tab first", QStringLiteral("\t1"), Qt::NoModifier, true},
      {"a shortcut", QStringLiteral("ab"), Qt::ControlModifier, false},
      {"AltGr", QStringLiteral("ab"), Qt::ControlModifier | Qt::AltModifier, true},
      {"a control character first", QStringLiteral("\x01" "ab"), Qt::NoModifier, false},
      {"nothing", QString(), Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, c.modifiers, c.text);
    EXPECT_EQ(TextAtOnce(key), c.atOnce ? c.text : QString());
    if (c.modifiers != Qt::NoModifier) continue;
    QInputMethodEvent commit;
    commit.setCommitString(c.text);
    const bool committedAtOnce = c.text.size() > 2 || (c.text.size() == 2 && c.text != emoji);
    EXPECT_EQ(TextAtOnce(commit), committedAtOnce ? c.text : QString());
  }
  // A release brings nothing.
  EXPECT_TRUE(TextAtOnce(QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ab"))).isEmpty());
}


// Every line edit takes a long key event's text cut to its room, in place
// of the selection, never halving a surrogate pair; what fits goes Qt's
// way. The edit's own filters see the text that goes in.
TEST(TypedAtOnceTest, EveryLineEditTakesALongTextCutToItsRoom) {
  CutTypedTextToRoomInEveryLineEdit(*qApp);
  CutTypedTextToRoomInEveryLineEdit(*qApp);  // once is enough; twice changes nothing
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  struct Case {
    const char* what;
    QString before;
    int selectFrom, selectLength;
    QString typed;
    QString after;
    QString seen;  // the text the edit's own filter saw; null: it saw no key
  } cases[] = {
      {"empty, a long text", {}, 0, 0, QString(100000, u'7'), QString(8, u'7'), QString(8, u'7')},
      {"room for three", QStringLiteral("12345"), 5, 0, QStringLiteral("abcdef"), QStringLiteral("12345abc"),
       QStringLiteral("abc")},
      {"the selection replaced", QStringLiteral("12345"), 1, 3, QStringLiteral("abcdef"),
       QStringLiteral("1abcdef5"), QStringLiteral("abcdef")},
      {"a pair at the cut", QStringLiteral("123456"), 6, 0, emoji + emoji, QStringLiteral("123456") + emoji, emoji},
      {"a pair at the cut, no room", QStringLiteral("1234567"), 7, 0, emoji + emoji, QStringLiteral("1234567"), {}},
      {"full", QStringLiteral("12345678"), 8, 0, QStringLiteral("ab"), QStringLiteral("12345678"), {}},
      {"what fits", QStringLiteral("12"), 2, 0, QStringLiteral("ab"), QStringLiteral("12ab"), QStringLiteral("ab")},
  };
  struct Seen : QObject {
    QString text;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) text = static_cast<QKeyEvent*>(event)->text();
      return false;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;  // a line edit nobody registered, inside a window
    auto* edit = new QLineEdit(&window);
    edit->setMaxLength(8);
    edit->setText(c.before);
    edit->setSelection(c.selectFrom, c.selectLength);
    Seen seen;
    edit->installEventFilter(&seen);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
    QApplication::sendEvent(edit, &key);
    EXPECT_EQ(edit->text(), c.after);
    EXPECT_EQ(seen.text, c.seen);
    EXPECT_EQ(seen.text.isNull(), c.seen.isNull());
  }
}

}  // namespace
}  // namespace zw
