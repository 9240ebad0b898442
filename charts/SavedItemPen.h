#pragma once
// The colour and width that the new items of a 2D chart or a 3D view take,
// kept while a drawing sets its own and given back on every way out (a
// drawing that throws included):
//
//   const SavedItemPen keep(chart);
//   chart.setDataColor(clRed);
//   chart.setLineWidth(3);
//   chart.Line(...);
//   // the chart's colour and width as before, once `keep` goes
#include <QColor>

#include "charts/ChartDraw.h"

namespace zw {

class TRot3D;
class TVIrada;

class SavedItemPen {
public:
  explicit SavedItemPen(TVIrada& chart);
  explicit SavedItemPen(TRot3D& view);
  ~SavedItemPen();
  SavedItemPen(const SavedItemPen&) = delete;
  SavedItemPen& operator=(const SavedItemPen&) = delete;

private:
  TVIrada* chart_ = nullptr;
  TRot3D* view_ = nullptr;
  TColor chartColor_ = 0;
  QColor viewColor_;
  int width_ = 1;
};

}  // namespace zw
