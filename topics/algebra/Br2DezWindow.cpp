/*
 * A topic window that turns a fraction into a decimal expansion with its period marked. The memo
 * is a running record, and each new result is appended to it. A fraction reaches showResults along
 * one of two paths: from the numerator and denominator fields through compute, or from a "z/n"
 * line typed as the memo's last line and confirmed with Enter, which the event filter catches.
 * showResults skips a fraction whose key text equals the one shown last.
 */
#include "topics/algebra/Br2DezWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <exception>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/texts/Texts.h"
#include "topics/algebra/AlgebraKit.h"
#include "topics/algebra/Br2Dez.h"

namespace zw {

namespace {

// -----

TopicConfig br2DezConfig() {
  TopicConfig c;
  // The memo keeps earlier results, and new lines are appended below them.
  c.memo = MemoPolicy::RunningRecord;
  // A fixed-width font keeps the underscore line above the digits, because Br2DezLines builds it
  // by counting characters.
  c.memoFont = SharedFontId::FixedFont;
  return c;
}

}  // namespace

TFBr2Dez::TFBr2Dez(QWidget* owner) : TopicWindow(owner, ClassName, br2DezConfig()) {
  QWidget* box = inputArea();
  const char16_t* const keys[2] = {u"zaehler", u"nenner"};
  const char16_t kinds[2] = {u'N', u'n'};  // numerator whole >= 0, denominator whole > 0
  for (int i = 0; i < 2; ++i) {
    captions_[static_cast<std::size_t>(i)] = new QLabel(box);
    QLineEdit* e = edits_[static_cast<std::size_t>(i)] = new QLineEdit(box);
    e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    fields().addField(QString::fromUtf16(keys[i]), e, kinds[i]);
  }
  memo()->setObjectName(QStringLiteral("Memo1"));
  // Lets eventFilter see the memo's key presses before the memo inserts a line break.
  memo()->installEventFilter(this);
  initTopic();
}

void TFBr2Dez::layoutInputs() {
  const QString texts[2] = {GetTextEq(IBr2Dez, 2), GetTextEq(IBr2Dez, 3)};
  const int tops[2] = {metrics().RowTop[1] - ScalePixels(6), metrics().RowTop[2]};
  PlaceCaptionRows(captions_, edits_, texts, tops);
}

void TFBr2Dez::compute() {
  // Both values are cast to unsigned 64-bit numbers; the field kinds 'N' and 'n' read whole
  // numbers.
  showResults(static_cast<std::uint64_t>(fields().value(0)), static_cast<std::uint64_t>(fields().value(1)));
}

void TFBr2Dez::showResults(std::uint64_t z, std::uint64_t n) {
  const QString key = Br2DezKey(z, n);
  // The same fraction twice in a row appends nothing; for example, entering 1/3 again leaves a
  // single record.
  if (key == lastShown_) return;
  lastShown_ = key;
  appendMemoLines(Br2DezLines(z, n));
}

void TFBr2Dez::memoEnter() {
  QStringList lines = memoLines();
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return;
  const auto fraction = ReadFractionLine(lines.last());
  if (!fraction) return;  // a line that does not read stays as typed
  // The typed line is removed before its result is appended, so the record keeps only the
  // expansion.
  lines.removeLast();
  setMemoLines(lines);
  showResults(fraction->first, fraction->second);
  // Puts the cursor after the new lines, ready for the next fraction.
  memo()->moveCursor(QTextCursor::End);
}

bool TFBr2Dez::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memo() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter key convert the line.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      try {
        memoEnter();
      } catch (const std::exception&) {
        // An expansion never throws on checked input; nothing typed is lost either way.
      }
      return true;  // no line break
    }
  }
  return TopicWindow::eventFilter(watched, event);
}

}  // namespace zw
