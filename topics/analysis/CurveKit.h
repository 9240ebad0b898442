#pragma once
// What the curve windows of the analysis topics share: the chart range kept
// as worksheet texts, the column of boxes that switch curves on and off, the
// coloured legend of the printout and the term grid's pop-up menu.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "charts/VIrada.h"
#include "kernel/FormulaContext.h"
#include "topics/frame/ChartPage.h"
#include "topics/frame/ChartPrinting.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QPainter;
class QRadioButton;

namespace zw {

class FieldRegistry;
class StringGrid;
class TextClipboard;

// The keys "xmin", "xmax", "ymin", "ymax": the range a fresh build of the
// chart applies. Saving writes the chart's current range once the chart was
// built, else the stored texts, so a remembered range is never lost to the
// unbuilt chart's 0 … 1; texts are written with the regional separator and
// read accepting "," or ".".
//
// The key "UserRange" says whether that range is the user's choice: one set
// in the chart settings, zoomed or panned (the chart shows another range
// than its fresh build gave it), or loaded as the user's. A default range or
// one remembered from a view the window chose itself is not: it serves a
// fresh build only where it holds every point the window lists.
class ChartRangeKeys {
public:
  ChartRangeKeys(const ChartPage& page, std::array<QString, 4> defaults);
  void registerKeys(FieldRegistry& fields);
  // "UserRange", for a window whose fresh build uses firstView().
  void registerUserKey(FieldRegistry& fields);
  // The stored range, or `fallback` when a text is not a number.
  ChartRange range(const ChartRange& fallback) const;
  bool readable() const;
  std::array<QString, 4> texts;

  // Whether the stored texts are the user's choice.
  bool userChosen() const { return user_; }
  // The range of a fresh build, from the topic's chartRange(): `stored` (the
  // topic's reading of the texts) where the user chose it or where it holds
  // every listed point (the extent `points`), else `own`, the window's frame
  // of its points.
  ChartRange firstView(const ChartRange& stored, const ChartRange& own, const ChartRange& points);
  // From the topic's drawing: the first drawing after a fresh build notes
  // the range the window chose, so that a later change is the user's.
  void drawn();

private:
  QString saved(int i) const;
  // Whether the range to save is the user's choice.
  bool userNow() const;
  const ChartPage& page_;
  std::array<QString, 4> defaults_;
  bool user_ = false;         // as loaded
  bool builtByUser_ = false;  // the last fresh build applied the user's range
  bool noteBuild_ = false;    // the next drawing follows a fresh build
  bool built_ = false;
  std::array<double, 4> builtRange_{};
};

// A range text read as a plain decimal number ("," or "."); false when it is none.
bool ReadRangeText(const QString& text, Extended& value);

// The first view of the points a discussion lists, `points` their extent
// (an axis without a point has lo > hi). On each axis the origin joins the
// points where it lies no farther from them than they spread (or than
// `least`): near the axes the picture keeps them, but points near 1000 are
// not pressed against one edge of a view reaching back to 0. The span then
// grows by `margin` of itself on each side, and to `least` at the least,
// about its middle (−5 … 5 for points between −1 and 1).
ChartRange FramePoints(const ChartRange& points, Extended leastX, Extended leastY, Extended margin);

// Read-only boxes beside the chart, one per curve: a box shows when its curve
// has a term, its text in the graph colour while the curve is shown and in
// `hiddenColor` while it is hidden; a click, or Space once Tab has reached
// the box, toggles the curve and calls back.
class CurveSwitches : public QObject {
  Q_OBJECT
public:
  CurveSwitches(QWidget* parent, int count, TColor hiddenColor, std::function<void(int)> toggled);
  int count() const { return int(boxes_.size()); }
  QLineEdit* box(int i) const { return boxes_[std::size_t(i - 1)]; }
  bool shown(int i) const { return shown_[std::size_t(i - 1)]; }
  void showAll();
  void setShown(int i, bool on) { shown_[std::size_t(i - 1)] = on; }
  // Visibility, colours and hints of the boxes: `present[i - 1]` says curve i has a term.
  void update(const std::vector<bool>& present, const GraphPens& pens, const std::vector<QString>& hints);
  // A column of boxes with its top left at (left, top), a square of side
  // `side` each, `step` apart.
  void place(int left, int top, int side, int step);
  // Narrows the chart by 1.5 row heights and stands the column in that room,
  // the first box level with the top of the plot area.
  void placeBesideChart(TVIrada& chart);
  // The box texts: ƒ and the number.
  void setLabels(const std::vector<QString>& labels);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::vector<QLineEdit*> boxes_;
  std::vector<bool> shown_;
  TColor hidden_;
  std::function<void(int)> toggled_;
};

// The pop-up menu of a term grid: cut, copy and paste the text of `column` in
// the current row; a paste takes the clipboard through PolyGridPaste (a
// coefficient list becomes its polynomial). Every action runs through `guard`.
void AttachTermMenu(StringGrid* grid, int column, TextClipboard& clipboard,
                    std::function<void(const std::function<void()>&)> guard);
// The same menu on a term field.
void AttachTermEditMenu(QLineEdit* edit, TextClipboard& clipboard,
                        std::function<void(const std::function<void()>&)> guard);

// The evaluator's context of the windows that read their terms in radians
// whatever the program's setting; Y, Z and K as the program has them.
FormulaContext RadiansContext();

// Whether the evaluator can read the term: a reading fault is one at any x
// alike, and no fault of a value (ln(x) at 0 reads).
bool TermReads(const std::u16string& term, const FormulaContext& context);

// The angle-mode group of the curve windows: DEG, RAD, GON in three columns.
class AngleModeBox {
public:
  explicit AngleModeBox(QWidget* parent);
  QGroupBox* box() const { return box_; }
  QRadioButton* button(int mode) const { return buttons_[std::size_t(mode)]; }
  int mode() const;  // 0 degrees, 1 radians, 2 gon
  void setMode(int mode);
  // The evaluator's context with the chosen mode; Y, Z and K as the program has them.
  FormulaContext context() const;
  void place(int left, int top, int width, const QString& caption);

private:
  QGroupBox* box_;
  std::array<QRadioButton*, 3> buttons_{};
};


}  // namespace zw
