// Everything a printout holds lies inside the printable area of its page:
// every registered window prints its example worksheet and a long example
// (the example's numbers with many more digits, its terms with a long
// tail, a value list of many long values) through a paint device that logs
// what is drawn, and no text, line, figure or picture reaches past the
// page's edges.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <map>
#include <tuple>
#include <iostream>

#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/kit/Grids.h"
#include "shell/commands/Commands.h"
#include "tests/common/RecordingPaintDevice.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

using test::PaintCall;

// What a logged call covers on its page, in device pixels (clipped where the
// painter clipped it). Texts by their advance and the font's ascent and
// descent at the base line.
QRectF Covered(const PaintCall& c, QPaintDevice& device) {
  QRectF r;
  switch (c.kind) {
    case PaintCall::Text: {
      const QFontMetricsF fm(c.font, &device);
      const QPointF at = c.points.value(0);
      r = QRectF(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(c.text), fm.ascent() + fm.descent());
      break;
    }
    case PaintCall::Rect:
    case PaintCall::Ellipse:
    case PaintCall::Image: r = c.rect; break;
    case PaintCall::NewPage: return {};
    default: r = c.points.boundingRect(); break;
  }
  if (c.kind != PaintCall::Text && c.kind != PaintCall::Image) {
    const double half = c.penWidth / 2;
    r.adjust(-half, -half, half, half);
  }
  if (c.clipped) r = r.intersected(c.clip);
  return r;
}

std::string Describe(const PaintCall& c, const QRectF& r) {
  static const char* const kinds[] = {"line", "polyline", "polygon", "rectangle", "ellipse",
                                      "point", "picture", "text", "new page"};
  std::string s = kinds[c.kind];
  if (c.kind == PaintCall::Text) s += " \"" + c.text.left(60).toStdString() + "\"";
  return s + " on page " + std::to_string(c.page + 1) + " covers x " + std::to_string(int(r.left())) + " .. " +
         std::to_string(int(r.right())) + ", y " + std::to_string(int(r.top())) + " .. " +
         std::to_string(int(r.bottom()));
}

// A number of the example with more digits of nearly the same value ("5"
// becomes "5,000000001"), so that the window still accepts it; a term with
// a long tail that changes nothing; any other text as it stands.
QString Longer(const QString& text, bool term) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return text;
  if (term) return t + QStringLiteral("+0,000000001-0,000000001").repeated(8);
  static const QRegularExpression number(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
  if (!number.match(t).hasMatch()) return text;
  const QString separator(QChar(kernelState().RegionalDecimalSeparator));
  return t.contains(u',') || t.contains(u'.') ? t + QStringLiteral("000000001") : t + separator + QStringLiteral("000000001");
}

// The example made long: every number of it with more digits, every term
// with a long tail, a value list of many values of ten digits; computed
// with OK. An input the window refuses so gets its example text back, one
// at a time, until the window computes.
void ComputeLongExample(TopicWindow& w, QStringList& boxes) {
  w.showPageSilently(0);
  std::map<QLineEdit*, QString> fields;
  for (const InputField& f : w.fields().fields()) {
    if (!f.edit) continue;
    fields[f.edit] = f.edit->text();
    f.edit->setText(Longer(f.edit->text(), f.term));
  }
  std::map<std::tuple<StringGrid*, int, int>, QString> cells;
  for (const GridBinding& g : w.fields().grids()) {
    if (!g.grid) continue;
    for (int c = 1; c < g.grid->ColCount(); ++c)
      for (int r = 1; r < g.grid->RowCount(); ++r) {
        if (g.cellKey(c, r).isEmpty() || g.grid->Cells(c, r).isEmpty()) continue;
        cells[{g.grid, c, r}] = g.grid->Cells(c, r);
        g.grid->setCells(c, r, Longer(g.grid->Cells(c, r), false));
      }
  }
  QString values;
  for (int i = 0; i < 40; ++i) values += QString::number(1234567890LL + 3LL * i) + u' ';
  for (QPlainTextEdit* list : w.findChildren<QPlainTextEdit*>())
    if (!list->isReadOnly() && list->isVisibleTo(&w)) list->setPlainText(values);
  for (int attempt = 0; attempt < 40; ++attempt) {
    boxes.clear();
    w.showPageSilently(0);
    w.okButton(0)->click();
    waitForRun(w);
    if (boxes.isEmpty()) return;
    // The refused input has the focus (a grid: its current cell).
    QWidget* focus = w.focusWidget();
    StringGrid* grid = nullptr;
    for (QWidget* p = focus; p && !grid; p = p->parentWidget()) grid = qobject_cast<StringGrid*>(p);
    if (auto it = fields.find(qobject_cast<QLineEdit*>(focus)); !grid && it != fields.end() && it->first->text() != it->second) {
      it->first->setText(it->second);
    } else if (auto jt = cells.find({grid, grid ? grid->Col() : 0, grid ? grid->Row() : 0});
               grid && jt != cells.end() && grid->Cells(grid->Col(), grid->Row()) != jt->second) {
      grid->setCells(grid->Col(), grid->Row(), jt->second);
    } else {
      return;  // refused for another reason: what it printed before stands
    }
  }
}

