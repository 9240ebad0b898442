/*
 * Records a chart's or view's item colour and line width on construction and restores them on
 * destruction.
 */
#include "charts/SavedItemPen.h"

#include "charts/Rot3D.h"
#include "charts/VIrada.h"

namespace zw {

SavedItemPen::SavedItemPen(TVIrada& chart)
    : chart_(&chart), chartColor_(chart.DataColor()), width_(chart.LineWidth()) {}

SavedItemPen::SavedItemPen(TRot3D& view) : view_(&view), viewColor_(view.ColorData()), width_(view.LineWidth()) {}

SavedItemPen::~SavedItemPen() {
  // A null chart_ means the 3D view constructor ran.
  if (chart_) {
    chart_->setDataColor(chartColor_);
    chart_->setLineWidth(width_);
  } else {
    view_->setColorData(viewColor_);
    view_->setLineWidth(width_);
  }
}

}  // namespace zw
