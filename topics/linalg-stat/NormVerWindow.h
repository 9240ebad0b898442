#pragma once
// "Normalverteilung": the density φ and the distribution function Φ of a
// normally distributed variable on a chart and as a value table, printed on
// two pages.
#include <QImage>
#include <array>

#include "topics/frame/ChartPage.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/ValueTableLayout.h"
#include "topics/linalg-stat/NormVer.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace zw {

class TFNormVer : public ChartTopicWindow {
  Q_OBJECT
public:
  static constexpr std::string_view ClassName = "TFNormVer";
  explicit TFNormVer(QWidget* owner = nullptr);

  QLineEdit* muEdit() const { return mu_; }
  QLineEdit* sigmaEdit() const { return sigma_; }
  std::array<QLineEdit*, 3> tableEdits() const {
    return {valueTable_.edits[0], valueTable_.edits[1], valueTable_.edits[2]};
  }
  QSpinBox* digits() const { return valueTable_.digits; }
  QPlainTextEdit* tableMemo() const { return valueTable_.table; }
  // Rebuilds the value table from its three fields (Enter, the digits; on
  // leaving a field only when the table would differ from the one shown or
  // being written). The rows are written on the stepper: ESC stops them.
  void tableFieldsChanged(bool onlyIfChanged = false);

protected:
  bool readInputs() override;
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
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildTable(const NormalRange& range);
  TableSource tableRows(const TableBounds& bounds) const;
  // The range the table page takes: its fields, a field that does not read
  // its default.
  NormalRange pageRange() const;
  // What the rows read but the range and the digits: μ and σ (TableRecord).
  QString tableInputKey() const;
  // What a table is built from: μ and σ, the range and the digits.
  QString tableKey(const NormalRange& range) const;
  void printFirstPage(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor);

  QLabel *label1_ = nullptr, *label2_ = nullptr, *image1_ = nullptr, *image2_ = nullptr;
  QLabel *muCaption_ = nullptr, *sigmaCaption_ = nullptr;
  QLineEdit *mu_ = nullptr, *sigma_ = nullptr;
  ValueTableControls valueTable_;
  // The formula pictures at the text height they were drawn for.
  std::array<QImage, 2> pictures_;
  int pictureHeight_ = 0;
  // μ and σ of the last reading; the table fields were filled from them.
  Extended muValue_ = 0, sigmaValue_ = 1;
  // The same as typed: the table's values are taken there.
  TypedReal muTyped_ = TypedReal(Rational(0)), sigmaTyped_ = TypedReal(Rational(1));
  QString muText_, sigmaText_;  // as they were read
  TableRecord tableRecord_;     // which μ and σ the table page shows
  NormalRange defaults_;
  bool read_ = false;
  QString shownTable_;  // tableKey() of the table shown or being written
};

}  // namespace zw
