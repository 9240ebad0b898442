#pragma once
// "Kurvendiskussion beliebiger Funktionen": an arbitrary term examined on a
// range for zeros, extrema and inflection points (CurveDiscussion.h), ƒ, ƒ'
// and ƒ'' on the chart page with their switches, and a value table page.
//
// Both the discussion and the drawing of the three curves are long runs for
// a long term: ESC stops either. The curves of a chart built while a
// discussion runs are drawn when it is complete; a stopped drawing keeps
// what it drew; a printout and a snapshot wait for the run in progress and
// the drawing of the curves, and show them whole.
#include <array>
#include <limits>

#include "shell/kit/SystemClipboard.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/CurveKit.h"
#include "topics/analysis/DiscussionPages.h"
#include "topics/frame/ChartPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace zw {

class TFKudis : public ChartTopicWindow {
  Q_OBJECT
public:
  static constexpr std::string_view ClassName = "TFKudis";
  explicit TFKudis(QWidget* owner = nullptr);

  QLineEdit* termEdit() const { return term_; }
  QLineEdit* fromEdit() const { return from_; }
  QLineEdit* toEdit() const { return to_; }
  QCheckBox* firstBox() const { return cbf1_; }
  QCheckBox* secondBox() const { return cbf2_; }
  AngleModeBox& angleMode() { return angle_; }
  CurveSwitches& switches() const { return *switches_; }
  QPlainTextEdit* tableMemo() const { return table_->memo(); }
  std::array<QLineEdit*, 3> tableEdits() const { return table_->edits(); }
  QSpinBox* digits() const { return table_->digits(); }
  // Rebuilds the value table from its three fields (leaving one, Enter).
  void tableFieldsChanged() { table_->changed(); }

protected:
  void layoutInputs() override;
  void layoutPage(int index) override;
  void compute() override;
  void enterOtherPage(int index) override;
  ChartRange chartRange() override;
  void drawFigures(TVIrada& chart) override;
  void graphHints(std::array<QString, 13>& hints) override;
  void printPageRange(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first,
                      int last) override;
  QWidget* inputFor(const QString& key) const override;
  // The printed chart shows even when its page was never opened.
  bool preparePicture(bool forPrint) override;

private:
  FormulaContext context() const { return angle_.context(); }
  std::array<QString, 3> hintTexts() const;
  ValueTableInput tableInput(const TableBounds& bounds) const;
  // Stepwise: what the rows need is made in their first parts (the memo's
  // table on the stepper); else before they come back, so that a refusal
  // comes at once (the printout's).
  TableRows tableRows(const TableBounds& bounds, bool stepwise = false) const;
  // Writes the table on the stepper, after the discussion when one runs.
  void startTable(const TableNumber& from, const TableNumber& to, const TableNumber& step, int digits);
  // The bounds the table page takes for the inputs discussed: their
  // interval as typed, with its step.
  TableBounds pageTable() const;
  // What the table's rows read but the bounds (TableRecord).
  QString tableInputKey() const;
  // The table's bounds and digits as last started.
  TableBounds lastTable_;
  TableRecord tableRecord_;
  void updateSwitches();
  void discussionEnded(Stepper::End end, const DiscussionResult& r);
  bool drawing() const { return longRun().running() && !discussing_ && !tabling_; }

  QLabel *termCaption_ = nullptr, *fromCaption_ = nullptr, *toCaption_ = nullptr;
  QLineEdit *term_ = nullptr, *from_ = nullptr, *to_ = nullptr;
  AngleModeBox angle_;
  QGroupBox* derivatives_ = nullptr;
  QCheckBox *cbf1_ = nullptr, *cbf2_ = nullptr;
  CurveSwitches* switches_ = nullptr;
  ValueTablePage* table_ = nullptr;
  ChartRangeKeys range_;
  SystemTextClipboard clipboard_;
  // What the last discussion read and found.
  std::u16string f0_ = u"0", d1_, d2_;
  Extended xvon_ = -10, xbis_ = 10;
  // Its interval as typed: texts and values.
  QString fromText_ = QStringLiteral("-10"), toText_ = QStringLiteral("10");
  TableNumber typedFrom_ = -10, typedTo_ = 10;
  // The extent of the points the last complete discussion listed (lo > hi
  // on an axis without one).
  Extended xmin_ = std::numeric_limits<Extended>::infinity(), xmax_ = -std::numeric_limits<Extended>::infinity();
  Extended ymin_ = std::numeric_limits<Extended>::infinity(), ymax_ = -std::numeric_limits<Extended>::infinity();
  bool tabling_ = false;  // the window's long run writes the value table
  // The table waiting for the discussion it shows.
  QMetaObject::Connection tableAfterDiscussion_;
  // The symbolic derivatives of the last complete discussion, and its term.
  std::u16string derivedTerm_;
  bool derivedSymbolic1_ = false, derivedSymbolic2_ = false;
  bool discussing_ = false;         // the window's long run is the discussion
  bool rangeBeforeResult_ = false;  // the chart was built while a discussion ran
  bool curvesWait_ = false;         // and its curves wait for the discussion's end
};

}  // namespace zw
