#pragma once
// What the curve discussions with a value table share: the table page and the
// printout of results, chart and table as pages 1 to 3.
//
// The value table page of the curve discussions: the fields "von", "bis",
// "Schrittweite" and the digits above the table. Leaving a bound field for
// another control of the window, Enter in one, or another digit count builds
// the table again; a bound that does not read refuses its field with message
// 22 while the page stays.
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

#include "kernel/TableGrid.h"
#include "kernel/Types.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/ValueTableLayout.h"

class QFont;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QLineEdit;
class QPlainTextEdit;
class QRect;
class QSpinBox;
class QWidget;

namespace zw {

class ChartPage;
class CurveSwitches;
class TopicWindow;
struct PrintCursor;

class ValueTablePage : public QObject {
  Q_OBJECT
public:
  // Writes the table for the bounds as typed and the digits (3 … 8,
  // initially 6) into the page's memo, on the window's stepper: a table of
  // 10,000 rows, or of a long term, takes a while.
  using Start =
      std::function<void(const TableNumber& from, const TableNumber& to, const TableNumber& step, int digits)>;
  ValueTablePage(TopicWindow& window, QWidget* box, Start start);

  QPlainTextEdit* memo() const { return c_.table; }
  std::array<QLineEdit*, 3> edits() const { return {c_.edits[0], c_.edits[1], c_.edits[2]}; }
  QSpinBox* digits() const { return c_.digits; }
  // The field of a worksheet-like key "ed41", "ed42", "ed43", or null.
  QWidget* inputFor(const QString& key) const;

  // Heads, fields and the table in the page's box.
  void layout(QWidget* box, const QFont& memoFont);
  // Reads the three fields and builds the table; a bad field throws InputRejected.
  void rebuild();
  // The bounds the fields give (an empty one its default) and the digits;
  // none where a field does not read.
  std::optional<TableBounds> bounds(const QString (&defaults)[3]) const;
  // The table for these bounds, whatever the fields say.
  void fill(const TableNumber& from, const TableNumber& to, const TableNumber& step);
  // rebuild() through the window's guard.
  void changed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TopicWindow& window_;
  Start start_;
  ValueTableControls c_;
};

// The printout's pages: 1 the title and the results, 2 the function's lines
// and the chart with the legend of the curves shown, 3 the value table of
// the current input; without one, no third page.
struct DiscussionPrintout {
  QString title;
  QStringList results;
  QStringList functionLines;
  ChartPage* chart = nullptr;
  const CurveSwitches* switches = nullptr;
  PrintedTable table;
};
void PrintDiscussionPages(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first, int last,
                          const QFont& memoFont, const DiscussionPrintout& out);

}  // namespace zw
