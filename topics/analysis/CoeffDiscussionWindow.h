#pragma once
// What the discussions of polynomial and rational functions share: the
// coefficient grid, four pages (input, results, chart with its curve
// switches, value table) that OK walks in a cycle, the chart range kept as
// worksheet texts, and the printout of results, chart and table.
#include "shell/Fonts.h"
#include "shell/kit/SystemClipboard.h"
#include "topics/analysis/CurveKit.h"
#include "topics/analysis/DiscussionPages.h"
#include "topics/analysis/PolyGrid.h"
#include "topics/frame/ChartPage.h"
#include "topics/frame/TableRun.h"

namespace zw {

struct CoeffDiscussionSetup {
  int polynomials = 1;                 // grid rows
  bool rowHeads = false;               // a fixed column "a", "b"
  std::vector<QString> switchLabels;   // one per curve
  std::array<QString, 4> rangeDefaults;  // "xmin" … "ymax" of a new window
  int taskLines = 4;                     // of the task text
};

class CoeffDiscussionWindow : public ChartTopicWindow {
  Q_OBJECT
public:
  CoeffDiscussionWindow(QWidget* owner, std::string_view className, const CoeffDiscussionSetup& setup);

  PolyGrid* grid() const { return grid_; }
  CurveSwitches& switches() const { return *switches_; }
  ValueTablePage& table() const { return *table_; }

protected:
  // ----- the topic's side
  // Reads the grid and what else the discussion takes (a bad cell throws
  // InputRejected) and gives the discussion as work for a worker thread: it
  // computes from copies of what was read, never a widget, and what it
  // returns, called on the interface thread once it is done, keeps the
  // result for the chart, the table and the printout and gives the results
  // page's lines. The exact discussion of the largest coefficients takes
  // longer than the event loop may wait.
  using Keep = std::function<QStringList()>;
  virtual std::function<Keep()> discussion() = 0;
  // The memo's font as the work takes it: a description, of which the
  // worker makes a font of its own (WorkMeasurer), since the data a QFont
  // shares with its copies (its font engines) is not for two threads.
  QString memoFontForWork() const { return memoFont().toString(); }
  static FontTextMeasurer WorkMeasurer(const QString& font);
  // The value table of the last discussion; a step that cannot give one
  // throws InputRejected on its field.
  virtual TableRows tableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                              int digits) const = 0;
  // The hint of each curve (switch and chart-settings row).
  virtual std::vector<QString> hints() const = 0;
  // The function above the printed chart.
  virtual QStringList functionLines() const = 0;
  // The function as entered beside the grid; a bad cell changes nothing.
  virtual void showFunction() = 0;
  // Everything the discussion reads besides the grid (the integral bounds
  // as typed): a discussion runs again only when this, the grid, the
  // language or the memo font changed.
  virtual QString extraInputs() const { return QString(); }

  // Registers the range keys and the chart keys and runs the creation
  // sequence: the last statement of a topic's constructor.
  void finishCreation();
  void updateSwitches();
  ChartRangeKeys& storedRange() { return range_; }
  TextClipboard& clipboard() { return clipboard_; }
  bool discussed() const { return discussed_; }
  void setDiscussed(bool d) {
    discussed_ = d;
    if (!d) discussedInputs_.clear();
  }

  void compute() override;
  void layoutPage(int index) override;
  void enterOtherPage(int index) override;
  void graphHints(std::array<QString, 13>& hints) override;
  void printPageRange(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first,
                      int last) override;
  QWidget* inputFor(const QString& key) const override;
  // The coefficients come first, ahead of any field of the topic.
  QWidget* firstInput() const override { return grid_; }
  void afterLoad() override { showFunction(); }
  // A discussion still running gives way: its results would be of the
  // inputs before.
  void loadInputs(const QString& file) override;
  // New, or a worksheet without the section: no result of the inputs before stays.
  void initialValues() override { setDiscussed(false); }

private:
  SystemTextClipboard clipboard_;
  PolyGrid* grid_ = nullptr;
  CurveSwitches* switches_ = nullptr;
  ValueTablePage* table_ = nullptr;
  // What the last discussion read, and its results page.
  QString inputsNow() const;
  // The discussion's results taken in: kept, and shown on the results page.
  void takeDiscussion(const QString& inputs, QStringList lines);
  void showDiscussion();
  // The table page entered: its fields' defaults, the table of the discussion.
  void enterTable();
  bool discussing_ = false;  // a discussion runs on the worker
  // Writes the table on the stepper: 10,000 rows take longer than the event
  // loop may wait. ESC leaves the rows written so far.
  void startTable(const TableNumber& from, const TableNumber& to, const TableNumber& step, int digits);
  // Which discussion's table the table page holds.
  TableRecord tableRecord_;
  ChartRangeKeys range_;
  bool discussed_ = false;
  QString discussedInputs_;
  QStringList discussedLines_;
};

}  // namespace zw
