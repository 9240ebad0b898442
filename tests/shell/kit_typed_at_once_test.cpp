// What a key event or an input method's commit brings at once: more than
// one character goes in as a paste (shell/kit/TypedAtOnce.h), one character
// (a letter, a surrogate pair) is typing, and a shortcut is neither.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>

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

}  // namespace
}  // namespace zw