class PrintoutBoundsTest : public WindowTestBase {
protected:
  void SetUp() override {
    WindowTestBase::SetUp();
    shellState().MemoryOption = false;
    // The page of the shell's printer as a PDF file gets it.
    QPrinter& printer = ShellPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    width_ = printer.width();
    height_ = printer.height();
    dpi_ = printer.resolution();
  }

  // The window's printout, drawn whole (what waits for the stepper too),
  // and a fault for everything past the page's edges.
  void expectInsideThePage(TopicWindow& w, const std::string& what) {
    test::RecordingPaintDevice device(width_, height_, dpi_);
    {
      QPainter painter(&device);
      PrintQueue queue;
      PrintCursor cursor;
      cursor.later = &queue;
      w.printContent(painter, device, cursor, 1, std::max(1, w.config().printPages));
      while (queue.drawSome(painter, device, cursor)) {
      }
    }
    int texts = 0, faults = 0;
    const QRectF page(0, 0, width_, height_);
    for (const PaintCall& c : device.calls()) {
      if (c.kind == PaintCall::Text && !c.text.trimmed().isEmpty()) ++texts;
      const QRectF r = Covered(c, device);
      if (r.isEmpty() && c.kind != PaintCall::Point && c.kind != PaintCall::Line) continue;
      // Half a pixel of rounding either way.
      if (r.left() < -0.5 || r.top() < -0.5 || r.right() > page.right() + 0.5 || r.bottom() > page.bottom() + 0.5) {
        if (++faults <= 5) ADD_FAILURE() << what << ": " << Describe(c, r);
      }
    }
    EXPECT_EQ(faults, 0) << what << ": " << faults << " drawings past the page (" << width_ << " x " << height_
                         << ")";
    EXPECT_GT(texts, 0) << what << ": nothing printed";
  }

  void expectEveryWindowInsideThePage(int language) {
    applyViewSetting({language, 100, false});
    int checked = 0;
    for (const std::string& className : registeredTopicWindows()) {
      std::unique_ptr<TopicWindowBase> window = computedExample(className);
      TopicWindow* w = asTopicWindow(window.get());
      if (!w) continue;
      expectInsideThePage(*w, className + " (example)");
      ComputeLongExample(*w, boxes_);
      expectInsideThePage(*w, className + " (long example)");
      ++checked;
    }
    EXPECT_GT(checked, 70);
  }

  // The most text characters the window's printout draws in one block: in
  // printContent() itself, or in one call of a part its queue holds. A
  // printout that draws a long text at once holds its window as long.
  int mostCharactersInOneBlock(TopicWindow& w) {
    test::RecordingPaintDevice device(width_, height_, dpi_);
    int most = 0;
    std::size_t seen = 0;
    const auto block = [&] {
      int characters = 0;
      for (; seen < device.calls().size(); ++seen)
        if (device.calls()[seen].kind == PaintCall::Text) characters += int(device.calls()[seen].text.size());
      most = std::max(most, characters);
    };
    {
      QPainter painter(&device);
      PrintQueue queue;
      PrintCursor cursor;
      cursor.later = &queue;
      w.printContent(painter, device, cursor, 1, std::max(1, w.config().printPages));
      block();
      while (queue.drawSome(painter, device, cursor)) block();
      block();
    }
    return most;
  }

  int width_ = 0, height_ = 0, dpi_ = 600;
};

// German, whose words are long, and French, whose texts are the longest.
// Each block of a printout draws a bounded amount of text: what waits in
// the printout's queue is drawn a part at a time on the stepper, and a part
// a chart leaves for later (drawn a budget at a time) comes before what
// follows it. Before, the function plots and the surface printed their
// terms of tens of thousands of characters at once.
TEST_F(PrintoutBoundsTest, EveryWindowPrintsItsLongestTextsAPartAtATime) {
  applyViewSetting({0, 100, false});
  // Two memos of the most that prints at once, one after the other, and a
  // header.
  constexpr int kMost = 2 * PrintCharactersAtOnce + 1000;
  int checked = 0;
  for (const std::string& className : registeredTopicWindows()) {
    std::unique_ptr<TopicWindowBase> window = computedExample(className);
    TopicWindow* w = asTopicWindow(window.get());
    if (!w) continue;
    ComputeLongExample(*w, boxes_);
    EXPECT_LE(mostCharactersInOneBlock(*w), kMost) << className;
    ++checked;
  }
  EXPECT_GT(checked, 70);
}

TEST_F(PrintoutBoundsTest, EveryWindowPrintsInsideThePageInGerman) { expectEveryWindowInsideThePage(0); }
TEST_F(PrintoutBoundsTest, EveryWindowPrintsInsideThePageInFrench) { expectEveryWindowInsideThePage(2); }

}  // namespace
}  // namespace zw
