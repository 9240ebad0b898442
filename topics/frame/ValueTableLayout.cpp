#include "topics/frame/ValueTableLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QSpinBox>
#include <QStackedWidget>
#include <algorithm>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"

namespace zw {

void PlaceValueTablePage(const QRect& area, std::span<QLabel* const> heads, std::span<const QString> captions,
                         std::span<QWidget* const> fields, std::span<const int> widths, QWidget* extra,
                         QWidget* table) {
  const LayoutMetrics& m = metrics();
  const int gap = ScalePixels(8);
  // Placed from the left; a right-to-left page shows the row mirrored, the
  // first field at the right.
  const bool mirrored = table->isRightToLeft();
  const auto place = [&](QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(mirrored ? area.left() + area.right() + 1 - x - width : x, y, width, height);
  };
  int x = area.left() + gap;
  const int top = area.top() + gap;
  for (std::size_t i = 0; i < heads.size() && i < fields.size() && i < widths.size(); ++i) {
    QLabel* h = heads[i];
    h->setFont(fonts().TextFont.font);
    h->setText(i < captions.size() ? captions[i] : QString());
    fields[i]->setFont(fonts().TextFont.font);
    const int colWidth = std::max(widths[i], h->sizeHint().width());
    place(h, x, top, colWidth, m.RowHeight);
    place(fields[i], x, top + m.RowHeight, widths[i], m.RowHeight);
    x += colWidth + gap;
  }
  int tableTop = top + 2 * m.RowHeight + gap;
  if (extra) {
    extra->setFont(fonts().TextFont.font);
    const int width = extra->sizeHint().width();
    if (x + width <= area.right() + 1 - gap) {
      place(extra, x, top + m.RowHeight, width, m.RowHeight);
    } else {
      // A long caption (French, a large zoom) does not fit beside the fields:
      // it takes a row of its own above the table rather than leave the page.
      place(extra, area.left() + gap, tableTop, width, m.RowHeight);
      tableTop += m.RowHeight + gap;
    }
  }
  table->setGeometry(area.left() + gap, tableTop, std::max(ScalePixels(40), area.width() - 2 * gap),
                     std::max(m.RowHeight, area.bottom() - tableTop - gap));
}

int DigitsControlWidth(const QSpinBox* digits) { return std::max(ScalePixels(56), digits->sizeHint().width()); }

ValueTableControls CreateValueTable(QWidget* box, int edits, int firstNumber, int digits, QObject* filter,
                                    const QString& editName) {
  ValueTableControls c;
  c.table = new QPlainTextEdit(box);
  c.table->setReadOnly(true);
  c.table->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Read-only, the table still shows its caret while it has the focus, as
  // the memos a user types into do, and the keys move it and select.
  c.table->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  for (int i = 0; i < edits; ++i) {
    auto* e = new QLineEdit(box);
    e->setObjectName(editName.arg(firstNumber + i));
    e->installEventFilter(filter);
    c.edits.push_back(e);
    c.longest.push_back(QStringLiteral("-1000000000000"));
  }
  for (int i = 0; i <= edits; ++i) c.heads.push_back(new QLabel(box));
  c.digits = new QSpinBox(box);
  c.digits->setRange(3, 8);
  c.digits->setValue(digits);
  return c;
}

void LayoutValueTable(ValueTableControls& c, QWidget* box, const std::vector<QString>& captions, int editWidth) {
  std::vector<QWidget*> fields(c.edits.begin(), c.edits.end());
  std::vector<int> widths;
  for (const QString& longest : c.longest) widths.push_back(editWidth > 0 ? editWidth : EditWidthFor(longest));
  fields.push_back(c.digits);
  widths.push_back(DigitsControlWidth(c.digits));
  PlaceValueTablePage(box->contentsRect(), c.heads, captions, fields, widths, c.extra, c.table);
  OrderValueTableTabs(c);
}

void OrderValueTableTabs(const ValueTableControls& c) {
  // Tab goes as the page reads: the range fields, the digits, the control
  // after them, then the table below (made first, it would come first).
  std::vector<QWidget*> order(c.edits.begin(), c.edits.end());
  for (QWidget* w : {static_cast<QWidget*>(c.digits), c.extra, static_cast<QWidget*>(c.table)})
    if (w) order.push_back(w);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
// The page of a page control that holds `w`, or null.
const QWidget* stackedPageOf(const QWidget* w) {
  for (; w && w->parentWidget(); w = w->parentWidget())
    if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return w;
  return nullptr;
}
}  // namespace

TableEdit TableEditEvent(const ValueTableControls& c, QObject* watched, QEvent* event, bool windowActive) {
  const auto edit = std::find(c.edits.begin(), c.edits.end(), watched);
  if (edit == c.edits.end()) return TableEdit::None;
  if (event->type() == QEvent::KeyRelease && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter))
    return TableEdit::Enter;
  // Leaving a field for another of its page (not for an error box, nor for
  // the page tabs or another page: a tab clicked takes the focus to the tab
  // row or the page it shows, and a table begun then would hold the page
  // change up).
  if (event->type() != QEvent::FocusOut || !windowActive) return TableEdit::None;
  const QWidget* page = stackedPageOf(*edit);
  return !page || stackedPageOf(QApplication::focusWidget()) == page ? TableEdit::Left : TableEdit::None;
}

}  // namespace zw
