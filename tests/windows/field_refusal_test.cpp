// Every number field of every registered window refuses a text that is no
// number, in the same way and before any rule that counts the fields given:
// "2x" (a term in x, which would read as 0), "abc", a control character,
// and a number that the results would print as 0 (1e-999) give message 22,
// the input page and the cursor in that field. Fields that hold a term
// (registered with `term`) are their topic's: terms are evaluated, not
// refused as numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <string>

#include "shell/commands/Commands.h"
#include "shell/texts/Texts.h"
#include "tests/windows/WindowVisit.h"
#include "topics/algebra/BigNumbersWindow.h"
#include "topics/frame/FieldRegistry.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

// The text with its control characters as \xNN, for the fault list.
std::string printable(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (static_cast<unsigned char>(*c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(*c));
      out += hex;
    } else {
      out += *c;
    }
  }
  return out + "\"";
}

class FieldRefusalTest : public WindowTestBase {
protected:
  // What reads a field: OK on the input page, or for the big-number ranges
  // the table button that uses them (OK computes with a and b only).
  static std::function<void()> readerOf(TopicWindow& w, const QString& key) {
    if (auto* big = qobject_cast<TFBigInt*>(&w); big && key != QStringLiteral("a") && key != QStringLiteral("b"))
      return [big] { big->button(TFBigInt::BtnBino)->click(); };
    return [&w] { w.okButton(0)->click(); };
  }

  // Runs a reading to its end: a long run started by it finishes or stops.
  static void finish(TopicWindow& w) {
    for (int i = 0; i < 400 && w.longRun().running(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (w.longRun().running()) w.longRun().stop();
    settle();
  }
};

TEST_F(FieldRefusalTest, EveryNumberFieldRefusesTextsThatAreNoNumbers) {
  const QString demo = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");
  const char* const texts[] = {"2x", "abc", "\x01", "7\x1b", "1e-999"};
  const QString refused = GetMessageText(22);
  QStringList faults;
  int checked = 0;
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;  // the calculators have no fields
    const int input = 0;
    for (std::size_t i = 0; i < w->fields().fields().size(); ++i) {
      const InputField& f = w->fields().fields()[i];
      if (f.term || !f.edit) continue;
      for (const char* text : texts) {
        deliverCommand(w, WM_LOADWORKSHEET, demo);
        settle();
        // A field of a choice that is not made (a hidden mode) is not read.
        if (!f.edit->isVisibleTo(w->page(input))) break;
        boxes_.clear();
        QPointer<QLineEdit> edit = f.edit;
        edit->setText(QString::fromUtf8(text));
        readerOf(*w, f.key)();
        finish(*w);
        const std::string what = className + " " + f.key.toStdString() + " " + printable(text);
        ++checked;
        if (boxes_ != QStringList{refused} || w->currentPage() != input || w->focusWidget() != edit)
          faults << QString::fromStdString(what) + QStringLiteral(": boxes [%1], page %2, focus %3")
                                                       .arg(boxes_.join(u'|'))
                                                       .arg(w->currentPage())
                                                       .arg(w->focusWidget() ? w->focusWidget()->objectName()
                                                                             : QStringLiteral("none"));
      }
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
