/*
 * Builds the value table of a curve discussion and prints the discussion as pages 1 to 3.
 * ValueTablePage holds the controls made by CreateValueTable: three bound fields, a digits spin
 * box and the memo. A new digit count, or a field event that TableEditEvent reports, goes to
 * changed(), which runs rebuild() under the window's guard. rebuild() then hands the typed bounds
 * and the digits to the Start callback. PrintDiscussionPages queues each part through PrintInOrder
 * on one painter, device and cursor, so that chart and table follow the long results and table
 * output in order.
 */
#include "topics/analysis/DiscussionPages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/CurveKit.h"
#include "topics/frame/ChartPage.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TopicWindow.h"
#include "topics/frame/TypedFields.h"
#include "topics/frame/ValueTableLayout.h"

namespace zw {

namespace {
// Keys of the three bound fields, in the order from, to, step; inputFor and rebuild index them by
// the same i as c_.edits, so both orders must agree.
const char* const kTableKeys[3] = {"ed41", "ed42", TableStepKey};
}

ValueTablePage::ValueTablePage(TopicWindow& window, QWidget* box, Start start)
    : QObject(box), window_(window), start_(std::move(start)),
      c_(CreateValueTable(box, 3, 1, 6, this, QStringLiteral("ed4%1"))) {
  c_.table->setObjectName(QStringLiteral("Memo2"));
  c_.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  c_.digits->setObjectName(QStringLiteral("udSpin4"));
  // A new digit count goes through changed(), so a field that does not read is caught by the
  // window's guard.
  connect(c_.digits, &QSpinBox::valueChanged, this, [this] { changed(); });
}

// Any key other than these three gives null.
QWidget* ValueTablePage::inputFor(const QString& key) const {
  for (int i = 0; i < 3; ++i)
    if (key == QLatin1String(kTableKeys[i])) return c_.edits[std::size_t(i)];
  return nullptr;
}

void ValueTablePage::layout(QWidget* box, const QFont& memoFont) {
  const QString heads[4] = {GetText(ITabelle, 1), GetText(ITabelle, 2), GetText(ITabelle, 3), GetText(ITabelle, 5)};
  c_.table->setFont(memoFont);
  LayoutValueTable(c_, box, {heads, heads + 4});
}

void ValueTablePage::rebuild() {
  TableNumber v[3];
  // Each field is read with its own key; the header states that a field that does not read throws,
  // so fill runs only when all three read.
  for (int i = 0; i < 3; ++i) v[i] = TypedEditValue(*c_.edits[std::size_t(i)], kTableKeys[i]);
  fill(v[0], v[1], v[2]);
}

// Unlike rebuild, nothing throws here: if the first field is blank, defaults[0] is read in its
// place, and any text that does not read gives nullopt.
std::optional<TableBounds> ValueTablePage::bounds(const QString (&defaults)[3]) const {
  TableBounds b;
  // Maps i onto b's fields in the order of kTableKeys.
  TableNumber* ends[3] = {&b.from, &b.to, &b.step};
  for (std::size_t i = 0; i < 3; ++i) {
    const QString text = c_.edits[i]->text().trimmed();
    const std::optional<TableNumber> v = TypedTextValue(text.isEmpty() ? defaults[i] : text);
    if (!v) return std::nullopt;
    *ends[i] = *v;
  }
  // The digits are taken only once all three bounds have read.
  b.digits = c_.digits->value();
  return b;
}

void ValueTablePage::fill(const TableNumber& from, const TableNumber& to, const TableNumber& step) {
  // The bounds come from the arguments and the digits from the spin box as it stands.
  start_(from, to, step, c_.digits->value());
}

void ValueTablePage::changed() {
  window_.runGuarded([this] { rebuild(); });
}

bool ValueTablePage::eventFilter(QObject* watched, QEvent* event) {
  // The event is always passed on to the base filter, so the table rebuild never swallows it.
  if (TableEditEvent(c_, watched, event, window_.isActiveWindow()) != TableEdit::None) changed();
  return QObject::eventFilter(watched, event);
}

void PrintDiscussionPages(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first, int last,
                          const QFont& memoFont, const DiscussionPrintout& out) {
  const QFont font = PrinterFont(memoFont);
  // Without a table there is no third page.
  if (out.table.empty()) last = std::min(last, 2);
  // The results and the table may be long and print on the stepper: every
  // other part goes through PrintInOrder, so the pages keep their order.
  for (int page = first; page <= last; ++page) {
    // Before every page but the first of the range a new page starts; font and line step are set
    // again for the printer device.
    PrintInOrder(painter, device, cursor, [page, first, font](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
      if (page > first) d.newPage();
      p.setFont(font);
      c.lineStep = QFontMetrics(font, &d).height();
    });
    switch (page) {
      case 1:
        PrintInOrder(painter, device, cursor, [title = out.title](QPainter& p, QPagedPaintDevice&, PrintCursor& c) {
          PrintPageHeader(p, c, title);
        });
        // Printed outside PrintInOrder, so the next queued part waits until the last result line
        // is out.
        PrintLongMemoLines(painter, device, memoFont, out.results, cursor);
        break;
      case 2:
        PrintInOrder(painter, device, cursor, [out, font](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
          // The chart shows even when its page was never opened.
          if (out.chart->rebuildPending()) out.chart->initChart();
          p.setFont(font);
          // The function's lines wrap from x 500, starting one line below y 300; the cursor is
          // then left one line below the last of them.
          c.y = PrintWrappedLines(p, 500, 300 + c.lineStep, out.functionLines, c.lineStep) + c.lineStep;
          const int above = c.y;
          // print moves c.y down only when it draws, which is what the test below relies on.
          out.chart->print(p, d, c);
          // The legend stands under a chart printed, never over the function.
          if (c.y == above) return;
          const GraphPens pens = out.chart->pens();
          std::vector<LegendEntry> legend;
          // Switches and pen colours are both indexed from 1, so entry i pairs curve i with its
          // own colour.
          for (int i = 1; i <= out.switches->count(); ++i)
            if (out.switches->shown(i)) legend.push_back({pens.color[std::size_t(i)], out.switches->box(i)->text()});
          PrintCurveLegend(p, d, c, c.y - c.lineStep, legend, QStringLiteral(" f    "));
        });
        break;
      default:
        // Page 3 and any later page start the table at y 300.
        PrintInOrder(painter, device, cursor, [](QPainter&, QPagedPaintDevice&, PrintCursor& c) { c.y = 300; });
        out.table.print(painter, device, cursor, memoFont);
        break;
    }
  }
}

}  // namespace zw
