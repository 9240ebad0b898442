/*
 * A topic window with three inputs, a, b and the exponent n, that shows the expansion of (a·x +
 * b·y)^n in its memo. The constructor creates one caption and one edit per input, registers the
 * edits as fields ('e' for a and b, 'B' for n), and calls initTopic only after that. compute
 * passes the field values to BinoMemoLines, together with measurers for the text font and the memo
 * font, and then scrolls the memo back to its top.
 */
#include "topics/algebra/BinoWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "kernel/CalcFailure.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/algebra/AlgebraKit.h"
#include "topics/algebra/Bino.h"

namespace zw {

namespace {

// -----

TopicConfig binoConfig() {
  TopicConfig c;
  c.memoFont = SharedFontId::TextFont2;
  // The task text is given two lines.
  c.taskLines = 2;
  return c;
}

}  // namespace

TFBino::TFBino(QWidget* owner) : TopicWindow(owner, ClassName, binoConfig()) {
  QWidget* box = inputArea();
  const char16_t* const keys[3] = {u"a", u"b", u"n"};
  for (int i = 0; i < 3; ++i) {
    captions_[static_cast<std::size_t>(i)] = new QLabel(box);
    QLineEdit* e = edits_[static_cast<std::size_t>(i)] = new QLineEdit(box);
    e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    // a and b any value, n a whole number up to 500; a negative exponent has
    // no expansion of this form.
    InputField& f = fields().addField(QString::fromUtf16(keys[i]), e, i < 2 ? u'e' : u'B');
    // The rule for n returns InvalidInput for any negative value and 0 when the value is accepted.
    if (i == 2) f.rule = [](const QString&, Extended n) { return n < 0 ? msg::InvalidInput : 0; };
  }
  memo()->setObjectName(QStringLiteral("Memo1"));
  // Runs after the fields and the memo's object name are set, so the topic setup finds them.
  initTopic();
}

QString TFBino::taskText() const {
  return GetText(IBino, 1) + QStringLiteral("  ( a") + MulDot() + QStringLiteral("x + b") + MulDot() +
         QStringLiteral("y )^n  ") + GetText(IBino, 2);
}

void TFBino::layoutInputs() {
  const QString texts[3] = {QStringLiteral(" a =  "), QStringLiteral(" b =  "), QStringLiteral(" n =  ")};
  const int tops[3] = {metrics().RowTop[1], metrics().RowTop[2], metrics().RowTop[3]};
  PlaceCaptionRows(captions_, edits_, texts, tops);
}


void TFBino::compute() {
  // The cast to int drops any fractional part of n.
  setMemoLines(BinoMemoLines(fields().value(0), fields().value(1), static_cast<int>(fields().value(2)),
                             FontTextMeasurer(fonts().TextFont.font), FontTextMeasurer(memoFont())));
  // Moves the cursor to the start, so the head and the first terms are in view rather than the
  // last ones.
  memo()->moveCursor(QTextCursor::Start);
}

}  // namespace zw
