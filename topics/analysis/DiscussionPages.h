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
  // The table's lines for the bounds as typed and the digits (3 … 8,
  // initially 6).
  using Build = std::function<QStringList(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                          int digits)>;
  ValueTablePage(TopicWindow& window, QWidget* box, Build build);
  // A table that takes a while (a long term) is written by `start` instead,
  // on the window's stepper; build then serves a printout that needs it whole.
  using Start =
      std::function<void(const TableNumber& from, const TableNumber& to, const TableNumber& step, int digits)>;
  void setStart(Start start) { start_ = std::move(start); }

  QPlainTextEdit* memo() const { return c_.table; }
  std::array<QLineEdit*, 3> edits() const { return {c_.edits[0], c_.edits[1], c_.edits[2]}; }
  QSpinBox* digits() const { return c_.digits; }
  // The field of a worksheet-like key "ed41", "ed42", "ed43", or null.
  QWidget* inputFor(const QString& key) const;

  // Heads, fields and the table in the page's box.
  void layout(QWidget* box, const QFont& memoFont);
  // Reads the three fields and builds the table; a bad field throws InputRejected.
  void rebuild();
  // The table for these bounds, whatever the fields say.
  void fill(const TableNumber& from, const TableNumber& to, const TableNumber& step);
  // rebuild() through the window's guard.
  void changed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TopicWindow& window_;
  Build build_;
  Start start_;
  ValueTableControls c_;
};

// The printout's pages: 1 the title and the results, 2 the function's lines
// and the chart with the legend of the curves shown, 3 the value table.
struct DiscussionPrintout {
  QString title;
  QStringList results;
  QStringList functionLines;
  ChartPage* chart = nullptr;
  const CurveSwitches* switches = nullptr;
  QStringList table;
};
void PrintDiscussionPages(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first, int last,
                          const QFont& memoFont, const DiscussionPrintout& out);

}  // namespace zw
