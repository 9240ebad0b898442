#pragma once
// "Statistik": a free list of measured values with its characteristic
// numbers, class table, quartiles and whiskers; a 3D histogram in percent
// with the box plot under it.
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "topics/linalg-stat/BarChartWindow.h"
#include "topics/linalg-stat/Stat.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;

namespace zw {

// The list of values: StatMaxLines lines and StatMaxListLength characters
// at most, by every road in. A paste or drop beyond them is cut and said
// (saysCut), and so is more than a character in one key event or input
// method's commit, which goes in as a paste; typing at the limit adds
// nothing.
class StatValueList : public QPlainTextEdit {
  Q_OBJECT
public:
  StatValueList(QWidget* parent, std::function<void()> saysCut);
  // The text as far as the limits allow; `cut` tells whether some was left out.
  void setList(const QString& text, bool& cut);

protected:
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  void keepWithinLimits(int position, int removed, int added);
  std::function<void()> saysCut_;
  bool trimming_ = false;
};

class TFStat : public BarChartWindow {
  Q_OBJECT
public:
  static constexpr std::string_view ClassName = "TFStat";
  explicit TFStat(QWidget* owner = nullptr);

  StatValueList* valueList() const { return list_; }
  QLineEdit* classWidthEdit() const { return width_; }
  QCheckBox* colourBox() const { return colour_; }
  void loadInputs(const QString& file) override;
  bool saveInputs(const QString& file, QString* error = nullptr) override;

protected:
  void layoutInputs() override;
  void compute() override;
  ChartRange chartRange() override;
  void drawFigures(TVIrada& chart) override;
  void graphHints(std::array<QString, 13>& hints) override;
  QWidget* inputFor(const QString& key) const override;
  QWidget* failureFocus() const override;
  // The list of values, which the worksheet holds as keys of its own.
  QString inputsBesideRegistry() const override;
  void showEvent(QShowEvent* event) override;

private:
  class StatRun;
  std::vector<std::u16string> lines() const;
  // The class width as typed; refuses a width that does not read.
  static TypedNumber readWidth(const QString& typed);
  // What a computation ends with: the memo (unless it reads the same), the
  // picture and the width written back, unless the inputs were typed anew
  // since the computation began (`asTyped` false).
  void showResult(const StatResult& r, const QStringList& memoLines, const TypedNumber& width, bool asTyped = true);
  // The inputs of the last complete result.
  QString inputsKey() const;
  StatValueList* list_ = nullptr;
  QGroupBox* widthBox_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLabel* hint_ = nullptr;
  QCheckBox* colour_ = nullptr;
  StatPicture picture_;
  bool computed_ = false;
  // The memo text last written, and the document's revision after it.
  QString shownMemo_;
  int shownRevision_ = -1;
  QString computedKey_;
};

}  // namespace zw
