#pragma once
// What every value-table page shares: its controls (the range edits, the
// digits control, the table), their layout (the captions in one row, each
// over its field, an optional control after them, on a row of its own when
// the row has no room left, and the table filling the rest of the page
// below), and when a range edit asks for the table anew.
#include <QString>
#include <span>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QRect;
class QSpinBox;
class QWidget;

namespace zw {

// Field i is widths[i] wide; its column is as wide as the wider of field and
// caption. Captions and fields take the text font.
void PlaceValueTablePage(const QRect& area, std::span<QLabel* const> heads, std::span<const QString> captions,
                         std::span<QWidget* const> fields, std::span<const int> widths, QWidget* extra,
                         QWidget* table);
// The width of a digits control: its own size, at least 56 pixels at 100 %.
int DigitsControlWidth(const QSpinBox* digits);

struct ValueTableControls {
  std::vector<QLabel*> heads;  // one over each edit and one over the digits
  std::vector<QLineEdit*> edits;
  QSpinBox* digits = nullptr;
  QWidget* extra = nullptr;  // the control after the fields, if any
  QPlainTextEdit* table = nullptr;
  // Widest text of each edit.
  std::vector<QString> longest;
};
// Creates them in `box`: the read-only table without wrapping, `edits`
// edits named `editName` with firstNumber, firstNumber + 1, ... for its %1,
// each watched by `filter`, and the digits control (3 ... 8, at `digits`).
ValueTableControls CreateValueTable(QWidget* box, int edits, int firstNumber, int digits, QObject* filter,
                                    const QString& editName = QStringLiteral("Edit4%1"));
// PlaceValueTablePage in the box's content rectangle; each edit as wide as
// its longest text, or `editWidth` when it is above 0.
// It also puts the controls in the Tab chain in the order they are read.
void LayoutValueTable(ValueTableControls& c, QWidget* box, const std::vector<QString>& captions, int editWidth = 0);
// Tab goes through the range edits, the digits control, the extra control
// and then the table.
void OrderValueTableTabs(const ValueTableControls& c);

// What an event of a watched edit asks of the table: Enter released in it
// asks for it anew; the focus leaving it while the window is active for
// another control of its page (not for an error box, the page tabs or
// another page) asks for it.
enum class TableEdit { None, Enter, Left };
TableEdit TableEditEvent(const ValueTableControls& c, QObject* watched, QEvent* event, bool windowActive);

}  // namespace zw
