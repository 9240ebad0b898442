/*
 * Draws a chart's printed or bitmap rendering in steps onto one painter. The constructor records
 * where and how large to draw. DrawSome moves a three-stage state from Start through Items to
 * Done. The first call saves the painter and draws the frame, background and item setup. Later
 * calls hand items to the renderer in runs, and the last one finishes the items, puts any plot
 * image on the painter and restores it. end(), run by the destructor, gives back the saved state
 * when drawing stops in the Items stage.
 */
#include "charts/ChartPrint.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <limits>

#include "charts/VIrada.h"

namespace zw {

TChartRenderSteps::TChartRenderSteps(TVIrada& chart, QPainter& p, const TRenderOptions& options, QPointF at,
                                     double scaleX, double scaleY, QImage* plotImage)
    : chart_(&chart), p_(p), plot_(plotImage ? plotImage : &ownPlot_), options_(options), at_(at), scaleX_(scaleX),
      scaleY_(scaleY) {
  // Every media other than Bitmap becomes Print, so DrawSome needs only those two branches.
  if (options_.Media != TChartMedia::Bitmap) options_.Media = TChartMedia::Print;
}

TChartRenderSteps::~TChartRenderSteps() {
  // Dropped before its end: the painter's state goes back as it was.
  end();
}

void TChartRenderSteps::end() {
  plotPainter_.reset();
  // The restore pairs with the save made at the Start stage: in Start nothing was saved yet, and
  // in Done it was already restored.
  if (stage_ == Stage::Items && p_.isActive()) p_.restore();
  stage_ = Stage::Done;
}

bool TChartRenderSteps::DrawSome(std::size_t maxItems, std::chrono::nanoseconds budget) {
  if (stage_ == Stage::Done) return false;
  // chart_ is a QPointer, so it reads null once the chart object has been destroyed between calls.
  if (!chart_) {
    // The chart went away in between: nothing more to draw.
    end();
    return false;
  }
  TVIrada& c = *chart_;
  c.inRendering(options_.BlackWhite, [&] {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // L and T are the plot's left and top edge on the painter; the bitmap path draws at 0,0 in its
    // own image and places it at (L, T) at the end.
    const int L = c.layers_.RcLRim, T = c.layers_.RcTRim;
    if (stage_ == Stage::Start) {
      style_ = c.renderStyle(options_);
      p_.save();
      p_.translate(at_);
      p_.scale(scaleX_, scaleY_);
      c.DrawChartFrame(p_, style_);
      if (options_.Media == TChartMedia::Bitmap) {
        // As RenderTo: the plot through an image of its own, which its
        // background covers whole.
        const QSize size(std::max(1, c.layers_.xR() - L + 1), std::max(1, c.layers_.yB() - T + 1));
        // Reallocates only on a size change, so a caller's plotImage is reused while the plot
        // keeps its size.
        if (plot_->size() != size) *plot_ = QImage(size, QImage::Format_RGB32);
        plotPainter_ = std::make_unique<QPainter>(plot_);
        c.DrawBackground(*plotPainter_, style_, 0, 0, TChartMedia::Bitmap);
        c.beginItems(*plotPainter_, style_, 0, 0, options_, 0, renderer_);
      } else {
        c.DrawBackground(p_, style_, L, T, TChartMedia::Print);
        // The clip covers columns L to xR() - 1; with L = 40 and xR() = 500 that is 460 columns.
        p_.setClipRect(QRect(L, T, c.layers_.xR() - 1 - L + 1, c.layers_.yB() - 1 - T + 1));
        c.beginItems(p_, style_, L, T, options_, 0, renderer_);
      }
      stage_ = Stage::Items;
    }
    // The items in runs of a few dozen, the clock read after each run.
    constexpr std::size_t kRun = 64;
    std::size_t drawn = 0;
    const ChunkedItems<TrcChartItem>& items = c.list_->items();
    while (next_ < items.size() && drawn < maxItems) {
      // Example: maxItems 100 with 64 already drawn leaves room 36 for this run.
      std::size_t room = std::min(kRun, maxItems - drawn);
      items.forEachRun(next_, [&](std::span<const TrcChartItem> run) {
        // forEachRun visits each remaining chunk; once room is spent, later chunks are passed over
        // here.
        if (room == 0) return;
        const std::size_t n = std::min(room, run.size());
        renderer_.Draw(run.first(n));
        room -= n;
        next_ += n;
        drawn += n;
      });
      // The clock is read only between runs, so a call can pass its budget by up to one run;
      // returning here leaves stage_ at Items for the next call.
      if (std::chrono::steady_clock::now() - start >= budget) return;
    }
    // maxItems was reached with items left, so the closing steps wait for a later call.
    if (next_ < items.size()) return;
    if (plotPainter_) {
      c.endItems(*plotPainter_, style_, 0, 0, renderer_);
      // The image's painter is ended before the image is drawn onto p_.
      plotPainter_.reset();
      p_.drawImage(QPoint(L, T), *plot_);
    } else {
      c.endItems(p_, style_, L, T, renderer_);
      p_.setClipping(false);
    }
    p_.restore();
    stage_ = Stage::Done;
  });
  return stage_ != Stage::Done;
}

void RenderPrintedChart(TVIrada& chart, QPainter& p, const TRenderOptions& options) {
  // One source for printed pictures: the steps, all at once.
  TChartRenderSteps steps(chart, p, options);
  // With both limits at their maximum, the first call draws everything and returns false.
  while (steps.DrawSome(std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds::max())) {
  }
}

}  // namespace zw
