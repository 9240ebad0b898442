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
#include <QTest>
#include <cstdio>
#include <functional>
#include <string>

#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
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

// The box of an OK names the first refused input in reading order, also
// where the computation reads an input by a rule of its own (an exact
// fraction, a term, a list of numbers): typed with real keys, OK pressed by
// Space on its button, the box names the first refused input and its
// editor takes the keys; once that input is put right, the next OK names
// the later one.
TEST_F(FieldRefusalTest, TheBoxNamesTheFirstRefusedInputInReadingOrder) {
  struct Input {
    const char* key;  // a field's or a grid cell's worksheet key
    const char* text;
  };
  struct Case {
    const char* className;
    Input first, later;
    int message;      // of the first
    const char* fix;  // the first put right
  } cases[] = {
      {"TFGlei4", {"c", "2*3"}, {"e", "abc"}, 22, "6"},
      {"TFPolFkt", {"a2", "2*3"}, {"xvon", "abc"}, 22, "6"},
      {"TFRatFkt", {"a1", "2*3"}, {"b4", "abc"}, 22, "6"},
      {"TFKudis", {"fkt", "sin("}, {"xvon", "abc"}, 43, "sin(x)"},
      {"TFSchar", {"k_aus", "1; a"}, {"k_min", "abc"}, 22, "1; 2"},
  };
  const QString demo = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    auto owner = openWindow(c.className);
    TopicWindow* w = asTopicWindow(owner.get());
    ASSERT_NE(w, nullptr);
    activate(*w);
    deliverCommand(w, WM_LOADWORKSHEET, demo);
    settle();
    // The input of a key: its field, or the grid cell whose editor opens.
    const auto focusInput = [w](const char* key) -> QWidget* {
      const QString k = QString::fromLatin1(key);
      if (const InputField* f = w->fields().field(k)) {
        f->edit->setFocus();
        return f->edit;
      }
      for (const GridBinding& g : w->fields().grids())
        for (int row = 1; row < g.grid->RowCount(); ++row)
          for (int col = 1; col < g.grid->ColCount(); ++col)
            if (g.cellKey(col, row).compare(k, Qt::CaseInsensitive) == 0) {
              FocusCell(g.grid, col, row);
              return g.grid;
            }
      return nullptr;
    };
    const auto type = [&](const Input& in) {
      QWidget* input = focusInput(in.key);
      ASSERT_NE(input, nullptr) << in.key;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(in.text));
    };
    const auto pressOk = [w] {
      QPushButton* ok = w->okButton(w->currentPage());
      ok->setFocus();
      QTest::keyClick(ok, Qt::Key_Space);
      settle();
    };
    // Where the keys go: the input's field, or the cell editor on its cell.
    const auto keysGoTo = [w](const char* key) {
      QWidget* focus = QApplication::focusWidget();
      const QString k = QString::fromLatin1(key);
      if (const InputField* f = w->fields().field(k)) return focus == f->edit;
      for (const GridBinding& g : w->fields().grids())
        if (focus && g.grid->isAncestorOf(focus))
          return g.cellKey(g.grid->Col(), g.grid->Row()).compare(k, Qt::CaseInsensitive) == 0;
      return false;
    };
    type(c.first);
    type(c.later);
    boxes_.clear();
    pressOk();
    EXPECT_EQ(boxes_, QStringList{GetMessageText(c.message)});
    EXPECT_TRUE(keysGoTo(c.first.key)) << "the keys go to " << QApplication::focusWidget()->objectName().toStdString();
    // Put right, the later one is named.
    type({c.first.key, c.fix});
    boxes_.clear();
    pressOk();
    EXPECT_EQ(boxes_, QStringList{GetMessageText(22)});
    EXPECT_TRUE(keysGoTo(c.later.key)) << "the keys go to " << QApplication::focusWidget()->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zw
