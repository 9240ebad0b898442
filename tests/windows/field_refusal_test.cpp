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
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/CalcFailure.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/mainwindow/MainWindow.h"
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

// What reads a field: OK on the input page, or for the big-number ranges
// the table button that uses them (OK computes with a and b only).
QAbstractButton* ReaderOf(TopicWindow& w, const QString& key) {
  if (auto* big = qobject_cast<TFBigInt*>(&w); big && key != QStringLiteral("a") && key != QStringLiteral("b"))
    return big->button(TFBigInt::BtnBino);
  return w.okButton(0);
}

class FieldRefusalTest : public WindowTestBase {
protected:
  static std::function<void()> readerOf(TopicWindow& w, const QString& key) {
    return [button = ReaderOf(w, key)] { button->click(); };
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

// An input of a window as a user reaches it: a field, or a cell of a grid.
struct Input {
  QString key;  // the field's or the cell's worksheet key
  QPointer<QLineEdit> edit;
  QPointer<StringGrid> grid;
  GridCell cell;
};

// Texts a user may type that an input may refuse on its own: no number,
// nothing, a negative number, zero, a fraction, numbers beyond any range
// (written with an exponent, and in digits).
const char* const kRefusable[] = {"#", "", "-1", "0", "2,5", "1e99", "99999999999999999999999"};

// Every input of every window, with real key and mouse events through the
// main window and real boxes, in both reading directions: a text typed into
// one input, OK clicked, the box closed by Return or by a click on its
// button. Where the input refuses the text, the box puts the cursor on it
// with the text selected, so that "7" typed next replaces it; "#" is
// refused by every input that reads numbers or terms. With two inputs
// refused, each next to the other in reading order (and the first and the
// last), the box and the cursor go to the first, whatever the texts and in
// whichever order they were typed.
class RefusalKeysTest : public MainWindowTestBase,
                        public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
  static constexpr int kParts = 4;  // the windows in parts, for the shards

  // The inputs on the window's input page in reading order (the order they
  // are read in): every field shown there, and of every grid shown there
  // the first two cells a click reaches.
  static std::vector<Input> inputsOf(TopicWindow& w) {
    std::vector<Input> out;
    QWidget* page = w.page(0);
    const FieldRegistry& r = w.fields();
    for (const FieldRegistry::InputAt& at : r.inputOrder()) {
      if (!at.grid) {
        const InputField& f = r.fields()[at.index];
        if (f.edit && f.edit->isVisibleTo(page) && f.edit->isEnabled() && !f.edit->isReadOnly())
          out.push_back({f.key, f.edit, nullptr, {}});
        continue;
      }
      const GridBinding& g = r.grids()[at.index];
      if (!g.grid || !g.grid->isVisibleTo(page) || !g.grid->isEnabled()) continue;
      std::optional<GridCell> c = ChoosableCellFrom(*g.grid, {1, 1});
      for (int k = 0; k < 2 && c; ++k) {
        const QString key = g.cellKey ? g.cellKey(c->col, c->row) : QString();
        out.push_back({key.isEmpty() ? QStringLiteral("%1(%2,%3)").arg(g.grid->objectName()).arg(c->col).arg(c->row)
                                     : key,
                       nullptr, g.grid, *c});
        c = ChoosableCellFrom(*g.grid, {c->col + 1, c->row});
      }
    }
    return out;
  }

  // The example worksheet by the Demo button: every input as the example has it.
  void example() {
    QTest::mouseClick(menu_->toolButton("BtnHint"), Qt::LeftButton);
    backToMainWindow();
  }

  // A click into the input, its text selected whole and replaced by `text`
  // (deleted for none).
  static void typeInto(const Input& in, const QString& text) {
    if (in.edit)
      QTest::mouseClick(in.edit, Qt::LeftButton);
    else if (in.grid)
      ClickCell(*in.grid, in.cell);
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(focus, Qt::Key_Delete);
    else
      QTest::keyClicks(focus, text);
    settle();
  }

  // The input's reader clicked (OK on the input page) and the box closed as
  // closeBy_ says. The inputs are read on the click: a run the reading let
  // start (an accepted text, a prime factorisation of a long interval, say)
  // is stopped, as Escape stops it.
  void read(TopicWindow& w, const Input& in) {
    QTest::mouseClick(ReaderOf(w, in.key), Qt::LeftButton);
    settle();
    if (w.longRun().running()) w.longRun().stop();
    waitForRun(w);
    backToMainWindow();
  }

  // Whether the keys go to the input: its field, or the editor on its cell.
  static bool keysGoTo(const Input& in) {
    QWidget* focus = QApplication::focusWidget();
    if (in.edit) return focus == in.edit;
    return in.grid && FocusedGrid() == in.grid && focus != in.grid && in.grid->Col() == in.cell.col &&
           in.grid->Row() == in.cell.row;
  }

  // Where the keys go, for a fault list.
  static QString keysGo() {
    QWidget* focus = QApplication::focusWidget();
    if (StringGrid* g = FocusedGrid())
      return NameOf(g) + QStringLiteral(" at %1,%2%3").arg(g->Col()).arg(g->Row()).arg(focus == g ? " (no editor)" : "");
    return NameOf(focus);
  }

  // After the box, in the text box that has the cursor: its text whole and
  // selected, so that the key typed next replaces it (an empty string when
  // it does). `in`: the input whose cell is seen to take the key.
  static QString nextKeyReplaces(const Input* in) {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!edit) return QStringLiteral("the cursor is in no text box but in ") + keysGo();
    if (edit->selectedText() != edit->text())
      return QStringLiteral("\"%1\" shows with \"%2\" selected").arg(edit->text(), edit->selectedText());
    QTest::keyClicks(edit, QStringLiteral("7"));
    settle();
    if (edit->text() != QStringLiteral("7")) return QStringLiteral("\"7\" typed, the input reads \"%1\"").arg(edit->text());
    if (in && in->grid) {
      QTest::keyClick(edit, Qt::Key_Tab);
      settle();
      if (in->grid->Cells(in->cell.col, in->cell.row) != QStringLiteral("7"))
        return QStringLiteral("\"7\" typed, the cell holds \"%1\"").arg(in->grid->Cells(in->cell.col, in->cell.row));
    }
    return {};
  }

