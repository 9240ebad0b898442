#pragma once
// "Lineare Optimierung": the objective and up to six constraints in two
// grids, maximise or minimise; the vertices' optimum on the results page and
// the feasible region under the constraint lines and the level line on the
// chart page. The computation is topics/linalg-stat/LinOpt.h.

#include <array>
#include <string>

#include "topics/frame/ChartPage.h"
#include "topics/linalg-stat/LinOpt.h"

class QLabel;
class QRadioButton;

namespace zw {

class StringGrid;

// The texts of the cells as OK found them: the objective's a and b, and
// each constraint row's a, b and c.
struct LinOptCellTexts {
  std::array<std::u16string, 2> objective;
  std::array<std::array<std::u16string, 3>, LinOptConstraintRows> rows;
  bool maximise = false;
};
struct LinOptSolved {
  LinOptProblem problem;
  LinOptResult result;
  LinOptTexts texts;
};
// What OK computes: the cells read as typed, the problem solved and its
// numbers printed. Touches no widget (a worker runs it). Throws
// InputRejected for the first cell that cannot be read (by its worksheet
// key), a zero objective (msg::TooFewData), a region without a point
// (msg::ImproperData) and a decision no precision settles.
LinOptSolved SolveLinOptCells(const LinOptCellTexts& cells);

class TFLinOpt : public ChartTopicWindow {
  Q_OBJECT
public:
  static constexpr std::string_view ClassName = "TFLinOpt";
  explicit TFLinOpt(QWidget* owner = nullptr);

  StringGrid* objectiveGrid() const { return objective_; }
  StringGrid* constraintGrid() const { return constraints_; }
  QRadioButton* maxButton() const { return max_; }
  QRadioButton* minButton() const { return min_; }
  bool maximising() const { return maximise_; }
  // The problem and result of the last computation that passed.
  const LinOptProblem& problem() const { return problem_; }
  const LinOptResult& result() const { return result_; }
  // How many computations ran (an activation reruns the page showing).
  int runs() const { return runs_; }

protected:
  void layoutInputs() override;
  bool readInputs() override;
  void compute() override;
  QWidget* failureFocus() const override;
  void noMemoryDefaults() override;
  ChartRange chartRange() override;
  void drawFigures(TVIrada& chart) override;
  void graphHints(std::array<QString, 13>& hints) override;

private:
  void setMaximise(bool on);
  void writeLabels();
  void takeSolved(LinOptSolved& s);
  void solvingEnded();
  bool maximise_ = false;
  bool solved_ = false;
  bool solving_ = false;     // OK's computation runs on the worker
  bool chartWaits_ = false;  // a chart drawn meanwhile waits for its figures
  int runs_ = 0;
  StringGrid* objective_ = nullptr;
  StringGrid* constraints_ = nullptr;
  QLabel* objectiveHead_ = nullptr;
  QLabel* constraintHead_ = nullptr;
  QRadioButton* max_ = nullptr;
  QRadioButton* min_ = nullptr;
  LinOptProblem problem_;
  LinOptResult result_;
  LinOptTexts texts_;
};

}  // namespace zw
