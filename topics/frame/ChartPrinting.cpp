#include "topics/frame/ChartPrinting.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <limits>
#include <memory>

#include "charts/ChartExport.h"
#include "charts/ChartPrint.h"
#include "charts/VIrada.h"
#include "shell/State.h"
#include "shell/kit/Symbols.h"

namespace zw {

double PrintedPictureScale(const QPaintDevice& page, int x, QSize control) {
  // The room from x to the right margin, and from a page's first line to its
  // bottom edge: a picture larger than the print scale allows for is made
  // smaller as a whole (a picture is never cut).
  const double perPixelX = page.logicalDpiX() / 96.0, perPixelY = page.logicalDpiY() / 96.0;
  const double room = std::max(1, page.width() - PrintRightMargin - x);
  const double tall = std::max(1, page.height() - 300);
  double scale = shellState().PrintScale;
  if (control.width() > 0) scale = std::min(scale, room / (control.width() * perPixelX));
  if (control.height() > 0) scale = std::min(scale, tall / (control.height() * perPixelY));
  return scale;
}

void PrintChart(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, TVIrada& chart,
                const PrintScope& scope) {
  const double scale = PrintedPictureScale(*painter.device(), PrintedChartLeft, chart.size());
  const bool blackWhite = shellState().PrintBlackWhite;
  const int dpiX = painter.device()->logicalDpiX(), dpiY = painter.device()->logicalDpiY();
  const int height = int(std::nearbyint(scale * chart.height() / 96.0 * dpiY));
  if (cursor.y + height > painter.device()->height() && cursor.y > 300) {
    device.newPage();
    cursor.y = 300;
  }
  // The window area prints white, whatever colour the screen gives it.
  auto steps = std::make_shared<TChartRenderSteps>(
      chart, painter, TRenderOptions{.Media = TChartMedia::Print, .BlackWhite = blackWhite, .WhiteWindow = true},
      QPointF(PrintedChartLeft, cursor.y), scale * dpiX / 96.0, scale * dpiY / 96.0);
  const auto drawSome = [steps, scope](std::chrono::nanoseconds budget) {
    bool more = false;
    const auto draw = [&] { more = steps->DrawSome(std::numeric_limits<std::size_t>::max(), budget); };
    if (scope)
      scope(draw);
    else
      draw();
    return more;
  };
  cursor.y += int(std::nearbyint(scale * std::max(1, chart.height()) / 96.0 * dpiY)) + 2 * cursor.lineStep;
  // Without a queue the whole chart now; with one, what its first step does
  // not draw follows a step at a time on the printout's stepper (the
  // painter stays open, nothing else is drawn in between).
  if (!cursor.later) {
    while (drawSome(std::chrono::nanoseconds::max())) {
    }
    return;
  }
  if (drawSome(cursor.partBudget))
    cursor.later->add([drawSome, budget = cursor.partBudget](QPainter&, QPagedPaintDevice&, PrintCursor&) {
      return drawSome(budget);
    });
}

void PrintCurveLegend(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int y,
                      const std::vector<LegendEntry>& entries, const QString& stepText, std::optional<int> firstX) {
  // Drawn at once while the rest of a chart waited in the queue, the legend
  // went into the chart's transform and clip: off the paper.
  PrintInOrder(painter, device, cursor, [y, entries, stepText, firstX](QPainter& p, QPagedPaintDevice&, PrintCursor&) {
    const QString dashes = EmDash().repeated(3);
    const int step = QFontMetrics(p.font(), p.device()).horizontalAdvance(dashes + stepText);
    int x = firstX.value_or(200 + step);
    p.save();
    for (const LegendEntry& e : entries) {
      p.setPen(ToQColor(e.color));
      p.drawText(x, y, dashes + e.text);
      x += step;
    }
    p.restore();
  });
}

}  // namespace zw