  // A box on the inputs together, not on one of them alone.
  static bool isVerdict(const QString& box) {
    for (int message : {msg::TooFewData, msg::TooManyData, msg::NoSolution, msg::NoUniqueSolution})
      if (box == GetMessageText(message)) return true;
    return false;
  }

  // The windows of this part, each input alone, then two at a time.
  void everyInputOfThisPart() {
    const auto [rightToLeft, part] = GetParam();
    shellState().RightToLeft = rightToLeft;
    int windows = 0, refusedAlone = 0, pairs = 0;
    const std::vector<const CatalogueItem*> items = topicItems();
    for (std::size_t k = std::size_t(part); k < items.size(); k += kParts) {
      const CatalogueItem& item = *items[k];
      TopicWindow* w = open(item);
      if (!w) continue;
      ++windows;
      const QString name = QString::fromLatin1(item.className.data(), qsizetype(item.className.size()));
      example();
      const std::vector<Input> inputs = inputsOf(*w);
      // One input refused: the cursor on it (a text that is no number
      // refuses none other), the text selected.
      std::vector<QStringList> refusedTexts(inputs.size());
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& in = inputs[i];
        int closing = 0;
        for (const char* typed : kRefusable) {
          const QString text = QString::fromLatin1(typed);
          // "#" with the box closed both ways, the others one way in turn.
          for (int twice = text == QStringLiteral("#") ? 2 : 1; twice > 0; --twice) {
            closeBy_ = closing++ % 2 ? CloseBox::ByClick : CloseBox::ByReturn;
            example();
            typeInto(in, text);
            boxes_.clear();
            read(*w, in);
            // Accepted, or not read by the example's choice.
            if (boxes_.isEmpty()) break;
            ++refusedAlone;
            const QString where = name + u' ' + in.key + QStringLiteral(" \"%1\" (box \"%2\")").arg(text, boxes_.front()) +
                                  (closeBy_ == CloseBox::ByReturn ? QStringLiteral(", the box closed by Return: ")
                                                                  : QStringLiteral(", the box closed by a click: "));
            if (boxes_.size() != 1) faults_ << where + QStringLiteral("boxes [%1]").arg(boxes_.join(u'|'));
            const bool here = keysGoTo(in);
            if (!here && text == QStringLiteral("#")) {
              faults_ << where + QStringLiteral("the box put the cursor on ") + keysGo();
              continue;
            }
            // Refused on its own; not a verdict on what is given together
            // (too few, too many, no solution), which comes after the inputs
            // passed one by one.
            if (here && !isVerdict(boxes_.front()) && !refusedTexts[i].contains(text)) refusedTexts[i].push_back(text);
            if (const QString fault = nextKeyReplaces(here ? &in : nullptr); !fault.isEmpty()) faults_ << where + fault;
          }
        }
      }
      // Two refused: the first in reading order has the box and the cursor,
      // the later typed first.
      std::vector<std::pair<std::size_t, std::size_t>> twos;
      std::vector<std::size_t> refusing;
      for (std::size_t i = 0; i < inputs.size(); ++i)
        if (!refusedTexts[i].isEmpty()) refusing.push_back(i);
      for (std::size_t j = 0; j + 1 < refusing.size(); ++j) twos.emplace_back(refusing[j], refusing[j + 1]);
      if (refusing.size() > 2) twos.emplace_back(refusing.front(), refusing.back());
      closeBy_ = CloseBox::ByReturn;
      for (const auto& [a, b] : twos) {
        const Input& first = inputs[a];
        const Input& later = inputs[b];
        // Both read by the same button (the big-number ranges by theirs).
        if (ReaderOf(*w, first.key) != ReaderOf(*w, later.key)) continue;
        // "#" where the first refuses it: it is refused on its own, where
        // another text may be refused only beside what the later holds (a
        // range's start beyond its end, a blank end of a range in use).
        const QStringList firstTexts = refusedTexts[a].contains(QStringLiteral("#"))
                                           ? QStringList{QStringLiteral("#")}
                                           : refusedTexts[a];
        for (const QString& text : firstTexts) {
          example();
          boxes_.clear();
          typeInto(later, refusedTexts[b].front());
          typeInto(first, text);
          // A window that reads on the click into an input (a grid that
          // computes when a cell is chosen) had only the later one to refuse.
          if (!boxes_.isEmpty()) continue;
          read(*w, first);
          ++pairs;
          const QString where = name + u' ' + first.key + QStringLiteral(" \"%1\" and ").arg(text) + later.key +
                                QStringLiteral(" \"%1\": ").arg(refusedTexts[b].front());
          if (boxes_.size() != 1)
            faults_ << where + QStringLiteral("boxes [%1]").arg(boxes_.join(u'|'));
          else if (!keysGoTo(first))
            faults_ << where + QStringLiteral("the box \"%1\" put the cursor on ").arg(boxes_.front()) + keysGo();
        }
      }
      menu_->closeAllTopicWindows();
      settle();
    }
    EXPECT_GT(windows, 10);
    EXPECT_GT(refusedAlone, windows);
    EXPECT_GT(pairs, windows);
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << faults_.join(u'\n').toStdString();
  }

  QStringList faults_;
};

TEST_P(RefusalKeysTest, TheBoxPutsTheCursorOnTheFirstRefusedInputWithItsTextSelected) { everyInputOfThisPart(); }

INSTANTIATE_TEST_SUITE_P(Windows, RefusalKeysTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                           return std::string(std::get<0>(info.param) ? "RightToLeft" : "LeftToRight") + "Part" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace zw
