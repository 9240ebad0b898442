#pragma once
// A chart on a printer: the printed rendering of TVIrada a part at a time.
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <chrono>
#include <cstddef>
#include <memory>

#include "charts/ChartChrome.h"
#include "charts/ItemRenderer.h"

class QPainter;

namespace zw {

class TVIrada;

// The rendering of a chart a part at a time onto one painter that stays
// open in between: a chart of many thousand items takes longer to draw into
// a PDF file or a snapshot's image than one turn of the event loop may. The
// parts together draw exactly what one RenderTo draws with the options'
// media (Print, or Bitmap: the plot drawn into an image of its own, put on
// the painter with the last part), at `at` and scaled by (scaleX, scaleY);
// the painter's state is the rendering's own from the first part to the
// last and given back after it, or when the steps are dropped before their
// end.
class TChartRenderSteps {
public:
  // `plotImage`: for a bitmap, the image the plot is drawn into (kept
  // between renderings while its size stays); null: one of the steps' own.
  TChartRenderSteps(TVIrada& chart, QPainter& p, const TRenderOptions& options, QPointF at = {}, double scaleX = 1,
                    double scaleY = 1, QImage* plotImage = nullptr);
  ~TChartRenderSteps();
  TChartRenderSteps(const TChartRenderSteps&) = delete;
  TChartRenderSteps& operator=(const TChartRenderSteps&) = delete;
  // Draws on (the frame, background and grid with the first call), up to
  // maxItems items or until `budget` has passed, the labels and the frame
  // after the last item; true while more is left.
  bool DrawSome(std::size_t maxItems, std::chrono::nanoseconds budget);

private:
  enum class Stage { Start, Items, Done };
  void end();
  QPointer<TVIrada> chart_;
  QPainter& p_;
  QImage ownPlot_;
  QImage* plot_;
  std::unique_ptr<QPainter> plotPainter_;
  TRenderOptions options_;
  QPointF at_;
  double scaleX_, scaleY_;
  TChromeStyle style_;
  TItemRenderer renderer_;
  Stage stage_ = Stage::Start;
  std::size_t next_ = 0;
};

// The whole chart at once, as TVIrada::RenderTo draws it for Media Print.
void RenderPrintedChart(TVIrada& chart, QPainter& p, const TRenderOptions& options);

}  // namespace zw
